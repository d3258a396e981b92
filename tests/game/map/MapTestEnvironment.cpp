// Map tests post on the director's dispatcher, which the director enables only once a view is
// set; enable it for the whole run. They read only the projects they write themselves: the shipped
// map content has its own check, and its timings would change what these tests count.
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

[[maybe_unused]] const int kWithoutShippedContent = ::setenv("ZQ2_RESOURCES", "/nonexistent/zq2-map-tests", 1);

class EnableDispatcher : public ::testing::Environment {
public:
    void SetUp() override { engine::Director::getInstance()->getEventDispatcher()->setEnabled(true); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EnableDispatcher);

} // namespace

// Map tests post on the director's dispatcher, which the director enables only once a view is
// set; enable it for the whole run.
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"

#include <gtest/gtest.h>

namespace {

class EnableDispatcher : public ::testing::Environment {
public:
    void SetUp() override { engine::Director::getInstance()->getEventDispatcher()->setEnabled(true); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new EnableDispatcher);

} // namespace

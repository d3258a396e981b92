// The log line: newline, flushing and the cut of over-long text.
#include "engine/core/CCLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogTest, WritesOneFormattedLine)
{
    testing::internal::CaptureStdout();
    engine::log("value %d of %s", 7, "ten");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "value 7 of ten\n");
}

TEST(LogTest, OverLongMessageIsCut)
{
    const std::string longText(20000, 'x');
    testing::internal::CaptureStdout();
    engine::log("%s", longText.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(16380, 'x') + "\n");
}

} // namespace

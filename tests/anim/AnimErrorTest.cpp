// The runtime's error line and exception.
#include <gtest/gtest.h>

#include <string>

#include "anim/AnimError.h"

namespace {

TEST(AnimError, ThrowErrorComposesOneLineAndThrowsItWithCodeZero)
{
    testing::internal::CaptureStderr();
    try {
        // The %s must come out unchanged, which shows that the message is inserted as plain text.
        anim::throwError("bad %s value", "Player.cpp", 42);
        FAIL() << "throwError returned";
    } catch (const anim::ThrowErrorMessage& e) {
        EXPECT_EQ(e.code, 0);
        EXPECT_EQ(e.text, "Player.cpp(42) : bad %s value \n") << "the message is never a format";
    }
    // The printed line has one newline more than the exception's text.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Player.cpp(42) : bad %s value \n\n");

    testing::internal::CaptureStderr();
    try {
        anim::throwError(std::string(3000, 'x'), "f", 1);
    } catch (const anim::ThrowErrorMessage& e) {
        // 1023 characters and the terminating zero make 1024 bytes; the rest of the 3000 is
        // dropped.
        EXPECT_EQ(e.text.size(), 1023u) << "cut at the buffer";
    }
    (void)testing::internal::GetCapturedStderr();
}

} // namespace

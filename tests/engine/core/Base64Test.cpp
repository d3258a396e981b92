// Base64 decoding and encoding.
#include "engine/core/CCBase64.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

namespace {

// Columns: encoded text, whether decoding succeeds, the decoded bytes.
struct DecodeCase {
    // Also used as the name of the generated test, so it must be unique and hold only letters and
    // digits.
    const char* label;
    std::string encoded;
    bool ok;
    std::string decoded;
};

// Lets googletest show the label in place of the raw bytes of the struct.
void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << c.label;
}

class Base64Decode : public ::testing::TestWithParam<DecodeCase> { };

TEST_P(Base64Decode, Decodes)
{
    const DecodeCase& c = GetParam();
    unsigned char* out = nullptr;
    // Both streams are captured around the decode alone and released before the checks, so that
    // failure messages are not swallowed.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int length = engine::base64Decode(
        reinterpret_cast<const unsigned char*>(c.encoded.data()), static_cast<unsigned int>(c.encoded.size()), &out);
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string warned = testing::internal::GetCapturedStderr();
    if (c.ok) {
        ASSERT_NE(out, nullptr);
        // Built from the returned length, because decoded data may contain zero bytes, as in the
        // allBits row.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<std::size_t>(length)), c.decoded);
        EXPECT_EQ(printed, "");
    } else {
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(length, 0);
        EXPECT_EQ(printed, "Base64Utils: error decoding\n");
        EXPECT_NE(warned.find("base64Decode: encoding incomplete: at least 2 bits missing"), std::string::npos);
    }
    // The decoder allocates the result and the caller frees it; after a failure this is a null
    // pointer, which free accepts.
    std::free(out);
}

// Four characters carry three bytes. Without pads the trailing RA is dropped, while RA== yields D.
// A lone R before a pad has only 6 bits, too few for a byte, so that row fails. In allBits the
// values 63, 62, 60 and 0 join to FF EF 00, which covers both symbol characters and a zero byte.
INSTANTIATE_TEST_SUITE_P(Table, Base64Decode,
    ::testing::Values(DecodeCase { "empty", "", true, "" }, DecodeCase { "fourNoPadding", "QUJD", true, "ABC" },
        DecodeCase { "sixNoPaddingDropsTail", "QUJDRA", true, "ABC" },
        DecodeCase { "sixWithTwoPads", "QUJDRA==", true, "ABCD" },
        DecodeCase { "sevenWithOnePad", "QUJDREU=", true, "ABCDE" },
        DecodeCase { "fiveWithPadFails", "QUJDR=", false, "" },
        DecodeCase { "lineBreaksSkipped", "QU\nJD\r\nRA==", true, "ABCD" },
        DecodeCase { "stopsAtFirstPad", "QQ==QUJD", true, "A" },
        DecodeCase { "allBits", "/+8A", true, std::string("\xFF\xEF\x00", 3) }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST(Base64Test, EncodesWithPaddingAndRoundTrips)
{
    const struct {
        std::string raw;
        const char* encoded;
    } cases[] = { { "", "" }, { "A", "QQ==" }, { "AB", "QUI=" }, { "ABC", "QUJD" }, { std::string("\xFB\xFF", 2), "+/8=" } };
    // FB FF splits into 62, 63 and 60, written as +/8 and one pad. Each result is then decoded
    // again to get the raw bytes back.
    for (const auto& c : cases) {
        char* text = nullptr;
        const int length = engine::base64Encode(
            reinterpret_cast<const unsigned char*>(c.raw.data()), static_cast<unsigned int>(c.raw.size()), &text);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.encoded);
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.encoded)));
        // Both buffers belong to the test and are freed in each pass.
        unsigned char* back = nullptr;
        const int backLength = engine::base64Decode(reinterpret_cast<unsigned char*>(text), static_cast<unsigned int>(length), &back);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(back), static_cast<std::size_t>(backLength)), c.raw);
        std::free(back);
        std::free(text);
    }
}

} // namespace

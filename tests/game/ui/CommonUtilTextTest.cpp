// Text helpers: UTF-8 counting and cutting (truncated last characters included), lines, trimming,
// digit groups, the string hash against libc++'s std::hash, address helpers and the checked
// formatter.
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"

#include "UiDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const std::string kJa = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86"; // three hiragana, nine bytes

// A character is taken by its lead byte, but never beyond the bytes that are there. In
// "ab\xE3\x81" the lead byte E3 announces three bytes and only two remain; they count as one
// character, giving 3 in all. A count larger than the text returns all of it, and zero or a
// negative count returns an empty string.
TEST(CommonUtilText, Utf8LengthAndCut)
{
    struct Case {
        std::string text;
        int length;
        int n;
        std::string head;
    };
    const Case cases[] = {
        // text, characters, n, first n characters
        { kJa, 3, 2, kJa.substr(0, 6) },
        { "ab", 2, 5, "ab" },
        { "", 0, 1, "" },
        { kJa, 3, 0, "" },
        { kJa, 3, -1, "" },
        { "a\xC3\xA9z", 3, 2, "a\xC3\xA9" },
        { "\x80x", 2, 1, "\x80" }, // a stray continuation byte is one character
        { "ab\xE3\x81", 3, 3, "ab\xE3\x81" }, // a cut last character: nothing read past the end
        { "\xF0\x9F", 1, 1, "\xF0\x9F" },
        { "\xFF", 1, 4, "\xFF" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonUtil::getUtf8Length(c.text), c.length) << c.text;
        EXPECT_EQ(CommonUtil::substrUtf8(c.text, c.n), c.head) << c.text << " n=" << c.n;
    }
}

// The flag of split decides whether empty lines in the middle are kept. Even when they are, the
// piece after a final newline is dropped, and an empty text gives no lines at all.
// splitByDelimiters, tested further down, keeps both.
TEST(CommonUtilText, SplitTrimRemoveAndDigitGroups)
{
    EXPECT_EQ(CommonUtil::split("a\n\nb\n", false), (Lines { "a", "b" }));
    EXPECT_EQ(CommonUtil::split("a\n\nb\n", true), (Lines { "a", "", "b" }));
    EXPECT_EQ(CommonUtil::split("", true), Lines {});

    // The ideographic space U+3000, three bytes in UTF-8. trim takes it off both ends although the
    // set passed in names only the ASCII space.
    const std::string ideographic = "\xE3\x80\x80";
    EXPECT_EQ(CommonUtil::trim(ideographic + "ab" + ideographic, " "), "ab");
    EXPECT_EQ(CommonUtil::trim("   ", " "), "");
    // Trimming works on the ends alone, so the space between a and b stays even though it is in
    // the set.
    EXPECT_EQ(CommonUtil::trim(" \ta b\n", " \t\v\r\n"), "a b");
    EXPECT_EQ(CommonUtil::removeChar("1,234,5", ','), "12345");

    // The sign must not count as a digit: -123456 has exactly two groups, and counting the minus
    // would put a comma right after it. The last value is the smallest long long, which cannot be
    // negated within its type. It is written as a subtraction because its digits without the sign
    // do not fit a long long literal.
    const std::pair<long long, const char*> groups[]
        = { { 0, "0" }, { 999, "999" }, { 1000, "1,000" }, { 1234567, "1,234,567" }, { -1000, "-1,000" },
              { -123456, "-123,456" }, { -9223372036854775807LL - 1, "-9,223,372,036,854,775,808" } };
    for (const auto& [value, text] : groups)
        EXPECT_EQ(CommonUtil::getCommaNumberStr(value), text);
}

// The result is the 64-bit hash as decimal text. The lengths lie on both sides of 8, 16, 32 and 64
// bytes, where libc++ changes its way of hashing, so each branch is entered at its edges. kJa adds
// bytes above 0x7F, which would go wrong if they were widened as signed values.
TEST(CommonUtilText, HashStringMatchesLibcxx)
{
    // Made once with clang's libc++: std::hash<std::string>{}(text) on x86-64.
    const std::pair<std::string, const char*> vectors[] = {
        { "", "11160318154034397263" },
        { "a", "2603192927274642682" },
        { "ab", "1725057946192985918" },
        { "abc", "4220206313085259313" },
        { "abcd", "8979402121050354847" },
        { "abcdefg", "2470618266324345170" },
        { "abcdefgh", "9783666229747886974" },
        { "abcdefghi", "7406163328168016081" },
        { "0123456789abcdef", "692747204941329175" },
        { "0123456789abcdefg", "792568009951096890" },
        { "https://example.com/img/p.png", "2545476563093407240" },
        { std::string(32, 'x'), "14051161607482389375" },
        { std::string(33, 'y'), "4522897404530494677" },
        { std::string(64, 'z'), "14420812205445269102" },
        { std::string(65, 'w'), "1495541866810222715" },
        { std::string(128, 'q'), "16140692810134035595" },
        { std::string(200, 'r'), "696654074127118415" },
        { kJa, "5137972254992170107" },
    };
    for (const auto& [text, hash] : vectors)
        EXPECT_EQ(CommonUtil::hashString(text), hash) << "length " << text.size();

    // The long vectors above repeat one letter, so their 64-byte blocks are all alike and blocks
    // read in the wrong order would go unnoticed. Here the text repeats every 50 characters, from
    // 'A' to 'r', and each full block starts at a different letter.
    std::string mixed;
    for (int i = 0; i < 300; ++i)
        mixed += static_cast<char>('A' + i % 50);
    EXPECT_EQ(CommonUtil::hashString(mixed), "9412313764306558891");
}

// extractValue looks for the key, then reads up to the first of the delimiter characters or the
// end of the text. An empty key starts at the beginning, so "abc" cut at "b" gives "a". A missing
// key and a key with no value both give an empty string, and the caller cannot tell them apart.
TEST(CommonUtilText, ExtractValueAndSplitByDelimiters)
{
    struct Case {
        const char* text;
        const char* key;
        const char* delimiters;
        const char* value;
    };
    const Case cases[] = {
        { "zq2://open?x=1&af_event_code=ABC&y=2", "af_event_code=", "?&", "ABC" },
        { "zq2://open?af_event_code=ABC", "af_event_code=", "?&", "ABC" },
        { "zq2://open?x=1", "af_event_code=", "?&", "" },
        { "[1,2,3] rest", "[", "]", "1,2,3" },
        { "abc", "", "b", "a" },
        { "key=", "key=", "&", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonUtil::extractValue(c.text, c.key, c.delimiters), c.value) << c.text;

    // Every delimiter ends one piece and starts another, so n delimiters give n + 1 pieces:
    // "a,,b," has three commas and four pieces, the last one empty.
    EXPECT_EQ(CommonUtil::splitByDelimiters("", ","), (Lines { "" }));
    EXPECT_EQ(CommonUtil::splitByDelimiters("a,,b,", ","), (Lines { "a", "", "b", "" }));
    // The second argument is a set of single characters, not one separator string.
    EXPECT_EQ(CommonUtil::splitByDelimiters("a;b,c", ",;"), (Lines { "a", "b", "c" }));
}

// The player id holds a space and an ampersand on purpose. Left as it is, the ampersand would end
// uid and start another parameter; encoded, it arrives as P%2012%26x. The address given by the
// caller is not encoded, so its own space stays.
TEST(CommonUtilText, UserInfoParametersCarryThePlayerIdEncoded)
{
    uitest::Texts texts(0);
    uitest::Player player;
    uitest::Bridge bridge;
    player.id = "P 12&x";
    EXPECT_TRUE(CommonUtil::openUrlWithUserInfo("https://help.example/inquiry page"));
    ASSERT_EQ(bridge.opened.size(), 1u);
    EXPECT_EQ(bridge.opened[0],
        "https://help.example/inquiry page?uid=P%2012%26x&os=iOS&os_ver=6.1%20rc"
        "&device=Linux%20x86_64&app_ver=1.1.1&lang=en");

    // Codes 5 and 11 both lead to "jp". These pages are recorded in browsed, while the user-info
    // page above is recorded in opened.
    const std::pair<int, const char*> langs[] = { { 0, "en" }, { 1, "ch" }, { 11, "jp" }, { 5, "jp" } };
    for (const auto& [code, lang] : langs) {
        texts.language = code;
        CommonUtil::openUrlWithLang("https://terms.example/");
        EXPECT_EQ(bridge.browsed.back(), std::string("https://terms.example/?lang=") + lang);
    }
}

// The format comes from the text tables, so its conversions are compared with the values before
// use. If one does not fit, the format itself comes back unchanged, as with "%s" for a number or
// four conversions for three values. Fewer conversions than values are accepted.
TEST(TextFormat, ConversionsMustFitTheirValues)
{
    struct Case {
        std::string format;
        std::string expected;
    };
    const Case cases[] = {
        { "%d days %02d:%02d", "3 days 04:05" },
        { "%dd %dh", "3d 4h" }, // values left out, as printf allows
        { "%ld / %lld / %hd", "3 / 4 / 5" }, // length modifiers are ours, not the text's
        { "100%% %d", "100% 3" },
        { "%s", "%s" }, // a string conversion for a number: unformatted
        { "%d %d %d %d", "%d %d %d %d" }, // more conversions than values
        { "%n", "%n" },
        { "%*d", "%*d" },
        { "%1$d", "%1$d" },
        { "%99999d", "%99999d" },
        { "%", "%" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(uitext::format(c.format, { 3, 4, 5 }), c.expected) << c.format;

    // The value "May " brings its own trailing space, hence the two spaces before 21. 2.25 is
    // exact in binary and lies halfway, and printf rounds it to the even digit, 2.2.
    EXPECT_EQ(uitext::format("%s %d%s %.1f", { "May ", 21, "st", 2.25 }), "May  21st 2.2");
    EXPECT_EQ(uitext::format("%5s|%-3s|", { "ab", "c" }), "   ab|c  |");
    // This value needs more than 32 bits, so it shows that a long long keeps its full width on the
    // way through.
    EXPECT_EQ(uitext::format("%lld", { 5000000000LL }), "5000000000");
}

} // namespace

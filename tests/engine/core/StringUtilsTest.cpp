// Text helpers: formatting, UTF conversions and their edge cases, classification, StringUTF8.
#include "engine/core/CCConvertUTF.h"
#include "engine/core/CCStringUtils.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Longer output is cut without an error: 5000 characters go in and the first 4095 come back.
TEST(FormatStringTest, FormatsAndCutsAt4095Bytes)
{
    EXPECT_EQ(formatString("ui/%s_%03d.png", "icon", 7), "ui/icon_007.png");
    const std::string longArg(5000, 'q');
    EXPECT_EQ(formatString("%s", longArg.c_str()), std::string(4095, 'q'));
}

// Columns: UTF-8 bytes, whether valid, the UTF-16 units when valid.
struct Utf8Case {
    const char* label;
    std::string utf8;
    bool valid;
    // Left empty in the invalid cases, where it is not compared.
    std::u16string utf16;
};

void PrintTo(const Utf8Case& c, std::ostream* out)
{
    *out << c.label;
}

class Utf8ToUtf16 : public ::testing::TestWithParam<Utf8Case> { };

// The output starts with a marker text, so a failed conversion that clears or partly fills it is
// caught.
TEST_P(Utf8ToUtf16, ConvertsOrLeavesOutputUntouched)
{
    const Utf8Case& c = GetParam();
    std::u16string out = u"untouched";
    EXPECT_EQ(StringUtils::utf8ToUtf16(c.utf8, out), c.valid);
    EXPECT_EQ(out, c.valid ? c.utf16 : u"untouched");
    if (!c.valid)
        return;
    // Valid text survives the round trips through all three forms.
    std::string back;
    ASSERT_TRUE(StringUtils::utf16ToUtf8(out, back));
    EXPECT_EQ(back, c.utf8);
    // UTF-32 is reached from UTF-8 and, further down, from UTF-16. Both ways must give the same
    // text, so an error in one converter cannot hide behind its inverse.
    std::u32string utf32;
    ASSERT_TRUE(StringUtils::utf8ToUtf32(c.utf8, utf32));
    std::u16string viaUtf32;
    ASSERT_TRUE(StringUtils::utf32ToUtf16(utf32, viaUtf32));
    EXPECT_EQ(viaUtf32, c.utf16);
    std::u32string fromUtf16;
    ASSERT_TRUE(StringUtils::utf16ToUtf32(c.utf16, fromUtf16));
    EXPECT_EQ(fromUtf16, utf32);
    std::string fromUtf32;
    ASSERT_TRUE(StringUtils::utf32ToUtf8(utf32, fromUtf32));
    EXPECT_EQ(fromUtf32, c.utf8);
}

// The valid rows cover one to four bytes, up to U+10FFFF. For a pair, 0x10000 is subtracted first:
// U+1F600 leaves 0xF600, whose upper ten bits 0x3D give D83D and lower ten bits 0x200 give DE00.
// The invalid rows hold a longer form than needed, a surrogate written as UTF-8, a value just past
// the last code point, a five-byte lead, a trail byte without a lead and a sequence cut short.
INSTANTIATE_TEST_SUITE_P(Table, Utf8ToUtf16,
    ::testing::Values(Utf8Case { "empty", "", true, u"" }, Utf8Case { "ascii", "Ab1", true, u"Ab1" },
        Utf8Case { "twoByte", "\xC3\xA9", true, u"\u00E9" }, Utf8Case { "kana", "\xE3\x81\x82", true, u"\u3042" },
        Utf8Case { "emojiPair", "\xF0\x9F\x98\x80", true, u"\xD83D\xDE00" },
        Utf8Case { "maxCodePoint", "\xF4\x8F\xBF\xBF", true, u"\xDBFF\xDFFF" },
        Utf8Case { "overlongNul", std::string("\xC0\x80", 2), false, u"" },
        Utf8Case { "overlongThree", "\xE0\x80\xAF", false, u"" },
        Utf8Case { "encodedSurrogate", "\xED\xA0\x80", false, u"" },
        Utf8Case { "aboveMax", "\xF4\x90\x80\x80", false, u"" },
        Utf8Case { "fiveByteLead", "\xF8\x88\x80\x80\x80", false, u"" },
        Utf8Case { "loneTrail", "a\x80", false, u"" }, Utf8Case { "truncated", "a\xE3\x81", false, u"" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST(ConvertUTFTest, CursorsStopAtTheOffendingCharacter)
{
    const UTF8 text[] = { 'a', 0xE3, 0x81 };
    UTF16 out[8];
    const UTF8* source = text;
    UTF16* target = out;
    // The converter moves both cursors. "a" is done, so each stands one further; the three-byte
    // sequence has only two bytes and is left unread, so a caller can go on from there once more
    // input arrives.
    EXPECT_EQ(convertUTF8toUTF16(&source, text + 3, &target, out + 8, strictConversion), sourceExhausted);
    EXPECT_EQ(source, text + 1);
    EXPECT_EQ(target, out + 1);

    // No room for the second unit of a pair.
    const UTF8 emoji[] = { 0xF0, 0x9F, 0x98, 0x80 };
    source = emoji;
    target = out;
    // The room ends after one unit, but this character needs two. The source stays at its first
    // byte, so the call can be repeated with a larger buffer.
    EXPECT_EQ(convertUTF8toUTF16(&source, emoji + 4, &target, out + 1, strictConversion), targetExhausted);
    EXPECT_EQ(source, emoji);
}

TEST(ConvertUTFTest, LenientModeReplacesOrPassesThrough)
{
    // An encoded surrogate is ill-formed UTF-8 in either mode.
    const UTF8 surrogate[] = { 0xED, 0xA0, 0x80 };
    UTF16 out16[4];
    const UTF8* source = surrogate;
    UTF16* target16 = out16;
    EXPECT_EQ(convertUTF8toUTF16(&source, surrogate + 3, &target16, out16 + 4, lenientConversion), sourceIllegal);
    EXPECT_EQ(source, surrogate);

    const UTF32 surrogate32[] = { 0xD800 };
    const UTF32* source32 = surrogate32;
    target16 = out16;
    // A lone surrogate in UTF-32 becomes U+FFFD here, and the result still reports success.
    EXPECT_EQ(convertUTF32toUTF16(&source32, surrogate32 + 1, &target16, out16 + 4, lenientConversion), conversionOK);
    EXPECT_EQ(out16[0], 0xFFFD);

    const UTF16 lone[] = { 0xDC00, 'x' };
    UTF32 out32[4];
    const UTF16* source16 = lone;
    UTF32* target32 = out32;
    EXPECT_EQ(convertUTF16toUTF32(&source16, lone + 2, &target32, out32 + 4, lenientConversion), conversionOK);
    // UTF-16 to UTF-32 differs: the unpaired low surrogate is passed through as it is, not
    // replaced.
    EXPECT_EQ(out32[0], 0xDC00u);
    EXPECT_EQ(out32[1], U'x');

    // Above the last code point: UTF-32 to UTF-16 skips it in strict mode and goes on.
    const UTF32 big[] = { 0x110000, 'y' };
    source32 = big;
    target16 = out16;
    // An illegal result does not mean that nothing was written: "y" after the bad value is still
    // converted and is the only unit in the output.
    EXPECT_EQ(convertUTF32toUTF16(&source32, big + 2, &target16, out16 + 4, strictConversion), sourceIllegal);
    EXPECT_EQ(target16 - out16, 1);
    EXPECT_EQ(out16[0], u'y');

    // ... and UTF-32 to UTF-8 writes the replacement character.
    UTF8 out8[8];
    source32 = big;
    UTF8* target8 = out8;
    EXPECT_EQ(convertUTF32toUTF8(&source32, big + 2, &target8, out8 + 8, strictConversion), sourceIllegal);
    // The first three bytes are U+FFFD in UTF-8, standing in for the bad value.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out8), static_cast<std::size_t>(target8 - out8)), "\xEF\xBF\xBDy");
}

// Failure and empty input differ: a lone surrogate leaves the old text in place, while empty input
// succeeds and clears it.
TEST(ConvertUTFTest, Utf16ErrorsAndEmptyInput)
{
    std::string out = "kept";
    EXPECT_FALSE(StringUtils::utf16ToUtf8(std::u16string(1, char16_t(0xD800)), out));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(StringUtils::utf16ToUtf8(u"", out));
    EXPECT_EQ(out, "");
    std::u16string out16;
    EXPECT_FALSE(StringUtils::utf32ToUtf16(std::u32string(1, char32_t(0xDFFF)), out16));
}

TEST(ConvertUTFTest, LengthsAndLegality)
{
    EXPECT_EQ(getUTF8StringLength(reinterpret_cast<const UTF8*>("a\xC3\xA9\xE3\x81\x82")), 3);
    // Text cut off inside a character counts as 0, the same as empty text, so the length alone
    // does not tell the two apart.
    EXPECT_EQ(getUTF8StringLength(reinterpret_cast<const UTF8*>("ab\xE3\x81")), 0);
    EXPECT_EQ(getUTF8StringLength(reinterpret_cast<const UTF8*>("")), 0);
    EXPECT_EQ(getNumBytesForUTF8(0xF0), 4);
    // 0xBF is a trail byte, not a lead. It still counts as one byte, so a size above zero does not
    // prove a valid start.
    EXPECT_EQ(getNumBytesForUTF8(0xBF), 1);
    const UTF8 text[] = { 'a', 0xC3, 0xA9, 0xFF };
    const UTF8* cursor = text;
    EXPECT_FALSE(isLegalUTF8String(&cursor, text + 4));
    // On failure the cursor points at the first bad byte, behind the valid "a" and the two-byte
    // character.
    EXPECT_EQ(cursor, text + 3);
    EXPECT_TRUE(isLegalUTF8Sequence(text + 1, text + 3));
    EXPECT_FALSE(isLegalUTF8Sequence(text + 1, text + 2));
    EXPECT_EQ(StringUtils::getCharacterCountInUTF8String("\xE3\x81\x82\xE3\x81\x84"), 2);
}

TEST(StringUtilsTest, ClassificationAndTrimming)
{
    EXPECT_TRUE(StringUtils::isCJKUnicode(0x3042));
    EXPECT_FALSE(StringUtils::isCJKUnicode(0xA0C0));
    EXPECT_TRUE(StringUtils::isCJKUnicode(0xAC00));
    // The zero-width space is not treated as a space, while the wide ideographic space below is.
    EXPECT_FALSE(StringUtils::isUnicodeSpace(0x200B));
    EXPECT_TRUE(StringUtils::isUnicodeSpace(0x3000));
    EXPECT_TRUE(StringUtils::isUnicodeSpace(0x0D));

    std::vector<char16_t> text { 0x41, 0x3000, 0x20 };
    // Takes off the run of spaces at the end, here two of different kinds. A text of nothing but
    // spaces becomes empty.
    StringUtils::trimUTF16Vector(text);
    EXPECT_EQ(text, std::vector<char16_t>({ 0x41 }));
    std::vector<char16_t> blank { 0x20, 0x0A };
    StringUtils::trimUTF16Vector(blank);
    EXPECT_TRUE(blank.empty());

    EXPECT_EQ(StringUtils::getIndexOfLastNotChar16({ 'a', 'b', 'b' }, 'b'), 0);
    // When every element matches there is no such index, and the result is -1.
    EXPECT_EQ(StringUtils::getIndexOfLastNotChar16({ 'b' }, 'b'), -1);
}

// Positions count characters, not bytes. Deleting takes an index below the length, so 3 of 3 is
// refused; inserting also accepts the length itself, which appends. The inserted text may hold
// several characters: two are added to the two that remain, which makes 4.
TEST(StringUTF8Test, EditsByCharacter)
{
    StringUTF8 text("a\xC3\xA9\xE3\x81\x82");
    ASSERT_EQ(text.length(), 3u);
    EXPECT_EQ(text.getString()[2], "\xE3\x81\x82");
    EXPECT_FALSE(text.deleteChar(3));
    EXPECT_TRUE(text.deleteChar(1));
    EXPECT_EQ(text.getAsCharSequence(), "a\xE3\x81\x82");
    EXPECT_FALSE(text.insert(3, "x"));
    EXPECT_TRUE(text.insert(2, "\xF0\x9F\x98\x80z"));
    EXPECT_EQ(text.length(), 4u);
    EXPECT_EQ(text.getAsCharSequence(), "a\xE3\x81\x82\xF0\x9F\x98\x80z");
    // Ill-formed text empties the string; neither the old content nor the valid beginning "bad" is
    // kept.
    text.replace("bad\xFF");
    EXPECT_EQ(text.length(), 0u);
}

TEST(LegacyStringTest, CoversOverTheConversions)
{
    EXPECT_EQ(legacyUTF16Length(nullptr), -1);
    EXPECT_EQ(legacyUTF16Length(u"abc"), 3);
    EXPECT_EQ(legacyUTF8Length(nullptr, 0), -1);
    int size = 0;
    // A length of -1 reads up to the terminator. The reported size of 2 leaves out the zero that
    // is written behind the units.
    char16_t* utf16 = legacyUTF8ToUTF16("\xE3\x81\x82z", -1, &size);
    ASSERT_NE(utf16, nullptr);
    EXPECT_EQ(size, 2);
    EXPECT_EQ(utf16[0], 0x3042);
    EXPECT_EQ(utf16[2], 0);
    // Converts only the first unit, so "z" is not in the result.
    char* utf8 = legacyUTF16ToUTF8(utf16, 1);
    ASSERT_NE(utf8, nullptr);
    EXPECT_STREQ(utf8, "\xE3\x81\x82");
    // Both buffers belong to the caller and were allocated as arrays, hence delete[].
    delete[] utf8;
    delete[] utf16;
    EXPECT_EQ(legacyUTF8ToUTF16("\xC0\x80", -1), nullptr);
    EXPECT_TRUE(legacyUTF16VectorFromString(nullptr).empty());
    EXPECT_EQ(legacyFindLastNotChar16({ 'x', ' ' }, ' '), 0u);
}

} // namespace

// Validating conversions between the UTF-8, UTF-16 and UTF-32 encoding forms.
//
// Each converter advances the input and output cursors over what it converted and returns a
// result code; on a failure the input cursor is left at the start of the offending character.
#pragma once

namespace engine {

using UTF8 = unsigned char;
using UTF16 = char16_t;
using UTF32 = char32_t;

enum ConversionResult {
    conversionOK = 0,
    sourceExhausted = 1, // the input ends inside a character
    targetExhausted = 2, // no room in the output
    sourceIllegal = 3, // ill-formed input
};

enum ConversionFlags {
    strictConversion = 0,
    lenientConversion = 1,
};

ConversionResult convertUTF8toUTF16(
    const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart, UTF16* targetEnd, ConversionFlags flags);
ConversionResult convertUTF8toUTF32(
    const UTF8** sourceStart, const UTF8* sourceEnd, UTF32** targetStart, UTF32* targetEnd, ConversionFlags flags);
ConversionResult convertUTF16toUTF8(
    const UTF16** sourceStart, const UTF16* sourceEnd, UTF8** targetStart, UTF8* targetEnd, ConversionFlags flags);
ConversionResult convertUTF16toUTF32(
    const UTF16** sourceStart, const UTF16* sourceEnd, UTF32** targetStart, UTF32* targetEnd, ConversionFlags flags);
ConversionResult convertUTF32toUTF8(
    const UTF32** sourceStart, const UTF32* sourceEnd, UTF8** targetStart, UTF8* targetEnd, ConversionFlags flags);
ConversionResult convertUTF32toUTF16(
    const UTF32** sourceStart, const UTF32* sourceEnd, UTF16** targetStart, UTF16* targetEnd, ConversionFlags flags);

// False when the sequence the lead byte announces runs past the end or is ill-formed.
bool isLegalUTF8Sequence(const UTF8* source, const UTF8* sourceEnd);
// Walks legal sequences, leaving the cursor on the first bad one; true when the end is reached.
bool isLegalUTF8String(const UTF8** source, const UTF8* sourceEnd);
// Trailing bytes announced by the lead byte, plus one.
int getNumBytesForUTF8(UTF8 leadByte);
// Characters in a NUL-terminated text; 0 for an empty or ill-formed one.
int getUTF8StringLength(const UTF8* utf8);

} // namespace engine

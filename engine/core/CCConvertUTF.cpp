// Validating conversions between the UTF encoding forms.
#include "engine/core/CCConvertUTF.h"

#include <cstring>

namespace engine {

namespace {

// Converts text between UTF-8, UTF-16 and UTF-32 one code point at a time: a reader decodes and
// checks it, then the loop writes it in the target form. The converters take the addresses of the
// caller's cursors, work on local copies and store them back at the end, also after a stop. The
// source cursor then stands at the first code point not converted, so a caller can supply more
// room or input and go on. The flags choose between stopping at certain illegal values and letting
// them through or replacing them.
constexpr UTF32 kReplacementChar = 0xFFFD;
constexpr UTF32 kMaxBmp = 0xFFFF;
constexpr UTF32 kMaxLegalUtf32 = 0x10FFFF;
constexpr UTF32 kSurrogateHighStart = 0xD800;
constexpr UTF32 kSurrogateHighEnd = 0xDBFF;
constexpr UTF32 kSurrogateLowStart = 0xDC00;
constexpr UTF32 kSurrogateLowEnd = 0xDFFF;
constexpr int kHalfShift = 10;
// Beyond the BMP, the base is taken off and the remaining 20 bits split in two halves of 10.
// U+1F600 leaves 0xF600, whose halves 0x3D and 0x200 give the pair D83D DE00.
constexpr UTF32 kHalfBase = 0x10000;
constexpr UTF32 kHalfMask = 0x3FF;

// Trailing bytes by lead byte (0x00-0xBF: 0, 0xC0-0xDF: 1, 0xE0-0xEF: 2, 0xF0-0xF7: 3,
// 0xF8-0xFB: 4, 0xFC-0xFF: 5).
int trailingBytesForUTF8(UTF8 lead)
{
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    if (lead < 0xFC)
        return 4;
    return 5;
}

// The lead-byte marks removed after adding up a sequence six bits at a time.
constexpr UTF32 kOffsetsFromUTF8[6] = { 0x00000000UL, 0x00003080UL, 0x000E2080UL, 0x03C82080UL, 0xFA082080UL,
    0x82082080UL };

// Indexed by the whole length of the sequence, not by the count of trailing bytes as
// kOffsetsFromUTF8 is.
constexpr UTF8 kFirstByteMark[7] = { 0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC };

// One range covers both halves, since the low surrogates start right after the high ones.
bool isSurrogate(UTF32 ch) { return ch >= kSurrogateHighStart && ch <= kSurrogateLowEnd; }

bool isLegalUTF8(const UTF8* source, int length)
{
    // Lead bytes from 0xF8 up announce 5 or 6 bytes and are refused here, so kOffsetsFromUTF8 is
    // never used beyond index 3 by readUTF8().
    if (length < 1 || length > 4)
        return false;
    const UTF8 lead = source[0];
    for (int i = length - 1; i >= 1; --i) {
        const UTF8 trail = source[i];
        if (trail < 0x80 || trail > 0xBF)
            return false;
    }
    if (length >= 2) {
        const UTF8 second = source[1];
        // The second byte decides the cases the lead leaves open. After E0 or F0 a low value would
        // be an overlong form, after ED a high one would encode a surrogate, and after F4 a high
        // one would pass 0x10FFFF.
        if (lead == 0xE0 && second < 0xA0)
            return false;
        if (lead == 0xED && second > 0x9F)
            return false;
        if (lead == 0xF0 && second < 0x90)
            return false;
        if (lead == 0xF4 && second > 0x8F)
            return false;
        // C0 and C1 could only start overlong forms of ASCII, and leads above F4 lie beyond
        // 0x10FFFF.
        return lead >= 0xC2 && lead <= 0xF4;
    }
    // A length of 1 is also what a stray trailing byte, 0x80-0xBF, gets from
    // trailingBytesForUTF8(); it is refused here.
    return !(lead >= 0x80 && lead <= 0xC1) && lead <= 0xF4;
}

UTF32 decodeUTF8(const UTF8* source, int extraBytes)
{
    // Adds the bytes with their marks still in and takes all marks off in one subtraction. E2 82
    // AC adds up to 0xE412C, and less 0xE2080 that is 0x20AC.
    UTF32 ch = 0;
    for (int i = 0; i <= extraBytes; ++i) {
        ch += source[i];
        if (i < extraBytes)
            ch <<= 6;
    }
    return ch - kOffsetsFromUTF8[extraBytes];
}

// Reads one code point from UTF-8 without moving the cursor: the caller advances by extra + 1
// only once the code point has been written.
ConversionResult readUTF8(const UTF8* source, const UTF8* sourceEnd, int& extra, UTF32& ch)
{
    extra = trailingBytesForUTF8(*source);
    // Must come before the legality test, which reads all extra + 1 bytes. A sequence cut off by
    // the end therefore counts as exhausted, even if the bytes present are already wrong.
    if (extra >= sourceEnd - source)
        return sourceExhausted;
    if (!isLegalUTF8(source, extra + 1))
        return sourceIllegal;
    ch = decodeUTF8(source, extra);
    return conversionOK;
}

// Writes a code point of 1-4 bytes; false (nothing written) when there is no room.
bool encodeUTF8(UTF32 ch, int bytesToWrite, UTF8*& target, UTF8* targetEnd)
{
    if (targetEnd - target < bytesToWrite)
        return false;
    constexpr UTF32 byteMask = 0xBF;
    constexpr UTF32 byteMark = 0x80;
    // Fills the sequence from its last byte back, taking the low six bits each time. 0x20AC writes
    // AC, then 82, and the 2 left over joins the mark E0 to make E2.
    UTF8* out = target + bytesToWrite;
    switch (bytesToWrite) {
    case 4:
        *--out = static_cast<UTF8>((ch | byteMark) & byteMask);
        ch >>= 6;
        [[fallthrough]];
    case 3:
        *--out = static_cast<UTF8>((ch | byteMark) & byteMask);
        ch >>= 6;
        [[fallthrough]];
    case 2:
        *--out = static_cast<UTF8>((ch | byteMark) & byteMask);
        ch >>= 6;
        [[fallthrough]];
    case 1:
        *--out = static_cast<UTF8>(ch | kFirstByteMark[bytesToWrite]);
        break;
    default:
        break;
    }
    target += bytesToWrite;
    return true;
}

int utf8Length(UTF32 ch)
{
    // Surrogates count as 3 bytes and values above 0x10FFFF as 4; keeping those out is left to the
    // callers.
    if (ch < 0x80)
        return 1;
    if (ch < 0x800)
        return 2;
    if (ch < 0x10000)
        return 3;
    return 4;
}

} // namespace

ConversionResult convertUTF8toUTF16(
    const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart, UTF16* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF8* source = *sourceStart;
    UTF16* target = *targetStart;
    while (source < sourceEnd) {
        int extra = 0;
        UTF32 ch = 0;
        // The flags play no part in this read: malformed UTF-8 stops the conversion in lenient
        // mode too.
        result = readUTF8(source, sourceEnd, extra, ch);
        if (result != conversionOK)
            break;
        if (target >= targetEnd) {
            result = targetExhausted;
            break;
        }
        if (ch <= kMaxBmp) {
            if (isSurrogate(ch)) {
                if (flags == strictConversion) {
                    result = sourceIllegal;
                    break;
                }
                *target++ = static_cast<UTF16>(kReplacementChar);
            } else {
                *target++ = static_cast<UTF16>(ch);
            }
        } else if (ch > kMaxLegalUtf32) {
            if (flags == strictConversion) {
                result = sourceIllegal;
                break;
            }
            *target++ = static_cast<UTF16>(kReplacementChar);
        } else {
            // A pair needs two free units. It is written whole or not at all, so a full target
            // never ends in half a pair.
            if (target + 1 >= targetEnd) {
                result = targetExhausted;
                break;
            }
            const UTF32 v = ch - kHalfBase;
            *target++ = static_cast<UTF16>((v >> kHalfShift) + kSurrogateHighStart);
            *target++ = static_cast<UTF16>((v & kHalfMask) + kSurrogateLowStart);
        }
        // Reached only after the write, so every break above leaves the cursor at the start of the
        // sequence that was not converted.
        source += extra + 1;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult convertUTF8toUTF32(
    const UTF8** sourceStart, const UTF8* sourceEnd, UTF32** targetStart, UTF32* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF8* source = *sourceStart;
    UTF32* target = *targetStart;
    while (source < sourceEnd) {
        int extra = 0;
        UTF32 ch = 0;
        result = readUTF8(source, sourceEnd, extra, ch);
        if (result != conversionOK)
            break;
        // One unit of room is enough for any code point here, unlike in UTF-16.
        if (target >= targetEnd) {
            result = targetExhausted;
            break;
        }
        if (ch <= kMaxLegalUtf32) {
            if (isSurrogate(ch)) {
                if (flags == strictConversion) {
                    result = sourceIllegal;
                    break;
                }
                *target++ = kReplacementChar;
            } else {
                *target++ = ch;
            }
        } else {
            // Not reachable through the legality test; kept so that the rule stands on its own.
            result = sourceIllegal;
            *target++ = kReplacementChar;
        }
        source += extra + 1;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

namespace {

// Reads one code point from UTF-16; on failure returns the result and leaves the cursor.
ConversionResult readUTF16(const UTF16*& source, const UTF16* sourceEnd, ConversionFlags flags, UTF32& ch)
{
    // Works on a copy, so that the early returns leave the caller's cursor on the first unit of
    // the failed code point.
    const UTF16* cursor = source;
    ch = *cursor++;
    if (ch >= kSurrogateHighStart && ch <= kSurrogateHighEnd) {
        // A high surrogate at the very end is exhausted input in both modes, because its other
        // half may come with the next piece.
        if (cursor >= sourceEnd)
            return sourceExhausted;
        const UTF32 ch2 = *cursor;
        if (ch2 >= kSurrogateLowStart && ch2 <= kSurrogateLowEnd) {
            // D83D DE00 gives (0x3D << 10) + 0x200 + 0x10000 = 0x1F600.
            ch = ((ch - kSurrogateHighStart) << kHalfShift) + (ch2 - kSurrogateLowStart) + kHalfBase;
            ++cursor;
        } else if (flags == strictConversion) {
            return sourceIllegal;
        }
    } else if (flags == strictConversion && ch >= kSurrogateLowStart && ch <= kSurrogateLowEnd) {
        return sourceIllegal;
    }
    // In lenient mode an unpaired surrogate gets here as its own code point. The cursor passes
    // that one unit, and the unit after it is read afresh.
    source = cursor;
    return conversionOK;
}

} // namespace

ConversionResult convertUTF16toUTF8(
    const UTF16** sourceStart, const UTF16* sourceEnd, UTF8** targetStart, UTF8* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF16* source = *sourceStart;
    UTF8* target = *targetStart;
    while (source < sourceEnd) {
        // readUTF16() moves the cursor before the write is tried, so the old position is kept to
        // step back to when the target is full.
        const UTF16* oldSource = source;
        UTF32 ch = 0;
        result = readUTF16(source, sourceEnd, flags, ch);
        if (result != conversionOK)
            break;
        // A lone surrogate let through in lenient mode becomes three bytes, such as ED A0 80 for
        // D800, which the UTF-8 readers here refuse.
        if (!encodeUTF8(ch, utf8Length(ch), target, targetEnd)) {
            source = oldSource;
            result = targetExhausted;
            break;
        }
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult convertUTF16toUTF32(
    const UTF16** sourceStart, const UTF16* sourceEnd, UTF32** targetStart, UTF32* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF16* source = *sourceStart;
    UTF32* target = *targetStart;
    while (source < sourceEnd) {
        const UTF16* oldSource = source;
        UTF32 ch = 0;
        result = readUTF16(source, sourceEnd, flags, ch);
        if (result != conversionOK)
            break;
        // Tested after the read, so a bad or cut-off source is reported ahead of a full target.
        if (target >= targetEnd) {
            source = oldSource;
            result = targetExhausted;
            break;
        }
        *target++ = ch;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult convertUTF32toUTF8(
    const UTF32** sourceStart, const UTF32* sourceEnd, UTF8** targetStart, UTF8* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF32* source = *sourceStart;
    UTF8* target = *targetStart;
    while (source < sourceEnd) {
        UTF32 ch = *source;
        if (flags == strictConversion && isSurrogate(ch)) {
            result = sourceIllegal;
            break;
        }
        int bytesToWrite = 0;
        if (ch <= kMaxLegalUtf32) {
            bytesToWrite = utf8Length(ch);
        } else {
            // Values too large become U+FFFD, three bytes, in both modes and the loop goes on. The
            // result stays sourceIllegal to the end unless a full target or a later stop sets it,
            // so the source cursor tells whether the input was used up.
            bytesToWrite = 3;
            ch = kReplacementChar;
            result = sourceIllegal;
        }
        if (!encodeUTF8(ch, bytesToWrite, target, targetEnd)) {
            result = targetExhausted;
            break;
        }
        ++source;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult convertUTF32toUTF16(
    const UTF32** sourceStart, const UTF32* sourceEnd, UTF16** targetStart, UTF16* targetEnd, ConversionFlags flags)
{
    ConversionResult result = conversionOK;
    const UTF32* source = *sourceStart;
    UTF16* target = *targetStart;
    while (source < sourceEnd) {
        // Tested before the source is looked at, so with no room left even an illegal value is
        // reported as targetExhausted.
        if (target >= targetEnd) {
            result = targetExhausted;
            break;
        }
        const UTF32 ch = *source;
        if (ch <= kMaxBmp) {
            if (isSurrogate(ch)) {
                if (flags == strictConversion) {
                    result = sourceIllegal;
                    break;
                }
                *target++ = static_cast<UTF16>(kReplacementChar);
            } else {
                *target++ = static_cast<UTF16>(ch);
            }
        } else if (ch > kMaxLegalUtf32) {
            if (flags == strictConversion)
                result = sourceIllegal; // skipped; the conversion goes on
            else
                *target++ = static_cast<UTF16>(kReplacementChar);
        } else {
            // As from UTF-8, both halves must fit; otherwise the source stays on this code point
            // for the next call.
            if (target + 1 >= targetEnd) {
                result = targetExhausted;
                break;
            }
            const UTF32 v = ch - kHalfBase;
            *target++ = static_cast<UTF16>((v >> kHalfShift) + kSurrogateHighStart);
            *target++ = static_cast<UTF16>((v & kHalfMask) + kSurrogateLowStart);
        }
        ++source;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

bool isLegalUTF8Sequence(const UTF8* source, const UTF8* sourceEnd)
{
    // Reads the lead byte before any length test, so the range must hold at least one byte.
    const int length = trailingBytesForUTF8(*source) + 1;
    if (length > sourceEnd - source)
        return false;
    return isLegalUTF8(source, length);
}

bool isLegalUTF8String(const UTF8** source, const UTF8* sourceEnd)
{
    // Moves the caller's own cursor: on false it stands at the first illegal or cut-off sequence,
    // on true at the end. An empty range is legal.
    while (*source != sourceEnd) {
        const int length = trailingBytesForUTF8(**source) + 1;
        if (length > sourceEnd - *source || !isLegalUTF8(*source, length))
            return false;
        *source += length;
    }
    return true;
}

// Judges by the lead byte alone, without a legality test: the answer runs from 1 to 6, and a stray
// trailing byte gives 1.
int getNumBytesForUTF8(UTF8 leadByte) { return trailingBytesForUTF8(leadByte) + 1; }

int getUTF8StringLength(const UTF8* utf8)
{
    if (utf8 == nullptr || *utf8 == 0)
        return 0;
    const UTF8* end = utf8 + std::strlen(reinterpret_cast<const char*>(utf8));
    int count = 0;
    for (const UTF8* p = utf8; p < end; ++count) {
        const int length = trailingBytesForUTF8(*p) + 1;
        // One bad sequence makes the whole count 0, the same answer as for null or empty text. The
        // bytes 61 E2 82 AC count as 2.
        if (length > end - p || !isLegalUTF8(p, length))
            return 0;
        p += length;
    }
    return count;
}

} // namespace engine

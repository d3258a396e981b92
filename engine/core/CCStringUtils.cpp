// Text helpers.
#include "engine/core/CCStringUtils.h"

#include "engine/core/CCConvertUTF.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>

namespace engine {

// Formats printf-style text, converts between UTF encodings and offers character-level helpers on
// top. The conversions share one template that works in a scratch string and hands it over only on
// success. StringUTF8 cuts a text into one string per character, so its positions count
// characters, not bytes. The functions with the legacy prefix wrap the same operations for raw
// pointers, adding null checks and new[] results.
std::string formatString(const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (written < 0)
        return std::string();
    // Building from the buffer pointer stops at the terminator that vsnprintf wrote, so cut output
    // is still a valid string.
    return std::string(buffer);
}

namespace StringUtils {

namespace {

// Converts into a zero-filled worst-case working string, then cuts it to what was produced.
template <typename From, typename To, typename Convert>
bool utfConvert(const std::basic_string<From>& in, std::basic_string<To>& out, std::size_t unitsPerInput,
    Convert convert)
{
    // An empty input needs no converter call, and clearing out keeps an old value from looking
    // like the result.
    if (in.empty()) {
        out.clear();
        return true;
    }
    using SourceUnit = std::conditional_t<std::is_same_v<From, char>, UTF8, From>;
    using TargetUnit = std::conditional_t<std::is_same_v<To, char>, UTF8, To>;
    // unitsPerInput must cover the largest growth, because the converter cannot enlarge the
    // target. For UTF-8 to UTF-16 it is 2, so a three-byte character gets room for 6 units and
    // uses 1.
    std::basic_string<To> working(in.size() * unitsPerInput, To(0));
    auto* sourceStart = reinterpret_cast<const SourceUnit*>(in.data());
    const SourceUnit* sourceEnd = sourceStart + in.size();
    auto* targetBegin = reinterpret_cast<TargetUnit*>(working.data());
    TargetUnit* targetStart = targetBegin;
    TargetUnit* targetEnd = targetBegin + working.size();
    // The converter advances sourceStart and targetStart through their addresses. A failure
    // returns before out is assigned, so the caller's string survives.
    if (convert(&sourceStart, sourceEnd, &targetStart, targetEnd, strictConversion) != conversionOK)
        return false;
    // The distance targetStart has moved is the number of units produced, so the unused zero tail
    // is dropped here.
    working.resize(static_cast<std::size_t>(targetStart - targetBegin));
    out = std::move(working);
    return true;
}

} // namespace

bool utf8ToUtf16(const std::string& in, std::u16string& out) { return utfConvert(in, out, 2, convertUTF8toUTF16); }
bool utf8ToUtf32(const std::string& in, std::u32string& out) { return utfConvert(in, out, 1, convertUTF8toUTF32); }
bool utf16ToUtf8(const std::u16string& in, std::string& out) { return utfConvert(in, out, 4, convertUTF16toUTF8); }
bool utf16ToUtf32(const std::u16string& in, std::u32string& out) { return utfConvert(in, out, 1, convertUTF16toUTF32); }
bool utf32ToUtf8(const std::u32string& in, std::string& out) { return utfConvert(in, out, 4, convertUTF32toUTF8); }
bool utf32ToUtf16(const std::u32string& in, std::u16string& out) { return utfConvert(in, out, 2, convertUTF32toUTF16); }

bool isUnicodeSpace(char16_t ch)
{
    // The no-break space 0x00A0 counts as white space here, while the zero-width space 0x200B lies
    // just past its range and does not.
    return (ch >= 0x0009 && ch <= 0x000D) || ch == 0x0020 || ch == 0x0085 || ch == 0x00A0 || ch == 0x1680
        || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 || ch == 0x202F || ch == 0x205F
        || ch == 0x3000;
}

bool isCJKUnicode(char16_t ch)
{
    // The test sees one UTF-16 unit. Surrogates, 0xD800 to 0xDFFF, fall in none of these ranges,
    // so either half of a pair gives false.
    return (ch >= 0x2E80 && ch <= 0x2FDF) || (ch >= 0x2FF0 && ch <= 0x9FBF) || (ch >= 0xAC00 && ch <= 0xD7AF)
        || (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFE30 && ch <= 0xFE4F);
}

void trimUTF16Vector(std::vector<char16_t>& str)
{
    // The empty test must come first, since back() on an empty vector is undefined. A vector of
    // nothing but spaces ends up empty.
    while (!str.empty() && isUnicodeSpace(str.back()))
        str.pop_back();
}

int getIndexOfLastNotChar16(const std::vector<char16_t>& str, char16_t c)
{
    // The signed index lets the loop end below zero. For a, b, x, x with c = x it returns 1; when
    // every element equals c it returns -1.
    for (int i = static_cast<int>(str.size()) - 1; i >= 0; --i) {
        if (str[static_cast<std::size_t>(i)] != c)
            return i;
    }
    return -1;
}

std::vector<char16_t> getChar16VectorFromUTF16String(const std::u16string& utf16)
{
    return std::vector<char16_t>(utf16.begin(), utf16.end());
}

long getCharacterCountInUTF8String(const std::string& utf8)
{
    return getUTF8StringLength(reinterpret_cast<const UTF8*>(utf8.c_str()));
}

} // namespace StringUtils

// --- StringUTF8 -----------------------------------------------------------------------------

StringUTF8::StringUTF8(const std::string& newStr) { replace(newStr); }

void StringUTF8::replace(const std::string& newStr)
{
    _str.clear();
    if (newStr.empty())
        return;
    const auto* sequence = reinterpret_cast<const UTF8*>(newStr.c_str());
    // A count of 0 also means ill-formed text. Stopping here matters because the loop below trusts
    // each lead byte's length and could otherwise step past the terminator.
    if (getUTF8StringLength(sequence) == 0)
        return;
    while (*sequence != 0) {
        // The lead byte gives the length of the whole character: "aé" yields lengths 1 and 2,
        // hence two entries.
        const int length = getNumBytesForUTF8(*sequence);
        _str.emplace_back(reinterpret_cast<const char*>(sequence), static_cast<std::size_t>(length));
        sequence += length;
    }
}

std::string StringUTF8::getAsCharSequence() const
{
    std::string text;
    for (const std::string& ch : _str)
        text += ch;
    return text;
}

bool StringUTF8::deleteChar(std::size_t pos)
{
    if (pos >= _str.size())
        return false;
    _str.erase(_str.begin() + static_cast<std::ptrdiff_t>(pos));
    return true;
}

// Ill-formed text becomes an empty StringUTF8, so nothing is inserted, yet the result is still
// true when pos is in range.
bool StringUTF8::insert(std::size_t pos, const std::string& insertStr) { return insert(pos, StringUTF8(insertStr)); }

bool StringUTF8::insert(std::size_t pos, const StringUTF8& insertStr)
{
    // pos equal to the length is allowed and appends, whereas deleteChar rejects it because no
    // character stands there.
    if (pos > _str.size())
        return false;
    _str.insert(_str.begin() + static_cast<std::ptrdiff_t>(pos), insertStr._str.begin(), insertStr._str.end());
    return true;
}

// --- the plain-function layer ---------------------------------------------------------------

int legacyUTF16Length(const char16_t* str)
{
    // -1 marks a null pointer, which keeps it apart from an empty text with length 0.
    if (str == nullptr)
        return -1;
    int length = 0;
    while (str[length] != 0)
        ++length;
    return length;
}

void legacyTrimUTF16Vector(std::vector<char16_t>* str)
{
    if (str != nullptr)
        StringUtils::trimUTF16Vector(*str);
}

bool legacyIsUnicodeSpace(char16_t ch) { return StringUtils::isUnicodeSpace(ch); }

bool legacyIsCJKUnicode(char16_t ch) { return StringUtils::isCJKUnicode(ch); }

long legacyUTF8Length(const unsigned char* str, std::size_t /*maxLength*/)
{
    if (str == nullptr)
        return -1;
    return getUTF8StringLength(str);
}

unsigned int legacyFindLastNotChar16(const std::vector<char16_t>& str, char16_t c)
{
    const std::vector<char16_t> copy(str);
    // The -1 for no match turns into the largest unsigned value, so callers must compare with that
    // and not test for a negative number.
    return static_cast<unsigned int>(StringUtils::getIndexOfLastNotChar16(copy, c));
}

std::vector<char16_t> legacyUTF16VectorFromString(const char16_t* str)
{
    const int length = legacyUTF16Length(str);
    // This covers both null (-1) and empty (0). The terminator is not part of the returned vector.
    if (length <= 0)
        return {};
    return std::vector<char16_t>(str, str + length);
}

char16_t* legacyUTF8ToUTF16(const char* str, int length, int* utf16Size)
{
    if (str == nullptr)
        return nullptr;
    // A negative length means read up to the terminator; otherwise exactly length bytes are taken.
    const std::string text = length < 0 ? std::string(str) : std::string(str, static_cast<std::size_t>(length));
    std::u16string utf16;
    if (!StringUtils::utf8ToUtf16(text, utf16))
        return nullptr;
    // The extra unit holds the terminator, which utf16Size leaves out. utf16Size is written only
    // on success.
    auto* result = new (std::nothrow) char16_t[utf16.size() + 1];
    if (result == nullptr)
        return nullptr;
    std::memcpy(result, utf16.data(), utf16.size() * sizeof(char16_t));
    result[utf16.size()] = 0;
    if (utf16Size != nullptr)
        *utf16Size = static_cast<int>(utf16.size());
    return result;
}

char* legacyUTF16ToUTF8(const char16_t* str, long length, long* /*itemsRead*/, long* /*itemsWritten*/)
{
    if (str == nullptr)
        return nullptr;
    const std::u16string text = length < 0 ? std::u16string(str) : std::u16string(str, static_cast<std::size_t>(length));
    std::string utf8;
    if (!StringUtils::utf16ToUtf8(text, utf8))
        return nullptr;
    auto* result = new (std::nothrow) char[utf8.size() + 1];
    if (result == nullptr)
        return nullptr;
    // The added 1 copies the terminator that c_str() guarantees. The caller releases the array
    // with delete[].
    std::memcpy(result, utf8.c_str(), utf8.size() + 1);
    return result;
}

} // namespace engine

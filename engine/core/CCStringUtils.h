// Text helpers: the printf-style formatter, UTF conversions between standard strings, white
// space and CJK tests for line breaking, a per-character UTF-8 text, and an older plain-function layer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Formats into a 4096-byte buffer: output longer than 4095 bytes is cut.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace StringUtils {

// Each conversion is strict. An empty input clears the output and succeeds; on failure the
// output is left untouched.
bool utf8ToUtf16(const std::string& in, std::u16string& out);
bool utf8ToUtf32(const std::string& in, std::u32string& out);
bool utf16ToUtf8(const std::u16string& in, std::string& out);
bool utf16ToUtf32(const std::u16string& in, std::u32string& out);
bool utf32ToUtf8(const std::u32string& in, std::string& out);
bool utf32ToUtf16(const std::u32string& in, std::u16string& out);

bool isUnicodeSpace(char16_t ch);
bool isCJKUnicode(char16_t ch);
// Removes the trailing run of white space.
void trimUTF16Vector(std::vector<char16_t>& str);
// Index of the last element different from c, or -1.
int getIndexOfLastNotChar16(const std::vector<char16_t>& str, char16_t c);
std::vector<char16_t> getChar16VectorFromUTF16String(const std::u16string& utf16);
// 0 for an empty or ill-formed text.
long getCharacterCountInUTF8String(const std::string& utf8);

} // namespace StringUtils

// A UTF-8 text held as one byte string per character.
class StringUTF8 {
public:
    using CharUTF8Store = std::vector<std::string>;

    StringUTF8() = default;
    explicit StringUTF8(const std::string& newStr);

    // Empty when the text is empty or ill-formed.
    void replace(const std::string& newStr);
    std::size_t length() const { return _str.size(); }
    std::string getAsCharSequence() const;
    bool deleteChar(std::size_t pos);
    bool insert(std::size_t pos, const std::string& insertStr);
    bool insert(std::size_t pos, const StringUTF8& insertStr);
    const CharUTF8Store& getString() const { return _str; }

private:
    CharUTF8Store _str;
};

// The older plain-function layer over the operations above.
int legacyUTF16Length(const char16_t* str);
void legacyTrimUTF16Vector(std::vector<char16_t>* str);
bool legacyIsUnicodeSpace(char16_t ch);
bool legacyIsCJKUnicode(char16_t ch);
long legacyUTF8Length(const unsigned char* str, std::size_t maxLength);
unsigned int legacyFindLastNotChar16(const std::vector<char16_t>& str, char16_t c);
std::vector<char16_t> legacyUTF16VectorFromString(const char16_t* str);
// A new[] array the caller deletes, or null.
char16_t* legacyUTF8ToUTF16(const char* str, int length = -1, int* utf16Size = nullptr);
char* legacyUTF16ToUTF8(const char16_t* str, long length, long* itemsRead = nullptr, long* itemsWritten = nullptr);

} // namespace engine

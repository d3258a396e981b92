// Texts: UTF-8 counting and cutting, lines, trimming, digit groups and the string hash.
#include "game/ui/CommonUtil.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Bytes of a character by its first byte alone (no validation).
size_t utf8CharBytes(unsigned char first)
{
    // Continuation bytes (0x80 to 0xBF) count as one byte, like ASCII. The result is never 0, so
    // loops that step by it always advance.
    if (first < 0xC0)
        return 1;
    if (first < 0xE0)
        return 2;
    if (first < 0xF0)
        return 3;
    if (first < 0xF8)
        return 4;
    return 5;
}

// --- CityHash64, in the form libc++ uses for std::hash<std::string> on 64-bit targets ------------

using u64 = std::uint64_t;
using u32 = std::uint32_t;

// These constants are part of the hash's definition. Changing one changes the results, and names
// already cached under the old hashes would no longer be found.
constexpr u64 k0 = 0xc3a5c85c97cb3127ULL;
constexpr u64 k1 = 0xb492b66fbe98f273ULL;
constexpr u64 k2 = 0x9ae16a3b2f90404fULL;
constexpr u64 k3 = 0xc949d7c7509e6557ULL;

template <typename T> T load(const char* p)
{
    // memcpy allows the read at any address, where a cast pointer would need alignment. The caller
    // guarantees that sizeof(T) bytes are there.
    T value;
    std::memcpy(&value, p, sizeof(value)); // little-endian targets only, as the cached names are
    return value;
}

u64 rotate(u64 value, int shift)
{
    // A shift of 0 is handled apart because shifting a 64-bit value by 64 is undefined. Shifts
    // must lie between 0 and 63.
    return shift == 0 ? value : ((value >> shift) | (value << (64 - shift)));
}

u64 shiftMix(u64 value)
{
    // Folds the top 17 bits into the lowest ones, so that high bits also affect the low end.
    return value ^ (value >> 47);
}

// Mixes two 64-bit values into one; the length cases below use it as their combining step.
// Overflow in the products is intended and well defined for unsigned types.
u64 hashLen16(u64 u, u64 v)
{
    constexpr u64 mul = 0x9ddfea08eb382d69ULL;
    u64 a = (u ^ v) * mul;
    a ^= (a >> 47);
    u64 b = (v ^ a) * mul;
    b ^= (b >> 47);
    b *= mul;
    return b;
}

u64 hashLen0to16(const char* s, u64 len)
{
    // For 9 to 16 bytes, the first and last eight cover the whole text by overlapping: with length
    // 10 they are bytes 0 to 7 and 2 to 9. Nothing is read past the end.
    if (len > 8) {
        const u64 a = load<u64>(s);
        const u64 b = load<u64>(s + len - 8);
        return hashLen16(a, rotate(b + len, static_cast<int>(len))) ^ b;
    }
    // The same overlap with four-byte reads, for lengths 4 to 8.
    if (len >= 4) {
        const u32 a = load<u32>(s);
        const u32 b = load<u32>(s + len - 4);
        // The shift stays in 32 bits, as in the hashes the cached names were made with.
        return hashLen16(len + static_cast<u32>(a << 3), b);
    }
    if (len > 0) {
        const unsigned char a = static_cast<unsigned char>(s[0]);
        // With one byte all three picks are the same byte, with two they are bytes 0, 1 and 1, and
        // with three each is taken once.
        const unsigned char b = static_cast<unsigned char>(s[len >> 1]);
        const unsigned char c = static_cast<unsigned char>(s[len - 1]);
        const u32 y = static_cast<u32>(a) + (static_cast<u32>(b) << 8);
        const u32 z = static_cast<u32>(len) + (static_cast<u32>(c) << 2);
        return shiftMix(y * k2 ^ z * k3) * k2;
    }
    return k2;
}

// Reads the first and the last 16 bytes, which overlap below length 32; at 17 the second half
// starts at byte 1.
u64 hashLen17to32(const char* s, u64 len)
{
    const u64 a = load<u64>(s) * k1;
    const u64 b = load<u64>(s + 8);
    const u64 c = load<u64>(s + len - 8) * k2;
    const u64 d = load<u64>(s + len - 16) * k0;
    return hashLen16(rotate(a - b, 43) + rotate(c, 30) + d, a + rotate(b ^ k3, 20) - c + len);
}

std::pair<u64, u64> weakHashLen32WithSeeds(u64 w, u64 x, u64 y, u64 z, u64 a, u64 b)
{
    a += w;
    b = rotate(b + a + z, 21);
    // Keeps the sum before x and y are added; the second result needs this earlier value, so the
    // line cannot move down.
    const u64 c = a;
    a += x;
    a += y;
    b += rotate(a, 44);
    return { a + z, b + c };
}

std::pair<u64, u64> weakHashLen32WithSeeds(const char* s, u64 a, u64 b)
{
    return weakHashLen32WithSeeds(load<u64>(s), load<u64>(s + 8), load<u64>(s + 16), load<u64>(s + 24), a, b);
}

// Runs the same mixing over the first 32 bytes (vf, vs) and the last 32 (wf, ws), which overlap
// below length 64, then joins both pairs.
u64 hashLen33to64(const char* s, u64 len)
{
    u64 z = load<u64>(s + 24);
    u64 a = load<u64>(s) + (len + load<u64>(s + len - 16)) * k0;
    u64 b = rotate(a + z, 52);
    u64 c = rotate(a, 37);
    a += load<u64>(s + 8);
    c += rotate(a, 7);
    a += load<u64>(s + 16);
    const u64 vf = a + z;
    const u64 vs = b + rotate(a, 31) + c;
    a = load<u64>(s + 16) + load<u64>(s + len - 32);
    // z still holds the word at offset 24, so the second round depends on the first part of the
    // text too.
    z += load<u64>(s + len - 8);
    b = rotate(a + z, 52);
    c = rotate(a, 37);
    a += load<u64>(s + len - 24);
    c += rotate(a, 7);
    a += load<u64>(s + len - 16);
    const u64 wf = a + z;
    const u64 ws = b + rotate(a, 31) + c;
    const u64 r = shiftMix((vf + ws) * k2 + (wf + vs) * k0);
    return shiftMix(r * k0 + vs) * k2;
}

u64 cityHash64(const char* s, u64 len)
{
    if (len <= 32)
        return len <= 16 ? hashLen0to16(s, len) : hashLen17to32(s, len);
    if (len <= 64)
        return hashLen33to64(s, len);

    // Over 64 bytes: the end is hashed first; the loop keeps 56 bytes of state (v, w, x, y, z).
    u64 x = load<u64>(s + len - 40);
    u64 y = load<u64>(s + len - 16) + load<u64>(s + len - 56);
    u64 z = hashLen16(load<u64>(s + len - 48) + len, load<u64>(s + len - 24));
    std::pair<u64, u64> v = weakHashLen32WithSeeds(s + len - 64, len, z);
    std::pair<u64, u64> w = weakHashLen32WithSeeds(s + len - 32, y + k1, x);
    x = x * k1 + load<u64>(s);
    // Rounds len - 1 down to a multiple of 64: 65 and 128 give 64, 129 gives 128. The remaining
    // tail, at most 64 bytes, was already hashed above, so the loop never reads past the end. The
    // result is at least 64, as the do-while needs.
    len = (len - 1) & ~static_cast<u64>(63);
    do {
        x = rotate(x + y + v.first + load<u64>(s + 8), 37) * k1;
        y = rotate(y + v.second + load<u64>(s + 48), 42) * k1;
        x ^= w.second;
        y += v.first + load<u64>(s + 40);
        z = rotate(z + w.first, 33) * k1;
        // v takes the first half of the block and w the second. Both use x, y and z as just
        // updated and before the swap, so the order of these lines is part of the result.
        v = weakHashLen32WithSeeds(s, v.second * k1, x + w.first);
        w = weakHashLen32WithSeeds(s + 32, z + w.second, y + load<u64>(s + 16));
        std::swap(z, x);
        s += 64;
        len -= 64;
    } while (len != 0);
    return hashLen16(hashLen16(v.first, w.first) + shiftMix(y) * k1 + z, hashLen16(v.second, w.second) + x);
}

} // namespace

int CommonUtil::getUtf8Length(const std::string& text)
{
    int count = 0;
    // Steps from lead byte to lead byte: one ASCII letter followed by a three-byte character is 4
    // bytes and counts as 2. A character cut off at the end still counts as one.
    for (size_t i = 0; i < text.size(); i += utf8CharBytes(static_cast<unsigned char>(text[i])))
        ++count;
    return count;
}

// Returns the first n characters without splitting one. An n of 0 or less gives an empty string,
// and an n beyond the length gives the whole text.
std::string CommonUtil::substrUtf8(const std::string& text, int n)
{
    size_t end = 0;
    for (int i = 0; i < n && end < text.size(); ++i)
        end += utf8CharBytes(static_cast<unsigned char>(text[end]));
    // The last step can land past the end when the final character is cut short, so the end is
    // held to the size.
    return text.substr(0, std::min(end, text.size()));
}

std::uint64_t CommonUtil::hashString64(const std::string& text)
{
    return cityHash64(text.data(), text.size());
}

std::string CommonUtil::hashString(const std::string& text)
{
    // The hash as unsigned decimal digits, so it never carries a minus sign.
    return std::to_string(hashString64(text));
}

// Splits at line feeds. "a\n\nb" gives "a" and "b", with an empty line between them if keepEmpty
// is set. A final line feed adds no empty line in either mode, and an empty text gives no lines.
std::vector<std::string> CommonUtil::split(const std::string& text, bool keepEmpty)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start || keepEmpty)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string CommonUtil::trim(const std::string& text, const char* characters)
{
    // Each ideographic space (U+3000) becomes one ASCII space first.
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Near the end fewer than three bytes are left to compare, which simply does not match.
        if (text.compare(i, 3, "\xE3\x80\x80") == 0) {
            result += ' ';
            // Together with the loop's own step this passes all three bytes of the space.
            i += 2;
        } else {
            result += text[i];
        }
    }
    // A null set strips nothing, but the ideographic spaces have been replaced all the same, those
    // inside the text included. The set is matched byte by byte, so it should hold only ASCII
    // characters.
    const std::string set = characters ? characters : "";
    const size_t first = result.find_first_not_of(set);
    if (first == std::string::npos)
        return {};
    // A kept character was found above, so this search cannot fail.
    const size_t last = result.find_last_not_of(set);
    return result.substr(first, last - first + 1);
}

// Drops every byte equal to c. An ASCII c never matches inside a multi-byte UTF-8 character, so
// other characters stay whole.
std::string CommonUtil::removeChar(const std::string& text, char c)
{
    std::string result;
    result.reserve(text.size());
    for (char ch : text)
        if (ch != c)
            result += ch;
    return result;
}

// Builds the text from the last digit forwards: 1234567 becomes "1,234,567". The sign is handled
// as a character and the value is never negated, so the smallest 64-bit number works too.
std::string CommonUtil::getCommaNumberStr(std::int64_t value)
{
    const std::string digits = std::to_string(value);
    std::string result;
    int inGroup = 0;
    for (size_t i = digits.size(); i-- > 0;) {
        const char c = digits[i];
        // The minus sign is copied without counting as a digit.
        if (c < '0' || c > '9') {
            result.insert(result.begin(), c);
            continue;
        }
        // The comma is written only once a fourth digit turns up, so 123 gets none in front and
        // -123 does not become "-,123".
        if (inGroup == 3) {
            result.insert(result.begin(), ',');
            inGroup = 0;
        }
        result.insert(result.begin(), c);
        ++inGroup;
    }
    return result;
}

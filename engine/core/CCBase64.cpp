// Base64 decoding and encoding.
#include "engine/core/CCBase64.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// Decoding looks each byte up in a table built from the alphabet at compile time, gathers four
// six-bit digits into 24 bits and writes them out as three bytes. The allocating overload sizes a
// buffer, hands the work to the buffer-filling one and frees the buffer if that fails. Encoding
// runs the other way, three bytes to four characters, with "=" filling a short last group.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr unsigned char kNotADigit = 0xFF;

constexpr std::array<unsigned char, 256> makeDigitTable()
{
    // Every entry starts as kNotADigit, which no digit can equal since digits end at 63.
    std::array<unsigned char, 256> table {};
    for (auto& entry : table)
        entry = kNotADigit;
    for (unsigned char i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<unsigned char, 256> kDigits = makeDigitTable();

} // namespace

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char* out, unsigned int* outLength)
{
    unsigned int produced = 0;
    unsigned int bits = 0;
    int pending = 0;
    unsigned int i = 0;
    // NOTE: NUL bytes are skipped like any other byte outside the alphabet.
    for (; i < inLength && in[i] != '='; ++i) {
        const unsigned char digit = kDigits[in[i]];
        if (digit == kNotADigit)
            continue;
        // The first digit ends up highest: "TWFu" gives 19, 22, 5, 46, which join to 0x4D616E, the
        // bytes of "Man".
        bits = (bits << 6) | digit;
        if (++pending == 4) {
            out[produced++] = static_cast<unsigned char>(bits >> 16);
            out[produced++] = static_cast<unsigned char>(bits >> 8);
            out[produced++] = static_cast<unsigned char>(bits);
            bits = 0;
            pending = 0;
        }
    }
    if (i < inLength) { // stopped at "="
        // The digits left before "=" hold 6 bits each, and the surplus low bits are dropped.
        // "TQ==" leaves 12 bits, 1232, and 1232 >> 4 is 77, "M"; three digits leave 18 bits, hence
        // the shifts by 10 and 2.
        switch (pending) {
        case 1:
            std::fprintf(stderr, "base64Decode: encoding incomplete: at least 2 bits missing\n");
            *outLength = produced;
            return 1;
        case 2:
            out[produced++] = static_cast<unsigned char>(bits >> 4);
            break;
        case 3:
            out[produced++] = static_cast<unsigned char>(bits >> 10);
            out[produced++] = static_cast<unsigned char>(bits >> 2);
            break;
        default:
            break;
        }
    }
    *outLength = produced;
    return 0;
}

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out)
{
    *out = static_cast<unsigned char*>(std::malloc(inLength / 4 * 3 + 1));
    if (*out == nullptr)
        return 0;
    unsigned int outLength = 0;
    if (base64Decode(in, inLength, *out, &outLength) != 0) {
        std::printf("Base64Utils: error decoding\n");
        std::free(*out);
        *out = nullptr;
        return 0;
    }
    // Input without any digits also returns 0, but with a buffer the caller must free; a null
    // output marks failure.
    return static_cast<int>(outLength);
}

int base64Encode(const unsigned char* in, unsigned int inLength, char** out)
{
    // Rounds up to whole groups and adds the NUL: 4 bytes give 6 / 3 * 4 + 1 = 9.
    const std::size_t outSize = (static_cast<std::size_t>(inLength) + 2) / 3 * 4 + 1;
    *out = static_cast<char*>(std::malloc(outSize));
    if (*out == nullptr)
        return 0;
    char* p = *out;
    unsigned int i = 0;
    for (; i + 3 <= inLength; i += 3) {
        const unsigned int group = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8) | in[i + 2];
        *p++ = kAlphabet[(group >> 18) & 63];
        *p++ = kAlphabet[(group >> 12) & 63];
        *p++ = kAlphabet[(group >> 6) & 63];
        *p++ = kAlphabet[group & 63];
    }
    const unsigned int rest = inLength - i;
    if (rest == 1) {
        const unsigned int group = unsigned(in[i]) << 16;
        *p++ = kAlphabet[(group >> 18) & 63];
        *p++ = kAlphabet[(group >> 12) & 63];
        *p++ = '=';
        *p++ = '=';
    } else if (rest == 2) {
        const unsigned int group = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8);
        *p++ = kAlphabet[(group >> 18) & 63];
        *p++ = kAlphabet[(group >> 12) & 63];
        *p++ = kAlphabet[(group >> 6) & 63];
        *p++ = '=';
    }
    *p = '\0';
    return static_cast<int>(p - *out);
}

} // namespace engine

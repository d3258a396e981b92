// Pieces shared by the S3TC and ATC block decoders (internal to the renderer).
#pragma once

#include <cstdint>
#include <cstring>

namespace engine::blockcommon {

inline uint32_t le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// One pixel in memory order r, g, b, a, whatever the host byte order.
inline uint32_t pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// The two interpolated colours of four-colour mode; 21/64 stands for 1/3.
inline void thirds(const uint8_t* c0, const uint8_t* c1, uint8_t* c2, uint8_t* c3)
{
    for (int ch = 0; ch < 3; ++ch) {
        c2[ch] = static_cast<uint8_t>(((2 * c0[ch] + c1[ch]) * 21) >> 6);
        c3[ch] = static_cast<uint8_t>(((c0[ch] + 2 * c1[ch]) * 21) >> 6);
    }
}

// 64 bits of 4-bit alphas, first pixel in the lowest bits.
inline void explicitAlpha(const uint8_t* block, uint8_t out[16])
{
    for (int i = 0; i < 16; ++i) {
        const uint8_t nibble = (block[i / 2] >> ((i & 1) * 4)) & 0xF;
        out[i] = static_cast<uint8_t>(nibble * 17);
    }
}

// alpha0, alpha1 and 48 bits of 3-bit indices into the eight-entry table.
inline void interpolatedAlpha(const uint8_t* block, uint8_t out[16])
{
    const int a0 = block[0];
    const int a1 = block[1];
    int table[8] = {a0, a1, 0, 0, 0, 0, 0, 0};
    if (a0 > a1) {
        for (int i = 2; i < 8; ++i) table[i] = ((8 - i) * a0 + (i - 1) * a1) / 7;
    } else {
        for (int i = 2; i < 6; ++i) table[i] = ((6 - i) * a0 + (i - 1) * a1) / 5;
        table[6] = 0;
        table[7] = 255;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) out[i] = static_cast<uint8_t>(table[(bits >> (3 * i)) & 7]);
}

} // namespace engine::blockcommon

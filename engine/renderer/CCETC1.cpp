// ETC1: per 4 x 4 block two sub-blocks (2 x 4 or 4 x 2 by the flip bit), each a base colour
// (individual 4:4:4 or differential 5:5:5 + 3-bit delta) moved by one of eight intensity tables.
#include "engine/renderer/CCETC1.h"

#include <cstring>

namespace engine {

namespace {

// Turns ETC1 blocks into RGB888 or RGB565 pixels and reads and writes the 16-byte PKM header.
// decodeETC1Image() walks the blocks row by row, lets decodeBlock() expand each into a 4 x 4
// scratch array, and copies out the part that lies inside the image. The functions keep no state
// between calls, and multi-byte input is assembled byte by byte, so the result does not depend on
// the byte order of the host.
const int kModifiers[8][4] = {
    {2, 8, -2, -8},     {5, 17, -5, -17},   {9, 29, -9, -29},     {13, 42, -13, -42},
    {18, 60, -18, -60}, {24, 80, -24, -80}, {33, 106, -33, -106}, {47, 183, -47, -183},
};
// Three-bit two's complement: codes 0 to 3 stand for themselves, 4 is -4 and 7 is -1.
const int kDeltas[8] = {0, 1, 2, 3, -4, -3, -2, -1};

inline int clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
inline int expand4(int v) { return (v << 4) | v; }
// Repeating the top bits in the low ones makes the range reach both ends: 31 gives 248 | 7 = 255
// and 0 stays 0. expand4 does the same, 10 becoming 170.
inline int expand5(int v) { return (v << 3) | (v >> 2); }

uint32_t be32(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Keeps the low 16 bits only, so 70000 would be stored as 4464.
void putBe16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

// Decodes one block into 16 r, g, b triples, pixel (x, y) at index y * 4 + x.
void decodeBlock(const uint8_t* block, uint8_t rgb[16][3])
{
    const uint32_t high = be32(block);
    const uint32_t low = be32(block + 4);
    int base[2][3];
    // Bit 1 selects differential mode, where the second base colour is the first plus a signed
    // delta. With r = 16 and delta code 5 (-3), r2 is 13, which expands to 104 | 3 = 107.
    if (high & 2) {
        const int r = (high >> 27) & 0x1F, g = (high >> 19) & 0x1F, b = (high >> 11) & 0x1F;
        const int r2 = r + kDeltas[(high >> 24) & 7];
        const int g2 = g + kDeltas[(high >> 16) & 7];
        const int b2 = b + kDeltas[(high >> 8) & 7];
        base[0][0] = expand5(r);
        base[0][1] = expand5(g);
        base[0][2] = expand5(b);
        base[1][0] = expand5(r2 & 0x1F);
        base[1][1] = expand5(g2 & 0x1F);
        base[1][2] = expand5(b2 & 0x1F);
    } else {
        // In individual mode the nibbles alternate between the sub-blocks: red 0, red 1, green 0,
        // green 1, blue 0, blue 1.
        base[0][0] = expand4((high >> 28) & 0xF);
        base[1][0] = expand4((high >> 24) & 0xF);
        base[0][1] = expand4((high >> 20) & 0xF);
        base[1][1] = expand4((high >> 16) & 0xF);
        base[0][2] = expand4((high >> 12) & 0xF);
        base[1][2] = expand4((high >> 8) & 0xF);
    }
    const int table[2] = {static_cast<int>((high >> 5) & 7), static_cast<int>((high >> 2) & 7)};
    const bool flip = high & 1;

    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            // Selector bits run down the columns while rgb runs along the rows: pixel (1, 2) uses
            // bits 6 and 22 of low but lands at index 9.
            const int bit = x * 4 + y;
            // The upper bit gives the sign and the lower one the size, matching the column order
            // of kModifiers: in table 0, selector 1 is +8 and selector 3 is -8.
            const int selector = (((low >> (bit + 16)) & 1) << 1) | ((low >> bit) & 1);
            // With flip set the halves are top and bottom, otherwise left and right.
            const int sub = flip ? (y >= 2) : (x >= 2);
            const int delta = kModifiers[table[sub]][selector];
            for (int ch = 0; ch < 3; ++ch)
                rgb[y * 4 + x][ch] = static_cast<uint8_t>(clamp255(base[sub][ch] + delta));
        }
    }
}

} // namespace

int decodeETC1Image(const uint8_t* in, uint8_t* out, uint32_t width, uint32_t height,
                    int pixelSize, uint32_t stride)
{
    if (pixelSize != 2 && pixelSize != 3) return -1;
    if (!in || !out) return -1;
    const uint32_t blocksAcross = (width + 3) / 4;
    const uint32_t blocksDown = (height + 3) / 4;
    uint8_t rgb[16][3];
    for (uint32_t by = 0; by < blocksDown; ++by) {
        for (uint32_t bx = 0; bx < blocksAcross; ++bx) {
            decodeBlock(in, rgb);
            in += 8;
            // Blocks on the right and bottom edges are decoded whole but cropped here. For a width
            // of 5, the second block supplies one column.
            for (uint32_t y = 0; y < 4 && by * 4 + y < height; ++y) {
                // The stride counts bytes, and the product is formed in 64 bits so that it does
                // not wrap for large images.
                uint8_t* row = out + static_cast<uint64_t>(by * 4 + y) * stride;
                for (uint32_t x = 0; x < 4 && bx * 4 + x < width; ++x) {
                    const uint8_t* p = rgb[y * 4 + x];
                    uint8_t* q = row + static_cast<uint64_t>(bx * 4 + x) * pixelSize;
                    if (pixelSize == 3) {
                        q[0] = p[0];
                        q[1] = p[1];
                        q[2] = p[2];
                    } else {
                        // Pure red with half green, (255, 128, 0), becomes 0xF800 | 0x0400 =
                        // 0xFC00 and is written as the bytes 0x00, 0xFC.
                        const uint32_t word = ((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3);
                        q[0] = static_cast<uint8_t>(word);
                        q[1] = static_cast<uint8_t>(word >> 8);
                    }
                }
            }
        }
    }
    return 0;
}

uint32_t getETC1EncodedDataSize(uint32_t width, uint32_t height)
{
    // A block of 16 pixels takes 8 bytes, hence the halving: 5 x 3 is padded to 8 x 4 = 32 pixels
    // and needs 16 bytes, or two blocks.
    return (((width + 3) & ~3u) * ((height + 3) & ~3u)) >> 1;
}

void writePKMHeader(uint8_t* header, uint32_t width, uint32_t height)
{
    std::memcpy(header, "PKM 10", 6);
    putBe16(header + 6, 0);
    putBe16(header + 8, (width + 3) & ~3u);
    putBe16(header + 10, (height + 3) & ~3u);
    putBe16(header + 12, width);
    putBe16(header + 14, height);
}

bool isValidPKMHeader(const uint8_t* header)
{
    if (std::memcmp(header, "PKM 10", 6) != 0) return false;
    const uint32_t format = be16(header + 6);
    const uint32_t encodedWidth = be16(header + 8);
    const uint32_t encodedHeight = be16(header + 10);
    const uint32_t width = be16(header + 12);
    const uint32_t height = be16(header + 14);
    // Testing >= first keeps the unsigned subtraction from wrapping. An encoded width of 8 fits
    // real widths 5 to 8; a width of 4 leaves a difference of 4 and is refused.
    return format == 0 && encodedWidth >= width && encodedWidth - width < 4 &&
           encodedHeight >= height && encodedHeight - height < 4;
}

// Reads the field without checking the header, so call isValidPKMHeader() first.
uint32_t getPKMWidth(const uint8_t* header) { return be16(header + 12); }
uint32_t getPKMHeight(const uint8_t* header) { return be16(header + 14); }

} // namespace engine

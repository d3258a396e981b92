// ATC block decoding. The colour block differs from S3TC: colour 0 is 5:5:5 with a mode bit on top,
// and the mode bit selects a set of end points that includes black and an extrapolated colour.
#include "engine/renderer/CCATITC.h"

#include "engine/renderer/CCBlockCommon.h"

namespace engine {

// Sizes and decodes ATC texture levels on the CPU. A level is a row-by-row grid of 4x4 blocks;
// each block gives a table of four colours, built from two stored ones, and a 2-bit index per
// pixel. No state is kept between calls. The decoder takes no byte count, so its input must hold
// as many bytes as the size function returns.
int64_t atitcLevelSize(int width, int height, ATITCDecodeFlag mode)
{
    // The cast widens before the multiplication. A 10x5 level has 3 * 2 = 6 blocks: 48 bytes for
    // RGB, 96 with alpha.
    const int64_t blocks = static_cast<int64_t>((width + 3) / 4) * ((height + 3) / 4);
    return blocks * (mode == ATITCDecodeFlag::ATC_RGB ? 8 : 16);
}

void decodeATITC(const uint8_t* encodeData, uint32_t* decodeData, int width, int height,
                 ATITCDecodeFlag mode)
{
    if (!encodeData || !decodeData || width <= 0 || height <= 0) return;
    const int blockBytes = mode == ATITCDecodeFlag::ATC_RGB ? 8 : 16;
    const int blocksAcross = width / 4;
    const int blocksDown = height / 4;
    // Rounded up because a partial last block is stored too: at width 10 a row takes 3 blocks, so
    // the second row starts at block 3.
    const int sourceStride = (width + 3) / 4;

    for (int by = 0; by < blocksDown; ++by) {
        for (int bx = 0; bx < blocksAcross; ++bx) {
            const uint8_t* block = encodeData + (static_cast<int64_t>(by) * sourceStride + bx) * blockBytes;
            // Stays unfilled for ATC_RGB, where the alpha choice below never reads it.
            uint8_t alphas[16];
            const uint8_t* colorBlock = block;
            if (mode == ATITCDecodeFlag::ATC_EXPLICIT_ALPHA) {
                blockcommon::explicitAlpha(block, alphas);
                colorBlock = block + 8;
            } else if (mode == ATITCDecodeFlag::ATC_INTERPOLATED_ALPHA) {
                blockcommon::interpolatedAlpha(block, alphas);
                colorBlock = block + 8;
            }

            const unsigned c0 = colorBlock[0] | (colorBlock[1] << 8);
            const unsigned c1 = colorBlock[2] | (colorBlock[3] << 8);
            const uint32_t indices = blockcommon::le32(colorBlock + 4);

            // Packed as byte0 | byte1 << 8 | byte2 << 16 so the extrapolation can run on words.
            const unsigned g0 = (c0 >> 4) & 0x3F;
            const uint32_t p0 = ((c0 & 0x1F) << 3) | (((g0 << 2) | (g0 >> 4)) << 8) |
                                (((c0 >> 10) & 0x1F) << 3 << 16);
            // Six-bit green repeats its top bits, so 63 becomes 255; the five-bit fields are only
            // shifted, so 31 becomes 248.
            const unsigned g1 = (c1 >> 5) & 0x3F;
            const uint32_t p1 = ((c1 & 0x1F) << 3) | (((g1 << 2) | (g1 >> 4)) << 8) |
                                (((c1 >> 11) & 0x1F) << 3 << 16);

            uint32_t colors[4];
            bool zeroEntry[4] = {false, false, false, false};
            if (c0 & 0x8000) {
                // Entry 1 is p0 minus a quarter of p1, two channels per word: 200 and 80 in the
                // lowest byte give 200 - 20 = 180.
                const uint32_t rb = ((p0 & 0x00FF00FF) - ((p1 & 0x00FF00FF) >> 2)) & 0x00FF00FE;
                const uint32_t g = ((p0 & 0x0000FF00) - ((p1 & 0x0000FF00) >> 2)) & 0x0000FF00;
                colors[0] = 0;
                zeroEntry[0] = true;
                colors[1] = rb | g;
                colors[2] = p0;
                colors[3] = p1;
            } else {
                uint8_t a[4], b[4], m1[4], m2[4];
                for (int ch = 0; ch < 3; ++ch) {
                    a[ch] = static_cast<uint8_t>(p0 >> (8 * ch));
                    b[ch] = static_cast<uint8_t>(p1 >> (8 * ch));
                }
                // m1 lies nearer p0 and m2 nearer p1: channel values 248 and 0 give 162 and 81.
                blockcommon::thirds(a, b, m1, m2);
                colors[0] = p0;
                colors[1] = m1[0] | (m1[1] << 8) | (m1[2] << 16);
                colors[2] = m2[0] | (m2[1] << 8) | (m2[2] << 16);
                colors[3] = p1;
            }

            for (int i = 0; i < 16; ++i) {
                // Pixel 5 takes index bits 10 and 11 and lands at column 1, row 1 of its block.
                const int index = (indices >> (2 * i)) & 3;
                const uint32_t c = colors[index];
                uint8_t a;
                if (zeroEntry[index]) a = 0;
                else if (mode == ATITCDecodeFlag::ATC_RGB) a = 255;
                else a = alphas[i];
                const int x = bx * 4 + (i & 3);
                const int y = by * 4 + (i >> 2);
                decodeData[static_cast<int64_t>(y) * width + x] = blockcommon::pack(
                    static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16), a);
            }
        }
    }
}

} // namespace engine

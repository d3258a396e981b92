// S3TC block decoding: two 5:6:5 end points, 2-bit indices, optional explicit or interpolated
// alpha block in front.
#include "engine/renderer/CCS3TC.h"

#include "engine/renderer/CCBlockCommon.h"

namespace engine {

namespace {

// Red and blue are moved up to the top five bits of their bytes, so 31 becomes 248. Green also
// repeats its top two bits at the bottom, so 63 becomes 252 | 3 = 255.
void expand565(uint16_t c, uint8_t out[4], uint8_t alpha)
{
    out[0] = static_cast<uint8_t>(((c >> 11) & 0x1F) << 3);
    const unsigned g = (c >> 5) & 0x3F;
    out[1] = static_cast<uint8_t>((g << 2) | (g >> 4));
    out[2] = static_cast<uint8_t>((c & 0x1F) << 3);
    out[3] = alpha;
}

} // namespace

int64_t s3tcLevelSize(int width, int height, S3TCDecodeFlag mode)
{
    // The block count is widened before the multiplication, so a large level does not overflow
    // int. A 5 x 4 level has 2 x 1 blocks: 16 bytes in DXT1, 32 otherwise.
    const int64_t blocks = static_cast<int64_t>((width + 3) / 4) * ((height + 3) / 4);
    return blocks * (mode == S3TCDecodeFlag::DXT1 ? 8 : 16);
}

void decodeS3TC(const uint8_t* encodeData, uint32_t* decodeData, int width, int height,
                S3TCDecodeFlag mode)
{
    if (!encodeData || !decodeData || width <= 0 || height <= 0) return;
    const int blockBytes = mode == S3TCDecodeFlag::DXT1 ? 8 : 16;
    const int blocksAcross = width / 4;
    const int blocksDown = height / 4;
    // Counts the partial block too: at width 6 one block per row is decoded, but the next row
    // starts two blocks on.
    const int sourceStride = (width + 3) / 4;

    for (int by = 0; by < blocksDown; ++by) {
        for (int bx = 0; bx < blocksAcross; ++bx) {
            const uint8_t* block = encodeData + (static_cast<int64_t>(by) * sourceStride + bx) * blockBytes;
            uint8_t alphas[16];
            const uint8_t* colorBlock = block;
            if (mode == S3TCDecodeFlag::DXT3) {
                blockcommon::explicitAlpha(block, alphas);
                colorBlock = block + 8;
            } else if (mode == S3TCDecodeFlag::DXT5) {
                blockcommon::interpolatedAlpha(block, alphas);
                colorBlock = block + 8;
            }

            const uint16_t c0 = static_cast<uint16_t>(colorBlock[0] | (colorBlock[1] << 8));
            const uint16_t c1 = static_cast<uint16_t>(colorBlock[2] | (colorBlock[3] << 8));
            const uint32_t indices = blockcommon::le32(colorBlock + 4);

            // DXT1 pixels take their alpha from the palette, so it starts opaque; the other modes
            // replace this 0 with alphas[i].
            const uint8_t baseAlpha = mode == S3TCDecodeFlag::DXT1 ? 255 : 0;
            uint8_t colors[4][4];
            expand565(c0, colors[0], baseAlpha);
            expand565(c1, colors[1], baseAlpha);
            // In DXT1 the order of the raw end points selects the palette: c0 > c1 gives four
            // colours, otherwise index 2 is the midpoint and index 3 transparent black.
            if (mode != S3TCDecodeFlag::DXT1 || c0 > c1) {
                blockcommon::thirds(colors[0], colors[1], colors[2], colors[3]);
                colors[2][3] = colors[3][3] = baseAlpha;
            } else {
                for (int ch = 0; ch < 3; ++ch)
                    colors[2][ch] = static_cast<uint8_t>((colors[0][ch] + colors[1][ch]) >> 1);
                colors[2][3] = baseAlpha;
                colors[3][0] = colors[3][1] = colors[3][2] = colors[3][3] = 0;
            }

            for (int i = 0; i < 16; ++i) {
                // Pixel 5 reads bits 10 and 11 and lands at column 1, row 1 of its block.
                const uint8_t* c = colors[(indices >> (2 * i)) & 3];
                const uint8_t a = mode == S3TCDecodeFlag::DXT1 ? c[3] : alphas[i];
                const int x = bx * 4 + (i & 3);
                const int y = by * 4 + (i >> 2);
                decodeData[static_cast<int64_t>(y) * width + x] = blockcommon::pack(c[0], c[1], c[2], a);
            }
        }
    }
}

} // namespace engine

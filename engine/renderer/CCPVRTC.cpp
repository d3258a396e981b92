// PVRTC 1: every block carries two low-resolution colours; the full-size colour images A and B
// are bilinear upscales of them over the block centres, and each pixel blends A and B by its
// modulation weight (eighths).
#include "engine/renderer/CCPVRTC.h"

#include <algorithm>

namespace engine {

namespace {

struct Colour {
    int r, g, b, a; // r, g, b in 5 bits, a in 4 bits
};

struct Block {
    uint32_t modulation;
    uint32_t colourData;
};

int expandTo5(int v, int bits) { return bits == 5 ? v : (bits == 4 ? (v << 1) | (v >> 3) : (v << 2) | (v >> 1)); }

Colour colourB(uint32_t data)
{
    const uint32_t c = data >> 16;
    if (c & 0x8000) return {static_cast<int>((c >> 10) & 0x1F), static_cast<int>((c >> 5) & 0x1F), static_cast<int>(c & 0x1F), 0xF};
    return {expandTo5((c >> 8) & 0xF, 4), expandTo5((c >> 4) & 0xF, 4), expandTo5(c & 0xF, 4),
            static_cast<int>(((c >> 12) & 7) << 1)};
}

Colour colourA(uint32_t data)
{
    const uint32_t c = data & 0xFFFF;
    if (c & 0x8000) return {static_cast<int>((c >> 10) & 0x1F), static_cast<int>((c >> 5) & 0x1F), expandTo5((c >> 1) & 0xF, 4), 0xF};
    return {expandTo5((c >> 8) & 0xF, 4), expandTo5((c >> 4) & 0xF, 4), expandTo5((c >> 1) & 0x7, 3),
            static_cast<int>(((c >> 12) & 7) << 1)};
}

// Morton order with the lower of the two coordinates' bits interleaved and the rest appended.
uint32_t twiddle(uint32_t xSize, uint32_t ySize, uint32_t x, uint32_t y)
{
    const uint32_t minDim = std::min(xSize, ySize);
    uint32_t result = 0, src = 1, dst = 1, shift = 0;
    while (src < minDim) {
        if (y & src) result |= dst;
        if (x & src) result |= dst << 1;
        src <<= 1;
        dst <<= 2;
        ++shift;
    }
    const uint32_t rest = (xSize > ySize ? x : y) & ~(minDim - 1);
    return result | (rest << shift);
}

} // namespace

int64_t pvrtcLevelSize(int width, int height, bool do2bitMode)
{
    const int blockWidth = do2bitMode ? 8 : 4;
    const int64_t across = std::max(width / blockWidth, 2);
    const int64_t down = std::max(height / 4, 2);
    return across * down * 8;
}

int decodePVRTC(const uint8_t* compressedData, int width, int height, uint8_t* outputData,
                bool do2bitMode)
{
    if (!compressedData || !outputData || width <= 0 || height <= 0) return 0;
    const int bw = do2bitMode ? 8 : 4;
    const int bh = 4;
    const int across = std::max(width / bw, 2);
    const int down = std::max(height / bh, 2);
    const uint32_t count = static_cast<uint32_t>(across) * static_cast<uint32_t>(down);

    // Blocks are addressed by a power-of-two twiddle; round the grid up for addressing and
    // treat addresses outside the data as empty blocks.
    uint32_t potX = 1, potY = 1;
    while (potX < static_cast<uint32_t>(across)) potX <<= 1;
    while (potY < static_cast<uint32_t>(down)) potY <<= 1;
    auto blockAt = [&](int bx, int by) -> Block {
        bx = ((bx % across) + across) % across;
        by = ((by % down) + down) % down;
        const uint32_t index = twiddle(potX, potY, static_cast<uint32_t>(bx), static_cast<uint32_t>(by));
        if (index >= count) return {0, 0};
        const uint8_t* p = compressedData + static_cast<uint64_t>(index) * 8;
        const uint32_t mod = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
        const uint32_t col = p[4] | (p[5] << 8) | (p[6] << 16) | (static_cast<uint32_t>(p[7]) << 24);
        return {mod, col};
    };

    // Modulation weight (eighths) of pixel (px, py) inside its block; -1 marks punch-through.
    auto storedWeight2bpp = [](const Block& blk, int px, int py) -> int {
        const int index = py * 4 + px / 2; // only pixels with (px + py) even are stored
        const int value = (blk.modulation >> (2 * index)) & 3;
        static const int kWeights[4] = {0, 3, 5, 8};
        return kWeights[value];
    };

    auto weightAt = [&](int x, int y, const Block& blk) -> int {
        const int px = x % bw;
        const int py = y % bh;
        if (!do2bitMode) {
            const int value = (blk.modulation >> (2 * (py * 4 + px))) & 3;
            if (blk.colourData & 1) {
                static const int kPunch[4] = {0, 4, -1, 8};
                return kPunch[value];
            }
            static const int kWeights[4] = {0, 3, 5, 8};
            return kWeights[value];
        }
        if (!(blk.colourData & 1)) return ((blk.modulation >> (py * 8 + px)) & 1) ? 8 : 0;
        if (((px + py) & 1) == 0) return storedWeight2bpp(blk, px, py);
        // Pixels without bits take the average of their stored neighbours; the block's first
        // stored value chooses horizontal, vertical or all four.
        auto neighbour = [&](int nx, int ny) {
            const int bx = (nx >= 0 ? nx : nx - bw + 1) / bw;
            const int by = (ny >= 0 ? ny : ny - bh + 1) / bh;
            const Block nb = blockAt(bx, by);
            const int lx = ((nx % bw) + bw) % bw;
            const int ly = ((ny % bh) + bh) % bh;
            if (!(nb.colourData & 1)) return ((nb.modulation >> (ly * 8 + lx)) & 1) ? 8 : 0;
            return storedWeight2bpp(nb, lx, ly);
        };
        const int selector = blk.modulation & 3;
        const int h = neighbour(x - 1, y) + neighbour(x + 1, y);
        const int v = neighbour(x, y - 1) + neighbour(x, y + 1);
        if (selector == 1) return (h + 1) / 2;
        if (selector == 2) return (v + 1) / 2;
        return (h + v + 2) / 4;
    };

    const int area = bw * bh;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The block whose centre is at or up-left of the pixel, and the weights towards the
            // next block across and down.
            const int sx = x - bw / 2;
            const int sy = y - bh / 2;
            const int bx0 = (sx >= 0 ? sx : sx - bw + 1) / bw;
            const int by0 = (sy >= 0 ? sy : sy - bh + 1) / bh;
            const int fx = sx - bx0 * bw;
            const int fy = sy - by0 * bh;
            const Block p = blockAt(bx0, by0), q = blockAt(bx0 + 1, by0);
            const Block r = blockAt(bx0, by0 + 1), s = blockAt(bx0 + 1, by0 + 1);
            const int wp = (bw - fx) * (bh - fy), wq = fx * (bh - fy), wr = (bw - fx) * fy, ws = fx * fy;
            auto mix = [&](Colour (*pick)(uint32_t), int Colour::*channel) {
                return pick(p.colourData).*channel * wp + pick(q.colourData).*channel * wq +
                       pick(r.colourData).*channel * wr + pick(s.colourData).*channel * ws;
            };
            // 8-bit scale: a 5-bit channel times 8, a 4-bit alpha times 16, then the top bits
            // are copied below.
            int a8[4], b8[4];
            int Colour::*channels[4] = {&Colour::r, &Colour::g, &Colour::b, &Colour::a};
            for (int ch = 0; ch < 4; ++ch) {
                const int scale = ch == 3 ? 16 : 8;
                a8[ch] = mix(colourA, channels[ch]) * scale / area;
                b8[ch] = mix(colourB, channels[ch]) * scale / area;
                const int shift = ch == 3 ? 4 : 5;
                a8[ch] = std::min(255, a8[ch] + (a8[ch] >> shift));
                b8[ch] = std::min(255, b8[ch] + (b8[ch] >> shift));
            }
            const Block own = blockAt(x / bw, y / bh);
            const int w = weightAt(x, y, own);
            uint8_t* out = outputData + (static_cast<int64_t>(y) * width + x) * 4;
            for (int ch = 0; ch < 4; ++ch) {
                const int weight = w < 0 ? 4 : w;
                out[ch] = static_cast<uint8_t>((a8[ch] * (8 - weight) + b8[ch] * weight) / 8);
            }
            if (w < 0) out[3] = 0;
        }
    }
    return width * height / 2;
}

} // namespace engine

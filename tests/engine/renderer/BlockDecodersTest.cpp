// Block decoders: S3TC, ATC, ETC1 and PVRTC on hand-made blocks.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>
#include <vector>

#include "engine/renderer/CCATITC.h"
#include "engine/renderer/CCETC1.h"
#include "engine/renderer/CCPVRTC.h"
#include "engine/renderer/CCS3TC.h"

using namespace engine;

namespace {

using TexelRgba = std::array<uint8_t, 4>;

// Packs small compressed blocks by hand, runs them through the S3TC, ATC, ETC1 and PVRTC decoders
// and compares single pixels with values worked out on paper. The block builders give all 16
// pixels the same index or selector, so a test can look at whichever pixel it likes. Output
// buffers are often filled with a marker beforehand, which shows whether the decoder wrote to them
// and where it stopped. For the 32-bit outputs this helper copies a word's bytes in memory order,
// so entry 0 is red and entry 3 alpha.
TexelRgba pixel(const std::vector<uint32_t>& words, int index)
{
    TexelRgba out;
    std::memcpy(out.data(), &words[index], 4);
    return out;
}

// A DXT1/ATC colour block: two colours and one 2-bit index for every pixel.
std::vector<uint8_t> colourBlock(uint16_t c0, uint16_t c1, uint32_t indices)
{
    // Both colours and the index word are stored low byte first: 0xF800 becomes 00 F8.
    return {static_cast<uint8_t>(c0), static_cast<uint8_t>(c0 >> 8), static_cast<uint8_t>(c1),
            static_cast<uint8_t>(c1 >> 8), static_cast<uint8_t>(indices),
            static_cast<uint8_t>(indices >> 8), static_cast<uint8_t>(indices >> 16),
            static_cast<uint8_t>(indices >> 24)};
}

// Pixel i has its index in bits 2i and 2i + 1, so index 2 gives 0xAAAAAAAA and index 3 gives
// 0xFFFFFFFF.
uint32_t allIndices(int index)
{
    uint32_t v = 0;
    for (int i = 0; i < 16; ++i) v |= static_cast<uint32_t>(index) << (2 * i);
    return v;
}

// Builds the 8-byte alpha half of a DXT5 block: two end points, then sixteen 3-bit indices in 48
// bits. The shifts go up to 45 and need a 64-bit word. Index 1 gives the bytes 49 92 24, twice.
std::vector<uint8_t> dxt5Alpha(uint8_t a0, uint8_t a1, int index)
{
    std::vector<uint8_t> block = {a0, a1, 0, 0, 0, 0, 0, 0};
    uint64_t bits = 0;
    for (int i = 0; i < 16; ++i) bits |= static_cast<uint64_t>(index) << (3 * i);
    for (int i = 0; i < 6; ++i) block[2 + i] = static_cast<uint8_t>(bits >> (8 * i));
    return block;
}

// Sixteen-byte formats carry the alpha block first and the colour block second; callers must pass
// them in that order.
std::vector<uint8_t> concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(S3TCDecoder, WhiteEndPointsExpandTo248And255)
{
    // Five bits of 31 are shifted up without filling the low bits, so red and blue end at 31 << 3
    // = 248 and not at 255.
    const auto block = colourBlock(0xFFFF, 0xFFFF, allIndices(0));
    std::vector<uint32_t> out(16);
    decodeS3TC(block.data(), out.data(), 4, 4, S3TCDecodeFlag::DXT1);
    EXPECT_EQ(pixel(out, 0), (TexelRgba { 248, 255, 248, 255 }));
    EXPECT_EQ(pixel(out, 15), (TexelRgba { 248, 255, 248, 255 }));
}

TEST(S3TCDecoder, Dxt1EqualColoursUseThreeColourModeWithTransparentIndexThree)
{
    // Colour 0 is not greater than colour 1, and that is what selects the three-colour mode; the
    // marker in `out` proves that the zeros were really written.
    const auto block = colourBlock(0xF800, 0xF800, allIndices(3));
    std::vector<uint32_t> out(16, 0xDEADBEEF);
    decodeS3TC(block.data(), out.data(), 4, 4, S3TCDecodeFlag::DXT1);
    EXPECT_EQ(pixel(out, 5), (TexelRgba { 0, 0, 0, 0 }));
}

TEST(S3TCDecoder, FourColourModeInterpolatesInThirds)
{
    // red 248 against black: index 2 is two thirds red, index 3 one third
    const auto block2 = colourBlock(0xF800, 0x0000, allIndices(2));
    // 0xF800 is greater than 0, so this is the four-colour mode. A third is taken as 21 / 64: 248
    // * 21 = 5208, and 5208 >> 6 = 81.
    const auto block3 = colourBlock(0xF800, 0x0000, allIndices(3));
    std::vector<uint32_t> out(16);
    decodeS3TC(block2.data(), out.data(), 4, 4, S3TCDecodeFlag::DXT1);
    EXPECT_EQ(pixel(out, 0), (TexelRgba { 162, 0, 0, 255 })); // (2 * 248 * 21) >> 6
    decodeS3TC(block3.data(), out.data(), 4, 4, S3TCDecodeFlag::DXT1);
    EXPECT_EQ(pixel(out, 0), (TexelRgba { 81, 0, 0, 255 }));
}

// The order of the end points picks the table. With a0 > a1 six values lie between them: 200, 100,
// index 7 is (200 + 6 * 100) / 7 = 114. Otherwise there are four, and indices 6 and 7 stand for 0
// and 255: 100, 200, index 2 is (4 * 100 + 200) / 5 = 120.
struct Dxt5AlphaCase {
    uint8_t a0, a1;
    int index;
    uint8_t expected;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe a
// failing case.
void PrintTo(const Dxt5AlphaCase& c, std::ostream* out)
{
    *out << "alpha " << int(c.a0) << ", " << int(c.a1) << ", index " << c.index;
}

class Dxt5Alpha : public testing::TestWithParam<Dxt5AlphaCase> {};

TEST_P(Dxt5Alpha, PicksTableEntry)
{
    const auto& c = GetParam();
    const auto block = concat(dxt5Alpha(c.a0, c.a1, c.index), colourBlock(0xFFFF, 0, allIndices(0)));
    std::vector<uint32_t> out(16);
    decodeS3TC(block.data(), out.data(), 4, 4, S3TCDecodeFlag::DXT5);
    EXPECT_EQ(pixel(out, 9)[3], c.expected);
}

// columns: alpha0, alpha1, index, alpha
INSTANTIATE_TEST_SUITE_P(Table, Dxt5Alpha,
                         testing::Values(Dxt5AlphaCase{100, 100, 7, 255}, Dxt5AlphaCase{100, 100, 6, 0},
                                         Dxt5AlphaCase{200, 100, 7, 114}, Dxt5AlphaCase{200, 100, 0, 200},
                                         Dxt5AlphaCase{200, 100, 1, 100}, Dxt5AlphaCase{100, 200, 2, 120}));

TEST(S3TCDecoder, Dxt3AlphaIsNibbleTimes17)
{
    std::vector<uint8_t> alpha(8, 0);
    // The low nibble belongs to the earlier pixel. Its 0 stays 0, and the high nibble gives 10 *
    // 17 = 170; 15 would reach 255.
    alpha[0] = 0xA0; // pixel 0 -> 0, pixel 1 -> 10
    const auto block = concat(alpha, colourBlock(0xFFFF, 0, allIndices(0)));
    std::vector<uint32_t> out(16);
    decodeS3TC(block.data(), out.data(), 4, 4, S3TCDecodeFlag::DXT3);
    EXPECT_EQ(pixel(out, 0)[3], 0);
    EXPECT_EQ(pixel(out, 1)[3], 170);
}

TEST(S3TCDecoder, LevelUnderFourPixelsWritesNothing)
{
    // The block is white, so a pixel written by mistake would differ from the zeros in `out`.
    const auto block = colourBlock(0xFFFF, 0xFFFF, 0);
    std::vector<uint32_t> out(4, 0);
    decodeS3TC(block.data(), out.data(), 2, 2, S3TCDecodeFlag::DXT1);
    for (uint32_t w : out) EXPECT_EQ(w, 0u);
}

TEST(S3TCDecoder, BlocksLandInTheirPlaceOnAnEightByEightLevel)
{
    std::vector<uint8_t> data;
    const uint16_t colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF}; // red, green, blue, white
    // Blocks are stored row by row, so the third one starts at pixel row 4, which is index 8 * 4
    // in the output.
    for (uint16_t c : colours) data = concat(data, colourBlock(c, 0, allIndices(0)));
    std::vector<uint32_t> out(64);
    decodeS3TC(data.data(), out.data(), 8, 8, S3TCDecodeFlag::DXT1);
    EXPECT_EQ(pixel(out, 0), (TexelRgba { 248, 0, 0, 255 })); // top-left block
    EXPECT_EQ(pixel(out, 7), (TexelRgba { 0, 255, 0, 255 })); // top-right block
    EXPECT_EQ(pixel(out, 8 * 4), (TexelRgba { 0, 0, 248, 255 })); // bottom-left block
    EXPECT_EQ(pixel(out, 63), (TexelRgba { 248, 255, 248, 255 })); // bottom-right block
    EXPECT_EQ(s3tcLevelSize(8, 8, S3TCDecodeFlag::DXT1), 32);
    // Sizes round up to whole blocks: 5 x 5 needs 2 x 2 blocks, and at 16 bytes each that is 64.
    EXPECT_EQ(s3tcLevelSize(5, 5, S3TCDecodeFlag::DXT5), 64);
}

TEST(ATITCDecoder, ModeBitGivesTransparentBlackAtIndexZero)
{
    // In ATC the top bit of colour 0 is a mode flag and not part of the colour. It is set here, so
    // index 0 means transparent black although the other 15 bits are white.
    const auto block = colourBlock(0x8000 | 0x7FFF, 0x0000, allIndices(0));
    std::vector<uint32_t> out(16, 0xFFFFFFFF);
    decodeATITC(block.data(), out.data(), 4, 4, ATITCDecodeFlag::ATC_RGB);
    EXPECT_EQ(pixel(out, 3), (TexelRgba { 0, 0, 0, 0 }));
}

TEST(ATITCDecoder, ColourLayoutsOfBothEndPoints)
{
    // colour 0: 5:5:5 with byte 0 from bits 0-4; colour 1: 5:6:5 with byte 2 from bits 11-15
    std::vector<uint32_t> out(16);
    // 0x001F sets bits 0 to 4, so byte 0 is 31 << 3 = 248. Of bits 4 to 9 just the lowest is set,
    // which makes green 1 << 2 = 4.
    const auto first = colourBlock(0x001F, 0xF800, allIndices(0));
    decodeATITC(first.data(), out.data(), 4, 4, ATITCDecodeFlag::ATC_RGB);
    // colour 0's green is read from bits 4-9, so the top bit of byte 0 shows in it
    EXPECT_EQ(pixel(out, 0), (TexelRgba { 248, 4, 0, 255 }));
    // Index 3 picks colour 1 itself, where DXT1 uses index 1 for that. Its bits 11 to 15 are all
    // set, so byte 2 is 248.
    const auto last = colourBlock(0x001F, 0xF800, allIndices(3));
    decodeATITC(last.data(), out.data(), 4, 4, ATITCDecodeFlag::ATC_RGB);
    EXPECT_EQ(pixel(out, 0), (TexelRgba { 0, 0, 248, 255 }));
}

TEST(ATITCDecoder, ExplicitAlphaComesFromTheAlphaBlock)
{
    // Both nibbles of 0x55 are 5, so each pixel gets 5 * 17 = 85.
    std::vector<uint8_t> alpha(8, 0x55);
    const auto block = concat(alpha, colourBlock(0x001F, 0, allIndices(0)));
    std::vector<uint32_t> out(16);
    decodeATITC(block.data(), out.data(), 4, 4, ATITCDecodeFlag::ATC_EXPLICIT_ALPHA);
    EXPECT_EQ(pixel(out, 6)[3], 85);
}

namespace {

// ETC1 individual-mode block: 4-bit colours per sub-block, table indices, every selector `sel`.
std::vector<uint8_t> etcBlock(uint32_t high, int selector)
{
    // A selector's low bit goes into the lower 16 bits and its high bit into the upper 16.
    // Selector 1 gives 0x0000FFFF, selector 3 gives 0xFFFFFFFF.
    uint32_t low = 0;
    for (int i = 0; i < 16; ++i) {
        if (selector & 1) low |= 1u << i;
        if (selector & 2) low |= 1u << (i + 16);
    }
    // ETC1 stores both words high byte first, the reverse of the S3TC and ATC blocks above.
    return {static_cast<uint8_t>(high >> 24), static_cast<uint8_t>(high >> 16), static_cast<uint8_t>(high >> 8),
            static_cast<uint8_t>(high),       static_cast<uint8_t>(low >> 24),  static_cast<uint8_t>(low >> 16),
            static_cast<uint8_t>(low >> 8),   static_cast<uint8_t>(low)};
}

} // namespace

TEST(ETC1Decoder, IndividualModeSubBlocksAndModifiers)
{
    // R1 = 8 (0x88), R2 = 2 (0x22), others 0; table 0 for both; no flip: left 2 columns are R1.
    const uint32_t high = (8u << 28) | (2u << 24);
    const auto block = etcBlock(high, 1); // selector 1: +8
    std::vector<uint8_t> out(4 * 4 * 3, 0);
    // The last two arguments are bytes per pixel and bytes per row, 4 * 3 = 12; a result of 0
    // means success.
    ASSERT_EQ(decodeETC1Image(block.data(), out.data(), 4, 4, 3, 12), 0);
    EXPECT_EQ(out[0], 0x88 + 8);
    // The modifier is added to all three channels, so green rises from 0 to 8 although the colour
    // is pure red.
    EXPECT_EQ(out[1], 8);
    EXPECT_EQ(out[3 * 3], 0x22 + 8); // x = 3 lies in the second sub-block
}

TEST(ETC1Decoder, DifferentialModeFlipAndClamping)
{
    // differential: R = 31, dR = -4 -> 27; flip: top two rows use the first colour.
    const uint32_t high = (31u << 27) | (4u << 24) | 2u | 1u | (7u << 5) | (7u << 2);
    // In `high`, 4 is the 3-bit two's complement of -4, bit 1 selects differential mode, bit 0 is
    // the flip, and the two 7s choose the strongest modifier table for both halves.
    const auto block = etcBlock(high, 1); // +183
    std::vector<uint8_t> out(4 * 4 * 3, 0);
    ASSERT_EQ(decodeETC1Image(block.data(), out.data(), 4, 4, 3, 12), 0);
    EXPECT_EQ(out[0], 255); // clamped
    EXPECT_EQ(out[1], 183);
    const auto minus = etcBlock(high, 3); // -183
    ASSERT_EQ(decodeETC1Image(minus.data(), out.data(), 4, 4, 3, 12), 0);
    const int bottom = (3 * 4 + 0) * 3;
    // Five bits are widened by repeating the top ones: 27 becomes 216 | 6 = 222, and 222 - 183 =
    // 39. Row 3 lies in the lower half, so it uses the second colour.
    EXPECT_EQ(out[bottom], ((27 << 3) | (27 >> 2)) - 183);
    EXPECT_EQ(out[bottom + 1], 0); // clamped at 0
}

TEST(ETC1Decoder, PartialBlocksWriteOnlyInsidePixels)
{
    std::vector<uint8_t> blocks;
    for (int i = 0; i < 4; ++i) {
        // White with +2 clamps to 255 in each channel, so a written byte cannot be mistaken for
        // the 0xAB marker.
        const auto b = etcBlock(0xFFFFFF00u, 0);
        blocks.insert(blocks.end(), b.begin(), b.end());
    }
    // A 6 x 6 image needs 2 x 2 blocks, three of which reach past its edge. The 16 extra bytes
    // catch writes beyond the last row.
    std::vector<uint8_t> out(6 * 6 * 3 + 16, 0xAB);
    ASSERT_EQ(decodeETC1Image(blocks.data(), out.data(), 6, 6, 3, 18), 0);
    int written = 0;
    for (size_t i = 0; i < 6 * 6 * 3; ++i) written += out[i] != 0xAB;
    EXPECT_EQ(written, 36 * 3);
    for (size_t i = 6 * 6 * 3; i < out.size(); ++i) EXPECT_EQ(out[i], 0xAB);
}

TEST(ETC1Decoder, RejectsOtherPixelSizes)
{
    const auto block = etcBlock(0, 0);
    std::vector<uint8_t> out(64, 0xAB);
    // Four bytes per pixel is refused before anything is written; 2 and 3 are the sizes the other
    // tests decode with.
    EXPECT_EQ(decodeETC1Image(block.data(), out.data(), 4, 4, 4, 16), -1);
    for (uint8_t b : out) EXPECT_EQ(b, 0xAB);
}

TEST(ETC1Decoder, Rgb565Output)
{
    const uint32_t high = (0xFu << 28) | (0xFu << 24);
    const auto block = etcBlock(high, 0); // +2 on 255 clamps at 255; green and blue 2
    std::vector<uint8_t> out(4 * 4 * 2);
    ASSERT_EQ(decodeETC1Image(block.data(), out.data(), 4, 4, 2, 8), 0);
    // The output word has its low byte first. Red 255 >> 3 is 31, while the 2 left in green and
    // blue is lost in their shorter fields.
    const uint16_t word = static_cast<uint16_t>(out[0] | (out[1] << 8));
    EXPECT_EQ(word, (31 << 11) | (0 << 5) | 0);
}

TEST(PKMHeader, WriteThenReadRoundTripsAndValidates)
{
    uint8_t header[16];
    writePKMHeader(header, 6, 5);
    EXPECT_TRUE(isValidPKMHeader(header));
    EXPECT_EQ(getPKMWidth(header), 6u);
    EXPECT_EQ(getPKMHeight(header), 5u);
    EXPECT_EQ(header[9], 8); // padded width
    // 6 x 5 is padded to 8 x 8, which is four blocks of 8 bytes.
    EXPECT_EQ(getETC1EncodedDataSize(6, 5), 32u);
    header[9] = 12; // padded width 4 or more above the real one
    EXPECT_FALSE(isValidPKMHeader(header));
    // Written afresh, so that the data type is the one wrong field in the second check.
    writePKMHeader(header, 6, 5);
    header[7] = 1; // data type must be 0
    EXPECT_FALSE(isValidPKMHeader(header));
}

TEST(PVRTCDecoder, UniformOpaqueBlocksDecodeToTheirColour)
{
    // Every block: colour A and B opaque white-ish red, modulation 0 -> pure colour A.
    const uint32_t colourData = (0x8000u | (31u << 10)) << 16 | (0x8000u | (31u << 10));
    // All blocks are equal, so blending colours between neighbouring blocks cannot change the
    // result, whatever order they are stored in.
    std::vector<uint8_t> data;
    for (int i = 0; i < 4; ++i) {
        // The modulation word comes first and the colour word second, low byte first.
        const uint8_t block[8] = {0, 0, 0, 0, static_cast<uint8_t>(colourData), static_cast<uint8_t>(colourData >> 8),
                                  static_cast<uint8_t>(colourData >> 16), static_cast<uint8_t>(colourData >> 24)};
        data.insert(data.end(), block, block + 8);
    }
    ASSERT_EQ(pvrtcLevelSize(8, 8, false), 32); // 8 x 8 at 4 bpp: a 2 x 2 grid
    std::vector<uint8_t> out(8 * 8 * 4);
    // The return value is the number of input bytes used, the same 32 that pvrtcLevelSize reports.
    EXPECT_EQ(decodePVRTC(data.data(), 8, 8, out.data(), false), 32);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(out[i * 4 + 0], 255) << i;
        EXPECT_EQ(out[i * 4 + 1], 0) << i;
        EXPECT_EQ(out[i * 4 + 3], 255) << i;
    }
}

TEST(PVRTCDecoder, TinyLevelsStillUseATwoByTwoGrid)
{
    // One pixel would fit in a single block, but the grid does not shrink below 2 x 2, hence 4 * 8
    // = 32 bytes. At 2 bpp a block covers 8 x 4 pixels, so 32 x 8 needs 4 x 2 of them.
    EXPECT_EQ(pvrtcLevelSize(1, 1, true), 32);
    EXPECT_EQ(pvrtcLevelSize(32, 8, true), 4 * 2 * 8);
    std::vector<uint8_t> data(32, 0);
    std::vector<uint8_t> out(4, 0xAB);
    decodePVRTC(data.data(), 1, 1, out.data(), true); // must not write past one pixel
    EXPECT_EQ(out[3], 0);
}

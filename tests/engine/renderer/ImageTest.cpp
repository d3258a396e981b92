// Image: format detection, each reader on small files built by the tests (and on truncated or
// lying headers), premultiplied alpha, and saving.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>

#include <png.h>
#include <zlib.h>

#include "ImageFixtures.h"
#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCETC1.h"
#include "engine/renderer/CCImage.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace imagefixtures;

namespace {

// Turns small files, encoded by libraries or assembled byte by byte, into images and checks
// format, pixels and flags, or that the load is refused. Image is reference counted, so the owning
// pointer calls release() in place of delete. Decoding returns null on failure, which lets a test
// treat the pointer as the result of the load. Device support for compressed formats is a global
// override, set for a scope so that one file can be read both with and without it.
struct ImageReleaser {
    void operator()(Image* image) const { image->release(); }
};
using ImagePtr = std::unique_ptr<Image, ImageReleaser>;

ImagePtr decode(const Bytes& bytes)
{
    // Owned before the load is tried, so the image is released on the failing path as well.
    ImagePtr image(new Image());
    if (!image->initWithImageData(bytes.data(), static_cast<int64_t>(bytes.size()))) return nullptr;
    return image;
}

// Takes its input by value, so the caller's file stays whole and can be cut again at another
// length. A keep beyond the size would pad with zeros instead.
Bytes truncated(Bytes bytes, size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

// Caps for the span of one test.
struct ScopedCaps {
    explicit ScopedCaps(ImageDeviceCaps caps) { setImageDeviceCapsOverride(&caps); }
    // Runs also when a failing ASSERT_ leaves the test early, so the override does not reach later
    // tests.
    ~ScopedCaps() { setImageDeviceCapsOverride(nullptr); }
};

} // namespace

struct DetectCase {
    const char* name;
    Bytes bytes;
    Image::Format expected;
};

// Prints the name, where GoogleTest would otherwise dump the raw bytes of the case.
void PrintTo(const DetectCase& c, std::ostream* out)
{
    *out << c.name;
}

class ImageDetect : public testing::TestWithParam<DetectCase> {};

TEST_P(ImageDetect, RecognisesLeadingBytes)
{
    const auto& c = GetParam();
    EXPECT_EQ(Image::detectFormat(c.bytes.data(), static_cast<int64_t>(c.bytes.size())), c.expected) << c.name;
}

// Zero-pads a signature to an exact length, which lets the table test the length limit of a format
// apart from its leading bytes.
static Bytes withTail(Bytes head, size_t total)
{
    head.resize(total, 0);
    return head;
}

static Bytes pkmHeader()
{
    Bytes b(16);
    // The header comes from the engine's own writer, so this case checks that the writer and the
    // detection agree.
    writePKMHeader(b.data(), 4, 4);
    return b;
}

// Pairs such as png9 and png8 sit on both sides of a limit: the 8 signature bytes alone are not
// enough, one byte more is. The same holds for 5 and 4 bytes of JPEG or TIFF and 52 and 51 of PVR.
// The DDS and KTX rows show that their first three or four bytes suffice, without a full header.
// Row names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Signatures, ImageDetect,
    testing::Values(DetectCase{"png9", withTail({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 9), Image::Format::PNG},
                    DetectCase{"png8", withTail({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 8), Image::Format::UNKNOWN},
                    DetectCase{"jpg5", withTail({0xFF, 0xD8}, 5), Image::Format::JPG},
                    DetectCase{"jpg4", withTail({0xFF, 0xD8}, 4), Image::Format::UNKNOWN},
                    DetectCase{"tiffLE", withTail({'I', 'I', 0x2A, 0}, 5), Image::Format::TIFF},
                    DetectCase{"tiffBE", withTail({'M', 'M', 0, 0x2A}, 5), Image::Format::TIFF},
                    DetectCase{"tiff4", {'I', 'I', 0x2A, 0}, Image::Format::UNKNOWN},
                    DetectCase{"webp", withTail({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'}, 13), Image::Format::WEBP},
                    DetectCase{"pvr3", withTail({0x50, 0x56, 0x52, 0x03}, 52), Image::Format::PVR},
                    DetectCase{"pvr3short", withTail({0x50, 0x56, 0x52, 0x03}, 51), Image::Format::UNKNOWN},
                    DetectCase{"pkm", pkmHeader(), Image::Format::ETC},
                    DetectCase{"dds", {'D', 'D', 'S'}, Image::Format::S3TC},
                    DetectCase{"ktx", {0xAB, 'K', 'T', 'X'}, Image::Format::ATITC},
                    DetectCase{"other", {1, 2, 3}, Image::Format::UNKNOWN}),
    [](const testing::TestParamInfo<DetectCase>& p) { return p.param.name; });

TEST(ImagePng, RgbaIsPremultipliedOnLoad)
{
    const Bytes pixels = {200, 100, 50, 128, 10, 20, 30, 255};
    auto image = decode(png(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, pixels));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getFileType(), Image::Format::PNG);
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888);
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    const unsigned char* d = image->getData();
    // Each colour is scaled by alpha / 255: 200 * 128 / 255 is about 100.4 and is stored as 100,
    // likewise 100 becomes 50 and 50 becomes 25. Alpha itself stays.
    EXPECT_EQ((Bytes{d[0], d[1], d[2], d[3]}), (Bytes{100, 50, 25, 128}));
    // Alpha 255 leaves the colours as they were.
    EXPECT_EQ((Bytes{d[4], d[5], d[6], d[7]}), (Bytes{10, 20, 30, 255}));
}

struct PngFormatCase {
    const char* name;
    int colorType;
    int bitDepth;
    Bytes pixels; // one row of 2 pixels
    // Grey value for the transparency chunk, or -1 for none, as png() expects.
    int trns;
    Bytes palette;
    PixelFormat expected;
    // Start of the decoded data; a row may list fewer bytes than the image holds.
    Bytes firstBytes;
};

void PrintTo(const PngFormatCase& c, std::ostream* out)
{
    *out << c.name;
}

class ImagePngFormat : public testing::TestWithParam<PngFormatCase> {};

TEST_P(ImagePngFormat, ColourTypeChoosesRenderFormat)
{
    const auto& c = GetParam();
    auto image = decode(png(2, 1, c.colorType, c.bitDepth, c.pixels, c.trns, c.palette));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getRenderFormat(), c.expected);
    // Holds for the AI88 rows too: grey with alpha is loaded without multiplying, unlike RGBA.
    EXPECT_FALSE(image->hasPremultipliedAlpha());
    // An ASSERT_, because the next line reads this many bytes from the image and must not run past
    // its end.
    ASSERT_GE(image->getDataLen(), static_cast<int64_t>(c.firstBytes.size()));
    EXPECT_EQ(Bytes(image->getData(), image->getData() + c.firstBytes.size()), c.firstBytes);
}

// In grey16trns the samples 0x1234 and 0xABCD are cut to their high bytes, 0x12 and 0xAB; the
// first equals the marked grey and gets alpha 0, the second 255. In grey2bit, 0xC0 is 11 00 in its
// top four bits, so the pixels 3 and 0 spread to 255 and 0. The palette row uses indices 1 and 0,
// so the second colour comes out first.
INSTANTIATE_TEST_SUITE_P(
    Types, ImagePngFormat,
    testing::Values(
        PngFormatCase{"rgb", PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}, -1, {}, PixelFormat::RGB888, {1, 2, 3, 4, 5, 6}},
        PngFormatCase{"grey", PNG_COLOR_TYPE_GRAY, 8, {7, 9}, -1, {}, PixelFormat::I8, {7, 9}},
        PngFormatCase{"grey16trns", PNG_COLOR_TYPE_GRAY, 16, {0x12, 0x34, 0xAB, 0xCD}, 0x1234, {}, PixelFormat::AI88,
                      {0x12, 0, 0xAB, 255}},
        PngFormatCase{"greyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, {5, 6, 7, 8}, -1, {}, PixelFormat::AI88, {5, 6, 7, 8}},
        PngFormatCase{"grey2bit", PNG_COLOR_TYPE_GRAY, 2, {0xC0}, -1, {}, PixelFormat::I8, {255, 0}},
        PngFormatCase{"palette", PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, -1, {10, 20, 30, 40, 50, 60}, PixelFormat::RGB888,
                      {40, 50, 60, 10, 20, 30}}),
    [](const testing::TestParamInfo<PngFormatCase>& p) { return p.param.name; });

TEST(ImagePng, TruncatedFileFails)
{
    const Bytes full = png(8, 8, PNG_COLOR_TYPE_RGB, 8, Bytes(8 * 8 * 3, 77));
    EXPECT_FALSE(decode(truncated(full, full.size() / 2)));
    // 12 bytes keep the 8-byte signature and the length of the first chunk: enough to be detected
    // as PNG, so the reader itself has to fail.
    EXPECT_FALSE(decode(truncated(full, 12)));
}

TEST(ImageJpeg, ColourAndGreyStreams)
{
    auto colour = decode(jpeg(8, 8, 3, Bytes(8 * 8 * 3, 200)));
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->getRenderFormat(), PixelFormat::RGB888);
    EXPECT_EQ(colour->getDataLen(), 8 * 8 * 3);
    // JPEG is lossy even at quality 100, hence the tolerance.
    EXPECT_NEAR(colour->getData()[0], 200, 3);

    // Unequal sides, so that swapped width and height would show.
    auto grey = decode(jpeg(8, 4, 1, Bytes(8 * 4, 60)));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->getRenderFormat(), PixelFormat::I8);
    EXPECT_EQ(grey->getWidth(), 8);
    EXPECT_EQ(grey->getHeight(), 4);
    EXPECT_NEAR(grey->getData()[5], 60, 3);
}

TEST(ImageJpeg, GarbageAfterSignatureFails)
{
    // Long enough and with the right first two bytes to be detected as JPEG, so this covers the
    // error path of the reader and not the detection.
    EXPECT_FALSE(decode(Bytes{0xFF, 0xD8, 0xFF, 0x00, 0x13, 0x37, 0x42, 0x42}));
}

TEST(ImageTiff, ReadsRgbaAsPremultiplied)
{
    const Bytes rgba = {255, 0, 0, 255, 0, 128, 0, 128, 0, 0, 255, 255, 1, 2, 3, 4};
    auto image = decode(tiffRgba(2, 2, rgba));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888);
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    // The file already holds premultiplied colours, so the bytes must come back unchanged. The
    // last pixel {1, 2, 3, 4} would expose a second multiplication: 3 * 4 / 255 is 0.
    EXPECT_EQ(Bytes(image->getData(), image->getData() + 16), rgba);
}

TEST(ImageTiff, TruncatedFileFails)
{
    const Bytes full = tiffRgba(16, 16, Bytes(16 * 16 * 4, 9));
    // The pixels alone take 16 * 16 * 4 = 1024 bytes, so 40 bytes keep the file signature but not
    // the image.
    EXPECT_FALSE(decode(truncated(full, 40)));
}

TEST(ImageWebp, AlphaAndOpaque)
{
    auto withAlpha = decode(webp(2, 1, true, {200, 100, 50, 128, 0, 0, 0, 255}));
    ASSERT_TRUE(withAlpha);
    EXPECT_EQ(withAlpha->getRenderFormat(), PixelFormat::RGBA8888);
    EXPECT_TRUE(withAlpha->hasPremultipliedAlpha());
    // 200 * 128 / 255 is about 100.4; the tolerance allows for the rounding of the decoder's own
    // premultiplication.
    EXPECT_NEAR(withAlpha->getData()[0], 100, 1);
    EXPECT_EQ(withAlpha->getData()[3], 128);

    auto opaque = decode(webp(2, 1, false, {1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->getRenderFormat(), PixelFormat::RGB888);
    // Lossless encoding, so opaque pixels are compared exactly.
    EXPECT_EQ(Bytes(opaque->getData(), opaque->getData() + 6), (Bytes{1, 2, 3, 4, 5, 6}));
}

// ---- PVR ----

namespace {

// Builds a 52-byte legacy header followed by the levels. The data length is a separate argument so
// that a test can make the header disagree with the bytes that follow. Height is stored before
// width.
Bytes pvr2(uint32_t width, uint32_t height, uint32_t type, const Bytes& levels, uint32_t dataLength)
{
    Bytes b(52, 0);
    put32(b, 0, 52);
    put32(b, 4, height);
    put32(b, 8, width);
    put32(b, 16, type);
    put32(b, 20, dataLength);
    // This tag at byte 44 is what tells a legacy file from version 3, whose header has the same
    // size.
    std::memcpy(&b[44], "PVR!", 4);
    append(b, levels);
    return b;
}

// Builds a 52-byte version 3 header, a zero-filled metadata block and the levels. Height again
// comes before width, and nothing checks the arguments against each other, so false headers can be
// built.
Bytes pvr3(uint32_t width, uint32_t height, uint64_t format, uint32_t mipmaps, const Bytes& levels,
           uint32_t flags = 0, uint32_t metadata = 0)
{
    Bytes b(52, 0);
    // Written low byte first this is 50 56 52 03, the signature used by the pvr3 rows of the
    // detection table.
    put32(b, 0, 0x03525650);
    put32(b, 4, flags);
    put64(b, 8, format);
    put32(b, 24, height);
    put32(b, 28, width);
    put32(b, 44, mipmaps);
    put32(b, 48, metadata);
    // The levels start after the metadata, at 52 + metadata.
    b.resize(52 + metadata, 0);
    append(b, levels);
    return b;
}

constexpr uint64_t kPvr3Rgba8888 = 0x0808080861626772ULL;

} // namespace

TEST(ImagePvr, LegacyUncompressedWithMipmaps)
{
    // 16 bytes for the 2 x 2 level and 4 for the 1 x 1 level. The header carries no level count
    // here, so the reader has to find two levels from the data length of 20.
    Bytes levels(2 * 2 * 4 + 4, 0);
    // One marker at the start of each level shows whether the level addresses are right.
    levels[0] = 11;
    levels[16] = 22; // 1 x 1 level
    auto image = decode(pvr2(2, 2, 0x12, levels, static_cast<uint32_t>(levels.size())));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888);
    ASSERT_EQ(image->getNumberOfMipmaps(), 2);
    EXPECT_EQ(image->getMipmaps()[0].address[0], 11);
    EXPECT_EQ(image->getMipmaps()[1].address[0], 22);
    EXPECT_EQ(image->getMipmaps()[1].len, 4);
}

TEST(ImagePvr, LegacyHeaderPromisingMoreThanTheFileFails)
{
    // The header promises 64 bytes while 16 follow.
    EXPECT_FALSE(decode(pvr2(2, 2, 0x12, Bytes(16, 0), 64)));
    // The data length is honest here; the size computed from the dimensions, 64 * 64 * 4, is what
    // does not fit.
    EXPECT_FALSE(decode(pvr2(64, 64, 0x12, Bytes(16, 0), 16))); // level 0 needs 16 KB
    EXPECT_FALSE(decode(pvr2(2, 2, 0x42, Bytes(16, 0), 16)));   // unknown pixel type
}

TEST(ImagePvr, LegacyPvrtcIsDecodedWithoutDeviceSupport)
{
    const Bytes levels(32, 0); // 8 x 8 at 4 bpp: 2 x 2 blocks
    auto image = decode(pvr2(8, 8, 0x19, levels, 32));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(image->getDataLen(), 8 * 8 * 4);

    // Starts after the first decode, so the same file is read without and then with support.
    ScopedCaps caps({.pvrtc = true});
    auto compressed = decode(pvr2(8, 8, 0x19, levels, 32));
    ASSERT_TRUE(compressed);
    EXPECT_EQ(compressed->getRenderFormat(), PixelFormat::PVRTC4A);
    EXPECT_TRUE(compressed->isCompressed());
    // The length equals the 32 bytes of input: the blocks are kept compressed, where decoding gave
    // 256 bytes.
    EXPECT_EQ(compressed->getMipmaps()[0].len, 32);
}

TEST(ImagePvr, WrongLegacyTagFallsBackToVersion3)
{
    // A version 3 file has its level count at byte 44, where the legacy tag would stand, so the
    // legacy reader must decline and leave the file to the other one.
    Bytes file = pvr3(1, 1, kPvr3Rgba8888, 1, {9, 8, 7, 6});
    ASSERT_EQ(file.size(), 56u);
    auto image = decode(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(image->getMipmaps()[0].address[0], 9);
}

TEST(ImagePvr, Version3PremultipliedFlagAndMetadata)
{
    auto image = decode(pvr3(1, 1, kPvr3Rgba8888, 1, {1, 2, 3, 4}, 0x02, 8));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    // The level starts at 52 + 8 = 60. Reading it at 52 would hit the zero-filled metadata and
    // give 0.
    EXPECT_EQ(image->getMipmaps()[0].address[0], 1);
}

struct Pvr3RejectCase {
    const char* name;
    Bytes file;
};

void PrintTo(const Pvr3RejectCase& c, std::ostream* out)
{
    *out << c.name;
}

class ImagePvr3Reject : public testing::TestWithParam<Pvr3RejectCase> {};

TEST_P(ImagePvr3Reject, FailsTheLoad)
{
    EXPECT_FALSE(decode(GetParam().file)) << GetParam().name;
}

static Bytes lyingMetadata()
{
    Bytes b = pvr3(1, 1, kPvr3Rgba8888, 1, {1, 2, 3, 4});
    // Patches the length after building, so the header claims 1000 bytes of metadata in a file of
    // 56.
    put32(b, 48, 1000);
    return b;
}

// Rows aimed at one rule supply enough data otherwise, so that size is not what fails them:
// seventeenLevels brings 17 * 16 = 272 bytes for levels of 4 bytes, and dxt1 and dxt5 hold one
// whole block. levelsPastEnd has 16 of 4 * 4 * 4 = 64 bytes, and truncatedEtc has 2 of the 4
// blocks an 8 x 8 image needs.
INSTANTIATE_TEST_SUITE_P(
    Headers, ImagePvr3Reject,
    testing::Values(Pvr3RejectCase{"dxt1", pvr3(4, 4, 7, 1, Bytes(8, 0))},
                    Pvr3RejectCase{"dxt5", pvr3(4, 4, 11, 1, Bytes(16, 0))},
                    Pvr3RejectCase{"unknownFormat", pvr3(1, 1, 0x1234, 1, Bytes(4, 0))},
                    Pvr3RejectCase{"metadataPastEnd", lyingMetadata()},
                    Pvr3RejectCase{"levelsPastEnd", pvr3(4, 4, kPvr3Rgba8888, 1, Bytes(16, 0))},
                    Pvr3RejectCase{"seventeenLevels", pvr3(1, 1, kPvr3Rgba8888, 17, Bytes(17 * 16, 0))},
                    Pvr3RejectCase{"noLevels", pvr3(1, 1, kPvr3Rgba8888, 0, Bytes(4, 0))},
                    Pvr3RejectCase{"bgraWithoutSupport", pvr3(1, 1, 0x0808080861726762ULL, 1, Bytes(4, 0))},
                    Pvr3RejectCase{"truncatedEtc", pvr3(8, 8, 6, 1, Bytes(16, 0))}),
    [](const testing::TestParamInfo<Pvr3RejectCase>& p) { return p.param.name; });

TEST(ImagePvr, Version3EtcIsDecodedToRgb888)
{
    // 4 x 4 pixels are a single block of 8 bytes, decoded to 16 pixels of 3 bytes.
    auto image = decode(pvr3(4, 4, 6, 1, Bytes(8, 0)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGB888);
    EXPECT_EQ(image->getDataLen(), 4 * 4 * 3);
}

// ---- PKM, DDS, KTX ----

TEST(ImagePkm, DecodesToRgb888AndRefusesShortData)
{
    Bytes file(16);
    writePKMHeader(file.data(), 6, 6);
    // 6 x 6 is rounded up to whole 4 x 4 blocks, so 2 x 2 blocks of 8 bytes are needed.
    Bytes blocks(4 * 8, 0);
    // Appends to a copy, since the bare header is used again for the short file.
    auto image = decode([&] { Bytes b = file; append(b, blocks); return b; }());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGB888);
    EXPECT_EQ(image->getWidth(), 6);
    // The padding of the outer blocks is left out: 108 bytes for 6 x 6, not the 192 of 8 x 8.
    EXPECT_EQ(image->getDataLen(), 6 * 6 * 3);

    Bytes shortFile = file;
    // One block fewer than needed; a size computed without rounding up could let this pass.
    append(shortFile, Bytes(3 * 8, 0));
    EXPECT_FALSE(decode(shortFile));
}

namespace {

// 128 bytes are the 4-byte magic plus the 124-byte DDS header. The fourcc must have at least four
// characters, as that many are copied.
Bytes dds(uint32_t width, uint32_t height, uint32_t mipmaps, const char* fourcc, const Bytes& levels)
{
    Bytes b(128, 0);
    std::memcpy(b.data(), "DDS ", 4);
    put32(b, 12, height);
    put32(b, 16, width);
    put32(b, 28, mipmaps);
    std::memcpy(&b[84], fourcc, 4);
    append(b, levels);
    return b;
}

// Builds a 64-byte header, then the key-value block, then the body. The body has to bring its own
// 4-byte size field in front of each level.
Bytes ktx(uint32_t format, uint32_t width, uint32_t height, uint32_t mipmaps, const Bytes& keyValues,
          const Bytes& body)
{
    Bytes b(64, 0);
    b[0] = 0xAB;
    std::memcpy(&b[1], "KTX", 3);
    put32(b, 28, format);
    put32(b, 36, width);
    put32(b, 40, height);
    put32(b, 56, mipmaps);
    put32(b, 60, static_cast<uint32_t>(keyValues.size()));
    append(b, keyValues);
    append(b, body);
    return b;
}

} // namespace

TEST(ImageDds, DecodesLevelsAndLeavesTinyLevelsTransparent)
{
    Bytes levels = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}; // 4 x 4 white
    append(levels, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}); // 2 x 2 level: one block, not decoded
    auto image = decode(dds(4, 4, 2, "DXT1", levels));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888);
    ASSERT_EQ(image->getNumberOfMipmaps(), 2);
    // Each level takes its own width * height * 4: 64 for 4 x 4 and 16 for 2 x 2, although both
    // use one 8-byte block in the file.
    EXPECT_EQ(image->getDataLen(), 64 + 16);
    // White is 31 in a 5-bit channel and is widened by a shift, 31 * 8 = 248, so it does not reach
    // 255.
    EXPECT_EQ(image->getMipmaps()[0].address[0], 248);
    EXPECT_EQ(image->getMipmaps()[1].len, 16);
    // The block of this level is white too, so zeros prove that it was not decoded and that its
    // memory was cleared.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(image->getMipmaps()[1].address[i], 0);
}

TEST(ImageDds, HeaderPromisingMoreLevelsThanTheFileFails)
{
    EXPECT_FALSE(decode(dds(8, 8, 1, "DXT5", Bytes(32, 0))));   // needs 64
    // Twenty levels of one 8-byte block need 160 bytes and 400 are there, so the level count is
    // what gets refused.
    EXPECT_FALSE(decode(dds(4, 4, 20, "DXT1", Bytes(400, 0)))); // more than 16 levels
    EXPECT_FALSE(decode(Bytes{'D', 'D', 'S', ' ', 0, 0}));      // shorter than the header
}

TEST(ImageKtx, DecodesAtcWithoutDeviceSupportAndCopiesWithIt)
{
    Bytes body;
    append(body, {8, 0, 0, 0});                                  // size field of level 0
    append(body, {0x1F, 0x00, 0x00, 0xF8, 0, 0, 0, 0});          // colour 0 everywhere
    auto image = decode(ktx(0x8C92, 4, 4, 1, Bytes(4, 0), body));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888);
    // The low five bits of the first colour word are 31, which comes out in byte 0 as 31 * 8 =
    // 248.
    EXPECT_EQ(image->getMipmaps()[0].address[0], 248);
    EXPECT_EQ(image->getMipmaps()[0].address[3], 255);

    ScopedCaps caps({.atitc = true});
    auto compressed = decode(ktx(0x8C92, 4, 4, 1, Bytes(4, 0), body));
    ASSERT_TRUE(compressed);
    EXPECT_EQ(compressed->getRenderFormat(), PixelFormat::ATC_RGB);
    EXPECT_EQ(compressed->getMipmaps()[0].len, 8);
    // With support the block is passed on untouched: the first byte is the 0x1F of the file, not
    // the decoded 248, and the 4-byte size field is skipped.
    EXPECT_EQ(compressed->getMipmaps()[0].address[0], 0x1F);
}

TEST(ImageKtx, LyingHeadersFail)
{
    const Bytes body = {8, 0, 0, 0, 0, 0, 0, 0};                   // one block short
    // The size field says 8 bytes, but 4 follow.
    EXPECT_FALSE(decode(ktx(0x8C92, 4, 4, 1, {}, body)));
    EXPECT_FALSE(decode(ktx(0x8C92, 4, 4, 1, Bytes(4000, 0), {})));  // key-value data past the end
    EXPECT_FALSE(decode(ktx(0x1234, 4, 4, 1, {}, Bytes(12, 0))));     // unknown internal format
}

// ---- TGA ----

namespace {

// Builds the 18-byte header with little-endian sizes: 32767 is stored as FF 7F. The pixels are
// appended unchecked, so a case can claim far more than it supplies.
Bytes tga(uint8_t type, int16_t width, int16_t height, uint8_t depth, const Bytes& pixels, bool topOrigin = false)
{
    Bytes b(18, 0);
    b[2] = type;
    b[12] = static_cast<unsigned char>(width);
    b[13] = static_cast<unsigned char>(width >> 8);
    b[14] = static_cast<unsigned char>(height);
    b[15] = static_cast<unsigned char>(height >> 8);
    b[16] = depth;
    b[17] = topOrigin ? 0x20 : 0;
    append(b, pixels);
    return b;
}

} // namespace

TEST(ImageTga, TrueColourSwapsToRgb)
{
    auto image = decode(tga(2, 1, 1, 32, {10, 20, 30, 40}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getFileType(), Image::Format::TGA);
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888);
    // TGA stores blue first, so 10 and 30 change places; green and alpha stay.
    EXPECT_EQ(Bytes(image->getData(), image->getData() + 4), (Bytes{30, 20, 10, 40}));
}

TEST(ImageTga, OriginFlagReversesRows)
{
    auto image = decode(tga(3, 1, 2, 8, {1, 2}, true));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::I8);
    // With the origin flag set the rows are turned over, so the second stored row comes first.
    EXPECT_EQ(image->getData()[0], 2);
}

struct TgaCase {
    const char* name;
    Bytes file;
    // When false, the format below is not looked at.
    bool loads;
    PixelFormat format;
};

void PrintTo(const TgaCase& c, std::ostream* out)
{
    *out << c.name;
}

class ImageTgaTypes : public testing::TestWithParam<TgaCase> {};

TEST_P(ImageTgaTypes, LoadsOrFails)
{
    const auto& c = GetParam();
    auto image = decode(c.file);
    // Compared as a bool in both directions, and fatal, so the format check below runs on an image
    // that was expected.
    ASSERT_EQ(static_cast<bool>(image), c.loads) << c.name;
    if (image) {
        EXPECT_EQ(image->getRenderFormat(), c.format);
    }
}

// Short data is judged by type: an uncompressed 4 x 4 image with 20 of its 64 bytes fails, while a
// run-length one with a single packet of 4 pixels out of 16 still loads. The 32767 x 32767 rows
// claim about 4.29 billion bytes from a tiny file, which has to be refused in both types.
// headerOnly stops at 10 of the 18 header bytes.
INSTANTIATE_TEST_SUITE_P(
    Types, ImageTgaTypes,
    testing::Values(TgaCase{"colourMapped", tga(1, 1, 1, 8, {0}), false, PixelFormat::NONE},
                    TgaCase{"rgb16", tga(2, 1, 1, 16, {0, 0}), true, PixelFormat::RGB5A1},
                    TgaCase{"rgb24", tga(2, 1, 1, 24, {0, 0, 0}), true, PixelFormat::RGB888},
                    TgaCase{"grey16", tga(3, 1, 1, 16, {0, 0}), false, PixelFormat::NONE},
                    TgaCase{"shortUncompressed", tga(2, 4, 4, 32, Bytes(20, 0)), false, PixelFormat::NONE},
                    TgaCase{"shortRunLength", tga(10, 4, 4, 24, {0x83, 1, 2, 3}), true, PixelFormat::RGB888},
                    TgaCase{"runLengthBeyondTheDecodeLimit", tga(10, 32767, 32767, 32, {0xFF, 1, 2, 3, 4}), false,
                            PixelFormat::NONE},
                    TgaCase{"uncompressedBeyondTheFile", tga(3, 32767, 32767, 32, {1, 2, 3, 4}), false,
                            PixelFormat::NONE},
                    TgaCase{"huffman", tga(32, 1, 1, 24, {0, 0, 0}), false, PixelFormat::NONE},
                    TgaCase{"headerOnly", Bytes(10, 0), false, PixelFormat::NONE}),
    [](const testing::TestParamInfo<TgaCase>& p) { return p.param.name; });

// In a packet byte the high bit means a run and the low seven bits hold the count less one: 0x82
// repeats the next pixel 2 + 1 times, 0x00 copies 1 pixel. Colours are stored blue first, so 3, 2,
// 1 reads back as 1, 2, 3.
TEST(ImageTga, RunLengthPacketsRepeatAndCopy)
{
    // a run of 3 of (1,2,3) then a raw packet of 1 pixel
    auto image = decode(tga(10, 4, 1, 24, {0x82, 3, 2, 1, 0x00, 9, 8, 7}));
    ASSERT_TRUE(image);
    EXPECT_EQ(Bytes(image->getData(), image->getData() + 12), (Bytes{1, 2, 3, 1, 2, 3, 1, 2, 3, 7, 8, 9}));
}

// ---- raw data, files and saving ----

TEST(ImageRaw, CopiesRgbaAndRejectsEmptySizes)
{
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    ImagePtr image(new Image());
    // Width 0 is refused, and the same object can still be loaded by the next call.
    EXPECT_FALSE(image->initWithRawData(pixels.data(), 8, 0, 2, 8));
    ASSERT_TRUE(image->initWithRawData(pixels.data(), 8, 2, 1, 8, true));
    EXPECT_EQ(image->getRenderFormat(), PixelFormat::RGBA8888);
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    // The flag passed above describes the data; the bytes are copied without being multiplied.
    EXPECT_EQ(Bytes(image->getData(), image->getData() + 8), pixels);
}

TEST(ImageFile, MissingFileFails)
{
    testsupport::TempDir dir;
    ImagePtr image(new Image());
    EXPECT_FALSE(image->initWithImageFile((dir.path() / "nothing.png").string()));
}

struct SaveCase {
    const char* name;
    const char* file;
    bool isToRGB;
    bool png;
    // Not read in the rows that expect a JPEG.
    int colourType; // for PNG
};

void PrintTo(const SaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class ImageSave : public testing::TestWithParam<SaveCase> {};

TEST_P(ImageSave, ChoosesFormatByNameAndAlphaByFlag)
{
    const auto& c = GetParam();
    testsupport::TempDir dir;
    // 4 x 4 pixels of 4 bytes, the 64 passed as the length below.
    const Bytes pixels(4 * 4 * 4, 128);
    ImagePtr image(new Image());
    ASSERT_TRUE(image->initWithRawData(pixels.data(), 64, 4, 4, 8));
    const std::string path = (dir.path() / c.file).string();
    ASSERT_TRUE(image->saveToFile(path, c.isToRGB));
    const std::string bytes = testsupport::readFile(path);
    if (c.png) {
        ASSERT_TRUE(startsWith(bytes, "\x89PNG"));
        // 8 signature bytes, 4 of chunk length, 4 of chunk type, 8 of width and height and 1 of
        // bit depth come first, which puts the colour type at 25.
        EXPECT_EQ(static_cast<unsigned char>(bytes[25]), c.colourType); // IHDR colour type
        auto back = decode(Bytes(bytes.begin(), bytes.end()));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getWidth(), 4);
    } else {
        EXPECT_TRUE(startsWith(bytes, "\xFF\xD8"));
    }
}

// The extension is matched without regard to case, and a name without one is saved as JPEG. For
// PNG the flag decides whether alpha is written.
INSTANTIATE_TEST_SUITE_P(Names, ImageSave,
                         testing::Values(SaveCase{"upperPng", "SHOT.PNG", false, true, PNG_COLOR_TYPE_RGB_ALPHA},
                                         SaveCase{"pngToRgb", "shot.png", true, true, PNG_COLOR_TYPE_RGB},
                                         SaveCase{"jpeg", "shot.jpeg", false, false, 0},
                                         SaveCase{"noExtension", "shot", false, false, 0}),
                         [](const testing::TestParamInfo<SaveCase>& p) { return p.param.name; });

TEST(ImageSave, FailsWhenTheFolderDoesNotExist)
{
    testsupport::TempDir dir;
    const Bytes pixels(4, 1);
    ImagePtr image(new Image());
    ASSERT_TRUE(image->initWithRawData(pixels.data(), 4, 1, 1, 8));
    // Saving does not create the missing folder.
    EXPECT_FALSE(image->saveToFile((dir.path() / "missing" / "a.png").string(), true));
    ImagePtr empty(new Image());
    // The folder exists this time; the failure comes from an image that was never loaded.
    EXPECT_FALSE(empty->saveToFile((dir.path() / "b.png").string(), true));
}

TEST(ImageWrapped, GzipAndCczWrappedPngDecodeLikeThePlainFile)
{
    const Bytes plain = png(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6});
    // gzip by zlib's own writer
    Bytes gz;
    {
        z_stream stream{};
        // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its
        // own.
        deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        // Room beyond the input for the wrapper, so that a single deflate call with Z_FINISH can
        // complete.
        gz.resize(plain.size() + 128);
        stream.next_in = const_cast<Bytef*>(plain.data());
        stream.avail_in = static_cast<uInt>(plain.size());
        stream.next_out = gz.data();
        stream.avail_out = static_cast<uInt>(gz.size());
        deflate(&stream, Z_FINISH);
        // Cut to the bytes really written, read from the stream before it is ended.
        gz.resize(stream.total_out);
        deflateEnd(&stream);
    }
    // ccz: "CCZ!", compression type 0, version 2, reserved, big-endian length, then zlib data
    Bytes ccz = {'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0};
    // The plain length goes in highest byte first, unlike the little-endian fields put32 writes:
    // 75 would be 0, 0, 0, 75.
    ccz.push_back(static_cast<unsigned char>(plain.size() >> 24));
    ccz.push_back(static_cast<unsigned char>(plain.size() >> 16));
    ccz.push_back(static_cast<unsigned char>(plain.size() >> 8));
    ccz.push_back(static_cast<unsigned char>(plain.size()));
    {
        // Goes in as the capacity and comes back as the compressed size, to which the buffer is
        // then cut.
        uLongf size = compressBound(static_cast<uLong>(plain.size()));
        Bytes z(size);
        compress(z.data(), &size, plain.data(), static_cast<uLong>(plain.size()));
        z.resize(size);
        append(ccz, z);
    }
    for (const Bytes* wrapped : {&gz, &ccz}) {
        auto image = decode(*wrapped);
        ASSERT_TRUE(image);
        // The type reported is that of the file inside the wrapper.
        EXPECT_EQ(image->getFileType(), Image::Format::PNG);
        EXPECT_EQ(Bytes(image->getData(), image->getData() + 6), (Bytes{1, 2, 3, 4, 5, 6}));
    }
    // An incomplete stream must fail the load, not pass on a partly unpacked file.
    EXPECT_FALSE(decode(truncated(gz, gz.size() / 2)));
}

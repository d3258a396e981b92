// Textures (conversions, alignment, uploads, filtering, cap insets), the texture cache and
// texture atlases.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ostream>
#include <thread>

#include <png.h>

#include "ImageFixtures.h"
#include "RendererFixture.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/renderer/CCETC1.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "engine/renderer/CCTextureCache.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace rendertest;
using imagefixtures::Bytes;

// One conversion: the input bytes, the bytes expected back, and the format the converter reports.
// The reported format can differ from the requested one when the data is passed through unchanged.
struct ConvertCase {
    const char* name;
    PixelFormat from;
    PixelFormat to;
    Bytes in;
    Bytes out; // 16-bit results as native words
    PixelFormat result;
};

void PrintTo(const ConvertCase& c, std::ostream* out)
{
    *out << c.name;
}

// Copies the word in the machine's own byte order, so expected 16-bit pixels match what the
// converter stores on little and big endian hosts alike.
static Bytes word(uint16_t w)
{
    Bytes b(2);
    std::memcpy(b.data(), &w, 2);
    return b;
}

class TextureConvert : public testing::TestWithParam<ConvertCase> {};

TEST_P(TextureConvert, ConvertsEveryPixel)
{
    const auto& c = GetParam();
    unsigned char* out = nullptr;
    int64_t outLen = 0;
    // The returned format says what the output bytes really are. For I8 to A8 the bytes already
    // fit and I8 is reported; for the unsupported source RGB565 the input comes back with its own
    // format.
    const PixelFormat result = Texture2D::convertDataToFormat(c.in.data(), static_cast<int64_t>(c.in.size()), c.from,
                                                              c.to, &out, &outLen);
    EXPECT_EQ(result, c.result) << c.name;
    // Luminance is the weighted sum of the channels, rounded: pure red gives 0.299 * 255 = 76,
    // pure green 0.587 * 255 = 149.7, so 150, and pure blue 0.114 * 255 = 29. Packed words keep
    // the top bits: {0, 0, 255, 128} in RGB5A1 is 31 << 1 | 1 = 0x3F. In the four-byte RGB888 case
    // the last byte is no whole pixel and is dropped.
    EXPECT_EQ(Bytes(out, out + outLen), c.out) << c.name;
    // An unchanged result points at the input itself, which belongs to the vector and must not be
    // freed. A converted one is a separate malloc-style buffer that the caller owns.
    if (out != c.in.data()) std::free(out);
}

// columns: source format, target format, source pixel(s), output bytes, reported format
INSTANTIATE_TEST_SUITE_P(
    Table, TextureConvert,
    testing::Values(
        ConvertCase{"i8ToRgba4444", PixelFormat::I8, PixelFormat::RGBA4444, {0xA0}, word((0xA >> 0) * 0x1110 | 0xF), PixelFormat::RGBA4444},
        ConvertCase{"i8ToA8IsUnchanged", PixelFormat::I8, PixelFormat::A8, {0x42}, {0x42}, PixelFormat::I8},
        ConvertCase{"rgbToA8IsLuminance", PixelFormat::RGB888, PixelFormat::A8, {255, 0, 0}, {76}, PixelFormat::A8},
        ConvertCase{"rgbaToRgb565", PixelFormat::RGBA8888, PixelFormat::RGB565, {255, 255, 0, 9}, word(0xFFE0), PixelFormat::RGB565},
        ConvertCase{"rgbaToRgb5a1", PixelFormat::RGBA8888, PixelFormat::RGB5A1, {0, 0, 255, 128}, word(0x3F), PixelFormat::RGB5A1},
        ConvertCase{"ai88ToRgba", PixelFormat::AI88, PixelFormat::RGBA8888, {7, 9}, {7, 7, 7, 9}, PixelFormat::RGBA8888},
        ConvertCase{"ai88ToRgb5a1", PixelFormat::AI88, PixelFormat::RGB5A1, {0xFF, 0x80}, word(31 * 0x842 | 1), PixelFormat::RGB5A1},
        ConvertCase{"rgbToAi88", PixelFormat::RGB888, PixelFormat::AI88, {0, 255, 0}, {150, 255}, PixelFormat::AI88},
        ConvertCase{"rgbaToAi88", PixelFormat::RGBA8888, PixelFormat::AI88, {0, 0, 255, 3}, {29, 3}, PixelFormat::AI88},
        ConvertCase{"partialPixelDropped", PixelFormat::RGB888, PixelFormat::RGBA8888, {1, 2, 3, 4}, {1, 2, 3, 255}, PixelFormat::RGBA8888},
        ConvertCase{"fromUnsupported", PixelFormat::RGB565, PixelFormat::RGBA8888, {1, 2}, {1, 2}, PixelFormat::RGB565}),
    [](const testing::TestParamInfo<ConvertCase>& p) { return p.param.name; });

// The result is the largest of 8, 4, 2 and 1 that divides the bytes in a row: 1 pixel of 24 bits
// is 3 bytes, so 1; 2 pixels of 32 bits are 8 bytes, so 8. With the last argument true, the same
// 8-byte row gives 1.
TEST(TextureAlignment, FollowsTheRowSize)
{
    EXPECT_EQ(Texture2D::unpackAlignmentFor(1, 24, false), 1u);
    EXPECT_EQ(Texture2D::unpackAlignmentFor(2, 32, false), 8u);
    EXPECT_EQ(Texture2D::unpackAlignmentFor(1, 32, false), 4u);
    EXPECT_EQ(Texture2D::unpackAlignmentFor(1, 16, false), 2u);
    EXPECT_EQ(Texture2D::unpackAlignmentFor(2, 32, true), 1u);
}

using TextureGLTest = RendererGLTest;

TEST_F(TextureGLTest, ImageLargerThanTheDeviceAllowsIsRefused)
{
    const int max = Configuration::getInstance()->getMaxTextureSize();
    // The limit feeds the buffer size below, so the test stops here if the device reported nothing
    // usable.
    ASSERT_GT(max, 0);
    auto* image = new Image();
    const Bytes pixels(4, 0);
    // a raw image of one row, max + 1 wide, made from a repeated pixel row
    Bytes row(static_cast<size_t>(max + 1) * 4, 7);
    // A single row exceeds the width limit at little cost: with a limit of 16384 it takes 16385 *
    // 4 = 65540 bytes. The image itself accepts this size; the refusal has to come from the
    // texture.
    ASSERT_TRUE(image->initWithRawData(row.data(), static_cast<int64_t>(row.size()), max + 1, 1, 8));
    auto* texture = new Texture2D();
    EXPECT_FALSE(texture->initWithImage(image));
    EXPECT_EQ(texture->getName(), 0u);
    texture->release();
    image->release();
}

TEST_F(TextureGLTest, UploadSetsSizesAndFlagsAndFilteringFollowsTheSwitch)
{
    auto* texture = new Texture2D();
    texture->setAliasTexParameters(); // before any upload: used by the next one
    const Bytes pixels(4 * 4 * 4, 200);
    // The length is given in bytes: 4 x 4 pixels of 4 bytes make 64.
    ASSERT_TRUE(texture->initWithData(pixels.data(), 64, PixelFormat::RGBA8888, 4, 4, Size(4, 4)));
    GLint filter = 0;
    // glGetTexParameteriv reads the texture bound at the moment, so it has to be bound before the
    // query.
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    // The content is as wide as the texture, 4 of 4 pixels, so the used part ends at coordinate 1.
    EXPECT_FLOAT_EQ(texture->getMaxS(), 1.0f);
    EXPECT_FALSE(texture->hasMipmaps());
    EXPECT_STREQ(texture->getStringForFormat(), "RGBA8888");
    EXPECT_EQ(texture->getBitsPerPixelForFormat(PixelFormat::ETC), 0u);
    texture->setAntiAliasTexParameters();
    // The test binds through plain GL calls, behind the back of the engine's state cache, so the
    // cache is reset to keep it from relying on a binding it did not make.
    GL::invalidateStateCache();
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    EXPECT_NE(texture->getDescription().find("Dimensions = 4 x 4"), std::string::npos);
    texture->release();
}

TEST_F(TextureGLTest, CompressedUploadIsRefusedWithoutDeviceSupport)
{
    // The refusal is expected only where the format is unsupported, so a device that takes PVRTC
    // skips the test.
    if (Configuration::getInstance()->supportsPVRTC()) GTEST_SKIP() << "the device takes PVRTC";
    auto* texture = new Texture2D();
    const Bytes data(32, 0);
    // At 4 bits per pixel, 8 x 8 pixels are exactly 32 bytes. The length is right, which leaves
    // the format as the reason for the refusal.
    EXPECT_FALSE(texture->initWithData(data.data(), 32, PixelFormat::PVRTC4A, 8, 8, Size(8, 8)));
    texture->release();
}

TEST(TextureCapInsets, FramesFallBackToTheTextureWideInsets)
{
    // No upload happens, so this runs as a plain TEST without the GL fixture.
    auto* texture = new Texture2D();
    EXPECT_FALSE(texture->isContain9PatchInfo());
    // The addresses 0x10 and 0x20 stand for frames but point to nothing. They work as lookup keys
    // only; if the texture began to read or retain the frames it is given, this test would crash.
    auto* frame = reinterpret_cast<SpriteFrame*>(0x10);
    // A null frame stores the insets for the whole texture, the value that lookups of unknown or
    // removed frames return below.
    texture->addSpriteFrameCapInset(nullptr, Rect(1, 2, 3, 4));
    texture->addSpriteFrameCapInset(frame, Rect(5, 6, 7, 8));
    EXPECT_TRUE(texture->getSpriteFrameCapInset(frame).equals(Rect(5, 6, 7, 8)));
    EXPECT_TRUE(texture->getSpriteFrameCapInset(reinterpret_cast<SpriteFrame*>(0x20)).equals(Rect(1, 2, 3, 4)));
    texture->removeSpriteFrameCapInset(frame);
    EXPECT_TRUE(texture->getSpriteFrameCapInset(frame).equals(Rect(1, 2, 3, 4)));
    texture->release();
}

// ---- texture cache ----

class TextureCacheGLTest : public RendererGLTest {
protected:
    void SetUp() override
    {
        RendererGLTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here before going on.
        if (HasFatalFailure()) return;
        // Lets the tests name their files relative to the temporary directory, as in
        // addImage("a.png").
        FileUtils::getInstance()->addSearchPath(dir.str(), true);
        cache = new TextureCache();
    }
    void TearDown() override
    {
        // Teardown runs in the reverse of SetUp: the cache goes first, the base fixture last.
        cache->release();
        // The FileUtils instance outlives the test but the temporary directory does not, so paths
        // remembered for names like "a.png" are dropped before the next test looks them up.
        FileUtils::getInstance()->purgeCachedEntries();
        RendererGLTest::TearDown();
    }
    // Expects w * h * 4 bytes in rgba. Writing an existing name again changes the file under a
    // cached texture, which the reload test uses.
    void writePng(const std::string& name, int w, int h, const Bytes& rgba)
    {
        const Bytes bytes = imagefixtures::png(w, h, PNG_COLOR_TYPE_RGB_ALPHA, 8, rgba);
        testsupport::writeFile(dir.path() / name, std::string(bytes.begin(), bytes.end()));
    }
    testsupport::TempDir dir;
    TextureCache* cache = nullptr;
};

TEST_F(TextureCacheGLTest, SameFileGivesTheSameTextureAndMissingFilesNothing)
{
    writePng("a.png", 2, 2, Bytes(16, 255));
    Texture2D* first = cache->addImage("a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->addImage("a.png"), first);
    EXPECT_EQ(cache->getTextureForKey("a.png"), first);
    // The cache hands back the resolved path, not the key it was given. The plain concatenation
    // relies on dir.str() ending with a separator.
    EXPECT_EQ(cache->getTextureFilePath(first), dir.str() + "a.png");
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    // Begins with the real PNG signature, so the file is recognised as a PNG and then fails in
    // decoding, a different path from the missing file.
    testsupport::writeFile(dir.path() / "broken.png", "\x89PNG\r\n\x1a\n broken");
    EXPECT_EQ(cache->addImage("broken.png"), nullptr);
    // Neither failed load left an entry: the one texture counted is a.png.
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheGLTest, RemoveUnusedKeepsTexturesHeldElsewhere)
{
    writePng("kept.png", 1, 1, Bytes(4, 1));
    writePng("dropped.png", 1, 1, Bytes(4, 2));
    Texture2D* kept = cache->addImage("kept.png");
    ASSERT_NE(cache->addImage("dropped.png"), nullptr);
    // This extra reference marks the texture as used outside the cache; "dropped.png" is held by
    // the cache alone. The release at the end gives the reference back.
    kept->retain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("kept.png"), kept);
    EXPECT_EQ(cache->getTextureForKey("dropped.png"), nullptr);
    kept->release();
}

TEST_F(TextureCacheGLTest, EtcFileTakesItsAlphaCompanion)
{
    // A PKM file is a 16-byte header followed by the ETC1 blocks. A 4 x 4 image is one block of 8
    // bytes, hence the resize to 16 + 8.
    Bytes pkm(16);
    writePKMHeader(pkm.data(), 4, 4);
    pkm.resize(16 + 8, 0);
    testsupport::writeFile(dir.path() / "c.pkm", std::string(pkm.begin(), pkm.end()));
    // The companion is found by appending "@alpha" to the full file name, extension included.
    testsupport::writeFile(dir.path() / "c.pkm@alpha", std::string(pkm.begin(), pkm.end()));
    Texture2D* texture = cache->addImage(dir.str() + "c.pkm");
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->getAlphaTextureName(), 0u);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
}

TEST_F(TextureCacheGLTest, NinePatchFileRecordsCapInsets)
{
    // 5 x 5 with the stretchable span marked at x = 2 and y = 2
    Bytes rgba(5 * 5 * 4, 0);
    // Each index is (row * 5 + column) * 4 + 3, the alpha byte of a border pixel: 11 for column 2
    // of the top row, and 43 below for row 2 of the left column. One opaque pixel marks a span of
    // one, hence the inset width of 1.
    rgba[(0 * 5 + 2) * 4 + 3] = 255;
    rgba[(2 * 5 + 0) * 4 + 3] = 255;
    writePng("button.9.png", 5, 5, rgba);
    Texture2D* texture = cache->addImage("button.9.png");
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->isContain9PatchInfo());
    // A null frame asks for the insets of the whole texture, where the values read from the border
    // are stored.
    EXPECT_FLOAT_EQ(texture->getSpriteFrameCapInset(nullptr).size.width, 1.0f);
}

TEST_F(TextureCacheGLTest, ImagesUnderKeysAndTheReport)
{
    auto* image = new Image();
    const Bytes pixels(256 * 256 * 4, 3);
    ASSERT_TRUE(image->initWithRawData(pixels.data(), static_cast<int64_t>(pixels.size()), 256, 256, 8));
    Texture2D* texture = cache->addImage(image, "generated");
    ASSERT_NE(texture, nullptr);
    // A key already in use returns its texture, so no second one is made from the image.
    EXPECT_EQ(cache->addImage(image, "generated"), texture);
    image->release();
    const std::string info = cache->getCachedTextureInfo();
    EXPECT_NE(info.find("\"generated\" rc="), std::string::npos) << info;
    // 256 * 256 pixels of 4 bytes are 262144 bytes, so 256 KB, or 0.25 MB in the total line. The
    // first check stops at "rc=" and leaves the reference count itself open.
    EXPECT_NE(info.find("256 x 256 @ 32 bpp => 256 KB"), std::string::npos) << info;
    EXPECT_NE(info.find("TextureCache dumpDebugInfo: 1 textures, for 256 KB (0.25 MB)"), std::string::npos) << info;
    cache->removeTextureForKey("generated");
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheGLTest, AsyncLoadOfACachedFileAnswersAtOnce)
{
    writePng("now.png", 1, 1, Bytes(4, 5));
    Texture2D* texture = cache->addImage("now.png");
    Texture2D* answered = nullptr;
    cache->addImageAsync("now.png", [&](Texture2D* t) { answered = t; });
    // No frame step has run yet, so the callback was called from inside addImageAsync, before it
    // returned.
    EXPECT_EQ(answered, texture);
    bool missingAnswered = false;
    cache->addImageAsync("none.png", [&](Texture2D* t) { missingAnswered = (t == nullptr); });
    // A file that cannot be found is answered at once too, with a null texture.
    EXPECT_TRUE(missingAnswered);
}

// Loads in the background, then polls the frame step that turns finished loads into textures.
TEST_F(TextureCacheGLTest, AsyncLoadsAreCachedAndUnboundOnesStaySilent)
{
    writePng("late.png", 2, 1, Bytes(8, 9));
    writePng("unbound.png", 1, 1, Bytes(4, 7));
    Texture2D* answered = nullptr;
    int calls = 0;
    bool unboundCalled = false;
    cache->addImageAsync("unbound.png", [&](Texture2D*) { unboundCalled = true; });
    cache->addImageAsync("late.png", [&](Texture2D* t) {
        answered = t;
        ++calls;
    });
    // Unbinding drops the callback, not the load: the texture is still expected in the cache
    // below.
    cache->unbindImageAsync("unbound.png");
    EXPECT_EQ(calls, 0) << "answered before the frame";
    // Waits for at most 500 * 10 ms = 5 seconds and ends at the first answer. "unbound.png" was
    // queued first, so the checks below count on it being finished by the time "late.png" answers.
    for (int i = 0; i < 500 && calls == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A step of zero seconds is enough, as the finished loads are handled once per scheduler
        // update and not by elapsed time.
        director->getScheduler()->update(0);
    }
    ASSERT_EQ(calls, 1);
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->getPixelsWide(), 2);
    EXPECT_EQ(cache->getTextureForKey("late.png"), answered);
    EXPECT_NE(cache->getTextureForKey("unbound.png"), nullptr) << "an unbound load is still cached";
    EXPECT_FALSE(unboundCalled);
    // A pending load left at release must neither crash nor run its step on a dead cache.
    writePng("pending.png", 1, 1, Bytes(4, 1));
    cache->addImageAsync("pending.png", [](Texture2D*) { ADD_FAILURE() << "called after release"; });
    // The member is replaced straight away, because TearDown releases it again. The three updates
    // that follow give a leftover scheduled step the chance to show itself.
    cache->release();
    cache = new TextureCache();
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        director->getScheduler()->update(0);
    }
}

TEST_F(TextureCacheGLTest, ReloadAndRenameKeepTheTextureObject)
{
    writePng("r.png", 1, 1, Bytes(4, 1));
    writePng("wide.png", 4, 2, Bytes(32, 2));
    EXPECT_FALSE(cache->reloadTexture(""));
    EXPECT_TRUE(cache->reloadTexture("r.png")) << "an uncached file is loaded";
    Texture2D* texture = cache->getTextureForKey("r.png");
    ASSERT_NE(texture, nullptr);
    // The same file now holds 2 x 2 pixels. The reload has to fill the existing object, so whoever
    // holds the pointer sees the new image.
    writePng("r.png", 2, 2, Bytes(16, 3));
    EXPECT_TRUE(cache->reloadTexture("r.png"));
    EXPECT_EQ(cache->getTextureForKey("r.png"), texture);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    testsupport::writeFile(dir.path() / "r.png", "not an image");
    EXPECT_FALSE(cache->reloadTexture("r.png"));

    // Renaming also loads the file named by the new key into the same object: the width becomes
    // the 4 pixels of wide.png, the old key is gone and the count stays at 1.
    cache->renameTextureWithKey("r.png", "wide.png");
    EXPECT_EQ(cache->getTextureForKey("wide.png"), texture);
    EXPECT_EQ(cache->getTextureForKey("r.png"), nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

// ---- texture atlas ----

namespace {

// Carries an identifying number in the x of the top left vertex, so that quads can be told apart
// after being moved; the rest is zero.
V3F_C4B_T2F_Quad tagged(float tag)
{
    V3F_C4B_T2F_Quad q{};
    q.tl.vertices.x = tag;
    return q;
}

// Reads the numbers back in atlas order, up to the quads in use and not up to the capacity.
std::vector<float> tags(TextureAtlas* atlas)
{
    std::vector<float> out;
    const V3F_C4B_T2F_Quad* quads = atlas->getQuads();
    for (int64_t i = 0; i < atlas->getTotalQuads(); ++i) out.push_back(quads[i].tl.vertices.x);
    return out;
}

} // namespace

using AtlasGLTest = RendererGLTest;

TEST_F(AtlasGLTest, EditsKeepQuadOrder)
{
    TextureAtlas* atlas = TextureAtlas::createWithTexture(solid(1, 1, 1), 8);
    ASSERT_NE(atlas, nullptr);
    auto q = tagged(5);
    // Updating past the end grows the count to index + 1, so index 5 in an empty atlas gives 6
    // quads.
    atlas->updateQuad(&q, 5);
    EXPECT_EQ(atlas->getTotalQuads(), 6);
    atlas->removeAllQuads();
    for (float t : {0.f, 1.f, 2.f}) {
        auto quad = tagged(t);
        atlas->insertQuad(&quad, atlas->getTotalQuads());
    }
    V3F_C4B_T2F_Quad two[2] = {tagged(10), tagged(11)};
    atlas->insertQuads(two, 1, 2);
    EXPECT_EQ(tags(atlas), (std::vector<float>{0, 10, 11, 1, 2}));
    // Takes the two quads starting at index 3, here 1 and 2, to index 0; the three that were in
    // front of them move back by two.
    atlas->moveQuadsFromIndex(3, 2, 0);
    EXPECT_EQ(tags(atlas), (std::vector<float>{1, 2, 0, 10, 11}));
    auto front = tagged(9);
    atlas->insertQuad(&front, 0);
    EXPECT_EQ(tags(atlas)[0], 9);
    atlas->removeQuadAtIndex(0);
    // Shrinking cuts from the end: of the five quads left, the first two stay.
    ASSERT_TRUE(atlas->resizeCapacity(2));
    EXPECT_EQ(tags(atlas), (std::vector<float>{1, 2}));
    EXPECT_FALSE(atlas->resizeCapacity(TextureAtlas::MAX_QUADS + 1));
}

TEST_F(AtlasGLTest, DrawsUploadOnlyWhenDirtyAndDrawTheQuads)
{
    TextureAtlas* atlas = TextureAtlas::createWithTexture(solid(0, 255, 0), 4);
    ASSERT_NE(atlas, nullptr);
    QuadGeometry g(10, 10, 40, 40);
    V3F_C4B_T2F_Quad quad{g.verts[0], g.verts[1], g.verts[2], g.verts[3]};
    atlas->updateQuad(&quad, 0);
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    // The atlas is drawn without the renderer, so the program, its matrix uniforms and the blend
    // function have to be set before drawQuads().
    program->use();
    program->setUniformsForBuiltins(Mat4::IDENTITY);
    GL::blendFunc(GL_ONE, GL_ZERO);
    atlas->drawQuads();
    // Nothing changed since the first draw, so this one reuses the uploaded vertices and the
    // upload count stays at 1.
    atlas->drawQuads();
    EXPECT_EQ(atlas->getUploadCount(), 1);
    EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 30, 30, {0, 255, 0, 255}));
    atlas->removeAllQuads();
    // Without clearing, the green quad of the earlier draws would still be there and hide that an
    // empty atlas draws nothing.
    glClear(GL_COLOR_BUFFER_BIT);
    atlas->drawQuads();
    EXPECT_TRUE(testsupport::pixelMatches(readFrame(), 30, 30, {0, 0, 0, 0}));
}

// Sprite sheets in each format, aliases, polygons, and malformed sheets; frames and their twins.
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTextureCache.h"
#include "tests/engine/scene/SceneGLFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

// Feeds sprite sheets to the frame cache, as text built in memory or as files in a temporary
// folder, and checks which frames come out under which names. plist and meta assemble the XML, the
// cache parses it, and the frame is fetched by name, where null means it was not added. The cache
// is one shared instance, so the fixtures destroy it after each test. Sheets given as text come
// with a null texture and check geometry only; those read from files load real images and need the
// GL fixture.
std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict>" + metadata + "</dict></plist>";
}

// extra lands inside the metadata dictionary after the format number, so it must consist of
// complete key and value pairs, such as a size or an image name.
std::string meta(int format, const std::string& extra = "") {
    return "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>" + extra +
           "</dict>";
}

class SpriteFrameCacheTest : public scenetest::SceneGraphTest {
protected:
    void SetUp() override { cache = SpriteFrameCache::getInstance(); }
    // The cache goes first, giving up its frames, and the base class then drains the pool; the
    // next test starts with a new instance.
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        scenetest::SceneGraphTest::TearDown();
    }
    SpriteFrame* frame(const std::string& name) { return cache->getSpriteFrameByName(name); }
    SpriteFrameCache* cache = nullptr;
};

// One sheet and the values expected of its frame, all in pixels. what labels the case in failure
// messages.
struct FormatCase {
    const char* what;
    std::string sheet;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size originalSize;
};

// GoogleTest finds this overload by argument type, so it has to stay in the namespace of
// FormatCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.what;
}

class SheetFormatTest : public SpriteFrameCacheTest, public ::testing::WithParamInterface<FormatCase> {};

// Each row holds one frame named a.png. Traced for format 3: textureRect gives only the origin (5,
// 6), spriteSize gives 12 x 14, and the 99 x 99 is ignored. In format 0 an original width of -40
// is read as 40. A rotated frame keeps the 8 x 16 written in the sheet, with the turn held in the
// flag alone.
TEST_P(SheetFormatTest, ReadsTheFrame) {
    const FormatCase& c = GetParam();
    cache->addSpriteFramesWithFileContent(c.sheet, nullptr);
    SpriteFrame* f = frame("a.png");
    ASSERT_NE(f, nullptr) << c.what;
    EXPECT_EQ(f->getRectInPixels(), c.rect) << c.what;
    EXPECT_EQ(f->isRotated(), c.rotated) << c.what;
    EXPECT_EQ(f->getOffsetInPixels(), c.offset) << c.what;
    EXPECT_EQ(f->getOriginalSizeInPixels(), c.originalSize) << c.what;
    EXPECT_FALSE(f->hasAnchorPoint()) << c.what;
}

// what, sheet text, rect, rotated, offset, original size (all pixels)
INSTANTIATE_TEST_SUITE_P(
    Formats, SheetFormatTest,
    ::testing::Values(
        FormatCase{"format 0, negative original width",
                   plist("<key>a.png</key><dict><key>x</key><real>1</real><key>y</key><real>2</real>"
                         "<key>width</key><real>30</real><key>height</key><real>40</real>"
                         "<key>offsetX</key><real>0.5</real><key>offsetY</key><real>-1</real>"
                         "<key>originalWidth</key><integer>-40</integer>"
                         "<key>originalHeight</key><integer>50</integer></dict>",
                         meta(0)),
                   {1, 2, 30, 40}, false, {0.5f, -1}, {40, 50}},
        FormatCase{"no metadata reads as format 0",
                   plist("<key>a.png</key><dict><key>x</key><real>3</real><key>y</key><real>4</real>"
                         "<key>width</key><real>5</real><key>height</key><real>6</real>"
                         "<key>originalWidth</key><integer>5</integer>"
                         "<key>originalHeight</key><integer>6</integer></dict>",
                         ""),
                   {3, 4, 5, 6}, false, {0, 0}, {5, 6}},
        FormatCase{"format 1",
                   plist("<key>a.png</key><dict><key>frame</key><string>{{10,20},{30,40}}</string>"
                         "<key>offset</key><string>{2,-3}</string>"
                         "<key>sourceSize</key><string>{34,46}</string></dict>",
                         meta(1)),
                   {10, 20, 30, 40}, false, {2, -3}, {34, 46}},
        FormatCase{"format 2, rotated",
                   plist("<key>a.png</key><dict><key>frame</key><string>{{0,0},{8,16}}</string>"
                         "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
                         "<key>sourceSize</key><string>{8,16}</string></dict>",
                         meta(2)),
                   {0, 0, 8, 16}, true, {0, 0}, {8, 16}},
        FormatCase{"format 3 takes its size from spriteSize",
                   plist("<key>a.png</key><dict><key>spriteSize</key><string>{12,14}</string>"
                         "<key>spriteOffset</key><string>{1,1}</string>"
                         "<key>spriteSourceSize</key><string>{20,20}</string>"
                         "<key>textureRect</key><string>{{5,6},{99,99}}</string>"
                         "<key>textureRotated</key><false/></dict>",
                         meta(3)),
                   {5, 6, 12, 14}, false, {1, 1}, {20, 20}}));

TEST_F(SpriteFrameCacheTest, AliasesAnchorAndPolygonFromFormatThree) {
    cache->addSpriteFramesWithFileContent(
        plist("<key>shape.png</key><dict><key>spriteSize</key><string>{10,10}</string>"
              "<key>spriteOffset</key><string>{0,0}</string><key>spriteSourceSize</key><string>{10,10}</string>"
              "<key>textureRect</key><string>{{0,0},{10,10}}</string><key>textureRotated</key><false/>"
              "<key>aliases</key><array><string>other</string></array>"
              "<key>anchor</key><string>{0.25,0.75}</string>"
              "<key>vertices</key><string>0 0 10 0 10 10</string>"
              "<key>verticesUV</key><string>0 0 20 0 20 20</string>"
              "<key>triangles</key><string>0 1 2</string></dict>",
              meta(3, "<key>size</key><string>{40,80}</string>")),
        nullptr);
    SpriteFrame* f = frame("shape.png");
    ASSERT_NE(f, nullptr);
    // An alias is a second name for the same frame object, not a copy.
    EXPECT_EQ(frame("other"), f);
    EXPECT_EQ(frame("nothing"), nullptr);
    ASSERT_TRUE(f->hasAnchorPoint());
    EXPECT_EQ(f->getAnchorPoint(), Vec2(0.25f, 0.75f));

    ASSERT_TRUE(f->hasPolygonInfo());
    const engine::PolygonInfo& info = f->getPolygonInfo();
    ASSERT_EQ(info.getVertCount(), 3u);
    // Sheet y runs downwards: (0,0) (10,0) (10,10) become (0,10) (10,10) (10,0).
    EXPECT_EQ(info.triangles.verts[0].vertices, engine::Vec3(0, 10, 0));
    EXPECT_EQ(info.triangles.verts[1].vertices, engine::Vec3(10, 10, 0));
    EXPECT_EQ(info.triangles.verts[2].vertices, engine::Vec3(10, 0, 0));
    // Texture coordinates are sheet pixels divided by the size in the metadata, 40 x 80: 20 / 40 =
    // 0.5 across and 20 / 80 = 0.25 down.
    EXPECT_FLOAT_EQ(info.triangles.verts[1].texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(info.triangles.verts[2].texCoords.v, 0.25f);
    // The sign of the area depends on the winding, which the flip of y reverses, so the absolute
    // value is compared: 10 * 10 / 2 = 50.
    EXPECT_FLOAT_EQ(std::fabs(info.getArea()), 50.0f);

    SpriteFrame* copy = f->clone();
    EXPECT_FALSE(copy->hasAnchorPoint()) << "the anchor is not cloned";
    EXPECT_EQ(copy->getPolygonInfo().getVertCount(), 3u);
    // The clone must own its vertex array, or the two frames would share memory and a change to
    // one would show in the other.
    EXPECT_NE(copy->getPolygonInfo().triangles.verts, info.triangles.verts) << "deep copy";

    cache->removeSpriteFrameByName("other");
    EXPECT_EQ(frame("shape.png"), nullptr) << "removing an alias removes its frame";
}

struct BadSheetCase {
    const char* what;
    std::string frameBody;
};

void PrintTo(const BadSheetCase& c, std::ostream* out)
{
    *out << c.what;
}

class BadSheetTest : public SpriteFrameCacheTest, public ::testing::WithParamInterface<BadSheetCase> {};

// The sheet is accepted as a whole or not at all: the frame in front of the faulty one must not
// stay in the cache either.
TEST_P(BadSheetTest, AddsNothing) {
    const std::string good =
        "<key>good.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>";
    const std::string bad = "<key>bad.png</key><dict><key>spriteSize</key><string>{10,10}</string>"
                            "<key>spriteSourceSize</key><string>{10,10}</string>"
                            "<key>textureRect</key><string>{{0,0},{10,10}}</string>" +
                            std::string(GetParam().frameBody) + "</dict>";
    cache->addSpriteFramesWithFileContent(plist(good + bad, meta(3)), nullptr);
    EXPECT_EQ(frame("bad.png"), nullptr) << GetParam().what;
    EXPECT_EQ(frame("good.png"), nullptr) << "a bad frame rejects the whole sheet: " << GetParam().what;
}

// Three vertices allow indices 0 to 2, so 3 and -1 would read outside the vertex array. The other
// rows break counts: one texture pair for three vertices, three numbers that do not divide into
// pairs, and two indices that do not fill a triangle.
INSTANTIATE_TEST_SUITE_P(
    Polygons, BadSheetTest,
    ::testing::Values(
        BadSheetCase{"index past the vertices", "<key>vertices</key><string>0 0 10 0 10 10</string>"
                                                "<key>verticesUV</key><string>0 0 1 0 1 1</string>"
                                                "<key>triangles</key><string>0 1 3</string>"},
        BadSheetCase{"negative index", "<key>vertices</key><string>0 0 10 0 10 10</string>"
                                       "<key>verticesUV</key><string>0 0 1 0 1 1</string>"
                                       "<key>triangles</key><string>0 -1 2</string>"},
        BadSheetCase{"missing texture coordinates", "<key>vertices</key><string>0 0 10 0 10 10</string>"
                                                    "<key>verticesUV</key><string>0 0</string>"
                                                    "<key>triangles</key><string>0 1 2</string>"},
        BadSheetCase{"odd coordinate count", "<key>vertices</key><string>0 0 10</string>"
                                             "<key>verticesUV</key><string>0 0 1</string>"
                                             "<key>triangles</key><string>0 0 0</string>"},
        BadSheetCase{"partial triangle", "<key>vertices</key><string>0 0 10 0 10 10</string>"
                                         "<key>verticesUV</key><string>0 0 1 0 1 1</string>"
                                         "<key>triangles</key><string>0 1</string>"}));

// The metadata has no size here, so the divisor for texture coordinates is 0. Plain division would
// give infinity for 5 / 0 and NaN for 0 / 0; the frame is still added, with a u of 0 for the
// second vertex.
TEST_F(SpriteFrameCacheTest, PolygonWithoutTextureSizeGetsZeroCoordinates) {
    cache->addSpriteFramesWithFileContent(
        plist("<key>p.png</key><dict><key>spriteSize</key><string>{10,10}</string>"
              "<key>spriteSourceSize</key><string>{10,10}</string>"
              "<key>textureRect</key><string>{{0,0},{10,10}}</string>"
              "<key>vertices</key><string>0 0 10 0 10 10</string>"
              "<key>verticesUV</key><string>0 0 5 0 5 5</string>"
              "<key>triangles</key><string>0 1 2</string></dict>",
              meta(3)),
        nullptr);
    SpriteFrame* f = frame("p.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getPolygonInfo().triangles.verts[1].texCoords.u, 0.0f);
    EXPECT_FALSE(std::isnan(f->getPolygonInfo().triangles.verts[2].texCoords.v));
}

TEST_F(SpriteFrameCacheTest, SheetsNeverReplaceCachedFramesAndUnknownFormatsAddNothing) {
    cache->addSpriteFramesWithFileContent(
        plist("<key>a.png</key><dict><key>frame</key><string>{{1,1},{2,2}}</string></dict>", meta(1)), nullptr);
    // Names already cached win: this sheet's a.png at (9, 9) is dropped while its b.png is added,
    // so the merge is decided per frame and not per sheet.
    cache->addSpriteFramesWithFileContent(
        plist("<key>a.png</key><dict><key>frame</key><string>{{9,9},{2,2}}</string></dict>"
              "<key>b.png</key><dict><key>frame</key><string>{{9,9},{2,2}}</string></dict>",
              meta(1)),
        nullptr);
    EXPECT_EQ(frame("a.png")->getRectInPixels().origin, Vec2(1, 1));
    EXPECT_NE(frame("b.png"), nullptr);

    cache->addSpriteFramesWithFileContent(
        plist("<key>c.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>", meta(7)), nullptr);
    EXPECT_EQ(frame("c.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameCount(), 2);
}

TEST_F(SpriteFrameCacheTest, UnusedFramesAreDroppedAndSheetsForgotten) {
    cache->addSpriteFramesWithFileContent(
        plist("<key>a.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>"
              "<key>b.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>",
              meta(1)),
        nullptr);
    // Until the pool is drained it may still hold references to the new frames, and they would
    // count as used. Afterwards the cache is their only owner.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    SpriteFrame* kept = frame("a.png");
    // This second reference is what makes a.png used; b.png has none and is dropped. The release
    // at the end balances it.
    kept->retain();
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(frame("a.png"), kept);
    EXPECT_EQ(frame("b.png"), nullptr);
    kept->release();
}

TEST_F(SpriteFrameCacheTest, MissingSheetFileFails) {
    EXPECT_FALSE(cache->addSpriteFramesWithFile("no/such/sheet.plist"));
    // A failed load must not be remembered, or a later attempt would be answered as already
    // loaded.
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("no/such/sheet.plist"));
}

TEST(SpriteFrameTest, IntegerListsSplitAtEverySpace) {
    EXPECT_EQ(SpriteFrameCache::parseIntegerList("1 -2 3"), (std::vector<int>{1, -2, 3}));
    // Each space ends a field and an empty field reads as 0: two spaces give 4, 0, 5, and an empty
    // string is one empty field. Within a field, reading stops at the first character after the
    // number, so 7x is 7.
    EXPECT_EQ(SpriteFrameCache::parseIntegerList("4  5"), (std::vector<int>{4, 0, 5}));
    EXPECT_EQ(SpriteFrameCache::parseIntegerList(""), (std::vector<int>{0}));
    EXPECT_EQ(SpriteFrameCache::parseIntegerList("7x 8"), (std::vector<int>{7, 8}));
}

TEST(SpriteFrameTest, PointsTwinsFollowPixels) {
    SpriteFrame* f = SpriteFrame::create("x.png", Rect(1, 2, 3, 4));
    EXPECT_EQ(f->getRectInPixels(), Rect(1, 2, 3, 4));
    EXPECT_EQ(f->getOriginalSizeInPixels(), Size(3, 4));
    // setOffset takes points; the pixel value follows it, and the numbers agree because one point
    // is one pixel here.
    f->setOffset(Vec2(2, 3));
    EXPECT_EQ(f->getOffsetInPixels(), Vec2(2, 3));
    EXPECT_EQ(f->getTextureFilename(), "x.png");
    // This test has no fixture, so the pool has to be drained by hand.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
}

// Sheets read from files: which image each sheet names, and sheets remembered by name.
class SheetFileTest : public scenetest::SceneGLTest {
protected:
    void SetUp() override {
        scenetest::SceneGLTest::SetUp();
        // The base SetUp can skip or fail, and a return inside it does not stop this function, so
        // the state has to be checked before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        // The paths are saved before the temporary folder is added, so TearDown can put them back.
        // Passing true puts the folder in front, ahead of files of the same name elsewhere.
        oldSearchPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->addSearchPath(dir.str(), true);
        cache = SpriteFrameCache::getInstance();
    }
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        // The texture cache belongs to the director and outlives the test. Its keys are full
        // paths, so the folder is joined to each name that image may have written.
        for (const char* name : {"a.png", "sheets/b.png", "sheet.png"}) {
            director->getTextureCache()->removeTextureForKey(dir.str() + name);
        }
        engine::FileUtils::getInstance()->setSearchPaths(oldSearchPaths);
        scenetest::SceneGLTest::TearDown();
    }
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir.path() / relative).parent_path());
        std::ofstream(dir.path() / relative) << text;
    }
    void image(const std::string& relative) {
        std::filesystem::create_directories((dir.path() / relative).parent_path());
        std::vector<unsigned char> rgba(2 * 2 * 4, 255);
        auto* img = new engine::Image();
        ASSERT_TRUE(img->initWithRawData(rgba.data(), static_cast<int64_t>(rgba.size()), 2, 2, 8));
        ASSERT_TRUE(img->saveToFile((dir.path() / relative).string(), false));
        // Created with new and not autoreleased, so this reference is given up here. A failed
        // assertion above returns from this helper alone.
        img->release();
    }
    static std::string sheet(const std::string& frameName, const std::string& metaExtra = "") {
        return plist("<key>" + frameName + "</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>",
                     meta(1, metaExtra));
    }
    testsupport::TempDir dir;
    std::vector<std::string> oldSearchPaths;
    SpriteFrameCache* cache = nullptr;
};

TEST_F(SheetFileTest, TheImageIsNamedAfterTheSheetOrBesideIt) {
    image("a.png");
    write("a.plist", sheet("from-a"));
    image("sheets/b.png");
    write("sheets/b.plist", sheet("from-b", "<key>textureFileName</key><string>b.png</string>"));
    image("sheet.png");
    write("sheet", sheet("from-sheet"));

    for (const char* name : {"a.plist", "sheets/b.plist", "sheet"}) {
        EXPECT_TRUE(cache->addSpriteFramesWithFile(name)) << name;
    }
    const std::pair<const char*, std::string> expected[] = {{"from-a", dir.str() + "a.png"},
                                                            {"from-b", dir.str() + "sheets/b.png"},
                                                            {"from-sheet", dir.str() + "sheet.png"}};
    for (const auto& [frameName, imagePath] : expected) {
        SpriteFrame* f = cache->getSpriteFrameByName(frameName);
        ASSERT_NE(f, nullptr) << frameName;
        EXPECT_EQ(f->getTexture(), director->getTextureCache()->getTextureForKey(imagePath)) << frameName;
    }
}

TEST_F(SheetFileTest, ASheetIsReadOnceUntilAFrameIsRemoved) {
    image("a.png");
    write("a.plist", sheet("first"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("a.plist"));
    write("a.plist", sheet("second"));
    // Success without reading: the name is already recorded as loaded, so the new text is not
    // seen.
    EXPECT_TRUE(cache->addSpriteFramesWithFile("a.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("second"), nullptr) << "the file was not read again";

    // Removing a name, even one not in the cache, clears the record of the loaded sheet, so the
    // next call reads the file again and finds the second frame.
    cache->removeSpriteFrameByName("no such frame");
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("a.plist"));
    EXPECT_TRUE(cache->addSpriteFramesWithFile("a.plist"));
    EXPECT_NE(cache->getSpriteFrameByName("second"), nullptr);
}

}  // namespace

// Nine-patch cap insets: marker walks over whole images and sheet frames (rotated or not), frames
// that lie outside the image, and the insets a sheet records on its texture per frame.
#include "engine/scene/CCNinePatchImageParser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "tests/engine/scene/SceneGLFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// An RGBA image of w x h, opaque grey, with the given pixels made transparent or marked.
struct Pixels {
    int w, h;
    std::vector<unsigned char> rgba;
    Pixels(int width, int height, unsigned char alpha = 0) : w(width), h(height), rgba(static_cast<size_t>(w * h * 4)) {
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 128;
            rgba[i + 3] = alpha;
        }
    }
    Pixels& alpha(int x, int y, unsigned char a) {
        rgba[static_cast<size_t>((y * w + x) * 4 + 3)] = a;
        return *this;
    }
    Image* image() const {
        auto* img = new Image();
        EXPECT_TRUE(img->initWithRawData(rgba.data(), static_cast<int64_t>(rgba.size()), w, h, 8));
        return img;
    }
};

struct ParseCase {
    const char* what;
    Pixels pixels;
    Rect frame;
    bool rotated;
    Rect insets;
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.what;
}

Pixels marked5x5() { return std::move(Pixels(5, 5).alpha(2, 0, 255).alpha(0, 1, 255).alpha(0, 2, 255)); }

class NinePatchParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NinePatchParse, CapInsets) {
    const ParseCase& c = GetParam();
    Image* image = c.pixels.image();
    NinePatchImageParser parser(image, c.frame, c.rotated);
    EXPECT_EQ(parser.parseCapInset(), c.insets) << c.what;
    image->release();
}

INSTANTIATE_TEST_SUITE_P(
    Images, NinePatchParse,
    ::testing::Values(
        ParseCase{"whole image", marked5x5(), Rect(0, 0, 5, 5), false, Rect(2, 1, 1, 2)},
        ParseCase{"no markers", Pixels(5, 5), Rect(0, 0, 5, 5), false, Rect(0, 0, 0, 0)},
        ParseCase{"frame inside a larger image",
                  std::move(Pixels(10, 6, 200).alpha(3, 1, 0).alpha(4, 1, 0).alpha(5, 1, 255).alpha(6, 1, 0)
                                .alpha(3, 2, 255).alpha(3, 3, 255).alpha(3, 4, 0)),
                  Rect(3, 1, 5, 4), false, Rect(2, 1, 1, 2)},
        // Stored turned: 3 pixels across and 4 down in the image; the side markers are in the last column.
        ParseCase{"rotated frame", std::move(Pixels(3, 4).alpha(1, 0, 255).alpha(2, 1, 255).alpha(2, 2, 255)),
                  Rect(0, 0, 4, 3), true, Rect(3, 1, 2, 1)},
        ParseCase{"frame beyond the image", marked5x5(), Rect(3, 3, 5, 5), false, Rect(0, 0, 0, 0)},
        ParseCase{"negative origin", marked5x5(), Rect(-1, 0, 5, 5), false, Rect(0, 0, 0, 0)}));

TEST(NinePatchNames, NeedTheSuffixAndSomethingBeforeIt) {
    EXPECT_TRUE(NinePatchImageParser::isNinePatchImage("a.9.png"));
    EXPECT_FALSE(NinePatchImageParser::isNinePatchImage(".9.png"));
    EXPECT_FALSE(NinePatchImageParser::isNinePatchImage("a.png"));
}

class NinePatchSheet : public scenetest::SceneGLTest {};

TEST_F(NinePatchSheet, SheetRecordsInsetsPerNinePatchFrame) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "sheet.png").string();
    // Left half: a 5 x 5 nine-patch frame; right half: a plain frame.
    Pixels sheet(10, 5, 255);
    for (int x = 0; x < 5; ++x) sheet.alpha(x, 0, 0);
    for (int y = 0; y < 5; ++y) sheet.alpha(0, y, 0);
    sheet.alpha(2, 0, 255).alpha(0, 1, 255).alpha(0, 2, 255);
    Image* image = sheet.image();
    ASSERT_TRUE(image->saveToFile(path, false));
    image->release();
    Texture2D* texture = director->getTextureCache()->addImage(path);
    ASSERT_NE(texture, nullptr);

    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    const std::string frame = "<dict><key>x</key><real>%X</real><key>y</key><real>0</real>"
                              "<key>width</key><real>5</real><key>height</key><real>5</real>"
                              "<key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>"
                              "<key>originalWidth</key><integer>5</integer>"
                              "<key>originalHeight</key><integer>5</integer></dict>";
    auto at = [&](const char* x) {
        std::string f = frame;
        f.replace(f.find("%X"), 2, x);
        return f;
    };
    cache->addSpriteFramesWithFileContent(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
        "<key>button.9.png</key>" + at("0") + "<key>plain.png</key>" + at("5") + "</dict></dict></plist>",
        texture);
    SpriteFrame* button = cache->getSpriteFrameByName("button.9.png");
    SpriteFrame* plain = cache->getSpriteFrameByName("plain.png");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(texture->isContain9PatchInfo());
    EXPECT_EQ(texture->getSpriteFrameCapInset(button), Rect(2, 1, 1, 2));
    EXPECT_EQ(texture->getSpriteFrameCapInset(plain), Rect(0, 0, 0, 0));
    SpriteFrameCache::destroyInstance();
    director->getTextureCache()->removeTexture(texture);
}

}  // namespace

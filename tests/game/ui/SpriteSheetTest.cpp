// The sprite-frame sheet builder: shelf packing on a 750 x 1334 page, an open range that stops at
// the first missing image, an empty range, an image larger than a page, and removal.
#include "game/ui/SpriteSheetBuilder.h"

#include "engine/core/CCFileUtils.h"
#include "engine/renderer/CCImage.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "tests/anim/AnimTestSupport.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Real PNG files are written to a temporary folder, packed by buildSpriteSheets and then looked up
// in the shared frame cache under their file names. The builder returns the number of pages and
// writes a plist for each into the writable path, so that path must be set before building.
// Removal takes the sheet name and the page count, and drops both the cached frames and the files.
class SpriteSheetTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        engine::FileUtils::getInstance()->setWritablePath(home.dir().str());
        images = home.dir().path() / "icons";
        std::filesystem::create_directories(images);
    }

    void writeImage(const std::string& name, int w, int h)
    {
        // Four bytes a pixel, all of one value: only the size of an image matters to the packing.
        std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4), 180);
        auto* image = new engine::Image();
        ASSERT_TRUE(image->initWithRawData(pixels.data(), static_cast<int64_t>(pixels.size()), w, h, 8));
        ASSERT_TRUE(image->saveToFile((images / name).string(), false));
        image->release();
    }
    std::string name(const char* format, int i)
    {
        // A result longer than 63 characters would be cut off, so test names have to stay short.
        char text[64];
        std::snprintf(text, sizeof(text), format, i);
        return text;
    }
    // Null means that the name is not in the cache, which the tests use to show that an image was
    // skipped or removed.
    engine::SpriteFrame* frame(const std::string& frameName)
    {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    }
    // Joining with an empty name leaves a separator at the end, so a file name can be appended
    // directly.
    std::string folder() const { return (images / "").string(); }

    std::filesystem::path images;
};

TEST_F(SpriteSheetTest, ShelvesOfOneHundredPointImages)
{
    for (int i = 1; i <= 92; ++i)
        writeImage(name("ui_usericon_%04d.png", i), 100, 100);
    // Images of 100 with a gap of 2 advance by 102. The seventh starts at 2 + 6 * 102 = 614 and
    // ends at 714; an eighth would end at 816, past 750. The thirteenth shelf starts at 1226 and
    // ends at 1326, and a fourteenth would pass 1334. A page thus holds 7 * 13 = 91 images, and
    // the 92nd begins page 1.
    EXPECT_EQ(buildSpriteSheets("ui_usericon_%04d.png", folder(), "usericon", 1, 92, 750, 1334), 2);

    struct Expect {
        int index;
        float x, y;
    };
    // Seven a shelf; shelves at 2, 104, 206, ...; 13 shelves on page 0.
    const Expect expects[]
        = { { 1, 2, 2 }, { 7, 614, 2 }, { 8, 2, 104 }, { 15, 2, 206 }, { 91, 614, 1226 }, { 92, 2, 2 } };
    for (const Expect& e : expects) {
        engine::SpriteFrame* f = frame(name("ui_usericon_%04d.png", e.index));
        ASSERT_NE(f, nullptr) << e.index;
        EXPECT_FLOAT_EQ(f->getRect().origin.x, e.x) << e.index;
        EXPECT_FLOAT_EQ(f->getRect().origin.y, e.y) << e.index;
        EXPECT_FLOAT_EQ(f->getRect().size.width, 100) << e.index;
    }
    // Images 1 and 92 have the same origin, so only their different textures show that they are on
    // separate pages.
    EXPECT_NE(
        frame(name("ui_usericon_%04d.png", 1))->getTexture(), frame(name("ui_usericon_%04d.png", 92))->getTexture());
    EXPECT_TRUE(std::filesystem::exists(home.dir().path() / "usericon_0.plist"));
    EXPECT_TRUE(std::filesystem::exists(home.dir().path() / "usericon_1.plist"));

    EXPECT_TRUE(removeSpriteSheets("usericon", 2));
    EXPECT_EQ(frame(name("ui_usericon_%04d.png", 1)), nullptr);
    EXPECT_FALSE(std::filesystem::exists(home.dir().path() / "usericon_0.plist"));
    EXPECT_FALSE(removeSpriteSheets("usericon", 3)); // missing pages are ignored
}

TEST_F(SpriteSheetTest, OpenRangeEmptyRangeAndOversizedImages)
{
    for (int i = 1; i <= 40; ++i)
        writeImage(name("ui_usericon_npc%03d.png", i), 20, 20);
    writeImage(name("ui_usericon_npc%03d.png", 42), 20, 20);
    // With INT_MAX as the end, the missing image 41 ends the range. Image 42 exists but lies
    // behind the gap and is not packed.
    EXPECT_EQ(buildSpriteSheets("ui_usericon_npc%03d.png", folder(), "npc", 1, INT_MAX, 750, 1334), 1);
    EXPECT_NE(frame("ui_usericon_npc040.png"), nullptr);
    EXPECT_EQ(frame("ui_usericon_npc042.png"), nullptr);

    // A first index above the last gives an empty range, which still produces one page with full
    // metadata and an empty frame list.
    EXPECT_EQ(buildSpriteSheets("ui_medal_%03d.png", folder(), "medal", 5, 4, 750, 1334), 1);
    const engine::ValueMap sheet
        = engine::FileUtils::getInstance()->getValueMapFromFile((home.dir().path() / "medal_0.plist").string());
    ASSERT_TRUE(sheet.count("frames"));
    EXPECT_TRUE(sheet.at("frames").asValueMap().empty());
    EXPECT_EQ(sheet.at("metadata").asValueMap().at("TextureFileName").asString(), "medal_0.png");
    EXPECT_EQ(sheet.at("metadata").asValueMap().at("size").asString(), "{750, 1334}");

    writeImage("big_1.png", 20, 20);
    writeImage("big_2.png", 60, 20); // wider than the page: skipped, not a page of its own
    writeImage("big_3.png", 20, 20);
    // An oversized image does not end the range as a missing one does: big_3 is still packed, on
    // the same page as big_1.
    EXPECT_EQ(buildSpriteSheets("big_%d.png", folder(), "big", 1, 3, 50, 50), 1);
    EXPECT_NE(frame("big_1.png"), nullptr);
    EXPECT_EQ(frame("big_2.png"), nullptr);
    EXPECT_NE(frame("big_3.png"), nullptr);
    // The cache is shared between tests, so the frames of all three sheets are taken out again.
    removeSpriteSheets("npc", 1);
    removeSpriteSheets("medal", 1);
    removeSpriteSheets("big", 1);
}

} // namespace

// Numbers and titles the layouts show as pictures, drawn from the built
// projects on the headless GL fixture: the part plays its layout with each cell
// the game swaps in, and the pixels in the part's box must read as glyphs
// (separate strokes of the ink, a rim around them), a different one per cell
// and per language, not a plate of one colour.
#include "tests/content/ContentSupport.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "tests/engine/scene/SceneGLFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using testsupport::Rgba;

// Where a part lies in the frame (whole pixels, origin lower left).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

PixelBox boxOf(anim::CustomSprite* part)
{
    const engine::Size size = part->getContentSize();
    const engine::Vec2 a = part->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = part->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return { static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
        static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y)) };
}

bool near(const Rgba& c, const Rgba& want, int tolerance)
{
    return c.a > 200 && std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance
        && std::abs(c.b - want.b) <= tolerance;
}

// What one drawing of a part shows in its box: where its ink is, the most
// separate strokes of ink one row crosses, how tall the ink stands and how much
// of the rim colour surrounds it.
struct Reading {
    std::vector<bool> ink;
    int mostRuns = 0;
    int inkHeight = 0;
    int rim = 0;
};

Reading read(const testsupport::Frame& frame, const PixelBox& box, Rgba ink, Rgba rim)
{
    Reading out;
    int top = -1, bottom = -1;
    for (int y = box.y0; y < box.y1; ++y) {
        int runs = 0;
        bool inside = false;
        for (int x = box.x0; x < box.x1; ++x) {
            const Rgba c = frame.at(x, y);
            const bool here = near(c, ink, 40);
            out.ink.push_back(here);
            runs += here && !inside;
            inside = here;
            out.rim += near(c, rim, 20);
        }
        out.mostRuns = std::max(out.mostRuns, runs);
        if (runs > 0) {
            bottom = bottom < 0 ? y : bottom;
            top = y;
        }
    }
    out.inkHeight = bottom < 0 ? 0 : top - bottom + 1;
    return out;
}

int differing(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int n = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        n += a[i] != b[i];
    return n + static_cast<int>(std::max(a.size(), b.size()) - std::min(a.size(), b.size()));
}

class DrawnMarks : public scenetest::SceneGLTest {
protected:
    void SetUp() override
    {
        SceneGLTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        resources = std::filesystem::absolute(contenttest::resources());
        if (!std::filesystem::exists(resources / "ui" / "ui_puzzle.abp"))
            GTEST_SKIP() << "no built content in " << resources;
        savedPaths = engine::FileUtils::getInstance()->getSearchPaths();
        useLanguage("en");
    }
    void TearDown() override
    {
        unload();
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths);
        SceneGLTest::TearDown();
    }
    // The language's own pictures first, as the game's search path finds them.
    void useLanguage(const std::string& language)
    {
        std::vector<std::string> paths;
        if (language != "en")
            paths.push_back((resources / "localized" / language).string() + "/");
        paths.push_back(resources.string() + "/");
        engine::FileUtils::getInstance()->setSearchPaths(paths);
    }
    anim::Player* load(const std::string& project, const std::string& animation)
    {
        unload();
        key = anim::ResourceManager::getInstance()->addData(project);
        EXPECT_FALSE(key.empty()) << project;
        player = anim::Player::create();
        player->retain();
        EXPECT_TRUE(player->setData(key));
        player->setPosition(375, 667);
        player->play(animation, 0, 0);
        // Held at its first frame: a cell swapped in shows when the frame is
        // applied again.
        player->pauseAtFrame(0);
        return player;
    }
    void unload()
    {
        if (player != nullptr)
            player->release();
        player = nullptr;
        if (!key.empty())
            anim::ResourceManager::getInstance()->removeData(key);
        key.clear();
    }
    // Draws the player with the part showing the cell and reads the part's box.
    Reading drawCell(const std::string& part, const std::string& map, const std::string& cell, Rgba ink, Rgba rim)
    {
        player->setPartCell(part, map, cell);
        player->update(0);
        glClear(GL_COLOR_BUFFER_BIT);
        drawNode(player);
        const testsupport::Frame frame = readFrame();
        anim::CustomSprite* sprite = player->getPart(part);
        if (sprite == nullptr) {
            ADD_FAILURE() << "no part " << part;
            return {};
        }
        last = frame;
        return read(frame, boxOf(sprite), ink, rim);
    }
    void keepFrame()
    {
        const std::string path = testsupport::failureImagePath();
        if (last.writePng(path))
            std::printf("frame written to %s\n", path.c_str());
    }

    std::filesystem::path resources;
    std::vector<std::string> savedPaths;
    std::string key;
    anim::Player* player = nullptr;
    testsupport::Frame last;
};

// The event point boost's rate: the play window's counter and the stage
// dialog's badge show the same drawn rates under their own cell names.
struct RateCase {
    const char* project;
    const char* animation;
    const char* part;
    const char* cellPattern; // takes the rate
    int first;
};

class RateMarks : public DrawnMarks, public ::testing::WithParamInterface<RateCase> { };

TEST_P(RateMarks, EachRateDrawsItsOwnRimmedSignAndDigit)
{
    const RateCase& c = GetParam();
    ASSERT_NE(load(c.project, c.animation), nullptr);
    const Rgba ink { 235, 50, 120, 255 };
    const Rgba rim { 255, 255, 255, 255 };
    std::vector<Reading> rates;
    for (int rate = c.first; rate <= 9; ++rate) {
        char cell[64];
        std::snprintf(cell, sizeof cell, c.cellPattern, rate);
        SCOPED_TRACE(cell);
        const Reading r = drawCell(c.part, "ui_event_txt", cell, ink, rim);
        // The sign's two arms and the digit: at least three strokes across some
        // row.
        EXPECT_GE(r.mostRuns, 3) << "not a sign and a digit";
        EXPECT_GE(r.inkHeight, 28) << "too small to read where it is shown";
        EXPECT_GT(r.rim, 100) << "no rim around the glyphs";
        if (HasFailure()) {
            keepFrame();
            return;
        }
        rates.push_back(r);
    }
    for (std::size_t i = 0; i < rates.size(); ++i)
        for (std::size_t j = i + 1; j < rates.size(); ++j)
            EXPECT_GT(differing(rates[i].ink, rates[j].ink), 50) << "rates " << c.first + static_cast<int>(i) << " and "
                                                                 << c.first + static_cast<int>(j) << " draw alike";
}

INSTANTIATE_TEST_SUITE_P(DrawnMarks, RateMarks,
    ::testing::Values(RateCase { "ui/ui_puzzle.abp", "anm_eff_point/bonus_clrear_boost", "ui_event_puzzle_txt_clear2",
                          "ui_event_puzzle_txt_clear_%d", 2 },
        RateCase { "ui/ui_menu_stage_01_normal.abp", "badge_event_boost/badge", "ui_txt_point_boost_3",
            "ui_txt_point_boost_%d", 1 }),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.part); });

// The item-use ranking's list title, and the one it turns to once the rewards
// are out, in each language.
TEST_F(DrawnMarks, TheItemRankingTitlesAreWordsInEachLanguage)
{
    const Rgba ink { 90, 45, 10, 255 };
    const Rgba plate { 250, 200, 90, 255 };
    std::vector<std::pair<std::string, Reading>> titles;
    for (const char* language : { "en", "jp", "zhtw" }) {
        useLanguage(language);
        ASSERT_NE(load("ui/ui_menu_itemrank.abp", "holder_dlg_itemrank_ranking/dlg_itemrank_ranking"), nullptr);
        for (const char* cell : { "ui_itemrank_txt_title_ranking", "ui_itemrank_txt_title_rankcon" }) {
            const std::string name = std::string(language) + " " + cell;
            SCOPED_TRACE(name);
            const Reading r = drawCell("ui_itemrank_txt_title_ranking", "ui_item_rank_txt", cell, ink, plate);
            EXPECT_GE(r.mostRuns, 4) << "no letters";
            EXPECT_GE(r.inkHeight, 16) << "too small to read";
            EXPECT_GT(r.rim, 1000) << "no plate behind the words";
            if (HasFailure()) {
                keepFrame();
                return;
            }
            titles.emplace_back(name, r);
        }
    }
    for (std::size_t i = 0; i < titles.size(); ++i)
        for (std::size_t j = i + 1; j < titles.size(); ++j)
            EXPECT_GT(differing(titles[i].second.ink, titles[j].second.ink), 100)
                << titles[i].first << " and " << titles[j].first << " draw alike";
}

} // namespace

// Numbers, letters and titles the layouts show as pictures, drawn from the built projects on the
// headless GL fixture with each cell the game swaps in (on the part that shows it, or as the sprite
// the game makes of the cell). The pixels in the box must read as glyphs: strokes of the ink apart
// from each other on their rim or plate, tall enough to read, a different drawing per cell and per
// language, and not a plate of one colour.
#include "tests/content/ContentSupport.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "tests/engine/scene/SceneGLFixture.h"
#include "tests/support/features/DrawnFlags.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace {

using testsupport::Rgba;

// Where a node's picture lies in the frame (whole pixels, origin lower left).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

PixelBox boxOf(engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    // All four corners: a turned node's box holds its whole picture.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vec2& corner : { engine::Vec2::ZERO, engine::Vec2(size.width, 0),
             engine::Vec2(0, size.height), engine::Vec2(size.width, size.height) }) {
        const engine::Vec2 at = node->convertToWorldSpace(corner);
        x0 = std::min(x0, at.x);
        y0 = std::min(y0, at.y);
        x1 = std::max(x1, at.x);
        y1 = std::max(y1, at.y);
    }
    return { static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1) };
}

bool near(const Rgba& c, const Rgba& want, int tolerance)
{
    return c.a > 200 && std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance
        && std::abs(c.b - want.b) <= tolerance;
}

// What one drawing shows in its box: where its ink is, the most separate strokes of ink one row
// crosses, how tall the ink stands and how much of the colour around the glyphs (a rim, a plate or
// a disc) there is.
struct Reading {
    std::vector<bool> ink;
    int inkCount = 0;
    int middleInk = 0; // in the middle half of the box across and up
    int middleArea = 0;
    int mostRuns = 0;
    int inkHeight = 0;
    int around = 0;
};

Reading read(const testsupport::Frame& frame, const PixelBox& box, Rgba ink, Rgba around)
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
            out.inkCount += here;
            const bool middle = 4 * (x - box.x0) >= box.x1 - box.x0 && 4 * (box.x1 - x) > box.x1 - box.x0
                && 4 * (y - box.y0) >= box.y1 - box.y0 && 4 * (box.y1 - y) > box.y1 - box.y0;
            out.middleArea += middle;
            out.middleInk += middle && here;
            runs += here && !inside;
            inside = here;
            out.around += near(c, around, 20);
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
    void loadProject(const std::string& project)
    {
        unload();
        key = anim::ResourceManager::getInstance()->addData(project);
        ASSERT_FALSE(key.empty()) << project;
    }
    anim::Player* load(const std::string& project, const std::string& animation)
    {
        loadProject(project);
        if (key.empty())
            return nullptr;
        player = anim::Player::create();
        player->retain();
        EXPECT_TRUE(player->setData(key));
        player->setPosition(375, 667);
        player->play(animation, 0, 0);
        // Held at its first frame: a cell swapped in shows when the frame is applied again.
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
    Reading drawAndRead(engine::Node* drawn, engine::Node* box, Rgba ink, Rgba around)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        drawNode(drawn);
        last = readFrame();
        return read(last, boxOf(box), ink, around);
    }
    // Draws the player with the part showing the cell (and shown: a badge the game shows by its data
    // starts hidden) and reads the part's box.
    Reading drawCell(const std::string& part, const std::string& map, const std::string& cell, Rgba ink, Rgba around)
    {
        player->setPartCell(part, map, cell);
        player->setPartVisible(part, true);
        player->update(0);
        anim::CustomSprite* sprite = player->getPart(part);
        if (sprite == nullptr) {
            ADD_FAILURE() << "no part " << part;
            return {};
        }
        return drawAndRead(player, sprite, ink, around);
    }
    // Draws the part alone as its animation shows it (what stands beside or behind it hidden for
    // the drawing), and reads the part's box.
    Reading drawPart(const std::string& part, Rgba ink, Rgba around)
    {
        player->update(0);
        anim::CustomSprite* sprite = player->getPart(part);
        if (sprite == nullptr) {
            ADD_FAILURE() << "no part " << part;
            return {};
        }
        std::vector<engine::Node*> hidden;
        for (engine::Node* kept = sprite; kept != player && kept->getParent() != nullptr; kept = kept->getParent())
            for (engine::Node* other : kept->getParent()->getChildren())
                if (other != kept && other->isVisible()) {
                    other->setVisible(false);
                    hidden.push_back(other);
                }
        lastBox = boxOf(sprite);
        const Reading r = drawAndRead(player, sprite, ink, around);
        for (engine::Node* node : hidden)
            node->setVisible(true);
        return r;
    }
    // Draws the sprite the game makes of a cell of the loaded project.
    Reading drawCellSprite(const std::string& map, const std::string& cell, Rgba ink, Rgba around)
    {
        engine::Sprite* sprite = anim::createSpriteFromCell(key, map, cell, false);
        if (sprite == nullptr) {
            ADD_FAILURE() << "no cell " << map << "/" << cell;
            return {};
        }
        sprite->setPosition(375, 667);
        lastBox = boxOf(sprite);
        return drawAndRead(sprite, sprite, ink, around);
    }
    void keepFrame()
    {
        const std::string path = testsupport::failureImagePath();
        if (last.writePng(path))
            std::printf("frame written to %s\n", path.c_str());
    }
    // Every two drawings differ by at least `least` pixels of ink.
    static void expectAllDiffer(const std::vector<std::pair<std::string, Reading>>& drawn, int least)
    {
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t j = i + 1; j < drawn.size(); ++j)
                EXPECT_GT(differing(drawn[i].second.ink, drawn[j].second.ink), least)
                    << drawn[i].first << " and " << drawn[j].first << " draw alike";
    }

    std::filesystem::path resources;
    std::vector<std::string> savedPaths;
    std::string key;
    anim::Player* player = nullptr;
    testsupport::Frame last;
    PixelBox lastBox;
};

// The event point boost's rate: the play window's counter and the stage dialog's badge show the
// same drawn rates under their own cell names.
struct RateCase {
    const char* project;
    const char* animation;
    const char* part;
    const char* cellPattern; // takes the rate
    int first;
};

void PrintTo(const RateCase& c, std::ostream* out)
{
    *out << c.part;
}

class RateMarks : public DrawnMarks, public ::testing::WithParamInterface<RateCase> { };

TEST_P(RateMarks, EachRateDrawsItsOwnRimmedSignAndDigit)
{
    const RateCase& c = GetParam();
    ASSERT_NE(load(c.project, c.animation), nullptr);
    const Rgba ink { 235, 50, 120, 255 };
    const Rgba rim { 255, 255, 255, 255 };
    std::vector<std::pair<std::string, Reading>> rates;
    for (int rate = c.first; rate <= 9; ++rate) {
        char cell[64];
        std::snprintf(cell, sizeof cell, c.cellPattern, rate);
        SCOPED_TRACE(cell);
        const Reading r = drawCell(c.part, "ui_event_txt", cell, ink, rim);
        // The sign's two arms and the digit: at least three strokes across some row.
        EXPECT_GE(r.mostRuns, 3) << "not a sign and a digit";
        EXPECT_GE(r.inkHeight, 28) << "too small to read where it is shown";
        EXPECT_GT(r.around, 100) << "no rim around the glyphs";
        if (HasFailure()) {
            keepFrame();
            return;
        }
        rates.emplace_back(cell, r);
    }
    expectAllDiffer(rates, 50);
}

INSTANTIATE_TEST_SUITE_P(DrawnMarks, RateMarks,
    ::testing::Values(RateCase { "ui/ui_puzzle.abp", "anm_eff_point/bonus_clrear_boost", "ui_event_puzzle_txt_clear2",
                          "ui_event_puzzle_txt_clear_%d", 2 },
        RateCase { "ui/ui_menu_stage_01_normal.abp", "badge_event_boost/badge", "ui_txt_point_boost_3",
            "ui_txt_point_boost_%d", 1 }),
    [](const ::testing::TestParamInfo<RateCase>& test) { return std::string(test.param.part); });

// A numbered or lettered badge: each cell a glyph on a disc, as the game makes a sprite of it.
struct BadgeCase {
    const char* name;
    const char* project;
    const char* map;
    std::vector<std::string> cells;
    Rgba ink;
    Rgba disc;
    int minInkHeight; // in the cell's own pixels
};

void PrintTo(const BadgeCase& c, std::ostream* out)
{
    *out << c.name;
}

class BadgeMarks : public DrawnMarks, public ::testing::WithParamInterface<BadgeCase> { };

TEST_P(BadgeMarks, EachBadgeDrawsItsOwnGlyphOnItsDisc)
{
    const BadgeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(loadProject(c.project));
    std::vector<std::pair<std::string, Reading>> badges;
    for (const std::string& cell : c.cells) {
        SCOPED_TRACE(cell);
        const Reading r = drawCellSprite(c.map, cell, c.ink, c.disc);
        EXPECT_GE(r.inkHeight, c.minInkHeight) << "no glyph, or too small to read";
        EXPECT_GE(20 * r.middleInk, r.middleArea) << "no glyph in the middle of the disc";
        EXPECT_GT(2 * r.around, r.inkCount) << "no disc around the glyph";
        if (HasFailure()) {
            keepFrame();
            return;
        }
        badges.emplace_back(cell, r);
    }
    expectAllDiffer(badges, 30);
}

INSTANTIATE_TEST_SUITE_P(DrawnMarks, BadgeMarks,
    ::testing::Values(
        // The gogo event's clear count in a member's row.
        BadgeCase { "gogo_clear_count", "ui/ui_gogo_quroquro.abp", "ui_badge_gogo_clearcount",
            { "ui_badge_gogo_clearcount_1", "ui_badge_gogo_clearcount_2", "ui_badge_gogo_clearcount_3",
                "ui_badge_gogo_clearcount_4", "ui_badge_gogo_clearcount_5", "ui_badge_gogo_clearcount_6",
                "ui_badge_gogo_clearcount_7" },
            { 110, 50, 10, 255 }, { 250, 200, 60, 255 }, 24 },
        // The fest's term at the left end of the stage dialog's term bar.
        BadgeCase { "fest_term", "ui/ui_menu_stage_02_fes.abp", "panel_fes_term_txt",
            { "panel_fes_term_txt_a", "panel_fes_term_txt_b", "panel_fes_term_txt_c" }, { 110, 55, 15, 255 },
            { 255, 250, 230, 255 }, 18 },
        // The garden's score-up reward on a bed.
        BadgeCase { "garden_score_up", "ui/ui_garden.abp", "ui_garden",
            { "ui_ga_reward_score_10", "ui_ga_reward_score_20" }, { 255, 255, 255, 255 }, { 120, 180, 90, 255 }, 24 }),
    [](const ::testing::TestParamInfo<BadgeCase>& test) { return std::string(test.param.name); });

// A title or sign in words, one drawing per language with the same cells.
struct WordsCase {
    const char* name;
    const char* project;
    const char* animation;
    const char* part;
    const char* map;
    std::vector<std::string> cells;
    Rgba ink;
    Rgba plate;
    int minRuns; // letters one row crosses, at least
};

void PrintTo(const WordsCase& c, std::ostream* out)
{
    *out << c.name;
}

class WordedParts : public DrawnMarks, public ::testing::WithParamInterface<WordsCase> { };

TEST_P(WordedParts, EachLanguageDrawsItsOwnWordsOnThePlate)
{
    const WordsCase& c = GetParam();
    std::vector<std::pair<std::string, Reading>> drawn;
    for (const char* language : { "en", "jp", "zhtw" }) {
        useLanguage(language);
        ASSERT_NE(load(c.project, c.animation), nullptr);
        for (const std::string& cell : c.cells) {
            const std::string name = std::string(language) + " " + cell;
            SCOPED_TRACE(name);
            const Reading r = drawCell(c.part, c.map, cell, c.ink, c.plate);
            EXPECT_GE(r.mostRuns, c.minRuns) << "no letters";
            EXPECT_GE(r.inkHeight, 12) << "too small to read";
            EXPECT_GT(r.around, r.inkCount) << "no plate behind the words";
            if (HasFailure()) {
                keepFrame();
                return;
            }
            drawn.emplace_back(name, r);
        }
    }
    expectAllDiffer(drawn, 100);
}

INSTANTIATE_TEST_SUITE_P(DrawnMarks, WordedParts,
    ::testing::Values(
        // The item-use ranking's list title, and the one it turns to once the rewards are out.
        WordsCase { "item_ranking_titles", "ui/ui_menu_itemrank.abp",
            "holder_dlg_itemrank_ranking/dlg_itemrank_ranking", "ui_itemrank_txt_title_ranking", "ui_item_rank_txt",
            { "ui_itemrank_txt_title_ranking", "ui_itemrank_txt_title_rankcon" }, { 90, 45, 10, 255 },
            { 250, 200, 90, 255 }, 4 },
        // The sign at the head of the garden's road.
        WordsCase { "garden_start", "ui/ui_garden.abp", "ga_start/start", "start", "ui_garden_start", { "ui_ga_start" },
            { 255, 255, 255, 255 }, { 120, 180, 90, 255 }, 3 },
        // The friend screen's invitation, the picture an invitation posts.
        WordsCase { "friend_invitation", "ui/ui_menu_frienddata.abp", "page_invite/invite", "ui_invite_img",
            "invite_img", { "invite_img" }, { 190, 70, 50, 255 }, { 255, 236, 200, 255 }, 4 }),
    [](const ::testing::TestParamInfo<WordsCase>& test) { return std::string(test.param.name); });

// A picture where a plain plate stood: a shape of its own colours, clear of paint at its box's
// corners (a plate fills them), with what is drawn on it (a tick, a cross, a glyph, a cuff) in a
// second colour. Drawn as the game makes a sprite of the cell, or as an animation shows the part.
struct PictureLook {
    std::string cell;
    Rgba fill; // most of the shape
    Rgba detail; // what is drawn on it
};

struct PictureCase {
    const char* name;
    const char* project;
    const char* map;
    std::vector<PictureLook> looks;
    int minDetail; // pixels of the detail colour, at least
    const char* animation = nullptr; // when set, the part below as this animation shows it
    const char* part = nullptr;
    int frame = 0; // of the animation
};

void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.name;
}

class DrawnPictures : public DrawnMarks, public ::testing::WithParamInterface<PictureCase> { };

TEST_P(DrawnPictures, EachCellDrawsItsShapeNotAPlate)
{
    const PictureCase& c = GetParam();
    if (c.animation != nullptr) {
        ASSERT_NE(load(c.project, c.animation), nullptr);
        player->pauseAtFrame(c.frame);
    } else
        ASSERT_NO_FATAL_FAILURE(loadProject(c.project));
    std::vector<std::pair<std::string, Reading>> drawn;
    for (const PictureLook& look : c.looks) {
        SCOPED_TRACE(look.cell);
        const Reading r = c.animation != nullptr ? drawPart(c.part, look.fill, look.detail)
                                                 : drawCellSprite(c.map, look.cell, look.fill, look.detail);
        const PixelBox& box = lastBox;
        const int area = (box.x1 - box.x0) * (box.y1 - box.y0);
        ASSERT_GT(area, 0);
        // The frame's own colour, well outside the box, against the box's corner pixels.
        const Rgba clear = last.at(box.x0 > 8 ? box.x0 - 8 : box.x1 + 8, box.y0 > 8 ? box.y0 - 8 : box.y1 + 8);
        int paintedCorners = 0;
        for (const auto& [x, y] : { std::pair(box.x0, box.y0), std::pair(box.x1 - 1, box.y0),
                 std::pair(box.x0, box.y1 - 1), std::pair(box.x1 - 1, box.y1 - 1) })
        {
            const Rgba corner = last.at(x, y);
            paintedCorners += std::abs(corner.r - clear.r) + std::abs(corner.g - clear.g)
                    + std::abs(corner.b - clear.b) + std::abs(corner.a - clear.a)
                > 24;
        }
        EXPECT_EQ(paintedCorners, 0) << "a plate to the corners of its box";
        EXPECT_GE(8 * r.inkCount, area) << "too little of the shape's colour";
        EXPECT_GE(r.around, c.minDetail) << "nothing drawn on the shape";
        if (HasFailure()) {
            keepFrame();
            return;
        }
        drawn.emplace_back(look.cell, r);
    }
    expectAllDiffer(drawn, 100);
}

INSTANTIATE_TEST_SUITE_P(DrawnMarks, DrawnPictures,
    ::testing::Values(
        // A mission's state at its row's end: open, met, no longer to be met.
        PictureCase { "mission_marks", "ui/ui_menu_mission.abp", "mark",
            { { "none", { 250, 248, 240, 255 }, { 150, 150, 150, 255 } },
                { "done", { 70, 180, 90, 255 }, { 255, 255, 255, 255 } },
                { "failed", { 215, 70, 70, 255 }, { 255, 255, 255, 255 } } },
            60 },
        // The tutorial's pointing hand, in its sleeve.
        PictureCase { "tutorial_hand", "ui/ui_info.abp", "hand",
            { { "hand", { 255, 222, 186, 255 }, { 90, 150, 230, 255 } } }, 300, "anm_info_tap/info_tap_wait", "hand" },
        // The play window's gold signs, each with its light heart or stripe: the dinner header's
        // challenge star once won, the serial clear's stamp, the facing arrow beside the board.
        PictureCase { "challenge_star", "ui/ui_puzzle.abp", "ui_puzzle_marks",
            { { "star", { 250, 195, 50, 255 }, { 255, 240, 150, 255 } } }, 40, "anm_challenge_star/star", "star", 15 },
        PictureCase { "serial_clear_stamp", "ui/ui_puzzle.abp", "ui_puzzle_marks",
            { { "stamp", { 250, 195, 50, 255 }, { 255, 240, 150, 255 } } }, 60, "anm_clearcp_bonus/bonus_clearcp_1",
            "stamp", 20 },
        PictureCase { "facing_arrow", "ui/ui_puzzle.abp", "ui_puzzle_marks",
            { { "arrow", { 250, 195, 50, 255 }, { 255, 240, 150, 255 } } }, 40, "layout_arrow/arrow_r_25", "arrow" },
        // A deck character's skill the stage refuses: the red ring crossing out a gold lightning,
        // on the skill button's corner where no word fits.
        PictureCase { "no_skill_sign", "ui/ui_puzzle.abp", "ui_puzzle_marks",
            { { "mark_noskill", { 215, 45, 45, 255 }, { 250, 195, 50, 255 } } }, 40 },
        // The share gift's coin beside its amount: the coin the header shows, its light face inside the rim.
        PictureCase { "share_gift_coin", "ui/ui_rendition.abp", "ui_gifticon",
            { { "coin", { 250, 200, 50, 255 }, { 255, 225, 110, 255 } } }, 150, "badge_share_gift/badge_share_coin",
            "coin" },
        // The box gacha's treasure box until the box's own picture is put in its place: wood, gold bands.
        PictureCase { "gacha_box", "ui/ui_zqlist.abp", "ui_dummy_bx",
            { { "ui_dummy_bx", { 170, 105, 55, 255 }, { 250, 200, 60, 255 } } }, 600 },
        // The chocolate chip on its cell, as the board shows it waiting, and as an event's stage
        // loads it under the event's name: a brown chip with the light on its flank.
        PictureCase { "chocolate_chip", "gi/gi_00401.abp", "shape",
            { { "body", { 120, 66, 32, 255 }, { 226, 182, 140, 255 } } }, 40, "gi_00401_wait/wait", "body" },
        PictureCase { "event_chocolate_chip", "gi/gi_00401_ev001.abp", "shape",
            { { "body", { 120, 66, 32, 255 }, { 226, 182, 140, 255 } } }, 40, "gi_00401_wait/wait", "body" }),
    [](const ::testing::TestParamInfo<PictureCase>& test) { return std::string(test.param.name); });

// White glyphs in their dark rim (the rim is the disc read here): the event boost's score rate on a
// deck place, the ranking's first three places, the serial-clear campaign's bonus tier, the reward
// boost's coin rate and the gogo event's clear medal.
INSTANTIATE_TEST_SUITE_P(StageDialog, BadgeMarks,
    ::testing::Values(
        BadgeCase { "deck_score_rates", "ui/ui_menu_stage_01_normal.abp", "ui_stage_marks",
            { "badge_score_120", "badge_score_150", "badge_score_160", "badge_score_double" }, { 255, 255, 255, 255 },
            { 70, 40, 20, 255 }, 14 },
        BadgeCase { "ranking_places", "ui/ui_menu_stage_01_normal.abp", "ui_stage_marks",
            { "ui_badge_rank_1", "ui_badge_rank_2", "ui_badge_rank_3" }, { 255, 255, 255, 255 }, { 70, 40, 20, 255 },
            18 },
        BadgeCase { "campaign_tiers", "ui/ui_menu_stage_01_normal.abp", "ui_stage_marks",
            { "ui_clear_bonus_badge_1", "ui_clear_bonus_badge_2", "ui_clear_bonus_badge_3", "ui_clear_bonus_badge_4",
                "ui_clear_bonus_badge_5" },
            { 255, 255, 255, 255 }, { 70, 40, 20, 255 }, 18 },
        BadgeCase { "reward_boost_coins", "ui/ui_menu_stage_01_normal.abp", "ui_stage_marks",
            { "ui_reward_coin_boost_2", "ui_reward_coin_boost_3" }, { 255, 255, 255, 255 }, { 70, 40, 20, 255 }, 16 },
        BadgeCase { "gogo_medals", "ui/ui_menu_stage_01_normal.abp", "ui_stage_marks",
            { "medal_1", "medal_2", "medal_3", "medal_4", "medal_5", "medal_6" }, { 255, 255, 255, 255 },
            { 70, 40, 20, 255 }, 18 }),
    [](const ::testing::TestParamInfo<BadgeCase>& test) { return std::string(test.param.name); });

// The word badges on their parts: a clear ticket on sale, a hard stage's tag over the title, a deck
// character whose skill the stage does not allow, an item the lesson gives for free.
INSTANTIATE_TEST_SUITE_P(StageDialog, WordedParts,
    ::testing::Values(
        WordsCase { "ticket_sale", "ui/ui_menu_stage_01_normal.abp", "ticket_button/clear", "ui_badge_sale",
            "ui_stage_words", { "ui_badge_sale" }, { 255, 255, 255, 255 }, { 240, 50, 140, 255 }, 3 },
        WordsCase { "hard_mode_tag", "ui/ui_menu_stage_01_normal.abp", "holder_dlg_prepare_normal/dlg_prepare_normal",
            "ui_img_hardmode", "ui_stage_words", { "ui_img_hardmode" }, { 255, 255, 255, 255 }, { 180, 25, 25, 255 },
            4 },
        WordsCase { "deck_no_skill", "ui/ui_menu_stage_01_normal.abp", "holder_dlg_prepare_normal/dlg_prepare_normal",
            "ui_badge_noskill_1", "ui_stage_words", { "ui_badge_noskill" }, { 255, 255, 255, 255 },
            { 120, 110, 120, 255 }, 3 },
        WordsCase { "free_item", "ui/ui_menu_stage_01_normal.abp", "holder_dlg_prepare_normal/dlg_prepare_normal",
            "free_set_1", "ui_stage_words", { "free_set" }, { 255, 255, 255, 255 }, { 50, 170, 80, 255 }, 3 }),
    [](const ::testing::TestParamInfo<WordsCase>& test) { return std::string(test.param.name); });

// A goal mission's mark in its cell: an arrow down to the bottom, on green.
INSTANTIATE_TEST_SUITE_P(StageDialog, DrawnPictures,
    ::testing::Values(PictureCase { "goal_mark", "ui/ui_menu_stage_01_normal.abp", "ui_stage_marks",
        { { "goal_mark", { 60, 170, 90, 255 }, { 255, 255, 255, 255 } } }, 60, "sub_goal/sub_goal", "goal_mark" }),
    [](const ::testing::TestParamInfo<PictureCase>& test) { return std::string(test.param.name); });

// A dinner stage's star flags: three stars in a row, as many lit gold as the stage has earned and
// the rest grey, each flag as the stage dialog shows it.
TEST_F(DrawnMarks, EachDinnerStarFlagLightsTheStarsEarned)
{
    ASSERT_NE(load("ui/ui_menu_stage_05_dinner.abp", "holder_dlg_prepare_dinner/dlg_prepare_dinner"), nullptr);
    const Rgba gold { 255, 205, 30, 255 };
    const Rgba grey { 170, 170, 170, 255 };
    // Stars side by side: the runs of columns that hold the colour.
    const auto stars = [this](const PixelBox& box, Rgba colour) {
        int runs = 0;
        bool inside = false;
        for (int x = box.x0; x < box.x1; ++x) {
            bool here = false;
            for (int y = box.y0; y < box.y1 && !here; ++y)
                here = near(last.at(x, y), colour, 30);
            runs += here && !inside;
            inside = here;
        }
        return runs;
    };
    const struct {
        const char* part;
        int lit;
    } flags[] = { { "ui_flag_dinner_base_off", 0 }, { "ui_flag_dinner_base_1", 1 }, { "ui_flag_dinner_base_2", 2 },
        { "ui_flag_dinner_base_3", 3 } };
    for (const auto& flag : flags) {
        SCOPED_TRACE(flag.part);
        player->setPartVisible(flag.part, true);
        (void)drawPart(flag.part, gold, grey);
        player->setPartVisible(flag.part, false);
        EXPECT_GE(lastBox.y1 - lastBox.y0, 20) << "too small to see";
        EXPECT_EQ(stars(lastBox, gold), flag.lit) << "gold stars";
        EXPECT_EQ(stars(lastBox, grey), 3 - flag.lit) << "grey stars";
        if (HasFailure()) {
            keepFrame();
            return;
        }
    }
}

engine::Rect rectOf(const PixelBox& box)
{
    return engine::Rect(static_cast<float>(box.x0), static_cast<float>(box.y0), static_cast<float>(box.x1 - box.x0),
        static_cast<float>(box.y1 - box.y0));
}

// The stage dialog's flag bar: a place for each of a stage's three flags, each filled for a flag
// held, in the look the map gives that count; the part the dialog shows for the count stands over
// the bar of a cleared stage.
TEST_F(DrawnMarks, EachFlagPartFillsThePlacesOfTheFlagsHeld)
{
    ASSERT_NE(load("ui/ui_menu_stage_01_normal.abp", "holder_dlg_prepare_normal/dlg_prepare_normal"), nullptr);
    const char* const bars[] = { "ui_flag_base", "ui_flag_base_clear" };
    const char* const counts[] = { "ui_flag_prepare_1", "ui_flag_prepare_2", "ui_flag_prepare_3",
        "ui_flag_prepare_3_ev", "ui_flag_prepare_4", "ui_flag_prepare_rainbow" };
    // Columns: the bar shown, the part shown over it (none for a stage never cleared), what it reads.
    const struct {
        const char* bar;
        const char* count;
        const char* reads;
    } cases[] = {
        { "ui_flag_base", "", "3 empty" },
        { "ui_flag_base_clear", "", "3 empty" },
        { "ui_flag_base_clear", "ui_flag_prepare_1", "1 red, 2 empty" },
        { "ui_flag_base_clear", "ui_flag_prepare_2", "2 red, 1 empty" },
        { "ui_flag_base_clear", "ui_flag_prepare_3", "3 red" },
        { "ui_flag_base_clear", "ui_flag_prepare_3_ev", "3 blue" },
        { "ui_flag_base_clear", "ui_flag_prepare_4", "3 gold" },
        { "ui_flag_base_clear", "ui_flag_prepare_rainbow", "3 purple" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bar) + " " + c.count);
        for (const char* part : bars)
            player->setPartVisible(part, part == std::string(c.bar));
        for (const char* part : counts)
            player->setPartVisible(part, part == std::string(c.count));
        player->update(0);
        anim::CustomSprite* bar = player->getPart(c.bar);
        ASSERT_NE(bar, nullptr);
        glClear(GL_COLOR_BUFFER_BIT);
        drawNode(player);
        last = readFrame();
        const PixelBox box = boxOf(bar);
        // The bar's flags stand four fifths of the map's: 20 pixels at the default window.
        EXPECT_GE(box.y1 - box.y0, 40) << "too small to see";
        EXPECT_EQ(featureroad::describeFlags(featureroad::flagsIn(last, rectOf(box))), c.reads);
        if (HasFailure()) {
            keepFrame();
            return;
        }
    }
}

// The result's character over its three flag places: each step of its chains ends holding the
// flags it has raised, in the look of that step, and waits holding them; the first step starts
// (where the dialog holds it until it opens) with every place empty. A failed stage's and a
// trial's character hold no flag.
struct CharacterCase {
    const char* project;
    const char* animation;
    bool atStart; // read at its first frame, else at its last
    const char* reads;
};

void PrintTo(const CharacterCase& c, std::ostream* out)
{
    *out << c.animation << (c.atStart ? " at its start" : "");
}

// The box of a result character's flag places (and of its face too, when asked), those it shows.
engine::Rect characterBox(anim::Player* character, bool face)
{
    PixelBox all { 1 << 20, 1 << 20, -(1 << 20), -(1 << 20) };
    for (const char* name : { "slot_1", "slot_2", "slot_3", "face" }) {
        anim::CustomSprite* part = character->getPart(name);
        if (part == nullptr || !part->getState().visible || (!face && name == std::string("face")))
            continue;
        const PixelBox b = boxOf(part);
        all = { std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1) };
    }
    return all.x1 > all.x0 ? rectOf(all) : engine::Rect();
}

class CharacterFlags : public DrawnMarks, public ::testing::WithParamInterface<CharacterCase> { };

TEST_P(CharacterFlags, EachStepEndsHoldingTheFlagsItRaised)
{
    const CharacterCase& c = GetParam();
    ASSERT_NE(load(c.project, c.animation), nullptr);
    player->pauseAtFrame(c.atStart ? 0 : player->getMaxFrame() - 1);
    player->update(0);
    glClear(GL_COLOR_BUFFER_BIT);
    drawNode(player);
    last = readFrame();
    const engine::Rect box = characterBox(player, true);
    EXPECT_EQ(featureroad::describeFlags(featureroad::flagsIn(last, box)), c.reads);
    if (HasFailure())
        keepFrame();
}

INSTANTIATE_TEST_SUITE_P(DrawnMarks, CharacterFlags,
    ::testing::Values(
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_change_1", true, "3 empty" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_change_1", false, "1 red, 2 empty" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_change_2", false, "2 red, 1 empty" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_change_3", false, "3 red" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_change_3_ev", false, "3 blue" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_change_4_high", false, "3 gold" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_change_4_high_ev", false, "3 gold" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_change_4_rainbow", false, "3 purple" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_wait1", false, "1 red, 2 empty" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_wait2", false, "2 red, 1 empty" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_wait3", false, "3 red" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_wait3_ev", false, "3 blue" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_wait4_high", false, "3 gold" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/clear_wait4_rainbow", false, "3 purple" },
        CharacterCase { "ui/ui_menu_stage_01_normal.abp", "result_qurogami/failed_wait", false, "no flag" },
        CharacterCase { "ui/ui_menu_stage_02_fes.abp", "result_qurogami_fes/clear_change_1", false, "1 red, 2 empty" },
        CharacterCase { "ui/ui_menu_stage_02_fes.abp", "result_qurogami_fes/clear_wait2", false, "2 red, 1 empty" },
        CharacterCase { "ui/ui_menu_stage_02_fes.abp", "result_qurogami_fes/clear_wait3", false, "3 red" },
        CharacterCase { "ui/ui_menu_stage_02_fes.abp", "result_qurogami_fes/failed_wait", false, "no flag" },
        CharacterCase { "ui/ui_menu_stage_06_sugoroku.abp", "result_qurogami/clear_wait3", false, "3 red" },
        CharacterCase { "ui/ui_menu_stage_03_dojo.abp", "result_trial/clear_wait_trial", false, "no flag" }),
    [](const ::testing::TestParamInfo<CharacterCase>& test) {
        std::string name
            = test.param.project + std::string("_") + test.param.animation + (test.param.atStart ? "_start" : "");
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Each result form that shows the character stands it, its flags and its face, on the frame's
// plain ground: nothing of the result is drawn where they stand, and they stay inside the frame's
// rim. The result as it stands once opened, its other outcome's layout hidden as the dialog hides it.
struct FormCase {
    const char* project;
    const char* animation;
    const char* otherLayout;
    const char* character;
    const char* reads;
};

void PrintTo(const FormCase& c, std::ostream* out)
{
    *out << c.animation;
}

class ResultForms : public DrawnMarks, public ::testing::WithParamInterface<FormCase> { };

TEST_P(ResultForms, TheCharacterStandsOnTheFramesPlainGround)
{
    const FormCase& c = GetParam();
    ASSERT_NE(load(c.project, c.animation), nullptr);
    // Opened: the window's open animation has ended.
    player->pauseAtLabel("opened");
    player->setPartVisible(c.otherLayout, false);
    player->update(0);
    glClear(GL_COLOR_BUFFER_BIT);
    drawNode(player);
    const testsupport::Frame bare = readFrame();
    const PixelBox body = boxOf(player->getPart("body"));

    anim::Player* character = anim::Player::create();
    ASSERT_TRUE(character->setData(key));
    character->play(c.character, 0, 0);
    character->pauseAtFrame(character->getMaxFrame() - 1);
    player->addChildToPart("qurogami_clear", character, 0);
    player->update(0);
    character->update(0);
    glClear(GL_COLOR_BUFFER_BIT);
    drawNode(player);
    last = readFrame();
    const engine::Rect box = characterBox(character, true);
    ASSERT_GT(box.size.width, 0);
    EXPECT_EQ(featureroad::describeFlags(featureroad::flagsIn(last, characterBox(character, false))), c.reads);
    // The frame's rim: six hundredths of its width, as the fill check reads a dialog.
    const int rim = (body.x1 - body.x0) * 6 / 100;
    EXPECT_TRUE(box.getMinX() >= body.x0 + rim && box.getMaxX() <= body.x1 - rim && box.getMinY() >= body.y0 + rim
        && box.getMaxY() <= body.y1 - rim)
        << "the character reaches the frame's rim";
    const Rgba ground { 250, 240, 220, 255 };
    int covered = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x)
            covered += near(bare.at(x, y), ground, 8) ? 0 : 1;
    EXPECT_EQ(covered, 0) << "pixels of the result where the character stands";
    if (HasFailure()) {
        keepFrame();
        const std::string path = testsupport::failureImagePath();
        if (bare.writePng(path))
            std::printf("the result without its character written to %s\n", path.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(DrawnMarks, ResultForms,
    ::testing::Values(FormCase { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_result",
                          "dlg_failed", "result_qurogami/clear_wait3", "3 red" },
        FormCase { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_result_event", "dlg_failed_event",
            "result_qurogami/clear_wait3_ev", "3 blue" },
        FormCase { "ui/ui_menu_stage_01_normal.abp", "ui_menu_stage_01_normal/anm_dlg_result_trial", "dlg_failed",
            "result_qurogami/clear_wait1", "1 red, 2 empty" },
        FormCase { "ui/ui_menu_stage_02_fes.abp", "ui_menu_stage_02_fes/anm_dlg_result_fes", "dlg_failed_fes",
            "result_qurogami_fes/clear_wait3", "3 red" },
        FormCase { "ui/ui_menu_stage_06_sugoroku.abp", "ui_menu_stage_06_sugoroku/anm_dlg_result_sugoroku",
            "dlg_falied_sugoroku", "result_qurogami/clear_wait2", "2 red, 1 empty" },
        FormCase { "ui/ui_menu_stage_06_sugoroku.abp", "ui_menu_stage_06_sugoroku/anm_dlg_result_sugoroku_bonus",
            "dlg_stage_result_sugoroku_bonu_1", "result_qurogami/clear_wait3", "3 red" },
        FormCase { "ui/ui_menu_stage_03_dojo.abp", "ui_menu_stage_03_dojo/anm_dlg_result_dojo", "dlg_failed",
            "result_trial/clear_wait_trial", "no flag" },
        FormCase { "ui/ui_menu_stage_04_craft.abp", "ui_menu_stage_04_craft/anm_dlg_result_craft",
            "dlg_stage_result_craft_1", "result_trial/clear_wait_trial", "no flag" }),
    [](const ::testing::TestParamInfo<FormCase>& test) {
        std::string name = test.param.animation;
        return name.substr(name.find('/') + 1);
    });

// A gimmick's counter on the board: each count a white digit in a dark rim, on the part that shows
// it, at the size it is drawn there.
struct CounterCase {
    const char* name;
    const char* project;
    const char* animation;
    const char* part;
    const char* map; // empty: the game names no map
    const char* cellPattern; // takes the count
    int first;
    int last;
    int minInkHeight; // on the board
};

void PrintTo(const CounterCase& c, std::ostream* out)
{
    *out << c.name;
}

class CounterMarks : public DrawnMarks, public ::testing::WithParamInterface<CounterCase> { };

TEST_P(CounterMarks, EachCountDrawsItsOwnRimmedDigits)
{
    const CounterCase& c = GetParam();
    ASSERT_NE(load(c.project, c.animation), nullptr);
    const Rgba ink { 255, 255, 255, 255 };
    const Rgba rim { 70, 40, 20, 255 };
    std::vector<std::pair<std::string, Reading>> counts;
    for (int n = c.first; n <= c.last; ++n) {
        char cell[64];
        std::snprintf(cell, sizeof cell, c.cellPattern, n);
        SCOPED_TRACE(cell);
        const Reading r = drawCell(c.part, c.map, cell, ink, rim);
        EXPECT_GE(r.inkHeight, c.minInkHeight) << "no digit, or too small to read on the board";
        EXPECT_GE(20 * r.middleInk, r.middleArea) << "no digit in the middle";
        EXPECT_LT(2 * r.inkCount, static_cast<int>(r.ink.size())) << "a plate, not a digit";
        EXPECT_GT(2 * r.around, r.inkCount) << "no rim around the digit";
        if (HasFailure()) {
            keepFrame();
            return;
        }
        counts.emplace_back(cell, r);
    }
    expectAllDiffer(counts, 30);
}

INSTANTIATE_TEST_SUITE_P(DrawnMarks, CounterMarks,
    ::testing::Values(
        // The count-down box's turns left (a turn's pose shows them on the part; the falling count
        // and the waiting box's sprite use the same cells).
        CounterCase { "box_turns", "gi/gi_00221.abp", "gi_00221_turn/turn_l_1", "ui_num_56_w_9", "gi_00221",
            "ui_num_56_w_%d", 0, 10, 30 },
        // The rocket candy's hits before it fires, in the art of two of its six directions.
        CounterCase { "rocket_hits", "gi/gi_02701.abp", "gi_02701_wait/wait", "gi_num_w_5", "gi_02701",
            "gi_num_w_%d", 0, 5, 26 },
        CounterCase { "rocket_hits_down", "gi/gi_02704.abp", "gi_02704_wait/wait", "gi_num_w_5", "gi_02701",
            "gi_num_w_%d", 0, 5, 26 },
        // The big popcorn's hits left, on its plate.
        CounterCase { "popcorn_hits", "gi/gi_01011.abp", "gi_01011_wait/wait", "popcorn_num_6", "", "popcorn_num_%02d",
            1, 6, 24 }),
    [](const ::testing::TestParamInfo<CounterCase>& test) { return std::string(test.param.name); });

} // namespace

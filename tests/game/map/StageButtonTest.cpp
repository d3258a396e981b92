// Stage buttons: the look chosen per type, kind and flags; flag changes with their sounds and
// resting looks; stage numbers; taps that a drag or an inactive map must ignore.
#include "tests/game/map/MapTestSupport.h"

#include "anim/CustomSprite.h"
#include "anim/ResourceSet.h"
#include "game/api/DinnerInfo.h"

#include <gtest/gtest.h>

namespace maptest {
namespace {

using Parts = std::map<std::string, int>;

// One row of the look table: the arguments for getStageButtonAnime and the two results expected,
// the returned key and the part map. In the resting rows the number beside a part equals the kind,
// but a change row may differ: "to four" passes kind 1 and expects 2.
struct AnimeCase {
    const char* label;
    int mapType;
    int type;
    int kind;
    int flagsShown;
    // The "rest now capped" row gives the two counts different values at rest: 0 shown and 5 now,
    // with kind 1, must give the look of three flags.
    int flagsNow;
    bool gogo;
    const char* anime;
    // Compared as a whole map, so a part too many fails a row just as a missing one does.
    Parts parts;
};

// Adds nothing to MapTest; it gives these tests a suite name of their own.
class StageButtonTest : public MapTest { };

// Calls getStageButtonAnime directly, without making a button. For "one to three", type 3 with 1
// flag shown and 3 now must give the key "ma_stage_change/1_3" and list the sprites of 3, 1 and 0.
// On map type 1 the same step up to three uses the "3ev" names instead.
TEST_F(StageButtonTest, AnimationAndNumberPartsFollowTypeKindAndFlags)
{
    // label, map type, anime type, kind, flags shown, flags now, gogo, animation, number parts
    const std::vector<AnimeCase> cases = {
        { "rest high", 0, 0, 2, 4, 4, false, "button_stage_2/button_stage_h_4_high",
            { { "button_stage_h_4_high", 2 } } },
        { "rest high rainbow", 0, 0, 2, 5, 5, false, "button_stage_2/button_stage_h_4_rainbow",
            { { "button_stage_h_4_rainbow", 2 } } },
        { "rest high event", 1, 0, 2, 1, 1, false, "button_stage_2/button_stage_h_4_high_ev",
            { { "button_stage_h_4_high_ev", 2 } } },
        { "rest high normal", 0, 0, 2, 2, 2, false, "button_stage_2/button_stage_h_3", { { "button_stage", 2 } } },
        { "rest rainbow", 0, 0, 3, 5, 5, false, "button_stage_2/button_stage_r_4_rainbow",
            { { "button_stage_r_4_rainbow", 3 } } },
        { "rest rainbow high", 0, 0, 3, 2, 2, false, "button_stage_2/button_stage_r_4_high",
            { { "button_stage_r_4_high", 3 } } },
        { "rest event three", 1, 0, 1, 3, 3, false, "button_stage/button_stage_3ev", { { "button_stage_3ev", 1 } } },
        { "rest dimmed gogo", 0, 0, 0, 2, 2, true, "button_gogo_quroquro_stage/button_stage_2",
            { { "button_stage_2", 0 } } },
        { "rest now capped", 0, 1, 1, 0, 5, false, "button_stage/button_stage_3", { { "button_stage_3", 1 } } },
        { "open", 0, 2, 1, 0, 0, false, "ma_stage_open/ma_stage_open",
            { { "button_stage_2_normal", 1 }, { "button_stage_2_disable", 0 } } },
        { "open gogo", 0, 2, 1, 0, 0, true, "ma_stage_open/ma_stage_open_gogo",
            { { "button_stage_2_gogo_normal", 1 }, { "button_stage_2_gogo_normal_1", 0 } } },
        { "one to three", 0, 3, 1, 1, 3, false, "ma_stage_change/1_3",
            { { "set_button_stage_3", 1 }, { "set_button_stage_1", 1 }, { "set_button_stage_0", 1 } } },
        { "none to two", 0, 3, 1, 0, 2, false, "ma_stage_change/0_2",
            { { "set_button_stage_2", 1 }, { "set_button_stage_0", 1 } } },
        { "gogo change", 0, 3, 1, 1, 2, true, "ma_stage_gogo_quroquro_change/1_2",
            { { "set_button_stage_2", 1 }, { "set_button_stage_1", 1 }, { "set_button_stage_0", 1 } } },
        { "to three event", 1, 3, 1, 2, 3, false, "ma_stage_change/2_3ev",
            { { "set_button_stage_3ev", 1 }, { "set_button_stage_2", 1 }, { "set_button_stage_0", 1 } } },
        { "to four", 0, 3, 1, 3, 4, false, "ma_stage_change_2/3_4",
            { { "set_button_stage_h_0", 2 }, { "set_button_stage_h_3", 2 }, { "set_button_stage_h_4_high", 2 } } },
        { "to four event", 1, 3, 1, 3, 4, false, "ma_stage_change_2/3ev_4",
            { { "set_button_stage_h_0", 2 }, { "set_button_stage_h_3ev", 2 }, { "set_button_stage_h_4_high", 2 } } },
        { "to five", 0, 3, 1, 4, 5, false, "ma_stage_change_2/4_4",
            { { "set_button_stage_r_0", 3 }, { "set_button_stage_r_4_high", 3 },
                { "set_button_stage_r_4_rainbow", 3 } } },
        { "high look", 0, 4, 1, 3, 3, false, "ma_stage_change_2/change_h",
            { { "set_button_stage_0", 1 }, { "set_button_stage_3", 1 }, { "set_button_stage_h_3", 2 } } },
        { "high look event", 1, 4, 1, 3, 3, false, "ma_stage_change_2/change_ev",
            { { "set_button_stage_0", 1 }, { "set_button_stage_3ev", 1 }, { "set_button_stage_h_3ev", 2 } } },
        { "rainbow look", 0, 5, 1, 4, 5, false, "ma_stage_change_2/change_r",
            { { "set_button_stage_h_0", 2 }, { "set_button_stage_h_4_high", 2 }, { "set_button_stage_r_4_high", 3 } } },
        { "unknown type", 0, 9, 1, 1, 1, false, "", {} },
    };
    for (const AnimeCase& c : cases) {
        // The map type is fixed when the map is made, so each row needs its own map.
        TestMap* map = makeMap(c.mapType);
        Parts parts;
        // The parts map is an out parameter filled by this call, so its comparison has to come
        // afterwards. The label names the failing row, which a loop would otherwise hide.
        EXPECT_EQ(map->getStageButtonAnime(c.type, c.kind, parts, c.flagsShown, c.flagsNow, c.gogo), c.anime)
            << c.label;
        EXPECT_EQ(parts, c.parts) << c.label;
        map->removeFromParent();
    }
}

// One win of flags. The counts select the change animation and its sound; the resting key is
// checked once that animation has ended.
struct FlagGetCase {
    int before;
    int now;
    const char* change;
    int sound;
    const char* rest;
};

// A win is the gap between two stores: the play mode holds the count from before the play and the
// map's flags hold the present one. With 1 and 3, the button starts at rest, switches to "1_3"
// with sound 50, and ends on the look of three flags.
TEST_F(StageButtonTest, WonFlagsPlayTheChangeThenRestOnTheNewLook)
{
    // flags before the play, flags now, change animation, sound, resting animation afterwards
    const FlagGetCase cases[] = {
        { 1, 3, "ma_stage_change/1_3", 50, "button_stage/button_stage_3" },
        { 0, 1, "ma_stage_change/0_1", 50, "button_stage/button_stage_1" },
        { 3, 4, "ma_stage_change_2/3_4", 51, "button_stage_2/button_stage_h_4_high" },
        { 4, 5, "ma_stage_change_2/4_4", 51, "button_stage_2/button_stage_r_4_rainbow" },
    };
    // The change has to run over several frames here; the test of steps that complete at once does
    // without entering a scene.
    enterScene();
    for (const FlagGetCase& c : cases) {
        // The sound check compares the entire list, so calls left from the row before would fail
        // this one.
        sounds.calls.clear();
        playModes.stars[5] = c.before;
        game().setPlayMode(GameData::kNormalMode);
        game().setCurrentStageId(5);
        TestMap* map = makeMap(0, CREATE_DEFAULT);
        map->flags[5] = c.now;
        anim::Player* button = map->makeStageButton(5, false);
        map->addChild(button);
        Parts unused;
        // Until the play starts, the button must still show the ordinary type 0 look, not the
        // change.
        EXPECT_EQ(button->getPlayAnimeKey(), map->getStageButtonAnime(0, 1, unused, c.before, c.now, false));
        int done = 0;
        map->playStageButtonStarGet(5, [&done] { ++done; });
        EXPECT_EQ(button->getPlayAnimeKey(), c.change);
        EXPECT_EQ(sounds.calls, std::vector<std::string>({ "se " + std::to_string(c.sound) }));
        // The animation has started but not ended, so the continuation must still be waiting.
        EXPECT_EQ(done, 0);
        // Twelve frames are enough for each of the four changes to finish and for the button to
        // return to rest.
        stepFrames(12);
        EXPECT_EQ(done, 1) << c.change;
        EXPECT_EQ(button->getPlayAnimeKey(), c.rest);
        stepFrames(12);
        EXPECT_EQ(done, 1) << "the continuation runs once";
        map->removeFromParent();
    }
}

// A caller that chains steps would stall if a step with nothing to play dropped its continuation.
// All three calls must therefore run it before they return, and no frame is stepped here.
TEST_F(StageButtonTest, StepsThatCannotPlayCompleteAtOnce)
{
    game().setCurrentStageId(5);
    // The same count as in the map's flags below, so the gap between them is zero.
    playModes.stars[5] = 2;
    TestMap* map = makeMap(0, CREATE_DEFAULT);
    map->flags[5] = 2;
    map->addChild(map->makeStageButton(5, false));
    int done = 0;
    // No flags won, no player for the stage, and an animation the project lacks.
    map->playStageButtonStarGet(5, [&done] { ++done; });
    map->playStageButton(99, MapBaseWnd::STAGE_ANIME_OPEN, 1, [&done] { ++done; });
    // Type 9 is the unknown type of the look table, for which the animation key is empty.
    map->playStageButton(5, 9, 1, [&done] { ++done; });
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(sounds.calls.empty());
}

// Follows one unlock through its three stages: the resting key, the opening with sound 4, and the
// resting key again.
TEST_F(StageButtonTest, UnlockPlaysTheOpeningWithItsSoundThenRestsOpen)
{
    enterScene();
    TestMap* map = makeMap();
    map->kinds[8] = 0;
    anim::Player* button = map->makeStageButton(8, false);
    map->addChild(button);
    EXPECT_EQ(button->getPlayAnimeKey(), "button_stage/button_stage_0");
    std::vector<std::string> order;
    // The callback records the key at the moment it runs, which makes the order of continuation
    // and look change visible afterwards.
    map->playStageButtonUnlock(8, [&order, button] { order.push_back(button->getPlayAnimeKey()); });
    EXPECT_EQ(button->getPlayAnimeKey(), "ma_stage_open/ma_stage_open");
    EXPECT_EQ(sounds.calls, std::vector<std::string>({ "se 4" }));
    stepFrames(12);
    // The continuation runs before the button turns to its open look.
    EXPECT_EQ(order, std::vector<std::string>({ "ma_stage_open/ma_stage_open" }));
    // This key is the same as before the unlock, so the check for the opening in between is what
    // proves that something played.
    EXPECT_EQ(button->getPlayAnimeKey(), "button_stage/button_stage_0");
}

// Each digit count has its own set of number parts. For 42 the two parts of set 2 must show,
// num_2digit_1 with a 2 and num_2digit_2 with a 4, while the parts of sets 1, 3 and 4 stay hidden.
TEST_F(StageButtonTest, StageNumbersUseTheirDigitSetWithTheOnesDigitFirst)
{
    const std::pair<int, std::vector<int>> cases[]
        = { { 7, { 7 } }, { 42, { 2, 4 } }, { 105, { 5, 0, 1 } }, { 2024, { 4, 2, 0, 2 } } };
    TestMap* map = makeMap();
    int stage = 1;
    for (const auto& [number, digits] : cases) {
        // The row must be in place before the button is made, because its first value is the
        // number the button shows.
        session.rows[stage] = { number, 1 };
        anim::Player* button = map->makeStageButton(stage, false);
        map->addChild(button);
        anim::Player* part = button->getPartPlayer("button_stage_0");
        ASSERT_NE(part, nullptr);
        const int count = static_cast<int>(digits.size());
        for (int set = 1; set <= 4; ++set) {
            for (int i = 1; i <= set; ++i) {
                const std::string name = "num_" + std::to_string(set) + "digit_" + std::to_string(i);
                EXPECT_EQ(partShown(part, name), set == count) << number << " " << name;
                // A part of another set is hidden, so there is no digit to compare.
                if (set != count)
                    continue;
                // Parts count from 1 and the digit list from 0, hence i - 1.
                const anim::CellEntry* cell = anim::Player::findCell(
                    "ma_common", "ma_num_map", "ma_button_num_on_" + std::to_string(digits[i - 1]));
                ASSERT_NE(cell, nullptr);
                // The left edge of the texture rectangle tells which digit cell the sprite shows.
                EXPECT_EQ(part->getPart(name)->getTextureRect().origin.x, cell->rect.origin.x) << number << " " << name;
            }
        }
        ++stage;
    }
}

// The last unlocked map id is the limit: stage 5 lies on 100002 itself and is usable, stage 6 on
// 100003 is not.
TEST_F(StageButtonTest, DinnerStagesOpenWithTheirArea)
{
    state->getDinnerInfo()->setLastUnlockedMapId(100002);
    session.rows[5] = { 5, 100002 };
    session.rows[6] = { 6, 100003 };
    TestMap* map = makeMap(GameData::kDinnerMode);
    // stage, its number part usable
    const std::pair<int, bool> cases[] = { { 5, true }, { 6, false } };
    for (const auto& [stage, open] : cases) {
        // In the resting rows of the look table kind 2 leads to a "button_stage_2" project; here
        // both stages must stay on "button_stage_0".
        map->kinds[stage] = 2;
        anim::Player* button = map->makeStageButton(stage, false);
        map->addChild(button);
        EXPECT_EQ(button->getPlayAnimeKey(), "button_stage/button_stage_0") << stage;
        // Both stages share one animation, so the enabled state is what tells them apart.
        EXPECT_EQ(button->getPart("button_stage_0")->isButtonEnabled(), open) << stage;
    }
}

// A scroll view whose drag mark the test sets.
class DragView : public engine::extension::ScrollView {
public:
    static DragView* create()
    {
        auto* view = new DragView();
        // A view that fails to initialise has not been handed to the autorelease pool yet, so it
        // is deleted by hand.
        if (!view->initWithViewSize(engine::Size(750, 1334))) {
            delete view;
            return nullptr;
        }
        // From here the pool holds the creating reference; the view lives on because the test adds
        // it to the map.
        view->autorelease();
        return view;
    }
    void setDragged(bool dragged) { _touchMoved = dragged; }
};

// Three touches on the same sprite, with one condition changed at a time. The first two must leave
// the dialog list empty, so the single entry at the end can only come from the third.
TEST_F(StageButtonTest, TapsOpenTheStageOnlyWhenActiveAndNotDragged)
{
    enterTouchScene();
    session.rows[3] = { 3, 1 };
    TestMap* map = makeMap();
    DragView* view = DragView::create();
    map->addChild(view);
    // Adding the view as a child is not enough; the map is also given it as its scroll view.
    map->scrollView = view;
    anim::Player* button = map->makeStageButton(3, false);
    // In the middle of the screen, where a finger reaches it.
    button->setPosition(375, 667);
    map->addChild(button);
    anim::Player* part = button->getPartPlayer("button_stage_0");
    ASSERT_NE(part, nullptr);
    anim::CustomSprite* hit = button->getPart("button_stage_0");
    ASSERT_NE(hit, nullptr);

    map->setActive(false);
    touchPart(hit);
    EXPECT_TRUE(dialogs.opened.empty()) << "inactive";
    // Active again, so that the drag mark is the one thing left to stop the next touch.
    map->setActive(true);
    view->setDragged(true);
    touchPart(hit);
    EXPECT_TRUE(dialogs.opened.empty()) << "dragged";
    view->setDragged(false);
    touchPart(hit);
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].stageId, 3);
    EXPECT_EQ(dialogs.opened[0].kind, maprole::StageDialogKind::Plain);
}

} // namespace
} // namespace maptest

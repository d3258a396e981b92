// Shared builders: set animation types by layout row, gacha-item icon kinds, companion-set parts.
#include "game/ui/UIManager.h"

#include "anim/CustomSprite.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/NumberSpriteCell.h"

#include "game/ui/UiFrameRoles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace {

// Checks what the UI helpers leave behind, mostly by reading player parts back after a call. The
// set-type cases run as a table through one parameterised test, and the icon test passes null
// players to show which answers need none. The companion and fest tests build a small JSON
// project, register it, play an animation, call the helper, update the player and only then read
// part visibility and positions. The helpers are reached through one shared instance, and the
// character book is also registered globally, so the companion test must unregister it before it
// ends.
struct SetTypesCase {
    int table;
    int row;
    std::array<int, 3> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SetTypesCase; without it a failing case would print as raw bytes.
void PrintTo(const SetTypesCase& c, std::ostream* out)
{
    *out << "table " << c.table << ", row " << c.row;
}

class SetAnimeTypesTest : public ::testing::TestWithParam<SetTypesCase> { };

TEST_P(SetAnimeTypesTest, EachMemberTakesTheEntryItsRowNames)
{
    const SetTypesCase& c = GetParam();
    UIManager* ui = UIManager::getInstance();
    // No expected triple contains -1, so a member the helper leaves unwritten fails the
    // comparison.
    int a = -1, b = -1, d = -1;
    switch (c.table) {
    case 1:
        ui->getSetAnimeTypes1(c.row, a, b, d);
        break;
    case 2:
        ui->getSetAnimeTypes2(c.row, a, b, d);
        break;
    case 3:
        ui->getSetAnimeTypes3(c.row, a, b, d);
        break;
    case 4:
        ui->getSetAnimeTypes4(c.row, a, b, d);
        break;
    // Table 5 arrives here, and so would any number without its own case.
    default:
        ui->getSetAnimeTypes5(c.row, a, b, d);
        break;
    }
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array<int, 3> { a, b, d }), c.expected);
}

// Rows 0, 7 and -1 of table 2 expect the same triple, which pins the result for a negative row as
// well.
INSTANTIATE_TEST_SUITE_P(Tables, SetAnimeTypesTest,
    ::testing::Values(
        // table, layout row, the three members
        SetTypesCase { 2, 0, { 40, 41, 41 } }, SetTypesCase { 2, 7, { 40, 41, 41 } },
        SetTypesCase { 2, -1, { 40, 41, 41 } }, SetTypesCase { 1, 1, { 37, 37, 36 } },
        SetTypesCase { 3, 2, { 34, 34, 34 } }, SetTypesCase { 4, 3, { 30, 30, 30 } },
        SetTypesCase { 5, 0, { 43, 44, 44 } }));

TEST(UIManagerIcons, KnownKindsAnswerTrueEvenWithoutAPlayer)
{
    UIManager* ui = UIManager::getInstance();
    // The result depends on the kind and not on whether there was a player to draw on, so a null
    // player still gives true here.
    for (int kind : { 11, 12, 13, 21, 22, 23, 31, 32, 33, 101, 102 })
        EXPECT_TRUE(ui->setGachaItemIcon(nullptr, "icon", kind)) << kind;
    // These values sit just outside the accepted groups: 14 follows 13, 34 follows 33, and 100 and
    // 103 enclose 101 and 102.
    for (int kind : { 0, 14, 34, 100, 103 })
        EXPECT_FALSE(ui->setGachaItemIcon(nullptr, "icon", kind)) << kind;
    EXPECT_EQ(ui->setOtomoSetIcons(nullptr, 5), nullptr);
}

class CompanionBook final : public uirole::CharacterBook {
public:
    // Character 7 has set 3; any other id gives 0, which the test uses for the fallback to the
    // first part.
    int getCompanionSetNumber(int quroId) const override { return quroId == 7 ? 3 : 0; }
};

class CompanionSetTest : public uitest::WindowTest { };

TEST_F(CompanionSetTest, ShowsTheCharactersSetPartOrTheFirst)
{
    const char* json = R"({"packs": [
      {"name": "mark", "parts": [{"name": "root"}], "animations": [{"name": "m", "frames": 1}]},
      {"name": "p", "parts": [{"name": "root"},
        {"name": "otomoset_ro_1", "type": 3, "instance": "mark/m"}, {"name": "otomoset_ro_2", "type": 3, "instance": "mark/m"},
        {"name": "otomoset_ro_3", "type": 3, "instance": "mark/m"}, {"name": "otomoset_ro_4", "type": 3, "instance": "mark/m"}],
       "animations": [{"name": "a", "frames": 2}]}]})";
    ASSERT_EQ(registry()->addData(project("ui_otomo", json)), "ui_otomo");
    CompanionBook book;
    // The role keeps a pointer to a local object. The checks after this point are EXPECTs, which
    // don't leave the function, so a failed one still reaches the call that clears the pointer.
    uirole::setCharacterBook(&book);
    anim::Player* p = player("ui_otomo");
    p->play("p/a", 0, 0);
    // Steps the player one frame, then joins the numbers of the visible parts. "3" therefore
    // proves that part 3 is shown and the other three are not; two visible parts would give a
    // string such as "13". A part that can't be found counts as hidden.
    auto shown = [&] {
        p->update(1.0f / 30);
        std::string names;
        for (int i = 1; i <= 4; ++i) {
            anim::PartStateInfo state;
            const std::string name = "otomoset_ro_" + std::to_string(i);
            if (p->getPartState(state, name) && state.visible)
                names += std::to_string(i);
        }
        return names;
    };
    EXPECT_NE(UIManager::getInstance()->setOtomoSetIcons(p, 7), nullptr);
    EXPECT_EQ(shown(), "3");
    UIManager::getInstance()->setOtomoSetIcons(p, 8);
    // The second call uses the same player, so part 3 from the first call must also have been
    // hidden again.
    EXPECT_EQ(shown(), "1");
    uirole::setCharacterBook(nullptr);
}

// The fest score-bonus bar: level parts, the time within the level at its marker, the effects and
// the gauge, from one project laid out as the fest stage menu is.
std::string festBonusProject()
{
    std::string parts = R"({"name": "root"}, {"name": "eff_score-bonus_all", "type": 3, "instance": "eff/e"},
        {"name": "eff_score-bonus_point", "type": 3, "instance": "eff/e"}, {"name": "ui_fes_txt_s-bonus_none"},
        {"name": "ui_fes_txt_s-bonus_act"}, {"name": "ui_fes_s-bonus_bar"})";
    // Adds four parts per level, with the level as suffix. Each piece starts with a comma because
    // the list already holds the fixed parts.
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        parts += R"(, {"name": "ui_fes_s-bonus_act_)" + n + R"("}, {"name": "ui_fes_s-bonus_num_a_)" + n
            + R"("}, {"name": "ui_fes_s-bonus_bar_mask_)" + n + R"("}, {"name": "set_scoreup-bonus_time_)" + n
            + R"(", "type": 3, "instance": "time/t"})";
    }
    // The instances nest: a time part in the bar plays time/t, whose num_time_1 part plays num/n
    // with the three digit parts. The test walks this same chain to reach the number.
    return R"({"cellMaps": [{"name": "ui_fes_bonus", "image": "b.png",
        "shape": {"width": 64, "height": 16, "color": [200, 40, 40, 255]},
        "cells": [{"name": "ui_fes_s-bonus_bar", "w": 64, "h": 8}, {"name": "ui_fes_s-bonus_bar_mask", "y": 8, "w": 64, "h": 8}]}],
      "packs": [
        {"name": "eff", "parts": [{"name": "root"}], "animations": [{"name": "e", "frames": 4}]},
        {"name": "num", "parts": [{"name": "root"}, {"name": "ui_num_w_time_1"}, {"name": "ui_num_w_time_2"},
           {"name": "ui_num_w_time_3"}], "animations": [{"name": "n", "frames": 2}]},
        {"name": "time", "parts": [{"name": "root"}, {"name": "num_time_1", "type": 3, "instance": "num/n"}],
         "animations": [{"name": "t", "frames": 2}]},
        {"name": "bar", "parts": [)"
        + parts + R"(], "animations": [{"name": "a", "frames": 2,
          "initial": {"ui_fes_s-bonus_bar": {"cell": "ui_fes_bonus/ui_fes_s-bonus_bar"}}}]}]})";
}

class FestBonusTest : public uitest::WindowTest { };

TEST_F(FestBonusTest, LevelMarkerTimeEffectsAndGauge)
{
    ASSERT_EQ(registry()->addData(project("ui_menu_stage_02_fes", festBonusProject())), "ui_menu_stage_02_fes");
    struct Case {
        int seconds;
        bool effect;
        int level;
        // The expected offsets equal the shown time in seconds times 102 / 360, cut to a whole
        // number: 3:00 is 180 s and gives 51, 5:07 is 307 s and gives 86.98, so 86.
        int marker; // x offset of the level's time part
        int shown; // m:ss as digits
        // Total seconds over 2400: 900 gives 0.375 and 2400 fills the gauge.
        float gauge;
        const char* effectPart; // shown effect, or null
        int pointX;
    };
    // With the effect requested, a partly filled gauge expects the point effect and a full one the
    // "all" effect; without the request neither shows. The point moves right as the gauge grows,
    // from -254 at 307 seconds to -85 at 900.
    const Case cases[] = {
        { 0, false, 0, 0, 0, 0.0f, nullptr, 0 },
        { 900, true, 2, 51, 300, 0.375f, "eff_score-bonus_point", -85 },
        { 307, true, 1, 86, 507, 307.0f / 2400, "eff_score-bonus_point", -254 },
        { 2160, false, 4, 102, 600, 0.9f, nullptr, 0 },
        { 2400, true, 5, 68, 400, 1.0f, "eff_score-bonus_all", 0 },
    };
    anim::Player* p = player("ui_menu_stage_02_fes");
    p->play("bar/a", 0, 0);
    auto visible = [&](const std::string& part) {
        anim::PartStateInfo info;
        return p->getPartState(info, part) && info.visible;
    };
    // The cases share one player, so anything left visible from the previous level fails the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        UIManager::getInstance()->setFestScoreBonus(p, c.seconds, c.effect);
        // Holds the animation at frame 0 and updates with no elapsed time, so the states are read
        // at the same frame in every case.
        p->pauseAtFrame(0);
        p->update(0);
        EXPECT_EQ(UIManager::getFestBonusLevel(c.seconds), c.level);
        EXPECT_EQ(visible("ui_fes_txt_s-bonus_none"), c.seconds < 1);
        EXPECT_EQ(visible("ui_fes_txt_s-bonus_act"), c.seconds > 0);
        for (int i = 1; i <= 5; ++i) {
            const std::string n = std::to_string(i);
            EXPECT_EQ(visible("ui_fes_s-bonus_act_" + n), i == c.level) << i;
            EXPECT_EQ(visible("set_scoreup-bonus_time_" + n), i == c.level) << i;
            // The numbered mask parts stay hidden at every level, including the current one.
            EXPECT_FALSE(visible("ui_fes_s-bonus_bar_mask_" + n)) << i;
        }
        // The null test must come first, since building a std::string from a null pointer is
        // undefined.
        EXPECT_EQ(visible("eff_score-bonus_all"), c.effectPart && std::string(c.effectPart) == "eff_score-bonus_all");
        EXPECT_EQ(
            visible("eff_score-bonus_point"), c.effectPart && std::string(c.effectPart) == "eff_score-bonus_point");
        if (c.effectPart && std::string(c.effectPart) == "eff_score-bonus_point") {
            EXPECT_FLOAT_EQ(p->getPart("eff_score-bonus_point")->getPositionX(), static_cast<float>(c.pointX));
        }
        if (c.level > 0) {
            const std::string timePart = "set_scoreup-bonus_time_" + std::to_string(c.level);
            EXPECT_FLOAT_EQ(p->getPart(timePart)->getPositionX(), static_cast<float>(c.marker));
            anim::Player* digits = p->getPartPlayer(timePart)->getPartPlayer("num_time_1");
            auto* number = dynamic_cast<NumberSpriteCell*>(digits->getChildByName("NumberSprite"));
            ASSERT_NE(number, nullptr);
            // The time is stored as one decimal number, minutes times 100 plus seconds: 5:07
            // becomes 507.
            EXPECT_EQ(number->getTargetValue(), c.shown);
            EXPECT_EQ(number->minDigits, 3);
        }
        anim::CustomSprite* bar = p->getPart("ui_fes_s-bonus_bar");
        // The count is checked in every pass, so a helper that added a new gauge per call would
        // fail at the second case.
        ASSERT_EQ(bar->getChildrenCount(), 1); // one gauge, reused
        auto* gauge = dynamic_cast<GaugeSprite*>(bar->getChildByName("gauge"));
        ASSERT_NE(gauge, nullptr);
        EXPECT_FLOAT_EQ(gauge->getRate(), c.gauge);
    }
    UIManager::getInstance()->setFestScoreBonus(nullptr, 900, true); // no player: nothing
}

} // namespace

// What the skill cut-in's drawing commands show for a skill's result: the moving effect's steps,
// the chain's pieces and the coin digits, including the results the art has no drawing for.
#include "game/puzzle/screen/SkillEffectPlan.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using skilleffect::ChainPiece;
using skilleffect::MoveStep;

// Sides between result cells i and j, as a board would answer them; pairs not listed touch not.
std::function<int(int, int)> sides(std::map<std::pair<int, int>, int> table)
{
    return [table](int from, int to) {
        const auto found = table.find({ from, to });
        return found != table.end() ? found->second : 0;
    };
}

TEST(SkillEffectPlanTest, MovingEffectStepsByCommandAndCells)
{
    const std::string e = "sk_0007_effect/";
    const struct Case {
        const char* name;
        int command;
        int cells;
        std::map<std::pair<int, int>, int> sides;
        bool drawn;
        std::string first;
        std::vector<MoveStep> steps;
    } cases[] = {
        { "21 on one cell fades in and out in place", 21, 1, {}, true, e + "effect",
            { { "", -1, true, false }, { "", -1, false, true } } },
        { "31 on one cell plays up in place", 31, 1, {}, true, e + "up",
            { { "", -1, true, false }, { "", -1, false, true } } },
        { "31 on two cells fades in moving, then fades out on the second", 31, 2, { { { 0, 1 }, 3 } }, true, "",
            { { e + "down_right", 1, true, false }, { "", 1, false, true } } },
        { "21 keeps one animation over three cells", 21, 3, { { { 0, 1 }, 1 }, { { 1, 2 }, 1 } }, true, e + "effect",
            { { "", 1, true, false }, { "", 2, false, true }, { "", 2, false, true } } },
        { "31 turns per step; a step to a cell that does not touch keeps its animation", 31, 4,
            { { { 0, 1 }, 1 }, { { 1, 2 }, 2 } }, true, "",
            { { e + "up", 1, true, false }, { e + "up_right", 2, false, false }, { "", 3, false, true },
                { "", 3, false, true } } },
        { "no cells", 21, 0, {}, false, "", {} },
        { "another command", 41, 2, { { { 0, 1 }, 1 } }, false, "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const skilleffect::MovePlan plan = skilleffect::planMovingEffect("sk_0007", c.command, c.cells, sides(c.sides));
        EXPECT_EQ(plan.drawn, c.drawn);
        EXPECT_EQ(plan.firstAnime, c.first);
        ASSERT_EQ(plan.steps.size(), c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(plan.steps[i].anime, c.steps[i].anime) << i;
            EXPECT_EQ(plan.steps[i].target, c.steps[i].target) << i;
            EXPECT_EQ(plan.steps[i].fadeIn, c.steps[i].fadeIn) << i;
            EXPECT_EQ(plan.steps[i].fadeOut, c.steps[i].fadeOut) << i;
        }
    }
}

TEST(SkillEffectPlanTest, ChainPiecesOverTouchingCells)
{
    // Three cells going up: the middle one's previous cell lies down (4), its next up (1).
    const std::vector<ChainPiece> up = skilleffect::planChainEffect(
        "sk_0007", 3, 5, sides({ { { 0, 1 }, 1 }, { { 1, 0 }, 4 }, { { 1, 2 }, 1 }, { { 2, 1 }, 4 } }));
    const std::vector<ChainPiece> expected = {
        { 0, "sk_0007_eff_3/up", 0, 0 },
        { 0, "sk_0007_eff_4/begin_up", 3, 0 },
        { 1, "sk_0007_eff_3/up", 0, 5 },
        { 1, "sk_0007_eff_4/up_down", 1, 5 },
        { 2, "sk_0007_eff_3/end", 0, 10 },
        { 2, "sk_0007_eff_4/end_up", 2, 10 },
    };
    ASSERT_EQ(up.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(up[i].cell, expected[i].cell) << i;
        EXPECT_EQ(up[i].anime, expected[i].anime) << i;
        EXPECT_EQ(up[i].layer, expected[i].layer) << i;
        EXPECT_EQ(up[i].delayFrames, expected[i].delayFrames) << i;
    }

    // The connector names the smaller side first whichever way the chain runs; a negative step
    // draws every piece at once.
    const std::vector<ChainPiece> bend = skilleffect::planChainEffect(
        "sk_0007", 3, -3, sides({ { { 0, 1 }, 6 }, { { 1, 0 }, 3 }, { { 1, 2 }, 2 }, { { 2, 1 }, 5 } }));
    ASSERT_EQ(bend.size(), 6u);
    EXPECT_EQ(bend[3].anime, "sk_0007_eff_4/up_right_down_right");
    EXPECT_EQ(bend[5].anime, "sk_0007_eff_4/end_up_right");
    for (const ChainPiece& piece : bend)
        EXPECT_EQ(piece.delayFrames, 0);

    // Nothing to draw: one cell, or two consecutive cells that do not touch.
    EXPECT_TRUE(skilleffect::planChainEffect("sk_0007", 1, 5, sides({})).empty());
    EXPECT_TRUE(skilleffect::planChainEffect("sk_0007", 0, 5, sides({})).empty());
    EXPECT_TRUE(skilleffect::planChainEffect("sk_0007", 3, 5, sides({ { { 0, 1 }, 1 }, { { 1, 0 }, 4 } })).empty());
    EXPECT_TRUE(skilleffect::planChainEffect("sk_0007", 2, 5, sides({ { { 0, 1 }, 7 }, { { 1, 0 }, 4 } })).empty());
}

TEST(SkillEffectPlanTest, CoinDigitsFromTheUnitsUpwards)
{
    using Cells = std::vector<std::pair<std::string, std::string>>;
    const struct {
        int coins;
        std::string anime;
        Cells cells;
    } cases[] = {
        { 7, "sk_num_coin_3/num_1digit", { { "ski_0009_9", "ski_coin_7" } } },
        { 12, "sk_num_coin_3/num_2digit", { { "ski_0009_10", "ski_coin_2" }, { "ski_0009_9", "ski_coin_1" } } },
        // Four digits: the top one keeps the animation's own cell.
        { 1234, "sk_num_coin_3/num_4digit",
            { { "ski_0009_12", "ski_coin_4" }, { "ski_0009_11", "ski_coin_3" }, { "ski_0009_10", "ski_coin_2" } } },
        { 1000, "sk_num_coin_3/num_4digit",
            { { "ski_0009_12", "ski_coin_0" }, { "ski_0009_11", "ski_coin_0" }, { "ski_0009_10", "ski_coin_0" } } },
        { 2147483647, "sk_num_coin_3/num_10digit",
            { { "ski_0009_18", "ski_coin_7" }, { "ski_0009_17", "ski_coin_4" }, { "ski_0009_16", "ski_coin_6" } } },
        // No coins: no digit count exists, nothing is shown.
        { 0, "", {} },
        { -40, "", {} },
    };
    for (const auto& c : cases) {
        const skilleffect::CoinDigits digits = skilleffect::planCoinDigits(c.coins);
        EXPECT_EQ(digits.anime, c.anime) << c.coins;
        EXPECT_EQ(digits.cells, c.cells) << c.coins;
    }
}

} // namespace

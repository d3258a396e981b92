// The animated number cell of the score pop-ups: each type's animation, cap and digit cells,
// the group-size classes, the bonus digits and the push away from the screen's edges.
#include "game/puzzle/screen/PuzzleScoreAnime.h"

#include "engine/core/CCAutoreleasePool.h"

#include <gtest/gtest.h>

namespace {

// Plays scores and bonuses on one ScoreNumberSpriteCell and reads back the animation name, the
// cell put on each named part and the position. No window or scene is needed, because the part map
// is filled as soon as a play call returns. The tests reuse the same cell for several calls in a
// row, so they also show what a later call does to the digits and the position left by an earlier
// one.
class ScoreNumberSpriteCellTest : public testing::Test {
protected:
    void SetUp() override
    {
        cell = ScoreNumberSpriteCell::create();
        ASSERT_NE(cell, nullptr);
        // create() hands out an autoreleased object, so the test takes its own reference. TearDown
        // gives it back and then empties the pool, which drops the other one.
        cell->retain();
    }
    void TearDown() override
    {
        cell->release();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // A part that was never set and a part set to an empty name both read as "", so an expected ""
    // means that no digit is shown there.
    std::string shown(const std::string& part) const
    {
        const auto it = cell->getPartCells().find(part);
        return it == cell->getPartCells().end() ? "" : it->second;
    }
    ScoreNumberSpriteCell* cell = nullptr;
};

TEST_F(ScoreNumberSpriteCellTest, EachTypeCapsItsNumberAndShowsItsDigitCells)
{
    // The cap shows in the digits: type 0 turns 123456 into five digits ending in 9, and type 8
    // turns 12345678 into seven ending in 9. The number in the cell names follows the group's size
    // class for types 0, 4, 8 and 9: a count of 10 gives class 4 and ef_del_num_4_0, while 25
    // gives class 7.
    const struct {
        int type;
        int value;
        int count;
        const char* animation;
        const char* units; // the dummy part of the units digit and its cell
        const char* unitsCell;
        const char* extraPart;
        const char* extraCell;
    } cases[] = {
        { 0, 123456, 1, "ef_num_normal/ef_num_5digit", "ef_del_num_dummy_5digit_1", "ef_del_num_1_9", nullptr,
            nullptr },
        { 2, 42, 1, "ef_num_normal/ef_num_2digit", "ef_del_num_dummy_2digit_1", "ef_del_num_damage_2", nullptr,
            nullptr },
        { 4, 1250, 10, "ef_num_add/ef_num_add_4digit", "ef_del_num_dummy_4digit_1", "ef_del_num_4_0",
            "ef_del_num_dummy_comma", "ef_del_num_4_comma" },
        { 8, 12345678, 25, "ef_num_all/ef_num_all_7digit", "ef_del_num_dummy_7digit_1", "ef_del_num_7_9",
            "ef_del_txt_2", "ef_del_txt_7" },
        { 9, 305, 2, "ef_num_all/ef_num_all_3digit_s", "ef_del_num_dummy_3digit_1", "ef_del_num_1_5", nullptr,
            nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        cell->playScore(c.type, c.value, c.count, nullptr);
        EXPECT_EQ(cell->getAnimation(), c.animation);
        EXPECT_EQ(shown(c.units), c.unitsCell);
        // Rows without an extra part leave it unchecked; they don't claim that it is absent.
        if (c.extraPart != nullptr) {
            EXPECT_EQ(shown(c.extraPart), c.extraCell);
        }
    }
    // Digits are counted from the right: 1250 shows 0, 5, 2, 1 on positions 1-4.
    cell->playScore(4, 1250, 10, nullptr);
    EXPECT_EQ(shown("ef_del_num_w_4digit_4"), "ef_del_num_w_1");
    EXPECT_EQ(shown("ef_del_num_w_4digit_2"), "ef_del_num_w_5");
}

TEST_F(ScoreNumberSpriteCellTest, TypeWithoutStyleAndNumbersWithoutDigits)
{
    int ended = 0;
    cell->playScore(5, 100, 1, [&ended] { ++ended; });
    // The end callback has already run when playScore returns, so a caller waiting for the end is
    // not left hanging by a type without a style.
    EXPECT_EQ(ended, 1) << "an unknown type ends at once";
    EXPECT_TRUE(cell->getPartCells().empty());
    cell->playScore(0, 0, 1, nullptr);
    EXPECT_TRUE(cell->getPartCells().empty()) << "0 has no digits";
    // Zero and negative numbers count as having no digits, so no digit cell is chosen for them.
    EXPECT_EQ(ScoreNumberSpriteCell::digitCount(-7), 0);
    EXPECT_EQ(ScoreNumberSpriteCell::digitCount(1000), 4);
}

TEST_F(ScoreNumberSpriteCellTest, SizeClassesOfAGroup)
{
    // Both sides of each class boundary are listed, such as 2 and 3 or 19 and 20. A count of 0
    // falls into the lowest class and the highest has no upper end.
    const std::pair<int, int> cases[] = { { 0, 1 }, { 2, 1 }, { 3, 2 }, { 6, 2 }, { 7, 3 }, { 8, 3 }, { 9, 4 },
        { 11, 4 }, { 12, 5 }, { 14, 5 }, { 15, 6 }, { 19, 6 }, { 20, 7 }, { 400, 7 } };
    for (const auto& [count, size] : cases)
        EXPECT_EQ(ScoreNumberSpriteCell::sizeClass(count), size) << count;
}

TEST_F(ScoreNumberSpriteCellTest, BonusDigitsHideThePositionsPastTheNumber)
{
    cell->playDrumBonus(120);
    EXPECT_EQ(shown("ef_del_num_dummy_2digit_3"), "ef_del_num_drum_1");
    EXPECT_EQ(shown("ef_del_num_dummy_2digit_1"), "ef_del_num_drum_0");
    // The same cell showed 120 just before, with a digit on position 2. A one-digit combo has to
    // blank that position, or the old digit would stay beside the 7.
    cell->playCombo(7);
    EXPECT_EQ(shown("ef_del_num_dummy_2digit_1"), "ef_del_num_combo_7");
    EXPECT_EQ(shown("ef_del_num_dummy_2digit_2"), "");
    cell->playQurokoroBonus(12);
    EXPECT_EQ(shown("ef_del_txt_bonus"), "ef_del_txt_bonus_5");
    EXPECT_EQ(shown("ef_del_num_dummy_2digit_2"), "ef_del_num_5_1");
    // Follows a shown 12, so position 1 has to be emptied and not merely left alone.
    cell->setBonusCount(0);
    EXPECT_EQ(shown("ef_del_num_dummy_2digit_1"), "") << "0 hides every position";
}

TEST_F(ScoreNumberSpriteCellTest, CellsAtTheEdgeArePushedInAndShiftedAnewWhenRedrawn)
{
    const struct {
        float x;
        int digits;
        float after;
    } cases[] = { { -316, 4, -316 + 40 }, { 316, 4, 316 - 40 }, { 100, 4, 100 }, { -315, 5, -315 } };
    for (const auto& c : cases) {
        // A new cell for each row, since a cell remembers its place before a push and would carry
        // it into the next row.
        ScoreNumberSpriteCell* fresh = ScoreNumberSpriteCell::create();
        fresh->setPositionX(c.x);
        // The push grows with the number's width: 4 digits give 4 * 30 - 80 = 40. The limit itself
        // counts as the edge, so 316 is pushed while -315 stays put even with 5 digits.
        auto rule = [](int d) { return static_cast<float>(d * 30 - 80); };
        fresh->shiftAtEdge(316, c.digits, rule, rule);
        EXPECT_FLOAT_EQ(fresh->getPositionX(), c.after) << c.x;
    }
    // The running total redrawn with more digits starts from its place before the last push.
    cell->setPositionX(-316);
    cell->playScore(4, 1250, 3, nullptr);
    EXPECT_FLOAT_EQ(cell->getPositionX(), -316 + 40);
    // Six digits push by 100, counted from -316 again and not from the -276 the first call left.
    // Without going back first, redraws would add up and the total would wander inwards.
    cell->playScore(4, 125000, 3, nullptr);
    EXPECT_FLOAT_EQ(cell->getPositionX(), -316 + 100);
}

} // namespace

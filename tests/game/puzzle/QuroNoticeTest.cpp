/*
 * Checks which item image a notice picks for a kind and turn, and that no notice is created when
 * the board animation data is absent.
 */
#include "game/puzzle/QuroNotice.h"
#include "PuzzleTestPieces.h"
#include "anim/Player.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuroNoticeTest, ItemCellByKindAndTurn)
{
    // Kinds 10002 and 10003 share two images and swap them when turned.
    const struct {
        int kind;
        bool turned;
        const char* cell;
    } cases[] = {
        { 10001, false, "" },
        { 10002, false, "ch_item_line" },
        { 10002, true, "ch_item_line_turn" },
        { 10003, false, "ch_item_line_turn" },
        { 10003, true, "ch_item_line" },
        { 20000, false, "ch_item_rainbow_r" },
        { 20000, true, "ch_item_rainbow_l" },
        { 30001, false, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(QuroNotice::getItemCell(c.kind, c.turned)), c.cell) << c.kind << "," << c.turned;
}

TEST(QuroNoticeTest, WithoutTheAnimationDataThereIsNoNotice)
{
    anim::Player* probe = anim::Player::create();
    // With the data present create may succeed, so the null check only holds without it.
    if (probe && probe->setData("ch_puzzle"))
        GTEST_SKIP() << "the board animation data is installed";
    EXPECT_EQ(QuroNotice::create(10002, 1), nullptr);
}

} // namespace

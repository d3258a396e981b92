// The parfait on a played stage: sweets bound to the stage's characters, taken one per matching
// group, the last one deleting the parfait; slots beyond the characters in play still have one.
#include "../BoardPlayFixture.h"

#include "game/api/StageInfo.h"
#include "game/master/StageSetWallMast.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"
#include "game/ui/EventManager.h"

namespace {

// Plays a real stage, swaps four of its cells for a parfait and takes the sweets off it. A hit has
// two steps that must keep their order: isDeletableOnNeighborQuroDeleted accepts a character and
// remembers it, then playDamage removes the matching sweet and forgets it. When one sweet is left,
// isHitFull turns true and the next hit belongs to deleteGimmick. Most checks call these methods
// directly; the last test reaches them through a tap on the board.
class ParfaitKindsTest : public BoardPlayTest {
protected:
    void SetUp() override
    {
        BoardPlayTest::SetUp();
        // The factory and the listener are in place before play starts the stage.
        QuroGimmick::installBoardFactory();
        events.addDeleteMissionEventListener([this](int id, int, int, engine::Vec2, bool) { posted.push_back(id); });
        play(1, 3);
    }
    void TearDown() override
    {
        // The listener captures this fixture and the factory is a static setting of QuroMatrix, so
        // both are undone before the next test.
        events.removeAllListeners();
        QuroMatrix::setGimmickFactory(nullptr);
    }
    // Empties the four cells the parfait will cover, then adds it at (1, 1). Returns null if the
    // board gave no piece or one of another class, which is why the tests assert the result.
    QuroGimmickParfaitPortrait* parfait(GimmickId id, int quroIndex)
    {
        for (auto [l, r] : { std::pair { 1, 1 }, { 2, 2 }, { 2, 1 }, { 1, 2 } })
            if (QuroBase* p = at(l, r)->getQuro())
                p->removeFromBoard();
        return dynamic_cast<QuroGimmickParfaitPortrait*>(board->addGimmickPiece(at(1, 1), id, quroIndex, 0));
    }
    void steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            harness.stepFrames(1);
    }

    EventManager events;
    std::vector<int> posted;
};

TEST_F(ParfaitKindsTest, MatchingGroupsTakeTheirSweetsAndTheLastDeletesTheParfait)
{
    auto* p = parfait(3202, 0);
    ASSERT_TRUE(p);
    const int first = p->getTargetQuroId(0);
    const int second = p->getTargetQuroId(1);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    // The hit below is meant for the second sweet alone, which needs two different characters.
    ASSERT_NE(first, second);
    // 0 is a sweet still there, -1 a slot without one; 3202 fills two of the four slots.
    EXPECT_EQ(p->getSweetStates(), (std::vector<int> { 0, 0, -1, -1 }));
    EXPECT_FALSE(p->isHitFull());
    EXPECT_EQ(p->getAnimeNameCopy(4), "gi_03201_del_null/all_null");
    EXPECT_EQ(p->getAnimeNameCopy(0), "gi_03201_wait/wait");

    // A neighbour of any covered cell counts; a cell two away does not; nor another character.
    int other = 1;
    // Finds the lowest character id that is neither target: targets 1 and 2 give 3.
    while (other == first || other == second)
        ++other;
    EXPECT_FALSE(p->isDeletableOnNeighborQuroDeleted(other, at(3, 3), at(2, 2)));
    EXPECT_FALSE(p->isDeletableOnNeighborQuroDeleted(second, at(4, 4), at(2, 2)));
    EXPECT_TRUE(p->isDeletableOnNeighborQuroDeleted(second, at(3, 3), at(2, 2)));
    // The query is not a pure test: accepting the hit also stores the character for the damage
    // that follows.
    EXPECT_EQ(p->getLastHitQuroId(), second);

    // No character is passed here; the sweet is chosen by the one the query stored, so slot 1
    // empties and slot 0 stays.
    p->playDamage(1, 0, at(1, 1));
    steps(120);
    EXPECT_EQ(p->getSweetStates(), (std::vector<int> { 0, -1, -1, -1 })) << "the matching sweet goes";
    EXPECT_EQ(p->getLastHitQuroId(), 0);
    EXPECT_TRUE(p->isHitFull());
    EXPECT_EQ(p->getCurrentAnimeType(), 0) << "back to the stop pose";
    EXPECT_TRUE(posted.empty());

    // The parfait is still read after it has left the board, so a reference is held until the last
    // check.
    p->retain();
    int calls = 0;
    p->deleteGimmick([&calls] { ++calls; }, 0);
    p->playDamage(1, 0, at(1, 1));
    EXPECT_EQ(p->getSweetStates()[0], 0) << "a damage during the deletion is ignored";
    for (int i = 0; i < 300 && calls == 0; ++i)
        harness.stepFrames(1);
    EXPECT_EQ(calls, 1);
    // Placed as 3202 but posted as 3201, and exactly once. Counting this id leaves other posts of
    // the stage out of the check.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 3201), 1);
    for (auto [l, r] : { std::pair { 1, 1 }, { 2, 2 }, { 2, 1 }, { 1, 2 } })
        EXPECT_EQ(at(l, r)->getGimmickLayer(), nullptr);
    EXPECT_EQ(p->getParent(), nullptr);
    p->release();
}

TEST_F(ParfaitKindsTest, WallsStopTheNeighbourHit)
{
    auto* p = parfait(3201, 0);
    ASSERT_TRUE(p);
    const int target = p->getTargetQuroId(0);
    EXPECT_TRUE(p->isHitFull()) << "one sweet: the first hit deletes it";
    EXPECT_TRUE(p->isDeletableOnNeighborQuroDeleted(target, at(2, 3), at(1, 2)));
    StageSetWallMast row;
    // This row sets a wall between (1, 2), which the parfait covers, and (1, 3) outside it.
    row.gimmickId = 151;
    row.initialLeftIndex1 = 1;
    row.initialRightIndex1 = 2;
    row.initialLeftIndex2 = 1;
    row.initialRightIndex2 = 3;
    row.phase = 1;
    board->stageSetWall({ &row });
    // The copy moves the wall one left index on, between (2, 2) and (2, 3).
    StageSetWallMast row2 = row;
    row2.initialLeftIndex1 = 2;
    row2.initialLeftIndex2 = 2;
    row2.initialRightIndex1 = 2;
    board->stageSetWall({ &row2 });
    // The character is the right one and the cells are neighbours, so only the wall can refuse the
    // hit.
    EXPECT_FALSE(p->isDeletableOnNeighborQuroDeleted(target, at(1, 3), at(1, 2))) << "across a wall";
}

TEST_F(ParfaitKindsTest, EverySlotHasATargetAndTheLayoutIndex999KeepsTheOrder)
{
    StageInfo* stages = StageInfo::getInstance();
    ASSERT_TRUE(stages);
    const int kinds = stages->getAppearQuroKindCount();
    const std::vector<int> appear = stages->getAppearQuroList();
    auto* p = parfait(3204, 999);
    ASSERT_TRUE(p);
    ASSERT_EQ(static_cast<int>(p->getTargetQuroIds().size()), kinds);
    for (int j = 0; j < kinds && j < static_cast<int>(appear.size()); ++j)
        EXPECT_EQ(p->getTargetQuroIds()[static_cast<std::size_t>(j)], appear[static_cast<std::size_t>(j)]);
    for (int j = 0; j < 4; ++j) {
        EXPECT_NE(p->getTargetQuroId(j), 0) << j;
        // Slots beyond the characters start again from the first: with three characters, slot 3
        // takes target 0.
        EXPECT_EQ(p->getTargetQuroId(j), p->getTargetQuroIds()[static_cast<std::size_t>(j % kinds)]) << j;
    }
    // Four matching hits take the four sweets, whatever the number of characters.
    for (int left = 4; left >= 2; --left) {
        const int slot = 4 - left;
        ASSERT_TRUE(p->isDeletableOnNeighborQuroDeleted(p->getTargetQuroId(slot), at(0, 0), at(1, 1))) << slot;
        p->playDamage(1, 0, at(1, 1));
        steps(120);
        EXPECT_EQ(p->countSweets(), left - 1);
    }
    EXPECT_TRUE(p->isHitFull());
}

TEST_F(ParfaitKindsTest, ATappedGroupOfATargetTakesItsSweetThroughTheBoard)
{
    auto* p = parfait(3202, 0);
    ASSERT_TRUE(p);
    const int target = p->getTargetQuroId(1);
    // A pair of the second sweet's character beside the parfait; elsewhere three characters of no
    // sweet, coloured so that no two neighbours match.
    for (QuroCell* cell : board->getCellList()) {
        QuroBase* quro = cell->getQuro();
        // Only cells holding a piece of id 1 are recoloured; the parfait and empty cells are left
        // alone.
        if (!quro || quro->getGimmickId() != 1)
            continue;
        const int l = cell->getLeftIndex();
        const int r = cell->getRightIndex();
        const bool pair = (l == 0 && r == 0) || (l == 0 && r == 1);
        quro->removeFromBoard();
        // Between neighbours l + r differs by 1 or 2, never by a multiple of 3, so the colours
        // differ: (3, 3) gets 90, (3, 4) gets 91 and (4, 4) gets 92.
        board->addQuro(cell, 1, pair ? target : 90 + (l + r) % 3);
    }
    // The pieces were exchanged behind the board's back, so the groups are scanned again before
    // the tap relies on them.
    board->scanQuroGroupList();
    ASSERT_TRUE(harness.tap(0, 0));
    harness.runUntilIdle(20000);
    EXPECT_EQ(p->getSweetStates()[1], -1);
    EXPECT_EQ(p->getSweetStates()[0], 0);
    EXPECT_EQ(at(1, 1)->getGimmickLayer(), p);
}

} // namespace

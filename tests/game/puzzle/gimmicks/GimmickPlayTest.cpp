// Stages with gimmicks played through the board with the gimmick factory: every turn ends, and
// a gimmick mission can be finished.
#include "../BoardPlayFixture.h"

#include "game/api/GimmickInfo.h"
#include "game/api/StageInfo.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"

#include <fstream>
#include <sstream>

namespace {

// Edits the text of a stored stage master so that stage 1 holds gimmicks, then plays it through
// the board harness. This helper writes a set row with the same spacing as the stored text, so one
// function both finds an old row and makes its replacement. The fixture makes its edits and loads
// the result before each test; a test that edits the text again must load it again before it calls
// play. From there the tests tap cells, call a gimmick directly or refresh the board, stepping
// frames until the work reports its end.
std::string row(int gimmickId, int l, int r, int quroIndex = 999, int value = 0)
{
    std::ostringstream out;
    out << "{\"stageId\": 1, \"gimmickId\": " << gimmickId << ", \"quroIndex\": " << quroIndex
        << ", \"bossId\": 0, \"value\": " << value << ", \"initialLeftIndex\": " << l
        << ", \"initialRightIndex\": " << r << ", \"phase\": 1}";
    return out.str();
}

// Changes the first match and leaves later ones alone. The match is exact, spaces included, and a
// miss returns false with the text untouched, so the asserting callers stop instead of playing an
// unedited stage.
bool replaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        return false;
    text.replace(at, from.size(), to);
    return true;
}

class GimmickPlayTest : public BoardPlayTest {
protected:
    void SetUp() override
    {
        QuroGimmick::installBoardFactory();
        // Their rows go in place of the character rows of stage 1 as it was written: one on every cell.
        std::ifstream in(ZQ2_FROZEN_MASTER);
        std::stringstream buffer;
        buffer << in.rdbuf();
        master = buffer.str();
        // Gimmick-layer kinds take the place of a quro; floor kinds lie under one.
        for (const auto& [id, l, r] : { std::tuple { 801, 0, 4 }, { 2501, 4, 0 }, { 1491, 4, 4 }, { 1641, 0, 0 },
                 { 903, 0, 2 }, { 201, 3, 1 }, { 4502, 1, 4 } })
            ASSERT_TRUE(replaceOnce(master, row(1, l, r), row(id, l, r))) << id;
        // Floor rows are added at the head of the set list and replace nothing, so the character
        // rows of those cells stay and lie on top. Every row ends in a comma because the stored
        // rows follow.
        std::string floors;
        for (const auto& [id, l, r] :
            { std::tuple { 301, 2, 2 }, { 305, 1, 1 }, { 501, 3, 3 }, { 3603, 1, 3 }, { 5261, 2, 0 }, { 111, 4, 2 } })
            floors += row(id, l, r) + ", ";
        ASSERT_TRUE(replaceOnce(master, "\"MastStageSet\": [", "\"MastStageSet\": [" + floors));
        // Turns the mission from 12 of gimmick 1 into a single 301, so deleting the one jelly laid
        // at (2, 2) is enough to finish the stage.
        ASSERT_TRUE(
            replaceOnce(master, "\"stageMissionId\": 1, \"gimmickId\": 1, \"quroId\": 0, \"bossId\": 0, \"count\": 12",
                "\"stageMissionId\": 1, \"gimmickId\": 301, \"quroId\": 0, \"bossId\": 0, \"count\": 1"));
        std::string error;
        ASSERT_TRUE(harness.loadMasterText(master, error)) << error;
    }
    void TearDown() override { QuroMatrix::setGimmickFactory(nullptr); }
    // A fatal assertion in here leaves only this helper, so a caller that loops has to look at
    // HasFatalFailure itself.
    void turnEnds(const char* what)
    {
        harness.runUntilIdle(20000);
        ASSERT_TRUE(harness.isWaitingForTap() || harness.hasEnded()) << what << "\n" << harness.dump();
    }

    std::string master;
};

TEST_F(GimmickPlayTest, LayoutPlacesTheKindsAndEveryTurnEnds)
{
    for (unsigned seed : { 1u, 2u, 3u, 4u }) {
        SCOPED_TRACE(seed);
        play(1, seed);
        ASSERT_TRUE(at(0, 4)->getGimmickLayer());
        EXPECT_EQ(at(0, 4)->getGimmickLayer()->getGimmickId(), 801);
        ASSERT_TRUE(at(2, 2)->getFloorGimmick());
        // The cast shows that the factory built the kind's own class, which an id check alone
        // would not.
        EXPECT_TRUE(dynamic_cast<QuroGimmickJelly*>(at(2, 2)->getFloorGimmick()));
        EXPECT_TRUE(dynamic_cast<QuroGimmickMaker*>(at(4, 0)->getGimmickLayer()));
        // Stops early when the stage ends or no group is left to tap. The tapped cell comes from
        // the harness's own group search, so a refused tap counts as a failure here.
        for (int move = 0; move < 22 && !harness.hasEnded(); ++move) {
            QuroCell* cell = harness.findLargestGroupCell();
            if (!cell)
                break;
            ASSERT_TRUE(harness.tap(cell->getLeftIndex(), cell->getRightIndex()));
            turnEnds("after a tap");
            if (HasFatalFailure())
                return;
        }
    }
}

TEST_F(GimmickPlayTest, DeletingOnTheJellyFinishesItsMission)
{
    play(1, 9);
    // Two quros of one character on the jelly's cell and its neighbour; no other group.
    for (QuroCell* cell : board->getCellList()) {
        QuroBase* p = cell->getQuro();
        // Cells without a plain character are left alone, so the gimmicks from the layout stay
        // where they are.
        if (!p || p->getGimmickId() != 1)
            continue;
        const int l = cell->getLeftIndex();
        const int r = cell->getRightIndex();
        // The pair gets character 4, which the formula for the others cannot give: 1 + (l + r) % 3
        // stays within 1 to 3. One step in l or in r changes the sum by one, so such neighbours
        // differ: (1, 1) gets 3 and (1, 2) gets 1.
        const bool pair = (l == 2 && r == 2) || (l == 2 && r == 3);
        p->removeFromBoard();
        board->addQuro(cell, 1, pair ? 4 : 1 + (l + r) % 3);
    }
    // The characters were swapped behind the board's back, so the groups are scanned anew before
    // the tap relies on them.
    board->scanQuroGroupList();
    ASSERT_TRUE(harness.tap(2, 2));
    turnEnds("after the tap");
    EXPECT_EQ(at(2, 2)->getFloorGimmick(), nullptr);
    EXPECT_TRUE(harness.hasEnded());
    EXPECT_TRUE(harness.getEndCode() == 110 || harness.getEndCode() == 111) << harness.getEndCode();
}

TEST_F(GimmickPlayTest, WaffleHarvestsPlayTheMissionDeleteWhileWafflesAreMissing)
{
    // The search text is the mission as SetUp left it, with 301 and a count of 1, not the one in
    // the stored file. SetUp has already loaded that version, hence the second load below.
    ASSERT_TRUE(replaceOnce(master, "\"gimmickId\": 301, \"quroId\": 0, \"bossId\": 0, \"count\": 1",
        "\"gimmickId\": 1401, \"quroId\": 0, \"bossId\": 0, \"count\": 3"));
    std::string error;
    ASSERT_TRUE(harness.loadMasterText(master, error)) << error;
    play(1, 4);
    auto* waffle = dynamic_cast<QuroGimmickWaffleMaker*>(at(4, 4)->getGimmickLayer());
    ASSERT_TRUE(waffle);
    // The first two harvests leave waffles to collect; the third finishes the mission.
    for (int type : { 5, 5, 4, 4 }) {
        int calls = 0;
        waffle->deleteGimmick([&calls] { ++calls; }, 0);
        EXPECT_EQ(waffle->getCurrentAnimeType(), type);
        for (int i = 0; i < 300 && calls == 0; ++i)
            harness.stepFrames(1);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(game().getMissionRemainCount(1401, -1), 0);
}

// Changing portraits laid out from their rows: one with an index walks the appearing characters
// turn by turn, one with 999 draws another character each turn; each change is shown by the
// gimmick itself, in the middle of its change.
TEST_F(GimmickPlayTest, ChangingPortraitsShowAnotherCharacterEveryTurn)
{
    // Cells (1, 2) and (3, 4) are not touched by SetUp, so their character rows are still there to
    // be replaced.
    ASSERT_TRUE(replaceOnce(master, row(1, 1, 2), row(611, 1, 2, 0)));
    ASSERT_TRUE(replaceOnce(master, row(1, 3, 4), row(2401, 3, 4, 999)));
    std::string error;
    ASSERT_TRUE(harness.loadMasterText(master, error)) << error;
    play(1, 5);
    auto* walking = dynamic_cast<QuroGimmickPortraitChange*>(at(1, 2)->getGimmickLayer());
    auto* drawing = dynamic_cast<QuroGimmickPortraitChange*>(at(3, 4)->getGimmickLayer());
    ASSERT_TRUE(walking);
    ASSERT_TRUE(drawing);
    StageInfo* stages = StageInfo::getInstance();
    const int kinds = stages->getAppearQuroKindCount();
    // With a single appearing character the drawing portrait could not change to another one.
    ASSERT_GE(kinds, 2);
    EXPECT_EQ(walking->getQuroId(), stages->getAppearQuroId(0));
    // One turn more than there are characters takes the index past its wrap: with three kinds it
    // reads 1, 2, 0, 1.
    for (int turn = 1; turn <= kinds + 1; ++turn) {
        SCOPED_TRACE(turn);
        const int drawnBefore = drawing->getQuroId();
        // No tap is made here, so the turn state is set by hand before the refresh is called
        // directly.
        board->setMatrixState(QuroMatrix::Turn);
        int calls = 0;
        board->gimmickRefresh([&calls] { ++calls; });
        for (int i = 0; i < 400 && calls == 0; ++i)
            harness.stepFrames(1);
        ASSERT_EQ(calls, 1) << "the refresh never ended";
        EXPECT_EQ(walking->getAppearIndex(), turn % kinds);
        EXPECT_EQ(walking->getQuroId(), stages->getAppearQuroId(turn % kinds));
        // The character that deletes the portrait has to follow the change, so the new one must be
        // accepted right away.
        EXPECT_TRUE(walking->isDeletableOnNeighborQuroDeleted(walking->getQuroId(), nullptr, nullptr));
        // The 999 stays as the index even though the character shown changes, so the next turn
        // draws again instead of walking the list.
        EXPECT_EQ(drawing->getAppearIndex(), 999);
        EXPECT_NE(drawing->getQuroId(), drawnBefore);
    }
}

} // namespace


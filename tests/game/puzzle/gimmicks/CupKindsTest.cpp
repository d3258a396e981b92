// Collecting cups on a stage whose missions collect them: each hit counts and the cup stays; the
// remove phase takes the cups of a finished mission away in board order.
#include "../BoardPlayFixture.h"

#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"
#include "game/ui/EventManager.h"

#include <fstream>
#include <sstream>

namespace {

// Runs stage 1 with three missions open together: three of 1901, one of 3701 and five of 5151. The
// missions are edited into the master text before it is loaded, so each test only has to call
// play.
class CupKindsTest : public BoardPlayTest {
protected:
    void SetUp() override
    {
        QuroGimmick::installBoardFactory();
        std::ifstream in(ZQ2_SAMPLE_MASTER);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string master = buffer.str();
        // Must match the sample master character for character; the check below stops the test
        // when the sample's first mission reads differently.
        const std::string from = "\"stageMissionId\": 1, \"gimmickId\": 1, \"quroId\": 0, \"bossId\": 0, \"count\": 12";
        const std::size_t at = master.find(from);
        ASSERT_NE(at, std::string::npos);
        master.replace(
            at, from.size(), "\"stageMissionId\": 1, \"gimmickId\": 1901, \"quroId\": 0, \"bossId\": 0, \"count\": 3");
        // The new rows go in straight after the opening bracket and end with a comma, so the rows
        // already there still follow as valid JSON.
        const std::string list = "\"MastStageMission\": [";
        master.replace(master.find(list), list.size(),
            list
                + "{\"stageId\": 1, \"stageMissionId\": 2, \"gimmickId\": 3701, \"quroId\": 0, \"bossId\": 0, "
                  "\"count\": 1, \"phase\": 1}, {\"stageId\": 1, \"stageMissionId\": 3, \"gimmickId\": 5151, "
                  "\"quroId\": 0, \"bossId\": 0, \"count\": 5, \"phase\": 1},");
        std::string error;
        ASSERT_TRUE(harness.loadMasterText(master, error)) << error;
        // Keeps just the id of each event, in order of posting. The listener captures this, so
        // TearDown removes it.
        events.addDeleteMissionEventListener([this](int id, int, int, engine::Vec2, bool) { posted.push_back(id); });
    }
    void TearDown() override
    {
        events.removeAllListeners();
        QuroMatrix::setGimmickFactory(nullptr);
    }
    // Empties the cell of its quro first, then places the cup. The result is null when the piece
    // made is not of the cup class, which the callers assert on.
    QuroGimmickMarshmallowCup* cup(int l, int r, GimmickId id, int quroId = 0)
    {
        QuroCell* cell = at(l, r);
        if (QuroBase* p = cell->getQuro())
            p->removeFromBoard();
        return dynamic_cast<QuroGimmickMarshmallowCup*>(board->addGimmickPiece(cell, id, quroId, 0));
    }
    // Steps until the continuation runs, for 300 frames at most, then five more so that a second
    // call would show. A result of 1 therefore means it ran once, and 0 that it never came.
    int hit(QuroGimmick* g)
    {
        int calls = 0;
        g->deleteGimmick([&calls] { ++calls; }, 0);
        for (int i = 0; i < 300 && calls == 0; ++i)
            harness.stepFrames(1);
        harness.stepFrames(5);
        return calls;
    }

    EventManager events;
    std::vector<int> posted;
};

TEST_F(CupKindsTest, EveryHitCountsAndTheCupStaysUntilItsMissionIsDone)
{
    play(1, 3);
    ASSERT_FALSE(HasFatalFailure());
    // Placed before the cup at (2, 2) on purpose: placing order and board order differ, so the
    // removal check further down can tell which one the board follows.
    auto* first = cup(4, 4, 1991);
    auto* second = cup(2, 2, 1991);
    auto* beans = cup(1, 3, 3791);
    ASSERT_TRUE(first && second && beans);
    EXPECT_EQ(first->getCountGimmickId(), 1901);
    EXPECT_EQ(first->getAnimeNameCopy(4), "gi_01991_del_1/del_1");
    EXPECT_EQ(first->getAnimeNameCopy(5), "gi_01991_del_2/del_1");
    EXPECT_EQ(beans->getAnimeNameCopy(5), "gi_03791_del_2/del_1");
    // loop is passed by reference and starts at 1, so the 0 must have been written by the cup. It
    // goes back to 1 before the jelly beans are asked.
    int loop = 1;
    first->getAnimeName(0, loop);
    EXPECT_EQ(loop, 0) << "the marshmallow cup waits without end";
    loop = 1;
    beans->getAnimeName(0, loop);
    EXPECT_EQ(loop, 1);

    // The mission asks for three, so the hits leave 3 - 1 = 2, then 1, then 0. Before each hit the
    // cup must still accept a neighbour's deletion and be movable.
    for (int remaining : { 2, 1, 0 }) {
        EXPECT_TRUE(first->isDeletableOnNeighborQuroDeleted(3, at(4, 5), at(4, 4)));
        EXPECT_TRUE(first->canMove());
        EXPECT_EQ(hit(first), 1);
        EXPECT_EQ(game().getMissionRemainCount(1901, -1), remaining);
        EXPECT_EQ(at(4, 4)->getGimmickLayer(), first) << "a collected cup stays";
        EXPECT_EQ(first->getCurrentAnimeType(), 1);
    }
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 1901), 3);
    // With nothing left to collect the cup refuses both, though it still stands on the board until
    // the remove phase.
    EXPECT_FALSE(first->isDeletableOnNeighborQuroDeleted(3, at(4, 5), at(4, 4)));
    EXPECT_FALSE(first->canMove());

    // The finished kind leaves in board order with delays 2 and 3; the open jelly beans stay.
    first->retain();
    int calls = 0;
    board->gimmickRemove([&calls] { ++calls; });
    // The last hit left type 1, so the 0 shows that the cup changes within the call itself, before
    // a frame is stepped.
    EXPECT_EQ(first->getCurrentAnimeType(), 0);
    // Slot 0 is the cup at (2, 2), slot 1 the one at (4, 4). Each keeps the first frame on which
    // type 5 is seen: if the first slot holds 2, the other must hold 3.
    int frameOf[2] = { -1, -1 };
    for (int frame = 1; frame <= 10; ++frame) {
        harness.stepFrames(1);
        for (int i : { 0, 1 })
            if (frameOf[i] < 0 && (i == 0 ? second : first)->getCurrentAnimeType() == 5)
                frameOf[i] = frame;
    }
    EXPECT_GT(frameOf[0], 0) << "board order: (2, 2) first";
    EXPECT_EQ(frameOf[1], frameOf[0] + 1) << "one frame later";
    for (int i = 0; i < 300 && calls == 0; ++i)
        harness.stepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(at(4, 4)->getGimmickLayer(), nullptr);
    EXPECT_EQ(at(2, 2)->getGimmickLayer(), nullptr);
    // Readable only because of the retain above, which keeps the cup alive after the board lets go
    // of it; the release below pairs with it.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(at(1, 3)->getGimmickLayer(), beans);
    first->release();

    // This mission asks for one, so a single hit finishes it and a second remove phase now takes
    // the cup it left standing before.
    EXPECT_EQ(hit(beans), 1);
    EXPECT_EQ(game().getMissionRemainCount(3701, -1), 0);
    calls = 0;
    board->gimmickRemove([&calls] { ++calls; });
    for (int i = 0; i < 300 && calls == 0; ++i)
        harness.stepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(at(1, 3)->getGimmickLayer(), nullptr);
}

TEST_F(CupKindsTest, PictureCupsTakeTheirOwnCharacterAndLockedCupsDoNotMove)
{
    play(1, 3);
    ASSERT_FALSE(HasFatalFailure());
    // The cup is given character 2, so deleting a neighbouring 2 collects it and a 3 does not. It
    // counts as 5151, not as its own id, which takes that mission from 5 to 4.
    auto* picture = cup(4, 4, 5152, 2);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getCountGimmickId(), 5151);
    EXPECT_TRUE(picture->isDeletableOnNeighborQuroDeleted(2, at(4, 5), at(4, 4)));
    EXPECT_FALSE(picture->isDeletableOnNeighborQuroDeleted(3, at(4, 5), at(4, 4)));
    EXPECT_EQ(hit(picture), 1);
    EXPECT_EQ(game().getMissionRemainCount(5151, -1), 4);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 5151), 1);

    auto* locked = cup(2, 2, 1991);
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->canMove());
    // The lock is added to the cell and the cup itself is not touched, so canMove has to look at
    // what shares its cell.
    board->addGimmickToCell(at(2, 2), 3601);
    ASSERT_TRUE(GimmickInfo::isLock(3601));
    EXPECT_FALSE(locked->canMove());
}

TEST_F(CupKindsTest, AGroupDeletedBesideACupCollectsIt)
{
    play(1, 5);
    ASSERT_FALSE(HasFatalFailure());
    auto* target = cup(2, 2, 1991);
    ASSERT_TRUE(target);
    // One pair of a character beside the cup; every other quro of a character no neighbour has.
    for (QuroCell* cell : board->getCellList()) {
        QuroBase* p = cell->getQuro();
        if (!p || p->getGimmickId() != 1)
            continue;
        const int l = cell->getLeftIndex();
        const int r = cell->getRightIndex();
        const bool pair = (l == 2 && r == 3) || (l == 2 && r == 4);
        p->removeFromBoard();
        // The relaid quros outside the pair get 1 to 3, so the pair's 4 is unique among them: (1,
        // 3) gives 1 + 7 % 3 = 2. One step in l or in r always changes the character.
        board->addQuro(cell, 1, pair ? 4 : 1 + (l + 2 * r) % 3);
    }
    // The quros were replaced by hand, so the groups are scanned again for the tap to find the new
    // pair.
    board->scanQuroGroupList();
    ASSERT_TRUE(harness.tap(2, 3));
    harness.runUntilIdle(20000);
    // Two quros were deleted but the cup counts once: 3 - 1 = 2.
    EXPECT_EQ(game().getMissionRemainCount(1901, -1), 2);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 1901), 1);
    EXPECT_EQ(at(2, 2)->getGimmickLayer(), target);
}

} // namespace

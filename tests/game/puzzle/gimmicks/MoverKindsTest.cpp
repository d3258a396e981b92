// Hot cake and fruits, taiyaki, arrow chocolates, balloons, cotton candy and the small scone.
#include "GimmickTestBoard.h"

#include "anim/Player.h"
#include "game/puzzle/QuroCellIndex.h"

#include <map>

namespace {

// Puts single pieces on the test board, deletes, moves or spins them, and checks the ids, counts
// and callbacks that follow. The tests read the fixture's counted value for an id before an action
// and compare it afterwards, while posted is compared as a whole list, so one extra or missing
// post fails. Deletions and animations report through a callback, and the tests step frames until
// it has run. The helper here wraps that wait for deletions.
class MoverKindsTest : public GimmickBoardTest {
protected:
    // Deletes the object with a delay of 0 and steps until the board's callback ran.
    int deleteAndWait(QuroGimmick* g, int budget = 300)
    {
        int calls = 0;
        g->deleteGimmick([&calls] { ++calls; }, 0);
        stepUntil(calls, budget);
        // The 40 extra frames give a second callback time to arrive, so a piece that reports twice
        // returns 2 here and fails the tests that expect 1.
        frames(40);
        return calls;
    }
};

TEST_F(MoverKindsTest, UsedUpKindsLeaveTheirSuccessorBeforeTheBoardGoesOn)
{
    struct Case {
        GimmickId id;
        GimmickId left; // what stands in the gimmick slot at the callback
        GimmickId counted;
    };
    const Case cases[] = {
        { 3803, 3801, 3803 },
        { 4604, 4603, 4604 },
        { 4605, 4603, 4605 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const int before = counted(c.counted);
        QuroGimmick* g = place(3, 3, c.id);
        ASSERT_TRUE(g);
        int calls = 0;
        // Zero marks an empty slot, which no expected successor id equals.
        GimmickId atCallback = 0;
        g->deleteGimmick(
            [&] {
                // The slot is read inside the callback because a look after the extra frames could
                // not tell whether the successor came before or after it.
                ++calls;
                QuroBase* slot = at(3, 3)->getGimmickLayer();
                atCallback = slot ? slot->getGimmickId() : 0;
            },
            0);
        stepUntil(calls, 300);
        frames(40);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(atCallback, c.left);
        ASSERT_NE(at(3, 3)->getGimmickLayer(), nullptr);
        EXPECT_EQ(at(3, 3)->getGimmickLayer()->getGimmickId(), c.left);
        EXPECT_EQ(counted(c.counted), before + 1);
        // Takes the successor away so that the next case finds (3, 3) free.
        matrix->removeQuro(at(3, 3)->getGimmickLayer());
    }
    QuroGimmick* fruit = place(2, 2, 4604);
    QuroGimmick* material = place(4, 4, 3802);
    QuroGimmick* cake = place(1, 1, 3801);
    ASSERT_TRUE(fruit && material && cake);
    EXPECT_EQ(fruit->getAnimeNameCopy(4), "gi_04604_join/join");
    EXPECT_EQ(material->getAnimeNameCopy(62), "gi_03802_del/del_1");
    // The material refuses the same call that the cake accepts on the next line: both get
    // character 1 and no cells.
    EXPECT_FALSE(material->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
    EXPECT_TRUE(cake->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
}

TEST_F(MoverKindsTest, TaiyakiJumpsToItsCellAndCountsAsOneKind)
{
    // The cast gives access to the move animation; a failed placement and a wrong class both end
    // as null and stop at the assert.
    auto* taiyaki = dynamic_cast<QuroGimmickTaiyaki*>(place(2, 2, 5182));
    ASSERT_TRUE(taiyaki);
    EXPECT_EQ(taiyaki->getAnimeNameCopy(28), "gi_05182_act/jump");
    // The board moved it to (3, 3); the body follows with the jump.
    at(2, 2)->clearSlotOf(taiyaki);
    at(3, 3)->putGimmick(taiyaki);
    int calls = 0;
    taiyaki->playMoveAnime([&calls] { ++calls; }, 0, 12);
    EXPECT_TRUE(taiyaki->isActing());
    stepUntil(calls, 200);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(taiyaki->isActing());
    const engine::Vec2 target = getPositionFromIndex(3, 3);
    EXPECT_NEAR(taiyaki->getBodyPosition().x, target.x, 0.5f);
    EXPECT_NEAR(taiyaki->getBodyPosition().y, target.y, 0.5f);

    // The piece was placed as 5182 but is counted and posted as 5180.
    const int before = counted(5180);
    // Even with this switch off, the count below must rise by one and the post must arrive.
    taiyaki->setMissionCountEnabled(false);
    EXPECT_EQ(deleteAndWait(taiyaki), 1);
    EXPECT_EQ(counted(5180), before + 1);
    EXPECT_EQ(posted, std::vector<int> { 5180 });
}

TEST_F(MoverKindsTest, ArrowsAnswerOnlyTheCellTheyPointAt)
{
    // Own cell (3, 3); the deleted cell of each row is the pointed one.
    const std::map<GimmickId, QuroCellIndex> pointed = {
        { 1611, { 2, 2 } },
        { 1621, { 2, 3 } },
        { 1631, { 3, 4 } },
        { 1641, { 4, 4 } },
        { 1651, { 4, 3 } },
        { 1661, { 3, 2 } },
    };
    for (const auto& [id, target] : pointed) {
        // Each direction exists twice, 100 apart: 1611 and 1711 must answer the same cell.
        for (GimmickId kind : { id, id + 100 }) {
            QuroGimmick* g = place(3, 3, kind);
            ASSERT_TRUE(g);
            // Every arrow is tried against all six cells, so it must refuse five as well as accept
            // one. The comparison uses the base id, so 1711 is still expected to match on the row
            // of 1611.
            for (const auto& [other, cell] : pointed)
                EXPECT_EQ(
                    g->isDeletableOnNeighborQuroDeleted(1, at(cell.leftIndex, cell.rightIndex), at(3, 3)), other == id)
                    << kind << " deleted at " << cell.leftIndex << "," << cell.rightIndex;
            matrix->removeQuro(g);
        }
    }
}

TEST_F(MoverKindsTest, ArrowAtTheEdgePointsNowhereAndCountsItsFamily)
{
    // (1, 1) is the top corner of the board: an arrow pointing up meets no cell.
    QuroGimmick* up = place(1, 1, 1611);
    ASSERT_TRUE(up);
    // From (3, 3) this arrow points at (2, 2), one less on both indexes. From (1, 1) that would be
    // (0, 0), so none of these neighbours may match.
    for (QuroCell* cell : { at(1, 2), at(2, 1), at(2, 2) })
        EXPECT_FALSE(up->isDeletableOnNeighborQuroDeleted(1, cell, at(1, 1)));
    // A missing pointed cell must not count as equal to a missing deleted cell.
    EXPECT_FALSE(up->isDeletableOnNeighborQuroDeleted(1, nullptr, at(1, 1)));

    QuroGimmick* spinOne = place(3, 3, 1731);
    ASSERT_TRUE(spinOne);
    // 1731 is counted under 1711, the first id of its six directions.
    const int before = counted(1711);
    EXPECT_EQ(deleteAndWait(spinOne), 1);
    EXPECT_EQ(counted(1711), before + 1);
    EXPECT_EQ(posted, std::vector<int> { 1711 });
}

TEST_F(MoverKindsTest, SpinTurnsClockwiseWithTheChangeOfTheCurrentId)
{
    auto* spin = dynamic_cast<QuroGimmickArrowChocolateSpin*>(place(3, 3, 1761));
    ASSERT_TRUE(spin);
    int calls = 0;
    spin->spin([&calls] { ++calls; });
    // After 16 frames the turn is playing but the id is still the old one; the new id must be
    // there once the callback has run.
    frames(16);
    EXPECT_EQ(spin->getCurrentAnimeType(), 65);
    EXPECT_EQ(spin->getGimmickId(), 1761);
    stepUntil(calls, 200);
    EXPECT_EQ(calls, 1);
    // The ids step by 10 for each direction, and the last one, 1761, wraps round to 1711.
    EXPECT_EQ(spin->getGimmickId(), 1711);
}

TEST_F(MoverKindsTest, RandomIdsDrawFromTheirListsWithTheSeededEngine)
{
    struct Case {
        GimmickId id;
        // The ids allowed as a result: from first to last in jumps of step.
        GimmickId first, last, step;
    };
    const Case cases[] = {
        { 900, 901, 905, 1 },
        { 910, 911, 915, 1 },
        { 1691, 1611, 1661, 10 },
        { 1791, 1711, 1761, 10 },
    };
    for (const Case& c : cases) {
        std::map<GimmickId, int> seen;
        std::vector<GimmickId> firstRun;
        for (int run = 0; run < 2; ++run) {
            // Seeding inside the run loop restarts the sequence, so the second run must repeat the
            // 200 ids that the first one recorded.
            engine::getRandomEngine().seed(99);
            for (int i = 0; i < 200; ++i) {
                QuroGimmick* g = QuroGimmick::create(c.id, 0, 0);
                ASSERT_TRUE(g);
                if (run == 0) {
                    firstRun.push_back(g->getGimmickId());
                    ++seen[g->getGimmickId()];
                } else {
                    EXPECT_EQ(g->getGimmickId(), firstRun[static_cast<std::size_t>(i)]) << "one seed, one order";
                }
            }
        }
        for (const auto& [id, count] : seen) {
            EXPECT_GE(id, c.first) << c.id;
            EXPECT_LE(id, c.last) << c.id;
            EXPECT_EQ((id - c.first) % c.step, 0) << c.id;
        }
        // Every id of the list has to turn up: for 1691 that is (1661 - 1611) / 10 + 1 = 6
        // different ids. The fixed seed keeps the outcome the same on each execution.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>((c.last - c.first) / c.step + 1)) << c.id;
    }
}

TEST_F(MoverKindsTest, MoveUpBalloonFliesUpAndGrantsItsMovesBeforeTheCallback)
{
    std::vector<std::pair<int, int>> granted;
    events.addListenerWithFlag(
        "event_AddMoves",
        [&granted](engine::EventCustom*) {
            // The pair's values carry nothing; the test uses the number of entries as the number
            // of events.
            granted.push_back({ 0, 0 });
        },
        false);
    QuroGimmick* balloon = place(3, 3, 903);
    ASSERT_TRUE(balloon);
    EXPECT_TRUE(balloon->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
    EXPECT_TRUE(balloon->isMovable());
    EXPECT_FALSE(balloon->isFixed());
    EXPECT_EQ(balloon->getAnimeNameCopy(4), "gi_00903_del/del");
    // The callback reads the balloon's position while it is being deleted, so the test holds its
    // own reference until the end.
    balloon->retain();
    int calls = 0;
    std::size_t grantsAtCallback = 0;
    engine::Vec2 atCallback;
    balloon->deleteGimmick(
        [&] {
            ++calls;
            // Copied at the callback, so an event that came only afterwards would leave 0 here and
            // fail.
            grantsAtCallback = granted.size();
            atCallback = balloon->getBodyPosition();
        },
        0);
    stepUntil(calls, 300);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(grantsAtCallback, 1u);
    // The balloon ends its flight at this fixed point, wherever its cell was.
    EXPECT_NEAR(atCallback.x, -288.0f, 0.5f);
    EXPECT_NEAR(atCallback.y, 473.0f, 0.5f);
    balloon->release();
}

TEST_F(MoverKindsTest, CottonAndSconeGoWithAnyNeighbourWhileTheMakerStays)
{
    QuroGimmick* cotton = place(1, 1, 801);
    QuroGimmick* maker = place(2, 2, 891);
    QuroGimmick* scone = place(3, 3, 3901);
    ASSERT_TRUE(cotton && maker && scone);
    EXPECT_TRUE(cotton->isDeletableOnNeighborQuroDeleted(4, nullptr, nullptr));
    EXPECT_TRUE(scone->isDeletableOnNeighborQuroDeleted(4, nullptr, nullptr));
    EXPECT_FALSE(maker->isDeletableOnNeighborQuroDeleted(4, nullptr, nullptr));
    EXPECT_TRUE(cotton->isLastLevel() && scone->isLastLevel());
    EXPECT_EQ(maker->getAnimeNameCopy(2), maker->getAnimeNameCopy(0));
    // Starts at 1 so that the expected 0 can only have been written by the call.
    int loop = 1;
    maker->getAnimeName(16, loop);
    EXPECT_EQ(loop, 0) << "the maker's wait never ends";
}

} // namespace

// Popcorn kinds and rocket candies through the board's deletion: the shots the board prepares,
// each deletion ending within its budget, each gimmick firing at most once.
#include "GimmickTestBoard.h"

#include <algorithm>

namespace {

// The tests start from an empty board and place just the pieces they need. hit() strikes one
// gimmick directly, while deleteAt() goes through the board's deletion with its neighbour hits,
// post-processing and refill. That difference matters: a rocket fired by a direct hit stays
// launched, one fired through the board is re-armed by the end.
class ShooterKindsTest : public GimmickBoardTest {
protected:
    void SetUp() override
    {
        // The base builds the board first; its cells are then emptied so that no dealt piece can
        // join a group or stand in a line.
        GimmickBoardTest::SetUp();
        for (QuroCell* cell : matrix->getCellList())
            cell->removeAllObjects();
    }
    void TearDown() override
    {
        // Gives back the one reference heldQuro() took for each entry, while the board still
        // exists.
        for (QuroBase* p : held)
            p->release();
        GimmickBoardTest::TearDown();
    }
    int hit(QuroBase* g, int budget = 300)
    {
        // The result is a count, not a flag: 0 means the hit did not end within the budget, and
        // more than 1 means it called back repeatedly.
        int calls = 0;
        g->deleteGimmick([&calls] { ++calls; }, 0);
        stepUntil(calls, budget);
        return calls;
    }
    // The board's deletion of what stands on the cells (a tap's whole group for a quro).
    int deleteAt(std::vector<QuroBase*> pieces, bool whole, int budget = 4000)
    {
        int calls = 0;
        matrix->deleteQuroGroup(
            pieces, [&calls] { ++calls; }, whole);
        stepUntil(calls, budget);
        // The extra frames give a late second callback the time to show up in the count.
        frames(60);
        return calls;
    }
    // A quro kept alive by the test, so its leaving can be seen after the refill.
    QuroBase* heldQuro(int l, int r, int quroId)
    {
        QuroBase* p = quro(l, r, quroId);
        // Only a quro that was really created is retained and listed, so TearDown can release
        // every entry without a check.
        if (p) {
            p->retain();
            held.push_back(p);
        }
        return p;
    }
    // Reads the piece itself, so it is only valid for a piece that is still alive; that is why the
    // targets come from heldQuro().
    static bool gone(const QuroBase* p) { return p->getCell() == nullptr; }
    // Counts the rocket down to 1 with direct hits.
    void armToOne(QuroBase* rocket)
    {
        // The count starts at 5, so four hits leave 5 - 4 = 1 and the next hit fires.
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(hit(rocket), 1);
        ASSERT_EQ(rocket->getLaunchCount(), 1);
    }

    std::vector<QuroBase*> held;
};

TEST_F(ShooterKindsTest, FiveHitsFireTheRocketOnceAndItReArms)
{
    struct Case {
        GimmickId id;
        // 2701 lowers both indexes with each step, 2704 raises both, 2702 lowers only the right
        // one and 2706 only the left one.
        QuroCellIndex line[2]; // cells of its line, from the rocket out
    };
    // The rocket stands on (3, 3); the group that hits it is (3, 4) and (4, 5).
    const Case cases[] = {
        { 2701, { { 2, 2 }, { 1, 1 } } },
        { 2702, { { 3, 2 }, { 3, 1 } } },
        { 2704, { { 4, 4 }, { 5, 5 } } },
        { 2706, { { 2, 3 }, { 1, 3 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (QuroCell* cell : matrix->getCellList())
            cell->removeAllObjects();
        auto* rocket = dynamic_cast<QuroGimmickRocketCandy*>(place(3, 3, c.id));
        ASSERT_TRUE(rocket);
        // The baseline is read under 2701 for every variant, because all of them report that
        // mission id once they are about to fire.
        const int before = counted(2701);
        posted.clear();
        // Runs for 5, 4, 3 and 2. The mission id has to stay 0 through these hits and turns to
        // 2701 only at count 1, so counting down adds nothing to the missions.
        for (int count = 5; count > 1; --count) {
            EXPECT_EQ(rocket->getLaunchCount(), count);
            EXPECT_EQ(rocket->getMissionId(), 0);
            EXPECT_EQ(hit(rocket), 1);
        }
        EXPECT_EQ(counted(2701), before);
        EXPECT_EQ(rocket->getMissionId(), 2701);
        std::vector<QuroBase*> line;
        for (const QuroCellIndex& index : c.line)
            line.push_back(heldQuro(index.leftIndex, index.rightIndex, 5));
        // This cell is in none of the four lines. For 2706 it lies straight behind the rocket: the
        // line runs from (2, 3) towards (0, 3), so a shot going both ways would take it.
        QuroBase* aside = heldQuro(5, 3, 5);
        // The group has another colour than the line. With the same one, (3, 4) would join the
        // quro on (4, 4) and the group deletion itself would clear the line of 2704.
        heldQuro(3, 4, 3);
        heldQuro(4, 5, 3);
        EXPECT_EQ(deleteAt({ at(3, 4)->getQuro() }, true), 1);
        for (QuroBase* p : line)
            EXPECT_TRUE(gone(p));
        EXPECT_FALSE(gone(aside));
        EXPECT_EQ(counted(2701) - before, 1);
        EXPECT_EQ(std::count(posted.begin(), posted.end(), 2701), 1);
        // Re-armed in the same deletion's post-processing.
        EXPECT_EQ(at(3, 3)->getGimmickLayer(), rocket);
        EXPECT_FALSE(rocket->isLaunched());
        EXPECT_FALSE(rocket->isLaunchReady());
        EXPECT_EQ(rocket->getLaunchCount(), 5);
    }
}

TEST_F(ShooterKindsTest, AFiredRocketCompletesHitsAtOnceUntilReArmed)
{
    // From (0, 0) the first step of 2701 would be (-1, -1), so there is nothing to shoot.
    auto* rocket = dynamic_cast<QuroGimmickRocketCandy*>(place(0, 0, 2701));
    ASSERT_TRUE(rocket);
    armToOne(rocket);
    // Facing off the board: no line, the firing hit still ends.
    EXPECT_EQ(hit(rocket, 400), 1);
    // A direct hit runs none of the board's post-processing, so the rocket stays launched at 0
    // until initRocket() below.
    EXPECT_TRUE(rocket->isLaunched());
    EXPECT_EQ(rocket->getLaunchCount(), 0);
    int calls = 0;
    rocket->deleteGimmick([&calls] { ++calls; }, 0);
    // Checked without stepping a frame: the callback has to come from inside the call, and the
    // count must not drop below 0.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rocket->getLaunchCount(), 0);
    int rearmed = 0;
    rocket->initRocket([&rearmed] { ++rearmed; });
    stepUntil(rearmed, 300);
    EXPECT_EQ(rearmed, 1);
    EXPECT_EQ(rocket->getLaunchCount(), 5);
    // A hit during a running count-down completes at once and counts nothing.
    int first = 0;
    int second = 0;
    rocket->deleteGimmick([&first] { ++first; }, 0);
    rocket->deleteGimmick([&second] { ++second; }, 0);
    // Again no frame has passed. Of the two hits only the first counts, which is why the rocket
    // ends on 4 and not on 3.
    EXPECT_EQ(second, 1);
    stepUntil(first, 300);
    EXPECT_EQ(rocket->getLaunchCount(), 4);
}

TEST_F(ShooterKindsTest, TwoRocketsInEachOthersLineFireOnceEach)
{
    // The upper-index rocket fires down to (0, 0) through (2, 2) and (1, 1); the other fires
    // through (2, 2) and (3, 3) to (5, 5) and beyond. The group touches only the one on (3, 3), so
    // the second can fire only because the first one's line reaches it.
    auto* up = dynamic_cast<QuroGimmickRocketCandy*>(place(3, 3, 2701));
    auto* down = dynamic_cast<QuroGimmickRocketCandy*>(place(1, 1, 2704));
    ASSERT_TRUE(up && down);
    armToOne(up);
    armToOne(down);
    QuroBase* between = heldQuro(2, 2, 5);
    QuroBase* below = heldQuro(5, 5, 5);
    heldQuro(3, 4, 3);
    heldQuro(4, 5, 3);
    const int before = counted(2701);
    posted.clear();
    // The second line comes back to a rocket that has already fired. That hit must complete at
    // once, or each rocket would wait for the other and the deletion would not end.
    EXPECT_EQ(deleteAt({ at(3, 4)->getQuro() }, true), 1);
    EXPECT_TRUE(gone(between));
    // This quro is behind the first rocket as seen from the second, so it goes only if the line
    // carries on past a rocket.
    EXPECT_TRUE(gone(below));
    // One count for each rocket; being hit again by the other's line adds none.
    EXPECT_EQ(counted(2701) - before, 2);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 2701), 2);
    for (auto* rocket : { up, down }) {
        EXPECT_EQ(rocket->getLaunchCount(), 5);
        EXPECT_FALSE(rocket->isLaunched());
    }
}

TEST_F(ShooterKindsTest, ARocketLineDamagesABigPopcornAndEnds)
{
    auto* rocket = dynamic_cast<QuroGimmickRocketCandy*>(place(2, 2, 2704));
    auto* big = dynamic_cast<QuroGimmickBigPopcorn*>(place(3, 3, 1011));
    ASSERT_TRUE(rocket && big);
    armToOne(rocket);
    heldQuro(2, 3, 3);
    heldQuro(1, 3, 3);
    EXPECT_EQ(deleteAt({ at(2, 3)->getQuro() }, true), 1);
    // The line crosses two of its cells: one hit each, and it stays.
    EXPECT_EQ(big->getHitPoint(), 4);
    EXPECT_FALSE(big->isDestroyed());
    EXPECT_EQ(at(3, 3)->getGimmickLayer(), big);
}

TEST_F(ShooterKindsTest, PopcornsShootAtWhatIsThere)
{
    struct Case {
        GimmickId id;
        int targets;
    };
    // For both kinds: nothing to shoot at, fewer targets than pieces, and more targets than
    // pieces.
    const Case cases[] = { { 1001, 0 }, { 1001, 1 }, { 1001, 5 }, { 3101, 0 }, { 3101, 1 }, { 3101, 5 } };
    // The spots touch neither the popcorn nor each other, so a quro can only be lost to a shot.
    const QuroCellIndex spots[] = { { 0, 0 }, { 0, 3 }, { 1, 5 }, { 5, 1 }, { 6, 6 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " with " << c.targets);
        for (QuroCell* cell : matrix->getCellList())
            cell->removeAllObjects();
        QuroGimmick* popcorn = place(3, 3, c.id);
        ASSERT_TRUE(popcorn);
        std::vector<QuroBase*> targets;
        for (int i = 0; i < c.targets; ++i)
            targets.push_back(heldQuro(spots[i].leftIndex, spots[i].rightIndex, 1 + i % 4));
        const int before = counted(c.id);
        posted.clear();
        EXPECT_EQ(deleteAt({ popcorn }, false), 1);
        EXPECT_EQ(matrix->getGimmickCellList({ { c.id, c.id } }).size(), 0u);
        // Three pieces: up to three targets are deleted.
        const long shot = std::count_if(targets.begin(), targets.end(), gone);
        // With 5 targets min(5, 3) = 3 go and two stay; with 1 or 0 the spare pieces must not keep
        // the deletion from ending.
        EXPECT_EQ(shot, std::min(c.targets, 3));
        EXPECT_EQ(counted(c.id) - before, 1);
        EXPECT_EQ(std::count(posted.begin(), posted.end(), c.id), 1);
    }
}

TEST_F(ShooterKindsTest, ATargetThatLeftItsCellIsMissed)
{
    struct Case {
        GimmickId id;
        bool leaves;
    };
    const Case cases[] = { { 3101, false }, { 3101, true }, { 1001, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.leaves ? " leaving" : " staying"));
        QuroGimmick* popcorn = place(3, 3, c.id);
        QuroBase* target = quro(0, 0, 2);
        ASSERT_TRUE(popcorn && target);
        int hits = 0;
        // The shot is prepared by hand and the hit only counts, so it shows whether the piece
        // arrived. It has to call done, which the popcorn waits for before it ends.
        popcorn->addPopTarget(at(0, 0), target, [&hits](QuroBase::Callback done) {
            ++hits;
            done();
        });
        int calls = 0;
        popcorn->deleteGimmick([&calls] { ++calls; }, 0);
        // Long enough for the shot to have begun but before its arrival, so the target leaves
        // while the shot is under way.
        frames(10);
        if (c.leaves)
            matrix->removeQuro(target);
        stepUntil(calls, 400);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(hits, c.leaves ? 0 : 1);
        // The hit above deletes nothing, so a staying target is still on the cell and has to go
        // before the next case fills it.
        matrix->removeQuro(at(0, 0)->getQuro());
    }
}

TEST_F(ShooterKindsTest, BigPopcornTakesDamageThenGoesWithItsPieces)
{
    auto* big = dynamic_cast<QuroGimmickBigPopcorn*>(place(2, 2, 1011));
    ASSERT_TRUE(big);
    big->playDamage(3, 0, at(2, 2));
    frames(60);
    EXPECT_EQ(big->getHitPoint(), 3);
    EXPECT_EQ(big->getShownNumber(0), 3);
    EXPECT_FALSE(big->isHitFull());
    // Each entry runs once: a second pop in the turn finds none left.
    int hits = 0;
    for (int i = 0; i < 2; ++i)
        big->addPopTarget(at(0, 0), nullptr, [&hits](QuroBase::Callback done) {
            ++hits;
            done();
        });
    quro(0, 0, 2);
    // One more than the two entries, so a pop also has to cope with a count its list cannot meet.
    big->setPopCount(3);
    const int unhit = counted(1011);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(hit(big, 600), 1);
        // The first round runs both entries and empties the list; the second adds nothing, yet
        // still has to call back.
        EXPECT_EQ(hits, 2);
        EXPECT_EQ(at(2, 2)->getGimmickLayer(), big);
    }
    // Only its destruction counts for the missions.
    EXPECT_EQ(counted(1011), unhit);
    EXPECT_TRUE(posted.empty());
    // The second 3 points bring 3 down to 0. The popcorn is now full but stays on the board until
    // a deletion reaches it.
    big->playDamage(3, 0, at(2, 2));
    frames(60);
    EXPECT_EQ(big->getShownNumber(0), 0);
    EXPECT_TRUE(big->isHitFull());
    // Its next scan destroys it; the board then fires up to 12 pieces.
    std::vector<QuroBase*> targets;
    for (const QuroCellIndex& index : { QuroCellIndex { 0, 0 }, { 6, 6 }, { 5, 1 } })
        if (!at(index.leftIndex, index.rightIndex)->getQuro())
            targets.push_back(heldQuro(index.leftIndex, index.rightIndex, 4));
    const int before = counted(1011);
    posted.clear();
    EXPECT_EQ(deleteAt({ big }, false), 1);
    EXPECT_TRUE(big->isDestroyed());
    // The board's own number replaces the 3 set by hand above.
    EXPECT_EQ(big->getPopCount(), 12);
    EXPECT_EQ(matrix->getGimmickCellList({ { 1011, 1011 } }).size(), 0u);
    EXPECT_TRUE(std::all_of(targets.begin(), targets.end(), gone));
    EXPECT_EQ(counted(1011) - before, 1);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 1011), 1);
}

TEST_F(ShooterKindsTest, TwoBigPopcornsNearEachOtherEnd)
{
    auto* first = dynamic_cast<QuroGimmickBigPopcorn*>(place(1, 1, 1011));
    auto* second = dynamic_cast<QuroGimmickBigPopcorn*>(place(3, 3, 1011));
    ASSERT_TRUE(first && second);
    // The first one leaves the board during the deletion and is still read afterwards, so the test
    // needs its own references.
    first->retain();
    second->retain();
    first->playDamage(6, 0, at(1, 1));
    frames(60);
    // Every free cell is empty: the twelve picks can only find the other popcorn.
    EXPECT_EQ(deleteAt({ first }, false), 1);
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_EQ(first->getCell(), nullptr);
    EXPECT_EQ(second->getCell(), at(3, 3));
    // At least one pick must land, leaving 5 at most, and the twelve together may cost no more
    // than 6 - 2 = 4 points, so it survives.
    EXPECT_LT(second->getHitPoint(), 6);
    EXPECT_GE(second->getHitPoint(), 2);
    first->release();
    second->release();
}

TEST_F(ShooterKindsTest, StarsFlyToEveryOccupiedCellOfTheLine)
{
    struct Case {
        GimmickId id;
        QuroCellIndex at;
        std::vector<QuroCellIndex> occupied; // in the line, with empty cells between
        long stars;
    };
    const Case cases[] = {
        { 2704, { 1, 1 }, { { 3, 3 }, { 6, 6 } }, 2 },
        { 2701, { 0, 0 }, {}, 0 }, // facing off the board
        { 2703, { 3, 3 }, { { 3, 5 } }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (QuroCell* cell : matrix->getCellList())
            cell->removeAllObjects();
        auto* rocket = dynamic_cast<QuroGimmickRocketCandy*>(place(c.at.leftIndex, c.at.rightIndex, c.id));
        ASSERT_TRUE(rocket);
        for (const QuroCellIndex& index : c.occupied)
            quro(index.leftIndex, index.rightIndex, 2);
        quro(c.at.leftIndex + 1, c.at.rightIndex - 1, 2); // beside the line
        // The stars are children of the rocket, so the growth in its child count is the number of
        // stars. It is read before any frame runs, while all of them are still there.
        const long before = static_cast<long>(rocket->getChildrenCount());
        rocket->popEffect();
        EXPECT_EQ(static_cast<long>(rocket->getChildrenCount()) - before, c.stars);
        // The stars leave when they have played.
        frames(90);
        EXPECT_EQ(static_cast<long>(rocket->getChildrenCount()), before);
    }
}

} // namespace

// Sugar cubes and sweet teas, juicers, fortune cookies and colourful chocolates, on the stepped
// board with the real deletion pipeline and fill moves.
#include "GimmickTestBoard.h"

namespace {

// hit() deletes one gimmick by itself, deleteGroupAt() runs a tap's deletion, and the fill moves
// are started on the board directly. Results are mostly read as differences of counters, because
// the coins and mission counts are not reset between the cases.
class SweetKindsTest : public GimmickBoardTest {
protected:
    int hit(QuroBase* g, int budget = 300)
    {
        int calls = 0;
        g->deleteGimmick([&calls] { ++calls; }, 0);
        stepUntil(calls, budget);
        return calls;
    }
    // A tap's deletion through the board: the group, its neighbours, post-processing, refill.
    int deleteGroupAt(int l, int r, int budget = 3000)
    {
        int calls = 0;
        matrix->deleteQuroGroup(
            { at(l, r)->getQuro() }, [&calls] { ++calls; }, true);
        stepUntil(calls, budget);
        // Lets a late second callback show up before the count is returned.
        frames(60);
        return calls;
    }
    GameData& game() { return *ClientState::getInstance()->getGameData(); }
};

TEST_F(SweetKindsTest, FortuneCookieIsRareOncePerPlay)
{
    struct Case {
        unsigned seed;
        bool rare;
    };
    // Seeds of the shared engine whose next draw gives a rare cookie (u mod 10000 <= 399) or not.
    const Case cases[] = { { 48u, true }, { 7u, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        // The fortune hits live in the shared game data, so a rare cookie from an earlier case
        // would keep this one plain.
        game().initStage();
        ASSERT_EQ(game().getFortuneHits(), 0);
        auto* cookie = dynamic_cast<QuroGimmickFortuneCookie*>(place(3, 3, 1801));
        ASSERT_TRUE(cookie);
        const int coins = game().getGimmickCoin();
        const int cookies = counted(1801);
        posted.clear();
        // Seeded after the placing and right before the deletion, so that the cookie's draw is the
        // first one. Any other draw in between would shift the result.
        engine::getRandomEngine().seed(c.seed);
        int calls = 0;
        cookie->retain();
        cookie->deleteGimmick([&calls] { ++calls; }, 0);
        // The draw happens inside the call: no frame has run, and the two deletion animations are
        // already chosen by it.
        EXPECT_EQ(cookie->isRare(), c.rare);
        EXPECT_EQ(cookie->getAnimeNameCopy(4), c.rare ? "gi_01801_del_rare/del_1" : "gi_01801_del_normal/del_1");
        EXPECT_EQ(cookie->getAnimeNameCopy(5), c.rare ? "gi_01801_del_rare/del_2" : "gi_01801_del_normal/del_2");
        stepUntil(calls, 300);
        cookie->release();
        EXPECT_EQ(calls, 1);
        // A rare cookie pays 50 coins, a plain one 5.
        EXPECT_EQ(game().getGimmickCoin() - coins, c.rare ? 50 : 5);
        EXPECT_EQ(game().getFortuneHits(), c.rare ? 1 : 0);
        EXPECT_EQ(counted(1801) - cookies, 1);
        EXPECT_EQ(posted, (std::vector<int> { 1801 }));
        EXPECT_EQ(at(3, 3)->getGimmickLayer(), nullptr);
        // The same seed again: after a rare one, every cookie is plain.
        auto* second = dynamic_cast<QuroGimmickFortuneCookie*>(place(3, 3, 1801));
        ASSERT_TRUE(second);
        engine::getRandomEngine().seed(c.seed);
        const int before = game().getGimmickCoin();
        EXPECT_EQ(hit(second), 1);
        // Seed 48 would draw a rare one again, but the one hit already noted makes it pay 5. With
        // seed 7 both cookies are plain and the hits stay at 0.
        EXPECT_EQ(game().getGimmickCoin() - before, 5);
        EXPECT_EQ(game().getFortuneHits(), c.rare ? 1 : 0);
    }
}

TEST_F(SweetKindsTest, LockingFloorsHoldCookiesButLetChocolatesGoOnNeriame)
{
    struct Case {
        GimmickId floor;
        bool cookieMoves;
        bool chocolateMoves;
    };
    // 0 stands for no floor. 4401 holds only the cookie, 3601 holds both kinds.
    const Case cases[] = { { 0, true, true }, { 4401, false, true }, { 3601, false, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        // The floor of the case before has to go too, or it would still hold the new pieces.
        at(3, 3)->removeAllObjects();
        at(4, 4)->removeAllObjects();
        if (c.floor) {
            place(3, 3, c.floor);
            place(4, 4, c.floor);
        }
        QuroGimmick* cookie = place(3, 3, 1801);
        QuroGimmick* chocolate = place(4, 4, 5160);
        ASSERT_TRUE(cookie && chocolate);
        EXPECT_EQ(cookie->canMove(), c.cookieMoves);
        EXPECT_EQ(chocolate->canMove(), c.chocolateMoves);
    }
}

TEST_F(SweetKindsTest, ColourfulPairsGoOnlyTogether)
{
    struct Case {
        const char* name;
        QuroCellIndex first; // 5161
        QuroCellIndex second; // 5162
        bool deleted;
    };
    // The group is (3, 3) and (3, 4); (2, 2) and (4, 5) touch it, (0, 0) does not.
    const Case cases[] = {
        { "both touched", { 2, 2 }, { 4, 5 }, true },
        { "one touched", { 2, 2 }, { 0, 0 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (QuroCell* cell : matrix->getCellList())
            cell->removeAllObjects();
        // (2, 2) is next to (3, 3), and (4, 5) is next to (3, 4), so the tapped group reaches both
        // partners only in the first case.
        quro(3, 3, 3);
        quro(3, 4, 3);
        QuroGimmick* first = place(c.first.leftIndex, c.first.rightIndex, 5161);
        QuroGimmick* second = place(c.second.leftIndex, c.second.rightIndex, 5162);
        ASSERT_TRUE(first && second);
        // While its partner is on the board a chocolate does not move.
        EXPECT_FALSE(first->canMove());
        const int counted5160 = counted(5160);
        posted.clear();
        EXPECT_EQ(deleteGroupAt(3, 3), 1);
        // Both lists must agree: a touched chocolate stays as long as its partner was not touched
        // in the same deletion.
        EXPECT_EQ(matrix->getGimmickCellList({ { 5161, 5161 } }).empty(), c.deleted);
        EXPECT_EQ(matrix->getGimmickCellList({ { 5162, 5162 } }).empty(), c.deleted);
        // A deleted pair counts once for the missions under 5160, although each half posts that
        // id, which makes two posts.
        EXPECT_EQ(counted(5160) - counted5160, c.deleted ? 1 : 0);
        EXPECT_EQ(std::count(posted.begin(), posted.end(), 5160), c.deleted ? 2 : 0);
    }
    // 5160 has no partner: a neighbouring deletion never takes it.
    QuroGimmick* single = place(2, 2, 5160);
    ASSERT_TRUE(single);
    // Asked directly for two touching cells, so the refusal comes from the missing partner and not
    // from the distance.
    EXPECT_FALSE(single->isDeletableOnNeighborQuroDeleted(3, at(3, 3), at(2, 2)));
    EXPECT_TRUE(single->canMove());
}

TEST_F(SweetKindsTest, SugarCubeStepsDownAndDissolvesInTheTea)
{
    QuroGimmick* cube = place(2, 2, 3313);
    ASSERT_TRUE(cube);
    // The null cells show that the cube's answer needs neither of them.
    EXPECT_TRUE(cube->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
    EXPECT_EQ(hit(cube), 1);
    // The hit puts the next smaller cube on the cell instead of emptying it, so from here on the
    // piece is read from the cell.
    EXPECT_EQ(at(2, 2)->getGimmickLayer()->getGimmickId(), 3312);

    // The board's fill carries the cube into the tea: the tea is hit once and leaves, the cube
    // dissolves.
    QuroGimmick* tea = place(3, 3, 3301);
    ASSERT_TRUE(tea);
    const int teaCounted = counted(3301);
    int calls = 0;
    // Checks that the board would choose this move by itself before the test starts it by hand.
    ASSERT_EQ(matrix->chooseFillMove(at(2, 2), at(3, 3)), QuroMatrix::FillMove::SweetTea);
    matrix->quroFillSweetTea(at(2, 2), at(3, 3), [&calls] { ++calls; });
    stepUntil(calls, 600);
    frames(120);
    EXPECT_EQ(calls, 1);
    // The tea was on the floor layer and the cube on the gimmick layer; both have to be empty.
    EXPECT_EQ(at(3, 3)->getFloorGimmick(), nullptr);
    EXPECT_EQ(at(3, 3)->getGimmickLayer(), nullptr);
    EXPECT_EQ(counted(3301) - teaCounted, 1);
    EXPECT_NE(std::find(posted.begin(), posted.end(), 3301), posted.end());
}

TEST_F(SweetKindsTest, JuicersTakeTheirFruitAgainAndAgain)
{
    struct Case {
        GimmickId juicer;
        GimmickId fruit;
        GimmickId juice;
    };
    const Case cases[] = { { 1511, 1512, 1513 }, { 4602, 4603, 4601 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.juicer);
        at(3, 3)->removeAllObjects();
        QuroGimmick* juicer = place(3, 3, c.juicer);
        ASSERT_TRUE(juicer);
        // The second round uses the same juicer with a new fruit, so a juicer that was used up or
        // left blocked by the first would fail.
        for (int round = 0; round < 2; ++round) {
            at(2, 2)->removeAllObjects();
            ASSERT_TRUE(place(2, 2, c.fruit));
            ASSERT_EQ(matrix->chooseFillMove(at(2, 2), at(3, 3)), QuroMatrix::FillMove::Juicer);
            const int juices = counted(c.juice);
            const int juicers = counted(c.juicer);
            posted.clear();
            int calls = 0;
            matrix->quroFillJuicer(at(2, 2), at(3, 3), [&calls] { ++calls; });
            stepUntil(calls, 600);
            frames(120);
            EXPECT_EQ(calls, 1);
            // Compares the object, so a new juicer with the same id would not pass.
            EXPECT_EQ(at(3, 3)->getFloorGimmick(), juicer);
            // Each fruit adds one to the juice and one to the juicer.
            EXPECT_EQ(counted(c.juice) - juices, 1);
            EXPECT_EQ(counted(c.juicer) - juicers, 1);
            EXPECT_NE(std::find(posted.begin(), posted.end(), c.juice), posted.end());
            EXPECT_NE(std::find(posted.begin(), posted.end(), c.fruit), posted.end());
        }
    }
}

TEST_F(SweetKindsTest, TheRefillCarriesFruitAndSugarIntoTheirTakers)
{
    struct Case {
        // In the second case the tea itself is what gets counted, so taker and counted are the
        // same id.
        GimmickId taker;
        GimmickId carried;
        GimmickId counted; // what the arrival counts besides the taker
    };
    const Case cases[] = { { 1511, 1512, 1513 }, { 3301, 3312, 3301 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taker);
        for (QuroCell* cell : matrix->getCellList())
            cell->removeAllObjects();
        // The taker's cell is empty; what it takes stands next to it, up the flow.
        ASSERT_TRUE(place(4, 4, c.taker));
        ASSERT_TRUE(place(4, 5, c.carried));
        const int before = counted(c.counted);
        int calls = 0;
        // Unlike the tests above, the whole refill runs here, and the board has to find the move
        // into the taker by itself among the ordinary falls.
        matrix->quroFill([&calls] { ++calls; });
        stepUntil(calls, 3000);
        frames(120);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(counted(c.counted) - before, 1);
        // Searches the whole board, so a piece that moved elsewhere without being taken is noticed
        // too.
        EXPECT_TRUE(matrix->getGimmickCellList({ { c.carried, c.carried } }).empty());
    }
}

} // namespace

// Character portraits, cookie plates and bubble gum.
#include "GimmickTestBoard.h"

namespace {

// Checks pieces that depend on a character or are used up in stages: which deleted characters they
// answer, which animation they name, and what is left after each damage or deletion. Damage and
// deletion are separate paths: playDamage shrinks a plate but keeps it, while deleteGimmick
// finishes a piece or turns it into its smaller form. The hit helper runs one deletion until its
// callback, so pieces with two stages need it twice.
class PictureKindsTest : public GimmickBoardTest {
protected:
    int hit(QuroGimmick* g, int delay = 0)
    {
        int calls = 0;
        g->deleteGimmick([&calls] { ++calls; }, delay);
        stepUntil(calls, 400);
        return calls;
    }
};

TEST_F(PictureKindsTest, PortraitsAnswerTheirOwnCharacter)
{
    struct Case {
        GimmickId id;
        bool turns;
    };
    const Case cases[]
        = { { 601, true }, { 611, true }, { 2001, true }, { 2401, true }, { 4001, false }, { 4002, false } };
    int l = 1;
    for (const Case& c : cases) {
        QuroGimmick* g = place(l, l, c.id, 5);
        ASSERT_TRUE(g) << c.id;
        EXPECT_TRUE(g->isDeletableOnNeighborQuroDeleted(5, nullptr, nullptr)) << c.id;
        EXPECT_FALSE(g->isDeletableOnNeighborQuroDeleted(7, nullptr, nullptr)) << c.id;
        EXPECT_EQ(g->isTurnAroundTarget(), c.turns) << c.id;
        // Walks the diagonal from (1, 1) to (5, 5) and starts again at 1 for the sixth case.
        l = l % 5 + 1;
    }
    // Products of the portrait makers carry the character as the board's value.
    QuroGimmick* thrown = place(2, 3, 601, 0, 8);
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->getQuroId(), 8);

    QuroGimmick* caramel = place(3, 4, 4002, 5);
    ASSERT_TRUE(caramel);
    EXPECT_EQ(hit(caramel), 1);
    // The first deletion only steps 4002 down to 4001; the same object stays and keeps its
    // character.
    EXPECT_EQ(caramel->getGimmickId(), 4001);
    EXPECT_EQ(caramel->getQuroId(), 5);
}

TEST_F(PictureKindsTest, PictureSideFollowsFacingAndTurnsFirstHalf)
{
    struct Case {
        int direction;
        int type;
        const char* side;
    };
    // Direction 0 gives the right side and 1 the left. Type 12 swaps the two, while type 13 leaves
    // them: direction 0 gives "l" for 12 but "r" for 13.
    const Case cases[] = { { 0, 0, "r" }, { 1, 0, "l" }, { 1, 12, "r" }, { 0, 12, "l" }, { 0, 13, "r" } };
    for (const Case& c : cases) {
        // pictureSide is static and takes the facing from the services, so it has to be set before
        // the call.
        services.direction = c.direction;
        EXPECT_STREQ(QuroGimmickPortrait::pictureSide(c.type), c.side) << c.direction << " " << c.type;
    }
}

TEST_F(PictureKindsTest, ChangingPortraitSwapsInTheMiddleOfItsChange)
{
    struct Case {
        GimmickId id;
        int swapFrame;
    };
    for (const Case c : { Case { 611, 15 }, Case { 2401, 23 } }) {
        auto* g = dynamic_cast<QuroGimmickPortraitChange*>(place(3, 3, c.id, 5));
        ASSERT_TRUE(g);
        EXPECT_EQ(g->getAppearIndex(), 999);
        int calls = 0;
        g->changeQuro(9, [&calls] { ++calls; });
        // Stops one frame short of the swap, where the old character 5 must still be answered. Two
        // frames later it must be 9: for 611 the checks fall on frames 14 and 16.
        frames(c.swapFrame - 1);
        EXPECT_TRUE(g->isDeletableOnNeighborQuroDeleted(5, nullptr, nullptr)) << c.id;
        frames(2);
        EXPECT_TRUE(g->isDeletableOnNeighborQuroDeleted(9, nullptr, nullptr)) << c.id;
        // -1 means that no change is waiting any more, although the callback may still be to come.
        EXPECT_EQ(g->getPendingQuroId(), -1);
        stepUntil(calls, 200);
        EXPECT_EQ(calls, 1);
        matrix->removeQuro(g);
    }
}

TEST_F(PictureKindsTest, JellyPortraitMatchesTheQuroOnIt)
{
    QuroGimmick* g = place(3, 3, 1201, 5);
    ASSERT_TRUE(g);
    // A deletion beside it does not touch this portrait, even with its own character 5; what
    // counts is the piece on its cell.
    EXPECT_FALSE(g->isDeletableOnNeighborQuroDeleted(5, nullptr, nullptr));
    EXPECT_TRUE(g->isTurnAroundTarget());
    struct Case {
        // 0 leaves the cell without a piece.
        GimmickId quroKind;
        int quroOfCell;
        bool fromOwnCell;
        bool moves;
        const char* wait;
    };
    // The portrait's character is 5, so a normal piece with 5 lets it move and one with 7 does
    // not. 40001 lets it move whatever the character, but only when asked from its own cell, and
    // 40003 refuses even then.
    const Case cases[] = {
        { 0, 0, false, false, "gi_01201_wait/wait" },
        { 1, 7, false, false, "gi_01201_wait/wait" },
        { 1, 5, false, true, "gi_01201_wait/wait_match" },
        { 40001, 7, true, true, "gi_01201_wait/wait" },
        { 40001, 7, false, false, "gi_01201_wait/wait" },
        { 40002, 5, true, true, "gi_01201_wait/wait" },
        { 40003, 7, true, false, "gi_01201_wait/wait" },
    };
    for (const Case& c : cases) {
        if (c.quroKind)
            matrix->addQuro(at(3, 3), c.quroKind, c.quroOfCell);
        EXPECT_EQ(g->canMove(c.fromOwnCell ? at(3, 3) : nullptr), c.moves) << c.quroKind << " " << c.quroOfCell;
        int loop = 1;
        EXPECT_EQ(g->getAnimeName(0, loop), c.wait);
        // Only the matching wait has loop 0; the plain wait keeps 1.
        EXPECT_EQ(loop, std::string(c.wait).find("match") != std::string::npos ? 0 : 1);
        matrix->removeQuro(at(3, 3)->getQuro());
    }
}

TEST_F(PictureKindsTest, CookiePlateEatsCookiesInOrderAndBreaksOnTheLast)
{
    auto* plate = dynamic_cast<QuroGimmickCookie*>(place(2, 2, 1101));
    ASSERT_TRUE(plate);
    EXPECT_EQ(at(3, 3)->getGimmick(), plate) << "a plate covers four cells";
    EXPECT_EQ(plate->getRemaining(), 15);
    // The hit noted here must be gone again once the damage has played, while the damage of 1
    // takes one cookie from 15.
    plate->addHit();
    plate->playDamage(1, 0, nullptr);
    frames(40);
    EXPECT_EQ(plate->getRemaining(), 14);
    EXPECT_EQ(plate->getHitCount(), 0);
    plate->playDamage(3, 0, nullptr);
    frames(10);
    // The numbers go up from 1: one cookie from the first damage and three from this one make 1 to
    // 4, which leaves 11.
    EXPECT_EQ(plate->getEatenNumbers(), (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(plate->getRemaining(), 11);
    frames(40);
    // A damage never eats the last cookie: that is the deletion's.
    plate->playDamage(20, 0, nullptr);
    frames(60);
    EXPECT_EQ(plate->getRemaining(), 1);
    // The plate is read and damaged again after its deletion, so the test keeps a reference.
    plate->retain();
    const int before = counted(1101);
    EXPECT_EQ(hit(plate), 1);
    EXPECT_EQ(plate->getEatenNumbers().back(), 15);
    EXPECT_EQ(counted(1101), before + 1);
    EXPECT_EQ(posted, std::vector<int> { 1101 });
    for (QuroCell* cell : { at(2, 2), at(3, 3), at(3, 2), at(2, 3) })
        EXPECT_EQ(cell->getGimmick(), nullptr);
    // A damage after the deletion started is ignored.
    plate->playDamage(1, 0, nullptr);
    EXPECT_EQ(plate->getRemaining(), 0);
    plate->release();
}

TEST_F(PictureKindsTest, PicturePlateHearsOnlyItsCharacterAndAFullPlateGoesAtOnce)
{
    auto* plate = dynamic_cast<QuroGimmickCookie*>(place(1, 1, 2301, 5));
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->getRemaining(), 10);
    EXPECT_FALSE(plate->isDeletableOnNeighborQuroDeleted(7, nullptr, nullptr));
    EXPECT_TRUE(plate->isDeletableOnNeighborQuroDeleted(5, nullptr, nullptr));
    EXPECT_EQ(plate->getAnimeNameCopy(4), "gi_02301_del_null/all_null");
    // No damage came first, so this single deletion has to take all ten pictures and still call
    // back once.
    EXPECT_EQ(hit(plate), 1);
    std::vector<int> all { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    EXPECT_EQ(plate->getEatenNumbers(), all);
}

TEST_F(PictureKindsTest, LargeGumRisesToOneCellThenGoes)
{
    QuroGimmick* gum = place(4, 4, 3002);
    ASSERT_TRUE(gum);
    EXPECT_FALSE(gum->isLastLevel());
    EXPECT_EQ(at(5, 5)->getGimmick(), gum);
    // The starting height is kept because the checks below measure the rise from it.
    const float y0 = gum->getBodyPosition().y;
    int calls = 0;
    gum->deleteGimmick([&calls] { ++calls; }, 0);
    // The gum still rests after 10 frames and is 49 higher after 30.
    frames(10);
    EXPECT_NEAR(gum->getBodyPosition().y, y0, 0.5f);
    frames(20);
    EXPECT_NEAR(gum->getBodyPosition().y, y0 + 49.0f, 0.5f);
    stepUntil(calls, 300);
    EXPECT_EQ(calls, 1);
    // The same object lives on as 3001: it keeps (4, 4), gives up the other three cells and sits
    // at the height of its one cell.
    EXPECT_EQ(gum->getGimmickId(), 3001);
    EXPECT_EQ(at(4, 4)->getGimmick(), gum);
    for (QuroCell* cell : { at(5, 5), at(5, 4), at(4, 5) })
        EXPECT_EQ(cell->getGimmick(), nullptr);
    EXPECT_NEAR(gum->getBodyPosition().y, gum->getCellPosition().y, 0.5f);
    gum->retain();
    EXPECT_EQ(hit(gum), 1);
    EXPECT_EQ(at(4, 4)->getGimmick(), nullptr);
    gum->release();
}

TEST_F(PictureKindsTest, FourCellKindsOnTheLastRowSkipMissingCells)
{
    // (8, 8) is the last cell of the kind-5 board: its three linked cells are missing.
    for (GimmickId id : { 1101, 3002, 2301 }) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(at(8, 8));
        ASSERT_FALSE(at(9, 9));
        QuroGimmick* g = place(8, 8, id, 5);
        ASSERT_TRUE(g);
        g->retain();
        // 3002 needs two deletions because the first only shrinks it; the plates lose their parent
        // after one, which ends the loop early.
        for (int i = 0; i < 2 && g->getParent(); ++i)
            EXPECT_EQ(hit(g), 1);
        // Clears whatever is still on the board so that the next id starts on an empty cell.
        if (g->getParent())
            matrix->removeQuro(g);
        EXPECT_EQ(at(8, 8)->getGimmick(), nullptr);
        g->release();
    }
}

} // namespace

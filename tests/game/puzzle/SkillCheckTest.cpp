/*
 * Checks when a skill may be used, at three levels: for a stage by its gimmick lists and boss, for
 * the board as a whole, and for one chosen piece. The fixture builds a bare grid, and each test
 * places just the pieces, gimmicks and walls its rule depends on, then asks the shared
 * QuroSkillManager, mostly through use() or target(). No frames are stepped, so the answers depend
 * on the placed objects alone.
 */
#include "PuzzleTestPieces.h"

#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/QuroSkillManager.h"

#include <gtest/gtest.h>

namespace {

class SkillCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        matrix = QuroMatrix::create([](int) {});
        // Held by the fixture until TearDown releases it. A failed buildGrid below skips the test
        // body, but TearDown still runs.
        matrix->retain();
        ASSERT_TRUE(matrix->buildGrid(1));
    }
    void TearDown() override { matrix->release(); }

    QuroCell* at(int l, int r) { return matrix->findMatrix(l, r); }
    TestPiece* piece(int l, int r, int quroId, GimmickId id = 1)
    {
        TestPiece* p = TestPiece::create(id, quroId);
        p->addToBoard(matrix);
        at(l, r)->setQuro(p);
        return p;
    }
    TestPiece* gimmick(int l, int r, GimmickId id)
    {
        TestPiece* p = TestPiece::create(id);
        p->addToBoard(matrix);
        // Floor gimmicks have a slot of their own in the cell, so a floor such as 301 does not
        // take the place of another gimmick.
        if (GimmickInfo::isFloorLayer(id))
            at(l, r)->setFloorGimmick(p);
        else
            at(l, r)->setGimmick(p);
        return p;
    }
    bool use(int type, int own = 5) { return skills.checkSkillUse(*matrix, { own, type }); }
    bool target(QuroBase* t, int type, int own = 5, const std::vector<int32_t>* appear = nullptr)
    {
        return skills.checkSkillTarget(*matrix, *t, { own, type }, appear);
    }

    QuroMatrix* matrix = nullptr;
    QuroSkillManager& skills = *QuroSkillManager::getInstance();
};

} // namespace

TEST_F(SkillCheckTest, KindLists)
{
    // The two totals pin the lists: adding a kind means raising 28, and 15 as well if the kind
    // needs a target.
    int known = 0, targets = 0;
    for (int type = -5; type < 1000; ++type) {
        known += QuroSkillManager::isKnownSkillType(type);
        targets += QuroSkillManager::isTargetSkillType(type);
        if (QuroSkillManager::isTargetSkillType(type)) {
            EXPECT_TRUE(QuroSkillManager::isKnownSkillType(type)) << type;
        }
    }
    EXPECT_EQ(known, 28);
    EXPECT_EQ(targets, 15);
    EXPECT_FALSE(QuroSkillManager::isTargetSkillType(303));
    EXPECT_TRUE(QuroSkillManager::isSkillTargetQuro(5, 64));
    EXPECT_FALSE(QuroSkillManager::isSkillTargetQuro(5, 105));
    EXPECT_TRUE(QuroSkillManager::isSkillTargetQuro(6, 107));
    EXPECT_FALSE(QuroSkillManager::isSkillTargetQuro(4, 63));
}

TEST_F(SkillCheckTest, StageCheckReasons)
{
    const std::vector<int32_t> plain { 1, 111, 151 }; // no skill-target gimmick
    const std::vector<int32_t> withCover { 1, 201 }; // 201 has flag byte 5
    const std::vector<int32_t> withChocolate { 1, 5120 }; // a chocolate kind
    const std::vector<int32_t> unlisted { 7 }; // unlisted ids count as set
    struct Case {
        int type;
        bool boss;
        const std::vector<int32_t>* set;
        const std::vector<int32_t>* add;
        bool ok;
        int reason;
    };
    // Reason 1 is an unknown type, 2 a type refused with a boss, 3 no gimmick in either list that
    // the type can act on, and 0 no objection. The first 401 row passes a usable cover and still
    // expects 2, so a fitting gimmick does not outweigh the boss. A later row has the cover only
    // in the second list, and that is enough.
    const Case cases[] = {
        { 0, false, nullptr, nullptr, false, 1 },
        { 999, false, nullptr, nullptr, false, 1 },
        { 1, true, nullptr, nullptr, true, 0 },
        { 11, true, nullptr, nullptr, false, 2 },
        { 11, false, nullptr, nullptr, true, 0 },
        { 401, true, &withCover, nullptr, false, 2 },
        { 401, false, &plain, &plain, false, 3 },
        { 401, false, &plain, &withCover, true, 0 },
        { 401, false, nullptr, &unlisted, true, 0 },
        { 401, false, nullptr, nullptr, false, 3 },
        { 402, false, &withCover, nullptr, false, 3 },
        { 402, false, &withChocolate, nullptr, true, 0 },
        { 521, true, nullptr, nullptr, true, 0 },
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that the call writes a reason on success too.
        int reason = -1;
        EXPECT_EQ(skills.canUseSkillInStage(c.type, c.boss, c.set, c.add, reason), c.ok) << c.type;
        EXPECT_EQ(reason, c.reason) << c.type;
    }
}

TEST_F(SkillCheckTest, BoardUseNeedsAnOwnUsablePiece)
{
    // Empty board: no non-target kind is usable, even 521 with every cell empty.
    for (int type : { 1, 4, 11, 303, 521, 999 })
        EXPECT_FALSE(use(type)) << type;
    TestPiece* own = piece(0, 0, 5);
    // 999 passes here although it is an unknown kind: the board check does not test for that,
    // canUseSkillInStage does.
    for (int type : { 1, 4, 11, 303, 521, 999 })
        EXPECT_TRUE(use(type)) << type;
    // The mark rules out the only piece of 5 for kinds 1 and 4. Kind 5 looks at characters 63 to
    // 65 instead, so the 66 does not help and the 64 does.
    own->setScoreUpQuroId(5);
    EXPECT_FALSE(use(1));
    EXPECT_FALSE(use(4));
    EXPECT_FALSE(use(5)); // no unmarked piece of 63-65
    piece(1, 1, 66);
    EXPECT_FALSE(use(5));
    piece(1, 0, 64);
    EXPECT_TRUE(use(5));
    EXPECT_TRUE(use(201));
    own->locked = true; // covered: nothing non-target is usable
    EXPECT_FALSE(use(11));
    EXPECT_FALSE(use(521));
}

TEST_F(SkillCheckTest, AClosedCellIsNoRoomForTheDrop)
{
    // A board whose only cells without a piece are holes: the drop would have nowhere to go.
    TestPiece* own = piece(0, 0, 5);
    for (QuroCell* c : matrix->getCellList())
        if (c != at(0, 0))
            c->setClosed(true);
    EXPECT_FALSE(at(1, 1)->isEmpty());
    EXPECT_FALSE(use(521));
    EXPECT_FALSE(target(own, 521));
    at(1, 1)->setClosed(false);
    EXPECT_TRUE(at(1, 1)->isEmpty());
    EXPECT_TRUE(use(521));
    EXPECT_TRUE(target(own, 521));
}

TEST_F(SkillCheckTest, TargetRules)
{
    TestPiece* own = piece(2, 2, 5);
    TestPiece* other = piece(2, 3, 9);
    EXPECT_TRUE(target(own, 3));
    EXPECT_TRUE(target(own, 301));
    EXPECT_FALSE(target(other, 301));
    EXPECT_TRUE(target(other, 303));
    EXPECT_FALSE(target(own, 303));
    EXPECT_TRUE(target(own, 2));
    EXPECT_TRUE(target(own, 302));
    EXPECT_TRUE(target(own, 202)); // a free other character next to it
    EXPECT_FALSE(target(own, 999));

    // Change chain and 302 see nothing behind a wall.
    at(2, 2)->setWall(TestWall::create(), 3);
    EXPECT_FALSE(target(own, 202));
    EXPECT_FALSE(target(own, 302));

    // 401: a neighbour's breakable gimmick or a non-fixed floor; 402: a chocolate next to it.
    EXPECT_FALSE(target(own, 401));
    // (3, 3) and (1, 1) both count as neighbours of (2, 2), although both indices differ by one.
    gimmick(3, 3, 301); // floor, not fixed
    EXPECT_TRUE(target(own, 401));
    EXPECT_FALSE(target(own, 402));
    gimmick(1, 1, 403);
    EXPECT_TRUE(target(own, 402));

    // 112/114: some other appearing character can be gathered.
    const std::vector<int32_t> onlyOwn { 5 };
    const std::vector<int32_t> both { 5, 9 };
    EXPECT_FALSE(target(own, 112, 5, &onlyOwn));
    // The 9 at (2, 3) already touches the centre, so this one is the piece left to gather.
    piece(0, 0, 9); // a second 9 outside the group around (2,2)
    EXPECT_TRUE(target(own, 112, 5, &both));
    EXPECT_TRUE(target(own, 114, 5, &both));
}

TEST_F(SkillCheckTest, MoveTargetsSearchAlongTheFlow)
{
    TestDirection direction(0);
    // (0,0) -> fall link (0,1) -> (0,2): a like piece is skipped, an other one found.
    TestPiece* own = piece(0, 0, 5);
    piece(0, 1, 5);
    EXPECT_FALSE(target(own, 101));
    piece(0, 2, 8);
    EXPECT_TRUE(target(own, 101));
    // False skips pieces of the start's own character and true does not: from (0, 0) that gives
    // (0, 2) with the 8 and (0, 1) with the 5. Backwards from the 8, the 5 at (0, 1) is already
    // another character.
    EXPECT_EQ(at(0, 0)->findOtherQuroCellForward(false), at(0, 2));
    EXPECT_EQ(at(0, 0)->findOtherQuroCellForward(true), at(0, 1));
    EXPECT_EQ(at(0, 2)->findOtherQuroCellBackward(false), at(0, 1));
    EXPECT_FALSE(target(own, 102)); // nothing up the rise link from the top
}

TEST_F(SkillCheckTest, GatherTargetNeedsRoomAndASource)
{
    TestPiece* own = piece(2, 2, 5);
    // Filling the rest with 7 leaves the centre as the only 5. Turning (0, 0) into a 5 then
    // supplies the source, while (2, 3) fails as a centre because it holds a 7.
    for (QuroCell* c : matrix->getCellList())
        if (!c->hasQuro())
            piece(c->getLeftIndex(), c->getRightIndex(), 7);
    EXPECT_FALSE(matrix->checkSkillTargetGather(at(2, 2), 5, 5)); // no other 5 to gather
    static_cast<TestPiece*>(at(0, 0)->getQuro())->setQuroAndGimmickId(5, 1);
    EXPECT_TRUE(matrix->checkSkillTargetGather(at(2, 2), 5, 5));
    EXPECT_TRUE(target(own, 111));
    EXPECT_FALSE(matrix->checkSkillTargetGather(at(2, 3), 5, 5)); // the centre must be a 5
}

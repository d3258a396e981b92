// Sodas and the cola, the dorayaki family, doughnuts and agar, jellies and the numbered kinds.
#include "GimmickTestBoard.h"

namespace {

// Adds to the shared board fixture one helper that hits a placed object until it is gone and
// returns the ids it showed. The tests place real objects on a small board, ask them rule
// questions and step frames until a delete callback arrives. Tests with many rows move along the
// diagonal with l = l % 5 + 1, so the cells go 1 to 5 and then start again.
class FloorKindsTest : public GimmickBoardTest {
protected:
    // Hits the object until it leaves; the ids it showed, one per hit.
    std::vector<GimmickId> hitUntilGone(QuroGimmick* g, int l, int r, bool deleteAll)
    {
        std::vector<GimmickId> seen;
        // The extra reference keeps g readable after the last hit takes it off the board, because
        // the loop condition still asks it for its parent.
        g->retain();
        // With the flag set, one hit takes every level at once: 3603 then gives { 3603 } instead
        // of { 3603, 3602, 3601 }.
        g->setReportsBaseKind(deleteAll);
        // The cap of eight ends the loop for an object that never leaves; the longest row, 305,
        // needs five hits.
        for (int hit = 0; hit < 8 && g->getParent(); ++hit) {
            // The id is read before the hit because the hit changes it: 504 is noted here and the
            // next pass reads 503.
            seen.push_back(g->getGimmickId());
            int calls = 0;
            g->deleteGimmick([&calls] { ++calls; }, 0);
            stepUntil(calls, 300);
            EXPECT_EQ(calls, 1);
        }
        // The loop can also end on the cap, so the empty cell is what proves that the floor left.
        EXPECT_EQ(at(l, r)->getFloorGimmick(), nullptr);
        g->release();
        return seen;
    }
};

TEST_F(FloorKindsTest, SodaAnswers)
{
    struct Case {
        GimmickId id;
        bool passable, entrance, exit;
    };
    const Case cases[] = {
        { 111, true, true, false },
        { 112, false, false, true },
        { 141, true, true, false },
        { 142, false, false, true },
        { 161, false, false, true },
        { 4901, false, false, false },
    };
    // Six rows share five cells, so the last one, 4901, is placed on (1, 1), where 111 was put
    // first.
    int l = 1;
    for (const Case& c : cases) {
        auto* g = place(l, l, c.id);
        ASSERT_TRUE(g) << c.id;
        EXPECT_EQ(g->isPassable(), c.passable) << c.id;
        EXPECT_EQ(g->isWarpEntrance(), c.entrance) << c.id;
        EXPECT_EQ(g->isWarpExit(), c.exit) << c.id;
        // Type 2 has no name of its own for these kinds and must give the same name as type 0.
        EXPECT_EQ(g->getAnimeNameCopy(2), g->getAnimeNameCopy(0)) << c.id;
        EXPECT_NE(g->getUpperPlayer(), nullptr) << c.id;
        l = l % 5 + 1;
    }
    // Display objects have no upper layer.
    QuroGimmick* display = QuroGimmick::create(111);
    ASSERT_TRUE(display);
    EXPECT_EQ(display->getUpperPlayer(), nullptr);
}

// The upper layer is a child of the board, not of the jelly, so it would not leave the node tree
// merely because its owner does. The test checks that the delete takes it off as well.
TEST_F(FloorKindsTest, UpperLayerStandsOnTheBoardUntilTheFloorLeaves)
{
    QuroGimmick* jelly = place(3, 3, 301);
    ASSERT_TRUE(jelly && jelly->getUpperPlayer());
    anim::Player* upper = jelly->getUpperPlayer();
    // Held so that its parent can still be read once the board has let go of it.
    upper->retain();
    frames(1);
    EXPECT_EQ(upper->getParent(), matrix);
    EXPECT_GT(upper->getLocalZOrder(), jelly->getLocalZOrder());
    int calls = 0;
    jelly->deleteGimmick([&calls] { ++calls; }, 0);
    stepUntil(calls, 200);
    // The layer gets two more frames after the callback, so it need not leave in the very same
    // frame.
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(upper->getParent(), nullptr);
    upper->release();
}

// Tells the two questions apart: canSwallow judges the object alone, while canSwallowMore also
// counts what was already taken. They differ on null too, which canSwallow accepts and
// canSwallowMore refuses.
TEST_F(FloorKindsTest, ColaTakesInFourAndLetsTheFifthLand)
{
    auto* cola = dynamic_cast<QuroGimmickGulpColaIn*>(place(3, 3, 4901));
    ASSERT_TRUE(cola);
    QuroBase* normal = quro(1, 1);
    QuroBase* super = matrix->addQuro(at(2, 2), 21, 3);
    // The doughnut goes down first so that the taiyaki on the same cell is held by it; an ordinary
    // object there would fail the movable test.
    QuroGimmick* taiyakiOnLock = place(4, 4, 501);
    ASSERT_TRUE(taiyakiOnLock);
    QuroGimmick* taiyaki = place(4, 4, 5180);
    ASSERT_TRUE(normal && super && taiyaki);
    EXPECT_FALSE(cola->canSwallow(super));
    EXPECT_FALSE(cola->canSwallowMore(super));
    EXPECT_FALSE(cola->canSwallowMore(nullptr));
    EXPECT_TRUE(cola->canSwallow(nullptr));
    EXPECT_TRUE(cola->canSwallowMore(taiyaki)) << "a taiyaki skips the movable test";
    // The count is raised by hand. The question is asked with 0, 1, 2 and 3 taken and answered
    // yes, then with 4 taken and answered no.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(cola->canSwallowMore(normal));
        cola->addSwallowCount();
    }
    EXPECT_FALSE(cola->canSwallowMore(normal));
    EXPECT_TRUE(cola->canSwallow(normal));
    EXPECT_TRUE(QuroGimmickGulpColaIn::canSwallow(nullptr, normal));
}

TEST_F(FloorKindsTest, DoughnutsAnswerOnlyTheirOwnCharacter)
{
    struct Case {
        GimmickId floor;
        GimmickId quroKind; // 0: empty cell
        int quroOfCell;
        int groupQuro;
        bool deleted;
    };
    // A doughnut needs a quro of the group's character on its cell: 5 against 5 goes, 5 against 7
    // stays, an empty cell stays, and kind 21 does not count even with the right character. The
    // 3601 and 3603 rows go whatever the character, even over an empty cell.
    const Case cases[] = {
        { 501, 1, 5, 5, true },
        { 501, 1, 5, 7, false },
        { 504, 0, 0, 5, false },
        { 503, 21, 5, 5, false },
        { 5001, 1, 5, 5, true },
        { 3603, 0, 0, 9, true },
        { 3601, 1, 5, 7, true },
    };
    int l = 1;
    for (const Case& c : cases) {
        auto* g = place(l, l, c.floor);
        ASSERT_TRUE(g);
        if (c.quroKind)
            matrix->addQuro(at(l, l), c.quroKind, c.quroOfCell);
        EXPECT_EQ(g->isDeletableOnNeighborQuroDeleted(c.groupQuro, nullptr, at(l, l)), c.deleted) << c.floor;
        // Both layers are cleared because seven rows share five cells: the sixth and seventh land
        // on cells 1 and 2 again.
        matrix->removeQuro(at(l, l)->getQuro());
        matrix->removeQuro(g);
        l = l % 5 + 1;
    }
}

TEST_F(FloorKindsTest, LevelsComeOffOneAtATime)
{
    struct Case {
        GimmickId id;
        bool deleteAll;
        std::vector<GimmickId> seen;
        // The id whose counter rises is the lowest level of the family, even when 3603 leaves in a
        // single hit.
        GimmickId counted;
    };
    const Case cases[] = {
        { 504, false, { 504, 503, 502, 501 }, 501 },
        { 3603, false, { 3603, 3602, 3601 }, 3601 },
        { 3603, true, { 3603 }, 3601 },
        { 305, false, { 305, 304, 303, 302, 301 }, 301 },
        { 2903, false, { 2903, 2902, 2901 }, 2901 },
        { 375, true, { 375 }, 371 },
    };
    for (const Case& c : cases) {
        // Two rows count 3601, so only the difference from this reading means anything.
        const int before = counted(c.counted);
        auto* g = place(3, 3, c.id);
        ASSERT_TRUE(g);
        EXPECT_EQ(hitUntilGone(g, 3, 3, c.deleteAll), c.seen) << c.id;
        EXPECT_EQ(counted(c.counted), before + 1) << c.id;
    }
}

TEST_F(FloorKindsTest, NumberedKindsAreTakenInOrder)
{
    auto* m1 = place(1, 1, 2801);
    auto* m2 = place(2, 2, 2802);
    auto* j1 = place(3, 3, 5261);
    auto* j2 = place(4, 4, 5262);
    ASSERT_TRUE(m1 && m2 && j1 && j2);
    // An unlocked floor can move only under a quro. With one on each jelly, the refusal of the
    // second comes from its number and not from an empty cell.
    quro(3, 3);
    quro(4, 4);
    EXPECT_FALSE(m1->isFixed());
    EXPECT_TRUE(m2->isFixed());
    EXPECT_FALSE(m2->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
    EXPECT_TRUE(m1->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
    // Being next in line frees the macaron for hits but still not for a shuffle.
    EXPECT_FALSE(m1->canShuffle());
    EXPECT_TRUE(j1->canMove());
    EXPECT_FALSE(j2->canMove());

    int calls = 0;
    m1->deleteGimmick([&calls] { ++calls; }, 0);
    j1->deleteGimmick([&calls] { ++calls; }, 0);
    // Both deletes share one counter, so the wait runs until it reaches 2.
    for (int i = 0; i < 200 && calls < 2; ++i)
        frames(1);
    EXPECT_EQ(calls, 2);
    // Macarons pass the turn on at once: the second is free as soon as the first is gone, with no
    // reset in between.
    EXPECT_FALSE(m2->isFixed());
    EXPECT_TRUE(m2->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr));
    // One jelly step per turn: every numbered jelly waits for the turn's reset.
    EXPECT_TRUE(j2->isFixed());
    // Clearing the mark is what lets the next jelly open; taking the first one was not enough.
    GimmickInfo::getInstance()->clearNumberJellyAdvanced();
    EXPECT_FALSE(j2->isFixed());
}

TEST_F(FloorKindsTest, NumbersMissingFromTheLayoutArePassedOver)
{
    // Macarons 2, 4 and 5 (no 1, no 3); jellies 3 and 6.
    auto* m2 = place(1, 1, 2802);
    auto* m4 = place(2, 2, 2804);
    auto* m5 = place(3, 3, 2805);
    auto* j3 = place(4, 4, 5263);
    auto* j6 = place(5, 5, 5266);
    ASSERT_TRUE(m2 && m4 && m5 && j3 && j6);
    quro(4, 4);
    quro(5, 5);
    EXPECT_FALSE(m2->isFixed());
    EXPECT_TRUE(m4->isFixed());
    EXPECT_FALSE(j3->isFixed());
    EXPECT_TRUE(j6->isFixed());
    // Taken one by one in number order. After 2 the next macaron present is 4, and after 4 it is
    // 5; taking jelly 3 makes 6 the next jelly, but it stays fixed until the mark is cleared.
    for (QuroGimmick* g : { m2, m4, j3 }) {
        int calls = 0;
        g->deleteGimmick([&calls] { ++calls; }, 0);
        stepUntil(calls, 200);
    }
    EXPECT_FALSE(m5->isFixed()) << "4 was taken after 2, so 5 is next";
    EXPECT_TRUE(j6->isFixed()) << "one jelly step per turn";
    GimmickInfo::getInstance()->clearNumberJellyAdvanced();
    EXPECT_FALSE(j6->isFixed());
}

TEST_F(FloorKindsTest, MakerPlaysActAndDeleteThenLeavesAPortraitOfItsCharacter)
{
    auto* maker = place(3, 3, 4503, 6);
    ASSERT_TRUE(maker);
    EXPECT_EQ(maker->getUpperPlayer(), nullptr);
    // The maker ignores neighbours even of its own character 6. The portrait it leaves does answer
    // to 6, and not to 7.
    EXPECT_FALSE(maker->isDeletableOnNeighborQuroDeleted(6, nullptr, nullptr));
    maker->retain();
    std::vector<std::string> played;
    int calls = 0;
    // Filled inside the callback, since the portrait must already be in the cell when the callback
    // runs and not some frames later.
    QuroBase* portraitAtCallback = nullptr;
    maker->deleteGimmick(
        [&] {
            ++calls;
            portraitAtCallback = at(3, 3)->getGimmickLayer();
        },
        0);
    // The maker runs through several animations in one delete, so its type is sampled before every
    // frame; a name is added only when it differs from the last one noted.
    for (int i = 0; i < 200 && calls == 0; ++i) {
        const std::string key = maker->getBodyPlayer()->getPlayAnimeKey();
        if (played.empty() || played.back() != maker->getAnimeNameCopy(maker->getCurrentAnimeType()))
            played.push_back(maker->getAnimeNameCopy(maker->getCurrentAnimeType()));
        (void)key;
        frames(1);
    }
    EXPECT_EQ(calls, 1);
    ASSERT_NE(portraitAtCallback, nullptr);
    EXPECT_EQ(portraitAtCallback->getGimmickId(), 4501);
    EXPECT_EQ(portraitAtCallback->getQuroId(), 6);
    EXPECT_EQ(at(3, 3)->getFloorGimmick(), nullptr);
    EXPECT_NE(std::find(played.begin(), played.end(), "gi_04503_act/act"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "gi_04503_del/del_1"), played.end());
    auto* portrait = dynamic_cast<QuroGimmick*>(portraitAtCallback);
    ASSERT_TRUE(portrait);
    EXPECT_TRUE(portrait->isDeletableOnNeighborQuroDeleted(6, nullptr, nullptr));
    EXPECT_FALSE(portrait->isDeletableOnNeighborQuroDeleted(7, nullptr, nullptr));
    maker->release();

    auto* dorayaki = place(1, 1, 4502);
    ASSERT_TRUE(dorayaki);
    EXPECT_EQ(dorayaki->getAnimeNameCopy(62), "gi_04502_del/del_2");
    EXPECT_FALSE(dorayaki->isDeletableOnNeighborQuroDeleted(0, nullptr, nullptr));
}

} // namespace

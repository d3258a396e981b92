// The gimmick factory and the base class: the id table, init forms, movement answers, hits,
// level changes and the mission reports, stepped on a board without GL.
#include "GimmickTestBoard.h"

#include <string>
#include <typeinfo>

namespace {

// Searches the type's name because the class cannot be named from here. A substring is enough,
// since the text that typeid gives may carry more than the bare class name.
bool isPlain(const QuroGimmick& g)
{
    // The plain class is made through a subclass private to the factory.
    return std::string(typeid(g).name()).find("PlainGimmick") != std::string::npos;
}

TEST(GimmickFactoryTest, EveryIdMakesItsClass)
{
    struct Case {
        GimmickId id;
        const std::type_info* type; // null: the plain class
    };
    // Plain ids sit next to kinds: neighbours of a range must not take its class.
    const Case cases[] = {
        { 110, nullptr },
        { 111, &typeid(QuroGimmickSoda) },
        { 113, nullptr },
        { 142, &typeid(QuroGimmickSoda) },
        { 153, &typeid(QuroGimmickWallWhite) },
        { 161, &typeid(QuroGimmickSpringOutSoda) },
        { 401, nullptr },
        { 504, &typeid(QuroGimmickDount) },
        { 611, &typeid(QuroGimmickChocolatePortraitChange) },
        { 1492, &typeid(QuroGimmickWaffleMakerPortrait) },
        { 1611, &typeid(QuroGimmickArrowChocolate) },
        { 1701, nullptr },
        { 2109, &typeid(QuroGimmickCreamEclair) },
        { 2110, nullptr },
        { 2111, nullptr },
        { 2112, &typeid(QuroGimmickCreamEclair) },
        { 2905, &typeid(QuroGimmickJelly) },
        { 4502, &typeid(QuroGimmickDorayaki) },
        { 4503, &typeid(QuroGimmickDorayakiPortraitMaker) },
        { 4602, &typeid(QuroGimmickJuicer) },
        { 4603, nullptr },
        { 4604, &typeid(QuroGimmickFruit) },
        { 5269, &typeid(QuroGimmickNumberJelly) },
        { 5283, &typeid(QuroGimmickCaramelMaker) },
        { 5284, nullptr },
        { 99999, nullptr },
        { 0, nullptr },
    };
    for (const Case& c : cases) {
        QuroGimmick* g = QuroGimmick::newGimmick(c.id);
        ASSERT_NE(g, nullptr);
        // typeid on a reference to a polymorphic object gives its real class; on the pointer it
        // would give just the pointer's type.
        const QuroGimmick& ref = *g;
        if (!c.type)
            EXPECT_TRUE(isPlain(ref)) << c.id << " " << typeid(ref).name();
        else
            EXPECT_TRUE(typeid(ref) == *c.type) << c.id << " " << typeid(ref).name();
        // These objects never join a board or a parent, so the test deletes them itself.
        delete g;
    }
}

// The form of create decides what is made: with three arguments a board object that has a button
// player, with two a display object that has none.
TEST(GimmickFactoryTest, BoardAndDisplayObjectsForEveryTableIdAndUnknownIds)
{
    std::vector<GimmickId> ids;
    for (const auto& [id, property] : GimmickInfo::propertyTable())
        ids.push_back(id);
    // 4603 is the gap between the juicer 4602 and the fruit 4604.
    ids.push_back(4603);
    ids.push_back(7777); // not in the table: the table's defaults, a plain object
    for (GimmickId id : ids) {
        QuroGimmick* board = QuroGimmick::create(id, 0, 0);
        ASSERT_NE(board, nullptr) << id;
        // Random ids (900, 910, 1691, 1791, 5105) become one of their choices; boxes carry 221.
        if (id >= 220 && id <= 229) {
            EXPECT_EQ(board->getGimmickId(), 221);
        } else if (id != 900 && id != 910 && id != 1691 && id != 1791 && id != 5105) {
            EXPECT_EQ(board->getGimmickId(), id);
        }
        EXPECT_NE(board->getButtonPlayer(), nullptr) << id;
        // The limit is looked up by the id that was asked for, also when a random id has turned
        // into one of its choices.
        EXPECT_EQ(board->getHitLimit(), GimmickInfo::getHitMax(id)) << id;
        QuroGimmick* display = QuroGimmick::create(id, 4);
        ASSERT_NE(display, nullptr) << id;
        EXPECT_EQ(display->getButtonPlayer(), nullptr) << id;
        // A display object keeps the character it was given, here 4, except the boss, which
        // reports 0.
        EXPECT_EQ(display->getQuroId(), id == QuroBase::kBossGimmickId ? 0 : 4);
        EXPECT_TRUE(display->isDisplayObject());
    }
}

TEST(GimmickRulesTest, LevelsAndNeighbourDeletionByTable)
{
    struct Case {
        GimmickId id;
        bool lastLevel;
        bool neighbourDeletes;
    };
    // The two answers do not follow from each other: 5141 is a last level that neighbours leave
    // alone, 5142 is not a last level and yet goes, and 2602 says no to both while 2601 says yes
    // to both.
    const Case cases[] = {
        { 201, true, true },
        { 203, false, true },
        { 231, true, true },
        { 401, true, true },
        { 407, false, true },
        { 2601, true, true },
        { 2602, false, false },
        { 3311, true, true },
        { 3313, false, true },
        { 4002, false, false },
        { 5141, true, false },
        { 5142, false, true },
        { 5240, true, true },
        { 5243, false, true },
        { 5244, true, false },
        { 301, true, false },
    };
    for (const Case& c : cases) {
        QuroGimmick* g = QuroGimmick::create(c.id, 0, 0);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->isLastLevel(), c.lastLevel) << c.id;
        // Null is passed for the cell because these kinds answer from their id without looking at
        // the board.
        EXPECT_EQ(g->isDeletableOnNeighborQuroDeleted(1, nullptr, nullptr), c.neighbourDeletes) << c.id;
    }
}

class GimmickBaseTest : public GimmickBoardTest { };

// Sets isMovable, canMove and canShuffle against each other. The same kind, 4502, is placed on a
// doughnut, on 4401 and on a free cell, so any difference in its answers comes from the floor
// below.
TEST_F(GimmickBaseTest, MovementAnswersFollowTheFloorUnderneath)
{
    QuroGimmick* jelly = place(3, 3, 301);
    QuroGimmick* dount = place(4, 4, 501);
    ASSERT_TRUE(jelly && dount);
    EXPECT_TRUE(jelly->isPassable());
    EXPECT_FALSE(dount->isPassable());
    // An unlocked floor moves only under a quro.
    EXPECT_FALSE(jelly->canMove());
    quro(3, 3);
    EXPECT_TRUE(jelly->canMove());
    // The doughnut can move with no quro on its cell, unlike the jelly before it got one.
    EXPECT_TRUE(dount->canMove());

    // On a doughnut the object is held completely: it cannot move or shuffle.
    QuroGimmick* onDount = place(4, 4, 4502);
    ASSERT_TRUE(onDount);
    EXPECT_FALSE(onDount->isMovable());
    EXPECT_FALSE(onDount->canMove());
    EXPECT_FALSE(onDount->canShuffle());

    // On 4401 the object is not movable by itself, but canMove still says yes, so the two must not
    // be used for one another.
    ASSERT_TRUE(place(5, 5, 4401));
    QuroGimmick* onNeriame = place(5, 5, 4502);
    ASSERT_TRUE(onNeriame);
    EXPECT_FALSE(onNeriame->isMovable());
    EXPECT_TRUE(onNeriame->canMove());

    QuroGimmick* free = place(2, 2, 4502);
    ASSERT_TRUE(free);
    EXPECT_TRUE(free->isMovable());
    EXPECT_TRUE(free->canShuffle());
}

TEST_F(GimmickBaseTest, AnimationNamesFollowFacingMissionsAndTutorial)
{
    QuroGimmick* g = place(3, 3, 407);
    ASSERT_TRUE(g);
    struct Case {
        int type;
        int direction;
        bool target;
        bool tutorial;
        bool deleteAll;
        const char* name;
    };
    // Type 4 shows the order of the choices: normally del_1, del_2 when the id is a mission
    // target, del_1 again in the tutorial even for a target, and del_all under delete-all. The
    // facing picks the r or l names, as in turn_r_1 for direction 0 and turn_l_2 for direction 1.
    const Case cases[] = {
        { 0, 0, false, false, false, "gi_00407_wait/wait" }, { 76, 0, false, false, false, "gi_00407_wait/wait" },
        { 4, 0, false, false, false, "gi_00407_del/del_1" }, { 4, 0, true, false, false, "gi_00407_del/del_2" },
        { 4, 0, true, true, false, "gi_00407_del/del_1" }, { 4, 0, false, false, true, "gi_00407_del/del_all" },
        { 12, 0, false, false, false, "gi_00407_turn/turn_r_1" },
        { 13, 1, false, false, false, "gi_00407_turn/turn_l_2" },
        { 21, 0, false, false, false, "ef_del_over/ef_del_over_01" },
        { 66, 1, false, false, false, "gi_00407_change/change_l" },
        { 68, 0, false, false, false, "gi_00407_change/change_stop" },
        { 99, 0, false, false, false, "gi_00407_change/change_stop" }, // unknown: the last name
    };
    for (const Case& c : cases) {
        // Names are worked out when asked for, so one object can serve all rows as long as every
        // setting is renewed first.
        services.direction = c.direction;
        services.tutorial = c.tutorial;
        services.targets.clear();
        if (c.target)
            services.targets.insert(c.deleteAll ? 401 : 407);
        g->setReportsBaseKind(c.deleteAll);
        EXPECT_EQ(g->getAnimeNameCopy(c.type), c.name) << c.type;
    }
    // With delete-all the mission test asks for the base id.
    services.targets = { 401 };
    // The object still shows 407 while the mission lists 401. Getting del_2 and not del_all proves
    // both that the base id was looked up and that a mission target wins over delete-all.
    services.tutorial = false;
    g->setReportsBaseKind(true);
    EXPECT_EQ(g->getAnimeNameCopy(4), "gi_00407_del/del_2");
}

TEST_F(GimmickBaseTest, PlaceholderKeepsItsNameAndIgnoresDark)
{
    QuroGimmick* g = place(3, 3, 101);
    ASSERT_TRUE(g);
    const std::string before = g->getAnimeNameCopy(0);
    // Even the delete type gives the waiting name here, since the placeholder has one name for
    // everything.
    EXPECT_EQ(g->getAnimeNameCopy(4), before);
    g->playDark();
    EXPECT_NE(g->getCurrentAnimeType(), 27);
}

// A hit: the object steps down or leaves; the callback runs once, when the last animation ends
// (missing animations end after 30 frames), and the missions count what was removed.
TEST_F(GimmickBaseTest, HitsStepDownOrDeleteAndCountMissions)
{
    struct Case {
        GimmickId id;
        bool deleteAll;
        bool missionFlag;
        GimmickId after; // 0: removed
        GimmickId counted; // 0: nothing counted
        GimmickId posted; // 0: nothing posted
    };
    // A hit that leaves a lower level counts nothing: 407 becomes 406 with no report. Removal
    // counts the lowest id, so 407 under delete-all is counted as 401. With the mission flag off,
    // 1701 is still counted but not posted.
    const Case cases[] = {
        { 407, false, true, 406, 0, 0 },
        { 401, false, true, 0, 401, 401 },
        { 407, true, true, 0, 401, 401 },
        { 5241, false, true, 5240, 0, 0 },
        { 5240, false, true, 0, 5240, 5240 },
        { 3313, false, true, 3312, 0, 0 },
        { 2602, false, true, 2601, 0, 0 },
        { 1701, false, false, 0, 1701, 0 },
        { 7777, false, true, 0, 7777, 7777 },
    };
    int l = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        posted.clear();
        const int before = counted(c.counted ? c.counted : c.id);
        QuroGimmick* g = place(l, l, c.id);
        ASSERT_TRUE(g);
        // The marker the delete skills set.
        g->setDeleteWhole(c.deleteAll);
        g->setMissionCountEnabled(c.missionFlag);
        // Keeps the object readable for the checks after it has left the board.
        g->retain();
        int calls = 0;
        g->deleteGimmick([&calls] { ++calls; }, 5);
        // Twenty frames are fewer than the 30 a missing animation lasts, so a callback by now
        // would be too early.
        frames(20);
        EXPECT_EQ(calls, 0) << "called before the animation ended";
        const int waited = stepUntil(calls, 200);
        // Runs on past the callback so that a second call would show up in the count.
        frames(40);
        EXPECT_EQ(calls, 1);
        EXPECT_LT(waited, 200);
        if (c.after) {
            EXPECT_EQ(g->getGimmickId(), c.after);
            // A step down changes the same object in place; the cell must not hold a new one.
            EXPECT_EQ(at(l, l)->getGimmick(), g);
            EXPECT_TRUE(g->isChangedThisTurn());
        } else {
            EXPECT_EQ(at(l, l)->getGimmick(), nullptr);
            EXPECT_EQ(g->getParent(), nullptr);
        }
        if (c.counted) {
            EXPECT_EQ(counted(c.counted), before + 1);
        }
        EXPECT_EQ(posted, c.posted ? std::vector<int> { c.posted } : std::vector<int> {});
        g->release();
        l = l % 5 + 1;
        // l has already moved on, so this clears the cell for the next row. The sixth row comes
        // back to (1, 1), where the first left a 406 standing.
        matrix->removeQuro(at(l, l)->getGimmick());
    }
}

// A staged gimmick stepped down by a hit in this turn keeps its stage through the turn's
// refresh; after the turn's reset it advances again.
TEST_F(GimmickBaseTest, AGimmickChangedThisTurnSkipsTheRefreshUntilTheTurnEnds)
{
    struct Case {
        GimmickId placed;
        GimmickId afterHit;
        GimmickId afterNextTurn;
    };
    // The first row goes from 5242 to 5241 by the hit, stays 5241 through the refresh of that
    // turn, and returns to 5242 in the refresh after the reset.
    const Case cases[] = { { 5242, 5241, 5242 }, { 5241, 5240, 5241 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placed);
        QuroGimmick* g = place(2, 2, c.placed);
        ASSERT_TRUE(g);
        int calls = 0;
        g->deleteGimmick([&calls] { ++calls; }, 0);
        stepUntil(calls, 300);
        ASSERT_EQ(g->getGimmickId(), c.afterHit);
        ASSERT_TRUE(g->isChangedThisTurn());

        auto refresh = [this] {
            // The state is set before each refresh, so both calls start from the same turn state.
            matrix->setMatrixState(QuroMatrix::Turn);
            int refreshed = 0;
            matrix->gimmickRefresh([&refreshed] { ++refreshed; });
            stepUntil(refreshed, 300);
            // The refresh must report its end once even when it skips the object.
            EXPECT_EQ(refreshed, 1);
        };
        refresh();
        EXPECT_EQ(g->getGimmickId(), c.afterHit) << "advanced in the turn it was changed";
        // Ends the turn for the object: its changed mark goes, and the next refresh may advance
        // it.
        matrix->resetTurnFlags();
        EXPECT_FALSE(g->isChangedThisTurn());
        refresh();
        EXPECT_EQ(g->getGimmickId(), c.afterNextTurn);
        matrix->removeQuro(g);
    }
}

TEST_F(GimmickBaseTest, SecondHitDuringAReactionCompletesAtOnceAndChangesNothing)
{
    QuroGimmick* g = place(3, 3, 407);
    ASSERT_TRUE(g);
    int first = 0;
    int second = 0;
    g->deleteGimmick([&first] { ++first; }, 0);
    // Three frames in, the first reaction is still playing when the second hit comes.
    frames(3);
    g->deleteGimmick([&second] { ++second; }, 0);
    // Checked without stepping a frame, so the callback must run inside the deleteGimmick call
    // itself.
    EXPECT_EQ(second, 1);
    stepUntil(first, 200);
    // Leaves time for a wrongly accepted second hit to finish; the object would then be at 405
    // instead of 406.
    frames(60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(g->getGimmickId(), 406);
}

TEST_F(GimmickBaseTest, HitDuringAnArrivalCompletesTheArrivalFirst)
{
    struct Case {
        GimmickId id;
        bool growth;
    };
    // The growth flag chooses which arrival is interrupted, playGrowth or playWait.
    for (const Case c : { Case { 305, true }, Case { 801, false }, Case { 2501, true }, Case { 1101, false } }) {
        SCOPED_TRACE(c.id);
        QuroGimmick* g = place(2, 2, c.id);
        ASSERT_TRUE(g);
        g->retain();
        int arrived = 0;
        int hit = 0;
        if (c.growth)
            g->playGrowth([&arrived] { ++arrived; });
        else
            g->playWait([&arrived] { ++arrived; });
        frames(5);
        g->deleteGimmick([&hit] { ++hit; }, 0);
        // No frame has passed since the hit, so the arrival's callback has to run within it. The
        // later check makes sure it does not run again when the old animation would have ended.
        EXPECT_EQ(arrived, 1);
        stepUntil(hit, 300);
        frames(60);
        EXPECT_EQ(arrived, 1);
        EXPECT_EQ(hit, 1);
        // Some kinds are still there after one hit, as 305 is at a lower level, and would block
        // the cell for the next row.
        if (g->getParent())
            matrix->removeQuro(g);
        g->release();
    }
}

// Both objects start as 4502 with character 6 and become 4501. changeGimmick is handed the 6
// again, while switchGimmick takes no character and ends with 0.
TEST_F(GimmickBaseTest, SwitchClearsTheCharacterWhileChangeKeepsIt)
{
    QuroGimmick* a = place(2, 2, 4502, 6);
    QuroGimmick* b = place(3, 3, 4502, 6);
    ASSERT_TRUE(a && b);
    int calls = 0;
    a->changeGimmick(4501, 6, 0, [&calls] { ++calls; });
    b->switchGimmick(
        4501, [&calls] { ++calls; }, 0);
    // One counter serves both callbacks, so the loop waits for 2.
    for (int i = 0; i < 200 && calls < 2; ++i)
        frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(a->getQuroId(), 6);
    EXPECT_EQ(b->getQuroId(), 0);
    EXPECT_EQ(a->getGimmickId(), 4501);
    EXPECT_EQ(b->getGimmickId(), 4501);
}

TEST_F(GimmickBaseTest, ActionAnimationCallsBackThenLeaves)
{
    QuroGimmick* g = place(3, 3, 4502);
    ASSERT_TRUE(g);
    g->retain();
    bool leftAfterCallback = false;
    int calls = 0;
    g->actionAnimation([&] {
        ++calls;
        // True means that the object still had its parent while the callback ran, so a callback
        // can rely on it being on the board.
        leftAfterCallback = g->getParent() != nullptr;
    });
    stepUntil(calls, 200);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(leftAfterCallback);
    // No extra frame is stepped here: the object is gone by the time the wait for the callback
    // returns.
    EXPECT_EQ(g->getParent(), nullptr);
    EXPECT_EQ(at(3, 3)->getGimmick(), nullptr);
    g->release();
}

} // namespace

// The event map: the states of its treasure boxes, reward bags and great-flag box by flags, days,
// points and received rewards (with the cases whose rows or entries are gone), the next reward
// index, the event point counter, the way back to the normal map and the great-flag change whose
// two halves end in one callback; friends' icons by their event stage, the flag challenge's count
// on the own icon and its place after a clear, and when the great-flag box waits for its deploy.
#include "tests/game/map/MapTestSupport.h"

#include "anim/CustomSprite.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/MapInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/map/MapWndEvent.h"
#include "game/master/EventAreaMissionMast.h"
#include "game/master/EventAreaOpenMast.h"
#include "game/master/EventRewardMast.h"
#include "game/master/EventStageMast.h"
#include "game/master/MapMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiRoles.h"
#include "tests/game/map/MapProjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <tuple>

namespace maptest {
namespace {

// Kept as int64_t so that spans in milliseconds are worked out in 64 bits: the 30 days used below
// come to 2'592'000'000, more than a 32-bit int can hold.
constexpr int64_t kDayMs = 86'400'000;

// Each test fills the state with rows, entries and player records first and then builds the map on
// them, so the helpers below are called in that order: makeEvent(), the extra entries and rewards,
// and makeEventMap() last.
class MapWndEventTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // A skip or a fatal failure inside the base SetUp() only returns from that function, so it
        // has to be checked here before the scene and the registry are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The menu project carries the part of the way-back button, which the great-flag test
        // looks up by this same name and touches.
        registry()->addData(project("ui_menu_main", menuProject({ "button_normalmap_normalmap_1" })));
        enterTouchScene();
        game().setPlayMode(GameData::kEventMode);
        game().setEventId("ev1");
    }

    // Event "ev1": area 7 with stages 11..15; the event's own entry (sub 1) and others as asked.
    // Stages from heldBackFrom on open only in 100 days.
    void makeEvent(int heldBackFrom = 0)
    {
        // Set again although SetUp() did it: the looping tests call freshState() and then this
        // method, so the event's mode and id do not depend on what a fresh state leaves behind.
        game().setPlayMode(GameData::kEventMode);
        game().setEventId("ev1");
        auto* area = new EventAreaOpenMast();
        area->setData("ev1", 1, "1", 7);
        state->getEventInfo()->eventAreaOpenMastMap.add(area);
        auto* map = new MapMast();
        map->setData(7, 1, 10, 0);
        state->getMapInfo()->mapMastMap.add(map);
        // The stage's number is its id less 10, so id 12 is stage number 2 of area map 7. The
        // tests use the ids, and the page's slot names count from 1.
        for (int id = 11; id <= 15; ++id) {
            auto* stage = new EventStageMast();
            stage->eventStageId = id;
            stage->stageNumber = id - 10;
            stage->mapId = 7;
            // Zero holds nothing back. With 15, stages 11 to 14 keep their default delay and only
            // stage 15 gets the 100 days.
            if (heldBackFrom != 0 && id >= heldBackFrom)
                stage->openDelayDay = 100;
            state->getEventStageInfo()->stageMastMap.add(stage);
        }
        // This entry starts at time 0. The page tests that need the stages out clear the entries
        // and add one that starts a day earlier, at -kDayMs.
        addEntry(1, 1, 0);
    }
    // Adds an entry for "ev1" that runs 30 days from start. The pointer returned does not own the
    // entry; it lets a test change the points later, and must not be used once the entries are
    // cleared or the state is replaced.
    EventData* addEntry(int subId, int type, int64_t start, int point = 0, EventData::Details details = {})
    {
        auto entry = std::make_unique<EventData>("ev1", subId, type, start, start + 30 * kDayMs);
        entry->setPoint(point);
        entry->setDetails(std::move(details));
        // Taken before the move, since the unique_ptr is null after it has been handed over.
        EventData* raw = entry.get();
        state->getEventInfo()->addEventData(std::move(entry));
        return raw;
    }
    // One reward step of a box: index is the step's place in the box's chain and needPoint the
    // points it asks for. The rows belong to a sub id, so they count for an entry only when both
    // carry the same one.
    void addReward(int subId, int box, int index, int needPoint)
    {
        auto* row = new EventRewardMast();
        row->setData("ev1", subId, box, index, "", needPoint, 1, 0, 10);
        state->getEventInfo()->eventRewardMastMap.add(row);
    }
    // May return null, so the tests assert on the result before using it. The map is put under
    // root, and the root->removeAllChildren() at the end of a case takes it away again.
    MapWndEvent* makeEventMap(ECreateCode code = CREATE_DEFAULT)
    {
        MapWndEvent* map = MapWndEvent::create(code);
        if (map != nullptr)
            root->addChild(map);
        return map;
    }
    // Counts back from the server clock, not the device's. The product is 64-bit because kDayMs
    // is, even though days is an int.
    static int64_t daysAgo(int days) { return uirole::serverClock().getServerTime() - days * kDayMs; }
};

TEST_F(MapWndEventTest, TreasureBoxStateByFlagsDaysPointsAndRows)
{
    // One box state with its causes. The pairs in received are box and index, so { 12, 1 } says
    // that the first step of box 12 has been taken.
    struct Case {
        const char* label;
        int flags;
        int startedDaysAgo;
        int reOpen;
        int point;
        std::vector<std::pair<int, int>> received;
        bool rowsOfTheEntrysSub;
        int state;
    };
    // Box 12 (the second stage): index 1 needs 100 points, index 2 needs 500, index 3 needs 900.
    const std::vector<Case> cases = {
        { "too few flags", 2, 5, 0, 1000, {}, true, TreasureButton::STATE_LOCKED },
        { "four flags count as three", 4, 5, 0, 1000, {}, true, TreasureButton::STATE_READY },
        { "first day: index 1 is due", 3, 0, 0, 100, {}, true, TreasureButton::STATE_READY },
        { "one point short", 3, 5, 0, 499, { { 12, 1 } }, true, TreasureButton::STATE_SHORT },
        { "just enough", 3, 5, 0, 500, { { 12, 1 } }, true, TreasureButton::STATE_READY },
        { "next index's day not come", 3, 1, 0, 1000, { { 12, 1 }, { 12, 2 } }, true, TreasureButton::STATE_OPENED },
        { "re-opened: every day has come", 3, 1, 1, 1000, { { 12, 1 }, { 12, 2 } }, true, TreasureButton::STATE_READY },
        { "all received", 3, 9, 0, 1000, { { 12, 1 }, { 12, 2 }, { 12, 3 } }, true, TreasureButton::STATE_END },
        // Boxes are placed from every sub id's rows; the entry's own sub id has none here.
        { "rows of another sub id only", 3, 5, 0, 1000, {}, false, TreasureButton::STATE_END },
    };
    // With index 1 received, the next step is index 2 at 500 points: 499 gives STATE_SHORT and 500
    // gives STATE_READY. With 1 and 2 received a day after the start, index 3 is not yet due and
    // the box is STATE_OPENED, though 1000 points cover its 900; the re-open flag lifts the wait
    // and the same numbers give STATE_READY.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        freshState();
        makeEvent();
        // The points entry below has sub id 4. Rows under 9 leave that entry without a step of its
        // own, and the expected state is then STATE_END, even with enough flags and points.
        const int sub = c.rowsOfTheEntrysSub ? 4 : 9;
        for (int index = 1; index <= 3; ++index)
            addReward(sub, 12, index, index == 1 ? 100 : index == 2 ? 500 : 900);
        // Starts empty for every case, so that neither receipts nor the re-open flag carry over
        // from the case before.
        EventData::Details details;
        details.reOpenFlag = c.reOpen;
        details.alreadyGetRewards = c.received;
        addEntry(4, 4, daysAgo(c.startedDaysAgo), c.point, details);
        // The third argument is the number of flags on the stage: 2 keeps the box locked, while 3
        // and 4 both open it.
        state->getEventStageInfo()->setPlayerStage(12, 1000, c.flags, 0);
        MapWndEvent* map = makeEventMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getTreasureBoxState(12), c.state);
        // The old map leaves the tree before the next case replaces the state it was built on.
        root->removeAllChildren();
    }

    // The points entry gone: nothing to receive, and index 0.
    freshState();
    // No entry of sub id 4 is added this time. The row and the three flags are in place, so the
    // missing entry alone decides the result.
    makeEvent();
    addReward(4, 12, 1, 100);
    state->getEventStageInfo()->setPlayerStage(12, 1000, 3, 0);
    MapWndEvent* map = makeEventMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getTreasureBoxState(12), TreasureButton::STATE_END);
    // Index 0 means that there is no next reward; the rows in these tests count from 1 or higher.
    EXPECT_EQ(map->getNextRewardIndex(4, 12), 0);
}

TEST_F(MapWndEventTest, NextRewardIndexAndTheGreatFlagBox)
{
    makeEvent();
    // The rows begin at index 2 on purpose: the expected 2 can then only come from the first row
    // itself, not from counting up from 1.
    addReward(4, 12, 2, 0);
    addReward(4, 12, 3, 0);
    EventData::Details details;
    addEntry(4, 4, daysAgo(1), 0, details);
    MapWndEvent* map = makeEventMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getNextRewardIndex(4, 12), 2) << "the first row's index before any receipt";
    EXPECT_EQ(map->getNextRewardIndex(8, 12), 0) << "no entry of the type";

    // Great-flag box rows of sub 6: stage 11 received, stage 12 reached, stage 13 not reached.
    freshState();
    makeEvent();
    // For this box the row's box number is the stage whose great flag it rewards, which gives
    // three targets: 11, 12 and 13.
    for (int box : { 11, 12, 13 })
        addReward(6, box, 1, 0);
    EventData::Details flags;
    flags.alreadyGetRewards = { { 11, 1 } };
    addEntry(6, 33, daysAgo(1), 0, flags);
    // Four flags reach a target and three do not. Stage 11 is reached but received, stage 12 is
    // reached and still to be taken, stage 13 stands at 3; the one open reward at stage 12 makes
    // the whole box STATE_READY.
    for (const auto& [stage, star] : { std::pair { 11, 4 }, std::pair { 12, 4 }, std::pair { 13, 3 } })
        state->getEventStageInfo()->setPlayerStage(stage, 1000, star, 0);
    map = makeEventMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getFlagBoxState(), TreasureButton::STATE_READY);
    root->removeAllChildren();

    // The reached one received too: only the unreached target is left.
    freshState();
    makeEvent();
    for (int box : { 11, 12, 13 })
        addReward(6, box, 1, 0);
    // With { 12, 1 } added, both reached targets are spent. Stage 13 with its 3 flags is what
    // remains, so the box is neither ready nor at its end.
    flags.alreadyGetRewards = { { 11, 1 }, { 12, 1 } };
    addEntry(6, 33, daysAgo(1), 0, flags);
    for (const auto& [stage, star] : { std::pair { 11, 4 }, std::pair { 12, 4 }, std::pair { 13, 3 } })
        state->getEventStageInfo()->setPlayerStage(stage, 1000, star, 0);
    map = makeEventMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getFlagBoxState(), TreasureButton::STATE_UNLOCK) << "shown as waiting";
}

TEST_F(MapWndEventTest, PointCounterShowsTheStartPointAfterAStageAndFullFrom999)
{
    // startPoint is what the entry holds when the play begins, entryPoint what it holds when the
    // map is built; shown tells which of the two the counter must take.
    struct Case {
        ECreateCode code;
        int startPoint;
        int entryPoint;
        int shown;
    };
    // After a first clear the counter still shows 998, although the entry already holds 1200. An
    // ordinary opening takes the entry's 999 and passes over the 998 from the start.
    for (const Case& c : { Case { CREATE_FIRST_CLEAR, 998, 1200, 998 }, Case { CREATE_DEFAULT, 998, 999, 999 } }) {
        SCOPED_TRACE(c.code);
        freshState();
        makeEvent();
        // The entry is kept by pointer because its points have to change between initStage() and
        // the building of the map.
        EventData* points = addEntry(4, 4, daysAgo(1), c.startPoint);
        game().initStage(); // the play keeps the point it started with
        // Must come after initStage(): set earlier, the new value would be taken as the starting
        // point and the two could not be told apart.
        points->setPoint(c.entryPoint);
        MapWndEvent* map = makeEventMap(c.code);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getShownPoint(), c.shown);
        EXPECT_EQ(map->getShownRate(), 40) << "the mission button's rate, written at set-up";
        // The header's player is optional here, so the look of the full chest is checked only if
        // the menu project supplies it.
        anim::Player* header = map->menuPlayer->getPartPlayer("layout_header_eventpoint_event_1");
        if (header != nullptr) {
            // The bound is inclusive: 998 leaves the full chest hidden and 999 shows it.
            EXPECT_EQ(partShown(header, "ui_event_treasure_full"), c.shown >= 999);
        }
        // In the first case this takes the counter from 998 to 1200. In the second it stays at
        // 999, since the map already showed the entry's value.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateEventPoint");
        EXPECT_EQ(map->getShownPoint(), c.entryPoint) << "the entry's point after the update";
        root->removeAllChildren();
    }
}

// The change is followed from outside: the map is inactive and its menu hidden while both halves
// run, and both come back with the single callback.
TEST_F(MapWndEventTest, GreatFlagChangeJoinsBothHalvesInOneCallback)
{
    makeEvent();
    MapWndEvent* map = makeEventMap();
    ASSERT_NE(map, nullptr);
    // The map gets a button for each stage of the area by hand, with its stage row added first, so
    // that the change has buttons to work on without a page project.
    for (int id = 11; id <= 15; ++id) {
        StageMast row;
        row.stageId = id;
        row.mapId = 7;
        playModes.stageRows.push_back(row);
        map->addChild(map->makeStageButton(id, false));
    }
    // Made active first; otherwise the check that the change switches the map off would prove
    // nothing.
    map->setActive(true);
    // A counter rather than a bool, so that a callback run once for each half would show up as 2.
    // It is captured by reference and has to outlive the runFor() below.
    int runs = 0;
    map->changeGreatFlagMode(7, [&runs] { ++runs; });
    EXPECT_FALSE(map->isActive());
    EXPECT_FALSE(map->menuPlayer->isVisible());
    // One count for each half still running; the callback is due when the count reaches 0.
    EXPECT_EQ(map->getGreatFlagCountdown(), 2);
    // Long enough for both halves to end; a half that never reported back would leave the
    // countdown above 0.
    runFor(12.0f);
    EXPECT_EQ(map->getGreatFlagCountdown(), 0);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(map->isActive());
    EXPECT_TRUE(map->menuPlayer->isVisible());

    // Back to the normal map from its button, only while active.
    anim::CustomSprite* back = map->menuPlayer->getPart("button_normalmap_normalmap_1");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(map->isClosing());
    touchPart(back);
    EXPECT_TRUE(map->isClosing());
}

TEST_F(MapWndEventTest, FriendIconsStandAtTheirEventStageWithoutSelfStrangersAndStageZero)
{
    makeEvent();
    // Sets the id by which the map knows the player's own record, which is in the friend list here
    // as well and must still be left out.
    state->getPlayerData()->setPlayerId("me");
    FriendInfo* friends = state->getFriendInfo();
    // The two sources are separate: isFriend decides whether the id is on the friend list, while a
    // record for the event is stored for everyone, the stranger included.
    struct Friend {
        const char* id;
        bool isFriend;
        int stage;
    };
    // The player himself, a stranger and a friend without a stage are left out; two friends on one
    // stage share its icon.
    for (const Friend& f : { Friend { "me", true, 12 }, Friend { "stranger", false, 12 }, Friend { "idle", true, 0 },
             Friend { "a", true, 12 }, Friend { "b", true, 12 }, Friend { "c", true, 14 } }) {
        // Only friends get an entry in the list. "stranger" has an event record at stage 12 but no
        // entry, and so must not appear among that stage's ids.
        if (f.isFriend)
            friends->friends()[f.id] = std::make_unique<FriendData>();
        EventFriendData data;
        data.eventId = "ev1";
        data.playerId = f.id;
        data.eventStageId = f.stage;
        friends->setEventFriend(data);
    }
    MapWndEvent* map = makeEventMap();
    ASSERT_NE(map, nullptr);
    // The icons are kept by area map id first and by stage id second, so area 7 holds the keys 12
    // and 14 and none for the idle friend's stage 0.
    ASSERT_EQ(map->friendIcons.count(7), 1u);
    const auto& onArea = map->friendIcons.at(7);
    ASSERT_EQ(onArea.size(), 2u);
    ASSERT_NE(onArea.at(12), nullptr);
    // The order counts in this comparison: "a" was stored before "b".
    EXPECT_EQ(onArea.at(12)->playerIds, (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(onArea.at(14)->playerIds, (std::vector<std::string> { "c" }));

    // A change of the friends rebuilds the lists rather than adding to them.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateFriend");
    // Lists that were added to instead of rebuilt would hold four ids here, "a" and "b" twice.
    EXPECT_EQ(map->friendIcons.at(7).at(12)->playerIds.size(), 2u);
}

TEST_F(MapWndEventTest, FlagChallengeCountAndTheGreatFlagBoxDeploy)
{
    // count is the pair of flagged stages and all stages; deploy says whether the great-flag box
    // is due to come out after this play of stage 13.
    struct Case {
        const char* label;
        std::vector<int> stars; // stages 11..15
        int startFlagsOfStage13;
        std::pair<int, int> count;
        bool deploy;
    };
    // A stage counts from three flags on, so { 3, 4, 2, 3, 0 } gives 3 of 5. The deploy needs more
    // than 5 of 5: the stage just played must have stepped from below three to exactly three. From
    // 2 to 3 is due, from 3 to 3 is not, and neither is from 2 to 4.
    const std::vector<Case> cases = {
        { "none flagged", { 0, 0, 0, 0, 0 }, 0, { 0, 5 }, false },
        { "two flags are not enough", { 3, 4, 2, 3, 0 }, 0, { 3, 5 }, false },
        { "the last stage made it: the box waits", { 3, 4, 3, 3, 3 }, 2, { 5, 5 }, true },
        { "already flagged before the play", { 3, 4, 3, 3, 3 }, 3, { 5, 5 }, false },
        { "four flags now: not the step to three", { 3, 3, 4, 3, 3 }, 2, { 5, 5 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        freshState();
        makeEvent();
        // The flags stage 13 had before the play, set before it becomes the current stage. Its
        // flags after the play go into the event's stage records below.
        playModes.stars[13] = c.startFlagsOfStage13;
        game().setCurrentStageId(13);
        // A stage with 0 gets no record at all, so the count also has to take a missing record as
        // not flagged.
        for (int i = 0; i < 5; ++i)
            if (c.stars[i] > 0)
                state->getEventStageInfo()->setPlayerStage(11 + i, 1000, c.stars[i], 0);
        MapWndEvent* map = makeEventMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getFlagChallengeCount(), c.count);
        EXPECT_EQ(map->isGreatFlagBoxDeployDue(7), c.deploy);
        root->removeAllChildren();
    }
}

// Needs no map or scene, so it runs on a bare EventInfo without the fixture.
TEST(EventInfoRewards, AReceivedRewardIsListedOnceOnItsEntry)
{
    EventInfo events;
    events.addEventData(std::make_unique<EventData>("ev1", 3, 32, 0, 1));
    EXPECT_FALSE(events.addAlreadyGotReward("ev1", 9, 0, 1)) << "no entry of that sub id";
    EXPECT_FALSE(events.addAlreadyGotReward("ev2", 3, 0, 1)) << "no such event";
    EXPECT_TRUE(events.addAlreadyGotReward("ev1", 3, 0, 1));
    // Adding the same pair again still reports true, because the result tells whether the entry
    // was found and not whether the list grew. The list is therefore checked on its own below.
    EXPECT_TRUE(events.addAlreadyGotReward("ev1", 3, 0, 1));
    const auto& got = events.getEventDataBySubId("ev1", 3)->getDetails().alreadyGetRewards;
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>> { { 0, 1 } }));
}

TEST_F(MapWndEventTest, TheLockSignOpensOnlyTheEventsOwnNewsBanner)
{
    struct Case {
        const char* label;
        const char* popUpUrl;
        bool opens;
    };
    // The banner is matched by the event id within its URL: the last two differ only in ev2 and
    // ev1, and only the one with ev1 opens the dialog.
    for (const Case& c : { Case { "no banner", "", false },
             Case { "another event's news", "https://cdn/x/bn_ev2_02_news_l_rel.png", false },
             Case { "the event's news", "https://cdn/x/bn_ev1_02_news_l_rel.png", true } }) {
        SCOPED_TRACE(c.label);
        freshState();
        // The list of opened dialogs is emptied for each case, so that a dialog from an earlier
        // case cannot be mistaken for this one's.
        dialogs.others.clear();
        makeEvent();
        // An empty URL stands for having no banner, so nothing is added, rather than a banner with
        // an empty address.
        if (*c.popUpUrl != '\0') {
            InfoBanner banner;
            banner.infoBannerNo = 4;
            banner.popUpUrl = c.popUpUrl;
            state->getNoticeInfo()->addInfoBanner(banner);
        }
        MapWndEvent* map = makeEventMap();
        ASSERT_NE(map, nullptr);
        map->setActive(true);
        map->onLockSignTapped();
        EXPECT_EQ(dialogs.others,
            c.opens ? std::vector<std::string> { "BannerPopupDialog ev1" } : std::vector<std::string> {});
        root->removeAllChildren();
    }
}

TEST_F(MapWndEventTest, MissionButtonFlareAndBadgeFollowTheAreasMissions)
{
    // count is how far the player has come, received is 1 once the reward has been taken; reaching
    // the count and taking the reward are separate steps.
    struct Progress {
        int id;
        int count;
        int received;
    };
    // receivable asks for a reached mission whose reward still waits, allReceived for every
    // current mission to be taken. Both are false while a mission is under way, so the two are not
    // opposites.
    struct Case {
        const char* label;
        std::vector<Progress> progress;
        bool receivable;
        bool allReceived;
    };
    // Area 7: a chain of two steps (5 then 10) and a single mission (3); mission 301 is area 8's.
    const std::vector<Case> cases = {
        { "nothing done", {}, false, false },
        { "first step reached", { { 101, 5, 0 } }, true, false },
        { "another area's reward waits", { { 301, 9, 0 } }, false, false },
        { "next step under way", { { 101, 5, 1 }, { 102, 4, 0 }, { 201, 3, 1 } }, false, false },
        { "every current one received", { { 101, 5, 1 }, { 102, 10, 1 }, { 201, 3, 1 } }, false, true },
    };
    // With { 101, 5, 1 } the first step is taken and the chain moves on to 102. At 4 of 10 nothing
    // can be received and the area is not finished; at 10 with its reward taken, and 201 taken
    // too, the area is complete.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        freshState();
        makeEvent();
        EventInfo* events = state->getEventInfo();
        // The values are id, area, type and count. Missions 101 and 102 share type 1 within area
        // 7, which makes them the chain; 201 has a type to itself. Mission 301 needs 1 and has 9
        // in its case, yet must not count for area 7.
        for (const auto& [id, area, type, count] : { std::tuple { 101, 7, 1, 5 }, std::tuple { 102, 7, 1, 10 },
                 std::tuple { 201, 7, 2, 3 }, std::tuple { 301, 8, 1, 1 } }) {
            auto* mission = new EventAreaMissionMast();
            mission->eventAreaMissionId = id;
            mission->areaMapId = area;
            mission->missionType = type;
            mission->count = count;
            events->eventAreaMissionMastMap.add(mission);
        }
        // Missions not named in the case get no progress record, so "nothing done" also covers a
        // player without any records.
        for (const Progress& p : c.progress)
            events->setAreaMissionProgress({ p.id, p.count, p.received, 0 });
        MapWndEvent* map = makeEventMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->hasReceivableAreaMission(), c.receivable);
        EXPECT_EQ(map->isAllAreaMissionCleared(), c.allReceived);
        root->removeAllChildren();
    }
}

// The event's page written as a project: 50 stage slots, the great-flag box's place and the sign.
class EventPageTest : public MapWndEventTest {
protected:
    // Writes the page to disk and puts its folder on the search path, so that the map loads it by
    // the event's name. This must be finished before makeEventMap() is called.
    void SetUp() override
    {
        MapWndEventTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        std::vector<std::pair<std::string, std::string>> parts;
        // Every slot has a button and a dummy part of the same number. The event has only five
        // stages, so the slots beyond them let a test see that unused ones stay hidden.
        for (int n = 1; n <= MapWndEvent::kStageSlots; ++n) {
            parts.emplace_back("button_stage_" + std::to_string(n), "");
            parts.emplace_back("dummy_button_stage_" + std::to_string(n), "");
        }
        for (const char* part : { "treasurechest_great_flag", "dummy_treasurechest_great_flag" })
            parts.emplace_back(part, "");
        std::string j = R"({"cellMaps": [{"name": "dl", "image": "dl.png", "wrap": 0, "filter": 0,
            "shape": {"width": 8, "height": 8, "color": [40, 120, 160, 255]},
            "cells": [{"name": "c", "x": 0, "y": 0, "w": 8, "h": 8}]}], "packs": [)";
        // Both packs of the page use the same parts. They are joined by hand, hence the comma
        // after the first and the closing brackets added when the file is written.
        j += layoutPack("layout_map_all_ev1_1", { "map_all" }, parts, "[]") + ", ";
        j += layoutPack("layout_map_all_ev1_2", { "map_all" }, parts, "[]");
        std::filesystem::create_directories(folder / "ma");
        animtest::writeProject(folder / "ma", "ma_ev1", j + "]}");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // Kept so that TearDown() can put the paths back; the file utilities are one shared
        // instance, and the added folder would otherwise stay in force for later tests.
        searchPaths = files->getSearchPaths();
        files->addSearchPath(folder.string(), true);
        // Lookups remembered from before the new path was added are dropped, so that the page is
        // searched for afresh.
        files->purgeCachedEntries();
    }
    void TearDown() override
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths(searchPaths);
        // Purged again after the paths are restored, so that no remembered lookup still leads into
        // this test's folder.
        files->purgeCachedEntries();
        MapWndEventTest::TearDown();
    }
    // Stores both halves a friend's icon needs: the entry in the friend list and the record of the
    // stage reached in "ev1". A record without the list entry would count as a stranger's.
    void addFriend(const std::string& id, int stage)
    {
        state->getFriendInfo()->friends()[id] = std::make_unique<FriendData>();
        EventFriendData data;
        data.eventId = "ev1";
        data.playerId = id;
        data.eventStageId = stage;
        state->getFriendInfo()->setEventFriend(data);
    }
    std::vector<std::string> searchPaths;
};

TEST_F(EventPageTest, FriendsBeyondTheStagesHeldBackWaitAtTheLastShownOne)
{
    // Stage 15 opens only in 100 days, so stage 14 is the last one shown, and the friend at 15 has
    // no button to stand at.
    makeEvent(15);
    // Started a day before the server clock's zero, so that its stages are out.
    state->getEventInfo()->clearEventData();
    addEntry(1, 1, -kDayMs);
    addFriend("near", 12);
    addFriend("ahead", 15);
    MapWndEvent* map = makeEventMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getAreaPage(), nullptr);
    EXPECT_EQ(map->stageButtonPlayers.size(), 4u) << "stages 11-14 are out";
    // The page has 50 slots and the event five stages, so the last slot's dummy must not be seen.
    EXPECT_FALSE(partShown(map->getAreaPage(), "dummy_button_stage_50"));
    // The page's slots stand apart here, and the icons are placed again.
    map->stageButtonPlayers.at(12)->getParent()->setPosition(engine::Vec2(-100.0f, 300.0f));
    // The buttons of stages 12 and 14 are moved apart. If they stood at one place, an icon at the
    // wrong stage would have the right position all the same.
    map->stageButtonPlayers.at(14)->getParent()->setPosition(engine::Vec2(120.0f, 700.0f));
    // The icons were placed when the map was built, so they have to be placed again to follow the
    // moved buttons.
    map->showAreaFriendIcons(7);
    const auto& icons = map->friendIcons.at(7);
    ASSERT_NE(icons.at(12)->player, nullptr);
    // The icon stays under its friend's own stage 15 in the table; only its position is borrowed
    // from stage 14.
    ASSERT_NE(icons.at(15)->player, nullptr);
    EXPECT_EQ(icons.at(12)->player->getPosition(), map->getIconPosition(7, 12));
    EXPECT_EQ(icons.at(15)->player->getPosition(), map->getIconPosition(7, 14));
    // Makes sure that the two comparisons above really were against different places.
    EXPECT_NE(map->getIconPosition(7, 14), map->getIconPosition(7, 12));
}

// The player's icon on the event map: after a first clear it walks from the stage cleared to the
// event's next stage (the normal map's next stage, 19 here, stands on no page of this map), and the
// map opened again puts it there at once. The page's stage slots stand apart.
TEST_F(EventPageTest, TheOwnIconStandsBesideTheEventsNextStageAfterAClearAndWhenTheMapReopens)
{
    std::vector<std::pair<std::string, std::string>> parts;
    // Only the first five slots, those of stages 11 to 15, are spread out; the others may share a
    // place because no stage stands there.
    std::vector<std::string> slots;
    for (int n = 1; n <= MapWndEvent::kStageSlots; ++n) {
        parts.emplace_back("button_stage_" + std::to_string(n), "");
        parts.emplace_back("dummy_button_stage_" + std::to_string(n), "");
        if (n <= 5)
            slots.push_back("button_stage_" + std::to_string(n));
    }
    std::string page = R"({"cellMaps": [{"name": "dl", "image": "dl.png", "wrap": 0, "filter": 0,
        "shape": {"width": 8, "height": 8, "color": [40, 120, 160, 255]},
        "cells": [{"name": "c", "x": 0, "y": 0, "w": 8, "h": 8}]}], "packs": [)";
    page += layoutPack("layout_map_all_ev1_1", { "map_all" }, parts, "[]") + ", ";
    page += layoutPack("layout_map_all_ev1_2", { "map_all" }, parts, "[]") + "]}";
    // Replaces the page that SetUp() wrote under the same name, and so has to come before the
    // first map is built.
    animtest::writeProject(folder / "ma", "ma_ev1", spreadParts(page, slots, -280, 300));
    // The own icon needs its project as well, with one animation for waiting and one for the walk.
    registry()->addData(project("ui_map_user",
        R"({"cellMaps": [{"name": "dl", "image": "dl.png", "wrap": 0, "filter": 0,
            "shape": {"width": 8, "height": 8, "color": [200, 80, 80, 255]},
            "cells": [{"name": "c", "x": 0, "y": 0, "w": 8, "h": 8}]}], "packs": [)"
            + layoutPack("ma_user_icon_myself", { "wait_myself", "move_myself" }, { { "face", "" } }, "[]") + "]}"));

    makeEvent();
    state->getEventInfo()->clearEventData();
    addEntry(1, 1, -kDayMs);
    // The rows hold the stage number and the area map: stage 12 becomes { 2, 7 }.
    for (int id = 11; id <= 15; ++id)
        session.rows[id] = { id - 10, 7 };
    // A wrong answer laid out on purpose: a map that asked for the normal next stage would look
    // for 19 instead of 13.
    features.nextStage = 19;
    // Stages 11 and 12 have records and 13 has none, which makes 13 the event's next stage.
    state->getEventStageInfo()->setPlayerStage(11, 1000, 3, 0);
    state->getEventStageInfo()->setPlayerStage(12, 1000, 2, 0);
    game().setCurrentStageId(12);

    // Built after stage 12's first clear: the icon still at stage 12, then its walk.
    MapWndEvent* map = makeEventMap(CREATE_FIRST_CLEAR_LATEST);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->stageButtonPlayers.size(), 5u);
    ASSERT_NE(map->getMyIconPlayer(), nullptr);
    // Without this the walk could end where it began and the position checks would still pass.
    ASSERT_NE(map->getIconPosition(7, 12), map->getIconPosition(7, 13));
    // Above the flags stage 12 now holds.
    EXPECT_EQ(map->getMyIconPlayer()->getPosition(), map->getIconPosition(7, 12) + engine::Vec2(0, 40));
    // Counts the calls, so that the end of the walk is seen to be reported exactly once.
    int walked = 0;
    map->playMyIconMove([&walked] { ++walked; });
    // The wait is given in frames and turned into seconds for runFor(); the walk has to be over
    // within these 95 frames.
    runFor(CommonUtil::framesToSeconds(95));
    EXPECT_EQ(walked, 1);
    EXPECT_EQ(std::make_pair(map->myIconMapId, map->myIconStageId), std::make_pair(7, 13));
    // No 40 units are added this time: stage 13 holds no flags that the icon would have to clear.
    EXPECT_EQ(map->getMyIconPlayer()->getPosition(), map->getIconPosition(7, 13));
    EXPECT_TRUE(map->getMyIconPlayer()->isVisible());
    root->removeAllChildren();

    // Opened again from the event list: beside stage 13 from the start.
    map = makeEventMap(CREATE_EVENT_MAP);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getMyIconPlayer(), nullptr);
    EXPECT_EQ(std::make_pair(map->myIconMapId, map->myIconStageId), std::make_pair(7, 13));
    EXPECT_EQ(map->getMyIconPlayer()->getPosition(), map->getIconPosition(7, 13));
    root->removeAllChildren();
}

// The event map opened from the normal map (which cached its own current stage's flags, none
// here) after an event play of stage 11: stage 11's button shows the flags its event record
// holds, and an event whose five stages hold three flags each draws every one in the great-flag look
// with its great-flag box out (no result's chain comes to bring it out).
TEST_F(EventPageTest, TheEventMapOpenedFromTheNormalMapDrawsTheEventsOwnFlags)
{
    // The look is checked on stage 11, which has three flags in both cases. What changes it is
    // whether the other four stages are flagged too.
    struct Case {
        const char* label;
        int flagged; // of stages 11..15, from the first, each with three flags
        const char* stage11Look;
    };
    for (const Case& c : { Case { "stage 11 alone flagged", 1, "button_stage/button_stage_3ev" },
             Case { "every stage flagged", 5, "button_stage_2/button_stage_h_4_high_ev" } }) {
        SCOPED_TRACE(c.label);
        freshState();
        makeEvent();
        state->getEventInfo()->clearEventData();
        addEntry(1, 1, -kDayMs);
        addEntry(6, 33, daysAgo(1));
        addReward(6, 1, 1, 0);
        // Emptied because the loop below writes only the flagged stages; stars from an earlier
        // case or test would otherwise remain.
        playModes.stars.clear();
        for (int id = 11; id < 11 + c.flagged; ++id) {
            state->getEventStageInfo()->setPlayerStage(id, 1000, 3, 0);
            playModes.stars[id] = 3;
        }
        // The last play: event stage 11; then the normal map, whose current stage 19 holds none.
        game().setPlayMode(GameData::kEventMode);
        // The current stage is set once in each mode, and the mode must be chosen first. After the
        // switch to the normal map, stage 11 has to come back as the event's current stage when
        // the event map is opened.
        game().setCurrentStageId(11);
        game().setPlayMode(GameData::kNormalMode);
        game().setCurrentStageId(19);
        game().updateStageBestStar();
        // Confirms the starting point: the remembered best is 0, from stage 19, so a button that
        // used it would draw stage 11 without flags.
        ASSERT_EQ(game().getBestStar(), 0);

        MapWndEvent* map = makeEventMap(CREATE_EVENT_MAP);
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(game().getCurrentStageId(), 11);
        ASSERT_EQ(map->stageButtonPlayers.count(11), 1u);
        EXPECT_EQ(map->stageButtonPlayers.at(11)->getPlayAnimeKey(), c.stage11Look);
        EXPECT_EQ(map->isAreaFullyCleared(7), c.flagged == 5);
        if (c.flagged == 5) {
            // The great-flag box is kept under key 0, not under the box number 1 of its reward
            // row.
            ASSERT_EQ(map->getTreasureButtons().count(0), 1u);
            ASSERT_NE(map->getTreasureButtons().at(0)->getPlayer(), nullptr);
            EXPECT_TRUE(map->getTreasureButtons().at(0)->getPlayer()->isVisible()) << "the great-flag box";
        }
        root->removeAllChildren();
    }
}

TEST_F(EventPageTest, TheGreatFlagBoxWaitsHiddenForTheAreasLastFlag)
{
    struct Case {
        const char* label;
        int flagsBefore;
        bool waits;
    };
    // In both cases all five stages now have three flags. Only the flags of stage 13 before the
    // play differ: from 2 the play completed the area and the box waits, from 3 it was complete
    // already and the box is there at once.
    for (const Case& c : { Case { "the play made the last flag", 2, true }, Case { "flagged before", 3, false } }) {
        SCOPED_TRACE(c.label);
        freshState();
        makeEvent();
        // The entry and the reward row below share sub id 6; together they give the map a
        // great-flag box to place.
        addEntry(6, 33, daysAgo(1));
        addReward(6, 1, 1, 0);
        for (int id = 11; id <= 15; ++id)
            state->getEventStageInfo()->setPlayerStage(id, 1000, 3, 0);
        playModes.stars[13] = c.flagsBefore;
        game().setCurrentStageId(13);
        MapWndEvent* map = makeEventMap();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->getTreasureButtons().count(0), 1u);
        anim::Player* box = map->getTreasureButtons().at(0)->getPlayer();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isVisible(), !c.waits);
        // The area-completion flow's word: here without a deploy animation, the box shows at once.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_VisibleTreasureFlagBox");
        // Holds for both cases: the hidden box comes out, and one already shown is not hidden by
        // the event.
        EXPECT_TRUE(box->isVisible());
        root->removeAllChildren();
    }
}

TEST_F(MapWndEventTest, TheOwnIconCarriesTheFlagChallengesCountOnlyWithAChallenge)
{
    std::string j = R"({"cellMaps": [{"name": "dl", "image": "dl.png", "wrap": 0, "filter": 0,
        "shape": {"width": 8, "height": 8, "color": [200, 80, 80, 255]},
        "cells": [{"name": "c", "x": 0, "y": 0, "w": 8, "h": 8}]}], "packs": [)";
    // The packs are nested: the flag icon holds flag_count, which holds count_button, which holds
    // the place for the text. The part names must match those looked up below to the letter,
    // "falg" included.
    j += layoutPack("count_button", { "count_button" }, { { "ui_systemfont_flag_count", "" } }, "[]") + ", ";
    j += layoutPack("flag_count", { "anm_flag_wait", "anm_flag_complete" },
             { { "button_flag_count_falg_1", "count_button/count_button" } }, "[]")
        + ", ";
    j += layoutPack("ma_user_icon_myself_flag", { "wait_myself", "move_myself" },
             { { "flag_count", "flag_count/anm_flag_wait" } }, "[]")
        + ", ";
    j += layoutPack("ma_user_icon_myself", { "wait_myself", "move_myself" }, { { "face", "" } }, "[]");
    registry()->addData(project("ui_map_user", j + "]}"));
    // The text can be checked only where this font loads. Without it the test still checks the
    // icon's and the badge's animations.
    const bool font = engine::Label::createWithTTF("a", "fonts/TT_SPSeurat-EB.ttf", 20) != nullptr;

    struct Case {
        const char* label;
        bool challenge;
        int flagged; // of stages 11..15, from the first
        const char* iconAnime;
        const char* badgeAnime;
        const char* text;
    };
    // The first case has all five stages flagged but no challenge entry and expects the plain
    // icon, so the entry decides about the badge and not the flags. With the entry, 3 of 5 keeps
    // the waiting animation and 5 of 5 changes to the completed one.
    for (const Case& c : { Case { "no challenge: the plain icon", false, 5, "ma_user_icon_myself/wait_myself", "", "" },
             Case {
                 "three of five", true, 3, "ma_user_icon_myself_flag/wait_myself", "flag_count/anm_flag_wait", "3/5" },
             Case { "all five", true, 5, "ma_user_icon_myself_flag/wait_myself", "flag_count/anm_flag_complete",
                 "5/5" } }) {
        SCOPED_TRACE(c.label);
        freshState();
        makeEvent();
        // The entry of type 32 is what makes a flag challenge; without it the event has stages and
        // flags but nothing to count for.
        if (c.challenge)
            addEntry(8, 32, daysAgo(1));
        for (int id = 11; id < 11 + c.flagged; ++id)
            state->getEventStageInfo()->setPlayerStage(id, 1000, 3, 0);
        MapWndEvent* map = makeEventMap();
        ASSERT_NE(map, nullptr);
        // The icon is made here and handed to playMyIcon(), which picks its animation and fills in
        // the count, so no page project is needed.
        anim::Player* icon = anim::Player::create();
        ASSERT_TRUE(icon->setData("ui_map_user"));
        map->addChild(icon);
        map->playMyIcon(icon, false);
        EXPECT_EQ(icon->getPlayAnimeKey(), c.iconAnime);
        // The plain icon's pack has no flag_count part, so the badge is looked up only when there
        // is a challenge.
        anim::Player* badge = c.challenge ? icon->getPartPlayer("flag_count") : nullptr;
        if (c.challenge) {
            ASSERT_NE(badge, nullptr);
            EXPECT_EQ(badge->getPlayAnimeKey(), c.badgeAnime);
            anim::Player* button = badge->getPartPlayer("button_flag_count_falg_1");
            ASSERT_NE(button, nullptr);
            // The text is a child added under the place-holder part. The cast gives null if that
            // child is absent, which counts as a failure only when the font could be loaded.
            auto* text
                = dynamic_cast<engine::Label*>(button->getPart("ui_systemfont_flag_count")->getChildByName("label"));
            if (font) {
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->getString(), c.text);
            }
        }
        root->removeAllChildren();
    }
}

} // namespace
} // namespace maptest

// The event mission lists beside the area's: the all-area list (its layouts per event kind, the
// progress answer it waits for, get-all's choice, the 9100 counts per period group), the point
// event's reward list (points per kind, bands, received now, the reward's own box) and the flag
// challenge's (its goals, the map without stages, the close code after a reward).
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/HttpData.h"
#include "game/api/NoticeInfo.h"
#include "game/app/LocalizedManager.h"
#include "game/features/missions/AllAreaMissionEventDialog.h"
#include "game/features/missions/EventFlagChallengeMissionDialog.h"
#include "game/features/missions/MissionEventDialog.h"
#include "game/master/EventAllAreaMissionGroupOpenMast.h"
#include "game/master/EventAllAreaMissionMast.h"
#include "game/master/EventAreaOpenMast.h"
#include "game/master/EventRewardMast.h"
#include "game/master/EventStageMast.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/UiRoles.h"
#include "tests/game/features/missions/MissionsFixture.h"
#include "tests/support/features/FillCheck.h"

namespace {

using State = MissionRowState;
// One hour in the milliseconds the server clock counts in; 3 * 24 * kHour below is three days.
constexpr long long kHour = 3600000;

// Fixture for lists that read their events and master rows from the client state. The helpers
// write that state directly, so a test can set up an event, its period groups, missions and
// progress in a few lines, and then replace the progress once a dialog's own request has been
// answered.
class EventMissionListsTest : public missionstest::MissionsOverTitleTest {
protected:
    void prepare() override
    {
        now = uirole::serverClock().getServerTime();
        // The address is passed, not the value: assigning resultCode later in a test changes the
        // code that the next answer carries.
        scriptResultCode(&resultCode);
    }
    EventInfo& events() { return *state().getEventInfo(); }
    // The event starts one hour before now. An end of 0 stands for one hour after now, so an event
    // runs by default; any other value is taken as the end itself.
    EventData& holdEvent(const std::string& id, int subId, int type, long long end = 0)
    {
        auto data = std::make_unique<EventData>(id, subId, type, now - kHour, end != 0 ? end : now + kHour);
        // Taken before the move, since data is null afterwards. The events own the object, and
        // tests go on to set its points and end date through this reference.
        EventData& held = *data;
        events().addEventData(std::move(data));
        return held;
    }
    // Leaving text empty gives "All-area 31" for id 31. The id also fills setData's fifth
    // argument, so no two missions made here with different ids share that value.
    void addAllAreaMission(int id, int periodGroup, int count, int commodityId, int amount, int done, int type = 100,
        const std::string& text = {})
    {
        auto* row = new EventAllAreaMissionMast();
        row->setData(id, periodGroup, text.empty() ? "All-area " + std::to_string(id) : text, type, id, 0, 0, 0, count,
            commodityId, 0, amount, "");
        events().eventAllAreaMissionMastMap.add(row);
        // With done at 0 no progress is written at all. The third value is the received mark and
        // the fourth the just-met mark; both stay 0, so a mission set up with progress counts as
        // neither received nor newly met.
        if (done > 0)
            events().setAllAreaMissionProgress({ id, done, 0, 0 });
    }
    // A mission row carries a period group but no event id. This row ties the group to one sub
    // event, and through it to that sub event's dates.
    void openGroup(const std::string& eventId, int subId, int group)
    {
        auto* row = new EventAllAreaMissionGroupOpenMast();
        row->setData(eventId, subId, group);
        events().eventAllAreaMissionGroupOpenMastMap.add(row);
    }
    // paramId comes last here so that it can default to 0, while setData takes it before amount.
    // Keep the swap in mind when adding arguments.
    void addReward(const std::string& eventId, int subId, int box, int index, int needPoint, int commodityId,
        int amount, int paramId = 0)
    {
        auto* row = new EventRewardMast();
        row->setData(eventId, subId, box, index, "Reward " + std::to_string(index), needPoint, commodityId, paramId,
            amount);
        events().eventRewardMastMap.add(row);
    }
    // Runs frames until the request has gone and its answer come back.
    void answer()
    {
        // The result is dropped on purpose of the callers' checks: a request still waiting after
        // the limit does not fail here, but in the expectations that follow.
        runUntil([] { return HttpInfo::getInstance()->getFrontRequest() == nullptr; }, 300);
        settle(4);
    }

    // Read once in prepare(), so that the dates of one test are counted from the same instant.
    long long now = 0;
    // 0 makes the answers succeed and 10902 says that the event has ended. It is a member because
    // its address is held for as long as the test's answers are scripted.
    int resultCode = 0;
};

// --- all-area missions ---------------------------------------------------------------------------

TEST_F(EventMissionListsTest, AllAreaLayoutsFollowTheEventKind)
{
    struct Case {
        int type;
        const char* project;
        const char* layout;
        const char* listPart;
    };
    // Kinds 6 and 9 share a project file but differ in animation and list part; kind 15 has a
    // project of its own, where the animation and the list part bear the same name.
    const Case cases[] = {
        { 6, "ui/ui_menu_mission.abp", "dlg_mission_kimagure", "dlg_mission_event_dlg_mission__2" },
        { 9, "ui/ui_menu_mission.abp", "dlg_mission_event", "dlg_mission_event_dlg_mission__1" },
        { 15, "ui/ui_garden_mission.abp", "dlg_mission_garden", "dlg_mission_garden" },
    };
    for (const Case& c : cases) {
        // The kind is part of the id ("ev_all6", "ev_all9", "ev_all15"), so the events of earlier
        // turns stay in the client state without being found by later ones.
        holdEvent("ev_all" + std::to_string(c.type), 1, c.type);
        // Only the event id is handed over. The dialog has to find the kind in the event held
        // above, which the first expectation below checks.
        auto* dialog = dynamic_cast<AllAreaMissionEventDialog*>(createFeatureDialog(
            "AllAreaMissionEventDialog", { { "eventId", engine::Value("ev_all" + std::to_string(c.type)) } }));
        ASSERT_NE(dialog, nullptr) << c.type;
        EXPECT_EQ(dialog->getEventType(), c.type) << "the kind the event holds";
        EXPECT_EQ(dialog->getProjectFile(), c.project);
        EXPECT_EQ(dialog->getAnimationName(), c.layout);
        EXPECT_EQ(dialog->getListPartName(), c.listPart);
        ASSERT_NE(dialog->player, nullptr);
        EXPECT_NE(dialog->player->getPart(c.listPart), nullptr) << c.layout << " has its list part";
        EXPECT_NE(dialog->tableView, nullptr) << c.layout;
        // Lets a waiting request finish before the next kind's dialog is made.
        answer();
    }
}

// Each kind's all-area list with a mission met and waiting, one received and one open: every row
// reads as drawn, its text clear of its Receive button or its Clear badge and tick.
TEST_F(EventMissionListsTest, AllAreaListsReadWithRowsMetReceivedAndOpen)
{
    // The host window stands at the screen's left edge; a game window's dialogs open at its centre.
    window->setPositionX(window->getPositionX() + director->getVisibleSize().width / 2);
    // A sample area mission's text as a player reads it in the language played (the title loads
    // no master data).
    const LocalizedManager* language = LocalizedManager::getInstance();
    // A language that is neither English nor Japanese gets the Chinese text.
    const std::string flagsText = language->getLanguage() == LocalizedManager::kEnglish ? "Clear 3 times with 3 flags"
        : language->getLanguage() == LocalizedManager::kJapanese                    ? "フラッグ3つでクリアを3回しよう"
                                                                                     : "以3面旗子通關3次";
    for (const int type : { 6, 9, 15 }) {
        const std::string id = "ev_read" + std::to_string(type);
        holdEvent(id, 1, type);
        // The kind serves as the period group too. The mission map is shared by the three turns,
        // so one group for them all would list the earlier kinds' missions again.
        openGroup(id, 1, type);
        // Gives ids 60 to 62, 90 to 92 and 150 to 152, which never overlap.
        const int first = type * 10;
        // The three missions start without progress; what they are to show is written after the
        // answer has come back.
        addAllAreaMission(first, type, 3, 101, 40, 0, 100, flagsText);
        addAllAreaMission(first + 1, type, 3, 511, 300, 0, 100, flagsText);
        addAllAreaMission(first + 2, type, 200, 101, 5, 0, 100, flagsText);
        auto* dialog = AllAreaMissionEventDialog::create(id, type);
        ASSERT_NE(dialog, nullptr) << type;
        window->openDialogOnTop(dialog, nullptr);
        // Two things are waited for: the rows, which come with the progress answer, and the dialog
        // being active after it has opened.
        ASSERT_TRUE(runUntil([dialog] { return !dialog->getRows().missionList.empty() && dialog->isActive(); }, 300))
            << type;
        // The client's progress stands as the answer left it: the server knows none of these.
        events().setAllAreaMissionProgress({ first, 3, 0, 0 });
        // The three rows now differ: 3 of 3 not yet received shows the Receive button, 3 of 3 with
        // the received mark shows the badge and tick, and 40 of 200 is still open.
        events().setAllAreaMissionProgress({ first + 1, 3, 1, 0 });
        events().setAllAreaMissionProgress({ first + 2, 40, 0, 0 });
        // The progress went straight into the client state, so the list has to be built again
        // before its picture is taken and read.
        dialog->reloadMissionList();
        settle(30);
        const std::string screen = "all-area missions of kind " + std::to_string(type);
        shot(screen);
        const fillcheck::Reading reading = fillcheck::read(dialog);
        // ADD_FAILURE does not stop the test: one run reports the faults of the three kinds
        // together.
        for (const std::string& fault : fillcheck::faultsOfListDialog(reading, screen, frame()))
            ADD_FAILURE() << fault;
        dialog->close(RESULT_CANCEL);
        // Gives the closing dialog time to go, so that the next kind's screen is read without it.
        settle(30);
    }
}

TEST_F(EventMissionListsTest, AllAreaRowsComeWithTheProgressAnswerAndGetAllTakesCountablesThatFit)
{
    holdEvent("ev_all", 1, 6);
    // An end other than 0 replaces the default, so sub event 2 is over while sub event 1, under
    // the same event id, still runs.
    holdEvent("ev_all", 2, 6, now - 3 * 24 * kHour);
    openGroup("ev_all", 1, 1);
    // Period group 2's sub event ended three days ago: its missions are not listed.
    openGroup("ev_all", 2, 2);
    addAllAreaMission(1, 1, 1, 101, 40, 1);
    addAllAreaMission(2, 1, 1, 801, 1, 1);
    addAllAreaMission(3, 1, 1, 270001, 5, 1);
    addAllAreaMission(4, 1, 9, 511, 5, 0);
    // Met like missions 1 to 3, so it is the end of its sub event that keeps it out of the list.
    addAllAreaMission(5, 2, 1, 511, 5, 1);
    auto* dialog = AllAreaMissionEventDialog::create("ev_all", 6);
    ASSERT_NE(dialog, nullptr);
    window->openDialogOnTop(dialog, nullptr);
    EXPECT_TRUE(dialog->getRows().missionList.empty()) << "nothing before the progress answer";
    ASSERT_TRUE(runUntil([dialog] { return !dialog->getRows().missionList.empty(); }, 300));
    // The client's progress stands as the answer left it: the server knows none of these.
    for (int id : { 1, 2, 3 })
        events().setAllAreaMissionProgress({ id, 1, 0, 0 });
    dialog->reloadMissionList();
    std::vector<int> ids;
    for (const auto& row : dialog->getRows().missionList)
        ids.push_back(row ? row->missionId : 0);
    // The three met missions stand before number 4, at 0 of 9. No 0 leads the list, because the
    // complete row needs every mission to be received.
    EXPECT_EQ(ids, (std::vector<int> { 1, 2, 3, 4 }));
    // Only countable commodities: neither the character nor event points.
    me().setCloverDirect(0);
    // With no clovers held, mission 1's 40 fit, and that alone makes get-all possible: 2 gives a
    // character, 3 event points, and 4 is not met.
    EXPECT_TRUE(dialog->reqGetAllReward(true));
    // 99969 held plus 40 would be 100009, over 99999. Mission 1 drops out and nothing is left to
    // take.
    me().setCloverDirect(99999 - 30);
    EXPECT_FALSE(dialog->reqGetAllReward(true)) << "40 clovers no longer fit";
}

TEST_F(EventMissionListsTest, AllAreaRewardsRaiseTheCountMissionOfEachPeriodGroup)
{
    holdEvent("ev_all", 1, 6);
    holdEvent("ev_all", 2, 6);
    // Sub events 1 and 2 open groups 2 and 3. The numbers differ so that taking one for the other
    // would show in the counts.
    openGroup("ev_all", 1, 2);
    openGroup("ev_all", 2, 3);
    addAllAreaMission(21, 2, 1, 511, 10, 1);
    addAllAreaMission(22, 2, 1, 270001, 7, 1);
    addAllAreaMission(23, 3, 1, 511, 5, 1);
    // Type 9100 counts rewards received within its own period group. Missions 24 and 25 are alike
    // except for the group, and both start without progress.
    addAllAreaMission(24, 2, 50, 511, 5, 0, 9100);
    addAllAreaMission(25, 3, 50, 511, 5, 0, 9100);
    auto* dialog = AllAreaMissionEventDialog::create("ev_all", 6);
    ASSERT_NE(dialog, nullptr);
    const int coins = me().getCoin();
    // Called directly, with no request: this is the step that changes the client state once
    // rewards are granted.
    dialog->applyReceivedRewards({ 21, 22, 23 });
    EXPECT_EQ(me().getCoin(), coins + 15);
    // Missions 21 and 22 belong to group 2 and give 2; mission 23 alone belongs to group 3 and
    // gives 1. What the reward is does not matter, as the event points of 22 count too.
    EXPECT_EQ(events().getAllAreaMissionProgress(24)->currentCount, 2);
    EXPECT_EQ(events().getAllAreaMissionProgress(25)->currentCount, 1);
    EXPECT_EQ(events().getAllAreaMissionProgress(21)->isReceivedReward, 1);
    // Rewards of one commodity are added up: the coins 10 and 5 become a single entry of 15, in
    // the place where coins first came up.
    EXPECT_EQ(dialog->getRewardList(), (std::vector<RewardValue> { { 511, 0, 15 }, { 270001, 0, 7 } }));
    EXPECT_EQ(dialog->getRows().receivedNowIds, (std::vector<int> { 21, 22, 23 }));
    // Opened only now, since the checks above need no window; answer() then lets its request
    // finish within this test.
    window->openDialogOnTop(dialog, nullptr);
    answer();
}

// A mission met is queued for the ticker once, as its answer says; receiving its reward queues
// nothing more.
TEST_F(EventMissionListsTest, AllAreaMissionReceivedIsNotQueuedForTheTickerAgain)
{
    holdEvent("ev_all", 1, 6);
    openGroup("ev_all", 1, 2);
    addAllAreaMission(31, 2, 1, 511, 10, 0, 100, "All-area met once");
    NoticeInfo& notices = *NoticeInfo::getInstance();
    // NoticeInfo is a singleton, so the queue may hold entries from before this test.
    notices.clearAnnounceQueue();
    // The last value is the just-met mark, and it is what puts the mission's text in the queue.
    events().setAllAreaMissionProgress({ 31, 1, 0, 1 });
    // Must be an ASSERT: front() on an empty queue is undefined.
    ASSERT_EQ(notices.getAnnounceQueue().size(), 1u);
    EXPECT_EQ(notices.getAnnounceQueue().front().text, "All-area met once");
    // The ticker has told it.
    notices.clearAnnounceQueue();
    auto* dialog = AllAreaMissionEventDialog::create("ev_all", 6);
    ASSERT_NE(dialog, nullptr);
    dialog->applyReceivedRewards({ 31 });
    EXPECT_EQ(events().getAllAreaMissionProgress(31)->isReceivedReward, 1);
    // The streamed front() is evaluated only when the check fails, which is when the queue has an
    // entry.
    EXPECT_TRUE(notices.getAnnounceQueue().empty()) << notices.getAnnounceQueue().front().text;
    window->openDialogOnTop(dialog, nullptr);
    answer();
}

TEST_F(EventMissionListsTest, AllAreaRewardRequestAndItsAnswers)
{
    holdEvent("ev_all", 1, 6);
    openGroup("ev_all", 1, 1);
    addAllAreaMission(31, 1, 1, 512, 3, 1);
    auto* dialog = AllAreaMissionEventDialog::create("ev_all", 6);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(openAndSettle(dialog));
    answer();
    events().setAllAreaMissionProgress({ 31, 1, 0, 0 });
    dialog->reloadMissionList();
    const int ruby = me().getFreeRuby();

    // The event has ended: its dialog, nothing received, no local change.
    resultCode = 10902;
    ASSERT_TRUE(tapRowPart(dialog->tableView, 0, "button_all_get_1", 0)) << "button_all_get_1";
    // Read straight after the tap, while the request is still in front; once it is answered there
    // is no body to look at.
    const std::string body = frontBody();
    EXPECT_NE(body.find("\"eventAllAreaMissionIdList\":[31]"), std::string::npos) << body;
    EXPECT_NE(body.find("\"eventId\":\"ev_all\""), std::string::npos) << body;
    EXPECT_FALSE(dialog->isActive());
    ASSERT_NE(openedOver<EventEndDialog>(), nullptr);
    EXPECT_EQ(me().getFreeRuby(), ruby);
    EXPECT_EQ(events().getAllAreaMissionProgress(31)->isReceivedReward, 0);
    findIn<EventEndDialog>(window)->close(RESULT_OK);
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }, 300));

    // The refused request left the mission unreceived, so the same row can be tapped again and the
    // second answer decides.
    resultCode = 0;
    ASSERT_TRUE(tapRowPart(dialog->tableView, 0, "button_all_get_1", 0)) << "button_all_get_1";
    answer();
    ASSERT_NE(openedOver<RewardGetDialog>(), nullptr);
    EXPECT_EQ(me().getFreeRuby(), ruby + 3);
    EXPECT_EQ(dialog->getRows().stateOf(*dialog->getRows().missionList[1]), State::ReceivedNow)
        << "every mission received: the complete row, then the mission received now";
}

// --- point event rewards -------------------------------------------------------------------------

TEST_F(EventMissionListsTest, PointRewardsByKindBandsReceivedNowAndFailed)
{
    // One event with two sub events of different kinds: the first holds 120 points, the second a
    // best of 40. Rewards 1 and 2 need 100 and 200 of the former, 3 and 4 need 30 and 50 of the
    // latter, and 3 is already received.
    EventData& points = holdEvent("ev_pt", 1, 2);
    points.setPoint(120);
    EventData& best = holdEvent("ev_pt", 2, 3);
    best.setMaxPoint(40);
    addReward("ev_pt", 1, 1, 1, 100, 511, 10);
    addReward("ev_pt", 1, 1, 2, 200, 511, 20);
    addReward("ev_pt", 2, 1, 3, 30, 512, 1);
    addReward("ev_pt", 2, 1, 4, 50, 110, 1);
    events().addAlreadyGotReward("ev_pt", 2, 1, 3);
    auto* dialog = dynamic_cast<MissionEventDialog*>(
        createFeatureDialog("MissionEventDialog", { { "eventId", engine::Value("ev_pt") } }));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(openAndSettle(dialog));
    // Builds its result from the dialog's current rows at each call, so it can be used before and
    // after the answer. A null row would read as index 0.
    const auto order = [dialog] {
        std::vector<std::pair<int, State>> out;
        for (const auto& row : dialog->getRows().missionList)
            out.emplace_back(row ? row->index : 0, row ? dialog->getRows().stateOf(*row) : State::NotAchieved);
        return out;
    };
    // Kind 2 counts its points, kind 3 its best; claimable, then not reached, then received.
    EXPECT_EQ(order(), (std::vector<std::pair<int, State>> {
                           { 1, State::Claimable }, { 2, State::NotAchieved }, { 4, State::NotAchieved },
                           { 3, State::Received } }));

    // A received reward stays on top as received now until the next answer.
    ASSERT_TRUE(tapRowPart(dialog->tableView, 0, "button_all_get_1", 0)) << "button_all_get_1";
    EXPECT_NE(frontBody().find("\"targetList\":[{\"eventSubId\":1,\"rewardBoxId\":1,\"index\":1}]"), std::string::npos)
        << frontBody();
    answer();
    EXPECT_EQ(order().front(), (std::pair<int, State> { 1, State::ReceivedNow }));
    ASSERT_NE(openedOver<RewardGetDialog>(), nullptr);

    // Past the end, rows never reached have failed; a reached one stays claimable.
    points.setEndDate(now - 1);
    best.setEndDate(now - 1);
    dialog->reloadRewardList();
    // An unreached reward is expected here: 2 stands at 120 of 200 and 4 at 40 of 50.
    EXPECT_EQ(dialog->getRows().stateOf(*dialog->getRows().missionList[1]), State::Failed);
}

TEST_F(EventMissionListsTest, PointRewardsAreCountedFromTheirOwnBoxOnly)
{
    EventData& points = holdEvent("ev_pt", 1, 2);
    points.setPoint(500);
    addReward("ev_pt", 1, 1, 1, 100, 511, 10);
    // Same sub event and same index as the row before; only the box tells 70 coins from 10.
    addReward("ev_pt", 1, 2, 1, 100, 511, 70);
    addReward("ev_pt", 1, 2, 2, 100, 101, 5);
    auto* dialog = MissionEventDialog::create("ev_pt");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(openAndSettle(dialog));
    const int coins = me().getCoin();
    const int clovers = me().getClover();
    bool done = false;
    // Three rewards of box 2, the last with index 9, for which no row was added. The callback has
    // to run all the same.
    dialog->reqGetReward({ EventGetRewardData(1, 2, 1), EventGetRewardData(1, 2, 2), EventGetRewardData(1, 2, 9) },
        [&done] { done = true; });
    answer();
    EXPECT_TRUE(done);
    // Box 2's 70 coins, not box 1's 10; clovers are no counter kept here; the missing row adds nothing.
    EXPECT_EQ(me().getCoin(), coins + 70);
    EXPECT_EQ(me().getClover(), clovers);
    // The clovers are listed for display although their counter was not raised.
    EXPECT_EQ(dialog->getRewardList(), (std::vector<RewardValue> { { 511, 0, 70 }, { 101, 0, 5 } }));
}

// --- flag challenge ------------------------------------------------------------------------------

class FlagChallengeTest : public EventMissionListsTest {
protected:
    static constexpr int kMap = 9001;

    void prepare() override
    {
        // Has to come first: holdEvent counts its dates from now, which is still 0 until the base
        // has run.
        EventMissionListsTest::prepare();
        holdEvent("ev_flag", 1, 33);
        for (int stage = 1; stage <= 5; ++stage) {
            auto* row = new EventStageMast();
            row->setData(900 + stage, stage, kMap, 1, 1, 5, 20, 0, 1, 100, 200, 300, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0);
            stages().stageMastMap.add(row);
        }
        // Box 1 is the goal for the whole map. Box 903 is the goal of one stage, the box id being
        // the stage's id, 900 + 3.
        addReward("ev_flag", 1, 1, 1, 0, 511, 10);
        addReward("ev_flag", 1, 903, 2, 0, 511, 20);
    }
    EventStageInfo& stages() { return *EventStageInfo::getInstance(); }
    void flag(int stage, int flags) { stages().setPlayerStage(900 + stage, 1000, flags, 0); }
    // Kept out of prepare() so that a test can leave the event without an area, which leaves the
    // goal's map at 0.
    void openArea(int mapId)
    {
        auto* area = new EventAreaOpenMast();
        area->setData("ev_flag", 1, "1", mapId);
        events().eventAreaOpenMastMap.add(area);
    }
    EventFlagChallengeMissionDialog* open()
    {
        auto* dialog = dynamic_cast<EventFlagChallengeMissionDialog*>(
            createFeatureDialog("EventFlagChallengeMissionDialog", { { "eventId", engine::Value("ev_flag") } }));
        return dialog != nullptr && openAndSettle(dialog) ? dialog : nullptr;
    }
    // Returns what is reached and what is needed for the first row of that box. { -1, -1 } means
    // that no such row is listed, a pair no expectation here asks for.
    static std::pair<int, int> achievementOf(const EventFlagChallengeMissionDialog& dialog, int box)
    {
        for (const EventRewardMast* row : dialog.getRows().missionList)
            if (row->rewardBoxId == box)
                return dialog.getRows().achievement(*row);
        return { -1, -1 };
    }
};

TEST_F(FlagChallengeTest, MapAndStageGoals)
{
    openArea(kMap);
    // Three of the map's five stages have four flags, hence 3 of 5 for the map. Stage 3 is among
    // them, so its own goal is met at 1 of 1.
    for (int stage = 1; stage <= 3; ++stage)
        flag(stage, 4);
    EventFlagChallengeMissionDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(achievementOf(*dialog, 1), (std::pair<int, int> { 3, 5 }));
    EXPECT_EQ(achievementOf(*dialog, 903), (std::pair<int, int> { 1, 1 }));
    EXPECT_EQ(dialog->getRows().missionList.front()->rewardBoxId, 903) << "the claimable stage goal first";
    flag(4, 4);
    flag(5, 3);
    dialog->reloadMissionList();
    EXPECT_EQ(achievementOf(*dialog, 1), (std::pair<int, int> { 4, 5 })) << "three flags are not four";
    flag(5, 4);
    dialog->reloadMissionList();
    EXPECT_EQ(achievementOf(*dialog, 1), (std::pair<int, int> { 5, 5 }));
    EXPECT_EQ(dialog->getRows().stateOf(*dialog->getRows().missionList.front()), State::Claimable);
}

// Without the first area's row the goal's map is 0: a map without stages never meets "every stage".
TEST_F(FlagChallengeTest, AMapWithoutStagesNeverMeetsItsGoal)
{
    EventFlagChallengeMissionDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getRows().mapId, 0);
    // A plain comparison would take 0 of 0 as reached, so the row's state is checked separately
    // below.
    EXPECT_EQ(achievementOf(*dialog, 1), (std::pair<int, int> { 0, 0 }));
    for (const EventRewardMast* row : dialog->getRows().missionList) {
        if (row->rewardBoxId == 1) {
            EXPECT_EQ(dialog->getRows().stateOf(*row), State::NotAchieved);
        }
    }
    dialog->reqGetAllReward();
    EXPECT_EQ(HttpInfo::getInstance()->getFrontRequest(), nullptr) << "nothing to receive";
}

TEST_F(FlagChallengeTest, ReceivedRowsKeepTheirPlaceAndTheListClosesWithZero)
{
    openArea(kMap);
    for (int stage = 1; stage <= 5; ++stage)
        flag(stage, 4);
    int closedWith = -1;
    // Made by hand instead of with open(), because the close code reaches the callback given to
    // openDialogOnTop.
    auto* dialog = dynamic_cast<EventFlagChallengeMissionDialog*>(
        createFeatureDialog("EventFlagChallengeMissionDialog", { { "eventId", engine::Value("ev_flag") } }));
    ASSERT_NE(dialog, nullptr);
    window->openDialogOnTop(dialog, [&closedWith](EResultCode result) { closedWith = static_cast<int>(result); });
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }, 300));
    // A copy, so the comparison after the answer sees both the rows and their order as they were.
    const std::vector<const EventRewardMast*> before = dialog->getRows().missionList;
    dialog->reqGetAllReward();
    EXPECT_NE(frontBody().find("\"targetList\":[{\"eventSubId\":1,\"rewardBoxId\":1,\"index\":1},{\"eventSubId\":1,"
                               "\"rewardBoxId\":903,\"index\":2}]"),
        std::string::npos)
        << frontBody();
    answer();
    EXPECT_EQ(dialog->getRows().missionList, before) << "no new sort after a reward";
    EXPECT_TRUE(events().isRewardAlreadyGot("ev_flag", 1, 903, 2));
    // Unlike the all-area list, which would merge these into one entry of 30 coins.
    EXPECT_EQ(dialog->getRewardList(), (std::vector<RewardValue> { { 511, 0, 10 }, { 511, 0, 20 } }))
        << "one entry per reward";
    auto* list = openedOver<RewardGetListDialog>();
    ASSERT_NE(list, nullptr);
    list->close(RESULT_OK);
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }, 300));
    // Closed with cancel, yet the callback is expected to get RESULT_OK: the rewards received
    // meanwhile replace the code.
    dialog->close(RESULT_CANCEL);
    ASSERT_TRUE(runUntil([&closedWith] { return closedWith != -1; }, 300));
    EXPECT_EQ(closedWith, static_cast<int>(RESULT_OK)) << "the map refreshes its flag box after a change";
}

} // namespace

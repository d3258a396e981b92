// The event area mission list: its rows in groups, notices and bands, the old format, the
// complete row and the failed state; groups opening in place; the questions a reward asks first
// and get-all's choice; the rewards applied to the client state.
#include "game/features/missions/EventAreaMissionDialog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ConfigInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/features/missions/MissionAskDialogs.h"
#include "game/master/EventAreaMissionMast.h"
#include "game/master/EventAreaOpenMast.h"
#include "game/server/ServerRequest.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/UiRoles.h"
#include "tests/game/features/missions/MissionsFixture.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

using State = MissionRowState;

EventAreaMissionData eventRow(int id, int group, int done, int count, int received = 0)
{
    EventAreaMissionData row;
    row.missionId = id;
    row.missionGroupId = group;
    row.currentCount = done;
    row.count = count;
    row.isReceivedReward = received;
    return row;
}

std::vector<std::pair<int, int>> idsAndKinds(const EventAreaMissionRows& rows)
{
    std::vector<std::pair<int, int>> out;
    for (const auto& row : rows.missionList)
        out.emplace_back(row ? row->missionId : 0, row ? row->cellKind : -1);
    return out;
}

using Shown = std::vector<std::pair<int, int>>;

TEST(EventAreaMissionRowsTest, GroupsNoticesAndBands)
{
    EventAreaMissionRows rows;
    // Group 1: its second mission achieved, so it heads the group and the group moves up.
    // Group 2: one mission alone. Group 3: three missions, none achieved. Two notices.
    const std::vector<std::pair<EventAreaMissionData, bool>> missions = {
        { eventRow(1, 1, 0, 5), false },
        { eventRow(2, 1, 5, 5), false },
        { eventRow(3, 2, 0, 1), false },
        { eventRow(4, 3, 0, 2), false },
        { eventRow(5, 3, 1, 2), false },
        { eventRow(6, 3, 0, 9), false },
        { eventRow(7, 4, 0, 1), true },
        { eventRow(8, 4, 0, 1), true },
    };
    rows.buildGrouped(missions);
    EXPECT_EQ(idsAndKinds(rows), (Shown { { 8, 1 }, { 7, 1 }, { 2, 2 }, { 3, 0 }, { 4, 2 } }));
    EXPECT_FALSE(rows.isAllReceived);

    rows.openedGroups[3] = true;
    rows.buildGrouped(missions);
    EXPECT_EQ(idsAndKinds(rows), (Shown { { 8, 1 }, { 7, 1 }, { 2, 2 }, { 3, 0 }, { 4, 4 }, { 5, 3 }, { 6, 3 } }));
    // Hidden members of closed groups are still get-all's candidates: notices first.
    std::vector<int> candidates;
    for (const auto& row : rows.candidates())
        candidates.push_back(row.missionId);
    EXPECT_EQ(candidates, (std::vector<int> { 8, 7, 2, 1, 3, 4, 5, 6 }));

    rows.openedGroups[3] = false;
    rows.buildGrouped(missions);
    EXPECT_EQ(idsAndKinds(rows).size(), 5u);
}

TEST(EventAreaMissionRowsTest, CompleteRowAndOldFormat)
{
    struct Case {
        bool grouped;
        std::vector<EventAreaMissionData> missions;
        Shown shown;
    };
    const Case cases[] = {
        // Every mission received: the complete row leads.
        { true, { eventRow(1, 1, 3, 3, 1), eventRow(2, 2, 1, 1, 1) }, { { 0, -1 }, { 1, 0 }, { 2, 0 } } },
        // No mission: the complete row alone in groups, nothing in the old format.
        { true, {}, { { 0, -1 } } },
        { false, {}, {} },
        // The old format keeps list order within a band; no groups.
        { false, { eventRow(1, 1, 0, 3), eventRow(2, 1, 3, 3), eventRow(3, 1, 3, 3, 1) },
            { { 2, 0 }, { 1, 0 }, { 3, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missions.size());
        EventAreaMissionRows rows;
        rows.isGroupedFormat = c.grouped;
        if (c.grouped) {
            std::vector<std::pair<EventAreaMissionData, bool>> missions;
            for (const auto& m : c.missions)
                missions.emplace_back(m, false);
            rows.buildGrouped(missions);
        } else {
            rows.buildOld(c.missions);
        }
        EXPECT_EQ(idsAndKinds(rows), c.shown);
    }
}

TEST(EventAreaMissionRowsTest, StatesAfterTheEndAndAfterAReward)
{
    EventAreaMissionRows rows;
    rows.isEventOver = true;
    EXPECT_EQ(rows.stateOf(eventRow(1, 1, 0, 3)), State::Failed);
    // Claimable rows can still be received after the end.
    EXPECT_EQ(rows.stateOf(eventRow(2, 1, 3, 3)), State::Claimable);
    EXPECT_EQ(rows.stateOf(eventRow(3, 1, 3, 3, 1)), State::Received);
    rows.receivedNowIds = { 3 };
    EXPECT_EQ(rows.stateOf(eventRow(3, 1, 3, 3, 1)), State::ReceivedNow);
    // Received now stays in the top band.
    EXPECT_TRUE(rows.before(eventRow(3, 1, 3, 3, 1), eventRow(1, 1, 0, 3)));
    EXPECT_FALSE(rows.before(eventRow(4, 1, 3, 3, 1), eventRow(1, 1, 0, 3)));
}

// --- the dialog on the app ----------------------------------------------------------------------

class EventAreaMissionDialogTest : public missionstest::MissionsTest {
protected:
    static constexpr int kAreaMap = 9001;

    void SetUp() override
    {
        MissionsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        openWindow(overMap());
        if (HasFatalFailure())
            return;
        const long long now = uirole::serverClock().getServerTime();
        events().addEventData(std::make_unique<EventData>("ev_area", 1, 1, now - 3600000, now + 3600000));
        auto* area = new EventAreaOpenMast();
        area->setData("ev_area", 1, "1", kAreaMap);
        events().eventAreaOpenMastMap.add(area);
    }
    void TearDown() override
    {
        ConfigInfo::getInstance()->set("MISSION_OLD_DISPLAY_FORMAT", "OFF");
        MissionsTest::TearDown();
    }
    // Over the title by default; the map's own ticker needs the map.
    virtual bool overMap() const { return false; }
    EventInfo& events() { return *state().getEventInfo(); }
    void addMission(int id, int group, int count, int commodityId, int amount, int done, int type = 100)
    {
        auto* row = new EventAreaMissionMast();
        row->setData(id, "Event mission " + std::to_string(id), type, group, 0, kAreaMap, 0, 0, count, commodityId, 0,
            amount, "");
        events().eventAreaMissionMastMap.add(row);
        if (done > 0)
            events().setAreaMissionProgress({ id, done, 0, 0 });
    }
    EventAreaMissionDialog* open()
    {
        auto* dialog = dynamic_cast<EventAreaMissionDialog*>(
            createFeatureDialog("EventAreaMissionDialog", { { "eventId", engine::Value("ev_area") } }));
        if (dialog == nullptr || !openAndSettle(dialog))
            return nullptr;
        return dialog;
    }
    template <class T> T* openedOver()
    {
        T* found = nullptr;
        runUntil([&] { return (found = findIn<T>(window)) != nullptr && found->isActive(); }, 600);
        return found;
    }
};

TEST_F(EventAreaMissionDialogTest, GroupsOpenAndCloseInPlaceByTheirArrows)
{
    addMission(11, 1, 3, 511, 10, 0);
    addMission(12, 1, 1, 511, 10, 1);
    addMission(13, 1, 9, 511, 10, 0);
    addMission(21, 2, 5, 511, 10, 0);
    EventAreaMissionDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getEventSubId(), 1);
    EXPECT_EQ(idsAndKinds(dialog->getRows()), (Shown { { 12, 2 }, { 21, 0 } }));
    settle();
    anim::Player* head = dialog->getCellPlayer(0);
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(shown(head, "button_mission_arrow_open_1"));
    EXPECT_TRUE(shown(head, "button_all_get_1"));

    ASSERT_TRUE(tapRowPart(dialog->tableView, 0, "button_mission_arrow_open_1", 0)) << "button_mission_arrow_open_1";
    EXPECT_EQ(idsAndKinds(dialog->getRows()), (Shown { { 12, 4 }, { 11, 3 }, { 13, 3 }, { 21, 0 } }));
    settle();
    EXPECT_TRUE(shown(dialog->getCellPlayer(0), "button_mission_arrow_close_1"));
    ASSERT_TRUE(tapRowPart(dialog->tableView, 0, "button_mission_arrow_close_1", 0)) << "button_mission_arrow_close_1";
    EXPECT_EQ(idsAndKinds(dialog->getRows()), (Shown { { 12, 2 }, { 21, 0 } }));
    // Beyond the list: nothing.
    dialog->touchRowButton(7, "button_mission_arrow_open_1");
    EXPECT_TRUE(dialog->isActive());

    // The old format: the current step of each chain, no groups.
    ConfigInfo::getInstance()->set("MISSION_OLD_DISPLAY_FORMAT", "ON");
    EventAreaMissionDialog* old = open();
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(old->getRows().isGroupedFormat);
    for (const auto& [id, kind] : idsAndKinds(old->getRows()))
        EXPECT_EQ(kind, 0) << id;
}

TEST_F(EventAreaMissionDialogTest, ARewardAsksFirstWhereItMust)
{
    addMission(31, 1, 1, 109, 1, 1);
    addMission(32, 2, 1, 801, 1, 1);
    EventAreaMissionDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The unlimited clover asks; cancel sends nothing and leaves the list as it was.
    const auto rows = dialog->getRows().missionList;
    const auto at = [&](int id) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] && rows[i]->missionId == id)
                return static_cast<std::int64_t>(i);
        return std::int64_t { -1 };
    };
    ASSERT_TRUE(tapRowPart(dialog->tableView, at(31), "button_all_get_1", 0)) << "button_all_get_1";
    auto* ask = openedOver<GiftGetCloverEndlessAskDialog>();
    ASSERT_NE(ask, nullptr);
    EXPECT_FALSE(dialog->isActive());
    ASSERT_TRUE(tapPart("button_common_cancel_1"));
    EXPECT_TRUE(runUntil([dialog] { return dialog->isActive(); }, 300));
    EXPECT_EQ(HttpInfo::getInstance()->getFrontRequest(), nullptr);

    // Get-all never takes a character or an unlimited clover: nothing to take, the failure notice.
    dialog->reqGetAllReward();
    EXPECT_NE(openedOver<GiftFailGetAllDialog>(), nullptr);
    EXPECT_EQ(HttpInfo::getInstance()->getFrontRequest(), nullptr);
}

TEST_F(EventAreaMissionDialogTest, RewardsReachTheClientStateAndTheCountMission)
{
    addMission(41, 1, 1, 511, 30, 1);
    addMission(42, 2, 1, 511, 20, 1);
    addMission(43, 3, 5, 511, 5, 0, 9100);
    EventAreaMissionDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    const int coins = me().getCoin();
    dialog->applyReceivedRewards({ 41, 42 });
    EXPECT_EQ(me().getCoin(), coins + 50);
    EXPECT_EQ(events().getAreaMissionProgress(41)->isReceivedReward, 1);
    EXPECT_EQ(events().getAreaMissionProgress(43)->currentCount, 2);
    EXPECT_EQ(dialog->getRewardList(), (std::vector<RewardValue> { { 511, 0, 50 } }));
    // The count mission's own reward does not count itself.
    events().setAreaMissionProgress({ 43, 5, 0, 0 });
    dialog->applyReceivedRewards({ 43 });
    EXPECT_EQ(events().getAreaMissionProgress(43)->currentCount, 5);

    // Past the end date, missions not achieved show as failed.
    addMission(44, 4, 9, 511, 5, 0);
    const long long now = uirole::serverClock().getServerTime();
    events().addEventData(std::make_unique<EventData>("ev_over", 1, 1, now - 7200000, now - 3600000));
    auto* area = new EventAreaOpenMast();
    area->setData("ev_over", 1, "1", kAreaMap);
    events().eventAreaOpenMastMap.add(area);
    auto* over = dynamic_cast<EventAreaMissionDialog*>(
        createFeatureDialog("EventAreaMissionDialog", { { "eventId", engine::Value("ev_over") } }));
    ASSERT_NE(over, nullptr);
    ASSERT_TRUE(openAndSettle(over));
    EXPECT_TRUE(over->getRows().isEventOver);
    for (const auto& row : over->getRows().missionList) {
        if (row && row->missionId == 44) {
            EXPECT_EQ(over->getRows().stateOf(*row), State::Failed);
        }
    }
}

// The list over the map, whose ticker tells of missions met.
class EventAreaMissionOverMapTest : public EventAreaMissionDialogTest {
protected:
    bool overMap() const override { return true; }
};

// A mission met in a play is told once on the map's ticker; receiving its reward after does not
// tell it again (the stage's answer marks it just met, the receive only marks it received).
TEST_F(EventAreaMissionOverMapTest, AMissionMetIsToldOnceAndNotAgainWhenItsRewardIsReceived)
{
    int resultCode = 0;
    scriptResultCode(&resultCode);
    addMission(61, 1, 3, 511, 30, 0);
    // As the stage's answer brings it.
    events().setAreaMissionProgress({ 61, 3, 0, 1 });
    const std::string told = featureroad::wordsOf("Event mission 61");
    EXPECT_TRUE(runUntil([&] { return tickerWords().find(told) != std::string::npos; }, 300))
        << "the ticker tells of the mission met";
    ASSERT_TRUE(runUntil([&] { return tickerWords().find(told) == std::string::npos; }, 1200))
        << "the ticker's banner ends";

    EventAreaMissionDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    const auto& rows = dialog->getRows().missionList;
    std::int64_t at = -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->missionId == 61)
            at = static_cast<std::int64_t>(i);
    ASSERT_TRUE(tapRowPart(dialog->tableView, at, "button_all_get_1", 0)) << "its Receive";
    auto* reward = openedOver<RewardGetDialog>();
    ASSERT_NE(reward, nullptr) << "the reward received";
    EXPECT_EQ(events().getAreaMissionProgress(61)->isReceivedReward, 1);
    reward->close(RESULT_OK);
    EXPECT_FALSE(runUntil([&] { return tickerWords().find(told) != std::string::npos; }, 300))
        << "the ticker told of the mission again after its reward was received";
    HttpInfo::getInstance()->setAnswerHook(nullptr);
}

// The answers' codes are set over whatever the server says (the title's player is not logged in):
// the list's own handling of a success and of the event's end.
TEST_F(EventAreaMissionDialogTest, TheAnswerDecidesWhatChanges)
{
    addMission(51, 1, 1, 511, 30, 1);
    addMission(52, 2, 1, 270001, 20, 1);
    auto points = std::make_unique<EventData>("ev_area", 1, 4, 0, 0);
    points->setPoint(990);
    events().addEventData(std::move(points));
    int resultCode = 10902;
    std::string body;
    HttpInfo* http = HttpInfo::getInstance();
    http->setAnswerHook([&resultCode](const std::string&, std::string&, ServerResponse& response) {
        rapidjson::Document answer;
        answer.Parse(response.data.c_str());
        if (!answer.IsObject())
            return;
        answer.RemoveMember("systemResultCode");
        answer.AddMember("systemResultCode", resultCode, answer.GetAllocator());
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        answer.Accept(writer);
        response.data = text.GetString();
    });
    int updates = 0;
    auto* listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "event_UpdateAreaMission", [&updates](engine::EventCustom*) { ++updates; });
    EventAreaMissionDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    const auto at = [dialog](int id) {
        const auto& rows = dialog->getRows().missionList;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] && rows[i]->missionId == id)
                return static_cast<std::int64_t>(i);
        return std::int64_t { -1 };
    };
    const int coins = me().getCoin();

    // The event has ended: its dialog, nothing received.
    ASSERT_TRUE(tapRowPart(dialog->tableView, at(51), "button_all_get_1", 0)) << "button_all_get_1";
    ASSERT_NE(http->getFrontRequest(), nullptr);
    {
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        http->getFrontRequest()->getRequest().Accept(writer);
        body = text.GetString();
    }
    EXPECT_NE(body.find("\"eventAreaMissionIdList\":[51]"), std::string::npos) << body;
    EXPECT_NE(body.find("\"eventId\":\"ev_area\""), std::string::npos) << body;
    EXPECT_NE(openedOver<EventEndDialog>(), nullptr);
    EXPECT_EQ(me().getCoin(), coins);
    EXPECT_TRUE(dialog->getRows().receivedNowIds.empty());
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(dialog->isActive());
    if (EventEndDialog* ended = findIn<EventEndDialog>(window))
        ended->removeFromParent();
    dialog->setActive(true);

    // Received: holdings, rows, the update and the reward dialog; active once that closes.
    resultCode = 0;
    ASSERT_TRUE(tapRowPart(dialog->tableView, at(51), "button_all_get_1", 0)) << "button_all_get_1";
    auto* reward = openedOver<RewardGetDialog>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->commodityId, 511);
    EXPECT_EQ(reward->amount, 30);
    EXPECT_EQ(me().getCoin(), coins + 30);
    EXPECT_EQ(dialog->getRows().receivedNowIds, (std::vector<int> { 51 }));
    EXPECT_EQ(
        dialog->getRows().stateOf(*dialog->getRows().missionList[static_cast<size_t>(at(51))]), State::ReceivedNow);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(dialog->isActive());
    reward->close(RESULT_OK);
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }, 300));

    // Points past their limit ask first; OK receives them with no holding-limit message.
    ASSERT_TRUE(tapRowPart(dialog->tableView, at(52), "button_all_get_1", 0)) << "button_all_get_1";
    auto* full = openedOver<EventPointFullDialog>();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(http->getFrontRequest(), nullptr);
    full->close(RESULT_OK);
    auto* pointReward = openedOver<RewardGetDialog>();
    ASSERT_NE(pointReward, nullptr);
    EXPECT_EQ(pointReward->commodityId, 270001);
    EXPECT_EQ(findIn<CommonDialog>(window), nullptr);
    EXPECT_EQ(updates, 2);

    http->setAnswerHook(nullptr);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

} // namespace

// The mission lists the map's buttons open, on the real app and server, by touches: the plain
// all-area missions of a held event from its button, one reward received, the reward dialog,
// back; the point event's rewards from its event button, one received, back; then, once stage 7
// is cleared, the beginner button, one mission received, back. A picture per screen.
//
// The held events come from a test master document; the stages and the missions' progress the
// plays would have made are put on the server (its debug clear and its progress rows), and the
// client reads them with the player data request the app makes at login.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/api/BeginnerMissionInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/app/GameManager.h"
#include "game/features/missions/AllAreaMissionEventDialog.h"
#include "game/features/missions/BeginnerMissionDialog.h"
#include "game/features/missions/MissionEventDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/ListLayer.h"
#include "game/ui/RewardDialogs.h"
#include "tests/support/features/CurrencyHeader.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"
#include "tests/support/features/HeldEvent.h"

#include <gtest/gtest.h>

namespace {

// Two events held for a long while (the map shows a button for the one of the higher display
// order, KIM or PT): the plain all-area missions (kind 6) with two missions of
// period group 1, and a point event (kind 2) whose first reward needs no points.
const char* const kTables = R"({
  "MastEvent": [
    {"eventId": "ev_kim", "eventName": "All areas", "startDate": 1000, "endDate": 4102444800000, "extraId": "",
     "eventButtonFlag": 1, "dispOrder": KIM},
    {"eventId": "ev_pt", "eventName": "Points", "startDate": 1000, "endDate": 4102444800000, "extraId": "",
     "eventButtonFlag": 1, "dispOrder": PT}],
  "MastEventDetail": [
    {"eventId": "ev_kim", "eventSubId": 1, "subName": "", "type": 6, "termCondition": ""},
    {"eventId": "ev_pt", "eventSubId": 1, "subName": "", "type": 2, "termCondition": ""}],
  "MastEventAllAreaMissionGroupOpen": [{"eventId": "ev_kim", "eventSubId": 1, "eventAllAreaMissionGroup": 1}],
  "MastEventAllAreaMission": [
    {"eventAllAreaMissionId": 1, "eventAllAreaMissionGroup": 1, "missionText": "Clear 3 stages", "missionType": 100,
     "missionGroupId": 1, "notice": 0, "targetId": 0, "targetScore": 0, "count": 3, "rewardCommodityId": 511,
     "rewardParamId": 0, "rewardAmount": 500, "addInfo": ""},
    {"eventAllAreaMissionId": 2, "eventAllAreaMissionGroup": 1, "missionText": "Clear 30 stages", "missionType": 100,
     "missionGroupId": 2, "notice": 0, "targetId": 0, "targetScore": 0, "count": 30, "rewardCommodityId": 512,
     "rewardParamId": 0, "rewardAmount": 5, "addInfo": ""}],
  "MastEventReward": [
    {"eventId": "ev_pt", "eventSubId": 1, "rewardBoxId": 1, "index": 1, "eventText": "Join the event",
     "needPoint": 0, "commodityId": 511, "paramId": 0, "amount": 100},
    {"eventId": "ev_pt", "eventSubId": 1, "rewardBoxId": 1, "index": 2, "eventText": "Gather 500 points",
     "needPoint": 500, "commodityId": 512, "paramId": 0, "amount": 3}]
})";

class MissionsWalk : public featureroad::FeatureWalkTest {
protected:
    MissionsWalk()
        : FeatureWalkTest("missions")
    {
    }
    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }
    // Holds both events, the one named first in front.
    void holdEvents(bool allAreaFirst)
    {
        std::string tables = kTables;
        tables.replace(tables.find("KIM"), 3, allAreaFirst ? "2" : "1");
        tables.replace(tables.find("PT"), 2, allAreaFirst ? "1" : "2");
        featureroad::HeldEvent held;
        held.eventId = "ev_kim";
        held.type = 6;
        held.tables = tables;
        std::string error;
        ASSERT_TRUE(featureroad::holdEvent(server(), held, error)) << error;
    }
    // The client reads the server's player data again, as at login, and the map its buttons.
    void readAgain(bool events)
    {
        bool read = false;
        HttpInfo* http = GameManager::getInstance()->getHttpInfo();
        const auto done = [&read](HttpData*) { read = true; };
        if (events)
            http->reqGetPlayerEventInfo(done);
        else
            http->reqGetPlayerAllData(done);
        ASSERT_TRUE(runUntil([&read] { return read; }));
        currentMap()->refreshEventButtons(true);
        frames.steps(60);
    }
    template <class T> T* active()
    {
        T* dialog = find<T>();
        return dialog != nullptr && dialog->isActive() ? dialog : nullptr;
    }
    template <class T> bool waitFor(int budget = 900)
    {
        return runUntil([this] { return active<T>() != nullptr; }, budget);
    }
    // Taps the part inside the dialog (the map may show a part of the same name below it).
    bool tapIn(BaseDialog* dialog, const std::string& part)
    {
        anim::CustomSprite* sprite
            = dialog != nullptr && dialog->player != nullptr ? dialog->player->getPart(part) : nullptr;
        if (sprite == nullptr)
            return tapPart(part);
        const engine::Vec2 point = screenPointOf(sprite);
        tapAt(point.x, point.y);
        frames.steps(30);
        return true;
    }
    // The get button of a list's row, tapped where the finger finds it.
    bool tapRowGet(UiListBaseDialog* list, int row)
    {
        anim::Player* cell = list != nullptr ? list->getCellPlayer(row) : nullptr;
        anim::CustomSprite* get = cell != nullptr ? cell->getPart("button_all_get_1") : nullptr;
        if (get == nullptr || !get->isVisible())
            return false;
        const engine::Vec2 point = screenPointOf(get);
        tapAt(point.x, point.y);
        frames.steps(30);
        return true;
    }
    // Closes the reward dialog by its OK button and waits for the list to take touches again.
    template <class List> bool closeReward()
    {
        RewardGetDialog* reward = find<RewardGetDialog>();
        if (reward == nullptr || !tapIn(reward, "button_common_ok_1"))
            return false;
        return runUntil([this] { return find<RewardGetDialog>() == nullptr && active<List>() != nullptr; });
    }
    template <class List> bool closeList()
    {
        List* list = active<List>();
        if (list == nullptr || !tapIn(list, "button_common_close2_1"))
            return false;
        return runUntil([this] { return find<List>() == nullptr; });
    }
};

TEST_F(MissionsWalk, TheMapsMissionButtonsOpenTheirListsAndRewardsComeByTouch)
{
    launch();
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    holdEvents(true);
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";

    // What seven cleared stages and a play with an item would have left on the server.
    ASSERT_TRUE(server().debugClearStages(8, 3));
    ServerPlayerDatabase& database = server().getPlayerDatabase();
    // The server opens events to players past the first map (the sample world has one).
    database.player->lastUnlockedNormalMapId = 2;
    auto allArea = std::make_unique<ServerPlayerEventAllAreaMissionProgressEntity>();
    allArea->playerId = database.player->playerId;
    allArea->eventAllAreaMissionId = 1;
    allArea->eventAllAreaMissionGroup = 1;
    allArea->currentCount = 3;
    database.playerEventAllAreaMissionProgressList.push_back(std::move(allArea));
    auto beginner = std::make_unique<ServerPlayerBeginnerMissionProgressEntity>();
    beginner->playerId = database.player->playerId;
    beginner->beginnerMissionId = 1;
    beginner->currentCount = 1;
    database.playerBeginnerMissionProgressList.push_back(std::move(beginner));
    readAgain(false);
    EXPECT_FALSE(shot("map_with_mission_buttons").empty());

    // The plain all-area missions: their button, the list after its progress answer, one reward.
    ASSERT_TRUE(tapPart("button_kimagure_kimagure_1")) << "the all-area button";
    ASSERT_TRUE(runUntil([this] {
        auto* list = active<AllAreaMissionEventDialog>();
        return list != nullptr && !list->getRows().missionList.empty();
    })) << "the all-area list after its progress answer";
    AllAreaMissionEventDialog* allAreaList = find<AllAreaMissionEventDialog>();
    EXPECT_EQ(allAreaList->getEventType(), 6);
    frames.steps(30);
    EXPECT_FALSE(shot("all_area_list").empty());
    ASSERT_TRUE(tapRowGet(allAreaList, 0)) << "the first mission is claimable";
    ASSERT_TRUE(waitFor<RewardGetDialog>()) << "the reward dialog after the answer";
    EXPECT_EQ(EventInfo::getInstance()->getAllAreaMissionProgress(1)->isReceivedReward, 1);
    EXPECT_FALSE(shot("all_area_reward").empty());
    ASSERT_TRUE(closeReward<AllAreaMissionEventDialog>());
    EXPECT_FALSE(shot("all_area_received").empty());
    ASSERT_TRUE(closeList<AllAreaMissionEventDialog>());

    // The point event's rewards from its event button, once it is the event in front.
    holdEvents(false);
    readAgain(true);
    ASSERT_TRUE(tapPart("button_event_event_dummy_1")) << "the point event's button";
    ASSERT_TRUE(waitFor<MissionEventDialog>());
    MissionEventDialog* pointList = find<MissionEventDialog>();
    ASSERT_EQ(pointList->getRows().missionList.size(), 2u);
    frames.steps(30);
    EXPECT_FALSE(shot("point_rewards").empty());
    ASSERT_TRUE(tapRowGet(pointList, 0));
    ASSERT_TRUE(waitFor<RewardGetDialog>());
    EXPECT_EQ(pointList->getRows().stateOf(*pointList->getRows().missionList[0]), MissionRowState::ReceivedNow);
    EXPECT_FALSE(shot("point_reward").empty());
    ASSERT_TRUE(closeReward<MissionEventDialog>());
    ASSERT_TRUE(closeList<MissionEventDialog>());

    // The beginner missions, their button standing once stage 7 is cleared.
    ASSERT_TRUE(tapPart("button_mission_daily")) << "the beginner button";
    ASSERT_TRUE(waitFor<BeginnerMissionDialog>());
    BeginnerMissionDialog* beginnerList = find<BeginnerMissionDialog>();
    frames.steps(30);
    EXPECT_FALSE(shot("beginner_list").empty());
    // The rows read as a player reads them: the met mission first, the badge only on its rewards.
    const fillcheck::Reading beginnerRead = fillcheck::read(beginnerList);
    for (const std::string& fault : fillcheck::faultsOf(beginnerRead, "beginner_list", frame()))
        if (fault.find("/anc_list_item/") != std::string::npos)
            ADD_FAILURE() << fault;
    for (const std::string& fault : fillcheck::faultsOfRowPlates(beginnerRead, "beginner_list"))
        ADD_FAILURE() << fault;
    ASSERT_TRUE(tapRowGet(beginnerList, 0)) << "the item mission is receivable";
    ASSERT_TRUE(waitFor<RewardGetDialog>());
    EXPECT_FALSE(shot("beginner_reward").empty());
    ASSERT_TRUE(closeReward<BeginnerMissionDialog>());
    ASSERT_TRUE(closeList<BeginnerMissionDialog>());

    EXPECT_FALSE(shot("back_on_map").empty());
}

// The beginner goals count only once stage 8 is cleared, while the map offers them from stage 7's
// clear: so each row the map's challenge button opens says from when its goal counts, in words
// that stand whole left of its count.
TEST_F(MissionsWalk, TheChallengeRowsSayTheirGoalsCountFromStageEight)
{
    launch();
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    ASSERT_TRUE(server().debugClearStages(7, 3));
    readAgain(false);

    ASSERT_TRUE(tapPart("button_mission_daily")) << "the challenge is offered once stage 7 is cleared";
    ASSERT_TRUE(waitFor<BeginnerMissionDialog>());
    BeginnerMissionDialog* list = find<BeginnerMissionDialog>();
    frames.steps(30);
    EXPECT_FALSE(shot("beginner_before_stage8").empty());
    // One row a goal: the sample's goals are each of its own kind.
    const std::size_t rows = BeginnerMissionInfo::getInstance()->getProgress().size();
    ASSERT_GT(rows, 0u);
    auto shownLabel = [](anim::Player* row, const char* part) -> engine::Label* {
        anim::CustomSprite* sprite = row->getPart(part);
        if (sprite == nullptr)
            return nullptr;
        for (engine::Node* child : sprite->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label != nullptr && label->isVisible())
                return label;
        return nullptr;
    };
    for (std::size_t i = 0; i < rows; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        anim::Player* row = list->getCellPlayer(static_cast<std::int64_t>(i));
        ASSERT_NE(row, nullptr);
        engine::Label* goal = shownLabel(row, "ui_systemfont_1");
        engine::Label* count = shownLabel(row, "ui_systemfont_2");
        ASSERT_TRUE(goal != nullptr && count != nullptr);
        EXPECT_NE(goal->getString().find('8'), std::string::npos) << goal->getString() << ": from when it counts";
        EXPECT_EQ(count->getString().find('8'), std::string::npos) << count->getString();
        const engine::Rect goalBox = featureroad::worldRect(goal);
        EXPECT_LT(goalBox.getMaxX(), featureroad::worldRect(count).getMinX()) << goal->getString() << " runs into its count";
        EXPECT_GE(goalBox.getMinX(), featureroad::worldRect(row->getPart("base")).getMinX()) << goal->getString();
    }
    ASSERT_TRUE(closeList<BeginnerMissionDialog>());
}

// A goal counted past its target (three items used for a goal of one) reads as its target
// reached, as every other mission list draws it, never "3/1".
TEST_F(MissionsWalk, AChallengeCountedPastItsTargetReadsAsItsTarget)
{
    launch();
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    ASSERT_TRUE(server().debugClearStages(8, 3));
    // The sample's first goal, one item used, counted three times in one play as the server
    // counts a play's items.
    const BeginnerMissionMast* mission = BeginnerMissionInfo::getInstance()->findBeginnerMissionMast(1);
    ASSERT_NE(mission, nullptr) << "the sample's first goal";
    auto& progress = server().getPlayerDatabase().playerBeginnerMissionProgressList;
    const auto row = std::find_if(progress.begin(), progress.end(), [](const auto& p) { return p->beginnerMissionId == 1; });
    if (row != progress.end()) {
        (*row)->currentCount = mission->count + 2;
    } else {
        auto made = std::make_unique<ServerPlayerBeginnerMissionProgressEntity>();
        made->playerId = server().getPlayerDatabase().player->playerId;
        made->beginnerMissionId = 1;
        made->currentCount = mission->count + 2;
        progress.push_back(std::move(made));
    }
    readAgain(false);

    ASSERT_TRUE(tapPart("button_mission_daily"));
    ASSERT_TRUE(waitFor<BeginnerMissionDialog>());
    BeginnerMissionDialog* list = find<BeginnerMissionDialog>();
    frames.steps(30);
    EXPECT_FALSE(shot("beginner_past_target").empty());
    const std::size_t rows = BeginnerMissionInfo::getInstance()->getProgress().size();
    for (std::size_t i = 0; i < rows; ++i) {
        anim::Player* cell = list->getCellPlayer(static_cast<std::int64_t>(i));
        ASSERT_NE(cell, nullptr);
        const std::string count = featureroad::drawnWords(cell->getPart("ui_systemfont_2"));
        const std::size_t slash = count.find('/');
        ASSERT_NE(slash, std::string::npos) << count;
        EXPECT_LE(std::stoi(count.substr(0, slash)), std::stoi(count.substr(slash + 1))) << "row " << i << ": " << count;
    }
    ASSERT_TRUE(closeList<BeginnerMissionDialog>());
}

} // namespace

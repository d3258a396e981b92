// The fest's ranking missions dialog on the features' road: opened by name, a row's get button
// and the get-all button by touch, what each answer records and opens, and the end-of-event road.
#include "game/features/event/fest/FestRankingMissionDialog.h"
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/map/MapWndNormal.h"
#include "game/master/EventRewardMast.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/RewardDialogs.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr char kMissionFest[] = "fe_mission";

class FestMissionWalk : public featureroad::FeatureWalkTest {
protected:
    FestMissionWalk()
        : FeatureWalkTest("event")
    {
    }
    void reward(int sub, int index, int need, int commodity, int amount)
    {
        auto* row = new EventRewardMast();
        row->setData(kMissionFest, sub, 1, index, "", need, commodity, 0, amount);
        EventInfo::getInstance()->eventRewardMastMap.add(row);
    }
    void entry(int sub, int type, int point, const std::vector<std::pair<int, int>>& got)
    {
        const int64_t now = ClientState::services()->getServerTime();
        auto data = std::make_unique<EventData>(kMissionFest, sub, type, now - 86'400'000, now + 86'400'000);
        data->setPoint(point);
        for (const auto& [box, index] : got)
            data->addAlreadyGetIndex(box, index);
        EventInfo::getInstance()->addEventData(std::move(data));
    }
    // The fest and its two point entries. This edition's server refills the entries with every
    // answer and keeps none of the fest's kinds: the walk holds them again after each answer, as
    // a server holding the fest would answer them.
    void hold(int point13, const std::vector<std::pair<int, int>>& got13, const std::vector<std::pair<int, int>>& got12)
    {
        entry(9, 11, 0, {});
        entry(1, 13, point13, got13);
        entry(2, 12, 60, got12);
    }
    // Touches the get button of a row of a list, the list dragged first until the row shows.
    void tapGet(FestRankingMissionDialog* dialog, int list, std::int64_t index)
    {
        ListLayer* table = dialog->getList(list);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(tapRowPart(table, index, "button_all_get_1", 0)) << "row " << index;
    }
    void closeTop(const char* button) { ASSERT_TRUE(tapPart(button)) << button; }
    // The list reads as drawn, with its picture: nothing over anything else, every word whole and
    // set off its ground, the rows' buttons inside their plates' rims.
    void expectReads(const std::string& screen, engine::Node* dialog)
    {
        shot(screen);
        const fillcheck::Reading reading = fillcheck::read(dialog);
        for (const std::string& fault : fillcheck::faultsOfListDialog(reading, screen, frame()))
            ADD_FAILURE() << fault;
    }
};

// List 0 holds rewards needing 100, 200 and 300 points at 200 points; list 1 one needing 50 at 60.
// One row by its button, then get all (the countable rows of both lists, summed), then an answer
// saying the event has ended, which records nothing.
TEST_F(FestMissionWalk, OneRowThenAllThenTheEventEnds)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    reward(1, 1, 100, 101, 2);
    reward(1, 2, 200, 511, 300);
    reward(1, 3, 300, 101, 1);
    reward(2, 1, 50, 101, 5);
    hold(200, {}, {});
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    answers.script("/eventFes/getPointReward", "{}");
    int missionUpdates = 0;
    EventManager listener;
    listener.addListenerWithFlag(
        "event_UpdateAreaMission", [&missionUpdates](engine::EventCustom*) { ++missionUpdates; }, false);

    auto* dialog = dynamic_cast<FestRankingMissionDialog*>(
        createFeatureDialog("FestRankingMissionDialog", { { "eventId", engine::Value(std::string(kMissionFest)) } }));
    ASSERT_NE(dialog, nullptr);
    std::optional<EResultCode> closedWith;
    currentMap()->openDialogOnTop(dialog, [&closedWith](EResultCode code) { closedWith = code; });
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }));
    ASSERT_EQ(dialog->getBoard().rows(0).size(), 3u);
    ASSERT_EQ(dialog->getBoard().rows(1).size(), 1u);
    expectReads("fest_missions", dialog);

    tapGet(dialog, 0, 0);
    ASSERT_TRUE(runUntil([this] { return find<RewardGetToGiftboxDialog>() != nullptr; })) << "the row's reward shows";
    EXPECT_EQ(answers.answeredCount("/eventFes/getPointReward"), 1);
    EXPECT_EQ(missionUpdates, 1);
    EXPECT_TRUE(dialog->getBoard().isJustReceived({ 1, 1, 1 }));
    runUntil([] { return false; }, 30);
    shot("fest_missions_row_reward");
    closeTop("button_common_ok_1");
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }));

    hold(200, { { 1, 1 } }, {});
    dialog->updateList(0);
    dialog->updateList(1);
    ASSERT_EQ(dialog->getBoard().rows(0).size(), 3u);
    EXPECT_EQ(dialog->getBoard().rows(0)[0].needPoint, 100) << "received in this visit: it stays on top";
    EXPECT_TRUE(dialog->getBoard().rows(0)[0].received);

    ASSERT_TRUE(tapPart("button_all_get_all_1"));
    ASSERT_TRUE(runUntil([this] { return find<GiftAskGetAllDialog>() != nullptr; }));
    runUntil([] { return false; }, 30);
    closeTop("button_common_ok_1");
    ASSERT_TRUE(runUntil([this] { return find<RewardGetListDialog>() != nullptr; })) << "what was got shows";
    const std::vector<RewardData>& got = dialog->getBoard().getAggregatedRewards();
    ASSERT_EQ(got.size(), 2u) << "the countable rows of list 0, then of list 1";
    EXPECT_EQ(got[0].commodityId, 511);
    EXPECT_EQ(got[0].amount, 300);
    EXPECT_EQ(got[1].commodityId, 101);
    EXPECT_EQ(got[1].amount, 5);
    EXPECT_EQ(missionUpdates, 2);
    runUntil([] { return false; }, 30);
    shot("fest_missions_all_rewards");
    closeTop("button_common_close2_1");
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }));

    hold(300, { { 1, 1 }, { 1, 2 } }, { { 1, 1 } });
    dialog->updateList(0);
    dialog->updateList(1);
    EXPECT_TRUE(dialog->getBoard().isComplete(1)) << "list 1 has nothing left: its banner shows";
    runUntil([] { return false; }, 5);
    // Received rows with their badges beside an open one with its button.
    expectReads("fest_missions_after", dialog);

    // The term's end (12003) takes the end-of-event road: nothing is recorded.
    answers.script("/eventFes/getPointReward", "{}", 12003);
    const auto& rows = dialog->getBoard().rows(0);
    std::int64_t open = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].received)
            open = static_cast<std::int64_t>(i);
    ASSERT_GE(open, 0);
    tapGet(dialog, 0, open);
    ASSERT_TRUE(runUntil([this] { return find<EventEndDialog>() != nullptr; }));
    EXPECT_FALSE(dialog->getBoard().isJustReceived({ 1, 1, 3 })) << "nothing more recorded";
    EXPECT_EQ(missionUpdates, 2);
    runUntil([] { return false; }, 30);
    closeTop("button_common_ok_1");
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }));
    closeTop("button_common_close2_1");
    ASSERT_TRUE(runUntil([&closedWith] { return closedWith.has_value(); }));
    EXPECT_EQ(*closedWith, RESULT_CANCEL);
}

} // namespace

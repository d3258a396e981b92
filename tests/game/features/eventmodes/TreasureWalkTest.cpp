// The treasure track from the shipped main project: a treasure event held by the server, its
// track opened box by box by touches through the real reward request, the day limit, the cell
// looks and sizes, and the states the large box opens in.
#include "game/features/eventmodes/treasure/EventTreasureBoxDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/HttpInfo.h"
#include "game/app/GameManager.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/logic/EventLogic.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/RewardDialogs.h"
#include "tests/game/features/eventmodes/EventModesWalk.h"
#include "tests/support/features/HeldEvent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Runs the treasure track against the embedded server, from the held event to the boxes opened by
// taps. The number 700 ties the data together: it is the reward box id of the rows, the id of the
// track's stage and the treasureId passed to the dialog. Opening the dialog fills the shared state
// behind treasure::boxes(), current() and today(), which the tests compare with what the dialog
// shows. Stars and receipts are set on the client before opening, while a tap goes through the
// server, which may still refuse it.
constexpr int kTrack = 700;
const char* const kEvent = "ev_treasure";

// One box of the track; index is its place, counted from 1. The event id and box id are written
// out in the text and must stay equal to kEvent and kTrack, or the dialog finds no rows.
std::string rewardRow(int index, int needPoint, int commodityId, int amount)
{
    return "{\"eventId\":\"ev_treasure\",\"eventSubId\":1,\"rewardBoxId\":700,\"index\":" + std::to_string(index)
        + ",\"eventText\":\"\",\"needPoint\":" + std::to_string(needPoint)
        + ",\"commodityId\":" + std::to_string(commodityId) + ",\"paramId\":0,\"amount\":" + std::to_string(amount)
        + "}";
}

// Fixture for the track. A test boots with its own reward rows, sets the stars of the track's
// stage and then calls open(). Tests that want the server to grant a reward must also call
// passFirstMap().
class TreasureWalk : public eventmodestest::EventModesWalk {
protected:
    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }

    // Boots to the map with the treasure event held: boxes 1 and 2 free, box 3 for 500 points,
    // the event in its second day.
    void bootWithTrack(const std::string& rows)
    {
        launch();
        featureroad::HeldEvent event;
        event.eventId = kEvent;
        event.type = 4;
        event.tables = "{\"MastEventReward\":[" + rows
            + "],\"MastEventStage\":[{\"eventStageId\":700,\"stageNumber\":5,\"mapId\":1,\"boardId\":1,"
              "\"quroGroupId\":1,\"quroTypeCount\":3,\"moveCount\":20,\"turnMode\":1,\"difficulty\":0,"
              "\"starScore1\":100,\"starScore2\":200,\"starScore3\":300,\"starScore4\":400,\"itemScoreup\":1,"
              "\"itemRainbow\":1,\"itemDrumset\":1,\"itemMovesup\":1,\"itemHandbell\":0,\"itemSnowtamb\":0,"
              "\"itemXylophone\":0,\"openDelayDay\":0,\"openDelayHour\":0}]}";
        std::string error;
        // The event is held before the walk, so the map already knows it when it comes up.
        ASSERT_TRUE(featureroad::holdEvent(server(), event, error)) << error;
        ASSERT_NE(walkToMap(), nullptr);
        server().getEventLogic().addEventPoint(kEvent, 1, 0);
    }
    // Events open to players past the first map.
    void passFirstMap() { server().getPlayerDatabase().player->lastUnlockedNormalMapId = 2; }

    // Writes to the client's stage data only, with a fixed score. The stars alone decide whether
    // the track is locked.
    void clearTrackStage(int stars) { EventStageInfo::getInstance()->setPlayerStage(kTrack, 300, stars, 0); }

    EventTreasureBoxDialog* open()
    {
        engine::ValueMap args { { "eventId", engine::Value(kEvent) }, { "treasureId", engine::Value(kTrack) } };
        return openOnMap<EventTreasureBoxDialog>(createFeatureDialog("EventTreasureBoxDialog", args));
    }

    // Cuts the common prefix from the cell animations, so "set_treasure_inside/txt_goal" becomes
    // "txt_goal". The list includes the start and goal cells around the boxes. substr() throws if
    // a name is shorter than the prefix.
    std::vector<std::string> cellLooks() const
    {
        std::vector<std::string> looks;
        for (const auto& box : treasure::boxes())
            looks.push_back(treasure::cellAnimation(*box).substr(std::string("set_treasure_inside/").size()));
        return looks;
    }
};

TEST_F(TreasureWalk, BoxesOpenOneAfterTheOtherUntilTheNextDay)
{
    bootWithTrack(rewardRow(1, 0, 511, 100) + "," + rewardRow(2, 0, 502, 5) + "," + rewardRow(3, 0, 511, 300));
    passFirstMap();
    clearTrackStage(3);
    EventTreasureBoxDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(treasure::today(), 2);
    EXPECT_EQ(treasure::current(), 1);
    EXPECT_EQ(dialog->getShownState(), treasure::STATE_READY);
    // Start, three boxes and goal make five cells. On day 2 boxes 1 and 2 are ready and box 3 is
    // still locked.
    EXPECT_EQ(cellLooks(), (std::vector<std::string> { "txt_start", "set_1_ready", "set_2_ready", "set_2_locked",
                               "txt_goal" }));
    shot("treasure_ready");

    // The track is not reopened between the boxes: after the reward dialog closes, the same dialog
    // becomes active again and must have moved on to the next box.
    for (int box = 1; box <= 2; ++box) {
        SCOPED_TRACE(box);
        ASSERT_TRUE(tapPart("button_dummy_treasure"));
        // The dialog is looked up again on each check, since it appears only after the server has
        // answered. The null test has to come before isActive().
        ASSERT_TRUE(runUntil([this] { return find<RewardGetDialog>() != nullptr && find<RewardGetDialog>()->isActive(); },
            900));
        if (box == 1)
            shot("treasure_reward");
        ASSERT_TRUE(tapPart("button_common_ok_1"));
        ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }, 900));
        EXPECT_TRUE(EventInfo::getInstance()->isRewardAlreadyGot(kEvent, 1, kTrack, box));
    }
    // Box 3 is due on day 3.
    EXPECT_EQ(treasure::current(), 3);
    // Box 3 is now the due one, but today is still day 2, so the dialog waits although the stage
    // has its three stars.
    EXPECT_EQ(dialog->getShownState(), treasure::STATE_TOMORROW);
    EXPECT_TRUE(dialog->player->getPart("ui_txt_event_treasure_tomorrow")->isVisible());
    EXPECT_EQ(cellLooks(), (std::vector<std::string> { "txt_start", "set_2_opened", "set_2_opened", "set_2_locked",
                               "txt_goal" }));
    shot("treasure_tomorrow");
    // A tap now does nothing.
    ASSERT_TRUE(tapPart("button_dummy_treasure"));
    EXPECT_EQ(find<RewardGetDialog>(), nullptr);
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    EXPECT_EQ(*closedWith, RESULT_OK);
}

TEST_F(TreasureWalk, AnEndedEventAnswersTheTapAndTheTrackCloses)
{
    // The server holds the event closed to a player still on the first map: it answers 10902.
    bootWithTrack(rewardRow(1, 0, 511, 100));
    clearTrackStage(3);
    EventTreasureBoxDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The client alone sees nothing wrong and shows the box as ready, so the refusal can come only
    // from the server's answer to the tap.
    ASSERT_EQ(dialog->getShownState(), treasure::STATE_READY);
    ASSERT_TRUE(tapPart("button_dummy_treasure"));
    ASSERT_TRUE(runUntil([this] { return find<EventEndDialog>() != nullptr && find<EventEndDialog>()->isActive(); }));
    shot("treasure_event_ended");
    EXPECT_FALSE(EventInfo::getInstance()->isRewardAlreadyGot(kEvent, 1, kTrack, 1));
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    // Entry 0 is the start cell, so entry 1 is box 1. The refused box must not be marked as
    // received here either.
    EXPECT_EQ(treasure::boxes()[1]->alreadyGot, 0);
}

TEST_F(TreasureWalk, TheLargeBoxOpensInTheStateOfTheDueBox)
{
    bootWithTrack(rewardRow(1, 0, 511, 100) + "," + rewardRow(2, 500, 502, 5));
    struct Case {
        const char* name;
        int stars; // 0: the track's stage never cleared
        int state;
    };
    // Opening asks for exactly three stars; a clear alone is not enough.
    const Case cases[] = {
        { "stage not cleared", 0, treasure::STATE_LOCKED },
        { "one star", 1, treasure::STATE_LOCKED },
        { "four stars", 4, treasure::STATE_LOCKED },
        { "three stars", 3, treasure::STATE_READY },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before open(), because the dialog works out its state from the stars when it opens.
        clearTrackStage(c.stars);
        EventTreasureBoxDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getShownState(), c.state);
        EXPECT_EQ(dialog->player->getPart("systemfont")->isVisible(), c.state == treasure::STATE_LOCKED);
        if (c.state == treasure::STATE_LOCKED && c.stars == 0)
            shot("treasure_locked");
        ASSERT_TRUE(tapPart("button_dummy_treasure"));
        EXPECT_EQ(find<RewardGetDialog>(), nullptr) << "only a ready box opens";
        if (c.state == treasure::STATE_READY)
            continue;
        ASSERT_TRUE(tapPart("button_common_close2_1"));
        ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    }
}

TEST_F(TreasureWalk, CellsAreSizedByKindAndTheListScrollsToTheDueBox)
{
    bootWithTrack(rewardRow(1, 0, 511, 100) + "," + rewardRow(2, 0, 502, 5) + "," + rewardRow(3, 0, 801, 1) + ","
        + rewardRow(4, 0, 511, 1) + "," + rewardRow(5, 0, 511, 1));
    clearTrackStage(3);
    // Marks boxes 1 and 2 as received without any taps, so the track opens with box 3 due.
    for (int index : { 1, 2 })
        EventInfo::getInstance()->addAlreadyGotReward(kEvent, 1, kTrack, index);
    EventTreasureBoxDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->tableView, nullptr);
    // Start cell, five boxes of equal width, goal cell: five rows give seven cells.
    const std::vector<float> widths = { 265, 220, 220, 220, 220, 220, 485 };
    for (std::size_t i = 0; i < widths.size(); ++i)
        EXPECT_EQ(dialog->tableView->cellSizeForIndex(static_cast<std::int64_t>(i)).width, widths[i]) << i;
    // Box 3 (position 3 on the list) is due, but not before day 3: the list stands so that its
    // cell is centred, never past the start.
    EXPECT_EQ(treasure::current(), 3);
    EXPECT_EQ(dialog->getShownState(), treasure::STATE_TOMORROW);
    // 110 is half a box's width and 375 the middle of the view. With the cells edge to edge, box 3
    // starts at 265 + 220 + 220 = 705, so the offset is 375 - 705 - 110 = -440. For box 1 at 265
    // it would be exactly 0, and min() keeps anything further left from pulling the list past its
    // start.
    const float cellX = dialog->tableView->cellAtIndexOffset(3).x;
    EXPECT_FLOAT_EQ(dialog->tableView->getContentOffset().x, std::min(375.0f - cellX - 110.0f, 0.0f));
}

TEST_F(TreasureWalk, ATrackWithoutRowsShowsItsEnd)
{
    bootWithTrack(rewardRow(1, 0, 511, 100));
    clearTrackStage(3);
    // No reward row belongs to box id 701. open() is bound to kTrack, so the dialog is created and
    // put on the map by hand.
    engine::ValueMap args { { "eventId", engine::Value(kEvent) }, { "treasureId", engine::Value(kTrack + 1) } };
    auto* dialog = dynamic_cast<EventTreasureBoxDialog*>(createFeatureDialog("EventTreasureBoxDialog", args));
    ASSERT_NE(dialog, nullptr);
    currentMap()->openDialogOnTop(dialog, nullptr);
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }));
    // With no boxes the goal is due at once, and the list holds just the start and goal entries.
    EXPECT_EQ(treasure::current(), treasure::kGoalIndex);
    EXPECT_EQ(dialog->getShownState(), treasure::STATE_END);
    EXPECT_EQ(treasure::boxes().size(), 2u);
}

} // namespace

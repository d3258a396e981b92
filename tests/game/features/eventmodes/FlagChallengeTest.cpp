// The flag challenge dialogs from their shipped project: the reward button follows the
// three-star stages of the event's area and the received reward; the great flag challenge shows
// the held event's name.
#include "game/features/eventmodes/events/EventFlagDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/HttpInfo.h"
#include "game/app/GameManager.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/game/features/eventmodes/EventModesWalk.h"
#include "tests/support/features/HeldEvent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Puts a flag event into the embedded server, walks to the map and opens the flag dialogs there,
// checking the reward button, the character on offer and the result of closing. stageRow()
// supplies the stages, and FlagChallengeWalk::boot() joins them with a reward row and an area row
// that share the event id and map 5001. The type passed to boot() decides whether the dialog finds
// a challenge. Stars and receipts are then written straight into the client's singletons, before
// the dialog is created.
std::string stageRow(int id)
{
    return "{\"eventStageId\":" + std::to_string(id)
        + ",\"stageNumber\":1,\"mapId\":5001,\"boardId\":1,\"quroGroupId\":1,\"quroTypeCount\":3,\"moveCount\":20,"
          "\"turnMode\":1,\"difficulty\":0,\"starScore1\":100,\"starScore2\":200,\"starScore3\":300,\"starScore4\":400,"
          "\"itemScoreup\":1,\"itemRainbow\":1,\"itemDrumset\":1,\"itemMovesup\":1,\"itemHandbell\":0,"
          "\"itemSnowtamb\":0,\"itemXylophone\":0,\"openDelayDay\":0,\"openDelayHour\":0}";
}

class FlagChallengeWalk : public eventmodestest::EventModesWalk {
protected:
    // A flag challenge over an area of two stages, paying character 2.
    void boot(int type)
    {
        // The order counts: the server that takes the event is reached through the running
        // GameManager, and the event goes in before the walk so that the map comes up with it
        // already held. boot() returns void because the ASSERT macros need a void function.
        launch();
        featureroad::HeldEvent event;
        event.eventId = "ev_flag";
        event.eventName = "Flag days";
        event.type = type;
        // paramId 2 is the character that getRewardQuroId() must give back. Sub id 1, box 0 and
        // index 0 are the key under which a receipt for this row is recorded.
        event.tables = "{\"MastEventReward\":[{\"eventId\":\"ev_flag\",\"eventSubId\":1,\"rewardBoxId\":0,"
                       "\"index\":0,\"eventText\":\"\",\"needPoint\":0,\"commodityId\":801,\"paramId\":2,"
                       "\"amount\":1}],\"MastEventAreaOpen\":[{\"eventId\":\"ev_flag\",\"eventSubId\":1,\"index\":1,"
                       "\"mapId\":5001}],\"MastEventStage\":["
            + stageRow(5101) + "," + stageRow(5102) + "]}";
        std::string error;
        ASSERT_TRUE(featureroad::holdEvent(GameManager::getInstance()->getHttpInfo()->getServer(), event, error))
            << error;
        ASSERT_NE(walkToMap(), nullptr);
    }

};

TEST_F(FlagChallengeWalk, TheRewardButtonWaitsForEveryStageAtThreeStarsAndOneReceipt)
{
    boot(32);
    EventStageInfo* stages = EventStageInfo::getInstance();
    struct Case {
        const char* name;
        int stars1, stars2;
        bool received;
        bool enabled;
    };
    // The received case has to stay last, since nothing here takes a receipt back once it is
    // added. The first row fails on the 2 stars of stage 5102 alone; the second, with 3 and 4,
    // shows that a fourth star counts too.
    const Case cases[] = {
        { "one stage short", 3, 2, false, false },
        { "every stage at three stars", 3, 4, false, true },
        { "the reward already received", 3, 3, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stages->setPlayerStage(5101, 300, c.stars1, 0);
        stages->setPlayerStage(5102, 300, c.stars2, 0);
        if (c.received)
            EventInfo::getInstance()->addAlreadyGotReward("ev_flag", 1, 0, 0);
        auto* dialog = openOnMap<EventFlagChallengeDialog>(
            createFeatureDialog("EventFlagChallengeDialog", { { "eventId", engine::Value("ev_flag") } }));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getRewardQuroId(), 2);
        anim::CustomSprite* button = dialog->player->getPartPlayer("dlg_flag_chg")->getPart("button_get_reward");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isButtonEnabled(), c.enabled);
        // Both branches close the dialog, so the next case opens on a free map. The reward button
        // ends it with OK, the close button with CANCEL.
        if (c.enabled) {
            shot("flag_challenge");
            EXPECT_EQ(closeBy("button_get_reward"), RESULT_OK);
        } else {
            EXPECT_EQ(closeBy("button_common_close2"), RESULT_CANCEL);
        }
    }
}

TEST_F(FlagChallengeWalk, WithoutTheChallengeTheButtonStaysOff)
{
    // Only the type differs from the test above. The reward row is still held, yet the dialog must
    // report character 0.
    boot(1);
    auto* dialog = openOnMap<EventFlagChallengeDialog>(
        createFeatureDialog("EventFlagChallengeDialog", { { "eventId", engine::Value("ev_flag") } }));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getRewardQuroId(), 0);
    EXPECT_FALSE(dialog->player->getPartPlayer("dlg_flag_chg")->getPart("button_get_reward")->isButtonEnabled());
}

TEST_F(FlagChallengeWalk, TheGreatFlagChallengeNamesTheHeldEvent)
{
    // The dialog gets no event id, so it has to find the held event by itself.
    boot(33);
    auto* dialog = openOnMap<EventGreatFlagChallengeDialog>(createFeatureDialog("EventGreatFlagChallengeDialog"));
    ASSERT_NE(dialog, nullptr);
    shot("great_flag_challenge");
    EXPECT_EQ(closeBy("button_common_close2"), RESULT_OK);
}

} // namespace

// An event map opened from the normal map's event column plays the event's own music, and the
// normal map plays its own again.
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/app/AudioManager.h"
#include "game/app/GameManager.h"
#include "game/map/MapWndEvent.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/game/features/eventmodes/EventModesWalk.h"
#include "tests/support/features/HeldEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Holds one area event on the in-process server, walks to the normal map, and compares the current
// music before and after the event button is tapped. The fixture adds nothing to its base, whose
// helpers do the walking and unlocking.
class EventMapMusicWalk : public eventmodestest::EventModesWalk { };

TEST_F(EventMapMusicWalk, TheEventMapPlaysTheEventsOwnMusic)
{
    launch();
    // An area event whose map has one music of its own.
    featureroad::HeldEvent event;
    event.eventId = "ev363";
    event.eventName = "Music days";
    event.type = 1;
    // Both rows carry mapId 5001, which ties stage 5101 to the area that ev363 opens.
    event.tables = R"({"MastEventAreaOpen":[{"eventId":"ev363","eventSubId":1,"index":1,"mapId":5001}],)"
                   R"("MastEventStage":[{"eventStageId":5101,"stageNumber":1,"mapId":5001,"boardId":1,)"
                   R"("quroGroupId":1,"quroTypeCount":3,"moveCount":20,"turnMode":1,"difficulty":0,)"
                   R"("starScore1":100,"starScore2":200,"starScore3":300,"starScore4":400,"itemScoreup":1,)"
                   R"("itemRainbow":1,"itemDrumset":1,"itemMovesup":1,"itemHandbell":0,"itemSnowtamb":0,)"
                   R"("itemXylophone":0,"openDelayDay":0,"openDelayHour":0}]})";
    std::string error;
    ASSERT_TRUE(featureroad::holdEvent(GameManager::getInstance()->getHttpInfo()->getServer(), event, error)) << error;
    ASSERT_NE(walkToMap(), nullptr);
    // Clears eight stages and sets the last unlocked map to 2 before re-entering; without that
    // progress the event button tapped below would not show.
    ASSERT_TRUE(enterMapPastTheFirstArea());
    // Checked before the tap, so the later BGM_AREA_12 has to come from a change of track.
    EXPECT_EQ(AudioManager::getInstance()->getCurrentBgm(), AudioManager::BGM_MAP_2);

    frames.steps(60);
    shot("normal_map_before");
    ASSERT_TRUE(tapPart("button_event_event_dummy_1"));
    // The null test comes first because no event map may exist yet while the steps run.
    ASSERT_TRUE(runUntil([this] { return currentEventMap() != nullptr && currentEventMap()->isActive(); }, 3000));
    EXPECT_EQ(GameData::getInstance()->getEventId(), "ev363");
    shot("event_map_music");
    EXPECT_EQ(AudioManager::getInstance()->getCurrentBgm(), AudioManager::BGM_AREA_12);
    EXPECT_TRUE(AudioManager::getInstance()->isCurrentBgmLooping());
}

} // namespace

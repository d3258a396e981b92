// Whether a stage offers its fourth flag and its second boss, by play mode: an event stage only
// while its event's great-flag entry (type 33) is held, and only when every stage of its map has
// three flags.
#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "tests/game/app/AppSceneFixture.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>

namespace {

using ExtendedStageTest = apptest::AppSceneTest;

TEST_F(ExtendedStageTest, EventStagesNeedTheirGreatFlagEntryHeld)
{
    GameManager* manager = GameManager::getInstance();
    // Held events count on a known server time: the engine clock's, learnt now.
    manager->setNetworkTimeSource([](std::function<void(int64_t)> ok, std::function<void(int64_t)>) {
        ok(engine::Clock::getInstance()->systemMilliseconds());
    });
    manager->syncServerTimeFromNTP(nullptr);
    ClientState* state = manager->getClientState();
    rapidjson::Document master;
    master.Parse(R"({"MastEventStage":[{"eventStageId":101,"mapId":10},{"eventStageId":102,"mapId":10}]})");
    EventStageInfo* stages = state->getEventStageInfo();
    stages->addEventStageInfoFromJson(master);
    stages->addOpenStage(101);
    stages->addOpenStage(102);
    GameData* game = state->getGameData();
    game->setPlayMode(GameData::kEventMode);
    game->setEventId("EV");
    const int64_t now = manager->getServerTime();

    struct Case {
        const char* name;
        int type;
        int64_t start;
        int64_t end;
        int secondStar;
        bool extended;
    };
    const Case cases[] = {
        { "held, all flagged", 33, now - 1000, now + 1000, 3, true },
        { "held from now", 33, now, now + 1000, 3, true },
        { "held, a stage short of three", 33, now - 1000, now + 1000, 2, false },
        { "over", 33, now - 2000, now - 1, 3, false },
        { "not yet", 33, now + 1, now + 2000, 3, false },
        { "another kind", 4, now - 1000, now + 1000, 3, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->getEventInfo()->clearEventData();
        state->getEventInfo()->addEventData(std::make_unique<EventData>("EV", 1, c.type, c.start, c.end));
        stages->setPlayerStage(101, 500, 3, 0);
        stages->setPlayerStage(102, 500, c.secondStar, 0);
        EXPECT_EQ(manager->isMapAllFlaggedForMode(101), c.extended);
    }
    // Another event's entry does not count.
    state->getEventInfo()->clearEventData();
    state->getEventInfo()->addEventData(std::make_unique<EventData>("OTHER", 1, 33, now - 1000, now + 1000));
    EXPECT_FALSE(manager->isMapAllFlaggedForMode(101));
}

} // namespace

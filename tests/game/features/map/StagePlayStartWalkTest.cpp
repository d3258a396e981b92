// The stages of the sample road that start their own way, each started by touch in the real app:
// its button on its map opens its dialog, the play button that dialog shows starts the play, and
// the board takes a touch. The boss stage, the hard-mode stage (before its first clear and played
// again once its map is done, with the next map locked or unlocked), each stage of the event's own
// map and the dojo's stage. A picture of each dialog and each board.
#include "anim/CustomSprite.h"
#include "game/api/GameData.h"
#include "game/map/MapWndEvent.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/map/MapRoadWalk.h"
#include "tests/support/features/FillCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>

namespace {

// The sample event with a map of its own, its map and its stages' ids (the first is 1 on the map).
const char* const kEvent = "ev001";
constexpr int kEventMap = 5001;
constexpr int kFirstEventStage = 5101;

// Where a stage's button stands: on the normal map by its id, on the event's map by its number,
// in the dojo's hall as the hall's one stage button.
enum class Road { NormalMap, EventMap, DojoHall };

// Columns: the picture's name; the normal stages held cleared, and whether the map after the last
// one's map is unlocked; where the stage's button stands, and its number on the event's map; the
// stage that plays; the play button its dialog shows.
struct StartCase {
    const char* name;
    int cleared;
    bool unlockNext;
    Road road;
    int eventNumber;
    int stageId;
    const char* playButton;
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

class StagePlayStart : public maproad::MapRoadWalk, public ::testing::WithParamInterface<StartCase> {
protected:
    StagePlayStart()
        : MapRoadWalk("play_start")
    {
    }

    // The event stages before `number` held cleared with three flags, as a player who cleared them
    // leaves them on the server.
    static void holdEventStagesBefore(ServerPlayerDatabase& records, int number)
    {
        for (int n = 1; n < number; ++n) {
            auto stage = std::make_unique<ServerPlayerEventStageEntity>();
            stage->playerId = records.player->playerId;
            stage->eventStageId = kFirstEventStage + n - 1;
            stage->mapId = kEventMap;
            stage->score = 10000;
            stage->star = 3;
            records.playerEventStageList.push_back(std::move(stage));
        }
        if (number <= 1)
            return;
        auto progress = std::make_unique<ServerPlayerEventStageProgressEntity>();
        progress->playerId = records.player->playerId;
        progress->eventId = kEvent;
        progress->mapId = kEventMap;
        progress->clearedStageId = kFirstEventStage + number - 2;
        progress->progressStageId = kFirstEventStage + number - 1;
        records.playerEventStageProgressList.push_back(std::move(progress));
    }

    // Where the stage's button stands, reached by touch from the normal map; the button's name.
    std::string walkToTheStagesButton(const StartCase& c)
    {
        switch (c.road) {
        case Road::NormalMap:
            return "button_stage_" + std::to_string(c.stageId);
        case Road::EventMap:
            EXPECT_TRUE(tapPart("button_event_event_dummy_1", 10)) << "the event's button on the map";
            EXPECT_TRUE(runUntilInRealTime(
                [this] { return currentEventMap() != nullptr && currentEventMap()->isActive(); }, 1500))
                << "the event's map";
            break;
        case Road::DojoHall:
            EXPECT_TRUE(tapPart("button_dojo", 10)) << "the dojo's button on the map";
            EXPECT_TRUE(runUntilInRealTime([this] { return findPart("button_dojo_stage") != nullptr; }, 1500))
                << "the dojo's hall with its stage button";
            break;
        }
        EXPECT_TRUE(closeWhatOpensByTouch()) << "a dialog stays over the stage's button";
        frames.steps(60);
        return c.road == Road::EventMap ? "button_stage_" + std::to_string(c.eventNumber) : "button_dojo_stage";
    }

    // The turn words ("Auto turn", "Turn by button") a dialog draws, by part name.
    static std::set<std::string> turnWordsOn(engine::Node* dialog)
    {
        std::set<std::string> shown;
        for (const fillcheck::Item& item : fillcheck::read(dialog).items) {
            const std::string part = item.path.substr(item.path.rfind('/') + 1);
            if (item.type == fillcheck::Item::Word && part.rfind("ui_turn_dlgimg_", 0) == 0)
                shown.insert(part);
        }
        return shown;
    }

    // The one turn word that tells how a board of this turn mode turns; none for the others.
    static std::set<std::string> turnWordsFor(int turnMode)
    {
        if (turnMode == 1)
            return { "ui_turn_dlgimg_a" };
        if (turnMode == 0)
            return { "ui_turn_dlgimg_b" };
        return {};
    }

    static int expectedMode(Road road)
    {
        switch (road) {
        case Road::EventMap:
            return GameData::kEventMode;
        case Road::DojoHall:
            return GameData::kDojoMode;
        default:
            return GameData::kNormalMode;
        }
    }
};

TEST_P(StagePlayStart, FromItsButtonOnTheMapToABoardTakingTouches)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    const StartCase& c = GetParam();
    launch();
    ASSERT_NE(walkToTheMap(), nullptr);
    ASSERT_NE(restartPast(c.cleared,
                  [&c](ServerPlayerDatabase& records) {
                      if (c.unlockNext) {
                          records.player->lastUnlockedNormalMapId += 1;
                          records.player->progressStageId = records.player->clearedStageId + 1;
                      }
                      holdEventStagesBefore(records, c.eventNumber);
                  }),
        nullptr)
        << "the map on the held home";
    const std::string button = walkToTheStagesButton(c);
    ASSERT_FALSE(HasFailure());
    shot(std::string(c.name) + "_map");

    anim::CustomSprite* stage = findPart(button);
    ASSERT_NE(stage, nullptr) << "the stage's button on its map";
    ASSERT_TRUE(walk::isOnScreen(screenPointOf(stage))) << "the stage's button in sight";
    ASSERT_TRUE(tapPart(button, 10));
    ASSERT_TRUE(runUntil([] { return top() != nullptr; }, 600)) << "no dialog opened from the stage's button";
    frames.steps(30);
    shot(std::string(c.name) + "_dialog");
    EXPECT_EQ(shownPlayButton(), c.playButton) << "the play button the dialog shows";
    const std::set<std::string> turnWords = turnWordsOn(top());
    ASSERT_NO_FATAL_FAILURE(playFromTheStageDialog());
    shot(std::string(c.name) + "_board");

    const GameData* game = GameData::getInstance();
    EXPECT_EQ(game->getPlayMode(), expectedMode(c.road));
    EXPECT_EQ(game->getStageId(), c.stageId) << "the stage that plays";
    // A dialog may leave the turn unsaid, but what it says is how the board then turns.
    const std::set<std::string> truth = turnWordsFor(game->getRule().getTurnMode());
    for (const std::string& word : turnWords)
        EXPECT_TRUE(truth.count(word)) << word << " on the dialog, the board's turn mode "
                                       << game->getRule().getTurnMode();
    const int movesBefore = game->getMovesUsed();
    ASSERT_TRUE(clearLargestGroup()) << "the board's turn after a touch on a group";
    EXPECT_EQ(game->getMovesUsed(), movesBefore + 1) << "the touch on a group spent a move";
}

INSTANTIATE_TEST_SUITE_P(SampleRoad, StagePlayStart,
    ::testing::Values(StartCase { "boss_stage", 8, false, Road::NormalMap, 0, 9, "button_all_play_1" },
        StartCase { "hard_stage", 11, false, Road::NormalMap, 0, 12, "button_stage_hardmode_play_1" },
        StartCase {
            "hard_stage_again_next_map_locked", 12, false, Road::NormalMap, 0, 12, "button_stage_hardmode_play_1" },
        StartCase {
            "hard_stage_again_next_map_unlocked", 12, true, Road::NormalMap, 0, 12, "button_stage_hardmode_play_1" },
        StartCase { "event_stage_1", 13, false, Road::EventMap, 1, kFirstEventStage, "button_all_play_1" },
        StartCase { "event_stage_2", 13, false, Road::EventMap, 2, kFirstEventStage + 1, "button_all_play_1" },
        StartCase { "event_stage_3", 13, false, Road::EventMap, 3, kFirstEventStage + 2, "button_all_play_1" },
        // The dojo opens past the last normal stage; its first level plays stage 13.
        StartCase { "dojo_stage", 19, false, Road::DojoHall, 0, 13, "button_all_play_1" }),
    [](const ::testing::TestParamInfo<StartCase>& c) { return std::string(c.param.name); });

} // namespace

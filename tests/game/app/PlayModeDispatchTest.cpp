// The requests of the running play mode: each GameManager request goes out as its mode's
// protocol; modes whose requests the client cannot build yet answer the caller with nothing.
#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/EventTutorialInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/master/EventAreaOpenMast.h"
#include "game/master/EventTutorialMast.h"
#include "game/master/EventTutorialTextMast.h"
#include "game/master/DinnerStageMast.h"
#include "game/master/StageMast.h"
#include "game/master/StageAdjustMast.h"
#include "game/master/StageMissionMast.h"
#include "game/master/StageRuleChangeMast.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialTextMast.h"
#include "tests/game/app/AppSceneFixture.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The enumerators double as indexes: the test casts an Op to int and reads that slot of
// DispatchCase::protocols, from Play at 0 to TutorialLog at 6. Reordering or inserting a value
// here means reordering every row of the instantiation as well.
enum class Op { Play, Result, Skill, Drop, Buy, Use, TutorialLog };

// One row of expectations per play mode. A row given fewer than seven ids would still compile, its
// last slots filled with 0, and 0 is read as "nothing is queued", so a new operation needs its id
// written in each row.
struct DispatchCase {
    const char* name;
    int mode;
    // Protocol ids by operation, in the order of Op; 0: nothing is queued and the caller gets null.
    int protocols[7];
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DispatchCase; without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const DispatchCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlayModeDispatchTest : public apptest::AppSceneTest, public ::testing::WithParamInterface<DispatchCase> { };

// Each parameter runs all seven operations on one manager and one request queue. Every call is
// checked by the protocol at the front of the queue and by how many null answers its callback got,
// then the queue is emptied for the next.
TEST_P(PlayModeDispatchTest, EachRequestGoesOutAsTheModesProtocol)
{
    const DispatchCase& c = GetParam();
    GameManager* manager = GameManager::getInstance();
    // Held events count on a known server time: the engine clock's, learnt now.
    manager->setNetworkTimeSource([](std::function<void(int64_t)> ok, std::function<void(int64_t)>) {
        // The source answers inside the call instead of on a later frame, and its failure callback
        // is left unnamed because it is not used.
        ok(engine::Clock::getInstance()->systemMilliseconds());
    });
    // This has to come before getServerTime() is read below, since the windows of the held events
    // are built around that value.
    manager->syncServerTimeFromNTP(nullptr);
    ClientState* state = manager->getClientState();
    GameData* game = state->getGameData();
    game->setPlayMode(c.mode);
    // Normal mode runs with no event id; every other mode gets "EV", which differs from the ids of
    // the three held events (EV16, EV18 and EV25).
    game->setEventId(c.mode == GameData::kNormalMode ? "" : "EV");
    // A play under way, which the stage results need.
    game->setStagePlaySeq(3);
    // The events added below run from 1000 before this time to 100000 after it, so they count as
    // running: with now at 1000000 the window is 999000 to 1100000.
    const int64_t now = manager->getServerTime();
    // Held dojo, craft and board-game events, whose ids their requests carry.
    for (int type : { 16, 18, 25 })
        state->getEventInfo()->addEventData(
            std::make_unique<EventData>("EV" + std::to_string(type), 1, type, now - 1000, now + 100000));
    HttpInfo* http = manager->getHttpInfo();
    // Set before the first request, because the checks read the requests out of the queue; it is
    // lifted after the last one has been cleared.
    http->setBlocked(true);

    const std::vector<int32_t> use { 301 };
    const std::vector<int32_t> none;
    // Each call is paired with its Op, so the order of this list does not have to match the enum.
    // The lambdas capture by reference, which holds because the manager pointer and both vectors
    // live until the test ends.
    const std::vector<std::pair<Op, std::function<void(const GameManager::Callback&)>>> ops = {
        { Op::Play,
            [&](const GameManager::Callback& cb) { manager->reqStagePlay(5, use, none, none, false, true, cb); } },
        { Op::Result, [&](const GameManager::Callback& cb) { manager->reqStageResult(cb, 1); } },
        { Op::Skill, [&](const GameManager::Callback&) { manager->reqUseSkill(11); } },
        { Op::Drop, [&](const GameManager::Callback& cb) { manager->reqGetDropGardeningMaterial(cb); } },
        { Op::Buy, [&](const GameManager::Callback& cb) { manager->reqBuyCommodity(cb, 301, false); } },
        { Op::Use, [&](const GameManager::Callback& cb) { manager->reqUseCommodity(cb, 301, false); } },
        { Op::TutorialLog, [&](const GameManager::Callback& cb) { manager->reqSetTutorialLog(cb, 101, 2); } },
    };
    for (const auto& [op, call] : ops) {
        // For example, Drop is index 3, so the Event row expects protocol 76 and the Craft row
        // 129.
        const int expected = c.protocols[static_cast<int>(op)];
        SCOPED_TRACE("operation " + std::to_string(static_cast<int>(op)) + ", protocol " + std::to_string(expected));
        int nullAnswers = 0;
        // Only null answers are counted. The callback refers to a counter that lives for one pass
        // of the loop, so its request must be dropped before the pass ends.
        call([&nullAnswers](HttpData* data) { nullAnswers += data == nullptr ? 1 : 0; });
        if (expected == 0) {
            EXPECT_EQ(http->getQueuedCount(), 0u);
            // reqUseSkill takes no callback, so there is no null answer to count and the empty
            // queue is the whole check.
            if (op != Op::Skill) {
                EXPECT_EQ(nullAnswers, 1);
            }
        } else {
            // Stops the test on an empty queue, as the next line dereferences the front request.
            ASSERT_NE(http->getFrontRequest(), nullptr);
            EXPECT_EQ(http->getFrontRequest()->getProtocol(), expected);
            EXPECT_EQ(nullAnswers, 0);
        }
        // Without this the earlier request would still be at the front: in Normal mode the Result
        // pass would read 44 instead of 37.
        http->clearRequests();
    }
    http->setBlocked(false);
}

// The ids do not rise in step with Op (Craft has 130 for Skill and 129 for Drop), so a row must
// not be sorted. TutorialLog is 80 for Event and BoardGame, the modes that use the event
// tutorials, and 67 for the others. The names become part of the test names, so they must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Modes, PlayModeDispatchTest,
    ::testing::Values(DispatchCase { "Normal", GameData::kNormalMode, { 44, 37, 46, 48, 50, 58, 67 } },
        DispatchCase { "Event", GameData::kEventMode, { 74, 73, 75, 76, 77, 78, 80 } },
        DispatchCase { "Fest", GameData::kFestMode, { 109, 108, 110, 111, 112, 113, 67 } },
        DispatchCase { "Dojo", GameData::kDojoMode, { 118, 119, 120, 121, 122, 123, 67 } },
        DispatchCase { "Craft", GameData::kCraftMode, { 127, 128, 130, 129, 131, 132, 67 } },
        DispatchCase { "Dinner", GameData::kDinnerMode, { 139, 142, 140, 141, 143, 144, 67 } },
        DispatchCase { "BoardGame", GameData::kSugorokuMode, { 150, 151, 152, 153, 156, 157, 80 } }),
    [](const ::testing::TestParamInfo<DispatchCase>& param) { return std::string(param.param.name); });

// Opens one area of the event for good and copies its tutorial rows, as the event map does.
void setUpOpenEventTutorials(ClientState* state, const std::string& eventId)
{
    // The row is handed to the map by pointer and is not deleted here; the other table rows in
    // these tests are handled the same way.
    auto* area = new EventAreaOpenMast();
    area->setData(eventId, 1, "1", 1);
    state->getEventInfo()->eventAreaOpenMastMap.add(area);
    // The window runs from 1 to half the largest 64-bit value, so it covers any realistic server
    // time and leaves room to add to the end without overflow.
    state->getEventInfo()->addEventData(std::make_unique<EventData>(eventId, 1, 1, 1, INT64_MAX / 2));
    // This goes last: it copies the event's rows, so the area, the event and the tutorial rows the
    // caller added must already be in place.
    state->getEventTutorialInfo()->setupEventTutorial(eventId);
}

// Stage tables: event tables in event mode and on a board-game stop stage; tutorials: the event
// holder in event and board-game mode, whatever the stop stage.
using PlayModeTablesTest = apptest::AppSceneTest;

// The holders are filled once, then the mode and stop stage change under the same manager.
// Tutorial 7 is cleared only in the normal holder and 8 only in the event holder, so in every case
// exactly one of them must read as cleared.
TEST_F(PlayModeTablesTest, TutorialRowsTextsAndClearedByMode)
{
    GameManager* manager = GameManager::getInstance();
    ClientState* state = manager->getClientState();
    GameData* game = state->getGameData();
    game->setEventId("EV");
    state->getTutorialInfo()->addCleared(7);
    state->getEventTutorialInfo()->addCleared("EV", 8);
    // Tutorial 5 in both holders, told apart by its stage; text rows 1 and 2 of it. The event
    // holder's rows are the event's own, copied when its map is built.
    auto* row = new TutorialMast();
    row->tutorialId = 5;
    row->stage = 100;
    state->getTutorialInfo()->tutorialMastMap.add(row);
    auto* eventRow = new EventTutorialMast();
    // The fifth argument is the stage; 200 here against 100 in the normal row shows which holder
    // answered.
    eventRow->setData("EV", 5, 0, 0, 200, 0);
    state->getEventTutorialInfo()->eventTutorialMastMap.add(eventRow);
    for (int seq : { 1, 2 }) {
        auto* text = new TutorialTextMast();
        text->tutorialId = 5;
        text->seq = seq;
        text->text = "normal " + std::to_string(seq);
        state->getTutorialInfo()->tutorialTextMastMap.add(text);
        auto* eventText = new EventTutorialTextMast();
        eventText->eventId = "EV";
        eventText->eventTutorialId = 5;
        eventText->seq = seq;
        eventText->text = "event " + std::to_string(seq);
        state->getEventTutorialInfo()->eventTutorialTextMastMap.add(eventText);
    }
    setUpOpenEventTutorials(state, "EV");
    struct Case {
        int mode;
        int stopStage;
        bool eventTutorials;
    };
    // Board-game mode is tried with the stop stage both off and on, and both must give the event
    // holder. The stage tables differ there, as the last test shows.
    for (const Case& c : { Case { GameData::kNormalMode, 0, false }, Case { GameData::kEventMode, 0, true },
             Case { GameData::kSugorokuMode, 0, true }, Case { GameData::kSugorokuMode, 1, true },
             Case { GameData::kDinnerMode, 0, false }, Case { GameData::kFestMode, 0, false } }) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " stop " + std::to_string(c.stopStage));
        game->setPlayMode(c.mode);
        state->getSugorokuInfo()->setStopStageStatus(c.stopStage);
        EXPECT_EQ(manager->usesEventTutorials(), c.eventTutorials);
        EXPECT_EQ(manager->isTutorialCleared(7), !c.eventTutorials);
        EXPECT_EQ(manager->isTutorialCleared(8), c.eventTutorials);
        ASSERT_NE(manager->getTutorialMast(5), nullptr);
        EXPECT_EQ(manager->getTutorialMast(5)->stage, c.eventTutorials ? 200 : 100);
        // Tutorial 6 is in neither holder, so a miss has to give null and not fall back to another
        // row.
        EXPECT_EQ(manager->getTutorialMast(6), nullptr);
        ASSERT_NE(manager->getTutorialList(5), nullptr);
        EXPECT_EQ(manager->getTutorialList(5)->size(), 2u);
        const TutorialTextMast* text = manager->findTutorialText(5, 2);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, std::string(c.eventTutorials ? "event 2" : "normal 2"));
        // Two different misses: tutorial 5 exists but has no row 3, while tutorial 6 has no rows
        // at all.
        EXPECT_EQ(manager->findTutorialText(5, 3), nullptr);
        EXPECT_EQ(manager->findTutorialText(6, 1), nullptr);
    }
}

// Ids tell the holders apart: for occasion 11 the normal step is 11 and the event step 111. Both
// stand at stage 9, so neither the stage nor the occasion could reveal a wrong holder.
TEST_F(PlayModeTablesTest, OccasionStepsComeFromTheModesHolderForTheFiveOccasionsOnly)
{
    GameManager* manager = GameManager::getInstance();
    ClientState* state = manager->getClientState();
    GameData* game = state->getGameData();
    game->setEventId("EV");
    // Normal steps 1..5 and event steps 101..105, one per occasion, all at stage 9; a step of
    // occasion 4, which is no group, in both.
    for (int32_t group : { 1, 2, 3, 11, 12, 4 }) {
        auto* row = new TutorialMast();
        row->setData(group, 0, group, 9, 0);
        state->getTutorialInfo()->tutorialMastMap.add(row);
        auto* eventRow = new EventTutorialMast();
        eventRow->setData("EV", 100 + group, 0, group, 9, 0);
        state->getEventTutorialInfo()->eventTutorialMastMap.add(eventRow);
    }
    setUpOpenEventTutorials(state, "EV");
    for (const int mode : { GameData::kNormalMode, GameData::kEventMode, GameData::kSugorokuMode }) {
        game->setPlayMode(mode);
        const bool event = mode != GameData::kNormalMode;
        for (int32_t group : { 1, 2, 3, 11, 12 }) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " group " + std::to_string(group));
            // The flag starts as the opposite of the expected value, so the check below passes
            // only if the call wrote it.
            bool fromNormal = !event;
            const TutorialMast* row = manager->findTutorialOfGroup(group, 9, &fromNormal);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->tutorialId, (event ? 100 : 0) + group);
            EXPECT_EQ(fromNormal, !event);
            // No step stands at stage 8. In normal mode the flag is still true from the call
            // before, so this miss must also reset it to false.
            EXPECT_EQ(manager->findTutorialOfGroup(group, 8, &fromNormal), nullptr);
            EXPECT_FALSE(fromNormal) << "no step answered";
        }
        // Occasion 4 has a row at stage 9 in both holders, so the null comes from the limit on
        // occasions and not from missing data; findTutorial, which has no such limit, finds the
        // row.
        EXPECT_EQ(manager->findTutorialOfGroup(4, 9), nullptr);
        EXPECT_NE(manager->findTutorial(4, 9), nullptr);
    }
}

// Dinner mode: stage rows, areas, the next row and the last-of-area check come from the dinner
// holder, the stage content from the normal tables; the level moves on over unlocked areas.
TEST_F(PlayModeTablesTest, DinnerStagesComeFromTheDinnerHolder)
{
    GameManager* manager = GameManager::getInstance();
    ClientState* state = manager->getClientState();
    DinnerInfo* dinner = state->getDinnerInfo();
    // Dinner stages 1 and 2 in area 100001, 3 and 5 in area 100002; normal stages 1-3 on map 1.
    for (const auto& [stageId, area] : { std::pair { 1, 100001 }, { 2, 100001 }, { 3, 100002 }, { 5, 100002 } }) {
        auto* row = new DinnerStageMast();
        row->stageId = stageId;
        row->mapId = area;
        dinner->dinnerStageMastMap.add(row);
    }
    // These reuse ids 1 to 3 of the dinner rows, so a lookup in the wrong table would find a row
    // instead of failing; the pointer comparison below exposes it.
    for (int stageId : { 1, 2, 3 }) {
        auto* row = new StageMast();
        row->stageId = stageId;
        row->mapId = 1;
        state->getStageInfo()->stageMastMap.add(row);
    }
    auto* mission = new StageMissionMast();
    mission->stageId = 3;
    state->getStageInfo()->stageMissionMastMap.add(mission);
    state->getGameData()->setPlayMode(GameData::kDinnerMode);

    // Turns a missing row into 0, so the table below can write "no next stage" as a number.
    const auto id = [](const StageMast* row) { return row ? row->stageId : 0; };
    EXPECT_EQ(manager->findStageMast(3), dinner->dinnerStageMastMap.find(3));
    EXPECT_EQ(manager->findStageMast(4), nullptr);
    // columns: stage, next row, last of its area
    const int cases[][3] = { { 0, 1, 1 }, { 1, 2, 0 }, { 2, 3, 1 }, { 3, 5, 0 }, { 4, 5, 1 }, { 5, 0, 1 } };
    for (const auto& [stageId, next, last] : cases) {
        EXPECT_EQ(id(manager->getNextStageMast(stageId)), next) << stageId;
        EXPECT_EQ(manager->isLastStageOfMap(stageId), last != 0) << stageId;
    }
    std::vector<int> area;
    for (const StageMast* row : manager->getStageListByMapId(100002))
        area.push_back(row->stageId);
    EXPECT_EQ(area, std::vector<int>({ 3, 5 }));
    // Map 1 has three normal stages, so the empty list shows that they are not consulted in dinner
    // mode.
    EXPECT_TRUE(manager->getStageListByMapId(1).empty());
    EXPECT_EQ(manager->getStageMissionMast(3), state->getStageInfo()->stageMissionMastMap.find(3));

    // Stages 1 and 2 cleared, 3 played without a clear: the level waits at 2 until area 100002
    // opens, then moves to 3.
    dinner->addStageRecord({ 1, 10, 1, 0 });
    dinner->addStageRecord({ 2, 10, 2, 0 });
    dinner->addStageRecord({ 3, 0, 0, 0 });
    // Stage 3 lies in area 100002, so with 100001 as the last unlocked area the level may not pass
    // 2.
    dinner->setLastUnlockedMapId(100001);
    manager->updateCurrentStage();
    EXPECT_EQ(manager->getCurrentStageId(), 2);
    dinner->setLastUnlockedMapId(100002);
    manager->updateCurrentStage();
    EXPECT_EQ(manager->getCurrentStageId(), 3);

    // The first clear of 3 moves the level to 5; 5 is then the last stage of its area.
    state->getGameData()->setStageId(3);
    // The call takes no stage: it records the clear for the stage id set in GameData just before.
    EXPECT_EQ(manager->updateStageClearRecord(), 104);
    EXPECT_EQ(manager->getCurrentStageId(), 5);
    dinner->addStageRecord({ 5, 0, 0, 0 });
    state->getGameData()->setStageId(5);
    // No row follows 5, so the level stays at 5 and the code is 105, where the clear of 3, with a
    // stage still to come, gave 104.
    EXPECT_EQ(manager->updateStageClearRecord(), 105);
    EXPECT_EQ(dinner->getClearedStageId(), 5);
    EXPECT_EQ(manager->getCurrentStageId(), 5);
}

TEST_F(PlayModeTablesTest, AMovieRewardStaysPendingUntilTaken)
{
    GameManager* manager = GameManager::getInstance();
    EXPECT_FALSE(manager->takePendingMovieReward().has_value());
    // The movie-bonus answer's reader hands the reward over; commodity 0 grants nothing.
    for (const auto& [body, pending] : { std::pair { R"({"commodityId": 0})", false },
             std::pair { R"({"commodityId": 301, "amount": 2})", true } }) {
        rapidjson::Document answer;
        answer.Parse(body);
        // The reader is static and takes a parsed document, so no request is sent. It accepts both
        // bodies; they differ only in whether a reward is left pending.
        ASSERT_TRUE(HttpInfo::receiveMapMovieBonus(answer)) << body;
        EXPECT_EQ(manager->hasPendingMovieReward(), pending) << body;
    }
    // Taking hands the reward over and clears it, so a second take would find nothing.
    const auto reward = manager->takePendingMovieReward();
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->commodityId, 301);
    EXPECT_EQ(reward->amount, 2);
    EXPECT_FALSE(manager->hasPendingMovieReward());
}

// All rows use stage 12, so the id cannot tell the tables apart and the checks compare pointers
// instead.
TEST_F(PlayModeTablesTest, StageRowsComeFromTheEventTablesInEventModeAndOnABoardGameStopStage)
{
    GameManager* manager = GameManager::getInstance();
    ClientState* state = manager->getClientState();
    auto* normal = new StageMast();
    normal->stageId = 12;
    state->getStageInfo()->stageMastMap.add(normal);
    auto* event = new StageMast();
    event->stageId = 12;
    state->getEventStageInfo()->openStageMap.add(event);
    // Adjust rows in both tables; a rule change in the event table only.
    auto* normalAdjust = new StageAdjustMast();
    normalAdjust->stageId = 12;
    state->getStageInfo()->stageAdjustMastMap.add(normalAdjust);
    auto* eventAdjust = new StageAdjustMast();
    eventAdjust->stageId = 12;
    state->getEventStageInfo()->adjustMastMap.add(eventAdjust);
    // With no rule change in the normal table, hasStageRuleChange(12) has to be true exactly when
    // the event tables are in use.
    auto* ruleChange = new StageRuleChangeMast();
    ruleChange->stageId = 12;
    state->getEventStageInfo()->ruleChangeMastMap.add(ruleChange);
    struct Case {
        int mode;
        int stopStage;
        bool eventTables;
    };
    // The stop stage counts in board-game mode alone: Fest with a stop stage of 1 still reads the
    // normal tables, and board-game mode with 0 does too.
    for (const Case& c : { Case { GameData::kNormalMode, 0, false }, Case { GameData::kEventMode, 0, true },
             Case { GameData::kSugorokuMode, 0, false }, Case { GameData::kSugorokuMode, 1, true },
             Case { GameData::kFestMode, 1, false } }) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " stop " + std::to_string(c.stopStage));
        state->getGameData()->setPlayMode(c.mode);
        // Set again for each case, because the status stays in the shared client state from one
        // case to the next.
        state->getSugorokuInfo()->setStopStageStatus(c.stopStage);
        EXPECT_EQ(manager->findStageMast(12), c.eventTables ? event : normal);
        EXPECT_EQ(manager->getStageAdjustMast(12), c.eventTables ? eventAdjust : normalAdjust);
        EXPECT_EQ(manager->hasStageRuleChange(12), c.eventTables);
    }
}

} // namespace

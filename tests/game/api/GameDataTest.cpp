// GameData and its GameRule: stage start, star ranks, mission counting, continues, event
// points and the pre-game items of a play.
#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/EventInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/TurnResultLog.h"
#include "tests/game/api/ApiTestSupport.h"

#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Counts the posts of one custom event, and the int each carried, while it lives.
class CustomEventRecorder {
public:
    // Remembers whether the dispatcher was enabled before switching it on, so that the destructor
    // can put the shared dispatcher back as it was.
    explicit CustomEventRecorder(const std::string& name)
        : _name(name)
        , _wasEnabled(dispatcher()->isEnabled())
    {
        // The director enables its dispatcher once it has a view; there is none here.
        dispatcher()->setEnabled(true);
        // The listener captures this, so the recorder has to stay where it is and remove the
        // listener before it dies.
        dispatcher()->addCustomEventListener(name, [this](engine::EventCustom* event) {
            // The int is copied during the post, so the poster's value need not outlive it. A post
            // without user data is recorded as 0.
            const auto* value = static_cast<const int32_t*>(event->getUserData());
            values.push_back(value ? *value : 0);
        });
    }
    ~CustomEventRecorder()
    {
        // Removal goes by event name and takes every custom listener of that name, so two
        // recorders of one event should not overlap.
        dispatcher()->removeCustomEventListeners(_name);
        dispatcher()->setEnabled(_wasEnabled);
    }

    std::vector<int32_t> values;

private:
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    std::string _name;
    bool _wasEnabled;
};

// Drives GameData the way a play does: start loads master rows, prepares the StageInfo and
// initialises the stage, then a test reports moves, hits and scores and reads the results. The
// services stub supplies what lies outside GameData, such as star records, the current stage and
// the tutorial flag. A test may call start several times to set up another stage rule.
class GameDataTest : public apitest::ClientStateTest {
protected:
    GameData& game() { return *state.getGameData(); }
    StageInfo& stages() { return *state.getStageInfo(); }

    // Stage 1: thresholds 100-400, 30 moves, on map 1; the given missions; the lot; a start.
    void start(const std::string& missions, const std::vector<int32_t>& lotted = {}, bool extended = true)
    {
        // Commodities 212 and 213 have no row on purpose of the continue tests: one of them
        // expects 0 moves for 213.
        loadMasterData(R"({"MastStage":[{"stageId":1,"stageNumber":13,"mapId":3,"moveCount":30,"turnMode":2,
            "starScore1":100,"starScore2":200,"starScore3":300,"starScore4":400}],
            "MastBoss":[{"bossId":4,"hitPoint":3000},{"bossId":5,"hitPoint":4000}],
            "MastCommodity":[{"commodityId":201,"number":5},{"commodityId":202,"number":3},
                             {"commodityId":211,"number":7},{"commodityId":214,"number":9}],
            "MastStageMission":[)"
            + missions + "]}");
        // With the flag off, the stage uses three star thresholds instead of four.
        services.extendedStages[1] = extended;
        stages().resetForStage(1);
        stages().setStagePlaySeq(77);
        stages().setLottedList(lotted);
        // Comes last, because it takes over the stage, the play sequence and the lotted characters
        // set above.
        game().initStage();
    }
};

TEST_F(GameDataTest, AStageStartCopiesTheStageAndResetsTheCounters)
{
    game().setEventId("ev001");
    // Two entries share the event id and differ in type, 12 and 4. The points go to the one of
    // type 4, and the start is expected to pick up its 120.
    state.getEventInfo()->addEventData(std::make_unique<EventData>("ev001", 1, 12, 0, 0));
    state.getEventInfo()->addEventData(std::make_unique<EventData>("ev001", 1, 4, 0, 0));
    const_cast<EventData*>(state.getEventInfo()->getEventDataByType("ev001", 4))->setPoint(120);
    // A score and coins left over from before, so that the zeros after the start prove a reset.
    game().setScore(55);
    game().addSkillCoin(3);
    start(R"({"stageId":1,"gimmickId":1,"quroId":0,"count":10,"phase":1})", { 8 });

    EXPECT_EQ(game().getScore(), 0);
    EXPECT_EQ(game().getSkillCoin(), 0);
    EXPECT_EQ(game().getPhase(), 1);
    EXPECT_EQ(game().getStageId(), 1);
    EXPECT_EQ(game().getStagePlaySeq(), 77);
    EXPECT_EQ(game().getMoveLimit(), 30);
    EXPECT_EQ(game().getResidualMoves(), 30);
    EXPECT_EQ(game().getEventPointAtStart(), 120);
    EXPECT_EQ(game().getRule().getTurnMode(), 2);
    EXPECT_EQ(services.turnDirectionResets, 1);
    // The mission's quroId 0 is an index into the lotted list { 8 }, so the mission asks for
    // character 8.
    EXPECT_EQ(game().getMissionRemainCount(1, 8), 10);
    // A first entry creates the player's record of the stage.
    ASSERT_TRUE(services.normalStars.count(1));
    EXPECT_EQ(game().getBestStar(), 0);

    // useMove returns the moves used so far, here 1, which leaves 30 - 1 = 29.
    EXPECT_EQ(game().useMove(), 1);
    EXPECT_EQ(game().getResidualMoves(), 29);
    EXPECT_EQ(game().getContinueCampaignMapId(), 3);
    // A trial stage reports map 0 in place of the stage's own map 3.
    game().setTrialStage(true);
    EXPECT_EQ(game().getContinueCampaignMapId(), 0);
}

TEST_F(GameDataTest, BestStarByMode)
{
    services.normalStars[1] = 3;
    start("");
    EXPECT_EQ(game().getBestStar(), 3);

    game().setPlayMode(GameData::kFestMode);
    start("");
    // The record of 3 stars belongs to the normal mode; the fest mode does not take it over.
    EXPECT_EQ(game().getBestStar(), 0);
    EXPECT_EQ(game().getFestStageId(), 1);

    // Dinner: the cleared star challenges; a first entry registers the stage's challenges.
    game().setPlayMode(GameData::kDinnerMode);
    loadMasterData(R"({"MastDinnerStage":[{"stageId":1}],
        "MastDinnerStageStarChallenge":[{"stageId":1,"challengeId":11},{"stageId":1,"challengeId":12}]})");
    stages().resetForStage(1);
    game().initStage();
    // The best star is settled before the first entry registers its challenges: this start still
    // shows 0 although one star is counted as cleared, and the second start shows 1.
    EXPECT_EQ(game().getBestStar(), 0);
    EXPECT_EQ(state.getDinnerInfo()->getClearedStarCount(1), 1);
    game().initStage();
    EXPECT_EQ(game().getBestStar(), 1);
    EXPECT_EQ(game().getDinnerStageId(), 1);
}

TEST_F(GameDataTest, ResetTakesThePlayersCurrentStages)
{
    // The current stages, 42 and 7, differ from the event stage 101 set below, so the ids after
    // the reset can be traced to their source.
    services.currentStageId = 42;
    state.getDinnerInfo()->setCurrentStageId(7);
    services.normalStars[42] = 2;
    game().setPlayMode(GameData::kEventMode);
    game().setStageId(101);
    game().setEventId("ev001");
    game().setTrialStage(true);
    // The reset leaves the event mode, drops the event, the trial flag and the play sequence, and
    // takes the best star from the record of stage 42.
    game().resetPlayState();
    EXPECT_TRUE(game().isNormalMode());
    EXPECT_EQ(game().getStageId(), 42);
    EXPECT_EQ(game().getEventStageId(), 0);
    EXPECT_EQ(game().getDinnerStageId(), 7);
    EXPECT_EQ(game().getEventId(), "");
    EXPECT_FALSE(game().isTrial());
    EXPECT_EQ(game().getStagePlaySeq(), -1);
    EXPECT_EQ(game().getBestStar(), 2);
}

// Columns: score, whether the map is all flagged (four thresholds), rainbow stage, rank.
struct StarCase {
    int score;
    bool extended;
    bool rainbow;
    int rank;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of StarCase. It makes a failing case readable by its values.
void PrintTo(const StarCase& c, std::ostream* out)
{
    *out << "score " << c.score << (c.extended ? ", four thresholds" : "") << (c.rainbow ? ", rainbow" : "");
}

// WithParamInterface adds the parameter to a fixture that already is a test; TestWithParam would
// bring in a second Test base.
class GameDataStarTest : public GameDataTest, public testing::WithParamInterface<StarCase> { };

TEST_P(GameDataStarTest, StarRankOnTheThresholds)
{
    const StarCase c = GetParam();
    // Set ahead of start, so that the stage begins as a rainbow challenge.
    if (c.rainbow)
        state.getEventInfo()->setRainbowChallengeStageInfo(1, false);
    start("", {}, c.extended);
    EXPECT_EQ(game().isRainbowChallenge(), c.rainbow);
    game().setScore(c.score);
    EXPECT_EQ(game().getStarCount(), c.rank);
}

// A threshold counts as reached at equality: 99 gives 0 and 100 gives 1. Rainbow adds a fifth rank
// on top of the fourth threshold, so 400 gives 5, but with three thresholds even 9999 stays at 3.
INSTANTIATE_TEST_SUITE_P(Thresholds, GameDataStarTest,
    testing::Values(StarCase { 99, true, false, 0 }, StarCase { 100, true, false, 1 }, StarCase { 399, true, false, 3 },
        StarCase { 400, true, false, 4 }, StarCase { 400, true, true, 5 }, StarCase { 400, false, false, 3 },
        StarCase { 9999, false, true, 3 }));

TEST_F(GameDataTest, GaugeTargetsAndBossThresholds)
{
    start("");
    // Without a boss the gauge aims at the last threshold in use, 400 of four or 300 of three.
    EXPECT_EQ(game().getGaugeTarget(), 400);
    start("", {}, false);
    EXPECT_EQ(game().getGaugeTarget(), 300);

    // Bosses: thresholds are the sum of hit points; phase 2 only where the map is all flagged.
    start(R"({"stageId":1,"gimmickId":99999,"bossId":4,"count":1,"phase":1},
             {"stageId":1,"gimmickId":99999,"bossId":5,"count":1,"phase":2})",
        {}, false);
    // Boss 5 belongs to phase 2 and is left out here, so each threshold is boss 4's 3000. With
    // four thresholds both bosses count: 3000 + 4000 = 7000.
    EXPECT_EQ(game().getRule().getStarThresholds(), (std::vector<int32_t> { 3000, 3000, 3000 }));
    EXPECT_TRUE(game().hasBossMission());
    EXPECT_EQ(game().getGaugeTarget(), 3000);
    start(R"({"stageId":1,"gimmickId":99999,"bossId":4,"count":1,"phase":1},
             {"stageId":1,"gimmickId":99999,"bossId":5,"count":1,"phase":2})");
    EXPECT_EQ(game().getRule().getStarThresholds(), (std::vector<int32_t> { 7000, 7000, 7000, 7000 }));
    // The gauge follows the boss of the current phase, not the sum: 4000 in phase 2, against 7000
    // for the stars.
    game().setPhase(2);
    EXPECT_EQ(game().getGaugeTarget(), 4000);
    // Stage number 13: the idle cycle 900.
    EXPECT_EQ(game().getRule().getBossCycle(), 900);
}

TEST_F(GameDataTest, MissionMatchingRules)
{
    start(R"({"stageId":1,"gimmickId":1,"quroId":0,"count":2,"phase":1},
             {"stageId":1,"gimmickId":10002,"count":1,"phase":1},
             {"stageId":1,"gimmickId":21,"quroId":1,"count":1,"phase":1},
             {"stageId":1,"gimmickId":601,"count":3,"phase":1})",
        { 5 });
    const GameRule& rule = game().getRule();
    // 40002 matches the mission of gimmick 1 once the character agrees, so 5 finds index 0 and 6
    // finds nothing. In the same way 10003 matches the mission of 10002, and 601 disregards the
    // character 99.
    EXPECT_EQ(rule.findMissionIndex(40002, 5), 0);
    EXPECT_EQ(rule.findMissionIndex(1, 6), -1);
    EXPECT_EQ(rule.findMissionIndex(10003, 0), 1);
    EXPECT_EQ(rule.findMissionIndex(601, 99), 3);
    // A character list shorter than the kept missions: character 0.
    GameRule shortList;
    // Built straight from the loaded master rows with one character for four missions.
    shortList.build(1, { 5 });
    ASSERT_EQ(shortList.getMissions().size(), 4u);
    EXPECT_EQ(shortList.getMissions()[0]->quroId, 5);
    EXPECT_EQ(shortList.getMissions()[3]->quroId, 0);
    EXPECT_NE(rule.findMission(10003, 0, 1), nullptr);
    EXPECT_EQ(rule.findMission(99999, 0, 1), nullptr);
    // 601 counts as a goal PR mission; none of the four counts as a plain goal mission.
    EXPECT_TRUE(rule.hasGoalPrMission());
    EXPECT_FALSE(rule.hasGoalMission());
}

TEST_F(GameDataTest, RuleOfAMissingStageIsEmptyAndBossCyclesStayPositive)
{
    // Stage 9 gets a mission row but no stage row, which shows that a missing stage empties the
    // missions too.
    start(R"({"stageId":1,"gimmickId":1,"count":2,"phase":1},{"stageId":9,"gimmickId":1,"count":2,"phase":1})");
    GameRule rule;
    rule.build(9, { 5 });
    EXPECT_EQ(rule.getStageMast(), nullptr);
    EXPECT_TRUE(rule.getMissions().empty());
    EXPECT_TRUE(rule.getStarThresholds().empty());
    EXPECT_EQ(rule.getMoveCount(), 0);
    EXPECT_EQ(rule.getBossCycle(), 300);
    // The cycles fit 300 + 100 * (number modulo 7) with the remainder wrapped to 0..6: 13 leaves 6
    // and gives 900, -3 wraps to 4 and gives 700. The plain C++ remainder of -3 would give 300 -
    // 300 = 0.
    const struct {
        int number;
        int cycle;
    } cases[] = { { 7, 300 }, { 13, 900 }, { 1, 400 }, { -3, 700 }, { -1, 900 }, { -7, 300 } };
    for (const auto& c : cases) {
        // Reloaded for each case, because build reads the stage number from the master rows.
        loadMasterData("{\"MastStage\":[{\"stageId\":1,\"stageNumber\":" + std::to_string(c.number) + "}]}");
        rule.build(1, {});
        EXPECT_EQ(rule.getBossCycle(), c.cycle) << c.number;
    }
}

TEST_F(GameDataTest, HitsCountMissionsDownButNotDuringATutorial)
{
    start(R"({"stageId":1,"gimmickId":1,"quroId":0,"count":2,"phase":1},
             {"stageId":1,"gimmickId":601,"count":1,"phase":1},
             {"stageId":1,"gimmickId":11,"quroId":1,"count":1,"phase":1})",
        { 5, 6 });
    EXPECT_FALSE(game().isAllMissionComplete());
    TurnResultLog& log = *state.getTurnResultLog();

    // During a tutorial a deletion still goes into the turn log but leaves the mission alone: the
    // log shows 1 and the mission still wants 2.
    services.tutorialPlaying = true;
    game().onQuroDeleted(5);
    EXPECT_EQ(game().getMissionRemainCount(1, 5), 2);
    EXPECT_EQ(log.getDeletedGimmickCount(1, 5), 1);
    services.tutorialPlaying = false;

    // One deletion more than the mission wants. The rest stops at 0 instead of going negative,
    // while the log counts on to 1 + 3 = 4.
    for (int i = 0; i < 3; ++i)
        game().onQuroDeleted(5);
    EXPECT_EQ(game().getMissionRemainCount(1, 5), 0);
    EXPECT_EQ(log.getDeletedGimmickCount(1, 5), 4);
    game().onTargetDeleted(601);
    // A target deleted without a character is logged under character -1.
    EXPECT_EQ(log.getDeletedGimmickCount(601, -1), 1);
    // The 601 mission is done, but the one of gimmick 11 for character 6 is still open and holds
    // back both checks.
    EXPECT_FALSE(game().isQuroppoMissionComplete());
    EXPECT_FALSE(game().isPhaseMissionComplete());
    game().onQuroTargetDeleted(11, 6);
    EXPECT_TRUE(game().isQuroppoMissionDone());
    EXPECT_TRUE(game().isPhaseMissionComplete());
    EXPECT_TRUE(game().isAllMissionComplete());
    // An index past the three missions reads as 0 instead of failing.
    EXPECT_EQ(game().getMissionRemainCountAt(9), 0);
}

TEST_F(GameDataTest, AStageWithoutMissionsIsComplete)
{
    start("");
    // With no mission left open, an empty list counts as complete, while the boss check needs an
    // actual mission.
    EXPECT_TRUE(game().isAllMissionComplete());
    EXPECT_TRUE(game().isQuroppoMissionComplete());
    EXPECT_TRUE(game().isPhaseMissionComplete());
    EXPECT_FALSE(game().hasBossMission());
}

// Each goal row of the board takes the next goal mission that still wants a piece: a mission of
// two pieces takes two rows.
TEST_F(GameDataTest, MissionsOfAKindArePickedInTurn)
{
    start(R"({"stageId":1,"gimmickId":11,"quroId":0,"count":2},{"stageId":1,"gimmickId":601,"count":1},
             {"stageId":1,"gimmickId":11,"quroId":1,"count":1})",
        { 5, 6 });
    // Set up before the picks, so that it catches the post of the one that finds nothing.
    CustomEventRecorder debug("event_DebugNotFoundMissionQuroppo");
    const GameRule::MissionEntry* first = game().pickMissionOfKind(11);
    EXPECT_EQ(game().pickMissionOfKind(11), first) << "the first mission's second piece";
    const GameRule::MissionEntry* second = game().pickMissionOfKind(11);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Picking leaves the mission's own count at 2, so the picks must be tallied apart from it;
    // otherwise the rest of the mission would shrink before anything is deleted.
    EXPECT_EQ(first->count, 2);
    EXPECT_EQ(game().pickMissionOfKind(11), nullptr);
    // The three successful picks post nothing; the fourth posts the kind it looked for, 11.
    EXPECT_EQ(debug.values, (std::vector<int32_t> { 11 }));
    game().resetMissionPicks();
    EXPECT_EQ(game().pickMissionOfKind(11), first);
}

TEST_F(GameDataTest, ContinueCommoditiesInAndOutOfACampaign)
{
    start("");
    EXPECT_EQ(game().getContinueCommodityId(), 201);
    game().setContinueCount(1);
    EXPECT_EQ(game().getContinueCommodityId(), 202);
    // Past the end of the list the last commodity stays in use: 201 for the first continue, 202
    // for the later ones tried here.
    game().setContinueCount(5);
    EXPECT_EQ(game().getContinueCommodityId(), 202);

    // A held continue campaign on a map above 1.
    state.getEventInfo()->addEventData(std::make_unique<EventData>("cp001", 0, 24, now() - 1, now() + 1));
    ASSERT_TRUE(state.getEventInfo()->isContinueCampaignActive());
    // The campaign has a list of its own with four steps, and count 4 stays on the last. An id is
    // returned even where the master has no row for it, as with 212 and 213.
    const int32_t expected[] = { 211, 212, 213, 214, 214 };
    for (int32_t count = 0; count < 5; ++count) {
        game().setContinueCount(count);
        EXPECT_EQ(game().getContinueCommodityId(), expected[count]);
    }
    // The count is still 4 and the campaign still held, yet this mode gets the first ordinary
    // commodity, 201.
    game().setPlayMode(GameData::kSugorokuMode);
    EXPECT_EQ(game().getContinueCommodityId(), 201);
}

TEST_F(GameDataTest, ContinueMovesAddAtMostFiveBonusMoves)
{
    start("");
    // The first continue gives commodity 201's 5 moves plus a bonus from the first argument, which
    // 20 shows to be capped at 5.
    EXPECT_EQ(game().getContinueMoveCount(3, false), 5 + 3);
    EXPECT_EQ(game().getContinueMoveCount(20, false), 5 + 5);
    // With the second argument true the bonus is left out and the bare 5 remains.
    EXPECT_EQ(game().getContinueMoves(20, true), 5);
    game().setContinueCount(1);
    // Commodity 202 gives 3 moves, and the argument 3 now brings a bonus of 2, not 3 as in the
    // first continue.
    EXPECT_EQ(game().getContinueMoveCount(3, false), 3 + 2);
    game().setContinueCount(2);
    state.getEventInfo()->addEventData(std::make_unique<EventData>("cp001", 0, 24, now() - 1, now() + 1));
    EXPECT_EQ(game().getContinueMoveCount(20, false), 0); // commodity 213 has no row
    game().setContinueCount(0);
    // In the campaign commodity 211 gives its 7 moves with no bonus, even for 20.
    EXPECT_EQ(game().getContinueMoveCount(20, false), 7);

    game().setTrialStage(true);
    // A trial takes its base from this value instead of a commodity: 4 + 2 = 6, although the held
    // campaign would lead to 213 and 0 moves.
    game().setNextContinueMove(4);
    game().setContinueCount(2);
    EXPECT_EQ(game().getContinueMoveCount(20, false), 6);
}

// Columns: points, percent, doublings, result.
struct BonusCase {
    int32_t points;
    int32_t percent;
    int32_t doublings;
    int32_t result;
};

// Found by argument-dependent lookup like the printer of StarCase, so it belongs in the same
// namespace as BonusCase.
void PrintTo(const BonusCase& c, std::ostream* out)
{
    *out << c.points << " points, " << c.percent << "%, " << c.doublings << " doublings";
}

class EventPointBonusTest : public GameDataTest, public testing::WithParamInterface<BonusCase> { };

TEST_P(EventPointBonusTest, EventPointsWithBonus)
{
    const BonusCase c = GetParam();
    game().setEventPoint(c.points);
    EXPECT_EQ(game().getEventPointWithBonus(c.percent, c.doublings), c.result);
}

// The percentage is applied and rounded before doubling: 7 at 10% is 7.7, becomes 8 and doubles to
// 16. Adding a half and cutting off explains -7, where -7.7 becomes -7 and then -14. A count of 33
// doublings acts like 1, as if taken modulo 32. Results outside int32 stop at its limits: 1
// doubled 31 times would be one above INT32_MAX, while -1 lands exactly on INT32_MIN.
INSTANTIATE_TEST_SUITE_P(Bonus, EventPointBonusTest,
    testing::Values(BonusCase { 7, 10, 1, 16 }, BonusCase { 7, 10, 33, 16 }, BonusCase { 100, 0, 0, 100 },
        BonusCase { 3, 10, 0, 3 }, BonusCase { -7, 10, 1, -14 }, BonusCase { 1, 0, 30, 1 << 30 },
        BonusCase { 1, 0, 31, INT32_MAX }, BonusCase { -1, 0, 31, INT32_MIN },
        BonusCase { INT32_MAX, 100, 0, INT32_MAX }, BonusCase { 1000, 50, 31, INT32_MAX }));

TEST_F(GameDataTest, TurnRecordsCraftItemsAndItems)
{
    start("");
    TurnResultLog& log = *state.getTurnResultLog();
    game().useMove();
    EXPECT_EQ(game().addScore(50), 50);
    game().addSkillCoin(3);
    game().addGimmickCoin(2);
    ASSERT_EQ(log.getEachTurnResults().size(), 3u);
    // The last record holds the last addition on its own, coin 2 and score 0, beside the running
    // totals of 3 + 2 = 5 coins and 50 points.
    const EachTurnResult& last = log.getEachTurnResults().back();
    EXPECT_EQ(last.index, 1);
    EXPECT_EQ(last.residualMove, 29);
    EXPECT_EQ(last.coin, 2);
    EXPECT_EQ(last.totalCoin, 5);
    EXPECT_EQ(last.score, 0);
    EXPECT_EQ(last.totalScore, 50);

    CustomEventRecorder craft("event_UpdateGameCraftItemCount");
    game().setCraftItemGimmickId(3401);
    // Deleted outside the craft mode, so even the right gimmick earns no point.
    game().onTargetDeleted(3401);
    EXPECT_EQ(game().getEventPoint(), 0);
    game().setPlayMode(GameData::kCraftMode);
    game().onTargetDeleted(3401);
    // Not the chosen craft gimmick, so neither the points nor the number of posts goes up.
    game().onTargetDeleted(3402);
    EXPECT_EQ(game().getEventPoint(), 1);
    EXPECT_EQ(craft.values.size(), 1u);

    // Item 304 is listed twice, and the counts below include duplicates: 2 for 304 and 1 for the
    // score-up item, which 311 stands for here.
    state.getStageInfo()->setUseCommodityIdList({ 311, 304, 304 });
    log.reset();
    EXPECT_TRUE(log.getEachTurnResults().empty());
    EXPECT_TRUE(game().isScoreUpItemUsed());
    EXPECT_TRUE(game().isPreGameItem304Used());
    EXPECT_FALSE(game().isPreGameItem302Used());
    EXPECT_EQ(game().getScoreUpItemCount(), 1);
    EXPECT_EQ(game().getPreGameItem304Count(), 2);
    // Counts either of the two ids given; neither is in the list.
    EXPECT_EQ(game().getPreGameItemCount(303, 313), 0);
}

} // namespace

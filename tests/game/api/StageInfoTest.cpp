// StageInfo: the normal stage tables' queries, the characters of the stage being played and
// their order on the board, the adjust window and the kind count, rankings and rewards.
#include "engine/core/CCRandom.h"
#include "game/api/BossInfo.h"
#include "game/api/GimmickInfo.h"
#include "tests/game/api/ApiTestSupport.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Most tests load master data as JSON, reset the stage, set the lot and then ask StageInfo, which
// lives in the same client state as the GameData that holds the moves used.
class StageInfoTest : public apitest::ClientStateTest {
protected:
    StageInfo& stages() { return *state.getStageInfo(); }
    GameData& gameData() { return *state.getGameData(); }

    // Stage 1 (map 1, 4 kinds, 25 moves) with the given mission rows, then the play's lot.
    void prepare(const std::string& missions, const std::vector<int32_t>& lotted)
    {
        loadMasterData(R"({"MastStage":[{"stageId":1,"mapId":1,"quroTypeCount":4,"moveCount":25},
            {"stageId":2,"mapId":1},{"stageId":3,"mapId":2}],"MastStageMission":[)"
            + missions + "]}");
        // The reset clears the lot, so the lot has to be set after it.
        stages().resetForStage(1);
        stages().setLottedList(lotted);
    }
};

TEST_F(StageInfoTest, MissionCharactersComeFromTheLottedList)
{
    prepare(R"({"stageId":1,"gimmickId":1,"quroId":0},{"stageId":1,"gimmickId":1,"quroId":0},
               {"stageId":1,"gimmickId":21},{"stageId":1,"gimmickId":99999})",
        { 5, 7, 9 });
    // Both rows of gimmick 1 ask for index 0. The first gets 5; the second finds 5 taken and moves
    // on to 7. Gimmick 21 gets the 9 that is left, and 99999 gets no character.
    EXPECT_EQ(stages().getMissionQuroList(), (std::vector<int32_t> { 5, 7, 9, -1 }));
    // The character given to gimmick 21 is taken off the appearing list, while those of gimmick 1
    // stay on it.
    EXPECT_EQ(stages().getAppearQuroList(), (std::vector<int32_t> { 5, 7 }));
    EXPECT_EQ(stages().getAppearKindLimit(), 4);
}

// Indexes outside the lot, and quroppo missions with nothing lotted, name no character and
// take nothing from the list.
TEST_F(StageInfoTest, MissionsWithoutACharacterGetNone)
{
    // The lot has indexes 0 to 2, so 3 is the first past its end and -1 lies before its start.
    prepare(R"({"stageId":1,"gimmickId":1,"quroId":3},{"stageId":1,"gimmickId":1,"quroId":-1})", { 5, 7, 9 });
    EXPECT_EQ(stages().getMissionQuroList(), (std::vector<int32_t> { StageInfo::kNoQuro, StageInfo::kNoQuro }));
    EXPECT_EQ(stages().getAppearQuroList().size(), 3u);

    stages().resetForStage(1);
    stages().setLottedList({});
    EXPECT_EQ(stages().getMissionQuroList(), (std::vector<int32_t> { StageInfo::kNoQuro, StageInfo::kNoQuro }));

    prepare(R"({"stageId":1,"gimmickId":11})", {});
    EXPECT_EQ(stages().getMissionQuroList(), (std::vector<int32_t> { StageInfo::kNoQuro }));
    // Every entry tried: the last one, even when it repeats.
    prepare(R"({"stageId":1,"gimmickId":1,"quroId":0},{"stageId":1,"gimmickId":1,"quroId":0})", { 5 });
    EXPECT_EQ(stages().getMissionQuroList(), (std::vector<int32_t> { 5, 5 }));
}

TEST_F(StageInfoTest, AppearingCharactersByIndex)
{
    prepare("", { 5, 7, 9 });
    EXPECT_EQ(stages().getAppearQuroId(1), 7);
    // An index off either end gives the last character, so -1 and 3 both answer 9.
    EXPECT_EQ(stages().getAppearQuroId(-1), 9);
    EXPECT_EQ(stages().getAppearQuroId(3), 9);
    const int32_t random = stages().getAppearQuroId(StageInfo::kRandomQuroIndex);
    EXPECT_TRUE(random == 5 || random == 7 || random == 9);

    stages().resetForStage(1);
    EXPECT_EQ(stages().getAppearQuroId(0), StageInfo::kNoQuro);
    EXPECT_EQ(stages().getAppearQuroId(StageInfo::kRandomQuroIndex), StageInfo::kNoQuro);
    EXPECT_EQ(stages().getRandomAppearQuroId(), StageInfo::kNoQuro);
    // With no characters at all the count is still 1, so callers do not get a zero from it.
    EXPECT_EQ(stages().getAppearQuroKindCount(), 1);
}

// Columns: move count, moves used, whether the adjust is active (status on, limit 4).
struct AdjustCase {
    int moveCount;
    int movesUsed;
    bool active;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AdjustCase. A failed case is then named in words instead of raw bytes.
void PrintTo(const AdjustCase& c, std::ostream* out)
{
    *out << c.moveCount << " moves, " << c.movesUsed << " used" << (c.active ? ", active" : "");
}

// A class of its own, so that the TEST_F tests of StageInfoTest need no parameter.
class StageAdjustWindowTest : public StageInfoTest, public testing::WithParamInterface<AdjustCase> { };

TEST_P(StageAdjustWindowTest, AdjustHoldsForTheFirstTenthOfMoves)
{
    const AdjustCase c = GetParam();
    loadMasterData(
        R"({"MastStage":[{"stageId":1,"quroTypeCount":4,"moveCount":)" + std::to_string(c.moveCount) + "}]}");
    stages().resetForStage(1);
    stages().setLottedList({ 1, 2, 3, 4 });
    stages().setAdjustStatus(true);
    gameData().setMovesUsed(c.movesUsed);
    EXPECT_EQ(stages().isAdjustActive(), c.active);
}

// A tenth of 25 is 2.5, so 2 moves used are inside the window and 3 are outside. The window covers
// at least one used move: a tenth of 5 is 0.5 and a tenth of 0 is nothing, yet 1 used move is
// still inside.
INSTANTIATE_TEST_SUITE_P(Window, StageAdjustWindowTest,
    testing::Values(AdjustCase { 25, 0, true }, AdjustCase { 25, 2, true }, AdjustCase { 25, 3, false },
        AdjustCase { 5, 1, true }, AdjustCase { 5, 2, false }, AdjustCase { 0, 1, true }));

TEST_F(StageInfoTest, AdjustNeedsStatusAndThreeKinds)
{
    prepare("", { 1, 2 });
    stages().setAdjustStatus(true);
    // The new load replaces the stage with 4 kinds by one with 2. The status stays on, so it is
    // the kind count, below three, that keeps the adjust off.
    loadMasterData(R"({"MastStage":[{"stageId":1,"quroTypeCount":2,"moveCount":25}]})");
    stages().setLottedList({});
    EXPECT_FALSE(stages().isAdjustActive());
}

TEST_F(StageInfoTest, TheKindCountDropsTheAdjustKinds)
{
    loadMasterData(R"({"MastStage":[{"stageId":1,"quroTypeCount":5,"moveCount":25}],
        "MastStageAdjust":[{"stageId":1,"adjAddQuroKind":1}]})");
    stages().resetForStage(1);
    stages().setLottedList({ 1, 2, 3, 4, 5 });
    EXPECT_EQ(stages().getAppearQuroKindCount(), 5);
    // Without adjust status: one kind less once the first move is made.
    gameData().setMovesUsed(1);
    EXPECT_EQ(stages().getAppearQuroKindCount(), 4);
    // With the adjust active the row's kinds are taken off from the start.
    gameData().setMovesUsed(0);
    stages().setAdjustStatus(true);
    // The moves used are back at 0, so this drop from 5 to 4 comes from adjAddQuroKind and not
    // from the first move.
    EXPECT_EQ(stages().getAppearQuroKindCount(), 4);

    // No adjust row: one kind less while active.
    loadMasterData(R"({"MastStage":[{"stageId":1,"quroTypeCount":5,"moveCount":25}]})");
    stages().updateAppearQuroList(0);
    EXPECT_EQ(stages().getAppearQuroKindCount(), 4);
    stages().resetForStage(1);
    stages().setLottedList({ 7 });
    // With a single character lotted the count stays at 1, where taking one off would give 0.
    EXPECT_EQ(stages().getAppearQuroKindCount(), 1);
}

TEST_F(StageInfoTest, SeededOrdersRepeatAndMissionCharactersLead)
{
    loadMasterData(R"({"MastStage":[{"stageId":1,"quroTypeCount":6,"moveCount":25}],
        "MastStageMission":[{"stageId":1,"gimmickId":1,"quroId":4,"count":3,"phase":1}]})");
    stages().resetForStage(1);
    stages().setLottedList({ 11, 12, 13, 14, 15, 16 });
    gameData().initStage();

    std::vector<std::vector<int32_t>> orders;
    for (int run = 0; run < 2; ++run) {
        // The seed is set inside the loop because a shuffle uses up random numbers; without it the
        // second run would go on where the first ended.
        engine::setRandomSeed(2026);
        stages().updateAppearQuroList(0);
        orders.push_back(stages().getShuffledAppearQuroList());
    }
    EXPECT_EQ(orders[0], orders[1]);
    ASSERT_EQ(orders[0].size(), 6u);
    // The mission's quroId 4 is an index into the lot, whose fifth entry is 15. It leads although
    // the rest are shuffled.
    EXPECT_EQ(orders[0][0], 15);
    std::vector<int32_t> sorted = orders[0];
    // Sorting a copy shows that the shuffled order holds each lotted character exactly once.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t> { 11, 12, 13, 14, 15, 16 }));

    // The same seed draws the same characters.
    std::vector<int32_t> draws[2];
    for (auto& run : draws) {
        engine::setRandomSeed(7);
        for (int i = 0; i < 8; ++i)
            run.push_back(stages().getRandomAppearQuroId());
    }
    EXPECT_EQ(draws[0], draws[1]);

    // The adjust keeps the lotted order: mission characters, then the others.
    stages().setAdjustStatus(true);
    stages().updateAppearQuroList(0);
    // The random numbers are not seeded again before this, yet the order is fixed: 15 moves to the
    // front and the others keep their places.
    EXPECT_EQ(stages().getShuffledAppearQuroList(), (std::vector<int32_t> { 15, 11, 12, 13, 14, 16 }));
}

TEST_F(StageInfoTest, StageListsAndMapEnds)
{
    prepare("", {});
    EXPECT_EQ(stages().getStageListByMapId(1).size(), 2u);
    EXPECT_EQ(stages().getNextStageMast(1)->stageId, 2);
    EXPECT_EQ(stages().getNextStageMast(3), nullptr);
    EXPECT_FALSE(stages().isLastStageOfMap(1));
    // Stage 2 does have a next stage, but stage 3 belongs to map 2, so 2 ends map 1.
    EXPECT_TRUE(stages().isLastStageOfMap(2));
    EXPECT_TRUE(stages().isLastStageOfMap(3));
}

TEST_F(StageInfoTest, SetRowsByPhaseAndCategory)
{
    loadMasterData(R"({"MastStageSet":[
        {"stageId":1,"gimmickId":1,"phase":1},{"stageId":1,"gimmickId":501,"phase":1},
        {"stageId":1,"gimmickId":777,"phase":1},{"stageId":1,"gimmickId":0,"phase":1},
        {"stageId":1,"gimmickId":1,"phase":2}],
        "MastStageSetWall":[{"stageId":1,"gimmickId":151,"phase":1},{"stageId":1,"gimmickId":152,"phase":2}]})");
    // Rows are reduced to their gimmick ids and compared as lists, so these checks also fix the
    // order of the rows.
    auto ids = [](const std::vector<const StageSetMast*>& rows) {
        std::vector<int32_t> out;
        for (const StageSetMast* row : rows)
            out.push_back(row->gimmickId);
        return out;
    };
    EXPECT_EQ(ids(stages().getStageInitMast(1)), (std::vector<int32_t> { 0 }));
    EXPECT_EQ(ids(stages().getStageQuroMast(1, 2)), (std::vector<int32_t> { 1 }));
    // Unlisted 777 counts for the start rows, never for the init rows.
    EXPECT_EQ(ids(stages().getStageSetMastForStart(1)), (std::vector<int32_t> { 501, 777 }));
    EXPECT_EQ(ids(stages().getStageSetEmptyMast(1)), (std::vector<int32_t> { 0 }));
    EXPECT_EQ(stages().getStageSetMast(1, 1).size(), 4u);
    // The stage comes first and the phase second. Swapped arguments would find the phase 2 row of
    // stage 1, and the result would not be empty.
    EXPECT_TRUE(stages().getStageSetMast(2, 1).empty());
    ASSERT_EQ(stages().getStageSetWallMastForStart(1).size(), 1u);
    EXPECT_EQ(stages().getStageSetWallMastForStart(1)[0]->gimmickId, 151);
}

TEST_F(StageInfoTest, GimmickIdsOfAStage)
{
    // The 99999 row leads on to a second table: it names boss 4, whose own rows bring in 221, 4002
    // and 601.
    loadMasterData(R"({"MastStageSet":[{"stageId":1,"gimmickId":225,"value":3001},{"stageId":1,"gimmickId":226},
        {"stageId":1,"gimmickId":230,"value":5},{"stageId":1,"gimmickId":99999,"bossId":4}],
        "MastBossAddGimmick":[{"bossId":4,"gimmickId":221,"value":4002},{"bossId":4,"gimmickId":601}],
        "MastStageSetWall":[{"stageId":1,"gimmickId":151,"phase":1},{"stageId":1,"gimmickId":152,"phase":2}],
        "MastStageAddGimmick":[{"stageId":1,"gimmickId":229,"value":9001},{"stageId":1,"gimmickId":700,"value":8}]})");
    // The value also counts as an id for 225, 221 and 229, which bring 3001, 4002 and 9001. For
    // 230 and 700 it does not, so 5 and 8 stay out. Wall gimmick 152 is missing because its row
    // belongs to phase 2.
    EXPECT_EQ(stages().getStageGimmickIdSet(1),
        (std::set<int32_t> { 151, 221, 225, 226, 229, 230, 601, 700, 3001, 4002, 9001, 99999 }));
    EXPECT_TRUE(stages().getStageGimmickIdSet(2).empty());
}

TEST_F(StageInfoTest, ItemsRuleChangesAndBossMissions)
{
    loadMasterData(R"({"MastStage":[{"stageId":1,"itemHandbell":1,"itemXylophone":2}],
        "MastStageRuleChange":[{"stageId":1,"leftIndex":2,"rightIndex":3,"ruleChangeId":1},
                               {"stageId":1,"leftIndex":2,"rightIndex":3,"ruleChangeId":2}],
        "MastStageMission":[{"stageId":1,"gimmickId":99999}]})");
    EXPECT_TRUE(stages().isStageItemEnabled(1, 1));
    EXPECT_FALSE(stages().isStageItemEnabled(1, 2));
    EXPECT_TRUE(stages().isStageItemEnabled(1, 3));
    EXPECT_FALSE(stages().isStageItemEnabled(1, 4));
    EXPECT_FALSE(stages().isStageItemEnabled(2, 1));
    ASSERT_NE(stages().findRuleChange(1, 2, 3), nullptr);
    // Two rows share the place 2, 3, and the first one loaded wins. The left and right index are
    // not interchangeable, as the next check shows.
    EXPECT_EQ(stages().findRuleChange(1, 2, 3)->ruleChangeId, 1);
    EXPECT_EQ(stages().findRuleChange(1, 3, 2), nullptr);
    EXPECT_TRUE(stages().hasBossMission(1));
    EXPECT_FALSE(stages().hasBossMission(2));
}

TEST_F(StageInfoTest, AMapIsAllFlaggedWhenEveryStageHasThreeFlags)
{
    prepare("", {});
    EXPECT_FALSE(stages().isMapAllFlagged(1));
    services.normalStars = { { 1, 3 }, { 2, 5 } };
    // Stage 2 passes with 5, so three is a minimum and not an exact count.
    EXPECT_TRUE(stages().isMapAllFlagged(1));
    services.normalStars[2] = 2;
    EXPECT_FALSE(stages().isMapAllFlagged(2));
    // Map 9 has no stages. It must not count as all flagged just because no stage of it falls
    // short.
    EXPECT_FALSE(stages().isMapAllFlagged(9));
}

TEST_F(StageInfoTest, RankingsAndRewards)
{
    using Rows = std::vector<std::tuple<std::string, int32_t, int32_t>>;
    const auto ranking = [this] {
        Rows rows;
        for (const auto& entry : stages().getFriendRanking())
            rows.emplace_back(entry->getPlayerId(), entry->getRank(), entry->getScore());
        return rows;
    };
    // Rows keep answer order; the main code's older order (id, rank, score) stays beside it.
    for (int rank = 1; rank <= 3; ++rank)
        stages().addScoreRankData("p" + std::to_string(rank), 100 * rank, rank);
    // Takes the rank before the score, while addScoreRankData above takes the score before the
    // rank. Both are plain numbers, so the compiler does not catch a swap.
    stages().addScoreRank("p2", 4, 400);
    stages().removeScoreRankData("p2");
    EXPECT_EQ(ranking(), (Rows { { "p1", 1, 100 }, { "p3", 2, 300 }, { "p2", 3, 400 } }))
        << "only the first row of a player goes";
    stages().removeScoreRankData("nobody");
    EXPECT_EQ(ranking().size(), 3u);
    // Neither way of adding a row passes a kind or a name, so these stay 0 and empty.
    for (const auto& entry : stages().getFriendRanking()) {
        EXPECT_EQ(entry->getKind(), 0);
        EXPECT_TRUE(entry->getUserName().empty());
    }

    stages().setStageRewardEvent({ 2, 0, 100, 200, 1, 5, 1 });
    // Adding keeps the event set just before, so there are two windows, 100 to 200 and 300 to 400.
    // At 150 the first is active and gives commodity 5.
    stages().addStageRewardEvent({ 1, 0, 300, 400, 1, 6, 1 });
    setNow(150);
    ASSERT_NE(stages().getActiveStageRewardEvent(), nullptr);
    EXPECT_EQ(stages().getActiveStageRewardEvent()->commodityId, 5);
    setNow(400);
    // The end time still belongs to the window: the event is active at 400 and gone at 401.
    EXPECT_EQ(stages().getActiveStageRewardEvent()->commodityId, 6);
    setNow(401);
    EXPECT_EQ(stages().getActiveStageRewardEvent(), nullptr);

    stages().addStageResultReward(1, 10);
    stages().addStageResultReward(1, 5);
    // Two rewards under the same key add up, 10 + 5, instead of the later one replacing the first.
    EXPECT_EQ(stages().getStageResultRewards().at(1), 15);
}

} // namespace

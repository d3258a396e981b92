// The dinner rules: the first set-up and its daily mission draw, stage rewards and ticket gifts,
// unlock materials, and the star challenges (play counters and the judgement of every type).
#include "game/server/logic/DinnerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/StageLogic.h"
#include "tests/game/server/LogicFixtures.h"

#include <set>

namespace {

// Calls the dinner logic directly, without requests, and checks return values and database
// records. Each test loads tables cut down to the rule it checks and then makes the player. Play
// counters link the challenge tests: they are kept in the database per player, stage and
// challenge, raised while a stage is played, and read by the judgement, which also removes those
// of the counted types. Stored progress records tell the judgement and the open challenge list
// what was cleared earlier.
class DinnerLogicTest : public serverfixtures::ServerLogicTest {
protected:
    DinnerLogic& logic() { return server->getDinnerLogic(); }

    // An index of 0 or more puts the quro in the deck, and -1 leaves it owned but outside; the
    // deck challenges depend on that difference.
    void addQuro(std::int32_t quroId, std::int32_t myQuroIndex)
    {
        auto quro = std::make_unique<ServerPlayerQuroEntity>();
        quro->quroId = quroId;
        quro->myQuroIndex = myQuroIndex;
        db().playerQuroList.push_back(std::move(quro));
    }

    // A record can exist with isClear 0, which still means an open challenge; tests must not take
    // its presence alone as a clear.
    void addChallengeRecord(std::int32_t stageId, std::int32_t challengeId, std::int32_t isClear)
    {
        auto record = std::make_unique<ServerPlayerDinnerStageStarChallengeProgressEntity>();
        record->stageId = stageId;
        record->challengeId = challengeId;
        record->isClear = isClear;
        db().playerDinnerStageStarChallengeProgressList.push_back(std::move(record));
    }
};

TEST_F(DinnerLogicTest, SetUpGivesTicketsTheFirstMapAndOneDailyMission)
{
    // The star ranges 0 to 5 and 6 to 9 do not overlap, and a new player has 0 stars, so only
    // mission 1 can be drawn.
    loadTables(R"("MastDinnerDailyMission":[
        {"dailyMissionId":1,"missionType":100,"countMin":10,"countMax":30,"countStep":10,"weight":1,"challengeStarMin":0,"challengeStarMax":5},
        {"dailyMissionId":2,"missionType":100,"countMin":1,"countMax":1,"countStep":1,"weight":1,"challengeStarMin":6,"challengeStarMax":9}])");
    makePlayer();
    EXPECT_TRUE(logic().setUpDinnerInfo());
    EXPECT_FALSE(logic().setUpDinnerInfo()) << "set up once";
    const ServerPlayerDinnerInfoEntity& info = *db().playerDinnerInfo;
    EXPECT_EQ(info.playerId, "PL_1");
    EXPECT_EQ(info.dinnerTicketCount, 5);
    EXPECT_EQ(info.lastUnlockedMapId, 100001);
    // Starts at -1 so that the first play gets sequence 0.
    EXPECT_EQ(info.lastDinnerStagePlaySeq, -1);
    ASSERT_EQ(db().playerDinnerDailyMissionProgressList.size(), 1u);
    const auto& mission = *db().playerDinnerDailyMissionProgressList[0];
    EXPECT_EQ(mission.dailyMissionId, 1);
    // 2024-03-06 is day 65 of 2024 (from 0).
    EXPECT_EQ(mission.dailyMissionLotSeq, 124 * 1000 + 65);
    EXPECT_EQ(info.dinnerDailyMissionLotSeq, mission.dailyMissionLotSeq);
    // From 10 to 30 in steps of 10 there are three possible counts, and the draw may give any of
    // them.
    EXPECT_TRUE(std::set<std::int32_t>({ 10, 20, 30 }).count(mission.count)) << mission.count;
}

TEST_F(DinnerLogicTest, DailyDrawWithoutCandidateOrCharactersOrRange)
{
    // Columns of each row: type, countMin, countMax, countStep; the player has no characters.
    loadTables(R"("MastDinnerDailyMission":[
        {"dailyMissionId":1,"missionType":310,"countMin":10,"countMax":30,"countStep":0,"weight":1,"challengeStarMin":0,"challengeStarMax":0},
        {"dailyMissionId":2,"missionType":810,"countMin":30,"countMax":10,"countStep":10,"weight":1,"challengeStarMin":1,"challengeStarMax":1},
        {"dailyMissionId":3,"missionType":310,"countMin":5,"countMax":5,"countStep":1,"weight":0,"challengeStarMin":2,"challengeStarMax":2}])");
    makePlayer();
    // Type 310 takes its target from the player's quros; with none left the target must be -1.
    db().playerQuroList.clear();
    const std::set<std::int32_t> items { 301, 302, 303, 304, 401, 402, 403 };
    // The draw is random, so it is repeated to give a wrong target or count a chance to show.
    for (int draw = 0; draw < 20; ++draw) {
        // The argument is the star count. Each row covers exactly one value, 0, 1 or 2, so each
        // call has a single candidate and the mission drawn is known.
        auto first = logic().lotDinnerDailyMission(0);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->targetId, -1) << "no character to target";
        EXPECT_EQ(first->count, 10) << "a step of 0 gives the lowest count";
        auto second = logic().lotDinnerDailyMission(1);
        ASSERT_TRUE(second);
        // The row runs from 30 down to 10, so no step fits and countMin is used although it is the
        // larger number.
        EXPECT_EQ(second->count, 30) << "a range below one step gives its first count";
        EXPECT_TRUE(items.count(second->targetId));
        // A weight of 0 does not rule a mission out when it is the only candidate.
        auto zeroWeight = logic().lotDinnerDailyMission(2);
        ASSERT_TRUE(zeroWeight);
        EXPECT_EQ(zeroWeight->dailyMissionId, 3);
    }
    // No row covers 7 stars, so there is nothing to draw and the caller gets null.
    EXPECT_EQ(logic().lotDinnerDailyMission(7), nullptr);

    // Set-up without a candidate: no mission, the lot sequence stays -1.
    loadTables(
        R"("MastDinnerDailyMission":[{"dailyMissionId":1,"weight":1,"challengeStarMin":1,"challengeStarMax":9}])");
    // Without an info record setUpDinnerInfo runs in full again. The only mission now needs at
    // least 1 star and the player has 0.
    db().playerDinnerInfo.reset();
    EXPECT_TRUE(logic().setUpDinnerInfo());
    EXPECT_EQ(db().playerDinnerInfo->dinnerDailyMissionLotSeq, -1);
    EXPECT_TRUE(db().playerDinnerDailyMissionProgressList.empty());
}

TEST_F(DinnerLogicTest, StageRewardsCapCoinAndSendTicketsInFives)
{
    loadTables(R"("MastStageReward":[{"stageId":-1,"commodityId":511,"rewardType":0,"amount":900},
        {"stageId":-1,"commodityId":6000,"rewardType":0,"amount":12},
        {"stageId":7,"commodityId":6000,"rewardType":10,"amount":3},
        {"stageId":7,"commodityId":301,"rewardType":10,"amount":1},
        {"stageId":7,"commodityId":511,"rewardType":10,"amount":5}],
        "MastMap":[{"mapId":100001,"mapType":3},{"mapId":100002,"mapType":3}])");
    makePlayer();
    const std::int32_t coin = player().coin;
    // Stage 5 has no rows and falls back to stage -1. Its row gives 900 coin; with the 60 and 50
    // passed in that would be 1010, so the amount stops at 999.
    const std::vector<StageReward> rewards = logic().giveStageRewards(5, 60, 0, 50);
    ASSERT_EQ(rewards.size(), 2u) << "a stage without rows takes stage -1's";
    EXPECT_EQ(rewards[0].amount, 999);
    EXPECT_EQ(player().coin, coin + 999);
    std::vector<std::int32_t> tickets;
    for (const auto& gift : db().playerGiftboxList) {
        EXPECT_EQ(gift->commodityId, 6000);
        EXPECT_EQ(gift->type, 43);
        tickets.push_back(gift->number);
    }
    // The 12 tickets of one row become three gifts, none larger than 5.
    EXPECT_EQ(tickets, (std::vector<std::int32_t> { 5, 5, 2 }));

    // Another commodity stops the granting there.
    db().playerGiftboxList.clear();
    // Stage 7 lists tickets, then item 301, then coin. All three are returned, but granting stops
    // at 301, so only the gift of 3 tickets is sent and the coin after it is not added.
    EXPECT_EQ(logic().giveStageRewards(7, 0, 10, 0).size(), 3u);
    EXPECT_EQ(db().playerGiftboxList.size(), 1u);
    EXPECT_EQ(player().coin, coin + 999);

    // Materials: a record of count 0 is made for the next map when it exists.
    EXPECT_EQ(logic().getDinnerMapMaterialCount(100001), 0);
    ASSERT_EQ(db().playerDinnerMapMaterialList.size(), 1u);
    // Asking for the count of map 100001 looks at the material for map 100002, the one it would
    // unlock, and adds the record as a side effect.
    EXPECT_EQ(db().playerDinnerMapMaterialList[0]->mapId, 100002);
    db().playerDinnerMapMaterialList[0]->count = 4;
    EXPECT_EQ(logic().getDinnerMapMaterialCount(100001), 4);
    // Map 100002 is the last one in MastMap, so there is no next map: the count is 0 and no second
    // record appears.
    EXPECT_EQ(logic().getDinnerMapMaterialCount(100002), 0);
    EXPECT_EQ(db().playerDinnerMapMaterialList.size(), 1u);
}

TEST_F(DinnerLogicTest, JudgementOfEveryChallengeType)
{
    struct Case {
        std::int32_t type;
        std::int32_t targetId;
        std::int32_t targetScore;
        std::int32_t count;
        std::int32_t priorClearMark;
        std::int32_t score;
        std::vector<PlayedGimmick> gimmicks;
        std::int64_t counter;
        bool cleared;
    };
    // For type 300, gimmicks 1, 11 and 21 give 2 + 2 + 1 = 5, and the 9 of gimmick 2 stay out.
    // Type 310 adds only the entries of its target: 2 + 1 = 3 for 5, but 2 for 6, which misses the
    // required 3.
    const std::vector<PlayedGimmick> pieces { { 1, 5, 2 }, { 11, 6, 2 }, { 21, 5, 1 }, { 2, 5, 9 } };
    // Type 900 adds 3 + 4 = 7 and leaves out the 9 of gimmick 30001, so a count of 7 is met and 8
    // is not.
    const std::vector<PlayedGimmick> blockers { { 10001, 0, 3 }, { 20000, 0, 4 }, { 30001, 0, 9 } };
    // Columns: type, targetId, targetScore, count, prior clear mark, score, played gimmicks, play
    // counter, cleared. The deck holds characters 5 and 6.
    const Case cases[] = {
        { 100, 0, 0, 0, 0, 0, {}, 0, true },
        { 101, 0, 0, 0, 10, 0, {}, 0, true },
        { 101, 0, 0, 0, 0, 0, {}, 0, false },
        { 700, 0, 0, 0, 0, 0, {}, 0, true },
        { 700, 0, 0, 0, 10, 0, {}, 0, false },
        { 300, 0, 0, 5, 0, 0, pieces, 0, true },
        { 300, 0, 0, 6, 0, 0, pieces, 0, false },
        { 310, 5, 0, 3, 0, 0, pieces, 0, true },
        { 310, 6, 0, 3, 0, 0, pieces, 0, false },
        { 600, 0, 0, 2, 0, 0, {}, 2, true },
        { 600, 0, 0, 2, 0, 0, {}, 1, false },
        { 601, 0, 0, 0, 0, 0, {}, 0, true },
        { 601, 0, 0, 0, 0, 0, {}, 1, false },
        { 800, 0, 0, 1, 0, 0, {}, 1, true },
        { 810, 302, 0, 2, 0, 0, {}, 1, false },
        { 811, 0, 0, 2, 0, 0, {}, 0, true },
        { 811, 0, 0, 3, 0, 0, {}, 0, false },
        { 812, 7, 0, 0, 0, 0, {}, 0, true },
        { 812, 6, 0, 0, 0, 0, {}, 0, false },
        { 900, 0, 0, 7, 0, 0, blockers, 0, true },
        { 900, 0, 0, 8, 0, 0, blockers, 0, false },
        { 902, 0, 0, 3, 0, 0, blockers, 0, true },
        { 904, 0, 0, 10, 0, 0, blockers, 0, false },
        { 1300, 0, 500, 0, 0, 500, {}, 0, true },
        { 1300, 0, 500, 0, 0, 499, {}, 0, false },
        { 4242, 0, 0, 0, 0, 0, {}, 0, false },
    };
    std::string rows;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Every case gets a stage of its own, 100 plus its row, so one judgement returns exactly
        // one challenge. The comma goes before each row but the first because JSON allows none at
        // the end.
        rows += std::string(i ? "," : "") + R"({"stageId":)" + std::to_string(100 + i)
            + R"(,"challengeId":1,"challengeType":)" + std::to_string(c.type) + R"(,"targetId":)"
            + std::to_string(c.targetId) + R"(,"targetScore":)" + std::to_string(c.targetScore) + R"(,"count":)"
            + std::to_string(c.count) + R"(,"rewardCommodityId":511,"rewardAmount":30})";
    }
    loadTables(R"("MastDinnerStageStarChallenge":[)" + rows + "]");
    makePlayer();
    db().playerQuroList.clear();
    addQuro(5, 0);
    addQuro(6, 1);
    // Owned but not in the deck. Type 812 is met when its target is absent from the deck, so
    // target 7 clears and 6 does not; type 811 compares its count with the deck's two members.
    addQuro(7, -1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const auto stageId = static_cast<std::int32_t>(100 + i);
        // Setting a counter to 0 still stores an entry, and the removal check at the end of the
        // loop relies on that for the rows whose counter is 0.
        logic().setChallengeCount(stageId, 1, c.counter);
        // The returned list takes its memory from this document, so the document has to outlive
        // it.
        rapidjson::Document doc(rapidjson::kObjectType);
        const rapidjson::Value list
            = logic().judgeStarChallenges(doc, stageId, c.priorClearMark, c.score, 1, c.gimmicks);
        ASSERT_EQ(list.Size(), 1u);
        EXPECT_EQ(list[0]["isClear"].GetInt(), c.cleared ? 1 : 0) << "type " << c.type << " row " << i;
        EXPECT_EQ(list[0]["isJustAchieved"].GetInt(), c.cleared ? 1 : 0) << i;
        EXPECT_EQ(list[0]["rewardAmount"].GetInt(), c.cleared ? 30 : 0) << i;
        const bool counted = c.type == 600 || c.type == 601 || c.type == 800 || c.type == 810;
        // Row 10 is type 600 with 1 of 2 uses: it is not cleared, yet its key PL_1:110:1 must be
        // gone. For the types that do not count, the entry stays as it was set.
        EXPECT_EQ(db().starChallengeCounts.count("PL_1:" + std::to_string(stageId) + ":1"), counted ? 0u : 1u)
            << "the judgement removes the counters of the counted types, row " << i;
    }
}

TEST_F(DinnerLogicTest, ClearedEarlierStaysClearedWithoutReward)
{
    // Type 4242 is never met by the judgement, so the clear reported for challenge 1 can only come
    // from its stored record.
    loadTables(R"("MastDinnerStageStarChallenge":[
        {"stageId":9,"challengeId":1,"challengeType":4242,"rewardCommodityId":511,"rewardAmount":10},
        {"stageId":9,"challengeId":2,"challengeType":600,"count":2,"rewardCommodityId":511,"rewardAmount":20},
        {"stageId":9,"challengeId":3,"challengeType":800,"count":1,"rewardCommodityId":511,"rewardAmount":30}])");
    makePlayer();
    addChallengeRecord(9, 1, 1);
    // Two calls bring challenge 2 to its count of 2. Challenge 3 is of type 800, which these calls
    // do not raise, so it stays open.
    logic().countChallengeProgress(9, 600, {});
    logic().countChallengeProgress(9, 600, {});
    rapidjson::Document doc(rapidjson::kObjectType);
    const rapidjson::Value list = logic().judgeStarChallenges(doc, 9, 10, 0, 1, {});
    ASSERT_EQ(list.Size(), 3u);
    // Columns: isClear, isJustAchieved, rewardAmount.
    const int expected[3][3] = { { 1, 0, 0 }, { 1, 1, 20 }, { 0, 0, 0 } };
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i]["isClear"].GetInt(), expected[i][0]) << i;
        EXPECT_EQ(list[i]["isJustAchieved"].GetInt(), expected[i][1]) << i;
        EXPECT_EQ(list[i]["rewardAmount"].GetInt(), expected[i][2]) << i;
    }
    EXPECT_EQ(logic().getChallengeCount(9, 2), 0) << "the next play counts from 0";

    // The item counter of type 810 counts only its own item, once per call.
    loadTables(R"("MastDinnerStageStarChallenge":[
        {"stageId":9,"challengeId":1,"challengeType":810,"targetId":302,"count":1}])");
    logic().countChallengeProgress(9, 810, { 301 });
    EXPECT_EQ(logic().getChallengeCount(9, 1), 0);
    // The item is listed twice but raises the counter by 1, since a call counts once however often
    // its item appears.
    logic().countChallengeProgress(9, 810, { 302, 302 });
    EXPECT_EQ(logic().getChallengeCount(9, 1), 1);
}

TEST_F(DinnerLogicTest, OpenChallengeListPerStage)
{
    // With no challenge rows loaded, the list must come from the player's stage and progress
    // records alone.
    loadTables("");
    makePlayer();
    for (std::int32_t stageId : { 3, 4 }) {
        auto stage = std::make_unique<ServerPlayerDinnerStageEntity>();
        stage->stageId = stageId;
        db().playerDinnerStageList.push_back(std::move(stage));
    }
    // The record of challenge 2 is not clear, so only challenge 1 leaves the list of stage 4. They
    // are added out of order, while the ids are expected in ascending order.
    addChallengeRecord(4, 2, 0);
    addChallengeRecord(4, 1, 1);
    rapidjson::Document doc(rapidjson::kObjectType);
    const rapidjson::Value list = logic().writeDinnerStarChallengeList(doc);
    ASSERT_EQ(list.Size(), 2u);
    auto ids = [](const rapidjson::Value& entry) {
        std::vector<int> out;
        for (const auto& id : entry["starChallengeIdList"].GetArray())
            out.push_back(id.GetInt());
        return out;
    };
    // Stage 3 has no progress records at all, so all three of its challenges count as open.
    EXPECT_EQ(ids(list[0]), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(ids(list[1]), (std::vector<int> { 2, 3 }));
}

} // namespace

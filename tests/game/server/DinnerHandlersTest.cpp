// The dinner paths through answerRequest: the dinner state, plays and results with their star
// challenges, skills and items, and map unlocks; every refusal leaves the database and the save
// file as they were.
#include "game/server/logic/DinnerLogic.h"
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

#include <filesystem>
#include <functional>

namespace {

// Map 100001 holds stages 1001 (three challenges) and 1002 (none); map 100002 holds 2001.
const char* const kTables = R"(
    "MastMap":[{"mapId":100001,"mapType":3},{"mapId":100002,"mapType":3},{"mapId":100003,"mapType":3}],
    "MastDinnerStage":[{"stageId":1001,"mapId":100001},{"stageId":1002,"mapId":100001},{"stageId":2001,"mapId":100002}],
    "MastDinnerStageStarChallenge":[
        {"stageId":1001,"challengeId":1,"challengeType":100,"rewardCommodityId":511,"rewardAmount":30},
        {"stageId":1001,"challengeId":2,"challengeType":600,"count":1,"rewardCommodityId":511,"rewardAmount":40},
        {"stageId":1001,"challengeId":3,"challengeType":1300,"targetScore":1000,"rewardCommodityId":511,"rewardAmount":50}],
    "MastDinnerDailyMission":[{"dailyMissionId":7,"missionType":100,"countMin":1,"countMax":1,"countStep":1,
        "weight":1,"challengeStarMin":0,"challengeStarMax":99}],
    "MastStageReward":[{"stageId":-1,"commodityId":511,"rewardType":0,"amount":10},
        {"stageId":-1,"commodityId":6000,"rewardType":0,"amount":12}],
    "MastCommodity":[{"commodityId":6003,"type":0,"priceType":10,"price":500},{"commodityId":301,"type":71,"number":1,"priceType":10,"price":100}],
    "MastEventMapPouch":[{"mapPouchEventSeq":4,"eventType":2,"startDate":0,"endDate":4102444800000,"limitTime":0,
        "targetMapType":2}],
    "MastEventMapPouchReward":[{"mapPouchRewardId":40,"rewardIndex":1,"commodityId":920,"paramId":0,"amount":6}]
)";

// Sends the dinner requests through ask and checks the answer code, the answer's fields and what
// is left in the in-memory database. SetUp loads the shared tables, makes a player who may just
// enter the dinner, and saves once. The helpers build the request bodies for a play, its result
// and a map unlock. All requests of one test work on the same database, so their order matters: a
// clear of a stage that was never played is refused, and a result judges what was counted since
// the play.
class DinnerHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    void SetUp() override
    {
        loadTables(kTables);
        makePlayer();
        // 200 is the lowest value that opens the dinner: the first test lowers it to 199 and gets
        // code 10114 for the info, a play and a result.
        player().clearedStageId = 200;
        // With no coin the refusal test can ask for item 301, priced at 100, and be refused as
        // unable to pay. Tests that need coin set it themselves.
        player().coin = 0;
        // The skill requests name quro 12 and need it in the player's list; the same request for
        // quro 99 is refused with 10001.
        auto quro = std::make_unique<ServerPlayerQuroEntity>();
        quro->quroId = 12;
        db().playerQuroList.push_back(std::move(quro));
        server->savePlayerData(_now);
    }

    // Starts a stage without any items. The extra members passed to ask begin with a comma because
    // they continue a body that already holds others.
    rapidjson::Document play(std::int32_t stageId)
    {
        return ask("/dinner/dinnerStagePlay", R"(,"stageId":)" + std::to_string(stageId));
    }

    // A playResultType of 1 is a clear and 0 a failed play. The match string has a default because
    // an empty one is refused with 10123, which one refusal case checks by passing "".
    rapidjson::Document result(std::int32_t stageId, int playResultType, int score, const char* match = "ab")
    {
        // dinnerStagePlaySeq stays 0 even for the second and third play of a test, and those
        // results are still accepted. The other fixed members are the same in each call, so only
        // the stage, score, result type and match string decide the outcome.
        return ask("/dinner/dinnerStageResult",
            R"(,"stageId":)" + std::to_string(stageId) + R"(,"score":)" + std::to_string(score)
                + R"(,"playResultType":)" + std::to_string(playResultType)
                + R"(,"tutorialId":10033,"gimmickCoin":0,"activeSkillPoint":0,"skillCoin":0,"matchString":")" + match
                + R"(","dinnerStagePlaySeq":0,"mnpInfo":0,"star":0,"residualMove":0,"continueCount":0,"eventPoint":0)");
    }

    // Unlock type 1 pays with challenge stars, 2 with the price and 3 with materials; type 4
    // serves as a type that is refused.
    rapidjson::Document unlock(std::int32_t mapId, int unlockType)
    {
        return ask("/dinner/dinnerMapUnlock",
            R"(,"mapId":)" + std::to_string(mapId) + R"(,"unlockType":)" + std::to_string(unlockType));
    }

    // Overwrites the stage's record if there is one and adds one otherwise, so a second call
    // replaces the stars instead of adding to them: 9 and then 10 on stage 1002 leaves 10. The
    // player's total star count is not touched.
    void setChallengeStars(std::int32_t stageId, std::int32_t stars)
    {
        for (auto& record : db().playerDinnerStageList)
            if (record->stageId == stageId) {
                record->challengeStarCount = stars;
                return;
            }
        auto record = std::make_unique<ServerPlayerDinnerStageEntity>();
        record->stageId = stageId;
        record->challengeStarCount = stars;
        db().playerDinnerStageList.push_back(std::move(record));
    }

    // Joins the encoded database and the contents of the save folder into one text, so a single
    // comparison shows a change in memory or on disk.
    std::string state()
    {
        std::string text = encodePlayerData(db(), 0);
        // File names go into the text along with the bytes, so an added, removed or renamed file
        // shows as well as a changed one.
        for (const auto& entry : std::filesystem::directory_iterator(_folder.str())) {
            std::ifstream file(entry.path(), std::ios::binary);
            text += entry.path().filename().string() + std::string(std::istreambuf_iterator<char>(file), {});
        }
        return text;
    }

    // Keeps the order of the gift box, so tests can check the order in which gifts were sent and
    // not only which ones.
    std::vector<std::pair<std::int32_t, std::int32_t>> gifts()
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> out;
        for (const auto& gift : db().playerGiftboxList)
            out.emplace_back(gift->type, gift->number);
        return out;
    }

    static std::int32_t code(const rapidjson::Document& answer) { return answer["systemResultCode"].GetInt(); }
};

TEST_F(DinnerHandlersTest, InfoSetsTheDinnerUpFromStage200)
{
    // One below the limit; the same player is then raised to 200, so nothing but this value
    // explains the different answers.
    player().clearedStageId = 199;
    EXPECT_EQ(code(ask("/dinner/getPlayerDinnerInfo")), 10114);
    EXPECT_EQ(code(play(1001)), 10114) << "plays are refused to such a player too";
    EXPECT_EQ(code(result(1001, 0, 10)), 10114);
    player().clearedStageId = 200;
    rapidjson::Document info = ask("/dinner/getPlayerDinnerInfo");
    ASSERT_EQ(code(info), 0);
    EXPECT_EQ(info["lastUnlockedDinnerMapId"].GetInt(), 100001);
    EXPECT_EQ(info["dinnerTicketCnt"].GetInt(), 5);
    EXPECT_EQ(info["unlimitedDinnerTicketEndTime"].GetInt(), 0);
    // The refused play of stage 1001 above left no stage record behind.
    EXPECT_TRUE(info["dinnerStageList"].Empty());
    EXPECT_EQ(db().playerDinnerDailyMissionProgressList.size(), 1u);
    // The info record carries the lot sequence of the drawn mission, so the two must agree after
    // the set-up.
    EXPECT_EQ(db().playerDinnerInfo->dinnerDailyMissionLotSeq,
        db().playerDinnerDailyMissionProgressList[0]->dailyMissionLotSeq);
}

TEST_F(DinnerHandlersTest, PlayAndResultJudgeTheStarChallenges)
{
    // No info request comes before this play, so the play itself has to set the dinner up; the 5
    // tickets below come from that.
    rapidjson::Document first = play(1001);
    ASSERT_EQ(code(first), 0);
    EXPECT_EQ(first["dinnerStagePlaySeq"].GetInt64(), 0) << "the dinner sequence starts at 0";
    // Still the 5 tickets of the set-up: starting the stage took none.
    EXPECT_EQ(first["dinnerTicketCnt"].GetInt(), 5);
    ASSERT_EQ(code(ask("/dinner/dinnerUseSkill", R"(,"quroId":12)")), 0);
    EXPECT_EQ(server->getDinnerLogic().getChallengeCount(1001, 2), 1);

    // A failed play answers the stored challenges and restarts the counting ones.
    rapidjson::Document failed = result(1001, 0, 10);
    ASSERT_EQ(code(failed), 0);
    EXPECT_EQ(failed["dinnerStageChallengeMissionResult"]["starChallengeList"].Size(), 3u);
    // The failed result dropped the count of 1, which is why the skill has to be used again after
    // the next play for challenge 2 to be met.
    EXPECT_EQ(server->getDinnerLogic().getChallengeCount(1001, 2), 0);

    ASSERT_EQ(code(play(1001)), 0);
    ASSERT_EQ(code(ask("/dinner/dinnerUseSkill", R"(,"quroId":12)")), 0);
    // A score of 999 is one short of challenge 3's target of 1000, so this clear meets only the
    // plain clear and the one skill use.
    rapidjson::Document cleared = result(1001, 1, 999);
    ASSERT_EQ(code(cleared), 0);
    const rapidjson::Value& list = cleared["dinnerStageChallengeMissionResult"]["starChallengeList"];
    // Columns per challenge: isClear, isJustAchieved.
    const int expected[3][2] = { { 1, 1 }, { 1, 1 }, { 0, 0 } };
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i]["isClear"].GetInt(), expected[i][0]) << i;
        EXPECT_EQ(list[i]["isJustAchieved"].GetInt(), expected[i][1]) << i;
    }
    EXPECT_EQ(db().playerDinnerStageList[0]->challengeStarCount, 2);
    EXPECT_EQ(db().playerDinnerInfo->totalChallengeStarCount, 2);
    // Stage 1001 has no reward rows of its own, so those of stage -1 apply: 10 of commodity 511
    // here, and 12 of commodity 6000, which arrive as gifts of 5, 5 and 2.
    EXPECT_EQ(cleared["rewardList"][0]["amount"].GetInt(), 10);
    // Challenge gifts (type 44), then the tickets of the first clear in fives (type 43).
    EXPECT_EQ(gifts(),
        (std::vector<std::pair<std::int32_t, std::int32_t>> {
            { 44, 30 }, { 44, 40 }, { 43, 5 }, { 43, 5 }, { 43, 2 } }));
    EXPECT_TRUE(db().starChallengeCounts.empty()) << "no counter outlives its result";

    // Cleared again with a higher score: the open challenge now, and the score gift.
    ASSERT_EQ(code(play(1001)), 0);
    // 1500 beats the earlier 999 and passes the target of 1000. Challenge 2 was met in the earlier
    // clear, so it is not reported as just achieved a second time.
    rapidjson::Document again = result(1001, 1, 1500);
    ASSERT_EQ(code(again), 0);
    EXPECT_EQ(again["hiScoreUpdateFlg"].GetInt(), 1);
    EXPECT_EQ(again["dinnerStageChallengeMissionResult"]["starChallengeList"][2]["isJustAchieved"].GetInt(), 1);
    EXPECT_EQ(again["dinnerStageChallengeMissionResult"]["starChallengeList"][1]["isJustAchieved"].GetInt(), 0);
    // Tickets follow the challenge gifts, so a last gift of type 44 also shows that a repeated
    // clear sends no first-clear tickets.
    EXPECT_EQ(gifts().back(), (std::pair<std::int32_t, std::int32_t> { 44, 50 }));
    EXPECT_EQ(db().playerDinnerInfo->totalChallengeStarCount, 3);
}

TEST_F(DinnerHandlersTest, FirstClearHandsOutThePouchThePlayStartedWith)
{
    // The pouch stands on stage 1002, so clearing 1001 opens it.
    auto pouch = std::make_unique<ServerPlayerEventDinnerMapPouchEntity>();
    pouch->playerId = "PL_1";
    pouch->stageId = 1002;
    // Event 4 and reward 40 name the pouch rows in kTables, whose reward is 6 of commodity 920.
    pouch->mapPouchEventSeq = 4;
    pouch->rewardId = 40;
    pouch->limitDate = 4102444800000ULL;
    db().playerEventDinnerMapPouchList.push_back(std::move(pouch));
    // A start record of a normal stage with values of its own; a dinner play must neither replace
    // nor remove it.
    auto normal = std::make_unique<MapPouchPlayStartCache>(MapPouchPlayStartCache { 9, 1, 5 });
    db().playerMapPouchPlayStartCache = std::move(normal);

    ASSERT_EQ(code(play(1001)), 0);
    ASSERT_NE(db().playerDinnerMapPouchPlayStartCache, nullptr);
    EXPECT_EQ(db().playerDinnerMapPouchPlayStartCache->mapPouchEventSeq, 4);
    // The start record holds the stage being played, 1001, and not 1002, where the pouch stands.
    EXPECT_EQ(db().playerDinnerMapPouchPlayStartCache->stageId, 1001);
    ASSERT_NE(db().playerMapPouchPlayStartCache, nullptr) << "a normal stage's record stays";

    // A failed result keeps the record and hands out nothing; the first clear does, once.
    EXPECT_TRUE(result(1001, 0, 10)["mapPouchEventInfoList"].Empty());
    ASSERT_NE(db().playerDinnerMapPouchPlayStartCache, nullptr);
    rapidjson::Document cleared = result(1001, 1, 999);
    ASSERT_EQ(code(cleared), 0);
    ASSERT_EQ(cleared["mapPouchEventInfoList"].Size(), 1u);
    // The received mark is what keeps the next play from starting a new record, so the pouch
    // cannot be handed out twice.
    EXPECT_EQ(db().playerEventDinnerMapPouchList[0]->isReceived, 1);
    EXPECT_EQ(db().playerDinnerMapPouchPlayStartCache, nullptr);
    ASSERT_EQ(code(play(1001)), 0);
    EXPECT_EQ(db().playerDinnerMapPouchPlayStartCache, nullptr) << "a received pouch starts no record";
    EXPECT_TRUE(result(1001, 1, 5)["mapPouchEventInfoList"].Empty());
}

TEST_F(DinnerHandlersTest, MapUnlockByStarsPriceAndMaterials)
{
    // The set-up makes 100001 the last unlocked map, so 100002 is the next one that may be
    // unlocked.
    ASSERT_EQ(code(ask("/dinner/getPlayerDinnerInfo")), 0);
    setChallengeStars(1001, 10);
    setChallengeStars(1002, 9);
    // Stage 2001 belongs to map 100002. Its 5 stars would bring the sum to 24, so the refusal
    // below shows that only the 10 + 9 = 19 stars on map 100001 count.
    setChallengeStars(2001, 5);
    EXPECT_EQ(code(unlock(100002, 1)), 10009) << "19 stars on the map";
    EXPECT_EQ(code(unlock(100003, 1)), 10009) << "not the next map";
    // 10 + 10 gives 20 stars, the lowest sum that is accepted.
    setChallengeStars(1002, 10);
    rapidjson::Document byStars = unlock(100002, 1);
    ASSERT_EQ(code(byStars), 0);
    EXPECT_EQ(byStars["lastUnlockedDinnerMapId"].GetInt(), 100002);

    // The price is the 500 of commodity 6003. One coin less must be refused without taking
    // anything, and exactly 500 must pass and leave 0.
    player().coin = 499;
    EXPECT_EQ(code(unlock(100003, 2)), 10009) << "an unlock that cannot be paid";
    EXPECT_EQ(player().coin, 499);
    player().coin = 500;
    ASSERT_EQ(code(unlock(100003, 2)), 0);
    EXPECT_EQ(player().coin, 0);

    // Map 100003 is open by now, so 100004 is next, and a material record must exist for that map
    // and not for the current one.
    auto material = std::make_unique<ServerPlayerDinnerMapMaterialEntity>();
    material->mapId = 100004;
    material->count = 3;
    db().playerDinnerMapMaterialList.push_back(std::move(material));
    ASSERT_EQ(code(unlock(100004, 3)), 0);
    EXPECT_EQ(db().playerDinnerMapMaterialList.back()->count, 3) << "the materials stay";
    // 100005 would be the next map, so it is the unlock type 4 that gets this refused.
    EXPECT_EQ(code(unlock(100005, 4)), 10009);
}

TEST_F(DinnerHandlersTest, RefusalsLeaveTheDatabaseAndSaveAsBefore)
{
    ASSERT_EQ(code(ask("/dinner/getPlayerDinnerInfo")), 0);
    // Stages 1001 and 1002 are both played first, so the result cases below get past the check for
    // a never played stage and fail for the reason they name. Stage 2001 stays unplayed for the
    // case that needs it.
    ASSERT_EQ(code(play(1001)), 0);
    ASSERT_EQ(code(play(1002)), 0);
    // Saving before the snapshot brings the file in line with the database, so neither has changes
    // pending when the refusals start.
    server->savePlayerData(_now);
    const std::string before = state();
    struct Case {
        const char* name;
        // The request is held as a function so that it is sent inside the loop; a ready answer
        // would have been produced while the table was still being built.
        std::function<rapidjson::Document()> request;
        std::int32_t code;
    };
    const std::vector<Case> cases = {
        { "no stage id", [&] { return ask("/dinner/dinnerStagePlay"); }, 10009 },
        { "unknown stage", [&] { return play(5); }, 10009 },
        { "stage id of another type", [&] { return ask("/dinner/dinnerStagePlay", R"(,"stageId":"1001")"); }, 10009 },
        { "unpaid items",
            [&] { return ask("/dinner/dinnerStagePlay", R"(,"stageId":1001,"useCommodityIdList":[301])"); }, 10009 },
        { "clear never played", [&] { return result(2001, 1, 10); }, 10001 },
        { "negative score", [&] { return result(1001, 1, -5); }, 10009 },
        { "failed play of a stage without challenges", [&] { return result(1002, 0, 10); }, 10009 },
        { "empty match string", [&] { return result(1001, 1, 10, ""); }, 10123 },
        { "skill of a stranger", [&] { return ask("/dinner/dinnerUseSkill", R"(,"quroId":99)"); }, 10001 },
        { "item not held", [&] { return ask("/dinner/dinnerUseCommodity", R"(,"commodityId":301)"); }, 10009 },
        { "free item not free",
            [&] { return ask("/dinner/dinnerUseCommodity", R"(,"commodityId":301,"freeItemFlg":1)"); }, 10040 },
        { "unlock of map 0", [&] { return unlock(0, 1); }, 10009 },
    };
    // The snapshot is not renewed between cases, so a change left by one case fails it and the
    // ones after it; the first name reported is the one to look at.
    for (const Case& c : cases) {
        EXPECT_EQ(code(c.request()), c.code) << c.name;
        // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts.
        EXPECT_TRUE(state() == before) << c.name;
    }
}

TEST_F(DinnerHandlersTest, FixedAnswersAndUsesBeforeTheSetUp)
{
    // Nothing has set the dinner up in this test, so the ranking and the material drop must answer
    // without the player's dinner info.
    rapidjson::Document ranking = ask("/dinner/dinnerStageScoreRanking");
    ASSERT_EQ(code(ranking), 0);
    EXPECT_EQ(ranking["worldRank"].GetInt(), 1);
    rapidjson::Document drop = ask("/dinner/dinnerGetDropGardeningMaterial");
    EXPECT_EQ(drop["dropGardeningMaterialCount"].GetInt(), 0);
    // After the set-up the same request is refused with 10009 because the item is not held.
    EXPECT_EQ(code(ask("/dinner/dinnerUseCommodity", R"(,"commodityId":301)")), 0)
        << "nothing is taken or counted before the set-up";
    EXPECT_EQ(code(ask("/dinner/dinnerBuyCommodity", R"(,"commodityId":301)")), 10001);
    // The skill use empties the player's active skill points even though there is no dinner info
    // to count a challenge for.
    player().activeSkillPoint = 4;
    EXPECT_EQ(code(ask("/dinner/dinnerUseSkill", R"(,"quroId":12)")), 0);
    EXPECT_EQ(player().activeSkillPoint, 0);
}

} // namespace

// The normal stage paths over the sample master data and small tables: a play's start, its
// result, skills, the lotted characters, item payment, free items and the easy-clear campaign.
#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/StageLogic.h"
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using serverfixtures::kWednesdayNoon;

namespace {

// 2024-03-08 12:00:00 in UTC+9, a Friday: the campaign weekend.
constexpr std::int64_t kFridayNoon = kWednesdayNoon + 2 * 86400;

// The tests here drive the stage requests through ask and then compare the answer with the rows
// held in db(). play opens a play and returns its number, result closes that number, and both
// build their JSON members by hand. Refusal checks take databaseText and saveFileBytes before a
// request and compare them after it, so memory and save file are checked separately. Rows added by
// addItem or ownQuro are in memory only until a save, so a test that compares the file saves
// first.
class StageHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    // The coins are set after makePlayer and saved at once, so memory and save file both start
    // from 1000. A failed ASSERT here returns from this helper only, and the calling test still
    // goes on.
    void useSample()
    {
        ASSERT_TRUE(server->loadMasterDataFromString(serverfixtures::readSampleMasterData()));
        makePlayer();
        player().coin = 1000;
        server->savePlayerData(_now);
    }

    // Encodes the whole database with a constant second argument, so two texts differ only when a
    // row has changed. This catches side effects in tables that a test does not name.
    std::string databaseText() { return encodePlayerData(db(), 0); }

    // The members text is pasted behind the stage id, so it must begin with a comma. A play number
    // of 0 is valid, which is why a missing one is reported as -1. The helper expects result code
    // 0, so tests that want a refusal call ask directly.
    std::int64_t play(std::int32_t stageId, const std::string& members = "")
    {
        rapidjson::Document answer = ask("/stagePlay/stagePlay", ",\"stageId\":" + std::to_string(stageId) + members);
        EXPECT_EQ(answer["systemResultCode"].GetInt(), 0);
        return answer.HasMember("stagePlaySeq") ? answer["stagePlaySeq"].GetInt64() : -1;
    }

    // Builds a full result request in which the caller varies only what it tests. The default
    // gimmickCoin is left out when extra names one, so that the member is not sent twice.
    // matchString has no such guard: one given in extra lands behind the default "m".
    static std::string resultMembers(std::int32_t stageId, std::int64_t seq, std::int32_t type, std::int32_t star,
        std::int32_t score, const std::string& extra = "")
    {
        return ",\"stageId\":" + std::to_string(stageId) + ",\"stagePlaySeq\":" + std::to_string(seq)
            + ",\"score\":" + std::to_string(score) + ",\"mnpInfo\":0,\"star\":" + std::to_string(star)
            + ",\"playResultType\":" + std::to_string(type)
            + R"(,"residualMove":0,"tutorialId":10033,"continueCount":0,"activeSkillPoint":3,"eventPoint":0)"
            + R"(,"matchString":"m","skillCoin":0)"
            + (extra.find("gimmickCoin") == std::string::npos ? ",\"gimmickCoin\":0" : "") + extra;
    }

    rapidjson::Document result(std::int32_t stageId, std::int64_t seq, std::int32_t type, std::int32_t star,
        std::int32_t score, const std::string& extra = "")
    {
        return ask("/stagePlay/setPlayStageResult", resultMembers(stageId, seq, type, star, score, extra));
    }

    // Gives the first row of the stage, or null when there is none. The list keeps ownership
    // through its unique_ptr, so the pointer survives growth of the list but not the removal or
    // replacement of the row.
    ServerPlayerStageEntity* stageRow(std::int32_t stageId)
    {
        for (auto& row : db().playerStageList)
            if (row->stageId == stageId)
                return row.get();
        return nullptr;
    }

    // Keeps the order of the answer, so comparing with an expected list also checks the order of
    // the rewards. The answer must hold a rewardList array, so check the result code first where a
    // refusal is possible.
    std::vector<std::pair<std::int32_t, std::int32_t>> rewards(const rapidjson::Document& answer)
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> list;
        for (const auto& entry : answer["rewardList"].GetArray())
            list.emplace_back(entry["commodityId"].GetInt(), entry["amount"].GetInt());
        return list;
    }

    // Appends a row without merging it into an existing one of the same commodity. Since itemCount
    // reads the first match only, adding the same commodity twice would hide the second number.
    void addItem(std::int32_t commodityId, std::int32_t number)
    {
        auto item = std::make_unique<ServerPlayerItemEntity>();
        item->playerId = "PL_1";
        item->commodityId = commodityId;
        item->number = number;
        db().playerItemList.push_back(std::move(item));
    }

    // A missing row and a row with number 0 both give 0, so a check for 0 holds whether a used-up
    // item is deleted or kept.
    std::int32_t itemCount(std::int32_t commodityId)
    {
        for (const auto& item : db().playerItemList)
            if (item->commodityId == commodityId)
                return item->number;
        return 0;
    }

    // The slot goes to myQuroIndex. Slots from 0 upward put the character into the lotted list in
    // slot order, while -1 is used for one that is merely owned.
    void ownQuro(std::int32_t quroId, std::int32_t slot)
    {
        auto quro = std::make_unique<ServerPlayerQuroEntity>();
        quro->playerId = "PL_1";
        quro->quroId = quroId;
        quro->level = 1;
        quro->skillLevel = 1;
        quro->myQuroIndex = slot;
        db().playerQuroList.push_back(std::move(quro));
    }
};

TEST_F(StageHandlersTest, PlayThenFirstClearThenClearAgain)
{
    useSample();
    const std::int64_t first = play(1);
    EXPECT_EQ(first, 0);
    ASSERT_NE(stageRow(1), nullptr);
    EXPECT_EQ(stageRow(1)->star, 0);
    // The test clock counts seconds and the stored date milliseconds, hence the factor of 1000.
    EXPECT_EQ(stageRow(1)->hiScoreDate, static_cast<std::uint64_t>(_now * 1000));

    rapidjson::Document cleared = result(1, first, 1, 2, 1000, R"(,"gimmickCoin":10)");
    ASSERT_EQ(cleared["systemResultCode"].GetInt(), 0);
    // The 10 gimmick coins sent with the result are merged into the stage's own coins, so one
    // entry of 35 comes back instead of two, and 1000 + 35 gives the 1035 below.
    EXPECT_EQ(rewards(cleared), (std::vector<std::pair<std::int32_t, std::int32_t>> { { 511, 35 } }));
    EXPECT_EQ(player().coin, 1035);
    EXPECT_EQ(player().clearedStageId, 1);
    EXPECT_EQ(player().progressStageId, 2);
    EXPECT_EQ(player().activeSkillPoint, 3);
    // The first score of a stage does not count as a high score update, although 1000 is above the
    // empty row. Only the second clear, with 2000 over 1000, sets the flag.
    EXPECT_EQ(cleared["hiScoreUpdateFlg"].GetInt(), 0);
    EXPECT_EQ(cleared["friendList"].Size(), 1u);
    // RapidJSON keeps members in the order they were added, so the one before MemberEnd is the
    // last. Its value must equal the result code, which is expected to close the answer.
    EXPECT_EQ(cleared["systemResultCode"], cleared.MemberEnd()[-1].value);

    // A second result of the same play is refused and changes nothing.
    const std::string afterFirst = databaseText();
    EXPECT_EQ(result(1, first, 1, 3, 5000)["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(databaseText(), afterFirst);

    // Clear again: the star only rises, a higher score sends one gift of 50 coins.
    const std::int64_t second = play(1);
    EXPECT_EQ(second, first + 1);
    // The count is taken just before the second clear, so gifts the player may already hold do not
    // disturb the check for exactly one more.
    const std::size_t giftsBefore = db().playerGiftboxList.size();
    rapidjson::Document again = result(1, second, 1, 1, 2000);
    ASSERT_EQ(again["systemResultCode"].GetInt(), 0);
    // The second result sent one star, below the stored two, while its score was higher: star and
    // score are kept as separate maxima.
    EXPECT_EQ(stageRow(1)->star, 2);
    EXPECT_EQ(stageRow(1)->score, 2000);
    EXPECT_EQ(again["hiScoreUpdateFlg"].GetInt(), 1);
    EXPECT_EQ(rewards(again), (std::vector<std::pair<std::int32_t, std::int32_t>> { { 511, 5 } }));
    ASSERT_EQ(db().playerGiftboxList.size(), giftsBefore + 1);
    EXPECT_EQ(db().playerGiftboxList.back()->commodityId, 511);
    EXPECT_EQ(db().playerGiftboxList.back()->number, 50);
    EXPECT_EQ(db().playerGiftboxList.back()->type, 29);

    // A lower score keeps the stored one and sends nothing; a lost play pays type 20.
    result(1, play(1), 1, 3, 10);
    EXPECT_EQ(stageRow(1)->score, 2000);
    EXPECT_EQ(stageRow(1)->star, 3);
    EXPECT_EQ(db().playerGiftboxList.size(), giftsBefore + 1);
    EXPECT_EQ(
        rewards(result(2, play(2), 0, 0, 10)), (std::vector<std::pair<std::int32_t, std::int32_t>> { { 511, 5 } }));
    // Result type 2 pays nothing at all, unlike type 0 just above, which still pays 5 coins.
    EXPECT_TRUE(rewards(result(2, play(2), 2, 0, 10)).empty());
    // Three clears of stage 1 add one flag in total, and the two plays of stage 2, ended with
    // types 0 and 2, add none.
    EXPECT_EQ(player().totalStageFlagCount, 1);
    EXPECT_EQ(player().totalStageGreatFlagCount, 0);
}

TEST_F(StageHandlersTest, RewardsCapCoinsAndFallBackToStageZero)
{
    // The order of the stage 1 rows matters, because granting runs through them in turn: coins,
    // 701, ruby 512, then clover 101. Stage 2 has no reward row, so it has to use the row of stage
    // 0.
    loadTables(R"("MastMap":[{"mapId":1,"mapType":0},{"mapId":2,"mapType":0}],
        "MastStage":[{"stageId":1,"mapId":1,"quroGroupId":1,"quroTypeCount":0},{"stageId":2,"mapId":1,"quroGroupId":1}],
        "MastStageReward":[{"stageId":0,"commodityId":511,"rewardType":0,"amount":7},
            {"stageId":1,"commodityId":511,"rewardType":0,"amount":300},
            {"stageId":1,"commodityId":701,"rewardType":0,"amount":2},
            {"stageId":1,"commodityId":512,"rewardType":0,"amount":5},
            {"stageId":1,"commodityId":101,"rewardType":0,"amount":3}])");
    makePlayer();
    setNow(_now);
    StageLogic& stages = server->getStageLogic();
    // Two keys for map 2 are already held, so the reward of two more from commodity 701 would make
    // four and reach the limit checked below.
    for (int i = 0; i < 2; ++i) {
        auto key = std::make_unique<ServerPlayerMapUnlockKeyEntity>();
        key->mapId = 2;
        db().playerMapUnlockKeyList.push_back(std::move(key));
    }
    const std::int32_t coin = player().coin;
    const std::int32_t clover = player().clover;
    // The 500 and 300 passed in and the 300 of the table row come to 1100, which is cut to 999
    // both in the list and in the coins granted.
    const std::vector<StageReward> list = stages.makeStageRewardList(1, 500, 0, 300, 1);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].amount, 999);
    EXPECT_EQ(player().coin, coin + 999);
    // Two held keys and two rewarded ones end as three, so the surplus key is dropped.
    EXPECT_EQ(db().playerMapUnlockKeyList.size(), 3u);
    // The ruby reward stops the granting: the clover behind it is listed, not granted.
    EXPECT_EQ(player().clover, clover);
    EXPECT_EQ(list[3].commodityId, 101);

    const std::vector<StageReward> fallback = stages.makeStageRewardList(2, 0, 0, 0, 1);
    ASSERT_EQ(fallback.size(), 1u);
    // The entry carries the stage that was asked for, not the 0 of the row it was taken from.
    EXPECT_EQ(fallback[0].stageId, 2);
    EXPECT_EQ(fallback[0].amount, 7);
    // No row has reward kind -1, not even under stage 0, so the fallback gives an empty list as
    // well.
    EXPECT_TRUE(stages.makeStageRewardList(2, 0, -1, 0, 1).empty());
}

// Each stage of the sample data, normal or event, in every language's file, pays its coins on a
// first clear, on a clear again and on a lost play, the kinds the stage result hands out: a row of
// any other kind is never paid, and the result's coin line stands empty.
TEST_F(StageHandlersTest, EverySampleStagePaysCoinsForEachKindOfResult)
{
    for (const char* language : { "JP", "EN", "ZHTW" }) {
        std::ifstream file(std::string(ZQ2_CONTENT_DIR) + "/masterData/quroquroMaster" + language + ".json");
        std::stringstream text;
        text << file.rdbuf();
        ASSERT_TRUE(server->loadMasterDataFromString(text.str())) << language;
        makePlayer();
        setNow(_now);
        StageLogic& stages = server->getStageLogic();
        const ServerMasterTables& tables = server->getMasterData().getTables();
        // A coin entry with amount 0 counts as not paid, so a row that is present but worth
        // nothing fails the test too.
        const auto paysCoins = [](const std::vector<StageReward>& rewards) {
            return std::any_of(rewards.begin(), rewards.end(),
                [](const StageReward& reward) { return reward.commodityId == 511 && reward.amount > 0; });
        };
        // Both coin arguments in the calls below are 0, so coins can come only from the master
        // data and not from the play.
        for (const std::int32_t kind : { 0, 10, 20 }) {
            for (const auto& [stageId, stage] : tables.stageMasts)
                EXPECT_TRUE(paysCoins(stages.makeStageRewardList(stageId, 0, kind, 0, stage->mapId)))
                    << language << " stage " << stageId << " result kind " << kind;
            for (const auto& [stageId, stage] : tables.eventStageMasts)
                EXPECT_TRUE(paysCoins(stages.makeEventStageRewardList(stageId, 0, kind, 0, stage->mapId)))
                    << language << " event stage " << stageId << " result kind " << kind;
        }
    }
}

TEST_F(StageHandlersTest, LottedListFollowsRulesPairsAndSetCharacters)
{
    const std::string tables = R"("MastMap":[{"mapId":1,"mapType":0}],
        "MastQuro":[{"quroId":1},{"quroId":2},{"quroId":3},{"quroId":4},{"quroId":5,"deliverDate":99999999999999}],
        "MastQuroGroup":[{"quroGroupId":1,"quroId":1,"quroWeight":10},{"quroGroupId":1,"quroId":2,"quroWeight":10},
            {"quroGroupId":1,"quroId":3,"quroWeight":10},{"quroGroupId":1,"quroId":4,"quroWeight":10},
            {"quroGroupId":1,"quroId":5,"quroWeight":10}],
        "MastBadQuroParing":[{"quroId":1,"badParingQuroId":2}],
        "MastStage":[{"stageId":1,"mapId":1,"quroGroupId":1,"quroTypeCount":2},
            {"stageId":2,"mapId":1,"quroGroupId":1,"quroTypeCount":2},
            {"stageId":3,"mapId":1,"quroGroupId":1,"quroTypeCount":3}],
        "MastStageRuleChange":[{"stageId":2,"ruleChangeType":1,"ruleChangeId":1,"ruleChangeLevel":1},
            {"stageId":2,"ruleChangeType":1,"ruleChangeId":2,"ruleChangeLevel":1},
            {"stageId":3,"ruleChangeType":2,"ruleChangeId":1,"ruleChangeLevel":1},
            {"stageId":3,"ruleChangeType":2,"ruleChangeId":1,"ruleChangeLevel":1}],
        "MastStageMission":[{"stageId":3,"gimmickId":11}])";
    loadTables(tables);
    makePlayer();
    setNow(_now);
    StageLogic& stages = server->getStageLogic();
    // Both calls come before this test gives the player a character. Stage 9 is not in the tables,
    // and it gives an empty list instead of an error.
    EXPECT_TRUE(stages.lotStageQuroList(2, false).empty());
    EXPECT_TRUE(stages.lotStageQuroList(9, false).empty());

    // Character 1 is set: its bad pair 2 and the undelivered 5 never join it.
    ownQuro(1, 0);
    // The draw is random, so one round proves little. If character 2 could join 3 and 4 with equal
    // weight, a round would miss it two times in three, and twenty rounds in a row only about
    // three times in ten thousand.
    for (int round = 0; round < 20; ++round) {
        const std::vector<std::int32_t> list = stages.lotStageQuroList(1, false);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0], 1);
        EXPECT_TRUE(list[1] == 3 || list[1] == 4) << list[1];
    }
    // Stage 3: 3 + one rule change (the repeated row counts once) + one super-piece mission = 5,
    // of which 1 is set; only 3 and 4 pass the first pass, then 2 comes from the second pass.
    const std::vector<std::int32_t> wide = stages.lotStageQuroList(3, false);
    // Five are wanted but only four characters are delivered, so the list stays short. The second
    // pass lifts the bad pair rule for character 2, but not the delivery date for character 5.
    EXPECT_EQ(wide.size(), 4u);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), 5), 0);

    ownQuro(3, 1);
    ownQuro(4, 2);
    // Three set characters exceed the stage's count of 2, yet none is cut off. Nothing is left to
    // draw, so the exact list can be compared.
    EXPECT_EQ(stages.lotStageQuroList(1, false), (std::vector<std::int32_t> { 1, 3, 4 }));
}

TEST_F(StageHandlersTest, ItemsAreUsedBeforeBoughtAndUnpaidPlaysChangeNothing)
{
    useSample();
    addItem(301, 1);
    server->savePlayerData(_now);
    // One 301 is held and two are asked for: the first comes from the stock, the second is bought
    // for 500 coins, which leaves 500 of the 1000.
    EXPECT_EQ(play(1, R"(,"useCommodityIdList":[301,301])"), 0);
    EXPECT_EQ(itemCount(301), 0);
    EXPECT_EQ(player().coin, 500);

    struct Case {
        const char* members;
        std::int32_t code;
    };
    const Case cases[] = {
        { R"(,"useCommodityIdList":[303])", 10009 }, // 1000 coins, 500 held
        { R"(,"useCommodityIdList":[501])", 10009 }, // coin is no item
        { R"(,"movieCommodityIdList":[511])", 10009 },
        { R"(,"useCommodityIdList":"301")", 10009 },
        { R"(,"freeUseCommodityIdList":[302])", 10040 },
    };
    // Taken after the paid play, so each refused request below has to leave the 500 coins, the
    // item rows and the file exactly as they are here.
    const std::string arrived = databaseText();
    const std::string saved = saveFileBytes();
    for (const Case& c : cases) {
        rapidjson::Document answer = ask("/stagePlay/stagePlay", std::string(R"(,"stageId":1)") + c.members);
        EXPECT_EQ(answer["systemResultCode"].GetInt(), c.code) << c.members;
        EXPECT_EQ(databaseText(), arrived) << c.members;
        EXPECT_EQ(saveFileBytes(), saved) << c.members;
    }
    EXPECT_EQ(ask("/stagePlay/stagePlay", "")["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(ask("/stagePlay/stagePlay", R"(,"stageId":77)")["systemResultCode"].GetInt(), 10009);

    // A free item until this very millisecond still passes and is recorded for the play.
    auto status = std::make_unique<ServerPlayerSpecialStatusInfoEntity>();
    // This row is what makes 302 free. The same request without it was refused with 10040 in the
    // cases above.
    status->statusType = 1;
    status->extraId = 302;
    status->expireDate = static_cast<std::uint64_t>(_now * 1000);
    db().playerSpecialStatusInfoList.push_back(std::move(status));
    const std::int64_t freeSeq = play(1, R"(,"freeUseCommodityIdList":[302])");
    // The free item is tied to the number of one play, so the play before it must not report it.
    EXPECT_TRUE(server->getStageLogic().isFreeItemOfPlay(302, freeSeq, false));
    EXPECT_FALSE(server->getStageLogic().isFreeItemOfPlay(302, freeSeq - 1, false));
}

TEST_F(StageHandlersTest, ResultChecksRefuseAndLeaveNothing)
{
    useSample();
    // One play serves all the cases below. A refused result must not use up its number, or the
    // later cases would be refused for the wrong reason.
    const std::int64_t seq = play(1);
    const std::string arrived = databaseText();
    const std::string saved = saveFileBytes();
    struct Case {
        std::int32_t type;
        std::int32_t star;
        std::int32_t score;
        const char* extra;
        std::int32_t code;
    };
    const Case cases[] = {
        { 1, 4, 100, "", 10121 }, // the stage's own row counts: star 0
        { 1, 0, 100, "", 10009 },
        { 1, 6, 100, "", 10009 },
        { 1, 3, -1, "", 10009 },
        { 1, 3, 100, R"(,"gimmickCoin":-5)", 10009 },
        { 1, 3, 100, R"(,"playGimmickList":[{"gimmickId":1,"quroId":1,"count":-2}])", 10009 },
        { 1, 3, 100, R"(,"matchString":"")", 10123 },
    };
    for (const Case& c : cases) {
        // A later "matchString" member is not read: build the request with the empty one in place.
        std::string members = resultMembers(1, seq, c.type, c.star, c.score, c.extra);
        // The 17 characters are the length of "matchString":"m" with its quotes. The replaced
        // member stands before the one from extra, so the empty text is the one that is read.
        if (std::string(c.extra).find("matchString") != std::string::npos)
            members.replace(members.find(R"("matchString":"m")"), 17, R"("matchString":"")");
        rapidjson::Document answer = ask("/stagePlay/setPlayStageResult", members);
        EXPECT_EQ(answer["systemResultCode"].GetInt(), c.code) << c.type << " " << c.star << " " << c.extra;
        EXPECT_EQ(databaseText(), arrived);
        EXPECT_EQ(saveFileBytes(), saved);
    }
    EXPECT_EQ(ask("/stagePlay/setPlayStageResult", R"(,"stageId":99)")["systemResultCode"].GetInt(), 10009);

    // Great check: every stage of the map needs three stars, its own row included.
    for (auto& [id, stage] : server->getMasterData().getTables().stageMasts) {
        auto row = std::make_unique<ServerPlayerStageEntity>();
        row->stageId = id;
        row->star = id == 1 ? 0 : 3;
        // Stage 1 already has its row from the play above, so the new one is dropped and the
        // stored star stays 0.
        if (!stageRow(id))
            db().playerStageList.push_back(std::move(row));
    }
    // Two stages now fall short, stage 1 with 0 stars and stage 5 with 2, and both are raised to 3
    // before the second try.
    stageRow(5)->star = 2;
    server->savePlayerData(_now);
    const std::int64_t great = play(1);
    EXPECT_EQ(result(1, great, 1, 4, 100)["systemResultCode"].GetInt(), 10121);
    stageRow(5)->star = 3;
    stageRow(1)->star = 3;
    // The same play number passes once the stars are there, so the refusal just above left the
    // play open.
    EXPECT_EQ(result(1, great, 1, 4, 100)["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(player().totalStageGreatFlagCount, 1);
}

TEST_F(StageHandlersTest, SkillNeedsAnOwnedCharacter)
{
    useSample();
    player().activeSkillPoint = 7;
    server->savePlayerData(_now);
    EXPECT_EQ(ask("/stagePlay/useSkill", R"(,"quroId":1)")["systemResultCode"].GetInt(), 10001);
    EXPECT_EQ(player().activeSkillPoint, 7);
    EXPECT_EQ(ask("/stagePlay/useSkill", "")["systemResultCode"].GetInt(), 10009);
    // Slot -1 shows that owning the character is enough; it need not be set for play.
    ownQuro(1, -1);
    EXPECT_EQ(ask("/stagePlay/useSkill", R"(,"quroId":1)")["systemResultCode"].GetInt(), 0);
    // A successful use empties the whole stock of points, from 7 to 0, while the refusals before
    // it took nothing.
    EXPECT_EQ(player().activeSkillPoint, 0);
}

TEST_F(StageHandlersTest, CampaignStartsAtFiveAndCountsFirstClears)
{
    // The clock is moved before useSample so that the player is made and saved at the campaign
    // time already.
    setNow(kFridayNoon);
    useSample();
    rapidjson::Document start = ask("/stagePlay/stagePlay", R"(,"stageId":1,"serialClearCount":0)");
    ASSERT_EQ(start["systemResultCode"].GetInt(), 0);
    ASSERT_TRUE(start.HasMember("eventList"));
    // The play's own list stays first: the router filters it in place.
    EXPECT_EQ(serverfixtures::memberNames(start).front(), "eventList");
    // Returns -100 when the answer has no cp001 entry, a value no check expects, so a missing
    // entry fails the comparison instead of passing for a count.
    const auto campaignPoint = [](const rapidjson::Document& answer) {
        for (const auto& entry : answer["eventList"].GetArray())
            if (std::string(entry["eventId"].GetString()) == "cp001")
                return entry["point"].GetInt();
        return -100;
    };
    EXPECT_EQ(campaignPoint(start), 5);
    ASSERT_EQ(db().playerEventSerialClearCountList.size(), 1u);
    // This reference is used again after the result request, so it relies on the result changing
    // the row in place. The checks further down read the list anew.
    const auto& record = *db().playerEventSerialClearCountList[0];
    EXPECT_EQ(record.serialClearCount, 5);
    EXPECT_EQ(record.continueBonusStatus, 1);
    const std::int64_t seq = start["stagePlaySeq"].GetInt64();
    // The cache holds the number of the open campaign play, and -1 when there is none. The result
    // needs this link to know that a clear counts for the campaign.
    EXPECT_EQ(db().playerEventSerialClearStagePlayStatusCache, seq);

    rapidjson::Document cleared = result(1, seq, 1, 3, 100);
    ASSERT_EQ(cleared["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(record.serialClearCount, 6);
    EXPECT_EQ(campaignPoint(cleared), 6);
    EXPECT_EQ(db().playerEventSerialClearStagePlayStatusCache, -1);

    // A count other than the record's is refused; a failed campaign play resets the count.
    EXPECT_EQ(ask("/stagePlay/stagePlay", R"(,"stageId":2,"serialClearCount":5)")["systemResultCode"].GetInt(), 15001);
    // The record stands at 6 after the clear, from 5 + 1, so only 6 is accepted here. The loss
    // then moves that 6 to preSerialClearCount and sets the bonus status from 1 to 2.
    const std::int64_t lost = play(2, R"(,"serialClearCount":6)");
    ASSERT_EQ(result(2, lost, 2, 0, 0)["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(db().playerEventSerialClearCountList[0]->serialClearCount, 0);
    EXPECT_EQ(db().playerEventSerialClearCountList[0]->preSerialClearCount, 6);
    EXPECT_EQ(db().playerEventSerialClearCountList[0]->continueBonusStatus, 2);

    // Not taking part, or a Wednesday: no campaign play.
    rapidjson::Document away = ask("/stagePlay/stagePlay", R"(,"stageId":3,"serialClearCount":-1)");
    EXPECT_EQ(away["eventItemList"].Size(), 0u);
    EXPECT_EQ(db().playerEventSerialClearStagePlayStatusCache, -1);
    // The clock goes back two days. The count sent, 0, matches the record, so the weekday alone
    // keeps this play out of the campaign.
    setNow(kWednesdayNoon);
    rapidjson::Document weekday = ask("/stagePlay/stagePlay", R"(,"stageId":4,"serialClearCount":0)");
    EXPECT_EQ(weekday["eventItemList"].Size(), 0u);
    EXPECT_EQ(db().playerEventSerialClearStagePlayStatusCache, -1);
    EXPECT_EQ(db().playerEventSerialClearCountList[0]->serialClearCount, 0);
}

TEST_F(StageHandlersTest, ContinueBonusIsOfferedAfterALostCampaignPlay)
{
    setNow(kFridayNoon);
    useSample();
    // No campaign play has been made yet, so there is no record to offer a bonus on.
    EXPECT_EQ(ask("/commodity/buyEventContinueBonus")["systemResultCode"].GetInt(), 10001);
    // The request carries no serialClearCount, and the play still joins the campaign; only an
    // explicit -1 stays out.
    const std::int64_t seq = play(1);
    // Result type 3 counts as a loss for the campaign just as type 2 does, and opens the bonus
    // offer with status 2.
    ASSERT_EQ(result(1, seq, 3, 0, 0)["systemResultCode"].GetInt(), 0);
    auto& record = *db().playerEventSerialClearCountList[0];
    EXPECT_EQ(record.continueBonusStatus, 2);
    server->savePlayerData(_now);
    // The sample data sells no commodity 4000: the bonus cannot be paid and nothing changes.
    EXPECT_EQ(ask("/commodity/buyEventContinueBonus", R"(,"buyStatus":1)")["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(db().playerEventSerialClearCountList[0]->continueBonusStatus, 2);
    // Declining needs no commodity, so it succeeds where buying failed. Status 4 closes the offer,
    // and the next request gets 15002.
    rapidjson::Document declined = ask("/commodity/buyEventContinueBonus", R"(,"buyStatus":0)");
    ASSERT_EQ(declined["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(declined["continueBonusStatus"].GetInt(), 4);
    EXPECT_EQ(ask("/commodity/buyEventContinueBonus")["systemResultCode"].GetInt(), 15002);
    setNow(kWednesdayNoon);
    // The record is still closed, yet the code is now 10902 and not 15002: the campaign time is
    // checked before the bonus status.
    EXPECT_EQ(ask("/commodity/buyEventContinueBonus")["systemResultCode"].GetInt(), 10902);
}

TEST_F(StageHandlersTest, PlayAnswerCarriesItsMembersInOrder)
{
    useSample();
    // A character set in slot 0 has a fixed place at the front of lottedList, which makes the
    // first entry predictable although the rest is drawn.
    ownQuro(2, 0);
    rapidjson::Document answer = ask("/stagePlay/stagePlay", R"(,"stageId":1)");
    const std::vector<std::string> head { "dinnerTicketCnt", "nextDinnerTicketRecoveryDt", "stagePlaySeq", "itemData",
        "lottedList", "clover", "nextCloverRecoveryTime", "adjustStatus", "keepData", "gardeningMaterialDropTapCount",
        "eventItemList", "systemResultCode" };
    std::vector<std::string> names;
    for (const auto& member : answer.GetObject())
        names.emplace_back(member.name.GetString());
    // Only the leading members are compared, so more may follow. The min keeps a shorter answer
    // from being padded with empty names.
    names.resize(std::min(names.size(), head.size()));
    EXPECT_EQ(names, head);
    EXPECT_STREQ(answer["keepData"].GetString(), "pliwcpizFzndcbPkmqBuqd");
    ASSERT_EQ(answer["lottedList"].Size(), 3u);
    EXPECT_EQ(answer["lottedList"][0].GetInt(), 2);
}

} // namespace

namespace {

TEST_F(StageHandlersTest, ResultAnswersTheTrialRows)
{
    useSample();
    auto addTrial = [&](std::int32_t no, std::int32_t stageId, std::int32_t star) {
        auto row = std::make_unique<ServerPlayerTrialStageInfoEntity>();
        row->stageNo = no;
        row->stageId = stageId;
        row->star = star;
        db().playerTrialStageInfoList.push_back(std::move(row));
    };
    // The row with stageNo 0 is a header: its stageId 2 comes back as trialMapId. Only rows 1 and
    // 2 form the stageList, so stage 14 is at index 1.
    addTrial(0, 2, 0);
    addTrial(1, 13, 2);
    addTrial(2, 14, 0);
    // The cleared stage 1 is not one of the trial stages, so the trial rows are answered with a
    // normal result too.
    rapidjson::Document answer = result(1, play(1), 1, 3, 100);
    ASSERT_EQ(answer["systemResultCode"].GetInt(), 0);
    const auto& trial = answer["trialStageInfoList"];
    ASSERT_EQ(trial.Size(), 1u);
    EXPECT_EQ(trial[0]["trialMapId"].GetInt(), 2);
    // Map 2 is not in the sample data: the trial is not open, so no skip ticket.
    EXPECT_EQ(trial[0]["skipTicketFlag"].GetInt(), 0);
    ASSERT_EQ(trial[0]["stageList"].Size(), 2u);
    EXPECT_EQ(trial[0]["stageList"][1]["stageId"].GetInt(), 14);
}

} // namespace

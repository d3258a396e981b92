// The trial stage paths over the sample master data with two more maps: the rows' rebuild, the
// order of stages, continues, the trial's close and the refusals that leave nothing.
#include "game/server/logic/TrialStageLogic.h"
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

#include <array>
#include <functional>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

// Builds master data in which the trial's stages are known in advance and gives short helpers for
// the play and result requests. The trial belongs to the map after the last unlocked one, so a
// test picks its trial through lastUnlockedNormalMapId: 2 gives map 3, 3 gives map 4.
class TrialStageHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    // Map 3 has stages 31-34, 32 a boss; map 4 has two stages only.
    void useTrialMaps(std::int32_t lastUnlockedMap = 2)
    {
        rapidjson::Document master;
        master.Parse(serverfixtures::readSampleMasterData().c_str());
        ASSERT_TRUE(master.IsObject());
        auto& tables = master["masterData"];
        // Rows copied or added below must take their memory from the document that will own them.
        auto& allocator = master.GetAllocator();
        // The sample's first map only; the maps past it are these.
        auto& sampleStages = tables["MastStage"];
        // Erase returns the element after the removed one, so the iterator steps forward only when
        // a row is kept. End() is read again each time because the array shrinks.
        for (auto it = sampleStages.Begin(); it != sampleStages.End();)
            it = (*it)["mapId"].GetInt() == 1 ? it + 1 : sampleStages.Erase(it);
        for (std::int32_t mapId : { 2, 3, 4 }) {
            // A deep copy of the sample's first row, so every other column keeps a valid value;
            // PushBack then moves it into the table.
            rapidjson::Value map(tables["MastMap"][0], allocator);
            map["mapId"] = mapId;
            tables["MastMap"].PushBack(map, allocator);
        }
        for (std::int32_t stageId : { 31, 32, 33, 34, 41, 42 }) {
            rapidjson::Value stage(tables["MastStage"][0], allocator);
            stage["stageId"] = stageId;
            // The tens digit is the map: 31 / 10 = 3 and 42 / 10 = 4.
            stage["mapId"] = stageId / 10;
            tables["MastStage"].PushBack(stage, allocator);
        }
        rapidjson::Value boss(tables["MastStageMission"][0], allocator);
        boss["stageId"] = 32;
        boss["gimmickId"] = 99999;
        tables["MastStageMission"].PushBack(boss, allocator);
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        master.Accept(writer);
        // A failed ASSERT leaves only this helper; the calling test would run on without its
        // player.
        ASSERT_TRUE(server->loadMasterDataFromString(text.GetString()));
        makePlayer();
        player().lastUnlockedNormalMapId = lastUnlockedMap;
        player().progressStageId = 5;
        player().coin = 1000;
        server->savePlayerData(_now);
    }

    // Each entry is stageNo, stageId, star and playCount. In row 0, the header, stageId holds the
    // trial's map id.
    std::vector<std::array<std::int32_t, 4>> rows()
    {
        std::vector<std::array<std::int32_t, 4>> out;
        for (const auto& row : db().playerTrialStageInfoList)
            out.push_back({ row->stageNo, row->stageId, row->star, row->playCount });
        return out;
    }

    // The extra text has to begin with its own comma.
    rapidjson::Document play(std::int32_t stageId, const std::string& extra = "")
    {
        return ask("/stagePlay/trialStagePlay", ",\"stageId\":" + std::to_string(stageId) + extra);
    }

    // Type 1 reports a clear and 0 a lost play. Passing extra replaces the default matchString, so
    // a caller that gives its own must include one.
    rapidjson::Document result(std::int32_t stageId, std::int32_t type, std::int32_t star, std::int32_t continues = 0,
        const std::string& extra = R"(,"matchString":"m")")
    {
        // gimmickCoin is added as 0 only when extra does not name it; otherwise the body would
        // hold the key twice.
        return ask("/stagePlay/trialStagePlayResult",
            ",\"stageId\":" + std::to_string(stageId) + ",\"playResultType\":" + std::to_string(type)
                + ",\"star\":" + std::to_string(star) + ",\"continueCount\":" + std::to_string(continues)
                + R"(,"activeSkillPoint":2,"skillCoin":0)"
                + (extra.find("gimmickCoin") == std::string::npos ? ",\"gimmickCoin\":0" : "") + extra);
    }

    // The whole database as text, so one comparison shows whether a request changed any encoded
    // value.
    std::string databaseText() { return encodePlayerData(db(), 0); }

    static std::int32_t code(const rapidjson::Document& answer) { return answer["systemResultCode"].GetInt(); }
};

TEST_F(TrialStageHandlersTest, ResetBuildsRetargetsAndDeletesTheRows)
{
    useTrialMaps();
    TrialStageLogic& trials = server->getTrialStageLogic();
    // True means that the rows changed, so the second call, with nothing left to do, gives false.
    ASSERT_TRUE(trials.resetTrialStages());
    using Rows = std::vector<std::array<std::int32_t, 4>>;
    // Map 3 is the header's id, and boss stage 32 is passed over, which leaves 31, 33 and 34.
    EXPECT_EQ(rows(), (Rows { { 0, 3, 0, 0 }, { 1, 31, 0, 0 }, { 2, 33, 0, 0 }, { 3, 34, 0, 0 } }));
    EXPECT_FALSE(trials.resetTrialStages());

    // A map with fewer than three stages keeps the old rows.
    db().playerTrialStageInfoList[1]->star = 2;
    player().lastUnlockedNormalMapId = 3;
    EXPECT_FALSE(trials.resetTrialStages());
    EXPECT_EQ(rows()[1][2], 2);

    // A boss stage in progress closes the trial: the rows go.
    player().progressStageId = 32;
    EXPECT_TRUE(trials.resetTrialStages());
    EXPECT_TRUE(rows().empty());

    // Fewer than three candidates: a lone header, reported unchanged.
    player().progressStageId = 5;
    EXPECT_FALSE(trials.resetTrialStages());
    EXPECT_EQ(rows(), (Rows { { 0, 4, 0, 0 } }));
    // Stage 41 exists in the master data but has no trial row, and the play is refused for that.
    EXPECT_EQ(code(play(41)), 12012);
}

TEST_F(TrialStageHandlersTest, RowsAreRetargetedOnANewMap)
{
    useTrialMaps(3);
    TrialStageLogic& trials = server->getTrialStageLogic();
    auto add = [&](std::int32_t no, std::int32_t stageId, std::int32_t star) {
        auto row = std::make_unique<ServerPlayerTrialStageInfoEntity>();
        row->stageNo = no;
        row->stageId = stageId;
        row->star = star;
        row->playCount = 3;
        db().playerTrialStageInfoList.push_back(std::move(row));
    };
    // These rows belong to a finished map 2 trial, with stars and play counts that must not pass
    // over to map 3.
    add(0, 2, 1);
    add(1, 21, 3);
    add(2, 22, 1);
    add(3, 23, 0);
    player().lastUnlockedNormalMapId = 2;
    ASSERT_TRUE(trials.resetTrialStages());
    using Rows = std::vector<std::array<std::int32_t, 4>>;
    // The result equals a fresh build: ids point to map 3 while stars and play counts, the
    // header's too, are back to 0.
    EXPECT_EQ(rows(), (Rows { { 0, 3, 0, 0 }, { 1, 31, 0, 0 }, { 2, 33, 0, 0 }, { 3, 34, 0, 0 } }));
}

TEST_F(TrialStageHandlersTest, PlayerDataAnswersAndResetsTheTrial)
{
    useTrialMaps();
    // No reset is called before this; the request itself builds the rows.
    rapidjson::Document answer = ask("/player/getPlayerAllData");
    ASSERT_TRUE(answer.HasMember("trialStageInfoList"));
    {
        const auto& trial = answer["trialStageInfoList"];
        ASSERT_EQ(trial.Size(), 1u);
        EXPECT_EQ(trial[0]["trialMapId"].GetInt(), 3);
        EXPECT_EQ(trial[0]["stageList"].Size(), 3u);
    }
    // The header and three stages; the answer's stageList above leaves the header out.
    EXPECT_EQ(rows().size(), 4u);
    // A player on map 1 has no trial: the play is refused and the rows go.
    player().lastUnlockedNormalMapId = 1;
    EXPECT_EQ(code(play(31)), 12011);
    EXPECT_TRUE(server->getTrialStageLogic().resetTrialStages());
    EXPECT_TRUE(rows().empty());
}

TEST_F(TrialStageHandlersTest, StagesOpenInOrderAndTheThirdClosesTheTrial)
{
    useTrialMaps();
    server->getTrialStageLogic().resetTrialStages();
    server->savePlayerData(_now);
    // Stages 33 and 34 have rows but wait for the ones before them, which gives 12016; 99 has no
    // row and gives 12012.
    EXPECT_EQ(code(play(33)), 12016);
    EXPECT_EQ(code(play(34)), 12016);
    EXPECT_EQ(code(play(99)), 12012);

    for (std::int32_t stageId : { 31, 33, 34 }) {
        rapidjson::Document started = play(stageId);
        ASSERT_EQ(code(started), 0) << stageId;
        EXPECT_EQ(started["keepData"].GetString(), std::string("pliwcpizFzndcbPkmqBuqd"));
        rapidjson::Document cleared = result(stageId, 1, 3);
        ASSERT_EQ(code(cleared), 0) << stageId;
        // A cleared stage can't be played again while the trial goes on, nor after its last stage.
        EXPECT_EQ(code(play(stageId)), 12013);
        // The 2 is the activeSkillPoint that the result helper sends.
        EXPECT_EQ(player().activeSkillPoint, 2);
        // Only the third clear closes the trial: the answer then names no map and sets the skip
        // ticket flag.
        if (stageId == 34) {
            EXPECT_EQ(cleared["trialStageInfoList"][0]["trialMapId"].GetInt(), 0);
            EXPECT_EQ(cleared["trialStageInfoList"][0]["skipTicketFlag"].GetInt(), 1);
        }
    }
    using Rows = std::vector<std::array<std::int32_t, 4>>;
    // The rows stay after the close; it is the header's playCount of 1 that differs from an open
    // trial.
    EXPECT_EQ(rows(), (Rows { { 0, 3, 0, 1 }, { 1, 31, 3, 2 }, { 2, 33, 3, 2 }, { 3, 34, 3, 2 } }));
}

TEST_F(TrialStageHandlersTest, FailedPlaysRaiseTheNextContinueUpToTen)
{
    useTrialMaps();
    server->getTrialStageLogic().resetTrialStages();
    server->savePlayerData(_now);
    // Commodity 201 gives 5 moves; each lost play adds its continues, up to 10.
    for (std::int32_t expected : { 5, 7, 9, 10 }) {
        rapidjson::Document started = play(31);
        ASSERT_EQ(code(started), 0);
        EXPECT_EQ(started["nextContinueMove"].GetInt(), expected);
        ASSERT_EQ(code(result(31, 0, 0, 2)), 0);
    }
    // Four lost plays with 2 continues each; the stored value is the plain sum, and the limit
    // applies to the moves offered.
    EXPECT_EQ(db().playerTrialStageInfoList[1]->continueCount, 8);
}

TEST_F(TrialStageHandlersTest, RefusalsLeaveTheDatabaseAsBefore)
{
    useTrialMaps();
    server->getTrialStageLogic().resetTrialStages();
    auto item = std::make_unique<ServerPlayerItemEntity>();
    item->playerId = "PL_1";
    item->commodityId = 301;
    item->number = 1;
    db().playerItemList.push_back(std::move(item));
    // Without coins the five 302 items in the second case can't be paid for.
    player().coin = 0;
    server->savePlayerData(_now);
    // Taken after the whole setup, since every refusal below is compared with this state.
    const std::string before = databaseText();
    struct Case {
        const char* name;
        // Kept as a function so that the request runs inside the loop, between the comparisons,
        // and not while the list is built.
        std::function<rapidjson::Document()> request;
        std::int32_t code;
    };
    const std::vector<Case> cases = {
        { "movie items", [&] { return play(31, R"(,"useCommodityIdList":[301],"movieCommodityIdList":[301])"); },
            10009 },
        { "unpaid items", [&] { return play(31, R"(,"useCommodityIdList":[302,302,302,302,302])"); }, 10009 },
        { "not an item", [&] { return play(31, R"(,"useCommodityIdList":[511])"); }, 10009 },
        { "missing stage", [&] { return ask("/stagePlay/trialStagePlay"); }, 10009 },
        { "result without a play", [&] { return result(31, 1, 3); }, 10009 },
        { "skill of a stranger", [&] { return ask("/stagePlay/trialStageUseSkill", R"(,"quroId":999)"); }, 10001 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(code(c.request()), c.code) << c.name;
        EXPECT_EQ(databaseText(), before) << c.name;
    }

    // An accepted play is needed first; without one these results would be refused for that reason
    // and their own checks would not be reached.
    ASSERT_EQ(code(play(31)), 0);
    // The play changed the database, so the results need a new text to compare with.
    const std::string played = databaseText();
    const std::vector<Case> results = {
        { "star 6", [&] { return result(31, 1, 6); }, 10009 },
        { "clear without star", [&] { return result(31, 1, 0); }, 10009 },
        { "negative continues", [&] { return result(31, 0, 0, -1); }, 10009 },
        { "negative coin", [&] { return result(31, 0, 0, 0, R"(,"matchString":"m","gimmickCoin":-5)"); }, 10009 },
        { "empty match", [&] { return result(31, 1, 3, 0, R"(,"matchString":"")"); }, 10123 },
    };
    for (const Case& c : results) {
        EXPECT_EQ(code(c.request()), c.code) << c.name;
        EXPECT_EQ(databaseText(), played) << c.name;
    }
    // The five refusals did not use up the play: its proper result is still accepted.
    ASSERT_EQ(code(result(31, 1, 3)), 0);
    // One result per play.
    const std::string closed = databaseText();
    // Stage 33 is next in order, but the only play was closed by the result for 31.
    EXPECT_EQ(code(result(33, 1, 3)), 10009);
    EXPECT_EQ(databaseText(), closed);
}

TEST_F(TrialStageHandlersTest, MapUnlockOpensTheTrialOfTheNextMap)
{
    // Map 1 is the last one open here, so there is no trial until the request unlocks map 2.
    useTrialMaps(1);
    rapidjson::Document answer = ask("/mapUnlock/mapUnlock", R"(,"mapId":2,"unlockType":1)");
    ASSERT_EQ(code(answer), 0);
    const auto& trial = answer["trialStageInfoList"];
    ASSERT_EQ(trial.Size(), 1u);
    EXPECT_EQ(trial[0]["trialMapId"].GetInt(), 3);
    ASSERT_EQ(trial[0]["stageList"].Size(), 3u);
    // The third stage is 34 and not 33, because boss stage 32 is left out.
    EXPECT_EQ(trial[0]["stageList"][2]["stageId"].GetInt(), 34);
}

} // namespace

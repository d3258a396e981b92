// One stage through the API: log-in, player data, stage play, an item use and the result. Run live
// against the embedded server on the sample master data, and replayed from the recorded
// transcript of such a run, checking the client state after each answer both times.
//
// ZQ2_RECORD_TRANSCRIPT=<file> makes the live run write the transcript it saw.
#include "tests/game/api/ApiClientFixture.h"

#include "engine/core/CCAtomicFile.h"
#include "game/api/GameData.h"
#include "game/api/GardeningInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <cstdlib>

namespace {

using apiclient::ApiClientTest;
using apiclient::readTestData;

class StageTranscriptTest : public ApiClientTest {
protected:
    StageTranscriptTest()
    {
        // The same client, over a server holding the sample master data.
        HttpInfo::setInstance(previous);
        http.reset();
        HttpInfo::Settings settings;
        settings.serverSaveFolder = home.dir().str() + "zqd-transcript/";
        settings.serverMasterLanguage = 1;
        http = std::make_unique<HttpInfo>(settings);
        previous = HttpInfo::setInstance(http.get());
        host.http = http.get();
        http->setAnswerHook([this](const std::string& url, std::string&, ServerResponse& response) {
            for (const auto& [path, text] : answers)
                if (InsideServer::isPath(url, path))
                    response.data = text;
            if (replay) {
                // The recorded answer of this step, in order.
                EXPECT_LT(step, recorded.size()) << url;
                if (step < recorded.size()) {
                    EXPECT_TRUE(InsideServer::isPath(url, recorded[step].first)) << url;
                    response.data = recorded[step].second;
                    response.succeeded = true;
                }
            }
            seen.emplace_back(url.substr(url.find('/', 8)), response.data);
            ++step;
        });
    }

    void loadTranscript()
    {
        rapidjson::Document document;
        document.Parse(readTestData("stageTranscript.json").c_str());
        ASSERT_TRUE(document.IsArray());
        for (const auto& entry : document.GetArray())
            recorded.emplace_back(entry["path"].GetString(), apiclient::compact(entry["answer"]));
        replay = true;
    }

    void saveTranscript() const
    {
        const char* file = std::getenv("ZQ2_RECORD_TRANSCRIPT");
        if (!file)
            return;
        // One step a line: the path, then the answer as the server gave it.
        std::string out = "[\n";
        for (std::size_t i = 0; i < seen.size(); ++i) {
            rapidjson::Document entry(rapidjson::kObjectType);
            auto& allocator = entry.GetAllocator();
            rapidjson::Document answer;
            answer.Parse(seen[i].second.c_str());
            entry.AddMember("path", rapidjson::Value(seen[i].first.c_str(), allocator), allocator);
            entry.AddMember("answer", rapidjson::Value(answer, allocator), allocator);
            out += apiclient::compact(entry) + (i + 1 < seen.size() ? ",\n" : "\n");
        }
        EXPECT_TRUE(engine::AtomicFile::write(file, out + "]\n"));
    }

    // Sends one request and runs until its answer was handled; the callback's result code.
    int32_t run(const std::function<void(const HttpInfo::Callback&)>& request)
    {
        int32_t code = -2;
        request([&code](HttpData* data) { code = data ? data->getSystemResultCode() : -3; });
        settle();
        EXPECT_EQ(presenter.openCount(), 0u);
        return code;
    }

    // The whole stage, checking the client state after each answer.
    void playStage()
    {
        GameData& game = *state.getGameData();
        StageInfo& stages = *state.getStageInfo();

        ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqGetAllMasterData(cb); }), 0);
        EXPECT_FALSE(state.getLoginState()->masterVersion.empty());
        EXPECT_FALSE(stages.stageMastMap.empty());

        ASSERT_EQ(run([this](const HttpInfo::Callback& cb) {
            http->reqLogin(cb, HttpInfo::kClientVersion, state.getLoginState()->masterVersion, 1);
        }),
            0);
        EXPECT_FALSE(state.getLoginState()->token.empty());
        ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqMakePlayerData(cb); }), 0);
        ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqGetPlayerAllData(cb); }), 0);
        PlayerData& fresh = *state.getPlayerData();
        const int32_t clover = fresh.getClover();
        EXPECT_GT(clover, 0);
        EXPECT_EQ(fresh.getCurrentStageId(), 1);

        game.setPlayMode(GameData::kNormalMode);
        game.setStageId(1);
        ASSERT_EQ(
            run([this](const HttpInfo::Callback& cb) { http->reqStagePlay(1, {}, {}, {}, false, false, cb); }), 0);
        PlayerData& playing = *state.getPlayerData();
        EXPECT_GE(stages.getStagePlaySeq(), 0);
        EXPECT_EQ(game.getKeepData().size(), 22u);
        EXPECT_LE(playing.getClover(), clover);

        // The play takes the server's sequence number, as the puzzle screen does; rubies for the
        // item bought during the play.
        game.setStagePlaySeq(stages.getStagePlaySeq());
        if (!replay) {
            http->getServer().getPlayerDatabase().player->freeRuby = 100;
            ASSERT_TRUE(http->getServer().savePlayerData(host.getServerTime()));
        }
        const int32_t hammers = playing.getItemCount(401);
        ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqBuyCommodity(cb, 401, false); }), 0);
        EXPECT_EQ(playing.getItemCount(401), hammers + 1);
        ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqUseCommodity(cb, 401, false); }), 0);
        EXPECT_EQ(playing.getItemCount(401), hammers);

        game.setScore(100000);
        const int32_t coin = playing.getCoin();
        ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqSetPlayStageResult(cb, 1); }), 0);
        EXPECT_FALSE(stages.getStageResultRewards().empty());
        // The coins wait for the result screen.
        EXPECT_TRUE(playing.hasPendingCoinClover());
        EXPECT_EQ(playing.getCoin(), coin);
    }

    bool replay = false;
    std::size_t step = 0;
    std::vector<std::pair<std::string, std::string>> recorded;
    std::vector<std::pair<std::string, std::string>> seen;
};

TEST_F(StageTranscriptTest, OneStageLiveOnTheEmbeddedServer)
{
    playStage();
    saveTranscript();
}

TEST_F(StageTranscriptTest, TheServedGroupsAnswersReadCleanly)
{
    // Log-in and player data as for the stage, then the served reward, gacha and activity paths.
    ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqGetAllMasterData(cb); }), 0);
    ASSERT_EQ(run([this](const HttpInfo::Callback& cb) {
        http->reqLogin(cb, HttpInfo::kClientVersion, state.getLoginState()->masterVersion, 1);
    }),
        0);
    ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqMakePlayerData(cb); }), 0);
    ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqGetPlayerAllData(cb); }), 0);
    EXPECT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqGetGachaLineup(cb); }), 0);
    EXPECT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqGetPowerDailyMissionIdList(cb); }), 0);
    EXPECT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqGetQuroActivityInfo(cb); }), 0);
    EXPECT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqStageScoreRanking(cb, 1); }), 0);
    EXPECT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqSetUserName(cb, "Mio"); }), 0);
    EXPECT_GT(state.getPlayerData()->getQuroActivityExpireDate(), 0);
}

// The character list's three requests live: the deck set (with its room), a layout saved and a
// level bought, each sent with the body the list gives it and its answer applied to the client.
TEST_F(StageTranscriptTest, TheCharacterListsDeckLayoutAndLevelRequestsLive)
{
    ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqGetAllMasterData(cb); }), 0);
    ASSERT_EQ(run([this](const HttpInfo::Callback& cb) {
        http->reqLogin(cb, HttpInfo::kClientVersion, state.getLoginState()->masterVersion, 1);
    }),
        0);
    ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqMakePlayerData(cb); }), 0);
    // Three characters and coins held by the server, then read as the client reads them.
    InsideServer& server = http->getServer();
    std::vector<std::int32_t> achieved;
    for (int id = 1; id <= 3; ++id)
        server.getPlayerLogic().grantQuro(id, achieved);
    server.getPlayerDatabase().player->coin = 100000;
    ASSERT_TRUE(server.savePlayerData(host.getServerTime()));
    ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqGetPlayerAllData(cb); }), 0);
    PlayerData& player = *state.getPlayerData();
    ASSERT_NE(player.getPlayerQuro(2), nullptr);

    // Each request's body as sent, then what its answer left on the client.
    auto sent = [this](const std::function<void(const HttpInfo::Callback&)>& request, std::string& body) {
        int32_t code = -2;
        request([&code](HttpData* data) { code = data ? data->getSystemResultCode() : -3; });
        body = frontBody();
        settle();
        if (code != 0 && !seen.empty())
            ADD_FAILURE() << seen.back().first << " answered " << seen.back().second.substr(0, 80);
        return code;
    };
    std::string body;
    // A new player's deck has one open seat.
    ASSERT_EQ(player.getMyQuroCount(), 1);
    ASSERT_EQ(sent([this](const HttpInfo::Callback& cb) { http->reqSetMyQuro(cb, { 2 }, 0, true); }, body), 0);
    EXPECT_EQ(body.substr(body.find("\"myQuroIdList\"")), R"("myQuroIdList":[2],"backgroundId":0})");
    EXPECT_EQ(player.getMyQuroIdList(), (std::vector<int32_t> { 2 }));
    EXPECT_EQ(player.getPlayerQuro(2)->myQuroIndex, 0);
    EXPECT_EQ(player.getPlayerQuro(3)->myQuroIndex, -1);
    // The server keeps no rooms but the default one, which the client holds as the deck's room.
    EXPECT_EQ(state.getGardeningInfo()->getDeckSetBackgroundId(), 0);

    ASSERT_EQ(
        sent([this](const HttpInfo::Callback& cb) { http->reqQuroDeckSave(cb, 1, { 3, 2 }, 0); }, body), 0);
    EXPECT_EQ(body.substr(body.find("\"deckId\"")), R"("deckId":1,"quroIdList":[3,2],"backgroundId":0})");
    ASSERT_NE(player.getQuroDeck(1), nullptr);
    EXPECT_EQ(player.getQuroDeck(1)->quroIdList, (std::array<int32_t, 3> { 3, 2, 0 }));
    EXPECT_EQ(player.getMyQuroIdList(), (std::vector<int32_t> { 2 })) << "a saved layout is not the deck";

    // The first level a player ever buys is free; the next one costs coins.
    auto levelOf = [&server](std::int32_t quroId) {
        for (const auto& row : server.getPlayerDatabase().playerQuroList)
            if (row->quroId == quroId)
                return row->level;
        return 0;
    };
    const std::int64_t coins = server.getPlayerDatabase().player->coin;
    ASSERT_EQ(sent([this](const HttpInfo::Callback& cb) { http->reqLevelUpQuro(cb, 2, false); }, body), 0);
    EXPECT_EQ(body.substr(body.find("\"quroId\"")), R"("quroId":2,"halfPriceSaleFlg":0})");
    EXPECT_EQ(levelOf(2), 2);
    EXPECT_EQ(server.getPlayerDatabase().player->coin, coins);
    ASSERT_EQ(sent([this](const HttpInfo::Callback& cb) { http->reqLevelUpQuro(cb, 2, false); }, body), 0);
    EXPECT_EQ(levelOf(2), 3);
    EXPECT_LT(server.getPlayerDatabase().player->coin, coins);
}

TEST_F(StageTranscriptTest, OneStageReplayedFromItsRecordedTranscript)
{
    loadTranscript();
    playStage();
    EXPECT_EQ(step, recorded.size());
}

} // namespace

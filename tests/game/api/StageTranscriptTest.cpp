// One stage through the API: log-in, player data, stage play, an item use and the result. Run live
// against the embedded server on the sample master data, and replayed from the recorded
// transcript of such a run, checking the client state after each answer both times. Other groups
// of requests run live the same way: the day's login bonus and the gift box among them.
//
// ZQ2_RECORD_TRANSCRIPT=<file> makes the live run write the transcript it saw.
#include "tests/game/api/ApiClientFixture.h"

#include "engine/core/CCAtomicFile.h"
#include "game/api/GameData.h"
#include "game/api/GardeningInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/StageInfo.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <algorithm>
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

    // Log-in of a new player up to the player data, as the boot does.
    void startNewPlayer()
    {
        ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqGetAllMasterData(cb); }), 0);
        ASSERT_EQ(run([this](const HttpInfo::Callback& cb) {
            http->reqLogin(cb, HttpInfo::kClientVersion, state.getLoginState()->masterVersion, 1);
        }),
            0);
        ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqMakePlayerData(cb); }), 0);
        ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqGetPlayerAllData(cb); }), 0);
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
    ASSERT_NO_FATAL_FAILURE(startNewPlayer());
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

// The first day of a new player: the login bonus, the gift box with the day's rewards beside the
// starting gifts, one gift received, then all the others; the client state after each answer.
TEST_F(StageTranscriptTest, TheDaysLoginBonusTheGiftBoxOneGiftAndAllGiftsLive)
{
    // Only a client that knows the server's time gets the day's bonus.
    host.online = true;
    ASSERT_NO_FATAL_FAILURE(startNewPlayer());
    NoticeInfo& notices = *state.getNoticeInfo();
    PlayerData& player = *state.getPlayerData();
    PlayerInfo& box = *state.getPlayerInfo();
    const int32_t days = player.getTotalLoginDays();

    ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqLoginBonus(cb); }), 0);
    EXPECT_TRUE(notices.loginBonusGetFlag);
    ASSERT_EQ(notices.loginBonuses.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notices.loginBonuses[i].loginBonusId, static_cast<int32_t>(i + 1)) << "by type";
        EXPECT_EQ(notices.loginBonuses[i].loginBonusType, static_cast<int32_t>(i + 1));
        EXPECT_EQ(notices.loginBonuses[i].loginCount, 1);
    }
    EXPECT_EQ(player.getTotalLoginDays(), days + 1);
    // The same day again: the sheets' days stand, nothing more is given or counted.
    ASSERT_EQ(run([this](const HttpInfo::Callback& cb) { http->reqLoginBonus(cb); }), 0);
    EXPECT_FALSE(notices.loginBonusGetFlag);
    ASSERT_EQ(notices.loginBonuses.size(), 2u);
    EXPECT_EQ(notices.loginBonuses[0].loginCount, 1);
    EXPECT_EQ(player.getTotalLoginDays(), days + 1);

    // The second day's daily stamp sends clovers; a new player's box holds them beside the first
    // day's rewards.
    http->getServer().getPlayerLogic().addGiftbox(101, 3, 1, 0, 0);

    // The box: the six starting gifts first (type 10), then the login rewards.
    bool listed = false;
    box.reqGetGiftBoxList([&listed](HttpData* data) { listed = data != nullptr; });
    settle();
    ASSERT_TRUE(listed);
    const std::vector<const GiftboxData*> sorted = box.getSortedGiftList();
    ASSERT_EQ(sorted.size(), 9u);
    std::vector<std::pair<int32_t, int32_t>> bonusGifts;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(sorted[i]->type, i < 6 ? 10 : 1) << i;
        EXPECT_EQ(sorted[i]->isReceivable, 1) << i;
        if (sorted[i]->type == 1)
            bonusGifts.emplace_back(sorted[i]->commodityId, sorted[i]->number);
    }
    std::sort(bonusGifts.begin(), bonusGifts.end());
    EXPECT_EQ(bonusGifts, (std::vector<std::pair<int32_t, int32_t>> { { 101, 3 }, { 511, 100 }, { 920, 5 } }));
    // A new player's clovers stand at the cap: receive-all leaves the clovers, and the three
    // character gifts for one by one.
    EXPECT_EQ(player.getClover(), 99999);
    EXPECT_EQ(box.getReceivableGiftSeqs().size(), 5u);
    auto bonusGift = [&sorted](int32_t commodityId) {
        for (const GiftboxData* gift : sorted)
            if (gift->type == 1 && gift->commodityId == commodityId)
                return gift->giftboxSeq;
        return uint64_t { 0 };
    };
    auto getOne = [this, &box](uint64_t seq) {
        int32_t verdict = -2;
        box.reqGetGift([&verdict](EGiftResultCode code) { verdict = code; }, seq);
        settle();
        return verdict;
    };

    // One gift: the day's coins.
    const uint64_t coinSeq = bonusGift(511);
    int32_t coin = player.getCoin();
    EXPECT_EQ(getOne(coinSeq), PlayerData::kCanReceive);
    EXPECT_EQ(player.getCoin(), coin + 100);
    ASSERT_EQ(box.getReceivedGiftList().size(), 1u);
    EXPECT_EQ(box.getReceivedGiftList().front()->giftboxSeq, coinSeq);
    EXPECT_EQ(box.getFirstGiftFailData(), nullptr);
    // The box's refresh drops what was received.
    box.removeReceivedGifts();
    EXPECT_EQ(box.getGiftData(coinSeq), nullptr);
    EXPECT_EQ(box.getSortedGiftList().size(), 8u);

    // The clovers past the cap: the server refuses with the limit, nothing is credited.
    const uint64_t cloverSeq = bonusGift(101);
    EXPECT_EQ(box.getGiftReceiveStatus(cloverSeq), 26);
    EXPECT_EQ(getOne(cloverSeq), 26);
    EXPECT_EQ(player.getClover(), 99999);
    EXPECT_TRUE(box.getReceivedGiftList().empty());
    ASSERT_NE(box.getGiftFailData(cloverSeq), nullptr);
    box.clearGiftFailList();
    EXPECT_NE(box.getGiftData(cloverSeq), nullptr) << "a refused gift stays in the box";

    // All the others: the starting coins, rubies and score-up items, and the first day's tickets.
    coin = player.getCoin();
    const int32_t ruby = player.getRuby();
    const int32_t scoreUps = player.getItemCount(301);
    const int32_t tickets = player.getQuroActivityTicketCount();
    const std::vector<uint64_t> all = box.getReceivableGiftSeqs();
    ASSERT_EQ(all.size(), 4u);
    bool gotAll = false;
    box.reqGetAllGifts([&gotAll](HttpData* data) { gotAll = data != nullptr; });
    settle();
    ASSERT_TRUE(gotAll);
    EXPECT_EQ(player.getCoin(), coin + 1000);
    EXPECT_EQ(player.getRuby(), ruby + 50);
    EXPECT_EQ(player.getItemCount(301), scoreUps + 3);
    EXPECT_EQ(player.getQuroActivityTicketCount(), tickets + 5) << "the answer's ticket count";
    std::vector<uint64_t> received;
    for (const GiftboxData* gift : box.getReceivedGiftList())
        received.push_back(gift->giftboxSeq);
    std::sort(received.begin(), received.end());
    EXPECT_EQ(received, all);
    EXPECT_EQ(box.getFirstGiftFailData(), nullptr);

    // Reloaded, the box holds the three characters and the clovers, none for receive-all.
    listed = false;
    box.reqGetGiftBoxList([&listed](HttpData* data) { listed = data != nullptr; });
    settle();
    ASSERT_TRUE(listed);
    std::vector<int32_t> left;
    for (const GiftboxData* gift : box.getSortedGiftList())
        left.push_back(gift->commodityId);
    EXPECT_EQ(left, (std::vector<int32_t> { 801, 801, 801, 101 }));
    EXPECT_FALSE(box.hasReceivableGifts());
    EXPECT_TRUE(box.getReceivedGiftList().empty());
    EXPECT_EQ(presenter.openCount(), 0u);
}

TEST_F(StageTranscriptTest, OneStageReplayedFromItsRecordedTranscript)
{
    loadTranscript();
    playStage();
    EXPECT_EQ(step, recorded.size());
}

} // namespace

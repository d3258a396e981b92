// The new player's road on the sample master data (server url, login, creation, the whole player
// data, a second login), the refused second creation, the dinner block and the star challenges.
#include "game/server/logic/DinnerLogic.h"
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

#include <filesystem>

using serverfixtures::memberNames;

namespace {

class PlayerDataHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    void SetUp() override { ASSERT_TRUE(server->loadMasterDataFromString(serverfixtures::readSampleMasterData())); }

    std::string newPlayer()
    {
        server->resetPlayerData(true);
        const rapidjson::Document login = ask("/login/login", R"(,"userKey":"")");
        EXPECT_EQ(ask("/player/makePlayerData")["systemResultCode"].GetInt(), 0);
        return login["playerId"].GetString();
    }
};

TEST_F(PlayerDataHandlersTest, NewPlayerComesToLifeFromTheLogin)
{
    server->resetPlayerData(true);
    EXPECT_EQ(ask("/login/getServerUrl")["systemResultCode"].GetInt(), 0);
    const rapidjson::Document login = ask("/login/login", R"(,"userKey":"")");
    const std::string id = login["playerId"].GetString();
    EXPECT_EQ(id, "ZQ2AC20240306120000");
    EXPECT_EQ(login["newPlayerFlg"].GetInt(), 1);
    EXPECT_EQ(db().commonPlayerAuth->valid, 2);
    EXPECT_TRUE(saveFileBytes().empty());

    // Before the player exists the routed paths find no player.
    EXPECT_FALSE(ask("/player/getPlayerAllData").HasMember("playerData"));

    EXPECT_EQ(ask("/player/makePlayerData", R"(,"playerId":"IGNORED")")["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(db().commonPlayerAuth->valid, 1);
    EXPECT_EQ(player().playerId, id);
    EXPECT_FALSE(saveFileBytes().empty());

    const rapidjson::Document all = ask("/player/getPlayerAllData");
    ASSERT_EQ(all["systemResultCode"].GetInt(), 0);
    std::vector<std::string> names = memberNames(all);
    const std::vector<std::string> expected { "playerData", "stageList", "titleList", "profilePictureList",
        "playerQuro", "quroDeckList", "quroGardeningList", "gardeningMaterialList", "quroBackgroundList",
        "trialStageInfoList", "areaMissionProgress", "eventStageList", "eventAreaMissionProgress", "eventFriendList",
        "eventAllAreaMissionProgress", "boxGachaPlayerDataList", "spotlightGachaPlayerDataList", "playerToPlayerSend",
        "friendCode", "dojoResultNoticeFlag", "billingStatus", "stageOverTakeList", "friendList", "nextShareEnableTime",
        "inviteDataList", "dinnerStageList", "dinnerAreaMissionProgress", "dinnerStageStarChallengeMissionProgress",
        "lastUnlockedDinnerMapId", "dinnerTicketCnt", "dinnerSubTicketCnt", "nextDinnerTicketRecoveryDt",
        "totalChallengeStarCount", "dinnerMapUnlockMaterialCountList", "unlimitedDinnerTicketEndTime",
        "quroDeliverDateList", "beginnerMissionProgress", "quroActivityId", "ticketCount" };
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + expected.size()), expected);
    EXPECT_STREQ(all["playerData"]["playerId"].GetString(), id.c_str());
    EXPECT_STREQ(all["friendCode"].GetString(), "000");
    ASSERT_EQ(all["friendList"].Size(), 1u);
    EXPECT_STREQ(all["friendList"][0]["playerId"].GetString(), id.c_str());
    EXPECT_EQ(all["nextShareEnableTime"].GetInt64(), _now * 1000 + 3600000);
    EXPECT_EQ(all["lastUnlockedDinnerMapId"].GetInt(), 100001);
    EXPECT_EQ(all["dinnerStageList"].Size(), 0u);
    EXPECT_EQ(all["quroActivityId"].GetInt(), 999999);
    EXPECT_FALSE(db().playerGiftboxList.empty()) << "the starting gifts wait in the box";

    const rapidjson::Document again = ask("/login/login", R"(,"userKey":"LOCAL_DEVICE_PLAYER_CODE")");
    EXPECT_STREQ(again["playerId"].GetString(), id.c_str());
    EXPECT_EQ(again["newPlayerFlg"].GetInt(), 0);
}

TEST_F(PlayerDataHandlersTest, SecondCreationIsRefusedAndThePlayerStays)
{
    const std::string id = newPlayer();
    player().coin = 4321;
    server->savePlayerData(_now);
    const std::string saved = saveFileBytes();
    EXPECT_EQ(ask("/player/makePlayerData")["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(player().coin, 4321);
    EXPECT_EQ(player().playerId, id);
    EXPECT_EQ(saveFileBytes(), saved);
}

TEST_F(PlayerDataHandlersTest, CreationWithoutAnAccountIdNeedsATextId)
{
    // Column: the request's "playerId" member (JSON), whether the player is made.
    const std::pair<const char*, bool> cases[] = {
        { "", false },
        { R"(,"playerId":"")", false },
        { R"(,"playerId":17)", false },
        { R"(,"playerId":null)", false },
        { R"(,"playerId":"PL_REQ")", true },
    };
    for (const auto& [member, made] : cases) {
        server->resetPlayerData(true);
        const rapidjson::Document answer = ask("/player/makePlayerData", member);
        EXPECT_EQ(answer["systemResultCode"].GetInt(), made ? 0 : 10009) << member;
        EXPECT_EQ(db().commonPlayerAuth->valid, made ? 1 : 0) << member;
        EXPECT_EQ(saveFileBytes().empty(), !made) << member;
        if (made) {
            EXPECT_EQ(player().playerId, "PL_REQ");
            EXPECT_EQ(ask("/player/getPlayerAllData")["systemResultCode"].GetInt(), 0);
        }
        std::filesystem::remove(_folder.path() / PlayerDataFile::kFileName);
    }
}

TEST_F(PlayerDataHandlersTest, DinnerBlockOnlyFromThePlayersOwnDinnerRecord)
{
    newPlayer();
    db().playerDinnerInfo = std::make_unique<ServerPlayerDinnerInfoEntity>();
    ServerPlayerDinnerInfoEntity& dinner = *db().playerDinnerInfo;
    dinner.playerId = "SOMEONE_ELSE";
    dinner.lastUnlockedMapId = 100003;
    dinner.dinnerTicketCount = 4;
    dinner.nextDinnerTicketRecoveryTime = 1709694000123;
    auto stage = std::make_unique<ServerPlayerDinnerStageEntity>();
    stage->stageId = 501;
    stage->isClear = 1;
    db().playerDinnerStageList.push_back(std::move(stage));

    rapidjson::Document all = ask("/player/getPlayerAllData");
    EXPECT_EQ(all["lastUnlockedDinnerMapId"].GetInt(), 100001);
    EXPECT_EQ(all["dinnerTicketCnt"].GetInt(), 0);
    EXPECT_EQ(all["dinnerStageList"].Size(), 0u);

    dinner.playerId = player().playerId;
    db().playerDinnerUnlimitedDinnerTicketInfo = nullptr;
    all = ask("/player/getPlayerAllData");
    EXPECT_EQ(all["lastUnlockedDinnerMapId"].GetInt(), 100003);
    EXPECT_EQ(all["dinnerTicketCnt"].GetInt(), 4);
    EXPECT_EQ(all["nextDinnerTicketRecoveryDt"].GetInt64(), 1709694000123);
    ASSERT_EQ(all["dinnerStageList"].Size(), 1u);
    EXPECT_EQ(memberNames(all["dinnerStageList"][0]),
        (std::vector<std::string> {
            "stageId", "isClear", "challengeStarCount", "score", "hiScoreDate", "star", "continueCount" }));
    EXPECT_EQ(all["unlimitedDinnerTicketEndTime"].GetInt(), 0);
    ASSERT_EQ(all["dinnerStageStarChallengeMissionProgress"].Size(), 1u);
}

TEST_F(PlayerDataHandlersTest, StarChallengesStillOpenPerDinnerStage)
{
    newPlayer();
    auto addStage = [&](std::int32_t stageId) {
        auto stage = std::make_unique<ServerPlayerDinnerStageEntity>();
        stage->stageId = stageId;
        db().playerDinnerStageList.push_back(std::move(stage));
    };
    auto addProgress = [&](std::int32_t stageId, std::int32_t challengeId, std::int32_t isClear) {
        auto row = std::make_unique<ServerPlayerDinnerStageStarChallengeProgressEntity>();
        row->stageId = stageId;
        row->challengeId = challengeId;
        row->isClear = isClear;
        db().playerDinnerStageStarChallengeProgressList.push_back(std::move(row));
    };
    addStage(7);
    addStage(3);
    addProgress(3, 3, 0);
    addProgress(3, 1, 1);
    addProgress(9, 2, 0);
    rapidjson::Document doc(rapidjson::kObjectType);
    const rapidjson::Value list = server->getDinnerLogic().writeDinnerStarChallengeList(doc);
    auto ids = [&](rapidjson::SizeType i) {
        std::vector<int> out;
        for (const auto& id : list[i]["starChallengeIdList"].GetArray())
            out.push_back(id.GetInt());
        return out;
    };
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list[0]["stageId"].GetInt(), 7);
    EXPECT_EQ(ids(0), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(list[1]["stageId"].GetInt(), 3);
    // The open recorded one first, then the unrecorded ones; the cleared one is gone.
    EXPECT_EQ(ids(1), (std::vector<int> { 3, 2 }));
}

TEST_F(PlayerDataHandlersTest, PlayerWithoutIdIsRefusedAndUndone)
{
    newPlayer();
    const std::string saved = saveFileBytes();
    player().playerId.clear();
    db().commonPlayerAuth->playerId.clear();
    const rapidjson::Document answer = ask("/player/getPlayerAllData");
    EXPECT_FALSE(answer.HasMember("playerData"));
    EXPECT_EQ(saveFileBytes(), saved);
}

} // namespace

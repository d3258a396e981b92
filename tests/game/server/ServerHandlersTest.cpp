// The answered paths of the simple, mission and activity handlers, the power daily counters,
// the router's common lists, the undo of a failed request and the re-sent request.
#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/DatabaseFill.h"
#include "tests/game/server/LogicFixtures.h"

#include <filesystem>

using serverfixtures::kWednesdayNoon;
using serverfixtures::memberNames;

namespace {

// Drives the request handlers from loaded tables through answerRequest to the changed player
// database, and calls a few logic methods directly where a request would hide the detail. A test
// loads its tables before it makes the player, since making one already reads them, and many then
// send a handshake to get the activity ticket and mission rows they edit. The fixture's clock
// stands at Wednesday noon; this constant is that time in milliseconds, the unit of the expiry
// dates and answers. Refused requests are judged by comparing the encoded database before and
// after.
constexpr std::int64_t kServerNowMs = kWednesdayNoon * 1000;

class ServerHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    std::string databaseText() { return encodePlayerData(db(), 0); }

    // The list owns the row through a unique_ptr, so the reference stays good while the list
    // grows. It ends when the row is removed or the list is cleared.
    template <class Row> Row& addRow(RecordList<Row>& list)
    {
        list.push_back(std::make_unique<Row>());
        return *list.back();
    }

    void addAreaProgress(std::int32_t missionId, std::int32_t count)
    {
        auto& row = addRow(db().playerAreaMissionProgressList);
        row.playerId = "PL_1";
        row.areaMissionId = missionId;
        row.currentCount = count;
    }

    // A result of -1 means that there is no row, which differs from a row whose count or received
    // flag is 0. The flag is read instead of the count when received is true.
    std::int32_t areaProgress(std::int32_t missionId, bool received = false)
    {
        for (const auto& row : db().playerAreaMissionProgressList)
            if (row->areaMissionId == missionId)
                return received ? row->isReceivedReward : row->currentCount;
        return -1;
    }

    // The pairs keep the order of the box, so a comparison also checks how an amount was split
    // into several gifts.
    std::vector<std::pair<std::int32_t, std::int32_t>> gifts()
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> list;
        for (const auto& gift : db().playerGiftboxList)
            list.emplace_back(gift->commodityId, gift->number);
        return list;
    }
};

TEST_F(ServerHandlersTest, SimplePathsAnswerTheirFixedMembersAndTheLists)
{
    loadTables("");
    makePlayer();
    // Columns: path, request members, answer members before the common lists.
    const std::tuple<const char*, const char*, std::vector<std::string>> cases[] = {
        { "/handshake/handshake", "", { "systemResultCode" } },
        { "/player/sendAdvertisementId", R"(,"advertisementId":"x")", { "systemResultCode" } },
        { "/news/getInfoBannerList", R"(,"langId":2)", { "infoBannerList", "adminMessageList", "systemResultCode" } },
        { "/ranking/stageScoreRanking", R"(,"stageId":4)",
            { "worldRank", "friendRanking", "worldRecordPlayer", "monthlyBestScorePlayer", "systemResultCode" } },
        { "/tutorial/setTutorialLog", R"(,"tutorialId":5,"recordType":3)", { "systemResultCode" } },
        { "/mission/daily/lot", "", { "systemResultCode" } },
    };
    for (const auto& [path, members, expected] : cases) {
        rapidjson::Document answer = ask(path, members);
        std::vector<std::string> names = expected;
        // Name lists are compared in order: the handler's own members come first, then the lists
        // added by the router, and commResult closes the answer.
        names.insert(names.end(),
            { "badgeCountList", "mapPouchEventList", "mapDinnerPouchEventList", "eventList", "freeItemInfo",
                "commResult" });
        EXPECT_EQ(memberNames(answer), names) << path;
        EXPECT_EQ(answer["systemResultCode"].GetInt(), 0) << path;
    }
    // The tutorial log request is answered with success but leaves no progress row behind.
    EXPECT_TRUE(db().playerTutorialProgressList.empty());
    EXPECT_FALSE(saveFileBytes().empty());

    // Refusals: a missing or mistyped member answers 10009 without the lists.
    const std::pair<const char*, const char*> refused[] = {
        { "/news/getInfoBannerList", "" },
        { "/news/getInfoBannerList", R"(,"langId":"1")" },
        { "/tutorial/setTutorialLog", R"(,"tutorialId":5)" },
        { "/tutorial/setTutorialLog", R"(,"tutorialId":5,"recordType":1.5)" },
    };
    for (const auto& [path, members] : refused) {
        rapidjson::Document answer = ask(path, members);
        EXPECT_EQ(memberNames(answer), (std::vector<std::string> { "systemResultCode", "commResult" })) << path;
        EXPECT_EQ(answer["systemResultCode"].GetInt(), 10009) << path;
    }
    // No language, one past the accepted numbers and zero are refused alike.
    for (const char* members : { "", R"(,"langId":4)", R"(,"langId":0)" })
        EXPECT_EQ(ask("/master/getAllMasterData", members)["systemResultCode"].GetInt(), 10009) << members;
    EXPECT_EQ(std::string(ask("/master/getMasterVersion")["masterVersion"].GetString()), "test");
}

// The daily draw request draws nothing and tells no mission: the player's one draw, made with the
// player, stays as it was, and a player made while nothing was open to it stays without one,
// whatever stars its stages have since.
TEST_F(ServerHandlersTest, TheDailyDrawRequestDrawsAndTellsNothing)
{
    // With one mission in the table and equal bounds of 4, the draw has one possible outcome. Only
    // the star range changes between the two halves of the test.
    const auto table = [](int starMin) {
        return R"("MastDailyMission":[{"dailyMissionId":6,"missionType":100,"countMin":4,"countMax":4,"weight":1,"starMin":)"
            + std::to_string(starMin) + R"(,"starMax":9}])";
    };
    const auto addStage = [this](std::int32_t stageId, std::int32_t star) {
        auto& stage = addRow(db().playerStageList);
        stage.playerId = "PL_1";
        stage.stageId = stageId;
        stage.star = star;
    };
    // The rows as "id count/current lot" and the player's lot sequence, after one request.
    const auto after = [this](const rapidjson::Document& answer) {
        // Rows and sequence are joined into one text, such as "6 4/2 1; seq 1" for mission 6 at 2
        // of 4 in lot 1. An added, lost or changed row and a raised sequence all show in one
        // comparison.
        EXPECT_EQ(answer["systemResultCode"].GetInt(), 0);
        EXPECT_FALSE(answer.HasMember("dailyMissionProgress"));
        std::string rows;
        for (const auto& row : db().playerDailyMissionProgressList)
            rows += std::to_string(row->dailyMissionId) + " " + std::to_string(row->count) + "/"
                + std::to_string(row->currentCount) + " " + std::to_string(row->dailyMissionLotSeq) + ";";
        return rows + " seq " + std::to_string(player().dailyMissionLotSeq);
    };

    // Drawn when the player was made: kept as it stands, progress and all, and not told.
    loadTables(table(0));
    makePlayer();
    // The draw takes place while the player is made, so the row is there before any request is
    // sent.
    ASSERT_EQ(db().playerDailyMissionProgressList.size(), 1u);
    // Progress of 2 is set by hand so that a new draw of the same mission would be noticed by its
    // count going back.
    db().playerDailyMissionProgressList[0]->currentCount = 2;
    const std::string lot = std::to_string(player().dailyMissionLotSeq);
    addStage(1, 3);
    EXPECT_EQ(after(ask("/mission/daily/lot")), "6 4/2 " + lot + "; seq " + lot);
    EXPECT_EQ(after(ask("/mission/daily/lot")), "6 4/2 " + lot + "; seq " + lot);

    // Missions from the fourth star on: none for a new player, and none drawn later at four stars.
    loadTables(table(4));
    makePlayer();
    EXPECT_EQ(after(ask("/mission/daily/lot")), " seq 0");
    addStage(1, 3);
    // The stars add up to 3 + 1 = 4 and reach starMin, so a draw at this moment would find the
    // mission. The empty result shows that the request does not draw at all.
    addStage(2, 1);
    EXPECT_EQ(after(ask("/mission/daily/lot")), " seq 0");
}

TEST_F(ServerHandlersTest, CommonListsFollowInTheRoutersOrder)
{
    // Day 4 is the fixture's Wednesday, so the mission belongs to today and its progress can be
    // part of the answer.
    loadTables(R"("MastQuroActivity":[{"quroActivityId":999999,"commodityId":1501,"paramId":77,"ticketCost":1},
        {"quroActivityId":999999,"commodityId":1502,"paramId":8,"ticketCost":1}],
        "MastPowerDailyMission":[{"missionId":1,"dayOfWeek":4,"missionType":100,"targetCount":3,"startDate":0,"endDate":9999999999999}])");
    makePlayer();
    // The handshake creates the activity's ticket row; the next line needs it to be there.
    ask("/handshake/handshake");
    db().playerQuroActivityTicketList[0]->ticketCount = 5;
    auto& status = addRow(db().playerSpecialStatusInfoList);
    status.statusType = 2;
    status.extraId = 1;
    // A status of type 2 that is still running adds its end time to the answer as a member of its
    // own.
    status.expireDate = static_cast<std::uint64_t>(kServerNowMs + 5000);
    auto& free = addRow(db().playerSpecialStatusInfoList);
    free.statusType = 1;
    free.extraId = 302;
    // A free item that ends exactly now is still listed, so the end time itself counts as running.
    free.expireDate = static_cast<std::uint64_t>(kServerNowMs);

    rapidjson::Document answer = ask("/activity/useQuroActivityTicket",
        R"(,"dailyMissionIsValid":1,"quroActivityId":999999,"commodityId":1501,"paramId":77,"getCount":1)");
    // Some of these members depend on the request and the state: the mission progress, the status
    // time and the new title appear here because the setup above calls for them. The order has to
    // hold with them in place.
    EXPECT_EQ(memberNames(answer),
        (std::vector<std::string> { "systemResultCode", "quroActivityId", "ticketCount", "quroActivityLineUp",
            "quroActivityExpireDate", "powerDailyMissionProgress", "powerDailyMissionOpen", "badgeCountList",
            "mapPouchEventList", "mapDinnerPouchEventList", "eventList", "freeItemInfo", "otomoQuroDelCountDouble",
            "newlyAcquiredTitleList", "commResult" }));
    EXPECT_EQ(answer["newlyAcquiredTitleList"][0]["titleId"].GetInt(), 77);
    EXPECT_EQ(answer["otomoQuroDelCountDouble"].GetInt64(), kServerNowMs + 5000);
    EXPECT_EQ(answer["freeItemInfo"][0]["commodityId"].GetInt(), 302);
    EXPECT_EQ(answer["badgeCountList"][0]["badgeId"].GetInt(), 1);
    // The activity's end is told in milliseconds, like every time of an answer.
    EXPECT_EQ(answer["quroActivityExpireDate"].GetInt64(), (kWednesdayNoon + 315360000) * 1000);

    rapidjson::Document picture
        = ask("/activity/useQuroActivityTicket", R"(,"commodityId":1502,"paramId":8,"getCount":1)");
    EXPECT_EQ(picture["newlyAcquiredProfilePictureList"][0]["pictureId"].GetInt(), 8);
    // The title won by the request before must not come back: newly acquired lists tell what this
    // answer's request brought.
    EXPECT_FALSE(picture.HasMember("newlyAcquiredTitleList"));
}

// The line-up's "you have" beside coins and rubies is what the player holds, the header's numbers;
// gifts of them still in the box are not held yet.
TEST_F(ServerHandlersTest, TheLineUpCountsHeldCoinsAndRubies)
{
    loadTables(R"("MastQuroActivity":[{"quroActivityId":999999,"commodityId":511,"paramId":0,"ticketCost":10},
        {"quroActivityId":999999,"commodityId":512,"paramId":0,"ticketCost":10}])");
    makePlayer();
    ask("/handshake/handshake");
    // The free coins are the part of the coins given, not bought: 125 held.
    player().freeCoin = 100;
    player().coin = 125;
    // Rubies are kept in separate parts and are added up, 7 + 3 = 10. Coins are not: there the
    // free part is already inside the total, and adding it would give 225.
    player().freeRuby = 7;
    player().iosRuby = 3;
    rapidjson::Document info = ask("/activity/getQuroActivityInfo", R"(,"quroActivityId":999999)");
    const auto& lineup = info["quroActivityLineUp"];
    ASSERT_EQ(lineup.Size(), 2u);
    EXPECT_EQ(lineup[0]["ownCount"].GetInt(), 125);
    EXPECT_EQ(lineup[1]["ownCount"].GetInt(), 10);
}

// "You have" counts what the player holds: an item as the stage dialog offers it and a character
// as the collection shows it. A gift of either still in the box is not held until it is received;
// a skill power-up is kept in the box until it is used, so the box is where it is held.
TEST_F(ServerHandlersTest, TheLineUpCountsWhatIsHeldNotWhatWaitsInTheGiftBox)
{
    // The four goods cover three ways of holding: an item row, a character row, and gifts that are
    // counted in the box itself.
    loadTables(R"("MastQuroActivity":[{"quroActivityId":999999,"commodityId":301,"paramId":0,"ticketCost":5},
        {"quroActivityId":999999,"commodityId":801,"paramId":2,"ticketCost":30,"limitCount":1},
        {"quroActivityId":999999,"commodityId":801,"paramId":3,"ticketCost":30,"limitCount":1},
        {"quroActivityId":999999,"commodityId":621,"paramId":0,"ticketCost":10}])");
    makePlayer();
    ask("/handshake/handshake");
    auto& item = addRow(db().playerItemList);
    item.playerId = "PL_1";
    item.commodityId = 301;
    item.number = 3;
    auto& character = addRow(db().playerQuroList);
    character.playerId = "PL_1";
    character.quroId = 3;
    auto gift = [this](std::int32_t commodityId, std::int32_t number, std::int32_t quroId, std::int32_t mapId) {
        auto& row = addRow(db().playerGiftboxList);
        row.playerId = "PL_1";
        // The number is the list's size after the row was added, which gives these gifts different
        // numbers as long as none is removed in between.
        row.giftboxSeq = static_cast<std::int64_t>(db().playerGiftboxList.size());
        row.commodityId = commodityId;
        row.number = number;
        row.quroId = quroId;
        row.mapId = mapId;
    };
    // One gift waits beside the 3 held, so counting the box as well would show 4. Character 2
    // exists only as a gift and must show 0.
    gift(301, 1, 0, 0);
    gift(801, 1, 2, -1);
    gift(621, 1, 0, 0);
    gift(621, 1, 0, 0);
    rapidjson::Document info = ask("/activity/getQuroActivityInfo", R"(,"quroActivityId":999999)");
    const auto& lineup = info["quroActivityLineUp"];
    ASSERT_EQ(lineup.Size(), 4u);
    // Columns: the row, what it gives, "You have".
    const std::tuple<rapidjson::SizeType, const char*, int> cases[] = {
        { 0, "Score Up: 3 held, 1 in the box", 3 },
        { 1, "character 2: only in the box", 0 },
        { 2, "character 3: in the collection", 1 },
        { 3, "skill power-ups: 2 in the box", 2 },
    };
    for (const auto& [row, what, own] : cases)
        EXPECT_EQ(lineup[row]["ownCount"].GetInt(), own) << what;
}

TEST_F(ServerHandlersTest, ActivityExchangeChecksCountTicketsAndLimit)
{
    // The goods differ in what stops an exchange: 301 by tickets alone, 621 by its limit of 5 as
    // well, and the last two cost nothing.
    loadTables(R"("MastQuroActivity":[{"quroActivityId":999999,"commodityId":301,"paramId":0,"ticketCost":2},
        {"quroActivityId":999999,"commodityId":621,"paramId":0,"ticketCost":1,"limitCount":5},
        {"quroActivityId":999999,"commodityId":30130,"paramId":0,"ticketCost":0},
        {"quroActivityId":999999,"commodityId":109,"paramId":0,"ticketCost":0}])");
    makePlayer();
    ask("/handshake/handshake");
    db().playerQuroActivityTicketList[0]->ticketCount = 100;
    // The count is put into the request as raw JSON text, so a case can send a quoted number as
    // well as a plain one.
    auto use = [&](const char* commodity, const char* count) {
        return ask("/activity/useQuroActivityTicket",
            std::string(R"(,"commodityId":)") + commodity + R"(,"paramId":0,"getCount":)" + count)["systemResultCode"]
            .GetInt();
    };
    // 25 pieces at 2 tickets take 50 of the 100. The gifts are split into stacks of at most 10, so
    // they arrive as 10, 10 and 5.
    EXPECT_EQ(use("301", "25"), 0);
    EXPECT_EQ(gifts(), (std::vector<std::pair<std::int32_t, std::int32_t>> { { 301, 10 }, { 301, 10 }, { 301, 5 } }));
    EXPECT_EQ(db().playerQuroActivityTicketList[0]->ticketCount, 50);
    db().playerGiftboxList.clear();
    // This commodity comes as one gift per piece instead of a stack. It takes 3 tickets, which
    // leaves 47, and 3 of the 5 allowed.
    EXPECT_EQ(use("621", "3"), 0);
    EXPECT_EQ(gifts(), (std::vector<std::pair<std::int32_t, std::int32_t>> { { 621, 1 }, { 621, 1 }, { 621, 1 } }));

    // Columns: commodity, count, result code.
    const std::tuple<const char*, const char*, std::int32_t> refused[] = {
        { "621", "3", 18002 },
        { "301", "26", 18001 },
        { "301", "0", 10009 },
        { "301", "-5", 10009 },
        { "30130", "2000000000", 10009 },
        { "301", "\"2\"", 10009 },
        { "999", "1", 10001 },
    };
    // The state at this point decides the codes: 3 more of 621 would pass its limit of 5, and 26 x
    // 2 = 52 is more than the 47 tickets left. The count of 2000000000 costs no ticket, so the
    // price cannot stop it and the count itself has to be refused. The snapshot is taken anew for
    // each case, so a failure names the case that caused it.
    for (const auto& [commodity, count, code] : refused) {
        const std::string before = databaseText();
        EXPECT_EQ(use(commodity, count), code) << commodity << " x " << count;
        EXPECT_EQ(databaseText(), before) << commodity << " x " << count;
    }
    rapidjson::Document info = ask("/activity/getQuroActivityInfo", R"(,"quroActivityId":999999)");
    EXPECT_EQ(info["ticketCount"].GetInt(), 47);
    const auto& lineup = info["quroActivityLineUp"];
    ASSERT_EQ(lineup.Size(), 4u);
    // -1 stands for goods without a limit; 5 - 3 = 2 remain of the limited ones. The refused
    // requests above have used up neither tickets nor limit.
    EXPECT_EQ(lineup[0]["availableCount"].GetInt(), -1);
    EXPECT_EQ(lineup[0]["ownCount"].GetInt(), 0);
    EXPECT_EQ(lineup[1]["availableCount"].GetInt(), 2);
    EXPECT_EQ(lineup[1]["ownCount"].GetInt(), 3);

    // A free item exchanged twice extends one status; the clover comes as a gift while one runs.
    EXPECT_EQ(use("30130", "1"), 0);
    // Each exchange is worth 1800000 milliseconds. The second is added to the end of the first,
    // giving 3600000 from now in a single row instead of two rows side by side.
    EXPECT_EQ(use("30130", "1"), 0);
    ASSERT_EQ(db().playerSpecialStatusInfoList.size(), 1u);
    EXPECT_EQ(static_cast<std::int64_t>(db().playerSpecialStatusInfoList[0]->expireDate), kServerNowMs + 3600000);
    EXPECT_EQ(use("109", "1"), 0);
    // The first clover has started and is running. The box is emptied so that the comparison sees
    // only what the second one brings.
    db().playerGiftboxList.clear();
    EXPECT_EQ(use("109", "1"), 0);
    EXPECT_EQ(gifts(), (std::vector<std::pair<std::int32_t, std::int32_t>> { { 109, 1 } }));
    EXPECT_EQ(db().playerGiftboxList[0]->type, 55);

    db().playerQuroActivityTicketList.clear();
    db().player->playerId = "PL_1";
    // An id of the wrong type is refused; it is not treated as if it were left out.
    EXPECT_EQ(ask("/activity/getQuroActivityInfo", R"(,"quroActivityId":"x")")["systemResultCode"].GetInt(), 10009);
}

TEST_F(ServerHandlersTest, AreaClaimsHandOutRewardsAndCountTheReceiptsPerMap)
{
    // Missions 190 to 192 count the rewards received on their maps. Two of them share map 10,
    // which shows which counter a receipt goes to. The others each pay a different kind of reward.
    loadTables(R"("MastMap":[{"mapId":10,"mapType":0},{"mapId":11,"mapType":0}],
        "MastQuro":[{"quroId":12,"maxSkillLv":5}],
        "MastCommodity":[{"commodityId":301,"type":3}],
        "MastAreaMission":[{"areaMissionId":101,"areaMapId":10,"count":1,"rewardCommodityId":511,"rewardAmount":100},
            {"areaMissionId":102,"areaMapId":10,"count":1,"rewardCommodityId":6000,"rewardAmount":12},
            {"areaMissionId":103,"areaMapId":10,"count":1,"rewardCommodityId":801,"rewardAmount":1},
            {"areaMissionId":104,"areaMapId":10,"count":1,"rewardCommodityId":301,"rewardAmount":5},
            {"areaMissionId":105,"areaMapId":11,"count":1,"rewardCommodityId":512,"rewardAmount":3},
            {"areaMissionId":190,"areaMapId":10,"missionType":9100,"count":50},
            {"areaMissionId":191,"areaMapId":10,"missionType":9100,"count":50},
            {"areaMissionId":192,"areaMapId":11,"missionType":9100,"count":50}])");
    makePlayer();
    // A current count of 1 meets the missions' target of 1, which makes them claimable without
    // playing a stage.
    for (std::int32_t id : { 101, 102, 103, 104, 105 })
        addAreaProgress(id, 1);
    auto& item = addRow(db().playerItemList);
    item.commodityId = 301;
    // The 97 held and the 5 from mission 104 would make 102, which takes the item over its holding
    // limit.
    item.number = 97;
    db().playerGiftboxList.clear();
    auto claim = [&](const char* ids) {
        return ask("/mission/area/getReward", std::string(R"(,"areaMissionIdList":)") + ids);
    };

    // The unknown mission 999 and the character reward of 103 are passed over without failing the
    // request; the other two are still paid.
    rapidjson::Document answer = claim("[101,102,103,999]");
    EXPECT_EQ(answer["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(memberNames(answer)[0], "unlimitedCloverEndTime");
    EXPECT_EQ(memberNames(answer)[1], "beginnerMissionProgress");
    // Coins go straight to the player, while the 12 pieces of 6000 go to the box in stacks of at
    // most 5: 5, 5 and 2. The first and the last of these stacks carry different gift types.
    EXPECT_EQ(player().freeCoin, 100);
    EXPECT_EQ(gifts(), (std::vector<std::pair<std::int32_t, std::int32_t>> { { 6000, 5 }, { 6000, 5 }, { 6000, 2 } }));
    EXPECT_EQ(db().playerGiftboxList[0]->type, 47);
    EXPECT_EQ(db().playerGiftboxList[2]->type, 7);
    // The character is no batch reward: it stays claimable alone. Two were handed out on map 10.
    EXPECT_EQ(areaProgress(103, true), 0);
    EXPECT_EQ(areaProgress(190), 2);
    // No row at all was made for 191: of the counters on one map, a receipt goes to a single one.
    EXPECT_EQ(areaProgress(191), -1);

    // Alone it is tried, but a normal area mission names no character (its param is -1).
    EXPECT_EQ(claim("[103]")["systemResultCode"].GetInt(), 0);
    EXPECT_TRUE(db().playerQuroList.empty());
    EXPECT_EQ(areaProgress(103, true), 0);
    EXPECT_EQ(areaProgress(190), 2);
    // Over the holding limit the item goes to the gift box as type 2, and the claim counts.
    EXPECT_EQ(claim("[104,105]")["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(db().playerGiftboxList.back()->commodityId, 301);
    EXPECT_EQ(db().playerGiftboxList.back()->type, 2);
    // Mission 104 is on map 10 and raises that counter from 2 to 3. Mission 105 is on map 11 and
    // starts the other counter at 1.
    EXPECT_EQ(areaProgress(190), 3);
    EXPECT_EQ(areaProgress(192), 1);

    // A second claim of the same missions hands out nothing and counts nothing.
    const std::string before = databaseText();
    // The claim itself is answered with success, so the result code cannot show that nothing was
    // paid. The coins, the box and the counter have to be compared.
    const std::size_t giftCount = db().playerGiftboxList.size();
    EXPECT_EQ(claim("[101,102]")["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(player().freeCoin, 100);
    EXPECT_EQ(db().playerGiftboxList.size(), giftCount);
    EXPECT_EQ(areaProgress(190), 3);

    // Malformed or empty lists change nothing.
    for (const char* ids : { "[]", "\"101\"", "[101,\"102\"]", "[1.5]", "{}" }) {
        // Both the file and the memory are compared, because a refused claim could leave its mark
        // in either. One bad entry, as in [101,"102"], refuses the whole list, including the id
        // before it.
        const std::string saved = saveFileBytes();
        const std::string held = databaseText();
        EXPECT_EQ(claim(ids)["systemResultCode"].GetInt(), 10009) << ids;
        EXPECT_EQ(databaseText(), held) << ids;
        EXPECT_EQ(saveFileBytes(), saved) << ids;
    }
    EXPECT_EQ(ask("/mission/area/getReward")["systemResultCode"].GetInt(), 10009);
    // The snapshot from before the second claim still matches, so neither that claim nor the
    // malformed ones changed the encoded database.
    EXPECT_EQ(databaseText(), before);
}

// A mission paying activity tickets answers the count the player now holds, as the event
// mission answers do, so that the footer need not wait for the activity screen.
TEST_F(ServerHandlersTest, AnAreaClaimAnswersTheActivityTicketsHeld)
{
    loadTables(R"("MastMap":[{"mapId":10,"mapType":0}],
        "MastAreaMission":[{"areaMissionId":101,"areaMapId":10,"count":1,"rewardCommodityId":920,"rewardAmount":10},
            {"areaMissionId":102,"areaMapId":10,"count":1,"rewardCommodityId":920,"rewardAmount":4}])");
    makePlayer();
    addAreaProgress(101, 1);
    addAreaProgress(102, 1);
    // The first claim pays 10 tickets and the second 4, which makes 14. The third repeats the
    // second: it pays nothing but still tells the 14 held, so the ticket members do not depend on
    // a payment.
    for (const auto& [ids, held] : { std::pair { "[101]", 10 }, std::pair { "[102]", 14 }, std::pair { "[102]", 14 } }) {
        rapidjson::Document answer = ask("/mission/area/getReward", std::string(R"(,"areaMissionIdList":)") + ids);
        ASSERT_EQ(answer["systemResultCode"].GetInt(), 0) << ids;
        ASSERT_TRUE(answer.HasMember("ticketCount")) << ids;
        EXPECT_EQ(answer["ticketCount"].GetInt(), held) << ids;
        EXPECT_EQ(answer["quroActivityId"].GetInt(), 999999) << ids;
    }
}

TEST_F(ServerHandlersTest, BeginnerClaimsHandOutAllRewardsOrNone)
{
    // Mission 1 mixes coins with a character, mission 3 mixes rubies with character 99, which has
    // no master row. Together they show what happens when one reward of several cannot be handed
    // out.
    loadTables(R"("MastQuro":[{"quroId":12,"maxSkillLv":5}],
        "MastBeginnerMission":[{"beginnerMissionId":1,"count":1},{"beginnerMissionId":2,"count":1},
            {"beginnerMissionId":3,"count":1},{"beginnerMissionId":4,"count":1}],
        "MastBeginnerMissionReward":[{"beginnerMissionId":1,"commodityId":511,"amount":100},
            {"beginnerMissionId":1,"commodityId":801,"paramId":12,"amount":1},
            {"beginnerMissionId":2,"commodityId":512,"amount":5},
            {"beginnerMissionId":3,"commodityId":512,"amount":5},{"beginnerMissionId":3,"commodityId":801,"paramId":99,"amount":1},
            {"beginnerMissionId":4,"commodityId":110,"amount":3}])");
    makePlayer();
    db().playerGiftboxList.clear();
    for (std::int32_t id : { 1, 2, 3, 4 }) {
        auto& row = addRow(db().playerBeginnerMissionProgressList);
        row.beginnerMissionId = id;
        row.currentCount = 1;
    }
    // Rows were added in id order, so index 0 is mission 1. The list is read again at each call,
    // which keeps the answers current after a request.
    auto received = [&](std::size_t index) { return db().playerBeginnerMissionProgressList[index]->isReceivedReward; };
    // In a batch, mission 1 is left for later because it holds a character, and its coins wait
    // with it. Mission 2 pays 5 rubies. Had mission 3 paid its rubies before failing on the
    // character, there would be 10.
    rapidjson::Document batch = ask("/mission/beginner/getReward", R"(,"missionIdList":[1,2,3])");
    EXPECT_EQ(batch["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(received(0), 0);
    EXPECT_EQ(received(1), 1);
    EXPECT_EQ(player().freeCoin, 0);
    EXPECT_EQ(player().freeRuby, 5);
    // A character the master data lacks stops the whole claim before anything is handed out.
    EXPECT_EQ(received(2), 0);

    // Claimed alone, mission 1 pays both of its rewards: 100 coins and character 12.
    ask("/mission/beginner/getReward", R"(,"missionIdList":[1])");
    EXPECT_EQ(received(0), 1);
    EXPECT_EQ(player().freeCoin, 100);
    EXPECT_EQ(db().playerQuroList.size(), 1u);
    // Mission 3 stays unpaid even alone, so it is the lacking master row that stops it, not the
    // batch. The rubies remain at 5 and the mission is not marked as received.
    ask("/mission/beginner/getReward", R"(,"missionIdList":[3])");
    EXPECT_EQ(received(2), 0);
    EXPECT_EQ(player().freeRuby, 5);
    // A claim of a mission already received leaves the coins at 100.
    ask("/mission/beginner/getReward", R"(,"missionIdList":[1])");
    EXPECT_EQ(player().freeCoin, 100);

    // Unlimited clover x 3: it starts, and two more come as gifts.
    ask("/mission/beginner/getReward", R"(,"missionIdList":[4])");
    EXPECT_EQ(gifts(), (std::vector<std::pair<std::int32_t, std::int32_t>> { { 110, 1 }, { 110, 1 } }));
    // Only the running clover counts towards the end time: 1800000 milliseconds, not three times
    // that.
    EXPECT_EQ(static_cast<std::int64_t>(player().unlimitedCloverEndTime), kServerNowMs + 1800000);

    // Sharing the name card with this table fulfils no mission, so no entry may be marked as just
    // achieved.
    rapidjson::Document share = ask("/mission/beginner/shareNameCard");
    for (const auto& entry : share["beginnerMissionProgress"].GetArray())
        EXPECT_EQ(entry["isJustAchieved"].GetInt(), 0);
    EXPECT_EQ(ask("/mission/beginner/getReward", R"(,"missionIdList":[])")["systemResultCode"].GetInt(), 10009);
}

TEST_F(ServerHandlersTest, DinnerClaimsNeedTheDinnerRecord)
{
    // Mission 5 pays the reward and mission 6 counts the receipts on the same map, as with the
    // normal area missions.
    loadTables(
        R"("MastDinnerAreaMission":[{"areaMissionId":5,"areaMapId":100001,"count":1,"rewardCommodityId":512,"rewardAmount":2},
        {"areaMissionId":6,"areaMapId":100001,"missionType":9100,"count":9}])");
    makePlayer();
    EXPECT_EQ(
        ask("/mission/dinnerArea/getReward", R"(,"dinnerAreaMissionIdList":[5])")["systemResultCode"].GetInt(), 10001);
    // A new player's dinner record has no player id yet and counts as absent, which gave 10001.
    // Setting the id is enough to open the claims; after that, a missing list is what gets
    // refused.
    db().playerDinnerInfo->playerId = "PL_1";
    EXPECT_EQ(ask("/mission/dinnerArea/getReward")["systemResultCode"].GetInt(), 10009);
    auto& row = addRow(db().playerDinnerAreaMissionProgressList);
    row.areaMissionId = 5;
    row.currentCount = 1;
    rapidjson::Document answer = ask("/mission/dinnerArea/getReward", R"(,"dinnerAreaMissionIdList":[5])");
    EXPECT_EQ(memberNames(answer)[0], "beginnerMissionProgress");
    EXPECT_EQ(player().freeRuby, 2);
    // The second row is the receipt counter of mission 6. It was created by the claim and starts
    // at 1.
    ASSERT_EQ(db().playerDinnerAreaMissionProgressList.size(), 2u);
    EXPECT_EQ(db().playerDinnerAreaMissionProgressList[1]->currentCount, 1);
}

TEST_F(ServerHandlersTest, EventAreaClaimMarksTheRowThatPassedTheChecks)
{
    loadTables(
        R"("MastEventAreaMission":[{"eventAreaMissionId":7,"areaMapId":50,"count":1,"rewardCommodityId":512,"rewardAmount":4}])");
    makePlayer();
    auto& row = addRow(db().playerEventAreaMissionProgressList);
    row.eventAreaMissionId = 7;
    // The row's map 49 differs from the mission's map 50 in the table. The claim must mark this
    // very row and not look it up again by map, or the reward could be claimed repeatedly.
    row.mapId = 49;
    row.currentCount = 1;
    MissionIdList just;
    bool received = false;
    // The returned 50 is the map from the master row, not the 49 of the progress row, and a caller
    // can count the receipt for it. A second call returns 0 and leaves the rubies at 4.
    EXPECT_EQ(server->getPlayerMissionLogic().receiveEventAreaMissionReward(7, false, just, &received), 50);
    EXPECT_TRUE(received);
    EXPECT_EQ(row.isReceivedReward, 1);
    EXPECT_EQ(server->getPlayerMissionLogic().receiveEventAreaMissionReward(7, false, just, &received), 0);
    EXPECT_EQ(player().freeRuby, 4);
}

TEST_F(ServerHandlersTest, PowerDailyCountsPayOnceAndOnlyOnTheirDay)
{
    // Mission 1 has a low target so that it can be completed and paid. The targets of 100 keep the
    // other counters far from their end, so their sums are not cut short. Mission 6 belongs to the
    // day after.
    loadTables(R"("MastPowerDailyMission":[
            {"missionId":1,"dayOfWeek":4,"missionType":101,"targetCount":5,"startDate":0,"endDate":9999999999999},
            {"missionId":2,"dayOfWeek":4,"missionType":529,"targetCount":100,"startDate":0,"endDate":9999999999999},
            {"missionId":3,"dayOfWeek":4,"missionType":1502,"targetCount":100,"startDate":0,"endDate":9999999999999},
            {"missionId":4,"dayOfWeek":4,"missionType":310,"targetId":5,"targetCount":100,"startDate":0,"endDate":9999999999999},
            {"missionId":5,"dayOfWeek":4,"missionType":900,"targetCount":100,"startDate":0,"endDate":9999999999999},
            {"missionId":6,"dayOfWeek":5,"missionType":100,"targetCount":1,"startDate":0,"endDate":9999999999999},
            {"missionId":7,"dayOfWeek":4,"missionType":1100,"targetCount":100,"startDate":0,"endDate":9999999999999}],
        "MastPowerDailyMissionReward":[{"missionId":1,"commodityId":512,"amount":10},
            {"missionId":1,"commodityId":1101,"amount":1},{"missionId":1,"commodityId":503,"amount":2}])");
    makePlayer();
    // The number of known condition types is pinned here, so adding or removing one has to be
    // matched in this line.
    EXPECT_EQ(server->getConditionTypeMap().size(), 148u);
    ask("/handshake/handshake", R"(,"dailyMissionIsValid":1)");
    // Six rows for seven missions: the one of day 5 gets none today.
    ASSERT_EQ(db().playerPowerDailyMissionProgressList.size(), 6u);
    db().playerGiftboxList.clear();
    auto count = [&](std::int32_t missionId) {
        for (const auto& row : db().playerPowerDailyMissionProgressList)
            if (row->missionId == missionId)
                return row->currentCount;
        return -1;
    };
    // With 4 of 5 reached, the calls that follow complete the mission, and the count has to end at
    // the target of 5 however much more is reported.
    db().playerPowerDailyMissionProgressList[0]->currentCount = 4;
    server->countPowerDailyStageClear(1, true, kServerNowMs);
    server->countPowerDailyMission(101, 3, true, kServerNowMs);
    EXPECT_EQ(count(1), 5);
    // Three rewards were due, but only two are in the box: 1101 is not handed out as a gift. The
    // order of the others follows the table.
    EXPECT_EQ(gifts(), (std::vector<std::pair<std::int32_t, std::int32_t>> { { 512, 10 }, { 503, 2 } }));
    EXPECT_EQ(db().playerGiftboxList[0]->type, 45);
    server->countPowerDailyMission(101, 1, false, kServerNowMs);
    // A record pays once: at its target it is no longer counted.
    server->countPowerDailyStageClear(3, true, kServerNowMs);
    EXPECT_EQ(count(1), 5);
    // Further counts after completion must not pay again, so the box still holds the same two
    // gifts.
    EXPECT_EQ(gifts().size(), 2u);
    server->countPowerDailyGimmick(2805, 0, 3, true, 0, kServerNowMs);
    server->countPowerDailyGimmick(2805, 0, 3, true, 3, kServerNowMs);
    server->countPowerDailyGimmick(201, 0, 2, true, 3, kServerNowMs);
    server->countPowerDailyGimmick(1, 5, 7, true, 0, kServerNowMs);
    server->countPowerDailyGimmick(11, 6, 7, true, 0, kServerNowMs);
    server->countPowerDailyGimmick(20000, 0, 4, true, 0, kServerNowMs);
    server->countPowerDailyGimmick(5201, 0, 4, true, 0, kServerNowMs);
    server->countPowerDailyGimmick(2805, 0, -9, true, 0, kServerNowMs);
    // A play started yesterday counts nothing today; 1100 counts with the request time.
    server->countPowerDailyGimmick(2805, 0, 3, true, 0, kServerNowMs - 86400000);
    server->countPowerDailyGacha(10, true, kServerNowMs - 86400000);
    // Each sum shows which calls were taken. Mission 2 has 3, so only one of the two calls of 2805
    // with 3 counts for it, and neither the -9 nor yesterday's call changed it. Mission 4 has 7
    // from the call with its target 5, not the one with 6. Mission 5 has 4, so only one of the
    // last two kinds counts for it. Mission 7 has its 10 although the play time given was
    // yesterday's.
    EXPECT_EQ(count(2), 3);
    EXPECT_EQ(count(3), 2);
    EXPECT_EQ(count(4), 7);
    EXPECT_EQ(count(5), 4);
    EXPECT_EQ(count(7), 10);
    EXPECT_EQ(gifts().size(), 2u);

    // The answer keeps today's missions apart from tomorrow's, so mission 6 is told in the second
    // list only.
    rapidjson::Document ids = ask("/mission/powerDaily/getPowerDailyMissionIdList");
    std::vector<int> today;
    for (const auto& entry : ids["missionIdList"].GetArray())
        today.push_back(entry["missionId"].GetInt());
    EXPECT_EQ(today, (std::vector<int> { 1, 2, 3, 4, 5, 7 }));
    ASSERT_EQ(ids["nextDayMissionIdList"].Size(), 1u);
    EXPECT_EQ(ids["nextDayMissionIdList"][0]["missionId"].GetInt(), 6);

    // A record whose master row has gone is skipped.
    loadTables(R"("MastPowerDailyMission":[])");
    server->countPowerDailyMission(101, 3, true, kServerNowMs);
    EXPECT_EQ(count(1), 5);
}

TEST_F(ServerHandlersTest, AFailedRequestLeavesTheDatabaseAsItArrived)
{
    loadTables("");
    makePlayer();
    ask("/handshake/handshake");
    ask("/mission/daily/lot");
    // The bytes of the file are kept as they are now. The changes made below never reach the file,
    // so memory and file differ from here on.
    const std::string saved = saveFileBytes();
    // Changes of requests that do not save stay in memory only.
    player().activeSkillPoint = 42;
    player().clover = 10;
    // A recovery time one hour in the past makes clovers due. If the request hands them out before
    // it fails, that has to be undone too, and the count must still be 10.
    player().nextCloverRecoveryTime = static_cast<std::uint64_t>(kServerNowMs - 3600000);
    db().starChallengeCounts["x"] = 3;
    // The state to return to is the one in memory when the request arrives. Restoring from the
    // file would lose the skill point of 42, which was not saved.
    const std::string arrived = databaseText();
    const std::int64_t saveDate = db().saveDate;
    rapidjson::Document answer = ask("/mission/area/getReward", R"(,"areaMissionIdList":[])");
    EXPECT_EQ(answer["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(databaseText(), arrived);
    EXPECT_EQ(player().activeSkillPoint, 42);
    EXPECT_EQ(player().clover, 10);
    EXPECT_EQ(db().starChallengeCounts["x"], 3);
    // Neither the save date nor the file may move, as either would show that the failed request
    // had been saved.
    EXPECT_EQ(db().saveDate, saveDate);
    EXPECT_EQ(saveFileBytes(), saved);

    // Without any save file the failed request is undone all the same.
    std::filesystem::remove(_folder.path() / PlayerDataFile::kFileName);
    // With the file gone, the undo can only come from a copy held in memory.
    ask("/mission/area/getReward", R"(,"areaMissionIdList":[])");
    EXPECT_EQ(databaseText(), arrived);
}

TEST(ServerPlayerDatabaseCopy, CopyHoldsEveryPartAndSharesNothing)
{
    ServerPlayerDatabase filled;
    serverfixtures::fillDatabase(filled, 3);
    // These three are set and compared by hand, apart from the records that fillDatabase and the
    // encoded text deal with.
    filled.starChallengeCounts["k"] = 4;
    filled.newlyAcquiredTitleIds = { 9 };
    filled.saveDate = 123;
    ServerPlayerDatabase copy;
    copy.reset(true);
    copy.copyFrom(filled);
    EXPECT_EQ(encodePlayerData(copy, 1), encodePlayerData(filled, 1));
    EXPECT_EQ(copy.starChallengeCounts, filled.starChallengeCounts);
    EXPECT_EQ(copy.newlyAcquiredTitleIds, filled.newlyAcquiredTitleIds);
    EXPECT_EQ(copy.saveDate, 123);
    // Records are held by pointer, so a copy of the pointers alone would pass the comparisons
    // above. Writing through the copy and looking at the source tells the two apart.
    copy.player->coin = 77;
    copy.playerGiftboxList[0]->number = 77;
    copy.playerGiftBadgeInfo->count = 77;
    EXPECT_NE(filled.player->coin, 77);
    EXPECT_NE(filled.playerGiftboxList[0]->number, 77);
    EXPECT_NE(filled.playerGiftBadgeInfo->count, 77);
    ServerPlayerDatabase empty;
    // Copying replaces the whole content and does not merge: a source without a player leaves none
    // in the target, and its rows go as well.
    copy.copyFrom(empty);
    EXPECT_EQ(copy.player, nullptr);
    EXPECT_TRUE(copy.playerGiftboxList.empty());
}

TEST_F(ServerHandlersTest, ARepeatedRequestGetsTheSameAnswerAndChangesNothing)
{
    loadTables(
        R"("MastAreaMission":[{"areaMissionId":101,"areaMapId":10,"count":1,"rewardCommodityId":512,"rewardAmount":5}])");
    makePlayer();
    addAreaProgress(101, 1);
    ask("/handshake/handshake");
    // The body is built once, so that the second request carries the same text and the same
    // sequence number.
    const std::string request = body(R"(,"commSeq":31,"areaMissionIdList":[101])");
    const std::string first = server->answerRequest("/mission/area/getReward", request);
    auto& row = *db().playerAreaMissionProgressList[0];
    // The mission is opened again by hand. If the repeated request were carried out, it would pay
    // another 5 rubies and set the flag, so unchanged data proves that the stored answer was sent.
    row.isReceivedReward = 0;
    const std::string reopened = databaseText();
    // The whole answer text must be equal, not just its result code.
    EXPECT_EQ(server->answerRequest("/mission/area/getReward", request), first);
    EXPECT_EQ(databaseText(), reopened);
    EXPECT_EQ(player().freeRuby, 5);

    // Another sequence number is a new request.
    server->answerRequest("/mission/area/getReward", body(R"(,"commSeq":32,"areaMissionIdList":[101])"));
    // The mission is still open from the step above, so the new sequence number pays: 5 + 5 = 10.
    EXPECT_EQ(player().freeRuby, 10);
    // Without "commSeq" nothing is replayed.
    row.isReceivedReward = 0;
    const std::string plain = body(R"(,"areaMissionIdList":[101])");
    server->answerRequest("/mission/area/getReward", plain);
    row.isReceivedReward = 0;
    server->answerRequest("/mission/area/getReward", plain);
    // Both plain requests were carried out, each after the mission was opened again: 10 + 5 + 5 =
    // 20. Equal text alone does not make a request a repeat.
    EXPECT_EQ(player().freeRuby, 20);
}

} // namespace

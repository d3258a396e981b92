// The commodity paths of a stage over small tables: continues, coin rates, refills, items,
// refused unpaid purchases and the gacha count of open lineups.
#include "game/server/logic/CommodityLogic.h"
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

namespace {

// Gives each test small tables and one player with a row for stage 1 only; tests then alter that
// player directly before they send requests.
class CommodityHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    void SetUp() override
    {
        // Commodities 201 and 202 differ only in their ids, so any difference between them comes
        // from the logic, not the table. The two coin rates likewise differ only in campaignType,
        // and 301 alone is paid in coins.
        loadTables(R"("MastMap":[{"mapId":1,"mapType":0}],
            "MastStage":[{"stageId":1,"mapId":1},{"stageId":2,"mapId":1}],
            "MastCommodity":[{"commodityId":201,"type":2,"number":5,"priceType":0,"price":10},
                {"commodityId":202,"type":2,"number":5,"priceType":0,"price":10},
                {"commodityId":102,"type":1,"number":1,"priceType":0,"price":5},
                {"commodityId":301,"type":4,"number":1,"priceType":10,"price":500},
                {"commodityId":501,"type":0,"number":1,"priceType":0,"price":0},
                {"commodityId":777,"type":9,"number":1,"priceType":0,"price":0}],
            "MastCoinRate":[{"coinRateId":1,"ruby":10,"coin":3500,"campaignType":0},
                {"coinRateId":2,"ruby":10,"coin":3500,"campaignType":1}])");
        makePlayer();
        // 100 rubies cover the seven continues of 10 that the first test buys, so none is refused
        // for lack of ruby.
        player().freeRuby = 100;
        player().iosRuby = 0;
        player().coin = 1000;
        auto row = std::make_unique<ServerPlayerStageEntity>();
        row->playerId = "PL_1";
        row->stageId = 1;
        db().playerStageList.push_back(std::move(row));
        server->savePlayerData(_now);
    }

    // The extra text is pasted right after the id inside the JSON body, so it has to begin with a
    // comma.
    rapidjson::Document buy(std::int32_t commodityId, const std::string& extra = "")
    {
        return ask("/commodity/buyCommodity", ",\"commodityId\":" + std::to_string(commodityId) + extra);
    }

    // Encodes the whole database with the same second argument each time, so two results can be
    // compared to find any change.
    std::string databaseText() { return encodePlayerData(db(), 0); }
};

TEST_F(CommodityHandlersTest, ContinuesCountOnNeverClearedStagesUpToTheirCaps)
{
    // (commodity, stored continue count, star, moves answered, count after)
    struct Case {
        std::int32_t commodity;
        std::int32_t count;
        std::int32_t star;
        std::int32_t moves;
        std::int32_t after;
    };
    // The moves are 5 plus the count stored before the purchase, capped at 10 for 201 and 11 for
    // 202: count 1 gives 6, count 7 gives 10 instead of 12, count 9 gives 11 instead of 14. Only
    // 201 on a stage without stars raises the count.
    const Case cases[] = {
        { 201, 0, 0, 5, 1 },
        { 201, 1, 0, 6, 2 },
        { 201, 7, 0, 10, 8 },
        { 202, 0, 0, 5, 0 },
        { 202, 9, 0, 11, 9 },
        { 201, 3, 2, 8, 3 },
    };
    ServerPlayerStageEntity& row = *db().playerStageList[0];
    for (const Case& c : cases) {
        // Both fields are overwritten for each case, so the increment left by the previous
        // purchase does not carry over.
        row.continueCount = c.count;
        row.star = c.star;
        rapidjson::Document answer = buy(c.commodity, R"(,"stageId":1)");
        ASSERT_EQ(answer["systemResultCode"].GetInt(), 0);
        EXPECT_EQ(answer["continueAddMove"].GetInt(), c.moves) << c.commodity << " " << c.count;
        EXPECT_EQ(row.continueCount, c.after);
    }
    // A stage never started gives 0 and the purchase stands.
    EXPECT_EQ(buy(201, R"(,"stageId":2)")["continueAddMove"].GetInt(), 0);
}

TEST_F(CommodityHandlersTest, CoinRatesSplitPaidAndFreeCoin)
{
    CommodityLogic& logic = server->getCommodityLogic();
    player().coin = 0;
    player().freeRuby = 4;
    player().iosRuby = 20;
    // The price is 10 rubies: the 4 free ones go first, then 6 of the 20 paid ones, leaving 14. Of
    // the 3500 coins 500 are booked as free, which is not a share by rubies, as 4 of 10 would make
    // 1400.
    EXPECT_EQ(logic.buyCoin(1, 1), 3500);
    EXPECT_EQ(player().freeCoin, 500);
    EXPECT_EQ(player().freeRuby, 0);
    EXPECT_EQ(player().iosRuby, 14);

    player().coin = 0;
    player().freeCoin = 0;
    player().freeRuby = 30;
    player().iosRuby = 0;
    // Paid with free rubies alone, all 3500 coins count as free.
    EXPECT_EQ(logic.buyCoin(1, 1), 3500);
    EXPECT_EQ(player().freeCoin, 3500);
    EXPECT_EQ(player().freeRuby, 20);
    // Rate 2 carries campaignType 1 and rate 9 has no row. With 20 rubies still held, the -1
    // cannot come from a lack of ruby.
    EXPECT_EQ(logic.buyCoin(1, 2), -1);
    EXPECT_EQ(logic.buyCoin(1, 9), -1);
}

TEST_F(CommodityHandlersTest, RefusedPurchasesChangeNothing)
{
    player().clover = 1;
    player().freeRuby = 3;
    server->savePlayerData(_now);
    // Taken once, after the save, and compared after every refusal, so even a small change by an
    // earlier case would show up.
    const std::string arrived = databaseText();
    // (commodity, extra members, code)
    const std::tuple<std::int32_t, const char*, std::int32_t> cases[] = {
        { 102, "", 10009 }, // clover left (and too little ruby)
        { 201, R"(,"stageId":1)", 10009 }, // 10 ruby, 3 held
        { 501, R"(,"rateId":1)", 10009 },
        { 777, "", 10003 },
        { 9999, "", 10009 },
    };
    for (const auto& [commodity, extra, code] : cases) {
        EXPECT_EQ(buy(commodity, extra)["systemResultCode"].GetInt(), code) << commodity;
        EXPECT_EQ(databaseText(), arrived) << commodity;
    }
    // The id arrives as text instead of a number and is refused with a result code like the other
    // cases.
    EXPECT_EQ(ask("/commodity/buyCommodity", R"(,"commodityId":"201")")["systemResultCode"].GetInt(), 10009);

    // The router's recovery must not refill the clovers before the purchase.
    player().clover = 0;
    // The next recovery lies 600 seconds ahead, converted to milliseconds. A clover recovered
    // before the purchase would have it refused, as commodity 102 was above with one clover left.
    player().nextCloverRecoveryTime = static_cast<std::uint64_t>((_now + 600) * 1000);
    // Exactly the price of 102, so a balance equal to the price is enough and ends at 0.
    player().freeRuby = 5;
    ASSERT_EQ(buy(102)["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(player().clover, 99999);
    EXPECT_EQ(player().freeRuby, 0);
}

TEST_F(CommodityHandlersTest, ItemsAreBoughtThenUsedAndFreeItemsChecked)
{
    ASSERT_EQ(buy(301)["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(player().coin, 500);
    rapidjson::Document used = ask("/commodity/useCommodity", R"(,"commodityId":301)");
    ASSERT_EQ(used["systemResultCode"].GetInt(), 0);
    // Using the last item leaves its row in the list with number 0, so the next use is refused by
    // the count and not by a missing row.
    EXPECT_EQ(db().playerItemList[0]->number, 0);
    EXPECT_EQ(ask("/commodity/useCommodity", R"(,"commodityId":301)")["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(ask("/commodity/trialStageUseCommodity",
                  R"(,"commodityId":301,"freeItemFlg":1,"stagePlaySeq":4)")["systemResultCode"]
                  .GetInt(),
        10040);
    // The cache maps the commodity id to the play sequence, both as text, while the request sends
    // 4 as a number. Once they match, the free use succeeds although the player holds none of the
    // item.
    db().playerFreeItemPlaySeqCache["301"] = "4";
    EXPECT_EQ(
        ask("/commodity/useCommodity", R"(,"commodityId":301,"freeItemFlg":1,"stagePlaySeq":4)")["systemResultCode"]
            .GetInt(),
        0);
}

TEST_F(CommodityHandlersTest, OpenGachasFollowTheOwnedLineup)
{
    std::string lineup;
    // Ids 1 to 30 belong to gacha 1 and 31 to 60 to gacha 2; gacha 3 gets no lineup at all.
    for (int id = 1; id <= 60; ++id)
        lineup += (lineup.empty() ? "" : ",") + std::string(R"({"gachaId":)") + (id <= 30 ? "1" : "2") + R"(,"quroId":)"
            + std::to_string(id) + R"(,"weight":1})";
    loadTables(R"("MastGachaLineup":[)" + lineup + "]");
    auto own = [&](int count, int from) {
        // Adds rows without looking for duplicates, so the ranges passed in must not overlap.
        for (int id = from; id < from + count; ++id) {
            auto quro = std::make_unique<ServerPlayerQuroEntity>();
            quro->quroId = id;
            db().playerQuroList.push_back(std::move(quro));
        }
    };
    CommodityLogic& logic = server->getCommodityLogic();
    own(17, 1);
    // Seventeen of the 30 in gacha 1 leave only one gacha open.
    EXPECT_EQ(logic.countOpenGachas({ 1, 2, 3 }), 1);
    own(1, 18);
    // Adds ids 31 to 56, which makes 18 owned from gacha 1 and 26 from gacha 2; id 57 below is the
    // 27th and brings the count to three.
    own(26, 31);
    EXPECT_EQ(logic.countOpenGachas({ 1, 2, 3 }), 2);
    own(1, 57);
    EXPECT_EQ(logic.countOpenGachas({ 1, 2, 3 }), 3);
    // The count cannot exceed the gachas asked about, so the same holdings give 2 for a list of
    // two.
    EXPECT_EQ(logic.countOpenGachas({ 1, 2 }), 2);
    EXPECT_EQ(logic.getLineupQuroIdSet().size(), 0u); // no gacha rows
}

} // namespace

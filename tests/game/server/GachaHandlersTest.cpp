// The gacha paths over small tables: the lineup and its rates, one draw, ten draws with the
// price of undrawable draws given back, and refused unpaid draws.
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

namespace {

// The tests send requests through ask and check both the answer and the player's records. Each
// starts from the same tables and a saved player with 1000 free ruby and no paid ruby, so a price
// shows in freeRuby alone.
class GachaHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    void SetUp() override
    {
        // Character 5 is in the lineup of gacha 0, but its deliverDate lies far ahead, so it must
        // take no share of the rates. Gacha 2 holds only character 4, which gives a draw from it a
        // known result until that character reaches skill 8.
        loadTables(R"("MastQuro":[{"quroId":1,"quroGrade":3,"maxSkillLv":5},{"quroId":2,"quroGrade":3,"maxSkillLv":5},
                {"quroId":3,"quroGrade":4,"maxSkillLv":2},{"quroId":4,"quroGrade":3,"maxSkillLv":8},
                {"quroId":5,"quroGrade":3,"maxSkillLv":5,"deliverDate":99999999999999}],
            "MastGacha":[{"gachaId":0,"gachaType":1,"gachaRateId":1,"normalCommodityId":900},
                {"gachaId":1,"gachaType":1,"gachaRateId":2,"normalCommodityId":901,"gachapoCommodityId":902},
                {"gachaId":2,"gachaType":1,"gachaRateId":1,"normalCommodityId":903}],
            "MastGachaLineup":[{"gachaId":0,"quroId":1,"weight":30},{"gachaId":0,"quroId":2,"weight":10},
                {"gachaId":0,"quroId":5,"weight":10},
                {"gachaId":1,"quroId":1,"weight":30},{"gachaId":1,"quroId":3,"weight":10},
                {"gachaId":2,"quroId":4,"weight":10}],
            "MastGachaRate":[{"gachaRateId":1,"quroGrade":3,"rate":80},{"gachaRateId":1,"quroGrade":4,"rate":20},
                {"gachaRateId":2,"quroGrade":3,"rate":70},{"gachaRateId":2,"quroGrade":4,"rate":30}],
            "MastCommodity":[{"commodityId":900,"type":0,"priceType":0,"price":30},
                {"commodityId":901,"type":0,"priceType":0,"price":30},
                {"commodityId":902,"type":0,"priceType":20,"price":5},
                {"commodityId":903,"type":0,"priceType":0,"price":25}])");
        makePlayer();
        player().freeRuby = 1000;
        player().iosRuby = 0;
        server->savePlayerData(_now);
    }

    // Keyed by character, so a comparison does not depend on the order of the lineup. The rate
    // stays text because its exact form is checked too.
    std::map<std::int32_t, std::string> rates(const rapidjson::Value& gacha)
    {
        std::map<std::int32_t, std::string> list;
        for (const auto& entry : gacha["lineup"].GetArray())
            list[entry["quroId"].GetInt()] = entry["rate"].GetString();
        return list;
    }

    // The second argument is the same 0 at every call, so it cannot be what makes two texts
    // differ.
    std::string databaseText() { return encodePlayerData(db(), 0); }
};

TEST_F(GachaHandlersTest, LineupRatesAndTheSwitchAfterTheFirstDraw)
{
    rapidjson::Document first = ask("/commodity/getGachaLineup");
    ASSERT_EQ(first["lineupList"].Size(), 1u);
    // Within a grade the weights decide: character 1 has 30 of 40, which is 75.00, and character 2
    // has 10 of 40, which is 25.00.
    EXPECT_EQ(first["lineupList"][0]["gachaId"].GetInt(), 0);
    // Grade 4 has no character here: its 20 goes to the first rate row of 1 or more (grade 3).
    EXPECT_EQ(rates(first["lineupList"][0]), (std::map<std::int32_t, std::string> { { 1, "75.00" }, { 2, "25.00" } }));

    rapidjson::Document draw = ask("/commodity/buyGacha", R"(,"gachaId":0,"commodityId":900)");
    ASSERT_EQ(draw["systemResultCode"].GetInt(), 0);
    const std::int32_t drawn = draw["quroId"].GetInt();
    EXPECT_TRUE(drawn == 1 || drawn == 2);
    EXPECT_EQ(player().freeRuby, 970);
    ASSERT_EQ(db().playerGachaCountList.size(), 1u);

    // Character 1 maxed: its rate is "0.0" and grade 3 falls to character... none of gacha 1 but 3.
    rapidjson::Document after = ask("/commodity/getGachaLineup");
    ASSERT_EQ(after["lineupList"].Size(), 1u);
    // Gacha 1 is offered in place of gacha 0 once a draw has been made.
    EXPECT_EQ(after["lineupList"][0]["gachaId"].GetInt(), 1);
    // Each character is alone in its grade here and takes the whole grade rate, whatever its
    // weight.
    EXPECT_EQ(rates(after["lineupList"][0]), (std::map<std::int32_t, std::string> { { 1, "70.00" }, { 3, "30.00" } }));
    db().playerQuroList.push_back(std::make_unique<ServerPlayerQuroEntity>());
    db().playerQuroList.back()->quroId = 1;
    db().playerQuroList.back()->skillLevel = 5;
    rapidjson::Document maxed = ask("/commodity/getGachaLineup");
    // A character at its maxSkillLv of 5 stays listed at 0.0, and the 70 of its grade joins the 30
    // of character 3.
    EXPECT_EQ(rates(maxed["lineupList"][0]), (std::map<std::int32_t, std::string> { { 1, "0.0" }, { 3, "100.00" } }));
}

TEST_F(GachaHandlersTest, OneDrawRaisesAnOwnedCharacterAndRefusesUnpaidOrForeignCommodities)
{
    db().playerQuroList.push_back(std::make_unique<ServerPlayerQuroEntity>());
    auto& owned = *db().playerQuroList.back();
    owned.quroId = 4;
    owned.skillLevel = 2;
    // A raise must change the skill alone; a record built anew would lose this score.
    owned.addScore = 7;
    server->savePlayerData(_now);
    rapidjson::Document draw = ask("/commodity/buyGacha", R"(,"gachaId":2,"commodityId":903)");
    ASSERT_EQ(draw["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(draw["quroId"].GetInt(), 4);
    EXPECT_EQ(draw["skillLevel"].GetInt(), 3);
    EXPECT_EQ(draw["addScore"].GetInt(), 7);

    player().gachaPoint = 4; // the gacha point draw costs 5
    server->savePlayerData(_now);
    // Each refusal below has its own cause: commodity 900 belongs to gacha 0, 902 needs one more
    // point, and gacha 9 does not exist. The comparison after them shows that none took a price or
    // left a record.
    const std::string arrived = databaseText();
    EXPECT_EQ(ask("/commodity/buyGacha", R"(,"gachaId":2,"commodityId":900)")["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(ask("/commodity/buyGacha", R"(,"gachaId":1,"commodityId":902)")["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(ask("/commodity/buyGacha", R"(,"gachaId":9,"commodityId":900)")["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(databaseText(), arrived);
    // A stress-test draw pays nothing.
    ASSERT_EQ(
        ask("/commodity/buyGacha", R"(,"gachaId":2,"commodityId":903,"stressTestFlag":1)")["systemResultCode"].GetInt(),
        0);
    // Still 1000 less the 25 of the first draw.
    EXPECT_EQ(player().freeRuby, 975);
}

TEST_F(GachaHandlersTest, TenDrawsGiveBackThePriceOfUndrawableDraws)
{
    rapidjson::Document answer = ask("/commodity/buySerialGacha", R"(,"gachaId":2,"commodityId":903)");
    ASSERT_EQ(answer["systemResultCode"].GetInt(), 0);
    // Character 4 goes from new to skill 8 in eight draws; draws 9 and 10 find nothing.
    ASSERT_EQ(answer["gachaResultList"].Size(), 8u);
    // resultIndex counts from 1. A new character starts at skill 1 and gains one per draw, so the
    // eighth result has 8 in both members.
    EXPECT_EQ(answer["gachaResultList"][7]["resultIndex"].GetInt(), 8);
    EXPECT_EQ(answer["gachaResultList"][7]["skillLevel"].GetInt(), 8);
    EXPECT_EQ(answer["returnRuby"].GetInt(), 50);
    // All ten draws are charged at 25 each, then the two empty ones are returned.
    EXPECT_EQ(player().freeRuby, 1000 - 250 + 50);

    // Character 4 is now at its top skill, so nothing can be drawn; this has a code of its own,
    // apart from the 10009 of an unpaid draw.
    EXPECT_EQ(
        ask("/commodity/buySerialGacha", R"(,"gachaId":2,"commodityId":903)")["systemResultCode"].GetInt(), 11001);
    // Ten draws at 30 cost 300. The 100 left would cover three, but the request is refused whole,
    // not cut short.
    player().freeRuby = 100;
    server->savePlayerData(_now);
    const std::string arrived = databaseText();
    EXPECT_EQ(
        ask("/commodity/buySerialGacha", R"(,"gachaId":1,"commodityId":901)")["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(
        ask("/commodity/buySerialGacha", R"(,"gachaId":1,"commodityId":902)")["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(databaseText(), arrived);
}

} // namespace

// Gacha protocols: the lineup grouping and banners, the protocol choice of a single draw, and the
// draw answers.
#include "tests/game/api/ApiClientFixture.h"

#include "game/api/GachaInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/master/GachaMast.h"

namespace {

using apiclient::ApiClientTest;
using apiclient::readTestData;

// Sends gacha requests through the http client against canned answers and checks the request body,
// the gacha state and the player data that result. The constructor adds the master rows first,
// since the lineup answer is filtered and grouped by them. A test then loads the lineup where its
// draw depends on it, requests a draw, and either inspects it with sent or completes it with
// settle.
class GachaTest : public ApiClientTest {
protected:
    GachaTest()
    {
        // Master types: 10 and 11 of type 3, 20 of type 4, 30 of type 5 (spotlight).
        for (const auto& [gachaId, type] :
            std::vector<std::pair<int32_t, int32_t>> { { 10, 3 }, { 11, 3 }, { 20, 4 }, { 30, 5 }, { 40, 4 } }) {
            auto* row = new GachaMast();
            row->gachaId = gachaId;
            row->gachaType = type;
            state.getGachaInfo()->gachaMastMap.add(row);
        }
    }
    void loadLineup()
    {
        answerWith("/commodity/getGachaLineup", readTestData("getGachaLineup.json"));
        http->reqGetGachaLineup([](HttpData*) {});
        settle();
        // A good answer opens nothing on the presenter. A failing ASSERT leaves just this helper,
        // so the calling test would still run on.
        ASSERT_EQ(presenter.openCount(), 0u);
    }
    std::string sent(int32_t protocol)
    {
        const HttpData* front = http->getFrontRequest();
        // EXPECT with an early return, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_NE(front, nullptr);
        if (!front)
            return {};
        EXPECT_EQ(front->getProtocol(), protocol);
        return frontBody();
    }
};

TEST_F(GachaTest, TheLineupIsGroupedByMasterTypeAndKeepsOnlyOfferedGachas)
{
    loadLineup();
    // 40 does have a master row, of type 4, so its absence comes from the answer's type and not
    // from a lacking row.
    std::vector<int32_t> order;
    for (const auto& data : state.getGachaInfo()->getLineup())
        order.push_back(data->gachaId);
    // Master type 4 before 3 before 5; 40 (answer type 2) and 99 (no master row) are left out.
    EXPECT_EQ(order, (std::vector<int32_t> { 20, 11, 10, 30 }));
    const GachaLineupData* eleven = state.getGachaInfo()->findLineupData(11);
    ASSERT_NE(eleven, nullptr);
    EXPECT_EQ(eleven->expirationDate, 0);
    ASSERT_EQ(eleven->entries.size(), 2u);
    // Rows by badge descending: the badged one first, the empty row's defaults after it.
    EXPECT_EQ(eleven->entries[0]->rate, "1.5%");
    EXPECT_EQ(eleven->entries[0]->gachaId, 11);
    EXPECT_EQ(eleven->entries[1]->quroId, -1);
    std::vector<int32_t> banners;
    // Packs the banner number and the last digit of the gacha id into one int: 21 is banner 2 of a
    // gacha ending in 1, 20 is banner 2 of one ending in 0.
    for (const GachaBannerData& banner : state.getNoticeInfo()->getGachaBanners())
        banners.push_back(banner.gachaBannerNo * 10 + banner.gachaId % 10);
    // Descending numbers; the two banners numbered 2 keep their answer order.
    EXPECT_EQ(banners, (std::vector<int32_t> { 30, 21, 20, 10 }));
}

TEST_F(GachaTest, ASpotlightGachaOfTheLineupDrawsThroughItsOwnProtocol)
{
    loadLineup();
    // Has to turn up as consecutiveCount in the ordinary draw, while the spotlight draw leaves it
    // out.
    state.getPlayerData()->gachaConsecutiveCount = 3;
    http->reqBuyGacha([](HttpData*) {}, 30, 502, true);
    // rfind at position 0 is a prefix match. The prefix includes the closing brace, so the object
    // can hold no further field; text after it is not checked.
    EXPECT_EQ(sent(57).rfind(R"({"gachaId":30,"commodityId":502})", 0), 0u) << frontBody();
    // sent looks at the front request, so the first draw has to go before the second is made.
    http->clearRequests();
    // 77 is not in the lineup, so the draw goes out as protocol 53, with the count and the
    // discount flag.
    http->reqBuyGacha([](HttpData*) {}, 77, 502, true);
    EXPECT_EQ(sent(53).rfind(R"({"gachaId":77,"commodityId":502,"consecutiveCount":3,"discountFlg":1})", 0), 0u)
        << frontBody();
}

TEST_F(GachaTest, ASpotlightDrawUpdatesEntriesByNumberAndAnEmptyOneStops)
{
    loadLineup();
    answerWith("/commodity/buySpotlightGacha",
        R"({"commResult":0,"systemResultCode":0,"quroId":5,"level":1,"skillLevel":1,"myQuroIndex":-1,)"
        R"("coin":10,"ruby":20,"freeRuby":5,"gachaPoint":7,"addGachaPoint":1,"spotlightGachaPlayerDataList":[)"
        R"({"gachaId":30,"lineupList":[{"quroId":5,"number":1,"status":0},{"quroId":6,"number":1,"status":1}]},)"
        R"({"gachaId":31,"lineupList":[]}]})");
    http->reqBuyGacha([](HttpData*) {}, 30, 502, false);
    settle();
    GachaInfo& gacha = *state.getGachaInfo();
    // Both rows carry number 1, so the second overwrites the first: one entry is left, with
    // character 6.
    ASSERT_EQ(gacha.getSpotlightGachaPlayerDataList(30).size(), 1u);
    EXPECT_EQ(gacha.getSpotlightGachaPlayerDataList(30)[0].quroId, 6);
    EXPECT_TRUE(gacha.getSpotlightGachaPlayerDataList(31).empty());
    EXPECT_EQ(state.getPlayerData()->getRuby(), 20);
    EXPECT_EQ(state.getPlayerData()->addGachaPoint, 1);
    EXPECT_NE(state.getPlayerData()->getPlayerQuro(5), nullptr);

    // The zero coins and rubies would show if they were applied. The empty flag ends the handling
    // before that, so ruby is still 20 below.
    answerWith("/commodity/buySpotlightGacha",
        R"({"commResult":0,"systemResultCode":0,"isSpotlightGachaEmpty":1,"coin":0,"ruby":0,"freeRuby":0})");
    http->reqBuyGacha([](HttpData*) {}, 30, 502, false);
    settle();
    EXPECT_TRUE(gacha.spotlightGachaEmpty);
    EXPECT_EQ(state.getPlayerData()->getRuby(), 20);
}

TEST_F(GachaTest, SerialStartAndBoxDrawsKeepWhatTheirAnswersDoNotName)
{
    PlayerData& player = *state.getPlayerData();
    // Start values that reveal what an answer overwrites: the serial draw clears returnRuby, while
    // the start draw leaves 9 and 4 alone.
    player.returnRuby = 9;
    player.setGachaPoint(4);
    answerWith("/commodity/buySerialGacha", readTestData("buySerialGacha.json"));
    http->reqBuySerialGacha([](HttpData*) {}, 10, 502, true, 0, 0);
    settle();
    EXPECT_EQ(presenter.openCount(), 0u);
    // The request's gacha and discount, though the answer names others.
    EXPECT_EQ(player.lastGachaId, 10);
    EXPECT_EQ(player.lastDiscountFlg, 1);
    EXPECT_EQ(player.returnRuby, 0);
    ASSERT_EQ(state.getGachaInfo()->serialResults.size(), 2u);
    EXPECT_EQ(state.getGachaInfo()->serialResults[1].resultIndex, 2);

    player.returnRuby = 9;
    player.setGachaPoint(4);
    // The same answer data as for the serial draw, so the differences below come from the
    // protocol. lastGachaId stays 10 although this request names 11.
    answerWith("/commodity/buyStartGacha", readTestData("buySerialGacha.json"));
    http->reqBuyStartGacha([](HttpData*) {}, 11, 502, 5);
    settle();
    EXPECT_EQ(player.returnRuby, 9);
    EXPECT_EQ(player.getGachaPoint(), 4);
    EXPECT_EQ(player.lastGachaId, 10);

    // Left without its closing brace, so that one answer can append a bonus list and the other
    // just close the object.
    const std::string box = R"({"commResult":0,"systemResultCode":0,"quroId":8,"level":1,"skillLevel":1,)"
                            R"("myQuroIndex":-1,"coin":1,"ruby":2,"freeRuby":1)";
    answerWith("/commodity/buyBoxGacha",
        box
            + R"(,"bonusRewardList":[{"commodityId":101,"paramId":0,"amount":1},)"
              R"({"commodityId":301,"paramId":0,"amount":2},{"commodityId":512,"paramId":0,"amount":3}]})");
    http->reqBuyBoxGacha([](HttpData*) {}, 40, 502, false);
    settle();
    // Of the three bonus rows, 512 is the one that ends up in boxBonus.
    EXPECT_EQ(state.getGachaInfo()->boxBonus.commodityId, 512);
    // An answer without a bonus list keeps the earlier bonus, so the amount is still the 3 of the
    // previous draw.
    answerWith("/commodity/buyBoxGacha", box + "}");
    http->reqBuyBoxGacha([](HttpData*) {}, 40, 502, false);
    settle();
    EXPECT_EQ(state.getGachaInfo()->boxBonus.amount, 3);
}

} // namespace

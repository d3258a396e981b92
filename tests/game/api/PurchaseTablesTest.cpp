// The purchase and commodity tables' lookups: pack kinds by name and event, amounts, limited
// packs on sale, pack sales in arrival order, and whether the player can afford a price.
#include "tests/game/api/ApiClientFixture.h"

#include "game/api/CommodityInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PurchaseProductInfo.h"

namespace {

using apiclient::ApiClientTest;

// Each helper puts a row straight into a table of the client state's PurchaseProductInfo, so a
// test builds just the rows it needs and then asks the lookups.
class PurchaseTables : public ApiClientTest {
protected:
    PurchaseProductInfo& info() { return *state.getPurchaseProductInfo(); }

    // The row is read back through the lookup by id, so a test goes on with the row the table
    // holds and not with the pointer made here.
    const PurchaseProductMast* product(int purchaseId, int shopType = 101, const char* productId = "zq.set1")
    {
        auto* row = new PurchaseProductMast();
        row->setData(purchaseId, productId, 1, 1, 120, shopType, 0, 120, 1);
        info().purchaseProductMastMap.add(row);
        return info().getPurchaseProductMast(purchaseId);
    }
    // Several calls with one purchaseId build that product's list of packs. setData takes the pack
    // sale id first and the purchase id second, the other way round from this helper.
    void pack(int purchaseId, const char* packSaleId, const char* eventId = "")
    {
        auto* row = new PackPurchaseProductMast();
        row->setData(packSaleId, purchaseId, eventId, 1);
        info().packPurchaseProductMastMap.add(row);
    }
    void packCommodity(int purchaseId, int commodityId, int amount, int paramId = 0)
    {
        auto* row = new PackPurchaseProductCommodityMast();
        row->purchaseId = purchaseId;
        row->commodityId = commodityId;
        row->amount = amount;
        row->paramId = paramId;
        info().packPurchaseProductCommodityMastMap.add(row);
    }
    // Sale times are counted from this clock. Checks at an exact start rely on it standing still
    // between the set-up and the lookup.
    int64_t now() const { return host.getServerTime(); }
};

// One name gives kind 4 or 5 depending on the event. NormalPack0001_CoinPack also contains the
// CoinPack part that gives kind 6, yet it gets 0, so the lower kind wins. Kind 15 is the answer
// when no name matches, when the product has no packs and for a null row.
TEST_F(PurchaseTables, PackKindsFollowTheNameTableInKindOrderAndTheRealGoodsEvent)
{
    // Columns: pack sale ids of the product (list order), whether the event is a real-goods
    // event, expected kind.
    const struct {
        std::vector<const char*> ids;
        bool realGoods;
        int kind;
    } cases[] = {
        { { "S_EventPack_1" }, true, 4 },
        { { "S_EventPack_1" }, false, 5 },
        { { "S_Plain", "S_CoinPack" }, false, 6 },
        { { "NormalPack0001_CoinPack" }, false, 0 },
        { { "GardeningPackD" }, false, 14 },
        { { "S_Plain" }, false, 15 },
        { {}, false, 15 },
    };
    state.getEventInfo()->addEventData(std::make_unique<EventData>("EV23", 0, 23, 0, now() + 100000));
    int id = 1;
    for (const auto& c : cases) {
        const PurchaseProductMast* row = product(id);
        for (const char* packSaleId : c.ids)
            pack(id, packSaleId, c.realGoods ? "EV23" : "EV9");
        EXPECT_EQ(info().getPackKind(row), c.kind) << id;
        // A fresh id for each case keeps the packs of earlier cases out of the next product's
        // list.
        ++id;
    }
    EXPECT_EQ(info().getPackKind(nullptr), 15);
}

TEST_F(PurchaseTables, AmountsMedalsAndPictureClassesOfAPurchase)
{
    for (auto [commodityId, amount] : { std::pair { 502, 100 }, std::pair { 512, 20 }, std::pair { 512, 5 } }) {
        auto* row = new PurchaseProductCommodityMast();
        row->purchaseId = 7;
        row->commodityId = commodityId;
        row->amount = amount;
        info().purchaseProductCommodityMastMap.add(row);
    }
    EXPECT_EQ(info().getTotalAmount(7), 125);
    // Rows of one commodity add up, 20 + 5. The total above also takes in the 100 of commodity
    // 502.
    EXPECT_EQ(info().getCommodityAmount(7, 512), 25);
    EXPECT_EQ(info().getTotalAmount(8), 0);

    packCommodity(9, 1101, 1, 21);
    packCommodity(9, 1101, 1, 32);
    packCommodity(9, 1101, 1, 31);
    packCommodity(9, 1101, 1, 34);
    packCommodity(9, 801, 1, 11);
    int a = 0, b = 0, c = 0;
    info().countPictureClasses(9, a, b, c);
    // Three of the five rows are counted, two in the first class and one in the second; the other
    // two are passed over.
    EXPECT_EQ((std::vector<int> { a, b, c }), (std::vector<int> { 2, 1, 0 }));
    EXPECT_FALSE(info().hasMedal(9));
    packCommodity(9, 1501, 1);
    EXPECT_TRUE(info().hasMedal(9));
}

TEST_F(PurchaseTables, PackSalesKeepArrivalOrderAndABuyablePackExcludesBothEnds)
{
    product(1);
    pack(1, "S_CoinPack");
    const int64_t t = now();
    // The last two numbers are the count bought and the limit. Both sales point at purchase 1, and
    // B is stored first although it starts 1000 later.
    info().setPackSaleData({ "B", 1, t + 1000, t + 9000, 0, 3 });
    info().setPackSaleData({ "A", 1, t, t + 9000, 0, 3 });
    ASSERT_EQ(info().getPackSales().size(), 2u);
    EXPECT_EQ(info().getPackSales()[0].packSaleId, "B") << "arrival order, not id order";
    EXPECT_EQ(info().findPackSaleByPurchaseId(1)->packSaleId, "B");
    // B is first in the list but has not started, so the search goes on to A, whose start equals
    // now.
    EXPECT_EQ(info().findActivePackSaleByPurchaseId(1)->packSaleId, "A") << "a sale holds its start";
    EXPECT_FALSE(info().hasBuyablePack()) << "A starts now: both ends are excluded";

    // The known sale id A makes this an update of the entry at index 1. Its start is now past and
    // 2 of 3 are bought, so one is left to buy.
    info().setPackSaleData({ "A", 1, t - 1, t + 9000, 2, 3 });
    EXPECT_EQ(info().getPackSales()[1].buyCount, 2) << "updated in place";
    EXPECT_TRUE(info().hasBuyablePack());
    info().setPackSaleData({ "A", 1, t - 1, t + 9000, 3, 3 });
    EXPECT_FALSE(info().hasBuyablePack()) << "sold out";
}

TEST_F(PurchaseTables, ProductKeysAndLookupsByStoreIdentifier)
{
    const PurchaseProductMast* rubies = product(3, 1, "jp.zq.ruby100");
    const PurchaseProductMast* packs = product(4, 101, "jp.zq.set_coin");
    // Shares the store identifier of purchase 3, to show which of two such rows a lookup returns:
    // 3, the lower id and the first added.
    product(5, 1, "jp.zq.ruby100");
    EXPECT_EQ(PurchaseProductInfo::getProductKey(rubies), "ruby100");
    // The key is the text after the last dot, and a product of shop type 101 gets pack_ in front
    // of it.
    EXPECT_EQ(PurchaseProductInfo::getProductKey(packs), "pack_set_coin");
    EXPECT_EQ(info().findPurchaseProductByProductId("jp.zq.ruby100")->purchaseId, 3);
    EXPECT_EQ(info().findPurchaseIdByTier(1, 0), 3);
}

TEST_F(PurchaseTables, PricesAreComparedWithTheirOwnCurrency)
{
    givePlayer();
    PlayerData* player = state.getPlayerData();
    // Of these 30 rubies, 20 are paid ones. In the full check a price of 25 paid rubies is too
    // much, and the sale price of 20 just fits.
    player->setRuby(30, 10);
    player->setCoin(500);
    CommodityInfo& commodities = *state.getCommodityInfo();
    // Columns: id, price type, price, sale price.
    const int rows[][4] = { { 1, 0, 30, 3 }, { 2, 1, 25, 20 }, { 3, 10, 600, 50 }, { 4, 20, 1, 1 } };
    for (const auto& r : rows) {
        auto* row = new CommodityMast();
        row->commodityId = r[0];
        row->priceType = r[1];
        row->price = r[2];
        row->discountPrice = r[3];
        commodities.commodityMastMap.add(row);
    }
    EXPECT_TRUE(commodities.canAfford(1, false));
    // Ten times 30 is 300, against 30 rubies. At the sale price of 3 the ten draws cost 30, which
    // is exactly enough.
    EXPECT_FALSE(commodities.canAffordAll(1, false, true)) << "ten draws cost ten times";
    EXPECT_TRUE(commodities.canAffordAll(1, true, true));
    EXPECT_FALSE(commodities.canAfford(2, true)) << "paid rubies only count in the full check";
    EXPECT_FALSE(commodities.canAffordAll(2, false, false)) << "20 paid rubies";
    EXPECT_TRUE(commodities.canAffordAll(2, true, false));
    EXPECT_FALSE(commodities.canAfford(3, false));
    EXPECT_TRUE(commodities.canAfford(3, true));
    EXPECT_FALSE(commodities.canAfford(4, false)) << "gacha points are no currency of the shops";
    EXPECT_FALSE(commodities.canAfford(99, false));
}

} // namespace

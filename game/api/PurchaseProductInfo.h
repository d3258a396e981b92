// PurchaseProductInfo: the client's holder of the coin-rate, purchase and pack-purchase tables, the
// pack sales the answers report, and the player's purchase balances. Its master tables are filled
// by the client's master-data ingest (ClientMasterIngest.h). "Now" is the server clock of the
// session host.
#pragma once

#include "game/api/masters/PurchaseProductInfoMasters.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A pack sale as the answers' "packSaleList" gives it.
struct PackSaleData {
    std::string packSaleId;
    int32_t purchaseId = 0;
    int64_t startDate = 0;
    int64_t endDate = 0;
    int32_t buyCount = 0;
    int32_t limitCount = 0;

    // Sold out: a limit of at least one, reached.
    bool isSoldOut() const { return limitCount >= 1 && buyCount >= limitCount; }
};

class PurchaseProductInfo : public PurchaseProductInfoMasters {
public:
    // The shop type of value packs; every other type sells premium currency.
    static constexpr int32_t kPackShopType = 101;
    // Pack kinds beyond the name table: a real-goods event pack, and no pack at all.
    static constexpr int32_t kPackKindRealGoods = 4;
    static constexpr int32_t kPackKindEvent = 5;
    static constexpr int32_t kPackKindNone = 15;

    PurchaseProductInfo() = default;
    ~PurchaseProductInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static PurchaseProductInfo* getInstance();

    void clearMasterTables() { clearMasterData(); }

    // Updates the pack sale of that id in place or appends it; sales are never removed.
    void setPackSaleData(const PackSaleData& sale);
    // In arrival order.
    const std::vector<PackSaleData>& getPackSales() const { return _packSales; }
    void clearPackSales() { _packSales.clear(); }

    // --- products -----------------------------------------------------------------------------
    const PurchaseProductMast* getPurchaseProductMast(int32_t purchaseId) const;
    // The first row, in purchase id order, of the store product identifier.
    const PurchaseProductMast* findPurchaseProductByProductId(const std::string& productId) const;
    std::vector<const PurchaseProductMast*> getPurchaseProductList(int32_t shopType, int32_t campaignType) const;
    // -1 when none.
    int32_t findPurchaseIdByTier(int32_t tier, int32_t campaignType) const;
    int32_t getTotalAmount(int32_t purchaseId) const;
    int32_t getCommodityAmount(int32_t purchaseId, int32_t commodityId) const;
    std::vector<std::string> getProductIdList() const;
    // shopType 1, 2, 11: from the first "ruby"; 101: "pack_" and from the first "set"; else empty.
    static std::string getProductKey(const PurchaseProductMast* product);

    // --- packs --------------------------------------------------------------------------------
    std::vector<const PackPurchaseProductMast*> getPackProductList(int32_t purchaseId) const;
    const PackPurchaseProductMast* findPackProduct(const std::string& packSaleId, int32_t purchaseId) const;
    std::vector<const PackPurchaseProductCommodityMast*> getPackCommodityList(int32_t purchaseId) const;
    bool hasMedal(int32_t purchaseId) const;
    // Profile-picture classes A, B, C of a pack commodity row; false when no row was given.
    static bool getPictureClass(const PackPurchaseProductCommodityMast* row, bool& a, bool& b, bool& c);
    void countPictureClasses(int32_t purchaseId, int32_t& a, int32_t& b, int32_t& c) const;
    // 0-3 and 5-14 by the pack sale id's name, 4 a real-goods event pack, 15 none.
    int32_t getPackKind(const PurchaseProductMast* product) const;
    const PackPurchaseProductTermMast* getPackTermOfPurchase(int32_t purchaseId) const;

    // --- coin rates ---------------------------------------------------------------------------
    std::vector<const CoinRateMast*> getCoinRateList(int32_t campaignType) const;
    // The index-th rate of the running coin-shop campaign; null past the end.
    const CoinRateMast* getCoinRate(size_t index) const;

    // --- pack sales ---------------------------------------------------------------------------
    const PackSaleData* findPackSaleByPurchaseId(int32_t purchaseId) const;
    const PackSaleData* findPackSale(const std::string& packSaleId) const;
    // With a term that holds now (both ends included).
    const PackSaleData* findActivePackSale(const std::string& packSaleId) const;
    const PackSaleData* findActivePackSaleByPurchaseId(int32_t purchaseId) const;
    // The pack sale of a real-goods event (type 23): its first ext-info entry names the purchase.
    const PackSaleData* findRealGoodsPackSale(const std::string& eventId) const;
    // A limited pack (kinds 4-8, 10) with purchases left whose sale runs now (both ends excluded).
    bool hasBuyablePack() const;

    // The player's purchase balances, as the last purchase-data answer gave them.
    struct PlayerPurchaseData {
        int32_t paidRuby = 0;
        int32_t freeRuby = 0;
        int32_t paidCoin = 0;
        int32_t freeCoin = 0;
        int32_t getTotalRuby() const { return paidRuby + freeRuby; }
        int32_t getTotalCoin() const { return paidCoin + freeCoin; }
    };
    std::optional<PlayerPurchaseData> playerPurchaseData;

private:
    std::vector<PackSaleData> _packSales;
};

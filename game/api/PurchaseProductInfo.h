// PurchaseProductInfo: the client's holder of the coin-rate, purchase and pack-purchase tables. Its master tables are
// filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/PurchaseProductInfoMasters.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// A pack sale as the answers' "packSaleList" gives it.
struct PackSaleData {
    std::string packSaleId;
    int32_t purchaseId = 0;
    int64_t startDate = 0;
    int64_t endDate = 0;
    int32_t buyCount = 0;
    int32_t limitCount = 0;
};

class PurchaseProductInfo : public PurchaseProductInfoMasters {
public:
    PurchaseProductInfo() = default;
    ~PurchaseProductInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static PurchaseProductInfo* getInstance();

    // Updates the pack sale of that id or adds it.
    void setPackSaleData(const PackSaleData& sale) { _packSales[sale.packSaleId] = sale; }
    const std::map<std::string, PackSaleData>& getPackSales() const { return _packSales; }

    // The player's purchase balances, as the last purchase-data answer gave them.
    struct PlayerPurchaseData {
        int32_t paidRuby = 0;
        int32_t freeRuby = 0;
        int32_t paidCoin = 0;
        int32_t freeCoin = 0;
    };
    std::optional<PlayerPurchaseData> playerPurchaseData;

private:
    std::map<std::string, PackSaleData> _packSales;
};

// PurchaseProductInfo: the client's holder of the coin-rate, purchase and pack-purchase tables. Its master tables are
// filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/PurchaseProductInfoMasters.h"

class PurchaseProductInfo : public PurchaseProductInfoMasters {
public:
    PurchaseProductInfo() = default;
    ~PurchaseProductInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static PurchaseProductInfo* getInstance();
};

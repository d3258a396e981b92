#include "game/features/shop/ShopFeature.h"

#include "game/api/PurchaseProductInfo.h"
#include "game/features/shop/CloverShop.h"
#include "game/features/shop/CoinShop.h"
#include "game/features/shop/MaintenanceBeforeDialog.h"
#include "game/features/shop/PackBoughtDialog.h"
#include "game/features/shop/PackNewsDialog.h"
#include "game/features/shop/PackPurchase.h"
#include "game/features/shop/RealGoodsAddressDialog.h"
#include "game/features/shop/RubyShop.h"
#include "game/features/shop/ShopRoles.h"
#include "game/ui/FeatureDirectory.h"

#include <memory>

namespace {

int intArg(const engine::ValueMap& args, const char* key, int fallback = 0)
{
    const auto found = args.find(key);
    return found == args.end() ? fallback : found->second.asInt();
}

} // namespace

void registerShopFeature(feature::FeatureHost& host)
{
    // Keys: "purchaseId".
    host.registerDialog("PackBoughtDialog",
        [](const engine::ValueMap& args) { return PackBoughtDialog::create(intArg(args, "purchaseId")); });
    host.registerDialog("CoinShopDialog", [](const engine::ValueMap&) { return CoinShopDialog::create(); });
    // The lack flows' shops, opened by name where the opener shows them itself.
    host.registerDialog("CoinLackDialog", [](const engine::ValueMap&) { return CoinShopDialog::create(); });
    host.registerDialog("RubyShopDialog", [](const engine::ValueMap&) { return RubyShopDialog::create(); });
    host.registerDialog("RubyLackDialog", [](const engine::ValueMap&) { return RubyLackDialog::create(); });
    host.registerDialog(
        "MaintenanceBeforeDialog", [](const engine::ValueMap&) { return MaintenanceBeforeDialog::create(); });
    host.registerDialog("CloverShopDialog", [](const engine::ValueMap&) { return CloverShopDialog::create(); });
    host.registerDialog(
        "CloverBoughtEndlessDialog", [](const engine::ValueMap&) { return CloverBoughtEndlessDialog::create(); });
    // Keys: "packSaleId" (from the map's news chain, with the check box), or "eventId" (the event
    // button: the type-23 event's pack sale, without it).
    host.registerDialog("PackNewsDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        const auto id = args.find("packSaleId");
        if (id != args.end())
            return PackNewsDialog::create(id->second.asString(), false);
        const auto event = args.find("eventId");
        const PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
        const PackSaleData* sale
            = event != args.end() && info != nullptr ? info->findRealGoodsPackSale(event->second.asString()) : nullptr;
        return sale != nullptr ? PackNewsDialog::create(sale->packSaleId, true) : nullptr;
    });
    // Keys: "commodityId", "limitDate" (ms) of the prize's gift.
    host.registerDialog("RealGoodsAddressDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        const auto limit = args.find("limitDate");
        return RealGoodsAddressDialog::create(
            intArg(args, "commodityId"), limit != args.end() ? limit->second.asInt64() : 0);
    });
    // Keys: "packKind" (the board-game item list's buy button gives 10), else none. Neither opens
    // in this edition.
    host.registerDialog("PackPurchaseListDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        if (args.find("packKind") != args.end())
            return PackPurchaseListDialog::createWithPackKind(intArg(args, "packKind"));
        return PackPurchaseListDialog::create();
    });
    registerShopRoles(host);
}

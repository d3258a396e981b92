#include "game/features/shop/ShopFeature.h"

#include "game/features/shop/CloverShop.h"
#include "game/features/shop/CoinShop.h"
#include "game/features/shop/MaintenanceBeforeDialog.h"
#include "game/features/shop/PackBoughtDialog.h"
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
    host.registerDialog("RubyLackDialog", [](const engine::ValueMap&) { return RubyShopDialog::create(); });
    host.registerDialog(
        "MaintenanceBeforeDialog", [](const engine::ValueMap&) { return MaintenanceBeforeDialog::create(); });
    host.registerDialog("CloverShopDialog", [](const engine::ValueMap&) { return CloverShopDialog::create(); });
    host.registerDialog(
        "CloverBoughtEndlessDialog", [](const engine::ValueMap&) { return CloverBoughtEndlessDialog::create(); });
    registerShopRoles(host);
}

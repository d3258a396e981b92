#include "game/features/shop/ShopFeature.h"

#include "game/features/shop/PackBoughtDialog.h"
#include "game/ui/FeatureDirectory.h"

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
}

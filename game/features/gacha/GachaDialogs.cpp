/*
 * Registers a maker for each gacha dialog under its name, so that other code can open one with a
 * name and a map of arguments and without its header. Each maker unpacks the map with two small
 * readers and calls the dialog's own create(). The key strings are the contract with the callers:
 * a key spelled differently is not reported but read as its default.
 */
#include "game/features/gacha/GachaDialogs.h"

#include "game/features/gacha/GachaBoxDialogs.h"
#include "game/features/gacha/GachaConfirmDialogs.h"
#include "game/features/gacha/GachaInfoDialog.h"
#include "game/ui/FeatureDirectory.h"

namespace gacha {
namespace {

// An absent key gives the fallback, while a present one is converted with asInt() whatever its
// type.
int intArg(const engine::ValueMap& args, const char* key, int fallback = 0)
{
    const auto found = args.find(key);
    return found != args.end() ? found->second.asInt() : fallback;
}

bool boolArg(const engine::ValueMap& args, const char* key)
{
    const auto found = args.find(key);
    return found != args.end() && found->second.asBool();
}

} // namespace

void registerGachaDialogs(feature::FeatureHost& host)
{
    // {"commodityId", "sale", "tenDraw", "gachaId"}; with "quroId" above 0 the start gacha's form.
    host.registerDialog("GachaConfirmDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        // An absent "quroId" reads as 0 and leads to the ordinary confirmation. The start gacha's
        // form does not read "tenDraw".
        const int quroId = intArg(args, "quroId");
        if (quroId > 0)
            return GachaConfirmDialog::createForStartGacha(
                intArg(args, "commodityId"), boolArg(args, "sale"), intArg(args, "gachaId", -1), quroId);
        // Without a "gachaId" the confirmation gets -1, the same value its member starts with.
        return GachaConfirmDialog::create(intArg(args, "commodityId"), boolArg(args, "sale"), boolArg(args, "tenDraw"),
            intArg(args, "gachaId", -1));
    });
    // {"commodityId", "sale"}
    host.registerDialog("BoxGachaConfirmDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return BoxGachaConfirmDialog::create(intArg(args, "commodityId"), boolArg(args, "sale"));
    });
    // {"gachaId"}
    host.registerDialog("GachaPointLackDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return GachaPointLackDialog::create(intArg(args, "gachaId"));
    });
    host.registerDialog("BoxGachaInfoDialog", [](const engine::ValueMap&) -> BaseDialog* {
        return BoxGachaInfoDialog::create();
    });
    host.registerDialog("BoxGachaGetRewardDialog", [](const engine::ValueMap&) -> BaseDialog* {
        return BoxGachaGetRewardDialog::create();
    });
    // {"gachaType", "gachaId", "featuredQuroId"}
    host.registerDialog("GachaInfoDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        return GachaInfoDialog::create(
            intArg(args, "gachaType"), intArg(args, "gachaId"), intArg(args, "featuredQuroId"));
    });
}

} // namespace gacha

/*
 * Registers one factory that turns an argument map into a garden dialog; a nonzero "direction"
 * decides first, and "lineNo" and "stepNo" are then not read.
 */
#include "game/features/garden/GardenFeature.h"

#include "game/features/garden/GardenMainDialog.h"
#include "game/ui/FeatureDirectory.h"

namespace {

// A missing key reads as 0, which means no direction here and no bed in the dialog.
int intArg(const engine::ValueMap& args, const char* key)
{
    const auto it = args.find(key);
    return it != args.end() ? it->second.asInt() : 0;
}

} // namespace

void registerGardenFeature(feature::FeatureHost& host)
{
    host.registerDialog("GardenMainDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        const int direction = intArg(args, "direction");
        if (direction != 0)
            return GardenMainDialog::createWithAnimMode(intArg(args, "quroId"), direction);
        return GardenMainDialog::create(intArg(args, "quroId"), intArg(args, "lineNo"), intArg(args, "stepNo"));
    });
}

// PackPurchaseProductMast's builder: only this platform's rows become records.
#include "game/master/PackPurchaseProductMast.h"

#include "game/master/MastReader.h"

namespace {
// The "osType" this client sends as its own.
constexpr int32_t kOwnOsType = 1;
} // namespace

void PackPurchaseProductMast::makeCustom(
    const rapidjson::Value& masterData, const std::function<void(PackPurchaseProductMast*)>& callback)
{
    const MastTable<PackPurchaseProductMast>& keys = table();
    if (!callback) {
        logMastEmptyCallback(keys.name);
        return;
    }
    forEachMastRow(masterData, keys.name, [&](const MastRow& row) {
        if (!row.has("osType"))
            return;
        auto record = std::make_unique<PackPurchaseProductMast>();
        readMastRow(row, keys, *record);
        if (record->osType != kOwnOsType)
            return;
        callback(record.release());
    });
}

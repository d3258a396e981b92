// PurchaseProductMast's builder: only this platform's valid products become records.
#include "game/master/PurchaseProductMast.h"

#include "game/master/MastReader.h"

namespace {
// The "osType" this client sends as its own.
constexpr int32_t kOwnOsType = 1;
} // namespace

void PurchaseProductMast::makeCustom(
    const rapidjson::Value& masterData, const std::function<void(PurchaseProductMast*)>& callback)
{
    const MastTable<PurchaseProductMast>& keys = table();
    if (!callback) {
        logMastEmptyCallback(keys.name);
        return;
    }
    forEachMastRow(masterData, keys.name, [&](const MastRow& row) {
        if (!row.has("valid"))
            return;
        auto record = std::make_unique<PurchaseProductMast>();
        readMastRow(row, keys, *record);
        if (record->osType != kOwnOsType || record->valid == 0)
            return;
        callback(record.release());
    });
}

// GardeningInfo: the client's holder of the garden material and tree tables. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/GardeningInfoMasters.h"

#include <cstdint>
#include <map>

class GardeningInfo : public GardeningInfoMasters {
public:
    GardeningInfo() = default;
    ~GardeningInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static GardeningInfo* getInstance();

    // The player's held gardening materials, by material id.
    int32_t getMaterialCount(int32_t materialId) const
    {
        const auto found = _materialCounts.find(materialId);
        return found == _materialCounts.end() ? 0 : found->second;
    }
    void setMaterialCount(int32_t materialId, int32_t count) { _materialCounts[materialId] = count; }

private:
    std::map<int32_t, int32_t> _materialCounts;
};

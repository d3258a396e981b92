// GachaInfo: the client's holder of the gacha and lineup tables. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/GachaInfoMasters.h"
#include "game/master/GachaLineupMast.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// One gacha of the lineup answer with its entries.
struct GachaLineupData {
    int32_t gachaId = -1;
    int32_t gachaType = 0;
    uint64_t beginDate = 0;
    uint64_t endDate = 0;
    int64_t expirationDate = 0;
    std::vector<std::unique_ptr<GachaLineupMast>> entries;
};

// One character of a serial draw.
struct GachaSerialData {
    int32_t resultIndex = 0;
    int32_t myQuroIndex = 0;
    int32_t level = 0;
    int32_t quroId = 0;
    int32_t skillLevel = 0;
    int32_t boostTargetFlag = 0;
};

struct SpotlightGachaPlayerData {
    int32_t quroId = 0;
    int32_t number = 0;
    int32_t status = 0;
};

struct GachaBonusReward {
    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t amount = 0;
};

class GachaInfo : public GachaInfoMasters {
public:
    GachaInfo() = default;
    ~GachaInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static GachaInfo* getInstance();

    void clearLineup() { _lineup.clear(); }
    // Appends the gacha only when its type is 1 (the gachas the screen offers).
    void addLineupData(std::unique_ptr<GachaLineupData> data)
    {
        if (data && data->gachaType == 1)
            _lineup.push_back(std::move(data));
    }
    const std::vector<std::unique_ptr<GachaLineupData>>& getLineup() const { return _lineup; }
    // The gacha id of every lineup entry, in list order.
    std::vector<int32_t> getLineupGachaIds() const
    {
        std::vector<int32_t> ids;
        ids.reserve(_lineup.size());
        for (const auto& data : _lineup)
            ids.push_back(data->gachaId);
        return ids;
    }
    const GachaLineupData* findLineupData(int32_t gachaId) const
    {
        for (const auto& data : _lineup)
            if (data->gachaId == gachaId)
                return data.get();
        return nullptr;
    }

    std::vector<GachaSerialData> serialResults;
    // The box gacha's bonus of the last box draw that named one.
    GachaBonusReward boxBonus;
    bool spotlightGachaEmpty = false;
    // Spotlight lineup state by gacha id, one entry per number.
    std::map<int32_t, std::vector<SpotlightGachaPlayerData>> spotlightData;
    void clearSpotlightGachaPlayerData() { spotlightData.clear(); }
    void setSpotlightGachaPlayerData(int32_t gachaId, int32_t quroId, int32_t number, int32_t status)
    {
        std::vector<SpotlightGachaPlayerData>& list = spotlightData[gachaId];
        for (SpotlightGachaPlayerData& entry : list)
            if (entry.number == number) {
                entry = { quroId, number, status };
                return;
            }
        list.push_back({ quroId, number, status });
    }

private:
    std::vector<std::unique_ptr<GachaLineupData>> _lineup;
};

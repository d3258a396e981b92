// CraftInfo: the client's holder of the craft event tables, beside the craft event's player data. Its master tables are
// filled by the client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/SimplePlayerData.h"
#include "game/api/masters/CraftInfoMasters.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class CraftInfo : public CraftInfoMasters {
public:
    CraftInfo() = default;
    ~CraftInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static CraftInfo* getInstance();

    // The craft help answer's values: helpers and the percentage a craft result adds to its points.
    int32_t helpPlayerCount = 0;
    int32_t helpBoostValue = 0;
    // The craft information answer's values.
    int32_t dispStatus = 0;
    int32_t teamId = 0;
    int32_t preDeliverablesLevel = 0;
    int32_t deliverablesLevel = 0;
    int32_t teamCraftCount = 0;
    // The craft item the last craft stage result added to, and how many.
    int32_t targetCraftItemId = 0;
    int32_t targetCraftItemCount = 0;
    // The team players the answers name, by player id.
    std::map<std::string, std::unique_ptr<SimplePlayerData>> teamPlayers;
    SimplePlayerData* getCraftTeamPlayer(const std::string& playerId)
    {
        const auto found = teamPlayers.find(playerId);
        return found == teamPlayers.end() ? nullptr : found->second.get();
    }
};

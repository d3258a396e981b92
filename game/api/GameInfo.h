// GameInfo: the client's holder of the title table and of the resource list (the archives of
// the downloadable resources, from "MastResource"). Its answer-side state comes with the API
// client.
#pragma once

#include "game/api/masters/GameInfoMasters.h"
#include "game/master/MastContainers.h"
#include "game/master/ResourceMast.h"

#include <cstdint>

class GameInfo : public GameInfoMasters {
public:
    // The app's build number: resource rows for later clients are not kept.
    static constexpr int32_t kBuildNumber = 1205;

    GameInfo() = default;
    ~GameInfo() override = default;

    static GameInfo* getInstance();

    // Empties the resource list and the title table.
    void clearMasterData() override;
    // Appends the rows of "MastResource" for this client (osCode 0 or 1, clientRev up to the
    // build number) to the resource list, then sorts the list by version and langId.
    void addResourceMastFromJson(const rapidjson::Value& masterData);

    const MastList<ResourceMast>& getResourceList() const { return _resourceList; }

private:
    MastList<ResourceMast> _resourceList;
};

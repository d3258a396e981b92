// Stage rules of normal, event and dinner maps. So far: the bounds of maps.
#pragma once

#include <cstdint>

class InsideServer;

class StageLogic {
public:
    explicit StageLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~StageLogic() = default;
    StageLogic(const StageLogic&) = delete;
    StageLogic& operator=(const StageLogic&) = delete;

    // The highest stage id of the map (dinner, event or normal stages by the map's type), -1 when none.
    std::int32_t getLastStageIdOfMap(std::int32_t mapId);
    // The highest id of the normal maps, -1 when there is none above 0.
    std::int32_t getLastNormalMapId();

protected:
    InsideServer* _server;
};

// Dinner mode rules. So far: the open test and the map tests the missions need.
#pragma once

#include <cstdint>

class InsideServer;

class DinnerLogic {
public:
    explicit DinnerLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~DinnerLogic() = default;
    DinnerLogic(const DinnerLogic&) = delete;
    DinnerLogic& operator=(const DinnerLogic&) = delete;

    bool isDinnerOpen();
    // Every dinner stage of the map cleared; stageId counts as cleared when countStageAsCleared.
    bool isDinnerMapCleared(std::int32_t mapId, std::int32_t stageId, bool countStageAsCleared);
    std::int32_t getDinnerMapChallengeStarCount(std::int32_t mapId);

protected:
    InsideServer* _server;
};

// Whether a stage is a boss stage (its missions ask for the boss piece).
#pragma once

#include <cstdint>

class InsideServer;

class RankingLogic {
public:
    explicit RankingLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~RankingLogic() = default;
    RankingLogic(const RankingLogic&) = delete;
    RankingLogic& operator=(const RankingLogic&) = delete;

    bool isBossStage(std::int32_t stageId);
    bool isBossStageInMode(std::int32_t stageId, bool event);

protected:
    InsideServer* _server;
};

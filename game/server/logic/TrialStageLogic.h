// The trial of a map not yet unlocked: three stages of the next map to clear before the map
// unlock: the trial rows' rules and the answer's "trialStageInfoList".
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <vector>

class InsideServer;
class StageMast;
class ServerPlayerTrialStageInfoEntity;

class TrialStageLogic {
public:
    explicit TrialStageLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~TrialStageLogic() = default;
    TrialStageLogic(const TrialStageLogic&) = delete;
    TrialStageLogic& operator=(const TrialStageLogic&) = delete;

    bool isTrialOpen();
    bool areTrialStagesCleared();
    bool canUseSkipTicket();
    ServerPlayerTrialStageInfoEntity* findCurrentTrialStage();
    ServerPlayerTrialStageInfoEntity* findTrialStageById(std::int32_t stageId);
    ServerPlayerTrialStageInfoEntity* findTrialStageByNo(std::int32_t stageNo);
    // The map's stages that are no boss stages, by ascending id.
    std::vector<const StageMast*> getTrialStageCandidates(std::int32_t mapId);
    // Builds, re-targets or deletes the rows for the trial now open; true when they changed.
    bool resetTrialStages();
    void writeTrialStageInfo(rapidjson::Value& out, rapidjson::Document& doc);

protected:
    InsideServer* _server;
};

// Fuzz target: master-data answers (any JSON text), ingested into the client's holders, twice
// in a row as the client does on a version change, then read through the stage queries.
#include "game/api/ClientMasterIngest.h"
#include "game/api/ClientState.h"
#include "game/api/EventStageInfo.h"
#include "game/api/StageInfo.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rapidjson::Document answer;
    answer.Parse(reinterpret_cast<const char*>(data), size);
    if (answer.HasParseError())
        return 0;
    ClientState state;
    ScopedClientState registration(&state);
    std::string version;
    if (!ingestClientMasterData(state, answer, version))
        return 0;
    (void)ingestClientMasterData(state, answer, version);

    StageInfo& stages = *state.getStageInfo();
    for (const auto& [stageId, stage] : stages.stageMastMap) {
        (void)stages.getStageGimmickIdSet(stageId);
        (void)stages.isLastStageOfMap(stageId);
        stages.resetForStage(stageId);
        stages.setLottedList({ 1, 2, 3 });
        (void)stages.getRandomAppearQuroId();
    }
    EventStageInfo& events = *state.getEventStageInfo();
    for (const auto& [stageId, stage] : events.stageMastMap) {
        events.addOpenStage(stageId);
        (void)events.getStageGimmickIdSet(stageId);
        (void)events.isLastStageOfMap(stageId);
    }
    events.updateCurrentStage();
    return 0;
}

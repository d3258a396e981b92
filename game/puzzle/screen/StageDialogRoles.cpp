#include "game/puzzle/screen/StageDialogRoles.h"

#include "engine/core/CCLog.h"

namespace stagerole {

BaseDialog* StagePlayRequests::createFeatureDialog(const std::string& name, int32_t stageId)
{
    engine::log("stage dialogs: %s is not available (stage %d)", name.c_str(), static_cast<int>(stageId));
    return nullptr;
}

void StagePlayRequests::goToMap()
{
    engine::log("stage dialogs: no map to go to");
}

namespace {

class StandInRequests : public StagePlayRequests {
public:
    void reqStagePlay(
        int32_t stageId, const IntList&, const IntList&, const IntList&, bool, bool, const Callback& callback) override
    {
        engine::log("stage dialogs: no stage-play requester registered (stage %d)", static_cast<int>(stageId));
        if (callback)
            callback(nullptr);
    }
    void reqStageResult(const Callback& callback, int32_t resultType) override
    {
        engine::log("stage dialogs: no stage-result requester registered (type %d)", static_cast<int>(resultType));
        if (callback)
            callback(nullptr);
    }
};

StandInRequests g_standIn;
StagePlayRequests* g_requests = nullptr;
int64_t g_resultSentSeq = -1;
bool g_resultSent = false;

} // namespace

void setStagePlayRequests(StagePlayRequests* requests)
{
    g_requests = requests;
}

StagePlayRequests& stagePlayRequests()
{
    return g_requests != nullptr ? *g_requests : g_standIn;
}

void markResultSent(int64_t stagePlaySeq)
{
    g_resultSentSeq = stagePlaySeq;
    g_resultSent = true;
}

bool isResultSent(int64_t stagePlaySeq)
{
    return g_resultSent && g_resultSentSeq == stagePlaySeq;
}

void resetResultLedger()
{
    g_resultSent = false;
    g_resultSentSeq = -1;
}

} // namespace stagerole

// What the stage dialogs need from the app shell: the stage-play and stage-result requests of
// the current play mode. The app shell registers its implementation at start-up; tests register
// doubles. Until one is registered a stand-in answers every request at once with null (a request
// that got no answer), logging one line. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BaseDialog;
class HttpData;

namespace stagerole {

class StagePlayRequests {
public:
    using Callback = std::function<void(HttpData*)>;
    using IntList = std::vector<int32_t>;
    virtual ~StagePlayRequests() = default;
    // The stage-play request of the current play mode.
    virtual void reqStagePlay(int32_t stageId, const IntList& useCommodityIds, const IntList& movieCommodityIds,
        const IntList& freeUseCommodityIds, bool discount, bool forcePlay, const Callback& callback)
        = 0;
    // The stage result of the current play with its result type.
    virtual void reqStageResult(const Callback& callback, int32_t resultType) = 0;
    // A dialog of a feature the stage dialogs open by its class name ("CoinLackDialog",
    // "RubyLackDialog", "MaintenanceBeforeDialog" ...); null when it cannot be made.
    virtual BaseDialog* createFeatureDialog(const std::string& name, int32_t stageId);
    // Leaves the play for the map of its mode (after a fest term end or ban).
    virtual void goToMap();
};

// Null puts the stand-in back. The caller keeps ownership.
void setStagePlayRequests(StagePlayRequests* requests);
// Never null.
StagePlayRequests& stagePlayRequests();

// One stage result per play: the result a retry sends for the play it leaves is remembered by
// the play's sequence number, so neither a second retry tap nor the window sends another one.
void markResultSent(int64_t stagePlaySeq);
bool isResultSent(int64_t stagePlaySeq);
void resetResultLedger();

} // namespace stagerole

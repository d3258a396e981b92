/*
 * Default answers to what the stage dialogs ask of the app, and the place where the app's own
 * implementation is plugged in. Calls go on to the feature directory, the API client or the play
 * screen's services. Where a service is absent, a request that has a callback is answered with
 * null at once, so a dialog waiting for it is not left hanging. A small ledger beside this
 * remembers which play's result was already sent.
 */
#include "game/puzzle/screen/StageDialogRoles.h"

#include "engine/core/CCLog.h"
#include "game/api/FriendInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/ui/FeatureDirectory.h"

namespace stagerole {

BaseDialog* StagePlayRequests::createFeatureDialog(const std::string& name, int32_t stageId)
{
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function.
    return ::createFeatureDialog(name, engine::ValueMap { { "stageId", engine::Value(stageId) } });
}

BaseDialog* StagePlayRequests::createProfileDialog(const std::string& name, const std::string& playerId, int32_t kind)
{
    return ::createFeatureDialog(
        name, engine::ValueMap { { "playerId", engine::Value(playerId) }, { "kind", engine::Value(kind) } });
}

BaseDialog* StagePlayRequests::createRewardDialog(const std::string& name, int32_t commodityId, int32_t amount)
{
    return ::createFeatureDialog(
        name, engine::ValueMap { { "commodityId", engine::Value(commodityId) }, { "amount", engine::Value(amount) } });
}

void StagePlayRequests::goToMap()
{
    engine::log("stage dialogs: no map to go to");
}

namespace {
// The API client, or the null answer at once when there is none.
HttpInfo* apiOrAnswerNull(const char* what, const StagePlayRequests::Callback& callback)
{
    // A null return means the callback has already run with null, so callers just stop and must
    // not answer a second time.
    HttpInfo* api = HttpInfo::getInstance();
    if (api == nullptr) {
        engine::log("stage dialogs: no API client for %s", what);
        if (callback)
            callback(nullptr);
    }
    return api;
}
} // namespace

void StagePlayRequests::reqUseSkipTicket(int32_t stageId, const Callback& callback)
{
    if (HttpInfo* api = apiOrAnswerNull("the skip ticket", callback))
        api->reqUseSkipTicket(callback, stageId);
}

void StagePlayRequests::reqStageScoreRanking(int32_t stageId)
{
    // There is no callback to answer, so without a client the request is dropped silently.
    if (HttpInfo* api = HttpInfo::getInstance())
        api->reqStageScoreRanking([](HttpData*) { }, stageId);
}

void StagePlayRequests::reqUseClearTicket(int32_t stageId, const Callback& callback)
{
    if (HttpInfo* api = apiOrAnswerNull("the clear ticket", callback))
        api->reqUseClearTicket(callback, stageId);
}

void StagePlayRequests::reqEventUseClearTicket(int32_t stageId, const std::string& eventId, const Callback& callback)
{
    if (HttpInfo* api = apiOrAnswerNull("the event clear ticket", callback))
        api->reqEventUseClearTicket(callback, stageId, eventId);
}

void StagePlayRequests::reqSugorokuBuyCommodity(int32_t commodityId, const Callback& callback)
{
    if (HttpInfo* api = apiOrAnswerNull("the board-game skip", callback))
        api->reqSugorokuBuyCommodity(callback, commodityId, false, 0);
}

void StagePlayRequests::reqPresentClover(const std::string& playerId, const Callback& callback)
{
    if (HttpInfo* api = apiOrAnswerNull("the clover present", callback))
        api->reqPresentClover(
            [playerId, callback](HttpData* answer) {
                // The row's button stays off for the day only if the present is on record.
                if (answer != nullptr && answer->getSystemResultCode() == 0)
                    if (FriendInfo* friends = FriendInfo::getInstance())
                        friends->notePresentedClover(playerId);
                if (callback)
                    callback(answer);
            },
            playerId, true);
}

void StagePlayRequests::reqUseCommodityForMode(int32_t commodityId, bool freeItem, const Callback& callback)
{
    if (HttpInfo* api = apiOrAnswerNull("the commodity use", callback))
        api->reqUseCommodity(callback, commodityId, freeItem);
}

void StagePlayRequests::reqBuyCommodityForMode(int32_t commodityId, bool discount, const Callback& callback)
{
    // Unlike the use request above, buying goes through the play screen's services and not the API
    // client. The callback is handed over with it, so this method answers only when there are no
    // services.
    if (PlayScreenServices* services = PlayScreenServices::getInstance()) {
        services->reqBuyCommodityForMode(commodityId, discount, callback);
        return;
    }
    engine::log("stage dialogs: no buy request for commodity %d", static_cast<int>(commodityId));
    if (callback)
        callback(nullptr);
}

int StagePlayRequests::recordTicketClear()
{
    PlayScreenServices* services = PlayScreenServices::getInstance();
    // 0 also stands for "no services", in which case nothing is recorded.
    return services != nullptr ? services->updateStageClearRecord() : 0;
}

// Neither the window nor onBuy is used here; the caller sees the same outcome as a player who
// backed out.
void StagePlayRequests::doCoinLack(BaseWnd*, const std::function<void()>&, const std::function<void()>& onCancel)
{
    engine::log("stage dialogs: no coin shop; as cancelled");
    if (onCancel)
        onCancel();
}

void StagePlayRequests::doRubyLack(BaseWnd*, const std::function<void()>&, const std::function<void()>& onCancel)
{
    engine::log("stage dialogs: no ruby shop; as cancelled");
    if (onCancel)
        onCancel();
}

void StagePlayRequests::openCloverPlus(BaseWnd*)
{
    engine::log("stage dialogs: no clover shop");
}

void StagePlayRequests::buyDinnerTicket(
    BaseWnd*, const std::function<void()>&, const std::function<void()>& onNotBought)
{
    engine::log("stage dialogs: no dinner-ticket purchase; as not bought");
    // onBought is never run here, which keeps the rule that exactly one of the two callbacks runs.
    if (onNotBought)
        onNotBought();
}

void NeutralStagePlayRequests::reqStagePlay(
    int32_t stageId, const IntList&, const IntList&, const IntList&, bool, bool, const Callback& callback)
{
    // The callback runs before this method returns. A caller must therefore finish its own state
    // changes, such as switching its buttons off, before it asks.
    engine::log("stage dialogs: no stage-play requester registered (stage %d)", static_cast<int>(stageId));
    if (callback)
        callback(nullptr);
}

void NeutralStagePlayRequests::reqStageResult(const Callback& callback, int32_t resultType)
{
    engine::log("stage dialogs: no stage-result requester registered (type %d)", static_cast<int>(resultType));
    if (callback)
        callback(nullptr);
}

namespace {

NeutralStagePlayRequests g_standIn;
// Not owned: an implementation has to be taken out with setStagePlayRequests(nullptr) before it is
// destroyed.
StagePlayRequests* g_requests = nullptr;
int64_t g_resultSentSeq = -1;
// Kept apart from the number because -1 is also what a dialog holds when it knows no play. Without
// the flag an empty ledger would report that play as sent.
bool g_resultSent = false;

} // namespace

void setStagePlayRequests(StagePlayRequests* requests)
{
    g_requests = requests;
}

StagePlayRequests& stagePlayRequests()
{
    // Looked up on each call, so a registration takes effect for the next request; a kept
    // reference would miss it.
    return g_requests != nullptr ? *g_requests : g_standIn;
}

void markResultSent(int64_t stagePlaySeq)
{
    // Only the latest play is remembered: after marking 7 and then 8, asking for 7 gives false.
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

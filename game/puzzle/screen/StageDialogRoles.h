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
class BaseWnd;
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
    // "RubyLackDialog", "MaintenanceBeforeDialog" ...); null when it cannot be made. By default
    // from the directory of feature dialogs, with the argument "stageId".
    virtual BaseDialog* createFeatureDialog(const std::string& name, int32_t stageId);
    // A profile dialog ("ProfileDialog", "ProfileFriendDialog", "ProfileOtherDialog") for a ranking
    // row's player; kind 1 or 2 names the stage's record holder. By default from the directory, with
    // "playerId" and "kind".
    virtual BaseDialog* createProfileDialog(const std::string& name, const std::string& playerId, int32_t kind);
    // A feature dialog that shows a won commodity ("SugorokuClearRewardDialog"); null when it
    // cannot be made. By default from the directory, with "commodityId" and "amount".
    virtual BaseDialog* createRewardDialog(const std::string& name, int32_t commodityId, int32_t amount);
    // Leaves the play for the map of its mode (after a fest term end or ban).
    virtual void goToMap();

    // Ticket and skip requests; by default they go through the API client (null answer
    // when there is none).
    virtual void reqUseSkipTicket(int32_t stageId, const Callback& callback);
    // A normal stage's score ranking, which brings the world rank ("event_UpdateRanking"); nothing
    // is asked without an API client.
    virtual void reqStageScoreRanking(int32_t stageId);
    virtual void reqUseClearTicket(int32_t stageId, const Callback& callback);
    virtual void reqEventUseClearTicket(int32_t stageId, const std::string& eventId, const Callback& callback);
    // The board-game stage skip purchase (commodity 7101, no sale, no rate).
    virtual void reqSugorokuBuyCommodity(int32_t commodityId, const Callback& callback);
    // A clover present to a friend from a ranking row.
    virtual void reqPresentClover(const std::string& playerId, const Callback& callback);
    // The use request of the play mode (the bonus drink in the fest).
    virtual void reqUseCommodityForMode(int32_t commodityId, bool freeItem, const Callback& callback);
    // The buy request of the play mode.
    virtual void reqBuyCommodityForMode(int32_t commodityId, bool discount, const Callback& callback);
    // Records the play's stage as cleared in the mode's player record (by default through the
    // play screen's services); the code the map would reopen with.
    virtual int recordTicketClear();

    // The shops' flows over the window that needs them (it opens what they show). Until a shop
    // answers, nothing opens and the cancel road runs at once, logged.
    // Coins short: the coin shop; 0 runs onBuy, 1 onCancel.
    virtual void doCoinLack(BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel);
    // Rubies short: the ruby shop; 0 runs onBuy, any other result onCancel.
    virtual void doRubyLack(BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel);
    // The clover plus button: the endless clover's notice while unlimited clovers run, else the
    // clover shop.
    virtual void openCloverPlus(BaseWnd* window);
    // Dinner tickets for rubies; exactly one of the two runs.
    virtual void buyDinnerTicket(
        BaseWnd* window, const std::function<void()>& onBought, const std::function<void()>& onNotBought);
};

// Null answers to the play requests, for implementations that answer only other calls (and for
// the stand-in): every request calls back at once with null, logged.
class NeutralStagePlayRequests : public StagePlayRequests {
public:
    void reqStagePlay(int32_t stageId, const IntList& useCommodityIds, const IntList& movieCommodityIds,
        const IntList& freeUseCommodityIds, bool discount, bool forcePlay, const Callback& callback) override;
    void reqStageResult(const Callback& callback, int32_t resultType) override;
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

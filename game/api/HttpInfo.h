// HttpInfo: the client's only road to the game API, answered by the embedded server it owns.
//
// One request (main thread only, no locks):
//
//   req<Name> ──► commonRequestProc (or a start-up builder) ──► addRequest ──► queue
//   send: not blocked, nothing in flight, spacing passed (else wait in update)
//       ──► envelope once ──► InsideServer::pushRequest (the handover is numbered)
//   InsideServer::update, a later frame ──► answer callback
//       ──► an answer to a request no longer handed over (dropped by clearRequests): discarded
//       ──► httpReqCallBack: tag check ──► spacing = now + 1000 ms ──► transport / parse
//           ──► "commResult", "systemStatus" ──► common lists ──► "systemResultCode"
//           ──► 0: the protocol's parsers; caller-handled codes; else a result-code dialog
//           ──► remove the front, call back, send the next (or re-send the same one)
//       HttpException ──► its dialog; the request stays at the front
//
// The spacing is measured on the clock seam's steady time, so a device clock set back does not
// stall the queue.
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class ApiDialogPresenter;
class ApiSessionHost;
class ClientState;
class EventGetRewardData;
class GachaLineupMast;
class HttpData;
class HttpException;
class InsideServer;
struct PlayerMapUnlockLogData;
struct ApiDialog;
struct ServerResponse;

class HttpInfo {
public:
    enum PROTOCOL : int32_t {
#define ZQ2_PROTOCOL(id, name, path) name = id,
#include "game/api/HttpProtocols.inc"
#undef ZQ2_PROTOCOL
    };

    using Callback = std::function<void(HttpData*)>;

    // The application version and build number the requests and error reports carry.
    static constexpr const char* kClientVersion = "1.1.1";
    static constexpr int32_t kBuildNumber = 1205;
    static constexpr int32_t kOsType = 1;
    // Time between an answer and the next send.
    static constexpr int64_t kSpacingMilliseconds = 1000;
    // A request is given up to the network-error dialog after this many sends.
    static constexpr int32_t kMaxSends = 5;

    struct Settings {
        // The folder the embedded server keeps its save file in; empty: its default.
        std::string serverSaveFolder;
        // The server's master language at start (0: none loaded).
        int32_t serverMasterLanguage = 1;
        // Let the director's scheduler work the server's queue (one request per frame).
        bool scheduleServer = true;
    };

    explicit HttpInfo(const Settings& settings);
    HttpInfo();
    virtual ~HttpInfo();
    HttpInfo(const HttpInfo&) = delete;
    HttpInfo& operator=(const HttpInfo&) = delete;

    // The registered instance, or null. setInstance returns the one registered before.
    static HttpInfo* getInstance();
    static HttpInfo* setInstance(HttpInfo* instance);

    // --- Protocol table ------------------------------------------------------------------------
    // The path of the id; throws std::out_of_range for an id outside the table.
    static std::string getProtocolPath(const PROTOCOL& protocol);
    // The same without throwing: null for an unknown id.
    static const std::string* findProtocolPath(int32_t protocol) noexcept;
    static std::size_t getProtocolCount();

    // The base address requests go to: the default (a setting) and the current one.
    static const std::string& getDefaultBaseUrl();
    static void setDefaultBaseUrl(const std::string& url);
    static const std::string& getBaseUrl();
    static void setBaseUrl(const std::string& url);

    // --- Pipeline ------------------------------------------------------------------------------
    // The one entry the request builders use; always 0.
    int commonRequestProc(
        const PROTOCOL& protocol, const Callback& callback, const Callback& bodyFiller, bool showLoading);
    // Takes the request and queues it. An id outside the table is refused: logged, and its
    // callback called with null.
    void addRequest(HttpData* data);
    void send();
    void update(float delta);
    // Drops every queued request (their answers are discarded when they come) and restarts
    // the sequence numbers. The block is the caller's to lift.
    void clearRequests();

    bool isBlocked() const
    {
        return _blocked;
    }
    void setBlocked(bool blocked)
    {
        _blocked = blocked;
    }
    bool isInFlight() const
    {
        return _inFlight;
    }
    bool isSendDeferred() const
    {
        return _deferredSend;
    }
    std::size_t getQueuedCount() const
    {
        return _queue.size();
    }
    const HttpData* getFrontRequest() const
    {
        return _queue.empty() ? nullptr : _queue.front().get();
    }
    InsideServer& getServer()
    {
        return *_server;
    }

    // Test seam: sees every answer (the address, its tag and response) before it is handled.
    using AnswerHook = std::function<void(const std::string& url, std::string& tag, ServerResponse& response)>;
    void setAnswerHook(AnswerHook hook)
    {
        _answerHook = std::move(hook);
    }

    // --- Answer handling -----------------------------------------------------------------------
    // The completion of every request: tag (the request's commSeq), the address it went to and
    // the server's response.
    void httpReqCallBack(const std::string& tag, const std::string& url, const ServerResponse& response);
    // Queues an error report (protocol 159). It carries neither the user key nor the token.
    void reqSendErrorReport(const std::string& message, const Callback& callback);

    // --- Start-up, banner and account requests -------------------------------------------------
    void reqGetInfoBannerList(const Callback& callback);
    void reqGetRecommendBannerList(const Callback& callback);
    void reqGetMasterVersion(const Callback& callback);
    void reqGetAllMasterData(const Callback& callback);
    void reqGetServerUrl(const Callback& callback, const std::string& clientVersion, int32_t osType);
    void reqLogin(
        const Callback& callback, const std::string& clientVersion, const std::string& masterVersion, int32_t osType);
    void reqLoginForce(
        const Callback& callback, const std::string& clientVersion, const std::string& masterVersion, int32_t osType);
    void reqDeleteAccount(const Callback& callback);
    // Sends nothing and calls nothing.
    void reqSendAdvertisementId() { }
    void reqMakePlayerData(const Callback& callback);
    void reqRefreshToken(
        const Callback& callback, const std::string& clientVersion, const std::string& masterVersion, int32_t osType);

    // --- Player data, characters and gifts -----------------------------------------------------
    void reqGetPlayerAllData(const Callback& callback);
    void reqSetMyQuro(
        const Callback& callback, const std::vector<int32_t>& quroIds, int32_t backgroundId, bool showWait);
    void reqQuroDeckSave(
        const Callback& callback, int32_t deckId, const std::vector<int32_t>& quroIds, int32_t backgroundId);
    void reqLevelUpQuro(const Callback& callback, int32_t quroId, bool halfPriceSale);
    void reqGetGiftBoxList(const Callback& callback);
    // Copies the list and the param id when called.
    void reqGetGift(const Callback& callback, const std::vector<uint64_t>& giftSeqs, int32_t paramId);

    // --- Commodities ---------------------------------------------------------------------------
    // Body fillers for the buy and use requests of every mode, by the request's protocol.
    static void addBuyCommodityMembers(HttpData* data, int32_t commodityId, bool discount, const std::string& eventId);
    static void addUseCommodityMembers(HttpData* data, int32_t commodityId, bool freeItem, const std::string& eventId);
    void reqBuyCoin(const Callback& callback, int32_t rateId);
    void reqBuyCommodity(const Callback& callback, int32_t commodityId, bool discount);
    void reqUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem);
    // The mode builders call back with null and queue nothing when their mode or event is not on.
    void reqEventBuyCommodity(const Callback& callback, int32_t commodityId, bool discount);
    void reqEventUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem);
    void reqFestBuyCommodity(const Callback& callback, int32_t commodityId, bool discount);
    void reqFestUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem);
    void reqDojoBuyCommodity(const Callback& callback, int32_t commodityId, bool discount);
    void reqDojoUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem);
    void reqCraftBuyCommodity(const Callback& callback, int32_t commodityId, bool discount);
    void reqCraftUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem);
    void reqBuyEventContinueBonus(const Callback& callback, int32_t commodityId, int32_t buyStatus);
    static bool receiveBuyCommodity(const HttpData* data);
    static bool receiveUseCommodity(const HttpData* data);
    static bool receiveBuyEventContinueBonus(const HttpData* data);

    // --- Stage play, skills, drops, tickets and map unlock ---------------------------------------
    static rapidjson::Value makeIntListJson(const std::vector<int32_t>& ids, rapidjson::Document& body);
    static void makeStagePlayJson(HttpData* data, int32_t stageId, const std::vector<int32_t>& useCommodityIds,
        const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
        bool forcePlay, const std::string& eventId);
    static void makeUseSkillJson(HttpData* data, int32_t quroId, const std::string& eventId);
    // The mode builders call back with null (stage play, drop) or do nothing (skill) when their
    // mode or event is not on.
    void reqStagePlay(int32_t stageId, const std::vector<int32_t>& useCommodityIds,
        const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
        bool forcePlay, const Callback& callback);
    void reqEventStagePlay(int32_t stageId, const std::vector<int32_t>& useCommodityIds,
        const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
        bool forcePlay, const Callback& callback);
    void reqFestStagePlay(int32_t stageId, const std::vector<int32_t>& useCommodityIds,
        const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
        bool forcePlay, const Callback& callback);
    void reqDojoStagePlay(const std::vector<int32_t>& useCommodityIds, const std::vector<int32_t>& movieCommodityIds,
        const std::vector<int32_t>& freeUseCommodityIds, bool discount, bool forcePlay, const Callback& callback);
    void reqCraftStagePlay(int32_t craftItemId, const std::vector<int32_t>& useCommodityIds,
        const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
        bool forcePlay, const Callback& callback);
    void reqUseSkill(int32_t quroId);
    void reqEventUseSkill(int32_t quroId);
    void reqFestUseSkill(int32_t quroId);
    void reqDojoUseSkill(int32_t quroId);
    void reqCraftUseSkill(int32_t quroId);
    void reqGetDropGardeningMaterial(const Callback& callback);
    void reqEventGetDropGardeningMaterial(const Callback& callback);
    void reqFestGetDropGardeningMaterial(const Callback& callback);
    void reqDojoGetDropGardeningMaterial(const Callback& callback);
    void reqCraftGetDropGardeningMaterial(const Callback& callback);
    void reqUseSkipTicket(const Callback& callback, int32_t stageId);
    void reqUseClearTicket(const Callback& callback, int32_t stageId);
    void reqEventUseClearTicket(const Callback& callback, int32_t eventStageId, const std::string& eventId);
    void reqMapUnlock(const Callback& callback, const PlayerMapUnlockLogData& unlock);
    static bool receiveStagePlay(const HttpData* data);
    static bool receiveGetDropGardeningMaterial(const HttpData* data);
    static bool receiveMapUnlock(const HttpData* data);

    // --- Stage results ---------------------------------------------------------------------------
    // How a play ended: 1 cleared, 3 the unfinished previous play of a retry, 0 and 2 the others.
    using EStagePlayResultType = int32_t;
    // The builders send nothing and call back with null while no play is under way or their
    // mode or event is not on.
    void reqSetPlayStageResult(const Callback& callback, EStagePlayResultType type);
    void mekeSetPlayStageResult(const PROTOCOL& protocol, const Callback& callback, EStagePlayResultType type);
    void reqSetPlayEventStageResult(const Callback& callback, EStagePlayResultType type);
    void reqFestStageResult(const Callback& callback, EStagePlayResultType type);
    void reqDojoStageResult(const Callback& callback, EStagePlayResultType type);
    void reqCraftStageResult(const Callback& callback, EStagePlayResultType type);
    static rapidjson::Value makeEachTurnResultListJson(rapidjson::Document& body);
    static rapidjson::Value makePlayGimmickListJson(rapidjson::Document& body);
    static rapidjson::Value makeUseCommodityListJson(rapidjson::Document& body);
    static bool receiveSetPlayStageResult(const HttpData* data);
    static bool receiveSetPlayEventStageResult(const HttpData* data);

    // Rebuilds the player record from a player-data answer. A malformed answer changes nothing
    // and returns false.
    static bool setPlayerData(const HttpData& data);
    static bool receiveGetPlayerAllData(const HttpData& data);
    static bool receiveGetPlayerEventInfo(const rapidjson::Value& answer);
    // Shared list parsers: each checks its whole list before it changes a holder.
    static bool receiveTrialStageInfoList(const rapidjson::Value& answer);
    static bool receiveStageOvertake(const rapidjson::Value& answer);
    static bool receiveEventStageList(const rapidjson::Value& answer);
    static bool receiveEventAreaMissionData(const rapidjson::Value& answer);
    static bool receiveEventAllAreaMissionData(const rapidjson::Value& answer);
    static bool receiveDinnerInfo(const rapidjson::Value& answer);
    static bool receiveBeginnerMissionProgress(const rapidjson::Value& answer);
    static bool receiveQuroActivityTicket(const rapidjson::Value& answer);
    static bool receiveOtomoQuroMission(const HttpData* data, bool keepPrevious);
    static bool receiveGogoQuroMission(const rapidjson::Value& answer);
    // The daily, power-daily, dinner-daily and area mission progress every successful answer
    // carries, read in that order after the protocol's own parsers.
    static bool receiveMissionProgress(const rapidjson::Value& answer);
    static bool receiveSetMyQuro(const rapidjson::Value& answer);
    static bool receiveQuroDeckSave(const rapidjson::Value& answer);
    static bool receiveGetGiftBoxList(const rapidjson::Value& answer);
    static bool receiveGetGift(const rapidjson::Value& answer);

    // --- Answer parsers ------------------------------------------------------------------------
    // Each reads its members when present. A present member of another form, or an element
    // without a required member, changes nothing and returns false (the answer is malformed).
    static bool receiveBadgeCountList(const rapidjson::Value& answer);
    static bool receiveSaleEventList(const rapidjson::Value& answer);
    static bool receivePenaltyList(const rapidjson::Value& answer);
    static bool receiveEventList(const rapidjson::Value& answer);
    static bool receiveRainbowFlagEventList(const rapidjson::Value& answer);
    static bool receiveMapPouchEventList(const rapidjson::Value& answer);
    static bool receiveNewlyAcquiredTitleList(const rapidjson::Value& answer);
    static bool receiveNewlyAcquiredProfilePictureList(const rapidjson::Value& answer);
    static bool receivePackSaleDataList(const rapidjson::Value& answer);
    static bool receiveOfferwallEventList(const rapidjson::Value& answer);
    static bool receiveStageRewardEventList(const rapidjson::Value& answer);
    static bool receiveDailyMissionRewardEventList(const rapidjson::Value& answer);
    static bool receiveMapDinnerPouchEventList(const rapidjson::Value& answer);
    static bool receiveDinnerDailyMissionRewardEventList(const rapidjson::Value& answer);
    static bool receiveGreeAdsRewardFlg(const rapidjson::Value& answer);
    static bool receiveFreeItemInfo(const rapidjson::Value& answer);
    static bool receiveOtomoQuroDelCountDouble(const rapidjson::Value& answer);
    static bool receiveConfigList(const rapidjson::Value& answer);
    static bool receiveMaintenancePlanList(const rapidjson::Value& answer);
    // The seventeen lists, in order; false when any was malformed (the others are still read).
    static bool receiveCommonLists(const rapidjson::Value& answer);

    static bool receiveGetInfoBannerList(const rapidjson::Value& answer);
    static bool receiveGetRecommendBannerList(const rapidjson::Value& answer);
    static bool receiveGetServerUrl(const rapidjson::Value& answer);
    static bool receiveLogin(const HttpData& data);
    static bool receiveRefreshToken(const rapidjson::Value& answer);

    // --- Friends, clovers and overtake brags -----------------------------------------------------
    void reqFriendList(const Callback& callback);
    void reqFriendOfferList(const Callback& callback);
    void reqReplyFriendOffer(const Callback& callback, const std::string& targetPlayerId, const int& replyType);
    void reqSendOffer(const Callback& callback, const std::string& targetPlayerId);
    void reqStopOffer(const Callback& callback, const std::string& targetPlayerId);
    void reqFriendCancel(const Callback& callback, const std::string& targetPlayerId);
    void reqSearchFriend(const Callback& callback, const std::string& friendCode);
    void reqRequestClover(const Callback& callback, const std::string& targetPlayerId);
    void reqPresentClover(const Callback& callback, const std::string& targetPlayerId, bool showLoading);
    void reqRequestMapUnlock(const Callback& callback, const std::string& targetPlayerId, int32_t mapId);
    void reqReplyGift(const Callback& callback, const std::string& targetPlayerId, uint64_t giftboxSeq,
        int32_t sendType, int32_t mapId);
    void reqStageOverTakeBrag(
        const Callback& callback, const int& stageId, const std::vector<std::string>& targetFriendList);
    void reqShareBonus(const Callback& callback);
    // The character ids of a player record's "myQuroIdList" (elements without an int "quroId"
    // skipped).
    static std::vector<int32_t> getQuroIdList(const rapidjson::Value& record);
    static bool receiveFriendList(const rapidjson::Value& answer, bool eventFriendsOnly);
    static bool receiveFriendOfferList(const rapidjson::Value& answer);
    static bool receiveSearchFriend(const rapidjson::Value& answer);
    static bool receiveShareBonus(const rapidjson::Value& answer);
    // The notice lists of stage results and other answers.
    static bool receiveStageOvertakeBrag(const rapidjson::Value& answer);
    static bool receiveScoreOverTake(const rapidjson::Value& answer);
    static bool receiveGreatDoduzudaShopList(const rapidjson::Value& answer);
    static bool receivetClearCpEventRewardList(const rapidjson::Value& answer);

    // --- Rankings --------------------------------------------------------------------------------
    void reqStageScoreRanking(const Callback& callback, int32_t stageId);
    // Calls back with null and sends nothing outside the event mode.
    void reqEventStageScoreRanking(const Callback& callback, int32_t eventStageId);
    void reqEventItemUseRanking(const Callback& callback, const std::string& eventId);
    static bool receiveStageScoreRanking(const rapidjson::Value& answer);
    static bool receiveEventItemUseRanking(const rapidjson::Value& answer);

    // --- Dinner ----------------------------------------------------------------------------------
    void reqDinnerMapUnlock(const Callback& callback, const PlayerMapUnlockLogData& unlock);
    void reqGetDinnerInfo(const Callback& callback);
    void reqDinnerStagePlay(int32_t stageId, const std::vector<int32_t>& useCommodityIds,
        const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
        bool forcePlay, const Callback& callback);
    void reqDinnerUseSkill(int32_t quroId);
    void reqDinnerGetDropGardeningMaterial(const Callback& callback);
    void reqDinnerStageResult(const Callback& callback, EStagePlayResultType type);
    void reqDinnerBuyCommodity(const Callback& callback, int32_t commodityId, bool discount);
    void reqDinnerUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem);
    void reqDinnerDailyMissionLot(const Callback& callback);
    void reqDinnerAreaGetReward(const Callback& callback, const std::vector<int32_t>& missionIds);
    void reqDinnerStageScoreRanking(const Callback& callback, int32_t stageId);
    void reqDinnerMapUnlockKeyMovieBonus(int32_t movieStatus, const Callback& callback, int32_t mapId);
    static bool receiveDinnerMapUnlock(const rapidjson::Value& answer);
    static bool receiveDinnerStagePlay(const HttpData* data);
    static bool receiveDinnerStageResult(const HttpData* data);
    static bool receiveDinnerBuyCommodity(const HttpData* data);
    static bool receiveDinnerAreaGetReward(const rapidjson::Value& answer);
    static bool receiveDinnerMapUnlockKeyMovieBonus(const HttpData* data);
    static bool receiveDinnerMapPouchGetData(const rapidjson::Value& answer);

    // --- Board game ------------------------------------------------------------------------------
    // Every builder but the information request needs the board-game mode with an event id; a
    // refused one calls back with null and queues nothing (the skill sends nothing).
    void reqSugorokuStagePlay(int32_t eventStageId, const std::vector<int32_t>& useCommodityIds,
        const std::vector<int32_t>& movieCommodityIds, const std::vector<int32_t>& freeUseCommodityIds, bool discount,
        bool forcePlay, const Callback& callback);
    void reqSugorokuStageResult(const Callback& callback, EStagePlayResultType type);
    void reqSugorokuUseSkill(int32_t quroId);
    void reqSugorokuGetDropGardeningMaterial(const Callback& callback);
    void reqGetSugorokuInfo(const Callback& callback, int32_t dispStatus, int32_t commodityId);
    void reqGetSugorokuPointRanking(const Callback& callback);
    void reqSugorokuBuyCommodity(const Callback& callback, int32_t commodityId, bool discount, int32_t rateId);
    void reqSugorokuUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem);
    void reqSugorokuMovieDiceBonus(int32_t movieStatus, const Callback& callback);
    static bool receiveSugorokuItemList(const rapidjson::Value& answer);
    static bool receiveSugorokuReward(const rapidjson::Value& answer, bool stageResult);
    static bool receiveSugorokuFriendList(const rapidjson::Value& answer);
    static bool receiveSugorokuStageResult(const rapidjson::Value& answer);
    static bool receiveGetSugorokuInfo(const rapidjson::Value& answer);
    static bool receiveGetSugorokuPointRanking(const rapidjson::Value& answer);
    static bool receiveSugorokuBuyCommodity(const HttpData* data);
    static bool receiveSugorokuUseCommodity(const HttpData* data);

    // --- Rewards, missions, rolling, movie bonuses, activity -------------------------------------
    void reqDrawLotsRolling(const Callback& callback);
    void reqGetReward(const Callback& callback, const std::vector<int32_t>& areaMissionIds);
    void reqDailyMissionLot(const Callback& callback);
    void reqGetPowerDailyMissionIdList(const Callback& callback);
    void reqGetEventAreaMissionReward(
        const Callback& callback, const std::vector<int32_t>& missionIds, const std::string& eventId);
    void reqCheckBadge();
    void reqTapjoyMovieBonus(int32_t movieStatus, const Callback& callback);
    // Protocol 148 in dinner mode, else 91.
    void reqMapMovieBonus(int32_t movieStatus, const Callback& callback);
    void reqItemMovieBonus(int32_t movieStatus, int32_t commodityId, const Callback& callback);
    void reqGetOfferWallRewardList(const Callback& callback);
    void reqCloverAllPresent(int32_t movieStatus, const Callback& callback);
    void reqMapUnlockKeyMovieBonus(int32_t movieStatus, const Callback& callback, int32_t mapId);
    void reqGetGreeAdsRewardList(const Callback& callback);
    void reqHandshake(const Callback& callback, bool ignoreMaintenance, bool showLoading);
    // "targetList": one object per claim, in order.
    static void addRewardTargets(HttpData* data, const std::vector<EventGetRewardData>& targets);
    void reqEventGetReward(
        const Callback& callback, const std::string& eventId, const std::vector<EventGetRewardData>& targets);
    void reqGetAllAreaMissionReward(
        const Callback& callback, const std::vector<int32_t>& missionIds, const std::string& eventId);
    void reqGetBeginnerMissionReward(const Callback& callback, const std::vector<int32_t>& missionIds);
    // Sends nothing and calls nothing.
    int reqShareNameCard();
    void reqGetQuroActivityInfo(const Callback& callback);
    void reqUseQuroActivityTicket(const Callback& callback, int32_t commodityId, int32_t paramId, int32_t getCount);
    // The stage information of the running rainbow-flag and map-pouch periods; no indicator.
    void reqRainbowChallengeStageInfo(const Callback& callback);
    void reqMapPouchStageInfo(const Callback& callback);
    void reqDinnerMapPouchStageInfo(const Callback& callback);
    static bool receiveUnlimitedCloverEndTime(const HttpData* data);
    static bool receiveDrawLotsRolling(const rapidjson::Value& answer);
    static bool receiveGetReward(const rapidjson::Value& answer);
    static bool receiveGetPowerDailyMissionIdList(const rapidjson::Value& answer);
    static bool receiveEventAreaMissionGetReward(const rapidjson::Value& answer);
    static bool receiveTapjoyMovieBonus(const rapidjson::Value& answer);
    static bool receiveMapMovieBonus(const rapidjson::Value& answer);
    static bool receiveGetOfferwallRewardList(const rapidjson::Value& answer);
    static bool receiveGetGreeAdsRewardList(const rapidjson::Value& answer);
    static bool receiveMapUnlockKeyMovieBonus(const rapidjson::Value& answer);
    static bool receiveGetAllAreaMissionReward(const rapidjson::Value& answer);
    static bool receiveGetBeginnerMissionReward(const rapidjson::Value& answer);
    static bool receiveQuroActivityLineUp(const rapidjson::Value& answer);
    static bool receiveGetQuroActivityInfo(const rapidjson::Value& answer);
    static bool receiveRainbowChallengeStageInfo(const rapidjson::Value& answer);
    static bool receiveMapPouchStageInfo(const rapidjson::Value& answer);
    static bool receiveDinnerMapPouchStageInfo(const rapidjson::Value& answer);
    static bool receiveMapPouchGetData(const rapidjson::Value& answer);

    // --- Fest, dojo, craft and gogo information ---------------------------------------------------
    // These send the caller's event id unchanged, even an empty one.
    void reqGetGogoQuroInfo(const Callback& callback);
    void reqFestRanking(const Callback& callback, const std::string& eventId);
    void reqFestPointRanking(const Callback& callback, const std::string& eventId);
    void reqGetPointReward(
        const Callback& callback, const std::string& eventId, const std::vector<EventGetRewardData>& targets);
    void reqGetDojoInfo(const Callback& callback, const std::string& eventId);
    // "craftCnt" is sent only with display status 2.
    void reqGetCraftInfo(const Callback& callback, const std::string& eventId, int32_t dispStatus, int32_t craftCnt);
    void reqGetCraftHelpInfo(const Callback& callback, const std::string& eventId);
    void reqGetCraftItemExchange(const Callback& callback, const std::string& eventId, int32_t index);
    void reqSendCraftHelp(const Callback& callback, const std::string& eventId, const std::string& targetPlayerId);
    void reqCraftPhoto(const Callback& callback, const std::string& eventId);
    void reqAllSendCraftHelp(const Callback& callback, int32_t movieStatus, const std::string& eventId);
    void reqGetCraftCountReward(
        const Callback& callback, const std::string& eventId, const std::vector<EventGetRewardData>& targets);
    static bool receiveGetGogoQuroInfo(const rapidjson::Value& answer);
    static bool receiveGetDojoInfo(const rapidjson::Value& answer);
    static bool receiveGetCraftInfo(const rapidjson::Value& answer);
    static bool receiveGetCraftHelpInfo(const rapidjson::Value& answer);
    static bool receiveCraftItemExchange(const rapidjson::Value& answer);
    // The fest ranking, point ranking and fest stage result readers of the event holder.
    static bool receiveFestRanking(const rapidjson::Value& answer);
    static bool receiveFestPointRanking(const rapidjson::Value& answer);
    static bool receiveFestResult(const rapidjson::Value& answer);
    static bool receiveSendCraftHelp(const rapidjson::Value& answer);
    static bool receiveInviteDataListData(const rapidjson::Value& answer);

    // --- Garden, tutorial logs, profile and account links -------------------------------------------
    // "tutorialId" is the garden tutorial until it is cleared, then 0.
    void reqGardeningResult(const Callback& callback, int32_t quroId, int32_t lineNo, int32_t stepNo);
    void reqSetTutorialLog(const Callback& callback, int32_t tutorialId, int32_t recordType);
    // Calls back with null and sends nothing without an event id.
    void reqSetEventTutorialLog(const Callback& callback, int32_t eventTutorialId, int32_t recordType);
    void reqSetUserName(const Callback& callback, const std::string& userName);
    void reqSetPictureId(const Callback& callback, int32_t pictureId, int32_t pictureIdFlg);
    void reqSetTitleId(const Callback& callback, int32_t titleId);
    void reqLinkProvider(const Callback& callback);
    void reqLinkProviderForce(const std::string& userKey, const Callback& callback);
    void reqUnlinkProvider(const Callback& callback);
    static bool receiveGardeningResult(const rapidjson::Value& answer);
    static bool receiveSetUserName(const rapidjson::Value& answer);
    // An unexpected link result throws HttpException (data link error).
    static bool receiveLinkProvider(const rapidjson::Value& answer);
    static bool receiveLinkProviderForce(const rapidjson::Value& answer);
    static bool receiveUnlinkProvider(const rapidjson::Value& answer);

    // --- Gacha -----------------------------------------------------------------------------------
    void reqGetGachaLineup(const Callback& callback);
    // A gacha of the lineup whose master row is a spotlight gacha is drawn through its own
    // protocol.
    void reqBuyGacha(const Callback& callback, int32_t gachaId, int32_t commodityId, bool discount);
    void reqBuySerialGacha(const Callback& callback, int32_t gachaId, int32_t commodityId, bool discount,
        int32_t eventType, int32_t selectedQuroId);
    void reqBuyStartGacha(const Callback& callback, int32_t gachaId, int32_t commodityId, int32_t selectedQuroId);
    void reqBuyBoxGacha(const Callback& callback, int32_t gachaId, int32_t commodityId, bool discount);
    // Appends one new entry per element of the gacha's "lineup"; false when one is malformed.
    static bool getLineupList(std::vector<GachaLineupMast*>& entries, int32_t gachaId, const rapidjson::Value& gacha);
    // Gachas whose master row is missing are skipped and logged.
    static bool receiveGetGachaLineup(const rapidjson::Value& answer);
    static bool receiveBuyGacha(const HttpData* data);
    static bool receiveBuySerialGacha(const HttpData* data);
    static bool receiveBuyStartGacha(const HttpData* data);
    static bool receiveBuyBoxGacha(const HttpData* data);
    static bool receiveSpotlightGachaData(const rapidjson::Value& answer);

    // --- Player event information, login bonus and purchases ----------------------------------------
    void reqGetPlayerEventInfo(const Callback& callback);
    void reqGetEventAllAreaMissionProgress(const Callback& callback);
    void reqLoginBonus(const Callback& callback);
    void reqGetPlayerPurchaseData(const Callback& callback);
    void reqBeginPurchaseTransaction(const Callback& callback, const int& purchaseId, bool showLoading);
    void reqVerifyPurchaseReceipt(const Callback& callback, const std::string& purchaseTransactionId,
        const std::string& storeReceipt, const std::string& signature, const int& reSendStatus, bool showLoading);
    void reqCancelPurchaseTransaction(const Callback& callback, const std::string& purchaseTransactionId);
    void reqFailPurchaseTransaction(
        const Callback& callback, const std::string& purchaseTransactionId, const std::string& message);
    void reqPendingPurchaseTransaction(const Callback& callback, const std::string& purchaseTransactionId);
    void reqDeferredPurchaseTransaction(
        const Callback& callback, const std::string& purchaseTransactionId, const std::string& message);
    // Orders the bonuses for showing: types 1 and 2 by type, then the others by end date, type 3
    // last.
    static bool receiveLoginBonus(const rapidjson::Value& answer);
    static bool receiveGetPlayerPurchaseData(const rapidjson::Value& answer);
    static bool receiveVerifyPurchaseReceipt(const rapidjson::Value& answer);

    // --- Fest, dojo and craft stage results --------------------------------------------------------
    static bool receiveFestStageResult(const rapidjson::Value& answer);
    static bool receiveDojoStageResult(const rapidjson::Value& answer);
    static bool receiveCraftStageResult(const rapidjson::Value& answer);

private:
    using Queue = std::deque<std::unique_ptr<HttpData>>;

    void createServer(const Settings& settings);
    int64_t steadyMilliseconds() const;
    void scheduleDeferredSend();
    void unscheduleDeferredSend();
    void handleAnswer(uint64_t handover, std::string tag, const std::string& url, ServerResponse response);
    void checkAnswer(const std::string& tag, const std::string& url, const ServerResponse& response);
    bool checkSystemStatus(HttpData& data, const rapidjson::Value& answer);
    // The protocol's parsers for systemResultCode 0; false when the answer was malformed.
    bool dispatchParsers(HttpData& data, const rapidjson::Value& answer);
    bool dispatchProtocolParsers(HttpData& data, const rapidjson::Value& answer);
    struct StagePlayLists {
        std::vector<int32_t> use;
        std::vector<int32_t> movie;
        std::vector<int32_t> freeUse;
    };
    void queueStagePlay(PROTOCOL protocol, bool guard, int32_t stageId, const StagePlayLists& lists, bool discount,
        bool forcePlay, const std::string& eventId, const Callback& callback, const std::function<void(HttpData*)>& extra);
    void queueUseSkill(PROTOCOL protocol, bool guard, int32_t quroId, const std::string& eventId, bool eventMode);
    void queueDrop(PROTOCOL protocol, bool guard, const std::string& eventId, const Callback& callback);
    static void addResultLists(rapidjson::Document& body);
    void queueEventStageResult(PROTOCOL protocol, bool guard, const std::string& eventId, const Callback& callback,
        EStagePlayResultType type);
    void queueModeCommodity(PROTOCOL protocol, bool buy, bool guard, const std::string& eventId,
        const Callback& callback, int32_t id, bool flag);
    void handleResultCode(HttpData& data);
    void handleException(const HttpException& exception);
    // Removes the front request, hides its loading overlay and calls back when allowed.
    void finishFront(bool callBack);
    void sendNextOrGiveUp();
    void openDialog(const ApiDialog& dialog, std::function<void(int)> onClose);
    void addLoginRequest(int32_t protocol, const Callback& callback, const std::string& clientVersion,
        const std::string& masterVersion, int32_t osType);

    int32_t _commSeq = 0;
    Queue _queue;
    bool _inFlight = false;
    // Steady time (ms) at or before which nothing is sent.
    int64_t _spacingUntil = INT64_MIN;
    bool _blocked = false;
    bool _deferredSend = false;
    // Numbers each handover to the server; an answer belongs to the one in flight or is stale.
    uint64_t _handoverCount = 0;
    uint64_t _inFlightHandover = 0;
    std::unique_ptr<InsideServer> _server;
    AnswerHook _answerHook;
};

// PlayerData: the client's copy of the player record: currencies, clover and dinner tickets with
// their timers, stage progress, map-unlock keys, items, titles, pictures, trial stages, area
// mission progress and the account-link state. Rebuilt from every player-data answer; screens
// adjust it between answers. Times are ms on the server clock. Main thread only.
#pragma once

#include <rapidjson/fwd.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class HttpData;
struct DailyMissionRecord;
class QuroMast;
class QuroSkillGrowthMast;
class QuroSkillMast;

struct PlayerMapUnlockKeyData {
    int32_t mapId = 0;
    int32_t order = 0;
    std::string fromPlayerId;
    uint64_t fromGiftboxSeq = 0;
};

struct PlayerStageData {
    int32_t stageId = 0;
    int32_t score = 0;
    int32_t star = 0;
    int32_t continueCount = 0;
};

struct PlayerTrialStageData {
    int32_t stageNo = 0;
    int32_t stageId = 0;
    int32_t star = 0;
};

struct PlayerAreaMissionData {
    int32_t missionId = 0;
    int32_t currentCount = 0;
    int32_t isReceivedReward = 0;
    int32_t isJustAchieved = 0;
};

// A map unlock as the unlock dialog chose it; the map id and the unlock type are sent.
struct PlayerMapUnlockLogData {
    // 1 to 4, as the map's unlock dialog chose.
    using EUnlockType = int32_t;
    int32_t mapId = 0;
    EUnlockType unlockType = 1;
};

// One owned character. The master references are resolved when the record is set.
struct PlayerQuroData {
    int32_t quroId = 0;
    int32_t level = 1;
    int32_t skillLevel = 1;
    int32_t myQuroIndex = -1;
    bool boostTargetFlag = false;
    int32_t addLimitLevel = 0;
    int32_t addScore = 0;
    const QuroSkillMast* skill1 = nullptr;
    const QuroSkillMast* skill2 = nullptr;
    const QuroSkillGrowthMast* skill1Growth = nullptr;
    const QuroSkillGrowthMast* skill2Growth = nullptr;
};

// One saved deck: deck id 1-3, a background character and three character ids (0 empty).
class QuroDeckData {
public:
    QuroDeckData() = default;
    QuroDeckData(const QuroDeckData&) = default;
    QuroDeckData& operator=(const QuroDeckData&) = default;
    virtual ~QuroDeckData() = default;

    virtual int32_t getDeckId() const { return _deckId; }
    virtual void setDeckId(int32_t deckId) { _deckId = deckId; }
    virtual int32_t getBackgroundQuroId() const { return _backgroundQuroId; }
    virtual void setBackgroundQuroId(int32_t quroId) { _backgroundQuroId = quroId; }

    std::array<int32_t, 3> quroIdList { 0, 0, 0 };

private:
    int32_t _deckId = 0;
    int32_t _backgroundQuroId = 0;
};

class PlayerData {
public:
    static constexpr int32_t kMaxClover = 99999;
    static constexpr int32_t kMaxDinnerTickets = 5;
    static constexpr int32_t kMaxItemCount = 99;
    // Gift and receipt codes of the holding-limit check.
    static constexpr int32_t kCanReceive = 22;
    static constexpr int32_t kLimitReached = 26;
    // Account link states.
    static constexpr int32_t kLinkNone = 0;
    static constexpr int32_t kLinkGoogle = 2;
    static constexpr int32_t kLinkApple = 3;

    PlayerData() = default;
    virtual ~PlayerData() = default;
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // --- Slots --------------------------------------------------------------------------------
    virtual int32_t getCurrentStageId() const { return _currentStageId; }
    virtual int32_t getLastClearedStageId() const { return _lastClearedStageId; }
    virtual int32_t getClover() const { return _clover; }
    virtual int64_t getUnlimitedCloverEndTime() const { return _unlimitedCloverEndTime; }
    virtual int32_t getDinnerTicketCount() const { return _dinnerTicketCnt; }
    virtual int32_t getDinnerSubTicketCount() const { return _dinnerSubTicketCnt; }
    virtual void setDinnerSubTicketCount(int32_t count) { _dinnerSubTicketCnt = count; }
    virtual int64_t getUnlimitedDinnerTicketEndTime() const { return _unlimitedDinnerTicketEndTime; }
    virtual int32_t getTotalChallengeStarCount() const { return _totalChallengeStarCount; }
    virtual void setTotalChallengeStarCount(int32_t count) { _totalChallengeStarCount = count; }
    virtual int32_t getPrevTrialMapId() const { return _prevTrialMapId; }
    virtual void setPrevTrialMapId(int32_t mapId) { _prevTrialMapId = mapId; }
    virtual int32_t getTrialMapId() const { return _trialMapId; }
    virtual void setTrialMapId(int32_t mapId) { _trialMapId = mapId; }
    virtual int32_t getSkipTicketFlag() const { return _skipTicketFlag; }
    virtual void setSkipTicketFlag(int32_t flag) { _skipTicketFlag = flag; }

    // --- Identity and plain values ------------------------------------------------------------
    const std::string& getPlayerId() const { return _playerId; }
    void setPlayerId(const std::string& playerId) { _playerId = playerId; }
    const std::string& getFriendCode() const { return _friendCode; }
    void setFriendCode(const std::string& friendCode) { _friendCode = friendCode; }
    int32_t getRuby() const { return _ruby; }
    int32_t getFreeRuby() const { return _freeRuby; }
    int32_t getPaidRuby() const { return _paidRuby; }
    // The rubies the prompts compare prices with: those not promised to chosen pre-game items.
    int32_t getUsableRuby() const { return _ruby - _pendingItemRuby; }
    void setRuby(int32_t total, int32_t free);
    int32_t getCoin() const { return _coin; }
    void setCoin(int32_t coin) { _coin = coin; }
    int32_t getGachaPoint() const { return _gachaPoint; }
    void setGachaPoint(int32_t points) { _gachaPoint = points; }
    // The gacha screen's draw state: points added by the last draw, ruby returned, the last
    // gacha drawn with its discount flag, and the consecutive-draw count it sends.
    int32_t addGachaPoint = 0;
    int32_t returnRuby = 0;
    int32_t lastGachaId = 0;
    int32_t lastDiscountFlg = 0;
    int32_t gachaConsecutiveCount = 0;
    int32_t getLastUnlockedNormalMapId() const { return _lastUnlockedNormalMapId; }
    void setLastUnlockedNormalMapId(int32_t mapId) { _lastUnlockedNormalMapId = mapId; }
    int32_t getMyQuroCount() const { return _myQuroCount; }
    void setMyQuroCount(int32_t count) { _myQuroCount = count; }
    int32_t getLinkState() const { return _linkState; }
    void setLinkState(int32_t state) { _linkState = state; }
    bool isEventScreen() const { return _eventScreenFlag; }
    void setEventScreen(bool eventScreen) { _eventScreenFlag = eventScreen; }
    int64_t getNextCloverRecoveryTime() const { return _nextCloverRecoveryTime; }
    void setNextCloverRecoveryTime(int64_t time) { _nextCloverRecoveryTime = time; }
    int64_t getNextDinnerTicketRecoveryTime() const { return _nextDinnerTicketRecoveryTime; }
    void setNextDinnerTicketRecoveryTime(int64_t time) { _nextDinnerTicketRecoveryTime = time; }
    int64_t getNextRollingRecoveryTime() const { return _nextRollingRecoveryTime; }
    void setNextRollingRecoveryTime(int64_t time) { _nextRollingRecoveryTime = time; }
    int64_t getNextShareEnableTime() const { return _nextShareEnableTime; }
    void setNextShareEnableTime(int64_t time) { _nextShareEnableTime = time; }

    // --- Currencies, clover and items -----------------------------------------------------------
    // Posts "event_AddClover" when the count grows.
    void setClover(int32_t clover);
    // Sets the count without an event.
    void setCloverDirect(int32_t clover) { _clover = clover; }
    void addClover(int32_t amount);
    // Adds a commodity by id; items stop at 99 (an add beyond it changes nothing). No event.
    void addCommodity(int32_t commodityId, int32_t amount);
    static bool isCommodityCountable(int32_t commodityId);
    // 22 when the amount can be received, 26 when it would pass a holding limit.
    int32_t checkCommodityLimit(int32_t commodityId, int32_t amount) const;
    int32_t getItemCount(int32_t commodityId) const;
    // Inserts or replaces.
    void setItemCount(int32_t commodityId, int32_t count) { _items[commodityId] = count; }
    // Inserts only: an id already held keeps its count.
    void setItem(int32_t commodityId, int32_t count) { _items.emplace(commodityId, count); }
    const std::map<int32_t, int32_t>& getItems() const { return _items; }

    // --- Coin and clover display ----------------------------------------------------------------
    void saveCoinCloverSnapshot();
    void setPendingCoinClover(int32_t coin, int32_t clover);
    // Settles the pending values (with the overtake hold-back of `holdBack` coins); nothing when
    // none are pending.
    void applyPendingCoinClover(int32_t holdBack = 0);
    bool hasPendingCoinClover() const { return _pendingCoinCloverFlag; }
    // Prices of the pre-game items chosen on a stage dialog and not owned; a play answer books
    // them, every close or refusal sets them back to 0.
    int32_t getPendingItemCoin() const { return _pendingItemCoin; }
    int32_t getPendingItemRuby() const { return _pendingItemRuby; }
    void setPendingItemCoin(int32_t coin) { _pendingItemCoin = coin; }
    void setPendingItemRuby(int32_t ruby) { _pendingItemRuby = ruby; }
    void holdBackCoin(int32_t amount);
    void releaseHeldCoin();

    // --- Timers ---------------------------------------------------------------------------------
    bool isCloverUnlimited() const;
    bool isDinnerTicketUnlimited() const;
    // Read "unlimitedCloverEndTime" / "unlimitedDinnerTicketEndTime" (ms) when present.
    void setUnlimitedCloverEndTime(int64_t endTime);
    void setUnlimitedDinnerTicketEndTime(int64_t endTime) { _unlimitedDinnerTicketEndTime = endTime; }
    // The same from an answer object, when it carries the member (an unsigned 64-bit integer).
    void setUnlimitedCloverEndTime(const rapidjson::Value& answer);
    void setUnlimitedDinnerTicketEndTime(const rapidjson::Value& answer);
    int64_t getSecondsToNextClover() const;
    int64_t getSecondsToUnlimitedCloverEnd() const;
    int64_t getSecondsToNextDinnerTicket() const;
    int64_t getSecondsToUnlimitedDinnerTicketEnd() const;
    int64_t getSecondsToNextRolling() const;
    bool isShareEnabled() const;
    // Clover recovery comes only from answers.
    void updateCloverRecovery() { }
    void setDinnerTicketCount(int32_t count);
    void addDinnerTicket(int32_t count);
    void updateDinnerTicketRecovery();

    // --- Stages and maps ------------------------------------------------------------------------
    void addStage(int32_t stageId, int32_t score, int32_t star, int32_t continueCount);
    const PlayerStageData* findStage(int32_t stageId) const;
    const PlayerStageData* findClearedStage(int32_t stageId) const;
    const std::vector<PlayerStageData>& getStages() const { return _stages; }
    void updateCurrentStage();
    int32_t getNextPlayableStageId(int32_t stageId) const;
    int32_t getHighestClearedStageId() const;
    bool isStageOpen(int32_t stageId) const { return _currentStageId >= stageId; }
    bool isStageCleared(int32_t stageId) const { return _lastClearedStageId >= stageId; }
    bool isMapUnlocked(int32_t mapId) const { return _lastUnlockedNormalMapId >= mapId; }
    int32_t getCurrentMapId() const;
    int32_t countStagesWithFlags(int32_t flags) const;
    int32_t countMapStagesWithFlags(int32_t mapId, int32_t flags) const;
    bool isMapAllFlaggedAtLeast(int32_t mapId, int32_t flags) const;
    bool isMapAllFlagged(int32_t mapId) const { return isMapAllFlaggedAtLeast(mapId, 3); }
    bool isMapAllFlagged4(int32_t mapId) const { return isMapAllFlaggedAtLeast(mapId, 4); }
    bool isMapAllFlagged5(int32_t mapId) const { return isMapAllFlaggedAtLeast(mapId, 5); }
    void updateMyQuroCount();
    void clearMapUnlockKeys() { _mapUnlockKeys.clear(); }
    void addMapUnlockKey(int32_t mapId, int32_t order, const std::string& fromPlayerId, uint64_t fromGiftboxSeq);
    bool hasAllMapUnlockKeys(int32_t mapId) const;
    const std::vector<PlayerMapUnlockKeyData>& getMapUnlockKeys() const { return _mapUnlockKeys; }

    // --- Trial stages ---------------------------------------------------------------------------
    void clearTrialStages() { _trialStages.clear(); }
    void addTrialStage(int32_t stageNo, int32_t stageId, int32_t star)
    {
        _trialStages.push_back({ stageNo, stageId, star });
    }
    void sortTrialStages();
    int32_t findTrialStageId(int32_t stageId) const;
    const std::vector<PlayerTrialStageData>& getTrialStages() const { return _trialStages; }

    // --- Titles, pictures, gacha counts ---------------------------------------------------------
    void addTitle(int32_t titleId) { _titleIdList.push_back(titleId); }
    const std::vector<int32_t>& getTitleIdList() const { return _titleIdList; }
    void clearTitleList() { _titleIdList.clear(); }
    void addProfilePicture(int32_t pictureId) { _profilePictureIdList.push_back(pictureId); }
    const std::vector<int32_t>& getProfilePictureIdList() const { return _profilePictureIdList; }
    void clearProfilePictureList() { _profilePictureIdList.clear(); }
    void setGachaCount(int32_t gachaId, int32_t count) { _gachaCounts[gachaId] = count; }
    int32_t getGachaCount(int32_t gachaId) const;

    // --- Area missions --------------------------------------------------------------------------
    void setAreaMissionProgress(
        int32_t missionId, int32_t currentCount, int32_t isReceivedReward, int32_t isJustAchieved);
    const PlayerAreaMissionData* findAreaMissionProgress(int32_t missionId) const;
    bool isAreaMissionAllCleared(int32_t areaId) const;
    bool hasReceivableAreaMission(int32_t areaId) const;
    void addAreaMissionCount(int32_t areaId, int32_t count);

    // --- Profile values of the player-data answer ------------------------------------------------
    int32_t getPictureId() const { return _pictureId; }
    void setPictureId(int32_t pictureId) { _pictureId = pictureId; }
    int32_t getPictureIdFlg() const { return _pictureIdFlg; }
    void setPictureIdFlg(int32_t flag) { _pictureIdFlg = flag; }
    int32_t getTotalStageFlagCount() const { return _totalStageFlagCount; }
    void setTotalStageFlagCount(int32_t count) { _totalStageFlagCount = count; }
    int32_t getActiveSkillPoint() const { return _activeSkillPoint; }
    void setActiveSkillPoint(int32_t points) { _activeSkillPoint = points; }
    int32_t getTotalLoginDays() const { return _totalLoginDays; }
    void setTotalLoginDays(int32_t days) { _totalLoginDays = days; }
    int32_t getScoreUpQuroId() const { return _scoreUpQuroId; }
    void setScoreUpQuroId(int32_t quroId) { _scoreUpQuroId = quroId; }
    // The drawn daily missions, normal and dinner; null before an answer gave one.
    const DailyMissionRecord* getDailyMission() const { return _dailyMission.get(); }
    void setDailyMission(const DailyMissionRecord& record);
    const DailyMissionRecord* getDinnerDailyMission() const { return _dinnerDailyMission.get(); }
    void setDinnerDailyMission(const DailyMissionRecord& record);
    int32_t getQuroActivityId() const { return _quroActivityId; }
    void setQuroActivityId(int32_t activityId) { _quroActivityId = activityId; }
    int32_t getQuroActivityTicketCount() const { return _quroActivityTicketCount; }
    void setQuroActivityTicketCount(int32_t count) { _quroActivityTicketCount = count; }
    int64_t getQuroActivityExpireDate() const { return _quroActivityExpireDate; }
    void setQuroActivityExpireDate(int64_t date) { _quroActivityExpireDate = date; }
    int32_t getTitleId() const { return _titleId; }
    void setTitleId(int32_t titleId) { _titleId = titleId; }

    // --- Characters -----------------------------------------------------------------------------
    // The character score of an unowned character and of an empty selection.
    static constexpr int32_t kBaseQuroScore = 50;

    PlayerQuroData* getPlayerQuro(int32_t quroId) const;
    const std::map<int32_t, std::unique_ptr<PlayerQuroData>>& getPlayerQuroMap() const { return _quros; }
    // Finds or creates the record and sets its values; an index 0-2 puts it into that slot.
    PlayerQuroData* setPlayerQuro(int32_t quroId, int32_t level, int32_t skillLevel, int32_t myQuroIndex,
        bool boostTargetFlag, int32_t addLimitLevel, int32_t addScore);
    // Reads one "playerQuro" element; false (and nothing set) when a required member is missing.
    bool setPlayerQuroFromJson(const rapidjson::Value& object);
    void raiseSkillLevel(int32_t quroId);
    bool isSkillLevelMax(int32_t quroId) const;
    bool isQuroSkillLevelMax(int32_t quroId) const { return isSkillLevelMax(quroId); }
    bool isSkill1AtMaxGrowth(const PlayerQuroData& record) const;
    bool isSkill2AtMaxGrowth(const PlayerQuroData& record) const;
    // A duplicate of a kind-2 character turns into ruby, any other into coins.
    void convertDuplicateQuro(int32_t quroId);
    void convertMaxedQuro(int32_t quroId) { convertDuplicateQuro(quroId); }
    void addQuro(int32_t quroId) { raiseSkillLevel(quroId); }
    void clearBoostTargetFlags();
    PlayerQuroData* findPlayerQuro(const std::function<bool(const PlayerQuroData&)>& predicate) const;
    bool hasQuroAboveLevel1() const;
    // The record with the smallest id; null when no character is owned.
    PlayerQuroData* getLowestOwnedQuro() const;
    bool canLevelUpQuro(int32_t quroId) const;
    // 0 for an unowned character or one without a cost row.
    int32_t getLevelUpCost(int32_t quroId) const;
    bool canAffordLevelUp(int32_t quroId) const;

    // --- Selected characters --------------------------------------------------------------------
    void resetMyQuroSlots() { _myQuroSlots = { nullptr, nullptr, nullptr }; }
    // Unowned ids are skipped (logged); the slots fill from 0.
    void setMyQuroIdList(const std::vector<int32_t>& ids);
    // Slot ids up to the first empty slot.
    std::vector<int32_t> getMyQuroIdList() const;
    int32_t getFirstMyQuroId() const;
    // Null past the listed ids.
    PlayerQuroData* getMyQuroByIndex(std::size_t index) const;
    // Drops every owned record, then sends the selection; the answer refills the records before
    // the callback runs.
    void setMyQuroDataToServer(
        const std::vector<int32_t>& ids, int32_t deckId, const std::function<void(HttpData*)>& callback, bool flag);
    // Reads every element of the answer's "playerQuro"; false when one is malformed.
    bool readPlayerQuroList(const rapidjson::Value& answer);

    // --- Decks ----------------------------------------------------------------------------------
    // Reads one "quroDeckList" element; false when it is malformed.
    bool setQuroDeckData(const rapidjson::Value& object);
    void setQuroDeck(int32_t deckId, int32_t backgroundQuroId, int32_t id0, int32_t id1, int32_t id2);
    QuroDeckData* getQuroDeck(int32_t deckId) const;

    // --- Scores ---------------------------------------------------------------------------------
    int32_t getQuroScore(int32_t quroId) const;
    int32_t getQuroScoreInStage(int32_t quroId, bool inStage) const;
    // The mean score value of the deck's characters (50 for an unowned one); 50 for an empty deck.
    int32_t getDeckAverageScore() const;
    int32_t getQuroSkillValue(int32_t quroId, int32_t skillOwnerId) const;
    int32_t getAverageMyQuroScore() const;
    int32_t getTotalMyQuroScoreInStage() const;
    int32_t getNextLevelScore(int32_t quroId) const;
    int32_t getPrevLevelScore(int32_t quroId) const;

    // --- Boost lists ----------------------------------------------------------------------------
    void updateEventBoostQuroList();
    void setFestBoostQuroList(std::vector<int32_t> ids) { _festBoostQuros = std::move(ids); }
    void setBoardGameBoostQuroList(std::vector<int32_t> ids) { _boardGameBoostQuros = std::move(ids); }
    bool isScoreUpQuro(int32_t quroId) const { return quroId == _scoreUpQuroId; }
    bool isFestBoostQuro(int32_t quroId) const;
    bool isBoardGameBoostQuro(int32_t quroId) const;
    int32_t countMyQuroFestBoosted() const;

    // --- Account link ---------------------------------------------------------------------------
    // Marker files in the writable folder, each one byte 0x01; they carry a pending link across
    // restarts.
    static bool createLinkingFile();
    static bool existsLinkingFile();
    static void removeLinkingFile();
    static bool createUnlinkingFile();
    static bool existsUnlinkingFile();
    static void removeUnlinkingFile();
    static bool createAppleLinkingFile();
    static bool existsAppleLinkingFile();
    static void removeAppleLinkingFile();
    void checkLinkingState();
    std::string getProviderId() const;
    std::string getProviderToken() const;
    // The platform game account's display name (empty when not signed in).
    std::string getLocalPlayerName() const;
    void finishLinking();
    void cancelLinking();

private:
    std::string _playerId;
    std::string _friendCode;
    int32_t _ruby = 0;
    int32_t _freeRuby = 0;
    int32_t _paidRuby = 0;
    int32_t _coin = 0;
    bool _pendingCoinCloverFlag = false;
    int32_t _pendingCoin = 0;
    int32_t _pendingClover = 0;
    int32_t _pendingItemCoin = 0;
    int32_t _pendingItemRuby = 0;
    int32_t _coinBeforeHoldBack = 0;
    bool _coinHeldBack = false;
    int64_t _nextCloverRecoveryTime = 0;
    int64_t _nextDinnerTicketRecoveryTime = 0;
    int64_t _nextRollingRecoveryTime = 0;
    int64_t _nextShareEnableTime = 0;
    int32_t _myQuroCount = 0;
    int32_t _lastUnlockedNormalMapId = 1;
    int32_t _currentStageId = 1;
    int32_t _lastClearedStageId = 0;
    int32_t _clover = kMaxClover;
    int64_t _unlimitedCloverEndTime = 0;
    int32_t _dinnerTicketCnt = kMaxDinnerTickets;
    int32_t _dinnerSubTicketCnt = 0;
    int64_t _unlimitedDinnerTicketEndTime = 0;
    int32_t _totalChallengeStarCount = 0;
    int32_t _gachaPoint = 0;
    int32_t _linkState = kLinkNone;
    std::map<int32_t, int32_t> _items;
    std::vector<PlayerMapUnlockKeyData> _mapUnlockKeys;
    std::vector<PlayerStageData> _stages;
    std::map<int32_t, int32_t> _gachaCounts;
    std::map<int32_t, PlayerAreaMissionData> _areaMissions;
    std::vector<int32_t> _titleIdList;
    std::vector<int32_t> _profilePictureIdList;
    int32_t _prevTrialMapId = 0;
    int32_t _trialMapId = 0;
    int32_t _skipTicketFlag = 0;
    std::vector<PlayerTrialStageData> _trialStages;
    bool _eventScreenFlag = false;
    int32_t _pictureId = 0;
    int32_t _pictureIdFlg = 0;
    int32_t _totalStageFlagCount = 0;
    int32_t _activeSkillPoint = 0;
    int32_t _totalLoginDays = 0;
    int32_t _scoreUpQuroId = 0;
    int32_t _titleId = 0;
    int32_t _quroActivityId = 0;
    std::shared_ptr<DailyMissionRecord> _dailyMission;
    std::shared_ptr<DailyMissionRecord> _dinnerDailyMission;
    int32_t _quroActivityTicketCount = 0;
    int64_t _quroActivityExpireDate = 0;
    std::map<int32_t, std::unique_ptr<PlayerQuroData>> _quros;
    std::array<PlayerQuroData*, 3> _myQuroSlots { nullptr, nullptr, nullptr };
    std::array<std::unique_ptr<QuroDeckData>, 3> _decks;
    std::vector<int32_t> _festBoostQuros;
    std::vector<int32_t> _boardGameBoostQuros;
};

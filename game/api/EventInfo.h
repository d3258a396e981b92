// EventInfo: the client's holder of the 13 event tables and of the player's event entries (a
// list per event id), with the questions every screen asks of them (held events, rewards, area
// missions, completion, boosts, campaigns, music), the rainbow-flag and map-pouch periods, and
// the fest's term clock, rankings and rewards. Pointers it returns stay valid until the next
// refill of their table. Main thread only.
#pragma once

#include "game/api/EventData.h"
#include "game/api/FriendInfo.h"
#include "game/api/MissionProgress.h"
#include "game/api/masters/EventInfoMasters.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A clover gift of an event NPC waiting to be shown.
struct GiftCloverNpcExtInfo {
    std::string eventId;
    int32_t npcId = 0;
};

class EventInfo : public EventInfoMasters {
public:
    using EventDataList = std::vector<std::unique_ptr<EventData>>;

    EventInfo() = default;
    ~EventInfo() override = default;

    static EventInfo* getInstance();

    // Runs the 13 loaders in table order.
    void addAllMastFromJson(const rapidjson::Value& masterData) { addMasterTables(masterData); }

    // The event's area rows in row order, or null when it has none.
    const MastList<EventAreaOpenMast>* getEventAreaOpenList(const std::string& eventId) const
    {
        return eventAreaOpenMastMap.find(eventId);
    }

    // Player event entries, ordered by event id; entries of one id in the order added.
    // As the answers give them: unsupported kinds are dropped, and an entry of an equal
    // (event id, sub id) takes the new values.
    void addEventData(const std::string& eventId, int32_t eventSubId, int32_t type, int64_t startDate,
        int64_t endDate, int32_t point, const EventData::Details& details);
    // Appends the entry as it is, whatever its kind (tests hold events of any kind this way).
    void addEventData(std::unique_ptr<EventData> data);
    void clearEventData() { _eventData.clear(); }
    const std::map<std::string, EventDataList>& getEventDataMap() const { return _eventData; }
    // The first entry of the event with that type (or sub id); null when none.
    const EventData* getEventDataByType(const std::string& eventId, int32_t type) const;
    const EventData* getEventDataBySubId(const std::string& eventId, int32_t eventSubId) const;
    // The event's entries in the order added; null when it has none.
    const EventDataList* getEventDataList(const std::string& eventId) const;
    // Records (box, index) as received on every entry of that sub id; false without one.
    bool addAlreadyGotReward(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId, int32_t index);
    // The first entry of a type whose period holds the server time (one day longer with grace);
    // none before the first server time.
    const EventData* getHeldEventDataByType(int32_t type, bool grace) const;
    EventData* getHeldEventDataByType(int32_t type, bool grace)
    {
        return const_cast<EventData*>(static_cast<const EventInfo*>(this)->getHeldEventDataByType(type, grace));
    }

    // The rainbow-challenge stage map: stage id -> cleared.
    void setRainbowChallengeStageInfo(int32_t stageId, bool cleared);
    bool isRainbowChallengeStage(int32_t stageId) const { return _rainbowStages.count(stageId) != 0; }
    // Keeps the stages held already (an answer replaces them through the setter).
    void addRainbowChallengeStageInfo(int32_t stageId, bool cleared) { _rainbowStages[stageId] = cleared; }
    const std::map<int32_t, bool>& getRainbowChallengeStageInfo() const { return _rainbowStages; }
    bool hasRainbowChallengeStages() const { return !_rainbowStages.empty(); }
    // A continue campaign (event type 24) is held and the play's map id is above 1.
    bool isContinueCampaignActive() const;
    // The serial-clear campaign (event type 21) held for a stage: none for stages 1-20 and for
    // stages the player has cleared; stage 0 asks for the held event itself.
    const EventData* getHeldClearCampaignEvent(int32_t stageId) const;
    // The serial-clear campaign's reward rows of one step (reward box) of the event's group,
    // in table order; empty when the event has none.
    std::vector<const EventRewardMast*> getClearCampaignRewards(
        const std::string& eventId, int32_t group, int32_t step) const;

    // Clover gifts of event NPCs (the extension rows of type-28 entries), oldest first. Every
    // answer with an event list names them again: a gift already waiting is not queued twice.
    void pushNpcCloverGift(const std::string& eventId, int32_t npcId);
    // The oldest gift, removed; an empty event id and npc 0 when none waits.
    GiftCloverNpcExtInfo popNpcCloverGift();
    void clearNpcCloverGiftQueue() { _npcCloverGifts.clear(); }
    const std::vector<GiftCloverNpcExtInfo>& getNpcCloverGiftQueue() const { return _npcCloverGifts; }
    void clearRainbowFlagEvents() { _rainbowFlagEvents.clear(); }
    void addRainbowFlagEvent(const RainbowFlagEvent& event) { _rainbowFlagEvents[event.seq] = event; }
    const std::map<int64_t, RainbowFlagEvent>& getRainbowFlagEvents() const { return _rainbowFlagEvents; }
    void clearMapPouchEvents() { _mapPouchEvents.clear(); }
    void addMapPouchEvent(const MapPouchEvent& event) { _mapPouchEvents[event.seq] = event; }
    const std::map<int64_t, MapPouchEvent>& getMapPouchEvents() const { return _mapPouchEvents; }
    void setOfferwallEvent(const OfferwallEvent& event) { _offerwallEvents[event.seq] = event; }
    const std::map<int64_t, OfferwallEvent>& getOfferwallEvents() const { return _offerwallEvents; }
    // The event the player picked on the event screens; -1 for none (the title resets it).
    int32_t getCurrentSelection() const { return _currentSelection; }
    void setCurrentSelection(int32_t selection) { _currentSelection = selection; }
    void resetCurrentSelection() { _currentSelection = -1; }
    void setGreeAdsRewardFlg(bool flag) { _greeAdsRewardFlg = flag; }
    bool getGreeAdsRewardFlg() const { return _greeAdsRewardFlg; }

    // The first rainbow-flag or map-pouch period that holds the server time; null when none.
    const RainbowFlagEvent* getHeldRainbowFlagData() const;
    const MapPouchEvent* getHeldMapPouchData() const;
    // The first period starting later than current; null when none (or no current).
    const RainbowFlagEvent* getNextRainbowFlagData(const RainbowFlagEvent* current) const;
    const MapPouchEvent* findMapPouchData(int64_t mapPouchEventSeq) const;
    // Asks for the stage information of the running period once per period; the callback runs
    // at once when there is no period or its information is held, else after the answer.
    void reqRainbowChallengeStageInfo(const std::function<void()>& callback);
    void reqMapPouchStageInfo(const std::function<void()>& callback);
    void resetRainbowChallengeRequest() { _rainbowChallengeRequestSeq = -1; }
    void resetMapPouchRequest() { _mapPouchRequestSeq = -1; }
    bool getLotteryFlag() const { return _lotteryFlag; }
    void setLotteryFlag(bool flag) { _lotteryFlag = flag; }
    bool getSettingFlag() const { return _settingFlag; }
    void setSettingFlag(bool flag) { _settingFlag = flag; }

    // The map's event-button notice and the badge of its kind-23 button.
    bool isEventButtonNoticeRaised() const { return _eventButtonNoticeRaised; }
    void setEventButtonNoticeRaised(bool raised) { _eventButtonNoticeRaised = raised; }
    bool isEventButtonBadgeOn() const { return _eventButtonBadgeOn; }
    void setEventButtonBadgeOn(bool on) { _eventButtonBadgeOn = on; }

    // The score bonus of the last stage play, sent back with the fest, dojo and craft results.
    int32_t scoreBonusPoint = 0;
    int64_t scoreBonusPointCheckDate = 0;
    int32_t balloonBonusCount = 0;

    // The player's event area and all-area mission progress, by mission id.
    void clearAreaMissionProgress() { _areaMissions.clear(); }
    // A mission just achieved (and known to the master table) is announced on the ticker.
    void setAreaMissionProgress(const MissionProgress& progress);
    const std::map<int32_t, MissionProgress>& getAreaMissionProgress() const { return _areaMissions; }
    const MissionProgress* getAreaMissionProgress(int32_t missionId) const;
    void clearAllAreaMissionProgress() { _allAreaMissions.clear(); }
    void setAllAreaMissionProgress(const MissionProgress& progress);
    const std::map<int32_t, MissionProgress>& getAllAreaMissionProgress() const { return _allAreaMissions; }
    const MissionProgress* getAllAreaMissionProgress(int32_t missionId) const;

    // Map-pouch stages by stage id of the running period (a new period empties them), and the
    // pouch contents of the last stage result.
    std::map<int32_t, MapPouchStageEntry> mapPouchStages;
    std::map<int32_t, MapPouchStageEntry> mapPouchContents;
    void clearMapPouchStageMap() { mapPouchStages.clear(); }
    bool hasMapPouchStage(int32_t stageId) const { return mapPouchStages.count(stageId) != 0; }
    const MapPouchStageEntry* findMapPouchStageData(int32_t stageId) const;
    // The stage's pouch while now is before its limit date.
    const MapPouchStageEntry* findUnexpiredMapPouchStageData(int32_t stageId) const;
    const MapPouchStageEntry* findMapPouchGetData(int32_t stageId) const;

    // --- Rewards -------------------------------------------------------------------------------
    const MastList<EventRewardMast>* getEventRewardList(const std::string& eventId) const;
    // The sub event's rows by need point (equal points keep table order).
    std::vector<const EventRewardMast*> getEventRewardListBySubId(const std::string& eventId, int32_t eventSubId) const;
    std::vector<const EventRewardMast*> getEventRewardListByKind(
        const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId) const;
    std::vector<const EventRewardMast*> getBoxRewardList(
        const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId) const
    {
        return getEventRewardListByKind(eventId, eventSubId, rewardBoxId);
    }
    const EventRewardMast* findEventReward(
        const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId, int32_t index) const;
    bool isRewardAlreadyGot(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId, int32_t index) const;
    // A point entry (kinds 2, 3, 12, 13, 19, 20) has reached a reward whose index it has not got.
    bool hasReceivableReward(const std::string& eventId) const;
    bool isAllRewardReceived(const std::string& eventId) const;
    bool isBoxAllReceived(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId) const;
    static bool isEventPointCommodity(int32_t commodityId) { return commodityId == 270001; }
    // 22 can receive, 26 holding limit reached, 30 not this event's event point.
    int32_t checkEventPointLimit(const std::string& eventId, int32_t commodityId, int32_t amount) const;
    // The entry list (ascending event id) whose first entry has the greatest display order above 0.
    const EventDataList* getTopDispOrderEventDataList() const;

    // --- Areas and area missions ---------------------------------------------------------------
    const EventAreaOpenMast* findEventAreaOpen(const std::string& eventId, int32_t eventSubId) const;
    // Stages of the first area with three flags or more; stageTotal gets the area's stage count.
    int32_t getThreeStarStageCount(int32_t& stageTotal, const std::string& eventId) const;
    const EventAreaMissionMast* findEventAreaMission(int32_t missionId) const
    {
        return eventAreaMissionMastMap.find(missionId);
    }
    std::vector<const EventAreaMissionMast*> getAreaMissionList(const std::string& eventId, int32_t eventSubId) const;
    std::vector<const EventAreaMissionMast*> getAreaMissionListByMapId(int32_t mapId) const;
    // Each chain's completed missions followed by its next step (the lowest uncompleted target).
    std::vector<const EventAreaMissionMast*> getCurrentAreaMissionList(
        const std::string& eventId, int32_t eventSubId) const;
    bool hasReceivableAreaMission(const std::string& eventId, int32_t type) const;
    bool isAllAreaMissionCleared(const std::string& eventId, int32_t type) const;
    void addAreaMissionCount(const std::string& eventId, int32_t eventSubId, int32_t amount);
    bool isFixedAreaMissionCleared() const;

    // --- All-area missions ---------------------------------------------------------------------
    const MastList<EventAllAreaMissionGroupOpenMast>* getEventAllAreaMissionGroupOpenList(
        const std::string& eventId) const
    {
        return eventAllAreaMissionGroupOpenMastMap.find(eventId);
    }
    bool isAllAreaMissionGroupOpen(const std::string& eventId, int32_t group) const;
    std::vector<const EventAllAreaMissionMast*> getAllAreaMissionList(const std::string& eventId) const;
    std::vector<const EventAllAreaMissionMast*> getCurrentAllAreaMissionList(const std::string& eventId) const;
    void addAllAreaMissionCount(const std::string& eventId, int32_t group, int32_t amount);
    bool hasReceivableAllAreaMission(const std::string& eventId) const;

    // --- Completion: missions of area 1 and reward rows outside box 0 --------------------------
    void getEventCompletionCounts(const std::string& eventId, int32_t& total, int32_t& done) const;
    int32_t getEventCompletionRate(const std::string& eventId) const;

    // --- Boosted characters of event areas -----------------------------------------------------
    std::vector<const EventAreaBoostQuroMast*> getAreaBoostQuroList(const std::string& eventId, bool extended) const;
    const EventAreaBoostQuroMast* findAreaBoostQuro(int32_t quroId, const std::string& eventId, bool extended) const;
    const EventAreaBoostQuroMast* findAreaBoostQuroOfCurrentEvent(int32_t quroId) const;
    static bool isTopAreaBoost(const EventAreaBoostQuroMast* row)
    {
        return row != nullptr && row->dispOrder >= 1 && row->dispOrder <= 3;
    }

    // --- NPCs, item-use ranking, offerwall, music ----------------------------------------------
    const MastList<EventNpcMast>* getEventNpcList(const std::string& eventId) const
    {
        return eventNpcMastMap.find(eventId);
    }
    const EventNpcMast* findEventNpc(const std::string& eventId, int32_t npcId) const;
    bool isItemUseRankingAggregating() const;
    bool hasItemUseRankingRewardNotice(const std::string& eventId) const;
    void clearItemUseRankingRewardNotice(const std::string& eventId);
    const ItemUseRankData* getMyUseItemCntRankingData() const;
    const OfferwallEvent* getHeldOfferWallEventData() const;
    bool isOfferWallEventHeld() const { return getHeldOfferWallEventData() != nullptr; }
    // The special music of three events; false (both 0) for any other.
    static bool getSpecialEventBgm(int& loopBgm, int& introBgm, const std::string& eventId, bool forPuzzle);

    // --- Fest score bonus (bands 1-720, -1320, -1800, -2160, above) ----------------------------
    bool hasFestScoreBonus() const { return scoreBonusPoint > 0; }
    int32_t getFestScoreBonusRate() const;
    int32_t getFestScoreBonusLevel() const { return getFestScoreBonusLevelOf(scoreBonusPoint); }
    static int32_t getFestScoreBonusLevelOf(int32_t points);
    static int32_t getFestScoreBonusProgressOf(int32_t points);
    static int32_t getFestScoreBonusBandWidth(int32_t level);
    // The bonus-drink answer: the full bonus when it names none, checked now when it names no date.
    void updateScoreBonusFromDrinkJson(const rapidjson::Value& body);

    // The area-event boost of a character: its rate in percent and its kind (1-3: the boost takes
    // the maximum-level score). Characters revealed only once the first area is done count when
    // the area parameter says so.
    struct BoostRow {
        int32_t rate = 0;
        int32_t kind = 0;
    };
    // The event's character boost rows, or null.
    const MastList<EventAreaBoostQuroMast>* findListByEventId(const std::string& eventId) const
    {
        return eventAreaBoostQuroMastMap.find(eventId);
    }
    std::optional<BoostRow> findEventListRowById(int32_t quroId, const std::string& eventId, bool areaParam) const
    {
        const auto* rows = eventAreaBoostQuroMastMap.find(eventId);
        if (!rows)
            return std::nullopt;
        for (const auto& row : *rows)
            if (row->quroId == quroId && (row->nextBoostFlg == 0 || areaParam))
                return BoostRow { row->boostRate, row->boostAgainFlg };
        return std::nullopt;
    }

    // --- Fest ---------------------------------------------------------------------------------
    // Terms sorted by term id, the point ranking sorted by rank, its rewards, and the ranks
    // before and after the last fest stage.
    std::vector<FestData> festDataList;
    std::vector<FestPointRankingData> festPointRankingList;
    std::vector<RewardData> festPointRankingGetRewardList;
    int32_t festPreRank = 0;
    int32_t festNowRank = 0;
    // One pair of minutes for every fest: the ranking's aggregation before a term's end, and how
    // long the fest's buttons stay after its end.
    int32_t festAggregateMinutes = 30;
    int32_t festRewardMinutes = 90;
    int32_t getFestAggregateMinutes() const { return festAggregateMinutes; }
    int32_t getFestRewardMinutes() const { return festRewardMinutes; }
    int32_t getFestPreRank() const { return festPreRank; }
    int32_t getFestNowRank() const { return festNowRank; }
    // The last fest stage raised the own rank (a first ranking, pre 0, is no rise).
    bool isFestRankUp() const { return festPreRank != 0 && festNowRank < festPreRank; }
    // The term's data, appended (and the list kept sorted) when missing.
    FestData& getOrAddFestData(int32_t fesTermId);
    bool isFestEvent(const std::string& eventId) const { return getEventDataByType(eventId, 11) != nullptr; }
    // The term running at `at` (ms, the server time when left out): row i runs from its start to
    // the next row's start (the event's end for the last), both ends inclusive, so the earlier
    // term wins on the boundary; none in the event's last second or without a fest entry.
    const EventFesDetailMast* getCurrentFestTerm(const std::string& eventId) const;
    const EventFesDetailMast* getCurrentFestTerm(const std::string& eventId, int64_t at) const;
    // The running term's end; 0 when none runs.
    int64_t getCurrentFestTermEndTime(const std::string& eventId) const;
    int64_t getCurrentFestTermEndTime(const std::string& eventId, int64_t at) const;
    // Its term id; 4 when none runs.
    int getCurrentFestTermId(const std::string& eventId) const;
    int getCurrentFestTermId(const std::string& eventId, int64_t at) const;
    // 0 no fest entry, 1 running without ranking data, 2 running with it, 3 aggregating, 4 none runs.
    int getFestTermState(const std::string& eventId) const;
    int getFestTermState(const std::string& eventId, int64_t at) const;
    // The term row by 1-based number (below 1: the first); null past the last row, without a
    // fest entry or without rows.
    EventFesDetailMast* getFestTermByIndex(const std::string& eventId, int32_t term) const;
    const FestData* getFestData(int32_t fesTermId) const;
    // The ranking data of a term by the name the ranking screens use.
    const FestData* getFestRankingData(int32_t fesTermId) const { return getFestData(fesTermId); }
    // The running term's data; term 3's when none runs.
    const FestData* getCurrentFestData(const std::string& eventId) const;
    // The own row in the ranking of the term running at `at` (term 3's once none runs); null
    // without that term's list or the own row.
    const FestRankingData* getMyFestRankingData(const std::string& eventId) const;
    const FestRankingData* getMyFestRankingData(const std::string& eventId, int64_t at) const;
    bool hasFestData() const { return !festDataList.empty(); }
    const FestPointRankingData* findFestPointRankingData(const std::string& playerId) const;
    bool isFestRankingRewardNotice(const std::string& eventId) const;
    const MastList<EventFesRankingRewardMast>* getFesRankingRewardMastList(const std::string& eventId) const
    {
        return eventFesRankingRewardMastMap.find(eventId);
    }
    // The rows of that type, term and bracket, in table order.
    std::vector<const EventFesRankingRewardMast*> getFesRankingRewardList(
        const std::string& eventId, int32_t rewardType, int32_t fesTermId, int32_t rankDispOrder) const;
    std::vector<const EventFesRankingRewardMast*> getFesLuckyRewardList(const std::string& eventId, int32_t fesTermId) const;
    // Term places 1-3 themselves, 4-10: 4, 11-25: 5, 26-50: 6, 51-99: 7, else 0.
    static int32_t getRankIconType(int32_t rank);
    // Its inverse: (from, to), to 0 for a single place; (0, 0) below 1.
    static std::pair<int32_t, int32_t> getRankIconTypeRange(int32_t iconType);
    // Point places 1-3 themselves, 4-8: 4, 9-20: 5, else 0; and a bracket's places.
    static int32_t getFestPointRankTier(int32_t rank);
    static std::pair<int32_t, int32_t> getFestPointRankRange(int32_t bracket);
    // The boost character of a slot of the fest held now; 0 when none.
    int32_t getFestBoostQuroId(int32_t boostId, bool withGraceDay) const;
    // An event-list row's "adminFesInfo": the minutes and the terms' start times, applied only to
    // a held fest entry of the row's event.
    void updateAdminFestInfoFromJson(const rapidjson::Value& eventRow);
    // The player's row gets the values; a new row is appended and the list sorted by rank.
    void setFestPointRankingData(const FestPointRankingData& row);
    void clearFestPointRankingList() { festPointRankingList.clear(); }
    void clearFestPointRankingGetRewardList() { festPointRankingGetRewardList.clear(); }
    // The event collects event points (it has an entry of type 4).
    bool hasEventDataOfType4(const std::string& eventId) const { return getEventDataByType(eventId, 4) != nullptr; }
    void clearFestData()
    {
        festPlayers.clear();
        festDataList.clear();
    }

    // The fest players the answers name, by player id.
    std::map<std::string, std::unique_ptr<FriendData>> festPlayers;
    FriendData* getFestPlayer(const std::string& playerId)
    {
        const auto found = festPlayers.find(playerId);
        return found == festPlayers.end() ? nullptr : found->second.get();
    }

    // The serial-clear campaign's rewards of the last answer that carried them, equal rewards
    // summed, in the order each first appeared.
    std::vector<RewardData> clearCampaignRewards;
    // The item-use ranking of the last answer: its rows, rewards and team members by player id.
    std::vector<ItemUseRankData> itemUseRanking;
    std::vector<RewardData> itemUseRewards;
    std::map<std::string, std::unique_ptr<FriendData>> itemUseTeam;

private:
    std::map<int32_t, MissionProgress> _areaMissions;
    std::map<int32_t, MissionProgress> _allAreaMissions;
    std::map<std::string, EventDataList> _eventData;
    std::map<int32_t, bool> _rainbowStages;
    std::vector<GiftCloverNpcExtInfo> _npcCloverGifts;
    std::map<int64_t, RainbowFlagEvent> _rainbowFlagEvents;
    std::map<int64_t, MapPouchEvent> _mapPouchEvents;
    std::map<int64_t, OfferwallEvent> _offerwallEvents;
    bool _greeAdsRewardFlg = false;
    int32_t _currentSelection = -1;
    int64_t _rainbowChallengeRequestSeq = -1;
    int64_t _mapPouchRequestSeq = -1;
    bool _lotteryFlag = false;
    bool _settingFlag = false;
    bool _eventButtonNoticeRaised = false;
    bool _eventButtonBadgeOn = false;
};

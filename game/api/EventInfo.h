// EventInfo: the client's holder of the 13 event tables and of the player's event entries (a
// list per event id), with the event state the stage and play state ask about. The event
// screens' state comes with their features.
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
#include <vector>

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
    void addEventData(std::unique_ptr<EventData> data);
    void clearEventData() { _eventData.clear(); }
    const std::map<std::string, EventDataList>& getEventDataMap() const { return _eventData; }
    // The first entry of the event with that type (or sub id); null when none.
    const EventData* getEventDataByType(const std::string& eventId, int32_t type) const;
    const EventData* getEventDataBySubId(const std::string& eventId, int32_t eventSubId) const;
    // Records (box, index) as received on the entry of that sub id; false without the entry.
    bool addAlreadyGotReward(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId, int32_t index);
    // The first entry of a type whose period holds the server time (one day longer with grace).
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

    // The stages of events of type 28, as (event id, event stage id), in answer order.
    void addEventExtInfo(const std::string& eventId, int32_t eventStageId)
    {
        _extInfoStages.emplace_back(eventId, eventStageId);
    }
    void clearEventExtInfo() { _extInfoStages.clear(); }
    const std::vector<std::pair<std::string, int32_t>>& getEventExtInfo() const { return _extInfoStages; }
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

    // The score bonus of the last stage play, sent back with the fest, dojo and craft results.
    int32_t scoreBonusPoint = 0;
    int64_t scoreBonusPointCheckDate = 0;
    int32_t balloonBonusCount = 0;

    // The player's event area and all-area mission progress, by mission id.
    void clearAreaMissionProgress() { _areaMissions.clear(); }
    void setAreaMissionProgress(const MissionProgress& progress) { _areaMissions[progress.missionId] = progress; }
    const std::map<int32_t, MissionProgress>& getAreaMissionProgress() const { return _areaMissions; }
    void clearAllAreaMissionProgress() { _allAreaMissions.clear(); }
    void setAllAreaMissionProgress(const MissionProgress& progress) { _allAreaMissions[progress.missionId] = progress; }
    const std::map<int32_t, MissionProgress>& getAllAreaMissionProgress() const { return _allAreaMissions; }

    // Map-pouch stages by stage id (they accumulate), the pouch contents of the last stage result,
    // and the flags of the pouch and rainbow-challenge information answers.
    std::map<int32_t, MapPouchStageEntry> mapPouchStages;
    std::map<int32_t, MapPouchStageEntry> mapPouchContents;
    bool mapPouchSettingFlag = false;
    bool rainbowLotteryFlag = false;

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

    // Fest ranking state: terms sorted by term id, the point ranking sorted by rank, its rewards,
    // and the ranks before and after the last fest stage.
    std::vector<FestData> festDataList;
    std::vector<FestPointRankingData> festPointRankingList;
    std::vector<RewardData> festPointRankingGetRewardList;
    int32_t festPreRank = 0;
    int32_t festNowRank = 0;
    // The last fest stage raised the own rank (a first ranking, pre 0, is no rise).
    bool isFestRankUp() const { return festPreRank != 0 && festNowRank < festPreRank; }
    // The term's data, appended (and the list kept sorted) when missing.
    FestData& getOrAddFestData(int32_t fesTermId);
    // The fest term of the event running at `at` (ms): the latest started row while the fest
    // entry (type 11) has not ended; null when none runs.
    const EventFesDetailMast* findRunningFestTerm(const std::string& eventId, int64_t at) const;
    // Its term id; 4 when none runs.
    int getCurrentFestTermId(const std::string& eventId, int64_t at) const;
    // The own row in the ranking of the term running at `at` (term 3's once none runs); null
    // without that term's list or the own row.
    const FestRankingData* getMyFestRankingData(const std::string& eventId, int64_t at) const;
    // The event collects event points (it has an entry of type 4).
    bool hasEventDataOfType4(const std::string& eventId) const { return getEventDataByType(eventId, 4) != nullptr; }
    // The player's row gets the values; a new row is appended and the list sorted by rank.
    void setFestPointRankingData(const FestPointRankingData& row);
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
    std::vector<std::pair<std::string, int32_t>> _extInfoStages;
    std::map<int64_t, RainbowFlagEvent> _rainbowFlagEvents;
    std::map<int64_t, MapPouchEvent> _mapPouchEvents;
    std::map<int64_t, OfferwallEvent> _offerwallEvents;
    bool _greeAdsRewardFlg = false;
    int32_t _currentSelection = -1;
    int64_t _rainbowChallengeRequestSeq = -1;
    int64_t _mapPouchRequestSeq = -1;
    bool _lotteryFlag = false;
    bool _settingFlag = false;
};

// The mission list of one area of an area event (the event map with type 1, the board-game map
// with type 25): missions shown in groups that open in place, notice missions on top, or, with
// the old display format, one row for the current step of each chain. One reward or every
// reward that still fits the holding limits is received at a time.
//
//   get button -> (unlimited clover: ask; event points over the limit: ask) -> inactive ->
//     reward request -> answer: received ids, holdings, 9100 count, rows rebuilt,
//     "event_UpdateAreaMission" -> reward dialog (or the holding-limit message) -> active again
//
// Rows are kept by each dialog; answers after the dialog has gone do nothing. Main thread only.
#pragma once

#include "game/api/MissionProgress.h"
#include "game/features/missions/MissionListDialog.h"
#include "game/features/missions/MissionRows.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class EventAreaMissionMast;

// One mission row of the list.
struct EventAreaMissionData {
    int missionId = 0;
    std::string missionText;
    int currentCount = 0;
    int count = 0;
    int rewardCommodityId = 0;
    int rewardParamId = 0;
    int rewardAmount = 0;
    int isReceivedReward = 0;
    int cellKind = 0;
    int missionGroupId = 0;

    bool isAchieved() const { return currentCount >= count; }
};

// The kinds of row: alone (and every old-format row), notice, closed group head, open group
// member, open group head.
enum EventAreaCellKind {
    kCellAlone = 0,
    kCellNotice = 1,
    kCellGroupClosed = 2,
    kCellGroupInside = 3,
    kCellGroupOpen = 4
};

// The rows of one dialog; an empty entry 0 stands for "every mission received".
struct EventAreaMissionRows {
    bool isGroupedFormat = true;
    bool isEventOver = false;
    bool isAllReceived = false;
    std::vector<std::optional<EventAreaMissionData>> missionList;
    std::map<int, std::vector<EventAreaMissionData>> missionGroupMap;
    std::vector<EventAreaMissionData> noticeMissionList;
    std::map<int, bool> openedGroups;
    std::vector<int> receivedNowIds;

    bool isReceivedNow(int missionId) const;
    bool isDone(const EventAreaMissionData& row) const;
    // The list order: claimable and received now, then not achieved, then done.
    bool before(const EventAreaMissionData& a, const EventAreaMissionData& b) const;
    MissionRowState stateOf(const EventAreaMissionData& row) const;

    // Rebuilds every list from the area's missions (ascending id) with their notice flags.
    void buildGrouped(const std::vector<std::pair<EventAreaMissionData, bool>>& missions);
    // Rebuilds the list from the current step of each chain.
    void buildOld(const std::vector<EventAreaMissionData>& missions);
    // The rows get-all looks at, hidden members of closed groups included.
    std::vector<EventAreaMissionData> candidates() const;
    // A touch on a row: an arrow opens or closes its group (`regroup` set: the list reloads); the
    // claimable row whose get button was touched; nothing for anything else (the complete row, a
    // row beyond the list, logged for `who`).
    std::optional<EventAreaMissionData> touchedRow(
        std::int64_t index, const std::string& partName, bool& regroup, const char* who);
    // Rebuilds the lists from master rows (an area's or all areas'): the event's missions in the
    // grouped format, the current step of each chain in the old one.
    template <class Mast, class RowOf> void rebuild(const std::vector<const Mast*>& masts, const RowOf& rowOf)
    {
        if (isGroupedFormat) {
            std::vector<std::pair<EventAreaMissionData, bool>> missions;
            for (const Mast* mast : masts)
                missions.emplace_back(rowOf(*mast), mast->notice != 0);
            buildGrouped(missions);
            return;
        }
        std::vector<EventAreaMissionData> missions;
        for (const Mast* mast : masts)
            missions.push_back(rowOf(*mast));
        buildOld(missions);
    }
    // The ids get-all takes, in candidate order: claimable rows of a commodity it `takes` whose
    // running sum per commodity still gets 22 from `limit` (commodity, sum).
    std::vector<int> selectForGetAll(
        const std::function<bool(int)>& takes, const std::function<int(int, int)>& limit) const;
};

// A row from an area or all-area mission master row and its progress (null: none yet).
template <class Mast>
EventAreaMissionData missionRowOf(int missionId, const Mast& mast, const MissionProgress* progress)
{
    EventAreaMissionData row;
    row.missionId = missionId;
    row.missionText = mast.missionText;
    row.currentCount = progress != nullptr ? progress->currentCount : 0;
    row.isReceivedReward = progress != nullptr ? progress->isReceivedReward : 0;
    row.count = mast.count;
    row.rewardCommodityId = mast.rewardCommodityId;
    row.rewardParamId = mast.rewardParamId;
    row.rewardAmount = mast.rewardAmount;
    row.missionGroupId = mast.missionGroupId;
    return row;
}

class MissionEventDataSource : public MissionRowDataSource {
public:
    // The rows play from `dataKey` (a garden list has its own project).
    explicit MissionEventDataSource(const EventAreaMissionRows& rows, std::string dataKey = missionrow::kDataKey)
        : _rows(rows)
        , _dataKey(std::move(dataKey))
    {
    }
    std::string getDataKey() const override { return _dataKey; }
    std::string getAnimeKey(std::int64_t index) const override;
    void getButtonNames(std::vector<const char*>& names) const override;

protected:
    using MissionRowDataSource::getAnimeKey;
    std::int64_t rowCount() const override { return static_cast<std::int64_t>(_rows.missionList.size()); }
    std::string getCompleteAnimeKey() const override { return "set_mission_complete/set_mission_complete"; }
    bool isEmptyEntry(std::int64_t index) const override;
    void fillRow(anim::Player* player, std::int64_t index) override;

    const EventAreaMissionRows& _rows;
    std::string _dataKey;
};

class EventAreaMissionDialog : public MissionListDialog {
public:
    static constexpr int kPointCommodity = 270001;
    static constexpr int kCharacterCommodity = 801;

    static EventAreaMissionDialog* create(const std::string& eventId, int eventType);
    [[nodiscard]] virtual bool initWithEventId(const std::string& eventId, int eventType);

    std::string getProjectFile() const override { return "ui/ui_menu_mission.abp"; }
    std::string getDataKey() const override { return "ui_menu_mission"; }
    std::string getAnimePackName() const override { return "anm_dlg_mission_event"; }
    std::string getAnimationName() const override { return "dlg_mission_event"; }
    ListLayer* createTableView() override;

    void touchRowButton(std::int64_t index, const std::string& partName) override;
    void getOneReward(const EventAreaMissionData& row);
    void reqGetAllReward();
    void reqGetReward(const std::vector<int>& ids, const std::function<void()>& done);
    void reloadMissionList();
    void updateCompletionRate();
    void applyReceivedRewards(const std::vector<int>& ids);
    int checkRewardLimit(int commodityId, int amount) const;

    const EventAreaMissionRows& getRows() const { return rows; }
    const std::vector<RewardValue>& getRewardList() const { return rewardList; }
    const std::string& getEventId() const { return eventId; }
    int getEventSubId() const { return eventSubId; }

protected:
    EventAreaMissionDialog() = default;
    ~EventAreaMissionDialog() override = default;

    anim::Player* listPlayer() const;

    int eventType = 0;
    std::string eventId;
    int eventSubId = 0;
    std::vector<RewardValue> rewardList;
    EventAreaMissionRows rows;
};

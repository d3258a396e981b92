// The area mission list of a world map: one page per open area, a reward received from its row
// or every claimable reward of the area at once. Serves the normal maps and the dinner map (map
// type 3), which keep their progress and receive their rewards apart.
//
//   get button (active only) -> inactive -> reward request -> answer: received ids, counters,
//     reward-count mission, rows rebuilt, "event_UpdateAreaMission" -> reward dialog on top
//     -> closed: active again
//
// Rows are copies kept by each dialog; answers after the dialog has gone do nothing. Main thread only.
#pragma once

#include "game/api/MissionProgress.h"
#include "game/features/missions/MissionListDialog.h"
#include "game/features/missions/MissionRows.h"
#include "game/ui/RewardValue.h"

#include <rapidjson/fwd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The fields of an area mission row the list uses (a normal or a dinner area mission).
struct AreaMissionRow {
    int areaMissionId = 0;
    std::string missionText;
    int missionType = 0;
    int areaMapId = 0;
    int count = 0;
    int rewardCommodityId = 0;
    int rewardAmount = 0;
};

// The rows of one dialog; an empty entry 0 stands for "every mission received".
struct AreaMissionRows {
    std::vector<std::optional<AreaMissionRow>> missions;
    std::vector<int> receivedNowIds;
    bool isAllCleared = false;

    bool isReceivedNow(int areaMissionId) const;
};

class AreaMissionDataSource : public MissionRowDataSource {
public:
    explicit AreaMissionDataSource(const AreaMissionRows& rows)
        : _rows(rows)
    {
    }
    // The player's progress of the mission; none before any.
    virtual std::optional<MissionProgress> findProgress(int areaMissionId) const;
    MissionRowState stateOf(const AreaMissionRow& mission) const;

protected:
    std::int64_t rowCount() const override { return static_cast<std::int64_t>(_rows.missions.size()); }
    std::string getCompleteAnimeKey() const override { return "set_mission_complete/set_mission_complete"; }
    bool isEmptyEntry(std::int64_t index) const override;
    void fillRow(anim::Player* player, std::int64_t index) override;

    const AreaMissionRows& _rows;
};

class DinnerAreaMissionDataSource : public AreaMissionDataSource {
public:
    using AreaMissionDataSource::AreaMissionDataSource;
    std::optional<MissionProgress> findProgress(int areaMissionId) const override;
};

class AreaMissionDialog : public MissionListDialog {
public:
    static constexpr int kDinnerMapType = 3;

    static AreaMissionDialog* create(int areaId, int mapType);
    [[nodiscard]] bool initWithAreaId(int areaId, int mapType);

    std::string getProjectFile() const override { return "ui/ui_menu_mission.abp"; }
    std::string getDataKey() const override { return "ui_menu_mission"; }
    std::string getAnimePackName() const override { return "anm_dlg_mission_map"; }
    std::string getAnimationName() const override { return "dlg_mission_map"; }
    ListLayer* createTableView() override;
    void closed() override;

    // Shows the area at `page` with a page turn; a page outside the open areas does nothing.
    void changePage(const std::string& animation);
    void touchRowButton(std::int64_t index, const std::string& partName) override;
    void reqGetAllReward();
    void reqGetReward(const std::vector<int>& ids, const std::function<void()>& done);
    void updatePage();
    void setAreaHeader(int areaId, anim::Player* pagePlayer);
    void reloadMissionList();

    int getPage() const { return page; }
    int getAreaId() const { return areaId; }
    int getMapType() const { return mapType; }
    const std::vector<int>& getAreaList() const { return areaList; }
    const AreaMissionRows& getRows() const { return rows; }
    const std::vector<RewardValue>& getRewardList() const { return rewardList; }
    AreaMissionDataSource* getDataSource() const { return dataSource; }

    // The number shown in the header: the area, or the dinner area's own number.
    static int headerNumber(int areaId, int mapType);
    // Where the header's number sits: 24 points per further digit, left of the part's centre.
    static float headerNumberX(int number);

protected:
    AreaMissionDialog() = default;
    ~AreaMissionDialog() override = default;

    bool isDinner() const { return mapType == kDinnerMapType; }
    anim::Player* pagePlayer(anim::Player* from, const char* part) const;
    std::vector<AreaMissionRow> displayMissions() const;
    std::vector<AreaMissionRow> allMissions() const;
    bool isAreaAllCleared() const;
    std::optional<AreaMissionRow> findMission(int areaMissionId) const;
    void onRewardAnswer(const std::vector<int>& ids, const rapidjson::Value* answer);
    void markReceived(int areaMissionId);
    void addRewardCount(int count);
    void setPageButtons(anim::Player* target);

    int page = 1;
    int mapType = 0;
    std::vector<int> areaList;
    int areaId = 0;
    std::vector<RewardValue> rewardList;
    AreaMissionRows rows;
    // Owned by the layer that made the table.
    AreaMissionDataSource* dataSource = nullptr;
    anim::Player* pageTurnPlayer = nullptr;
};

// The day's power-daily missions: the list with its progress, rewards and the time left (the
// map's power-daily button), the reward totals of today and the next day (from the list's button,
// after the id-list answer), and the missions just achieved (the map's notice chain; the flags
// clear when it goes). Rows are kept by each dialog. Main thread only.
#pragma once

#include "game/api/MissionProgress.h"
#include "game/ui/RewardValue.h"
#include "game/features/missions/MissionListDialog.h"

#include <string>
#include <vector>

class MissionInfo;

namespace powerdaily {

// A mission's target: its row's target count, 0 without a row.
int targetOf(const MissionInfo& info, int missionId);
bool isAchieved(const MissionInfo& info, const MissionProgress& row);
// Today's rows: the all-achieved row (-1, -1) first when every mission is done, then the
// missions not achieved, then the achieved, each by ascending id.
std::vector<MissionProgress> makeMissionRows(const MissionInfo& info);
// The reward totals of the missions: coins and rubies first at 0, the others merged by
// commodity and param, then ordered by commodity and param.
std::vector<RewardValue> rewardTotals(const MissionInfo& info, const std::vector<int32_t>& ids);
// A totals row's cell animation suffix and height by its coin-and-ruby sum and other totals.
struct TotalsCell {
    const char* suffix;
    float height;
};
TotalsCell totalsCell(const std::vector<RewardValue>& totals);
// The remaining-time text of the day's end (epoch seconds) at now (epoch seconds).
std::string remainText(std::int64_t endOfToday, std::int64_t now);

} // namespace powerdaily

// The two timed lists: their project and the remaining time of the day.
class PowerDailyListDialog : public TickingListDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_mission_daily.abp"; }
    std::string getDataKey() const override { return "ui_menu_mission_daily"; }
    // A tap on a row does nothing.
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }

protected:
    anim::Player* contentPlayer(const char* part) const;
    // Writes the remaining time on the part's label.
    void writeRemainTime(anim::Player* content, const char* part);

    std::int64_t endOfToday = 0;
};

class EventPowerDailyMissionDialog : public PowerDailyListDialog {
public:
    static EventPowerDailyMissionDialog* create();
    [[nodiscard]] bool init() override;

    std::string getAnimePackName() const override { return "anm_dlg_mission_daily_new"; }
    std::string getAnimationName() const override { return "dlg_mission_daily"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void updateRemainTime() override;
    void makeMissionList(bool reload);

    const std::vector<MissionProgress>& getRows() const { return rows; }

protected:
    EventPowerDailyMissionDialog() = default;
    ~EventPowerDailyMissionDialog() override = default;

    std::vector<MissionProgress> rows;
};

class EventPowerDailyMissionDetailRewardDialog : public UiListBaseDialog {
public:
    static EventPowerDailyMissionDetailRewardDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_menu_mission_daily.abp"; }
    std::string getDataKey() const override { return "ui_menu_mission_daily"; }
    std::string getAnimePackName() const override { return "anm_dlg_mission_daily_new_reward"; }
    std::string getAnimationName() const override { return "dlg_mission_daily"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }
    void opened() override;
    void reqGetPowerDailyMissionIdList();
    void makeRewardList();
    void clearRewardList();

    // Row kinds: 0 today, 1 the next day.
    const std::vector<int>& getRowKinds() const { return rowKinds; }
    const std::vector<RewardValue>& totalsOf(int kind) const { return kind == 0 ? todayTotals : nextDayTotals; }

protected:
    EventPowerDailyMissionDetailRewardDialog() = default;
    ~EventPowerDailyMissionDetailRewardDialog() override = default;

    std::vector<int> rowKinds;
    std::vector<RewardValue> todayTotals;
    std::vector<RewardValue> nextDayTotals;
};

class EventPowerDailyMissionAchievementDialog : public PowerDailyListDialog {
public:
    static EventPowerDailyMissionAchievementDialog* create();
    [[nodiscard]] bool init() override;

    std::string getAnimePackName() const override { return "anm_dlg_mission_daily_new_achievement"; }
    std::string getAnimationName() const override { return "dlg_mission_daily_clear"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void updateRemainTime() override;

    const std::vector<MissionProgress>& getRows() const { return rows; }

protected:
    EventPowerDailyMissionAchievementDialog() = default;
    // The achievements have been shown: their flags clear.
    ~EventPowerDailyMissionAchievementDialog() override;

    std::vector<MissionProgress> rows;
};

// The beginner ("challenge") missions: one row per series showing its current step, up to three
// rewards, the tutorial page that leads to where the mission is played, and the get buttons.
// When the last mission is received the dialog says so and closes.
//
// Rows are kept by each dialog; answers after the dialog has gone do nothing. Main thread only.
#pragma once

#include "game/api/MissionProgress.h"
#include "game/features/missions/MissionListDialog.h"
#include "game/ui/ListDataSource.h"

#include <functional>
#include <string>
#include <vector>

class BeginnerMissionMast;

namespace missions {
class MissionsServices;
}

struct BeginnerMissionEntry {
    const BeginnerMissionMast* mission = nullptr;
    MissionProgress progress;

    bool isAchieved() const;
    bool isReceived() const { return progress.isReceivedReward != 0; }
    bool isReceivable() const { return isAchieved() && !isReceived(); }
    bool isDone() const { return isAchieved() && isReceived(); }
};

using BeginnerMissionGroup = std::vector<BeginnerMissionEntry>;

namespace beginnermission {

// The rows: by type, receivable ones alone, the rest of a type together ordered by count.
std::vector<BeginnerMissionGroup> buildGroups(std::vector<BeginnerMissionEntry> entries);
// The entry a row shows and acts on: its first not done, else its last.
const BeginnerMissionEntry& shownEntry(const BeginnerMissionGroup& group);
// A tutorial page number from its decimal text; anything else is 0.
int tutorialPage(const std::string& text);
// The custom event a mission type leads to and whether the window closes after it; null: none.
const char* jumpEvent(int missionType, bool& closesWindow);

} // namespace beginnermission

class BeginnerMissionDataSource : public _ListDataSource {
public:
    explicit BeginnerMissionDataSource(const std::vector<BeginnerMissionGroup>& groups)
        : _groups(groups)
    {
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 140); }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_groups.size()); }
    std::string getDataKey() const override { return "ui_menu_qurochallenge"; }
    std::string getAnimeKey() const override { return "set_quro_challenge/set_quro_challenge"; }
    void getButtonNames(std::vector<const char*>& names) const override;
    void setupCell(anim::Player* player, std::int64_t index) override;

private:
    const std::vector<BeginnerMissionGroup>& _groups;
};

class BeginnerMissionDialog : public MissionListDialog {
public:
    static BeginnerMissionDialog* create(missions::MissionsServices* services);
    [[nodiscard]] bool initWithServices(missions::MissionsServices* services);

    std::string getProjectFile() const override { return "ui/ui_menu_qurochallenge.abp"; }
    std::string getDataKey() const override { return "ui_menu_qurochallenge"; }
    std::string getAnimePackName() const override { return "anm_dlg_quro_challenge"; }
    std::string getAnimationName() const override { return "dlg_quro_challenge"; }
    ListLayer* createTableView() override;

    void touchRowButton(std::int64_t index, const std::string& partName) override;
    // One mission's reward; 0 receives every receivable mission that passes get-all's tests.
    void getReward(int missionId);
    void reqGetReward(const std::vector<int>& ids, const std::function<void()>& done);
    void checkCompleted();
    void buildMissionList(bool reload);
    void jumpToMissionTarget(BaseWnd* window, int missionType);

    const std::vector<BeginnerMissionGroup>& getGroups() const { return groups; }
    const std::vector<RewardValue>& getRewardList() const { return rewardList; }

protected:
    BeginnerMissionDialog() = default;
    ~BeginnerMissionDialog() override = default;

    anim::Player* pagePlayer() const;
    void showOne(int limit);

    missions::MissionsServices* services = nullptr;
    std::vector<RewardValue> rewardList;
    std::vector<BeginnerMissionGroup> groups;
};

// The companion missions of the player's map range: the current mission's gauge, count, reward
// and time left, the next stage to play, and every mission of the range as a row (highest id on
// top, the current one brought to the middle). And the notice the map shows when a mission's
// reward comes: any touch closes it, once. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/features/missions/MissionListDialog.h"

#include <string>
#include <vector>

class OtomoQuroMissionMast;

namespace otomomission {

struct Row {
    int number = 0;
    const OtomoQuroMissionMast* mission = nullptr;
};

// The rows from the range's missions in ascending id: the last first, numbered from the size down.
std::vector<Row> makeRows(const std::vector<const OtomoQuroMissionMast*>& missions);
// The cell animation of the row at index of `count` rows.
std::string cellAnime(const Row& row, std::int64_t index, std::int64_t count, int currentId, int currentCount,
    int currentTarget);
// What the row's mission asks, in words: its target, and for the running mission the count toward it.
std::string goalWords(const OtomoQuroMissionMast& mission, int currentId, int currentCount);
// The sheet's look: 0 running with a stage ahead, 1 no stage ahead, 2 no current mission.
int displayState(bool hasMission, int nextStage, int clearedStage, bool followingMapHasStages);

} // namespace otomomission

class OtomoMissionListDialog : public TickingListDialog {
public:
    static constexpr int kBoost = 8000;

    static OtomoMissionListDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_otomo_mission"; }
    std::string getAnimationName() const override;
    virtual std::string getSheetPartName() const;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }
    void updateRemainTime() override;
    void makeMissionList();

    int getDisplayState() const { return displayState; }
    const std::vector<otomomission::Row>& getRows() const { return rows; }
    int getCurrentId() const { return currentId; }
    int getCurrentCount() const { return currentCount; }
    int getCurrentTarget() const { return currentTarget; }
    int getNextStage() const { return nextStage; }

protected:
    OtomoMissionListDialog() = default;
    ~OtomoMissionListDialog() override = default;

    anim::Player* sheetPlayer() const;

    int displayState = 0;
    int nextStage = 0;
    std::vector<otomomission::Row> rows;
    int currentId = 0;
    int currentCount = 0;
    int currentTarget = 0;
};

class OtomoMissionRewardGetDialog : public BaseDialog {
public:
    static OtomoMissionRewardGetDialog* create(int rewardCommodityId);
    [[nodiscard]] bool initWithReward(int rewardCommodityId);

    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_map_otomo_mission_eff"; }
    std::string getAnimationName() const override { return "reward_get"; }
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool isClosing() const { return closing; }
    // The words that name a companion mission's reward on its notice: the buddy boost and its
    // minutes, a free item with its name and minutes, unlimited clovers, or a commodity's name;
    // empty for a reward with no name.
    static std::string rewardWords(int rewardCommodityId);

protected:
    OtomoMissionRewardGetDialog() = default;
    ~OtomoMissionRewardGetDialog() override = default;

    bool closing = false;
};

// The day's daily mission of the normal map (or of the dinner map, kind 3): its text, progress,
// reward, the time left until the day changes and, during a reward-up campaign, its banner. The
// first showing of a day moves the "DailyMissionDialog" flag to the next day's start; an
// achieved mission shows its clear look with the stamp sound. Main thread only.
#pragma once

#include "game/api/MissionProgress.h"
#include "game/ui/BaseDialog.h"

class NumberSpriteCell;

class DailyMissionDialog : public BaseDialog {
public:
    static constexpr int kDinnerKind = 3;
    enum State { kNormal = 0, kFirst = 1, kClear = 2 };

    // The map kind's record as the player data holds it (zeros before an answer gave one).
    static DailyMissionDialog* create(int kind);
    static DailyMissionDialog* create(int kind, const DailyMissionRecord& record);
    [[nodiscard]] virtual bool initWithKind(int kind);
    [[nodiscard]] virtual bool initWithMissionData(int kind, const DailyMissionRecord& record);

    std::string getProjectFile() const override { return "ui/ui_menu_mission.abp"; }
    std::string getDataKey() const override { return "ui_menu_mission"; }
    std::string getAnimePackName() const override { return "anm_dlg_mission_daily"; }
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    void onEnter() override;
    void onExit() override;
    void update(float delta) override;
    void closed() override;
    void updateRemainTime();

    int getState() const { return state; }
    const DailyMissionRecord& getRecord() const { return record; }
    // The sheet the content lives on.
    anim::Player* sheetPlayer() const;
    // The countdown shown (hhmmss); -1 when none.
    int getShownRemain() const { return shownRemain; }

protected:
    DailyMissionDialog() = default;
    ~DailyMissionDialog() override = default;

    void setMissionInfo();

    int kind = 0;
    DailyMissionRecord record;
    int state = kNormal;
    float elapsed = 0;
    int shownRemain = -1;
    NumberSpriteCell* countdown = nullptr;
};

// The flag challenges of an area event: the challenge with its character reward, usable once
// every stage of the area has three stars, and the held great flag challenge. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

class EventFlagChallengeDialog : public BaseDialog {
public:
    static EventFlagChallengeDialog* create(const std::string& eventId);
    [[nodiscard]] bool initWithEventId(const std::string& eventId);

    std::string getProjectFile() const override { return "ui/ui_area_event_renewal.abp"; }
    std::string getDataKey() const override { return "ui_area_event_renewal"; }
    std::string getAnimePackName() const override { return "anm_dlg_flag_chg"; }
    std::string getAnimationName() const override { return "dlg_flag_chg"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    // The character the challenge pays, 0 without one.
    int getRewardQuroId() const { return _rewardQuroId; }

protected:
    EventFlagChallengeDialog() = default;
    ~EventFlagChallengeDialog() override = default;

private:
    int _rewardQuroId = 0;
};

class EventGreatFlagChallengeDialog : public BaseDialog {
public:
    static EventGreatFlagChallengeDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_area_event_renewal.abp"; }
    std::string getDataKey() const override { return "ui_area_event_renewal"; }
    std::string getAnimePackName() const override { return "anm_dlg_flag_chg"; }
    std::string getAnimationName() const override { return "dlg_s_flag_chg"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    EventGreatFlagChallengeDialog() = default;
    ~EventGreatFlagChallengeDialog() override = default;
};

// Dialogs of the chain after a stage: the area-completion fireworks, the next map's unlock
// notice and the skip-ticket notice of a trial clear. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

// Full-screen fireworks: plays one animation once with the fireworks sound, then reports 0 to
// its close callback and removes itself. It reacts to no taps.
class FireworksDialog : public BaseDialog {
public:
    enum EFireworksType : int {
        FIREWORKS_FLAG_RAINBOW = 0,
        FIREWORKS_FLAG_HIGH = 1,
        FIREWORKS_FLAG = 2,
        FIREWORKS_PLAIN = 3,
        FIREWORKS_DINNER = 4,
        FIREWORKS_FLAG_CHANGE = 5,
    };

    static FireworksDialog* create(EFireworksType type);
    [[nodiscard]] bool initWithType(EFireworksType type);

    std::string getDataKey() const override { return "ma_common"; }
    std::string getAnimePackName() const override { return "hanabi_all"; }
    std::string getAnimationName() const override { return "hanabi"; }
    // The window's open alone: no opening sound or section.
    void open(const CloseCallback& callback) override;

    // The name played, pack "/" animation.
    const std::string& getPlayedName() const { return _played; }

protected:
    FireworksDialog() = default;
    ~FireworksDialog() override = default;

private:
    void finish();
    std::string _played;
    bool _finished = false;
};

class GetUnlockDialog : public BaseDialog {
public:
    static GetUnlockDialog* create();
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_maplock"; }
    std::string getAnimationName() const override { return "dlg_maplock_get"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    GetUnlockDialog() = default;
    ~GetUnlockDialog() override = default;
};

// Every star challenge of the played dinner area is cleared.
class DinnerGetUnlockDialog : public GetUnlockDialog {
public:
    static DinnerGetUnlockDialog* create();
    std::string getAnimationName() const override { return "dlg_maplock_dinner_get"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    DinnerGetUnlockDialog() = default;
    ~DinnerGetUnlockDialog() override = default;
};

class SkipGetDialog : public NoTutorialBaseDialog {
public:
    static SkipGetDialog* create();
    std::string getProjectFile() const override { return "ui/ui_skip.abp"; }
    std::string getDataKey() const override { return "ui_skip"; }
    std::string getAnimePackName() const override { return "anm_dlg_skip_get"; }
    std::string getAnimationName() const override { return "dlg_skip_get"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    SkipGetDialog() = default;
    ~SkipGetDialog() override = default;
};

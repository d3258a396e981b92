// The option menu's settings: sound volumes, notifications, language, and the question before the
// language restart. They draw on the animation data the menu registered. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <functional>

class GaugeSprite;

namespace engine {
class EventListenerCustom;
} // namespace engine

// A setting dialog of the option menu: the menu's pack, no project of its own.
class OptionSettingDialog : public BaseDialog {
public:
    std::string getDataKey() const override { return "ui_menu_option"; }
    std::string getAnimePackName() const override { return "anm_dlg_option"; }

    // Two button parts of which one shows: the on part for on, the off part for off. A tap
    // shows the other state and reports it.
    void makeCheckButton(anim::Player* target, const char* onPart, const char* offPart, bool state,
        const std::function<void(bool)>& callback, bool swallow = true, bool oneShot = false);
    static void showCheckState(anim::Player* target, const char* onPart, const char* offPart, bool state);

protected:
    OptionSettingDialog() = default;
    ~OptionSettingDialog() override = default;
};

class OptionSoundDialog : public OptionSettingDialog {
public:
    static OptionSoundDialog* create();
    [[nodiscard]] bool init() override;
    std::string getAnimationName() const override { return "dlg_option_sound"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void closed() override;

    GaugeSprite* bgmGauge = nullptr;
    GaugeSprite* seGauge = nullptr;

protected:
    OptionSoundDialog() = default;
    ~OptionSoundDialog() override = default;
};

class OptionPushDialog : public OptionSettingDialog {
public:
    static constexpr const char* kPage = "dlg_option_push_dlg_push_1";

    static OptionPushDialog* create();
    [[nodiscard]] bool init() override;
    std::string getAnimationName() const override { return "dlg_option_push"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void closed() override;

    engine::EventListenerCustom* foregroundListener = nullptr;

protected:
    OptionPushDialog() = default;
    ~OptionPushDialog() override;

    void showAuthorized(bool authorized);
    // The system's answer may come after the dialog has gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class OptionLanguageDialog : public OptionSettingDialog {
public:
    static constexpr const char* kPage = "dlg_option_language";
    struct Row {
        int langId;
        const char* onPart;
        const char* offPart;
    };
    static const Row kRows[3];

    static OptionLanguageDialog* create();
    [[nodiscard]] bool init() override;
    std::string getAnimationName() const override { return "dlg_option_language"; }
    void closed() override;

    int selectedLangId = 0;
    bool languageChanged = false;

protected:
    OptionLanguageDialog() = default;
    ~OptionLanguageDialog() override = default;

    void confirm();
};

class AskTitleBackDialog : public OptionSettingDialog {
public:
    static AskTitleBackDialog* create();
    std::string getAnimationName() const override { return "dlg_option_ask_titleback"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    AskTitleBackDialog() = default;
    ~AskTitleBackDialog() override = default;
};

// The special event of an app-link event code: the character the code brought, and the event's
// closing dialog; both show the event's banner. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

// The banner image address of the event code for the language (11 Japanese, 1 traditional
// Chinese, others English). Empty when the base is not an http or https address with a host (an
// empty one would give a relative address) or the code holds anything but letters, digits, "-"
// and "_": the code comes from outside the app and becomes part of an address and of a cache file
// name.
std::string specialEventBannerUrl(const std::string& base, int language, const std::string& eventCode);

class SpecialEventGetDialog : public BaseDialog {
public:
    static SpecialEventGetDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_qr.abp"; }
    std::string getDataKey() const override { return "ui_qr"; }
    std::string getAnimePackName() const override { return "anm_dlg_qr_complete"; }
    std::string getAnimationName() const override { return "dlg_qr_complete"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    SpecialEventGetDialog() = default;
    ~SpecialEventGetDialog() override = default;
};

class SpecialEventEndDialog : public BaseDialog {
public:
    static SpecialEventEndDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_qr.abp"; }
    std::string getDataKey() const override { return "ui_qr"; }
    std::string getAnimePackName() const override { return "anm_dlg_qr_end"; }
    std::string getAnimationName() const override { return "dlg_qr_end"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    SpecialEventEndDialog() = default;
    ~SpecialEventEndDialog() override = default;
};

// The title's help dialogs: help (data refresh, inquiry page, social-media page), the refresh
// confirmation and the refresh result. A confirmed refresh clears everything the app keeps on
// the device except the save, then the help dialog closes with 0 and the title rebuilds itself.
//
//   help --refresh--> confirmation --OK--> clearAllData --> result --any--> help closes with 0
//                                  --cancel--> help stays open
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

class TitleHelpBaseDialog : public NoTutorialBaseDialog {
public:
    // Fails when the project lacks the dialog's layout: such a dialog could never be closed.
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_help"; }

protected:
    TitleHelpBaseDialog() = default;
    ~TitleHelpBaseDialog() override = default;
};

class TitleHelpDialog : public TitleHelpBaseDialog {
public:
    // Settings: the inquiry page (opened outside the app with the player's identity parameters)
    // and the game's news page (opened in the in-app browser; an address, or a page the game ships).
    static constexpr const char* kInquiryUrl = "https://zq2.example/inquiry_arcade/index.php";
    static constexpr const char* kSocialPageUrl = "pages/news.html";

    static TitleHelpDialog* create();
    [[nodiscard]] bool init() override;
    std::string getAnimationName() const override { return "dlg_help_1"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    void openRefresh();
    void openInquiry();
    void openSocialPage();

protected:
    TitleHelpDialog() = default;
    ~TitleHelpDialog() override = default;
};

class TitleRefreshDialog : public TitleHelpBaseDialog {
public:
    static TitleRefreshDialog* create();
    std::string getAnimationName() const override { return "dlg_help_2"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    TitleRefreshDialog() = default;
    ~TitleRefreshDialog() override = default;
};

class TitleRefreshResultDialog : public TitleHelpBaseDialog {
public:
    static TitleRefreshResultDialog* create();
    std::string getAnimationName() const override { return "dlg_help_3"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    TitleRefreshResultDialog() = default;
    ~TitleRefreshResultDialog() override = default;
};

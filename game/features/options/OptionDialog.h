// The option menu the map opens from its option button, and the purchase history it opens.
// Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

namespace engine {
class Label;
} // namespace engine

class OptionDialog : public BaseDialog {
public:
    // The part player that holds the entries.
    static constexpr const char* kEntries = "dlg_option_2_dlg_option_1";

    static OptionDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_option.abp"; }
    std::string getDataKey() const override { return "ui_menu_option"; }
    std::string getAnimePackName() const override { return "anm_dlg_option"; }
    std::string getAnimationName() const override { return "dlg_option_2"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    void close(EResultCode result) override;
    void closed() override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;

    void showVersion();
    engine::Label* getVersionLabel() const { return versionLabel; }

protected:
    OptionDialog() = default;
    ~OptionDialog() override = default;

    void makeEntries();
    void askBackToTitle();

    engine::Label* versionLabel = nullptr;
};

class OptionHistoryDialog : public BaseDialog {
public:
    static OptionHistoryDialog* create();
    [[nodiscard]] bool init() override;
    std::string getDataKey() const override { return "ui_menu_option"; }
    std::string getAnimePackName() const override { return "anm_dlg_option"; }
    std::string getAnimationName() const override { return "dlg_option_history"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void onExit() override;

    // Writes the four totals the purchase-data answer left; nothing when there are none.
    void dispPurchaseData();

protected:
    OptionHistoryDialog() = default;
    ~OptionHistoryDialog() override;

    // The connecting indicator this dialog shows and has not yet taken down.
    bool _indicatorShown = false;
    // Shared with the pending answer, which must not reach a dialog that has gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    void hideIndicator();
};

// The numbered help pages: their index (buttons "button_all_tuto_%03d" in a scrolling list) and
// one page, a tall picture (or up to three stacked pieces) from the page's own sprite sheet, which
// is in memory only while its dialog exists. The beginner form adds a "challenge" button.
// Main thread only.
#pragma once

#include "engine/extension/CCScrollView.h"
#include "game/ui/BaseDialog.h"

#include <string>

class ScrollBarView;

class OptionTutorialIndexDialog : public BaseDialog, public engine::extension::ScrollViewDelegate {
public:
    // Pages up to this one show the top of the index; each later one scrolls a row further.
    static constexpr int kTopPages = 6;
    static constexpr float kRowStep = 102.4f;
    static constexpr const char* kListPart = "dlg_option_tutorial_dlg_tutori_1";

    // page > 0: that page opens over the index once the index has opened.
    static OptionTutorialIndexDialog* create(int page = 0);
    [[nodiscard]] bool init() override { return initWithPage(0); }
    [[nodiscard]] bool initWithPage(int page);
    std::string getProjectFile() const override { return "ui/ui_menu_option.abp"; }
    std::string getDataKey() const override { return "ui_menu_option"; }
    std::string getAnimePackName() const override { return "anm_dlg_tutorial"; }
    std::string getAnimationName() const override { return "tutorial_index"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void opened() override;
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;

    void onEntryTapped(int entry);
    // The player of the list's entries, null when the layout has no list.
    anim::Player* getIndexPlayer() const { return indexPlayer; }

    engine::extension::ScrollView* scrollView = nullptr;
    ScrollBarView* scrollBar = nullptr;
    int page = 0;

protected:
    OptionTutorialIndexDialog() = default;
    ~OptionTutorialIndexDialog() override = default;

    anim::Player* indexPlayer = nullptr;
};

class OptionTutorialPageDialog : public BaseDialog, public engine::extension::ScrollViewDelegate {
public:
    // "ui/texture/ui_tuto_%03d" of the page.
    static std::string sheetOf(int page);

    static OptionTutorialPageDialog* create(int page);
    [[nodiscard]] virtual bool initWithPage(int page);
    std::string getProjectFile() const override { return "ui/ui_menu_option.abp"; }
    std::string getDataKey() const override { return "ui_menu_option"; }
    std::string getAnimePackName() const override { return "anm_dlg_tutorial"; }
    std::string getAnimationName() const override { return "tutorial_page"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The part whose player holds the page's area.
    virtual const char* getPagePartName() const { return "dlg_option_tutorial_dlg_tutori_2"; }
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;

    engine::extension::ScrollView* scrollView = nullptr;
    ScrollBarView* scrollBar = nullptr;
    std::string textureName;

protected:
    OptionTutorialPageDialog() = default;
    ~OptionTutorialPageDialog() override;
};

class OptionBeginnerTutorialPageDialog : public OptionTutorialPageDialog {
public:
    static OptionBeginnerTutorialPageDialog* create(int page);
    std::string getAnimationName() const override { return "tutorial_qurochallenge"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    const char* getPagePartName() const override { return "dlg_option_tutorial_dlg_tutori_3"; }

protected:
    OptionBeginnerTutorialPageDialog() = default;
    ~OptionBeginnerTutorialPageDialog() override = default;
};

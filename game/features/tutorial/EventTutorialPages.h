// The help pages of the event screens: a picture from the page's own sheet (in memory only while
// its dialog exists) or an animation filled with the event's data, scrolling vertically in an
// area of the layout with a scroll bar. The board game's help is an index of seven pages.
// Main thread only.
#pragma once

#include "engine/extension/CCScrollView.h"
#include "game/ui/BaseDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class ScrollBarView;

// What every page shares: the scroll view hung in the page part's area and its bar.
class EventTutorialPage : public BaseDialog, public engine::extension::ScrollViewDelegate {
public:
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;

    engine::extension::ScrollView* scrollView = nullptr;
    ScrollBarView* scrollBar = nullptr;
    // The page's sprite sheet without extension; empty for animation pages.
    std::string textureName;

protected:
    EventTutorialPage() = default;
    ~EventTutorialPage() override;

    // The player of the page part, cascading opacity; null when the layout lacks it.
    anim::Player* pagePlayer(const char* pagePart) const;
    // Hangs the container in the area part of the page, top shown; false without the area.
    bool hangContent(anim::Player* page, const char* areaPart, const char* holderPart, engine::Node* container);
    // A picture page: the sheet loaded, the frame (or nothing when missing) in a container.
    engine::Node* pictureOf(const std::string& sheet, const std::string& frame);
    // An animation page: a player of the project key playing the animation once, as large as its
    // canvas; null when the project cannot be had.
    static anim::Player* animationOf(const std::string& dataKey, const std::string& animeKey);
};

class CraftTutorialPageDialog : public EventTutorialPage {
public:
    // kind 0 the craft rules (two stacked pieces), 1 the craft bonus; any other shows nothing.
    static CraftTutorialPageDialog* createWithPage(int kind);
    [[nodiscard]] virtual bool initWithPage(int kind);
    std::string getProjectFile() const override { return "ui/ui_menu_option.abp"; }
    std::string getDataKey() const override { return "ui_menu_option"; }
    std::string getAnimePackName() const override { return "anm_dlg_tutorial"; }
    std::string getAnimationName() const override { return "tutorial_page"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    int kind = 0;

protected:
    CraftTutorialPageDialog() = default;
    ~CraftTutorialPageDialog() override = default;
};

class DojoTutorialPageDialog : public EventTutorialPage {
public:
    static DojoTutorialPageDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_option.abp"; }
    std::string getDataKey() const override { return "ui_menu_option"; }
    std::string getAnimePackName() const override { return "anm_dlg_tutorial"; }
    std::string getAnimationName() const override { return "tutorial_page"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    DojoTutorialPageDialog() = default;
    ~DojoTutorialPageDialog() override = default;
};

class ContinueCPTutorialDialog : public EventTutorialPage {
public:
    static ContinueCPTutorialDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_trade.abp"; }
    std::string getDataKey() const override { return "ui_menu_trade"; }
    std::string getAnimePackName() const override { return "anm_dlg_continue_cp_tuto"; }
    std::string getAnimationName() const override { return "continue_cp_tuto"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    ContinueCPTutorialDialog() = default;
    ~ContinueCPTutorialDialog() override = default;
};

class ClearCPTutorialPageDialog : public EventTutorialPage {
public:
    static ClearCPTutorialPageDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_clear_cp.abp"; }
    std::string getDataKey() const override { return "ui_clear_cp"; }
    std::string getAnimePackName() const override { return "anm_layout_clearcp_menu"; }
    std::string getAnimationName() const override { return "clear_menu"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void update(float delta) override;
    // Rewrites the campaign's remaining time when the server second changed.
    void updateLeftTime();

    std::int64_t lastShownSecond = 0;

protected:
    ClearCPTutorialPageDialog() = default;
    ~ClearCPTutorialPageDialog() override = default;
};

// The pages in "dlg_eventnews_tuto" of the news project.
class EventNewsTutorialPage : public EventTutorialPage {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_eventnews"; }
    std::string getAnimationName() const override { return "dlg_eventnews_tuto"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    virtual const char* getPagePartName() const { return "dlg_eventnews_dlg_eventnews_tu_1"; }

    // The animation shown, null before init or without its project.
    anim::Player* content = nullptr;

protected:
    // Hangs the animation in the page's area.
    bool showAnimation(const std::string& project, const std::string& animation);
};

class EventBoostTutorialDialog : public EventNewsTutorialPage {
public:
    // At most three of the characters are shown; nextQuroId > 0 shows the next one too.
    static EventBoostTutorialDialog* create(const std::vector<int>& quroIds, int nextQuroId);
    [[nodiscard]] bool initWithBoostList(std::vector<int> quroIds, int nextQuroId);

protected:
    EventBoostTutorialDialog() = default;
    ~EventBoostTutorialDialog() override = default;
};

class SugorokuTutorialDialog : public EventNewsTutorialPage {
public:
    static constexpr int kPages = 7;
    static SugorokuTutorialDialog* create();
    [[nodiscard]] bool init() override;
    void onPageTapped(int page);

protected:
    SugorokuTutorialDialog() = default;
    ~SugorokuTutorialDialog() override = default;
};

class SugorokuTutorialPageDialog : public EventNewsTutorialPage {
public:
    static SugorokuTutorialPageDialog* create(int page);
    [[nodiscard]] virtual bool initWithPage(int page);

    int page = 0;

protected:
    SugorokuTutorialPageDialog() = default;
    ~SugorokuTutorialPageDialog() override = default;
    void fillRewards();
    void fillArea();
    void fillBoostCharacters();
};

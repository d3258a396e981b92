// Dialogs with tabs: each tab pairs a button part with a page (TabSubLayer); selecting a tab
// shows its page part and gives its button the "disable" look. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <map>
#include <string>

class TabSubLayer : public UIBaseLayer {
public:
    [[nodiscard]] virtual bool initWithPlayer(anim::Player* pagePlayer);
    // Pages refresh their lists here.
    virtual void refreshTab() { }
    virtual void onTabSelected() { }
    // A page never swallows touches.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    bool claimsTouchAt(const engine::Vec2& location) const override;

    std::string pagePartName;

protected:
    TabSubLayer() = default;
    ~TabSubLayer() override = default;
};

class BaseTabDialog : public BaseDialog {
public:
    [[nodiscard]] bool init() override;
    // Each subclass makes its tabs with makeTab.
    virtual void initTabs() = 0;
    virtual void selectTab(const std::string& name);

    // The tab-button player's part `name` becomes the tab's button; a second tab of the same
    // name replaces the page.
    void makeTab(const std::string& name, const std::string& pagePart, TabSubLayer* page);
    anim::Player* getTabButtonPlayer() const { return tabButtonPlayer != nullptr ? tabButtonPlayer : player; }

    std::map<std::string, TabSubLayer*> tabs;
    anim::Player* tabButtonPlayer = nullptr;

protected:
    BaseTabDialog() = default;
    ~BaseTabDialog() override = default;
};

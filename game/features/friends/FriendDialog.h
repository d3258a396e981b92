// FriendDialog: the friend screen over the map, a tab dialog of four pages (search, requests
// sent, requests received, invitation) with the own icon, the friend count against the limit
// and the badge of new received requests. Main thread only.
#pragma once

#include "game/ui/BaseTabDialog.h"

namespace engine {
class Label;
}

class FriendDialog : public BaseTabDialog {
public:
    static const char* const kTabButtons[4];
    static const char* const kTabPages[4];

    static FriendDialog* create() { return createWithTab(0); }
    static FriendDialog* createWithTab(int tabIndex);

    std::string getProjectFile() const override { return "ui/ui_menu_frienddata.abp"; }
    std::string getDataKey() const override { return "ui_menu_frienddata"; }
    std::string getAnimePackName() const override { return "anm_dlg_friend_tab"; }
    std::string getAnimationName() const override { return "dlg_friend_tab"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    [[nodiscard]] bool initWithTab(int tabIndex);
    [[nodiscard]] bool init() override;
    void initTabs() override;
    void selectTab(const std::string& name) override;
    void opened() override;

    anim::Player* getTabPlayer() const { return _tabPlayer; }
    TabSubLayer* getPage(int index) const;
    // Opens the profile of a player that one of the lists holds.
    void openProfile(const std::string& playerId);
    void updateCount();
    void updateBadge();

protected:
    FriendDialog() = default;
    ~FriendDialog() override = default;

private:
    void refreshAllPages();
    void showOwnIcon();

    int _initialTab = 0;
    anim::Player* _tabPlayer = nullptr;
    engine::Label* _countLabel = nullptr;
};

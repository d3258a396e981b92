// The running craft event's count ranking: a tab per craft item with its live ranking, opening on
// the item the player is ranked in (a flare marks that tab while another is shown); and the
// ranking's reward table, a tab per craft item. Both tab buttons draw the event's item picture.
#pragma once

#include "game/ui/BaseTabDialog.h"

#include <map>
#include <string>

class CraftRankingBaseDialog : public BaseTabDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_craft_wnd.abp"; }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    std::string getAnimePackName() const override { return "anm_dlg_craft_cnt_ranking"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    // Craft item id → its tab button, shared by both dialogs.
    static const std::map<int, std::string>& tabTable();

    int initialItemId = 1;

protected:
    CraftRankingBaseDialog() = default;
    template <class Dialog> static Dialog* createWithItem(int craftItemId)
    {
        return makeDialogWith<Dialog>([craftItemId](Dialog* dialog) {
            dialog->initialItemId = craftItemId;
            return dialog->init();
        });
    }
    // The tab buttons on the layout part draw the event's item picture.
    void useTabButtons(const std::string& layoutPart);
    // A page per craft item on the parts `pageOf` names; the tab of `first` (else item 1's) shown.
    template <class Page> void makeItemTabs(std::string (*pageOf)(int), int first);
};

class CraftCntRankingDialog : public CraftRankingBaseDialog {
public:
    static CraftCntRankingDialog* create(int craftItemId);

    std::string getAnimationName() const override { return "dlg_craft_cnt_ranking"; }
    void initTabs() override;
    void selectTab(const std::string& name) override;
    [[nodiscard]] bool init() override;

    int shownItemId = 1;
    // The item whose ranking holds the own player; 0 for none.
    int ownItemId = 0;

protected:
    CraftCntRankingDialog() = default;
};

class CraftRankingRewardDialog : public CraftRankingBaseDialog {
public:
    static CraftRankingRewardDialog* create(int craftItemId);

    std::string getAnimationName() const override { return "dlg_craft_cnt_reward"; }
    void initTabs() override;
    [[nodiscard]] bool init() override;

protected:
    CraftRankingRewardDialog() = default;
};

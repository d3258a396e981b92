// The craft event's reward lists: the ranking rewards of one craft item with the rank reached
// (CraftRewardGetListDialog), and the rewards of a deliverables level rise with the level's art
// (CraftRankupDialog). Each dialog lists its own copy of the rows, so that one closing never
// empties what another draws; a medal or picture already owned (amount 0) is shown as one, that
// one written back into the craft state, and told after the opening.
#pragma once

#include "game/ui/RewardDialogs.h"

#include <string>
#include <vector>

class CraftInfo;

namespace craftrewards {

struct Listing {
    std::vector<RewardValue> rewards;
    bool medalOwned = false;
    bool pictureOwned = false;
};
// The rows of a reward type (1 rank-up, 2 ranking) as shown; an owned medal or picture's row
// gets amount 1 in the craft state too.
Listing listRewards(CraftInfo& craft, int rewardType);

} // namespace craftrewards

class CraftRewardGetListDialog : public RewardListBaseDialog {
public:
    static CraftRewardGetListDialog* create(int craftItemId, int rank);

    std::string getProjectFile() const override { return "ui/ui_menu_craft_wnd.abp"; }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    std::string getAnimePackName() const override { return "anm_dlg_craftreward"; }
    std::string getAnimationName() const override { return "dlg_craftreward_get"; }
    std::string getListPartName() const override { return "dlg_craftreward_get"; }
    _ListDataSource* makeDataSource() override;
    bool postsUpdates() const override { return false; }
    void onEnter() override;
    void opened() override;

    std::string eventId;
    int craftItemId = 1;
    int rank = 0;
    bool medalOwned = false;
    bool pictureOwned = false;

protected:
    CraftRewardGetListDialog() = default;

private:
    [[nodiscard]] bool initWithRank(int craftItemId, int rank);
};

class CraftRankupDialog : public RewardListBaseDialog {
public:
    static CraftRankupDialog* create();
    // The look of a level: the complete one at level 5.
    static const char* animePackOf(int level);
    static const char* layoutOf(int level);

    std::string getProjectFile() const override { return "ui/ui_menu_craft.abp"; }
    std::string getDataKey() const override { return "ui_menu_craft"; }
    std::string getAnimePackName() const override;
    std::string getAnimationName() const override;
    std::string getListPartName() const override { return "dlg_craft_reward_rankup"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    _ListDataSource* makeDataSource() override;
    bool postsUpdates() const override { return false; }
    void opened() override;
    void closed() override;

    std::string eventId;
    bool medalOwned = false;
    bool pictureOwned = false;

protected:
    CraftRankupDialog() = default;

private:
    [[nodiscard]] bool initRankup();
};

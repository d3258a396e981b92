// The craft rankings' pages, one per craft item: the live ranking (the own row highlighted and
// scrolled into view), the ranking's rewards by rank, and the final ranking of the ended event
// (or its aggregation notice); and the ended event's result dialog holding the three final pages.
// The rows are read from the craft state at every draw.
#pragma once

#include "engine/extension/CCTableView.h"
#include "game/ui/BaseTabDialog.h"

#include <cstdint>
#include <string>
#include <vector>

struct CraftRankingData;
class CraftTeamPlayerData;
class ListLayer;
class ScrollBarView;
namespace anim {
class Player;
}

namespace craftrows {

// What a ranking row shows: a known member's rank capped at 999 (a row without a member shows
// the rank as received); the live page names deleted accounts by a text, the result page keeps
// the name.
struct RowLook {
    bool withMember = false;
    std::string name;
    int titleId = 0;
    std::vector<int> quroIds;
    int rank = 0;
    int amount = 0;
};
RowLook lookOf(
    const CraftRankingData& row, const CraftTeamPlayerData* member, bool result, const std::string& deletedName);

// The profile of a ranked player over a ranking dialog (own, friend, offered or other), while
// that dialog takes touches; nothing for a player the team does not know.
void openRankedProfile(BaseWnd& over, const std::string& playerId);

} // namespace craftrows

class CraftRankingTab : public TabSubLayer, public engine::extension::TableViewDelegate {
public:
    static CraftRankingTab* create(anim::Player* page, int craftItemId);
    // The one-argument form stays callable beside this one.
    using TabSubLayer::initWithPlayer;
    [[nodiscard]] virtual bool initWithPlayer(anim::Player* page, int craftItemId);

    void refreshTab() override;
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    // The own row's top 260 points below the list's top; the list stays put without one.
    void scrollToOwnRow();
    // The own row's index of a craft item as last drawn (0 before).
    static int64_t& ownRowOf(int craftItemId, bool result);

    int craftItemId = 0;
    ListLayer* list = nullptr;
    ScrollBarView* scrollBar = nullptr;

protected:
    CraftRankingTab() = default;
    // Builds the list; the result page builds it only when the ranking is not being aggregated.
    [[nodiscard]] bool buildList(anim::Player* page, bool result);
    bool result = false;
};

class CraftRankResultTab : public CraftRankingTab {
public:
    static CraftRankResultTab* create(anim::Player* page, int craftItemId);
    [[nodiscard]] bool initWithPlayer(anim::Player* page, int craftItemId) override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    bool showsAggregation() const { return aggregating; }

protected:
    CraftRankResultTab() = default;

private:
    bool aggregating = false;
};

class CraftRankRewardTab : public TabSubLayer {
public:
    static CraftRankRewardTab* create(anim::Player* page, int craftItemId);
    // The one-argument form stays callable beside this one.
    using TabSubLayer::initWithPlayer;
    [[nodiscard]] bool initWithPlayer(anim::Player* page, int craftItemId);

    int craftItemId = 0;
    anim::Player* table = nullptr;

protected:
    CraftRankRewardTab() = default;
};

class CraftRankResultDialog : public BaseTabDialog {
public:
    static CraftRankResultDialog* create();
    static const char* tabButtonOf(int craftItemId);

    std::string getProjectFile() const override { return "ui/ui_menu_craft_wnd.abp"; }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    std::string getAnimePackName() const override { return "anm_dlg_craft_cnt_result"; }
    std::string getAnimationName() const override { return "dlg_craft_cnt_result"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    [[nodiscard]] bool init() override;
    void initTabs() override;
    void selectTab(const std::string& name) override;

    int selectedTab = 1;
    int ownTab = 0;

protected:
    CraftRankResultDialog() = default;
};

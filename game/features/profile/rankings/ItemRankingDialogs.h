// The item-use ranking of an event: the list asked of the server on opening, its rules page, the
// reward table by place and the rewards received after the event. Main thread only.
#pragma once

#include "game/api/EventData.h"
#include "game/ui/BannerDialogs.h"
#include "game/ui/UiListBaseDialog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace anim {
class Player;
}

namespace itemrank {

// How a row shows its place: 0 (a dash) without a used item, else the rank up to 999.
int placeOf(const ItemUseRankData& row);
// Badges 1-3 for places 1-3, the bracket badge for the others; a number from place 4, a dash for 0.
void showPlace(anim::Player* place, int shownPlace);

} // namespace itemrank

class EventItemRankingDialog : public UiListBaseDialog {
public:
    static EventItemRankingDialog* create(const std::string& eventId);
    [[nodiscard]] bool initWithEventId(const std::string& eventId);

    std::string getProjectFile() const override { return "ui/ui_menu_itemrank.abp"; }
    std::string getDataKey() const override { return "ui_menu_itemrank"; }
    std::string getAnimePackName() const override { return "anm_dlg_itemrank_ranking"; }
    std::string getAnimationName() const override { return "dlg_itemrank_ranking"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // What the answer brings, whatever its result: the title, the rows or a panel, the rewards.
    void onRankingAnswer();

    const std::vector<ItemUseRankData>& getRows() const { return rows; }
    bool hasReceivedRewards() const { return receivedRewards; }
    // The panel shown over the list ("tab_ranking_aggregate", "tab_matching"), empty for none.
    const std::string& getPanel() const { return panel; }

    std::string eventId;

protected:
    EventItemRankingDialog() = default;
    void showPanel(const char* animation);

    // A copy of the held entries: a later answer refills those while the list still shows these.
    std::vector<ItemUseRankData> rows;
    bool receivedRewards = false;
    std::string panel;
};

// The rules pages: the detail dialog's page alone, without the fest's medals and characters.
class EventItemRankingDetailDialog : public EventDetailDialog {
public:
    static EventItemRankingDetailDialog* create();

protected:
    EventItemRankingDetailDialog() = default;
    void buildPage() override;
};

class EventItemRankingRewardDialog : public BaseDialog {
public:
    static EventItemRankingRewardDialog* create(const std::string& eventId);
    [[nodiscard]] bool initWithEventId(const std::string& eventId);

    std::string getProjectFile() const override { return "ui/ui_menu_itemrank.abp"; }
    std::string getDataKey() const override { return "ui_menu_itemrank"; }
    std::string getAnimePackName() const override { return "anm_dlg_itemrank_ranking"; }
    std::string getAnimationName() const override { return "dlg_itemrank_reward"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    // The table's player; null when the event has no reward rows or the layout no place for it.
    anim::Player* getTablePlayer() const { return table; }

    std::string eventId;

protected:
    EventItemRankingRewardDialog() = default;
    anim::Player* table = nullptr;
};

class EventItemRankingRewardGetDialog : public UiListBaseDialog {
public:
    static EventItemRankingRewardGetDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_menu_itemrank.abp"; }
    std::string getDataKey() const override { return "ui_menu_itemrank"; }
    std::string getAnimePackName() const override { return "anm_dlg_itemrank_reward"; }
    std::string getAnimationName() const override { return "dlg_fesreward_get"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }

    const std::vector<RewardData>& getRows() const { return rows; }
    // The place shown above the list: the own entry's rank, 99 without one.
    int getOwnPlace() const { return ownPlace; }

protected:
    EventItemRankingRewardGetDialog() = default;
    std::vector<RewardData> rows;
    int ownPlace = 99;
};

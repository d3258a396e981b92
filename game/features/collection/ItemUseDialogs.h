// The lists the gift box opens for an item that needs a character: the skill power-up (621)
// and the score-up items (631-633), each with its confirmation.
#pragma once

#include "game/features/collection/ZqlistDialogs.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/UiListBaseDialog.h"

#include <vector>

struct PlayerQuroData;

// One skill panel ("_1" active now, "_2" map now, "_3" active after, "_4" map after): levels,
// the gauge to the next level and the points still missing. A skill without growth steps leaves
// its panel empty.
void setSkillPanel(anim::Player* panel, const QuroMast& quro, const PlayerQuroData& owned, bool active, bool after);

class PowerUpListSource : public _ListDataSource {
public:
    // The characters of the rows, deck first.
    static std::vector<int>& rows();
    std::int64_t numberOfCellsInTableView(TableView* table) override;
    engine::Size tableCellSizeForIndex(TableView* table, std::int64_t index) override;
    engine::Size cellSizeForTable(TableView* table) override;
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimeKey() const override { return "set_powerup_quro/set_powerup_quro"; }
    void getButtonNames(std::vector<const char*>& names) const override;
    void setupCell(anim::Player* cell, std::int64_t index) override;
};

class PowerUpDialog : public UiListBaseDialog {
public:
    static PowerUpDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_powerup_list"; }
    std::string getAnimationName() const override { return "dlg_powerup_list"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    // The rows in order: the deck's characters first (the later in display order first), then the
    // other owned characters by display order.
    static std::vector<int> makeRows();

protected:
    PowerUpDialog() = default;
    ~PowerUpDialog() override;
};

class PowerUpConfirmDialog : public ZqlistBaseDialog {
public:
    static PowerUpConfirmDialog* create(int quroId);
    [[nodiscard]] virtual bool initWithQuroId(int quroId);
    std::string getAnimePackName() const override { return "anm_dlg_powerup_confirm"; }
    std::string getAnimationName() const override { return "dlg_powerup_confirm"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    PowerUpConfirmDialog() = default;
    ~PowerUpConfirmDialog() override = default;
};

class ScoreUpListDataSource : public _ListDataSource {
public:
    static std::vector<const PlayerQuroData*>& rows();
    std::int64_t numberOfCellsInTableView(TableView* table) override;
    engine::Size tableCellSizeForIndex(TableView* table, std::int64_t index) override;
    engine::Size cellSizeForTable(TableView* table) override;
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimeKey() const override { return "set_scoreup_quro/set_scoreup_quro"; }
    void getButtonNames(std::vector<const char*>& names) const override;
    void setupCell(anim::Player* cell, std::int64_t index) override;
};

class ScoreUpListDialog : public UiListBaseDialog {
public:
    static ScoreUpListDialog* create(int commodityId);
    [[nodiscard]] virtual bool initWithType(int commodityId);
    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_scoreup_list"; }
    std::string getAnimationName() const override { return "dlg_scoreup_list"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void opened() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    void openLevelUpConfirmDialog();
    // Only offsets of 0 or less are taken; 1 without a table.
    void setScrollOffsetY(float y);
    float getScrollOffsetY();
    int getSelectedQuroId() const { return selectedQuroId; }
    int getCommodityId() const { return commodityId; }

    // The level range an item raises (lower bound only with "SCORE_UP_ITEM_MIN_LIMIT"), and the
    // owned characters in it below their limit, by ascending id.
    static void getLevelRange(int commodityId, int& lower, int& upper);
    static std::vector<const PlayerQuroData*> makeRows(int commodityId);

protected:
    ScoreUpListDialog() = default;
    ~ScoreUpListDialog() override;
    int commodityId = 0;
    int selectedQuroId = 0;
};

class ScoreUpConfirmDialog : public ZqlistBaseDialogWithQuro {
public:
    using ZqlistBaseDialogWithQuro::initWithQuroId;
    static ScoreUpConfirmDialog* create(int quroId, int commodityId);
    [[nodiscard]] virtual bool initWithQuroId(int quroId, int commodityId);
    std::string getAnimePackName() const override { return "anm_dlg_scoreup_item_confirm"; }
    std::string getAnimationName() const override { return "dlg_scoreup_item_confirm"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    ScoreUpConfirmDialog() = default;
    ~ScoreUpConfirmDialog() override = default;
};

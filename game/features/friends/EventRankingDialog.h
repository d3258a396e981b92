// EventRankingDialog: the own player and the friends ranked by their progress in the event being
// played (friends without a record of it are left out), with an optional row advertising another
// event on top. Rows present clovers and open profiles. Main thread only.
#pragma once

#include "game/features/friends/RankingDialog.h"

class EventRankingDataSource : public _ListDataSource {
public:
    EventRankingDataSource(const RankingRows* rows, std::int64_t* ownIndex)
        : _rows(rows)
        , _ownIndex(ownIndex)
    {
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 120); }
    std::int64_t numberOfCellsInTableView(TableView*) override;
    std::string getDataKey() const override { return "ui_menu_friendranking"; }
    std::string getAnimeKey() const override { return "set_user_2/set_user_eventranking"; }
    std::string getAnimeKey(std::int64_t index) const override;
    using _ListDataSource::getButtonNames;
    void getButtonNames(std::vector<const char*>& names) const override;
    void setupCell(anim::Player* cell, std::int64_t index) override;

private:
    const RankingRows* _rows;
    std::int64_t* _ownIndex;
};

class EventRankingDialog : public UiListBaseDialog {
public:
    static EventRankingDialog* create() { return makeDialog<EventRankingDialog>(); }

    std::string getProjectFile() const override { return "ui/ui_menu_friendranking.abp"; }
    std::string getDataKey() const override { return "ui_menu_friendranking"; }
    std::string getAnimePackName() const override { return "anm_dlg_eventranking"; }
    std::string getAnimationName() const override { return "dlg_eventranking"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    [[nodiscard]] bool init() override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    const RankingRows& rows() const { return _rows; }
    // The event's rank of the friends map's players, the advertised row first.
    void rebuildRows();

protected:
    EventRankingDialog() = default;
    ~EventRankingDialog() override = default;

private:
    void makeAdvertisedRow();

    RankingRows _rows;
    std::int64_t _ownIndex = -1;
    engine::Label* _countLabel = nullptr;
};

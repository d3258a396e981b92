// The board game's list dialogs: the points, rewards and goal rewards of a move, the lap reward
// list and the lap ranking. Each keeps its own copy of its rows, so that an answer arriving while
// it is open never leaves a row pointing at a record that is gone. Main thread only.
#pragma once

#include "game/api/SugorokuInfo.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/UiListBaseDialog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Label;
}

class SugorokuRewardGetListDataSource : public _ListDataSource {
public:
    explicit SugorokuRewardGetListDataSource(const std::vector<SugorokuRewardData>& rows)
        : _rows(rows)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows.size()); }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 100); }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimeKey() const override { return "set_get_item/set_get_item"; }
    void setupCell(anim::Player* cell, std::int64_t index) override;

private:
    const std::vector<SugorokuRewardData>& _rows;
};

class SugorokuPointGetListDataSource : public _ListDataSource {
public:
    explicit SugorokuPointGetListDataSource(const std::vector<SugorokuRewardData>& rows)
        : _rows(rows)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows.size()); }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 100); }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimeKey() const override { return "set_get_item/set_get_sugoroku_point"; }
    void setupCell(anim::Player* cell, std::int64_t index) override;

private:
    const std::vector<SugorokuRewardData>& _rows;
};

// The base of the three lists of a move: the rows, the table without bounce and the scroll bar.
class SugorokuMoveListDialog : public UiListBaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_sugoroku.abp"; }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    const std::vector<SugorokuRewardData>& getRows() const { return rows; }
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }

protected:
    SugorokuMoveListDialog() = default;
    ~SugorokuMoveListDialog() override = default;
    [[nodiscard]] bool initWithList(const std::vector<SugorokuRewardData>& list);
    std::vector<SugorokuRewardData> rows;
};

class SugorokuPointGetListDialog : public SugorokuMoveListDialog {
public:
    static SugorokuPointGetListDialog* create(const std::vector<SugorokuRewardData>& list);
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_reward_get"; }
    std::string getAnimationName() const override { return "dlg_point_get"; }
    ListLayer* createTableView() override;

protected:
    SugorokuPointGetListDialog() = default;
    ~SugorokuPointGetListDialog() override = default;
};

class SugorokuRewardGetListDialog : public SugorokuMoveListDialog {
public:
    static SugorokuRewardGetListDialog* create(const std::vector<SugorokuRewardData>& list);
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_reward_get"; }
    std::string getAnimationName() const override { return "dlg_item_get"; }
    ListLayer* createTableView() override;

protected:
    SugorokuRewardGetListDialog() = default;
    ~SugorokuRewardGetListDialog() override = default;
};

class SugorokuGoalRewardListDialog : public SugorokuMoveListDialog {
public:
    static SugorokuGoalRewardListDialog* create(const std::vector<SugorokuRewardData>& list);
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_reward"; }
    std::string getAnimationName() const override;
    ListLayer* createTableView() override;

    // The layout number 1 to 6 of the rows, the second map and the laps to the next reward.
    static int layoutNumber(bool hasRows, bool secondMapOpen, int lapsToNext);

    bool isSecondMapOpen = false;
    int lapsToNextReward = 0;

protected:
    SugorokuGoalRewardListDialog() = default;
    ~SugorokuGoalRewardListDialog() override = default;
    [[nodiscard]] bool initWithGoalList(const std::vector<SugorokuRewardData>& list);
};

// One lap reward row as the list shows it.
struct SugorokuLapRewardRow {
    int32_t eventSubId = 0;
    int32_t rewardBoxId = 0;
    int32_t index = 0;
    std::string eventText;
    int32_t point = 0;
    int32_t needPoint = 0;
    int32_t commodityId = 0;
    int32_t amount = 0;
    int32_t paramId = 0;
    int32_t received = 0;
};

class SugorokuPointRewardDialog : public UiListBaseDialog {
public:
    static SugorokuPointRewardDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_sugoroku.abp"; }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_point_reward"; }
    std::string getAnimationName() const override { return "dlg_sugoroku_point_reward"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }

    // The rows in the list's order for the laps run; a header (all received) leads when flagged.
    static std::vector<SugorokuLapRewardRow> buildRows(const std::string& eventId, int laps, bool& header, bool& ended);
    void refreshRewardList();
    void updateLapCount();
    const std::vector<SugorokuLapRewardRow>& getRows() const { return rows; }
    bool hasHeaderRow() const { return header; }
    // The lap numbers last written: laps run and laps to the next reward.
    int shownLaps = 0;
    int shownLapsLeft = 0;

protected:
    SugorokuPointRewardDialog() = default;
    ~SugorokuPointRewardDialog() override = default;

private:
    std::string eventId;
    std::vector<SugorokuLapRewardRow> rows;
    bool header = false;
    bool ended = false;
};

class SugorokuRankingDialog : public UiListBaseDialog {
public:
    static SugorokuRankingDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_friendranking.abp"; }
    std::string getDataKey() const override { return "ui_menu_friendranking"; }
    std::string getAnimePackName() const override { return "anm_dlg_eventranking"; }
    std::string getAnimationName() const override { return "dlg_eventranking"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // One ranked player: the id and the entry's lap and rank, copied.
    struct Row {
        std::string playerId;
        int32_t sugorokuLap = 0;
        int32_t rank = 0;
        bool own = false;
    };
    // The friends and the own player with a ranking entry, by rank (own first on a tie).
    static std::vector<Row> buildRows();
    void refreshRankingList();
    const std::vector<Row>& getRows() const { return rows; }
    std::string getFriendCountText() const;
    // A row's clover button: the dialog waits for the send and takes touches again once the
    // clover flow has ended, sent or refused.
    void sendClover(const std::string& playerId, std::int64_t index);

protected:
    SugorokuRankingDialog() = default;
    ~SugorokuRankingDialog() override = default;

private:
    std::vector<Row> rows;
    engine::Label* friendCountLabel = nullptr;
    std::int64_t ownRowIndex = 0;
};

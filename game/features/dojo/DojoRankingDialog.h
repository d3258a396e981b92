// The season rankings of the dojo: DojoRankingDialog lists the current season, PastDojoRankingDialog
// (PastDojoRankingDialog.h) the previous one. Each unit keeps one row list of borrowed DojoInfo rows,
// shared by its dialogs, ordered by rank with the player's own row first among equals; a tap on a
// row opens that player's profile. Main thread only.
#pragma once

#include "game/ui/ListDataSource.h"
#include "game/ui/UiListBaseDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DojoRankingData;
class FriendData;
namespace anim {
class Player;
} // namespace anim

// The rows of a season's ranking list, read from the unit's row list; each unit names its own
// source after it.
class DojoRankingRowSource : public _ListDataSource {
public:
    using Profiles = std::function<FriendData*(const std::string&)>;
    DojoRankingRowSource(const std::vector<DojoRankingData*>& rows, Profiles profiles)
        : _rows(rows)
        , _profiles(std::move(profiles))
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows.size()); }
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t) override;
    engine::Size cellSizeForTable(TableView*) override;
    std::string getDataKey() const override { return "ui_menu_dojo"; }
    std::string getAnimeKey(std::int64_t index) const override;
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("button_dummy_prof_icon"); }
    void setupCell(anim::Player* cell, std::int64_t index) override;

private:
    const DojoRankingData* rowAt(std::int64_t index) const;
    const std::vector<DojoRankingData*>& _rows;
    Profiles _profiles;
};

// What the two ranking dialogs share; each season's dialog names its rows, profiles and look.
class DojoRankingListDialog : public UiListBaseDialog {
public:
    static constexpr float kRowWidth = 580.0f;
    static constexpr float kRowHeight = 120.0f;

    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_dojo.abp"; }
    std::string getDataKey() const override { return "ui_menu_dojo"; }
    std::string getAnimePackName() const override { return "anm_dlg_dojo_ranking"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // The list part: the dialog's layout names it.
    anim::Player* getListPlayer() const;

    // Orders rows by rank, the own row before others of its rank.
    static void sortRows(std::vector<DojoRankingData*>& rows, const std::string& ownPlayerId);
    static std::string rowAnimeFor(const DojoRankingData& row, const std::string& ownPlayerId);
    // Draws one row: rank art, the profile's icon, name, title and characters (none without a
    // profile), the level and the belt.
    static void fillRow(anim::Player* cell, const DojoRankingData& row, const FriendData* profile);

protected:
    DojoRankingListDialog() = default;

    virtual std::vector<DojoRankingData*>& rows() const = 0;
    // The season's rows as DojoInfo holds them; null without a holder.
    using HeldRows = std::vector<std::unique_ptr<DojoRankingData>>;
    virtual const HeldRows* heldRows() const = 0;
    virtual FriendData* profileOf(const std::string& playerId) const = 0;
    // How the profile dialog finds the season's profile.
    virtual int profileKind() const = 0;
    virtual std::string seasonText() const = 0;
    virtual _ListDataSource* makeSource() const = 0;
    virtual void decorate(anim::Player* list) { }
};

class DojoRankingDialog : public DojoRankingListDialog {
public:
    static DojoRankingDialog* create() { return makeDialog<DojoRankingDialog>(); }
    std::string getAnimationName() const override { return "dlg_dojo_ranking"; }
    // The rows as listed.
    static const std::vector<DojoRankingData*>& listedRows();

protected:
    DojoRankingDialog() = default;
    ~DojoRankingDialog() override;

    std::vector<DojoRankingData*>& rows() const override;
    const HeldRows* heldRows() const override;
    FriendData* profileOf(const std::string& playerId) const override;
    int profileKind() const override;
    std::string seasonText() const override;
    _ListDataSource* makeSource() const override;
    void decorate(anim::Player* list) override;
};

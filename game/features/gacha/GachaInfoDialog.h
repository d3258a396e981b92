// GachaInfoDialog: one gacha's lineup: an explanation block by the gacha's type, optionally a
// featured character, then every character two to a row with name, picture, rate and badges,
// in one of three orders chosen through GachaQuroSortDialog. A tap on a character opens its
// detail dialog. The lineup is asked for afresh on every opening. Main thread only.
#pragma once

#include "game/master/GachaLineupMast.h"
#include "game/ui/UiListBaseDialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class GachaInfoDialog : public UiListBaseDialog {
public:
    // One row of the list: its kind (4 one character, 5 two, 6 closing explanation, 7 beginner,
    // 8 featured, 9 spotlight, 10 second beginner explanation) and its characters.
    struct Row {
        int kind = 0;
        std::optional<GachaLineupMast> first;
        std::optional<GachaLineupMast> second;
        bool firstOwned = false;
        bool secondOwned = false;
    };
    using Rows = std::vector<Row>;
    // The character's maximum score, for sort 1.
    using ScoreOf = std::function<int(int quroId)>;

    static GachaInfoDialog* create(int gachaType, int gachaId, int featuredQuroId);
    [[nodiscard]] virtual bool initWithGachaData(int gachaType, int gachaId, int featuredQuroId);
    ~GachaInfoDialog() override;

    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_zqlist_info"; }
    std::string getAnimationName() const override { return layoutName(_gachaType, _gachaId); }
    void getDialogButtons(std::vector<DialogButton>& entries) const override
    {
        entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
    }
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    void buildRows(int gachaType);
    static Rows makeRows(int gachaType, int gachaId, int featuredQuroId, int sortId, const ScoreOf& scoreOf);
    static void sortLineup(std::vector<GachaLineupMast>& rows, int sortId, const ScoreOf& scoreOf);
    static std::string layoutName(int gachaType, int gachaId);

    const Rows& getRows() const { return *_rows; }
    int getSortId() const { return _sortId; }

protected:
    GachaInfoDialog() = default;

private:
    void showSortLabel();
    void openSortDialog();

    int _gachaId = 0;
    int _gachaType = 0;
    int _featuredQuroId = 0;
    int _sortId = 0;
    std::shared_ptr<Rows> _rows = std::make_shared<Rows>();
    // Goes false when the dialog goes: a lineup answer after that changes nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The small list of the three orders: closes with 0 after a choice (getSortId holds it), with
// 1 from its own button.
class GachaQuroSortDialog : public NoTutorialBaseDialog {
public:
    static GachaQuroSortDialog* create(int sortId);
    [[nodiscard]] bool initWithSortId(int sortId);

    std::string getProjectFile() const override { return "ui/ui_zqlist.abp"; }
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimePackName() const override { return "anm_dlg_sort_2"; }
    std::string getAnimationName() const override { return "dlg_sort_ch_2"; }
    int getSortId() const { return _sortId; }

protected:
    GachaQuroSortDialog() = default;
    ~GachaQuroSortDialog() override = default;
    // A touch no button took leaves the chooser with no choice.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    int _sortId = 0;
};

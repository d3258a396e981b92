// GardenStrageDialog: the garden's storage: how many of each garden material the player holds,
// over the list of every bed of the owned characters that can be gardened now (open and
// affordable). A row's check button opens that character's garden at the bed. The list is kept
// by the dialog's unit, shared by its dialogs. Main thread only.
#pragma once

#include "game/ui/ListDataSource.h"
#include "game/ui/UiListBaseDialog.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class GardeningMaterialGroupMast;
class GardeningTreeMast;

// One bed ready to garden.
struct GardenReadyBed {
    int quroId = 0;
    const GardeningTreeMast* row = nullptr;
    const GardeningMaterialGroupMast* group = nullptr;
};

// The rows of the storage's list: a character's bed with its reward and the materials it uses.
class GardeningQuroDataSource : public _ListDataSource {
public:
    static constexpr float kRowWidth = 580.0f;
    static constexpr float kRowHeight = 120.0f;

    std::int64_t numberOfCellsInTableView(TableView*) override;
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t) override { return { kRowWidth, kRowHeight }; }
    engine::Size cellSizeForTable(TableView*) override { return { kRowWidth, kRowHeight }; }
    std::string getDataKey() const override { return "ui_garden"; }
    std::string getAnimeKey() const override { return "set_gardening_quro/set_gardening_quro"; }
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("buttongarden_l_check"); }
    void setupCell(anim::Player* cell, std::int64_t index) override;

    // The reward's text: the room's name, the medal's name, the commodity's name, or the
    // commodity's name with the amount; empty without a commodity row.
    static std::string rewardText(int quroId, const GardeningTreeMast& row);
};

class GardenStrageDialog : public UiListBaseDialog {
public:
    static constexpr int kFocusFirstCheck = 4611;

    static GardenStrageDialog* create() { return makeDialog<GardenStrageDialog>(); }
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_garden.abp"; }
    std::string getDataKey() const override { return "ui_garden"; }
    std::string getAnimePackName() const override { return "anm_garden_strage"; }
    std::string getAnimationName() const override { return "garden_strage"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    void opened() override;
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;

    // The beds ready now, by the characters' display order, then line and step.
    static const std::vector<GardenReadyBed>& readyBeds();
    static void buildReadyBeds();
    // The panel's material slots: part and material id.
    static const std::vector<std::pair<const char*, int>>& panelSlots();

protected:
    GardenStrageDialog() = default;
    ~GardenStrageDialog() override;

private:
    void fillPanel();
    void refresh(bool withPanel);
};

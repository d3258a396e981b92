// MinimapDialog: the overview of every area of the normal or the dinner map, last area on top,
// dots between areas and the dojo entry above all on the normal map. Tapping an area stores it
// as the selected map and closes with 507; the two switch buttons close with 401 and 408.
#pragma once

#include "game/ui/ListDataSource.h"
#include "game/ui/UiListBaseDialog.h"

#include <string>
#include <vector>

// Answers every list question from the process-wide rows of the open minimap.
class MinimapMapIdDataSource : public _ListDataSource {
public:
    // Row values: -1 the dojo entry, 0 a dot, above 0 a map id.
    static constexpr int kDojoRow = -1;
    static constexpr int kDotRow = 0;
    static constexpr float kRowWidth = 460.0f;

    static std::vector<int>& rows();
    static int& mapType();
    // The rows for a map type and its map ids in table order.
    static std::vector<int> makeRows(int type, const std::vector<int>& mapIds);
    static float rowHeight(int value);
    // The animation a row plays.
    static std::string rowAnime(int value);

    engine::Size tableCellSizeForIndex(TableView* table, std::int64_t index) override;
    engine::Size cellSizeForTable(TableView* table) override;
    std::int64_t numberOfCellsInTableView(TableView* table) override;
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimeKey(std::int64_t index) const override;
    void getButtonNames(std::vector<const char*>& names, std::int64_t index) const override;
    void setupCell(anim::Player* player, std::int64_t index) override;
};

class MinimapDialog : public UiListBaseDialog {
public:
    // Null when it cannot be built.
    static MinimapDialog* create(int mapType, int mapId);
    [[nodiscard]] virtual bool initWithMapType(int mapType, int mapId);

    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_minimap"; }
    std::string getAnimationName() const override { return "minimap"; }
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    int getMapType() const { return _mapType; }
    virtual int getSubValue() const { return _subValue; }
    virtual void setSubValue(int value) { _subValue = value; }

protected:
    MinimapDialog() = default;
    ~MinimapDialog() override;

private:
    int _mapType = 0;
    int _subValue = 0;
};

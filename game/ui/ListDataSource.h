// The base of every list data source: each row is a fresh animation player playing the row's
// animation, with named parts as buttons that record which one was tapped, filled by the
// subclass. ListViewCell is the cell class of every game list. Main thread only.
#pragma once

#include "engine/extension/CCTableView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace anim {
class Player;
}

class ListViewCell : public engine::extension::TableViewCell {
public:
    static ListViewCell* create();

    // Follows the table's displayed opacity so that rows fade with their list.
    void update(float delta) override;
    void setTable(engine::extension::TableView* owner);

    // The button part of this row that was tapped last; cleared when a touch begins on the list.
    std::string touchedPartName;
    // The item of the row under the touch, for sources with touch areas.
    int touchedItemIndex = -1;
    engine::extension::TableView* table = nullptr;

protected:
    ListViewCell() = default;
};

class _ListDataSource : public engine::extension::TableViewDataSource {
public:
    using TableView = engine::extension::TableView;
    using TableViewCell = engine::extension::TableViewCell;

    engine::Size tableCellSizeForIndex(TableView* table, std::int64_t index) override;
    engine::Size cellSizeForTable(TableView* table) override;
    TableViewCell* tableCellAtIndex(TableView* table, std::int64_t index) override;

    virtual bool hasTouchAreas() const { return false; }
    // The item under a point in the cell's coordinates, -1 for none.
    virtual int getTouchAreaIndex(const engine::Vec2& point) const { return -1; }
    virtual std::string getDataKey() const { return {}; }
    virtual std::string getDataKey(std::int64_t index) const { return getDataKey(); }
    virtual std::string getAnimeKey() const { return {}; }
    virtual std::string getAnimeKey(std::int64_t index) const { return getAnimeKey(); }
    virtual void getButtonNames(std::vector<const char*>& names) const { }
    virtual void getButtonNames(std::vector<const char*>& names, std::int64_t index) const { getButtonNames(names); }
    virtual void setupCell(anim::Player* player, std::int64_t index) { }
};

// The plain name some callers know the base by.
using ListDataSource = _ListDataSource;

// The child named "player" of a list cell.
anim::Player* getPlayerChild(engine::Node* node);

/*
 * Builds the cells a table view shows and reads back which button of a row was tapped.
 * tableCellAtIndex reuses or creates a cell, hangs a fresh player on it and lets the subclass name
 * its buttons and fill it. A tap leaves the part name in the cell, and takeTouchedRow hands that
 * name out once, with the row index.
 */
#include "game/ui/ListDataSource.h"
#include "game/ui/ListTouch.h"

#include "anim/Player.h"

#include <new>

ListViewCell* ListViewCell::create()
{
    auto* cell = new (std::nothrow) ListViewCell();
    if (cell == nullptr)
        return nullptr;
    cell->autorelease();
    return cell;
}

void ListViewCell::setTable(engine::extension::TableView* owner)
{
    table = owner;
    if (table != nullptr)
        scheduleUpdate();
    else
        unscheduleUpdate();
}

void ListViewCell::update(float delta)
{
    engine::extension::TableViewCell::update(delta);
    if (table != nullptr)
        setOpacity(table->getDisplayedOpacity());
}

bool takeTouchedRow(
    engine::extension::TableViewCell* cell, std::int64_t rowCount, std::int64_t& index, std::string& part)
{
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (row == nullptr)
        return false;
    part = row->touchedPartName;
    row->touchedPartName.clear();
    index = cell->getIdx();
    // The part has been taken by now even if the index is refused. With 3 rows, indexes 0 to 2
    // pass, while 3 or a negative one gives false.
    return index >= 0 && index < rowCount;
}

anim::Player* getPlayerChild(engine::Node* node)
{
    return node != nullptr ? dynamic_cast<anim::Player*>(node->getChildByName("player")) : nullptr;
}

engine::Size _ListDataSource::tableCellSizeForIndex(TableView* table, std::int64_t)
{
    return cellSizeForTable(table);
}

engine::Size _ListDataSource::cellSizeForTable(TableView*)
{
    return engine::Size::ZERO;
}

engine::extension::TableViewCell* _ListDataSource::tableCellAtIndex(TableView* table, std::int64_t index)
{
    ListViewCell* cell = table != nullptr ? dynamic_cast<ListViewCell*>(table->dequeueCell()) : nullptr;
    if (cell != nullptr) {
        // A reused cell still carries the former row's tap and player; its table link and opacity
        // cascade stay as set at creation.
        cell->touchedPartName.clear();
        cell->removeAllChildren();
    } else {
        cell = ListViewCell::create();
        cell->setCascadeOpacityEnabled(true);
        cell->setTable(table);
    }

    anim::Player* player = anim::Player::create();
    player->setData(getDataKey(index));
    player->play(getAnimeKey(index), 1, 0);

    std::vector<const char*> names;
    getButtonNames(names, index);
    for (const char* name : names) {
        // The callback runs after this loop has ended, so it captures its own copy of the name.
        const std::string partName = name;
        // Swallowing off: the list still sees the touch, and the tap runs before its end.
        player->makeButton(
            partName, [cell, partName](anim::CustomSprite*) { cell->touchedPartName = partName; }, false, false);
    }
    setupCell(player, index);
    player->resumeFromFrame(0);
    cell->addChild(player, 0, "player");
    return cell;
}

// ListLayer: the table view of every game list, fed by a list data source. Adds moving that can
// be switched off, settling on cell boundaries, a top inset, and rebuilding the visible rows
// without losing the scroll position. Main thread only.
#pragma once

#include "engine/extension/CCTableView.h"
#include "game/ui/EventManager.h"

#include <cstdint>

namespace engine {
class EventListenerCustom;
}

class ListLayer : public engine::extension::TableView {
public:
    using Direction = engine::extension::ScrollView::Direction;

    static ListLayer* create(engine::extension::TableViewDataSource* source, engine::Size size, Direction direction);
    // The list opens with topInset points above its first row and can be scrolled that far.
    static ListLayer* create(
        engine::extension::TableViewDataSource* source, engine::Size size, Direction direction, float topInset);

    [[nodiscard]] bool initWithViewSize(engine::Size size, Direction direction);

    // Rebuilds the visible rows from the data source, keeping the scroll position in bounds.
    void refreshCells();
    // Reloads every row; the rows on screen keep their place counted from the top of the list.
    void reloadKeepingTop();
    void setContainerOffset(const engine::Vec2& offset);
    // Stops a fling still in motion and any animated scroll, leaving the offset where it is.
    void stopScrolling();
    engine::Vec2 getContainerOffset();
    engine::Size cellSizeForIndex(std::int64_t index);
    engine::Vec2 cellAtIndexOffset(std::int64_t index) { return offsetFromIndex(index); }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    float getTopMargin() override { return _topInset; }
    void adjustRelocateOffsetX(float& x) override;
    void adjustRelocateOffsetY(float& y) override;

    bool touchMoveEnabled = true;
    bool snapToCells = false;

    ListLayer(const ListLayer&) = delete;
    ListLayer& operator=(const ListLayer&) = delete;

protected:
    ListLayer() = default;
    ~ListLayer() override;

    // The nearest cell boundary (0, -size(1), -(size(1) + size(2)), ...) walking while it gets nearer.
    float snapOffset(float offset, bool vertical);
    // The row on screen whose button was tapped during the current touch, null for none.
    engine::extension::TableViewCell* rowWithTappedButton() const;
    void onEnterForeground();

    float _topInset = 0;
    // The list's custom-event listeners; they end with it.
    EventManager _eventManager;
};

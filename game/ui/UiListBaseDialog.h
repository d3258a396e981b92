// UiListBaseDialog: a dialog carrying one scrolling list and, optionally, its scroll bar.
// Main thread only.
#pragma once

#include "engine/extension/CCTableView.h"
#include "game/ui/BaseDialog.h"

#include <cstdint>

class ListLayer;
class ScrollBarView;

class UiListBaseDialog : public BaseDialog, public engine::extension::TableViewDelegate {
public:
    [[nodiscard]] bool init() override;
    [[nodiscard]] bool initWithCode(ECreateCode code) override;
    // Hides the list and plays the closing sound at the start of the close animation.
    void close(EResultCode result) override;
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;

    virtual void refreshScrollBar();
    // Each list dialog builds its list, normally with createTableView of the layer.
    virtual ListLayer* createTableView() = 0;

    // The row player shown for index; null when there is no list or the row is not shown.
    anim::Player* getCellPlayer(std::int64_t index);

    ListLayer* tableView = nullptr;
    ScrollBarView* scrollBar = nullptr;

protected:
    UiListBaseDialog() = default;
    ~UiListBaseDialog() override = default;
};

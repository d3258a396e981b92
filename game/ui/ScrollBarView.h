// ScrollBarView: a slim bar beside a list showing where the visible rows lie in the whole list.
// Kind 1 lies half transparent over the list's right edge, kind 2 in a track right of the list.
// Horizontal kinds (3 and 4) are not built. Main thread only.
#pragma once

#include "engine/scene/CCNode.h"

namespace engine {
class SpriteFrame;
namespace ui {
class Scale9Sprite;
}
} // namespace engine
class ListLayer;

class ScrollBarView : public engine::Node {
public:
    // Null (with a log line) for a horizontal kind or when the node cannot be made. The bar is
    // added to the table's parent (z-order 1000, tag 1000).
    static ScrollBarView* create(ListLayer* table, int kind);

    [[nodiscard]] bool initWithTableView(ListLayer* table, int kind);

    virtual bool isShown() const { return shown; }
    virtual void setShown(bool value);
    // Owners call it from the table's scroll callback.
    void refresh();

    float getBarLength() const { return barLength; }
    float getBarY() const { return barY; }

    int kind = 1;
    float barLength = 0;
    float viewLength = 0;
    float contentLength = 0;
    float sizedContentLength = 0;
    ListLayer* table = nullptr;
    engine::ui::Scale9Sprite* bar = nullptr;
    engine::ui::Scale9Sprite* track = nullptr;
    engine::SpriteFrame* barFrame = nullptr;
    bool shown = false;

    ScrollBarView(const ScrollBarView&) = delete;
    ScrollBarView& operator=(const ScrollBarView&) = delete;

protected:
    ScrollBarView() = default;
    ~ScrollBarView() override = default;

    void initVertical();
    void updateBarLength();
    void updateBarPosition(float offsetY);
    // Shown exactly when the content is longer than the view.
    void updateShown();

    float barY = 0;
};

// ScrollBarView: a slim bar beside a list or a scrolling page showing where the visible part lies
// in the whole. Kind 1 lies half transparent over the right edge, kind 2 in a track right of it.
// Horizontal kinds (3 and 4) are not built. Main thread only.
#pragma once

#include "engine/scene/CCNode.h"

namespace engine {
class SpriteFrame;
namespace ui {
class Scale9Sprite;
}
} // namespace engine
namespace engine::extension {
class ScrollView;
}

class ScrollBarView : public engine::Node {
public:
    // Null (with a log line) for a horizontal kind or when the node cannot be made. The bar is
    // added to the table's parent (z-order 1000, tag 1000).
    static ScrollBarView* create(engine::extension::ScrollView* table, int kind);

    [[nodiscard]] bool initWithTableView(engine::extension::ScrollView* table, int kind);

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
    engine::extension::ScrollView* table = nullptr;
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

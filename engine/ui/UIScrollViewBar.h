#pragma once
// engine::ui::ScrollViewBar: the thin bar with round ends that a widget scroll view shows along
// its right (vertical) or bottom (horizontal) edge. Its length is the visible fraction of the
// content, its place how far the content has scrolled; it shrinks while the content is pulled
// past an edge and fades out a moment after scrolling stops.
// Thread note: main thread only.
#include "engine/scene/CCProtectedNode.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class ScrollView;

class ScrollViewBar : public ProtectedNode {
public:
    // The bar's direction: VERTICAL (1) or HORIZONTAL (2), as the scroll view's.
    static ScrollViewBar* create(ScrollView* parent, int direction);
    ScrollViewBar(ScrollView* parent, int direction);
    ~ScrollViewBar() override = default;
    ScrollViewBar(const ScrollViewBar&) = delete;
    ScrollViewBar& operator=(const ScrollViewBar&) = delete;

    void setPositionFromCorner(const Vec2& positionFromCorner);
    Vec2 getPositionFromCorner() const;
    void setWidth(float width);
    float getWidth() const;
    void setAutoHideEnabled(bool autoHideEnabled);
    bool isAutoHideEnabled() const { return _autoHideEnabled; }
    void setAutoHideTime(float autoHideTime) { _autoHideTime = autoHideTime; }
    float getAutoHideTime() const { return _autoHideTime; }

    virtual void onScrolled(const Vec2& outOfBoundary);
    void onTouchBegan();
    void onTouchEnded();

    void setOpacity(uint8_t opacity) override { _opacity = opacity; }
    uint8_t getOpacity() const override { return _opacity; }
    void onEnter() override;
    void update(float deltaTime) override;
    bool init() override;

    // The bar's length along its direction, as last laid out.
    float getLength() const { return _length; }

private:
    void updateLength(float length);
    void processAutoHide(float deltaTime);

    ScrollView* _parentScroll;
    int _direction;
    Sprite* _upperHalfCircle = nullptr;
    Sprite* _lowerHalfCircle = nullptr;
    Sprite* _body = nullptr;
    uint8_t _opacity = 102;
    float _marginFromBoundary = 20.0f;
    float _marginForLength = 20.0f;
    bool _touching = false;
    bool _autoHideEnabled = true;
    float _autoHideTime = 0.2f;
    float _autoHideRemainingTime = 0.0f;
    float _length = 0.0f;
};

} // namespace engine::ui

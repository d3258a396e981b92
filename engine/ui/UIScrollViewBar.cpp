// The scroll view's bar: layout from the scroll position, and fading.
#include "engine/ui/UIScrollViewBar.h"

#include "engine/scene/CCUtils.h"
#include "engine/scene/CCSprite.h"
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine::ui {

namespace {

// The upper half of a white disc, 12 x 6, flat side down; and a 12 x 1 white body.
const char* const kHalfCircleImage
    = "iVBORw0KGgoAAAANSUhEUgAAAAwAAAAGCAMAAADAMI+zAAAAJ1BMVEX//////////////////////////////////////////////"
      "/////9Ruv0SAAAADXRSTlMABgcbbW7Hz9Dz+Pn/O8Q6KwAAADFJREFUeNpFyFkOACAIA9Eimyj3P6/EGHlfnQIgtQhTQmHPy7n+tzPng"
      "OQnsA7D7lgHUzACinZOZLoAAAAASUVORK5CYII=";
const char* const kBodyImage = "iVBORw0KGgoAAAANSUhEUgAAAAwAAAABCAMAAADdNb8LAAAAA1BMVEX///+nxBvIAAAAAXRSTlP/beQ36wAAAAt"
                               "JREFUeNpjYEACAAANAAGj4vgZAAAAAElFTkSuQmCC";
const Color3B kDefaultColor(52, 65, 87);

// Has to equal ScrollView::Direction::VERTICAL. Every comparison in this class is against this
// value, so anything else is laid out as horizontal.
constexpr int kVertical = 1;

} // namespace

ScrollViewBar::ScrollViewBar(ScrollView* parent, int direction)
    : _parentScroll(parent)
    , _direction(direction)
{
    // The visible parts are child sprites. Without cascading, the colour and the fading opacity
    // set on this node would not reach them.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

// Returns null when allocation or init fails; deleting a null pointer does nothing, so both
// failures share one path. On success the bar is autoreleased, and the caller must retain it or
// add it to a parent before the pool drains.
ScrollViewBar* ScrollViewBar::create(ScrollView* parent, int direction)
{
    auto* bar = new (std::nothrow) ScrollViewBar(parent, direction);
    if (bar != nullptr && bar->init()) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

bool ScrollViewBar::init()
{
    if (!ProtectedNode::init())
        return false;
    _upperHalfCircle = utils::createSpriteFromBase64Cached(kHalfCircleImage, "/__halfCircleImage");
    _body = utils::createSpriteFromBase64Cached(kBodyImage, "/__bodyImage");
    if (_upperHalfCircle == nullptr || _body == nullptr)
        return false;
    _upperHalfCircle->setAnchorPoint(Vec2(0.5f, 0.0f));
    addProtectedChild(_upperHalfCircle);

    // Reuses the texture, rectangle and rotation flag of the upper half, so no second image is
    // decoded.
    _lowerHalfCircle = Sprite::createWithTexture(
        _upperHalfCircle->getTexture(), _upperHalfCircle->getTextureRect(), _upperHalfCircle->isTextureRectRotated());
    // Mirrors the half disc. Anchored at its flat side, it hangs below the body's lower end while
    // the upper one sits on top, so the drawn bar exceeds its nominal length by one half disc at
    // each end.
    _lowerHalfCircle->setScaleY(-1.0f);
    _lowerHalfCircle->setAnchorPoint(Vec2(0.5f, 0.0f));
    addProtectedChild(_lowerHalfCircle);

    _body->setAnchorPoint(Vec2(0.5f, 0.0f));
    addProtectedChild(_body);

    setColor(kDefaultColor);
    // Gives the bar a first layout, but with auto-hide on it also shows the bar and starts the
    // timer. The next two lines undo that, so they have to come after it.
    onScrolled(Vec2::ZERO);
    // Names the base class on purpose: the bar's own setOpacity merely stores the full opacity
    // that the fade scales from, and leaves the screen as it is.
    ProtectedNode::setOpacity(0);
    _autoHideRemainingTime = 0.0f;
    // The parts are built upright. A quarter turn lays them along the x axis, so length can stay a
    // y scale for both directions.
    if (_direction != kVertical)
        setRotation(90.0f);
    return true;
}

// Maps the corner offset to margins by direction. For a vertical bar, (20, 10) means 20 in from
// the right edge and 10 kept free at both ends. The bar moves at the next onScrolled, as nothing
// is laid out here.
void ScrollViewBar::setPositionFromCorner(const Vec2& positionFromCorner)
{
    if (_direction == kVertical) {
        _marginForLength = positionFromCorner.y;
        _marginFromBoundary = positionFromCorner.x;
    } else {
        _marginForLength = positionFromCorner.x;
        _marginFromBoundary = positionFromCorner.y;
    }
}

Vec2 ScrollViewBar::getPositionFromCorner() const
{
    if (_direction == kVertical)
        return Vec2(_marginFromBoundary, _marginForLength);
    return Vec2(_marginForLength, _marginFromBoundary);
}

// Scales relative to the image: a width of 6 on the 12 wide body gives 0.5. The body is scaled in
// x alone, because its y scale carries the length.
void ScrollViewBar::setWidth(float width)
{
    const float scale = width / _body->getContentSize().width;
    _body->setScaleX(scale);
    _upperHalfCircle->setScale(scale);
    // The negative scale keeps the lower half upside down. It mirrors x as well, which does not
    // show on a symmetric half disc.
    _lowerHalfCircle->setScale(-scale);
}

float ScrollViewBar::getWidth() const
{
    return _body->getBoundingBox().size.width;
}

void ScrollViewBar::setAutoHideEnabled(bool autoHideEnabled)
{
    _autoHideEnabled = autoHideEnabled;
    if (!_autoHideEnabled && !_touching && _autoHideRemainingTime <= 0.0f)
        ProtectedNode::setOpacity(_opacity);
    else
        ProtectedNode::setOpacity(0);
}

void ScrollViewBar::onEnter()
{
    ProtectedNode::onEnter();
    // The fade advances in update, which the scheduler does not call without this.
    scheduleUpdate();
}

void ScrollViewBar::update(float deltaTime)
{
    processAutoHide(deltaTime);
}

void ScrollViewBar::processAutoHide(float deltaTime)
{
    // A fade time of 0 hides the bar at the first frame without a finger on the view.
    if (_autoHideEnabled && !_touching && _autoHideTime <= 0.0f) {
        _autoHideRemainingTime = 0.0f;
        ProtectedNode::setOpacity(0);
        return;
    }
    // A finger on the view freezes the countdown, so the bar does not fade during a drag.
    if (!_autoHideEnabled || _autoHideRemainingTime <= 0.0f || _touching)
        return;
    _autoHideRemainingTime -= deltaTime;
    // Fading spans the whole hide time. With a time of 0.2, an opacity of 102 and 0.1 left, the
    // ratio is 0.5 and the bar is drawn at 51. The test fails just when the hide time was
    // shortened during a countdown; the bar then waits at its current opacity.
    if (_autoHideRemainingTime <= _autoHideTime) {
        // Without this clamp a long last frame would make the ratio negative, and converting a
        // negative float to uint8_t is undefined.
        _autoHideRemainingTime = std::max(0.0f, _autoHideRemainingTime);
        const float ratio = _autoHideRemainingTime / _autoHideTime;
        ProtectedNode::setOpacity(static_cast<uint8_t>(ratio * static_cast<float>(_opacity)));
    }
}

void ScrollViewBar::onTouchBegan()
{
    if (!_autoHideEnabled)
        return;
    _touching = true;
}

void ScrollViewBar::onTouchEnded()
{
    if (!_autoHideEnabled)
        return;
    _touching = false;
    // Nothing left on the timer means the bar is already hidden, so a tap that scrolled nothing
    // does not bring it back. Otherwise the fade starts over from the release.
    if (_autoHideRemainingTime <= 0.0f)
        return;
    _autoHideRemainingTime = _autoHideTime;
}

// Stretches the body from its lower end and moves the upper half disc to the new top; the lower
// one stays put.
void ScrollViewBar::updateLength(float length)
{
    _length = length;
    const float ratio = length / _body->getTextureRect().size.height;
    _body->setScaleY(ratio);
    _upperHalfCircle->setPositionY(_body->getPositionY() + length);
}

// Works out length and place along one axis. With content 1000, view 200 and margin 20, the length
// is 200 / 1000 * 160 = 32. With the container at -400, the ratio is 400 / 800 = 0.5, so the bar
// starts at (200 - 32 - 40) * 0.5 + 20 = 84.
void ScrollViewBar::onScrolled(const Vec2& outOfBoundary)
{
    if (_autoHideEnabled) {
        _autoHideRemainingTime = _autoHideTime;
        ProtectedNode::setOpacity(_opacity);
    }
    Layout* inner = _parentScroll->getInnerContainer();
    float innerContainerMeasure = 0.0f;
    float scrollViewMeasure = 0.0f;
    float outOfBoundaryValue = 0.0f;
    float innerContainerPosition = 0.0f;
    if (_direction == kVertical) {
        innerContainerMeasure = inner->getContentSize().height;
        scrollViewMeasure = _parentScroll->getContentSize().height;
        outOfBoundaryValue = outOfBoundary.y;
        innerContainerPosition = -inner->getPositionY();
    } else {
        innerContainerMeasure = inner->getContentSize().width;
        scrollViewMeasure = _parentScroll->getContentSize().width;
        outOfBoundaryValue = outOfBoundary.x;
        innerContainerPosition = -inner->getPositionX();
    }

    // Each unit pulled past an edge counts as 20 units of extra content, so the bar shrinks
    // visibly: in the example above, a pull of 50 doubles 1000 to 2000 and halves the length to
    // 16.
    float denominator = innerContainerMeasure;
    if (outOfBoundaryValue != 0.0f)
        denominator += std::fabs(outOfBoundaryValue) * 20.0f;
    const float length = denominator != 0.0f
        ? (scrollViewMeasure / denominator) * std::fabs(scrollViewMeasure - 2.0f * _marginForLength)
        : 0.0f;

    float positionDenominator = innerContainerMeasure - scrollViewMeasure;
    if (outOfBoundaryValue != 0.0f)
        positionDenominator += std::fabs(outOfBoundaryValue);
    float positionRatio = 0.0f;
    // Content as large as the view leaves nothing to scroll, and the ratio stays 0 instead of
    // dividing by zero. The clamp keeps the bar between its margins while the content is pulled
    // past an edge.
    if (positionDenominator != 0.0f)
        positionRatio = std::max(0.0f, std::min(1.0f, innerContainerPosition / positionDenominator));
    const float position = (scrollViewMeasure - length - 2.0f * _marginForLength) * positionRatio + _marginForLength;

    updateLength(length);
    if (_direction == kVertical)
        setPosition(Vec2(_parentScroll->getContentSize().width - _marginFromBoundary, position));
    else
        setPosition(Vec2(position, _marginFromBoundary));
}

} // namespace engine::ui

// The layout component and the layout pass that refreshes components down a tree.
#include "engine/ui/UILayoutComponent.h"

#include "engine/scene/CCNode.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <new>

namespace engine::ui {

namespace {

// One axis of the refresh; both axes share these rules, only their members differ.
// Edge values: 0 none, 1 low (left/bottom), 2 high (right/top), 3 center.
struct LayoutAxis {
    int edge;
    // With edge 0 a stretched size follows the parent by percentSizeValue; with edge 3 it fills
    // what the two margins leave.
    bool stretch;
    bool percentSize;
    bool percentPosition;
    // Both values are fractions of the parent, not hundredths: 0.25 in a parent of 200 gives 50.
    float percentSizeValue;
    float percentPositionValue;
    // Measured inward from the parent's low and high sides to the matching sides of the element,
    // whatever its anchor.
    float lowMargin;
    float highMargin;
};

// size and pos come in holding the current values and keep them wherever no case writes. pos is
// the anchor point, not the low side, so each margin case adds anchor * size and must settle size
// first.
void layoutAxis(const LayoutAxis& ax, bool percentOnly, float parentSize, float anchor, float& size, float& pos)
{
    switch (ax.edge) {
    case 0:
        // Stretch without an edge scales the size but holds the low margin fixed. In percent-only
        // mode it falls through to the branch below, where margins play no part.
        if (ax.stretch && !percentOnly) {
            size = parentSize * ax.percentSizeValue;
            pos = ax.lowMargin + anchor * size;
        } else {
            // Position and size are independent here: either flag may be on alone, and the other
            // value then stays as it came in.
            if (ax.percentPosition)
                pos = parentSize * ax.percentPositionValue;
            if (ax.percentSize)
                size = parentSize * ax.percentSizeValue;
        }
        break;
    case 1:
    case 2:
        // A pinned element is placed by its margins, which percent-only mode leaves out, so both
        // values pass through unchanged.
        if (percentOnly)
            break;
        if (ax.percentSize || ax.stretch)
            size = parentSize * ax.percentSizeValue;
        // With parent 200, size 50, anchor 0.5 and a margin of 10, the low edge gives 10 + 25 = 35
        // and the high edge gives 200 - (10 + 25) = 165, which puts the far side at 190.
        pos = ax.edge == 1 ? ax.lowMargin + anchor * size : parentSize - (ax.highMargin + (1.0f - anchor) * size);
        break;
    case 3:
        if (percentOnly)
            break;
        if (ax.stretch) {
            // Margins of 20 and 30 in a parent of 200 leave 150, and anchor 0.5 puts pos at 95.
            // The clamp keeps the size from going negative once the margins add up to more than
            // the parent.
            size = std::max(0.0f, parentSize - ax.lowMargin - ax.highMargin);
            pos = ax.lowMargin + anchor * size;
        } else {
            if (ax.percentSize)
                size = parentSize * ax.percentSizeValue;
            // The centre case follows the stored fraction rather than a fixed half, so an element
            // recorded at 0.25 stays at a quarter of the parent.
            pos = parentSize * ax.percentPositionValue;
        }
        break;
    default:
        break;
    }
}

} // namespace

LayoutComponent::LayoutComponent()
{
    // bindLayoutComponent finds an attached component by this name, so the two must use the same
    // key.
    _name = kName;
}

LayoutComponent* LayoutComponent::create()
{
    auto* component = new (std::nothrow) LayoutComponent();
    if (component != nullptr && component->init()) {
        // The caller gets an autoreleased object and must attach or retain it to keep it.
        component->autorelease();
        return component;
    }
    // Reached after a failed init or a failed allocation; deleting null does nothing.
    delete component;
    return nullptr;
}

bool LayoutComponent::init()
{
    return Component::init();
}

LayoutComponent* LayoutComponent::bindLayoutComponent(Node* node)
{
    if (node == nullptr)
        return nullptr;
    // Binding twice returns the component already attached, with its margins and flags intact.
    if (auto* existing = dynamic_cast<LayoutComponent*>(node->getComponent(kName)))
        return existing;
    LayoutComponent* component = create();
    if (component == nullptr)
        return nullptr;
    node->addComponent(component);
    return component;
}

// A non-null result also proves that _owner is set, which the callers rely on before they read the
// owner.
Node* LayoutComponent::getOwnerParent() const
{
    return _owner != nullptr ? _owner->getParent() : nullptr;
}

// Turns the current placement back into margins, the inverse of the pinned cases in layoutAxis.
// With parent 200, x 100, anchor 0.5 and width 50, the left margin is 75 and the right is 200 -
// 125 = 75. Without a parent the old margins stay.
void LayoutComponent::refreshHorizontalMargin()
{
    Node* parent = getOwnerParent();
    if (parent == nullptr)
        return;
    const Vec2& p = _owner->getPosition();
    const Vec2& a = _owner->getAnchorPoint();
    const Size& s = _owner->getContentSize();
    const Size& q = parent->getContentSize();
    _leftMargin = p.x - a.x * s.width;
    _rightMargin = q.width - (p.x + (1.0f - a.x) * s.width);
}

void LayoutComponent::refreshVerticalMargin()
{
    Node* parent = getOwnerParent();
    if (parent == nullptr)
        return;
    const Vec2& p = _owner->getPosition();
    const Vec2& a = _owner->getAnchorPoint();
    const Size& s = _owner->getContentSize();
    const Size& q = parent->getContentSize();
    _bottomMargin = p.y - a.y * s.height;
    _topMargin = q.height - (p.y + (1.0f - a.y) * s.height);
}

// ---------------------------------------------------------------------------------------------
// flags

void LayoutComponent::setUsingPercentContentSize(bool isUsed)
{
    _usingPercentWidth = _usingPercentHeight = isUsed;
}

void LayoutComponent::setPercentContentSize(const Vec2& percent)
{
    setPercentWidth(percent.x);
    setPercentHeight(percent.y);
}

// A percentage position and an edge exclude each other on an axis, so turning one on clears the
// other. Turning it off does not bring the former edge back, and the node does not move until a
// later refresh or setter.
void LayoutComponent::setPositionPercentXEnabled(bool enabled)
{
    _usingPositionPercentX = enabled;
    if (enabled)
        _horizontalEdge = HorizontalEdge::None;
}

void LayoutComponent::setPositionPercentYEnabled(bool enabled)
{
    _usingPositionPercentY = enabled;
    if (enabled)
        _verticalEdge = VerticalEdge::None;
}

void LayoutComponent::setHorizontalEdge(HorizontalEdge edge)
{
    _horizontalEdge = edge;
    if (edge != HorizontalEdge::None)
        _usingPositionPercentX = false;
}

void LayoutComponent::setVerticalEdge(VerticalEdge edge)
{
    _verticalEdge = edge;
    if (edge != VerticalEdge::None)
        _usingPositionPercentY = false;
}

// Percentage and stretch sizing are exclusive in the same way; this switches the mode and leaves
// the current size alone.
void LayoutComponent::setPercentWidthEnabled(bool enabled)
{
    _usingPercentWidth = enabled;
    if (enabled)
        _usingStretchWidth = false;
}

void LayoutComponent::setPercentHeightEnabled(bool enabled)
{
    _usingPercentHeight = enabled;
    if (enabled)
        _usingStretchHeight = false;
}

void LayoutComponent::setStretchWidthEnabled(bool enabled)
{
    _usingStretchWidth = enabled;
    if (enabled)
        _usingPercentWidth = false;
}

void LayoutComponent::setStretchHeightEnabled(bool enabled)
{
    _usingStretchHeight = enabled;
    if (enabled)
        _usingPercentHeight = false;
}

// ---------------------------------------------------------------------------------------------
// position

const Vec2& LayoutComponent::getAnchorPosition() const
{
    // Needs an owner, as do the position and size accessors below, which read _owner directly.
    return _owner->getAnchorPoint();
}

void LayoutComponent::setAnchorPosition(const Vec2& point)
{
    // Moving the anchor shifts the box, so the difference is added to the position to hold it
    // still. For an unscaled node 100 wide at x 50, going from anchor 0 to 0.5 moves the left side
    // from 50 to 0; the shift of 50 makes x 100 and the side is back at 50.
    const Rect before = _owner->getBoundingBox();
    _owner->setAnchorPoint(point);
    const Rect after = _owner->getBoundingBox();
    const Vec2 shift(before.origin.x - after.origin.x, before.origin.y - after.origin.y);
    setPosition(_owner->getPosition() + shift);
}

const Vec2& LayoutComponent::getPosition() const
{
    return _owner->getPosition();
}

void LayoutComponent::setPosition(const Vec2& position)
{
    Node* parent = getOwnerParent();
    if (parent == nullptr) {
        _owner->setPosition(position);
        return;
    }
    Vec2 p = position;
    const Size& q = parent->getContentSize();
    if (q.width != 0.0f) {
        // The fraction is recorded whatever the mode, so a later switch to percentage positioning
        // starts from the current place.
        _positionPercentX = p.x / q.width;
    } else {
        _positionPercentX = 0.0f;
        // No fraction can be taken of a zero width. An axis driven by the fraction goes to 0, as a
        // refresh would place it; otherwise the requested x stands.
        if (_usingPositionPercentX || _horizontalEdge == HorizontalEdge::Center)
            p.x = 0.0f;
    }
    if (q.height != 0.0f) {
        _positionPercentY = p.y / q.height;
    } else {
        _positionPercentY = 0.0f;
        if (_usingPositionPercentY || _verticalEdge == VerticalEdge::Center)
            p.y = 0.0f;
    }
    _owner->setPosition(p);
    // Margins are read back from the owner, so this has to follow setPosition.
    refreshHorizontalMargin();
    refreshVerticalMargin();
}

void LayoutComponent::setPositionPercentX(float percent)
{
    _positionPercentX = percent;
    Node* parent = getOwnerParent();
    // The fraction is stored in any case but moves the node only in the modes where a refresh
    // would use it.
    if ((_usingPositionPercentX || _horizontalEdge == HorizontalEdge::Center) && parent != nullptr) {
        _owner->setPositionX(parent->getContentSize().width * _positionPercentX);
        refreshHorizontalMargin();
    }
}

void LayoutComponent::setPositionPercentY(float percent)
{
    _positionPercentY = percent;
    Node* parent = getOwnerParent();
    if ((_usingPositionPercentY || _verticalEdge == VerticalEdge::Center) && parent != nullptr) {
        _owner->setPositionY(parent->getContentSize().height * _positionPercentY);
        refreshVerticalMargin();
    }
}

// ---------------------------------------------------------------------------------------------
// size

const Size& LayoutComponent::getSize() const
{
    return _owner->getContentSize();
}

void LayoutComponent::setSize(const Size& size)
{
    Node* parent = getOwnerParent();
    if (parent == nullptr) {
        _owner->setContentSize(size);
        return;
    }
    Size s = size;
    const Size& q = parent->getContentSize();
    if (q.width != 0.0f) {
        _percentWidth = s.width / q.width;
    } else {
        _percentWidth = 0.0f;
        // Stretch counts here except with the centre edge, because there the width comes from the
        // margins and not from the fraction.
        if (_usingPercentWidth || (_horizontalEdge != HorizontalEdge::Center && _usingStretchWidth))
            s.width = 0.0f;
    }
    if (q.height != 0.0f) {
        _percentHeight = s.height / q.height;
    } else {
        _percentHeight = 0.0f;
        if (_usingPercentHeight || (_verticalEdge != VerticalEdge::Center && _usingStretchHeight))
            s.height = 0.0f;
    }
    _owner->setContentSize(s);
    // A new size moves the sides around the anchor even though the position is unchanged, so both
    // pairs of margins are taken again.
    refreshHorizontalMargin();
    refreshVerticalMargin();
}

float LayoutComponent::getSizeWidth() const
{
    return _owner->getContentSize().width;
}

void LayoutComponent::setSizeWidth(float width)
{
    // Starts from the whole current size so that the height is handed back untouched.
    Size s = _owner->getContentSize();
    s.width = width;
    if (Node* parent = getOwnerParent()) {
        const float q = parent->getContentSize().width;
        if (q != 0.0f) {
            _percentWidth = width / q;
        } else {
            _percentWidth = 0.0f;
            if (_usingPercentWidth)
                s.width = 0.0f;
        }
        _owner->setContentSize(s);
        refreshHorizontalMargin();
    } else {
        _owner->setContentSize(s);
    }
}

float LayoutComponent::getSizeHeight() const
{
    return _owner->getContentSize().height;
}

void LayoutComponent::setSizeHeight(float height)
{
    Size s = _owner->getContentSize();
    s.height = height;
    if (Node* parent = getOwnerParent()) {
        const float q = parent->getContentSize().height;
        if (q != 0.0f) {
            _percentHeight = height / q;
        } else {
            _percentHeight = 0.0f;
            if (_usingPercentHeight)
                s.height = 0.0f;
        }
        _owner->setContentSize(s);
        refreshVerticalMargin();
    } else {
        _owner->setContentSize(s);
    }
}

void LayoutComponent::setPercentWidth(float percent)
{
    _percentWidth = percent;
    Node* parent = getOwnerParent();
    if (_usingPercentWidth && parent != nullptr) {
        Size s = _owner->getContentSize();
        s.width = parent->getContentSize().width * _percentWidth;
        _owner->setContentSize(s);
        refreshHorizontalMargin();
    }
}

void LayoutComponent::setPercentHeight(float percent)
{
    _percentHeight = percent;
    Node* parent = getOwnerParent();
    if (_usingPercentHeight && parent != nullptr) {
        Size s = _owner->getContentSize();
        s.height = parent->getContentSize().height * _percentHeight;
        _owner->setContentSize(s);
        refreshVerticalMargin();
    }
}

// ---------------------------------------------------------------------------------------------
// refresh

void LayoutComponent::refreshLayout()
{
    if (!_active)
        return;
    Node* parent = getOwnerParent();
    if (parent == nullptr)
        return;

    // Worked on as copies, so the owner is written once, after both axes are settled.
    const Size q = parent->getContentSize();
    const Vec2 a = _owner->getAnchorPoint();
    Size s = _owner->getContentSize();
    Vec2 p = _owner->getPosition();

    // The values are matched to LayoutAxis by position, so its field order must not change alone.
    // The cast also needs the edge enumerators to keep the numbering 0 to 3 that layoutAxis
    // switches on.
    const LayoutAxis h{static_cast<int>(_horizontalEdge), _usingStretchWidth, _usingPercentWidth,
                       _usingPositionPercentX, _percentWidth, _positionPercentX, _leftMargin, _rightMargin};
    const LayoutAxis v{static_cast<int>(_verticalEdge), _usingStretchHeight, _usingPercentHeight,
                       _usingPositionPercentY, _percentHeight, _positionPercentY, _bottomMargin, _topMargin};
    layoutAxis(h, _percentOnly, q.width, a.x, s.width, p.x);
    layoutAxis(v, _percentOnly, q.height, a.y, s.height, p.y);

    // Written straight to the owner, bypassing this class's setters, so the stored margins and
    // fractions stay as they were and repeated refreshes do not drift.
    _owner->setPosition(p);
    _owner->setContentSize(s);
    // Comes last because elements below measure themselves against the owner's new size.
    WidgetUtils::doLayout(_owner);
}

} // namespace engine::ui

// The layout component and the layout pass that refreshes components down a tree.
#include "engine/ui/UILayoutComponent.h"

#include "engine/scene/CCNode.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <new>

namespace engine::ui {

LayoutComponent::LayoutComponent()
{
    _name = kName;
}

LayoutComponent* LayoutComponent::create()
{
    auto* component = new (std::nothrow) LayoutComponent();
    if (component != nullptr && component->init()) {
        component->autorelease();
        return component;
    }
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
    if (auto* existing = dynamic_cast<LayoutComponent*>(node->getComponent(kName)))
        return existing;
    LayoutComponent* component = create();
    if (component == nullptr)
        return nullptr;
    node->addComponent(component);
    return component;
}

Node* LayoutComponent::getOwnerParent() const
{
    return _owner != nullptr ? _owner->getParent() : nullptr;
}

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
    return _owner->getAnchorPoint();
}

void LayoutComponent::setAnchorPosition(const Vec2& point)
{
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
        _positionPercentX = p.x / q.width;
    } else {
        _positionPercentX = 0.0f;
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
    refreshHorizontalMargin();
    refreshVerticalMargin();
}

void LayoutComponent::setPositionPercentX(float percent)
{
    _positionPercentX = percent;
    Node* parent = getOwnerParent();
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
    refreshHorizontalMargin();
    refreshVerticalMargin();
}

float LayoutComponent::getSizeWidth() const
{
    return _owner->getContentSize().width;
}

void LayoutComponent::setSizeWidth(float width)
{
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

    const Size q = parent->getContentSize();
    const Vec2 a = _owner->getAnchorPoint();
    Size s = _owner->getContentSize();
    Vec2 p = _owner->getPosition();

    switch (_horizontalEdge) {
    case HorizontalEdge::None:
        if (_usingStretchWidth && !_percentOnly) {
            s.width = q.width * _percentWidth;
            p.x = _leftMargin + a.x * s.width;
        } else {
            if (_usingPositionPercentX)
                p.x = q.width * _positionPercentX;
            if (_usingPercentWidth)
                s.width = q.width * _percentWidth;
        }
        break;
    case HorizontalEdge::Left:
        if (_percentOnly)
            break;
        if (_usingPercentWidth || _usingStretchWidth)
            s.width = q.width * _percentWidth;
        p.x = _leftMargin + a.x * s.width;
        break;
    case HorizontalEdge::Right:
        if (_percentOnly)
            break;
        if (_usingPercentWidth || _usingStretchWidth)
            s.width = q.width * _percentWidth;
        p.x = q.width - (_rightMargin + (1.0f - a.x) * s.width);
        break;
    case HorizontalEdge::Center:
        if (_percentOnly)
            break;
        if (_usingStretchWidth) {
            s.width = std::max(0.0f, q.width - _leftMargin - _rightMargin);
            p.x = _leftMargin + a.x * s.width;
        } else {
            if (_usingPercentWidth)
                s.width = q.width * _percentWidth;
            p.x = q.width * _positionPercentX;
        }
        break;
    }

    switch (_verticalEdge) {
    case VerticalEdge::None:
        if (_usingStretchHeight && !_percentOnly) {
            s.height = q.height * _percentHeight;
            p.y = _bottomMargin + a.y * s.height;
        } else {
            if (_usingPositionPercentY)
                p.y = q.height * _positionPercentY;
            if (_usingPercentHeight)
                s.height = q.height * _percentHeight;
        }
        break;
    case VerticalEdge::Bottom:
        if (_percentOnly)
            break;
        if (_usingPercentHeight || _usingStretchHeight)
            s.height = q.height * _percentHeight;
        p.y = _bottomMargin + a.y * s.height;
        break;
    case VerticalEdge::Top:
        if (_percentOnly)
            break;
        if (_usingPercentHeight || _usingStretchHeight)
            s.height = q.height * _percentHeight;
        p.y = q.height - (_topMargin + (1.0f - a.y) * s.height);
        break;
    case VerticalEdge::Center:
        if (_percentOnly)
            break;
        if (_usingStretchHeight) {
            s.height = std::max(0.0f, q.height - _topMargin - _bottomMargin);
            p.y = _bottomMargin + a.y * s.height;
        } else {
            if (_usingPercentHeight)
                s.height = q.height * _percentHeight;
            p.y = q.height * _positionPercentY;
        }
        break;
    }

    _owner->setPosition(p);
    _owner->setContentSize(s);
    WidgetUtils::doLayout(_owner);
}

} // namespace engine::ui

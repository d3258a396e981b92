#include "game/ui/ScreenUtil.h"

#include "engine/director/CCDirector.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCNode.h"

namespace {

constexpr float kDesignWidth = 750.0f;
constexpr float kDesignHeight = 1334.0f;

// The game's own design size, not the view's: a policy that widens the view's design area to
// fill the screen must not move the screen rectangle, which is measured against 750 x 1334.
constexpr engine::Size kDesignSize(kDesignWidth, kDesignHeight);

// Halving and adding an origin in double, narrowed once, as the layouts were measured that way.
float halfPlus(float origin, float extent)
{
    return static_cast<float>(static_cast<double>(origin) + static_cast<double>(extent) / 2.0);
}

} // namespace

engine::Size getScaledFrameSize()
{
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size design = kDesignSize;
    if (view == nullptr)
        return design;
    const engine::Size& frame = view->getFrameSize();
    // No view yet (or a zero-wide one): nothing to fit, the design area is the screen.
    if (frame.width <= 0.0f)
        return design;
    const float factor = design.width / frame.width;
    return engine::Size(frame.width * factor, frame.height * factor);
}

engine::Rect getScreenRect()
{
    const engine::Size design = kDesignSize;
    const engine::Size screen = getScaledFrameSize();
    const float x = (design.width - screen.width) / 2.0f;
    const float y = (design.height - screen.height) / 2.0f;
    return engine::Rect(x, y, screen.width, screen.height);
}

void setPositionToScreenBottom(engine::Node* node, int offsetX, int offsetY)
{
    if (node == nullptr)
        return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float x = static_cast<float>(static_cast<double>(visible.width) / 2.0 + offsetX);
    const float y = getScreenRect().origin.y + static_cast<float>(offsetY);
    node->setPosition(x, y);
}

void setPositionToScreenBottomCenter(engine::Node* node)
{
    if (node == nullptr)
        return;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    node->setPosition(halfPlus(origin.x, visible.width), origin.y);
}

void setPositionToTopEdge(engine::Node* node)
{
    if (node == nullptr)
        return;
    node->setPosition(0.0f, kDesignHeight / 2.0f);
}

engine::Node* setPositionToScreenCenter(engine::Node* node)
{
    if (node == nullptr)
        return nullptr;
    node->setPosition(getScreenCenterPoint());
    return node;
}

engine::Vec2 getScreenCenterPoint()
{
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    return engine::Vec2(halfPlus(origin.x, visible.width), halfPlus(origin.y, visible.height));
}

float getScreenCenterX()
{
    return getScreenCenterPoint().x;
}

float getScreenCenterY()
{
    return getScreenCenterPoint().y;
}

float getOffscreenBottomY()
{
    return -kDesignHeight / 2.0f;
}

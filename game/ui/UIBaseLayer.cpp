#include "game/ui/UIBaseLayer.h"

#include "anim/Player.h"
#include "engine/core/CCEventListener.h"
#include "engine/director/CCEventDispatcher.h"

engine::Size partAreaSize(anim::Player* player, const std::string& partName)
{
    anim::PartStateInfo state;
    if (player == nullptr || !player->getPartState(state, partName))
        return engine::Size(500.0f, 500.0f);
    return engine::Size(state.scaledSizeX, state.scaledSizeY);
}

UIBaseLayer::~UIBaseLayer()
{
    player = nullptr;
}

bool UIBaseLayer::init()
{
    const bool result = engine::Layer::init();
    if (!result)
        return false;
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan
        = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    touchListener->onTouchCancelled
        = [this](engine::Touch* touch, engine::Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addListenerForNode(touchListener, this);
    return result;
}

bool UIBaseLayer::onTouchBegan(engine::Touch*, engine::Event*)
{
    return true;
}

engine::Size UIBaseLayer::getScrollAreaSize(anim::Player* scrollPlayer)
{
    return partAreaSize(scrollPlayer, "scroll_area");
}

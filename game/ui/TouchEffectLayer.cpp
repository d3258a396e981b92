/*
 * Runs a ring of five hidden effect players behind one touch listener. A touch is converted to
 * this layer's coordinates and played on the player at the ring's index, which then moves on; the
 * end callback hides that player again. The setters only change the listener, so effects already
 * running play to their end.
 */
#include "game/ui/TouchEffectLayer.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/ui/UiFrameRoles.h"

TouchEffectLayer* TouchEffectLayer::create()
{
    auto* layer = new TouchEffectLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool TouchEffectLayer::init()
{
    if (!Layer::init())
        return false;
    // Kept with its textures across every texture-cache clear; loaded here when nobody keeps
    // projects (tests, tools).
    uirole::keptProjects().addKeepAbp("ui/ui_tap_effect.abp", true);
    anim::ResourceManager* resources = anim::ResourceManager::getInstance();
    if (resources->getData("ui_tap_effect") == nullptr)
        resources->addData("ui/ui_tap_effect.abp");
    for (anim::Player*& player : _players) {
        player = anim::Player::create();
        if (!player)
            return false;
        player->setData("ui_tap_effect");
        player->setVisible(false);
        // The callback receives the player that ended, so one handler serves all five.
        player->setPlayEndCallback([this](anim::Player* ended) { onEffectEnd(ended); });
        addChild(player);
    }
    _nextIndex = 0;

    _listener = engine::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(false);
    _listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        playAt(convertToNodeSpace(touch->getLocation()));
        return true;
    };
    // Swallowing only while it lets no touch through.
    _listener->claimsTouchAt = [](const engine::Vec2&) { return true; };
    // This extra reference keeps the pointer valid for the setters and the destructor, whatever
    // the dispatcher does with its own; the destructor gives it back.
    _listener->retain();
    getEventDispatcher()->addListenerForNode(_listener, this);
    return true;
}

TouchEffectLayer::~TouchEffectLayer()
{
    // Still null when init failed before making the listener and create deletes the half-built
    // layer.
    if (_listener) {
        if (getEventDispatcher())
            getEventDispatcher()->removeEventListener(_listener);
        _listener->release();
    }
}

void TouchEffectLayer::setEffectEnabled(bool enabled)
{
    if (_listener)
        _listener->setEnabled(enabled);
}

void TouchEffectLayer::setTouchThrough(bool through)
{
    if (_listener)
        _listener->setSwallowTouches(!through);
}

void TouchEffectLayer::playAt(const engine::Vec2& location)
{
    anim::Player* player = _players[static_cast<size_t>(_nextIndex)];
    player->restartEffects();
    player->setPosition(location);
    player->setVisible(true);
    player->play("eff_tap_clover/clover", 1, 0);
    // Runs 0, 1, 2, 3, 4 and back to 0, so the next player is the one started longest ago.
    _nextIndex = (_nextIndex + 1) % kEffectCount;
}

void TouchEffectLayer::onEffectEnd(anim::Player* player)
{
    player->setVisible(false);
}

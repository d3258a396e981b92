// Grid-based scene transitions.
#include "engine/scene/CCTransitionGrid.h"

#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionGrid.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionTiledGrid.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCNodeGrid.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {

template <class T> T* makeGridTransition(float t, Scene* scene)
{
    T* transition = new (std::nothrow) T();
    if (transition == nullptr)
        return nullptr;
    if (!transition->initWithDuration(t, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

// Twelve rows and as many columns as the window's aspect gives, at least one.
Size tileGrid()
{
    const Size s = Director::getInstance()->getWinSize();
    const float aspect = s.height > 0 ? s.width / s.height : 1.0f;
    const int x = std::max(1, static_cast<int>(aspect * 12));
    return Size(static_cast<float>(x), 12);
}

NodeGrid* makeProxy()
{
    NodeGrid* proxy = NodeGrid::create();
    if (proxy != nullptr)
        proxy->retain();
    return proxy;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TurnOffTiles

TransitionTurnOffTiles* TransitionTurnOffTiles::create(float t, Scene* scene)
{
    return makeGridTransition<TransitionTurnOffTiles>(t, scene);
}

TransitionTurnOffTiles::TransitionTurnOffTiles()
    : _outSceneProxy(makeProxy())
{
}

TransitionTurnOffTiles::~TransitionTurnOffTiles()
{
    if (_outSceneProxy != nullptr)
        _outSceneProxy->release();
}

void TransitionTurnOffTiles::sceneOrder()
{
    _isInSceneOnTop = false;
}

ActionInterval* TransitionTurnOffTiles::easeActionWithAction(ActionInterval* action)
{
    return action;
}

void TransitionTurnOffTiles::onEnter()
{
    TransitionScene::onEnter();
    if (_outSceneProxy == nullptr) {
        finish();
        return;
    }
    _outSceneProxy->setTarget(_outScene);
    _outSceneProxy->onEnter();
    TurnOffTiles* toff = TurnOffTiles::create(_duration, tileGrid());
    if (toff == nullptr) {
        finish();
        return;
    }
    _outSceneProxy->runAction(Sequence::create(
        easeActionWithAction(toff), CallFunc::create([this] { finish(); }), StopGrid::create(), nullptr));
}

void TransitionTurnOffTiles::onExit()
{
    if (_outSceneProxy != nullptr) {
        _outSceneProxy->setTarget(nullptr);
        _outSceneProxy->onExit();
    }
    TransitionScene::onExit();
}

void TransitionTurnOffTiles::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Scene::draw(renderer, transform, flags);
    if (_outSceneProxy == nullptr) {
        _inScene->visit(renderer, transform, flags);
    } else if (_isInSceneOnTop) {
        _outSceneProxy->visit(renderer, transform, flags);
        _inScene->visit(renderer, transform, flags);
    } else {
        _inScene->visit(renderer, transform, flags);
        _outSceneProxy->visit(renderer, transform, flags);
    }
}

// ---------------------------------------------------------------------------------------------------
// SplitCols, SplitRows

TransitionSplitCols* TransitionSplitCols::create(float t, Scene* scene)
{
    return makeGridTransition<TransitionSplitCols>(t, scene);
}

TransitionSplitCols::TransitionSplitCols()
    : _gridProxy(makeProxy())
{
}

TransitionSplitCols::~TransitionSplitCols()
{
    if (_gridProxy != nullptr)
        _gridProxy->release();
}

ActionInterval* TransitionSplitCols::action()
{
    return SplitCols::create(_duration / 2.0f, 3);
}

ActionInterval* TransitionSplitCols::easeActionWithAction(ActionInterval* action)
{
    return EaseInOut::create(action, 3.0f);
}

void TransitionSplitCols::switchTargetToInscene()
{
    _gridProxy->setTarget(_inScene);
}

void TransitionSplitCols::onEnter()
{
    TransitionScene::onEnter();
    if (_gridProxy == nullptr) {
        finish();
        return;
    }
    _gridProxy->setTarget(_outScene);
    _gridProxy->onEnter();
    ActionInterval* split = action();
    if (split == nullptr) {
        finish();
        return;
    }
    ActionInterval* seq
        = Sequence::create(split, CallFunc::create([this] { switchTargetToInscene(); }), split->reverse(), nullptr);
    _gridProxy->runAction(Sequence::create(
        easeActionWithAction(seq), CallFunc::create([this] { finish(); }), StopGrid::create(), nullptr));
}

void TransitionSplitCols::onExit()
{
    if (_gridProxy != nullptr) {
        _gridProxy->setTarget(nullptr);
        _gridProxy->onExit();
    }
    TransitionScene::onExit();
}

void TransitionSplitCols::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Scene::draw(renderer, transform, flags);
    if (_gridProxy != nullptr)
        _gridProxy->visit(renderer, transform, flags);
}

TransitionSplitRows* TransitionSplitRows::create(float t, Scene* scene)
{
    return makeGridTransition<TransitionSplitRows>(t, scene);
}

ActionInterval* TransitionSplitRows::action()
{
    return SplitRows::create(_duration / 2.0f, 3);
}

// ---------------------------------------------------------------------------------------------------
// Fade family

TransitionFadeTR* TransitionFadeTR::create(float t, Scene* scene)
{
    return makeGridTransition<TransitionFadeTR>(t, scene);
}

TransitionFadeTR::TransitionFadeTR()
    : _outSceneProxy(makeProxy())
{
}

TransitionFadeTR::~TransitionFadeTR()
{
    if (_outSceneProxy != nullptr)
        _outSceneProxy->release();
}

void TransitionFadeTR::sceneOrder()
{
    _isInSceneOnTop = false;
}

ActionInterval* TransitionFadeTR::actionWithSize(const Size& size)
{
    return FadeOutTRTiles::create(_duration, size);
}

ActionInterval* TransitionFadeTR::easeActionWithAction(ActionInterval* action)
{
    return action;
}

void TransitionFadeTR::onEnter()
{
    TransitionScene::onEnter();
    if (_outSceneProxy == nullptr) {
        finish();
        return;
    }
    _outSceneProxy->setTarget(_outScene);
    _outSceneProxy->onEnter();
    ActionInterval* action = actionWithSize(tileGrid());
    if (action == nullptr) {
        finish();
        return;
    }
    _outSceneProxy->runAction(Sequence::create(
        easeActionWithAction(action), CallFunc::create([this] { finish(); }), StopGrid::create(), nullptr));
}

void TransitionFadeTR::onExit()
{
    if (_outSceneProxy != nullptr) {
        _outSceneProxy->setTarget(nullptr);
        _outSceneProxy->onExit();
    }
    TransitionScene::onExit();
}

void TransitionFadeTR::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Scene::draw(renderer, transform, flags);
    if (_outSceneProxy == nullptr) {
        _inScene->visit(renderer, transform, flags);
    } else if (_isInSceneOnTop) {
        _outSceneProxy->visit(renderer, transform, flags);
        _inScene->visit(renderer, transform, flags);
    } else {
        _inScene->visit(renderer, transform, flags);
        _outSceneProxy->visit(renderer, transform, flags);
    }
}

TransitionFadeBL* TransitionFadeBL::create(float t, Scene* scene)
{
    return makeGridTransition<TransitionFadeBL>(t, scene);
}

ActionInterval* TransitionFadeBL::actionWithSize(const Size& size)
{
    return FadeOutBLTiles::create(_duration, size);
}

TransitionFadeUp* TransitionFadeUp::create(float t, Scene* scene)
{
    return makeGridTransition<TransitionFadeUp>(t, scene);
}

ActionInterval* TransitionFadeUp::actionWithSize(const Size& size)
{
    return FadeOutUpTiles::create(_duration, size);
}

TransitionFadeDown* TransitionFadeDown::create(float t, Scene* scene)
{
    return makeGridTransition<TransitionFadeDown>(t, scene);
}

ActionInterval* TransitionFadeDown::actionWithSize(const Size& size)
{
    return FadeOutDownTiles::create(_duration, size);
}

} // namespace engine

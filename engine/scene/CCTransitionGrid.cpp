// Grid-based scene transitions.
#include "engine/scene/CCTransitionGrid.h"

#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionGrid.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionTiledGrid.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCNodeGrid.h"

#include <algorithm>
#include <functional>
#include <new>

namespace engine {

namespace {

// Runs transitions that animate a scene through a grid effect: a NodeGrid proxy held by the
// transition draws its target scene, and a tile or split action runs on that proxy rather than on
// the scene. Construction makes the proxy, onEnter aims it at the outgoing scene and starts a
// sequence that ends in finish(), draw visits it by hand, onExit detaches it and the destructor
// releases it. The tile effects take the outgoing scene apart over the incoming one, while the
// split effects retarget the proxy halfway, so one scene shows at a time. If the proxy or its
// action can't be made, the transition finishes at once instead of waiting for a callback that
// would not come.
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
    // The cast truncates: a 960 x 640 window has aspect 1.5 and gets 18 columns, while an aspect
    // of 0.05 gives 0.6, cut to 0 and raised to 1. A window height of 0 counts as aspect 1 and
    // gives 12.
    const int x = std::max(1, static_cast<int>(aspect * 12));
    return Size(static_cast<float>(x), 12);
}

NodeGrid* makeProxy()
{
    NodeGrid* proxy = NodeGrid::create();
    // This reference is the transition's own and keeps the proxy alive between frames; the
    // transition's destructor gives it back.
    if (proxy != nullptr)
        proxy->retain();
    return proxy;
}

// Points the proxy at the out scene and runs the grid action `make` gives, then `done` and a grid
// stop. False when the proxy or the action is missing: the caller finishes at once.
template <class Make> bool startProxy(NodeGrid* proxy, Node* outScene, Make&& make, const std::function<void()>& done)
{
    if (proxy == nullptr)
        return false;
    proxy->setTarget(outScene);
    // The proxy is entered by hand because nothing here adds it as a child of the transition.
    // stopProxy makes the matching onExit call, also when no action could be made below.
    proxy->onEnter();
    ActionInterval* action = make();
    if (action == nullptr)
        return false;
    // `done` runs before the grid stops. That order works because finish() only schedules the
    // scene change for a later scheduler pass, so the transition still exists when StopGrid runs.
    proxy->runAction(Sequence::create(action, CallFunc::create(done), StopGrid::create(), nullptr));
    return true;
}

void stopProxy(NodeGrid* proxy)
{
    if (proxy != nullptr) {
        // The target is dropped before the proxy exits, so the proxy no longer points at a scene
        // once the director moves on.
        proxy->setTarget(nullptr);
        proxy->onExit();
    }
}

// The in scene and the out scene's proxy, in the transition's order (the in scene alone without a proxy).
void drawWithProxy(
    Renderer* renderer, const Mat4& transform, uint32_t flags, NodeGrid* proxy, Node* inScene, bool inSceneOnTop)
{
    if (proxy == nullptr) {
        inScene->visit(renderer, transform, flags);
    } else if (inSceneOnTop) {
        // Whatever is visited later is painted on top, so the two branches differ only in order.
        proxy->visit(renderer, transform, flags);
        inScene->visit(renderer, transform, flags);
    } else {
        inScene->visit(renderer, transform, flags);
        proxy->visit(renderer, transform, flags);
    }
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
    // The outgoing scene must be on top: its tiles vanish and uncover the incoming scene beneath.
    _isInSceneOnTop = false;
}

ActionInterval* TransitionTurnOffTiles::easeActionWithAction(ActionInterval* action)
{
    return action;
}

void TransitionTurnOffTiles::onEnter()
{
    TransitionScene::onEnter();
    const bool started = startProxy(
        _outSceneProxy, _outScene,
        [this]() -> ActionInterval* {
            ActionInterval* action = TurnOffTiles::create(_duration, tileGrid());
            return action != nullptr ? easeActionWithAction(action) : nullptr;
        },
        [this] { finish(); });
    // finish() is called from here only if no sequence was started, so it can't also come from the
    // callback above.
    if (!started)
        finish();
}

void TransitionTurnOffTiles::onExit()
{
    // The proxy lets go of its scene before the base class runs the exit steps on the scenes.
    stopProxy(_outSceneProxy);
    TransitionScene::onExit();
}

void TransitionTurnOffTiles::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // Calls Scene::draw and not TransitionScene::draw, which would draw both scenes itself and put
    // the outgoing one on screen without its grid effect.
    Scene::draw(renderer, transform, flags);
    drawWithProxy(renderer, transform, flags, _outSceneProxy, _inScene, _isInSceneOnTop);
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
    // Half the duration, because onEnter plays this action forwards and then reversed: a 2 second
    // transition splits for 1 second and closes for 1 second.
    return SplitCols::create(_duration / 2.0f, 3);
}

ActionInterval* TransitionSplitCols::easeActionWithAction(ActionInterval* action)
{
    return EaseInOut::create(action, 3.0f);
}

void TransitionSplitCols::switchTargetToInscene()
{
    // Needs no null check, as it is called only from the sequence that startProxy runs on an
    // existing proxy.
    _gridProxy->setTarget(_inScene);
}

void TransitionSplitCols::onEnter()
{
    TransitionScene::onEnter();
    const bool started = startProxy(
        _gridProxy, _outScene,
        [this]() -> ActionInterval* {
            ActionInterval* split = action();
            if (split == nullptr)
                return nullptr;
            // The outgoing scene splits apart, the target changes while it is apart, and the
            // reversed action brings the incoming scene together. The easing wraps the whole
            // sequence, not each half, so the motion is slow at both ends of the transition and
            // fastest around the swap.
            return easeActionWithAction(Sequence::create(
                split, CallFunc::create([this] { switchTargetToInscene(); }), split->reverse(), nullptr));
        },
        [this] { finish(); });
    if (!started)
        finish();
}

void TransitionSplitCols::onExit()
{
    stopProxy(_gridProxy);
    TransitionScene::onExit();
}

void TransitionSplitCols::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Scene::draw(renderer, transform, flags);
    // Only the proxy is visited, so its current target is the one scene drawn and _isInSceneOnTop
    // plays no part. Without a proxy neither scene is drawn, and onEnter has already called
    // finish().
    if (_gridProxy != nullptr)
        _gridProxy->visit(renderer, transform, flags);
}

TransitionSplitRows* TransitionSplitRows::create(float t, Scene* scene)
{
    return makeGridTransition<TransitionSplitRows>(t, scene);
}

ActionInterval* TransitionSplitRows::action()
{
    // Halved for the same forward and reversed play as the columns.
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
    // Takes the full duration, unlike the splits, because only the outgoing scene is animated and
    // nothing is played back.
    return FadeOutTRTiles::create(_duration, size);
}

ActionInterval* TransitionFadeTR::easeActionWithAction(ActionInterval* action)
{
    return action;
}

void TransitionFadeTR::onEnter()
{
    TransitionScene::onEnter();
    const bool started = startProxy(
        _outSceneProxy, _outScene,
        [this]() -> ActionInterval* {
            // The tile action comes from actionWithSize, so a variant can change the effect while
            // the proxy handling, easing and finish stay as they are here.
            ActionInterval* action = actionWithSize(tileGrid());
            return action != nullptr ? easeActionWithAction(action) : nullptr;
        },
        [this] { finish(); });
    if (!started)
        finish();
}

void TransitionFadeTR::onExit()
{
    stopProxy(_outSceneProxy);
    TransitionScene::onExit();
}

void TransitionFadeTR::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // As with the turned-off tiles, the base transition's drawing is skipped so that the outgoing
    // scene appears only through its proxy.
    Scene::draw(renderer, transform, flags);
    drawWithProxy(renderer, transform, flags, _outSceneProxy, _inScene, _isInSceneOnTop);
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

// Scene transitions.
#include "engine/scene/CCTransition.h"

#include "engine/actions/CCActionCamera.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/scene/CCRenderTexture.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCSprite.h"

#include <new>

namespace engine {

namespace {

// Runs animated changes between two scenes, with a TransitionScene standing in as the running
// scene meanwhile. create goes through makeTransition, and initWithDuration retains the incoming
// scene and the outgoing one. onEnter of a concrete transition first calls the base onEnter, which
// turns events off, then sets up the scenes and starts the actions. The last action calls finish,
// which resets both scenes and schedules setNewScene to hand the incoming one to the director.
// Neither scene is a child here, so drawing and the enter, exit and cleanup calls are passed on by
// hand.
template <class T, class Init> T* makeTransition(Init&& init)
{
    T* transition = new (std::nothrow) T();
    if (transition == nullptr)
        return nullptr;
    // init receives the concrete type, so each create can pass its own arguments. On failure the
    // object is deleted directly, as it is not yet autoreleased, and the destructor drops the
    // scenes already retained.
    if (!init(transition)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool isTransition(const Scene* scene)
{
    // dynamic_cast of a null pointer gives null, so having no running scene counts as no
    // transition.
    return dynamic_cast<const TransitionScene*>(scene) != nullptr;
}

// Undoes what the transition actions did to a scene, so that it can be shown normally afterwards.
// The anchor point is left as it is.
void resetScene(Scene* scene, bool visible)
{
    scene->setVisible(visible);
    scene->setPosition(0, 0);
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
    // The cast selects the overload that takes a pointer. Null clears the extra transform, which
    // the OrbitCamera of the flips sets.
    scene->setAdditionalTransform(static_cast<const Mat4*>(nullptr));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TransitionScene

TransitionScene* TransitionScene::create(float t, Scene* scene)
{
    return makeTransition<TransitionScene>([&](TransitionScene* s) { return s->initWithDuration(t, scene); });
}

TransitionScene::~TransitionScene()
{
    // Each pointer is tested because initWithDuration can fail before it has set both.
    if (_inScene != nullptr)
        _inScene->release();
    if (_outScene != nullptr)
        _outScene->release();
}

// Refuses a null scene, the scene already running and a second transition before anything is
// retained.
bool TransitionScene::initWithDuration(float t, Scene* scene)
{
    if (scene == nullptr) {
        log("TransitionScene::initWithDuration error: the incoming scene is nullptr");
        return false;
    }
    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    if (scene == running) {
        log("TransitionScene::initWithDuration error: the incoming scene is the running scene");
        return false;
    }
    // The director enters a new scene only when the old one was no transition: a second one
    // would never start.
    const auto& stack = director->getSceneStack();
    // The top of the stack is checked as well because it can hold a scene that the director has
    // not made the running one yet.
    if (isTransition(running) || (!stack.empty() && isTransition(stack.back()))) {
        log("TransitionScene::initWithDuration error: a transition is already running or pending");
        return false;
    }
    if (!Scene::init())
        return false;

    _duration = t;
    _inScene = scene;
    _inScene->retain();
    // At program start there is no running scene, so an empty one plays the outgoing part and the
    // rest of the code need not test for null.
    _outScene = running != nullptr ? running : Scene::create();
    if (_outScene == nullptr)
        return false;
    _outScene->retain();
    // Called after both scenes are set and long before the first draw. The slides choose the order
    // for themselves.
    sceneOrder();
    return true;
}

void TransitionScene::sceneOrder()
{
    _isInSceneOnTop = true;
}

// The scene visited last covers the other, so _isInSceneOnTop only swaps the two visits.
void TransitionScene::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Scene::draw(renderer, transform, flags);
    if (_isInSceneOnTop) {
        _outScene->visit(renderer, transform, flags);
        _inScene->visit(renderer, transform, flags);
    } else {
        _inScene->visit(renderer, transform, flags);
        _outScene->visit(renderer, transform, flags);
    }
}

// Ends the animation, but leaves the change of scene to the scheduler. finish is called from
// inside running actions, or from onEnter in the cross fade, where replacing the scene on the spot
// would tear down objects still in use.
void TransitionScene::finish()
{
    resetScene(_inScene, true);
    resetScene(_outScene, false);
    schedule(CC_SCHEDULE_SELECTOR(TransitionScene::setNewScene), 0);
}

void TransitionScene::setNewScene(float)
{
    // An interval of 0 fires on every frame, so the callback removes itself to run only once.
    unschedule(CC_SCHEDULE_SELECTOR(TransitionScene::setNewScene));
    Director* director = Director::getInstance();
    // Read before replaceScene sets it: a transition that was pushed leaves the outgoing scene on
    // the stack, so it must not be cleaned up.
    _isSendCleanupToScene = director->isSendCleanupToScene();
    director->replaceScene(_inScene);
    // finish hid the outgoing scene. If it is still on the director's stack it will be shown again
    // later, so it must not stay invisible.
    _outScene->setVisible(true);
}

void TransitionScene::hideOutShowIn()
{
    _inScene->setVisible(true);
    _outScene->setVisible(false);
}

// The outgoing scene is already running and is only told that its exit begins, while the incoming
// one is entered here. Events stay off until onExit so that touches cannot reach either scene
// halfway.
void TransitionScene::onEnter()
{
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
}

// The counterpart of onEnter: it turns events back on, completes the exit of the outgoing scene
// and tells the incoming one that its entry is finished.
void TransitionScene::onExit()
{
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    _outScene->onExit();
    _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    // Uses the value saved in setNewScene, since replaceScene has changed the director's own flag
    // by now.
    if (_isSendCleanupToScene)
        _outScene->cleanup();
}

// ---------------------------------------------------------------------------------------------------
// TransitionSceneOriented

TransitionSceneOriented* TransitionSceneOriented::create(float t, Scene* scene, Orientation orientation)
{
    return makeTransition<TransitionSceneOriented>(
        [&](TransitionSceneOriented* s) { return s->initWithDuration(t, scene, orientation); });
}

bool TransitionSceneOriented::initWithDuration(float t, Scene* scene, Orientation orientation)
{
    // The base goes first, so a refused scene leaves the orientation unset.
    if (!TransitionScene::initWithDuration(t, scene))
        return false;
    _orientation = orientation;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Zooms

TransitionRotoZoom* TransitionRotoZoom::create(float t, Scene* scene)
{
    return makeTransition<TransitionRotoZoom>([&](TransitionRotoZoom* s) { return s->initWithDuration(t, scene); });
}

void TransitionRotoZoom::onEnter()
{
    TransitionScene::onEnter();
    // Starts at a thousandth because the reversed action multiplies the scale by 1000, which ends
    // at exactly full size.
    _inScene->setScale(0.001f);
    _outScene->setScale(1.0f);
    _inScene->setAnchorPoint(Vec2(0.5f, 0.5f));
    _outScene->setAnchorPoint(Vec2(0.5f, 0.5f));

    // The outgoing scene shrinks and makes two full turns in the first half, then waits. Reversed,
    // the same sequence waits first and then grows and turns back, so one definition serves both
    // scenes. With a duration of 2, each scene moves for 1 second.
    ActionInterval* rotozoom = Sequence::create(
        Spawn::create(ScaleBy::create(_duration / 2, 0.001f), RotateBy::create(_duration / 2, 360 * 2), nullptr),
        DelayTime::create(_duration / 2), nullptr);
    _outScene->runAction(rotozoom);
    _inScene->runAction(Sequence::create(rotozoom->reverse(), CallFunc::create([this] { finish(); }), nullptr));
}

TransitionJumpZoom* TransitionJumpZoom::create(float t, Scene* scene)
{
    return makeTransition<TransitionJumpZoom>([&](TransitionJumpZoom* s) { return s->initWithDuration(t, scene); });
}

void TransitionJumpZoom::onEnter()
{
    TransitionScene::onEnter();
    const Size s = Director::getInstance()->getWinSize();
    _inScene->setScale(0.5f);
    // Starts one window width to the right, so the jump by minus that width brings it to 0.
    _inScene->setPosition(s.width, 0);
    _inScene->setAnchorPoint(Vec2(0.5f, 0.5f));
    _outScene->setAnchorPoint(Vec2(0.5f, 0.5f));

    // A lambda, so that each scene gets an action object of its own. The jump crosses one window
    // width to the left in two hops, each a quarter of that width high.
    auto jump = [&] { return JumpBy::create(_duration / 4, Vec2(-s.width, 0), s.width / 4, 2); };
    ActionInterval* jumpZoomOut = Sequence::create(ScaleTo::create(_duration / 4, 0.5f), jump(), nullptr);
    ActionInterval* jumpZoomIn = Sequence::create(jump(), ScaleTo::create(_duration / 4, 1.0f), nullptr);
    _outScene->runAction(jumpZoomOut);
    // The timing adds up to the full duration. With 4 seconds, the outgoing scene shrinks for 1
    // and jumps for 1; the incoming one waits 2, jumps for 1 and grows for 1.
    _inScene->runAction(Sequence::create(
        DelayTime::create(_duration / 2), jumpZoomIn, CallFunc::create([this] { finish(); }), nullptr));
}

// ---------------------------------------------------------------------------------------------------
// Move in

TransitionMoveInL* TransitionMoveInL::create(float t, Scene* scene)
{
    return makeTransition<TransitionMoveInL>([&](TransitionMoveInL* s) { return s->initWithDuration(t, scene); });
}

// Common course of the four move-in transitions: initScenes places the incoming scene just outside
// one edge, then the eased move brings it in. The outgoing scene stays still and is covered.
void TransitionMoveInL::onEnter()
{
    TransitionScene::onEnter();
    initScenes();
    _inScene->runAction(
        Sequence::create(easeActionWithAction(action()), CallFunc::create([this] { finish(); }), nullptr));
}

ActionInterval* TransitionMoveInL::action()
{
    // An absolute target, so the same action fits whatever edge initScenes has chosen.
    return MoveTo::create(_duration, Vec2(0, 0));
}

ActionInterval* TransitionMoveInL::easeActionWithAction(ActionInterval* action)
{
    // Starts fast and slows down towards the end.
    return EaseOut::create(action, 2.0f);
}

void TransitionMoveInL::initScenes()
{
    // One full window width to the left, so nothing of the scene is visible at the start.
    _inScene->setPosition(-Director::getInstance()->getWinSize().width, 0);
}

TransitionMoveInR* TransitionMoveInR::create(float t, Scene* scene)
{
    return makeTransition<TransitionMoveInR>([&](TransitionMoveInR* s) { return s->initWithDuration(t, scene); });
}

void TransitionMoveInR::initScenes()
{
    _inScene->setPosition(Director::getInstance()->getWinSize().width, 0);
}

TransitionMoveInT* TransitionMoveInT::create(float t, Scene* scene)
{
    return makeTransition<TransitionMoveInT>([&](TransitionMoveInT* s) { return s->initWithDuration(t, scene); });
}

void TransitionMoveInT::initScenes()
{
    // The y axis points up, so a positive height places the scene above the window and the one for
    // the bottom edge is negative.
    _inScene->setPosition(0, Director::getInstance()->getWinSize().height);
}

TransitionMoveInB* TransitionMoveInB::create(float t, Scene* scene)
{
    return makeTransition<TransitionMoveInB>([&](TransitionMoveInB* s) { return s->initWithDuration(t, scene); });
}

void TransitionMoveInB::initScenes()
{
    _inScene->setPosition(0, -Director::getInstance()->getWinSize().height);
}

// ---------------------------------------------------------------------------------------------------
// Slide in. The half-point overlap hides a seam between the two scenes.

namespace {
// Taken off both the start offset and the distance moved, so the incoming scene still ends at
// exactly 0. With a width of 480 it starts at -479.5 and moves by 479.5.
constexpr float ADJUST_FACTOR = 0.5f;
}

TransitionSlideInL* TransitionSlideInL::create(float t, Scene* scene)
{
    return makeTransition<TransitionSlideInL>([&](TransitionSlideInL* s) { return s->initWithDuration(t, scene); });
}

void TransitionSlideInL::onEnter()
{
    TransitionScene::onEnter();
    initScenes();
    ActionInterval* in = action();
    // A second object, because one action cannot drive two scenes at once. Both have the same
    // distance, duration and easing, which keeps the edges together all the way.
    ActionInterval* out = action();
    _inScene->runAction(easeActionWithAction(in));
    // finish hangs on one scene only, so it runs once.
    _outScene->runAction(Sequence::create(easeActionWithAction(out), CallFunc::create([this] { finish(); }), nullptr));
}

void TransitionSlideInL::sceneOrder()
{
    // The half-point overlap is drawn with the outgoing scene in front here and for the slide from
    // the top; the right and bottom slides put the incoming one in front.
    _isInSceneOnTop = false;
}

void TransitionSlideInL::initScenes()
{
    _inScene->setPosition(-(Director::getInstance()->getWinSize().width - ADJUST_FACTOR), 0);
}

ActionInterval* TransitionSlideInL::action()
{
    // A relative move, unlike the MoveTo of the move-in classes, because the two scenes start at
    // different places and must cover the same distance.
    return MoveBy::create(_duration, Vec2(Director::getInstance()->getWinSize().width - ADJUST_FACTOR, 0));
}

ActionInterval* TransitionSlideInL::easeActionWithAction(ActionInterval* action)
{
    return EaseOut::create(action, 2.0f);
}

TransitionSlideInR* TransitionSlideInR::create(float t, Scene* scene)
{
    return makeTransition<TransitionSlideInR>([&](TransitionSlideInR* s) { return s->initWithDuration(t, scene); });
}

void TransitionSlideInR::sceneOrder()
{
    _isInSceneOnTop = true;
}

void TransitionSlideInR::initScenes()
{
    _inScene->setPosition(Director::getInstance()->getWinSize().width - ADJUST_FACTOR, 0);
}

ActionInterval* TransitionSlideInR::action()
{
    // The sign is opposite to that of the start position, so the incoming scene returns to 0 while
    // the outgoing one leaves to the left.
    return MoveBy::create(_duration, Vec2(-(Director::getInstance()->getWinSize().width - ADJUST_FACTOR), 0));
}

TransitionSlideInT* TransitionSlideInT::create(float t, Scene* scene)
{
    return makeTransition<TransitionSlideInT>([&](TransitionSlideInT* s) { return s->initWithDuration(t, scene); });
}

void TransitionSlideInT::sceneOrder()
{
    _isInSceneOnTop = false;
}

void TransitionSlideInT::initScenes()
{
    _inScene->setPosition(0, Director::getInstance()->getWinSize().height - ADJUST_FACTOR);
}

ActionInterval* TransitionSlideInT::action()
{
    // Downwards, from the start above the window. With a height of 320 both scenes move by -319.5.
    return MoveBy::create(_duration, Vec2(0, -(Director::getInstance()->getWinSize().height - ADJUST_FACTOR)));
}

TransitionSlideInB* TransitionSlideInB::create(float t, Scene* scene)
{
    return makeTransition<TransitionSlideInB>([&](TransitionSlideInB* s) { return s->initWithDuration(t, scene); });
}

void TransitionSlideInB::sceneOrder()
{
    _isInSceneOnTop = true;
}

void TransitionSlideInB::initScenes()
{
    _inScene->setPosition(0, -(Director::getInstance()->getWinSize().height - ADJUST_FACTOR));
}

ActionInterval* TransitionSlideInB::action()
{
    return MoveBy::create(_duration, Vec2(0, Director::getInstance()->getWinSize().height - ADJUST_FACTOR));
}

// ---------------------------------------------------------------------------------------------------
// Shrink and grow

TransitionShrinkGrow* TransitionShrinkGrow::create(float t, Scene* scene)
{
    return makeTransition<TransitionShrinkGrow>([&](TransitionShrinkGrow* s) { return s->initWithDuration(t, scene); });
}

void TransitionShrinkGrow::onEnter()
{
    TransitionScene::onEnter();
    _inScene->setScale(0.001f);
    _outScene->setScale(1.0f);
    // The anchors lie at one and two thirds of the width, so the outgoing scene shrinks towards a
    // point left of the centre while the incoming one grows from a point to the right.
    _inScene->setAnchorPoint(Vec2(2 / 3.0f, 0.5f));
    _outScene->setAnchorPoint(Vec2(1 / 3.0f, 0.5f));
    _inScene->runAction(easeActionWithAction(ScaleTo::create(_duration, 1.0f)));
    // Both scale actions last the full duration, so the incoming scene has reached full size when
    // finish runs.
    _outScene->runAction(Sequence::create(
        easeActionWithAction(ScaleTo::create(_duration, 0.01f)), CallFunc::create([this] { finish(); }), nullptr));
}

ActionInterval* TransitionShrinkGrow::easeActionWithAction(ActionInterval* action)
{
    return EaseOut::create(action, 2.0f);
}

// ---------------------------------------------------------------------------------------------------
// Flips. The outgoing scene turns away in the first half and hides; the incoming one waits, shows
// and turns in.

namespace {

// Start angle of the incoming scene and the turn that both scenes make, in degrees.
struct FlipAngles {
    float inAngleZ;
    float deltaZ;
};

// The start angle and the turn add up to a whole number of turns, so the incoming scene ends
// facing front: 270 + 90 = 360, or 90 - 90 = 0. The outgoing scene turns from 0 to 90 or -90 and
// is edge-on when it hides.
FlipAngles flipAngles(bool overTheStandardWay)
{
    return overTheStandardWay ? FlipAngles { 270, 90 } : FlipAngles { 90, -90 };
}

// Shared by the six flip transitions, which differ only in angles and zoom. With d = 2 the
// outgoing scene turns for 1 second and hides; the incoming one waits that second, then shows,
// turns in for 1 second and calls finish.
void runFlip(
    TransitionScene* t, Scene* in, Scene* out, float d, FlipAngles a, float inAngleX, float outAngleX, bool zoom)
{
    // Hidden at first, as it would otherwise be drawn over the outgoing scene during the first
    // half.
    in->setVisible(false);
    auto finish = CallFunc::create([t] { t->finish(); });
    OrbitCamera* inOrbit = OrbitCamera::create(d / 2, 1, 0, a.inAngleZ, a.deltaZ, inAngleX, 0);
    OrbitCamera* outOrbit = OrbitCamera::create(d / 2, 1, 0, 0, a.deltaZ, outAngleX, 0);
    ActionInterval* inA = nullptr;
    ActionInterval* outA = nullptr;
    if (zoom) {
        // With zoom, Show runs beside the turn and the scaling, and the scene grows from the 0.5
        // set below to 1 while the outgoing one has shrunk to 0.5.
        inA = Sequence::create(DelayTime::create(d / 2),
            Spawn::create(inOrbit, ScaleTo::create(d / 2, 1), Show::create(), nullptr), finish, nullptr);
        outA = Sequence::create(Spawn::create(outOrbit, ScaleTo::create(d / 2, 0.5f), nullptr), Hide::create(),
            DelayTime::create(d / 2), nullptr);
        in->setScale(0.5f);
    } else {
        inA = Sequence::create(DelayTime::create(d / 2), Show::create(), inOrbit, finish, nullptr);
        outA = Sequence::create(outOrbit, Hide::create(), DelayTime::create(d / 2), nullptr);
    }
    in->runAction(inA);
    out->runAction(outA);
}

} // namespace

// Writes both create functions of a flip class; the one without an orientation passes the default
// on to the other.
#define ENGINE_FLIP_CREATORS(CLASS, DEFAULT_ORIENTATION)                                                               \
    CLASS* CLASS::create(float t, Scene* s, Orientation o)                                                             \
    {                                                                                                                  \
        return makeTransition<CLASS>([&](CLASS* x) { return x->initWithDuration(t, s, o); });                          \
    }                                                                                                                  \
    CLASS* CLASS::create(float t, Scene* s)                                                                            \
    {                                                                                                                  \
        return create(t, s, DEFAULT_ORIENTATION);                                                                      \
    }

// The horizontal and angular flips default to RIGHT_OVER and the vertical ones to UP_OVER, the
// same value their onEnter compares with. Any other orientation flips the opposite way.
ENGINE_FLIP_CREATORS(TransitionFlipX, Orientation::RIGHT_OVER)
ENGINE_FLIP_CREATORS(TransitionFlipY, Orientation::UP_OVER)
ENGINE_FLIP_CREATORS(TransitionFlipAngular, Orientation::RIGHT_OVER)
ENGINE_FLIP_CREATORS(TransitionZoomFlipX, Orientation::RIGHT_OVER)
ENGINE_FLIP_CREATORS(TransitionZoomFlipY, Orientation::UP_OVER)
ENGINE_FLIP_CREATORS(TransitionZoomFlipAngular, Orientation::RIGHT_OVER)
#undef ENGINE_FLIP_CREATORS

void TransitionFlipX::onEnter()
{
    // The base call comes first, so the incoming scene has been entered before runFlip gives it
    // actions.
    TransitionSceneOriented::onEnter();
    runFlip(this, _inScene, _outScene, _duration, flipAngles(_orientation == Orientation::RIGHT_OVER), 0, 0, false);
}

void TransitionFlipY::onEnter()
{
    TransitionSceneOriented::onEnter();
    // The X angle of 90 for both scenes tilts the orbit, so the flip runs vertically.
    runFlip(this, _inScene, _outScene, _duration, flipAngles(_orientation == Orientation::UP_OVER), 90, 90, false);
}

void TransitionFlipAngular::onEnter()
{
    TransitionSceneOriented::onEnter();
    // Opposite tilts of -45 and 45 degrees make the two halves of the flip run diagonally.
    runFlip(this, _inScene, _outScene, _duration, flipAngles(_orientation == Orientation::RIGHT_OVER), -45, 45, false);
}

void TransitionZoomFlipX::onEnter()
{
    TransitionSceneOriented::onEnter();
    runFlip(this, _inScene, _outScene, _duration, flipAngles(_orientation == Orientation::RIGHT_OVER), 0, 0, true);
}

void TransitionZoomFlipY::onEnter()
{
    TransitionSceneOriented::onEnter();
    runFlip(this, _inScene, _outScene, _duration, flipAngles(_orientation == Orientation::UP_OVER), 90, 90, true);
}

void TransitionZoomFlipAngular::onEnter()
{
    TransitionSceneOriented::onEnter();
    runFlip(this, _inScene, _outScene, _duration, flipAngles(_orientation == Orientation::RIGHT_OVER), -45, 45, true);
}

// ---------------------------------------------------------------------------------------------------
// Fade

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    return makeTransition<TransitionFade>(
        [&](TransitionFade* s) { return s->initWithDuration(duration, scene, color); });
}

TransitionFade* TransitionFade::create(float duration, Scene* scene)
{
    return create(duration, scene, Color3B::BLACK);
}

bool TransitionFade::initWithDuration(float t, Scene* scene, const Color3B& color)
{
    if (!TransitionScene::initWithDuration(t, scene))
        return false;
    // Alpha starts at 0, so the layer is invisible until FadeIn raises it.
    _color = Color4B(color.r, color.g, color.b, 0);
    return true;
}

bool TransitionFade::initWithDuration(float t, Scene* scene)
{
    return initWithDuration(t, scene, Color3B::BLACK);
}

void TransitionFade::onEnter()
{
    TransitionScene::onEnter();
    LayerColor* layer = LayerColor::create(_color);
    // The incoming scene is drawn on top by default and would cover the outgoing one while the
    // colour builds up.
    _inScene->setVisible(false);
    addChild(layer, 2, FADE_LAYER_TAG);
    Node* f = getChildByTag(FADE_LAYER_TAG);
    if (f == nullptr)
        return;
    // The scenes are swapped at the midpoint, when the colour covers everything, so the change is
    // not seen. With a duration of 1, each fade takes half a second.
    f->runAction(Sequence::create(FadeIn::create(_duration / 2), CallFunc::create([this] { hideOutShowIn(); }),
        FadeOut::create(_duration / 2), CallFunc::create([this] { finish(); }), nullptr));
}

void TransitionFade::onExit()
{
    TransitionScene::onExit();
    removeChildByTag(FADE_LAYER_TAG, false);
}

// ---------------------------------------------------------------------------------------------------
// Cross fade

TransitionCrossFade* TransitionCrossFade::create(float t, Scene* scene)
{
    return makeTransition<TransitionCrossFade>([&](TransitionCrossFade* s) { return s->initWithDuration(t, scene); });
}

// Left empty so that the base version does not visit the two scenes. The layer is a child and is
// still drawn by the normal visit of children.
void TransitionCrossFade::draw(Renderer*, const Mat4&, uint32_t)
{
    // Only the two snapshots taken at entry are seen.
}

void TransitionCrossFade::onEnter()
{
    TransitionScene::onEnter();
    Director* director = Director::getInstance();
    const Size size = director->getWinSize();
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 0));

    // Renders a scene once into a window-sized texture, centred in the layer. The scene is thus
    // shown as a still picture while the fade runs.
    auto snapshot = [&](Scene* scene) -> RenderTexture* {
        constexpr GLuint DEPTH24_STENCIL8 = 0x88F0;
        RenderTexture* texture = RenderTexture::create(
            static_cast<int>(size.width), static_cast<int>(size.height), PixelFormat::RGBA8888, DEPTH24_STENCIL8);
        if (texture == nullptr)
            return nullptr;
        texture->getSprite()->setAnchorPoint(Vec2(0.5f, 0.5f));
        texture->setPosition(size.width / 2, size.height / 2);
        texture->setAnchorPoint(Vec2(0.5f, 0.5f));
        texture->begin();
        scene->visit(director->getRenderer(), director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), 0);
        texture->end();
        return texture;
    };
    // Each step needs the one before it, so a null outTexture is enough to show that any of the
    // three has failed.
    RenderTexture* inTexture = layer != nullptr ? snapshot(_inScene) : nullptr;
    RenderTexture* outTexture = inTexture != nullptr ? snapshot(_outScene) : nullptr;
    if (outTexture == nullptr) {
        log("TransitionCrossFade: the scene snapshots cannot be made; switching at once");
        // Without snapshots the change is made without animation, but still through finish, so the
        // director gets its new scene as usual.
        hideOutShowIn();
        finish();
        return;
    }

    // The incoming picture is added to the layer at full strength, and the outgoing one, added
    // later and so drawn over it, is blended by its alpha. At opacity 255 it hides the incoming
    // picture; near 128 each has a weight of about one half.
    inTexture->getSprite()->setBlendFunc(BlendFunc { GL_ONE, GL_ONE });
    outTexture->getSprite()->setBlendFunc(BlendFunc { GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA });
    layer->addChild(inTexture);
    layer->addChild(outTexture);
    inTexture->getSprite()->setOpacity(255);
    outTexture->getSprite()->setOpacity(255);
    // Only the outgoing picture fades. At opacity 0 the incoming one is fully visible and the real
    // scenes take over.
    outTexture->getSprite()->runAction(Sequence::create(FadeTo::create(_duration, 0),
        CallFunc::create([this] { hideOutShowIn(); }), CallFunc::create([this] { finish(); }), nullptr));
    addChild(layer, 2, FADE_LAYER_TAG);
}

void TransitionCrossFade::onExit()
{
    // The layer with its two snapshots goes before the base call runs the exit steps of the
    // scenes.
    removeChildByTag(FADE_LAYER_TAG, false);
    TransitionScene::onExit();
}

} // namespace engine

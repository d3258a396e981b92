/*
 * Builds the node skeleton a scene stands on and ties it to the app shell. initWithCode does the
 * whole setup, init being the same with code 0, and wrap puts the finished layer into an engine
 * scene. The shell's frame may be absent: its uses here check for null, and the overlay node then
 * sits at zero.
 */
#include "game/ui/BaseScene.h"

#include "anim/AnimManager.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "game/ui/TouchEffectLayer.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

void BaseScene::showLoading()
{
    uirole::loadingOverlay().show();
}

void BaseScene::hideLoading()
{
    uirole::loadingOverlay().hide();
}

BaseScene::~BaseScene()
{
    // The app shell keeps the newest scene's layer; it forgets it only when it is this one's.
    uirole::SceneFrame* frame = uirole::sceneFrame();
    // The next scene may have registered its own layer before this one is destroyed. The
    // comparison then fails and the newer layer stays registered.
    if (_touchEffect && frame != nullptr && frame->getTouchEffectLayer() == _touchEffect)
        frame->setTouchEffectLayer(nullptr);
}

bool BaseScene::init()
{
    return initWithCode(0);
}

bool BaseScene::initWithCode(int createCode)
{
    _createCode = createCode;
    if (!Layer::init())
        return false;
    anim::AnimManager::getInstance()->createSpritePool(1024);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    _baseNode = engine::Node::create();
    // Children of the base node are placed relative to the middle of the visible area: origin (0,
    // 20) with size 640 x 960 puts it at (320, 500).
    _baseNode->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    addChild(_baseNode, kBaseZ);
    // The tap effect's project stays loaded across every scene change.
    if (engine::FileUtils::getInstance()->isFileExist("ui/ui_tap_effect.abp"))
        uirole::keptProjects().addKeepAbp("ui/ui_tap_effect.abp", true);
    TouchEffectLayer* touchEffect = TouchEffectLayer::create();
    _touchEffect = touchEffect;
    uirole::SceneFrame* frame = uirole::sceneFrame();
    if (frame != nullptr)
        frame->setTouchEffectLayer(touchEffect);
    if (touchEffect)
        addChild(touchEffect, kTouchEffectZ);
    _overlayNode = engine::Node::create();
    _overlayNode->setPosition(frame != nullptr ? frame->getScreenMargin() : engine::Vec2::ZERO);
    addChild(_overlayNode, kOverlayZ);
    return true;
}

void BaseScene::onEnter()
{
    Layer::onEnter();
    hideLoading();
}

void BaseScene::onExit()
{
    Layer::onExit();
    showLoading();
}

engine::Scene* BaseScene::wrap(const char* className, engine::Layer* layer)
{
    if (uirole::SceneFrame* frame = uirole::sceneFrame())
        frame->recordDiagnosticNote("Scene", className);
    // The note above is recorded even for a null layer, so a scene that failed to build still
    // leaves its name.
    if (!layer)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (scene)
        scene->addChild(layer);
    return scene;
}

#include "game/app/BaseScene.h"

#include "anim/AnimManager.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ClientState.h"
#include "game/app/AppDelegate.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/CommonPlatform.h"
#include "game/app/GameManager.h"
#include "game/ui/TouchEffectLayer.h"

void BaseScene::showLoading()
{
    if (ApiDialogPresenter* presenter = ClientState::dialogPresenter())
        presenter->showLoading();
}

void BaseScene::hideLoading()
{
    if (ApiDialogPresenter* presenter = ClientState::dialogPresenter())
        presenter->hideLoading();
}

BaseScene::~BaseScene()
{
    // The manager keeps the newest scene's layer; it forgets it only when it is this one's.
    if (_touchEffect && GameManager::hasInstance()
        && static_cast<engine::Layer*>(GameManager::getInstance()->getTouchEffectLayer()) == _touchEffect)
        GameManager::getInstance()->setTouchEffectLayer(nullptr);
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
    _baseNode->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    addChild(_baseNode, kBaseZ);
    // The tap effect's project stays loaded across every scene change.
    if (engine::FileUtils::getInstance()->isFileExist("ui/ui_tap_effect.abp"))
        ClearTextureCacheScene::registerData("ui/ui_tap_effect.abp", true);
    TouchEffectLayer* touchEffect = TouchEffectLayer::create();
    _touchEffect = touchEffect;
    GameManager::getInstance()->setTouchEffectLayer(touchEffect);
    if (touchEffect)
        addChild(touchEffect, kTouchEffectZ);
    _overlayNode = engine::Node::create();
    _overlayNode->setPosition(AppDelegate::getScreenMargin());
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
    CommonPlatform::recordDiagnosticNote("Scene", className);
    if (!layer)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (scene)
        scene->addChild(layer);
    return scene;
}

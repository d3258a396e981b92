/*
 * Gives scenes their common base: two nodes to draw into, a loading indicator switched by entering
 * and leaving, and a helper that puts a layer into a scene. init goes through initWithCode, which
 * builds the nodes. onEnter hides the indicator and onExit shows it, so it bridges the change from
 * one scene to the next.
 */
#include "game/app/BaseScene.h"

#include "anim/AnimManager.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ClientState.h"
#include "game/app/AppDelegate.h"
#include "game/app/CommonPlatform.h"
#include "game/app/GameManager.h"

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
    // The node's own origin becomes the centre of the visible area: with an origin of (0, 50) and
    // a size of 640 x 1000 it stands at (320, 550).
    _baseNode->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    addChild(_baseNode, kBaseZ);
    // The tap-effect layer belongs to the UI framework; until it lands the scene has none.
    GameManager::getInstance()->setTouchEffectLayer(nullptr);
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

// A null layer, such as a failed create, gives a null scene; the diagnostic note is recorded
// either way.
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

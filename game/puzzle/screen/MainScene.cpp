#include "game/puzzle/screen/MainScene.h"

#include "engine/core/CCLog.h"
#include "engine/scene/CCScene.h"
#include "game/api/TurnResultLog.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayScreenServices.h"

#include <new>

engine::Scene* MainScene::createScene()
{
    MainScene* layer = create();
    if (layer == nullptr)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr)
        return nullptr;
    scene->addChild(layer);
    return scene;
}

MainScene* MainScene::create()
{
    auto* scene = new (std::nothrow) MainScene();
    if (scene == nullptr)
        return nullptr;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool MainScene::init()
{
    if (!engine::Layer::init())
        return false;
    if (TurnResultLog* log = TurnResultLog::getInstance())
        log->reset();
    _window = MainWnd::create([this](EResultCode code) {
        const int returnCode = _window != nullptr ? _window->getReturnCode() : 0;
        _window = nullptr;
        if (PlayScreenServices* services = PlayScreenServices::getInstance())
            services->onPlayClosed(code, returnCode);
        else
            engine::log("MainScene: play closed with %d (return %d); no app shell to switch", code, returnCode);
    });
    if (_window == nullptr)
        return false;
    addChild(_window);
    return true;
}

void MainScene::onEnter()
{
    engine::Layer::onEnter();
    if (_window != nullptr && !_opened) {
        _opened = true;
        _window->playOpenAnime();
    }
}

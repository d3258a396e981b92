#include "game/puzzle/screen/MainScene.h"

#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "game/api/GameData.h"
#include "game/api/TurnResultLog.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayScreenServices.h"

#include <new>

MainScene::NextScene MainScene::nextSceneFor(int closeCode, int returnCode)
{
    switch (closeCode) {
    case 105:
        return { kSceneMap, 107 };
    case 106:
        return { kSceneMap, 112 };
    case 107:
        return { kSceneMap, 113 };
    case 108:
        return { kSceneCode, 0 };
    case 110:
    case 111:
        return { kSceneMap, returnCode };
    case 112:
        return { kSceneMap, returnCode == 109 || returnCode == 111 ? returnCode : 103 };
    case 253:
        return { kSceneMap, 104 };
    case 601:
        return { kSceneMap, 0 };
    default:
        return { kSceneTitle, 0 };
    }
}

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
    // Every play starts from fresh counters, and with the stage and play number of the
    // stage-play answer that led here: the stage result sends that number back.
    if (GameData* game = GameData::getInstance())
        game->initStage();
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
    // The window lays out around the middle of the screen, as every scene's window does.
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    _window->setPosition(engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2));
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

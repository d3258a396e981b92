/*
 * Puts one list window into a scene and, when the window closes, turns its result into the next
 * scene. createScene wraps the layer made by create, whose initWithCode opens the window and hands
 * it the closing callback.
 */
#include "game/features/collection/QuroListScene.h"

#include "engine/core/CCLog.h"
#include "engine/scene/CCScene.h"
#include "game/features/collection/CollectionServices.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ScreenUtil.h"
#include "game/ui/UiFrameRoles.h"

#include <new>

namespace collection {

// Results 0 and 1 lead to the map quietly; another value such as 37 does too, but is logged first.
int sceneAfterList(int result)
{
    if (result == kResultToGacha)
        return kSceneGacha;
    if (result != 0 && result != 1)
        engine::log("QuroListScene: result %d; back to the map", result);
    return kSceneMap;
}

} // namespace collection

engine::Scene* QuroListScene::createScene(int createCode)
{
    if (uirole::SceneFrame* frame = uirole::sceneFrame())
        frame->recordDiagnosticNote("Scene", "QuroListScene");
    engine::Scene* scene = engine::Scene::create();
    QuroListScene* layer = create(createCode);
    if (scene == nullptr || layer == nullptr)
        return nullptr;
    scene->addChild(layer);
    return scene;
}

QuroListScene* QuroListScene::create(int createCode)
{
    auto* scene = new (std::nothrow) QuroListScene();
    if (scene == nullptr)
        return nullptr;
    if (!scene->initWithCode(createCode)) {
        // A plain delete is right only here, before autorelease passes the object to the pool.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool QuroListScene::initWithCode(int createCode)
{
    if (!BaseScene::initWithCode(createCode))
        return false;
    QuroListWnd* window = QuroListWnd::create();
    if (window == nullptr) {
        engine::log("QuroListScene: the list window cannot be made; back to the map");
        collection::services().replaceSceneAfterClearCache(collection::kSceneMap, 0);
        // Still a success: the change to the map is already requested, and false would make create
        // delete this layer and createScene return null.
        return true;
    }
    addChild(window);
    setPositionToScreenCenter(window);
    // The callback captures nothing, so it does not depend on this layer when the window closes.
    window->open([](EResultCode result) {
        collection::services().replaceSceneAfterClearCache(collection::sceneAfterList(result), 0);
    });
    CommonUtil::addScreenCovers(this);
    return true;
}

bool QuroListScene::getPreloadFiles(std::vector<std::string>& files)
{
    // Appends to the caller's list and leaves earlier entries in place.
    files.push_back("ui/ui_garden.abp");
    return true;
}

/*
 * Builds the gacha screen as one layer in a physics scene and centres on it a window made by a
 * replaceable maker. The maker has to be set before the scene is created, because init asks for it
 * once. The window's close result picks the next scene, and the switch itself goes through the
 * registered services; without them the request is only logged.
 */
#include "game/features/gacha/GachaScene.h"

#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "game/features/gacha/GachaServices.h"
#include "game/features/gacha/GachaStandInWnd.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiFrameRoles.h"

#include <new>

namespace {

GachaScene::WndMaker& wndMaker()
{
    // Built on first use, so a maker can be set from another file's static initialisation without
    // depending on link order.
    static GachaScene::WndMaker maker;
    return maker;
}

void leaveFor(int sceneCode)
{
    if (gacha::GachaServices* services = gacha::services())
        services->replaceSceneAfterClearCache(sceneCode, 0);
    else
        engine::log("GachaScene: no app services; scene %d cannot be reached", sceneCode);
}

} // namespace

void GachaScene::setWndMaker(const WndMaker& maker)
{
    wndMaker() = maker;
}

engine::Scene* GachaScene::createScene()
{
    if (uirole::SceneFrame* frame = uirole::sceneFrame())
        frame->recordDiagnosticNote("Scene", "GachaScene");
    engine::Scene* scene = engine::Scene::createWithPhysics();
    GachaScene* layer = create();
    if (scene == nullptr || layer == nullptr)
        return nullptr;
    scene->addChild(layer);
    return scene;
}

GachaScene* GachaScene::create()
{
    auto* scene = new (std::nothrow) GachaScene();
    if (scene == nullptr)
        return nullptr;
    if (!scene->init()) {
        // Not in the autorelease pool yet, so a failed init has to delete the object by hand.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool GachaScene::init()
{
    if (!BaseScene::init())
        return false;
    const WndMaker& maker = wndMaker();
    BaseWnd* window = maker ? maker() : GachaStandInWnd::create();
    if (window == nullptr) {
        // A scene without its window would stay blank for good.
        engine::log("GachaScene: the gacha window cannot be made; back to the map");
        leaveFor(gacha::GachaServices::kSceneMap);
        // The layer stays valid while the scene switch is under way; false would make create
        // delete it and createScene return null.
        return true;
    }
    addChild(window);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // The visible area need not start at 0,0: with origin 0,40 and size 640 x 960 the window sits
    // at 320,520.
    window->setPosition(engine::Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f));
    window->open([this](EResultCode result) { onWndClosed(result); });
    CommonUtil::addScreenCovers(this);
    return true;
}

void GachaScene::onWndClosed(int result)
{
    leaveFor(result == kRebuildResult ? gacha::GachaServices::kSceneGacha : gacha::GachaServices::kSceneMap);
}

// The normal map of the real app on a home whose progress the server holds: reached from the
// launch with the dialogs it opens on arrival closed by touch, and reached again after the game is
// closed and started again on the same home, as a second run of the program.
#pragma once

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCUserDefault.h"
#include "engine/director/CCDirector.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/CommonPlatform.h"
#include "game/app/GameManager.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "game/ui/BaseDialog.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/BoardWalk.h"

#include <functional>
#include <optional>
#include <string>

namespace maproad {

class MapRoadWalk : public featureroad::SeededBoardWalkTest {
protected:
    explicit MapRoadWalk(std::string feature)
        : SeededBoardWalkTest(std::move(feature))
    {
    }

    // Touches the stage's button where the map draws it: the button the map made for the stage,
    // not the first part of its name (one of that name may stand off the screen).
    bool tapStageButton(int stageId)
    {
        MapWndNormal* map = currentMap();
        if (map == nullptr || map->stageButtonPlayers.count(stageId) == 0)
            return false;
        auto* part = dynamic_cast<anim::CustomSprite*>(map->stageButtonPlayers.at(stageId)->getParent());
        if (part == nullptr)
            return false;
        const engine::Vec2 point = screenPointOf(part);
        tapAt(point.x, point.y);
        frames.steps(10);
        return true;
    }

    // The game closed and started again on the same home, and walked back to the map.
    MapWndNormal* restartToTheMap()
    {
        server().savePlayerData(server().getNow());
        director->end();
        director->mainLoop();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        GameManager::destroyInstance();
        anim::AnimManager::destroyInstance();
        AudioManager::getInstance()->shutdown();
        engine::Director::getInstance()->getRenderer()->initGLView();
        engine::UserDefault::destroyInstance();
        ClearTextureCacheScene::resetRegistry();
        ClearTextureCacheScene::setMapSceneMaker(nullptr);
        anim::ResourceManager::destroyInstance();
        CommonPlatform::resetForTesting();
        director = engine::Director::getInstance();
        auto* view = new scenetest::SurfaceView(W, H);
        director->setOpenGLView(view);
        view->release();
        director->setProjection(engine::Director::Projection::_3D);
        launch();
        return walkToTheMap();
    }

    // From the launch to the map, wherever it opens (the road's walk waits for the first map's
    // page), with the dialogs it opens on arrival closed by touch.
    MapWndNormal* walkToTheMap()
    {
        const bool built = runUntilInRealTime(
            [this] {
                if (TitleWnd* title = apptest::findTitleWindow(director->getRunningScene());
                    title != nullptr && title->getState() == TitleWnd::STATE_READY && title->isActive())
                    tapCentre();
                MapWndNormal* map = currentMap();
                return map != nullptr && !map->isBuilding() && (map->isActive() || top() != nullptr);
            },
            12000);
        if (!built)
            return nullptr;
        // The map's opening animations and follow-up chain settle.
        frames.steps(240);
        return closeWhatOpensByTouch() ? currentMap() : nullptr;
    }

    // Each dialog that opens by itself closed by touch, until none has come for a while; false
    // when one stays.
    bool closeWhatOpensByTouch()
    {
        for (int quiet = 0, i = 0; quiet < 30 && i < 3000; ++i) {
            BaseDialog* now = top();
            quiet = now == nullptr ? quiet + 1 : 0;
            if (now != nullptr && i % 10 == 0)
                if (const std::optional<engine::Vec2> at = walk::dismissPoint(now))
                    tapAt(at->x, at->y);
            frames.step();
        }
        return top() == nullptr;
    }

    // Stages up to `cleared` held with a flag each on the server (maps up to that stage's map
    // unlocked), then `edit` on what the server holds; the game started again on that home.
    MapWndNormal* restartPast(int cleared, const std::function<void(ServerPlayerDatabase&)>& edit = nullptr)
    {
        if (!server().debugClearStages(cleared, 1))
            return nullptr;
        if (edit)
            edit(server().getPlayerDatabase());
        return restartToTheMap();
    }
};

} // namespace maproad

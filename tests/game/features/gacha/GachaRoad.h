// The gacha walks' road on the real app and server: the map with the gacha's footer button open,
// the window opened from it by touch, and characters owned as earlier draws would have left them.
#pragma once

#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/app/GameManager.h"
#include "game/features/gacha/GachaWnd.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/support/features/FeatureWalk.h"

#include <cstdint>
#include <vector>

namespace gacharoad {

// The draw lesson, whose end opens the gacha's footer button.
constexpr int kDrawLesson = 70301;

class GachaRoadTest : public featureroad::FeatureWalkTest {
protected:
    GachaRoadTest()
        : FeatureWalkTest("gacha")
    {
    }

    static InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }
    static PlayerData& player() { return *ClientState::getInstance()->getPlayerData(); }

    // The walks' ruby shop has nothing to sell: the sample data's rubies are taken off the list.
    static void noRubiesForSale()
    {
        PurchaseProductInfo::getInstance()->purchaseProductMastMap.clear();
        PurchaseProductInfo::getInstance()->purchaseProductCommodityMastMap.clear();
    }

    // The map with the gacha footer open: the draw lesson counted as done through the server's
    // own request, the map built again; null when any step of that fails.
    MapWndNormal* mapWithGacha()
    {
        launch();
        MapWndNormal* map = walkToMap();
        if (map == nullptr)
            return nullptr;
        noRubiesForSale();
        int code = -1;
        HttpInfo::getInstance()->reqSetTutorialLog(
            [&](HttpData* data) { code = data != nullptr ? data->getSystemResultCode() : -2; }, kDrawLesson, 2);
        if (!runUntil([&] { return code != -1; }, 600) || code != 0)
            return nullptr;
        ClientState::getInstance()->getTutorialInfo()->addCleared(kDrawLesson);
        GameManager::getInstance()->replaceSceneAfterClearCache(7, 0);
        if (!runUntil([&] { return currentMap() != nullptr && currentMap() != map; }, 1500))
            return nullptr;
        return walkToMap();
    }

    // The gacha window from the map's footer button, once it takes taps; null when it does not.
    GachaWnd* openWindow()
    {
        if (!tapPart("button_all_foot_gacha_1", 30))
            return nullptr;
        if (!runUntil([&] { return find<GachaWnd>() != nullptr && find<GachaWnd>()->isActive(); }, 1500))
            return nullptr;
        frames.steps(20);
        return find<GachaWnd>();
    }

    // A character owned at a skill level (the copies drawn so far), on the server and in the client.
    static void own(int quroId, int skillLevel)
    {
        std::vector<std::int32_t> achieved;
        server().getPlayerLogic().grantQuro(quroId, achieved);
        for (auto& row : server().getPlayerDatabase().playerQuroList)
            if (row->quroId == quroId)
                row->skillLevel = skillLevel;
        player().setPlayerQuro(quroId, 1, skillLevel, -1, false, 0, 0);
    }
};

} // namespace gacharoad

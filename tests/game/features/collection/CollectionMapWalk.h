// The collection's walks start on the booted game's map and record the path of every request;
// a walk may rewrite an answer before the client reads it.
#pragma once

#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/map/MapWndNormal.h"
#include "tests/support/features/FeatureWalk.h"

#include <algorithm>
#include <string>
#include <vector>

class CollectionMapWalk : public featureroad::FeatureWalkTest {
protected:
    CollectionMapWalk()
        : FeatureWalkTest("collection")
    {
    }

    // Boots to the map; null when it does not stand.
    MapWndNormal* boot()
    {
        launch();
        MapWndNormal* map = walkToMap();
        if (map == nullptr)
            return nullptr;
        GameManager::getInstance()->getHttpInfo()->setAnswerHook(
            [this](const std::string& url, std::string&, ServerResponse& response) {
                const std::string path = url.substr(url.find('/', url.find("//") + 2));
                paths.push_back(path);
                editAnswer(path, response);
            });
        return map;
    }

    static PlayerData& player() { return *ClientState::getInstance()->getPlayerData(); }

    virtual void editAnswer(const std::string& /*path*/, ServerResponse& /*response*/) { }

    int count(const std::string& path) const { return static_cast<int>(std::count(paths.begin(), paths.end(), path)); }

    std::vector<std::string> paths;
};

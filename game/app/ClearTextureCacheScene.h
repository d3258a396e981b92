// ClearTextureCacheScene: the transit scene of the heavy switches. One step per frame it releases
// the animation data of the scene left (keeping registered projects), the resource manager's
// textures, unused sprite frames and textures, then loads the next scene's data and opens it.
//
//   0 pick keys ─► 1 release one per frame ─► 2 resource manager ─► 3 sprite frames ─► 4 textures
//     ─► 5 load next ─► 6 wait for loads (language steps) ─► 7 open next ─► 8 idle
#pragma once

#include "game/ui/BaseScene.h"

#include <functional>
#include <string>
#include <vector>

class ClearTextureCacheScene : public BaseScene {
public:
    enum SCENE {
        SCENE_NONE = 0,
        SCENE_LANGUAGE_CHANGED = 1,
        SCENE_SPLASH = 2,
        SCENE_TITLE_MOVIE = 3,
        SCENE_TITLE = 4,
        SCENE_RESOURCE_DOWNLOAD = 5,
        SCENE_GAME_START_LOADING = 6,
        SCENE_MAP = 7,
        SCENE_PUZZLE = 8,
        SCENE_GACHA = 9,
        SCENE_QURO_LIST = 10,
    };

    static engine::Scene* createScene(int sceneCode, int createCode);
    static ClearTextureCacheScene* create(int sceneCode, int createCode);

    void onEnter() override;
    void onExit() override;
    void update(float delta) override;

    // Keeps a project loaded across scene changes (resident: across a language change too);
    // false when its key is registered already.
    static bool registerData(const std::string& path, bool resident);
    static bool addKeepAbp(const std::string& path, bool resident) { return registerData(path, resident); }
    static void reloadRegisteredData();
    static bool isRegistered(const std::string& key);
    // Forgets the registry (tests).
    static void resetRegistry();
    // Tests that need no map put their own scene in place of the map scene; null: the map scene.
    static void setMapSceneMaker(const std::function<engine::Scene*(int createCode)>& maker);

    int getStep() const { return _step; }
    bool isLoaded() const { return _loaded; }

private:
    ClearTextureCacheScene() = default;
    void loadResources();
    void goToNextScene();

    int _sceneCode = 0;
    int _nextCreateCode = 0;
    int _step = 0;
    std::vector<std::string> _releaseList;
    int _pendingLoads = 0;
    bool _loaded = false;
};

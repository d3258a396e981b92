/*
 * Frees cached animation data and textures between two scenes, loads the files the next scene
 * names and then switches to it. update does this as a state machine over _step, at most one step
 * a call, so the work is spread over frames. A static registry of data paths outlives the scene
 * and decides what is kept: an ordinary change keeps all registered data, a language change only
 * the resident part, and the rest is loaded again. _releaseList serves twice, first for the keys
 * to remove, later for the files to load.
 */
#include "game/app/ClearTextureCacheScene.h"

#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCScene.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/ConfigInfo.h"
#include "game/api/GameInfo.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameManager.h"
#include "game/app/MapScene.h"
#include "game/app/ResourcesManager.h"
#include "game/app/SplashScenes.h"
#include "game/app/StandInScene.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeatureScenes.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>

namespace {

std::function<engine::Scene*(int)>& mapSceneMaker()
{
    static std::function<engine::Scene*(int)> maker;
    return maker;
}

// Data key to the path it was loaded from. The path is kept because a language change has to load
// the same data again.
std::unordered_map<std::string, std::string>& registeredData()
{
    static std::unordered_map<std::string, std::string> map;
    return map;
}

// The part of registeredData that stays loaded through a language change; registerData enters a
// resident key in both maps.
std::unordered_map<std::string, std::string>& residentData()
{
    static std::unordered_map<std::string, std::string> map;
    return map;
}

// The scene is made and swapped in later, from the scheduler, not inside the caller's update. make
// is copied into the posted function, so it must capture values and not the calling scene. When it
// returns null the current scene stays.
void postReplace(const std::function<engine::Scene*()>& make)
{
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([make] {
        if (engine::Scene* scene = make())
            engine::Director::getInstance()->replaceScene(scene);
    });
}

} // namespace

engine::Scene* ClearTextureCacheScene::createScene(int sceneCode, int createCode)
{
    return wrap("ClearTextureCacheScene", create(sceneCode, createCode));
}

ClearTextureCacheScene* ClearTextureCacheScene::create(int sceneCode, int createCode)
{
    auto* scene = new (std::nothrow) ClearTextureCacheScene();
    if (!scene)
        return nullptr;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->_sceneCode = sceneCode;
    scene->_nextCreateCode = createCode;
    scene->_step = 0;
    scene->autorelease();
    return scene;
}

void ClearTextureCacheScene::onEnter()
{
    BaseScene::onEnter();
    // Has to follow BaseScene::onEnter, which hides the indicator; in the other order the steps
    // would run without it.
    showLoading();
    scheduleUpdate();
}

void ClearTextureCacheScene::onExit()
{
    hideLoading();
    BaseScene::onExit();
}

void ClearTextureCacheScene::update(float)
{
    anim::ResourceManager* anims = anim::ResourceManager::getInstance();
    switch (_step) {
    case 0: {
        const std::vector<std::string> keys = anims->getDataKeys();
        _releaseList.clear();
        if (_sceneCode == SCENE_LANGUAGE_CHANGED) {
            GameManager::getInstance()->clearMasterVersion();
            for (const std::string& key : keys)
                if (!residentData().count(key))
                    _releaseList.push_back(key);
            // registerData retained these textures. That hold is given up here, while the data is
            // still loaded and can list them, so that steps 1 to 4 can free them. Resident
            // textures keep theirs.
            for (const auto& [key, path] : registeredData()) {
                if (residentData().count(key))
                    continue;
                for (engine::Texture2D* texture : anims->getTextures(key))
                    texture->release();
            }
        } else {
            for (const std::string& key : keys)
                if (!registeredData().count(key))
                    _releaseList.push_back(key);
        }
        _step = 1;
        return;
    }
    case 1:
        // One key a call: three keys take three updates, and the last removal also moves on to
        // step 2. An empty list passes through in a single update.
        if (!_releaseList.empty()) {
            anims->removeData(_releaseList.back());
            _releaseList.pop_back();
        }
        if (_releaseList.empty())
            _step = 2;
        return;
    case 2: {
        ResourcesManager* resources = ResourcesManager::getInstance();
        resources->releaseQuroTextures();
        resources->releaseBossTextures();
        resources->unloadMedalFrames();
        resources->unloadUserIconFrames();
        _step = 3;
        return;
    }
    case 3:
        // Sprite frames hold their textures, so unused frames go first; a texture still held by
        // one would not count as unused in step 4.
        engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
        _step = 4;
        return;
    case 4:
        engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
        _step = 5;
        return;
    case 5:
        // Set before the loading starts, so loadResources runs once; step 6 then polls _loaded on
        // later updates.
        _step = 6;
        if (_sceneCode == SCENE_MAP)
            MapScene::removeObsoleteFiles(GameInfo::getResourceDirectory());
        loadResources();
        return;
    case 6:
        if (!_loaded)
            return;
        if (_sceneCode == SCENE_LANGUAGE_CHANGED) {
            // The language and its search paths come first, so that the reload finds the files of
            // the new language under the same paths.
            AppDelegate::applyLanguageAndSearchPaths();
            reloadRegisteredData();
        }
        _step = 7;
        return;
    case 7:
        // Step 8 has no case of its own, so a further update would do nothing and the next scene
        // is requested once.
        _step = 8;
        unscheduleUpdate();
        goToNextScene();
        return;
    default:
        return;
    }
}

void ClearTextureCacheScene::loadResources()
{
    _releaseList.clear();
    // The map, the puzzle and the character list name their preload files. A missing project is
    // logged by the loader and left out: the scene still opens.
    if (_sceneCode == SCENE_MAP)
        MapScene::getPreloadFiles(_releaseList);
    else if (_sceneCode == SCENE_PUZZLE)
        MainScene::getPreloadFiles(_releaseList);
    else if (_sceneCode == SCENE_QURO_LIST)
        if (auto* maker = feature::featureHost().answerer<feature::SceneMaker>("QuroListScene"))
            maker->getPreloadFiles(_releaseList);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Missing files are dropped before the count is taken, so _pendingLoads stands for files that
    // exist. With none left, _loaded is set at once and step 6 passes on the next update.
    _releaseList.erase(
        std::remove_if(_releaseList.begin(), _releaseList.end(),
            [files](const std::string& path) {
                if (files->isFileExist(path))
                    return false;
                // Once per project and run: each play would repeat it.
                static std::set<std::string> reported;
                // insert reports true only for a path not seen before, which limits the log to one
                // line per path.
                if (reported.insert(path).second)
                    engine::log("ClearTextureCacheScene: no project \"%s\"; the scene opens without it", path.c_str());
                return true;
            }),
        _releaseList.end());
    _pendingLoads = static_cast<int>(_releaseList.size());
    if (_pendingLoads == 0) {
        _loaded = true;
        return;
    }
    _loaded = false;
    anim::ResourceManager* anims = anim::ResourceManager::getInstance();
    if (ConfigInfo::getInstance()->isOn("ABP_DATA_ASYNC")) {
        retain();
        auto self = this;
        for (const std::string& path : _releaseList)
            anims->addDataAsync(path, [self](const std::string&) {
                // Tested before the decrement: with three files the callbacks see 3, 2 and 1, and
                // the third one sets _loaded.
                if (self->_pendingLoads <= 1)
                    self->_loaded = true;
                --self->_pendingLoads;
            });
        return;
    }
    for (const std::string& path : _releaseList)
        anims->addData(path);
    _pendingLoads = 0;
    _loaded = true;
}

void ClearTextureCacheScene::goToNextScene()
{
    GameManager* manager = GameManager::getInstance();
    // A local copy for the posted functions, which run after this method has returned and so do
    // not touch the scene's members.
    const int createCode = _nextCreateCode;
    switch (_sceneCode) {
    case SCENE_NONE:
    case SCENE_LANGUAGE_CHANGED:
    case SCENE_TITLE:
        manager->goToTitle();
        break;
    case SCENE_SPLASH:
        postReplace([] { return SplashScene::createScene(); });
        break;
    case SCENE_TITLE_MOVIE:
        manager->goToTitleMovie();
        break;
    case SCENE_RESOURCE_DOWNLOAD:
        manager->goToResourceDownload();
        break;
    case SCENE_GAME_START_LOADING:
        manager->goToGameStartLoading();
        break;
    case SCENE_MAP:
        postReplace([createCode] {
            // A maker set through setMapSceneMaker takes the place of MapScene; an empty one falls
            // back to it.
            const auto& maker = mapSceneMaker();
            return maker ? maker(createCode) : MapScene::createScene(createCode);
        });
        break;
    case SCENE_PUZZLE:
        postReplace([] { return MainScene::createScene(); });
        break;
    case SCENE_GACHA:
        postReplace([createCode] {
            if (auto* maker = feature::featureHost().answerer<feature::SceneMaker>("GachaScene"))
                if (engine::Scene* scene = maker->createScene(createCode))
                    return scene;
            return StandInScene::createScene("GachaScene", 0);
        });
        break;
    case SCENE_QURO_LIST:
        postReplace([createCode] {
            if (auto* maker = feature::featureHost().answerer<feature::SceneMaker>("QuroListScene"))
                if (engine::Scene* scene = maker->createScene(createCode))
                    return scene;
            return StandInScene::createScene("QuroListScene", 0);
        });
        break;
    default:
        break;
    }
}

// Loads the data and holds its textures, so that clearing the cache leaves them alone. Returns
// false, loading and retaining nothing, when the key is already registered; resident is then
// ignored too, so a key cannot become resident by a second call.
bool ClearTextureCacheScene::registerData(const std::string& path, bool resident)
{
    const std::string key = anim::ResourceManager::getDataKeyOfPath(path);
    if (registeredData().count(key))
        return false;
    registeredData()[key] = path;
    if (resident)
        residentData()[key] = path;
    anim::ResourceManager* anims = anim::ResourceManager::getInstance();
    anims->addData(path);
    // One hold per texture, matched by the release in step 0 of a language change. It is what
    // keeps removeUnusedTextures from dropping a texture that nothing shows at the moment.
    for (engine::Texture2D* texture : anims->getTextures(key))
        texture->retain();
    return true;
}

void ClearTextureCacheScene::reloadRegisteredData()
{
    // A copy, since the next line overwrites the map. With A resident and B not, the registry
    // shrinks to A; registerData then refuses A, whose textures are still held, and loads and
    // retains B again. Without the shrinking it would refuse both and reload nothing.
    const auto previous = registeredData();
    registeredData() = residentData();
    for (const auto& [key, path] : previous)
        registerData(path, false);
}

// Takes a data key as getDataKeyOfPath gives it, not a path.
bool ClearTextureCacheScene::isRegistered(const std::string& key)
{
    return registeredData().count(key) != 0;
}

// Empties the two maps only; loaded data and texture holds are not touched.
void ClearTextureCacheScene::resetRegistry()
{
    registeredData().clear();
    residentData().clear();
}

void ClearTextureCacheScene::setMapSceneMaker(const std::function<engine::Scene*(int createCode)>& maker)
{
    mapSceneMaker() = maker;
}

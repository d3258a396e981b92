/*
 * Builds a map scene around one window and leaves it for another scene when that window closes.
 * The create code, or the play mode when the code leaves the choice open, picks the window type.
 * Some types wait for server answers first; makeWnd then loads the projects, builds the window,
 * adds it and starts the music. The close result comes back to onWndClosed, which looks up the
 * target and passes it to GameManager. Answers may arrive after the scene is gone, so callbacks
 * that touch it check the shared _alive flag. Window factories sit in one process-wide table and
 * must be registered before makeWnd runs.
 */
#include "game/app/MapScene.h"

#include "anim/ResourceManager.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "game/api/DinnerInfo.h"
#include "game/api/DojoInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/app/AppRoleTable.h"
#include "game/app/AudioManager.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/CommonPlatform.h"
#include "game/app/GameManager.h"
#include "game/app/ResourcesManager.h"
#include "game/map/MapRoles.h"
#include "game/map/MapWndDinner.h"
#include "game/map/MapWndEvent.h"
#include "game/map/MapWndFest.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeatureScenes.h"

#include <filesystem>
#include <map>
#include <system_error>

namespace {

// The table is a function-local static, built on the first call, so a feature may register its
// factory even during static initialisation of another source file.
std::map<int, MapScene::WindowFactory>& factories()
{
    static std::map<int, MapScene::WindowFactory> table;
    return table;
}

// The map's pictures come from the resource keeper, asked when they are needed.
class MapPictures : public maprole::MapTextures {
public:
    engine::Texture2D* getAreaMissionTexture(int area, int playMode) override
    {
        return ResourcesManager::getInstance()->getAreaMissionTexture(area, playMode);
    }
    void releaseAreaMissionTextures() override { ResourcesManager::getInstance()->releaseAreaMissionTextures(); }
};

// Does nothing when there is no GameManager; the present scene then simply stays.
void changeScene(int target, int createCode)
{
    GameManager* manager = GameManager::getInstance();
    if (manager != nullptr)
        manager->replaceSceneAfterClearCache(target, createCode);
}

} // namespace

MapScene::~MapScene()
{
    *_alive = false;
}

// Wraps fn so that it becomes a no-op once the scene is destroyed. The wrapper does not keep the
// scene alive; it only watches the flag, which makes a raw `this` captured in fn usable in a late
// callback.
std::function<void()> MapScene::guarded(const std::function<void()>& fn)
{
    // A weak pointer, so a pending callback does not prolong the flag's life. After the destructor
    // the flag is either false (another holder still has it) or expired, and both cases skip fn.
    std::weak_ptr<bool> alive = _alive;
    return [alive, fn] {
        const std::shared_ptr<bool> flag = alive.lock();
        if (flag && *flag)
            fn();
    };
}

engine::Scene* MapScene::createScene(int createCode)
{
    return wrap("MapScene", create(createCode));
}

// Returns null when initialisation fails. Until autorelease() the scene belongs to this function,
// hence the plain delete on failure; afterwards the caller must add or retain it to keep it.
MapScene* MapScene::create(int createCode)
{
    auto* scene = new MapScene();
    if (!scene->initWithCode(createCode)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// Chooses the road to the window. Codes 0 and from 8 upwards ask the play mode, in the order of
// the tests below, so the first mode that answers true wins; without GameData they end at the
// normal map.
bool MapScene::initWithCode(int createCode)
{
    (void)BaseScene::initWithCode(createCode);
    // Static because only its address is handed over: the object has to outlive this scene. Each
    // new scene registers the same object again, which changes nothing.
    static MapPictures pictures;
    maprole::setMapTextures(&pictures);
    const auto code = static_cast<ECreateCode>(createCode);
    if (createCode == 0 || createCode >= 8) {
        const GameData* game = GameData::getInstance();
        if (game != nullptr && game->isFestMode()) {
            makeWnd(MAP_FEST, code);
        } else if (game != nullptr && game->isEventMode()) {
            makeWnd(MAP_EVENT, code);
        } else if (game != nullptr && game->isDinnerMode()) {
            takeDinnerRoad(code);
        } else if (game != nullptr && game->isDojoMode()) {
            makeWnd(MAP_DOJO, code);
        } else if (game != nullptr && game->isCraftMode()) {
            makeWnd(MAP_CRAFT, code);
        } else if (game != nullptr && game->isSugorokuMode()) {
            takeSugorokuRoad(code);
        } else if (createCode > 8) {
            // Above 8 the normal map is built at once, without the stage requests; 0 and 8 go
            // through them. So with no special mode active, code 9 opens directly and code 8 waits
            // for the answers.
            makeWnd(MAP_NORMAL, code);
        } else {
            takeNormalRoad(code);
        }
        // True does not mean that the window stands: a road may still be waiting for its answer,
        // and until then getWnd() is null and getBuiltType() is -1.
        return true;
    }
    switch (createCode) {
    case CREATE_NORMAL_MAP:
        takeNormalRoad(code);
        break;
    case CREATE_EVENT_MAP:
        makeWnd(MAP_EVENT, code);
        break;
    case CREATE_FEST_MAP:
        makeWnd(MAP_FEST, code);
        break;
    case CREATE_DOJO_MAP:
        makeWnd(MAP_DOJO, code);
        break;
    case CREATE_CRAFT_MAP:
        makeWnd(MAP_CRAFT, code);
        break;
    case CREATE_DINNER_MAP:
        takeDinnerRoad(code);
        break;
    case CREATE_SUGOROKU_MAP:
        takeSugorokuRoad(code);
        break;
    default:
        break;
    }
    return true;
}

// Chains two requests, the second sent from the first one's callback, and builds the window from
// the last. Without EventInfo the window is built straight away, so missing event data never
// blocks the normal map.
void MapScene::takeNormalRoad(ECreateCode code)
{
    EventInfo* events = EventInfo::getInstance();
    if (events == nullptr) {
        makeWnd(MAP_NORMAL, code);
        return;
    }
    events->reqRainbowChallengeStageInfo(guarded([this, code] {
        // Looked up again instead of captured, as this runs later and the instance may have
        // changed since the request was sent.
        EventInfo* info = EventInfo::getInstance();
        // Needs a guard of its own: the scene can go away between the first answer and the second,
        // and the outer guard was checked only for the first.
        const auto build = guarded([this, code] { makeWnd(MAP_NORMAL, code); });
        if (info == nullptr)
            build();
        else
            info->reqMapPouchStageInfo(build);
    }));
}

// Shared frame of the dinner and board-game roads. `ask` receives the API client and a guarded
// build function, and must see to it that build is called when its last answer is in; otherwise
// the holder stays and no window appears.
void MapScene::takeRequestedRoad(MapType type, ECreateCode code, const std::function<void(HttpInfo&, const std::function<void()>&)>& ask)
{
    // The window's state first; a failed answer goes through the API client's error dialogs and
    // never reaches here.
    HttpInfo* http = HttpInfo::getInstance();
    // With no API client nothing can be asked, so the window is built from whatever state is
    // already held.
    if (http == nullptr) {
        makeWnd(type, code);
        return;
    }
    // Until the window stands, a bare one holds the API client's dialogs (its error leads on
    // from there); without one an error would have nowhere to show.
    BaseWnd* holder = BaseWnd::create();
    if (holder != nullptr) {
        addChild(holder);
        holder->setActive(true);
    }
    ask(*http, guarded([this, type, code, holder] {
        // The holder goes before the real window is added, so the two never stand on the scene
        // together. It is the scene's child, and this body runs only while the scene exists.
        if (holder != nullptr)
            holder->removeFromParent();
        makeWnd(type, code);
    }));
}

void MapScene::takeSugorokuRoad(ECreateCode code)
{
    takeRequestedRoad(MAP_SUGOROKU, code, [](HttpInfo& http, const std::function<void()>& build) {
        http.reqGetSugorokuInfo([build](HttpData*) { build(); }, 1, 0);
    });
}

// Two steps: the dinner state, then the pouch stages, whose answer builds the window. DinnerInfo
// is looked up after the first answer, and if there is none the pouch step is skipped and the
// window built at once.
void MapScene::takeDinnerRoad(ECreateCode code)
{
    // The dinner state (tickets, cleared stages, challenges) is asked afresh on every entry: the
    // login's copy predates any dinner progress made since.
    takeRequestedRoad(MAP_DINNER, code, [](HttpInfo& http, const std::function<void()>& build) {
        http.reqGetDinnerInfo([build](HttpData*) {
            if (DinnerInfo* dinner = DinnerInfo::getInstance())
                dinner->reqMapPouchStageInfo(build);
            else
                build();
        });
    });
}

// An empty list means an unknown type, and makeWnd then gives up before building anything. A new
// map type therefore needs an entry here as well as a way to build its window.
std::vector<std::string> MapScene::getWindowProjects(MapType type)
{
    switch (type) {
    case MAP_NORMAL:
    case MAP_EVENT:
    case MAP_DINNER:
        return { "ma/ma_common.abp" };
    case MAP_FEST:
        return { "ui/ui_menu_fes.abp" };
    case MAP_DOJO:
        return { "ui/ui_menu_dojo.abp" };
    case MAP_CRAFT:
        return { "ui/ui_menu_craft.abp", "ui/ui_menu_craft_wnd.abp" };
    case MAP_SUGOROKU:
        return { "ui/ui_menu_sugoroku.abp" };
    }
    return {};
}

// An empty factory removes the entry, so the type goes back to its built-in class or feature
// maker. The change affects windows built from then on; one already on a scene stays as it is.
void MapScene::setWindowFactory(MapType type, const WindowFactory& factory)
{
    if (factory)
        factories()[type] = factory;
    else
        factories().erase(type);
}

namespace {

// The map windows the features build, by the class name they answer under.
const char* featureWindowName(MapScene::MapType type)
{
    switch (type) {
    case MapScene::MAP_SUGOROKU:
        return "SugorokuIndoorMapWnd";
    case MapScene::MAP_CRAFT:
        return "CraftWnd";
    case MapScene::MAP_DOJO:
        return "DojoWnd";
    // Null for the maps that makeWnd creates through their own classes; its last branch is then
    // not taken and the window stays null.
    default:
        return nullptr;
    }
}

} // namespace

// Loads the projects, then tries in turn a registered factory, the built-in classes and the
// feature makers. A registered factory thus overrides even a built-in map. Whatever fails ends in
// a null window, which the fallback below handles.
void MapScene::makeWnd(MapType type, ECreateCode code)
{
    const std::vector<std::string> projects = getWindowProjects(type);
    if (projects.empty())
        return;
    anim::ResourceManager* resources = anim::ResourceManager::getInstance();
    // The data has to be in the resource manager before the window is created from it. A project
    // whose file does not exist is skipped, and the window is still attempted.
    for (const std::string& path : projects)
        if (engine::FileUtils::getInstance()->isFileExist(path))
            resources->addData(path);

    BaseWnd* window = nullptr;
    const auto factory = factories().find(type);
    if (factory != factories().end())
        window = factory->second(code);
    else if (type == MAP_NORMAL)
        window = MapWndNormal::create(code);
    else if (type == MAP_DINNER)
        window = MapWndDinner::create(code);
    else if (type == MAP_EVENT)
        window = MapWndEvent::create(code);
    else if (type == MAP_FEST)
        window = MapWndFest::create(code);
    else if (const char* name = featureWindowName(type)) {
        if (auto* maker = feature::featureHost().answerer<feature::MapWindowMaker>(name))
            window = maker->createWindow(code);
        else
            approle::noteNeutralAnswer("feature window", name);
    }
    // Reached when a factory returned null, a built-in class failed or no feature answered. The
    // fallback calls this method again, at most once: a craft window that fails leads to the
    // normal map, and if that fails too, to the title.
    if (window == nullptr) {
        // A scene without a window would stay blank for good.
        if (type != MAP_NORMAL) {
            engine::log("MapScene: no window of type %d; the normal map instead", static_cast<int>(type));
            makeWnd(MAP_NORMAL, CREATE_NORMAL_MAP);
        } else {
            engine::log("MapScene: the normal map cannot be built; back to the title");
            changeScene(ClearTextureCacheScene::SCENE_TITLE, 0);
        }
        // _wnd and _builtType keep what the inner call set, so after a fallback getBuiltType()
        // gives MAP_NORMAL, not the type first asked for.
        return;
    }
    _wnd = window;
    _builtType = type;
    addChild(window);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // The origin is added because the visible area need not start at zero. With a visible size of
    // 1136 x 640 and an origin of (0, 40) the window lands at (568, 360).
    window->setPosition(engine::Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f));
    CommonUtil::addScreenCovers(this);
    // guarded() takes functions without arguments, while this callback must pass the result on, so
    // the same check is written out here.
    std::weak_ptr<bool> alive = _alive;
    window->open([this, alive](EResultCode result) {
        const std::shared_ptr<bool> flag = alive.lock();
        if (flag && *flag)
            onWndClosed(result);
    });
    // Only a window that stands starts its music. After a fallback the outer call has already
    // returned, so the normal map's code decides the music instead of the failed one.
    playBGM(code);
}

// Pure lookup with no side effect. On false `next` is left untouched, so callers must test the
// return value before using it.
bool MapScene::findNextScene(EResultCode result, NextScene& next)
{
    switch (static_cast<int>(result)) {
    case RESULT_PLAY_STAGE:
        next = { ClearTextureCacheScene::SCENE_PUZZLE, 0 };
        return true;
    case RESULT_SKIPPED_STAGE:
    case RESULT_CLEARED_WITH_TICKET:
        next = { ClearTextureCacheScene::SCENE_MAP, CREATE_FIRST_CLEAR_LATEST };
        return true;
    case RESULT_OPEN_QURO_LIST:
        next = { ClearTextureCacheScene::SCENE_QURO_LIST, 0 };
        return true;
    case RESULT_OPEN_GACHA:
        next = { ClearTextureCacheScene::SCENE_GACHA, 0 };
        return true;
    case RESULT_GO_NORMAL_MAP:
    case RESULT_RAINBOW_STAGE_STARTED:
        next = { ClearTextureCacheScene::SCENE_MAP, CREATE_NORMAL_MAP };
        return true;
    case RESULT_GO_EVENT_MAP:
        next = { ClearTextureCacheScene::SCENE_MAP, CREATE_EVENT_MAP };
        return true;
    case RESULT_GO_FEST_MAP_1:
    case RESULT_GO_FEST_MAP_2:
        next = { ClearTextureCacheScene::SCENE_MAP, CREATE_FEST_MAP };
        return true;
    case RESULT_GO_DOJO_MAP:
        next = { ClearTextureCacheScene::SCENE_MAP, CREATE_DOJO_MAP };
        return true;
    case RESULT_GO_CRAFT_MAP_1:
    case RESULT_GO_CRAFT_MAP_2:
        next = { ClearTextureCacheScene::SCENE_MAP, CREATE_CRAFT_MAP };
        return true;
    case RESULT_GO_DINNER_MAP:
        next = { ClearTextureCacheScene::SCENE_MAP, CREATE_DINNER_MAP };
        return true;
    case RESULT_GO_SUGOROKU_MAP:
        next = { ClearTextureCacheScene::SCENE_MAP, CREATE_SUGOROKU_MAP };
        return true;
    case RESULT_BACK_TO_TITLE:
        next = { ClearTextureCacheScene::SCENE_TITLE, 0 };
        return true;
    default:
        return false;
    }
}

// A result without an entry in the table leaves the scene where it is. Otherwise the scene changes
// at once, except for the dojo, which waits for a request.
void MapScene::onWndClosed(EResultCode result)
{
    NextScene next;
    if (!findNextScene(result, next))
        return;
    // The dojo hall opens once its information is in.
    HttpInfo* http = HttpInfo::getInstance();
    if (static_cast<int>(result) == RESULT_GO_DOJO_MAP && http != nullptr) {
        // `next` is a local and is captured by copy, since the answer comes after this method has
        // returned. If the scene has gone by then, the guard drops the change, so a late answer
        // cannot pull the player out of another scene.
        const std::function<void()> go = guarded([next] { changeScene(next.target, next.createCode); });
        http->reqGetDojoInfo([go](HttpData*) { go(); }, DojoInfo::getHeldDojoEventId());
        return;
    }
    changeScene(next.target, next.createCode);
}

// Codes with a fixed entry decide alone; the rest, such as 0 and 8, follow the play mode. Code 4
// gives the dojo music in whatever mode, while code 0 gives it only in dojo mode. Dinner mode has
// no test here and gets the ordinary map music.
int MapScene::getBgmForCode(int createCode)
{
    switch (createCode) {
    case 101:
    case 102:
    case 103:
    case 104:
    case 105:
    case 106:
    case 110:
    case 111:
        return AudioManager::BGM_NONE;
    case 112:
        return AudioManager::BGM_DOJO;
    case 113:
        return AudioManager::BGM_CRAFT;
    case 1:
        return AudioManager::BGM_MAP_2;
    case 2:
        return -1;
    case 3:
        return AudioManager::BGM_FES;
    case 4:
        return AudioManager::BGM_DOJO;
    case 5:
        return AudioManager::BGM_CRAFT;
    case 6:
        return AudioManager::BGM_MAP_2;
    case 7:
        return AudioManager::BGM_SUGOROKU;
    default:
        break;
    }
    const GameData* game = GameData::getInstance();
    if (game == nullptr)
        return AudioManager::BGM_MAP_2;
    if (game->isCraftMode())
        return AudioManager::BGM_CRAFT;
    if (game->isFestMode())
        return AudioManager::BGM_FES;
    if (game->isDojoMode())
        return AudioManager::BGM_DOJO;
    if (game->isSugorokuMode())
        return AudioManager::BGM_SUGOROKU;
    if (game->isEventMode())
        return -1;
    return AudioManager::BGM_MAP_2;
}

// BGM_NONE is tested before the negative marker, and the marker before the cast, so that -1 never
// reaches changeBgm as if it were a track.
void MapScene::playBGM(int createCode)
{
    AudioManager* audio = AudioManager::getInstance();
    if (audio == nullptr)
        return;
    int bgm = getBgmForCode(createCode);
    if (bgm == AudioManager::BGM_NONE) {
        audio->stopBgm();
        return;
    }
    if (bgm < 0) {
        playEventBgm(*audio);
        return;
    }
    audio->changeBgm(static_cast<AudioManager::BGM>(bgm), true);
}

// Falls back to the map music when there is no game data, no entry for the event or a loop id of
// 0. An intro id of 0 means the loop starts directly.
void MapScene::playEventBgm(AudioManager& audio)
{
    const GameData* game = GameData::getInstance();
    int loop = 0;
    int intro = 0;
    if (game == nullptr || !EventInfo::getSpecialEventBgm(loop, intro, game->getEventId(), false) || loop == 0) {
        audio.changeBgm(AudioManager::BGM_MAP_2, true);
        return;
    }
    if (intro == 0) {
        audio.changeBgm(static_cast<AudioManager::BGM>(loop), true);
        return;
    }
    // The intro starts only once its loop is loaded, so that the loop follows without a gap.
    AudioManager* manager = &audio;
    // The callback ignores its bool, so the intro starts whatever the preload reports, and the
    // loop is then queued behind it.
    audio.preloadWithCallback(loop, [manager, intro, loop](bool) {
        manager->changeBgm(static_cast<AudioManager::BGM>(intro), false);
        manager->setNextBgm(static_cast<AudioManager::BGM>(loop), true);
    });
}

// Appends to the caller's list without clearing it, so several sources can fill the same list.
void MapScene::getPreloadFiles(std::vector<std::string>& files)
{
    for (const char* path :
        { "ui/ui_map_user.abp", "ch/ef_puzzle_item.abp", "ch/ef_puzzle_num.abp", "ui/ui_event_revival.abp",
            "ui/ui_menu_craft_button.abp", "ui/ui_menu_itemrank_button.abp", "ui/ui_menu_continue_cp_button.abp",
            "ui/ui_menu_mission_daily_button.abp", "ui/ui_menu_qurochallenge_button.abp",
            "ui/ui_collabomission_button.abp", "ui/ui_menu_gogo_quroquro_button.abp" })
        files.emplace_back(path);
}

// The names are relative to the resource folder, as removeObsoleteFiles joins them to its root.
// They must stay relative: joining an absolute path would replace the root.
void MapScene::getRemoveFiles(std::vector<std::string>& files)
{
    for (const char* path :
        { "ma/ma_common.abp", "ma/texture/ma_common.png", "ma/ma_999.abp", "ma/texture/ma_999.png" })
        files.emplace_back(path);
}

// Uses the error_code overloads, so file system errors are reported in `error` instead of thrown,
// and one entry that cannot be handled does not stop the others. An empty or unresolvable folder
// gives 0.
int MapScene::removeObsoleteFiles(const std::string& resourceDirectory)
{
    namespace fs = std::filesystem;
    if (resourceDirectory.empty())
        return 0;
    std::error_code error;
    // Links in the folder's own path are resolved here, once. Otherwise the comparison below would
    // differ for every file whenever the folder itself is reached through a link.
    const fs::path root = fs::canonical(resourceDirectory, error);
    if (error)
        return 0;
    std::vector<std::string> files;
    getRemoveFiles(files);
    int removed = 0;
    for (const std::string& name : files) {
        // With the root /data/res and `ma` being a link to /other, the path
        // /data/res/ma/ma_common.abp resolves to /other/ma_common.abp; the two differ and the file
        // is kept.
        const fs::path path = root / name;
        // A link anywhere on the way could point the delete outside the folder.
        const fs::path real = fs::weakly_canonical(path, error);
        if (error || real != path)
            continue;
        // symlink_status looks at the entry itself without following a link. Missing files and
        // folders are passed over here too, so neither is counted.
        if (!fs::is_regular_file(fs::symlink_status(path, error)) || error)
            continue;
        if (fs::remove(path, error) && !error)
            ++removed;
    }
    return removed;
}

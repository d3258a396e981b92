// The map scene: the window and the road per code and play mode, the requests it waits on, a
// window that cannot be built, the close and music tables, and the preload and remove lists; the
// event, dinner and fest roads end on their real windows.
#include "tests/game/app/AppSceneFixture.h"
#include "tests/game/app/HeldPeriods.h"

#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/app/AudioManager.h"
#include "game/app/LoadingScene.h"
#include "game/app/MapScene.h"
#include "game/map/MapWndDinner.h"
#include "game/map/MapWndEvent.h"
#include "game/map/MapWndFest.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/UiFrameRoles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace apptest {
namespace {

// Checks how MapScene picks, waits for and builds its window, first with factories in place of the
// real windows and then with the real ones. The scene tests boot the game, clear the recorded
// requests where they count them, create a scene and step frames until its window appears. The
// factories belong to the class and not to a scene, so what a test registers would reach the next
// one if TearDown did not reset it. The table tests need no scene and call MapScene's static
// functions, some of them against a ClientState swapped in for the test.
class MapSceneTest : public AppSceneTest {
protected:
    // The factories capture the fixture or a local of the test body, which is already gone here,
    // so slots 0 to 6 are all set back to null. The scenes are released before the base TearDown,
    // while the world they were made in still stands.
    void TearDown() override
    {
        for (int type = 0; type <= 6; ++type)
            MapScene::setWindowFactory(static_cast<MapScene::MapType>(type), nullptr);
        for (MapScene* scene : scenes)
            scene->release();
        AppSceneTest::TearDown();
    }

    // Boots to the map (the stand-in) with a rainbow-flag and a map-pouch period held.
    void bootWithPeriods()
    {
        // The answer has to be in place before boot, because the held periods are read from what
        // the server sends. They are built around the current local time so that they are open
        // now.
        extraAnswer = apptest::heldRainbowFlagAndMapPouchPeriods(GameManager::getLocalTimeMillis());
        boot(true);
        ASSERT_EQ(StandInScene::lastName(), "MapScene");
    }

    // Registers a normal-map factory that counts its builds (and fails when told to).
    void countNormalBuilds(bool fail = false)
    {
        // The code is recorded before the factory decides to fail, so a refused build shows up in
        // builtCodes too. Calling this again replaces the earlier factory but keeps the codes
        // already recorded.
        MapScene::setWindowFactory(MapScene::MAP_NORMAL, [this, fail](ECreateCode code) -> BaseWnd* {
            builtCodes.push_back(code);
            return fail ? nullptr : BaseWnd::create();
        });
    }

    // The extra reference keeps the scene alive while the test steps frames and polls getWnd(),
    // since nothing here hands the scene to the director. TearDown gives that reference back, so a
    // test must not release the scene itself.
    MapScene* makeScene(int code)
    {
        MapScene* scene = MapScene::create(code);
        scene->retain();
        scenes.push_back(scene);
        return scene;
    }

    // Compares whole paths, so a longer path that merely starts the same is not counted. The count
    // covers what was sent since the last sent.clear().
    int countSent(const std::string& path) const
    {
        const std::vector<std::string> all = paths();
        return static_cast<int>(std::count(all.begin(), all.end(), path));
    }

    std::vector<MapScene*> scenes;
    std::vector<int> builtCodes;
};

TEST_F(MapSceneTest, NormalRoadWaitsForBothStageInfosOncePerPeriod)
{
    bootWithPeriods();
    countNormalBuilds();
    // Boot sends requests of its own; clearing here leaves only what this scene asks for.
    sent.clear();
    MapScene* scene = makeScene(CREATE_NORMAL_MAP);
    EXPECT_EQ(scene->getWnd(), nullptr) << "the window waits for the requests";
    // Stops at the first frame that has a window; 400 frames is only a ceiling, so a road that
    // never ends fails at the assertion below and does not hang.
    for (int i = 0; i < 400 && scene->getWnd() == nullptr; ++i)
        frames.step();
    ASSERT_NE(scene->getWnd(), nullptr);
    EXPECT_EQ(scene->getBuiltType(), MapScene::MAP_NORMAL);
    EXPECT_EQ(builtCodes, std::vector<int> { CREATE_NORMAL_MAP });
    // Both iterators must come from one vector to be comparable, hence the local copy. The later
    // check compares the first occurrence of each path, so the rainbow request has to go out
    // before the pouch one.
    const std::vector<std::string> order = paths();
    const auto rainbow = std::find(order.begin(), order.end(), "/event/rainbowChallengeStageInfo");
    const auto pouch = std::find(order.begin(), order.end(), "/event/mapPouchStageInfo");
    ASSERT_NE(rainbow, order.end());
    ASSERT_NE(pouch, order.end());
    EXPECT_LT(rainbow, pouch);

    // The same periods again: nothing is asked, the map is built at once.
    sent.clear();
    // No frame is stepped between this call and the check, so the window must already exist when
    // create returns. That can hold only if the scene has no answer to wait for.
    MapScene* again = makeScene(CREATE_DEFAULT);
    EXPECT_NE(again->getWnd(), nullptr);
    EXPECT_EQ(countSent("/event/rainbowChallengeStageInfo") + countSent("/event/mapPouchStageInfo"), 0);
}

TEST_F(MapSceneTest, WindowChoiceByCodeAndPlayMode)
{
    bootWithPeriods();
    countNormalBuilds();
    GameData* game = GameManager::getInstance()->getClientState()->getGameData();
    struct Case {
        const char* label;
        int playMode;
        int code;
        // The type asked for before any fallback, seen through the registered factories.
        int asked;
    };
    // The rows pair codes with modes to show which one decides. CREATE_EVENT_MAP gives type 1 even
    // in dinner mode, so the code wins there, while CREATE_DEFAULT leaves the choice to the mode:
    // 2 in fest mode, 3 in dinner mode.
    const std::vector<Case> cases = {
        { "after a first clear, normal mode: at once", GameData::kNormalMode, CREATE_FIRST_CLEAR_LATEST, 0 },
        { "new player", GameData::kNormalMode, CREATE_NEW_PLAYER, 0 },
        { "event code in any mode", GameData::kDinnerMode, CREATE_EVENT_MAP, 1 },
        { "fest mode first", GameData::kFestMode, CREATE_DEFAULT, 2 },
        { "event mode, stage result", GameData::kEventMode, CREATE_CLEARED_AGAIN, 1 },
        { "dojo give-up follows the mode", GameData::kDojoMode, CREATE_GIVEN_UP_DOJO, 5 },
        { "craft code", GameData::kNormalMode, CREATE_CRAFT_MAP, 6 },
        { "board-game code", GameData::kNormalMode, CREATE_SUGOROKU_MAP, 4 },
        { "dinner mode", GameData::kDinnerMode, CREATE_DEFAULT, 3 },
    };
    std::vector<int> asked;
    // Starts at 1 because slot 0 already holds the counting factory for the normal map. Each
    // factory succeeds, so no fallback can hide which type was asked for first.
    for (int type = 1; type <= 6; ++type)
        MapScene::setWindowFactory(static_cast<MapScene::MapType>(type), [&asked, type](ECreateCode) -> BaseWnd* {
            asked.push_back(type);
            return BaseWnd::create();
        });
    for (const Case& c : cases) {
        asked.clear();
        builtCodes.clear();
        // The mode goes in before the scene is made, since the scene chooses its road from it.
        game->setPlayMode(c.playMode);
        MapScene* scene = makeScene(c.code);
        for (int i = 0; i < 200 && scene->getWnd() == nullptr; ++i)
            frames.step();
        EXPECT_EQ(scene->getBuiltType(), c.asked) << c.label;
        // Type 0 reports through builtCodes, which also proves that the scene's own code reaches
        // the factory unchanged. The other types report through asked; comparing with a
        // one-element list also rules out a second build or a second type being tried.
        if (c.asked == 0)
            EXPECT_EQ(builtCodes, std::vector<int> { c.code }) << c.label;
        else
            EXPECT_EQ(asked, std::vector<int> { c.asked }) << c.label;
    }
}

TEST_F(MapSceneTest, EventDinnerAndFestRoadsEndOnTheirOwnWindows)
{
    bootWithPeriods();
    GameData* game = GameManager::getInstance()->getClientState()->getGameData();
    struct Case {
        const char* label;
        int playMode;
        int code;
        MapScene::MapType type;
        // A plain function pointer is enough because the lambdas below capture nothing. The
        // dynamic_cast checks the class of the window itself, which getBuiltType() alone would not
        // prove.
        bool (*isRight)(BaseWnd*);
    };
    const std::vector<Case> cases = {
        { "event map", GameData::kNormalMode, CREATE_EVENT_MAP, MapScene::MAP_EVENT,
            [](BaseWnd* w) { return dynamic_cast<MapWndEvent*>(w) != nullptr; } },
        { "dinner map", GameData::kDinnerMode, CREATE_DEFAULT, MapScene::MAP_DINNER,
            [](BaseWnd* w) { return dynamic_cast<MapWndDinner*>(w) != nullptr; } },
        { "fest board", GameData::kFestMode, CREATE_DEFAULT, MapScene::MAP_FEST,
            [](BaseWnd* w) { return dynamic_cast<MapWndFest*>(w) != nullptr; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        game->setPlayMode(c.playMode);
        // The event id follows the mode: the fest row gets "fe1", the event and dinner rows "ev1".
        // Like the mode, it is set before the scene is created.
        game->setEventId(c.playMode == GameData::kFestMode ? "fe1" : "ev1");
        MapScene* scene = makeScene(c.code);
        for (int i = 0; i < 400 && scene->getWnd() == nullptr; ++i)
            frames.step();
        ASSERT_NE(scene->getWnd(), nullptr);
        EXPECT_EQ(scene->getBuiltType(), c.type);
        EXPECT_TRUE(c.isRight(scene->getWnd())) << "no fallback to the normal map";
        // A few frames of its own: its clocks and per-frame work run without data of its kind.
        frames.steps(10);
        EXPECT_FALSE(scene->getWnd()->isClosing());
    }
}

TEST_F(MapSceneTest, AWindowThatCannotBeBuiltFallsBackToTheNormalMapThenTheTitle)
{
    bootWithPeriods();
    countNormalBuilds();
    // A craft window that cannot be made: the normal map opens instead, as entered from another map.
    MapScene::setWindowFactory(MapScene::MAP_CRAFT, [](ECreateCode) -> BaseWnd* { return nullptr; });
    // The fallback happens inside create, as no frame is stepped before the checks. The factory
    // then receives CREATE_NORMAL_MAP and not the CREATE_CRAFT_MAP the scene was made with.
    MapScene* scene = makeScene(CREATE_CRAFT_MAP);
    ASSERT_NE(scene->getWnd(), nullptr);
    EXPECT_EQ(scene->getBuiltType(), MapScene::MAP_NORMAL);
    EXPECT_EQ(builtCodes, std::vector<int> { CREATE_NORMAL_MAP });

    // The craft factory from above still returns null, so with this one failing as well both
    // attempts come back empty.
    countNormalBuilds(true);
    MapScene* blank = makeScene(CREATE_CRAFT_MAP);
    EXPECT_EQ(blank->getWnd(), nullptr);
    bool title = false;
    // The title arrives through the director as a new running scene, so it is looked for there
    // after each frame and not in the blank scene.
    for (int i = 0; i < 300 && !title; ++i) {
        frames.step();
        title = findTitleWindow(director->getRunningScene()) != nullptr;
    }
    EXPECT_TRUE(title) << "with no map at all the title opens";
}

TEST_F(MapSceneTest, CloseAndMusicTables)
{
    struct Close {
        int result;
        bool changes;
        int target;
        int code;
    };
    // Several results share a destination: 401 and 601 both open the map with code 1, 406 and 407
    // both with code 5. The last three rows, 0, 1 and 507, must leave the scene as it is.
    const std::vector<Close> closes = {
        { 251, true, ClearTextureCacheScene::SCENE_PUZZLE, 0 },
        { 252, true, ClearTextureCacheScene::SCENE_MAP, 104 },
        { 253, true, ClearTextureCacheScene::SCENE_MAP, 104 },
        { 254, true, ClearTextureCacheScene::SCENE_QURO_LIST, 0 },
        { 255, true, ClearTextureCacheScene::SCENE_GACHA, 0 },
        { 401, true, ClearTextureCacheScene::SCENE_MAP, 1 },
        { 601, true, ClearTextureCacheScene::SCENE_MAP, 1 },
        { 402, true, ClearTextureCacheScene::SCENE_MAP, 2 },
        { 403, true, ClearTextureCacheScene::SCENE_MAP, 3 },
        { 404, true, ClearTextureCacheScene::SCENE_MAP, 3 },
        { 405, true, ClearTextureCacheScene::SCENE_MAP, 4 },
        { 406, true, ClearTextureCacheScene::SCENE_MAP, 5 },
        { 407, true, ClearTextureCacheScene::SCENE_MAP, 5 },
        { 408, true, ClearTextureCacheScene::SCENE_MAP, 6 },
        { 409, true, ClearTextureCacheScene::SCENE_MAP, 7 },
        { 901, true, ClearTextureCacheScene::SCENE_TITLE, 0 },
        { 0, false, 0, 0 },
        { 1, false, 0, 0 },
        { 507, false, 0, 0 },
    };
    for (const Close& c : closes) {
        MapScene::NextScene next;
        // The return value says whether to change scene at all; next is read only when it is true,
        // so nothing is required of its contents otherwise.
        EXPECT_EQ(MapScene::findNextScene(static_cast<EResultCode>(c.result), next), c.changes) << c.result;
        if (c.changes) {
            EXPECT_EQ(next.target, c.target) << c.result;
            EXPECT_EQ(next.createCode, c.code) << c.result;
        }
    }

    struct Music {
        int code;
        int playMode;
        int bgm;
    };
    // Some codes settle the music whatever the mode: 1 in fest mode still gives BGM_MAP_2. Others
    // leave it to the mode: 0 gives BGM_CRAFT in craft mode but BGM_MAP_2 in dinner mode.
    const std::vector<Music> music = {
        { 101, GameData::kNormalMode, AudioManager::BGM_NONE },
        { 103, GameData::kEventMode, AudioManager::BGM_NONE },
        { 111, GameData::kDojoMode, AudioManager::BGM_NONE },
        { 112, GameData::kNormalMode, AudioManager::BGM_DOJO },
        { 113, GameData::kNormalMode, AudioManager::BGM_CRAFT },
        { 1, GameData::kFestMode, AudioManager::BGM_MAP_2 },
        { 2, GameData::kNormalMode, -1 },
        { 3, GameData::kNormalMode, AudioManager::BGM_FES },
        { 7, GameData::kNormalMode, AudioManager::BGM_SUGOROKU },
        { 0, GameData::kCraftMode, AudioManager::BGM_CRAFT },
        { 107, GameData::kFestMode, AudioManager::BGM_FES },
        { 8, GameData::kSugorokuMode, AudioManager::BGM_SUGOROKU },
        { 9, GameData::kEventMode, -1 },
        { 0, GameData::kDinnerMode, AudioManager::BGM_MAP_2 },
        { 108, GameData::kNormalMode, AudioManager::BGM_MAP_2 },
    };
    ClientState state;
    // getBgmForCode takes only a code and reads the play mode from the current ClientState, so a
    // local one is installed. The previous one must be put back before state goes out of scope;
    // the loop uses EXPECT, which does not return early, so that line is reached.
    ClientState* previous = ClientState::setInstance(&state);
    for (const Music& m : music) {
        state.getGameData()->setPlayMode(m.playMode);
        EXPECT_EQ(MapScene::getBgmForCode(m.code), m.bgm) << "code " << m.code << " mode " << m.playMode;
    }
    ClientState::setInstance(previous);
}

// Plays nothing; a preload is loaded at once.
class SilentOutput : public AudioOutput {
public:
    bool lazyInit() override { return true; }
    // Ids count up from 1, so no two plays share one and none is 0.
    int play2d(const std::string&, bool, float) override { return ++lastId; }
    void stop(int) override { }
    void setVolume(int, float) override { }
    float getVolume(int) override { return 1.0f; }
    void setLoop(int, bool) override { }
    // Answers false even for looping music, so the looping flag the test below expects must come
    // from AudioManager's own record.
    bool isLoop(int) override { return false; }
    bool isPlaying(int) override { return true; }
    // The callback is dropped and isPlaying stays true, so an intro never ends here and the music
    // queued after it can still be read.
    void setFinishCallback(int, FinishCallback) override { }
    void pauseAll() override { }
    void resumeAll() override { }
    void uncache(const std::string&) override { }
    void uncacheAll() override { }
    void end() override { }
    // Calls back before returning, so a caller that waits for the load goes on within the same
    // call.
    void preload(const std::string& path, std::function<void(bool)> callback) override
    {
        preloaded.push_back(path);
        if (callback)
            callback(true);
    }
    void setBecomeActiveCallback(std::function<void()>) override { }

    int lastId = 0;
    std::vector<std::string> preloaded;
};

TEST_F(MapSceneTest, AnEventMapPlaysItsOwnMusicIntroFirst)
{
    struct Case {
        const char* eventId;
        int playing;
        bool looping;
        int next;
    };
    // event id, music playing, looping, music queued after it (0: none)
    const Case cases[] = {
        { "ev333", AudioManager::BGM_AREA_10_LOOP, false, AudioManager::BGM_AREA_10 },
        { "ev470", AudioManager::BGM_AREA_14_LOOP, false, AudioManager::BGM_AREA_14 },
        { "ev363", AudioManager::BGM_AREA_12, true, AudioManager::BGM_NONE },
        { "ev100", AudioManager::BGM_MAP_2, true, AudioManager::BGM_NONE },
        { "ev3333", AudioManager::BGM_MAP_2, true, AudioManager::BGM_NONE },
    };
    ClientState state;
    ClientState* previous = ClientState::setInstance(&state);
    state.getGameData()->setPlayMode(GameData::kEventMode);
    for (const Case& c : cases) {
        auto output = std::make_shared<SilentOutput>();
        // A new manager and output for each row, so neither the current music nor the preload list
        // carries over. The test keeps its own pointer to the output to read that list afterwards.
        AudioManager audio(output, nullptr);
        state.getGameData()->setEventId(c.eventId);
        MapScene::playEventBgm(audio);
        EXPECT_EQ(audio.getCurrentBgm(), c.playing) << c.eventId;
        EXPECT_EQ(audio.isCurrentBgmLooping(), c.looping) << c.eventId;
        EXPECT_EQ(audio.getNextBgm(), c.next) << c.eventId;
        // The loop is loaded before the intro starts.
        EXPECT_EQ(output->preloaded.size(), c.next != AudioManager::BGM_NONE ? 1u : 0u) << c.eventId;
    }
    ClientState::setInstance(previous);
}

TEST_F(MapSceneTest, PreloadAndRemoveListsAndTheRemovalKeepsToItsFolder)
{
    std::vector<std::string> preload;
    MapScene::getPreloadFiles(preload);
    ASSERT_EQ(preload.size(), 11u);
    EXPECT_EQ(preload.front(), "ui/ui_map_user.abp");
    EXPECT_EQ(preload.back(), "ui/ui_menu_gogo_quroquro_button.abp");
    std::vector<std::string> removal;
    MapScene::getObsoleteFiles(removal);
    EXPECT_EQ(removal,
        (std::vector<std::string> {
            "ma/ma_common.abp", "ma/texture/ma_common.png", "ma/ma_999.abp", "ma/texture/ma_999.png" }));

    namespace fs = std::filesystem;
    const fs::path base = home.dir().path() / "removal";
    const fs::path downloads = base / "downloads";
    const fs::path outside = base / "outside";
    // Both folders must exist before touch runs, because opening an ofstream creates a file but
    // not its parent folders.
    fs::create_directories(downloads / "ma");
    fs::create_directories(outside / "texture");
    auto touch = [](const fs::path& p) { std::ofstream(p) << "x"; };
    touch(downloads / "ma" / "ma_common.abp");
    touch(downloads / "ma" / "ma_001.abp");
    touch(outside / "texture" / "ma_common.png");
    touch(outside / "keep.abp");
    // A link in place of a file, and a folder that is a link to somewhere else.
    fs::create_symlink(outside / "keep.abp", downloads / "ma" / "ma_999.abp");
    // Through this link the listed path ma/texture/ma_common.png leads to a real file outside the
    // downloads folder, which the removal must not follow.
    fs::create_directory_symlink(outside / "texture", downloads / "ma" / "texture");

    // One is the right count: only ma_common.abp is both listed and a real file in a real folder.
    // ma_001.abp is not listed, ma_999.abp is a link, and the texture paths pass through a linked
    // folder.
    EXPECT_EQ(MapScene::removeObsoleteFiles(downloads.string()), 1);
    EXPECT_FALSE(fs::exists(downloads / "ma" / "ma_common.abp"));
    EXPECT_TRUE(fs::exists(downloads / "ma" / "ma_001.abp"));
    EXPECT_TRUE(fs::exists(outside / "keep.abp"));
    EXPECT_TRUE(fs::exists(outside / "texture" / "ma_common.png"));
    // fs::exists follows links and would report on the target, so the link itself is checked with
    // is_symlink.
    EXPECT_TRUE(fs::is_symlink(downloads / "ma" / "ma_999.abp"));
    // A downloads folder that does not exist counts as nothing removed and is no error.
    EXPECT_EQ(MapScene::removeObsoleteFiles((base / "missing").string()), 0);
}

// MapScene is a node placed under the running scene, so the direct children are searched, not
// deeper ones. Returns null for a null scene or when no map is there yet.
MapScene* findMapScene(engine::Scene* scene)
{
    if (scene == nullptr)
        return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* map = dynamic_cast<MapScene*>(child))
            return map;
    return nullptr;
}

TEST_F(MapSceneTest, TheBootReachesTheRealNormalMapAsTheCurrentWindow)
{
    ClearTextureCacheScene::setMapSceneMaker(nullptr);
    app.applicationDidFinishLaunching();
    installAnswers(true);
    MapScene* map = nullptr;
    // Title and map are looked up afresh after each frame, because the running scene changes on
    // the way and an old pointer may be dead. A map without a window does not end the loop.
    for (int i = 0; i < 4000 && (map == nullptr || map->getWnd() == nullptr); ++i) {
        frames.step();
        TitleWnd* title = findTitleWindow(director->getRunningScene());
        if (title && title->getState() == TitleWnd::STATE_READY)
            tapCentre();
        map = findMapScene(director->getRunningScene());
    }
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getWnd(), nullptr);
    EXPECT_NE(dynamic_cast<MapWndNormal*>(map->getWnd()), nullptr);
    EXPECT_EQ(map->getCreateCode(), LoadingScene::CODE_NEW_PLAYER);
    frames.steps(30);
    EXPECT_EQ(uirole::currentWindow().getCurrentWnd(), map->getWnd());

    // The unlock of area 2 goes through the server and is applied when it answers.
    auto* normal = dynamic_cast<MapWndNormal*>(map->getWnd());
    PlayerData* me = GameManager::getInstance()->getClientState()->getPlayerData();
    // The unlock of area 2 starts from area 1 being the last one open; without that the final
    // check would prove nothing.
    ASSERT_EQ(me->getLastUnlockedNormalMapId(), 1);
    sent.clear();
    bool done = false;
    normal->reqMapUnlock(2, 1, [&done] { done = true; });
    // The callback writes to a local by reference, so the test steps frames until it has run, 300
    // at most.
    for (int i = 0; i < 300 && !done; ++i)
        frames.step();
    EXPECT_EQ(countSent("/mapUnlock/mapUnlock"), 1);
    EXPECT_TRUE(done);
    EXPECT_EQ(me->getLastUnlockedNormalMapId(), 2);
}

} // namespace
} // namespace apptest

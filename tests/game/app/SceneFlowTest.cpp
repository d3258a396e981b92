// Scene flow: switches wait for a later frame, the transit scene's steps frame by frame with the
// registry of kept projects, the loading chain's roads, the title's tap zones and the foreground
// day change.
#include "anim/ResourceManager.h"
#include "game/api/ConfigInfo.h"
#include "game/api/LoginState.h"
#include "game/api/PlayerData.h"
#include "game/app/LoadingScene.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tools/abp/AbpTool.h"

#include <algorithm>

namespace {

using apptest::findTitleWindow;
using SceneFlowTest = apptest::AppSceneTest;

// Looks at direct children only, not deeper descendants, and returns the first whose dynamic type
// is T. A null scene and a scene without such a layer both give nullptr, so callers can pass the
// running scene unchecked.
template <class T> T* layerOf(engine::Scene* scene)
{
    if (!scene)
        return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child))
            return layer;
    return nullptr;
}

// Builds a minimal animation project (one 4x4 cell, one pack, one five-frame animation) and
// returns the path of its .abp file. The name is pasted into the JSON unescaped, so it must hold
// no quotes or backslashes. The tests later look the project up by this bare name, without folder
// or extension.
std::string writeProject(const std::filesystem::path& folder, const std::string& name)
{
    const std::string json = R"({"cellMaps": [{"name": "m", "image": ")" + name
        + R"(.png", "shape": {"width": 4, "height": 4, "color": [9, 9, 9, 255]},
      "cells": [{"name": "c", "w": 4, "h": 4}]}],
      "packs": [{"name": "p", "parts": [{"name": "root"}, {"name": "a"}],
      "animations": [{"name": "x", "frames": 5, "initial": {"a": {"cell": "m/c"}}}]}]})";
    abptool::WriteOptions options;
    options.baseDir = folder.string();
    std::vector<std::uint8_t> bytes;
    std::string error;
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be used
    // in a function that returns a string.
    EXPECT_TRUE(abptool::writeProject(json, options, bytes, error)) << error;
    const std::filesystem::path path = folder / (name + ".abp");
    // The iterator pair carries the length along, so zero bytes inside the binary project do not
    // cut the file short.
    testsupport::writeFile(path, std::string(bytes.begin(), bytes.end()));
    return path.string();
}

bool loaded(const std::string& key)
{
    return anim::ResourceManager::getInstance()->isDataKeyExists(key);
}

TEST_F(SceneFlowTest, SwitchesNeverReplaceAtOnce)
{
    start(engine::Scene::create());
    GameManager* manager = GameManager::getInstance();
    using Switch = void (*)(GameManager*);
    // The lambdas capture nothing, which lets them convert to the plain function pointer type of
    // the table.
    const Switch switches[] = {
        [](GameManager* m) { m->goToTitle(); },
        [](GameManager* m) { m->goToSplash(); },
        [](GameManager* m) { m->goToTitleMovie(); },
        [](GameManager* m) { m->goToMap(); },
        [](GameManager* m) { m->goToGameStartLoading(); },
        [](GameManager* m) { m->reloadPlayerDataWithLogin(); },
        [](GameManager* m) { m->replaceSceneAfterClearCache(9, 0); },
    };
    // Every switch starts from the scene the one before it led to, so the rows run in sequence and
    // not from a common start.
    for (std::size_t i = 0; i < std::size(switches); ++i) {
        engine::Scene* before = director->getRunningScene();
        // Held so that the next scene cannot take its address.
        before->retain();
        switches[i](manager);
        // Checked before any frame has run: the call may only leave a request behind. The two
        // frames that follow are the time allowed for the new scene to take over.
        EXPECT_EQ(director->getRunningScene(), before) << "switch " << i;
        frames.step();
        frames.step();
        EXPECT_NE(director->getRunningScene(), before) << "switch " << i;
        before->release();
    }
}

// Three projects tell the cases apart: one registered with false, one registered with true, and
// one loaded straight into the resource manager without the registry. Three transits then run in a
// row on the same state.
TEST_F(SceneFlowTest, TransitSceneStepsOneAFrameAndKeepsRegisteredProjects)
{
    start(engine::Scene::create());
    const auto folder = home.dir().path() / "art";
    std::filesystem::create_directories(folder);
    const std::string kept = writeProject(folder, "kept");
    const std::string resident = writeProject(folder, "resident");
    const std::string loose = writeProject(folder, "loose");
    ASSERT_TRUE(ClearTextureCacheScene::registerData(kept, false));
    ASSERT_TRUE(ClearTextureCacheScene::registerData(resident, true));
    EXPECT_FALSE(ClearTextureCacheScene::registerData(kept, false)) << "a key registers once";
    anim::ResourceManager::getInstance()->addData(loose);

    // Gacha: the release steps run one per frame, then the gacha opens with nothing loaded for it.
    director->replaceScene(ClearTextureCacheScene::createScene(ClearTextureCacheScene::SCENE_GACHA, 0));
    // One frame lets the pending replacement take effect, so the loop's first reading already
    // finds the transit scene at step 0.
    frames.step();
    std::vector<int> steps;
    bool left = false;
    for (int i = 0; i < 12 && !left; ++i) {
        // The step is read before the frame advances, so each entry is the step the scene stood at
        // between two frames. The limit of 12 readings leaves room for a few extra frames in the
        // release step.
        if (auto* transit = layerOf<ClearTextureCacheScene>(director->getRunningScene()))
            steps.push_back(transit->getStep());
        else
            left = true;
        frames.step();
    }
    // The gacha's own scene when its feature is registered, else the stand-in of that name.
    EXPECT_TRUE(left) << "the transit never handed over to the gacha";
    // The release step takes one frame per project it drops (the loose one, and whatever the
    // scene before left loaded); every other step takes one frame.
    std::vector<int> distinct;
    // Only repeats of step 1 are folded: 0, 1, 1, 1, 2 becomes 0, 1, 2. A repeat of another step
    // stays in, so 0, 1, 2, 2, 3 would fail the comparison below.
    for (int step : steps)
        if (distinct.empty() || distinct.back() != step || step != 1)
            distinct.push_back(step);
    const std::vector<int> oneAFrame { 0, 1, 2, 3, 4, 5, 6, 7 };
    // Must stop the test when too few steps were seen, because the three-iterator std::equal below
    // would read past the end of the shorter vector.
    ASSERT_GE(distinct.size(), oneAFrame.size());
    EXPECT_TRUE(std::equal(oneAFrame.begin(), oneAFrame.end(), distinct.begin()))
        << "first steps seen: " << ::testing::PrintToString(steps);
    EXPECT_FALSE(loaded("loose"));
    EXPECT_TRUE(loaded("kept"));
    EXPECT_TRUE(loaded("resident"));

    // A second transit keeps them too.
    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 4);
    for (int i = 0; i < 20 && StandInScene::lastName() != "MapScene"; ++i)
        frames.step();
    // The second argument of the switch arrives unchanged as the map scene's create code.
    EXPECT_EQ(StandInScene::lastCreateCode(), 4);
    EXPECT_TRUE(loaded("kept"));

    // A language change drops the master version and the non-resident data, then loads the
    // registered projects again; the title follows.
    GameManager::getInstance()->getLoginState()->masterVersion = "v1";
    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_LANGUAGE_CHANGED, 0);
    for (int i = 0; i < 20 && !findTitleWindow(director->getRunningScene()); ++i)
        frames.step();
    EXPECT_NE(findTitleWindow(director->getRunningScene()), nullptr);
    // The version was set to v1 just before the switch, so its absence here shows that the
    // language change cleared it.
    EXPECT_FALSE(GameManager::getInstance()->hasMasterVersion());
    EXPECT_TRUE(loaded("kept"));
    EXPECT_TRUE(loaded("resident"));
    EXPECT_TRUE(ClearTextureCacheScene::isRegistered("kept"));
}

// One road through the loading chain: the starting state, the request made to fail, and the exact
// requests and end expected.
struct ChainCase {
    const char* name;
    // Passed to LoadingScene::createScene. With 2 the chain begins at the master version check,
    // with 1 it goes straight to login.
    int mode;
    // Master version held before the chain starts. With "v1" the download is skipped; "v0" or an
    // empty string in mode 2 leads to getAllMasterData.
    const char* keptVersion;
    // A new player adds the makePlayerData request and reaches the map with code 9; an existing
    // one arrives with 8.
    bool newPlayer;
    // Request answered with an error, or nullptr when all succeed.
    const char* failingPath;
    // Compared whole and in order, so a failing row also proves that nothing is sent after the
    // failed request.
    std::vector<std::string> paths;
    int mapCode; // -1: back on the title
};

TEST_F(SceneFlowTest, LoadingChainRoads)
{
    const ChainCase cases[] = {
        { "fresh process, new player", 2, "", true, nullptr,
            { "/master/getMasterVersion", "/master/getAllMasterData", "/login/login", "/player/makePlayerData",
                "/player/getPlayerAllData" },
            9 },
        { "same master version, existing player", 2, "v1", false, nullptr,
            { "/master/getMasterVersion", "/login/login", "/player/getPlayerAllData" }, 8 },
        { "changed master version", 2, "v0", false, nullptr,
            { "/master/getMasterVersion", "/master/getAllMasterData", "/login/login", "/player/getPlayerAllData" }, 8 },
        { "login mode", 1, "", true, nullptr, { "/login/login", "/player/makePlayerData", "/player/getPlayerAllData" },
            9 },
        { "master check fails", 2, "", false, "/master/getMasterVersion", { "/master/getMasterVersion" }, -1 },
        { "master download fails", 2, "", false, "/master/getAllMasterData",
            { "/master/getMasterVersion", "/master/getAllMasterData" }, -1 },
        { "login fails", 1, "", false, "/login/login", { "/login/login" }, -1 },
        { "make player fails", 1, "", true, "/player/makePlayerData", { "/login/login", "/player/makePlayerData" },
            -1 },
        { "fetch fails", 1, "", false, "/player/getPlayerAllData", { "/login/login", "/player/getPlayerAllData" }, -1 },
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the login state and player data of the previous row. It has to come before the
        // version is set, since that writes to the newly created instance.
        GameManager::destroyInstance();
        StandInScene::resetRecord();
        sent.clear();
        failures.clear();
        if (c.failingPath)
            failures[c.failingPath] = 10009;
        GameManager::getInstance()->getLoginState()->masterVersion = c.keptVersion;
        installAnswers(c.newPlayer);
        // This test never calls start, so the first row finds no running scene and has to use
        // runWithScene; later rows replace what the previous one left.
        if (director->getRunningScene())
            director->replaceScene(LoadingScene::createScene(c.mode));
        else
            director->runWithScene(LoadingScene::createScene(c.mode));
        bool onTitle = false;
        for (int i = 0; i < 1500 && StandInScene::openCount() == 0 && !onTitle; ++i) {
            frames.step();
            onTitle = findTitleWindow(director->getRunningScene()) != nullptr;
        }
        EXPECT_EQ(paths(), c.paths);
        if (c.mapCode < 0) {
            EXPECT_TRUE(onTitle);
            EXPECT_EQ(StandInScene::openCount(), 0);
        } else {
            EXPECT_EQ(StandInScene::lastName(), "MapScene");
            EXPECT_EQ(StandInScene::lastCreateCode(), c.mapCode);
        }
    }
}

TEST_F(SceneFlowTest, TitleTapZones)
{
    // columns: y from the bottom of the visible area, starts the game
    const std::pair<float, bool> cases[] = {
        { 50.0f, false },
        { 99.0f, false },
        { 101.0f, true },
        { H / 2.0f, true },
        { H - 81.0f, true },
        { H - 79.0f, false },
        { H - 10.0f, false },
    };
    // The rows sit one unit either side of each edge: 99 and 101 around the lower one, H - 81 and
    // H - 79 around the upper one. Each row gets a fresh title scene.
    for (const auto& [y, starts] : cases) {
        GameManager::getInstance();
        if (director->getRunningScene())
            director->replaceScene(TitleScene::createScene());
        else
            director->runWithScene(TitleScene::createScene());
        frames.step();
        TitleWnd* title = findTitleWindow(director->getRunningScene());
        ASSERT_NE(title, nullptr);
        ASSERT_EQ(title->getState(), TitleWnd::STATE_READY);
        // The touch is accepted at every height, even outside the zone; whether the game starts
        // shows only after the touch ends.
        EXPECT_TRUE(title->touchBeganAt(engine::Vec2(W / 2.0f, y)));
        title->touchEndedAt(engine::Vec2(W / 2.0f, y));
        EXPECT_EQ(title->getState() == TitleWnd::STATE_STARTING, starts) << y;
        if (starts) {
            EXPECT_FALSE(title->touchBeganAt(engine::Vec2(W / 2.0f, y))) << "a second tap does nothing";
            frames.step();
            frames.step();
            EXPECT_NE(layerOf<LoadingScene>(director->getRunningScene()), nullptr);
            // Clears the requests of the loading scene just opened before the next row puts a new
            // title in its place.
            GameManager::getInstance()->getHttpInfo()->clearRequests();
        }
    }
}

TEST_F(SceneFlowTest, ForegroundRefreshFindsTheDayChange)
{
    start(engine::Scene::create());
    GameManager* manager = GameManager::getInstance();
    installAnswers(false);
    // Network time a few seconds before midnight at UTC+9 (15:00 UTC).
    // The refresh is sent right after the sync and answered a frame later, across midnight.
    const int64_t beforeMidnight = 1'700'000'000'000LL - (1'700'000'000'000LL % 86'400'000LL) + 15 * 3'600'000LL - 5;
    int64_t networkTime = beforeMidnight;
    // Answers at once and always with success. The time is captured by reference, so changing the
    // variable later moves the clock without installing a new source.
    manager->setNetworkTimeSource([&networkTime](auto onSuccess, auto) { onSuccess(networkTime); });

    // Without player data nothing is refreshed.
    manager->applicationDidEnterBackground();
    manager->applicationWillEnterForeground();
    frames.steps(120);
    EXPECT_TRUE(sent.empty());

    // Called for its effect: once player data exists, the same background and foreground pair
    // sends a refresh.
    manager->getPlayerData();
    manager->applicationDidEnterBackground();
    EXPECT_GT(manager->getBackgroundTime(), 0);
    manager->applicationWillEnterForeground();
    frames.steps(240);
    ASSERT_EQ(paths(), (std::vector<std::string> { "/login/refreshToken" }));
    // Entering the foreground uses up the stored time; it was above zero while in the background.
    EXPECT_EQ(manager->getBackgroundTime(), 0);
    EXPECT_EQ(manager->getDayChanged(), 1) << "the answer came after midnight at UTC+9";

    // Far from midnight the day stays.
    manager->setDayChanged(0);
    // Six hours later is just before 06:00 at UTC+9, about 18 hours from the next midnight, so the
    // frame spent waiting for the answer cannot cross a day.
    networkTime = beforeMidnight + 6 * 3'600'000LL;
    manager->applicationDidEnterBackground();
    manager->applicationWillEnterForeground();
    frames.steps(240);
    EXPECT_EQ(manager->getDayChanged(), 0);
}

} // namespace

namespace {

TEST_F(SceneFlowTest, ForcedLoginRoad)
{
    // columns: login result code, relink in progress, paths sent, ends on the title
    struct Case {
        int code;
        bool relink;
        std::vector<std::string> paths;
    };
    // Codes 80011 and 80001 lead on to the forced login, while 80005 stops after the first
    // request. The last row repeats 80001 with a relink in progress, which holds the forced road
    // back.
    const Case cases[] = {
        { 80011, false, { "/login/login", "/login/loginForce", "/login/unlinkProvider" } },
        { 80001, false, { "/login/login", "/login/loginForce", "/login/unlinkProvider" } },
        { 80005, false, { "/login/login" } },
        { 80001, true, { "/login/login" } },
    };
    start(engine::Scene::create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GameManager::destroyInstance();
        sent.clear();
        failures.clear();
        // Only the plain login fails; the forced login and the unlink have no failure set.
        failures["/login/login"] = c.code;
        GameManager* manager = GameManager::getInstance();
        // Set after destroyInstance, so that the flag belongs to the instance that sends the
        // login.
        manager->setRelinkInProgress(c.relink);
        installAnswers(false);
        bool calledBack = false;
        manager->reqLogin([&calledBack](HttpData*) { calledBack = true; });
        // Runs all 600 frames with no early exit, so a late callback or an extra request would
        // still be noticed. The flag captured by reference stays alive throughout.
        for (int i = 0; i < 600; ++i)
            frames.step();
        EXPECT_EQ(paths(), c.paths);
        // More than one expected path marks the rows that take the forced road.
        if (c.paths.size() > 1) {
            EXPECT_FALSE(calledBack) << "the forced road never calls the requester";
            EXPECT_NE(findTitleWindow(director->getRunningScene()), nullptr) << "start over ends on the title";
        }
    }
}

} // namespace

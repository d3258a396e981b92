// The boot as a player meets it, headless and offline: from an empty home the splash (no movie
// files at all) reaches the title, a tap on the prompt starts the loading chain against the
// embedded server, and the map opens with the create code of a new or an existing player.
// Answers of paths the server has no handler for yet are filled in by the answer hook.
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GameInfo.h"
#include "game/app/AudioManager.h"
#include "game/app/LoadingScene.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/game/app/HeldPeriods.h"
#include "tests/support/LocalHttpServer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using BootTest = apptest::AppSceneTest;
using apptest::findTitleWindow;

TEST_F(BootTest, EmptyHomeReachesTheMapAsANewPlayerThenAsAnExistingOne)
{
    boot(true);
    ASSERT_EQ(StandInScene::lastName(), "MapScene");
    EXPECT_EQ(StandInScene::lastCreateCode(), LoadingScene::CODE_NEW_PLAYER);
    EXPECT_EQ(titleVisits, 1);
    const std::vector<std::string> firstRun { "/master/getMasterVersion", "/master/getAllMasterData", "/login/login",
        "/player/makePlayerData", "/player/getPlayerAllData" };
    EXPECT_EQ(paths(), firstRun);
    for (std::size_t i = 1; i < sent.size(); ++i)
        EXPECT_GE(sent[i].atMs - sent[i - 1].atMs, 1000) << "request " << i;
    EXPECT_TRUE(ConfigData::getInstance()->exists());
    EXPECT_EQ(GameManager::getInstance()->loadUserKeySafe(), "K1");

    // The same home again, as a new process: the stored player goes straight to its data.
    GameManager::destroyInstance();
    StandInScene::resetRecord();
    sent.clear();
    titleVisits = 0;
    boot(false);
    ASSERT_EQ(StandInScene::lastName(), "MapScene");
    EXPECT_EQ(StandInScene::lastCreateCode(), LoadingScene::CODE_EXISTING_PLAYER);
    const std::vector<std::string> secondRun { "/master/getMasterVersion", "/master/getAllMasterData", "/login/login",
        "/player/getPlayerAllData" };
    EXPECT_EQ(paths(), secondRun);
}

// A rainbow-flag and a map-pouch period held while the game boots: every answer lists them and
// the map still opens.
TEST_F(BootTest, HeldRainbowFlagAndMapPouchPeriodsStillReachTheMap)
{
    extraAnswer = apptest::heldRainbowFlagAndMapPouchPeriods(GameManager::getLocalTimeMillis());
    for (const bool newPlayer : { true, false }) {
        SCOPED_TRACE(newPlayer ? "new player" : "existing player");
        StandInScene::resetRecord();
        boot(newPlayer);
        ASSERT_EQ(StandInScene::lastName(), "MapScene");
        EXPECT_EQ(StandInScene::lastCreateCode(),
            newPlayer ? LoadingScene::CODE_NEW_PLAYER : LoadingScene::CODE_EXISTING_PLAYER);
        EventInfo* events = GameManager::getInstance()->getClientState()->getEventInfo();
        EXPECT_EQ(events->getRainbowFlagEvents().size(), 1u) << "the period was held during the boot";
        EXPECT_EQ(events->getMapPouchEvents().size(), 1u);
        GameManager::destroyInstance();
    }
}

// A content server whose resource list is no archive: the list step reports the error (to a
// path the embedded server has no handler for) and the boot still reaches the map.
TEST_F(BootTest, ACorruptResourceListDoesNotStopTheBoot)
{
    testsupport::LocalHttpServer server([](const testsupport::HttpRequestSeen&) {
        testsupport::HttpReply reply;
        reply.body = "not an archive";
        return reply;
    });
    GameInfo::setResourceUrl(server.url(""));
    failures["/report/sendErrorReport"] = 980001;
    // The list step runs only under the new resource flag.
    extraAnswer = [](const std::string&, rapidjson::Document& answer) {
        auto& a = answer.GetAllocator();
        if (!answer.HasMember("configList") || !answer["configList"].IsArray()) {
            answer.RemoveMember("configList");
            answer.AddMember("configList", rapidjson::Value(rapidjson::kArrayType), a);
        }
        rapidjson::Value flag(rapidjson::kObjectType);
        flag.AddMember("configName", "RESOURCE_MASTER_NEW_TYPE", a);
        flag.AddMember("configString", "ON", a);
        answer["configList"].PushBack(flag, a);
    };
    app.applicationDidFinishLaunching();
    installAnswers(true);
    for (int i = 0; i < 4000 && StandInScene::openCount() == 0; ++i) {
        frames.step();
        // The download runs on its own thread in real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        TitleWnd* title = findTitleWindow(director->getRunningScene());
        if (title && title->getState() == TitleWnd::STATE_READY) {
            ++titleVisits;
            tapCentre();
        }
    }
    // The report waits its turn behind the last request.
    for (int i = 0; i < 180; ++i)
        frames.step();
    GameInfo::setResourceUrl("");
    EXPECT_GE(server.requestCount(), 1) << "the list was fetched";
    EXPECT_EQ(StandInScene::lastName(), "MapScene");
    EXPECT_EQ(StandInScene::openCount(), 1);
    EXPECT_EQ(titleVisits, 1) << "no dialog led back to the title";
    const std::vector<std::string> all = paths();
    EXPECT_NE(std::find(all.begin(), all.end(), "/report/sendErrorReport"), all.end());
}

TEST_F(BootTest, AFailedStepGoesBackToTheTitle)
{
    // The login answers an undefined error: the chain must end on the title, never on the map.
    app.applicationDidFinishLaunching();
    failures["/login/login"] = 980001;
    installAnswers(true);
    for (int i = 0; i < 600; ++i) {
        frames.step();
        TitleWnd* title = findTitleWindow(director->getRunningScene());
        if (title && title->getState() == TitleWnd::STATE_READY && titleVisits++ == 0)
            tapCentre();
    }
    EXPECT_EQ(StandInScene::openCount(), 0);
    EXPECT_GE(titleVisits, 2);
    EXPECT_NE(findTitleWindow(director->getRunningScene()), nullptr);
}

} // namespace

namespace {

TEST_F(BootTest, WithoutAnyMovieFileTheBootStillReachesTheMap)
{
    // A resources folder with nothing in it: every movie and picture is missing.
    auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
    ASSERT_NE(files, nullptr);
    const std::string old = files->getResourceDirectory();
    testsupport::TempDir empty;
    files->setResourceDirectory(empty.path().string());
    boot(true);
    files->setResourceDirectory(old);
    EXPECT_EQ(StandInScene::lastName(), "MapScene");
    EXPECT_EQ(StandInScene::lastCreateCode(), LoadingScene::CODE_NEW_PLAYER);
}

} // namespace

namespace {

// Launch with a settings file of each kind: the temporary folder goes only when the stored
// version is not the running one, and the file then says "1.1.1".
TEST_F(BootTest, LaunchCleansUpAfterAnotherVersion)
{
    // columns: stored version (null: no file), temporary folder kept
    const std::pair<const char*, bool> cases[] = {
        { nullptr, true },
        { "1.1.1", true },
        { "1.0.9", false },
        { "", false },
    };
    for (const auto& [stored, kept] : cases) {
        SCOPED_TRACE(stored ? stored : "no file");
        GameManager::destroyInstance();
        std::filesystem::remove(ConfigData::path());
        if (stored) {
            ConfigData::getInstance()->setDefaults();
            ASSERT_TRUE(ConfigData::getInstance()->save());
            std::string text = testsupport::readFile(ConfigData::path());
            text.replace(text.find("<string>1.1.1</string>"), 22, std::string("<string>") + stored + "</string>");
            testsupport::writeFile(ConfigData::path(), text);
        }
        const std::string temporary = GameManager::getTemporaryDirectory();
        ASSERT_FALSE(temporary.empty());
        testsupport::writeFile(temporary + "left.zq2", "x");
        ConfigData::getInstance()->setDefaults();
        app.applicationDidFinishLaunching();
        EXPECT_EQ(std::filesystem::exists(temporary + "left.zq2"), kept);
        ConfigData::getInstance()->setDefaults();
        ASSERT_TRUE(ConfigData::getInstance()->load());
        EXPECT_EQ(ConfigData::getInstance()->getAppVersion(), "1.1.1");
        frames.step();
    }
}

TEST_F(BootTest, LifecycleEventsAndMusic)
{
    app.applicationDidFinishLaunching();
    frames.step();
    std::vector<std::string> events;
    auto* dispatcher = director->getEventDispatcher();
    for (const char* name : { "event_EnterBackground", "event_EnterForeground", "event_ResignActive",
             "event_BecomeActive", "event_OpenedFromUrl" })
        dispatcher->addCustomEventListener(name, [&events, name](engine::EventCustom*) { events.push_back(name); });

    // Music already stopped: nothing is paused, and coming back does not start it.
    AudioManager::getInstance()->stopBgm();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(app.isMusicPausedInBackground());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(AudioManager::getInstance()->isBgmPlaying());
    app.applicationWillResignActive();
    app.applicationDidBecomeActive();
    app.applicationOpenURL("tevlin.quroquro://x?af_event_code=ABC");
    const std::vector<std::string> expected { "event_EnterBackground", "event_EnterForeground", "event_ResignActive",
        "event_BecomeActive", "event_OpenedFromUrl" };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(GameManager::getInstance()->getEventCode(), "ABC");
    for (const char* name : { "event_EnterBackground", "event_EnterForeground", "event_ResignActive",
             "event_BecomeActive", "event_OpenedFromUrl" })
        dispatcher->removeCustomEventListeners(name);
}

} // namespace

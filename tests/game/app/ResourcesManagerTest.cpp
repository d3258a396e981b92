// Image names, the recorded textures, and pictures fetched by address from a local HTTP server.
#include "game/app/ResourcesManager.h"
#include "engine/core/CCConfiguration.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/GameInfo.h"
#include "game/api/QuroInfo.h"
#include "game/app/CommonPlatform.h"
#include "game/app/GameManager.h"
#include "game/master/QuroMast.h"
#include "game/master/TitleMast.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/support/GLFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

TEST(ResourceNames, FollowTheirPatterns)
{
    struct Row {
        std::string name;
        std::string expected;
    };
    // Columns: what the manager names, what it must be.
    const Row rows[] = {
        { ResourcesManager::getQuroTextureName(12, false), "ch/texture/ch_0012.png" },
        { ResourcesManager::getQuroTextureName(12, true), "ch/texture/ch_0012_b.png" },
        { ResourcesManager::getBossKey(100012, 3, false), "di012" },
        { ResourcesManager::getBossKey(100012, 1, false), "100012" },
        { ResourcesManager::getBossKey(12, 4, true), "00012" },
        { ResourcesManager::getBossKey(12, 4, false), "012" },
        { ResourcesManager::getBossKey(12, 0, true), "012" },
        { ResourcesManager::getBossTextureName("di012"), "boss/gi_99999_di012.png" },
        { ResourcesManager::getAreaMissionTextureName(5, 3), "area/ui_mission_di005.png" },
        { ResourcesManager::getAreaMissionTextureName(5, 1), "area/ui_mission_005.png" },
        { std::to_string(ResourcesManager::getAreaMissionKey(5, 3)), "100005" },
        { std::to_string(ResourcesManager::getAreaMissionKey(5, 1)), "5" },
        { ResourcesManager::getOrgImageTextureName(3), "ui/ui_org_img_0003.png" },
        { ResourcesManager::getRollingItemTextureName(21), "ui/ui_rolling_item_0021.png" },
        { ResourcesManager::getBoxTextureName(7), "ui/bx_107.png" },
        { ResourcesManager::getBoxTextureName(215), "ui/bx_115.png" },
        { ResourcesManager::getRoomTextureName(4), "room/ro_0004.png" },
        { ResourcesManager::getPuzzleBackgroundSheet("sky"), "puzzle_bg/ui_puzzle_bg_sky" },
        { ResourcesManager::getPuzzleGimmickTextureName("sky"), "gi/gi_00101_sky.png" },
        { ResourcesManager::getEventSheet("ev01"), "event/ev01" },
        { ResourcesManager::getLoginSheet(7), "login/lg007" },
        { ResourcesManager::getLoginSheetFrame(7), "ui_lg007_dlg_base.png" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.name, row.expected);
    EXPECT_EQ(ResourcesManager::getExternalImageKey("https://a/1.png"),
        ResourcesManager::getExternalImageKey("https://a/1.png"));
    EXPECT_NE(ResourcesManager::getExternalImageKey("https://a/1.png"),
        ResourcesManager::getExternalImageKey("https://a/2.png"));
}

TEST(ResourceNames, AnEventOfTheSheetTypesTakesItsMasterRecordsExtraId)
{
    ClientState state;
    ScopedClientState registered(&state);
    EventInfo* events = state.getEventInfo();
    // Columns: event id, type in the player's list, extraId of its master record.
    const struct {
        const char* id;
        int type;
        const char* extraId;
        const char* base;
    } cases[] = { { "ev11", 11, "ev01", "ev01" }, { "ev09", 9, "ev02", "ev02" }, { "ev23", 23, "", "ev23" },
        { "ev04", 4, "ev03", "ev04" } };
    for (const auto& c : cases) {
        events->addEventData(std::make_unique<EventData>(c.id, 0, c.type, 0, 0));
        auto* mast = new EventMast();
        mast->setData(c.id, "name", 0, 0, c.extraId, 0, 0);
        events->eventMastMap.add(mast);
    }
    for (const auto& c : cases)
        EXPECT_EQ(ResourcesManager::getInstance()->getEventImageBase(c.id), c.base) << c.id;
    EXPECT_EQ(ResourcesManager::getInstance()->getEventImageBase("unknown"), "unknown");
}

// The director's texture cache over the headless context, and a folder of pictures.
class ResourcesGLTest : public testsupport::HeadlessGLTest {
protected:
    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!testsupport::sharedHeadlessContext())
            GTEST_SKIP() << "no headless GL";
        engine::Configuration::getInstance()->gatherGPUInfo();
        director = engine::Director::getInstance();
        director->getEventDispatcher()->setEnabled(true);
        CommonPlatform::setScheduler(director->getScheduler());
        CommonPlatform::setEventDispatcher(director->getEventDispatcher());
        manager->setTextureCache(nullptr);
        listener = director->getEventDispatcher()->addCustomEventListener(
            ResourcesManager::kExternalImageEvent, [this](engine::EventCustom* event) {
                const auto* result = static_cast<const ExternalImageResult*>(event->getUserData());
                results.push_back(*result);
                // A listener that reads only the flag sees the same answer.
                flags.push_back(*static_cast<const bool*>(event->getUserData()));
            });
    }
    void TearDown() override
    {
        if (listener)
            director->getEventDispatcher()->removeEventListener(listener);
        // The download client answers on the scheduler of the director it was made under.
        engine::network::HttpClient::destroyInstance();
        CommonPlatform::setScheduler(nullptr);
        CommonPlatform::setEventDispatcher(nullptr);
    }

    // A 2 x 2 PNG's bytes.
    std::string png()
    {
        const unsigned char rgba[16] = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 };
        engine::Image* image = new engine::Image();
        EXPECT_TRUE(image->initWithRawData(rgba, 16, 2, 2, 8));
        const std::string path = (dir.path() / "p.png").string();
        EXPECT_TRUE(image->saveToFile(path, false));
        image->release();
        return testsupport::readFile(path);
    }

    // Steps the director's scheduler until an answer came or two seconds passed.
    void waitForAnswers(std::size_t count)
    {
        for (int i = 0; i < 400 && results.size() < count; ++i) {
            director->getScheduler()->update(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    engine::Director* director = nullptr;
    ResourcesManager* manager = ResourcesManager::getInstance();
    engine::EventListener* listener = nullptr;
    std::vector<ExternalImageResult> results;
    std::vector<bool> flags;
    testsupport::ScopedHome home;
    testsupport::TempDir dir;
};

TEST_F(ResourcesGLTest, SlotsKeepTheFirstTextureUntilReleasedAndRecordsGoBackTogether)
{
    const std::string picture = png();
    std::filesystem::create_directories(dir.path() / "ui");
    std::filesystem::create_directories(dir.path() / "ch/texture");
    testsupport::writeFile(dir.path() / "ui/bx_107.png", picture);
    testsupport::writeFile(dir.path() / "ui/bx_115.png", picture);
    // Ids the shipped content has no pictures for.
    testsupport::writeFile(dir.path() / "ch/texture/ch_0901.png", picture);
    const std::string root = dir.path().string() + "/";

    // Only the pictures written here: the shipped content has a boss and characters of its own.
    const std::vector<std::string> shipped = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({ root });
    engine::Texture2D* box = manager->getBoxTexture(7);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(manager->getBoxTexture(215), box);
    manager->releaseBoxTexture();
    EXPECT_NE(manager->getBoxTexture(215), nullptr);
    manager->releaseBoxTexture();

    // Records left by the cases run before this one in the same process go first.
    manager->releaseQuroTextures();
    manager->releaseBossTextures();
    manager->releaseAreaMissionTextures();
    // The big picture is missing, so the plain one is recorded.
    engine::Texture2D* quro = manager->getQuroTexture(901, true);
    ASSERT_NE(quro, nullptr);
    EXPECT_EQ(manager->getRecordedTextureCount(), 1u);
    EXPECT_EQ(manager->getQuroTexture(902, false), nullptr);
    manager->releaseQuroTextures();
    EXPECT_EQ(manager->getRecordedTextureCount(), 0u);
    EXPECT_EQ(director->getTextureCache()->getTextureForKey(root + "ch/texture/ch_0901.png"), nullptr);

    // A boss key is recorded also when its picture is missing (a dinner boss without a master
    // row: the shipped content has only the plain boss picture).
    ClientState state;
    ScopedClientState registered(&state);
    state.getGameData()->setPlayMode(GameData::kDinnerMode);
    EXPECT_EQ(manager->getBossTexture(99), nullptr);
    EXPECT_EQ(manager->getRecordedTextureCount(), 1u);
    manager->releaseBossTextures();
    engine::FileUtils::getInstance()->setSearchPaths(shipped);
}

// A scene change may empty the texture cache while the records stay: the next ask must give the
// cache's live texture, not the freed one (a sprite drawing or releasing it crashed).
TEST_F(ResourcesGLTest, AnEmptiedCacheNeverHandsBackAFreedTexture)
{
    const std::string picture = png();
    const std::string name = ResourcesManager::getAreaMissionTextureName(1, 0);
    std::filesystem::create_directories((dir.path() / name).parent_path());
    testsupport::writeFile(dir.path() / name, picture);
    const std::vector<std::string> shipped = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({ dir.path().string() + "/" });
    manager->releaseAreaMissionTextures();
    // Records of other kinds, left by the cases run before this one in the same process, stay.
    const std::size_t others = manager->getRecordedTextureCount();

    ASSERT_NE(manager->getAreaMissionTexture(1, 0), nullptr);
    director->getTextureCache()->removeAllTextures();
    engine::Texture2D* again = manager->getAreaMissionTexture(1, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(director->getTextureCache()->getTextureForKey(dir.path().string() + "/" + name), again);
    EXPECT_EQ(manager->getRecordedTextureCount(), others + 1);
    manager->releaseAreaMissionTextures();
    EXPECT_EQ(manager->getRecordedTextureCount(), others);
    engine::FileUtils::getInstance()->setSearchPaths(shipped);
}

// The play's floor tile is held by its slot: a purge of the cache's unused textures (a scene
// change) leaves it to the board's tiles, which take it from the slot, until the play lets it go.
TEST_F(ResourcesGLTest, ThePlaysFloorTileOutlivesAPurgeOfTheCacheUntilUnloaded)
{
    const std::string picture = png();
    const std::string name = ResourcesManager::getPuzzleGimmickTextureName("zz");
    std::filesystem::create_directories((dir.path() / name).parent_path());
    testsupport::writeFile(dir.path() / name, picture);
    const std::string root = dir.path().string() + "/";
    const std::vector<std::string> shipped = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({ root });
    // A play an earlier case left open lets its theme go first.
    manager->unloadPuzzleBackground("zz");

    manager->loadPuzzleBackground("zz");
    engine::Texture2D* tile = manager->getPuzzleGimmickTexture();
    ASSERT_NE(tile, nullptr);
    engine::TextureCache* cache = director->getTextureCache();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(root + name), tile) << "the tile went with the purge";
    manager->unloadPuzzleBackground("zz");
    EXPECT_EQ(manager->getPuzzleGimmickTexture(), nullptr);
    EXPECT_EQ(cache->getTextureForKey(root + name), nullptr);
    engine::FileUtils::getInstance()->setSearchPaths(shipped);
}

TEST_F(ResourcesGLTest, ExternalImagesFromALocalServer)
{
    const std::string picture = png();
    testsupport::LocalHttpServer server([&](const testsupport::HttpRequestSeen& request) {
        testsupport::HttpReply reply;
        if (request.target.rfind("/good.png", 0) == 0)
            reply.body = picture;
        else if (request.target == "/garbage.png")
            reply.body = "this is no picture";
        else if (request.target == "/large.png")
            reply.body = picture + std::string(ResourcesManager::kMaxExternalImageBytes, '\0');
        else
            reply.status = 404, reply.reason = "Not Found", reply.body = picture;
        return reply;
    });
    struct Case {
        const char* path;
        bool succeeded;
    };
    // Columns: address on the server, whether the picture arrives.
    const Case cases[]
        = { { "/good.png", true }, { "/garbage.png", false }, { "/large.png", false }, { "/missing.png", false } };
    for (const Case& c : cases) {
        results.clear();
        flags.clear();
        const std::string url = server.url(c.path);
        const std::string key = ResourcesManager::getExternalImageKey(url);
        director->getTextureCache()->removeTextureForKey(key);
        EXPECT_FALSE(manager->getExternalImage(url, false)) << c.path;
        EXPECT_TRUE(results.empty()) << c.path << ": the answer comes later";
        waitForAnswers(1);
        ASSERT_EQ(results.size(), 1u) << c.path;
        EXPECT_EQ(results[0].succeeded, c.succeeded) << c.path;
        EXPECT_EQ(results[0].key, key);
        EXPECT_EQ(flags[0], c.succeeded);
        EXPECT_EQ(director->getTextureCache()->getTextureForKey(key) != nullptr, c.succeeded) << c.path;
    }

    // Cached: answered at once, without a download; refresh downloads again.
    const std::string good = server.url("/good.png");
    const int before = server.requestCount();
    results.clear();
    EXPECT_TRUE(manager->getExternalImage(good, false));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].succeeded);
    EXPECT_EQ(server.requestCount(), before);
    results.clear();
    EXPECT_FALSE(manager->getExternalImage(good, true));
    waitForAnswers(1);
    EXPECT_EQ(server.requestCount(), before + 1);

    // Two requests for one address while the first is under way download twice.
    results.clear();
    const std::string again = server.url("/good.png?twice");
    const int sent = server.requestCount();
    EXPECT_FALSE(manager->getExternalImage(again, false));
    EXPECT_FALSE(manager->getExternalImage(again, false));
    waitForAnswers(2);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(server.requestCount(), sent + 2);

    // Only web addresses are fetched.
    results.clear();
    EXPECT_FALSE(manager->getExternalImage("file:///etc/passwd", false));
    waitForAnswers(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].succeeded);
}

// The medal and user-icon families packed into runtime sheets: the medals up to the highest title
// id, the default icons, the character icons up to the highest character id and the NPC icons up
// to the first missing file; the unloads drop every frame, also after loading twice.
using ResourceSheetTest = apptest::AppSceneTest;

TEST_F(ResourceSheetTest, MedalAndUserIconSheetsLoadAndGoBack)
{
    ResourcesManager* manager = ResourcesManager::getInstance();
    testsupport::TempDir dir;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->setWritablePath(home.dir().str());
    files->addSearchPath(dir.path().string());
    std::string bytes;
    {
        const unsigned char rgba[16] = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255 };
        engine::Image* image = new engine::Image();
        ASSERT_TRUE(image->initWithRawData(rgba, 16, 2, 2, 8));
        const std::string path = (dir.path() / "p.png").string();
        ASSERT_TRUE(image->saveToFile(path, false));
        image->release();
        bytes = testsupport::readFile(path);
    }
    std::vector<std::string> frameNames;
    for (const char* name :
        { "medal/ui_medal_0001.png", "medal/ui_medal_0003.png", "medal/ui_medal_0009.png",
            "usericon/ui_usericon_d01.png", "usericon/ui_usericon_d10.png", "usericon/ui_usericon_0002.png",
            "usericon/ui_usericon_npc001.png", "usericon/ui_usericon_npc002.png", "usericon/ui_usericon_npc004.png" }) {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        testsupport::writeFile(dir.path() / name, bytes);
        frameNames.push_back(std::filesystem::path(name).filename().string());
    }
    GameManager* game = GameManager::getInstance();
    for (int id : { 1, 3 }) {
        auto* title = new TitleMast();
        title->titleId = id;
        game->getGameInfo()->titleMastMap.add(title);
    }
    auto* quro = new QuroMast();
    quro->quroId = 2;
    game->getClientState()->getQuroInfo()->quroMastMap.add(quro);

    auto frame = [](const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        manager->loadMedalFrames();
        manager->loadUserIconFrames();
        EXPECT_EQ(ResourcesManager::getMedalSheetCount(), 1);
        EXPECT_EQ(ResourcesManager::getQuroIconSheetCount(), 1);
        EXPECT_EQ(ResourcesManager::getNpcIconSheetCount(), 1);
        // columns: frame, packed (medal 9 lies past the highest title, NPC 4 past the first gap)
        const std::pair<const char*, bool> expected[] = { { "ui_medal_0001.png", true }, { "ui_medal_0003.png", true },
            { "ui_medal_0009.png", false }, { "ui_usericon_d01.png", true }, { "ui_usericon_d10.png", true },
            { "ui_usericon_0002.png", true }, { "ui_usericon_npc001.png", true }, { "ui_usericon_npc002.png", true },
            { "ui_usericon_npc004.png", false } };
        for (const auto& [name, packed] : expected)
            EXPECT_EQ(frame(name), packed) << name;
    }
    manager->unloadMedalFrames();
    manager->unloadUserIconFrames();
    for (const std::string& name : frameNames)
        EXPECT_FALSE(frame(name)) << name;
    EXPECT_EQ(ResourcesManager::getMedalSheetCount(), 0);
    files->setSearchPaths(searchPaths);
}

} // namespace

// The boot as a player meets it, headless and offline: from an empty home the splash (no movie
// files at all) reaches the title, a tap on the prompt starts the loading chain against the
// embedded server, and the map opens with the create code of a new or an existing player.
// Answers of paths the server has no handler for yet are filled in by the answer hook.
#include "engine/core/CCUserDefault.h"
#include "engine/scene/CCScene.h"
#include "game/api/ConfigInfo.h"
#include "game/api/HttpInfo.h"
#include "game/app/AppDelegate.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/CommonPlatform.h"
#include "game/app/ConfigData.h"
#include "game/app/GameManager.h"
#include "game/app/LoadingScene.h"
#include "game/app/StandInScene.h"
#include "game/app/TitleScene.h"
#include "game/server/ServerRequest.h"
#include "tests/engine/scene/DirectorGLFixture.h"
#include "tests/support/TempDir.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sent {
    std::string path;
    int64_t atMs = 0;
};

TitleWnd* findTitleWindow(engine::Scene* scene)
{
    if (!scene)
        return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* title = dynamic_cast<TitleScene*>(child))
            return title->getWindow();
    return nullptr;
}

class BootTest : public scenetest::DirectorGLTest {
protected:
    void SetUp() override
    {
        setenv("TMPDIR", home.dir().path().c_str(), 1);
        DirectorGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        engine::UserDefault::destroyInstance();
        ConfigData::getInstance()->setDefaults();
        GameManager::destroyInstance();
        StandInScene::resetRecord();
        ClearTextureCacheScene::resetRegistry();
        CommonPlatform::resetForTesting();
    }

    void TearDown() override
    {
        GameManager::destroyInstance();
        DirectorGLTest::TearDown();
        engine::UserDefault::destroyInstance();
        unsetenv("TMPDIR");
    }

    // Fills in what the server cannot answer yet, keeping its envelope.
    void installAnswers(bool newPlayer)
    {
        GameManager::getInstance()->getHttpInfo()->setAnswerHook(
            [this, newPlayer](const std::string& url, std::string&, ServerResponse& response) {
                const std::string path = url.substr(url.find('/', url.find("//") + 2));
                sent.push_back({ path, frames.clock().steadyMicroseconds() / 1000 });
                rapidjson::Document answer;
                answer.Parse(response.data.c_str());
                if (!answer.IsObject())
                    return;
                auto& a = answer.GetAllocator();
                auto set = [&](const char* key, rapidjson::Value value) {
                    answer.RemoveMember(key);
                    answer.AddMember(rapidjson::StringRef(key), value, a);
                };
                set("systemResultCode", rapidjson::Value(0));
                if (path == "/master/getMasterVersion") {
                    set("masterVersion", rapidjson::Value("v1"));
                } else if (path == "/master/getAllMasterData") {
                    set("masterVersion", rapidjson::Value("v1"));
                    set("masterData", rapidjson::Value(rapidjson::kObjectType));
                } else if (path == "/login/login") {
                    set("playerId", rapidjson::Value("P1"));
                    set("token", rapidjson::Value("T1"));
                    set("userKey", rapidjson::Value("K1"));
                    set("newPlayerFlg", rapidjson::Value(newPlayer ? 1 : 0));
                }
                rapidjson::StringBuffer buffer;
                rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
                answer.Accept(writer);
                response.data = buffer.GetString();
                response.succeeded = true;
            });
    }

    // Launches and plays until the map opens (or the frame budget runs out), tapping the title's
    // prompt once it shows.
    void boot(bool newPlayer, int budget = 3000)
    {
        app.applicationDidFinishLaunching();
        installAnswers(newPlayer);
        for (int i = 0; i < budget && StandInScene::openCount() == 0; ++i) {
            frames.step();
            TitleWnd* title = findTitleWindow(director->getRunningScene());
            if (title && title->getState() == TitleWnd::STATE_READY) {
                ++titleVisits;
                tapCentre();
            }
        }
    }

    void tapCentre()
    {
        const intptr_t id = 1;
        const float x = W / 2.0f;
        const float y = H / 2.0f;
        director->getOpenGLView()->handleTouchesBegin(1, &id, &x, &y);
        director->getOpenGLView()->handleTouchesEnd(1, &id, &x, &y);
    }

    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        for (const Sent& s : sent)
            out.push_back(s.path);
        return out;
    }

    testsupport::ScopedHome home;
    AppDelegate app;
    std::vector<Sent> sent;
    int titleVisits = 0;
};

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

TEST_F(BootTest, AFailedStepGoesBackToTheTitle)
{
    // Without the hook every path answers the server's "no handler" code: the chain must end on
    // the title, never on the map.
    app.applicationDidFinishLaunching();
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

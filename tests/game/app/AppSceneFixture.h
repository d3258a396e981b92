// Scenes of the app shell on the headless GL view: a fresh home and temporary folder, the
// director stepped on the manual clock, and answers of paths the server cannot answer yet filled
// in (or failed) by the API client's answer hook.
#pragma once

#include "anim/AnimManager.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCUserDefault.h"
#include "engine/scene/CCScene.h"
#include "game/api/HttpInfo.h"
#include "game/app/AppDelegate.h"
#include "game/app/AudioManager.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/CommonPlatform.h"
#include "game/app/ConfigData.h"
#include "game/app/GameManager.h"
#include "game/app/StandInScene.h"
#include "game/app/TitleScene.h"
#include "game/server/ServerRequest.h"
#include "tests/engine/scene/DirectorGLFixture.h"
#include "tests/support/TempDir.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace apptest {

struct Sent {
    std::string path;
    int64_t atMs = 0;
};

inline TitleWnd* findTitleWindow(engine::Scene* scene)
{
    if (!scene)
        return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* title = dynamic_cast<TitleScene*>(child))
            return title->getWindow();
    return nullptr;
}

class AppSceneTest : public scenetest::DirectorGLTest {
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
        // These walks end where the map opens; the map's own tests build the map.
        ClearTextureCacheScene::setMapSceneMaker(
            [](int code) { return StandInScene::createScene("MapScene", code); });
        anim::ResourceManager::destroyInstance();
        // Pooled part sprites keep the director they were made under; each test has its own.
        anim::AnimManager::destroyInstance();
        CommonPlatform::resetForTesting();
    }

    void TearDown() override
    {
        GameManager::destroyInstance();
        anim::AnimManager::destroyInstance();
        // The audio back end ticks on this test's director: sounds left playing would never end
        // and fill the engine's instances for the tests after.
        AudioManager::getInstance()->shutdown();
        DirectorGLTest::TearDown();
        ClearTextureCacheScene::setMapSceneMaker(nullptr);
        ClearTextureCacheScene::resetRegistry();
        anim::ResourceManager::destroyInstance();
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
                auto failing = failures.find(path);
                set("systemResultCode", rapidjson::Value(failing == failures.end() ? 0 : failing->second));
                if (path == "/master/getMasterVersion") {
                    set("masterVersion", rapidjson::Value("v1"));
                } else if (path == "/master/getAllMasterData") {
                    set("masterVersion", rapidjson::Value("v1"));
                    set("masterData", rapidjson::Value(rapidjson::kObjectType));
                } else if (path == "/login/refreshToken") {
                    set("playerId", rapidjson::Value("P1"));
                    set("token", rapidjson::Value("T2"));
                } else if (path == "/login/login" || path == "/login/loginForce") {
                    set("playerId", rapidjson::Value("P1"));
                    set("token", rapidjson::Value("T1"));
                    set("userKey", rapidjson::Value("K1"));
                    set("newPlayerFlg", rapidjson::Value(newPlayer ? 1 : 0));
                }
                if (extraAnswer)
                    extraAnswer(path, answer);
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
    // Paths answered with this system result code instead of 0.
    std::map<std::string, int> failures;
    // Adds to the answer of a path (after the fill-ins above).
    std::function<void(const std::string& path, rapidjson::Document& answer)> extraAnswer;
};

} // namespace apptest

// A headless stage for the fuzz targets that build real windows and dialogs and feed them answers:
// the API client of FuzzApiClient with a counting error-dialog presenter and a session on the
// manual clock, the director's dispatcher on, the built content's interface projects loaded
// (ZQ2_RESOURCES, this tree's resources, else the normal tree's under build/; without any the
// parts are missing and the windows run without art), and the sample master data with the
// target's own tables. A target defines ZQ2_SAMPLE_MASTER and ZQ2_SOURCE_DIR.
#pragma once

#include "anim/ResourceManager.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCScene.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientMasterIngest.h"
#include "game/api/HttpData.h"
#include "game/server/InsideServer.h"
#include "game/server/ServerRequest.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/fuzz/FuzzApiClient.h"
#include "tests/support/features/TopDialog.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzzdialogs {

inline void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

class ClockSession final : public ApiSessionHost {
public:
    void goToTitle() override { }
    void reloadPlayerDataWithLogin() override { }
    int64_t getServerTime() const override { return engine::Clock::getInstance()->systemMicroseconds() / 1000; }
    bool hasServerTime() const override { return true; }
    std::optional<std::string> loadUserKey() override { return std::nullopt; }
    bool saveUserKey(const std::string&) override { return false; }
    void deleteUserKey() override { }
    void setUpStoreProducts(const std::vector<std::string>&) override { }
    int32_t getLangId() const override { return 2; }
};

// The window messages open over (a target sets it to the window it built).
class HeldWindow final : public uirole::CurrentWindow {
public:
    BaseWnd* window = nullptr;
    BaseWnd* getCurrentWnd() const override { return window; }
};

// The first folder holding the probed project.
inline std::filesystem::path resourcesDir(const char* probe)
{
    std::vector<std::filesystem::path> candidates;
    if (const char* dir = std::getenv("ZQ2_RESOURCES"); dir != nullptr && *dir != '\0')
        candidates.push_back(std::filesystem::absolute(dir));
    char self[4096] = {};
    if (const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1); n > 0)
        candidates.push_back(
            std::filesystem::path(std::string(self, static_cast<std::size_t>(n))).parent_path().parent_path()
            / "resources");
    candidates.push_back(std::filesystem::path(ZQ2_SOURCE_DIR) / "build" / "resources");
    for (const std::filesystem::path& dir : candidates)
        if (std::filesystem::exists(dir / probe))
            return dir;
    std::fprintf(stderr, "fuzz: no built content with %s found; the windows have no art\n", probe);
    return candidates.front();
}

struct Host : FuzzApiClient {
    CountingPresenter presenter;
    ClockSession session;
    feature::FeatureRegistry features;
    HeldWindow current;
    int64_t startMicroseconds = 0;
    // Off while the target's own answer is still to be given.
    bool serverAnswers = true;

    // tables: a JSON object of master tables put in place of the sample's.
    Host(const std::string& folderName, const char* probe, const std::string& tables)
        : FuzzApiClient(folderName)
    {
        state.setDialogPresenter(&presenter);
        state.setSessionHost(&session);
        HttpInfo::setInstance(http.get());
        startMicroseconds = clock.systemMicroseconds();
        feature::setFeatureHost(&features);
        uirole::setCurrentWindow(&current);
        // Without a GL view the director leaves its dispatcher off; the windows' events need it.
        engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);

        const std::filesystem::path resources = resourcesDir(probe);
        engine::FileUtils::getInstance()->addSearchPath(resources.string() + "/", true);
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(resources / "ui", error))
            if (entry.path().extension() == ".abp")
                anim::ResourceManager::getInstance()->addData("ui/" + entry.path().filename().string());
        loadMaster(tables);
    }

    void loadMaster(const std::string& tables)
    {
        std::ifstream in(ZQ2_SAMPLE_MASTER, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        rapidjson::Document document;
        document.Parse(text.str().c_str());
        check(document.IsObject() && document.HasMember("masterData") && document["masterData"].IsObject());
        rapidjson::Document extra;
        extra.Parse(tables.c_str());
        check(extra.IsObject());
        auto& allocator = document.GetAllocator();
        rapidjson::Value& data = document["masterData"];
        for (auto& table : extra.GetObject()) {
            data.RemoveMember(table.name.GetString());
            data.AddMember(rapidjson::Value(table.name.GetString(), allocator), rapidjson::Value(table.value, allocator),
                allocator);
        }
        std::string version;
        check(ingestClientMasterData(state, document, version));
    }

    // Every input starts at the same time with nothing queued.
    void reset()
    {
        http->clearRequests();
        http->setBlocked(false);
        HttpInfo::setBaseUrl(HttpInfo::getDefaultBaseUrl());
        clock.setSystemMicroseconds(startMicroseconds);
        clock.advanceMicroseconds(2'000'000); // past the spacing of the request before
    }

    int64_t nowMs() const { return clock.systemMicroseconds() / 1000; }

    // Answers the request in front with the text, as the network would, once the client has sent
    // it (after the spacing since the answer before); false when none waits.
    bool answerFront(const std::string& text)
    {
        constexpr float kFrame = 1.0f / 60.0f;
        for (int i = 0; i < 180 && http->getFrontRequest() != nullptr && !http->isInFlight(); ++i) {
            clock.advanceSeconds(kFrame);
            http->update(kFrame);
        }
        const HttpData* front = http->getFrontRequest();
        if (front == nullptr || !http->isInFlight())
            return false;
        ServerResponse response;
        response.data = text;
        response.succeeded = true;
        http->httpReqCallBack(std::to_string(front->getSeqNo()), HttpInfo::getBaseUrl() + "/fuzz", response);
        return true;
    }

    // The embedded server answers what it holds (it knows none of the event paths: error codes).
    void drainServer()
    {
        while (http->getServer().getQueuedRequestCount() > 0)
            http->getServer().processNextRequest();
    }

    void step()
    {
        constexpr float kFrame = 1.0f / 60.0f;
        clock.advanceSeconds(kFrame);
        engine::Director::getInstance()->getScheduler()->update(kFrame);
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        http->update(kFrame);
        if (serverAnswers)
            drainServer();
    }
};

// A scene held for one input; its children go with it.
class HeldScene {
public:
    HeldScene()
        : _scene(engine::Scene::create())
    {
        _scene->retain();
    }
    ~HeldScene()
    {
        _scene->onExit();
        _scene->removeAllChildren();
        _scene->release();
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    HeldScene(const HeldScene&) = delete;
    HeldScene& operator=(const HeldScene&) = delete;
    engine::Scene* get() const { return _scene; }

private:
    engine::Scene* _scene;
};

} // namespace fuzzdialogs

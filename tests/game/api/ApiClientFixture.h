// Fixtures for the API client's tests: a session host and a dialog presenter that record what
// the client asks of them, and a client with its embedded server stepped frame by frame on the
// manual clock, in a temporary writable folder.
#pragma once

#include "game/api/ApiDialogPresenter.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/LoginState.h"
#include "game/server/InsideServer.h"
#include "game/server/ServerRequest.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace apiclient {

inline std::string readTestData(const std::string& name)
{
    std::ifstream file(std::string(ZQ2_API_TEST_DATA) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

inline std::string compact(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// The app shell as the API client sees it: the switches clear the queue and the block and send
// again, as GameManager does.
class FakeSessionHost final : public ApiSessionHost {
public:
    HttpInfo* http = nullptr;
    ClientState* state = nullptr;
    int titles = 0;
    int logins = 0;
    int userKeyDeletes = 0;
    bool online = false;
    std::optional<std::string> userKey = std::string("device-key");
    std::vector<std::string> savedKeys;
    int32_t langId = 2;
    std::vector<std::vector<std::string>> storeProducts;
    int updateOffers = 0;

    void goToTitle() override
    {
        ++titles;
        if (state)
            state->getLoginState()->token.clear();
        restart();
    }
    void reloadPlayerDataWithLogin() override
    {
        ++logins;
        restart();
    }
    int64_t getServerTime() const override { return engine::Clock::getInstance()->systemMilliseconds(); }
    bool hasServerTime() const override { return online; }
    std::optional<std::string> loadUserKey() override { return userKey; }
    bool saveUserKey(const std::string& key) override
    {
        savedKeys.push_back(key);
        userKey = key;
        return true;
    }
    void deleteUserKey() override { ++userKeyDeletes; }
    void setUpStoreProducts(const std::vector<std::string>& productIds) override
    {
        storeProducts.push_back(productIds);
    }
    int32_t getLangId() const override { return langId; }
    void offerOptionalUpdate() override { ++updateOffers; }

private:
    void restart()
    {
        if (!http)
            return;
        http->clearRequests();
        http->setBlocked(false);
        http->send();
    }
};

// Records every dialog with its keys and arguments; a test closes one with the result it picks.
class RecordingPresenter final : public ApiDialogPresenter {
public:
    struct Opened {
        ApiDialog dialog;
        CloseAction onClose;
        bool closed = false;
    };
    std::vector<Opened> dialogs;
    bool canShow = true;
    int loadingShown = 0;
    int loadingHidden = 0;

    bool open(const ApiDialog& dialog, CloseAction onClose) override
    {
        if (!canShow)
            return false;
        dialogs.push_back({ dialog, std::move(onClose), false });
        return true;
    }
    bool isOpen(const std::string& name) const override
    {
        for (const auto& opened : dialogs)
            if (!opened.closed && opened.dialog.name == name)
                return true;
        return false;
    }
    void showLoading() override { ++loadingShown; }
    void hideLoading() override { ++loadingHidden; }

    // Closes the last dialog still open.
    void closeLast(int result = 0)
    {
        for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
            if (!it->closed) {
                it->closed = true;
                CloseAction action = it->onClose;
                if (action)
                    action(result);
                return;
            }
        }
        ADD_FAILURE() << "no open dialog to close";
    }
    std::size_t openCount() const
    {
        std::size_t count = 0;
        for (const auto& opened : dialogs)
            count += opened.closed ? 0 : 1;
        return count;
    }
};

// A client over a real embedded server (no master data), with answers that tests may replace
// per path: the answer hook swaps in fixture texts, keeping the tag.
class ApiClientTest : public testing::Test {
protected:
    ApiClientTest()
    {
        state.setSessionHost(&host);
        state.setDialogPresenter(&presenter);
        HttpInfo::Settings settings;
        settings.serverSaveFolder = home.dir().str() + "zqd/";
        settings.serverMasterLanguage = 0;
        http = std::make_unique<HttpInfo>(settings);
        previous = HttpInfo::setInstance(http.get());
        host.http = http.get();
        host.state = &state;
        HttpInfo::setBaseUrl(HttpInfo::getDefaultBaseUrl());
        http->setAnswerHook([this](const std::string& url, std::string& tag, ServerResponse& response) {
            answeredTags.push_back(tag);
            answeredUrls.push_back(url);
            for (const auto& [path, text] : answers)
                if (InsideServer::isPath(url, path))
                    response.data = text;
            if (hook)
                hook(tag, response);
        });
    }
    ~ApiClientTest() override
    {
        HttpInfo::setInstance(previous);
        http.reset();
        // Flags a configuration answer brought would reach the next test, whichever order the
        // files' tests register in.
        ConfigInfo::getInstance()->clear();
    }

    // Runs frames of 1/60 s.
    void frames(int count) { stepper.steps(count); }
    // Runs frames until the queue is empty and nothing waits, or the limit passes.
    void settle(int limit = 2000)
    {
        for (int i = 0; i < limit && (http->getQueuedCount() > 0 || http->isInFlight()); ++i) {
            if (http->isBlocked())
                return;
            stepper.step();
        }
    }
    // The body the front request was sent with, compact.
    std::string frontBody() const
    {
        const HttpData* front = http->getFrontRequest();
        return front ? compact(front->getRequest()) : std::string();
    }
    // A request of the protocol with a callback that records its result code (-2 for null).
    void queue(HttpInfo::PROTOCOL protocol, bool showLoading = false)
    {
        http->commonRequestProc(
            protocol,
            [this](HttpData* data) {
                callbacks.push_back(data ? data->getSystemResultCode() : -2);
                if (data && !data->isResultOk())
                    ADD_FAILURE() << "a callback ran for an answer not marked as passed";
                if (data && data->getResponse())
                    lastAnswers.push_back(compact(*data->getResponse()));
            },
            nullptr, showLoading);
    }
    // Makes the embedded server hold a consistent player, so routed paths reach their handler.
    void givePlayer(const std::string& playerId = "PL_TEST")
    {
        auto& database = http->getServer().getPlayerDatabase();
        database.reset(true);
        database.commonPlayerAuth->playerId = playerId;
        database.player->playerId = playerId;
        state.getLoginState()->playerId = playerId;
    }
    // Every answer becomes a plain success.
    void answerOk()
    {
        hook = [](std::string&, ServerResponse& response) {
            response.data = R"({"commResult":0,"systemResultCode":0})";
        };
    }
    // Replaces the answers to requests whose address ends with the path.
    void answerWith(const std::string& path, const std::string& text) { answers[path] = text; }

    testsupport::ScopedHome home;
    testsupport::FrameStepper stepper;
    ClientState state;
    ScopedClientState registration { &state };
    FakeSessionHost host;
    RecordingPresenter presenter;
    std::unique_ptr<HttpInfo> http;
    HttpInfo* previous = nullptr;
    std::map<std::string, std::string> answers;
    std::function<void(std::string&, ServerResponse&)> hook;
    std::vector<std::string> answeredTags;
    std::vector<int> callbacks;
    std::vector<std::string> lastAnswers;
    std::vector<std::string> answeredUrls;
};

} // namespace apiclient

// The missions' tests: the app launched on the built content (its feature host, API client,
// server and client state in place) with a window to open the lists on, and builders of the
// mission rows and maps a case needs beside the sample world.
#pragma once

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/scene/CCScene.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/server/ServerRequest.h"
#include "game/api/MapInfo.h"
#include "game/api/MissionInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/GameManager.h"
#include "game/app/TitleScene.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/BaseWnd.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/LabelWords.h"

#include <functional>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace missionstest {

class MissionsTest : public featureroad::FeatureWalkTest {
protected:
    MissionsTest()
        : FeatureWalkTest("missions")
    {
    }
    void SetUp() override
    {
        FeatureWalkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        launch();
        // The title stands until it is tapped: a steady scene to open dialogs over. The boot's movie
        // and sounds decode on worker threads, so a loaded machine needs the wait in real time too.
        ASSERT_TRUE(
            runUntilInRealTime([this] { return apptest::findTitleWindow(director->getRunningScene()) != nullptr; }, 3000));
    }
    // A window to open lists on: over the title waiting for its tap, or over the map once logged
    // in (only then does the server answer the player's requests).
    void openWindow(bool onMap)
    {
        if (onMap)
            ASSERT_NE(walkToMap(), nullptr);
        else
            ASSERT_TRUE(runUntil(
                [this] {
                    TitleWnd* title = apptest::findTitleWindow(director->getRunningScene());
                    return title != nullptr && title->getState() == TitleWnd::STATE_READY && title->isActive();
                },
                3000));
        window = openHostWindow();
    }

    ClientState& state() { return *GameManager::getInstance()->getClientState(); }
    PlayerData& me() { return *state().getPlayerData(); }
    MissionInfo& missions() { return *state().getMissionInfo(); }

    // An area mission row of the client's table (replacing one of the same id).
    void addMission(
        int id, int area, int type, int count, int commodityId, int amount, int targetId = 0, int targetScore = 0)
    {
        auto* row = new AreaMissionMast();
        row->setData(
            id, "Mission " + std::to_string(id), type, area, targetId, targetScore, count, commodityId, amount);
        missions().areaMissionMastMap.replace(row);
    }
    // Normal maps 1..count, every one unlocked.
    void openMaps(int count)
    {
        MapInfo* maps = state().getMapInfo();
        for (int id = 1; id <= count; ++id)
            if (maps->mapMastMap.find(id) == nullptr) {
                auto* map = new MapMast();
                map->mapId = id;
                map->mapType = 0;
                maps->mapMastMap.add(map);
            }
        me().setLastUnlockedNormalMapId(count);
    }

    static bool shown(anim::Player* player, const std::string& part)
    {
        const anim::CustomSprite* sprite = player != nullptr ? player->getPart(part) : nullptr;
        return sprite != nullptr && sprite->isVisible();
    }
    void settle(int count = 2)
    {
        for (int i = 0; i < count; ++i)
            frames.step(1.0f / 30);
    }
    bool openAndSettle(BaseDialog* dialog)
    {
        window->openDialogOnTop(dialog, nullptr);
        return runUntil([dialog] { return dialog->isActive(); }, 300);
    }

    // Every answer from now on reports *code as its system result, whatever the server says
    // (the title's player is not logged in); the list's own handling of each code is what a case
    // checks. The hook ends with the case's app.
    void scriptResultCode(const int* code)
    {
        HttpInfo::getInstance()->setAnswerHook([code](const std::string&, std::string&, ServerResponse& response) {
            rapidjson::Document answer;
            answer.Parse(response.data.c_str());
            if (!answer.IsObject())
                return;
            answer.RemoveMember("systemResultCode");
            answer.AddMember("systemResultCode", *code, answer.GetAllocator());
            rapidjson::StringBuffer text;
            rapidjson::Writer<rapidjson::StringBuffer> writer(text);
            answer.Accept(writer);
            response.data = text.GetString();
        });
    }
    // The body of the request waiting to go, as JSON text; empty when none waits.
    static std::string frontBody()
    {
        const HttpData* front = HttpInfo::getInstance()->getFrontRequest();
        if (front == nullptr)
            return {};
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        front->getRequest().Accept(writer);
        return text.GetString();
    }
    // Runs frames until a dialog of the type stands active over the window; null when none does.
    template <class T> T* openedOver(int budget = 600)
    {
        T* found = nullptr;
        runUntil([&] { return (found = findIn<T>(window)) != nullptr && found->isActive(); }, budget);
        return found;
    }

    // The words of the announcement banners the ticker draws now, over any window of the scene.
    std::string tickerWords() const
    {
        std::string words;
        const std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (node == nullptr)
                return;
            auto* banner = dynamic_cast<anim::Player*>(node);
            if (banner != nullptr && banner->getPart("anm_announce_mission") != nullptr) {
                words += featureroad::drawnWords(banner);
                return;
            }
            for (engine::Node* child : node->getChildren())
                walk(child);
        };
        walk(director->getRunningScene());
        return words;
    }

    BaseWnd* window = nullptr;
};

// A list opened over the title's window (no login: the case scripts what the answers say); the
// case's own rows go in through prepare().
class MissionsOverTitleTest : public MissionsTest {
protected:
    void SetUp() override
    {
        MissionsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        openWindow(false);
        if (!HasFatalFailure())
            prepare();
    }
    virtual void prepare() { }
};

} // namespace missionstest

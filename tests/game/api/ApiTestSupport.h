// Fixtures for the client-state tests: a registered ClientState with a play-mode double, and
// master-data answers from JSON text.
#pragma once

#include "engine/core/CCClock.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientMasterIngest.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayModeServices.h"
#include "game/api/StageInfo.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <map>
#include <memory>
#include <string>

namespace apitest {

inline std::unique_ptr<rapidjson::Document> parseJson(const std::string& text)
{
    auto document = std::make_unique<rapidjson::Document>();
    document->Parse(text.c_str());
    EXPECT_FALSE(document->HasParseError()) << text;
    return document;
}

// Play modes by one letter, so that a request-body case table keeps one line a case.
namespace modes {
constexpr int32_t N = GameData::kNormalMode;
constexpr int32_t E = GameData::kEventMode;
constexpr int32_t D = GameData::kDinnerMode;
constexpr int32_t B = GameData::kSugorokuMode;
} // namespace modes

// The app shell's play-mode dispatch as the tests need it: event tables in mode 1, dinner
// stage rows in mode 3, the normal tables otherwise; player records of the normal mode kept
// here, event records in EventStageInfo, dinner records in DinnerInfo.
class FakePlayModeServices final : public PlayModeServices {
public:
    explicit FakePlayModeServices(ClientState& state)
        : _state(state)
    {
    }

    bool tutorialPlaying = false;
    int turnDirectionResets = 0;
    int32_t currentStageId = 0;
    std::map<int32_t, int32_t> normalStars; // the player's normal stage records: stage -> star
    std::map<int32_t, bool> extendedStages; // isMapAllFlaggedForMode answers

    // The server clock is the device clock here: the engine's clock seam.
    int64_t getServerTime() const override { return engine::Clock::getInstance()->systemMilliseconds(); }

    const StageMast* findStageMast(int32_t stageId) override
    {
        if (mode() == GameData::kEventMode)
            return _state.getEventStageInfo()->findOpenStage(stageId);
        if (mode() == GameData::kDinnerMode)
            return _state.getDinnerInfo()->dinnerStageMastMap.find(stageId);
        return _state.getStageInfo()->findStageMast(stageId);
    }
    const StageMast* getNextStageMast(int32_t stageId) override
    {
        if (mode() == GameData::kEventMode)
            return _state.getEventStageInfo()->getNextStageMast(stageId);
        return _state.getStageInfo()->getNextStageMast(stageId);
    }
    std::vector<const StageMast*> getStageListByMapId(int32_t mapId) override
    {
        if (mode() == GameData::kEventMode)
            return _state.getEventStageInfo()->getStageListByMapId(mapId);
        return _state.getStageInfo()->getStageListByMapId(mapId);
    }
    const StageAdjustMast* getStageAdjustMast(int32_t stageId) override
    {
        if (mode() == GameData::kEventMode)
            return _state.getEventStageInfo()->findAdjustMast(stageId);
        return _state.getStageInfo()->getStageAdjustMast(stageId);
    }
    const MastList<StageMissionMast>* getStageMissionMast(int32_t stageId) override
    {
        if (mode() == GameData::kEventMode)
            return _state.getEventStageInfo()->findMissionList(stageId);
        return _state.getStageInfo()->getStageMissionMast(stageId);
    }
    std::optional<int32_t> findPlayerStageStar(int32_t stageId) override
    {
        if (mode() == GameData::kEventMode) {
            const PlayerEventStage* record = _state.getEventStageInfo()->findPlayerStage(stageId);
            return record ? std::optional<int32_t>(record->star) : std::nullopt;
        }
        if (mode() == GameData::kDinnerMode) {
            const DinnerStageRecord* record = _state.getDinnerInfo()->findStageRecord(stageId);
            return record ? std::optional<int32_t>(record->isClear) : std::nullopt;
        }
        const auto it = normalStars.find(stageId);
        return it == normalStars.end() ? std::nullopt : std::optional<int32_t>(it->second);
    }
    void setPlayerStage(int32_t stageId, int32_t score, int32_t star, int32_t continueCount) override
    {
        if (mode() == GameData::kEventMode)
            _state.getEventStageInfo()->setPlayerStage(stageId, score, star, continueCount);
        else if (mode() == GameData::kDinnerMode)
            _state.getDinnerInfo()->addStageRecord({ stageId, score, star, continueCount });
        else
            normalStars[stageId] = star;
    }
    int32_t getCurrentStageId() override { return currentStageId; }
    bool isMapAllFlaggedForMode(int32_t stageId) override
    {
        const auto it = extendedStages.find(stageId);
        return it != extendedStages.end() && it->second;
    }
    bool isTutorialPlaying() override { return tutorialPlaying; }
    void resetTurnDirection() override { ++turnDirectionResets; }

private:
    int32_t mode() const { return _state.getGameData()->getPlayMode(); }

    ClientState& _state;
};

// A fresh client state, registered with the double for the test's run, under a manual clock.
// A session whose server time is known (held events count on it), on the engine's clock.
class KnownTimeSession final : public ApiSessionHost {
public:
    void goToTitle() override { }
    void reloadPlayerDataWithLogin() override { }
    int64_t getServerTime() const override { return engine::Clock::getInstance()->systemMilliseconds(); }
    bool hasServerTime() const override { return known; }
    std::optional<std::string> loadUserKey() override { return std::nullopt; }
    bool saveUserKey(const std::string&) override { return false; }
    void deleteUserKey() override { }
    void setUpStoreProducts(const std::vector<std::string>&) override { }
    int32_t getLangId() const override { return 2; }
    bool known = true;
};

class ClientStateTest : public testing::Test {
protected:
    ClientStateTest()
        : services(state)
        , registration(&state)
    {
        state.setServices(&services);
        state.setSessionHost(&session);
    }

    // The server time, in epoch milliseconds.
    void setNow(int64_t milliseconds) { clock.setSystemMicroseconds(milliseconds * 1000); }
    int64_t now() const { return clock.systemMilliseconds(); }

    // Ingests masterData (JSON text) as a master-data answer of version "1".
    void loadMasterData(const std::string& masterData)
    {
        auto answer = parseJson(R"({"masterVersion":"1","masterData":)" + masterData + "}");
        std::string version;
        ASSERT_TRUE(ingestClientMasterData(state, *answer, version));
    }

    engine::ManualClock clock;
    engine::ScopedClock clockScope { &clock };
    KnownTimeSession session;
    ClientState state;
    FakePlayModeServices services;
    ScopedClientState registration;
};

} // namespace apitest

#include "game/map/MapChainRoles.h"

#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCSprite.h"
#include "game/api/ClientState.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"
#include "game/map/MapStandInDialog.h"
#include "game/master/StageMast.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/ui/FixedDialogs.h"

namespace maprole {
namespace {

const PlayerData* player()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
}

// Reads what the client state holds; the result dialog is the real one, the dialogs of later
// features close by themselves.
class StandInReturn : public MapReturn {
public:
    void playBgm(int id, bool loop) override { engine::log("MapReturn stand-in: music %d (loop %d)", id, loop); }
    void playBgmWithIntro(int introId, int loopId) override
    {
        engine::log("MapReturn stand-in: music %d then %d", introId, loopId);
    }
    std::vector<int> getEventMapBgm(const std::string&) const override { return {}; }
    bool isDojoRankChanged() const override { return false; }
    BaseDialog* createResultDialog(int createCode) override
    {
        if (ResultDialog* dialog = ResultDialog::create(static_cast<ECreateCode>(createCode)))
            return dialog;
        return MapStandInDialog::create("ResultDialog", createCode, static_cast<EResultCode>(103));
    }
    BaseDialog* createDinnerChallengeClearDialog(int stageId) override
    {
        return MapStandInDialog::create("DinnerChallengeClearDialog", stageId, RESULT_OK);
    }
    BaseDialog* createGreatFlagDialog() override
    {
        if (GreatFlagDialog* dialog = GreatFlagDialog::create())
            return dialog;
        return MapStandInDialog::create("GreatFlagDialog", 0, RESULT_OK);
    }
    int countNewlyClearedDinnerChallenges() const override { return 0; }
    void setTouchEffectPassThrough(bool through) override
    {
        engine::log("MapReturn stand-in: tap layer pass-through %d", through);
    }
    bool findNextStage(int stageId, NextStage& out) const override
    {
        const StageMast* next = ClientState::services()->getNextStageMast(stageId);
        if (next == nullptr)
            return false;
        out.stageId = next->stageId;
        out.mapId = next->mapId;
        return true;
    }
    bool isStageOpen(int stageId) const override
    {
        const GameData* game = GameData::getInstance();
        if (game != nullptr && game->isDinnerMode())
            return true;
        if (game != nullptr && game->isEventMode()) {
            const EventStageInfo* event = EventStageInfo::getInstance();
            return event != nullptr && event->isStageOpen(stageId);
        }
        const PlayerData* data = player();
        return data != nullptr && data->isStageOpen(stageId);
    }
    int getBoardGameNextStageId() const override { return 0; }
    int getTrialMapId() const override
    {
        const PlayerData* data = player();
        return data != nullptr ? data->getTrialMapId() : 0;
    }
    int findTrialStageNo(int stageId) const override
    {
        const PlayerData* data = player();
        return data != nullptr ? data->findTrialStageId(stageId) : 0;
    }
    bool isMapAllFlagged(int mapId, int flags) const override
    {
        const GameData* game = GameData::getInstance();
        if (flags < 5 && game != nullptr && game->isEventMode()) {
            const EventStageInfo* event = EventStageInfo::getInstance();
            return event != nullptr && (flags == 3 ? event->isMapAllFlagged(mapId) : event->isMapAllFlagged4(mapId));
        }
        if (flags < 5 && game != nullptr && game->isDinnerMode())
            return false;
        const PlayerData* data = player();
        return data != nullptr && data->isMapAllFlaggedAtLeast(mapId, flags);
    }
    bool isMapUnlocked(int mapId) const override
    {
        const PlayerData* data = player();
        return data == nullptr || data->isMapUnlocked(mapId);
    }
    bool hasGreatFlagEntry(const std::string&) const override { return false; }
};

// Nothing to show: requests answer on the next frame, queues are empty.
class StandInNotices : public MapNotices {
public:
    void requestNoticeData(const std::function<void()>& done) override
    {
        engine::log("MapNotices stand-in: notice request answers with nothing");
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(done);
    }
    bool isLoginBonusPending() const override { return false; }
    void showLoginBonusDialogs(BaseWnd*, const std::function<void()>& done) override { done(); }
    bool isFirstStageCleared() const override
    {
        const PlayerData* data = player();
        return data != nullptr && data->findClearedStage(1) != nullptr;
    }
    bool isDailyMissionComplete(bool) const override { return false; }
    bool takeJustAchievedDailyMission(int64_t&) override { return false; }
    BaseDialog* createAchievedDailyMissionDialog(int, int64_t lotSeq) override
    {
        return MapStandInDialog::create("DailyMissionDialog", static_cast<int>(lotSeq % 100000), RESULT_OK);
    }
    bool hasPowerDailyMissionAchievement() const override { return false; }
    BaseDialog* createPowerDailyMissionAchievementDialog() override
    {
        return MapStandInDialog::create("EventPowerDailyMissionAchievementDialog", 0, RESULT_OK);
    }
    std::vector<std::string> getPackNoticeIds() const override { return {}; }
    BaseDialog* createPackNewsDialog(const std::string&) override
    {
        return MapStandInDialog::create("PackNewsDialog", 0, RESULT_OK);
    }
    void clearAnnounceNodes() override { }
};

// The normal tables of the client state; the player's account-link state and title table are
// not held there yet (no link, no title tutorial).
class StandInTutorials : public MapTutorials {
public:
    int findTutorialByTrigger(int trigger, int value) const override
    {
        const TutorialInfo* info = TutorialInfo::getInstance();
        if (info == nullptr)
            return 0;
        for (const auto& [id, row] : info->tutorialMastMap)
            if (row->trigger == trigger && row->stage == value)
                return id;
        return 0;
    }
    int getHighestClearedStageId() const override
    {
        const PlayerData* data = player();
        return data != nullptr ? data->getHighestClearedStageId() : 0;
    }
    bool hasClearedRecord(int stageId) const override
    {
        const PlayerData* data = player();
        return data != nullptr && data->findClearedStage(stageId) != nullptr;
    }
    int getLastUnlockedNormalMapId() const override
    {
        const PlayerData* data = player();
        return data != nullptr ? data->getLastUnlockedNormalMapId() : 0;
    }
    bool hasOwnQuros() const override
    {
        const PlayerData* data = player();
        return data != nullptr && !data->getMyQuroIdList().empty();
    }
    int getGachaCount(int gachaId) const override
    {
        const PlayerData* data = player();
        return data != nullptr ? data->getGachaCount(gachaId) : 0;
    }
    bool needsTitleTutorial() const override { return false; }
    int getAccountLinkState() const override { return 0; }
    void markTutorialDone(int tutorialId) override
    {
        engine::log("MapTutorials stand-in: tutorial %d marked done", tutorialId);
        if (TutorialInfo* info = TutorialInfo::getInstance())
            info->addCleared(tutorialId);
    }
};

// The selection of the client state; the draw request is not wired yet and answers on the next
// frame with no results, which ends the draw.
class StandInRolling : public MapRolling {
public:
    std::vector<int> getSelectedQuroIds() const override
    {
        const PlayerData* data = player();
        return data != nullptr ? data->getMyQuroIdList() : std::vector<int>();
    }
    void clearScoreUpQuro() override
    {
        ClientState* state = ClientState::getInstance();
        if (state != nullptr && state->hasPlayerData())
            state->getPlayerData()->setScoreUpQuroId(-1);
    }
    void requestDrawLots(const std::function<void()>& done) override
    {
        engine::log("MapRolling stand-in: the draw answers with no results");
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(done);
    }
    std::vector<Result> getResults() const override { return {}; }
    int getSkillLane() const override { return -1; }
    void sendTutorialLog(int tutorialId) override { engine::log("MapRolling stand-in: tutorial log %d", tutorialId); }
    BaseDialog* createResultDialog(int index) override
    {
        return MapStandInDialog::create("QurokorogashiResultDialog", index, RESULT_OK);
    }
    engine::Node* createQuroAnime(const std::string& cellName, int quroId) override
    {
        return Quro::createQuroAnime(cellName.c_str(), quroId);
    }
};

StandInRolling standInRolling;
MapRolling* registeredRolling = nullptr;
StandInTutorials standInTutorials;
MapTutorials* registeredTutorials = nullptr;
StandInReturn standIn;
MapReturn* registered = nullptr;
StandInNotices standInNotices;
MapNotices* registeredNotices = nullptr;

} // namespace

void setMapRolling(MapRolling* rolling)
{
    registeredRolling = rolling;
}

MapRolling& mapRolling()
{
    return registeredRolling != nullptr ? *registeredRolling : standInRolling;
}

void setMapReturn(MapReturn* roles)
{
    registered = roles;
}

void setMapNotices(MapNotices* notices)
{
    registeredNotices = notices;
}

MapNotices& mapNotices()
{
    return registeredNotices != nullptr ? *registeredNotices : standInNotices;
}

void setMapTutorials(MapTutorials* tutorials)
{
    registeredTutorials = tutorials;
}

MapTutorials& mapTutorials()
{
    return registeredTutorials != nullptr ? *registeredTutorials : standInTutorials;
}

MapReturn& mapReturn()
{
    return registered != nullptr ? *registered : standIn;
}

} // namespace maprole

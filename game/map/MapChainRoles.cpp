#include "game/map/MapChainRoles.h"
#include "game/ui/StandInLog.h"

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

// Shared gate to the player's data. It gives null both without a client state and while that state
// holds no player data yet, so callers test one pointer and pick their own default.
const PlayerData* player()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
}

// Reads what the client state holds; the result dialog is the real one, the dialogs of later
// features close by themselves.
class StandInReturn : public MapReturn {
public:
    void playBgm(int, bool) override { uirole::logStandIn("MapReturn", "playBgm"); }
    void playBgmWithIntro(int, int) override { uirole::logStandIn("MapReturn", "playBgmWithIntro"); }
    // An empty list means the event has no music of its own, which leaves the caller with its
    // usual map music.
    std::vector<int> getEventMapBgm(const std::string&) const override
    {
        uirole::logStandIn("MapReturn", "getEventMapBgm");
        return {};
    }
    bool isDojoRankChanged() const override
    {
        uirole::logStandIn("MapReturn", "isDojoRankChanged");
        return false;
    }
    BaseDialog* createResultDialog(int createCode) override
    {
        uirole::logStandIn("MapReturn", "createResultDialog");
        // The real dialog is tried first, and a null from its create leads to the self-closing
        // replacement. The chain therefore still gets a dialog to wait on when the real one cannot
        // be built.
        if (ResultDialog* dialog = ResultDialog::create(static_cast<ECreateCode>(createCode)))
            return dialog;
        // This fallback closes with result 103, while the other replacement dialogs in these roles
        // close with RESULT_OK. Code that branches on the result dialog's answer depends on that
        // difference.
        return MapStandInDialog::create("ResultDialog", createCode, static_cast<EResultCode>(103));
    }
    BaseDialog* createDinnerChallengeClearDialog(int stageId) override
    {
        uirole::logStandIn("MapReturn", "createDinnerChallengeClearDialog");
        return MapStandInDialog::create("DinnerChallengeClearDialog", stageId, RESULT_OK);
    }
    BaseDialog* createGreatFlagDialog() override
    {
        uirole::logStandIn("MapReturn", "createGreatFlagDialog");
        // Same pattern as the result dialog: the real one if it can be made, else a replacement
        // that closes with RESULT_OK.
        if (GreatFlagDialog* dialog = GreatFlagDialog::create())
            return dialog;
        return MapStandInDialog::create("GreatFlagDialog", 0, RESULT_OK);
    }
    int countNewlyClearedDinnerChallenges() const override
    {
        uirole::logStandIn("MapReturn", "countNewlyClearedDinnerChallenges");
        return 0;
    }
    void setTouchEffectPassThrough(bool) override { uirole::logStandIn("MapReturn", "setTouchEffectPassThrough"); }
    // Writes to out just on success. On false the caller's struct keeps what it held before, so
    // the return value must be checked before the ids are used.
    bool findNextStage(int stageId, NextStage& out) const override
    {
        uirole::logStandIn("MapReturn", "findNextStage");
        const StageMast* next = ClientState::services()->getNextStageMast(stageId);
        if (next == nullptr)
            return false;
        out.stageId = next->stageId;
        out.mapId = next->mapId;
        return true;
    }
    // The play mode decides which table answers, and the order matters: dinner mode is tested
    // first and is open without a lookup, event mode asks the event table, and what remains asks
    // the player's records. A missing event table or missing player data counts as closed.
    bool isStageOpen(int stageId) const override
    {
        uirole::logStandIn("MapReturn", "isStageOpen");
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
    int getBoardGameNextStageId() const override
    {
        uirole::logStandIn("MapReturn", "getBoardGameNextStageId");
        return 0;
    }
    int getTrialMapId() const override
    {
        uirole::logStandIn("MapReturn", "getTrialMapId");
        const PlayerData* data = player();
        return data != nullptr ? data->getTrialMapId() : 0;
    }
    // The result is 0 without player data, the same answer as for a stage that has no trial entry,
    // so a caller cannot tell the two apart.
    int findTrialStageNo(int stageId) const override
    {
        uirole::logStandIn("MapReturn", "findTrialStageNo");
        const PlayerData* data = player();
        return data != nullptr ? data->findTrialStageId(stageId) : 0;
    }
    // The mode tables are asked for flag counts below 5; a count of 5 goes straight to the
    // player's records in any mode. In event mode flags 3 uses isMapAllFlagged and flags 4 uses
    // isMapAllFlagged4. In dinner mode 3 and 4 are answered with false, while 5 still reaches the
    // player's records.
    bool isMapAllFlagged(int mapId, int flags) const override
    {
        uirole::logStandIn("MapReturn", "isMapAllFlagged");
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
    // Without player data the map counts as unlocked, the opposite default to isStageOpen. Callers
    // that use this to detect a fresh unlock then find nothing new to announce.
    bool isMapUnlocked(int mapId) const override
    {
        uirole::logStandIn("MapReturn", "isMapUnlocked");
        const PlayerData* data = player();
        return data == nullptr || data->isMapUnlocked(mapId);
    }
    bool hasGreatFlagEntry(const std::string&) const override
    {
        uirole::logStandIn("MapReturn", "hasGreatFlagEntry");
        return false;
    }
};

// Nothing to show: requests answer on the next frame, queues are empty.
class StandInNotices : public MapNotices {
public:
    void requestNoticeData(const std::function<void()>& done) override
    {
        uirole::logStandIn("MapNotices", "requestNoticeData");
        // The callback is queued on the scheduler instead of being called here, so the caller gets
        // control back before done runs and can finish its own state changes first.
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(done);
    }
    bool isLoginBonusPending() const override
    {
        uirole::logStandIn("MapNotices", "isLoginBonusPending");
        return false;
    }
    void showLoginBonusDialogs(BaseWnd*, const std::function<void()>& done) override
    {
        uirole::logStandIn("MapNotices", "showLoginBonusDialogs");
        // With no dialog to wait for, done runs before this method returns, unlike the queued
        // answer of requestNoticeData. The caller must have its state ready before making the
        // call.
        done();
    }
    bool isFirstStageCleared() const override
    {
        uirole::logStandIn("MapNotices", "isFirstStageCleared");
        const PlayerData* data = player();
        // The first stage is looked up by the fixed id 1; without player data it counts as not
        // cleared.
        return data != nullptr && data->findClearedStage(1) != nullptr;
    }
    bool isDailyMissionComplete(bool) const override
    {
        uirole::logStandIn("MapNotices", "isDailyMissionComplete");
        return false;
    }
    bool takeJustAchievedDailyMission(int64_t&) override
    {
        // On false the sequence number is left untouched, so the caller must not read it.
        uirole::logStandIn("MapNotices", "takeJustAchievedDailyMission");
        return false;
    }
    BaseDialog* createAchievedDailyMissionDialog(int, int64_t lotSeq) override
    {
        uirole::logStandIn("MapNotices", "createAchievedDailyMissionDialog");
        // The modulo brings the 64-bit sequence number into int range before the cast. For
        // example, 1234567890123 becomes 90123, which serves the replacement dialog as its number
        // and can no longer identify the mission.
        return MapStandInDialog::create("DailyMissionDialog", static_cast<int>(lotSeq % 100000), RESULT_OK);
    }
    bool hasPowerDailyMissionAchievement() const override
    {
        uirole::logStandIn("MapNotices", "hasPowerDailyMissionAchievement");
        return false;
    }
    BaseDialog* createPowerDailyMissionAchievementDialog() override
    {
        uirole::logStandIn("MapNotices", "createPowerDailyMissionAchievementDialog");
        return MapStandInDialog::create("EventPowerDailyMissionAchievementDialog", 0, RESULT_OK);
    }
    std::vector<std::string> getPackNoticeIds() const override
    {
        uirole::logStandIn("MapNotices", "getPackNoticeIds");
        return {};
    }
    BaseDialog* createPackNewsDialog(const std::string&) override
    {
        uirole::logStandIn("MapNotices", "createPackNewsDialog");
        return MapStandInDialog::create("PackNewsDialog", 0, RESULT_OK);
    }
    void clearAnnounceNodes() override { uirole::logStandIn("MapNotices", "clearAnnounceNodes"); }
};

// The normal tables of the client state; the player's account-link state and title table are
// not held there yet (no link, no title tutorial).
class StandInTutorials : public MapTutorials {
public:
    // Walks the table and returns the id of the first row where both the trigger kind and the
    // stage match. If several rows match, the map's iteration order decides. 0 stands for no match
    // as well as for no table.
    int findTutorialByTrigger(int trigger, int value) const override
    {
        uirole::logStandIn("MapTutorials", "findTutorialByTrigger");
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
        uirole::logStandIn("MapTutorials", "getHighestClearedStageId");
        const PlayerData* data = player();
        return data != nullptr ? data->getHighestClearedStageId() : 0;
    }
    bool hasClearedRecord(int stageId) const override
    {
        uirole::logStandIn("MapTutorials", "hasClearedRecord");
        const PlayerData* data = player();
        // A record has to exist for the stage; its contents are not looked at.
        return data != nullptr && data->findClearedStage(stageId) != nullptr;
    }
    int getLastUnlockedNormalMapId() const override
    {
        uirole::logStandIn("MapTutorials", "getLastUnlockedNormalMapId");
        const PlayerData* data = player();
        return data != nullptr ? data->getLastUnlockedNormalMapId() : 0;
    }
    // Reads the same list that the rolling role returns as the player's selection, so the two
    // answers agree: true here means getSelectedQuroIds is not empty.
    bool hasOwnQuros() const override
    {
        uirole::logStandIn("MapTutorials", "hasOwnQuros");
        const PlayerData* data = player();
        return data != nullptr && !data->getMyQuroIdList().empty();
    }
    int getGachaCount(int gachaId) const override
    {
        uirole::logStandIn("MapTutorials", "getGachaCount");
        const PlayerData* data = player();
        return data != nullptr ? data->getGachaCount(gachaId) : 0;
    }
    bool needsTitleTutorial() const override
    {
        uirole::logStandIn("MapTutorials", "needsTitleTutorial");
        return false;
    }
    int getAccountLinkState() const override
    {
        uirole::logStandIn("MapTutorials", "getAccountLinkState");
        return 0;
    }
    // Adds the id to the cleared ones of the tutorial table. Without a table the call has no
    // effect and the caller is not told.
    void markTutorialDone(int tutorialId) override
    {
        uirole::logStandIn("MapTutorials", "markTutorialDone");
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
        uirole::logStandIn("MapRolling", "getSelectedQuroIds");
        const PlayerData* data = player();
        return data != nullptr ? data->getMyQuroIdList() : std::vector<int>();
    }
    void clearScoreUpQuro() override
    {
        uirole::logStandIn("MapRolling", "clearScoreUpQuro");
        ClientState* state = ClientState::getInstance();
        // player() hands out a const pointer, so this write goes to the client state directly and
        // repeats the same two checks first.
        if (state != nullptr && state->hasPlayerData())
            state->getPlayerData()->setScoreUpQuroId(-1);
    }
    void requestDrawLots(const std::function<void()>& done) override
    {
        uirole::logStandIn("MapRolling", "requestDrawLots");
        // Queued like requestNoticeData, so done never runs inside the request itself. getResults
        // is empty by then, just as before the request.
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(done);
    }
    std::vector<Result> getResults() const override
    {
        uirole::logStandIn("MapRolling", "getResults");
        return {};
    }
    int getSkillLane() const override
    {
        // -1 is the value for no lane; 0 would not say that.
        uirole::logStandIn("MapRolling", "getSkillLane");
        return -1;
    }
    void sendTutorialLog(int) override { uirole::logStandIn("MapRolling", "sendTutorialLog"); }
    BaseDialog* createResultDialog(int index) override
    {
        uirole::logStandIn("MapRolling", "createResultDialog");
        return MapStandInDialog::create("QurokorogashiResultDialog", index, RESULT_OK);
    }
    engine::Node* createQuroAnime(const std::string& cellName, int quroId) override
    {
        uirole::logStandIn("MapRolling", "createQuroAnime");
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

// Replaces the earlier registration without deleting it; the last call wins.
void setMapRolling(MapRolling* rolling)
{
    registeredRolling = rolling;
}

// The choice is made at each call. A reference kept across a later registration still points to
// the earlier role, so callers should ask again instead of storing it.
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

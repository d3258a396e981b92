// Neutral answers to every call of the map's feature roles. A feature derives from one and
// overrides only the calls the app routes to it; the rest keep the answer the map takes for
// "nothing here" (no dialog, no badge, zero). Requests still run their callback, so a caller
// that waits on one never hangs.
#pragma once

#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"

namespace maprole {

// Answers as if no event, gogo run, ticket or reward existed. It holds no state, and no method
// calls another: a feature that overrides isGogoActive alone still gets false from
// isGogoTargetStage and 0 from getGogoEndTime, so calls that belong together have to be overridden
// together.
class NeutralMapFeatureState : public MapFeatureState {
public:
    bool isGogoActive() const override { return false; }
    bool isGogoTargetStage(int) const override { return false; }
    int getRainbowChallengeState() const override { return 0; }
    bool isRollingDrawDue() const override { return false; }
    std::vector<GachaLineup> getGachaLineups() const override { return {}; }
    bool hasUnseenQuroOrBackground() const override { return false; }
    bool hasFreeItemOrBoost() const override { return false; }
    bool hasEventBoostList(const std::string&) const override { return false; }
    bool isEventBonusPending() const override { return false; }
    int getQurokatuTicketCount() const override { return 0; }
    int getCurrentNormalStageId() const override { return 0; }
    int getNextPlayableStageId() const override { return 0; }
    bool isDailyMissionLotDue(bool) const override { return false; }
    // The minutes argument stays as the caller left it, so it may be read only after a true
    // result.
    bool findFestGraceMinutes(const std::string&, int&) const override { return false; }
    int getGogoMedalCount() const override { return 0; }
    int getGogoCourse() const override { return 0; }
    int64_t getGogoEndTime() const override { return 0; }
    bool hasBeginnerMissions() const override { return false; }
    bool isPowerDailyMissionOn() const override { return false; }
    // Neither time is written on false.
    bool findRunningRainbowFlagEvent(int64_t&, int64_t&) const override { return false; }
    bool hasEventButtonReward(int, const std::string&) const override { return false; }
    std::vector<const EventData*> getCurrentEventList() const override { return {}; }
    int getEventMasterDispOrder(const std::string&) const override { return 0; }
    bool findEventPackSaleEnd(const std::string&, int64_t&) const override { return false; }
    int getEventCompletionRate(const std::string&) const override { return 0; }
    // There is no found flag here, so the out value has to be written as well. The answer is 0
    // complete of 0 open, which a caller must not turn into a percentage without checking for
    // zero.
    int countOpenEventMaps(int& complete) const override
    {
        complete = 0;
        return 0;
    }
    std::vector<HappyLogin> getHappyLogins() const override { return {}; }
    int getFirstRainbowChallengeStageId() const override { return 0; }
    std::string getEventImageBase(const std::string&) const override { return {}; }
    bool hasUndoneEventStartTutorial(const std::string&) const override { return false; }
    bool takeBoardGamePurchasePending() override { return false; }
};

// Creates no dialog, so a caller has to check for null before it shows one. The requests that take
// a plain continuation still finish, through run.
class NeutralMapDialogs : public MapDialogs {
public:
    BaseDialog* createStageDialog(StageDialogKind, int) override { return nullptr; }
    BaseDialog* createOptionDialog() override { return nullptr; }
    BaseDialog* createItemFreeListDialog() override { return nullptr; }
    BaseDialog* createEventBoostDialog(const std::string&) override { return nullptr; }
    BaseDialog* createDailyMissionDialog(int) override { return nullptr; }
    BaseDialog* createGiftListDialog() override { return nullptr; }
    BaseDialog* createFeatureDialog(const std::string&, const std::string&) override { return nullptr; }
    // Runs done before it returns, so whatever done uses must be set up before the call.
    // StandInDialogs in MapRoles.cpp queues done on the scheduler instead; a caller has to work
    // with both orders.
    void requestDailyMissionLot(const std::function<void()>& done) override { run(done); }
    void requestGiftBoxList(const std::function<void()>& done) override { run(done); }
    void requestRainbowChallengeStage(const std::function<void()>& done) override { run(done); }
    void requestGachaLineup(bool, const std::function<void()>& done) override { run(done); }
    void requestTutorialLog(int, int, const std::function<void()>& done) override { run(done); }
    // The callback is dropped here. False is the whole answer, so the caller has to go on from the
    // return value and not wait for a result.
    bool requestBoardGameSkipPurchase(const std::function<void(int)>&) override { return false; }

protected:
    // Protected, so that a derived feature can finish its own requests in the same way. The check
    // is needed because calling an empty std::function throws std::bad_function_call.
    static void run(const std::function<void()>& done)
    {
        if (done)
            done();
    }
};

// Lets a chain of notice steps pass straight through: nothing is pending, no dialog is created,
// and each continuation runs inside the call that received it.
class NeutralMapNotices : public MapNotices {
public:
    void requestNoticeData(const std::function<void()>& done) override
    {
        if (done)
            done();
    }
    bool isLoginBonusPending() const override { return false; }
    // The window goes unused; done runs as though the last bonus dialog had closed.
    void showLoginBonusDialogs(BaseWnd*, const std::function<void()>& done) override
    {
        if (done)
            done();
    }
    bool isFirstStageCleared() const override { return false; }
    bool isDailyMissionComplete(bool) const override { return false; }
    // The time argument is not written on false.
    bool takeJustAchievedDailyMission(int64_t&) override { return false; }
    BaseDialog* createAchievedDailyMissionDialog(int, int64_t) override { return nullptr; }
    bool hasPowerDailyMissionAchievement() const override { return false; }
    BaseDialog* createPowerDailyMissionAchievementDialog() override { return nullptr; }
    std::vector<std::string> getPackNoticeIds() const override { return {}; }
    BaseDialog* createPackNewsDialog(const std::string&) override { return nullptr; }
    void clearAnnounceNodes() override { }
};

// For the way back to the map, the sound and touch calls do nothing and the queries report nothing
// cleared, opened or flagged.
class NeutralMapReturn : public MapReturn {
public:
    void playBgm(int, bool) override { }
    void playBgmWithIntro(int, int) override { }
    std::vector<int> getEventMapBgm(const std::string&) const override { return {}; }
    bool isDojoRankChanged() const override { return false; }
    BaseDialog* createResultDialog(int) override { return nullptr; }
    BaseDialog* createDinnerChallengeClearDialog(int) override { return nullptr; }
    BaseDialog* createGreatFlagDialog() override { return nullptr; }
    int countNewlyClearedDinnerChallenges() const override { return 0; }
    void setTouchEffectPassThrough(bool) override { }
    // The stage argument is left untouched, so it is meaningful only after true.
    bool findNextStage(int, NextStage&) const override { return false; }
    bool isStageOpen(int) const override { return false; }
    int getBoardGameNextStageId() const override { return 0; }
    int getTrialMapId() const override { return 0; }
    int findTrialStageNo(int) const override { return 0; }
    bool isMapAllFlagged(int, int) const override { return false; }
    bool isMapUnlocked(int) const override { return false; }
    bool hasGreatFlagEntry(const std::string&) const override { return false; }
};

} // namespace maprole

// Roles of the chain that follows a stage: the music, the dialogs of later features it opens, the
// next stage of the play mode and the whole-map flag tests. Registered like the map's other
// roles (MapRoles.h); until one is registered a stand-in answers "nothing to show" and its
// dialogs close by themselves with their neutral result. Main thread only.
#pragma once

#include "game/ui/EResultCode.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BaseDialog;
class BaseWnd;
namespace engine {
class Node;
}

namespace maprole {

// The stage after the current one in the play mode (its id and map id).
struct NextStage {
    int stageId = 0;
    int mapId = 0;
};

class MapReturn {
public:
    virtual ~MapReturn() = default;

    // --- music ---
    virtual void playBgm(int id, bool loop) = 0;
    // Intro once, then the loop id looped, after the loop id has loaded.
    virtual void playBgmWithIntro(int introId, int loopId) = 0;
    // The event's own map music: none, one id, or an intro and a loop id.
    virtual std::vector<int> getEventMapBgm(const std::string& eventId) const = 0;
    virtual bool isDojoRankChanged() const = 0;
    // Silences every playing and pending sound effect; stops the music.
    virtual void stopAllEffects() { }
    virtual void stopBgm() { }

    // --- dialogs; null when the dialog cannot be made ---
    virtual BaseDialog* createResultDialog(int createCode) = 0;
    virtual BaseDialog* createDinnerChallengeClearDialog(int stageId) = 0;
    virtual BaseDialog* createGreatFlagDialog() = 0;
    virtual int countNewlyClearedDinnerChallenges() const = 0;

    // --- the tap layer: false swallows every touch of the screen ---
    virtual void setTouchEffectPassThrough(bool through) = 0;

    // --- stages ---
    virtual bool findNextStage(int stageId, NextStage& out) const = 0;
    // Open to the player in the current play mode (dinner: always).
    virtual bool isStageOpen(int stageId) const = 0;
    // The board game's stage to open next (stop stage or board stage).
    virtual int getBoardGameNextStageId() const = 0;
    virtual int getTrialMapId() const = 0;
    // The trial's stage number of a stage; 0 without a trial-stage entry.
    virtual int findTrialStageNo(int stageId) const = 0;
    // Every stage of the map has at least the flags (3, 4 or 5) in the current play mode.
    virtual bool isMapAllFlagged(int mapId, int flags) const = 0;
    virtual bool isMapUnlocked(int mapId) const = 0;
    // The event has event data of type 33 (a great-flag entry).
    virtual bool hasGreatFlagEntry(const std::string& eventId) const = 0;
};

// The notices of the map: requests and dialogs of the notice, login-bonus, mission and pack
// features.
class MapNotices {
public:
    virtual ~MapNotices() = default;
    // Answers once, success or not.
    virtual void requestNoticeData(const std::function<void()>& done) = 0;
    virtual bool isLoginBonusPending() const = 0;
    // The login bonus dialogs on the window, one after another; done after the last.
    virtual void showLoginBonusDialogs(BaseWnd* window, const std::function<void()>& done) = 0;
    virtual bool isFirstStageCleared() const = 0;
    // The day's daily mission of the map's kind has reached its target.
    virtual bool isDailyMissionComplete(bool dinner) const = 0;
    // Takes the just-achieved daily mission with the lowest draw sequence number.
    virtual bool takeJustAchievedDailyMission(int64_t& lotSeq) = 0;
    virtual BaseDialog* createAchievedDailyMissionDialog(int mapType, int64_t lotSeq) = 0;
    virtual bool hasPowerDailyMissionAchievement() const = 0;
    virtual BaseDialog* createPowerDailyMissionAchievementDialog() = 0;
    // Pack sale ids in server order.
    virtual std::vector<std::string> getPackNoticeIds() const = 0;
    virtual BaseDialog* createPackNewsDialog(const std::string& packSaleId) = 0;
    virtual void clearAnnounceNodes() = 0;
};

// What the map's tutorial checks read of the player and the tutorial table.
class MapTutorials {
public:
    virtual ~MapTutorials() = default;
    // The tutorial of a trigger kind (3: stage cleared, 11: map unlocked, 12: after the map-unlock
    // tutorial) and value; 0 without a row.
    virtual int findTutorialByTrigger(int trigger, int value) const = 0;
    // The highest cleared stage of the play mode (0: none) and whether a stage has a cleared
    // record of the mode.
    virtual int getHighestClearedStageId() const = 0;
    virtual bool hasClearedRecord(int stageId) const = 0;
    virtual int getLastUnlockedNormalMapId() const = 0;
    virtual bool hasOwnQuros() const = 0;
    virtual int getGachaCount(int gachaId) const = 0;
    // "TUTORIAL_TITLE" is on and the player's title has no entry in the title table.
    virtual bool needsTitleTutorial() const = 0;
    virtual int getAccountLinkState() const = 0;
    // Marks a tutorial done without showing it.
    virtual void markTutorialDone(int tutorialId) = 0;
};

// The rolling draw: the player's selected characters, the draw request and its answer, and the
// dialogs and character pictures the draw shows.
class MapRolling {
public:
    struct Result {
        int quroId = 0;
        int commodityId = 0;
        int countOrId = 0;
        int paramId = 0;
    };
    virtual ~MapRolling() = default;
    virtual std::vector<int> getSelectedQuroIds() const = 0;
    // The score bonus of the last draw has run out.
    virtual void clearScoreUpQuro() = 0;
    // Answers once with the answer stored (results and lucky lane); nothing on failure.
    virtual void requestDrawLots(const std::function<void()>& done) = 0;
    virtual std::vector<Result> getResults() const = 0;
    // -1: none.
    virtual int getSkillLane() const = 0;
    virtual void sendTutorialLog(int tutorialId) = 0;
    // The result dialog of the character at index; null when it cannot be made.
    virtual BaseDialog* createResultDialog(int index) = 0;
    // A character's picture from a cell ("ch_0000_l" / "ch_0000_r"); null without one.
    virtual engine::Node* createQuroAnime(const std::string& cellName, int quroId) = 0;
};

// Registration: null puts the stand-in back. The caller keeps ownership.
void setMapRolling(MapRolling* rolling);
MapRolling& mapRolling();
void setMapReturn(MapReturn* roles);
void setMapNotices(MapNotices* notices);
void setMapTutorials(MapTutorials* tutorials);
// Never null.
MapReturn& mapReturn();
MapNotices& mapNotices();
MapTutorials& mapTutorials();

} // namespace maprole

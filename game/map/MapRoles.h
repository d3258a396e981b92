// Roles that the map window needs from the layers above it: the app flow's map memory, the
// state of features whose holders are not the client state's plain records, and the dialogs
// and requests of later features. Each is a narrow interface named for what it does; the app
// shell registers its implementations at start-up, tests register doubles. Until one is
// registered a stand-in answers: the session keeps its flags in memory, the feature state
// answers "nothing to show", every dialog is a stand-in that closes by itself with its neutral
// result a frame after it opened, and every request answers on the next frame with nothing.
// Each stand-in logs one line when it is used. Main thread only.
#pragma once

#include "engine/math/CCVec2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BaseDialog;
class EventButtonInfo;
class EventData;

namespace engine {
class Texture2D;
}

namespace maprole {

// The part of a stage's master row that the map draws: its number and its area (map id).
struct StageRow {
    int stageNumber = 0;
    int areaNo = 0;
};

// The stage dialog variants a map opens.
enum class StageDialogKind { Plain, Trial, Fest, Dojo, Craft };

// One gacha lineup record as the badges read it.
struct GachaLineup {
    int type = 0;
    int quroId = 0;
};

// A happy-login bonus (a login bonus record of a type other than 1, 2 and 3).
struct HappyLogin {
    int resourceId = 0;
    int loginBonusId = 0;
    int64_t beginTime = 0;
    int64_t endTime = 0;
};

// Saved scroll positions, one per kind of map.
enum class ScrollKind { Other = 0, Event = 1, Dinner = 2 };

// What the app flow keeps for the map across scenes.
class MapSession {
public:
    virtual ~MapSession() = default;
    // Stage 7 is cleared, or no player data is loaded.
    virtual bool isStageSevenCleared() const = 0;
    virtual bool isNoticeDue() const = 0;
    virtual void setNoticeDue(bool due) = 0;
    // The next map opens the next stage's dialog when it has opened.
    virtual bool isStageDialogDeferred() const = 0;
    virtual void setStageDialogDeferred(bool deferred) = 0;
    virtual engine::Vec2 getMapScrollPosition(ScrollKind kind) const = 0;
    virtual void setMapScrollPosition(ScrollKind kind, const engine::Vec2& offset) = 0;
    // The stage row of the current play mode; false when there is none.
    virtual bool findStageRow(int stageId, StageRow& out) const = 0;
    virtual bool isDinnerOpen() const = 0;
    virtual bool isInviteEnabled() const = 0;
    virtual void resetFriendDailySendData() = 0;
};

// Feature state the map asks about.
class MapFeatureState {
public:
    virtual ~MapFeatureState() = default;
    // The gogo event runs, and a stage is one of its current targets.
    virtual bool isGogoActive() const = 0;
    virtual bool isGogoTargetStage(int stageId) const = 0;
    // 0 makes a rainbow-challenge stage's button the rainbow kind.
    virtual int getRainbowChallengeState() const = 0;
    // The player's next rolling draw is due and its tutorial was seen.
    virtual bool isRollingDrawDue() const = 0;
    // Every lineup record of every gacha, in gacha and record order.
    virtual std::vector<GachaLineup> getGachaLineups() const = 0;
    // An owned character or background the player has not yet seen.
    virtual bool hasUnseenQuroOrBackground() const = 0;
    // An unexpired free item or a running companion boost.
    virtual bool hasFreeItemOrBoost() const = 0;
    virtual bool hasEventBoostList(const std::string& eventId) const = 0;
    // A held event of type 31 with points above 0.
    virtual bool isEventBonusPending() const = 0;
    virtual int getQurokatuTicketCount() const = 0;
    // The player's current stage (next playable) of the normal mode.
    virtual int getCurrentNormalStageId() const = 0;
    // The next playable stage after the highest cleared one.
    virtual int getNextPlayableStageId() const = 0;
    // The daily-mission draw of the map's kind lies on an earlier day than now.
    virtual bool isDailyMissionLotDue(bool dinner) const = 0;
    // The grace after an event button's end: true with the minutes when the name is a running
    // fest event.
    virtual bool findFestGraceMinutes(const std::string& eventId, int& minutes) const = 0;
    // The gogo medal number (serial clear count) and course (1-3; other values: none).
    virtual int getGogoMedalCount() const = 0;
    virtual int getGogoCourse() const = 0;
    virtual int64_t getGogoEndTime() const = 0;
    // Both beginner-mission tables hold entries.
    virtual bool hasBeginnerMissions() const = 0;
    // The power daily mission is offered.
    virtual bool isPowerDailyMissionOn() const = 0;
    // A rainbow-flag event's period holds the server time; its times when so.
    virtual bool findRunningRainbowFlagEvent(int64_t& startTime, int64_t& endTime) const = 0;
    // An event button's flare: a reward of its kind and event is ready to receive.
    virtual bool hasEventButtonReward(int kind, const std::string& eventId) const = 0;
    // The player's current event list (the group the events' order puts first), in list order.
    virtual std::vector<const EventData*> getCurrentEventList() const = 0;
    // The display order of the event's master row; 0 without one.
    virtual int getEventMasterDispOrder(const std::string& eventId) const = 0;
    // The pack sale of a type-23 event: false when it has none, else its end time.
    virtual bool findEventPackSaleEnd(const std::string& eventId, int64_t& endTime) const = 0;
    // The event's mission completion rate in percent.
    virtual int getEventCompletionRate(const std::string& eventId) const = 0;
    // The event-map events (type 1) of every group of the event list, and how many are complete.
    virtual int countOpenEventMaps(int& complete) const = 0;
    virtual std::vector<HappyLogin> getHappyLogins() const = 0;
    // The first stage of the rainbow-challenge stage map; 0 when the map is empty.
    virtual int getFirstRainbowChallengeStageId() const = 0;
    // The image base of an event's pictures; empty when the event has none.
    virtual std::string getEventImageBase(const std::string& eventId) const = 0;
    // The event has a start tutorial (entry kind 900) the player has not done.
    virtual bool hasUndoneEventStartTutorial(const std::string& eventId) const = 0;
    // The board-game stage skip is still to be bought after a stage ended without continue;
    // taking it clears the mark.
    virtual bool takeBoardGamePurchasePending() = 0;
};

// What a fest dialog shows: the term (4 for the point ranking), the own rank and the reward kind
// (1 or 2 of a term, 3 of the point ranking); 0 where the dialog takes none.
struct FestDialogArgs {
    int term = 0;
    int rank = 0;
    int kind = 0;
};

// Dialogs and requests of later features.
class MapDialogs {
public:
    virtual ~MapDialogs() = default;
    // Null when the dialog cannot be made.
    virtual BaseDialog* createStageDialog(StageDialogKind kind, int stageId) = 0;
    virtual BaseDialog* createOptionDialog() = 0;
    virtual BaseDialog* createItemFreeListDialog() = 0;
    virtual BaseDialog* createEventBoostDialog(const std::string& eventId) = 0;
    virtual BaseDialog* createDailyMissionDialog(int mapType) = 0;
    virtual BaseDialog* createGiftListDialog() = 0;
    // A dialog of an event feature by the name of its class ("EventUnreachedDialog",
    // "MissionEventDialog", "EventRevivalDialog" ...), for the event id.
    virtual BaseDialog* createFeatureDialog(const std::string& name, const std::string& eventId) = 0;
    // The treasure dialog of one track of the event.
    virtual BaseDialog* createTreasureBoxDialog(const std::string& eventId, int treasureId)
    {
        (void)treasureId;
        return createFeatureDialog("EventTreasureBoxDialog", eventId);
    }
    // The "more" list of the event-button column, showing copies of the map's buttons; once it
    // has closed on a chosen copy, onChosen runs with that copy.
    virtual BaseDialog* createEventListButtonDialog(
        const std::vector<EventButtonInfo*>& buttons, const std::function<void(EventButtonInfo*)>& onChosen)
    {
        (void)buttons;
        (void)onChosen;
        return createFeatureDialog("EventListButtonDialog", {});
    }
    // A fest dialog ("FestRankResultDialog", "FestRewardGetListDialog", "FestRankingDialog") with
    // what it shows; without a factory of its own it is made by name as above.
    virtual BaseDialog* createFestDialog(
        const std::string& name, const std::string& eventId, const FestDialogArgs& args)
    {
        (void)args;
        return createFeatureDialog(name, eventId);
    }
    // Requests answer once, a frame later at the earliest; done runs only on success.
    virtual void requestDailyMissionLot(const std::function<void()>& done) = 0;
    virtual void requestGiftBoxList(const std::function<void()>& done) = 0;
    // The stage of the rainbow-flag challenge.
    virtual void requestRainbowChallengeStage(const std::function<void()>& done) = 0;
    // The gacha lineup; with refresh the time of the last lineup answer is forgotten first.
    virtual void requestGachaLineup(bool refresh, const std::function<void()>& done) = 0;
    // The tutorial log of a step, normal or event by the play mode.
    virtual void requestTutorialLog(int tutorialId, int step, const std::function<void()>& done) = 0;
    // Buys the board-game stage skip (commodity row 7101); done gets the answer's result code.
    // False, with nothing sent, when the master data has no such row.
    virtual bool requestBoardGameSkipPurchase(const std::function<void(int resultCode)>& done) = 0;
};

// Pictures the app's resource keeper loads and keeps for the map.
class MapTextures {
public:
    virtual ~MapTextures() = default;
    // The area mission icon of an area (dinner areas counted from 1) for a play mode; null when
    // the picture is missing.
    virtual engine::Texture2D* getAreaMissionTexture(int area, int playMode) = 0;
    virtual void releaseAreaMissionTextures() = 0;
};

// Registration: null puts the stand-in back. The caller keeps ownership.
void setMapTextures(MapTextures* textures);
void setMapSession(MapSession* session);
void setMapFeatureState(MapFeatureState* state);
void setMapDialogs(MapDialogs* dialogs);

// Never null.
MapTextures& mapTextures();
MapSession& mapSession();
MapFeatureState& mapFeatureState();
MapDialogs& mapDialogs();

// The stand-in session's memory back to its start (tests).
void resetStandInSession();

} // namespace maprole

// The map's roles answered by the app: the session the app flow keeps, the state and dialogs of
// the features (through the feature host), the chain after a stage, its notices, tutorials and
// rolling draw.
#include "game/app/AppRoleTable.h"
#include "game/app/AppRoles.h"

#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCSprite.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/EventTutorialInfo.h"
#include "game/api/GameData.h"
#include "game/api/GameInfo.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/app/AppRolesShared.h"
#include "game/app/AudioManager.h"
#include "game/app/GameManager.h"
#include "game/app/ResourcesManager.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/map/MapStandInDialog.h"
#include "game/master/StageMast.h"
#include "game/master/TutorialMast.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/screen/StageInfoDialogVariants.h"
#include "game/puzzle/screen/StageSmallDialogs.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

// The trigger of an event's start tutorial, played when the event is entered.
constexpr int32_t kEventStartTrigger = 900;

using appshell::player;

// A request's answer reached the requester without an error.
bool succeeded(const HttpData* data)
{
    // A null answer counts as a failure, so the callbacks need no check of their own before they
    // ask.
    return data != nullptr && data->isResultOk();
}

// Wraps a plain continuation as a request callback. The lambda keeps its own copy of done, because
// the answer may arrive after the caller's function object is gone. After an error or a null
// answer done is not called at all, so it must not be used for work that has to happen either way.
// An empty done is allowed; the answer is then just dropped.
HttpInfo::Callback onSuccess(const std::function<void()>& done)
{
    return [done](HttpData* data) {
        if (succeeded(data) && done)
            done();
    };
}

// A feature dialog by class name; while no feature makes it, the map's own dialog that closes
// by itself with the neutral result stands in for it, so the chain waiting on it goes on.
BaseDialog* featureDialog(const std::string& name, const engine::ValueMap& args, EResultCode neutral = RESULT_OK)
{
    if (feature::featureHost().hasDialog(name))
        if (BaseDialog* dialog = feature::featureHost().createDialog(name, args))
            return dialog;
    approle::noteNeutralAnswer("feature dialog", name.c_str());
    return MapStandInDialog::create(name, 0, neutral);
}

// Arguments travel by name, so a changed key here still compiles but no longer reaches a dialog
// that reads the old one. The treasure box and fest dialogs start from this map and add their own
// keys.
engine::ValueMap eventArgs(const std::string& eventId)
{
    engine::ValueMap args;
    args["eventId"] = engine::Value(eventId);
    return args;
}

// --- What the app flow keeps for the map ---------------------------------------------------------
class AppMapSession final : public maprole::MapSession {
public:
    // The role's name, passed together with the method's name when a feature is looked up to
    // answer a call.
    static constexpr const char* kRole = "maprole::MapSession";
    // Keeps only a reference, so the manager must outlive this role.
    explicit AppMapSession(GameManager& manager)
        : _manager(manager)
    {
    }

    bool isStageSevenCleared() const override { return _manager.isStage7Cleared(); }
    // This flag lives in the role itself: it starts as false and is gone with the role set. The
    // deferred stage dialog below is kept in a field of the manager instead, so it does not depend
    // on this object's life.
    bool isNoticeDue() const override { return _noticeDue; }
    void setNoticeDue(bool due) override { _noticeDue = due; }
    bool isStageDialogDeferred() const override { return _manager.deferredMapAction; }
    void setStageDialogDeferred(bool deferred) override { _manager.deferredMapAction = deferred; }
    engine::Vec2 getMapScrollPosition(maprole::ScrollKind kind) const override
    {
        // Event and Dinner have their own stored offsets; Other leaves the switch and reads the
        // ordinary map's. There is no default case, so a compiler with switch warnings on can
        // point out a kind that is added later. The setter below must keep the same pairing, or a
        // map would open at another map's position.
        switch (kind) {
        case maprole::ScrollKind::Event:
            return _manager.getEventMapScrollPosition();
        case maprole::ScrollKind::Dinner:
            return _manager.getDinnerMapScrollPosition();
        case maprole::ScrollKind::Other:
            break;
        }
        return _manager.getMapScrollPosition();
    }
    void setMapScrollPosition(maprole::ScrollKind kind, const engine::Vec2& offset) override
    {
        // The early returns matter: without them an event or dinner offset would also overwrite
        // the ordinary map's position after the switch.
        switch (kind) {
        case maprole::ScrollKind::Event:
            _manager.setEventMapScrollPosition(offset);
            return;
        case maprole::ScrollKind::Dinner:
            _manager.setDinnerMapScrollPosition(offset);
            return;
        case maprole::ScrollKind::Other:
            break;
        }
        _manager.setMapScrollPosition(offset);
    }
    // out is written only when the stage has a row, so callers must test the result before reading
    // it. The area number is the row's mapId: a row with stageNumber 12 and mapId 2 gives
    // stageNumber 12 and areaNo 2.
    bool findStageRow(int stageId, maprole::StageRow& out) const override
    {
        const StageMast* row = _manager.findStageMast(stageId);
        if (row == nullptr)
            return false;
        out.stageNumber = row->stageNumber;
        out.areaNo = row->mapId;
        return true;
    }
    bool isDinnerOpen() const override { return _manager.isDinnerMapOpen(); }
    bool isInviteEnabled() const override { return _manager.isInviteEnabled(); }
    void resetFriendDailySendData() override
    {
        // The app has no send data of its own to reset, so without a feature to answer the call
        // does nothing.
        if (MapSession* feature = approle::featureAnswerer<MapSession>(kRole, "resetFriendDailySendData"))
            feature->resetFriendDailySendData();
    }

private:
    GameManager& _manager;
    bool _noticeDue = false;
};

// --- Feature state the map asks about --------------------------------------------------------------
class AppMapFeatureState final : public maprole::MapFeatureState {
public:
    static constexpr const char* kRole = "maprole::MapFeatureState";

    bool isGogoActive() const override
    {
        // Active needs an end time still ahead, plus either more than 6 clears in a row or at
        // least one target stage. With 7 clears and no targets it is active, with 6 clears and no
        // targets it is not. An end time equal to the server time already counts as over.
        const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        return gogo != nullptr && gogo->endTime > uirole::serverClock().getServerTime()
            && (gogo->serialClearCount > 6 || !gogo->targetStageIds.empty());
    }
    bool isGogoTargetStage(int stageId) const override
    {
        const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        return gogo != nullptr && gogo->isTargetStage(stageId);
    }
    int getRainbowChallengeState() const override
    {
        auto* f = feature("getRainbowChallengeState");
        // The fallback is 1 here, while the other int queries of this class fall back to 0.
        return f != nullptr ? f->getRainbowChallengeState() : 1;
    }
    // Due when the next draw time has come (whole seconds) and the rolling tutorial was seen.
    bool isRollingDrawDue() const override
    {
        // A feature's answer is final, even when it is false. The app's own check below runs only
        // when no feature takes the call.
        if (auto* f = feature("isRollingDrawDue"))
            return f->isRollingDrawDue();
        // Zero seconds left already counts as due: 0 seconds with tutorial 90301 cleared gives
        // true, 1 second gives false. Missing player data or tutorial info gives false too.
        const PlayerData* data = player();
        const TutorialInfo* tutorials = TutorialInfo::getInstance();
        return data != nullptr && tutorials != nullptr && data->getSecondsToNextRolling() <= 0
            && tutorials->isCleared(90301);
    }
    std::vector<maprole::GachaLineup> getGachaLineups() const override
    {
        auto* f = feature("getGachaLineups");
        return f != nullptr ? f->getGachaLineups() : std::vector<maprole::GachaLineup>();
    }
    bool hasUnseenQuroOrBackground() const override
    {
        auto* f = feature("hasUnseenQuroOrBackground");
        // The pattern of the yes-or-no questions in this class: the && stops at a null feature, so
        // an unanswered question reads as no and f is not touched.
        return f != nullptr && f->hasUnseenQuroOrBackground();
    }
    bool hasFreeItemOrBoost() const override
    {
        auto* f = feature("hasFreeItemOrBoost");
        return f != nullptr && f->hasFreeItemOrBoost();
    }
    bool hasEventBoostList(const std::string& eventId) const override
    {
        auto* f = feature("hasEventBoostList");
        return f != nullptr && f->hasEventBoostList(eventId);
    }
    bool isEventBonusPending() const override
    {
        auto* f = feature("isEventBonusPending");
        return f != nullptr && f->isEventBonusPending();
    }
    int getQurokatuTicketCount() const override
    {
        const PlayerData* data = player();
        return data != nullptr ? data->getQuroActivityTicketCount() : 0;
    }
    int getCurrentNormalStageId() const override
    {
        const PlayerData* data = player();
        return data != nullptr ? data->getCurrentStageId() : 0;
    }
    int getNextPlayableStageId() const override
    {
        const PlayerData* data = player();
        // The search starts from the highest cleared stage, not from the current stage that the
        // method above returns. Without player data both give 0.
        return data != nullptr ? data->getNextPlayableStageId(data->getHighestClearedStageId()) : 0;
    }
    bool isDailyMissionLotDue(bool dinner) const override
    {
        auto* f = feature("isDailyMissionLotDue");
        return f != nullptr && f->isDailyMissionLotDue(dinner);
    }
    bool findFestGraceMinutes(const std::string& eventId, int& minutes) const override
    {
        auto* f = feature("findFestGraceMinutes");
        // minutes is left as it was when no feature answers, so callers may read it only after
        // true.
        return f != nullptr && f->findFestGraceMinutes(eventId, minutes);
    }
    int getGogoMedalCount() const override
    {
        const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        // Negative counts are shown as 0, so a serialClearCount of -1 gives 0 medals and 3 gives
        // 3.
        return gogo != nullptr ? std::max(gogo->serialClearCount, 0) : 0;
    }
    int getGogoCourse() const override
    {
        const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        return gogo != nullptr ? gogo->gogoType : 0;
    }
    int64_t getGogoEndTime() const override
    {
        const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        // Without the info the end time is 0, which any comparison with the present time finds
        // already over. That agrees with isGogoActive, which is false in the same case.
        return gogo != nullptr ? gogo->endTime : 0;
    }
    bool hasBeginnerMissions() const override
    {
        auto* f = feature("hasBeginnerMissions");
        return f != nullptr && f->hasBeginnerMissions();
    }
    bool isPowerDailyMissionOn() const override
    {
        auto* f = feature("isPowerDailyMissionOn");
        return f != nullptr && f->isPowerDailyMissionOn();
    }
    bool findRunningRainbowFlagEvent(int64_t& startTime, int64_t& endTime) const override
    {
        auto* f = feature("findRunningRainbowFlagEvent");
        // Both times stay untouched when no feature answers; they mean something only after true.
        return f != nullptr && f->findRunningRainbowFlagEvent(startTime, endTime);
    }
    bool hasEventButtonReward(int kind, const std::string& eventId) const override
    {
        auto* f = feature("hasEventButtonReward");
        return f != nullptr && f->hasEventButtonReward(kind, eventId);
    }
    std::vector<const EventData*> getCurrentEventList() const override
    {
        auto* f = feature("getCurrentEventList");
        return f != nullptr ? f->getCurrentEventList() : std::vector<const EventData*>();
    }
    int getEventMasterDispOrder(const std::string& eventId) const override
    {
        auto* f = feature("getEventMasterDispOrder");
        return f != nullptr ? f->getEventMasterDispOrder(eventId) : 0;
    }
    bool findEventPackSaleEnd(const std::string& eventId, int64_t& endTime) const override
    {
        auto* f = feature("findEventPackSaleEnd");
        return f != nullptr && f->findEventPackSaleEnd(eventId, endTime);
    }
    int getEventCompletionRate(const std::string& eventId) const override
    {
        auto* f = feature("getEventCompletionRate");
        return f != nullptr ? f->getEventCompletionRate(eventId) : 0;
    }
    int countOpenEventMaps(int& complete) const override
    {
        // Set before the lookup, so the caller's variable has a defined value even when no feature
        // answers and the count is 0.
        complete = 0;
        auto* f = feature("countOpenEventMaps");
        return f != nullptr ? f->countOpenEventMaps(complete) : 0;
    }
    std::vector<maprole::HappyLogin> getHappyLogins() const override
    {
        auto* f = feature("getHappyLogins");
        return f != nullptr ? f->getHappyLogins() : std::vector<maprole::HappyLogin>();
    }
    int getFirstRainbowChallengeStageId() const override
    {
        auto* f = feature("getFirstRainbowChallengeStageId");
        return f != nullptr ? f->getFirstRainbowChallengeStageId() : 0;
    }
    std::string getEventImageBase(const std::string& eventId) const override
    {
        // A feature may supply its own image base for an event; otherwise the resources manager
        // works it out from the id.
        if (auto* f = feature("getEventImageBase"))
            return f->getEventImageBase(eventId);
        return ResourcesManager::getInstance()->getEventImageBase(eventId);
    }
    bool hasUndoneEventStartTutorial(const std::string& eventId) const override
    {
        const EventTutorialInfo* tutorials = EventTutorialInfo::getInstance();
        // Answered from the app's own tutorial info without asking a feature. While that info does
        // not exist, no tutorial is reported as open.
        return tutorials != nullptr && tutorials->hasUnfinishedTutorialOfTrigger(eventId, kEventStartTrigger);
    }
    bool takeBoardGamePurchasePending() override
    {
        auto* f = feature("takeBoardGamePurchasePending");
        return f != nullptr && f->takeBoardGamePurchasePending();
    }

private:
    // Finds the feature that answers this role, or null. Each method passes its own name as text,
    // so a renamed method needs its string changed as well. The null case is left to the methods,
    // because each has its own neutral answer.
    static MapFeatureState* feature(const char* call) { return approle::featureAnswerer<MapFeatureState>(kRole, call); }
};

// --- Dialogs and requests of later features ----------------------------------------------------------
class AppMapDialogs final : public maprole::MapDialogs {
public:
    static constexpr const char* kRole = "maprole::MapDialogs";
    explicit AppMapDialogs(GameManager& manager)
        : _manager(manager)
    {
    }

    BaseDialog* createStageDialog(maprole::StageDialogKind kind, int stageId) override
    {
        // Turns the map's dialog kind into the puzzle screen's form by position. The entries must
        // stand in the order of StageDialogKind's values, starting at 0: value 2 picks Fest. A
        // kind added to the enum needs an entry here too, since the index is not checked against
        // the table's size.
        static const StageDialogForm forms[] = { StageDialogForm::Plain, StageDialogForm::Trial, StageDialogForm::Fest,
            StageDialogForm::Dojo, StageDialogForm::Craft };
        // The leading :: picks the free function. Without it the name would find this method,
        // which takes a StageDialogKind and not a StageDialogForm.
        return ::createStageDialog(forms[static_cast<int>(kind)], stageId);
    }
    BaseDialog* createOptionDialog() override { return featureDialog("OptionDialog", {}); }
    BaseDialog* createItemFreeListDialog() override { return ItemFreeListDialog::create(); }
    BaseDialog* createEventBoostDialog(const std::string& eventId) override
    {
        return featureDialog("EventBoostDialog", eventArgs(eventId));
    }
    BaseDialog* createDailyMissionDialog(int mapType) override
    {
        engine::ValueMap args;
        args["mapType"] = engine::Value(mapType);
        return featureDialog("DailyMissionDialog", args);
    }
    BaseDialog* createGiftListDialog() override { return featureDialog("GiftListDialog", {}); }
    BaseDialog* createFeatureDialog(const std::string& name, const std::string& eventId) override
    {
        return featureDialog(name, eventArgs(eventId));
    }
    BaseDialog* createEventListButtonDialog(const std::vector<EventButtonInfo*>& buttons,
        const std::function<void(EventButtonInfo*)>& onChosen) override
    {
        // The button pointers and the choice callback go straight to the feature, as the by-name
        // route takes only a ValueMap. A feature that returns null is treated like a missing one,
        // and the dialog is then asked for by class name.
        if (MapDialogs* f = approle::featureAnswerer<MapDialogs>(kRole, "createEventListButtonDialog"))
            if (BaseDialog* dialog = f->createEventListButtonDialog(buttons, onChosen))
                return dialog;
        return featureDialog("EventListButtonDialog", {});
    }
    BaseDialog* createTreasureBoxDialog(const std::string& eventId, int treasureId) override
    {
        // Event id and treasure id go together in one map, so both must be set before the dialog
        // is made.
        engine::ValueMap args = eventArgs(eventId);
        args["treasureId"] = engine::Value(treasureId);
        return featureDialog("EventTreasureBoxDialog", args);
    }
    BaseDialog* createFestDialog(
        const std::string& name, const std::string& eventId, const maprole::FestDialogArgs& fest) override
    {
        // The fest values are copied one by one into the map; a new member of FestDialogArgs
        // reaches the dialog only if it is added here as well.
        engine::ValueMap args = eventArgs(eventId);
        args["term"] = engine::Value(fest.term);
        args["rank"] = engine::Value(fest.rank);
        args["kind"] = engine::Value(fest.kind);
        return featureDialog(name, args);
    }
    void requestDailyMissionLot(const std::function<void()>& done) override
    {
        // Sent through onSuccess, like the app's other own requests in this class, so done runs
        // after a good answer and not after an error.
        _manager.getHttpInfo()->reqDailyMissionLot(onSuccess(done));
    }
    void requestGiftBoxList(const std::function<void()>& done) override
    {
        // The holder empties the box first, so no gift of an older list stays.
        _manager.getClientState()->getPlayerInfo()->reqGetGiftBoxList(onSuccess(done));
    }
    void requestRainbowChallengeStage(const std::function<void()>& done) override
    {
        // When a feature takes the request, the return keeps the app from sending its own as well.
        // From then on it is the feature that decides when done is called.
        if (MapDialogs* f = approle::featureAnswerer<MapDialogs>(kRole, "requestRainbowChallengeStage")) {
            f->requestRainbowChallengeStage(done);
            return;
        }
        _manager.getHttpInfo()->reqRainbowChallengeStageInfo(onSuccess(done));
    }
    void requestGachaLineup(bool refresh, const std::function<void()>& done) override
    {
        // refresh is passed on only to a feature; the app's own request below has no such
        // argument.
        if (MapDialogs* f = approle::featureAnswerer<MapDialogs>(kRole, "requestGachaLineup")) {
            f->requestGachaLineup(refresh, done);
            return;
        }
        _manager.getHttpInfo()->reqGetGachaLineup(onSuccess(done));
    }
    void requestTutorialLog(int tutorialId, int step, const std::function<void()>& done) override
    {
        _manager.reqSetTutorialLog(onSuccess(done), tutorialId, step);
    }
    bool requestBoardGameSkipPurchase(const std::function<void(int)>& done) override
    {
        // There is no request of the app's own behind this one. False with no feature means
        // nothing was started and done will not be called, so the caller must go on by itself.
        MapDialogs* f = approle::featureAnswerer<MapDialogs>(kRole, "requestBoardGameSkipPurchase");
        return f != nullptr && f->requestBoardGameSkipPurchase(done);
    }

private:
    GameManager& _manager;
};

// --- The chain after a stage -------------------------------------------------------------------------
class AppMapReturn final : public maprole::MapReturn {
public:
    static constexpr const char* kRole = "maprole::MapReturn";
    explicit AppMapReturn(GameManager& manager)
        : _manager(manager)
    {
    }

    void playBgm(int id, bool loop) override
    {
        // The map knows tracks only as plain ints. The cast does not check them, so the id must be
        // one of AudioManager's BGM values.
        AudioManager::getInstance()->playBgm(static_cast<AudioManager::BGM>(id), loop);
    }
    void playBgmWithIntro(int introId, int loopId) override
    {
        // The looping track is loaded first, so that it is ready when the intro ends. The callback
        // then starts the intro once and queues the loop behind it. Both ids are captured by value
        // because the callback may run after this method has returned. Its bool is ignored, so the
        // intro is started whatever the preload reports.
        AudioManager::getInstance()->preloadWithCallback(loopId, [introId, loopId](bool) {
            AudioManager* audio = AudioManager::getInstance();
            audio->playBgm(static_cast<AudioManager::BGM>(introId), false);
            audio->setNextBgm(static_cast<AudioManager::BGM>(loopId), true);
        });
    }
    void stopAllEffects() override { AudioManager::getInstance()->stopAllEffects(); }
    void stopBgm() override { AudioManager::getInstance()->stopBgm(); }
    std::vector<int> getEventMapBgm(const std::string& eventId) const override
    {
        MapReturn* f = feature("getEventMapBgm");
        // An empty list is the answer when no feature names tracks for the event, so callers must
        // check it before taking an element.
        return f != nullptr ? f->getEventMapBgm(eventId) : std::vector<int>();
    }
    bool isDojoRankChanged() const override
    {
        MapReturn* f = feature("isDojoRankChanged");
        return f != nullptr && f->isDojoRankChanged();
    }
    BaseDialog* createResultDialog(int createCode) override
    {
        return ResultDialog::create(static_cast<ECreateCode>(createCode));
    }
    BaseDialog* createDinnerChallengeClearDialog(int stageId) override
    {
        engine::ValueMap args;
        args["stageId"] = engine::Value(stageId);
        return featureDialog("DinnerChallengeClearDialog", args);
    }
    BaseDialog* createGreatFlagDialog() override { return GreatFlagDialog::create(); }
    int countNewlyClearedDinnerChallenges() const override
    {
        MapReturn* f = feature("countNewlyClearedDinnerChallenges");
        return f != nullptr ? f->countNewlyClearedDinnerChallenges() : 0;
    }
    void setTouchEffectPassThrough(bool through) override { _manager.setTouchEffectPassThrough(through); }
    bool findNextStage(int stageId, maprole::NextStage& out) const override
    {
        // False means there is no stage after this one, and out is then left as it was. The next
        // stage may lie on another map, which is why its mapId is handed back with the id.
        const StageMast* next = _manager.getNextStageMast(stageId);
        if (next == nullptr)
            return false;
        out.stageId = next->stageId;
        out.mapId = next->mapId;
        return true;
    }
    bool isStageOpen(int stageId) const override
    {
        // The order of the modes decides who answers. In dinner mode each stage counts as open
        // without a lookup, in event mode the event's stage info is asked, and otherwise the
        // player's data. If the info asked is missing, the stage counts as closed.
        const GameData* game = _manager.getGameData();
        if (game->isDinnerMode())
            return true;
        if (game->isEventMode()) {
            const EventStageInfo* event = EventStageInfo::getInstance();
            return event != nullptr && event->isStageOpen(stageId);
        }
        const PlayerData* data = player();
        return data != nullptr && data->isStageOpen(stageId);
    }
    int getBoardGameNextStageId() const override
    {
        MapReturn* f = feature("getBoardGameNextStageId");
        return f != nullptr ? f->getBoardGameNextStageId() : 0;
    }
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
        // Below 5 flags the mode matters: event maps are checked by EventStageInfo, with 3 going
        // to isMapAllFlagged and the other values to isMapAllFlagged4, and dinner maps answer
        // false. From 5 flags on the player's data is asked in each mode. So 4 flags in event mode
        // reads the event info, while 5 flags in the same mode reads the player's data.
        const GameData* game = _manager.getGameData();
        if (flags < 5 && game->isEventMode()) {
            const EventStageInfo* event = EventStageInfo::getInstance();
            return event != nullptr && (flags == 3 ? event->isMapAllFlagged(mapId) : event->isMapAllFlagged4(mapId));
        }
        if (flags < 5 && game->isDinnerMode())
            return false;
        const PlayerData* data = player();
        return data != nullptr && data->isMapAllFlaggedAtLeast(mapId, flags);
    }
    bool isMapUnlocked(int mapId) const override
    {
        const PlayerData* data = player();
        // Missing player data counts as unlocked here, the opposite of isStageOpen and
        // isMapAllFlagged, which answer false in that case.
        return data == nullptr || data->isMapUnlocked(mapId);
    }
    bool hasGreatFlagEntry(const std::string& eventId) const override
    {
        MapReturn* f = feature("hasGreatFlagEntry");
        return f != nullptr && f->hasGreatFlagEntry(eventId);
    }

private:
    static MapReturn* feature(const char* call) { return approle::featureAnswerer<MapReturn>(kRole, call); }

    GameManager& _manager;
};

// --- Notices of the map --------------------------------------------------------------------------------
class AppMapNotices final : public maprole::MapNotices {
public:
    static constexpr const char* kRole = "maprole::MapNotices";

    // Answers once, success or not: without the notice feature the map goes on a frame later,
    // as after an answer.
    void requestNoticeData(const std::function<void()>& done) override
    {
        if (MapNotices* f = feature("requestNoticeData")) {
            f->requestNoticeData(done);
            return;
        }
        // done is handed to the scheduler and not called here, so it does not run inside the
        // caller's own call, before the caller has finished its work. An empty done is not queued.
        if (done)
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(done);
    }
    bool isLoginBonusPending() const override
    {
        MapNotices* f = feature("isLoginBonusPending");
        return f != nullptr && f->isLoginBonusPending();
    }
    void showLoginBonusDialogs(BaseWnd* window, const std::function<void()>& done) override
    {
        // With no feature there is no dialog to wait for, so done is called at once, before this
        // method returns. Callers must have their state ready before they call, unlike with
        // requestNoticeData, whose fallback comes later.
        if (MapNotices* f = feature("showLoginBonusDialogs")) {
            f->showLoginBonusDialogs(window, done);
            return;
        }
        if (done)
            done();
    }
    bool isFirstStageCleared() const override
    {
        const PlayerData* data = player();
        // Looks for a clear record of the stage with id 1.
        return data != nullptr && data->findClearedStage(1) != nullptr;
    }
    bool isDailyMissionComplete(bool dinner) const override
    {
        MapNotices* f = feature("isDailyMissionComplete");
        return f != nullptr && f->isDailyMissionComplete(dinner);
    }
    bool takeJustAchievedDailyMission(int64_t& lotSeq) override
    {
        MapNotices* f = feature("takeJustAchievedDailyMission");
        // lotSeq is filled by the feature alone; without one it keeps the caller's value and the
        // result is false. After true it is the number to give to
        // createAchievedDailyMissionDialog.
        return f != nullptr && f->takeJustAchievedDailyMission(lotSeq);
    }
    BaseDialog* createAchievedDailyMissionDialog(int mapType, int64_t lotSeq) override
    {
        engine::ValueMap args;
        args["mapType"] = engine::Value(mapType);
        // The sequence number is carried as a double, which holds whole numbers exactly up to 2 to
        // the power of 53. The same dialog class opens without lotSeq from
        // createDailyMissionDialog, so this key is what marks the achieved case.
        args["lotSeq"] = engine::Value(static_cast<double>(lotSeq));
        return featureDialog("DailyMissionDialog", args);
    }
    bool hasPowerDailyMissionAchievement() const override
    {
        MapNotices* f = feature("hasPowerDailyMissionAchievement");
        return f != nullptr && f->hasPowerDailyMissionAchievement();
    }
    BaseDialog* createPowerDailyMissionAchievementDialog() override
    {
        return featureDialog("EventPowerDailyMissionAchievementDialog", {});
    }
    std::vector<std::string> getPackNoticeIds() const override
    {
        MapNotices* f = feature("getPackNoticeIds");
        return f != nullptr ? f->getPackNoticeIds() : std::vector<std::string>();
    }
    BaseDialog* createPackNewsDialog(const std::string& packSaleId) override
    {
        engine::ValueMap args;
        args["packSaleId"] = engine::Value(packSaleId);
        return featureDialog("PackNewsDialog", args);
    }
    void clearAnnounceNodes() override
    {
        // Without a feature nothing is done, as the app keeps no announce nodes here.
        if (MapNotices* f = feature("clearAnnounceNodes"))
            f->clearAnnounceNodes();
    }

private:
    // Same lookup as in AppMapFeatureState, for the notice role: null means no feature answers and
    // the method uses its own fallback.
    static MapNotices* feature(const char* call) { return approle::featureAnswerer<MapNotices>(kRole, call); }
};

// --- The map's tutorial checks ---------------------------------------------------------------------------
class AppMapTutorials final : public maprole::MapTutorials {
public:
    // This role asks no feature, which is why it has no role name: its answers come from the
    // manager, the player's data and the tutorial info.
    explicit AppMapTutorials(GameManager& manager)
        : _manager(manager)
    {
    }

    int findTutorialByTrigger(int trigger, int value) const override
    {
        // 0 stands for no tutorial with this trigger and value, so callers must test for it before
        // they start one.
        const TutorialMast* row = _manager.findTutorial(trigger, value);
        return row != nullptr ? row->tutorialId : 0;
    }
    int getHighestClearedStageId() const override
    {
        const PlayerData* data = player();
        return data != nullptr ? data->getHighestClearedStageId() : 0;
    }
    bool hasClearedRecord(int stageId) const override
    {
        const PlayerData* data = player();
        // Asks for the record of this very stage and does not compare with the highest cleared id,
        // so a stage left out on the way is still reported as not cleared.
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
        // No player data and an empty list give the same answer, false.
        return data != nullptr && !data->getMyQuroIdList().empty();
    }
    int getGachaCount(int gachaId) const override
    {
        const PlayerData* data = player();
        return data != nullptr ? data->getGachaCount(gachaId) : 0;
    }
    bool needsTitleTutorial() const override
    {
        // True when the switch TUTORIAL_TITLE is on and the player's title id has no row in the
        // title master. A missing GameInfo counts as no row found, so it leads to true, while
        // missing player data leads to false. The && and || stop early, so neither pointer is used
        // while it is null.
        const PlayerData* data = player();
        const GameInfo* game = GameInfo::getInstance();
        return data != nullptr && ConfigInfo::getInstance()->isOn("TUTORIAL_TITLE")
            && (game == nullptr || game->findTitleMast(data->getTitleId()) == nullptr);
    }
    int getAccountLinkState() const override
    {
        const PlayerData* data = player();
        return data != nullptr ? data->getLinkState() : 0;
    }
    // Logged, not only noted: the next launch reads the player's tutorial log and must not judge
    // the tutorial again.
    void markTutorialDone(int tutorialId) override
    {
        // Goes to TutorialInfo directly, with no callback: the caller is not told whether the log
        // arrived. While there is no TutorialInfo the call does nothing.
        if (TutorialInfo* info = TutorialInfo::getInstance())
            info->reqSetTutorialLog(tutorialId);
    }

private:
    GameManager& _manager;
};

// --- The rolling draw --------------------------------------------------------------------------------------
class AppMapRolling final : public maprole::MapRolling {
public:
    static constexpr const char* kRole = "maprole::MapRolling";
    explicit AppMapRolling(GameManager& manager)
        : _manager(manager)
    {
    }

    std::vector<int> getSelectedQuroIds() const override
    {
        const PlayerData* data = player();
        // Returned by value, so the caller may keep or change the list without touching the
        // player's data.
        return data != nullptr ? data->getMyQuroIdList() : std::vector<int>();
    }
    void clearScoreUpQuro() override
    {
        // The check comes first because getPlayerData is used without a null test. The cleared
        // state is written as -1, not 0.
        if (_manager.hasPlayerData())
            _manager.getPlayerData()->setScoreUpQuroId(-1);
    }
    void requestDrawLots(const std::function<void()>& done) override
    {
        // Either the feature or the app sends the draw, not both. The app's own request calls done
        // only after a good answer.
        if (MapRolling* f = feature("requestDrawLots")) {
            f->requestDrawLots(done);
            return;
        }
        _manager.getHttpInfo()->reqDrawLotsRolling(onSuccess(done));
    }
    std::vector<Result> getResults() const override
    {
        if (MapRolling* f = feature("getResults"))
            return f->getResults();
        // Without a feature the results are copied from PlayerInfo in their stored order, so
        // position i here is entry i there. The braces fill Result by position: quroId,
        // commodityId, countOrId, paramId must match the order of its members. With no PlayerInfo
        // the list is empty.
        std::vector<Result> results;
        if (const PlayerInfo* info = PlayerInfo::getInstance())
            for (const RollingResult& r : info->getRollingResults())
                results.push_back({ r.quroId, r.commodityId, r.countOrId, r.paramId });
        return results;
    }
    int getSkillLane() const override
    {
        // As with the results, a feature is asked first and PlayerInfo second. Both methods must
        // keep this order, or the lane and the results could come from different sources. -1 is
        // the answer when neither is there.
        if (MapRolling* f = feature("getSkillLane"))
            return f->getSkillLane();
        const PlayerInfo* info = PlayerInfo::getInstance();
        return info != nullptr ? info->getSkillLane() : -1;
    }
    // Sent with step 0 and no callback, so the rolling draw goes on without waiting for the
    // answer.
    void sendTutorialLog(int tutorialId) override { _manager.reqSetTutorialLog(nullptr, tutorialId, 0); }
    BaseDialog* createResultDialog(int index) override
    {
        if (MapRolling* f = feature("createResultDialog"))
            return f->createResultDialog(index);
        engine::ValueMap args;
        args["index"] = engine::Value(index);
        return featureDialog("QurokorogashiResultDialog", args);
    }
    engine::Node* createQuroAnime(const std::string& cellName, int quroId) override
    {
        return Quro::createQuroAnime(cellName.c_str(), quroId);
    }

private:
    // The lookup for the rolling role; null sends each method to its own fallback.
    static MapRolling* feature(const char* call) { return approle::featureAnswerer<MapRolling>(kRole, call); }

    GameManager& _manager;
};

// Owns the seven map roles as plain members and ties their time in service to its own life: they
// are installed when it is built and withdrawn when it goes. The map reaches them through pointers
// to these members, so the object must stay at one address.
class AppMapRoleSet final : public AppRoleSet {
public:
    explicit AppMapRoleSet(GameManager& manager)
        : _session(manager)
        , _dialogs(manager)
        , _return(manager)
        , _tutorials(manager)
        , _rolling(manager)
    {
        // Installed in the constructor's body, when all members are fully built, so a role can be
        // called as soon as it is set. Each setter must match the interface named in the angle
        // brackets. A new role needs a line here and one in the destructor.
        approle::install<maprole::MapSession>(&_session, maprole::setMapSession);
        approle::install<maprole::MapFeatureState>(&_state, maprole::setMapFeatureState);
        approle::install<maprole::MapDialogs>(&_dialogs, maprole::setMapDialogs);
        approle::install<maprole::MapReturn>(&_return, maprole::setMapReturn);
        approle::install<maprole::MapNotices>(&_notices, maprole::setMapNotices);
        approle::install<maprole::MapTutorials>(&_tutorials, maprole::setMapTutorials);
        approle::install<maprole::MapRolling>(&_rolling, maprole::setMapRolling);
    }
    ~AppMapRoleSet() override
    {
        // Withdrawn in the reverse order of installing, and in the destructor's body, because the
        // members are destroyed right after it. Each call also gets the role's getter, besides the
        // setter that the install used.
        approle::uninstall<maprole::MapRolling>(&_rolling, maprole::setMapRolling, maprole::mapRolling);
        approle::uninstall<maprole::MapTutorials>(&_tutorials, maprole::setMapTutorials, maprole::mapTutorials);
        approle::uninstall<maprole::MapNotices>(&_notices, maprole::setMapNotices, maprole::mapNotices);
        approle::uninstall<maprole::MapReturn>(&_return, maprole::setMapReturn, maprole::mapReturn);
        approle::uninstall<maprole::MapDialogs>(&_dialogs, maprole::setMapDialogs, maprole::mapDialogs);
        approle::uninstall<maprole::MapFeatureState>(&_state, maprole::setMapFeatureState, maprole::mapFeatureState);
        approle::uninstall<maprole::MapSession>(&_session, maprole::setMapSession, maprole::mapSession);
    }
    // A copy would hold roles that were never installed, yet its destructor would run the
    // withdrawal for them. Deleting the copies also leaves the class without moves, which keeps
    // the installed addresses valid.
    AppMapRoleSet(const AppMapRoleSet&) = delete;
    AppMapRoleSet& operator=(const AppMapRoleSet&) = delete;

private:
    // Members are built in this order, whatever the order of the initialiser list. The state and
    // notices roles take no manager and so are missing from that list.
    AppMapSession _session;
    AppMapFeatureState _state;
    AppMapDialogs _dialogs;
    AppMapReturn _return;
    AppMapNotices _notices;
    AppMapTutorials _tutorials;
    AppMapRolling _rolling;
};

} // namespace

// The caller owns the result and must keep it for as long as the map may ask its roles; letting it
// go withdraws all seven. The manager has to live longer, since five of the roles hold a reference
// to it.
std::unique_ptr<AppRoleSet> createAppMapRoles(GameManager& manager)
{
    return std::make_unique<AppMapRoleSet>(manager);
}

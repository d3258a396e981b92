#include "game/map/MapRoles.h"
#include "game/ui/StandInLog.h"

#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "game/api/ClientState.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/map/MapStandInDialog.h"
#include "game/master/StageMast.h"
#include "game/puzzle/screen/StageInfoDialogVariants.h"
#include "game/puzzle/screen/StageSmallDialogs.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

#include <array>

namespace maprole {
namespace {

// Keeps what the app flow would keep, so that a map opened again without the app shell behaves.
class StandInSession : public MapSession {
public:
    // A fixed answer that does not look at the player's progress.
    bool isStageSevenCleared() const override
    {
        uirole::logStandIn("MapSession", "isStageSevenCleared");
        return true;
    }
    // Returns what setNoticeDue stored last, and false before the first call or after a reset.
    bool isNoticeDue() const override
    {
        uirole::logStandIn("MapSession", "isNoticeDue");
        return noticeDue;
    }
    void setNoticeDue(bool due) override
    {
        uirole::logStandIn("MapSession", "setNoticeDue");
        noticeDue = due;
    }
    bool isStageDialogDeferred() const override
    {
        uirole::logStandIn("MapSession", "isStageDialogDeferred");
        return deferred;
    }
    void setStageDialogDeferred(bool value) override
    {
        uirole::logStandIn("MapSession", "setStageDialogDeferred");
        deferred = value;
    }
    // The enum value is the index into offsets, so each kind keeps its own position. A kind never
    // stored gives the default vector.
    engine::Vec2 getMapScrollPosition(ScrollKind kind) const override
    {
        uirole::logStandIn("MapSession", "getMapScrollPosition");
        return offsets[static_cast<size_t>(kind)];
    }
    void setMapScrollPosition(ScrollKind kind, const engine::Vec2& offset) override
    {
        uirole::logStandIn("MapSession", "setMapScrollPosition");
        offsets[static_cast<size_t>(kind)] = offset;
    }
    // Looks the stage up in the master data. The out row is filled only when the stage is found;
    // on false it keeps its old contents, so the caller must test the result first. The area
    // number is taken from the row's mapId.
    bool findStageRow(int stageId, StageRow& out) const override
    {
        uirole::logStandIn("MapSession", "findStageRow");
        const StageMast* row = ClientState::services()->findStageMast(stageId);
        if (row == nullptr)
            return false;
        out.stageNumber = row->stageNumber;
        out.areaNo = row->mapId;
        return true;
    }
    bool isDinnerOpen() const override
    {
        uirole::logStandIn("MapSession", "isDinnerOpen");
        return false;
    }
    bool isInviteEnabled() const override
    {
        uirole::logStandIn("MapSession", "isInviteEnabled");
        return false;
    }
    void resetFriendDailySendData() override { uirole::logStandIn("MapSession", "resetFriendDailySendData"); }

    bool noticeDue = false;
    bool deferred = false;
    // One entry per ScrollKind, indexed without a bounds check: the enum's values must stay within
    // 0 to 2, and another kind needs a larger array.
    std::array<engine::Vec2, 3> offsets {};
};

// Keeps no data of its own. The first two gogo queries read GogoQuroInfo live, so they follow the
// client state from call to call, while the rest are constants. Each call is logged under its role
// and method name, which shows what the map asked for without a registered role.
class StandInFeatureState : public MapFeatureState {
public:
    // The gogo state the stage answers left in the client state.
    bool isGogoActive() const override
    {
        uirole::logStandIn("MapFeatureState", "isGogoActive");
        const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        // The run has to end strictly later than the server time, and needs either more than 6
        // serial clears or at least one target stage. With server time 1000, an end time of 1000
        // is already over; with 1001, a count of 7 is active without targets, while a count of 6
        // is active only with one.
        return gogo != nullptr && gogo->endTime > uirole::serverClock().getServerTime()
            && (gogo->serialClearCount > 6 || !gogo->targetStageIds.empty());
    }
    // Checks membership in the target list alone, not the end time: a stage still listed after the
    // run has ended gives true. A caller that needs a running target has to ask isGogoActive too.
    bool isGogoTargetStage(int stageId) const override
    {
        uirole::logStandIn("MapFeatureState", "isGogoTargetStage");
        const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        return gogo != nullptr
            && std::find(gogo->targetStageIds.begin(), gogo->targetStageIds.end(), stageId)
            != gogo->targetStageIds.end();
    }
    int getRainbowChallengeState() const override
    {
        uirole::logStandIn("MapFeatureState", "getRainbowChallengeState");
        // Not the 0 that NeutralMapFeatureState gives, so replacing one fallback with the other
        // changes what the map sees.
        return 1;
    }
    bool isRollingDrawDue() const override
    {
        uirole::logStandIn("MapFeatureState", "isRollingDrawDue");
        return false;
    }
    std::vector<GachaLineup> getGachaLineups() const override
    {
        uirole::logStandIn("MapFeatureState", "getGachaLineups");
        return {};
    }
    bool hasUnseenQuroOrBackground() const override
    {
        uirole::logStandIn("MapFeatureState", "hasUnseenQuroOrBackground");
        return false;
    }
    bool hasFreeItemOrBoost() const override
    {
        uirole::logStandIn("MapFeatureState", "hasFreeItemOrBoost");
        return false;
    }
    bool hasEventBoostList(const std::string&) const override
    {
        uirole::logStandIn("MapFeatureState", "hasEventBoostList");
        return false;
    }
    bool isEventBonusPending() const override
    {
        uirole::logStandIn("MapFeatureState", "isEventBonusPending");
        return false;
    }
    int getQurokatuTicketCount() const override
    {
        uirole::logStandIn("MapFeatureState", "getQurokatuTicketCount");
        return 0;
    }
    int getCurrentNormalStageId() const override
    {
        uirole::logStandIn("MapFeatureState", "getCurrentNormalStageId");
        return 0;
    }
    int getNextPlayableStageId() const override
    {
        uirole::logStandIn("MapFeatureState", "getNextPlayableStageId");
        return 0;
    }
    bool isDailyMissionLotDue(bool) const override
    {
        uirole::logStandIn("MapFeatureState", "isDailyMissionLotDue");
        return false;
    }
    // On false the minutes argument is not written.
    bool findFestGraceMinutes(const std::string&, int&) const override
    {
        uirole::logStandIn("MapFeatureState", "findFestGraceMinutes");
        return false;
    }
    int getGogoMedalCount() const override
    {
        uirole::logStandIn("MapFeatureState", "getGogoMedalCount");
        return 0;
    }
    int getGogoCourse() const override
    {
        uirole::logStandIn("MapFeatureState", "getGogoCourse");
        return 0;
    }
    int64_t getGogoEndTime() const override
    {
        uirole::logStandIn("MapFeatureState", "getGogoEndTime");
        return 0;
    }
    bool hasBeginnerMissions() const override
    {
        uirole::logStandIn("MapFeatureState", "hasBeginnerMissions");
        return false;
    }
    bool isPowerDailyMissionOn() const override
    {
        uirole::logStandIn("MapFeatureState", "isPowerDailyMissionOn");
        return false;
    }
    // Both time arguments keep the caller's values.
    bool findRunningRainbowFlagEvent(int64_t&, int64_t&) const override
    {
        uirole::logStandIn("MapFeatureState", "findRunningRainbowFlagEvent");
        return false;
    }
    bool hasEventButtonReward(int, const std::string&) const override
    {
        uirole::logStandIn("MapFeatureState", "hasEventButtonReward");
        return false;
    }
    std::vector<const EventData*> getCurrentEventList() const override
    {
        uirole::logStandIn("MapFeatureState", "getCurrentEventList");
        return {};
    }
    int getEventMasterDispOrder(const std::string&) const override
    {
        uirole::logStandIn("MapFeatureState", "getEventMasterDispOrder");
        return 0;
    }
    bool findEventPackSaleEnd(const std::string&, int64_t&) const override
    {
        uirole::logStandIn("MapFeatureState", "findEventPackSaleEnd");
        return false;
    }
    int getEventCompletionRate(const std::string&) const override
    {
        uirole::logStandIn("MapFeatureState", "getEventCompletionRate");
        return 0;
    }
    // The count of completed maps is an out value without a found flag, so it is set to 0 and
    // never left uninitialized for the caller.
    int countOpenEventMaps(int& complete) const override
    {
        uirole::logStandIn("MapFeatureState", "countOpenEventMaps");
        complete = 0;
        return 0;
    }
    std::vector<HappyLogin> getHappyLogins() const override
    {
        uirole::logStandIn("MapFeatureState", "getHappyLogins");
        return {};
    }
    int getFirstRainbowChallengeStageId() const override
    {
        uirole::logStandIn("MapFeatureState", "getFirstRainbowChallengeStageId");
        return 0;
    }
    std::string getEventImageBase(const std::string&) const override
    {
        uirole::logStandIn("MapFeatureState", "getEventImageBase");
        return {};
    }
    bool hasUndoneEventStartTutorial(const std::string&) const override
    {
        uirole::logStandIn("MapFeatureState", "hasUndoneEventStartTutorial");
        return false;
    }
    bool takeBoardGamePurchasePending() override
    {
        uirole::logStandIn("MapFeatureState", "takeBoardGamePurchasePending");
        return false;
    }
};

// Logs the request, then queues the continuation on the scheduler, so the requesting method
// returns before done runs. The caller can therefore finish its own set-up after the request, but
// everything done captures must still be alive when the scheduler gets to it. An empty
// continuation is not queued, because calling it later would throw.
void answerNextFrame(const char* what, const std::function<void()>& done)
{
    engine::log("MapDialogs: %s is not built; answering with nothing", what);
    if (done)
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(done);
}

// Prefers a real dialog where one can be created and otherwise falls back to a MapStandInDialog
// carrying the dialog's name, so a map can open and close something at each of these points.
class StandInDialogs : public MapDialogs {
public:
    BaseDialog* createStageDialog(StageDialogKind kind, int stageId) override
    {
        uirole::logStandIn("MapDialogs", "createStageDialog");
        static const StageDialogForm forms[] = { StageDialogForm::Plain, StageDialogForm::Trial, StageDialogForm::Fest,
            StageDialogForm::Dojo, StageDialogForm::Craft };
        // The leading :: is required: inside this class the plain name finds the member, which
        // hides the free function taking a form.
        if (StageInfoDialog* dialog = ::createStageDialog(forms[static_cast<int>(kind)], stageId))
            return dialog;
        static const char* const names[] = { "StageInfoDialog", "TrialStageInfoDialog", "FestStageInfoDialog",
            "DojoStageInfoDialog", "CraftStageInfoDialog" };
        return MapStandInDialog::create(names[static_cast<int>(kind)], stageId, RESULT_CANCEL);
    }
    BaseDialog* createOptionDialog() override
    {
        uirole::logStandIn("MapDialogs", "createOptionDialog");
        return MapStandInDialog::create("OptionDialog", 0, RESULT_OK);
    }
    BaseDialog* createItemFreeListDialog() override
    {
        uirole::logStandIn("MapDialogs", "createItemFreeListDialog");
        if (ItemFreeListDialog* dialog = ItemFreeListDialog::create())
            return dialog;
        return MapStandInDialog::create("ItemFreeListDialog", 0, RESULT_OK);
    }
    BaseDialog* createEventBoostDialog(const std::string&) override
    {
        uirole::logStandIn("MapDialogs", "createEventBoostDialog");
        return MapStandInDialog::create("EventBoostDialog", 0, RESULT_OK);
    }
    BaseDialog* createDailyMissionDialog(int) override
    {
        uirole::logStandIn("MapDialogs", "createDailyMissionDialog");
        return MapStandInDialog::create("DailyMissionDialog", 0, RESULT_OK);
    }
    BaseDialog* createGiftListDialog() override
    {
        uirole::logStandIn("MapDialogs", "createGiftListDialog");
        return MapStandInDialog::create("GiftListDialog", 0, RESULT_OK);
    }
    BaseDialog* createFeatureDialog(const std::string& name, const std::string& eventId) override
    {
        // A feature that registered the dialog answers even without the app's map roles.
        if (feature::featureHost().hasDialog(name))
            return ::createFeatureDialog(name, engine::ValueMap { { "eventId", engine::Value(eventId) } });
        uirole::logStandIn("MapDialogs", "createFeatureDialog");
        return MapStandInDialog::create(name, 0, RESULT_OK);
    }
    // This and the next four requests send nothing and change no data. They only log and let the
    // caller continue, so done has to cope with data that are still missing or old.
    void requestDailyMissionLot(const std::function<void()>& done) override
    {
        uirole::logStandIn("MapDialogs", "requestDailyMissionLot");
        answerNextFrame("the daily-mission draw request", done);
    }
    void requestGiftBoxList(const std::function<void()>& done) override
    {
        uirole::logStandIn("MapDialogs", "requestGiftBoxList");
        answerNextFrame("the gift-box list request", done);
    }
    void requestRainbowChallengeStage(const std::function<void()>& done) override
    {
        uirole::logStandIn("MapDialogs", "requestRainbowChallengeStage");
        answerNextFrame("the rainbow-challenge stage request", done);
    }
    void requestGachaLineup(bool, const std::function<void()>& done) override
    {
        uirole::logStandIn("MapDialogs", "requestGachaLineup");
        answerNextFrame("the gacha lineup request", done);
    }
    void requestTutorialLog(int, int, const std::function<void()>& done) override
    {
        uirole::logStandIn("MapDialogs", "requestTutorialLog");
        answerNextFrame("the tutorial log request", done);
    }
    // The purchase callback is never run, unlike the continuations of the requests above. False is
    // the only answer, and the caller must go on from it.
    bool requestBoardGameSkipPurchase(const std::function<void(int)>&) override
    {
        uirole::logStandIn("MapDialogs", "requestBoardGameSkipPurchase");
        engine::log("MapDialogs: the board-game purchase is not built");
        return false;
    }
};

// Holds no textures, so there is nothing to release. The null answer makes
// mapmission::playButtonAnime skip the replacement on its icon.
class StandInTextures : public MapTextures {
public:
    engine::Texture2D* getAreaMissionTexture(int, int) override
    {
        engine::log("MapTextures: no resource keeper; the area mission icon keeps its picture");
        return nullptr;
    }
    void releaseAreaMissionTextures() override { }
};

StandInTextures g_standInTextures;
MapTextures* g_textures = nullptr;
StandInSession g_standInSession;
StandInFeatureState g_standInState;
StandInDialogs g_standInDialogs;
MapSession* g_session = nullptr;
MapFeatureState* g_state = nullptr;
MapDialogs* g_dialogs = nullptr;

} // namespace

void setMapTextures(MapTextures* textures)
{
    g_textures = textures;
}
// The choice is made on each call. A reference kept across a setter call goes on pointing at the
// earlier object, so fetch it again instead of storing it.
MapTextures& mapTextures()
{
    return g_textures != nullptr ? *g_textures : g_standInTextures;
}
void setMapSession(MapSession* session)
{
    g_session = session;
}
void setMapFeatureState(MapFeatureState* state)
{
    g_state = state;
}
void setMapDialogs(MapDialogs* dialogs)
{
    g_dialogs = dialogs;
}

MapSession& mapSession()
{
    return g_session != nullptr ? *g_session : g_standInSession;
}
MapFeatureState& mapFeatureState()
{
    return g_state != nullptr ? *g_state : g_standInState;
}
MapDialogs& mapDialogs()
{
    return g_dialogs != nullptr ? *g_dialogs : g_standInDialogs;
}

// Assigns a fresh object over the old one: both flags become false and the scroll positions return
// to their defaults. The object keeps its address, so references from mapSession stay valid. A
// registered session is neither cleared nor unregistered.
void resetStandInSession()
{
    g_standInSession = StandInSession();
}

} // namespace maprole

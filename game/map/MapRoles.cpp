#include "game/map/MapRoles.h"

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
    bool isStageSevenCleared() const override { return true; }
    bool isNoticeDue() const override { return noticeDue; }
    void setNoticeDue(bool due) override { noticeDue = due; }
    bool isStageDialogDeferred() const override { return deferred; }
    void setStageDialogDeferred(bool value) override { deferred = value; }
    engine::Vec2 getMapScrollPosition(ScrollKind kind) const override { return offsets[static_cast<size_t>(kind)]; }
    void setMapScrollPosition(ScrollKind kind, const engine::Vec2& offset) override
    {
        offsets[static_cast<size_t>(kind)] = offset;
    }
    bool findStageRow(int stageId, StageRow& out) const override
    {
        const StageMast* row = ClientState::services()->findStageMast(stageId);
        if (row == nullptr)
            return false;
        out.stageNumber = row->stageNumber;
        out.areaNo = row->mapId;
        return true;
    }
    bool isDinnerOpen() const override { return false; }
    bool isInviteEnabled() const override { return false; }
    void resetFriendDailySendData() override { }

    bool noticeDue = false;
    bool deferred = false;
    std::array<engine::Vec2, 3> offsets {};
};

class StandInFeatureState : public MapFeatureState {
public:
    // The gogo state the stage answers left in the client state.
    bool isGogoActive() const override
    {
        const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        return gogo != nullptr && gogo->endTime > uirole::serverClock().getServerTime()
            && (gogo->serialClearCount > 6 || !gogo->targetStageIds.empty());
    }
    bool isGogoTargetStage(int stageId) const override
    {
        const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        return gogo != nullptr
            && std::find(gogo->targetStageIds.begin(), gogo->targetStageIds.end(), stageId)
            != gogo->targetStageIds.end();
    }
    int getRainbowChallengeState() const override { return 1; }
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
    bool findFestGraceMinutes(const std::string&, int&) const override { return false; }
    int getGogoMedalCount() const override { return 0; }
    int getGogoCourse() const override { return 0; }
    int64_t getGogoEndTime() const override { return 0; }
    bool hasBeginnerMissions() const override { return false; }
    bool isPowerDailyMissionOn() const override { return false; }
    bool findRunningRainbowFlagEvent(int64_t&, int64_t&) const override { return false; }
    bool hasEventButtonReward(int, const std::string&) const override { return false; }
    std::vector<const EventData*> getCurrentEventList() const override { return {}; }
    int getEventMasterDispOrder(const std::string&) const override { return 0; }
    bool findEventPackSaleEnd(const std::string&, int64_t&) const override { return false; }
    int getEventCompletionRate(const std::string&) const override { return 0; }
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

void answerNextFrame(const char* what, const std::function<void()>& done)
{
    engine::log("MapDialogs: %s is not built; answering with nothing", what);
    if (done)
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(done);
}

class StandInDialogs : public MapDialogs {
public:
    BaseDialog* createStageDialog(StageDialogKind kind, int stageId) override
    {
        static const StageDialogForm forms[] = { StageDialogForm::Plain, StageDialogForm::Trial,
            StageDialogForm::Fest, StageDialogForm::Dojo, StageDialogForm::Craft };
        if (StageInfoDialog* dialog = ::createStageDialog(forms[static_cast<int>(kind)], stageId))
            return dialog;
        static const char* const names[] = { "StageInfoDialog", "TrialStageInfoDialog", "FestStageInfoDialog",
            "DojoStageInfoDialog", "CraftStageInfoDialog" };
        return MapStandInDialog::create(names[static_cast<int>(kind)], stageId, RESULT_CANCEL);
    }
    BaseDialog* createOptionDialog() override { return MapStandInDialog::create("OptionDialog", 0, RESULT_OK); }
    BaseDialog* createItemFreeListDialog() override
    {
        if (ItemFreeListDialog* dialog = ItemFreeListDialog::create())
            return dialog;
        return MapStandInDialog::create("ItemFreeListDialog", 0, RESULT_OK);
    }
    BaseDialog* createEventBoostDialog(const std::string&) override
    {
        return MapStandInDialog::create("EventBoostDialog", 0, RESULT_OK);
    }
    BaseDialog* createDailyMissionDialog(int) override
    {
        return MapStandInDialog::create("DailyMissionDialog", 0, RESULT_OK);
    }
    BaseDialog* createGiftListDialog() override { return MapStandInDialog::create("GiftListDialog", 0, RESULT_OK); }
    BaseDialog* createFeatureDialog(const std::string& name, const std::string& eventId) override
    {
        // A feature that registered the dialog answers even without the app's map roles.
        if (feature::featureHost().hasDialog(name))
            return ::createFeatureDialog(name, engine::ValueMap { { "eventId", engine::Value(eventId) } });
        return MapStandInDialog::create(name, 0, RESULT_OK);
    }
    void requestDailyMissionLot(const std::function<void()>& done) override
    {
        answerNextFrame("the daily-mission draw request", done);
    }
    void requestGiftBoxList(const std::function<void()>& done) override
    {
        answerNextFrame("the gift-box list request", done);
    }
    void requestRainbowChallengeStage(const std::function<void()>& done) override
    {
        answerNextFrame("the rainbow-challenge stage request", done);
    }
    void requestGachaLineup(bool, const std::function<void()>& done) override
    {
        answerNextFrame("the gacha lineup request", done);
    }
    void requestTutorialLog(int, int, const std::function<void()>& done) override
    {
        answerNextFrame("the tutorial log request", done);
    }
    bool requestBoardGameSkipPurchase(const std::function<void(int)>&) override
    {
        engine::log("MapDialogs: the board-game purchase is not built");
        return false;
    }
};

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

void resetStandInSession()
{
    g_standInSession = StandInSession();
}

} // namespace maprole

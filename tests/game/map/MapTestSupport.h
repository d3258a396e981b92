// Map window tests: a map mode written for the tests on small projects with the names the map
// looks for ("ma_common" stage buttons, a menu with footer, header and event slots), recording
// doubles for the map's roles, and a registered client state.
#pragma once

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayModeServices.h"
#include "game/map/MapBaseWnd.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/map/MapStandInDialog.h"
#include "game/master/StageMast.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/game/map/MapProjects.h"
#include "tests/game/ui/UiDoubles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace maptest {

// The play-mode lookups: the player's stars by stage, a turn-direction reset count.
class PlayModeDouble : public PlayModeServices {
public:
    int64_t getServerTime() const override { return 0; }
    // Both lookups of single stage rows answer null, also for a stage that a test has put in
    // stageRows; those rows are reached only through getStageListByMapId.
    const StageMast* findStageMast(int32_t) override { return nullptr; }
    const StageMast* getNextStageMast(int32_t) override { return nullptr; }
    // Hands out pointers into stageRows in the order the test added them, and an empty list for a
    // map without rows. The pointers hold only until stageRows changes, since a growing vector
    // moves its rows.
    std::vector<const StageMast*> getStageListByMapId(int32_t mapId) override
    {
        std::vector<const StageMast*> list;
        // The row is taken by reference on purpose: the address of a loop copy would dangle as
        // soon as the loop moved on.
        for (const StageMast& row : stageRows)
            if (row.mapId == mapId)
                list.push_back(&row);
        return list;
    }
    const StageAdjustMast* getStageAdjustMast(int32_t) override { return nullptr; }
    const MastList<StageMissionMast>* getStageMissionMast(int32_t) override { return nullptr; }
    // A stage without an entry gives nullopt, which callers can tell from an entry of 0 stars.
    // With stars = {{5, 0}}, stage 5 answers 0 and stage 6 answers nullopt.
    std::optional<int32_t> findPlayerStageStar(int32_t stageId) override
    {
        const auto found = stars.find(stageId);
        return found != stars.end() ? std::optional<int32_t>(found->second) : std::nullopt;
    }
    // The write is dropped, so the stars change only when the test itself edits the map.
    void setPlayerStage(int32_t, int32_t, int32_t, int32_t) override { }
    int32_t getCurrentStageId() override { return 0; }
    bool isMapAllFlaggedForMode(int32_t) override { return false; }
    bool isTutorialPlaying() override { return false; }
    void resetTurnDirection() override { ++turnResets; }

    std::map<int, int> stars;
    int turnResets = 0;
    // Fill this before the code under test asks for the list; see getStageListByMapId for how long
    // its pointers hold.
    std::vector<StageMast> stageRows;
};

// Feature state double: answers from its fields.
class FeatureDouble : public maprole::MapFeatureState {
public:
    bool isGogoActive() const override { return gogoActive; }
    // The target stage counts only while gogoActive is set: gogoStage = 5 alone answers false for
    // stage 5.
    bool isGogoTargetStage(int stageId) const override { return gogoActive && stageId == gogoStage; }
    int getRainbowChallengeState() const override { return rainbowState; }
    bool isRollingDrawDue() const override { return false; }
    std::vector<maprole::GachaLineup> getGachaLineups() const override { return lineups; }
    bool hasUnseenQuroOrBackground() const override { return unseenQuro; }
    bool hasFreeItemOrBoost() const override { return freeItem; }
    bool hasEventBoostList(const std::string&) const override { return boostList; }
    bool isEventBonusPending() const override { return bonusPending; }
    int getQurokatuTicketCount() const override { return 0; }
    int getCurrentNormalStageId() const override { return currentStage; }
    int getNextPlayableStageId() const override { return nextStage; }
    // The argument is ignored, so lotDue alone decides for both kinds of question.
    bool isDailyMissionLotDue(bool) const override { return lotDue; }
    // On false, minutes is left as the caller had it. With festGrace = {{"a", 30}}, "a" gives true
    // and 30, while "b" gives false and no write.
    bool findFestGraceMinutes(const std::string& eventId, int& minutes) const override
    {
        const auto found = festGrace.find(eventId);
        if (found == festGrace.end())
            return false;
        minutes = found->second;
        return true;
    }
    int getGogoMedalCount() const override { return 0; }
    int getGogoCourse() const override { return 0; }
    int64_t getGogoEndTime() const override { return 0; }
    bool hasBeginnerMissions() const override { return false; }
    bool isPowerDailyMissionOn() const override { return false; }
    bool findRunningRainbowFlagEvent(int64_t&, int64_t&) const override { return false; }
    // Only the event id decides; the leading number is ignored, so one entry in rewards answers
    // for all its values.
    bool hasEventButtonReward(int, const std::string& eventId) const override { return rewards.count(eventId) != 0; }
    // The pointers stay owned by events. They hold as long as the entry is there, and callers must
    // not delete them.
    std::vector<const EventData*> getCurrentEventList() const override
    {
        std::vector<const EventData*> list;
        for (const auto& e : events)
            list.push_back(e.get());
        return list;
    }
    int getEventMasterDispOrder(const std::string&) const override { return masterOrder; }
    // Same contract as findFestGraceMinutes: an event without an entry answers false and leaves
    // endTime alone.
    bool findEventPackSaleEnd(const std::string& eventId, int64_t& endTime) const override
    {
        const auto found = packSales.find(eventId);
        if (found == packSales.end())
            return false;
        endTime = found->second;
        return true;
    }
    int getEventCompletionRate(const std::string&) const override { return 40; }
    // Two answers in one call: the number of open maps is returned and the number completed goes
    // out through the reference. With eventMaps = 5 and eventMapsComplete = 2 the caller gets 5
    // and complete becomes 2.
    int countOpenEventMaps(int& complete) const override
    {
        complete = eventMapsComplete;
        return eventMaps;
    }
    std::vector<maprole::HappyLogin> getHappyLogins() const override { return happyLogins; }
    int getFirstRainbowChallengeStageId() const override { return rainbowStage; }
    // The image name is built from the id, so a test can tell which event was asked about: "a"
    // gives "base_a".
    std::string getEventImageBase(const std::string& eventId) const override { return "base_" + eventId; }
    bool hasUndoneEventStartTutorial(const std::string& eventId) const override
    {
        return undoneTutorials.count(eventId) != 0;
    }
    // Asking uses the flag up: after boardGamePending = true the first call answers true and the
    // next one false. That is why this lookup is not const, unlike its neighbours.
    bool takeBoardGamePurchasePending() override
    {
        // The old value is kept before the flag is cleared; clearing first would make the answer
        // false every time.
        const bool pending = boardGamePending;
        boardGamePending = false;
        return pending;
    }

    bool gogoActive = false;
    int gogoStage = 0;
    int rainbowState = 1;
    std::vector<maprole::GachaLineup> lineups;
    bool unseenQuro = false;
    bool freeItem = false;
    bool boostList = false;
    bool bonusPending = false;
    int currentStage = 1;
    int nextStage = 0;
    bool lotDue = false;
    std::map<std::string, int> festGrace;
    std::set<std::string> rewards;
    // Each event sits behind its own pointer, so adding more events does not move those already
    // handed out by getCurrentEventList.
    std::vector<std::unique_ptr<EventData>> events;
    int masterOrder = 0;
    std::map<std::string, int64_t> packSales;
    std::set<std::string> undoneTutorials;
    int rainbowStage = 0;
    int eventMaps = 0;
    int eventMapsComplete = 0;
    std::vector<maprole::HappyLogin> happyLogins;
    bool boardGamePending = false;
};

// The app flow and the sales: title returns counted, sales by target.
class ShellDouble : public uirole::AppFlow, public uirole::SaleEvents {
public:
    void goToTitle() override { ++titles; }
    bool isEventMode() const override { return false; }
    std::string getStorePageUrl() const override { return {}; }
    std::string getNewsPageUrl() const override { return {}; }
    // A target listed in sales answers 1 and any other 0; the number serves as a mark that a sale
    // is on and differs for no two sales.
    long long getActiveSaleEventId(int target) const override { return sales.count(target) != 0 ? 1 : 0; }
    bool hasActiveSaleEventForParam(int, int) const override { return false; }
    bool isTutorialCleared(int) const override { return false; }
    // One count answers for all gacha ids, so a test cannot give two of them different counts
    // here.
    int getGachaCount(int) const override { return gachaCount; }
    bool isOfferWallEventHeld() const override { return false; }

    int titles = 0;
    int gachaCount = 0;
    std::set<int> sales;
};

// Session double: the app flow's memory and the stage rows of the test.
class SessionDouble : public maprole::MapSession {
public:
    bool isStageSevenCleared() const override { return stageSevenCleared; }
    bool isNoticeDue() const override { return noticeDue; }
    // Writes the same field that isNoticeDue reads. A test can therefore set noticeDue beforehand
    // and look afterwards at what the map left in it; the deferred flag works the same way.
    void setNoticeDue(bool due) override { noticeDue = due; }
    bool isStageDialogDeferred() const override { return deferred; }
    void setStageDialogDeferred(bool value) override { deferred = value; }
    // A kind never stored answers ZERO. The lookup uses find because this method is const and
    // operator[] would have to insert an entry.
    engine::Vec2 getMapScrollPosition(maprole::ScrollKind kind) const override
    {
        const auto found = offsets.find(kind);
        return found != offsets.end() ? found->second : engine::Vec2::ZERO;
    }
    // Keeps one offset per kind, the last one written, so a map made later in the same test finds
    // what an earlier one stored.
    void setMapScrollPosition(maprole::ScrollKind kind, const engine::Vec2& offset) override { offsets[kind] = offset; }
    // Copies the row out on success. For an unknown stage it answers false and leaves out
    // untouched, so the caller must look at the result before using the row.
    bool findStageRow(int stageId, maprole::StageRow& out) const override
    {
        const auto found = rows.find(stageId);
        if (found == rows.end())
            return false;
        out = found->second;
        return true;
    }
    bool isDinnerOpen() const override { return dinnerOpen; }
    bool isInviteEnabled() const override { return false; }
    void resetFriendDailySendData() override { ++friendResets; }
    bool dinnerOpen = false;

    bool stageSevenCleared = true;
    bool noticeDue = false;
    bool deferred = false;
    int friendResets = 0;
    std::map<maprole::ScrollKind, engine::Vec2> offsets;
    std::map<int, maprole::StageRow> rows;
};

// A player who has cleared every stage up to the highest, with no tutorial due.
class ClearedUpTo : public maprole::MapTutorials {
public:
    int findTutorialByTrigger(int, int) const override { return 0; }
    int getHighestClearedStageId() const override { return highest; }
    // Answers true for any stage id, also one above highest; the limit is told by
    // getHighestClearedStageId alone.
    bool hasClearedRecord(int) const override { return true; }
    int getLastUnlockedNormalMapId() const override { return 0; }
    bool hasOwnQuros() const override { return false; }
    int getGachaCount(int) const override { return 0; }
    bool needsTitleTutorial() const override { return false; }
    int getAccountLinkState() const override { return 0; }
    void markTutorialDone(int) override { }
    int highest = 0;
};

// One button step of a tutorial; the window finds it current once the test says so (a map that
// opens during a tutorial plays its current step at once).
class ButtonStepDouble : public uirole::Tutorials {
public:
    // The double registers its own address for as long as it lives, and the destructor puts null
    // back, not the double that was there before. Two of them must therefore not overlap in one
    // test: the end of either leaves no tutorials registered at all.
    explicit ButtonStepDouble(uirole::TutorialStep only) : step(only) { uirole::setTutorials(this); }
    ~ButtonStepDouble() override { uirole::setTutorials(nullptr); }
    // The step is written to out before the id is compared, so out is filled on false as well;
    // only the return value tells whether the id matched.
    bool findTutorial(int id, uirole::TutorialStep& out) const override
    {
        out = step;
        return id == step.tutorialId;
    }
    void startTutorial(int) override { }
    bool isSkippedTutorial(int) const override { return false; }
    void endTutorial(bool) override { }
    // Only counts. The step stays current until the test clears the flag, so isPlaying keeps
    // answering true after the window has ended the step.
    void nextStep() override { ++stepsEnded; }
    bool isPlaying() const override { return current; }
    bool getCurrentStep(uirole::TutorialStep& out) const override
    {
        out = step;
        return current;
    }
    void sendTutorialLog(int) override { }
    void setSkipAll(bool) override { }
    BaseDialog* createTalkDialog(int, const std::function<void()>&) override { return nullptr; }
    // The callback runs at once, before this call returns, so the caller must be ready to go on
    // from inside it.
    void openReviewGuide(const std::function<void()>& done) override { done(); }

    uirole::TutorialStep step;
    bool current = false;
    int stepsEnded = 0;
};

// Dialog double: every dialog is a stand-in closing with the code chosen for its kind; the
// stage dialogs opened are written down.
class DialogsDouble : public maprole::MapDialogs {
public:
    BaseDialog* createStageDialog(maprole::StageDialogKind kind, int stageId) override
    {
        opened.push_back({ kind, stageId });
        // The size already counts the dialog just added. With codedCount = 1 the first dialog
        // (size 1) takes its code from stageCodes, and the second (size 2) skips the lookup and
        // cancels. This lets a test end a chain in which the same kind would otherwise open again
        // and again.
        const auto found = opened.size() <= codedCount ? stageCodes.find(kind) : stageCodes.end();
        return MapStandInDialog::create("stage", stageId, found != stageCodes.end() ? found->second : RESULT_CANCEL);
    }
    BaseDialog* createFeatureDialog(const std::string& name, const std::string& eventId) override
    {
        // Name and event id are joined by one blank, which stays at the end when the id is empty;
        // a test comparing these entries has to include it.
        others.push_back(name + " " + eventId);
        return MapStandInDialog::create(name, 0, otherCode);
    }
    // Fest dialogs are written down with their term/rank/kind, then made like the others.
    BaseDialog* createFestDialog(
        const std::string& name, const std::string& eventId, const maprole::FestDialogArgs& args) override
    {
        // Term 3, rank 1 and kind 2 are written as "name 3/1/2". The call then goes through
        // createFeatureDialog, so one fest dialog leaves an entry in fest and another, with its
        // event id, in others.
        fest.push_back(
            name + " " + std::to_string(args.term) + "/" + std::to_string(args.rank) + "/" + std::to_string(args.kind));
        return createFeatureDialog(name, eventId);
    }
    BaseDialog* createOptionDialog() override { return record("option"); }
    BaseDialog* createItemFreeListDialog() override { return record("free"); }
    BaseDialog* createEventBoostDialog(const std::string&) override { return record("boost"); }
    BaseDialog* createDailyMissionDialog(int) override { return record("daily"); }
    BaseDialog* createGiftListDialog() override { return record("gift"); }
    // Answered on the spot, like the gift list below: done runs before the call returns. The
    // rainbow, lineup and tutorial log requests wait in pending until the test calls answer.
    void requestDailyMissionLot(const std::function<void()>& done) override
    {
        others.push_back("lot");
        done();
    }
    void requestGiftBoxList(const std::function<void()>& done) override
    {
        others.push_back("giftlist");
        done();
    }
    // The callback is only stored, which lets a test look at the map while the request is still
    // out and pick the moment of the reply.
    void requestRainbowChallengeStage(const std::function<void()>& done) override
    {
        others.push_back("rainbow stage");
        pending.push_back(done);
    }
    void requestGachaLineup(bool refresh, const std::function<void()>& done) override
    {
        // The two texts let a test tell a forced refresh from a plain request in the same list.
        others.push_back(refresh ? "lineup refreshed" : "lineup");
        pending.push_back(done);
    }
    void requestTutorialLog(int tutorialId, int step, const std::function<void()>& done) override
    {
        others.push_back("log " + std::to_string(tutorialId) + " " + std::to_string(step));
        pending.push_back(done);
    }
    // Answers the oldest request still waiting.
    void answer()
    {
        // With nothing waiting the call does nothing, so a test may answer once more than there
        // were requests.
        if (pending.empty())
            return;
        // The callback is copied and taken off the list before it runs, because it may send
        // another request. That would append to pending, which can move the stored callbacks, and
        // erasing afterwards would act on a changed list. A request made from inside the reply
        // waits for a later answer.
        const std::function<void()> done = pending.front();
        pending.erase(pending.begin());
        done();
    }
    // The call is written down in either case. A negative purchaseCode answers false and done
    // never runs; otherwise done gets the code before true is returned.
    bool requestBoardGameSkipPurchase(const std::function<void(int)>& done) override
    {
        others.push_back("skip purchase");
        if (purchaseCode < 0)
            return false;
        done(purchaseCode);
        return true;
    }

    struct Opened {
        maprole::StageDialogKind kind;
        int stageId;
    };
    std::vector<Opened> opened;
    std::vector<std::string> others;
    std::vector<std::string> fest;
    std::map<maprole::StageDialogKind, EResultCode> stageCodes;
    // Stage dialogs after this many close plainly.
    size_t codedCount = static_cast<size_t>(-1);
    EResultCode otherCode = RESULT_OK;
    // Oldest first: requests are appended here and answer takes them from the front.
    std::vector<std::function<void()>> pending;
    // The board-game purchase's answer; below 0: the master data lacks the row.
    int purchaseCode = 0;

private:
    // Shared by the dialogs that carry no event id. They go into the same list as the feature
    // dialogs and requests, so a test can check the order across all of them.
    BaseDialog* record(const char* name)
    {
        others.push_back(name);
        return MapStandInDialog::create(name, 0, otherCode);
    }
};

// A map mode of the tests: answers from tables.
class TestMap : public MapBaseWnd {
public:
    // The fields are set before initWithCode, so that whatever the opening asks through the
    // overrides below already gets the test's answers. A failed init deletes the map and gives
    // null.
    static TestMap* create(int mapType, ECreateCode code, std::string menuKey)
    {
        auto* map = new TestMap();
        map->mapType = mapType;
        map->menuKey = std::move(menuKey);
        if (!map->initWithCode(code)) {
            delete map;
            return nullptr;
        }
        // From here the autorelease pool holds the map, so the caller has to add it to a parent to
        // keep it, as makeMap does with root.
        map->autorelease();
        return map;
    }
    std::string getMenuDataName() const override { return menuKey; }
    std::string getMenuAnimeName() const override { return "map/map"; }
    std::string getFooterPartName() const override { return "menu_footer_menu_footer_1"; }
    bool isAreaFullyCleared(int) override { return false; }
    // A stage not listed in kinds is of kind 1, so a test names only the stages that differ.
    int getStageButtonKind(int stageId) override
    {
        const auto found = kinds.find(stageId);
        return found != kinds.end() ? found->second : 1;
    }
    // Areas are stacked one area height apart, 1334 as in getAreaSize: area 1 starts at 1334 - 934
    // = 400 and area 2 at 2668 - 934 = 1734. Changing one of the two numbers alone would open gaps
    // or overlaps.
    float getAreaPositionY(int area) override { return area * 1334.0f - 934.0f; }
    engine::Size getAreaSize(int) override { return engine::Size(750, 1334); }
    void showAreaFriendIcons(int) override { }
    void makeFriendIconData(engine::EventCustom*) override { }
    int getMapType() const override { return mapType; }
    int getStageFlagCount(int stageId) override
    {
        const auto found = flags.find(stageId);
        return found != flags.end() ? found->second : 0;
    }
    // The opening's branches only: the chain itself has tests of its own.
    void dispResultDialog(ECreateCode code) override
    {
        // Codes are kept in order, so a test can check both that the opening came here and with
        // which code.
        resultCodes.push_back(code);
        // The map becomes active right here, since this override starts nothing that could do so
        // later.
        setActive(true);
    }
    void dispFestResultDialog(ECreateCode) override { setActive(true); }

    int mapType = 0;
    std::string menuKey;
    std::map<int, int> kinds;
    std::map<int, int> flags;
    std::vector<int> resultCodes;
};

// The fixture: projects registered, roles replaced by doubles, a client state registered.
class MapTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skip or fatal failure there
        // has to be asked for. Leaving here keeps state null, which TearDown checks.
        if (IsSkipped() || HasFatalFailure())
            return;
        registry()->addData(project("ma_common", stageButtonProject()));
        // The menu project is looked up by the key addData returns. It is kept in a member so that
        // a test can register another menu and assign its key before calling makeMap.
        menuKey = registry()->addData(project("ui_menu_test", menuProject()));
        state = std::make_unique<ClientState>();
        state->setServices(&playModes);
        // The instance registered before the test is remembered and put back in TearDown; the
        // fixture does not own it.
        previousState = ClientState::setInstance(state.get());
        anim::setHostServices(&sounds);
        maprole::setMapSession(&session);
        maprole::setMapDialogs(&dialogs);
        maprole::setMapFeatureState(&features);
        uirole::setAppFlow(&shell);
        uirole::setSaleEvents(&shell);
    }
    void TearDown() override
    {
        // The roles are global pointers to members of this fixture, so they are cleared before the
        // fixture goes; the next test would otherwise find pointers to destroyed doubles.
        maprole::setMapSession(nullptr);
        maprole::setMapDialogs(nullptr);
        maprole::setMapFeatureState(nullptr);
        uirole::setAppFlow(nullptr);
        uirole::setSaleEvents(nullptr);
        // The base class tears down while the client state is still registered, and the state goes
        // only afterwards.
        WindowTest::TearDown();
        // Null when SetUp returned early; then no instance was replaced and there is nothing to
        // put back.
        if (state != nullptr) {
            // The old instance is registered again before the test's own is destroyed, so the
            // global pointer never names a deleted state.
            ClientState::setInstance(previousState);
            state.reset();
        }
    }

    // Uses the menuKey of the moment and adds the map to root, which keeps it alive after the
    // autorelease pool lets go. The returned pointer is not the test's to delete.
    TestMap* makeMap(int mapType = 0, ECreateCode code = CREATE_DEFAULT)
    {
        TestMap* map = TestMap::create(mapType, code, menuKey);
        root->addChild(map);
        return map;
    }
    GameData& game() { return *GameData::getInstance(); }
    // A client state with nothing in it, in place of the current one.
    void freshState()
    {
        auto next = std::make_unique<ClientState>();
        next->setServices(&playModes);
        // The new state is registered before the assignment below destroys the old one. Pointers a
        // test took from the old state are dead after this call, while previousState is left
        // alone, so TearDown still restores the instance from before the test.
        ClientState::setInstance(next.get());
        state = std::move(next);
    }

    // A friend's record as the friend list holds it: its highest cleared stage, and whether it
    // waits at a locked area.
    struct FriendAt {
        const char* id;
        int stage;
        int waiting;
    };
    void addFriends(const std::vector<FriendAt>& friends)
    {
        for (const FriendAt& f : friends) {
            auto record = std::make_unique<FriendData>();
            record->setPlayerId(f.id);
            record->setStageId(f.stage);
            record->setOnBridgeFlag(f.waiting);
            // Records are keyed by player id and owned by the friend list: adding the same id
            // twice leaves only the later record.
            state->getFriendInfo()->friends()[f.id] = std::move(record);
        }
    }
    // The map's friends by (area, stage), in the order they stand there.
    static std::map<std::pair<int, int>, std::vector<std::string>> friendsPlaced(const MapBaseWnd& map)
    {
        // Flattens the map's nested table into one keyed by the pair, sorted by area and then
        // stage, so a test can compare it with a literal in one step. Ids at area 2, stage 31 end
        // up under {2, 31}.
        std::map<std::pair<int, int>, std::vector<std::string>> placed;
        for (const auto& [area, stages] : map.friendIcons)
            for (const auto& [stage, info] : stages)
                placed[{ area, stage }] = info->playerIds;
        return placed;
    }

    // Whether a part shows after the player applies its current frame.
    static bool partShown(anim::Player* target, const std::string& part)
    {
        // Zero elapsed time applies the frame without moving the animation on.
        target->update(0);
        const anim::CustomSprite* sprite = target->getPart(part);
        // A part that does not exist counts as not shown, so false covers both a hidden and an
        // absent part.
        return sprite != nullptr && sprite->isVisible();
    }

    // Declared before state, which holds a pointer to it: members are destroyed in reverse order,
    // so the lookups outlive the client state.
    PlayModeDouble playModes;
    animtest::SoundRecorder sounds;
    SessionDouble session;
    DialogsDouble dialogs;
    FeatureDouble features;
    ShellDouble shell;
    std::string menuKey;
    std::unique_ptr<ClientState> state;
    ClientState* previousState = nullptr;
};

} // namespace maptest

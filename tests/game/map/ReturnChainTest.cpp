// The chain after a stage: the result dialog, the follow-ups of each create code in order and
// once, the end step the player chose, the music's return, the gogo tap block, the fireworks of
// an area's completion, and chains whose dialogs and steps show nothing still ending.
#include "tests/game/map/MapTestSupport.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/map/MapChainDialogs.h"
#include "game/map/MapChainRoles.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/RubyPurchaseDialogs.h"
#include "game/ui/UiRoles.h"
#include "game/ui/EventManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace maptest {
namespace {

// An empty list gives an empty text and repeated items stay, so one comparison checks order,
// number and absence at once.
std::string joinLines(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

// A dialog that stays until the test closes it.
class HeldDialog : public NoTutorialBaseDialog {
public:
    // The type parameter lets a derived dialog be built by the same steps and come back as its own
    // type, as HeldRubyShop does below. A failed init deletes the dialog and gives null. On
    // success the autorelease pool holds it, so the caller has to attach or retain it to keep it.
    template <class Dialog = HeldDialog> static Dialog* create()
    {
        auto* dialog = new Dialog();
        if (!dialog->init()) {
            delete dialog;
            return nullptr;
        }
        dialog->autorelease();
        return dialog;
    }
};

// Depth first: a child is tested before its own descendants, and the first match wins. The start
// node itself is not tested, and it must not be null.
template <class T> T* findChild(engine::Node* node)
{
    for (engine::Node* child : node->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (T* inner = findChild<T>(child))
            return inner;
    }
    return nullptr;
}

// The chain's roles: music and the tap layer written down, answers from fields.
class ReturnDouble : public maprole::MapReturn {
public:
    void playBgm(int id, bool loop) override { calls.push_back("bgm " + std::to_string(id) + (loop ? " loop" : "")); }
    void playBgmWithIntro(int introId, int loopId) override
    {
        calls.push_back("bgm " + std::to_string(introId) + " then " + std::to_string(loopId));
    }
    std::vector<int> getEventMapBgm(const std::string&) const override { return eventBgm; }
    bool isDojoRankChanged() const override { return dojoRankChanged; }
    BaseDialog* createResultDialog(int createCode) override
    {
        calls.push_back("result dialog " + std::to_string(createCode));
        if (noResultDialog)
            return nullptr;
        if (holdResult)
            return HeldDialog::create();
        return MapStandInDialog::create("ResultDialog", createCode, result);
    }
    BaseDialog* createDinnerChallengeClearDialog(int stageId) override
    {
        calls.push_back("dinner challenges " + std::to_string(stageId));
        return MapStandInDialog::create("DinnerChallengeClearDialog", stageId, RESULT_OK);
    }
    BaseDialog* createGreatFlagDialog() override
    {
        calls.push_back("great flag dialog");
        return MapStandInDialog::create("GreatFlagDialog", 0, RESULT_OK);
    }
    int countNewlyClearedDinnerChallenges() const override { return dinnerChallenges; }
    void setTouchEffectPassThrough(bool through) override { calls.push_back(through ? "taps on" : "taps off"); }
    // On a miss out is left untouched, so a caller may read it only after true.
    bool findNextStage(int stageId, maprole::NextStage& out) const override
    {
        const auto found = next.find(stageId);
        if (found == next.end())
            return false;
        out = found->second;
        return true;
    }
    bool isStageOpen(int stageId) const override { return open.count(stageId) != 0; }
    int getBoardGameNextStageId() const override { return boardNext; }
    int getTrialMapId() const override { return trialMapId; }
    int findTrialStageNo(int) const override { return trialNo; }
    // Looked up by the pair of map and flag level: { 1, 3 } stands for map 1 being complete at
    // level 3 and says nothing about level 4.
    bool isMapAllFlagged(int mapId, int flags) const override { return allFlagged.count({ mapId, flags }) != 0; }
    bool isMapUnlocked(int mapId) const override { return unlocked.count(mapId) != 0; }
    bool hasGreatFlagEntry(const std::string&) const override { return greatEntry; }

    // Music, dialogs and tap switches share one list, so their order relative to each other can be
    // checked.
    std::vector<std::string> calls;
    // The tables below show what the results lead to: 101 goes to the next stage, 102 opens the
    // same stage again, 103 goes back to the map.
    EResultCode result = static_cast<EResultCode>(103);
    bool noResultDialog = false;
    bool holdResult = false;
    std::vector<int> eventBgm;
    bool dojoRankChanged = false;
    int dinnerChallenges = 0;
    // Keyed by the stage just played; the value is the next stage and its map, so { 5, { 6, 1 } }
    // leads from stage 5 to stage 6 on map 1.
    std::map<int, maprole::NextStage> next;
    std::set<int> open;
    int boardNext = 0;
    int trialMapId = 0;
    int trialNo = 0;
    std::set<std::pair<int, int>> allFlagged;
    std::set<int> unlocked;
    bool greatEntry = false;
};

// A map mode whose steps write themselves down before doing what the base does.
class ChainMap : public TestMap {
public:
    // The map type and menu key are set before initWithCode, so they already stand while it runs.
    // A failed init deletes the map and gives null.
    static ChainMap* create(int mapType, ECreateCode code, const std::string& menuKey)
    {
        auto* map = new ChainMap();
        map->mapType = mapType;
        map->menuKey = menuKey;
        if (!map->initWithCode(code)) {
            delete map;
            return nullptr;
        }
        map->autorelease();
        return map;
    }
    // Calls MapBaseWnd directly, past whatever TestMap does here, so that the chain really starts
    // from a result dialog. The fest version below does the same.
    void dispResultDialog(ECreateCode code) override { MapBaseWnd::dispResultDialog(code); }
    void dispFestResultDialog(ECreateCode code) override { MapBaseWnd::dispFestResultDialog(code); }
    void playMyIconMove(const Continuation& onDone) override { step("icon", onDone); }
    void effectAddOtomoQuro(const Continuation& onDone) override { step("companion", onDone); }
    // Unlike the steps that only record themselves, this one goes on into the base, which then
    // owns the call of the continuation. The unlock steps below work the same way.
    void playFlagOnStageBtn(const Continuation& onDone) override
    {
        steps.push_back("flags");
        MapBaseWnd::playFlagOnStageBtn(onDone);
    }
    void playStageButtonUnlock(int stageId, const Continuation& onDone) override
    {
        steps.push_back("unlock " + std::to_string(stageId));
        MapBaseWnd::playStageButtonUnlock(stageId, onDone);
    }
    void moveBackFriendIcon(int mapId, int stageId, const Continuation& onDone) override
    {
        step("friends back " + std::to_string(mapId) + " " + std::to_string(stageId), onDone);
    }
    void checkAndDispNotice(const Continuation& onDone) override
    {
        // The base step is not run, so the due mark is taken off here, before the continuation
        // lets the rest of the chain go on.
        maprole::mapSession().setNoticeDue(false);
        // The name carries the shop's state at this moment. Tables that expect plain "notices"
        // therefore also check that the shop is closed while the notices run.
        step(shopDialogEnabled ? "notices (shop open)" : "notices", onDone);
    }
    void checkAndPlayTutorial(const Continuation& onDone) override { step("tutorial", onDone); }
    void dispGetUnlock(const Continuation& onDone) override
    {
        steps.push_back("get unlock");
        MapBaseWnd::dispGetUnlock(onDone);
    }
    void changeGreatFlagMode(int mapId, const Continuation& onDone) override
    {
        step("great flag mode " + std::to_string(mapId), onDone);
    }
    void playGreatFlagTutorial(const Continuation& onDone) override { step("great flag tutorial", onDone); }
    bool hasResultNextUnlockFlow() const override { return unlockFlow; }

    // The name is written before the continuation runs. The continuation may run the following
    // steps inside this call, so writing it afterwards would turn the recorded order round. An
    // empty continuation is allowed and ends the chain here.
    void step(const std::string& name, const Continuation& onDone)
    {
        steps.push_back(name);
        if (onDone)
            onDone();
    }
    std::vector<std::string> steps;
    bool unlockFlow = false;
};

// Fixture that joins the doubles: roles answers for the chain, events collects what it posts, and
// returnFrom builds a map that stands ready to open. A test sets the fields of roles, calls
// opened() on the map, lets time run and compares the lists.
class ReturnChainTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set before a map is made, and taken back in TearDown, because the role points at a
        // member of this fixture.
        maprole::setMapReturn(&roles);
        // The pointer is captured by value and refers to a string literal, so it stays valid after
        // the loop. The listeners also hold this, which is why TearDown removes them.
        for (const char* name : { "event_GetSkipTicket", "event_CloseDialogResult", "event_VisibleTreasureFlagBox" })
            events.addListenerWithFlag(
                name, [this, name](engine::EventCustom*) { posted.push_back(name); }, false);
        events.addResultNextButtonEventListener(
            [this](int mapId) { posted.push_back("result next " + std::to_string(mapId)); });
        // Stage and map: 5 and 6 stand on map 1, 200 on map 20.
        session.rows[5] = { 5, 1 };
        session.rows[6] = { 6, 1 };
        session.rows[200] = { 200, 20 };
        enterScene();
    }
    void TearDown() override
    {
        events.removeAllListeners();
        maprole::setMapReturn(nullptr);
        MapTest::TearDown();
    }
    // A map returning from stage 5 (stars before: 1, after: 2) with the code and mode.
    ChainMap* returnFrom(int code, int mode, int stageId = 5)
    {
        game().setPlayMode(mode);
        game().setCurrentStageId(stageId);
        // One star is stored as the best before the play; the map's flags of 2 set below are the
        // state after it. updateStageBestStar has to come after the star is set, or it would store
        // an older value.
        playModes.stars[stageId] = 1;
        game().updateStageBestStar();
        ChainMap* map = ChainMap::create(mode, static_cast<ECreateCode>(code), menuKey);
        map->flags[stageId] = 2;
        // An area record for map 1 only. A test whose stage stands on another map adds its own
        // before it calls opened().
        map->areaRecords[1] = {};
        root->addChild(map);
        return map;
    }
    // A map back from the trial's third stage, its chain waiting on the skip-ticket dialog.
    ChainMap* waitingOnTheSkipTicket(SkipGetDialog*& skip)
    {
        // Trial number 3 together with code 106 brings up the skip-ticket dialog after the result
        // closes. The out pointer is null if the dialog did not come, so callers assert it first.
        roles.trialNo = 3;
        roles.result = static_cast<EResultCode>(103);
        ChainMap* map = returnFrom(106, GameData::kNormalMode);
        map->opened();
        runFor(0.2f);
        skip = findChild<SkipGetDialog>(map);
        return map;
    }
    // Each entry is the dialog's kind and its stage, so "0 6" is kind 0 for stage 6.
    std::vector<std::string> stageDialogs() const
    {
        std::vector<std::string> out;
        for (const auto& o : dialogs.opened)
            out.push_back(std::to_string(static_cast<int>(o.kind)) + " " + std::to_string(o.stageId));
        return out;
    }

    ReturnDouble roles;
    EventManager events;
    std::vector<std::string> posted;
};

struct ChainCase {
    int code;
    int mode;
    int result;
    // Also true in rows whose steps name no notices, such as code 106 or the dojo codes: there it
    // shows that the chain passes the notices over although they are due.
    bool noticesDue;
    const char* steps;
    const char* events;
    // Stage dialogs opened at the end ("kind stage"), the map active and the shop open.
    const char* stageDialogs;
    // Compared only in rows that open no stage dialog.
    bool active;
};

// The create code and mode decide which steps run; the result decides what comes after them. Code
// 104 with result 101 runs the longest list, from the icon to the tutorial, and then opens stage
// 6. Code 103 with result 102 has just the tutorial and opens stage 5 again.
TEST_F(ReturnChainTest, FollowUpsOfEachCodeRunInOrderOnceThenTheChosenStep)
{
    const int normal = GameData::kNormalMode;
    const ChainCase cases[] = {
        { 101, normal, 101, true, "companion, flags, notices, tutorial", "", "0 6", false },
        { 102, normal, 102, false, "companion, flags, tutorial", "", "0 5", false },
        { 103, normal, 103, true, "notices, tutorial", "event_CloseDialogResult", "", true },
        { 103, normal, 102, false, "tutorial", "", "0 5", false },
        { 104, normal, 101, true, "icon, companion, flags, friends back 1 5, unlock 6, notices, tutorial",
            "event_GetSkipTicket", "0 6", false },
        { 105, normal, 103, false, "icon, companion, flags, friends back 1 5, tutorial", "event_CloseDialogResult", "",
            true },
        { 106, normal, 103, true, "tutorial", "event_CloseDialogResult", "", true },
        { 110, GameData::kDojoMode, 102, true, "tutorial", "", "3 5", false },
        { 111, GameData::kDojoMode, 103, true, "tutorial", "event_CloseDialogResult", "", true },
        { 101, GameData::kCraftMode, 102, true, "tutorial", "", "4 5", false },
        { 101, GameData::kSugorokuMode, 101, true, "tutorial", "", "0 42", false },
        // Next to a stage that is not open: the map mode's unlock flow would answer; this one has none.
        { 101, GameData::kEventMode, 101, false, "companion, flags, tutorial", "result next 1", "", true },
        // An unexpected result ends the chain where the Part leaves it.
        { 101, normal, 7, false, "", "", "", false },
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(
            std::to_string(c.code) + " mode " + std::to_string(c.mode) + " result " + std::to_string(c.result));
        dialogs.opened.clear();
        posted.clear();
        roles.calls.clear();
        roles.result = static_cast<EResultCode>(c.result);
        roles.next = { { 5, { 6, 1 } } };
        roles.open = { 6 };
        // With no stage open, next finds stage 6 shut. The chain then posts the event with map 1
        // instead of opening a stage dialog.
        if (c.mode == GameData::kEventMode)
            roles.open.clear();
        // A number that no other role answers, so the 42 in the board game's row can only have
        // come from here.
        roles.boardNext = 42;
        session.noticeDue = c.noticesDue;
        ChainMap* map = returnFrom(c.code, c.mode);
        map->opened();
        // Checked before time runs: the map must already be inactive while the result dialog is
        // up.
        EXPECT_FALSE(map->isActive());
        runFor(0.5f);
        EXPECT_EQ(joinLines(map->steps), c.steps);
        EXPECT_EQ(joinLines(posted), c.events);
        EXPECT_EQ(joinLines(stageDialogs()), c.stageDialogs);
        if (c.stageDialogs[0] == '\0') {
            EXPECT_EQ(map->isActive(), c.active);
        }
        EXPECT_TRUE(map->shopDialogEnabled) << "the shop opens again when the chain ends";
        map->removeFromParent();
    }
}

TEST_F(ReturnChainTest, ShopStaysClosedFromTheDialogsCloseToTheNotices)
{
    session.noticeDue = true;
    roles.result = static_cast<EResultCode>(103);
    ChainMap* map = returnFrom(101, GameData::kNormalMode);
    map->opened();
    // Opening the map leaves the shop open; it closes when the result dialog does. The recorded
    // "notices" without its suffix shows the closed state in between, and the end state is open
    // again.
    EXPECT_TRUE(map->shopDialogEnabled) << "the opening ends with the shop open";
    runFor(0.2f);
    EXPECT_EQ(joinLines(map->steps), "companion, flags, notices, tutorial") << "the notices run while the shop is closed";
    EXPECT_TRUE(map->shopDialogEnabled);
    EXPECT_FALSE(session.noticeDue);
}

// Stage 201 is open and next in all three cases. Only an open dinner whose tutorial 801 is not
// cleared holds the player back; changing either of the two brings up "0 201".
TEST_F(ReturnChainTest, StageTwoHundredStaysOnTheMapWhileTheDinnerTutorialIsDue)
{
    struct Case {
        bool dinnerOpen;
        bool tutorialCleared;
        const char* stageDialogs;
    };
    const Case cases[] = { { true, false, "" }, { false, false, "0 201" }, { true, true, "0 201" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dinnerOpen) + " " + std::to_string(c.tutorialCleared));
        dialogs.opened.clear();
        posted.clear();
        session.dinnerOpen = c.dinnerOpen;
        freshState();
        if (c.tutorialCleared)
            TutorialInfo::getInstance()->addCleared(801);
        roles.result = static_cast<EResultCode>(101);
        roles.next = { { 200, { 201, 20 } } };
        roles.open = { 201 };
        ChainMap* map = returnFrom(104, GameData::kNormalMode, 200);
        // returnFrom records an area for map 1 only, while stages 200 and 201 stand on map 20.
        map->areaRecords[20] = {};
        map->opened();
        runFor(0.5f);
        EXPECT_EQ(joinLines(stageDialogs()), c.stageDialogs);
        map->removeFromParent();
    }
}

TEST_F(ReturnChainTest, MusicComesBackAfterTheResultByModeAndCode)
{
    struct Case {
        int code;
        int mode;
        // Code 103 brings the music back after 2.3 seconds, the other codes here after 5.5.
        float delay;
        // Two ids are an intro and its loop, a single id loops by itself, and an empty list falls
        // back to music 2.
        std::vector<int> eventBgm;
        bool rankChanged;
        const char* music;
    };
    const Case cases[] = {
        { 103, GameData::kNormalMode, 2.3f, {}, false, "bgm 2 loop" },
        { 101, GameData::kNormalMode, 5.5f, {}, false, "bgm 2 loop" },
        { 101, GameData::kCraftMode, 5.5f, {}, false, "bgm 7 loop" },
        { 110, GameData::kDojoMode, 5.5f, {}, false, "bgm 6 loop" },
        { 110, GameData::kDojoMode, 5.5f, {}, true, "" },
        { 103, GameData::kSugorokuMode, 2.3f, {}, false, "bgm 9 loop" },
        { 101, GameData::kEventMode, 5.5f, { 31, 32 }, false, "bgm 31 then 32" },
        { 101, GameData::kEventMode, 5.5f, { 33 }, false, "bgm 33 loop" },
        { 101, GameData::kEventMode, 5.5f, {}, false, "bgm 2 loop" },
    };
    // The result dialog stays open, so only the music plays.
    roles.result = static_cast<EResultCode>(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " mode " + std::to_string(c.mode));
        roles.eventBgm = c.eventBgm;
        roles.dojoRankChanged = c.rankChanged;
        ChainMap* map = returnFrom(c.code, c.mode);
        map->opened();
        // Drops the entry for the result dialog made during opened(), so only the music is left to
        // compare.
        roles.calls.clear();
        // The two runs check 0.1 seconds on either side of the delay: for 2.3 that is silence at
        // 2.2 and music by 2.4.
        runFor(c.delay - 0.1f);
        EXPECT_EQ(joinLines(roles.calls), "") << "not before the delay";
        runFor(0.2f);
        EXPECT_EQ(joinLines(roles.calls), c.music);
        map->removeFromParent();
    }
}

// Result 101, which goes to the next stage in other modes, ends the chain here with no steps and
// an inactive map. The music at the close comes back for all three results.
TEST_F(ReturnChainTest, FestResultContinuesOnlyForRetryAndClose)
{
    struct Case {
        int result;
        const char* steps;
        const char* stageDialogs;
        bool active;
    };
    const Case cases[] = {
        { 103, "notices, tutorial", "", true },
        { 102, "notices, tutorial", "2 5", false },
        { 101, "", "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        dialogs.opened.clear();
        roles.calls.clear();
        // Set again for each case, because the notices step takes the mark off.
        session.noticeDue = true;
        roles.result = static_cast<EResultCode>(c.result);
        ChainMap* map = returnFrom(101, GameData::kFestMode);
        map->opened();
        runFor(0.2f);
        EXPECT_EQ(joinLines(map->steps), c.steps);
        EXPECT_EQ(joinLines(stageDialogs()), c.stageDialogs);
        if (c.stageDialogs[0] == '\0') {
            EXPECT_EQ(map->isActive(), c.active);
        }
        EXPECT_EQ(joinLines(roles.calls), "result dialog 101, bgm 8 loop") << "music 8 again at the close";
        map->removeFromParent();
    }
}

TEST_F(ReturnChainTest, TrialClearOfStageThreeShowsTheSkipTicketFirst)
{
    SkipGetDialog* skip = nullptr;
    ChainMap* map = waitingOnTheSkipTicket(skip);
    ASSERT_NE(skip, nullptr);
    // While the ticket dialog is up the shop stays closed and no event has gone out; both wait for
    // its close.
    EXPECT_FALSE(map->shopDialogEnabled);
    EXPECT_TRUE(posted.empty());
    skip->close(RESULT_OK);
    runFor(1.0f);
    // The ticket's event comes before the close event, so the ticket is dealt with before the map
    // is handed back.
    EXPECT_EQ(joinLines(posted), "event_GetSkipTicket, event_CloseDialogResult");
    EXPECT_TRUE(map->shopDialogEnabled);
    EXPECT_TRUE(map->isActive());
}

// A ruby shop held open as the window's top shop.
class HeldRubyShop : public HeldDialog {
public:
    bool isRubyShopDialog() const override { return true; }
};

// The ruby offer while the chain holds the map's shops closed does nothing, as it does over a ruby
// shop on top; only where the shop's maker ran and gave no shop does the not-sold message stand.
TEST_F(ReturnChainTest, TheRubyOfferSaysNotSoldOnlyWhereTheShopWasAsked)
{
    // The offer is made in three states: shops held closed by the chain, a ruby shop on top, and
    // shops open with none to show. It returns false each time, so only the not-sold message tells
    // the last state from the others.
    SkipGetDialog* skip = nullptr;
    ChainMap* map = waitingOnTheSkipTicket(skip);
    ASSERT_NE(skip, nullptr);
    ASSERT_FALSE(map->shopDialogEnabled);
    // Searches the whole tree under root, so a message counts wherever it was attached.
    const auto notices = [this] { return findChild<CommonDialog>(root); };
    EXPECT_FALSE(offerRubyShop(map, nullptr));
    runFor(0.2f);
    EXPECT_EQ(notices(), nullptr) << "the chain's shops are closed: the offer does nothing";
    skip->close(RESULT_OK);
    runFor(1.0f);
    ASSERT_TRUE(map->shopDialogEnabled);

    map->openShopDialog([]() -> BaseDialog* { return HeldDialog::create<HeldRubyShop>(); }, nullptr, false);
    // The next offer is meant to meet a shop on top, so the stack has to hold one before it is
    // made.
    ASSERT_EQ(map->shopDialogStack.size(), 1u);
    runFor(0.2f);
    EXPECT_FALSE(offerRubyShop(map, nullptr));
    runFor(0.2f);
    EXPECT_EQ(notices(), nullptr) << "a ruby shop on top: the offer does nothing";
    static_cast<BaseDialog*>(map->shopDialogStack.back())->close(RESULT_CANCEL);
    runFor(0.5f);
    // The stack has to be empty again, or the last offer would repeat the second state.
    ASSERT_TRUE(map->shopDialogStack.empty());

    EXPECT_FALSE(offerRubyShop(map, nullptr));
    runFor(0.2f);
    CommonDialog* notice = notices();
    ASSERT_NE(notice, nullptr) << "the shop was asked for and there is none";
    EXPECT_EQ(notice->message, uirole::textSource().getText("LS_MSG_RUBY_NOT_SOLD"));
    EXPECT_TRUE(map->shopDialogStack.empty());
}

struct ReturnGogoCase {
    int code;
    // The run of clears before and after the play. 0 to 1 opens the start dialog, 1 to 2 blocks
    // the taps but opens nothing, and a fall to 0 opens the end or the fail dialog.
    int prevSerial;
    int serial;
    // Separates the two falls to 0: with 3 the end dialog opens, with 2 the fail dialog.
    int attend;
    bool onTargetList;
    // Whether the block is armed and the dialog the step opens.
    bool blocks;
    // Entries are a name, a space and an argument; these dialogs have none, so the space at the
    // end belongs to the text.
    const char* dialog;
};

TEST_F(ReturnChainTest, GogoNoticesBlockTapsUntilTheirStepRunsOnce)
{
    uitest::FixedClock clock(1000);
    const ReturnGogoCase cases[] = {
        { 104, 0, 1, 3, true, true, "GogoQuroTutoEventStartDialog " },
        { 101, 1, 2, 3, true, true, "" },
        { 103, 1, 0, 3, true, true, "GogoQuroMemberEndDialog " },
        { 103, 2, 0, 2, true, true, "GogoQuroMemberFailDialog " },
        { 103, 0, 0, 3, true, false, "" },
        { 104, 0, 1, 3, false, false, "" },
    };
    // The result dialog must stay open here, because its close would lift the block before the 60
    // frames are over.
    roles.holdResult = true;
    for (const ReturnGogoCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " prev " + std::to_string(c.prevSerial));
        roles.calls.clear();
        dialogs.others.clear();
        GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
        gogo->endTime = 5000;
        gogo->prevSerialClearCount = c.prevSerial;
        gogo->serialClearCount = c.serial;
        gogo->attendNum = c.attend;
        // The block looks at the list from before the play: stage 5 has to be on it, while the new
        // list holds only stage 6. An empty list arms nothing even with a new clear.
        gogo->prevTargetStageIds = c.onTargetList ? std::vector<int32_t> { 5 } : std::vector<int32_t> {};
        gogo->targetStageIds = { 6 };
        ChainMap* map = returnFrom(c.code, GameData::kNormalMode);
        map->opened();
        EXPECT_EQ(map->isGogoBlockActive(), c.blocks);
        // Posted twice on purpose; the step and the "taps on" must still come once.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            "event_EndResultDialogAnimation", nullptr);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            "event_EndResultDialogAnimation", nullptr);
        const float sixtyFrames = CommonUtil::framesToSeconds(60);
        // Stops 0.1 seconds short of the 60 frames; the next run passes them by the same amount.
        runFor(sixtyFrames - 0.1f);
        EXPECT_EQ(map->isGogoBlockActive(), c.blocks) << "60 frames pass first";
        runFor(0.2f);
        EXPECT_FALSE(map->isGogoBlockActive());
        EXPECT_EQ(joinLines(dialogs.others), c.dialog) << "the step ran once";
        // The order matters as well: taps go off before the result dialog is made and come back
        // last, once.
        EXPECT_EQ(joinLines(roles.calls),
            std::string(c.blocks ? "taps off, " : "") + "result dialog " + std::to_string(c.code)
                + (c.blocks ? ", taps on" : ""));
        map->removeFromParent();
    }
}

// Three ways out of the block when the animation's end is never posted: the time limit, the close
// of the result dialog, and the map leaving the scene.
TEST_F(ReturnChainTest, GogoBlockLiftsWithoutTheAnimationsEnd)
{
    uitest::FixedClock clock(1000);
    GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
    gogo->endTime = 5000;
    gogo->prevTargetStageIds = { 5 };
    gogo->serialClearCount = 2;
    roles.holdResult = true;
    // Nothing posts the animation's end: the bounded wait lifts the block.
    ChainMap* waiting = returnFrom(104, GameData::kNormalMode);
    waiting->opened();
    // Half a second before the limit the block still holds; the next run ends half a second past
    // it.
    runFor(MapBaseWnd::kGogoBlockMaxSeconds - 0.5f);
    EXPECT_TRUE(waiting->isGogoBlockActive());
    runFor(1.0f);
    EXPECT_FALSE(waiting->isGogoBlockActive());
    // The result dialog's close lifts it at once.
    roles.holdResult = false;
    roles.result = static_cast<EResultCode>(103);
    ChainMap* closing = returnFrom(104, GameData::kNormalMode);
    closing->opened();
    EXPECT_TRUE(closing->isGogoBlockActive());
    runFor(0.2f);
    EXPECT_FALSE(closing->isGogoBlockActive());
    // A map that leaves the scene lifts it too.
    roles.holdResult = true;
    // Clears the entries of the two maps before, so the last comparison sees this map alone.
    roles.calls.clear();
    ChainMap* leaving = returnFrom(104, GameData::kNormalMode);
    leaving->opened();
    // No time runs between the removal and the check, so the taps must come back during the
    // removal itself.
    leaving->removeFromParent();
    EXPECT_EQ(joinLines(roles.calls), "taps off, result dialog 104, taps on");
}

// One finished play on map 1: stars before and flags now for stage 5, the levels at which the
// whole map is complete, and what stands behind the map.
struct FireworksCase {
    int mapType;
    int before;
    int now;
    int code;
    std::vector<int> allFlagged;
    bool nextUnlocked;
    bool lastMap; // no stage stands on the map after the stage's
    bool greatEntry;
    // Written as pack and animation, and empty where no fireworks may play.
    const char* fireworks;
    const char* steps;
    const char* calls;
};

TEST_F(ReturnChainTest, AreaCompletionPicksTheFireworksAndItsFollowUps)
{
    const int normal = GameData::kNormalMode;
    const int event = GameData::kEventMode;
    const int dinner = GameData::kDinnerMode;
    // The level reached picks the fireworks: 2 to 3 gives the flag ones, 3 to 4 the high ones, 4
    // to 5 the rainbow. Code 105 without a completed level gives the plain ones, and 3 to 3 gives
    // none. The dinner map has its own for the first step and none for the others tried here.
    const FireworksCase cases[] = {
        { normal, 2, 3, 101, { 3 }, false, false, false, "hanabi_all/hanabi_flag",
            "get unlock, great flag mode 1, great flag tutorial", "great flag dialog" },
        { normal, 2, 3, 101, { 3 }, true, false, false, "hanabi_all/hanabi_flag",
            "get unlock, great flag mode 1, great flag tutorial", "great flag dialog" },
        { dinner, 2, 3, 101, { 3 }, true, false, false, "hanabi_all/hanabi_dinner", "get unlock", "" },
        { event, 2, 3, 101, { 3 }, true, false, true, "hanabi_flag_chg/hanabi_flag_chg", "great flag mode 1",
            "great flag dialog" },
        { event, 2, 3, 101, { 3 }, true, false, false, "hanabi_all/hanabi_flag", "", "" },
        { normal, 2, 3, 101, { 3 }, false, true, false, "hanabi_all/hanabi_flag",
            "get unlock, great flag mode 1, great flag tutorial", "great flag dialog" },
        { normal, 3, 4, 101, { 3, 4 }, true, false, false, "hanabi_all/hanabi_flag_high", "", "" },
        { dinner, 3, 4, 101, { 3, 4 }, true, false, false, "", "", "" },
        { normal, 4, 5, 101, { 5 }, true, false, false, "hanabi_all/hanabi_flag_rainbow", "", "" },
        { normal, 2, 3, 105, {}, true, false, false, "hanabi_all/hanabi", "", "" },
        { dinner, 2, 3, 105, {}, true, false, false, "", "", "" },
        { normal, 3, 3, 105, { 3 }, true, false, false, "", "", "" },
    };
    for (const FireworksCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mapType) + " " + std::to_string(c.before) + "->" + std::to_string(c.now) + " "
            + std::to_string(c.code));
        roles.calls.clear();
        roles.greatEntry = c.greatEntry;
        roles.allFlagged.clear();
        for (int level : c.allFlagged)
            roles.allFlagged.insert({ 1, level });
        roles.unlocked = c.nextUnlocked ? std::set<int> { 2 } : std::set<int> {};
        playModes.stageRows.clear();
        // A stage 7 on map 2 is what makes a next map exist. Without the row map 1 is the last,
        // and no notice may appear even though map 2 is locked.
        if (!c.lastMap) {
            playModes.stageRows.emplace_back();
            playModes.stageRows.back().stageId = 7;
            playModes.stageRows.back().mapId = 2;
        }
        ChainMap* map = returnFrom(c.code, c.mapType);
        // Replaces the star and flags that returnFrom set, so the best has to be stored again
        // before dispAreaComplete compares them.
        playModes.stars[5] = c.before;
        game().updateStageBestStar();
        map->flags[5] = c.now;
        bool done = false;
        int runs = 0;
        map->dispAreaComplete([&] {
            done = true;
            ++runs;
        });
        std::string played;
        // Searched before time runs, as the fireworks dialog may be gone after the loop below.
        for (engine::Node* child : map->getChildren())
            if (auto* fireworks = dynamic_cast<FireworksDialog*>(child))
                played = fireworks->getPlayedName();
        EXPECT_EQ(played, c.fireworks);
        bool noticeShown = false;
        // 120 steps of a thirtieth are 4 seconds. The notice waits for a person, so it is closed
        // as soon as it is found, or the continuation would not be reached.
        for (int frame = 0; frame < 120; ++frame) {
            runFor(1.0f / 30);
            if (auto* notice = findChild<GetUnlockDialog>(map)) {
                noticeShown = true;
                notice->close(RESULT_OK);
            }
        }
        // Of the rows above only the first has a next map that is still locked, so it alone
        // expects the notice.
        EXPECT_EQ(noticeShown, !c.nextUnlocked && !c.lastMap) << "the notice shows only while a next map stands shut";
        EXPECT_TRUE(done);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(joinLines(map->steps), c.steps);
        EXPECT_EQ(joinLines(roles.calls), c.calls);
        EXPECT_TRUE(map->menuPlayer->isVisible()) << "the menu shows again";
        // The checks below hold for rows with fireworks only.
        if (played.empty())
            continue;
        EXPECT_FALSE(map->isActive()) << "every path with fireworks leaves the map inactive";
        // An event goes out only on the event map with a great flag entry; the list must be empty
        // in the other rows.
        EXPECT_EQ(posted.empty(), !(c.mapType == event && c.greatEntry));
        posted.clear();
        map->removeFromParent();
    }
}

TEST_F(ReturnChainTest, ChainsWhoseStandInsShowNothingStillEnd)
{
    // The stand-in roles: the real result dialog, which a person closes (here the back key,
    // its close with 103); every other dialog closes by itself with its neutral result; no
    // stage rows.
    maprole::setMapReturn(nullptr);
    session.rows.clear();
    session.noticeDue = true;
    // A std::function, since the lambda has to call itself by name. Unlike findChild it also tests
    // the node it starts from.
    const std::function<ResultDialog*(engine::Node*)> findResult = [&findResult](engine::Node* node) -> ResultDialog* {
        if (auto* found = dynamic_cast<ResultDialog*>(node))
            return found;
        for (engine::Node* child : node->getChildren())
            if (ResultDialog* found = findResult(child))
                return found;
        return nullptr;
    };
    for (int code : { 101, 102, 103, 104, 105, 106, 110, 111 }) {
        SCOPED_TRACE(code);
        posted.clear();
        ChainMap* map = returnFrom(code, GameData::kNormalMode);
        map->opened();
        runFor(0.5f);
        // The search starts at the map's parent where there is one, so a dialog attached beside
        // the map is found too.
        engine::Node* top = map->getParent() != nullptr ? map->getParent() : map;
        ResultDialog* result = findResult(top);
        ASSERT_NE(result, nullptr) << "the map's return opens the real result dialog";
        EXPECT_EQ(static_cast<int>(result->getCreateCode()), code);
        EXPECT_FALSE(map->isActive()) << "the map waits for the result dialog";
        result->onAndroidBackKeyReleased();
        runFor(0.5f);
        EXPECT_EQ(findResult(top), nullptr);
        EXPECT_TRUE(map->isActive());
        ASSERT_FALSE(posted.empty());
        EXPECT_TRUE(map->shopDialogEnabled);
        // Only the last event is compared, because a code may post others before it, as 104 does
        // with the skip ticket.
        EXPECT_EQ(posted.back(), "event_CloseDialogResult");
        map->removeFromParent();
    }
    // A result dialog that cannot be made goes back to the map.
    maprole::setMapReturn(&roles);
    // With no dialog there is no close to wait for, so the map has to become active by itself or
    // the player could do nothing on it.
    roles.noResultDialog = true;
    ChainMap* map = returnFrom(101, GameData::kNormalMode);
    map->opened();
    runFor(0.2f);
    EXPECT_TRUE(map->isActive());
}

// Stage 6 is next but not in the open set. With a flow of its own the mode gets the event and the
// map stays inactive; the event row of the first table posts the same event without such a flow
// and ends active.
TEST_F(ReturnChainTest, NextToAClosedStageLeavesTheUnlockToTheMapMode)
{
    roles.result = static_cast<EResultCode>(101);
    roles.next = { { 5, { 6, 1 } } };
    ChainMap* map = returnFrom(102, GameData::kNormalMode);
    map->unlockFlow = true;
    map->opened();
    runFor(0.3f);
    EXPECT_EQ(joinLines(posted), "result next 1");
    EXPECT_FALSE(map->isActive()) << "the mode's unlock flow answers";
    // No area page of the next stage's map on this map: only active again.
    posted.clear();
    // Map 9 has no area record here, since returnFrom adds one for map 1 only, so there is no page
    // to unlock on and no event goes out.
    roles.next = { { 5, { 6, 9 } } };
    ChainMap* other = returnFrom(102, GameData::kNormalMode);
    other->opened();
    runFor(0.3f);
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(other->isActive());
}

} // namespace
} // namespace maptest

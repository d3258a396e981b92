// The roles the app registers: every role of the road from the boot to a stage's result is the
// app's own once the app runs, the stand-ins come back when the app goes, calls of features not
// built give their neutral answers until a feature answers them, and the app's answers read the
// client state.
#include "tests/game/app/AppSceneFixture.h"

#include "engine/renderer/CCTexture2D.h"
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/text/CCLabel.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/QuroInfo.h"
#include "game/master/EventMast.h"
#include "game/master/QuroMast.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/ui/CommonUtil.h"
#include "tests/game/ui/UiDoubles.h"
#include "tests/support/TempDir.h"
#include "tools/abp/AbpTool.h"
#include "game/api/ClientState.h"
#include "game/api/MapInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"
#include "game/app/ResourcesManager.h"
#include "game/app/AppRoleTable.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/map/MapStandInDialog.h"
#include "game/master/MapMast.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBoss.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace apptest {
namespace {

using AppRolesBootTest = AppSceneTest;

TEST_F(AppRolesBootTest, EveryRoleOfTheMainRoadIsTheAppsOnceBootedAndAStandInAfterShutdown)
{
    boot(true);
    // Stops the test if the map was not reached, since the role checks below are about an app that
    // has finished its boot.
    ASSERT_EQ(StandInScene::lastName(), "MapScene") << "the boot did not reach the map";
    for (const approle::RoleEntry& entry : approle::roleTable()) {
        if (entry.mainRoad) {
            EXPECT_TRUE(approle::isAnsweredByApp(entry)) << entry.role << " is answered by a stand-in";
        }
    }

    // Destroying the manager is the shutdown here: it must take the app's answers out of the
    // roles, or later calls would reach objects that are gone.
    GameManager::destroyInstance();
    for (const approle::RoleEntry& entry : approle::roleTable())
        EXPECT_FALSE(approle::isAnsweredByApp(entry)) << entry.role << " outlived the app";
    // The stand-ins answer again, with their neutral values.
    EXPECT_EQ(uirole::friendLimits().getFriendLimit(1), -1);
    EXPECT_EQ(uirole::iconServices(), nullptr);
}

// Tutorials the map finds it need not show (the title and account-link ones) are logged with the
// server: the next launch on the same home reads them done and does not judge them again.
TEST_F(AppRolesBootTest, TutorialsTheMapMarksDoneAreHeldByTheNextLaunch)
{
    const int marked[] = { 250301, 300301 };
    boot(true);
    ASSERT_EQ(StandInScene::lastName(), "MapScene") << "the boot did not reach the map";
    // Drops the requests of the boot, so the ones counted below come from the two marks alone.
    sent.clear();
    for (int id : marked)
        maprole::mapTutorials().markTutorialDone(id);
    // The requests leave while frames run, not inside markTutorialDone. The loop ends as soon as
    // two are out, and the bound of 600 frames turns a missing request into a failed check instead
    // of a hang.
    for (int i = 0; i < 600 && sent.size() < 2; ++i)
        frames.step();
    // One request for each tutorial: two marks made in the same frame must not be merged or
    // dropped.
    EXPECT_EQ(paths(), (std::vector<std::string> { "/tutorial/setTutorialLog", "/tutorial/setTutorialLog" }));

    GameManager::destroyInstance();
    // Forgets the last scene name. Otherwise the "MapScene" of the first boot would satisfy the
    // check after the second, even if that one stopped early.
    StandInScene::resetRecord();
    boot(false);
    ASSERT_EQ(StandInScene::lastName(), "MapScene") << "the second launch did not reach the map";
    // This state belongs to the second launch, as the first one went with its manager. A tutorial
    // reads as cleared here only if the mark outlived that first launch.
    const TutorialInfo* tutorials = GameManager::getInstance()->getClientState()->getTutorialInfo();
    for (int id : marked)
        EXPECT_TRUE(tutorials->isCleared(id)) << id << " after a second launch";
}

TEST(AppRoleTableTest, RolesAndFeatureCallsAreListedOnce)
{
    std::set<std::string> roles;
    // The insert reports false when the name is already in the set, which is how a role listed
    // twice shows up.
    for (const approle::RoleEntry& entry : approle::roleTable())
        EXPECT_TRUE(roles.insert(entry.role).second) << entry.role;
    // The table's size is fixed on purpose: adding or removing a role means changing this number
    // too.
    EXPECT_EQ(roles.size(), 24u);

    std::set<std::string> calls;
    for (const approle::FeatureCall& row : approle::featureCalls()) {
        // The key joins role and call, so two roles may have a call of the same name, but one role
        // may not list a call twice.
        EXPECT_TRUE(calls.insert(std::string(row.role) + "::" + row.call).second) << row.call;
        // A call belongs either to a listed role or to one of the three feature kinds, which are
        // not roles in the table. Wrapping the names in std::string compares their text and not
        // their addresses.
        EXPECT_TRUE(row.role == std::string("feature dialog") || row.role == std::string("feature scene")
            || row.role == std::string("feature window") || roles.count(row.role) != 0)
            << row.role;
        // The lookup must lead back to the same feature that the row names, so table and lookup
        // cannot drift apart.
        EXPECT_EQ(approle::featureOf(row.role, row.call), row.feature);
    }
    // A call the app answers itself names no feature.
    EXPECT_EQ(approle::featureOf("maprole::MapFeatureState", "getNextPlayableStageId"), nullptr);
}

// A feature that answers a few calls, with values no neutral answer has.
class TestFeature final : public maprole::MapFeatureState {
public:
    bool isGogoActive() const override { return true; }
    bool isGogoTargetStage(int) const override { return true; }
    // The neutral answer is 1, so a 0 in the routing test would mean that a call the feature did
    // not take had reached it.
    int getRainbowChallengeState() const override { return 0; }
    bool isRollingDrawDue() const override { return true; }
    std::vector<maprole::GachaLineup> getGachaLineups() const override { return { { 1, 7 } }; }
    bool hasUnseenQuroOrBackground() const override { return true; }
    bool hasFreeItemOrBoost() const override { return true; }
    bool hasEventBoostList(const std::string&) const override { return true; }
    bool isEventBonusPending() const override { return true; }
    int getQurokatuTicketCount() const override { return 9; }
    int getCurrentNormalStageId() const override { return 99; }
    // The app answers this call itself. The 99 here and the 9 tickets above must not appear in the
    // routing test, which expects 0 for both.
    int getNextPlayableStageId() const override { return 99; }
    bool isDailyMissionLotDue(bool) const override { return true; }
    // Answers in two parts: the return value says whether there is a grace time, and the minutes
    // come back through the reference.
    bool findFestGraceMinutes(const std::string&, int& minutes) const override
    {
        minutes = 30;
        return true;
    }
    int getGogoMedalCount() const override { return 5; }
    int getGogoCourse() const override { return 2; }
    int64_t getGogoEndTime() const override { return 1; }
    bool hasBeginnerMissions() const override { return true; }
    bool isPowerDailyMissionOn() const override { return true; }
    bool findRunningRainbowFlagEvent(int64_t&, int64_t&) const override { return true; }
    bool hasEventButtonReward(int, const std::string&) const override { return true; }
    std::vector<const EventData*> getCurrentEventList() const override { return {}; }
    int getEventMasterDispOrder(const std::string&) const override { return 3; }
    bool findEventPackSaleEnd(const std::string&, int64_t&) const override { return true; }
    int getEventCompletionRate(const std::string&) const override { return 50; }
    int countOpenEventMaps(int& complete) const override
    {
        complete = 1;
        return 2;
    }
    std::vector<maprole::HappyLogin> getHappyLogins() const override { return {}; }
    int getFirstRainbowChallengeStageId() const override { return 4; }
    std::string getEventImageBase(const std::string&) const override { return "x"; }
    bool hasUndoneEventStartTutorial(const std::string&) const override { return true; }
    bool takeBoardGamePurchasePending() override { return true; }
};

// Adds a feature host to the app scene, so a test can let a feature answer chosen calls and see
// which answer the role gives.
class AppRolesRoutingTest : public AppSceneTest {
protected:
    void SetUp() override
    {
        AppSceneTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the rest goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Asking for the manager creates it if there is none, so the app's answers are present
        // before the host is set.
        GameManager::getInstance();
        feature::setFeatureHost(&host);
    }
    void TearDown() override
    {
        // The host is a member of this fixture, so the pointer to it is withdrawn before the
        // fixture goes, and before the base takes the app down.
        feature::setFeatureHost(nullptr);
        AppSceneTest::TearDown();
    }

    feature::FeatureRegistry host;
    TestFeature feature;
};

TEST_F(AppRolesRoutingTest, AFeatureAnswersOnlyTheCallsItTookAndTheRestStayNeutral)
{
    // The reference is taken once and used before and after the feature registers. The answers
    // still change, so the routing is decided at each call.
    maprole::MapFeatureState& state = maprole::mapFeatureState();
    EXPECT_FALSE(state.isDailyMissionLotDue(false));
    EXPECT_FALSE(state.hasBeginnerMissions());
    EXPECT_EQ(state.getRainbowChallengeState(), 1);

    // Four calls are named. The first two are left to features and change their answer; the last
    // two belong to the app, so naming them has no effect.
    host.answer<maprole::MapFeatureState>(&feature,
        { "isDailyMissionLotDue", "hasBeginnerMissions", "getNextPlayableStageId", "getQurokatuTicketCount" });
    EXPECT_TRUE(state.isDailyMissionLotDue(false));
    EXPECT_TRUE(state.hasBeginnerMissions());
    // Not taken by the feature: still the neutral answer.
    EXPECT_EQ(state.getRainbowChallengeState(), 1);
    // The feature object would say true here, but this call was not in its list, so the object is
    // not asked.
    EXPECT_FALSE(state.hasFreeItemOrBoost());
    // Answered by the app from the client state, whatever a feature says.
    EXPECT_EQ(state.getNextPlayableStageId(), 0);
    // The client state holds no tickets, so the app's answer is 0 and not the feature's 9.
    EXPECT_EQ(state.getQurokatuTicketCount(), 0);
}

TEST_F(AppRolesRoutingTest, FeatureDialogsWithoutAFeatureCloseByThemselvesAndAFeatureMakesItsOwn)
{
    BaseDialog* standIn = maprole::mapDialogs().createGiftListDialog();
    ASSERT_NE(dynamic_cast<MapStandInDialog*>(standIn), nullptr);

    std::string madeWith;
    // The string captured by reference is filled when the role calls the maker. The event id
    // arrives as a named entry in the map, not as a plain parameter.
    host.registerDialog("EventBoostDialog", [&madeWith](const engine::ValueMap& args) -> BaseDialog* {
        madeWith = args.at("eventId").asString();
        return MapStandInDialog::create("made by the feature", 0, RESULT_OK);
    });
    // The feature's dialog is a MapStandInDialog too, so its type alone does not say who made it.
    // The name and the recorded event id do.
    auto* made = dynamic_cast<MapStandInDialog*>(maprole::mapDialogs().createEventBoostDialog("ev42"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getName(), "made by the feature");
    EXPECT_EQ(madeWith, "ev42");
    // Dialogs that may be missing are null, not a stand-in, when no feature makes them.
    EXPECT_EQ(uirole::windowServices().createCoinShopDialog(), nullptr);
}

using AppRolesAnswerTest = AppRolesRoutingTest;

TEST_F(AppRolesAnswerTest, TheRollingDrawIsDueOnlyAtItsTimeAndAfterItsTutorial)
{
    struct Case {
        int64_t secondsAhead;
        bool tutorialSeen;
        bool due;
    };
    // The tutorial, once seen, stays seen: the cases without it come first.
    const Case cases[] = {
        { 0, false, false },
        { -60, false, false },
        { 0, true, true },
        { -60, true, true },
        { 2, true, false },
    };
    // Asked before the test touches the player data: the role has to cope with there being none
    // and answer that no draw is due.
    EXPECT_FALSE(maprole::mapFeatureState().isRollingDrawDue()) << "no player data";
    ClientState* state = GameManager::getInstance()->getClientState();
    for (const Case& c : cases) {
        // There is no undo between rows, which is why the order of the cases counts: a row with
        // the tutorial unseen placed after this would see it cleared.
        if (c.tutorialSeen)
            state->getTutorialInfo()->addCleared(90301);
        // The recovery time is in milliseconds of the game's server time: -60 gives a moment
        // 60,000 ms in the past. With 0 the time has just been reached, and that already counts as
        // due.
        GameManager::getInstance()->getPlayerData()->setNextRollingRecoveryTime(
            GameManager::getInstance()->getServerTime() + c.secondsAhead * 1000);
        EXPECT_EQ(maprole::mapFeatureState().isRollingDrawDue(), c.due)
            << c.secondsAhead << " s ahead, tutorial " << c.tutorialSeen;
    }
}

TEST_F(AppRolesAnswerTest, ScrollPositionsAreKeptPerKindOfMap)
{
    const maprole::ScrollKind kinds[]
        = { maprole::ScrollKind::Other, maprole::ScrollKind::Event, maprole::ScrollKind::Dinner };
    maprole::MapSession& session = maprole::mapSession();
    // The three positions differ, (10, -5), (20, -10) and (30, -15), and all are stored before the
    // first is read. If two kinds shared a slot, the later one would show up in the earlier one's
    // check.
    for (int i = 0; i < 3; ++i)
        session.setMapScrollPosition(kinds[i], engine::Vec2(10.0f * (i + 1), -5.0f * (i + 1)));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(session.getMapScrollPosition(kinds[i]), engine::Vec2(10.0f * (i + 1), -5.0f * (i + 1))) << i;
    // The flag that defers the stage dialog is the one the app flow keeps.
    session.setStageDialogDeferred(true);
    EXPECT_TRUE(GameManager::getInstance()->deferredMapAction);
    // Coming back to the foreground makes the notices due.
    EXPECT_FALSE(session.isNoticeDue());
    GameManager::getInstance()->applicationWillEnterForeground();
    EXPECT_TRUE(session.isNoticeDue());
}

TEST_F(AppRolesAnswerTest, FriendLimitsComeFromTheMapRowsAndTheReachedMap)
{
    MapInfo* maps = GameManager::getInstance()->getClientState()->getMapInfo();
    for (const auto& [mapId, limit] : { std::pair { 1, 20 }, std::pair { 2, 25 } }) {
        // The row is handed over as a raw pointer and not deleted here.
        auto* row = new MapMast();
        row->setData(mapId, 1, limit, 0);
        maps->mapMastMap.add(row);
    }
    struct Case {
        int mapId;
        int limit;
    };
    for (const Case& c : { Case { 1, 20 }, Case { 2, 25 }, Case { 3, -1 } })
        EXPECT_EQ(uirole::friendLimits().getFriendLimit(c.mapId), c.limit) << c.mapId;

    // Reads 0 until a normal map has been unlocked; the limit of the reached map is then looked up
    // by the id set below.
    EXPECT_EQ(uirole::friendLimits().getCurrentMapId(), 0);
    GameManager::getInstance()->getPlayerData()->setLastUnlockedNormalMapId(2);
    EXPECT_EQ(uirole::friendLimits().getCurrentMapId(), 2);
}

TEST_F(AppRolesAnswerTest, TheMusicVolumeIsThePlayersSettingWithinRange)
{
    // One setting inside the range and one beyond each end: 0.25 passes unchanged, 1.5 comes out
    // as 1 and -1 as 0.
    for (const auto& [setting, volume] :
        { std::pair { 0.25f, 0.25f }, std::pair { 1.5f, 1.0f }, std::pair { -1.0f, 0.0f } }) {
        ConfigData::getInstance()->setVolumeBgm(setting);
        EXPECT_FLOAT_EQ(uirole::soundSettings().getMusicVolume(), volume) << setting;
    }
}

TEST_F(AppRolesAnswerTest, ABossShownInAMissionSlotWaitsAndOtherPiecesAreLeftAsTheyAre)
{
    uirole::IconServices* icons = uirole::iconServices();
    // Without the app this role gives null, so the pointer has to be checked before it is used.
    ASSERT_NE(icons, nullptr);
    QuroBoss* boss = QuroBoss::create(1);
    ASSERT_NE(boss, nullptr);
    icons->playBossAnimation(boss);
    EXPECT_EQ(boss->getCurrentAnimeType(), 1) << "the boss's wait";
    Quro* piece = Quro::create(1);
    ASSERT_NE(piece, nullptr);
    // The piece's animation type is noted first, because the test asks only that it stays the
    // same, whatever it is.
    const int before = piece->getCurrentAnimeType();
    icons->playBossAnimation(piece);
    EXPECT_EQ(piece->getCurrentAnimeType(), before);
    // There is nothing to compare afterwards: the call just has to return when the slot has no
    // piece.
    icons->playBossAnimation(nullptr);
}

// The board asks the app whether a tutorial plays (its taps then spend no move and wait for the
// step) and for the floor tile of the play's theme.
TEST_F(AppRolesAnswerTest, TheBoardSeesTheRunningTutorialAndTheThemesFloorTile)
{
    PuzzleServices* board = PuzzleServices::getInstance();
    ASSERT_NE(board, nullptr);
    uitest::TutorialPlaying tutorial;
    // The double answers isPlaying only; other tutorial calls do not reach it.
    host.answer<uirole::Tutorials>(&tutorial, { "isPlaying" });
    // Running both values over the same registration shows that the answer is read afresh each
    // time, not kept from the first call.
    for (const bool playing : { true, false }) {
        tutorial.playing = playing;
        EXPECT_EQ(PuzzleServices::tutorialPlaying(), playing);
    }

    ResourcesManager* resources = ResourcesManager::getInstance();
    ASSERT_NE(resources, nullptr);
    // A play an earlier case left open keeps its theme loaded.
    resources->unloadPuzzleBackground("001");
    EXPECT_EQ(board->getBoardTileTexture(), nullptr) << "no play, no theme";
    // The second theme shows that the tile follows the theme in use. Unloading at the end of each
    // pass brings the board back to no tile, so the next pass cannot succeed with the old one.
    for (const char* theme : { "001", "002" }) {
        SCOPED_TRACE(theme);
        resources->loadPuzzleBackground(theme);
        engine::Texture2D* tile = board->getBoardTileTexture();
        ASSERT_NE(tile, nullptr) << "the theme's tile was not handed to the board";
        const std::string name = ResourcesManager::getPuzzleGimmickTextureName(theme);
        const std::string& path = tile->getPath();
        // Checks that the path ends with the texture name. The length comes first because the
        // sizes are unsigned: with a path shorter than the name, the subtraction would wrap to a
        // huge position.
        EXPECT_TRUE(path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
            << path;
        resources->unloadPuzzleBackground(theme);
        EXPECT_EQ(board->getBoardTileTexture(), nullptr);
    }
}

// The player-state role of the app: a character's two names from its master row, written by the
// two-line name helper, and an event's extraId from its event row ("1" for an event without one),
// which the dojo's season number is read from.
TEST_F(AppRolesAnswerTest, PlayerStateNamesCharactersAndReadsTheEventsExtraId)
{
    auto* quro = new QuroMast();
    quro->setData(901, "Mochi Bun", 1, 1, 50, 1, 10, 5, 0, 0, 0, 0, 0, 0, "", 0, 1, "Corner Bakery", "", "", "", 0,
        0, 0);
    // The lookup by id goes through this table, so the row with id 901 must be in it before the
    // names are asked for; 902 is left out for the failing case.
    QuroInfo::getInstance()->quroMastMap.add(quro);
    struct EventCase {
        const char* eventId;
        const char* extraId;
    };
    // One event with an extraId and one whose row exists but leaves it empty. The third case
    // further down, ev_unknown, has no row at all.
    for (const EventCase& c : { EventCase { "ev_dojo_s3", "3" }, EventCase { "ev_plain", "" } }) {
        auto* row = new EventMast();
        row->setData(c.eventId, "An event", 0, 0, c.extraId, 0, 0);
        EventInfo::getInstance()->eventMastMap.add(row);
    }

    std::string name, production;
    ASSERT_TRUE(uirole::playerState().getQuroNames(901, name, production));
    EXPECT_EQ(name, "Mochi Bun");
    EXPECT_EQ(production, "Corner Bakery");
    EXPECT_FALSE(uirole::playerState().getQuroNames(902, name, production)) << "no master row";

    // Columns: event id, the extraId text, its number.
    struct ExtraCase {
        const char* eventId;
        const char* text;
        int number;
    };
    // Text and number differ in their fallback. An event with an empty extraId gives the empty
    // text but the number 1, while an event without a row gives "1" for the text as well.
    for (const ExtraCase& c : { ExtraCase { "ev_dojo_s3", "3", 3 }, ExtraCase { "ev_plain", "", 1 },
             ExtraCase { "ev_unknown", "1", 1 } }) {
        EXPECT_EQ(CommonUtil::getEventExtraId(c.eventId), c.text) << c.eventId;
        EXPECT_EQ(CommonUtil::getEventExtraIdNumber(c.eventId), c.number) << c.eventId;
    }

    // The two-line name on a slot with its name parts.
    testsupport::TempDir folder;
    // A small animation project with one pack, "n", and one animation, "a". It holds just the
    // named parts the helper is to work with; the cells are plain coloured squares.
    const std::string json = R"({"cellMaps": [{"name": "m", "image": "names.png", "shape": {"width": 8, "height": 8,
        "color": [1, 1, 1, 255]}, "cells": [{"name": "c", "w": 8, "h": 8}]}],
      "packs": [{"name": "n", "parts": [{"name": "root"}, {"name": "systemfont_name_1"}, {"name": "systemfont_name_2"},
          {"name": "ui_dummy_systemfont_name1"}],
        "animations": [{"name": "a", "frames": 1, "initial": {"systemfont_name_1": {"cell": "m/c"},
          "systemfont_name_2": {"cell": "m/c"}, "ui_dummy_systemfont_name1": {"cell": "m/c", "sizeX": 300, "sizeY": 8}}}]}]})";
    abptool::WriteOptions options;
    options.baseDir = folder.path().string();
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(abptool::writeProject(json, options, bytes, error)) << error;
    const auto path = folder.path() / "names_slot.abp";
    // Built from the two iterators, so zero bytes inside the data are kept; a string made from a
    // plain char pointer would end at the first one.
    testsupport::writeFile(path, std::string(bytes.begin(), bytes.end()));
    // The key is the file name without its folder and extension, and it is what setData and
    // removeData take below.
    ASSERT_EQ(anim::ResourceManager::getInstance()->addData(path.string()), "names_slot");
    anim::Player* slot = anim::Player::create();
    ASSERT_NE(slot, nullptr);
    // The engine's create functions hand out autoreleased objects, so the test holds its own
    // reference until the matching release at the end.
    slot->retain();
    ASSERT_TRUE(slot->setData("names_slot"));
    // The animation is named as pack/animation. It is started before the names are written, so the
    // parts stand in its first frame.
    slot->play("n/a", 0, 0);
    CommonUtil::setQuroTwoLineName(slot, 901);
    // Reads back what the helper wrote: the text of the label that is the part's first child. A
    // part without one gives "(nothing)", so a missing label is not mistaken for an empty name.
    auto written = [slot](const char* part) {
        const auto& children = slot->getPart(part)->getChildren();
        const auto* label = children.empty() ? nullptr : dynamic_cast<const engine::Label*>(children.at(0));
        return label != nullptr ? label->getString() : std::string("(nothing)");
    };
    EXPECT_EQ(written("systemfont_name_1"), "Mochi Bun");
    EXPECT_EQ(written("systemfont_name_2"), "Corner Bakery");
    // The player goes before the data it was playing. The data has to go too, since the manager is
    // shared and the folder behind it is deleted at the end of the test.
    slot->release();
    anim::ResourceManager::getInstance()->removeData("names_slot");
}

// The play screen's bridge names the running event's art: in the event mode a gimmick takes the
// event's own animation data where it is registered, the plain data otherwise and in other modes.
TEST_F(AppRolesAnswerTest, InTheEventModeAGimmickTakesTheEventsOwnArt)
{
    testsupport::TempDir folder;
    std::vector<std::string> keys;
    // Both data sets hold the same pack and animation and differ only in their key, so the key is
    // what tells which one a gimmick took.
    for (const char* key : { "gi_00301", "gi_00301_ev001" }) {
        const std::string json = R"({"cellMaps": [{"name": "m", "image": ")" + std::string(key)
            + R"(.png", "shape": {"width": 4, "height": 4, "color": [200, 100, 50, 255]},
              "cells": [{"name": "c", "w": 4, "h": 4}]}],
            "packs": [{"name": "gi_00301_wait", "parts": [{"name": "root"}, {"name": "a"}],
              "animations": [{"name": "wait", "frames": 5, "initial": {"a": {"cell": "m/c"}}}]}]})";
        abptool::WriteOptions options;
        options.baseDir = folder.path().string();
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(abptool::writeProject(json, options, bytes, error)) << error;
        const auto path = folder.path() / (std::string(key) + ".abp");
        testsupport::writeFile(path, std::string(bytes.begin(), bytes.end()));
        // Adding the file registers it under its name. The fallback below depends on exactly these
        // two keys being known.
        ASSERT_EQ(anim::ResourceManager::getInstance()->addData(path.string()), key);
        keys.push_back(key);
    }
    GameData* game = GameManager::getInstance()->getGameData();
    ASSERT_NE(PuzzleServices::getInstance(), nullptr);
    // Columns: play mode, event id, the data set the gimmick takes.
    struct Case {
        int mode;
        const char* eventId;
        const char* key;
    };
    // For gimmick 301, mode and event decide. Event mode with ev001 finds gi_00301_ev001; with
    // ev009 there is no gi_00301_ev009, so the plain gi_00301 is used. In normal mode ev001 is
    // passed over although its data is registered.
    for (const Case& c : { Case { GameData::kEventMode, "ev001", "gi_00301_ev001" },
             Case { GameData::kEventMode, "ev009", "gi_00301" }, Case { GameData::kNormalMode, "ev001", "gi_00301" } }) {
        game->setPlayMode(c.mode);
        game->setEventId(c.eventId);
        // The bridge gives the event's name in normal mode too, so the play mode must be taken
        // into account elsewhere and not by an empty name here.
        EXPECT_EQ(PuzzleServices::getInstance()->getEventResourceName(), c.eventId);
        QuroGimmick* gimmick = QuroGimmick::create(301);
        ASSERT_NE(gimmick, nullptr);
        // Holds the gimmick through the checks; the release at the end of the pass balances it.
        gimmick->retain();
        // The animation is started first, because the body player is looked at for the data of the
        // animation it was given.
        gimmick->playAnime(0, 1);
        ASSERT_NE(gimmick->getBodyPlayer(), nullptr);
        EXPECT_EQ(gimmick->getBodyPlayer()->getDataKey(), c.key) << c.mode << " " << c.eventId;
        gimmick->release();
    }
    // Puts the mode and the event back and then removes both data sets, so tests that run later in
    // the process do not find this event's art.
    game->setPlayMode(GameData::kNormalMode);
    game->setEventId("");
    for (const std::string& key : keys)
        anim::ResourceManager::getInstance()->removeData(key);
}

} // namespace
} // namespace apptest

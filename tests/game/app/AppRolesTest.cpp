// The roles the app registers: every role of the road from the boot to a stage's result is the
// app's own once the app runs, the stand-ins come back when the app goes, calls of features not
// built give their neutral answers until a feature answers them, and the app's answers read the
// client state.
#include "tests/game/app/AppSceneFixture.h"

#include "engine/renderer/CCTexture2D.h"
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
    ASSERT_EQ(StandInScene::lastName(), "MapScene") << "the boot did not reach the map";
    for (const approle::RoleEntry& entry : approle::roleTable()) {
        if (entry.mainRoad) {
            EXPECT_TRUE(approle::isAnsweredByApp(entry)) << entry.role << " is answered by a stand-in";
        }
    }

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
    sent.clear();
    for (int id : marked)
        maprole::mapTutorials().markTutorialDone(id);
    for (int i = 0; i < 600 && sent.size() < 2; ++i)
        frames.step();
    EXPECT_EQ(paths(), (std::vector<std::string> { "/tutorial/setTutorialLog", "/tutorial/setTutorialLog" }));

    GameManager::destroyInstance();
    StandInScene::resetRecord();
    boot(false);
    ASSERT_EQ(StandInScene::lastName(), "MapScene") << "the second launch did not reach the map";
    const TutorialInfo* tutorials = GameManager::getInstance()->getClientState()->getTutorialInfo();
    for (int id : marked)
        EXPECT_TRUE(tutorials->isCleared(id)) << id << " after a second launch";
}

TEST(AppRoleTableTest, RolesAndFeatureCallsAreListedOnce)
{
    std::set<std::string> roles;
    for (const approle::RoleEntry& entry : approle::roleTable())
        EXPECT_TRUE(roles.insert(entry.role).second) << entry.role;
    EXPECT_EQ(roles.size(), 24u);

    std::set<std::string> calls;
    for (const approle::FeatureCall& row : approle::featureCalls()) {
        EXPECT_TRUE(calls.insert(std::string(row.role) + "::" + row.call).second) << row.call;
        EXPECT_TRUE(row.role == std::string("feature dialog") || row.role == std::string("feature scene")
            || row.role == std::string("feature window") || roles.count(row.role) != 0)
            << row.role;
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
    int getRainbowChallengeState() const override { return 0; }
    bool isRollingDrawDue() const override { return true; }
    std::vector<maprole::GachaLineup> getGachaLineups() const override { return { { 1, 7 } }; }
    bool hasUnseenQuroOrBackground() const override { return true; }
    bool hasFreeItemOrBoost() const override { return true; }
    bool hasEventBoostList(const std::string&) const override { return true; }
    bool isEventBonusPending() const override { return true; }
    int getQurokatuTicketCount() const override { return 9; }
    int getCurrentNormalStageId() const override { return 99; }
    int getNextPlayableStageId() const override { return 99; }
    bool isDailyMissionLotDue(bool) const override { return true; }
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

class AppRolesRoutingTest : public AppSceneTest {
protected:
    void SetUp() override
    {
        AppSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        GameManager::getInstance();
        feature::setFeatureHost(&host);
    }
    void TearDown() override
    {
        feature::setFeatureHost(nullptr);
        AppSceneTest::TearDown();
    }

    feature::FeatureRegistry host;
    TestFeature feature;
};

TEST_F(AppRolesRoutingTest, AFeatureAnswersOnlyTheCallsItTookAndTheRestStayNeutral)
{
    maprole::MapFeatureState& state = maprole::mapFeatureState();
    EXPECT_FALSE(state.isDailyMissionLotDue(false));
    EXPECT_FALSE(state.hasBeginnerMissions());
    EXPECT_EQ(state.getRainbowChallengeState(), 1);

    host.answer<maprole::MapFeatureState>(&feature,
        { "isDailyMissionLotDue", "hasBeginnerMissions", "getNextPlayableStageId", "getQurokatuTicketCount" });
    EXPECT_TRUE(state.isDailyMissionLotDue(false));
    EXPECT_TRUE(state.hasBeginnerMissions());
    // Not taken by the feature: still the neutral answer.
    EXPECT_EQ(state.getRainbowChallengeState(), 1);
    EXPECT_FALSE(state.hasFreeItemOrBoost());
    // Answered by the app from the client state, whatever a feature says.
    EXPECT_EQ(state.getNextPlayableStageId(), 0);
    EXPECT_EQ(state.getQurokatuTicketCount(), 0);
}

TEST_F(AppRolesRoutingTest, FeatureDialogsWithoutAFeatureCloseByThemselvesAndAFeatureMakesItsOwn)
{
    BaseDialog* standIn = maprole::mapDialogs().createGiftListDialog();
    ASSERT_NE(dynamic_cast<MapStandInDialog*>(standIn), nullptr);

    std::string madeWith;
    host.registerDialog("EventBoostDialog", [&madeWith](const engine::ValueMap& args) -> BaseDialog* {
        madeWith = args.at("eventId").asString();
        return MapStandInDialog::create("made by the feature", 0, RESULT_OK);
    });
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
    EXPECT_FALSE(maprole::mapFeatureState().isRollingDrawDue()) << "no player data";
    ClientState* state = GameManager::getInstance()->getClientState();
    for (const Case& c : cases) {
        if (c.tutorialSeen)
            state->getTutorialInfo()->addCleared(90301);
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

    EXPECT_EQ(uirole::friendLimits().getCurrentMapId(), 0);
    GameManager::getInstance()->getPlayerData()->setLastUnlockedNormalMapId(2);
    EXPECT_EQ(uirole::friendLimits().getCurrentMapId(), 2);
}

TEST_F(AppRolesAnswerTest, TheMusicVolumeIsThePlayersSettingWithinRange)
{
    for (const auto& [setting, volume] :
        { std::pair { 0.25f, 0.25f }, std::pair { 1.5f, 1.0f }, std::pair { -1.0f, 0.0f } }) {
        ConfigData::getInstance()->setVolumeBgm(setting);
        EXPECT_FLOAT_EQ(uirole::soundSettings().getMusicVolume(), volume) << setting;
    }
}

TEST_F(AppRolesAnswerTest, ABossShownInAMissionSlotWaitsAndOtherPiecesAreLeftAsTheyAre)
{
    uirole::IconServices* icons = uirole::iconServices();
    ASSERT_NE(icons, nullptr);
    QuroBoss* boss = QuroBoss::create(1);
    ASSERT_NE(boss, nullptr);
    icons->playBossAnimation(boss);
    EXPECT_EQ(boss->getCurrentAnimeType(), 1) << "the boss's wait";
    Quro* piece = Quro::create(1);
    ASSERT_NE(piece, nullptr);
    const int before = piece->getCurrentAnimeType();
    icons->playBossAnimation(piece);
    EXPECT_EQ(piece->getCurrentAnimeType(), before);
    icons->playBossAnimation(nullptr);
}

// A tutorial feature that is playing or not.
class PlayingTutorial final : public uirole::Tutorials {
public:
    bool findTutorial(int, uirole::TutorialStep&) const override { return false; }
    void startTutorial(int) override { }
    bool isSkippedTutorial(int) const override { return false; }
    void endTutorial(bool) override { }
    void nextStep() override { }
    bool isPlaying() const override { return playing; }
    bool getCurrentStep(uirole::TutorialStep&) const override { return false; }
    void sendTutorialLog(int) override { }
    void setSkipAll(bool) override { }
    BaseDialog* createTalkDialog(int, const std::function<void()>&) override { return nullptr; }
    void openReviewGuide(const std::function<void()>& done) override { done(); }
    bool playing = false;
};

// The board asks the app whether a tutorial plays (its taps then spend no move and wait for the
// step) and for the floor tile of the play's theme.
TEST_F(AppRolesAnswerTest, TheBoardSeesTheRunningTutorialAndTheThemesFloorTile)
{
    PuzzleServices* board = PuzzleServices::getInstance();
    ASSERT_NE(board, nullptr);
    PlayingTutorial tutorial;
    host.answer<uirole::Tutorials>(&tutorial, { "isPlaying" });
    for (const bool playing : { true, false }) {
        tutorial.playing = playing;
        EXPECT_EQ(PuzzleServices::tutorialPlaying(), playing);
    }

    ResourcesManager* resources = ResourcesManager::getInstance();
    ASSERT_NE(resources, nullptr);
    // A play an earlier case left open keeps its theme loaded.
    resources->unloadPuzzleBackground("001");
    EXPECT_EQ(board->getBoardTileTexture(), nullptr) << "no play, no theme";
    for (const char* theme : { "001", "002" }) {
        SCOPED_TRACE(theme);
        resources->loadPuzzleBackground(theme);
        engine::Texture2D* tile = board->getBoardTileTexture();
        ASSERT_NE(tile, nullptr) << "the theme's tile was not handed to the board";
        const std::string name = ResourcesManager::getPuzzleGimmickTextureName(theme);
        const std::string& path = tile->getPath();
        EXPECT_TRUE(path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
            << path;
        resources->unloadPuzzleBackground(theme);
        EXPECT_EQ(board->getBoardTileTexture(), nullptr);
    }
}

} // namespace
} // namespace apptest

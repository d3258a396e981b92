// The stage-end effects of the play window: the fest score-up levels, the score-up item's share
// of the score, and the event points of a clear with and without the stage's boost, each ending
// in the play's one stage result.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "anim/ResourceSet.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/PlayEndRules.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/game/puzzle/BuiltResources.h"
#include "tests/game/puzzle/screen/PlayWindowFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

class FestShell : public playwindow::ItemShell { };

class MainWndEffectsTest : public playwindow::Fixture {
protected:
    void SetUp() override
    {
        playwindow::Fixture::SetUp();
        PlayScreenServices::setInstance(&festShell);
    }
    void TearDown() override
    {
        closeScene();
        EventInfo::getInstance()->clearEventData();
        PlayScreenServices::setInstance(nullptr);
        playwindow::Fixture::TearDown();
    }
    // The clear of a play scored `score`; the score and event points when its result is asked.
    void clearWithScore(int score)
    {
        GameData::getInstance()->setScore(score);
        wnd->onGameEnd(110);
        // The clear, score-up and point cut-ins play out before the result is asked.
        for (int i = 0; i < 400 && festShell.resultTypes.empty(); ++i)
            settle(5);
        ASSERT_EQ(festShell.resultTypes, std::vector<int>({ 1 }));
    }
    FestShell festShell;
};

TEST_F(MainWndEffectsTest, FestLevelsAndRates)
{
    const struct {
        int value;
        int level;
        int rate;
    } cases[] = { { -5, 0, 0 }, { 0, 0, 0 }, { 1, 1, 1 }, { 720, 1, 1 }, { 721, 2, 3 }, { 1320, 2, 3 }, { 1321, 3, 6 },
        { 1800, 3, 6 }, { 1801, 4, 10 }, { 2160, 4, 10 }, { 2161, 5, 15 } };
    for (const auto& c : cases) {
        const playend::FestScoreUp festival = playend::festScoreUp(c.value);
        EXPECT_EQ(festival.level, c.level) << c.value;
        EXPECT_EQ(festival.rate, c.rate) << c.value;
    }
}

TEST_F(MainWndEffectsTest, ClearAddsTheFestShareThenTheItemsShareBeforeTheResult)
{
    const struct {
        int mode;
        int bonus; // what the stage-play answer left in the event state
        std::vector<int> items;
        int score;
        int after;
        bool clearBonus;
    } cases[] = {
        { GameData::kFestMode, 0, {}, 1000, 1000, false },
        { GameData::kFestMode, 721, {}, 1000, 1030, true },
        { GameData::kFestMode, -40, {}, 1000, 1000, false },
        // Three score-up items play the animation of two but add 30 %.
        { GameData::kNormalMode, 0, { 301, 301, 301 }, 1000, 1300, true },
        { GameData::kFestMode, 2161, { 311 }, 1000, 1265, true },
        // The board-game event keeps its own counter in the same field: no fest share.
        { GameData::kSugorokuMode, 2161, {}, 1000, 1000, false },
        { GameData::kNormalMode, 900, {}, 1000, 1000, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " bonus " << c.bonus << " items " << c.items.size());
        festShell = FestShell();
        openWindow(1, c.mode);
        EventInfo::getInstance()->scoreBonusPoint = c.bonus;
        for (int32_t id : c.items)
            TurnResultLog::getInstance()->countCommodityUse(id);
        EXPECT_EQ(wnd->hasClearBonus(), c.clearBonus);
        clearWithScore(c.score);
        EXPECT_EQ(GameData::getInstance()->getScore(), c.after);
        EventInfo::getInstance()->scoreBonusPoint = 0;
        closeScene();
    }
}

// On the shipped layout: the header's badge shows only the fest tier's part; the clear takes
// the tier's (and the score-up item's) level off the badge for its fade-out.
TEST_F(MainWndEffectsTest, ClearFadesTheScoreUpBadgesLevelOut)
{
    const std::filesystem::path project = puzzletest::builtResourcesDir() / "ui/ui_puzzle.abp";
    if (!std::filesystem::exists(project))
        GTEST_SKIP() << "no built content at " << project;
    anim::ResourceManager* projects = anim::ResourceManager::getInstance();
    projects->removeData("ui_puzzle");
    ASSERT_EQ(projects->addData(project.string()), "ui_puzzle");
    const struct {
        int mode;
        int bonus;
        std::vector<int32_t> items;
        const char* badge;
        std::vector<std::string> shown; // level parts before the clear
        std::vector<std::string> hidden;
        std::vector<std::string> fadedOut;
    } cases[] = {
        { GameData::kFestMode, 1321, {}, "anm_badge_scoreup/badge_scoreup_fes", { "badge_scoreup_fes_3" },
            { "badge_scoreup_fes_1", "badge_scoreup_fes_2", "badge_scoreup_fes_4", "badge_scoreup_fes_5" },
            { "badge_scoreup_fes_3" } },
        { GameData::kFestMode, 2161, { 311 }, "anm_badge_scoreup/badge_double",
            { "badge_scoreup_1", "badge_scoreup_fes_5" },
            { "badge_scoreup_2", "badge_scoreup_fes_4", "badge_scoreup_craft_5" },
            { "badge_scoreup_fes_5", "badge_scoreup_1" } },
        // Two items show the second level; without the fest no tier is taken off.
        { GameData::kNormalMode, 2161, { 301, 301 }, "anm_badge_scoreup/badge_scoreup", { "badge_scoreup_2" },
            { "badge_scoreup_1", "badge_scoreup_fes_5", "badge_scoreup_craft_1" }, { "badge_scoreup_2" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badge);
        festShell = FestShell();
        std::string error;
        ASSERT_TRUE(harness.start({ 1, 7, {}, { 1, 2 }, c.items }, error)) << error;
        GameData::getInstance()->setPlayMode(c.mode);
        EventInfo::getInstance()->scoreBonusPoint = c.bonus;
        scene = MainScene::create();
        ASSERT_NE(scene, nullptr);
        scene->retain();
        scene->onEnter();
        wnd = scene->getWindow();
        ASSERT_NE(wnd, nullptr);
        ASSERT_TRUE(settleUntil([this] { return wnd->getBoard()->getMatrixState() == QuroMatrix::WaitTap; }));
        PuzzleHeaderUI* header = wnd->getHeader();
        ASSERT_EQ(header->getScoreUpBadgeAnime(), c.badge);
        anim::Player* badge = header->getScoreUpBadge();
        ASSERT_NE(badge, nullptr);
        auto visible = [badge](const std::string& part) {
            const anim::CustomSprite* sprite = badge->getPart(part);
            return sprite != nullptr && sprite->isVisible();
        };
        for (const std::string& part : c.shown) {
            EXPECT_TRUE(visible(part)) << part;
            EXPECT_FALSE(visible("fadeout_" + part)) << part;
        }
        for (const std::string& part : c.hidden)
            EXPECT_FALSE(visible(part)) << part << " after frames of play";
        // Each shown pill reads at the default window (half the design size): 28 units hold
        // words 9 px tall; it stands clear of the other shown pill.
        std::vector<engine::Rect> pills;
        for (const std::string& part : c.shown) {
            const anim::CustomSprite* sprite = badge->getPart(part);
            const anim::CellEntry* cell = badge->getResourceSet()->getReference(sprite->getState().cellIndex);
            ASSERT_NE(cell, nullptr) << part;
            // The cell's box about the part's point, as the part's and its parents' scales draw it.
            const engine::Vec2 at = sprite->getParent()->convertToWorldSpace(sprite->getPosition());
            const engine::Vec2 origin = sprite->convertToWorldSpace(engine::Vec2::ZERO);
            const float w = std::fabs(sprite->convertToWorldSpace(engine::Vec2(cell->rect.size.width, 0)).x - origin.x);
            const float h = std::fabs(sprite->convertToWorldSpace(engine::Vec2(0, cell->rect.size.height)).y - origin.y);
            const engine::Rect box(at.x - w / 2, at.y - h / 2, w, h);
            EXPECT_GE(box.size.height, 28.0f) << part;
            for (const engine::Rect& other : pills)
                EXPECT_FALSE(box.intersectsRect(other)) << part << " over another pill";
            pills.push_back(box);
        }
        clearWithScore(1000);
        for (const std::string& part : c.fadedOut) {
            EXPECT_FALSE(visible(part)) << part;
            EXPECT_TRUE(visible("fadeout_" + part)) << part;
        }
        EventInfo::getInstance()->scoreBonusPoint = 0;
        closeScene();
    }
    projects->removeData("ui_puzzle");
}

TEST_F(MainWndEffectsTest, ClearEventPointsWithTheStagesBoostAndTheFirstClear)
{
    const struct {
        int boost; // 0: no entry for the stage
        int expected;
    } cases[] = { { 0, 40 + 40 + 30 }, { 3, 40 + 80 + 30 }, { 1, 40 + 0 + 30 }, { -2, 40 + 0 + 30 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "boost " << c.boost);
        openWindow(1);
        EventInfo::getInstance()->clearEventData();
        auto data = std::make_unique<EventData>("ev_points", 1, 4, 0, 4102412400000LL);
        EventData::Details details;
        if (c.boost != 0)
            details.extInfos.push_back({ 1, c.boost });
        data->setDetails(details);
        EventInfo::getInstance()->addEventData(std::move(data));
        GameData::getInstance()->setEventId("ev_points");
        GameData::getInstance()->setEventPoint(40);
        clearWithScore(500);
        EXPECT_EQ(GameData::getInstance()->getEventPoint(), c.expected);
        GameData::getInstance()->setEventId("");
        closeScene();
        festShell = FestShell();
    }
}

TEST_F(MainWndEffectsTest, EventPointPiecesFlyToTheCounterAndAddTheirWorth)
{
    openWindow(1);
    EventInfo::getInstance()->addEventData(std::make_unique<EventData>("ev_points", 1, 4, 0, 4102412400000LL));
    GameData::getInstance()->setEventId("ev_points");
    GameData::getInstance()->setEventPoint(0);
    const std::pair<int, int> pieces[] = { { 911, 1 }, { 915, 5 }, { 910, 0 }, { 916, 0 } };
    int total = 0;
    for (const auto& [gimmickId, worth] : pieces) {
        EventManager::dispatchDeleteMissionEvent(gimmickId, 0, 0, engine::Vec2(100, 100), false);
        settle(20);
        EXPECT_EQ(GameData::getInstance()->getEventPoint(), total) << "still flying " << gimmickId;
        settle(15);
        total += worth;
        EXPECT_EQ(GameData::getInstance()->getEventPoint(), total) << gimmickId;
    }
    // Without the event's points nothing is counted.
    GameData::getInstance()->setEventId("");
    EventManager::dispatchDeleteMissionEvent(913, 0, 0, engine::Vec2(100, 100), false);
    settle(40);
    EXPECT_EQ(GameData::getInstance()->getEventPoint(), total);
}

TEST_F(MainWndEffectsTest, TurnButtonWaitsForTheBoardAndAFullGaugeHoldsTheStart)
{
    openWindow(1);
    QuroMatrix* board = wnd->getBoard();
    const int used = GameData::getInstance()->getMovesUsed();
    board->setMatrixState(QuroMatrix::Turn);
    wnd->turnFlagManual();
    settle(2);
    EXPECT_EQ(GameData::getInstance()->getMovesUsed(), used) << "no turn while the board is busy";
    closeScene();

    // A full gauge at the start: the board takes no taps for 60 frames after the mission panel.
    auto framesToTaps = [this](int points) {
        std::string error;
        EXPECT_TRUE(harness.start({ 1, 7, {}, { 1, 2 }, {} }, error)) << error;
        PlayerInfo::getPlayerData()->setActiveSkillPoint(points);
        scene = MainScene::create();
        scene->retain();
        scene->onEnter();
        wnd = scene->getWindow();
        int frames = 0;
        while (frames < 600 && wnd->getBoard()->getMatrixState() != QuroMatrix::WaitTap) {
            harness.stepFrames(1);
            ++frames;
        }
        closeScene();
        return frames;
    };
    const int empty = framesToTaps(0);
    const int full = framesToTaps(100);
    EXPECT_LT(empty, 600);
    // Sixty of the director's frames, counted in the harness's 1/60 s steps.
    const int hold = static_cast<int>(CommonUtil::framesToSeconds(60) * 60.0f + 0.5f);
    EXPECT_GE(full, hold);
    EXPECT_GT(full, empty + hold / 3) << "the board's own start overlaps the hold";
}

} // namespace

namespace {

TEST(PlayMusicTest, MusicByModeEventAndMissions)
{
    const struct {
        int mode;
        const char* eventId;
        bool superPieces;
        bool boss;
        std::vector<int> music;
    } cases[] = {
        { GameData::kNormalMode, "", false, false, { 3 } },
        { GameData::kNormalMode, "", true, true, { 4 } },
        { GameData::kNormalMode, "", false, true, { 5 } },
        { GameData::kCraftMode, "", true, true, { 7 } },
        { GameData::kFestMode, "", false, false, { 8 } },
        { GameData::kDojoMode, "", false, false, { 6 } },
        { GameData::kSugorokuMode, "", false, true, { 9 } },
        { GameData::kEventMode, "ev333", false, false, { 10, 11 } },
        { GameData::kEventMode, "ev470", true, false, { 10, 11 } },
        { GameData::kEventMode, "ev366", false, false, { 14 } },
        { GameData::kEventMode, "ev100", false, true, { 5 } },
        { GameData::kNormalMode, "ev366", false, false, { 3 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(playend::musicFor(c.mode, c.eventId, c.superPieces, c.boss), c.music)
            << "mode " << c.mode << " " << c.eventId;
}

class DinnerTutorials : public uirole::Tutorials {
public:
    bool findTutorial(int tutorialId, uirole::TutorialStep& out) const override
    {
        out.tutorialId = tutorialId;
        return known;
    }
    void startTutorial(int tutorialId) override { started.push_back(tutorialId); }
    bool isSkippedTutorial(int) const override { return true; }
    void endTutorial(bool postEvent) override
    {
        if (postEvent && ends)
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_TutorialEnd");
    }
    void nextStep() override { }
    bool isPlaying() const override { return false; }
    bool getCurrentStep(uirole::TutorialStep&) const override { return false; }
    void sendTutorialLog(int) override { }
    void setSkipAll(bool) override { }
    BaseDialog* createTalkDialog(int, const std::function<void()>&) override { return nullptr; }
    void openReviewGuide(const std::function<void()>& done) override { done(); }
    bool known = true;
    bool ends = true;
    std::vector<int> started;
};

class DinnerShell : public playwindow::ItemShell {
public:
    bool isDinnerOpen() const override { return true; }
};

using DinnerResultTest = playwindow::Fixture;

TEST_F(DinnerResultTest, FirstDinnerTutorialComesBeforeTheResultAndNeverHoldsIt)
{
    const struct {
        bool known;
        bool ends;
        bool started;
        bool sent;
    } cases[] = {
        { true, true, true, true },
        // A tutorial that cannot start lets the result go at once.
        { false, true, false, true },
        // Until the tutorial ends the result waits.
        { true, false, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "known " << c.known << " ends " << c.ends);
        DinnerShell dinner;
        DinnerTutorials tutorials;
        tutorials.known = c.known;
        tutorials.ends = c.ends;
        PlayScreenServices::setInstance(&dinner);
        uirole::setTutorials(&tutorials);
        openWindow(1, GameData::kDinnerMode);
        wnd->sendResultAndClose(112);
        settle(5);
        EXPECT_EQ(!tutorials.started.empty(), c.started);
        EXPECT_EQ(!dinner.resultTypes.empty(), c.sent);
        // Only a tutorial that runs holds the dinner tickets.
        EXPECT_EQ(TutorialInfo::getInstance()->isDinnerTutorialPending(), c.started);
        TutorialInfo::getInstance()->setDinnerTutorialPending(false);
        closeScene();
        uirole::setTutorials(nullptr);
        PlayScreenServices::setInstance(&shell);
    }
    GameData::getInstance()->setPlayMode(GameData::kNormalMode);
}

// The play layout with the campaign's bonus holder, and the bonus of three clears.
const char* kCampaignLayout = R"({"cellMaps": [
    {"name": "ui_cp", "image": "cp.png", "shape": {"width": 8, "height": 8, "color": [9, 9, 9, 255]},
     "cells": [{"name": "c", "w": 8, "h": 8}]}],
  "packs": [
    {"name": "layout_ch+bg", "parts": [{"name": "root"}, {"name": "clearcp_bonus"}],
     "animations": [{"name": "ch_25", "frames": 2}]},
    {"name": "anm_clearcp_bonus", "parts": [{"name": "root"}, {"name": "b"}],
     "animations": [{"name": "bonus_clearcp_3", "frames": 6, "initial": {"b": {"cell": "ui_cp/c"}}}]}]})";

TEST_F(MainWndEffectsTest, ClearCampaignBonusCallsTheBoardBackOnce)
{
    testsupport::TempDir art;
    // The layout of this test in place of any play layout an earlier test left loaded.
    anim::ResourceManager::getInstance()->removeData("ui_puzzle");
    ASSERT_EQ(
        anim::ResourceManager::getInstance()->addData(animtest::writeProject(art.path(), "ui_puzzle", kCampaignLayout)),
        "ui_puzzle");
    struct Case {
        int count;
        bool played; // the art exists: the callback waits for its end
    };
    const Case cases[] = { { 3, true }, { 4, false }, { 0, false } };
    openWindow(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        int called = 0;
        PuzzleBoardHost::get().playClearCpEffect(c.count, [&called] { ++called; });
        EXPECT_EQ(called, c.played ? 0 : 1);
        settle(20);
        EXPECT_EQ(called, 1);
    }
    closeScene();
    anim::ResourceManager::getInstance()->removeData("ui_puzzle");

    // With the shipped layout (when content is built it is loaded by the window) or none at all, the
    // board still hears back exactly once.
    openWindow(1);
    int called = 0;
    PuzzleBoardHost::get().playClearCpEffect(3, [&called] { ++called; });
    EXPECT_LE(called, 1);
    settle(240);
    EXPECT_EQ(called, 1);
}

} // namespace

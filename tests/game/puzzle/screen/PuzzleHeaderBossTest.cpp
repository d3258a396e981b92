// The header's layout by mode and stage, the boss panel of one and of two bosses (the second
// offered once every stage of the map has three flags) and the craft cheer badge, on the sample
// master data: stage 9 has a boss of 60,000 hit points and a second boss of 80,000.
#include "engine/core/CCEventListener.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/CraftInfo.h"
#include "game/api/GameRule.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "game/ui/EventManager.h"
#include "tests/game/puzzle/screen/PlayWindowFixture.h"

#include <algorithm>
#include <memory>

namespace {

// Counts the event that ends a mission phase from set-up to tear-down. Tests move the header on
// with beatBoss() and then compare phaseOk with an exact number, so an event posted twice fails
// them just as a missing one does.
class PuzzleHeaderBossTest : public playwindow::Fixture {
protected:
    void SetUp() override
    {
        playwindow::Fixture::SetUp();
        // The callback writes through this, so TearDown() has to remove the listener before the
        // fixture object goes away.
        listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "event_PuzzleHeaderMissionPhaseOK", [this](engine::EventCustom*) { ++phaseOk; });
    }
    void TearDown() override
    {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        // The cheer value sits in a singleton that outlives the test. The craft test ends with 20
        // in it, which a later test would otherwise start with.
        if (CraftInfo* craft = CraftInfo::getInstance())
            craft->helpBoostValue = 0;
        playwindow::Fixture::TearDown();
    }
    PuzzleHeaderUI* header() const { return wnd->getHeader(); }
    // The boss of the current phase reaches the panel.
    void beatBoss(int bossId)
    {
        // The old count is kept because phaseOk may already be above zero: the second boss of a
        // stage is beaten with the counter at 1.
        const int before = phaseOk;
        EventManager::dispatchDeleteMissionEvent(99999, 0, bossId, engine::Vec2(100, 400), true);
        // The result of the wait is not checked here. A phase that never ends shows up in the
        // caller's phaseOk comparison.
        settleUntil([&] { return phaseOk > before; });
        settle(10);
    }

    engine::EventListenerCustom* listener = nullptr;
    int phaseOk = 0;
};

TEST_F(PuzzleHeaderBossTest, LayoutAndBossPanelByModeAndMapFlags)
{
    // missions counts the boss missions too: stage 9 has two character missions plus one or two
    // bosses, hence 3 or 4. threshold is the last star threshold, which for two bosses is the sum
    // of their hit points, 60,000 + 80,000 = 140,000.
    struct Case {
        const char* name;
        int stage;
        int mode;
        bool allFlagged;
        const char* layout;
        std::vector<std::string> panel;
        size_t missions;
        size_t thresholds;
        int threshold;
    };
    const Case cases[] = {
        { "one boss", 9, GameData::kNormalMode, false, "layout_header_boss/layout_header_boss",
            { "anm_sub_boss/anm_sub_boss_active" }, 3, 3, 60000 },
        { "two bosses", 9, GameData::kNormalMode, true, "layout_header_boss_2/layout_header_boss_2_1",
            { "anm_sub_boss_2/anm_sub_boss_active_1" }, 4, 4, 140000 },
        // The fest header comes before the boss header, and shows no boss panel.
        { "fest boss", 9, GameData::kFestMode, false, "layout_header_fes/layout_header_fes_3", {}, 3, 3, 60000 },
        { "normal stage", 1, GameData::kNormalMode, true, "layout_header_normal/layout_header_normal_1", {}, 1, 4,
            12500 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeScene();
        // The flags are set before the window opens, since the rule and the header are checked
        // straight after opening.
        harness.setMapAllFlagged(c.allFlagged);
        openWindow(c.stage, c.mode);
        const GameData& game = *GameData::getInstance();
        EXPECT_EQ(game.isExtendedStage(), c.allFlagged);
        EXPECT_EQ(header()->getLayoutAnime(), c.layout);
        EXPECT_EQ(header()->getSubBossAnimes(), c.panel);
        EXPECT_EQ(game.getRule().getMissions().size(), c.missions);
        // An assert rather than an expect, because back() on an empty list is undefined.
        ASSERT_EQ(game.getRule().getStarThresholds().size(), c.thresholds);
        EXPECT_EQ(game.getRule().getStarThresholds().back(), c.threshold);
        if (c.stage == 9 && !c.panel.empty()) {
            // The two character missions stand on slots of their own, the first on the left.
            std::vector<float> xs;
            // Boss missions carry gimmick id 99999 and are passed over, as is a slot without a
            // player. The size check below therefore catches a missing slot and also guards xs[0]
            // and xs[1].
            for (size_t i = 0; i < c.missions; ++i)
                if (game.getRule().getMissions()[i]->gimmickId != 99999)
                    if (const anim::Player* player = header()->getMissionPlayer(i))
                        xs.push_back(player->getPositionX());
            ASSERT_EQ(xs.size(), 2u);
            EXPECT_LT(xs[0], xs[1]);
        }
        // This includes the fest case, which has no panel but the same boss values. With two
        // bosses the bar also starts at the first one's 60,000, not at the 140,000 of both.
        if (c.stage == 9) {
            EXPECT_EQ(header()->getShownScore(), 60000) << "the first boss's hit points";
            EXPECT_EQ(header()->getBossMoveNum(), 2);
            EXPECT_EQ(header()->getBossName(), "Thundercloud");
        }
    }
}

TEST_F(PuzzleHeaderBossTest, OneBossBeatenEndsThePhaseWithoutAChange)
{
    openWindow(9);
    beatBoss(1);
    // The list is a history: each animation is appended, and the earlier ones stay in it.
    EXPECT_EQ(header()->getSubBossAnimes(),
        (std::vector<std::string> { "anm_sub_boss/anm_sub_boss_active", "anm_sub_boss/anm_sub_boss_OK" }));
    EXPECT_EQ(phaseOk, 1);
    EXPECT_EQ(header()->getShownScore(), 60000) << "no second boss takes the bar";
}

TEST_F(PuzzleHeaderBossTest, TheSecondBossTakesThePanelAndTheBar)
{
    harness.setMapAllFlagged(true);
    openWindow(9);
    GameData& game = *GameData::getInstance();
    game.setScore(0);
    // A hit of 70,000 on 60,000 hit points scores 60,000 and leaves 0 on display. The gauge shows
    // damage dealt, not health left, so it is full at this point.
    header()->updateScore(70000);
    EXPECT_EQ(game.getScore(), 60000) << "at most the first boss's hit points";
    EXPECT_EQ(header()->getShownScore(), 0);
    EXPECT_FLOAT_EQ(header()->getGaugeRate(), 1.0f);

    beatBoss(1);
    EXPECT_EQ(header()->getSubBossAnimes(),
        (std::vector<std::string> { "anm_sub_boss_2/anm_sub_boss_active_1", "anm_sub_boss_2/anm_sub_boss_change",
            "anm_sub_boss_2/anm_sub_boss_active_2" }));
    EXPECT_EQ(phaseOk, 1);
    // The bar, the moves and the name already belong to the second boss, although the play's own
    // phase is set further down.
    EXPECT_EQ(header()->getShownScore(), 80000);
    EXPECT_EQ(header()->getBossMoveNum(), 3);
    EXPECT_EQ(header()->getBossName(), "Thundercloud II");

    // The second phase: damage counts from the first boss's hit points up.
    game.setPhase(2);
    // 80,000 - 20,000 leaves 60,000 on display, the score becomes 60,000 + 20,000, and the gauge
    // restarts for this boss: 20,000 / 80,000 = 0.25.
    header()->updateScore(20000);
    EXPECT_EQ(header()->getShownScore(), 60000);
    EXPECT_EQ(game.getScore(), 80000);
    EXPECT_FLOAT_EQ(header()->getGaugeRate(), 0.25f);
    // A negative number of moves is held at zero.
    header()->setBossMoveNum(-4);
    EXPECT_EQ(header()->getBossMoveNum(), 0);

    beatBoss(2);
    EXPECT_EQ(header()->getSubBossAnimes().back(), "anm_sub_boss_2/anm_sub_boss_OK_2");
    EXPECT_EQ(header()->getSubBossAnimes().size(), 4u) << "no third boss";
    EXPECT_EQ(phaseOk, 2);
    // beatBoss() sends the event without any damage, so the bar keeps what the 20,000 hit left.
    EXPECT_EQ(header()->getShownScore(), 60000);
}

// A first-phase boss holds every mission short of OK: the panels show their OK state, but
// neither the phase nor the stage ends until the boss panel has shown the beaten boss.
TEST_F(PuzzleHeaderBossTest, MissionsOfABossStageNeverCountAsOk)
{
    struct Case {
        int stage;
        bool okCounts;
    };
    for (const Case& c : { Case { 1, true }, Case { 9, false } }) {
        SCOPED_TRACE(c.stage);
        closeScene();
        // The counter belongs to the fixture and would carry the phase end of stage 1 into the
        // check for stage 9.
        phaseOk = 0;
        openWindow(c.stage);
        GameData& game = *GameData::getInstance();
        const auto& missions = game.getRule().getMissions();
        ASSERT_NE(missions[0]->gimmickId, 99999);
        header()->completeMission(missions[0]->gimmickId, missions[0]->quroId);
        // Two separate answers: the state is what the slot displays, while isMissionOK() is what
        // counts toward the end of the phase. On stage 9 they differ.
        EXPECT_EQ(header()->getMissionState(0), PuzzleHeaderUI::MissionOk) << "the panel shows it";
        EXPECT_EQ(header()->isMissionOK(0), c.okCounts);
        settle(80);
        EXPECT_EQ(phaseOk, c.okCounts ? 1 : 0) << "the phase check";
        for (size_t i = 0; i < missions.size(); ++i)
            EXPECT_EQ(header()->isMissionOK(i), c.okCounts && i == 0) << i;
    }

    // Stage 9 counted down by arrivals: the last normal mission shows OK once and posts nothing.
    auto allOk = std::make_shared<int>(0);
    // The counter is shared with the callback because a failed assert below leaves the test before
    // the listener is removed.
    engine::EventListenerCustom* allOkListener
        = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "event_PuzzleHeaderMissionAllOK", [allOk](engine::EventCustom*) { ++*allOk; });
    GameData& game = *GameData::getInstance();
    const GameRule::MissionEntry& second = *game.getRule().getMissions()[1];
    ASSERT_EQ(second.gimmickId, 1);
    // The bound is inclusive, so one target more than the mission needs is sent: a count of 5
    // gives six hits.
    for (int hit = 0; hit <= second.count; ++hit) {
        game.onTargetHit(second.gimmickId, second.quroId);
        EventManager::dispatchDeleteMissionEvent(second.gimmickId, second.quroId, 0, engine::Vec2(100, 400), true);
    }
    EXPECT_TRUE(settleUntil([&] { return header()->getMissionState(1) == PuzzleHeaderUI::MissionOk; }));
    settle(80);
    EXPECT_EQ(header()->getMissionNumber(1), 0);
    // The finished first mission of stage 9 is in the same sound list, so completeMission() is
    // expected to add no sound 24.
    EXPECT_EQ(std::count(shell.sounds.begin(), shell.sounds.end(), 24), 1) << "one OK sound for the extra target";
    EXPECT_FALSE(header()->areAllMissionsOk());
    EXPECT_FALSE(header()->isPhaseMissionAllOK());
    EXPECT_EQ(*allOk, 0);
    EXPECT_EQ(phaseOk, 0);
    // The moves display has its own way into the phase check, which a first-phase boss must hold
    // back as well.
    header()->updateMoves();
    settle(80);
    EXPECT_EQ(phaseOk, 0) << "the moves' phase check";

    beatBoss(1);
    EXPECT_EQ(phaseOk, 1) << "the boss panel ends the phase";
    EXPECT_EQ(*allOk, 0);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(allOkListener);
}

TEST_F(PuzzleHeaderBossTest, TheCraftHeaderShowsTheTeamsCheerRank)
{
    for (const auto& [cheer, rank] : { std::pair { 150, 3 }, std::pair { 20, 0 } }) {
        closeScene();
        // The team's cheer as the craft help answer left it.
        CraftInfo::getInstance()->helpBoostValue = cheer;
        std::string error;
        // The scene is built by hand here so that the craft mode can be set after the play starts
        // and before the header is created. scene and wnd are fixture members, and header() reads
        // wnd.
        ASSERT_TRUE(harness.start({ 9, 7, {}, { 1, 2 }, { 301 } }, error)) << error;
        GameData::getInstance()->setPlayMode(GameData::kCraftMode);
        scene = MainScene::create();
        ASSERT_NE(scene, nullptr);
        scene->retain();
        scene->onEnter();
        wnd = scene->getWindow();
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(header()->getCraftBadgeRank(), rank) << cheer;
        EXPECT_EQ(header()->getLayoutAnime(), "layout_header_normal/layout_header_normal_3") << "craft before boss";
        EXPECT_TRUE(header()->getSubBossAnimes().empty());
        EXPECT_EQ(header()->getScoreUpBadgeAnime(), "") << "the craft header has no score-up badge";
    }
}

} // namespace

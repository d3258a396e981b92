// The play window's header on stages of the sample master data: score, flags and gauge, boss
// damage, the moves display and added moves, skill numbers, the fixed-number counter and the
// mission counts with the phase and all-OK events the board waits for.
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "engine/core/CCEventListener.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/BossInfo.h"
#include "game/api/GameRule.h"
#include "game/master/BossMast.h"
#include "game/ui/EventManager.h"
#include "tests/game/puzzle/screen/PlayWindowFixture.h"

#include <algorithm>

namespace {

// Counts named events for the tests. count() has to run before the action under test, and fired()
// then reads the tally. Every listener registered this way is kept in a list, so that TearDown()
// can remove them all before the base fixture closes down.
class PuzzleHeaderUITest : public playwindow::Fixture {
protected:
    void TearDown() override
    {
        for (engine::EventListenerCustom* listener : listeners)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        playwindow::Fixture::TearDown();
    }
    int count(const char* event)
    {
        // The callback and the map share the counter, so neither depends on the other's lifetime.
        // Registering the same name again puts a fresh counter in the map, and the earlier
        // callback goes on with its own.
        auto counter = std::make_shared<int>(0);
        counters[event] = counter;
        listeners.push_back(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            event, [counter](engine::EventCustom*) { ++*counter; }));
        return 0;
    }
    // at() throws for an event that was not registered with count(), so a mistyped name fails
    // instead of reading as zero.
    int fired(const char* event) const { return *counters.at(event); }
    // The list of sounds keeps growing during a test. Callers therefore compare totals, take a
    // difference or clear it first.
    int soundCount(int id) const { return static_cast<int>(std::count(shell.sounds.begin(), shell.sounds.end(), id)); }
    PuzzleHeaderUI* header() const { return wnd->getHeader(); }

    std::vector<engine::EventListenerCustom*> listeners;
    std::map<std::string, std::shared_ptr<int>> counters;
};

TEST_F(PuzzleHeaderUITest, ScorePassingThresholdsPlaysEachFlagAndOneSound)
{
    openWindow(1);
    GameData& game = *GameData::getInstance();
    const std::vector<int32_t> thresholds = game.getRule().getStarThresholds();
    // The test reads thresholds[0] to thresholds[2] through the flags it expects, so fewer than
    // three would make the indexing below invalid.
    ASSERT_GE(thresholds.size(), 3u);
    const int top = game.getGaugeTarget();
    ASSERT_GT(top, 0);
    game.setScore(0);

    // Zero and negative points are ignored altogether; the score is not lowered by 40.
    header()->updateScore(0);
    header()->updateScore(-40);
    EXPECT_EQ(game.getScore(), 0) << "no points change nothing";
    EXPECT_TRUE(header()->getFlagAnimes().empty());

    // One addition across the first two thresholds.
    header()->updateScore(thresholds[1]);
    EXPECT_EQ(game.getScore(), thresholds[1]);
    EXPECT_EQ(header()->getShownScore(), thresholds[1]);
    // A single jump past two thresholds still plays each flag in order, but the sound belongs to
    // the addition, not to the flag.
    EXPECT_EQ(
        header()->getFlagAnimes(), (std::vector<std::string> { "eff_flag_get/flag_1_get", "eff_flag_get/flag_2_get" }));
    EXPECT_EQ(soundCount(8), 1);
    // Reaching the target fills nine tenths of the gauge, and the rest is headroom. With a target
    // of 9,000, a score of 9,000 gives 0.9 and 10,000 gives 1.0, where the rate stops.
    EXPECT_FLOAT_EQ(header()->getGaugeRate(), std::min(1.0f, static_cast<float>(thresholds[1] * 0.9 / top)));

    // The points are added to the score already there, so the total is thresholds[1] +
    // thresholds[2], well past the third flag.
    header()->updateScore(thresholds[2]);
    EXPECT_EQ(header()->getFlagAnimes().back(), "eff_flag_get/flag_3_get");
    EXPECT_EQ(soundCount(8), 2);

    // The number never shows more than nine digits.
    header()->updateScore(1500000000);
    EXPECT_EQ(header()->getShownScore(), 999999999);
    EXPECT_FLOAT_EQ(header()->getGaugeRate(), 1.0f);
}

TEST_F(PuzzleHeaderUITest, AddScoreEventsByEffectType)
{
    openWindow(1);
    GameData& game = *GameData::getInstance();
    game.setScore(0);
    // Effect types 0 and 1 put the points on the score; 2 and 7 are samples of types that leave it
    // alone.
    const struct {
        int effectType;
        int added;
    } cases[] = { { 0, 120 }, { 1, 120 }, { 2, 0 }, { 7, 0 } };
    for (const auto& c : cases) {
        // The score runs on from case to case, so each one is judged by its difference.
        const int before = game.getScore();
        EventManager::dispatchAddScoreEvent(120, c.effectType);
        settle(2);
        EXPECT_EQ(game.getScore() - before, c.added) << "effect type " << c.effectType;
    }
}

TEST_F(PuzzleHeaderUITest, BossDamageAddsAtMostTheRemainingHitPoints)
{
    openWindow(9);
    GameData& game = *GameData::getInstance();
    if (!game.getRule().hasBossMission())
        GTEST_SKIP() << "sample stage 9 has no boss";
    game.setScore(0);
    // An untouched boss bar shows the full hit points, which makes the display the source for the
    // expected numbers.
    const int hp = header()->getShownScore();
    ASSERT_GT(hp, 10);
    header()->updateScore(10);
    EXPECT_EQ(header()->getShownScore(), hp - 10);
    EXPECT_EQ(game.getScore(), 10);
    // With 60,000 hit points the first hit leaves 59,990. This one asks for 180,000 but scores
    // just those 59,990, which brings the total to exactly 60,000.
    header()->updateScore(hp * 3);
    EXPECT_EQ(header()->getShownScore(), 0);
    EXPECT_EQ(game.getScore(), hp) << "only the remaining hit points score";
    // On a boss stage the score is damage, and no flag is played for it even when the boss has
    // nothing left.
    EXPECT_TRUE(header()->getFlagAnimes().empty());
}

TEST_F(PuzzleHeaderUITest, MovesAlarmFromFiveAndAddedMovesByEffectType)
{
    openWindow(1);
    GameData& game = *GameData::getInstance();
    for (int left : { 6, 5 }) {
        // The limit is set relative to the moves used, so exactly this many moves remain whatever
        // the play has used so far.
        game.setMoveLimit(game.getMovesUsed() + left);
        // Puts the display back to its resting animation, so that an alarm seen afterwards comes
        // from updateMoves().
        header()->playMoveStop();
        header()->updateMoves();
        EXPECT_EQ(header()->getMoveAnime() == "anm_puzzle_move/move_alarm", left == 5) << left;
    }
    // Types 2, 3 and 4 add moves, while 0 and 1, the types that add score in the test above, do
    // not.
    const struct {
        int effectType;
        int added;
    } cases[] = { { 2, 3 }, { 3, 3 }, { 4, 3 }, { 1, 0 }, { 0, 0 } };
    for (const auto& c : cases) {
        game.setMoveLimit(game.getMovesUsed() + 10);
        const int sounds = soundCount(74);
        header()->playAddMove(3, c.effectType);
        // For types that add nothing these four frames are the whole wait. The loop below needs
        // both of its conditions: an earlier case leaves the display at move_stop, so the
        // animation alone would end the wait before the new moves arrive.
        settle(4);
        // The added moves come with the plus animation's first half, the moves display after its second.
        for (int frames = 0; c.added > 0 && frames < 400
             && (soundCount(74) == sounds || header()->getMoveAnime() != "anm_puzzle_move/move_stop");
             frames += 4)
            settle(4);
        // The play's limit must rise with the display: 10 moves left plus 3 added gives 13 in both
        // places.
        EXPECT_EQ(game.getMoveLimit() - game.getMovesUsed(), 10 + c.added) << "effect type " << c.effectType;
        EXPECT_EQ(soundCount(74) - sounds, c.added > 0 ? 1 : 0);
        if (c.added > 0) {
            EXPECT_EQ(header()->getMoveNum(), 10 + c.added);
            EXPECT_EQ(header()->getMoveAnime(), "anm_puzzle_move/move_stop");
        }
    }
}

TEST_F(PuzzleHeaderUITest, SkillNumberDigitsAndTheFixedNumberCounter)
{
    // The digits come lowest first, so 250 reads 0, 5, 2. Zero yields no digits at all rather than
    // a single 0, and negative numbers do the same.
    EXPECT_EQ(PuzzleHeaderUI::skillNumberDigits(250), (std::vector<int> { 0, 5, 2 }));
    EXPECT_EQ(PuzzleHeaderUI::skillNumberDigits(7), (std::vector<int> { 7 }));
    EXPECT_TRUE(PuzzleHeaderUI::skillNumberDigits(0).empty());
    EXPECT_TRUE(PuzzleHeaderUI::skillNumberDigits(-3).empty());

    openWindow(1);
    int called = 0;
    // The callback has to run inside this call, since no frame passes before the check. A caller
    // that waits for it would otherwise be stuck when there is no number to show.
    header()->playSkillAnime(1, 0, [&called] { ++called; });
    EXPECT_EQ(called, 1) << "no digits still calls back";

    // With false the number appears at once; with true it counts from the old value to the new one
    // over several frames.
    header()->setSkillFillQuroFixNum(3, 3, false);
    EXPECT_EQ(header()->getFixNumShown(), 3);
    header()->setSkillFillQuroFixNum(3, 0, true);
    // Twelve frames fall inside the half-second count, so the number is strictly between 3 and 0.
    // Twenty more take it past the end.
    settle(12);
    const int midway = header()->getFixNumShown();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 3);
    settle(20);
    EXPECT_EQ(header()->getFixNumShown(), 0) << "the count takes half a second";
}

TEST_F(PuzzleHeaderUITest, MissionCountsOnArrivalAndTheLastOnePostsAllOk)
{
    openWindow(1);
    GameData& game = *GameData::getInstance();
    const auto& missions = game.getRule().getMissions();
    ASSERT_FALSE(missions.empty());
    // Listening starts before any mission is completed, so an event posted too early would be
    // counted as well.
    count("event_PuzzleHeaderMissionAllOK");
    count("event_PuzzleHeaderMissionPhaseOK");
    // Every mission but the first is accomplished already.
    for (size_t i = 1; i < missions.size(); ++i)
        header()->completeMission(missions[i]->gimmickId, missions[i]->quroId);
    const GameRule::MissionEntry& first = *missions[0];
    ASSERT_NE(first.gimmickId, 99999);
    // The slot shows what is still to be collected, so it starts at the full count and goes down
    // to 0.
    ASSERT_EQ(header()->getMissionNumber(0), first.count);
    for (int hit = 0; hit < first.count; ++hit) {
        // The play is told first and the flight starts second. The header does not go below the
        // play's remaining count, so a landing the play had not counted would leave the number
        // where it is.
        game.onTargetHit(first.gimmickId, first.quroId);
        EventManager::dispatchDeleteMissionEvent(first.gimmickId, first.quroId, 0, engine::Vec2(0, 0), true);
    }
    // Sending the events changes nothing on the slot yet; the number moves when a target lands.
    // Twenty frames are too few for that, sixty in all are enough.
    settle(20);
    EXPECT_EQ(header()->getMissionNumber(0), first.count) << "the targets are still flying";
    settle(40);
    EXPECT_EQ(header()->getMissionNumber(0), 0);
    EXPECT_TRUE(header()->isMissionOK(0));
    EXPECT_EQ(soundCount(24), 1);
    // The OK panel's end posts it: at once without the art, after the panel with it.
    for (int frames = 0; frames < 120 && fired("event_PuzzleHeaderMissionAllOK") == 0; frames += 5)
        settle(5);
    // The loop stops at the first event. The last check of the test, after one more arrival and
    // sixty frames, is what shows that no second one follows.
    EXPECT_EQ(fired("event_PuzzleHeaderMissionAllOK"), 1);
    EXPECT_TRUE(header()->areAllMissionsOk());
    // An arrival for an accomplished mission counts nothing more.
    EventManager::dispatchDeleteMissionEvent(first.gimmickId, first.quroId, 0, engine::Vec2(0, 0), true);
    settle(60);
    EXPECT_EQ(fired("event_PuzzleHeaderMissionAllOK"), 1);
}

// The play counts a target when its deletion starts; its flight lands later, often after the
// next targets were counted too. Each landing lowers the number by one, never past what the play
// still counts: a header that ran ahead showed OK on missions the play had not met.
TEST_F(PuzzleHeaderUITest, LandingsCountOneEachWhenThePlayCountedAhead)
{
    openWindow(1);
    GameData& game = *GameData::getInstance();
    const GameRule::MissionEntry& first = *game.getRule().getMissions().at(0);
    ASSERT_NE(first.gimmickId, 99999);
    // Four targets are collected in all, so a count of at least five keeps the mission open to the
    // end.
    ASSERT_GE(first.count, 5);
    // Counts the whole group before the first flight starts. When the first target lands, the play
    // is already ahead by all of them. The sixty frames let every flight of the group land.
    auto flyAfterCounting = [&](int targets) {
        for (int i = 0; i < targets; ++i)
            game.onTargetHit(first.gimmickId, first.quroId);
        for (int i = 0; i < targets; ++i)
            EventManager::dispatchDeleteMissionEvent(first.gimmickId, first.quroId, 0, engine::Vec2(0, 0), true);
        settle(60);
    };
    // For a count of 5 the play is at 2 before anything lands, and three landings take the slot
    // from 5 to 2. The single target after that takes both to 1.
    flyAfterCounting(3);
    EXPECT_EQ(header()->getMissionNumber(0), first.count - 3);
    flyAfterCounting(1);
    EXPECT_EQ(header()->getMissionNumber(0), first.count - 4);
    EXPECT_FALSE(header()->isMissionOK(0));
    // A landing the play never counted does not take the number below the play's count.
    EventManager::dispatchDeleteMissionEvent(first.gimmickId, first.quroId, 0, engine::Vec2(0, 0), true);
    settle(60);
    // This flight came without onTargetHit(), so the play still has count - 4 to go and the slot
    // has to stay there.
    EXPECT_EQ(header()->getMissionNumber(0), game.getMissionRemainCountAt(0));
}

// A stage cleared while its last counted targets still fly waits for their slots to turn OK
// before its clear bonus starts. Columns: how many of the counted targets fly (one short: a slot
// left showing a count the play has met, which the last landing lets go on).
TEST_F(PuzzleHeaderUITest, TheClearWaitsForTheSlotsStillTurningOk)
{
    for (int shortOf : { 0, 1 }) {
        SCOPED_TRACE(shortOf);
        openWindow(1);
        GameData& game = *GameData::getInstance();
        const auto& missions = game.getRule().getMissions();
        ASSERT_FALSE(missions.empty());
        // The checks on sound 9 below start from zero, so sounds recorded earlier must not be in
        // the list.
        shell.sounds.clear();
        // The other missions are finished in the play and in the header alike, which leaves the
        // first slot as the one the clear can wait for.
        for (size_t i = 1; i < missions.size(); ++i) {
            for (int hit = 0; hit < missions[i]->count; ++hit)
                game.onTargetHit(missions[i]->gimmickId, missions[i]->quroId);
            header()->completeMission(missions[i]->gimmickId, missions[i]->quroId);
        }
        const GameRule::MissionEntry& first = *missions[0];
        ASSERT_NE(first.gimmickId, 99999);
        // A slot shows its count but nothing flies to it: nothing would turn it OK.
        EXPECT_TRUE(wnd->areMissionSlotsOk());
        for (int hit = 0; hit < first.count; ++hit)
            game.onTargetHit(first.gimmickId, first.quroId);
        // The play has counted every target, but with shortOf at 1 one flight fewer is launched.
        // For a count of 5 four land, and the slot is left showing 1.
        for (int hit = 0; hit < first.count - shortOf; ++hit)
            EventManager::dispatchDeleteMissionEvent(first.gimmickId, first.quroId, 0, engine::Vec2(0, 0), true);
        // The play is complete while the header is not: this gap is what the clear has to wait
        // out.
        ASSERT_TRUE(game.isAllMissionComplete());
        EXPECT_FALSE(wnd->areMissionSlotsOk()) << "the targets are still flying";

        QuroMatrix* board = wnd->getBoard();
        // The board is put into its end state by hand, and the clear is then started directly
        // instead of through a played move.
        board->setMatrixState(QuroMatrix::GameEnd);
        board->playStageClear();
        settle(10);
        // Sound 9 marks the start of the clear bonus. After ten frames the targets are still on
        // their way, so it must not have been heard.
        EXPECT_EQ(soundCount(9), 0) << "the clear bonus started before the slots turned OK";
        EXPECT_TRUE(settleUntil([this] { return soundCount(9) > 0; }, 400)) << "the clear never went on";
        EXPECT_EQ(soundCount(9), 1);
        EXPECT_TRUE(wnd->areMissionSlotsOk());
        // areMissionSlotsOk() is true in both cases, yet a slot left one short never turns OK
        // itself. The wait ends because nothing is flying to it any more.
        EXPECT_EQ(header()->isMissionOK(0), shortOf == 0);
        closeScene();
    }
}

TEST_F(PuzzleHeaderUITest, FirstFlagByMissionsOnlyWhenAllAreComplete)
{
    openWindow(1);
    GameData& game = *GameData::getInstance();
    // Called with the missions still open, this must neither give a star nor use up the one chance
    // to give it.
    header()->playFirstFlagByMission();
    EXPECT_EQ(header()->getShownStars(), 0);
    // The targets are counted in the play and no flight is sent, so the flag follows the play's
    // counts and not the header's slots.
    for (const auto& mission : game.getRule().getMissions())
        for (int i = 0; i < mission->count; ++i)
            game.onTargetHit(mission->gimmickId, mission->quroId);
    ASSERT_TRUE(game.isAllMissionComplete());
    header()->playFirstFlagByMission();
    EXPECT_EQ(header()->getShownStars(), 1);
    EXPECT_EQ(header()->getFlagAnimes(), std::vector<std::string>({ "eff_flag_get/flag_1_get" }));
    // The missions are still complete, so a repeated call would add a second flag if the header
    // did not remember the first.
    header()->playFirstFlagByMission();
    EXPECT_EQ(header()->getFlagAnimes().size(), 1u) << "once";
}

} // namespace

TEST_F(PuzzleHeaderUITest, CountedTargetsFlyIntoTheHeaderAndLeaveOnLanding)
{
    openWindow(1);
    const auto& missions = GameData::getInstance()->getRule().getMissions();
    ASSERT_FALSE(missions.empty());
    const GameRule::MissionEntry& first = *missions[0];
    ASSERT_NE(first.gimmickId, 99999);
    // Searches the children by name on each call. The pointers it returns are good until the
    // flight lands, so the test asks again after every wait.
    auto flights = [this] {
        std::vector<engine::Node*> found;
        for (engine::Node* child : header()->getChildren())
            if (child->getName() == "mission_flight")
                found.push_back(child);
        return found;
    };
    // The event carries a world position. Converting (40, 300) from the header's own space lets
    // the flight's position be compared with those same numbers later.
    const engine::Vec2 start = header()->convertToWorldSpace(engine::Vec2(40, 300));
    // As on the board: the play counts the target, then it flies.
    GameData::getInstance()->onTargetHit(first.gimmickId, first.quroId);
    EventManager::dispatchDeleteMissionEvent(first.gimmickId, first.quroId, 0, start, true);
    settle(3);
    std::vector<engine::Node*> flying = flights();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(flying[0]->getScale(), 0.6f);
    // Three frames in, the target is still rising: x has stayed at 40 within one unit, and y is
    // below 300, so upward means a smaller y here.
    EXPECT_NEAR(flying[0]->getPosition().x, 40.0f, 1.0f) << "the rise goes straight up";
    EXPECT_LT(flying[0]->getPosition().y, 300.0f);
    settle(60);
    EXPECT_TRUE(flights().empty()) << "a landed target leaves";
    EXPECT_EQ(header()->getMissionNumber(0), first.count - 1);

    // Targets with no flight of their own, and targets of a mission not on the stage, make none.
    struct Case {
        int gimmickId;
        int quroId;
    };
    // The first two ids get no flight, and the third matches no mission of the stage. One frame is
    // enough to see it, since a flight would be a child of the header by then.
    for (const Case& c : { Case { 30001, 0 }, Case { 30008, 0 }, Case { 424242, 7 } }) {
        EventManager::dispatchDeleteMissionEvent(c.gimmickId, c.quroId, 0, start, true);
        settle(1);
        EXPECT_TRUE(flights().empty()) << c.gimmickId;
    }
}

TEST_F(PuzzleHeaderUITest, ScoreBarChangeTakesTheSecondBossHitPointsAndMoves)
{
    openWindow(1);
    auto* row = new BossMast();
    // The stage opened here is not a boss stage; the 321 hit points and 4 moves are expected from
    // this row, found by its id.
    row->bossId = 7701;
    row->hitPoint = 321;
    row->moveFreq = 4;
    BossInfo::getInstance()->setBossMast(row);
    struct Case {
        int bossId;
        int hp;
        int moves;
    };
    // No row was set for 7702, and a missing row must give an empty bar and no moves instead of
    // keeping the values of 7701.
    for (const Case& c : { Case { 7701, 321, 4 }, Case { 7702, 0, 0 } }) {
        // Nine differs from both expected results, so a change that leaves the moves alone is
        // noticed.
        header()->setBossMoveNum(9);
        header()->playScoreBarChange(c.bossId);
        // The bar's change animation plays out before the bar is rebuilt.
        settle(90);
        EXPECT_EQ(header()->getShownScore(), c.hp) << c.bossId;
        EXPECT_EQ(header()->getBossMoveNum(), c.moves) << c.bossId;
    }
}

// The choice of badge is a static function of three values, so this test needs neither a window
// nor the fixture.
TEST(PuzzleHeaderScoreUpBadge, LevelAndFestBonusChooseTheBadgeAndTier)
{
    // hidden names the part of the badge that is switched off: level 1 hides badge_scoreup_2,
    // level 2 and above hides badge_scoreup_1. tier is the step of the fest bonus, 0 when there is
    // none.
    struct Case {
        bool fest;
        int level;
        int bonus;
        const char* anime;
        const char* hidden;
        int tier;
    };
    // The bonus limits are inclusive at the top: 720 is still tier 1 and 721 is tier 2, 1,320 and
    // 1,321 part tiers 2 and 3, 2,160 and 2,161 part 4 and 5. A level together with a fest bonus
    // gives the double badge, and a negative bonus counts as none.
    const Case cases[] = {
        { false, 0, 0, "", "", 0 },
        { false, 1, 900, "anm_badge_scoreup/badge_scoreup", "badge_scoreup_2", 0 }, // a bonus counts only in fest
        { false, 2, 0, "anm_badge_scoreup/badge_scoreup", "badge_scoreup_1", 0 },
        { true, 0, 0, "", "", 0 },
        { true, 1, 0, "anm_badge_scoreup/badge_scoreup", "badge_scoreup_2", 0 },
        { true, 0, 1, "anm_badge_scoreup/badge_scoreup_fes", "", 1 },
        { true, 0, 720, "anm_badge_scoreup/badge_scoreup_fes", "", 1 },
        { true, 0, 721, "anm_badge_scoreup/badge_scoreup_fes", "", 2 },
        { true, 0, 1320, "anm_badge_scoreup/badge_scoreup_fes", "", 2 },
        { true, 0, 1321, "anm_badge_scoreup/badge_scoreup_fes", "", 3 },
        { true, 0, 1801, "anm_badge_scoreup/badge_scoreup_fes", "", 4 },
        { true, 3, 2160, "anm_badge_scoreup/badge_double", "badge_scoreup_1", 4 },
        { true, 1, 2161, "anm_badge_scoreup/badge_double", "badge_scoreup_2", 5 },
        { true, 0, -5, "", "", 0 },
    };
    for (const Case& c : cases) {
        const PuzzleHeaderUI::ScoreUpBadge badge = PuzzleHeaderUI::scoreUpBadgeFor(c.fest, c.level, c.bonus);
        EXPECT_EQ(badge.anime, c.anime) << c.fest << " " << c.level << " " << c.bonus;
        EXPECT_EQ(badge.hiddenPart, c.hidden) << c.fest << " " << c.level << " " << c.bonus;
        EXPECT_EQ(badge.festTier, c.tier) << c.fest << " " << c.level << " " << c.bonus;
    }
}

TEST_F(PuzzleHeaderUITest, TheScoreUpItemOfAPlayShowsItsBadge)
{
    openWindow(1);
    EXPECT_EQ(header()->getScoreUpBadgeAnime(), "") << "no score-up item";
    // The window without the item is closed first, because the next play replaces the scene and
    // window that the fixture points to.
    closeScene();
    std::string error;
    ASSERT_TRUE(harness.start({ 1, 7, {}, { 1, 2 }, { 301 } }, error)) << error;
    // Checks that the play really holds a score-up item, so that a missing badge below points to
    // the header and not to the start data.
    ASSERT_GE(GameData::getInstance()->getScoreUpItemCount(), 1);
    scene = MainScene::create();
    ASSERT_NE(scene, nullptr);
    scene->retain();
    scene->onEnter();
    // header() goes through wnd, which has to be set to the new scene's window before the badge is
    // read.
    wnd = scene->getWindow();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(header()->getScoreUpBadgeAnime(), "anm_badge_scoreup/badge_scoreup");
}

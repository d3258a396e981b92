// Score pop-ups of a deletion: the running totals, the bonuses flying in, the final total and
// its score event and voice, tutorial silence, and the manager's pointers when nodes go.
#include "game/puzzle/screen/PuzzleScoreAnime.h"

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/ui/EventManager.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the play screen's services. The two requests drop their callback, so no answer
// arrives; what a test reads back is voices, the ids in the order they were played.
class SoundDouble : public PlayScreenServices {
public:
    void reqStageResultForMode(int, const AnswerCallback&) override { }
    void reqBuyCommodityForMode(int, bool, const AnswerCallback&) override { }
    int updateStageClearRecord() override { return 0; }
    void playVoice(int id) override { voices.push_back(id); }
    void playSeOnChannel(int id, bool interrupt) override
    {
        (void)id;
        // A call that does not ask to interrupt leaves the count as it is.
        tallies += interrupt ? 1 : 0;
    }
    std::vector<int> voices;
    int tallies = 0;
};

// The flag is read at each call, so a test can switch the tutorial on and off between deletions
// without installing the double again.
class TutorialDouble : public PuzzleServices {
public:
    int getTurnDirection() const override { return 0; }
    bool isTutorialPlaying() const override { return tutorial; }
    bool tutorial = false;
};

class PuzzleScoreAnimeTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // The dispatcher belongs to the shared director, so its former state is kept here and put
        // back in TearDown.
        wasEnabled = dispatcher->isEnabled();
        dispatcher->setEnabled(true);
        PlayScreenServices::setInstance(&sounds);
        PuzzleServices::setInstance(&tutorial);
        root = engine::Node::create();
        // The extra reference keeps root alive when frames() empties the autorelease pool;
        // TearDown gives it back. onEnter() is called by hand because no scene is run here.
        root->retain();
        root->onEnter();
        manager()->init(root);
        events.addAddScoreEventListener([this](int score, int) { scores.push_back(score); });
    }
    void TearDown() override
    {
        root->onExit();
        root->removeAllChildren();
        root->release();
        // Emptied while both doubles are still installed, so nodes that die here can still reach
        // the services.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        PuzzleServices::setInstance(nullptr);
        PlayScreenServices::setInstance(nullptr);
        engine::Director::getInstance()->getEventDispatcher()->setEnabled(wasEnabled);
    }
    static PuzzleScoreAnimeManager* manager() { return PuzzleScoreAnimeManager::getInstance(); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::getInstance()->getScheduler()->update(1.0f / 60.0f);
        // Cleared once after the last tick, not between ticks, so a node removed on the way can be
        // gone when this returns.
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // One deletion: the group bonus first (as the board reports it), then every piece's points.
    PuzzleScoreAnime* deletion(const std::vector<int>& points, int groupSize, int groupBonus, int drum)
    {
        manager()->startScoreAnime(engine::Vec2(100, 100));
        // Taken before a frame runs, since the manager drops its pointer once the pop-up has gone.
        // It holds no reference: a test that looks at a completed pop-up must retain it before
        // calling frames().
        PuzzleScoreAnime* anime = manager()->getCurrent();
        if (groupSize != 0)
            manager()->playQurokoroBonus(groupSize, groupBonus, engine::Vec2(40, 40));
        if (drum != 0)
            manager()->playDrumBonus(drum, engine::Vec2(60, 60));
        // The index passed with the points sets how many frames later a piece arrives, so the
        // order of points is the order of the running totals.
        for (size_t i = 0; i < points.size(); ++i)
            manager()->playNormalScore(points[i], engine::Vec2(10.0f * i, 0), static_cast<int>(i));
        return anime;
    }

    SoundDouble sounds;
    TutorialDouble tutorial;
    EventManager events;
    std::vector<int> scores;
    engine::Node* root = nullptr;
    bool wasEnabled = false;
};

using ShownScores = std::vector<std::pair<int, int>>;

TEST_F(PuzzleScoreAnimeTest, DeletionsAddUpTheirNumbersAndBonuses)
{
    // Bonuses enter after the pieces. Five pieces of 30 climb to 150 and the group's 50 makes 200;
    // a drum of 50 percent on 333 adds 166.5, cut to 166, which gives 499.
    const struct {
        const char* name;
        std::vector<int> points;
        int groupSize;
        int groupBonus;
        int drum;
        // One pair for each total drawn, in drawing order, with the running total second. An empty
        // list leaves the totals unchecked, as for the twelve pieces, where the score of 12 x 5 =
        // 60 and the voice are compared.
        ShownScores shown;
        int score;
        std::vector<int> voices;
    } cases[] = {
        { "five of 30 with a group bonus of 50", { 30, 30, 30, 30, 30 }, 5, 50, 0,
            { { 0, 30 }, { 0, 60 }, { 0, 90 }, { 4, 120 }, { 4, 150 }, { 8, 200 } }, 200, { 2 } },
        { "drum of 50 percent on 333", { 333 }, 0, 0, 50, { { 4, 333 }, { 9, 499 } }, 499, {} },
        { "two without a group bonus", { 10, 10 }, 2, 0, 0, { { 0, 10 }, { 9, 20 } }, 20, {} },
        { "two with a group bonus of 10", { 10, 10 }, 2, 10, 0, { { 0, 10 }, { 0, 20 }, { 9, 30 } }, 30, {} },
        { "twelve pieces", std::vector<int>(12, 5), 12, 0, 0, {}, 60, { 5 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scores.clear();
        sounds.voices.clear();
        PuzzleScoreAnime* anime = deletion(c.points, c.groupSize, c.groupBonus, c.drum);
        ASSERT_NE(anime, nullptr);
        anime->retain();
        // Either condition is enough: the pair with a bonus of 10 gets a cell, the pair without
        // one does not.
        EXPECT_EQ(anime->getGroupBonusCell() != nullptr, c.groupSize > 2 || c.groupBonus >= 1);
        frames(200);
        if (!c.shown.empty()) {
            EXPECT_EQ(anime->getShownTotals(), c.shown);
        }
        EXPECT_TRUE(anime->isCompleted());
        EXPECT_EQ(anime->getParent(), nullptr) << "the pop-up removes itself";
        anime->release();
        // One event with the final total is expected, not one per piece.
        EXPECT_EQ(scores, std::vector<int>({ c.score }));
        EXPECT_EQ(sounds.voices, c.voices);
        EXPECT_EQ(manager()->getCurrent(), nullptr) << "the manager forgets a pop-up that has gone";
    }
}

TEST_F(PuzzleScoreAnimeTest, ZeroPointsAndTutorialsShowNothing)
{
    PuzzleScoreAnime* anime = deletion({ 0, 0 }, 0, 0, 0);
    frames(60);
    EXPECT_FALSE(anime->isCompleted()) << "no number, no arrival, no completion";
    EXPECT_TRUE(scores.empty());
    manager()->clear();
    EXPECT_EQ(manager()->getCurrent(), nullptr);

    tutorial.tutorial = true;
    // Outside a tutorial this deletion would show a group cell, since 3 > 2, and score 3 x 30 + 10
    // = 100.
    anime = deletion({ 30, 30, 30 }, 3, 10, 0);
    EXPECT_EQ(anime->getGroupBonusCell(), nullptr);
    manager()->playAllsScoreAnime(500);
    frames(60);
    EXPECT_FALSE(anime->isCompleted());
    EXPECT_TRUE(scores.empty());
    tutorial.tutorial = false;
    manager()->playAllsScoreAnime(500);
    // Checked without running a frame: playAllsScoreAnime() has to post its score within the call.
    EXPECT_EQ(scores, std::vector<int>({ 500 }));
}

TEST_F(PuzzleScoreAnimeTest, PiecesArriveIndexFramesApartAndExtraArrivalsOnlyAdd)
{
    PuzzleScoreAnime* anime = deletion({ 7, 7, 7, 7, 7 }, 3, 0, 0);
    anime->retain();
    frames(1);
    const auto cellsNow = [anime] { return anime->getChildrenCount(); };
    const ssize_t atFirst = cellsNow();
    frames(2);
    EXPECT_LT(atFirst, cellsNow()) << "later indices appear later";
    frames(200);
    // The third arrival is the group's last; the fourth and fifth land while its total plays and
    // only add to it: no total is drawn for them.
    const ShownScores expected = { { 0, 7 }, { 0, 14 }, { 0, 21 }, { 8, 35 } };
    // The group of three ends at 21; 28 is passed over and the final total is 5 x 7 = 35.
    EXPECT_EQ(anime->getShownTotals(), expected);
    EXPECT_EQ(scores, std::vector<int>({ 35 }));
    anime->release();
}

TEST_F(PuzzleScoreAnimeTest, LayerLeavingClearsTheManagersPointers)
{
    deletion({ 30 }, 0, 0, 0);
    ASSERT_NE(manager()->getCurrent(), nullptr);
    // The manager's layer hangs below root, so this takes it away behind the manager's back,
    // without a call to clear().
    root->removeAllChildren();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(manager()->getLayer(), nullptr);
    EXPECT_EQ(manager()->getCurrent(), nullptr);
    // Calls with no layer do nothing.
    manager()->startScoreAnime(engine::Vec2(0, 0));
    manager()->playNormalScore(10, engine::Vec2(0, 0), 0);
    manager()->countSkippedPiece();
    manager()->clear();
    EXPECT_EQ(manager()->getCurrent(), nullptr);
}

} // namespace

// The rolling draw: the sections' sounds in order, the hit sounds' delays per lane and the lucky
// lane, one result dialog per character and the map given back; the touch's speed-up; a draw
// answer that does not fit ends the draw instead of leaving the map inactive.
#include "tests/game/map/MapTestSupport.h"

#include "anim/Player.h"
#include "game/map/MapChainRoles.h"
#include "game/puzzle/Quro.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace maptest {
namespace {

// Drives a map's rolling draw with a double in place of the rolling role. The tests fill in the
// double's characters, results and lucky lane, start the draw with rollingAnimation, then call the
// stored callback to deliver the answer at a moment they choose. From there the fixture steps the
// scene and notes when sounds play, which dialogs are asked for and whether the map becomes active
// again. The last test registers no double and lets the default role finish the draw.
class RollingDouble : public maprole::MapRolling {
public:
    std::vector<int> getSelectedQuroIds() const override { return quros; }
    void clearScoreUpQuro() override { ++scoreUpCleared; }
    // Holds the answer back, so a test can look at the waiting map before it calls pending.
    void requestDrawLots(const std::function<void()>& done) override { pending = done; }
    std::vector<Result> getResults() const override { return results; }
    int getSkillLane() const override { return lane; }
    void sendTutorialLog(int) override { }
    BaseDialog* createResultDialog(int index) override
    {
        dialogs.push_back(index);
        return MapStandInDialog::create("QurokorogashiResultDialog", index, RESULT_OK);
    }
    engine::Node* createQuroAnime(const std::string&, int) override { return nullptr; }

    std::vector<int> quros;
    std::vector<Result> results;
    // Zero-based index of the lucky lane, whose hit plays "se 62" instead of "se 61"; -1 means no
    // lane is lucky.
    int lane = -1;
    int scoreUpCleared = 0;
    std::function<void()> pending;
    std::vector<int> dialogs;
};

class RollingDrawTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the scene is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        maprole::setMapRolling(&rolling);
        enterScene();
    }
    void TearDown() override
    {
        // The role pointer refers to a member of this fixture, so it is cleared before the fixture
        // is destroyed. GoogleTest runs TearDown even when SetUp stopped early.
        maprole::setMapRolling(nullptr);
        MapTest::TearDown();
    }
    // Frames (from the answer) at which each sound played.
    std::vector<std::pair<std::string, int>> drawAndListen(TestMap* map, int frames)
    {
        map->setActive(true);
        map->rollingAnimation();
        EXPECT_FALSE(map->isActive());
        EXPECT_TRUE(map->giftBadgeLocked);
        // Drops what played before the answer, so that frame 0 is the answer itself.
        sounds.calls.clear();
        std::vector<std::pair<std::string, int>> heard;
        if (rolling.pending)
            rolling.pending();
        size_t seen = 0;
        // Slightly more than a frame, so float rounding cannot leave a step just short of a frame
        // boundary. Over 220 steps the surplus adds up to 0.22 frame, still less than one.
        const float frame = CommonUtil::framesToSeconds(1) * 1.001f;
        for (int f = 0; f < frames; ++f) {
            // Sounds are collected before the frame runs: those played inside the callback count
            // as frame 0, and those from the first step as frame 1.
            for (; seen < sounds.calls.size(); ++seen)
                heard.push_back({ sounds.calls[seen], f });
            runFor(frame, frame);
        }
        return heard;
    }
    RollingDouble rolling;
    uitest::FixedClock clock { 1000 };
};

// Finds the frame of the nth (zero-based) playing of a sound, or -1 if it played fewer times. The
// counter drops only on a name match: with se 61 at 5, se 62 at 8 and se 61 at 9, nth 1 skips the
// 5 and gives 9.
int frameOf(const std::vector<std::pair<std::string, int>>& heard, const std::string& sound, int nth = 0)
{
    for (const auto& [name, frame] : heard)
        if (name == sound && nth-- == 0)
            return frame;
    return -1;
}

TEST_F(RollingDrawTest, SectionsSoundInOrderAndEachCharacterGetsItsResult)
{
    struct Case {
        int count;
        int lane;
        // Hit delays after the pick-up starts, in lane index order: (sound, frames).
        std::vector<std::pair<std::string, int>> hits;
    };
    const Case cases[] = {
        { 1, -1, { { "se 61", 140 } } },
        { 2, 1, { { "se 61", 130 }, { "se 62", 164 } } },
        { 3, -1, { { "se 61", 124 }, { "se 61", 163 }, { "se 61", 41 } } },
        // The lucky lane may be an empty one: it has no hit sound.
        { 1, 2, { { "se 61", 140 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " lane " + std::to_string(c.lane));
        rolling.quros.clear();
        rolling.results.clear();
        rolling.dialogs.clear();
        for (int i = 0; i < c.count; ++i) {
            rolling.quros.push_back(100 + i);
            rolling.results.push_back({ 100 + i, 511, 10, 0 });
        }
        rolling.lane = c.lane;
        TestMap* map = makeMap();
        const auto heard = drawAndListen(map, 220);
        ASSERT_EQ(frameOf(heard, "se 58"), 0) << "the start sound comes with the answer";
        const int cutIn = frameOf(heard, "se 60");
        ASSERT_GT(cutIn, 0);
        EXPECT_GT(frameOf(heard, "se 59"), cutIn) << "the return comes after the cut-in";
        // The pick-up starts two sections after the cut-in; the hits keep their spacing.
        std::vector<int> hitFrames;
        for (const auto& [sound, frame] : heard)
            if (sound == "se 61" || sound == "se 62")
                hitFrames.push_back(frame);
        // Must be fatal, because the loop below indexes hitFrames by the expected count.
        ASSERT_EQ(hitFrames.size(), c.hits.size());
        std::vector<std::pair<std::string, int>> expected = c.hits;
        // The table is in lane order but sounds are heard in time order. The three-character case
        // 124, 163, 41 becomes 41, 124, 163.
        std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        for (size_t i = 0; i < expected.size(); ++i) {
            // The pick-up's own start frame is not known here, so only distances from the first
            // hit are compared: 0, 83 and 122 for three characters, 0 and 34 for two.
            EXPECT_EQ(hitFrames[i] - hitFrames[0], expected[i].second - expected[0].second) << i;
            // The count of earlier expected hits with the same sound gives nth, so the third "se
            // 61" is looked up with nth 2, while a "se 62" after one "se 61" uses nth 0.
            EXPECT_EQ(frameOf(heard, expected[i].first,
                          static_cast<int>(std::count_if(expected.begin(), expected.begin() + static_cast<long>(i),
                              [&](const auto& e) { return e.first == expected[i].first; }))),
                hitFrames[i]);
        }
        // Leaves time after the listened frames for the result dialogs to come and go before the
        // end state is checked.
        runFor(1.0f);
        EXPECT_EQ(rolling.dialogs,
            std::vector<int>(c.count == 1 ? std::vector<int> { 0 }
                    : c.count == 2        ? std::vector<int> { 0, 1 }
                                          : std::vector<int> { 0, 1, 2 }));
        EXPECT_TRUE(map->isActive());
        EXPECT_FALSE(map->giftBadgeLocked);
        EXPECT_TRUE(map->shopDialogEnabled);
        EXPECT_EQ(map->rollingAnimePlayer, nullptr);
        map->removeFromParent();
    }
}

TEST_F(RollingDrawTest, ATouchSpeedsUpEveryLaterSection)
{
    rolling.quros = { 1, 2 };
    rolling.results = { { 1, 511, 1, 0 }, { 2, 901, 1, 0 } };
    TestMap* map = makeMap();
    map->setActive(true);
    map->rollingAnimation();
    rolling.pending();
    ASSERT_NE(map->rollingAnimePlayer, nullptr);
    EXPECT_FLOAT_EQ(map->rollingAnimePlayer->getStep(), 1.0f);
    map->onTouchBegan(nullptr, nullptr);
    EXPECT_FLOAT_EQ(map->rollingAnimePlayer->getStep(), 5.0f);
    runFor(0.1f);
    // The player is read from the map again, since the section may have changed during the run.
    ASSERT_NE(map->rollingAnimePlayer, nullptr);
    EXPECT_FLOAT_EQ(map->rollingAnimePlayer->getStep(), 5.0f) << "later sections keep the speed";
}

TEST_F(RollingDrawTest, AnAnswerThatDoesNotFitEndsTheDraw)
{
    struct Case {
        int quros;
        int results;
    };
    // Three ways not to fit: fewer results than characters, matching counts above the three lanes,
    // and nothing at all.
    for (const Case& c : { Case { 2, 1 }, Case { 4, 4 }, Case { 0, 0 } }) {
        SCOPED_TRACE(std::to_string(c.quros) + " " + std::to_string(c.results));
        rolling.quros.assign(static_cast<size_t>(c.quros), 7);
        rolling.results.assign(static_cast<size_t>(c.results), { 7, 511, 1, 0 });
        rolling.dialogs.clear();
        TestMap* map = makeMap();
        map->setActive(true);
        map->rollingAnimation();
        rolling.pending();
        runFor(0.5f);
        EXPECT_TRUE(rolling.dialogs.empty());
        EXPECT_TRUE(map->isActive());
        EXPECT_FALSE(map->giftBadgeLocked);
        map->removeFromParent();
    }
}

TEST_F(RollingDrawTest, ButtonNeedsServerTimeAndCharacters)
{
    TestMap* map = makeMap();
    rolling.quros = {};
    EXPECT_EQ(map->createRollingButton(), nullptr);
    EXPECT_EQ(rolling.scoreUpCleared, 1) << "the bonus runs out on every call";
    rolling.quros = { 1, 2 };
    EXPECT_EQ(map->getRollingButtonName(), "button_rolling_2");
    // Two characters are still selected, so the missing time alone must suppress the button.
    clock.hasTime = false;
    EXPECT_EQ(map->createRollingButton(), nullptr);
    EXPECT_EQ(rolling.scoreUpCleared, 2);
}

TEST_F(RollingDrawTest, FooterCharactersStandForTheSelectionAndHideDuringTheDraw)
{
    // Set before makeMap, because the footer characters are already expected once the map is made.
    rolling.quros = { 11, 12 };
    TestMap* map = makeMap();
    ASSERT_EQ(map->footerQuros.size(), 2u);
    for (Quro* quro : map->footerQuros)
        EXPECT_TRUE(quro->isVisible());
    map->setFooterQurosVisible(false);
    for (Quro* quro : map->footerQuros)
        EXPECT_FALSE(quro->isVisible());
    // Called without a draw having been started, so it must restore the footer by itself.
    map->endRollingDraw();
    for (Quro* quro : map->footerQuros)
        EXPECT_TRUE(quro->isVisible()) << "the draw's end shows them again";
}

} // namespace
} // namespace maptest

namespace maptest {
namespace {

// Built on MapTest, so the clock that RollingDrawTest keeps as a member is a local here, and
// nobody has to deliver the answer by hand.
TEST_F(MapTest, StandInDrawEndsWithTheMapActive)
{
    uitest::FixedClock clock(1000);
    enterScene();
    TestMap* map = makeMap();
    map->setActive(true);
    map->rollingAnimation();
    EXPECT_FALSE(map->isActive());
    runFor(0.2f);
    EXPECT_TRUE(map->isActive());
    EXPECT_FALSE(map->giftBadgeLocked);
}

} // namespace
} // namespace maptest

// Great-flag mode: the stage buttons of a map turn one after another, each with its sound, the
// change ends when the last button's animation ends, and the opening's check switches only the
// first qualifying map with an animation while tutorial 301 is still to be played.
#include "tests/game/map/MapTestSupport.h"

#include "anim/Player.h"
#include "game/api/EventInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/map/MapChainRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FixedDialogs.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

namespace maptest {
namespace {

class GreatFlagMap : public TestMap {
public:
    static GreatFlagMap* create(const std::string& menuKey)
    {
        auto* map = new GreatFlagMap();
        map->menuKey = menuKey;
        if (!map->initWithCode(CREATE_DEFAULT)) {
            delete map;
            return nullptr;
        }
        map->autorelease();
        return map;
    }
    bool isAreaFullyCleared(int mapId) override { return std::count(full.begin(), full.end(), mapId) != 0; }
    void playGreatFlagTutorial(const Continuation& onDone) override
    {
        ++tutorials;
        MapBaseWnd::playGreatFlagTutorial(onDone);
    }
    std::vector<int> full;
    int tutorials = 0;
};

class GreatFlagTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        enterScene();
    }
    // Stages first..first+count-1 on the map, each with a button.
    void addMap(GreatFlagMap* map, int mapId, int first, int count)
    {
        for (int i = 0; i < count; ++i) {
            StageMast row;
            row.stageId = first + i;
            row.mapId = mapId;
            playModes.stageRows.push_back(row);
            map->addChild(map->makeStageButton(first + i, false));
        }
    }
    int turnSounds() const { return static_cast<int>(std::count(sounds.calls.begin(), sounds.calls.end(), "se 134")); }
};

TEST_F(GreatFlagTest, ButtonsTurnStepFramesApartAndTheLastEndsTheChange)
{
    GreatFlagMap* map = GreatFlagMap::create(menuKey);
    root->addChild(map);
    addMap(map, 3, 31, 10);
    int runs = 0;
    sounds.calls.clear();
    map->playStageButtonGreatFlagMode(
        3, [&runs] { ++runs; }, 5);
    // A hair over one frame per step, so float sums do not slip a delay into the next frame.
    const float frame = CommonUtil::framesToSeconds(1) * 1.001f;
    std::vector<int> startFrames;
    int heard = turnSounds();
    if (heard > 0)
        startFrames.push_back(0);
    for (int f = 1; f <= 60; ++f) {
        runFor(frame, frame);
        const int now = turnSounds();
        for (int k = heard; k < now; ++k)
            startFrames.push_back(f);
        heard = now;
    }
    // The first turns at once; a delayed call fires on the tick after its time, so the others
    // come one frame late but still five frames apart.
    ASSERT_EQ(startFrames.size(), 10u);
    EXPECT_EQ(startFrames[0], 0);
    EXPECT_LE(startFrames[1] - 5, 1);
    for (size_t i = 2; i < startFrames.size(); ++i)
        EXPECT_EQ(startFrames[i] - startFrames[i - 1], 5) << i;
    runFor(2.0f);
    EXPECT_EQ(runs, 1);

    // A map without stages ends the change at once instead of never.
    int emptyRuns = 0;
    map->playStageButtonGreatFlagMode(
        99, [&emptyRuns] { ++emptyRuns; }, 5);
    EXPECT_EQ(emptyRuns, 1);
}

TEST_F(GreatFlagTest, OpeningSwitchesTheFirstQualifyingMapWhileTutorial301IsDue)
{
    struct Case {
        bool hasRow;
        bool cleared;
        std::vector<int> full;
        int sounds;
        int tutorials;
    };
    const Case cases[] = {
        { true, false, { 2, 3 }, 4, 1 },
        { true, true, { 2, 3 }, 0, 0 },
        { false, false, { 2, 3 }, 0, 0 },
        { true, false, {}, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hasRow) + std::to_string(c.cleared) + " " + std::to_string(c.full.size()));
        struct Rows : uitest::TutorialRunning {
            bool findTutorial(int id, uirole::TutorialStep&) const override { return hasRow && id == 301; }
            bool hasRow = false;
        } rows;
        rows.hasRow = c.hasRow;
        freshState();
        if (c.cleared)
            TutorialInfo::getInstance()->addCleared(301);
        playModes.stageRows.clear();
        GreatFlagMap* map = GreatFlagMap::create(menuKey);
        root->addChild(map);
        map->areaMapIds = { 1, 2, 3 };
        map->full = c.full;
        addMap(map, 2, 21, 4);
        addMap(map, 3, 31, 6);
        sounds.calls.clear();
        int runs = 0;
        map->checkAndChangeGreatFlagMode([&runs] { ++runs; });
        runFor(3.0f);
        // The notice waits for its OK button.
        for (engine::Node* child : map->getChildren())
            if (auto* notice = dynamic_cast<GreatFlagDialog*>(child))
                notice->close(RESULT_OK);
        runFor(1.0f);
        EXPECT_EQ(turnSounds(), c.sounds) << "only the first map's buttons turn with a sound";
        EXPECT_EQ(map->tutorials, c.tutorials);
        if (c.sounds == 0) {
            EXPECT_EQ(runs, 1);
        }
        EXPECT_TRUE(map->menuPlayer->isVisible());
        map->removeFromParent();
    }
}

// Rainbow presentation: the uncleared rainbow stages with a button turn together, 70 frames for
// the effect and 100 for the button after the call; the callback runs once, when the effect of
// the smallest id ends; a map without such stages calls back at once.
TEST_F(GreatFlagTest, RainbowStagesTurnTogetherAndTheSmallestIdEndsIt)
{
    GreatFlagMap* map = GreatFlagMap::create(menuKey);
    root->addChild(map);
    addMap(map, 1, 11, 4);
    EventInfo* events = EventInfo::getInstance();
    ASSERT_NE(events, nullptr);

    int runs = 0;
    map->playStageButtonRainbowFlagMode([&runs] { ++runs; });
    EXPECT_EQ(runs, 1) << "no rainbow stages";

    events->addRainbowChallengeStageInfo(14, false);
    events->addRainbowChallengeStageInfo(12, false);
    events->addRainbowChallengeStageInfo(13, true); // cleared: stays
    events->addRainbowChallengeStageInfo(99, false); // no button here
    runs = 0;
    map->playStageButtonRainbowFlagMode([&runs] { ++runs; });
    const auto effects = [map] {
        int count = 0;
        for (engine::Node* child : map->getChildren())
            if (auto* effect = dynamic_cast<anim::Player*>(child))
                count += effect->getPlayAnimeKey() == "anm_stage_rainbow/stage_rainbow" ? 1 : 0;
        return count;
    };
    bool allScreen = false;
    for (engine::Node* child : map->getChildren())
        if (auto* effect = dynamic_cast<anim::Player*>(child))
            allScreen = allScreen || effect->getPlayAnimeKey() == "anm_rainbow_all/rainbow_all";
    EXPECT_TRUE(allScreen);
    // Frame by frame: when the effects show, when the callback runs, when each button turns.
    const float frame = CommonUtil::framesToSeconds(1) * 1.001f;
    int effectsAt = -1;
    int mostEffects = 0;
    int doneAt = -1;
    std::map<int, int> turnedAt;
    for (int f = 1; f <= 130; ++f) {
        runFor(frame, frame);
        const int shown = effects();
        mostEffects = std::max(mostEffects, shown);
        if (shown > 0 && effectsAt < 0)
            effectsAt = f;
        if (runs > 0 && doneAt < 0)
            doneAt = f;
        for (int stageId : { 12, 13, 14 })
            if (map->stageButtonPlayers[stageId]->getPlayAnimeKey() == "ma_stage_change_2/change_r"
                && turnedAt.count(stageId) == 0)
                turnedAt[stageId] = f;
    }
    // A delayed call fires on the tick after its time.
    EXPECT_LE(std::abs(effectsAt - MapBaseWnd::kRainbowEffectDelayFrames), 1);
    EXPECT_EQ(mostEffects, 2) << "one effect per uncleared stage with a button, all at once";
    EXPECT_GT(doneAt, effectsAt) << "the callback waits for the effect's end";
    EXPECT_EQ(effects(), 0) << "effects remove themselves";
    EXPECT_EQ(turnedAt.count(13), 0u) << "a cleared stage keeps its page";
    for (int stageId : { 12, 14 })
        EXPECT_LE(std::abs(turnedAt[stageId] - MapBaseWnd::kRainbowTurnDelayFrames), 1) << stageId;
    runFor(1.0f);
    EXPECT_EQ(runs, 1);
    for (int stageId : { 12, 14 })
        EXPECT_NE(map->stageButtonPlayers[stageId]->getPlayAnimeKey(), "ma_stage_change_2/change_r")
            << "back to an idle page";
}

} // namespace
} // namespace maptest

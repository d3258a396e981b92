// The talk balloons on the real map, by touch: a fixture tutorial whose talk step types its
// balloons letter by letter, completes a balloon on a tap and moves on at the next, keeps or
// reopens the balloon by placement, waits (boundedly) for the board before a board step, shows
// its skip buttons by the skip rules, and ends the tutorial by its result; a picture per screen.
#include "anim/Player.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCUserDefault.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/TutorialInfo.h"
#include "game/features/tutorial/TutorialTalkDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/master/TutorialMast.h"
#include "game/master/TutorialTextMast.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Text {
    int id, seq;
    const char* text;
    int animeType, type;
};

class TalkBalloonWalk : public featureroad::FeatureWalkTest {
protected:
    TalkBalloonWalk()
        : FeatureWalkTest("tutorial")
    {
    }
    void TearDown() override
    {
        for (engine::EventListenerCustom* listener : listeners)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        FeatureWalkTest::TearDown();
    }

    // The map with a fixture tutorial: 9001 talks (three balloons, the last after a board step's
    // wait) then hands over to 9002, a board step; 401 talks once and cannot be skipped.
    MapWndNormal* mapWithTutorials()
    {
        launch();
        MapWndNormal* map = walkToMap();
        if (map == nullptr)
            return nullptr;
        TutorialInfo* tutorials = TutorialInfo::getInstance();
        for (const auto& [id, type, trigger, next] :
            { std::tuple { 9001, 201, 3, 9002 }, { 9002, 2, 0, 0 }, { 401, 201, 3, 0 }, { 9101, 201, 3, 0 } }) {
            auto* row = new TutorialMast();
            row->setData(id, type, trigger, 999, next);
            tutorials->tutorialMastMap.add(row);
        }
        const Text texts[] = {
            { 9001, 0, "Hello there", 0, 0 },
            { 9001, 1, "Same balloon", 0, 2 },
            { 9001, 2, "Now the board", 1, 1 },
            { 401, 0, "Welcome", 0, 0 },
            { 9101, 0, "", 0, 0 },
        };
        for (const Text& t : texts) {
            auto* row = new TutorialTextMast();
            row->tutorialId = t.id;
            row->seq = t.seq;
            row->text = t.text;
            row->animeType = t.animeType;
            row->type = t.type;
            tutorials->tutorialTextMastMap.add(row);
        }
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        for (const char* name : { "event_PlayTutorial", "event_TutorialEnd", "event_TutorialCompleted" })
            listeners.push_back(
                events->addCustomEventListener(name, [this, name](engine::EventCustom*) { posted.push_back(name); }));
        return map;
    }
    TutorialQurogamiDialog* talk() const { return find<TutorialQurogamiDialog>(); }
    bool talkActive() const { return talk() != nullptr && talk()->isActive(); }
    void tapScreen() { tapAt(W / 2.0f, H / 3.0f); }
    int count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& p : posted)
            n += p == name ? 1 : 0;
        return n;
    }

    std::vector<engine::EventListenerCustom*> listeners;
    std::vector<std::string> posted;
};

TEST_F(TalkBalloonWalk, BalloonsTypeCompleteOnATapAndLeadToTheBoardStep)
{
    if (!hasContent())
        GTEST_SKIP() << "the built content is missing";
    MapWndNormal* map = mapWithTutorials();
    ASSERT_NE(map, nullptr);
    map->startTutorial(9001);
    ASSERT_TRUE(runUntil([this] { return talk() != nullptr; }, 60));
    EXPECT_FALSE(talk()->isActive()) << "the balloon opens 13 frames later";
    ASSERT_TRUE(runUntil([this] { return talkActive(); }, 120));
    EXPECT_EQ(talk()->getShownLetters(), 0);
    ASSERT_FALSE(talk()->getLines().empty());
    frames.steps(20);
    const int typed = talk()->getShownLetters();
    EXPECT_GT(typed, 0);
    EXPECT_LT(typed, talk()->getLetterCount()) << "one letter per 0.1 s";
    shot("talk_typing");

    tapScreen();
    EXPECT_EQ(talk()->getShownLetters(), talk()->getLetterCount()) << "a tap completes the balloon";
    EXPECT_EQ(talk()->getBalloonNumber(), 0);
    shot("talk_complete");

    // Same placement: the text changes without the balloon closing.
    tapScreen();
    EXPECT_EQ(talk()->getBalloonNumber(), 1);
    EXPECT_TRUE(talkActive());
    EXPECT_EQ(count("event_PlayTutorial"), 1);

    // Next, a balloon of type 1 before a board step: it waits for the board's pop-up, which the
    // map never posts, then opens anyway.
    tapScreen();
    tapScreen();
    EXPECT_EQ(talk()->getBalloonNumber(), 2);
    EXPECT_FALSE(talk()->isActive());
    frames.steps(60);
    EXPECT_FALSE(talk()->isActive()) << "still waiting for the board";
    ASSERT_TRUE(runUntil([this] { return talkActive(); }, TutorialQurogamiDialog::kBoardPopupWaitFrames + 60));
    EXPECT_EQ(count("event_PlayTutorial"), 2);
    shot("talk_after_wait");

    tapScreen();
    tapScreen();
    ASSERT_TRUE(runUntil([this] { return talk() == nullptr; }, 120));
    EXPECT_TRUE(uirole::tutorials().isCurrentStep(9002)) << "closed with 0: the chain moves on";
    EXPECT_EQ(count("event_TutorialEnd"), 0);
}

TEST_F(TalkBalloonWalk, SkipButtonsFollowTheRulesAndEndTheTutorial)
{
    if (!hasContent())
        GTEST_SKIP() << "the built content is missing";
    MapWndNormal* map = mapWithTutorials();
    ASSERT_NE(map, nullptr);

    // 401 cannot be skipped: neither button shows.
    map->startTutorial(401);
    ASSERT_TRUE(runUntil([this] { return talkActive(); }, 120));
    EXPECT_EQ(findPart("button_common_skip_1"), nullptr);
    EXPECT_EQ(findPart("button_common_skip_all_1"), nullptr);
    tapScreen();
    tapScreen();
    ASSERT_TRUE(runUntil([this] { return talk() == nullptr; }, 120));
    posted.clear();

    // 9001: both show; skip-all asks first, and cancelling returns to the balloon.
    map->startTutorial(9001);
    ASSERT_TRUE(runUntil([this] { return talkActive(); }, 120));
    ASSERT_NE(findPart("button_common_skip_all_1"), nullptr);
    ASSERT_TRUE(tapPart("button_common_skip_all_1"));
    ASSERT_NE(find<TutorialSkipAllDialog>(), nullptr);
    shot("talk_skip_all");
    ASSERT_TRUE(tapPart("button_common_cancel_1"));
    ASSERT_TRUE(runUntil([this] { return find<TutorialSkipAllDialog>() == nullptr && talkActive(); }, 120));
    EXPECT_FALSE(isTutorialSkipAll());

    ASSERT_TRUE(tapPart("button_common_skip_all_1"));
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return talk() == nullptr; }, 180));
    EXPECT_TRUE(isTutorialSkipAll());
    EXPECT_FALSE(uirole::tutorials().isPlaying());
    EXPECT_EQ(count("event_TutorialEnd"), 1);
    EXPECT_EQ(count("event_TutorialCompleted"), 1);
    EXPECT_TRUE(TutorialInfo::getInstance()->isCleared(9001));

    // With the flag on (9001 is not one it skips) only the plain skip shows; it ends the tutorial.
    map->startTutorial(9001);
    ASSERT_TRUE(runUntil([this] { return talkActive(); }, 120));
    EXPECT_EQ(findPart("button_common_skip_all_1"), nullptr);
    ASSERT_TRUE(tapPart("button_common_skip_1"));
    ASSERT_TRUE(runUntil([this] { return talk() == nullptr; }, 180));
    EXPECT_FALSE(uirole::tutorials().isPlaying());
    EXPECT_EQ(count("event_TutorialEnd"), 2);
}

TEST_F(TalkBalloonWalk, AnEmptyBalloonMovesOnByItself)
{
    if (!hasContent())
        GTEST_SKIP() << "the built content is missing";
    MapWndNormal* map = mapWithTutorials();
    ASSERT_NE(map, nullptr);
    map->startTutorial(9101);
    ASSERT_TRUE(runUntil([this] { return talkActive(); }, 120));
    EXPECT_TRUE(talk()->getLines().empty());
    ASSERT_TRUE(runUntil([this] { return talk() == nullptr; }, 120)) << "no text: closed after 0.25 s";
    EXPECT_EQ(count("event_TutorialCompleted"), 1);
}

} // namespace

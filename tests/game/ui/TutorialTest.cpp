// Tutorial steps on a window: skip-all starts, board, talk, review and button steps, and the
// steps that cannot be played (no talk dialog, no button) passing instead of locking the window.
#include "game/ui/BaseWnd.h"

#include "game/ui/UiFrameRoles.h"
#include "tests/game/ui/UiTestSupport.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCClippingNode.h"
#include "game/ui/BaseDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Stands in for the tutorial service. Calls that change the tutorial go into log in order, lookups
// are answered from the maps, and the switches decide whether dialogs can be made, so a test can
// compare the log with the exact sequence it expects.
class Steps final : public uirole::Tutorials {
public:
    bool findTutorial(int id, uirole::TutorialStep& out) const override
    {
        auto it = rows.find(id);
        if (it == rows.end())
            return false;
        out = it->second;
        return true;
    }
    void startTutorial(int id) override { log.push_back("start " + std::to_string(id)); }
    bool isSkippedTutorial(int) const override { return skipAll; }
    void endTutorial(bool postEvent) override { log.push_back(postEvent ? "end+event" : "end"); }
    void nextStep() override { log.push_back("next"); }
    bool isPlaying() const override { return false; }
    bool getCurrentStep(uirole::TutorialStep&) const override { return false; }
    void sendTutorialLog(int id) override { log.push_back("log " + std::to_string(id)); }
    void setSkipAll(bool on) override { log.push_back(on ? "skipAll" : "noSkipAll"); }
    // Each call replaces talk, with null when makeTalk is off. The pointer holds no reference, so
    // use it only while that dialog is open.
    BaseDialog* createTalkDialog(int, const std::function<void()>&) override
    {
        talk = makeTalk ? uitest::TestDialog::create(key) : nullptr;
        return talk;
    }
    // Calls done before returning, so the step after a review starts inside the same call and no
    // frames are needed.
    void openReviewGuide(const std::function<void()>& done) override
    {
        log.push_back("review");
        done();
    }
    bool findTutorialText(int id, int seq, uirole::TutorialText& out) const override
    {
        auto it = texts.find({ id, seq });
        if (it == texts.end())
            return false;
        out = it->second;
        return true;
    }
    // The request is logged even when no dialog is made, which lets a test tell a step that was
    // tried and passed from one that was never reached.
    BaseDialog* createNameEntryDialog() override
    {
        log.push_back("name");
        return makeNameDialogs ? uitest::TestDialog::create(key) : nullptr;
    }
    BaseDialog* createIconInitialDialog() override
    {
        log.push_back("icon");
        return makeNameDialogs ? uitest::TestDialog::create(key) : nullptr;
    }
    void showFriendInvitedMe(BaseWnd*, const std::function<void()>& done) override
    {
        log.push_back("invited");
        done();
    }
    std::map<int, uirole::TutorialStep> rows;
    std::map<std::pair<int, int>, uirole::TutorialText> texts;
    bool makeNameDialogs = true;
    std::vector<std::string> log;
    bool skipAll = false;
    bool makeTalk = true;
    // The project key for the dialogs made here. It has to name registered data before a step
    // opens one.
    std::string key;
    BaseDialog* talk = nullptr;
};

class TutorialTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this function by itself, and the
        // code below needs what the base prepares.
        if (IsSkipped() || HasFatalFailure())
            return;
        steps.key = addProject("ui_test_window", {});
        enterScene();
        wnd = BaseWnd::create();
        wnd->initPlayerWithLayout(steps.key, "anm_window", "window");
        root->addChild(wnd);
        stepFrames(6);
        // A disabled dispatcher delivers nothing, and the tests drive the steps through post().
        director->getEventDispatcher()->setEnabled(true);
        // The service is registered as a pointer to a member of this fixture, so TearDown has to
        // withdraw it before the fixture is destroyed.
        uirole::setTutorials(&steps);
        // id -> type, next; 5 has no row
        steps.rows = { { 1, { 1, 1, 2 } }, { 2, { 2, 201, 3 } }, { 3, { 3, 901, 4 } }, { 4, { 4, 1001, 5 } },
            { 10301, { 10301, 201, 0 } }, { 7, { 7, 301, 0 } } };
    }
    void TearDown() override
    {
        uirole::setTutorials(nullptr);
        WindowTest::TearDown();
    }
    void post(const char* event) { director->getEventDispatcher()->dispatchCustomEvent(event); }
    Steps steps;
    BaseWnd* wnd = nullptr;
};

TEST_F(TutorialTest, SkipAllStarts)
{
    int ends = 0, badges = 0;
    auto* endListener = director->getEventDispatcher()->addCustomEventListener(
        "event_TutorialEnd", [&](engine::EventCustom*) { ++ends; });
    auto* badgeListener = director->getEventDispatcher()->addCustomEventListener(
        "event_UpdateBadgeCount", [&](engine::EventCustom*) { ++badges; });
    steps.skipAll = true;
    // The window starts inactive so that finding it active afterwards proves that the skip gave it
    // back.
    wnd->setActive(false);
    // With skip-all on, 10301 also sends log 10303, updates the badges once and ends without the
    // event. The ordinary tutorial 1 below ends with it and sends no log.
    wnd->startTutorial(10301);
    EXPECT_EQ(steps.log, (std::vector<std::string> { "start 10301", "log 10303", "end" }));
    EXPECT_EQ(badges, 1);
    EXPECT_TRUE(wnd->isActive());
    steps.log.clear();
    wnd->startTutorial(1);
    EXPECT_EQ(steps.log, (std::vector<std::string> { "start 1", "end+event" }));
    // The listeners capture local counters by reference, so they must be gone before this function
    // returns.
    director->getEventDispatcher()->removeEventListener(endListener);
    director->getEventDispatcher()->removeEventListener(badgeListener);
    (void)ends;
}

// The rows give the path: 1 is a board step (type 1), 2 a talk (201), 3 a review (901) and 4 a
// button step (1001). Step 4 leads to 5, which has no row, and the chain stops there. Each of the
// four finished steps logs one "next".
TEST_F(TutorialTest, ChainRunsBoardTalkReviewAndAButtonStepWithoutItsButton)
{
    wnd->startTutorial(1);
    EXPECT_EQ(steps.log, (std::vector<std::string> { "start 1" }));
    post("event_TapEnd"); // the board step ends; the talk opens
    ASSERT_NE(steps.talk, nullptr);
    // The window is inactive while the talk is open, and becomes active again once the chain has
    // run out.
    EXPECT_FALSE(wnd->isActive());
    stepFrames(6);
    steps.talk->closeIfActive(RESULT_OK);
    stepFrames(6);
    // Talk done -> review -> the button step finds no button on this window and passes.
    EXPECT_EQ(steps.log, (std::vector<std::string> { "start 1", "next", "next", "review", "next", "next" }));
    EXPECT_TRUE(wnd->isActive());
    post("event_TapEnd"); // the board step's listener is gone
    // A listener left over from the board step would have logged a seventh entry.
    EXPECT_EQ(steps.log.size(), 6u);
}

TEST_F(TutorialTest, TalkResultsSkipOrSkipAll)
{
    struct Case {
        EResultCode result;
        std::vector<std::string> log;
    };
    // Skipping one tutorial just ends it with the event; skipping all records the choice first and
    // then ends the same way. playTutorial is called directly, so no "start" entry comes before
    // them.
    for (const Case& c : { Case { RESULT_SKIP_TUTORIAL, { "end+event" } },
             Case { RESULT_SKIP_ALL_TUTORIALS, { "skipAll", "end+event" } } }) {
        steps.log.clear();
        wnd->playTutorial(2);
        ASSERT_NE(steps.talk, nullptr);
        stepFrames(6);
        steps.talk->closeIfActive(c.result);
        stepFrames(6);
        EXPECT_EQ(steps.log, c.log);
        EXPECT_TRUE(wnd->isActive());
    }
    // A talk that cannot be made gives the window back and passes the step.
    steps.makeTalk = false;
    steps.log.clear();
    steps.rows[3] = { 3, 0, 0 }; // stop the chain after the talk
    wnd->playTutorial(2);
    EXPECT_TRUE(wnd->isActive());
    // The single "next" belongs to the talk that could not be made; the rewritten step 3 has type
    // 0 and adds nothing.
    EXPECT_EQ(steps.log, (std::vector<std::string> { "next" }));
}

TEST_F(TutorialTest, DragStepWaitsForTheTutorialEndAndUnknownStepsPlayNothing)
{
    // Step 7 has type 301. The end event finishes its wait without a call to nextStep, which is
    // why the log stays empty.
    wnd->playTutorial(7);
    post("event_TutorialEnd");
    post("event_TutorialEnd"); // the listener went with the first
    EXPECT_TRUE(steps.log.empty());
    // Neither 0 nor 5 has a row, so findTutorial returns false and nothing starts.
    wnd->playTutorial(0);
    wnd->playTutorial(5);
    EXPECT_TRUE(steps.log.empty());
}

// The tutorial's art: the focus with its veil parts, the hands and the guide's poses.
const char* kInfo = R"({"cellMaps": [
    {"name": "ui_common_black", "image": "black.png", "shape": {"width": 4, "height": 4, "color": [0, 0, 0, 255]},
     "cells": [{"name": "ui_common_black", "w": 4, "h": 4}]},
    {"name": "ui_info_img", "image": "mask.png", "shape": {"width": 8, "height": 8, "color": [255, 255, 255, 255]},
     "cells": [{"name": "ui_info_focus_mask", "w": 8, "h": 8}]}],
  "packs": [
    {"name": "anm_info_focus", "parts": [{"name": "root"}, {"name": "ui_info_focus"}],
     "animations": [{"name": "info_focus", "frames": 4}]},
    {"name": "anm_info_tap", "parts": [{"name": "root"}],
     "animations": [{"name": "info_tap_appear", "frames": 3}, {"name": "info_tap_wait", "frames": 3},
       {"name": "info_tap_appear_r", "frames": 3}, {"name": "info_tap_wait_r", "frames": 3},
       {"name": "info_hold_appear", "frames": 3}, {"name": "info_hold_wait", "frames": 3}]},
    {"name": "anm_qurogami_info", "parts": [{"name": "root"}],
     "animations": [{"name": "wait_mini_3", "frames": 4}, {"name": "wait_mini_5", "frames": 4},
       {"name": "wait_normal", "frames": 4}, {"name": "change_3to0", "frames": 6}, {"name": "change_0to5", "frames": 3},
       {"name": "change_scaleup", "frames": 3}, {"name": "change_scaledown", "frames": 3}]},
    {"name": "anm_qurogami_fade", "parts": [{"name": "root"}],
     "animations": [{"name": "qurogami_fade_big", "frames": 8,
       "labels": [["open", 0], ["opened", 2], ["close", 4], ["closed", 6]]}]}]})";

// A window that points its steps at its own button part and puts board steps at a fixed point.
class GuidedWnd : public BaseWnd {
public:
    static GuidedWnd* create()
    {
        auto* wnd = new GuidedWnd();
        if (!wnd->init()) {
            delete wnd;
            return nullptr;
        }
        wnd->autorelease();
        return wnd;
    }
    // Besides the part, the size index goes back through the reference; it selects the scale of
    // the hole in the veil. Before the player exists there is no part, and null is returned.
    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override
    {
        sizeIndex = focusSize;
        return player != nullptr ? player->getPart(type == kNextButtonStep ? "button_next" : "button_ok") : nullptr;
    }
    void setUpMatrixGuide(int, engine::Vec2& outPosition, engine::Vec2& outFocusScale, int) override
    {
        outPosition = engine::Vec2(100, 50);
        outFocusScale = engine::Vec2(3, 2);
    }
    // As the stage dialog does for its item lesson: the next step played here, on the window.
    void finishTutorialStep(int type) override
    {
        finished.push_back(type);
        // The exchange clears nextStep before the next guide starts, so the end of that second
        // step does not start a third.
        if (const int next = std::exchange(nextStep, 0); next != 0)
            playButtonGuide(next);
    }
    static constexpr int kNextButtonStep = 1003;
    int nextStep = 0;
    // Looked up by child name on each call, so the result is null as soon as the guide has been
    // removed; the cast passes null through.
    anim::Player* guide() { return dynamic_cast<anim::Player*>(getChildByName("nameQurogamiPlayer")); }
    anim::Player* focus() { return dynamic_cast<anim::Player*>(getChildByName("nameFocusPlayer")); }
    int focusSize = 1;
    std::vector<int> finished;
};

class TutorialArtTest : public TutorialTest {
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("ui_info", kInfo)), "ui_info");
        testsupport::UiWindowLayout layout;
        // The two buttons stand at clearly different places, so a veil laid over the wrong one is
        // noticed by its position.
        layout.buttons = { { "button_ok", 100, -50 }, { "button_next", -120, 80 } };
        const std::string key = addProject("ui_guided", layout);
        guided = GuidedWnd::create();
        guided->initPlayerWithLayout(key, "anm_window", "window");
        root->addChild(guided);
        stepFrames(6);
    }
    // The hands in the focus, by their animation.
    std::vector<std::string> hands()
    {
        std::vector<std::string> keys;
        if (anim::Player* focus = guided->focus())
            for (engine::Node* child : focus->getChildren())
                if (auto* hand = dynamic_cast<anim::Player*>(child))
                    keys.push_back(hand->getPlayAnimeKey());
        return keys;
    }
    GuidedWnd* guided = nullptr;
};

TEST_F(TutorialArtTest, ButtonStepVeilsAllButItsButtonUntilTapped)
{
    struct Case {
        int type;
        int sizeIndex;
        engine::Vec2 hole;
        const char* hand;
    };
    // Size 0 gives a hole of 2.0 by 1.1, 1 gives 1.5 by 1.0 and 2 gives 1.0 by 1.0. An index
    // outside these, here 7, scales the hole to zero. The step type chooses the hand: 2009 and
    // 4631 use the "_r" animation, 1001 and 1002 the plain one.
    const Case cases[] = {
        { 1001, 0, { 2.0f, 1.1f }, "anm_info_tap/info_tap_appear" },
        { 2009, 1, { 1.5f, 1.0f }, "anm_info_tap/info_tap_appear_r" },
        { 4631, 2, { 1.0f, 1.0f }, "anm_info_tap/info_tap_appear_r" },
        { 1002, 7, { 0.0f, 0.0f }, "anm_info_tap/info_tap_appear" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Set before the guide is played, because playing it asks getTutorialFocusPart for the
        // size.
        guided->focusSize = c.sizeIndex;
        guided->finished.clear();
        guided->playButtonGuide(c.type);
        anim::Player* focus = guided->focus();
        ASSERT_NE(focus, nullptr);
        EXPECT_GT(focus->getLocalZOrder(), guided->player->getLocalZOrder()) << "the veil under the picture";
        EXPECT_EQ(focus->getPlayAnimeKey(), "anm_info_focus/info_focus");
        engine::ClippingNode* clip = nullptr;
        // The assignment in the condition overwrites clip for each child, so without the break a
        // later child of another type would set it back to null.
        for (engine::Node* child : focus->getPart("ui_info_focus")->getChildren())
            if ((clip = dynamic_cast<engine::ClippingNode*>(child)) != nullptr)
                break;
        ASSERT_NE(clip, nullptr);
        // Inverted clipping draws the veil everywhere except where the stencil is, and the 0.5
        // threshold lets the mask's alpha shape the hole instead of its whole rectangle.
        EXPECT_TRUE(clip->isInverted());
        EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
        EXPECT_FLOAT_EQ(clip->getStencil()->getScaleX(), c.hole.x);
        EXPECT_FLOAT_EQ(clip->getStencil()->getScaleY(), c.hole.y);
        EXPECT_EQ(hands(), (std::vector<std::string> { c.hand }));
        // The button's tap ends the step and takes the veil away.
        post("event_ButtonTapCallback");
        EXPECT_EQ(guided->focus(), nullptr);
        // finishTutorialStep is given 0 here whichever type was played.
        EXPECT_EQ(guided->finished, (std::vector<int> { 0 }));
    }
}

// A button step whose tap leads to another button step on the same window: the next step lays
// its own veil over its own button, and the first step's tap takes away only the first's veil.
TEST_F(TutorialArtTest, AButtonStepLeadingToAnotherOnTheSameWindowVeilsTheNextButton)
{
    guided->nextStep = GuidedWnd::kNextButtonStep;
    guided->playButtonGuide(1001);
    anim::Player* first = guided->focus();
    ASSERT_NE(first, nullptr);
    // Copied now, because the tap below removes the first veil and its pointer may not be used
    // after that.
    const engine::Vec2 firstAt = first->getPosition();
    // The tap calls finishTutorialStep, which lays the second veil during the same dispatch. Both
    // veils are found under the same child name, so removal has to hit the first one and spare the
    // new one.
    post("event_ButtonTapCallback");
    EXPECT_EQ(guided->finished, (std::vector<int> { 0 }));
    anim::Player* next = guided->focus();
    ASSERT_NE(next, nullptr) << "the next step's veil";
    // The value is overwritten by the call; only the returned button matters here.
    int sizeIndex = 2;
    anim::CustomSprite* nextButton = guided->getTutorialFocusPart(GuidedWnd::kNextButtonStep, sizeIndex);
    ASSERT_NE(nextButton, nullptr);
    // The button's origin is taken to world space and from there to the space the veil is placed
    // in, so the check holds wherever the button sits in the picture.
    EXPECT_EQ(next->getPosition(), guided->toTutorialSpace(nextButton->convertToWorldSpace(engine::Vec2::ZERO)))
        << "over the next button, not at " << firstAt.x << "," << firstAt.y;
    EXPECT_EQ(hands(), (std::vector<std::string> { "anm_info_tap/info_tap_appear" })) << "one hand";
    // The next button's tap ends that step and its veil.
    post("event_ButtonTapCallback");
    // nextStep was used up by the first tap, so the second leaves no veil behind.
    EXPECT_EQ(guided->focus(), nullptr);
    EXPECT_EQ(guided->finished, (std::vector<int> { 0, 0 }));
}

TEST_F(TutorialArtTest, ShownFocusGetsOnlyAHandThatThenLoops)
{
    guided->showFocus(engine::Vec2(10, 20), 0, 1, 1);
    anim::Player* focus = guided->focus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->getPosition(), engine::Vec2(10, 20));
    EXPECT_TRUE(hands().empty());
    // A focus that is already shown is kept: the same player stays and the button step only adds a
    // hand to it.
    guided->playButtonGuide(1001);
    EXPECT_EQ(guided->focus(), focus);
    EXPECT_EQ(hands(), (std::vector<std::string> { "anm_info_tap/info_tap_appear" }));
    // The appearing animation has 3 frames, so after five the hand has gone over to its waiting
    // loop.
    stepFrames(5);
    EXPECT_EQ(hands(), (std::vector<std::string> { "anm_info_tap/info_tap_wait" }));
    EXPECT_TRUE(guided->isFocusShown());
    guided->removeFocus();
    EXPECT_FALSE(guided->isFocusShown());
}

// Builds one balloon of tutorial 2, the id the tests below look up. The type decides where the
// guide stands: 0 is the fixed place, 1 the board point and 2 beside a part, with x and y as an
// offset for the last two.
uirole::TutorialText balloon(int seq, int type, int pose, int x = 0, int y = 0)
{
    uirole::TutorialText text;
    text.tutorialId = 2;
    text.seq = seq;
    text.type = type;
    text.qurogamiType = pose;
    text.qurogamiPositionX = x;
    text.qurogamiPositionY = y;
    text.focusScaleX = 1;
    text.focusScaleY = 1;
    return text;
}

TEST_F(TutorialArtTest, GuideKeepsItsPlaceOrMovesAfterShrinkingToTheLargePose)
{
    steps.texts[{ 2, 0 }] = balloon(0, 0, 3);
    steps.texts[{ 2, 1 }] = balloon(1, 0, 3);
    // Type 1 starts from the point of setUpMatrixGuide, (100, 50), and adds the offset (7, -4),
    // which makes the (107, 46) expected at the end.
    steps.texts[{ 2, 2 }] = balloon(2, 1, 11, 7, -4);
    guided->playQurogamiTutorial(2, 0);
    anim::Player* guide = guided->guide();
    ASSERT_NE(guide, nullptr);
    EXPECT_GT(guide->getLocalZOrder(), guided->player->getLocalZOrder()) << "the guide under the picture";
    EXPECT_EQ(guide->getPosition(), engine::Vec2(0, 183));
    EXPECT_EQ(guide->getPlayAnimeKey(), "anm_qurogami_info/wait_mini_3");

    // Same placement and pose: nothing on screen changes.
    guided->playQurogamiTutorial(2, 1);
    EXPECT_EQ(guided->guide(), guide);
    // Besides keeping the same player, no move may be started for a balloon at the same place.
    EXPECT_EQ(guide->getNumberOfRunningActions(), 0);

    // Pose 3 to the large pose on the board point: shrink, grow, then wait; the move waits for
    // the shrinking (6 frames at 30 per second).
    EventManager::dispatchPlayTutorialEvent(2, 2); // nobody listens outside a talk step
    EXPECT_EQ(guide->getPlayAnimeKey(), "anm_qurogami_info/wait_mini_3");
    guided->playQurogamiTutorial(2, 2);
    EXPECT_EQ(guide->getPlayAnimeKey(), "anm_qurogami_info/change_3to0");
    // The scheduler runs the guide's player and its move together, frame by frame.
    std::vector<std::string> poses { guide->getPlayAnimeKey() };
    // The change takes 6 frames to shrink and 3 to grow, so 24 frames leave ample time for the
    // move and for the waiting pose to begin.
    for (int frame = 1; frame <= 24; ++frame) {
        runFor(1.0f / 30);
        // Frame 3 is halfway through the shrinking, and the guide must still stand at its old
        // place.
        if (frame == 3) {
            EXPECT_EQ(guide->getPosition(), engine::Vec2(0, 183));
        }
        // Only a change of animation is recorded, so the list is the order of the poses, however
        // many frames each one lasts.
        if (poses.back() != guide->getPlayAnimeKey())
            poses.push_back(guide->getPlayAnimeKey());
    }
    EXPECT_EQ(guide->getPosition(), engine::Vec2(107, 46));
    const std::vector<std::string> chain { "anm_qurogami_info/change_3to0", "anm_qurogami_info/change_scaleup",
        "anm_qurogami_info/wait_normal" };
    EXPECT_EQ(poses, chain);

    // Stopping from the large pose fades the guide out before it goes.
    guided->stopQurogamiTutorial();
    // The guide is still there right after the stop. It goes once the fade, 8 frames long, has
    // played.
    EXPECT_EQ(guided->guide(), guide);
    stepFrames(8);
    EXPECT_EQ(guided->guide(), nullptr);
}

TEST_F(TutorialArtTest, PartBalloonsFocusThePartAndStandTheGuideBesideIt)
{
    uirole::TutorialText part = balloon(0, 2, 3, 30, 40);
    part.focusScaleX = 2.5f;
    part.focusScaleY = 0.5f;
    steps.texts[{ 2, 0 }] = part;
    steps.texts[{ 2, 1 }] = balloon(1, 2, 5, 30, 40); // same place, another pose
    guided->playQurogamiTutorial(2, 0);
    anim::Player* focus = guided->focus();
    anim::Player* guide = guided->guide();
    ASSERT_NE(focus, nullptr);
    ASSERT_NE(guide, nullptr);
    // For a part balloon the offset counts from the focus and not from the window, so the
    // difference of the two positions is exactly (30, 40).
    EXPECT_EQ(guide->getPosition() - focus->getPosition(), engine::Vec2(30, 40));
    engine::ClippingNode* clip = nullptr;
    for (engine::Node* child : focus->getPart("ui_info_focus")->getChildren())
        if ((clip = dynamic_cast<engine::ClippingNode*>(child)) != nullptr)
            break;
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->getStencil()->getScaleX(), 2.5f);
    EXPECT_FLOAT_EQ(clip->getStencil()->getScaleY(), 0.5f);

    // The same place keeps the focus and the position; only the pose changes.
    const engine::Vec2 before = guide->getPosition();
    guided->playQurogamiTutorial(2, 1);
    EXPECT_EQ(guided->focus(), focus);
    EXPECT_EQ(guide->getPlayAnimeKey(), "anm_qurogami_info/change_3to0");
    // Half a second is 15 frames, more than the 6 + 3 of the two pose changes, so a move would
    // have shown by now.
    runFor(0.5f);
    EXPECT_EQ(guide->getPosition(), before);
}

TEST_F(TutorialArtTest, TalkBalloonsComeByEventAndTheDojoShowsOnlyItsOwn)
{
    steps.texts[{ 2, 0 }] = balloon(0, 0, 3);
    steps.texts[{ 2, 1 }] = balloon(1, 0, 5);
    // The talk dialog is made from this key, so it has to be the project of the guided window
    // here.
    steps.key = guided->player->getDataKey();
    guided->playTutorial(2);
    ASSERT_NE(guided->guide(), nullptr);
    // While the talk step runs, the window follows this event to the balloon with the given
    // number: pose 5 starts with the change out of pose 3.
    EventManager::dispatchPlayTutorialEvent(2, 1);
    EXPECT_EQ(guided->guide()->getPlayAnimeKey(), "anm_qurogami_info/change_3to0");
    // Closing the talk ends the step; a stopped talk no longer follows the event.
    guided->stopQurogamiTutorial();
    // From a small pose the guide goes at once, without the fade the large pose needs.
    EXPECT_EQ(guided->guide(), nullptr);
    EventManager::dispatchPlayTutorialEvent(2, 0);
    EXPECT_EQ(guided->guide(), nullptr);

    // Only isDojoMode differs from a neutral answer. In that mode the balloon of tutorial 2 is not
    // shown, although its text exists.
    struct DojoFlow final : uirole::AppFlow {
        void goToTitle() override { }
        bool isEventMode() const override { return false; }
        std::string getStorePageUrl() const override { return {}; }
        std::string getNewsPageUrl() const override { return {}; }
        bool isDojoMode() const override { return true; }
    } dojo;
    uirole::setAppFlow(&dojo);
    guided->playQurogamiTutorial(2, 0);
    EXPECT_EQ(guided->guide(), nullptr);
    // The flow is a local object, so the registered pointer must be cleared before the test
    // returns.
    uirole::setAppFlow(nullptr);
}

TEST_F(TutorialArtTest, VeilTalkAndGuideDrawOverTheWindowAndItsDialogsInThatOrder)
{
    // A dialog the window opened before the talk, as the gacha's confirmation is open under its
    // talk.
    BaseDialog* own = uitest::TestDialog::create(guided->player->getDataKey());
    ASSERT_NE(own, nullptr);
    guided->openDialogOnTop(own, nullptr);
    steps.texts[{ 2, 0 }] = balloon(0, 2, 3); // a balloon that veils all but the button
    steps.key = guided->player->getDataKey();
    guided->playTutorial(2);
    anim::Player* focus = guided->focus();
    anim::Player* guide = guided->guide();
    ASSERT_NE(focus, nullptr);
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(steps.talk, nullptr);
    // The order is read from the window's own children, so it means something only if the talk is
    // one of them.
    ASSERT_EQ(steps.talk->getParent(), guided);
    // Children are drawn in list order once sorted, so a smaller index lies further below. A node
    // that is not a child would get the list's size and seem to be on top.
    auto drawn = [this](engine::Node* node) {
        guided->sortAllChildren();
        const auto& children = guided->getChildren();
        return std::find(children.begin(), children.end(), node) - children.begin();
    };
    EXPECT_LT(drawn(guided->player), drawn(own));
    EXPECT_LT(drawn(own), drawn(focus)) << "the veil under a dialog of the window";
    EXPECT_LT(drawn(focus), drawn(steps.talk)) << "the talk under the veil";
    EXPECT_LT(drawn(steps.talk), drawn(guide)) << "the guide under its talk";
}

TEST_F(TutorialArtTest, NameEntryRunsItsDialogsInTurnOrPassesThoseThatCannotBeMade)
{
    // Step 40 is a name entry (type 401). It asks for the name, then the icon, then shows the
    // invitation, and only then passes to step 3, which plays nothing.
    steps.rows[40] = { 40, 401, 3 };
    steps.rows[3] = { 3, 0, 0 }; // nothing after
    guided->playTutorial(40);
    EXPECT_EQ(steps.log, (std::vector<std::string> { "name" }));
    // Children opened later come later in the list, so the last dialog found is the top one.
    // Frames run before the close, which works only on an active dialog, and after it, so that the
    // next dialog can open.
    auto closeTopDialog = [&] {
        stepFrames(6);
        BaseDialog* top = nullptr;
        for (engine::Node* child : guided->getChildren())
            if (auto* d = dynamic_cast<BaseDialog*>(child))
                top = d;
        ASSERT_NE(top, nullptr);
        top->closeIfActive(RESULT_OK);
        stepFrames(6);
    };
    closeTopDialog();
    EXPECT_EQ(steps.log, (std::vector<std::string> { "name", "icon" }));
    closeTopDialog();
    // Closing the icon dialog leads on to the invitation, which calls back at once, so "invited"
    // and "next" arrive together.
    EXPECT_EQ(steps.log, (std::vector<std::string> { "name", "icon", "invited", "next" }));
    EXPECT_TRUE(guided->isActive());

    steps.log.clear();
    steps.makeNameDialogs = false;
    // With no dialogs to wait for, the whole sequence runs inside this call and no frames are
    // stepped.
    guided->playTutorial(40);
    EXPECT_EQ(steps.log, (std::vector<std::string> { "name", "icon", "invited", "next" }));
}

} // namespace

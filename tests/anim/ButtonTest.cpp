// Part buttons through the touch menu: touches injected through the engine's dispatcher into a
// scene with an orthographic camera over a 400 x 400 window (GL coordinates = world).
#include <string>
#include <vector>

#include "anim/AnimMenu.h"
#include "anim/CustomSprite.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCCamera.h"
#include "engine/scene/CCScene.h"
#include "tests/anim/AnimTestSupport.h"

namespace {

using Log = std::vector<std::string>;

// Button look: labels normal 0, tap 1, disable 2, active 3; hit area 100 x 60 from the part.
// Screen parts (GL positions): a (100,100) and b (150,100) overlap; round (300,300) has a hit
// radius of 10 inside a 100 x 100 rectangle; bare (100,250) has no "_hit_area"; plain has no
// child player; on/off (300,100); track (50,200) is a slider track 200 wide; flat has no area.
const char* kButtons = R"({
  "packs": [
    {"name": "button", "parts": [{"name": "root"}, {"name": "_hit_area"}, {"name": "text_anc_info"}],
     "animations": [{"name": "b", "frames": 4, "role": "button",
       "labels": [["normal", 0], ["tap", 1], ["disable", 2], ["active", 3]],
       "initial": {"_hit_area": {"sizeX": 100, "sizeY": 60}}}]},
    {"name": "round", "parts": [{"name": "root"}, {"name": "_hit_area"}],
     "animations": [{"name": "b", "frames": 4, "role": "button",
       "labels": [["normal", 0], ["tap", 1], ["disable", 2], ["active", 3]],
       "initial": {"_hit_area": {"sizeX": 100, "sizeY": 100, "radius": 10}}}]},
    {"name": "bare", "parts": [{"name": "root"}, {"name": "x"}],
     "animations": [{"name": "b", "frames": 4, "labels": [["normal", 0], ["tap", 1]],
       "initial": {"x": {"sizeX": 100, "sizeY": 100}}}]},
    {"name": "slider", "parts": [{"name": "root"}, {"name": "_hit_area"},
        {"name": "button", "type": 3, "instance": "button/b"}],
     "animations": [{"name": "t", "frames": 1, "role": "slider", "initial": {"_hit_area": {"scaleX": 200}}}]},
    {"name": "flat", "parts": [{"name": "root"}, {"name": "button", "type": 3, "instance": "button/b"}],
     "animations": [{"name": "t", "frames": 1}]},
    {"name": "screen", "parts": [{"name": "root"},
        {"name": "a", "type": 3, "instance": "button/b"}, {"name": "b", "type": 3, "instance": "button/b"},
        {"name": "round", "type": 3, "instance": "round/b"}, {"name": "bare", "type": 3, "instance": "bare/b"},
        {"name": "plain"}, {"name": "on", "type": 3, "instance": "button/b"},
        {"name": "off", "type": 3, "instance": "button/b"}, {"name": "track", "type": 3, "instance": "slider/t"},
        {"name": "flat", "type": 3, "instance": "flat/t"}],
     "animations": [{"name": "s", "frames": 2,
       "initial": {"a": {"x": 100, "y": 100}, "b": {"x": 150, "y": 100}, "round": {"x": 300, "y": 300},
                   "bare": {"x": 100, "y": 250}, "plain": {"x": 20, "y": 20}, "on": {"x": 300, "y": 100},
                   "off": {"x": 300, "y": 100}, "track": {"x": 50, "y": 200}, "flat": {"x": 50, "y": 350}}}]},
    {"name": "tiny", "parts": [{"name": "root"}, {"name": "a", "type": 3, "instance": "button/b"}],
     "animations": [{"name": "s", "frames": 1, "initial": {"a": {"x": 100, "y": 100}}}]}]})";

// Builds a running scene with one player on "screen/s" and feeds it touches as the engine would.
// Tests make buttons with button(), which writes each callback into log, then drive them with
// begin, move and end. The order of the entries is part of what the tests check, so a change in
// the callback order shows up here.
class ButtonTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        // A skipped base set-up has no GL context to build the scene on. scene stays null then,
        // and TearDown uses that to leave out its scene steps.
        if (IsSkipped())
            return;
        oldWinSize = director->getWinSize();
        director->setWinSize(engine::Size(400, 400));
        // The project must be registered before player() below, which looks it up by this key.
        ASSERT_EQ(registry()->addData(project("buttons", kButtons)), "buttons");
        scene = engine::Scene::createWithSize(engine::Size(400, 400));
        scene->retain();
        engine::Camera* camera = scene->getDefaultCamera();
        ASSERT_TRUE(camera->initOrthographic(400, 400, -1024, 1024));
        camera->setPosition3D(engine::Vec3(0, 0, 0));
        camera->setRotation3D(engine::Vec3(0, 0, 0));
        p = player("buttons");
        p->play("screen/s", 0, 0);
        scene->addChild(p);
        scene->onEnter();
        engine::EventDispatcher::setFallbackRunningScene(scene);
        dispatcher()->setEnabled(true);
        recorder = new animtest::SoundRecorder();
        anim::setHostServices(recorder);
    }
    void TearDown() override
    {
        // The dispatcher lets go of the scene before the scene is released, so it is not left
        // pointing at a destroyed one.
        if (scene != nullptr) {
            engine::EventDispatcher::setFallbackRunningScene(nullptr);
            scene->onExit();
            scene->release();
            director->setWinSize(oldWinSize);
        }
        // The base class unregisters the host services, so the recorder may be deleted only after
        // this call.
        AnimTest::TearDown();
        delete recorder;
        if (touch != nullptr)
            touch->release();
    }
    engine::EventDispatcher* dispatcher() { return director->getEventDispatcher(); }
    void send(engine::EventTouch::EventCode code, float x, float y)
    {
        // Coordinates are given in GL space, but a touch may store view coordinates with y
        // pointing down. The probe finds out which holds: if its location differs from what was
        // put in, the point is converted first. With a flip in the 400 high window, y 110 is sent
        // as 290 and read back as 110.
        engine::Vec2 view(x, y);
        engine::Touch probe;
        probe.setTouchInfo(0, x, y);
        if (!(probe.getLocation() == engine::Vec2(x, y)))
            view = director->convertToUI(engine::Vec2(x, y));
        // The same touch object and id 0 serve the whole gesture, so the move and end events
        // belong to the touch that began.
        touch->setTouchInfo(0, view.x, view.y);
        std::vector<engine::Touch*> touches { touch };
        engine::EventTouch e;
        e.setEventCode(code);
        e.setTouches(touches);
        dispatcher()->dispatchEvent(&e);
    }
    void begin(float x, float y)
    {
        if (touch != nullptr)
            touch->release();
        touch = new engine::Touch(); // a fresh start point per gesture
        send(engine::EventTouch::EventCode::BEGAN, x, y);
    }
    void move(float x, float y) { send(engine::EventTouch::EventCode::MOVED, x, y); }
    void end(float x, float y) { send(engine::EventTouch::EventCode::ENDED, x, y); }
    void tap(float x, float y)
    {
        begin(x, y);
        end(x, y);
    }
    // Logs taps, presses, releases and leaves of the part under the tag.
    anim::CustomSprite* button(const std::string& name, const std::string& tag, bool oneShot = false)
    {
        // The third argument makes the menu swallow the touch and the fourth is the one-shot mark.
        // The last two callbacks are press and release; release is told which button the touch
        // went to, null when there is none.
        anim::CustomSprite* s = p->makeButton(
            name, [this, tag](anim::CustomSprite*) { log.push_back("tap" + tag); }, true, oneShot,
            [this, tag](anim::CustomSprite*) { log.push_back("press" + tag); },
            [this, tag](anim::CustomSprite* other) { log.push_back("release" + tag + ":" + nameOf(other)); });
        // makeButton answers null for a part that does not exist, so the extra hooks are set only
        // on a real sprite.
        if (s != nullptr) {
            s->leaveCallback = [this, tag](anim::CustomSprite*) { log.push_back("leave" + tag); };
            s->touchEndedCallback = [this, tag](engine::Touch*, engine::Event*) { log.push_back("ended" + tag); };
        }
        return s;
    }
    std::string nameOf(anim::CustomSprite* s)
    {
        for (const char* n : { "a", "b", "round", "on", "off" })
            if (s != nullptr && s == p->getPart(n))
                return n;
        // A "?" in the log means a sprite that is not one of the five names above, so a wrong
        // target does not pass for null.
        return s == nullptr ? "null" : "?";
    }
    // The child player's frame number equals the label shown: 0 normal, 1 tap, 2 disable, 3
    // active.
    int look(const std::string& name) { return p->getPart(name)->getChildPlayer()->getFrameNo(); }

    engine::Size oldWinSize;
    engine::Scene* scene = nullptr;
    anim::Player* p = nullptr;
    animtest::SoundRecorder* recorder = nullptr;
    engine::Touch* touch = nullptr;
    Log log;
};

TEST_F(ButtonTest, ATouchFromAToBTapsBAndEndsOnAsHook)
{
    button("a", "A");
    button("b", "B");
    begin(110, 110); // only a
    move(220, 110); // only b
    end(220, 110);
    // Button a spans x 100 to 200 and b 150 to 250, so x 220 is on b alone. The move releases a,
    // naming b, before b is pressed. At the end the ended hook still goes to a, where the touch
    // began, while the tap goes to b.
    EXPECT_EQ(log, (Log { "pressA", "releaseA:b", "leaveA", "pressB", "endedA", "releaseB:null", "tapB", "leaveB" }));
}

TEST_F(ButtonTest, TouchLeavingEveryButtonTapsNothing)
{
    button("a", "A");
    begin(110, 110);
    move(10, 390);
    end(10, 390);
    // The release and leave come with the move off the button, so the end adds only the ended hook
    // of a, with no second release and no tap.
    EXPECT_EQ(log, (Log { "pressA", "releaseA:null", "leaveA", "endedA" }));
}

TEST_F(ButtonTest, HitTestCases)
{
    button("a", "A");
    button("b", "B");
    button("round", "R");
    button("bare", "X");
    struct Case {
        float x, y;
        const char* expected;
    } cases[] = {
        { 160, 110, "tapB" }, // overlap: the button made last wins
        { 120, 110, "tapA" },
        { 310, 300, "tapR" }, // 10 from the centre: hit
        { 310.5f, 300, "" }, // 10.5 away, though inside the rectangle
        { 350, 350, "" },
        { 150, 300, "" }, // no "_hit_area"
        { 99, 110, "" },
    };
    for (const Case& c : cases) {
        log.clear();
        tap(c.x, c.y);
        std::string taps;
        // Only taps are gathered, so an empty text means that nothing was tapped. Two buttons
        // answering one touch would give a joined text such as "tapAtapB" and fail the case.
        for (const std::string& l : log)
            if (l.rfind("tap", 0) == 0)
                taps += l;
        EXPECT_EQ(taps, c.expected) << c.x << "," << c.y;
    }
}

TEST_F(ButtonTest, OneShotTapsOnceAndKeepsItsLooks)
{
    button("a", "A", true);
    begin(110, 110);
    EXPECT_EQ(look("a"), 1); // "tap"
    end(110, 110);
    EXPECT_EQ(look("a"), 0);
    tap(110, 110);
    // The second gesture differs from the first only by the missing "tapA": a spent one-shot
    // button is still found, pressed and released.
    EXPECT_EQ(log,
        (Log { "pressA", "endedA", "releaseA:null", "tapA", "leaveA", "pressA", "endedA", "releaseA:null", "leaveA" }));
}

TEST_F(ButtonTest, TapSoundFollowsTheChildPlayersSeId)
{
    // An id of 0 means no sound at all; other ids reach the host's playSe unchanged.
    struct Case {
        int seId;
        Log sounds;
    } cases[] = { { 1, { "se 1" } }, { 0, {} }, { 7, { "se 7" } } };
    anim::CustomSprite* a = p->makeButton("a", [this](anim::CustomSprite*) {
        EXPECT_TRUE(recorder->calls.empty()); // the sound comes after the callback
    });
    for (const Case& c : cases) {
        // Cleared before each tap because the callback above expects an empty list; a sound left
        // from the previous case would fail it.
        recorder->calls.clear();
        a->getChildPlayer()->setTapSeId(c.seId);
        tap(110, 110);
        EXPECT_EQ(recorder->calls, c.sounds) << c.seId;
    }
}

TEST_F(ButtonTest, ButtonThatDoesNotReactKeepsItsLookAndDoesNotTap)
{
    anim::CustomSprite* a = button("a", "A");
    a->reacts = false;
    begin(110, 110);
    EXPECT_EQ(look("a"), 0);
    end(110, 110);
    // With reacts off the button is still found and tracked, so the ended and leave hooks run, but
    // press, release and tap are left out.
    EXPECT_EQ(log, (Log { "endedA", "leaveA" }));
}

TEST_F(ButtonTest, TapEventIsPostedWhenAsked)
{
    int events = 0;
    auto* l = dispatcher()->addCustomEventListener("event_ButtonTapCallback", [&](engine::EventCustom*) { ++events; });
    anim::CustomSprite* a = button("a", "A");
    tap(110, 110);
    // The first tap ran with the mark at its default and posted nothing, so the count of 1 comes
    // from the second tap alone.
    a->postsTapEvent = true;
    tap(110, 110);
    EXPECT_EQ(events, 1);
    // The listener's lambda refers to the local counter, so it must be gone before the test
    // returns.
    dispatcher()->removeEventListener(l);
}

TEST_F(ButtonTest, EnabledActiveAndShowLooks)
{
    anim::CustomSprite* a = button("a", "A");
    a->setButtonActive(true);
    EXPECT_EQ(look("a"), 3);
    tap(110, 110);
    EXPECT_EQ(look("a"), 3); // released into "active"
    p->setButtonEnabled("a", false);
    EXPECT_EQ(look("a"), 2);
    tap(110, 110);
    // The one entry is from the tap made while the button was active; the tap after disabling
    // added none.
    EXPECT_EQ(std::count(log.begin(), log.end(), "tapA"), 1); // a disabled button is not found
    EXPECT_EQ(p->setButtonEnabledAndShow("a", true), a);
    // Enabling with show goes to the normal look, not back to the active one set earlier.
    EXPECT_EQ(look("a"), 0);
    EXPECT_TRUE(a->isButtonEnabled());
    // Without a child player only the flag changes.
    anim::CustomSprite* plain = p->setButtonEnabledAndShow("plain", false);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isButtonEnabled());
    EXPECT_EQ(plain->getChildPlayer(), nullptr);
    // A missing part gives null from both calls and creates nothing.
    EXPECT_EQ(p->setButtonEnabledAndShow("missing", false), nullptr);
    EXPECT_EQ(p->makeButton("missing", nullptr), nullptr);
}

TEST_F(ButtonTest, MenuRefusesTouchesWhenItCannotTakeThem)
{
    button("a", "A");
    // Each setter takes true to switch the obstacle on and false to take it away. The lambdas
    // capture nothing, so they fit a plain function pointer; the player comes in as an argument.
    struct Case {
        const char* name;
        void (*set)(anim::Player*, bool);
    } cases[] = {
        { "menu disabled", [](anim::Player* q, bool off) { q->getMenu()->setEnabled(!off); } },
        { "menu hidden", [](anim::Player* q, bool off) { q->getMenu()->setVisible(!off); } },
        { "ancestor hidden", [](anim::Player* q, bool off) { q->setVisible(!off); } },
        { "global flag", [](anim::Player*, bool off) { AnimMenu::setGlobalTouchEnabled(!off); } },
    };
    for (const Case& c : cases) {
        log.clear();
        c.set(p, true);
        tap(110, 110);
        // The log must be wholly empty: a refused touch does not even cause a press.
        EXPECT_EQ(log, Log {}) << c.name;
        // Undone before the next case, so each obstacle is tested alone. The global flag belongs
        // to no single menu and would otherwise stay off for later tests.
        c.set(p, false);
        tap(110, 110);
        EXPECT_EQ(std::count(log.begin(), log.end(), "tapA"), 1) << c.name;
    }
}

TEST_F(ButtonTest, TouchAreaNodeLimitsTheMenuAndLetsTouchesThroughWithoutSwallowing)
{
    p->makeButton(
        "a", [this](anim::CustomSprite*) { log.push_back("tapA"); }, false);
    auto* behind = engine::EventListenerTouchOneByOne::create();
    behind->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        log.push_back("behind");
        // Answering false leaves the touch unclaimed, so this listener only notes that the touch
        // came through.
        return false;
    };
    dispatcher()->addListenerWithFixedPriority(behind, 10);
    engine::Node* area = engine::Node::create();
    area->setContentSize(engine::Size(50, 50));
    area->setPosition(100, 100);
    scene->addChild(area);
    p->getMenu()->touchAreaNode = area;
    // Button a reaches to x 200 but the area ends at 150, so x 180 is on the button and still
    // refused, while x 120 below lies in both.
    tap(180, 110); // on the button, outside the area
    EXPECT_EQ(log, (Log { "behind" }));
    log.clear();
    tap(120, 110);
    EXPECT_EQ(log, (Log { "behind", "tapA" })); // not swallowed: the listener behind sees it too
    dispatcher()->removeEventListener(behind);
    // The menu drops its pointer before the node leaves the scene, which may free the node.
    p->getMenu()->touchAreaNode = nullptr;
    area->removeFromParent();
}

TEST_F(ButtonTest, CheckPairShowsOneSideAndReportsTheNewState)
{
    Log states;
    p->makeCheckButton("on", "off", true, [&](bool on) { states.push_back(on ? "on" : "off"); });
    // The frame is applied again before each look at the visibility, so the choice of side has to
    // hold when the parts are updated.
    p->setFrame(0, 0);
    EXPECT_TRUE(p->getPart("on")->isVisible());
    EXPECT_FALSE(p->getPart("off")->isVisible());
    // Both sides stand at (300, 100), so the same point hits whichever one is showing. The pair
    // starts on, so the first tap reports "off" and the second "on".
    tap(310, 110);
    p->setFrame(0, 0);
    EXPECT_FALSE(p->getPart("on")->isVisible());
    EXPECT_TRUE(p->getPart("off")->isVisible());
    tap(310, 110);
    p->setFrame(0, 0);
    EXPECT_EQ(states, (Log { "off", "on" }));
    EXPECT_TRUE(p->getPart("on")->isVisible());
}

TEST_F(ButtonTest, SliderDragsFromItsStoredValue)
{
    std::vector<std::pair<float, bool>> reports;
    auto report = [&](float rate, bool dragging) { reports.emplace_back(rate, dragging); };
    anim::CustomSprite* knob = p->makeSlider("track", "button", 200, 0.5f, report);
    ASSERT_NE(knob, nullptr);
    anim::Player* track = p->getPartPlayer("track");
    // The value is stored in track units, not as a rate: 0.5 of the width 200 is 100.
    EXPECT_FLOAT_EQ(track->getSliderValue(), 100);
    track->setFrame(0, 0);
    EXPECT_FLOAT_EQ(knob->getState().x, 100);
    // The knob's hit area starts at the track (50,200) + 100.
    begin(160, 210);
    move(310, 210);
    end(310, 210);
    ASSERT_EQ(reports.size(), 2u);
    // The drag of 150 from the stored 100 would give 250 and is held at 200, which is rate 1. The
    // move reports with dragging true and the end with false; the touch down reports nothing.
    EXPECT_EQ(reports[0], std::make_pair(1.0f, true));
    EXPECT_EQ(reports[1], std::make_pair(1.0f, false));
    EXPECT_FLOAT_EQ(track->getSliderValue(), 200);
    reports.clear();
    // The knob has to stand at its new value before the next touch. At 200 its area runs from x
    // 250 to 350 and contains 260; at the old 100 it would end at 250 and be missed.
    track->setFrame(0, 0);
    begin(260, 210);
    move(210, 210);
    end(210, 210);
    ASSERT_EQ(reports.size(), 2u);
    // The drag goes 50 to the left, from 200 to 150, and 150 / 200 is 0.75.
    EXPECT_FLOAT_EQ(reports[0].first, 0.75f);
    EXPECT_FLOAT_EQ(track->getSliderValue(), 150);
}

TEST_F(ButtonTest, SliderWithoutHitAreaHasWidthZeroAndReportsZero)
{
    std::vector<float> rates;
    anim::CustomSprite* knob = p->makeSliderWithButton(
        "flat", [&](float rate, bool) { rates.push_back(rate); }, 0.5f);
    ASSERT_NE(knob, nullptr);
    anim::Player* track = p->getPartPlayer("flat");
    EXPECT_FLOAT_EQ(track->getSliderValue(), 0);
    begin(60, 360);
    move(200, 360);
    end(200, 360);
    // With a width of 0 the start rate of 0.5 also gives the value 0, and a drag of 140 still
    // reports 0 for both the move and the end, never a result of dividing by zero.
    EXPECT_EQ(rates, (std::vector<float> { 0, 0 }));
    EXPECT_FLOAT_EQ(track->getSliderValue(), 0);
}

TEST_F(ButtonTest, CallbacksThatRemoveOrRemakeTheirButtonFinishSafely)
{
    // A tap that remakes its own button: the new callback stays although the old was one-shot.
    int first = 0, second = 0;
    p->makeButton(
        "a",
        [&](anim::CustomSprite*) {
            ++first;
            // This replaces the button's callback while that callback is still running, so the
            // menu's work after the tap must not wipe out the new one.
            p->makeButton("a", [&](anim::CustomSprite*) { ++second; });
        },
        true, true);
    tap(110, 110);
    // With the mark cleared, the second tap shows only which callback is stored: first stays at 1
    // and second becomes 1.
    p->getPart("a")->oneShot = false;
    tap(110, 110);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // A tap that removes the whole player, the last reference going with it.
    anim::Player* q = anim::Player::create();
    q->setData("buttons");
    q->play("tiny/s", 0, 0);
    scene->addChild(q);
    bool removed = false;
    q->makeButton("a", [&](anim::CustomSprite*) {
        q->removeFromParent();
        // Written after the player has been removed, so a true value shows that the callback ran
        // on to its end.
        removed = true;
    });
    anim::CustomSprite* a = q->getPart("a");
    // Only the two addresses are compared; the sprite itself is not read, since it may already be
    // gone.
    a->leaveCallback = [&](anim::CustomSprite* s) { EXPECT_EQ(s, a); };
    // Drops the pool's reference, which leaves the scene as the only holder of the new player.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    tap(110, 110);
    EXPECT_TRUE(removed);
}

TEST_F(ButtonTest, PartsThatLeaveThePlayerLeaveTheMenu)
{
    button("a", "A");
    button("on", "O");
    begin(310, 110);
    EXPECT_EQ(p->getMenu()->getSelectedItem(), p->getPart("on"));
    p->play("tiny/s", 0, 0); // two parts: the sprite of "on" goes, "a" stays
    EXPECT_EQ(p->getMenu()->getSelectedItem(), nullptr);
    EXPECT_EQ(p->getMenu()->getTouchedItem(), nullptr);
    EXPECT_EQ(p->getMenu()->getItems(), (std::vector<anim::CustomSprite*> { p->getPart("a") }));
    end(310, 110);
    // No release, leave or ended entry follows the press: once the sprite is gone, the menu calls
    // none of its hooks, not even when the finger lifts.
    EXPECT_EQ(log, (Log { "pressO" }));
}

TEST_F(ButtonTest, RemovingButtonsKeepsTheTouchedOne)
{
    button("a", "A");
    button("round", "R");
    button("on", "O");
    begin(110, 110);
    // The touch on a is still down here, so a is the one button kept; "round" and "on" are
    // dropped.
    p->removeButtonsExceptTouched();
    EXPECT_EQ(p->getMenu()->getItems(), (std::vector<anim::CustomSprite*> { p->getPart("a") }));
    end(110, 110);
    p->removeAllButtons();
    EXPECT_TRUE(p->getMenu()->getItems().empty());
    EXPECT_EQ(p->getMenu()->getDescription(), "<AnimMenu | Tag = -1>");
}

TEST_F(ButtonTest, CancelledTouchOrLeavingMenuReleasesWithoutTapping)
{
    button("a", "A");
    begin(110, 110);
    send(engine::EventTouch::EventCode::CANCELLED, 110, 110);
    // A cancel gives the release with null but neither the ended hook, the tap nor the leave, and
    // the menu is ready for a new touch.
    EXPECT_EQ(log, (Log { "pressA", "releaseA:null" }));
    EXPECT_EQ(p->getMenu()->getState(), AnimMenu::State::Waiting);
    log.clear();
    begin(110, 110);
    // Leaving the scene in the middle of a touch has to end it in the same way, since the menu may
    // not see its end event.
    p->getMenu()->onExit();
    EXPECT_EQ(log, (Log { "pressA", "releaseA:null" }));
    EXPECT_EQ(p->getMenu()->getSelectedItem(), nullptr);
    // Entered again so that the scene's exit in TearDown meets a menu that is running.
    p->getMenu()->onEnter();
}

} // namespace

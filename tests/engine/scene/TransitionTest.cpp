// Scene transitions through the director's whole frame on the headless GL fixture: a red outgoing
// and a blue incoming scene drawn at chosen fractions of the duration, the lifecycle notices of
// both scenes, input blocked while a transition runs, and the refusals.
#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/scene/CCTransition.h"
#include "engine/scene/CCTransitionGrid.h"
#include "tests/engine/scene/DirectorGLFixture.h"

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

using engine::Scene;
using engine::TransitionScene;
using testsupport::pixelsMatch;
using testsupport::Rgba;

// Moves scene transitions through hand-fed time steps and checks the pixels drawn, the lifecycle
// notices sent and whether events get through. A test usually starts a red scene, hands a
// transition with the next scene to begin(), moves time with advance(), reads the window and lets
// runOut() carry the transition past its end. The two zero-length frames in begin() matter,
// because later times are counted from progress 0. The table of moves reuses these helpers through
// a derived fixture, and the grid transitions are read at the centres of their tiles.
class TransitionTest : public scenetest::DirectorGLTest {
protected:
    // Shows the transition; after this its actions have taken their first (zero) step, so each
    // later advance(x) moves them x seconds on.
    void begin(TransitionScene* transition)
    {
        // A failed assertion leaves this helper only; the calling test is marked failed but
        // carries on with its next line.
        ASSERT_NE(transition, nullptr);
        director->replaceScene(transition);
        frames.step(0); // the switch: the transition enters and starts its actions
        frames.step(0); // their first step, at progress 0
    }
    void advance(float seconds) { frames.step(seconds); }
    // Runs past the end: the finishing step, then the pass that switches to the incoming scene.
    void runOut(float duration)
    {
        // The duration must cover the time still to run, not the whole transition: after 0.75 of a
        // one second fade, 0.3 brings the total to 1.05.
        advance(duration);
        advance(1 / 60.0f);
        advance(1 / 60.0f);
    }
    // Gives the colour expected where b covers a with opacity f. For f = 0.5 the alpha goes
    // halfway from 255 to 127, which is 191, the same as 0.75 of 255.
    static Rgba mix(Rgba a, Rgba b, float f)
    {
        // Adding 0.5 before the cast rounds to the nearest value: 255 towards 0 at one half gives
        // 127.5, stored as 128.
        auto c = [f](int x, int y) { return static_cast<std::uint8_t>(x + (y - x) * f + 0.5f); };
        // The layer's blending also lowers the surface's alpha: 1 x (1 - f) + f x f.
        return Rgba { c(a.r, b.r), c(a.g, b.g), c(a.b, b.b), c(255, static_cast<int>(255 * f)) };
    }
};

TEST_F(TransitionTest, FadeDarkensTheOutgoingSceneSwapsAtHalfTimeAndBrightensTheIncoming)
{
    start(red());
    Scene* in = blue();
    begin(engine::TransitionFade::create(1.0f, in));
    EXPECT_TRUE(pixelsMatch(frame(), { { W / 2, H / 2, RED } })) << "the layer starts transparent";
    advance(0.25f);
    // The first half of the duration goes to darkening, so 0.25 of one second is half of that
    // phase and the layer stands at half opacity.
    EXPECT_TRUE(
        pixelsMatch(frame(), { { W / 2, H / 2, mix(RED, BLACK, 0.5f), 3 }, { 5, 5, mix(RED, BLACK, 0.5f), 3 } }));
    // This reaches 0.75, halfway through the second phase: the layer is at half opacity again, now
    // on its way out and over the other scene.
    advance(0.5f);
    EXPECT_TRUE(pixelsMatch(frame(), { { W / 2, H / 2, mix(BLUE, BLACK, 0.5f), 3 } })) << "swapped under the layer";
    runOut(0.3f);
    EXPECT_EQ(director->getRunningScene(), in);
    EXPECT_TRUE(pixelsMatch(frame(), { { W / 2, H / 2, BLUE }, { W - 2, H - 2, BLUE } }));
}

TEST_F(TransitionTest, BothScenesGetEachNoticeOnceInOrderAndReplaceCleansUp)
{
    start(red());
    // Starting the red scene may already have left notices; without this they would stand before
    // the ones compared below.
    notices.clear();
    begin(engine::TransitionFade::create(0.5f, blue()));
    // Both are sent as the transition is shown: the outgoing scene hears that it is leaving before
    // the incoming one enters.
    EXPECT_EQ(notices, (std::vector<std::string> { "red.exitStart", "blue.enter" }));
    runOut(0.6f);
    // The last three wait for the end of the transition. The cleanup comes because replaceScene
    // does not keep the red scene for later.
    EXPECT_EQ(notices,
        (std::vector<std::string> { "red.exitStart", "blue.enter", "red.exit", "blue.enterDone", "red.cleanup" }));
    advance(1 / 60.0f);
    EXPECT_EQ(notices.size(), 5u) << "nothing entered twice";
}

TEST_F(TransitionTest, PushedTransitionLeavesTheOutgoingSceneOnTheStackUncleanedAndVisible)
{
    Scene* first = red();
    start(first);
    notices.clear();
    auto* transition = engine::TransitionFade::create(0.5f, blue());
    ASSERT_NE(transition, nullptr);
    // begin() would replace the red scene, so the push and the two zero-length frames are written
    // out here.
    director->pushScene(transition);
    frames.step(0);
    frames.step(0);
    runOut(0.6f);
    // The list ends without red.cleanup, because the red scene is still on the stack and will run
    // again.
    EXPECT_EQ(notices, (std::vector<std::string> { "red.exitStart", "blue.enter", "red.exit", "blue.enterDone" }));
    // The blue scene has taken the transition's own place on the stack, above the red one.
    ASSERT_EQ(director->getSceneStack().size(), 2u);
    director->popScene();
    advance(1 / 60.0f);
    EXPECT_EQ(director->getRunningScene(), first);
    // Being the running scene is not enough: if the transition had left it hidden, the pop would
    // bring back an empty window.
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(pixelsMatch(frame(), { { W / 2, H / 2, RED } }));
}

TEST_F(TransitionTest, NoEventReachesAListenerWhileATransitionRuns)
{
    start(red());
    int heard = 0;
    auto* listener
        = director->getEventDispatcher()->addCustomEventListener("ping", [&heard](engine::EventCustom*) { ++heard; });
    engine::EventCustom ping("ping");
    director->getEventDispatcher()->dispatchEvent(&ping);
    // Proves that the listener works at all, so that a count that stays at 1 later means blocking.
    ASSERT_EQ(heard, 1);
    begin(engine::TransitionFade::create(0.5f, blue()));
    director->getEventDispatcher()->dispatchEvent(&ping);
    // The second blocked event is sent at 0.3 of 0.5 seconds, after the scenes have been swapped,
    // to cover both halves.
    advance(0.3f);
    director->getEventDispatcher()->dispatchEvent(&ping);
    EXPECT_EQ(heard, 1);
    runOut(0.3f);
    director->getEventDispatcher()->dispatchEvent(&ping);
    // Two, not four: events sent during the transition are dropped, not kept and delivered
    // afterwards.
    EXPECT_EQ(heard, 2) << "input is back after the switch";
    // The callback holds a reference to a local counter, so it has to go before the test returns.
    director->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(TransitionTest, RefusesNullTheRunningSceneAndASecondTransition)
{
    Scene* first = red();
    start(first);
    EXPECT_EQ(engine::TransitionFade::create(1.0f, nullptr), nullptr);
    EXPECT_EQ(engine::TransitionMoveInL::create(1.0f, first), nullptr) << "incoming = running";
    // Puts a transition in place, which the next refusal depends on.
    begin(engine::TransitionFade::create(1.0f, blue()));
    EXPECT_EQ(engine::TransitionFlipX::create(1.0f, red("other")), nullptr) << "one already running";
    // Asking for no scene must not leave the director without one, so a frame is run and the
    // running scene is looked at again.
    director->replaceScene(nullptr);
    advance(0.1f);
    EXPECT_NE(director->getRunningScene(), nullptr);
}

TEST_F(TransitionTest, WithoutARunningSceneTheOutgoingSceneIsANewEmptyOne)
{
    // start() is left out on purpose of the case: the transition is created while no scene runs
    // and has to supply its own outgoing scene.
    Scene* in = blue();
    auto* transition = engine::TransitionFade::create(0.2f, in);
    ASSERT_NE(transition, nullptr);
    ASSERT_NE(transition->getOutScene(), nullptr);
    EXPECT_EQ(transition->getOutScene()->getChildrenCount(), 1) << "only its camera";
    // There is no scene to replace, so the transition itself is run as the first scene.
    director->runWithScene(transition);
    frames.step(0);
    frames.step(0);
    runOut(0.3f);
    EXPECT_EQ(director->getRunningScene(), in);
    EXPECT_TRUE(pixelsMatch(frame(), { { W / 2, H / 2, BLUE } }));
}

// Edges at half time. EaseOut with rate 2 at 0.5 has covered sqrt(0.5) of the way.
struct EdgeCase {
    // Serves as the suffix of the test's name and as the text printed for a failing parameter.
    const char* name;
    // A factory and not a finished transition, because the table is built when tests are
    // registered, before a director and scenes exist.
    std::function<TransitionScene*(float, Scene*)> make;
    // Two points, ten or so pixels to either side of the expected edge, one for each scene. For
    // MoveInT the edge is at y 1334 - 943 = 391, so 380 is still red and 400 is blue.
    std::vector<testsupport::Probe> probes;
};

// GoogleTest finds this by the argument's type; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const EdgeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Kept apart from the plain fixture, so that tests without a parameter do not need one.
class TransitionEdgeTest : public TransitionTest, public ::testing::WithParamInterface<EdgeCase> { };

TEST_P(TransitionEdgeTest, ScenesMeetWhereTheEasedMoveHasBroughtThem)
{
    start(red());
    begin(GetParam().make(1.0f, blue()));
    advance(0.5f);
    // One reading serves all probes, and checking them one by one lets a failure name its point.
    const testsupport::Frame f = frame();
    for (const testsupport::Probe& p : GetParam().probes)
        EXPECT_TRUE(pixelsMatch(f, { p })) << p.x << "," << p.y;
}

// The eased move covers 0.7071 of the window: x 530 for an incoming scene from the left, 220 from
// the right; y 943 and 391 vertically.
INSTANTIATE_TEST_SUITE_P(Moves, TransitionEdgeTest,
    ::testing::Values(EdgeCase { "MoveInL", [](float d, Scene* s) { return engine::TransitionMoveInL::create(d, s); },
                          { { 520, 600, { 0, 0, 255, 255 } }, { 540, 600, { 255, 0, 0, 255 } } } },
        EdgeCase { "MoveInR", [](float d, Scene* s) { return engine::TransitionMoveInR::create(d, s); },
            { { 210, 600, { 255, 0, 0, 255 } }, { 230, 600, { 0, 0, 255, 255 } } } },
        EdgeCase { "MoveInT", [](float d, Scene* s) { return engine::TransitionMoveInT::create(d, s); },
            { { 300, 380, { 255, 0, 0, 255 } }, { 300, 400, { 0, 0, 255, 255 } } } },
        EdgeCase { "MoveInB", [](float d, Scene* s) { return engine::TransitionMoveInB::create(d, s); },
            { { 300, 933, { 0, 0, 255, 255 } }, { 300, 953, { 255, 0, 0, 255 } } } },
        EdgeCase { "SlideInL", [](float d, Scene* s) { return engine::TransitionSlideInL::create(d, s); },
            { { 520, 600, { 0, 0, 255, 255 } }, { 540, 600, { 255, 0, 0, 255 } } } },
        EdgeCase { "SlideInR", [](float d, Scene* s) { return engine::TransitionSlideInR::create(d, s); },
            { { 210, 600, { 255, 0, 0, 255 } }, { 230, 600, { 0, 0, 255, 255 } } } },
        EdgeCase { "SlideInT", [](float d, Scene* s) { return engine::TransitionSlideInT::create(d, s); },
            { { 300, 380, { 255, 0, 0, 255 } }, { 300, 400, { 0, 0, 255, 255 } } } }),
    [](const ::testing::TestParamInfo<EdgeCase>& c) { return std::string(c.param.name); });

TEST_F(TransitionTest, FlipTurnsTheOutgoingSceneAwayThenTheIncomingOneIn)
{
    start(red());
    begin(engine::TransitionFlipX::create(1.0f, blue()));
    advance(0.25f);
    // Turned 45 degrees about the vertical axis through the centre: 0.707 of its width is seen.
    EXPECT_TRUE(pixelsMatch(frame(), { { W / 2, H / 2, RED }, { 5, H / 2, BLACK }, { W - 5, H / 2, BLACK } }));
    // At 0.75 the incoming scene is itself turned by 45 degrees, so the window's sides are black
    // again until it lies flat.
    advance(0.5f);
    EXPECT_TRUE(pixelsMatch(frame(), { { W / 2, H / 2, BLUE }, { 5, H / 2, BLACK }, { W - 5, H / 2, BLACK } }));
    runOut(0.3f);
    EXPECT_TRUE(pixelsMatch(frame(), { { 5, H / 2, BLUE }, { W - 5, H / 2, BLUE } }));
}

TEST_F(TransitionTest, CrossFadeBlendsTheTwoSnapshots)
{
    start(red());
    begin(engine::TransitionCrossFade::create(1.0f, blue()));
    // The alpha follows the same blend: 0.5 x 0.5 from the red snapshot plus the 0.5 left of the
    // blue one gives 0.75, or 191.
    advance(0.5f);
    // The snapshot's texture has premultiplied alpha, so its colour is scaled by the opacity and
    // again by the blend's source alpha: red x 0.25 over blue x 0.5.
    EXPECT_TRUE(pixelsMatch(frame(), { { W / 2, H / 2, Rgba { 64, 0, 128, 191 }, 5 } }));
    runOut(0.6f);
    EXPECT_TRUE(pixelsMatch(frame(), { { W / 2, H / 2, BLUE } }));
}

TEST_F(TransitionTest, EveryTransitionEndsWithTheIncomingSceneRunningAtRest)
{
    using Make = std::function<TransitionScene*(float, Scene*)>;
    const std::vector<Make> makers = {
        [](float t, Scene* s) { return engine::TransitionRotoZoom::create(t, s); },
        [](float t, Scene* s) { return engine::TransitionJumpZoom::create(t, s); },
        [](float t, Scene* s) { return engine::TransitionShrinkGrow::create(t, s); },
        [](float t, Scene* s) { return engine::TransitionSlideInB::create(t, s); },
        [](float t, Scene* s) { return engine::TransitionFlipY::create(t, s); },
        [](float t, Scene* s) { return engine::TransitionFlipAngular::create(t, s); },
        [](float t, Scene* s) { return engine::TransitionZoomFlipX::create(t, s); },
        [](float t, Scene* s) { return engine::TransitionZoomFlipY::create(t, s); },
        [](float t, Scene* s) { return engine::TransitionZoomFlipAngular::create(t, s); },
    };
    start(red());
    for (std::size_t i = 0; i < makers.size(); ++i) {
        // Colours alternate so that the incoming scene differs from the one running. The nine
        // makers end on index 8, which is even, so the last scene is blue.
        Scene* in = (i % 2 == 0) ? static_cast<Scene*>(blue()) : static_cast<Scene*>(red());
        begin(makers[i](0.4f, in));
        advance(0.2f);
        runOut(0.3f);
        // Fatal, because the next round goes out from the scene this one leaves running.
        ASSERT_EQ(director->getRunningScene(), in) << "transition " << i;
        // These transitions may move, scale or turn the scene itself, so it has to be back at its
        // neutral values when it runs alone.
        EXPECT_EQ(in->getPosition(), engine::Vec2::ZERO);
        EXPECT_EQ(in->getScale(), 1.0f);
        EXPECT_EQ(in->getRotation(), 0.0f);
        EXPECT_TRUE(in->isVisible());
        EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    }
    EXPECT_TRUE(pixelsMatch(frame(), { { W / 2, H / 2, BLUE }, { 5, 5, BLUE } })) << "the last one was blue";
}

} // namespace

namespace {

using testsupport::Probe;

// The tile grid of the grid transitions in a 750 x 1334 window: 6 x 12 cells of 125 x 111.2.
Probe tileCentre(int x, int y, Rgba colour)
{
    // Rows count from the bottom. Tile (0, 0) gives the point (62, 55) and tile (5, 11) gives
    // (687, 1278).
    return { static_cast<int>(x * 125 + 62), static_cast<int>((y + 0.5f) * 1334 / 12), colour };
}

TEST_F(TransitionTest, FadeTilesUncoverTheIncomingSceneBehindASweepingFront)
{
    start(red());
    begin(engine::TransitionFadeTR::create(1.0f, blue()));
    advance(0.5f);
    // The front runs from the bottom-left tile to the top-right one. Tile (3, 7) lies past the
    // middle of that diagonal, so it is still whole at half time.
    EXPECT_TRUE(pixelsMatch(frame(), { tileCentre(0, 0, BLUE), tileCentre(5, 11, RED), tileCentre(3, 7, RED) }));
    runOut(0.6f);
    EXPECT_TRUE(pixelsMatch(frame(), { tileCentre(5, 11, BLUE), tileCentre(0, 0, BLUE) }));
}

TEST_F(TransitionTest, FadeUpSweepsRowsFromTheBottomAndFadeBLKeepsTheCornerTile)
{
    start(red());
    begin(engine::TransitionFadeUp::create(1.0f, blue()));
    advance(0.5f);
    // Here the row decides and not the column: row 0 is open, rows 8 and 11 are still covered.
    EXPECT_TRUE(pixelsMatch(frame(), { tileCentre(2, 0, BLUE), tileCentre(2, 8, RED), tileCentre(5, 11, RED) }));
    runOut(0.6f);

    // No new start() is needed; the blue scene left running by the first transition is now the
    // outgoing one.
    begin(engine::TransitionFadeBL::create(1.0f, red("red2")));
    advance(0.99f);
    // The incoming scene is red now; the bottom-left tile of the blue one is still whole.
    EXPECT_TRUE(pixelsMatch(frame(), { tileCentre(0, 0, BLUE), tileCentre(3, 6, RED) }));
}

TEST_F(TransitionTest, TurnOffTilesRemovesHalfTheTilesAtHalfTimeInTheSameOrderEachRun)
{
    // Lists the tiles whose centre is blue, numbered x * 12 + y from 0 to 71. The loops yield them
    // in ascending order, which the comparison of whole lists at the end relies on.
    auto blueCentres = [this] {
        const testsupport::Frame f = frame();
        std::vector<int> cells;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 12; ++y) {
                const Probe p = tileCentre(x, y, BLUE);
                if (f.at(p.x, p.y) == BLUE)
                    cells.push_back(x * 12 + y);
            }
        return cells;
    };
    start(red());
    begin(engine::TransitionTurnOffTiles::create(1.0f, blue()));
    advance(0.5f);
    const std::vector<int> first = blueCentres();
    // Blue is the incoming scene here, so a blue centre is a tile already removed: half of 6 x 12
    // = 72.
    EXPECT_EQ(first.size(), 36u);
    runOut(0.6f);

    begin(engine::TransitionTurnOffTiles::create(1.0f, red("red2")));
    advance(0.5f);
    // Now the blue scene goes out over a red one: its vanished tiles show red.
    const std::vector<int> blueLeft = blueCentres();
    std::vector<int> vanished;
    // Takes the complement, since blue now marks the tiles that are left. Counting upwards gives
    // the same ascending order as the first list.
    for (int c = 0; c < 72; ++c)
        if (std::find(blueLeft.begin(), blueLeft.end(), c) == blueLeft.end())
            vanished.push_back(c);
    EXPECT_EQ(vanished, first) << "seed 0 gives one order";
}

TEST_F(TransitionTest, SplitColumnsSlideApartThenTheIncomingColumnsSlideBack)
{
    start(red());
    begin(engine::TransitionSplitCols::create(1.0f, blue()));
    advance(0.25f);
    // EaseInOut (rate 3) at 0.25 is 0.0625 of the whole, 0.125 of the first half: columns 0 and 2
    // have moved down by 167 pixels, column 1 up; only the grid node is drawn.
    EXPECT_TRUE(pixelsMatch(frame(),
        { { 125, 80, RED }, { 125, 1300, BLACK }, { 375, 80, BLACK }, { 375, 1300, RED }, { 625, 1300, BLACK } }));
    // The easing is symmetric: 0.75 maps to 0.9375 of the whole, which leaves 0.125 of the second
    // half, so the incoming columns are again 167 pixels from their places.
    advance(0.5f);
    EXPECT_TRUE(
        pixelsMatch(frame(), { { 125, 80, BLUE }, { 125, 1300, BLACK }, { 375, 80, BLACK }, { 375, 1300, BLUE } }))
        << "the incoming scene's columns come back the same ways";
    runOut(0.3f);
    // Both points were black a moment ago and are filled once the columns have closed.
    EXPECT_TRUE(pixelsMatch(frame(), { { 125, 1300, BLUE }, { 375, 80, BLUE } }));
}

TEST_F(TransitionTest, GridTransitionsPassTheirNoticesAndBlockInputLikeTheOthers)
{
    start(red());
    notices.clear();
    begin(engine::TransitionSplitRows::create(0.4f, blue()));
    EXPECT_FALSE(director->getEventDispatcher()->isEnabled());
    runOut(0.5f);
    EXPECT_EQ(notices,
        (std::vector<std::string> { "red.exitStart", "blue.enter", "red.exit", "blue.enterDone", "red.cleanup" }));
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    begin(engine::TransitionFadeDown::create(0.4f, red("again")));
    runOut(0.5f);
    // An empty scene already counts its camera as one child, so a node left behind by the
    // transition would show up in this number.
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 2);
}

} // namespace

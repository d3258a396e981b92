// Property actions on a node: shortest turns, stacking moves, jumps, scale, fades, tints, blinking,
// and the byte wrap of opacity and colour.
#include "ActionTestSupport.h"

#include "engine/actions/CCActionProperty.h"

#include <ostream>

using namespace engine;
using namespace actiontest;

namespace {

// Runs actions on the fixture's node through its manager and reads the node's properties after
// chosen frames. The frame in which an action starts puts it at t = 0, so an action of 1 s needs
// five frames of 0.25 s to end. Several tests play a second action on the same node, whose
// expected values then start from where the first one ended. Where a test needs a time that frames
// cannot give, it calls startWithTarget and update itself.
class PropertyActionTest : public ActionFixture {
protected:
    // Runs an action of 1 s through five frames of 0.25 s: t = 0, 0.25, 0.5, 0.75, 1.
    void playOneSecond(Action* action, Node* target) {
        run(action, target);
        frames(5, 0.25f);
    }
    void playOneSecond(Action* action) { playOneSecond(action, node); }
};

// Columns: start rotation, target angle, rotation at the end.
struct TurnCase {
    float start;
    float destination;
    // The raw angle, not brought back into one turn: going from 350 to 10 ends at 370.
    float end;
};

void PrintTo(const TurnCase& c, std::ostream* out)
{
    *out << "from " << c.start << " to " << c.destination;
}

class RotateToTest : public PropertyActionTest, public testing::WithParamInterface<TurnCase> {};

} // namespace

TEST_P(RotateToTest, TurnsTheShorterWay) {
    const TurnCase& c = GetParam();
    node->setRotation(c.start);
    playOneSecond(RotateTo::create(1, c.destination));
    EXPECT_FLOAT_EQ(node->getRotation(), c.end);
}

// From 350 to 10 the difference of -340 becomes +20, giving 370; from -170 to 170, +340 becomes
// -20, giving -190. A start of 725 is first reduced to 5, so it ends at 10 and not 730.
INSTANTIATE_TEST_SUITE_P(Actions, RotateToTest,
                         testing::Values(TurnCase{350, 10, 370}, TurnCase{-170, 170, -190}, TurnCase{725, 10, 10},
                                         TurnCase{0, 270, -90}, TurnCase{90, 90, 90}));

TEST_F(PropertyActionTest, RotateToDrivesDifferingSkewsSeparately) {
    node->setRotationSkewX(350);
    node->setRotationSkewY(100);
    playOneSecond(RotateTo::create(1, 90));
    // The two skews take their own shorter way: x differs by -260, which becomes +100, while y
    // simply goes back by 10.
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 450); // +100 the short way from 350
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 90);
}

TEST_F(PropertyActionTest, RotateByAndReverse) {
    node->setRotation(30);
    playOneSecond(RotateBy::create(1, 400));
    // A relative turn is not shortened: 30 + 400 stays 430, more than a full circle.
    EXPECT_FLOAT_EQ(node->getRotation(), 430);
    playOneSecond(RotateBy::create(1, 400)->reverse());
    EXPECT_FLOAT_EQ(node->getRotation(), 30);
}

TEST_F(PropertyActionTest, SkewToReducesXBy180AndYBy360) {
    node->setSkewX(200);
    node->setSkewY(200);
    run(SkewTo::create(1, 0, 0));
    // This frame is at t = 0 and so shows the reduced start angles: 200 - 180 = 20 for x, while
    // 200 is below 360 and stays for y.
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getSkewX(), 20);
    EXPECT_FLOAT_EQ(node->getSkewY(), 200);
    frames(4, 0.25f);
    EXPECT_FLOAT_EQ(node->getSkewX(), 0);
    EXPECT_FLOAT_EQ(node->getSkewY(), 360); // from 200 by +160, the shorter way
}

TEST_F(PropertyActionTest, SkewByAddsAndReverses) {
    node->setSkewX(10);
    playOneSecond(SkewBy::create(1, 30, -20));
    EXPECT_FLOAT_EQ(node->getSkewX(), 40);
    EXPECT_FLOAT_EQ(node->getSkewY(), -20);
    playOneSecond(SkewBy::create(1, 30, -20)->reverse());
    EXPECT_FLOAT_EQ(node->getSkewX(), 10);
    EXPECT_FLOAT_EQ(node->getSkewY(), 0);
}

TEST_F(PropertyActionTest, MovesStack) {
    run(MoveBy::create(1, Vec2(100, 0)));
    run(MoveBy::create(1, Vec2(100, 0)));
    // Both moves are at t = 0.5 and add 50 each. Neither may write an absolute position, or one
    // would cancel the other.
    frames(3, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    // The game moves the node meanwhile: the offset is kept.
    node->setPosition(node->getPosition() + Vec2(0, 50));
    frames(2, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(200, 50));
    EXPECT_EQ(running(), 0);
}

TEST_F(PropertyActionTest, MoveToFromA2DPointMovesZToZero) {
    node->setPosition3D(Vec3(10, 20, 5));
    playOneSecond(MoveTo::create(1, Vec2(100, 100)));
    EXPECT_EQ(node->getPosition3D(), Vec3(100, 100, 0));
    EXPECT_EQ(MoveTo::create(1, Vec2(1, 1))->reverse(), nullptr);
}

TEST_F(PropertyActionTest, RepeatedMoveContinuesFromWhereEachPassEnded) {
    run(Repeat::create(MoveBy::create(1, Vec2(10, 0)), 3));
    // Spends the starting frame at t = 0, so the six frames after it cover exactly three passes of
    // 1 s.
    frame(0.5f);
    frames(6, 0.5f);
    EXPECT_EQ(running(), 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}

TEST_F(PropertyActionTest, JumpByDrawsArcsAndReturns) {
    node->setPosition(5, 5);
    run(JumpBy::create(1, Vec2(0, 0), 50, 2));
    // Two jumps in 1 s put the peaks at t = 0.25 and 0.75, 50 above the start height of 5, with
    // landings at 0, 0.5 and 1.
    const float expectedY[] = {5, 55, 5, 55, 5};
    for (float y : expectedY) {
        frame(0.25f);
        EXPECT_FLOAT_EQ(node->getPositionY(), y);
    }
    // A negative jump count makes create return null.
    EXPECT_EQ(JumpBy::create(1, Vec2(0, 0), 50, -1), nullptr);
    EXPECT_EQ(JumpTo::create(1, Vec2(0, 0), 50, -1), nullptr);
}

TEST_F(PropertyActionTest, JumpToEndsAtThePoint) {
    node->setPosition(5, 5);
    playOneSecond(JumpTo::create(1, Vec2(40, -10), 20, 3));
    EXPECT_EQ(node->getPosition(), Vec2(40, -10));
}

TEST_F(PropertyActionTest, BezierByEndsAtEndAndReverseReturns) {
    // BezierBy reads these points as offsets from the node's start, BezierTo reads the end point
    // as a position in the parent.
    BezierConfig config;
    config.endPosition = Vec2(100, 0);
    config.controlPoint_1 = Vec2(0, 100);
    config.controlPoint_2 = Vec2(100, 100);
    node->setPosition(10, 10);
    run(BezierBy::create(1, config));
    frames(3, 0.25f);
    // At t = 0.5 the four points weigh 1, 3, 3 and 1 eighths: x is (300 + 100) / 8 = 50 and y is
    // (300 + 300) / 8 = 75, both added to the start of 10.
    EXPECT_FLOAT_EQ(node->getPositionX(), 60); // B(0, 0, 100, 100, 0.5) = 50
    EXPECT_FLOAT_EQ(node->getPositionY(), 85); // B(0, 100, 100, 0, 0.5) = 75
    frames(2, 0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(110, 10));
    playOneSecond(BezierBy::create(1, config)->reverse());
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));

    BezierConfig absolute = config;
    absolute.endPosition = Vec2(-5, 7);
    playOneSecond(BezierTo::create(1, absolute));
    EXPECT_EQ(node->getPosition(), Vec2(-5, 7));
}

TEST_F(PropertyActionTest, ScaleByMultiplies) {
    node->setScale(1.5f);
    playOneSecond(ScaleBy::create(1, 2));
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);
    EXPECT_FLOAT_EQ(node->getScaleZ(), 3);
    // The reverse scales by 1 / 2, taking 3 back to 1.5.
    playOneSecond(ScaleBy::create(1, 2)->reverse());
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    playOneSecond(ScaleTo::create(1, 4, 5));
    EXPECT_FLOAT_EQ(node->getScaleX(), 4);
    EXPECT_FLOAT_EQ(node->getScaleY(), 5);
    // ScaleTo with two factors drives z to 1, here from 1.5.
    EXPECT_FLOAT_EQ(node->getScaleZ(), 1);
}

TEST_F(PropertyActionTest, FadeInThenItsReverseReturnsToTheStartOpacity) {
    node->setOpacity(100);
    FadeIn* in = FadeIn::create(1);
    // The reverse is built before the fade has started, so the opacity of 100 it returns to has to
    // be picked up later, when the sequence runs.
    run(Sequence::create(in, in->reverse(), nullptr));
    frames(5, 0.25f);
    EXPECT_EQ(node->getOpacity(), 255);
    frames(4, 0.25f);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_EQ(running(), 0);
}

TEST_F(PropertyActionTest, OpacityAndColourWrapOutsideTheByteRange) {
    node->setOpacity(0);
    FadeTo* fade = FadeTo::create(1, 255);
    // No manager holds this hand-driven action, so the test keeps its own reference until the
    // release below.
    fade->retain();
    fade->startWithTarget(node);
    fade->update(-1.0f / 255.0f);
    EXPECT_EQ(node->getOpacity(), 255); // -1 wraps
    fade->update(0.5f);
    // 127.5 is cut down to 127, not rounded.
    EXPECT_EQ(node->getOpacity(), 127);
    fade->release();

    node->setColor(Color3B(200, 10, 10));
    playOneSecond(TintBy::create(1, 100, 0, -20));
    // 200 + 100 - 256 = 44 for red and 10 - 20 + 256 = 246 for blue.
    EXPECT_EQ(node->getColor(), Color3B(44, 10, 246)); // 300 and -10 wrap

    playOneSecond(TintTo::create(1, Color3B(1, 2, 3)));
    EXPECT_EQ(node->getColor(), Color3B(1, 2, 3));
}

TEST_F(PropertyActionTest, BlinkRestoresVisibilityOnlyWhenItCompletes) {
    // With no blinks the node is hidden from the first frame until the action completes.
    run(Blink::create(1, 0));
    frame(0.25f);
    EXPECT_FALSE(node->isVisible());
    frames(4, 0.25f);
    EXPECT_TRUE(node->isVisible());

    run(Blink::create(1, 2));
    // Two blinks make slices of 0.5, and the node shows only in the later half of a slice: 0.45 is
    // above 0.25, while 0.55 is 0.05 into the next slice.
    frames(2, 0.25f); // t = 0.25: slice 0.5, 0.25 is not above 0.25
    EXPECT_FALSE(node->isVisible());
    frame(0.2f); // t = 0.45
    EXPECT_TRUE(node->isVisible());
    frame(0.1f); // t = 0.55
    EXPECT_FALSE(node->isVisible());
    // Stopping early does not bring back the visibility from before the blink.
    node->stopAllActions();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(Blink::create(1, -1), nullptr);
}

TEST_F(PropertyActionTest, ActionFloatHandsFromThenTo) {
    std::vector<float> values;
    run(ActionFloat::create(1, 0, 100, [&values](float v) { values.push_back(v); }));
    frames(5, 0.25f);
    EXPECT_EQ(values, (std::vector<float>{0, 25, 50, 75, 100}));
    values.clear();
    playOneSecond(ActionFloat::create(1, 0, 100, [&values](float v) { values.push_back(v); })->reverse());
    EXPECT_EQ(values.front(), 100);
    EXPECT_EQ(values.back(), 0);
}

TEST_F(PropertyActionTest, ReversesOfAbsoluteActionsAreNull) {
    EXPECT_EQ(RotateTo::create(1, 5)->reverse(), nullptr);
    EXPECT_EQ(SkewTo::create(1, 5, 5)->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 5)->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1, 5)->reverse(), nullptr);
    EXPECT_EQ(TintTo::create(1, 5, 5, 5)->reverse(), nullptr);
    // One child without a reverse is enough to make the whole sequence, or the spawn below,
    // irreversible.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2(1, 1)), MoveTo::create(1, Vec2(1, 1)), nullptr)->reverse(),
              nullptr);
    EXPECT_EQ(Spawn::create(MoveBy::create(1, Vec2(1, 1)), TintTo::create(1, 1, 1, 1), nullptr)->reverse(), nullptr);
}

TEST_F(PropertyActionTest, TargetedActionChangesTheOtherNodeAndKeepsItAlive) {
    Node* other = makeNode();
    other->setOpacity(255);
    TargetedAction* targeted = TargetedAction::create(other, FadeOut::create(1));
    EXPECT_EQ(targeted->getForcedTarget(), other);
    run(targeted);
    frames(5, 0.25f);
    EXPECT_EQ(other->getOpacity(), 0);
    EXPECT_EQ(node->getOpacity(), 255);
    // The action is registered on the node that runs it, not on the one it changes.
    EXPECT_EQ(running(other), 0);
    // Autoreleased references would still count, so the pool is emptied before the count is read.
    drain();
    EXPECT_EQ(other->getReferenceCount(), 1u); // only the test's: the finished action let it go
}

TEST_F(PropertyActionTest, SpawnOfMoveAndLongerFade) {
    run(Spawn::create(MoveBy::create(1, Vec2(100, 0)), FadeOut::create(2), nullptr));
    // The spawn lasts as long as its longest child, so after 1 s the move is complete while the
    // fade is half done.
    frames(3, 0.5f); // t = 0.5 of 2 s
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(running(), 1);
    frames(2, 0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(running(), 0);
}

TEST_F(PropertyActionTest, PlaceAndVisibilityInstants) {
    run(Spawn::create(Place::create(Vec2(7, 8)), Hide::create(), nullptr));
    frame(0.1f);
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_FALSE(node->isVisible());
    run(ToggleVisibility::create());
    frame(0.1f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(running(), 0);
    run(Hide::create()->reverse());
    // The toggle left the node visible, so it is hidden by hand; otherwise the show made by
    // reversing Hide could not be noticed.
    node->setVisible(false);
    frame(0.1f);
    EXPECT_TRUE(node->isVisible());
}

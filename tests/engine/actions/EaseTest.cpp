// Easing actions: each kind maps its inner action's time through its curve and reverses to the kind
// it should; the named-property tween.
#include "ActionTestSupport.h"

#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/actions/CCActionTween.h"
#include "engine/actions/CCTweenFunction.h"

#include <functional>
#include <ostream>
#include <typeinfo>

using namespace engine;
using namespace actiontest;

namespace {

// Columns: name; the ease over an inner action; its curve; the class its reverse must have.
struct EaseCase {
    // Doubles as the suffix of the generated test's name, so it must be unique and hold only
    // letters, digits and underscores. That is why the second elastic entry is called
    // EaseElasticInPeriod.
    const char* name;
    // Wraps the given inner action in a new ease. The test calls it several times, since the ease,
    // its reverse and its clone start from separate inner actions.
    std::function<ActionEase*(ActionInterval*)> make;
    // Gives the expected value for a linear time t from 0 to 1.
    std::function<float(float)> curve;
    // A pointer because std::type_info cannot be copied; the object that typeid names lives until
    // the program ends, so it stays valid.
    const std::type_info* reverseType;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const EaseCase& c, std::ostream* out)
{
    *out << c.name;
}

// Fits eases whose create needs nothing but the inner action; those given a rate or period are
// written out in the table. Commas in a CURVE lambda must sit inside parentheses, as in
// curveElasticIn(t, 0.3f), or the preprocessor would split the argument.
#define EASE_CASE(CLASS, CURVE, REVERSE)                                                                         \
    EaseCase { #CLASS, [](ActionInterval* a) -> ActionEase* { return CLASS::create(a); }, CURVE, &typeid(REVERSE) }

// The last column follows two patterns. Elastic, bounce, exponential, sine and back swap In and
// Out, while the rated eases, the quadratic to circle families and the InOut kinds reverse to
// their own class. The elastic entries made without a period expect the curve with period 0.3.
std::vector<EaseCase> easeCases() {
    return {
        {"EaseIn", [](ActionInterval* a) -> ActionEase* { return EaseIn::create(a, 3); },
         [](float t) { return curvePowerIn(t, 3); }, &typeid(EaseIn)},
        {"EaseOut", [](ActionInterval* a) -> ActionEase* { return EaseOut::create(a, 3); },
         [](float t) { return curvePowerOut(t, 3); }, &typeid(EaseOut)},
        {"EaseInOut", [](ActionInterval* a) -> ActionEase* { return EaseInOut::create(a, 3); },
         [](float t) { return curvePowerInOut(t, 3); }, &typeid(EaseInOut)},
        {"EaseElasticInPeriod", [](ActionInterval* a) -> ActionEase* { return EaseElasticIn::create(a, 0.5f); },
         [](float t) { return curveElasticIn(t, 0.5f); }, &typeid(EaseElasticOut)},
        EASE_CASE(EaseElasticIn, [](float t) { return curveElasticIn(t, 0.3f); }, EaseElasticOut),
        EASE_CASE(EaseElasticOut, [](float t) { return curveElasticOut(t, 0.3f); }, EaseElasticIn),
        EASE_CASE(EaseElasticInOut, [](float t) { return curveElasticInOut(t, 0.3f); }, EaseElasticInOut),
        EASE_CASE(EaseBounceIn, curveBounceIn, EaseBounceOut),
        EASE_CASE(EaseBounceOut, curveBounceOut, EaseBounceIn),
        EASE_CASE(EaseBounceInOut, curveBounceInOut, EaseBounceInOut),
        EASE_CASE(EaseExponentialIn, curveExpoIn, EaseExponentialOut),
        EASE_CASE(EaseExponentialOut, curveExpoOut, EaseExponentialIn),
        EASE_CASE(EaseExponentialInOut, curveExpoInOut, EaseExponentialInOut),
        EASE_CASE(EaseSineIn, curveSineIn, EaseSineOut),
        EASE_CASE(EaseSineOut, curveSineOut, EaseSineIn),
        EASE_CASE(EaseSineInOut, curveSineInOut, EaseSineInOut),
        EASE_CASE(EaseBackIn, curveBackIn, EaseBackOut),
        EASE_CASE(EaseBackOut, curveBackOut, EaseBackIn),
        EASE_CASE(EaseBackInOut, curveBackInOut, EaseBackInOut),
        EASE_CASE(EaseQuadraticActionIn, curveQuadIn, EaseQuadraticActionIn),
        EASE_CASE(EaseQuadraticActionOut, curveQuadOut, EaseQuadraticActionOut),
        EASE_CASE(EaseQuadraticActionInOut, curveQuadInOut, EaseQuadraticActionInOut),
        EASE_CASE(EaseCubicActionIn, curveCubicIn, EaseCubicActionIn),
        EASE_CASE(EaseCubicActionOut, curveCubicOut, EaseCubicActionOut),
        EASE_CASE(EaseCubicActionInOut, curveCubicInOut, EaseCubicActionInOut),
        EASE_CASE(EaseQuarticActionIn, curveQuartIn, EaseQuarticActionIn),
        EASE_CASE(EaseQuarticActionOut, curveQuartOut, EaseQuarticActionOut),
        EASE_CASE(EaseQuarticActionInOut, curveQuartInOut, EaseQuarticActionInOut),
        EASE_CASE(EaseQuinticActionIn, curveQuintIn, EaseQuinticActionIn),
        EASE_CASE(EaseQuinticActionOut, curveQuintOut, EaseQuinticActionOut),
        EASE_CASE(EaseQuinticActionInOut, curveQuintInOut, EaseQuinticActionInOut),
        EASE_CASE(EaseCircleActionIn, curveCircIn, EaseCircleActionIn),
        EASE_CASE(EaseCircleActionOut, curveCircOut, EaseCircleActionOut),
        EASE_CASE(EaseCircleActionInOut, curveCircInOut, EaseCircleActionInOut),
    };
}

#undef EASE_CASE

class EaseKindTest : public ActionFixture, public testing::WithParamInterface<EaseCase> {};

// A node that takes part in tweens.
class TweenNode : public Node, public ActionTweenDelegate {
public:
    // The node comes back autoreleased, so a caller that needs it past the next pool drain must
    // retain it.
    static TweenNode* create() {
        auto* node = new TweenNode();
        (void)node->init();
        node->autorelease();
        return node;
    }
    // Appends to both vectors in one call, so values[i] and keys[i] belong to the same update.
    void updateTweenAction(float value, const std::string& key) override {
        values.push_back(value);
        keys.push_back(key);
    }
    std::vector<float> values;
    std::vector<std::string> keys;
};

} // namespace

TEST_P(EaseKindTest, MapsTimeThroughItsCurveAndReversesToItsPartner) {
    const EaseCase& c = GetParam();
    std::vector<float> seen;
    // The inner action runs from 0 to 1, so the value it hands out is the eased time itself and
    // can be compared with the curve directly.
    ActionEase* ease = c.make(ActionFloat::create(2, 0, 1, [&seen](float v) { seen.push_back(v); }));
    ASSERT_NE(ease, nullptr);
    EXPECT_FLOAT_EQ(ease->getDuration(), 2);
    run(ease);
    // The first frame only reaches t = 0, so 2 s take five frames of 0.5 s, not four.
    frames(5, 0.5f); // t = 0, 0.25, 0.5, 0.75, 1
    // Must stop the test on a mismatch, because the loop below indexes seen[0] to seen[4].
    ASSERT_EQ(seen.size(), 5u);
    const float ts[] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(seen[i], c.curve(ts[i]), 1e-6f) << "t = " << ts[i];
    EXPECT_EQ(running(), 0);

    ActionEase* reversed = c.make(MoveBy::create(1, Vec2(1, 0)))->reverse();
    ASSERT_NE(reversed, nullptr);
    // Dereferencing the pointer makes typeid report the object's dynamic class; the static type is
    // ActionEase for the whole table.
    EXPECT_EQ(typeid(*reversed), *c.reverseType);
    ActionEase* copy = c.make(MoveBy::create(1, Vec2(1, 0)))->clone();
    ASSERT_NE(copy, nullptr);
    // The table has no column for an ease's own class, so a freshly made ease supplies the type to
    // compare with.
    EXPECT_EQ(typeid(*copy), typeid(*c.make(MoveBy::create(1, Vec2(1, 0)))));
    // No reverse without an inner reverse.
    EXPECT_EQ(c.make(MoveTo::create(1, Vec2(1, 0)))->reverse(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Actions, EaseKindTest, testing::ValuesIn(easeCases()),
                         [](const testing::TestParamInfo<EaseCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// EaseIn inverts its rate on reversal (2 becomes 1 / 2 = 0.5), while EaseInOut keeps its rate and
// the elastic ease keeps its period. A null inner action yields no ease.
TEST_F(ActionFixture, EaseRatesReverse) {
    auto* in = static_cast<EaseIn*>(EaseIn::create(MoveBy::create(1, Vec2(1, 0)), 2)->reverse());
    EXPECT_FLOAT_EQ(in->getRate(), 0.5f);
    auto* inOut = static_cast<EaseInOut*>(EaseInOut::create(MoveBy::create(1, Vec2(1, 0)), 2)->reverse());
    EXPECT_FLOAT_EQ(inOut->getRate(), 2);
    auto* elastic = static_cast<EaseElastic*>(EaseElasticOut::create(MoveBy::create(1, Vec2(1, 0)), 0.7f)->reverse());
    EXPECT_FLOAT_EQ(elastic->getPeriod(), 0.7f);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
}

TEST_F(ActionFixture, EaseExponentialInStopsShort) {
    run(EaseExponentialIn::create(MoveBy::create(1, Vec2(100, 0))));
    frames(5, 0.25f);
    // The curve gives 0.999 at t = 1 and nothing moves the node the rest of the way, so a move by
    // 100 ends at 99.9.
    EXPECT_NEAR(node->getPositionX(), 99.9f, 1e-4f);
}

TEST_F(ActionFixture, BackEaseWrapsAFade) {
    node->setOpacity(0);
    run(EaseBackIn::create(FadeTo::create(1, 255)));
    // The second frame is the one at t = 0.25. A small negative opacity lands near the top of the
    // byte range: -16, for instance, is stored as 240.
    frames(2, 0.25f); // curveBackIn(0.25) is below 0: the byte wraps
    EXPECT_GT(node->getOpacity(), 200);
}

TEST_F(ActionFixture, EaseBezierUsesAndReversesItsParameters) {
    std::vector<float> seen;
    EaseBezierAction* ease = EaseBezierAction::create(ActionFloat::create(1, 0, 1, [&seen](float v) { seen.push_back(v); }));
    // Set before reverse(), which takes the parameters over in opposite order: (0, 0.1, 0.9, 1)
    // becomes (1, 0.9, 0.1, 0).
    ease->setBezierParams(0, 0.1f, 0.9f, 1);
    EaseBezierAction* reversed = ease->reverse();
    run(ease);
    frames(3, 0.25f);
    EXPECT_NEAR(seen.back(), curveBezier(0, 0.1f, 0.9f, 1, 0.5f), 1e-6f);
    seen.clear();
    // The first ease is still running at t = 0.5, so both now append to seen in the same frames.
    // The check reads back() because the reversed ease was added later and writes last.
    run(reversed);
    frames(2, 0.25f);
    EXPECT_NEAR(seen.back(), 1.0f - curveBezier(1, 0.9f, 0.1f, 0, 0.25f), 1e-6f); // reversed inner counts down
}

TEST_F(ActionFixture, EaseOverASequenceDrivesItsChildren) {
    run(EaseSineInOut::create(
        Sequence::create(Probe::create(&journal, "A", 1), Probe::create(&journal, "B", 1), nullptr)));
    // Empties the journal so that the string below covers the three frames alone.
    journal.take();
    // The children split the sequence at 0.5, so eased 0.1464 gives A the local time 0.1464 / 0.5
    // = 0.2929, and eased 0.5 finishes A and starts B at 0.
    frames(3, 0.5f); // eased t = 0, 0.1464, 0.5
    EXPECT_EQ(journal.take(), "A.start A(-0) A(0.2929) A(1) A.stop B.start B(0)"); // the curve gives -0 at 0
}

TEST_F(ActionFixture, TweenHandsFromThenToUnderTheKey) {
    TweenNode* target = TweenNode::create();
    // Holds the autoreleased target while it is inspected; the release at the end of its part
    // balances this.
    target->retain();
    target->setActionManager(manager);
    run(ActionTween::create(1, "zoomScale", 1, 2), target);
    frames(5, 0.25f);
    // Quarter steps from 1 to 2 are exact in float, so the vectors can be compared for equality.
    EXPECT_EQ(target->values, (std::vector<float>{1, 1.25f, 1.5f, 1.75f, 2}));
    EXPECT_EQ(target->keys.front(), "zoomScale");
    target->values.clear();
    run(ActionTween::create(1, "zoomScale", 1, 2)->reverse(), target);
    frames(5, 0.25f);
    EXPECT_EQ(target->values.front(), 2);
    EXPECT_EQ(target->values.back(), 1);
    // Drops what the manager may still hold for the target before the test gives up its own
    // reference.
    manager->removeAllActionsFromTarget(target);
    target->release();

    // A node that is no delegate is left alone and the tween still ends.
    run(ActionTween::create(1, "zoomScale", 1, 2));
    frames(5, 0.25f);
    EXPECT_EQ(running(), 0);
}

// Spline actions: segment choice, stacking with other movement, relative paths and their reverse.
#include "engine/actions/CCActionCatmullRom.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/scene/CCNode.h"

#include <gtest/gtest.h>

namespace {

using engine::CardinalSplineBy;
using engine::CardinalSplineTo;
using engine::Node;
using engine::PointArray;
using engine::Vec2;

// Builds point lists for spline actions, drives the actions by hand with startWithTarget and
// update, and compares node positions or the stored points. A path of n points has n - 1 segments
// sharing the time equally, which gives the expected positions. Nodes, point arrays and actions
// are held by the autorelease pool, which is cleared after a test.
PointArray* line(std::initializer_list<Vec2> points) {
    PointArray* array = PointArray::create(0);
    for (const Vec2& p : points) array->addControlPoint(p);
    return array;
}

class SplineActionTest : public ::testing::Test {
protected:
    void TearDown() override { engine::PoolManager::getInstance()->getCurrentPool()->clear(); }
};

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(SplineActionTest, PicksTheSegmentAndEndsOnTheLastPoint) {
    Node* node = Node::create();
    auto* action = CardinalSplineTo::create(1, line({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 5}}), 0.5f);
    action->startWithTarget(node);
    action->update(0.5f);  // deltaT 0.25: segment 2 at local time 0
    expectNear(node->getPosition(), Vec2(20, 0));
    // At t = 1 the last point must be reached without stepping into a segment beyond the fourth.
    action->update(1.0f);
    expectNear(node->getPosition(), Vec2(40, 5));
}

TEST_F(SplineActionTest, MovementByOthersStacksOnTheCurve) {
    Node* node = Node::create();
    auto* action = CardinalSplineTo::create(1, line({{0, 0}, {10, 0}, {20, 0}}), 1.0f);
    action->startWithTarget(node);
    action->update(0.25f);
    expectNear(node->getPosition(), Vec2(5, 0));
    node->setPosition(node->getPosition() + Vec2(5, 0));
    // The curve is at 10 here and the outside shift of 5 is added, giving 15.
    action->update(0.5f);
    expectNear(node->getPosition(), Vec2(15, 0));
    // The curve itself is now at 15; had the earlier shift been kept, x would be 20.
    action->update(0.75f);  // no new outside movement: the curve point alone
    expectNear(node->getPosition(), Vec2(15, 0));
}

TEST_F(SplineActionTest, RelativePathStartsWhereTheNodeIsAndReversesBackToIt) {
    Node* node = Node::create();
    node->setPosition(100, 100);
    auto* action = CardinalSplineBy::create(1, line({{0, 0}, {10, 0}, {10, 10}}), 1.0f);
    action->startWithTarget(node);
    action->update(1.0f);
    // The points are offsets: (10, 10) is added to the start (100, 100).
    expectNear(node->getPosition(), Vec2(110, 110));

    CardinalSplineBy* back = action->reverse();
    ASSERT_NE(back, nullptr);
    const PointArray* r = back->getPoints();
    ASSERT_EQ(r->count(), 3);
    // The reversed points are the old ones taken from the end and measured against the old end
    // point: (10, 0) - (10, 10) = (0, -10) and (0, 0) - (10, 10) = (-10, -10).
    expectNear(r->getControlPointAtIndex(0), Vec2(0, 0));
    expectNear(r->getControlPointAtIndex(1), Vec2(0, -10));
    expectNear(r->getControlPointAtIndex(2), Vec2(-10, -10));
}

TEST_F(SplineActionTest, ClonesOwnTheirPointsAndShortPathsStayPut) {
    PointArray* points = line({{0, 0}, {1, 1}});
    auto* action = engine::CatmullRomTo::create(1, points);
    auto* copy = action->clone();
    // Changes the source list after cloning; a clone sharing it would show (9, 9).
    points->replaceControlPoint(Vec2(9, 9), 1);
    expectNear(copy->getPoints()->getControlPointAtIndex(1), Vec2(1, 1));

    Node* node = Node::create();
    node->setPosition(3, 4);
    // One point forms no segment, so the node is not even moved to (50, 50).
    auto* single = CardinalSplineTo::create(1, line({{50, 50}}), 0.5f);
    single->startWithTarget(node);
    single->update(0.5f);
    expectNear(node->getPosition(), Vec2(3, 4));
}

}  // namespace

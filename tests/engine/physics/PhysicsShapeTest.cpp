// Physics shapes: areas, masses, moments and centres of each kind, scaling, recentring and the
// creators' refusals of what Chipmunk would abort on.
#include <gtest/gtest.h>

#include <chipmunk/chipmunk.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/physics/CCPhysicsShape.h"

using namespace engine;

namespace {

// Checks the figures of each kind of physics shape on its own, with no body, scene or world around
// it. Creators return an autoreleased shape, or null for input they refuse, and the fixture
// empties the pool after each test. Most expected values are worked out by hand from density 1,
// where mass equals area, and moments are taken about the body's origin, so an offset adds mass
// times distance squared. Some tests also look at the Chipmunk shapes behind a wrapper, to see how
// many there are and that settings reach them.
constexpr float kPi = 3.14159265358979f;

class PhysicsShapeTest : public ::testing::Test {
protected:
    // Releases the shapes the test created, so none of them lasts into the next test.
    ~PhysicsShapeTest() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

} // namespace

TEST_F(PhysicsShapeTest, CircleFigures)
{
    PhysicsShapeCircle* circle = PhysicsShapeCircle::create(10, PhysicsMaterial(1, 0.5f, 0.5f));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->getType(), PhysicsShape::Type::CIRCLE);
    EXPECT_NEAR(circle->getArea(), 100 * kPi, 1e-3);
    EXPECT_NEAR(circle->getMass(), 100 * kPi, 1e-3);
    // A solid disc: m r² / 2, with r² / 2 = 50.
    EXPECT_NEAR(circle->getMoment(), circle->getMass() * 50, 1e-1);
    EXPECT_EQ(circle->getOffset(), Vec2::ZERO);
    // By default a shape collides with everything (all bits set) but asks for no contact events
    // (no bits set).
    EXPECT_EQ(circle->getCategoryBitmask(), -1);
    EXPECT_EQ(circle->getCollisionBitmask(), -1);
    EXPECT_EQ(circle->getContactTestBitmask(), 0);
    EXPECT_TRUE(circle->containsPoint(Vec2(9, 0)));
    EXPECT_FALSE(circle->containsPoint(Vec2(11, 0)));

    PhysicsShapeCircle* offset = PhysicsShapeCircle::create(2, PhysicsMaterial(1, 0, 0), Vec2(3, 4));
    EXPECT_EQ(offset->getCenter(), Vec2(3, 4));
    // r² / 2 = 2 for the disc itself plus 3² + 4² = 25 for its distance from the origin, so 27
    // times the mass.
    EXPECT_NEAR(offset->getMoment(), offset->getMass() * (0.5f * 4 + 25), 1e-3);
}

TEST_F(PhysicsShapeTest, BoxAndPolygonFigures)
{
    PhysicsShapeBox* box = PhysicsShapeBox::create(Size(20, 10), PhysicsMaterial(1, 0, 0), Vec2(5, 0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getOffset(), Vec2(5, 0));
    EXPECT_EQ(box->getCenter(), Vec2(5, 0));
    EXPECT_EQ(box->getSize(), Size(20, 10));
    EXPECT_FLOAT_EQ(box->getArea(), 200);
    EXPECT_FLOAT_EQ(box->getMass(), 200);
    // A box about its centroid (5, 0), measured about the body origin: m (w² + h²) / 12 + m |c|².
    EXPECT_NEAR(box->getMoment(), 200 * (400 + 100) / 12.0f + 200 * 25, 1e-1);

    const Vec2 triangle[] = { Vec2(0, 0), Vec2(4, 0), Vec2(0, 3) };
    // An infinite density makes mass and moment infinite, while area and centre still come from
    // the points: 4 * 3 / 2 = 6 and x = (0 + 4 + 0) / 3.
    PhysicsShapePolygon* infinite = PhysicsShapePolygon::create(triangle, 3, PhysicsMaterial(PHYSICS_INFINITY, 0, 0));
    ASSERT_NE(infinite, nullptr);
    EXPECT_EQ(infinite->getMass(), PHYSICS_INFINITY);
    EXPECT_EQ(infinite->getMoment(), PHYSICS_INFINITY);
    EXPECT_FLOAT_EQ(infinite->getArea(), 6);
    EXPECT_EQ(infinite->getPointsCount(), 3);
    EXPECT_NEAR(infinite->getCenter().x, 4 / 3.0f, 1e-5);
}

TEST_F(PhysicsShapeTest, EdgeShapesCountTheirSegmentsAndPoints)
{
    // A zigzag of 14 points, which an open chain joins with 13 segments.
    Vec2 chain[14];
    for (int i = 0; i < 14; ++i)
        chain[i] = Vec2(static_cast<float>(i * 10), static_cast<float>((i % 2) * 5));
    PhysicsShapeEdgeChain* edgeChain = PhysicsShapeEdgeChain::create(chain, 14, PhysicsMaterial(0.1f, 1, 0), 1);
    ASSERT_NE(edgeChain, nullptr);
    EXPECT_EQ(edgeChain->getChipmunkShapes().size(), 13u);
    EXPECT_EQ(edgeChain->getPointsCount(), 14);
    Vec2 back[14];
    // Writes into the caller's array, which must have room for getPointsCount() entries.
    edgeChain->getPoints(back);
    EXPECT_EQ(back[13], chain[13]);
    EXPECT_EQ(edgeChain->getMass(), PHYSICS_INFINITY);
    EXPECT_EQ(edgeChain->getMoment(), PHYSICS_INFINITY);
    EXPECT_EQ(edgeChain->getArea(), 0);

    const Vec2 square[] = { Vec2(0, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 10) };
    // The loop also joins the last point to the first, so 4 points give 4 segments; the closing
    // point is not counted twice.
    PhysicsShapeEdgePolygon* loop = PhysicsShapeEdgePolygon::create(square, 4);
    EXPECT_EQ(loop->getChipmunkShapes().size(), 4u);
    EXPECT_EQ(loop->getPointsCount(), 4);
    EXPECT_EQ(loop->getCenter(), Vec2(5, 5));

    PhysicsShapeEdgeBox* edgeBox
        = PhysicsShapeEdgeBox::create(Size(10, 4), PHYSICSBODY_MATERIAL_DEFAULT, 1, Vec2(2, 3));
    EXPECT_EQ(edgeBox->getType(), PhysicsShape::Type::EDGEBOX);
    EXPECT_EQ(edgeBox->getOffset(), Vec2(2, 3));

    PhysicsShapeEdgeSegment* segment = PhysicsShapeEdgeSegment::create(Vec2(0, 0), Vec2(10, 4));
    EXPECT_EQ(segment->getCenter(), Vec2(5, 2));

    // Too few points give an empty edge shape, not null.
    EXPECT_EQ(PhysicsShapeEdgeChain::create(chain, 1)->getPointsCount(), 0);
    EXPECT_EQ(PhysicsShapeEdgePolygon::create(nullptr, 0)->getPointsCount(), 0);
}

TEST_F(PhysicsShapeTest, ScalingMirrorsAndKeepsTheWinding)
{
    const Vec2 points[] = { Vec2(0, 0), Vec2(4, 0), Vec2(4, 2), Vec2(0, 2) };
    PhysicsShapePolygon* polygon = PhysicsShapePolygon::create(points, 4, PhysicsMaterial(1, 0, 0));
    // Read back from the shape and not taken from points, since the creator may order the corners
    // differently. The copy is needed because scaling changes them in place.
    const Vec2 before[] = { polygon->getPoint(0), polygon->getPoint(1), polygon->getPoint(2), polygon->getPoint(3) };
    // Mirroring one axis turns the winding round, so the shape also reverses its point order: new
    // point 0 is old point 3 with x negated.
    polygon->setScale(-1, 1);
    for (int i = 0; i < 4; ++i) {
        const Vec2 expected(-before[3 - i].x, before[3 - i].y);
        EXPECT_EQ(polygon->getPoint(i), expected) << i;
    }
    EXPECT_FLOAT_EQ(polygon->getArea(), 8) << "a kept winding keeps a positive area";

    PhysicsShapeCircle* circle = PhysicsShapeCircle::create(2, PhysicsMaterial(1, 0, 0), Vec2(1, 0));
    circle->setScale(2, 3);
    EXPECT_FLOAT_EQ(circle->getRadius(), 2) << "a circle ignores uneven scales";
    // The size of the scale counts, not its sign: radius 2 * 3 = 6 and offset 1 * 3 = 3. Had the
    // uneven scale above left a trace, these would differ.
    circle->setScale(-3, -3);
    EXPECT_FLOAT_EQ(circle->getRadius(), 6);
    EXPECT_EQ(circle->getOffset(), Vec2(3, 0));

    // Columns: scale x, scale y; each is refused and changes nothing.
    const float refused[][2] = { { 0, 1 }, { 1, 0 }, { std::numeric_limits<float>::quiet_NaN(), 1 },
        { std::numeric_limits<float>::infinity(), 1 } };
    // Both shapes keep the figures from the scales above, radius 6 and area 8, after each refused
    // pair.
    for (const auto& s : refused) {
        circle->setScale(s[0], s[1]);
        EXPECT_FLOAT_EQ(circle->getRadius(), 6);
        polygon->setScale(s[0], s[1]);
        EXPECT_FLOAT_EQ(polygon->getArea(), 8);
    }

    PhysicsShapeEdgeSegment* segment = PhysicsShapeEdgeSegment::create(Vec2(1, 1), Vec2(2, 2));
    // Each axis scales by itself: (2, 2) becomes (2 * 2, 2 * 3).
    segment->setScale(2, 3);
    EXPECT_EQ(segment->getPointB(), Vec2(4, 6));
    EXPECT_EQ(segment->getMass(), 0) << "an edge shape ends with mass 0 after a scale";
}

TEST_F(PhysicsShapeTest, RecenterPointsMovesTheCentroidToTheCentre)
{
    Vec2 square[] = { Vec2(0, 0), Vec2(2, 0), Vec2(2, 2), Vec2(0, 2) };
    // Changes the array in place: the centroid (1, 1) is subtracted from each corner.
    PhysicsShape::recenterPoints(square, 4);
    const Vec2 expected[] = { Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1) };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(square[i], expected[i]);
    // The third argument is where the centroid ends up: it is at (0, 0) now, so (-1, -1) moves to
    // (4, 4).
    PhysicsShape::recenterPoints(square, 4, Vec2(5, 5));
    EXPECT_EQ(square[0], Vec2(4, 4));
    EXPECT_EQ(PhysicsShape::getPolygonCenter(square, 4), Vec2(5, 5));
}

TEST_F(PhysicsShapeTest, CreatorsRefuseWhatChipmunkWouldAbortOn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vec2 two[] = { Vec2(0, 0), Vec2(1, 0) };
    const Vec2 withNan[] = { Vec2(0, 0), Vec2(nan, 0), Vec2(0, 1) };
    // Three points on one line have no area, so no mass or centroid can come from them.
    const Vec2 line[] = { Vec2(0, 0), Vec2(1, 0), Vec2(2, 0) };
    const Vec2 good[] = { Vec2(0, 0), Vec2(1, 0), Vec2(0, 1) };
    // A failed Chipmunk assertion ends the process, so the creators have to turn such input down
    // before it gets there.
    EXPECT_EQ(PhysicsShapeCircle::create(-1), nullptr);
    EXPECT_EQ(PhysicsShapeCircle::create(nan), nullptr);
    EXPECT_EQ(PhysicsShapeCircle::create(1, PhysicsMaterial(nan, 0, 0)), nullptr);
    EXPECT_EQ(PhysicsShapeCircle::create(1, PHYSICSBODY_MATERIAL_DEFAULT, Vec2(inf, 0)), nullptr);
    EXPECT_EQ(PhysicsShapePolygon::create(two, 2), nullptr);
    EXPECT_EQ(PhysicsShapePolygon::create(nullptr, 3), nullptr);
    EXPECT_EQ(PhysicsShapePolygon::create(withNan, 3), nullptr);
    EXPECT_EQ(PhysicsShapePolygon::create(line, 3), nullptr) << "no area";
    // The points are good; the negative last argument alone causes the refusal.
    EXPECT_EQ(PhysicsShapePolygon::create(good, 3, PHYSICSBODY_MATERIAL_DEFAULT, Vec2::ZERO, -1), nullptr);
    EXPECT_EQ(PhysicsShapeBox::create(Size(nan, 1)), nullptr);
    EXPECT_EQ(PhysicsShapeBox::create(Size(0, 0)), nullptr);
    EXPECT_EQ(PhysicsShapeEdgeSegment::create(Vec2(0, 0), Vec2(inf, 0)), nullptr);
    EXPECT_EQ(PhysicsShapeEdgeSegment::create(Vec2(0, 0), Vec2(1, 0), PHYSICSBODY_MATERIAL_DEFAULT, -2), nullptr);
    EXPECT_EQ(PhysicsShapeEdgeChain::create(withNan, 3), nullptr);
    // Null with a count of 3 is refused, whereas null with a count of 0 gives an empty shape.
    EXPECT_EQ(PhysicsShapeEdgePolygon::create(nullptr, 3), nullptr);
    // The same triangle passes with default settings, so the refusals above come from the bad
    // values.
    EXPECT_NE(PhysicsShapePolygon::create(good, 3), nullptr);
}

TEST_F(PhysicsShapeTest, SettingsIgnoreNegativeValues)
{
    PhysicsShapeCircle* circle = PhysicsShapeCircle::create(1, PhysicsMaterial(1, 0, 0));
    const float mass = circle->getMass();
    circle->setMass(-1);
    circle->setMoment(-1);
    circle->setDensity(-1);
    EXPECT_EQ(circle->getMass(), mass);
    EXPECT_EQ(circle->getDensity(), 1);
    // A new density recomputes the mass: radius 1 has area pi, so 2 pi.
    circle->setDensity(2);
    EXPECT_FLOAT_EQ(circle->getMass(), 2 * kPi);
    circle->setRestitution(0.25f);
    circle->setFriction(0.75f);
    // 0.25 and 0.75 are exact in binary, so comparing float with Chipmunk's own number type needs
    // no tolerance.
    EXPECT_EQ(cpShapeGetElasticity(circle->getChipmunkShapes().front()), 0.25f);
    EXPECT_EQ(cpShapeGetFriction(circle->getChipmunkShapes().front()), 0.75f);
    // Chipmunk would abort on these.
    circle->setRestitution(-1);
    circle->setFriction(-0.5f);
    EXPECT_EQ(circle->getRestitution(), 0.25f);
    EXPECT_EQ(circle->getFriction(), 0.75f);
    // Negative restitution or friction in a material does not make the creator refuse, unlike a
    // NaN density.
    EXPECT_NE(PhysicsShapeBox::create(Size(2, 2), PhysicsMaterial(1, -1, -1)), nullptr);
}

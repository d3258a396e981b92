// engine::PhysicsShape and its kinds over Chipmunk shapes.
#include "engine/physics/CCPhysicsShape.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>

#include <algorithm>
#include <new>

#include "engine/core/CCLog.h"
#include "engine/physics/CCPhysicsBody.h"
#include "engine/physics/CCPhysicsHelper.h"

namespace engine {

using namespace physicshelper;

// All values are zero, so a solid shape made with this gets mass zero. finishSolid lets that pass,
// as it refuses negative masses but not zero.
const PhysicsMaterial PHYSICSSHAPE_MATERIAL_DEFAULT(0.0f, 0.0f, 0.0f);
const PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT(0.1f, 0.5f, 0.5f);

namespace {

// Every Chipmunk shape that belongs to no body hangs on this one; it lives as long as the process.
cpBody* sharedStaticBody()
{
    static cpBody* body = cpBodyNewStatic();
    return body;
}

bool finiteMaterial(const PhysicsMaterial& m)
{
    return finite(m.density) && finite(m.restitution) && finite(m.friction);
}

// A count of zero passes without touching the pointer, which lets edgeArgumentsOk accept null when
// there are no points.
bool finitePoints(const Vec2* points, int count)
{
    for (int i = 0; i < count; ++i)
        if (!finite(points[i]))
            return false;
    return true;
}

// Common end of the create functions. On success the caller gets an autoreleased shape and must
// retain it to keep it. On failure the half-built shape is deleted, and its destructor frees the
// Chipmunk shapes added so far; deleting null does nothing.
template <class T> T* finishCreateShape(T* shape, bool ok)
{
    if (shape != nullptr && ok) {
        shape->autorelease();
        return shape;
    }
    delete shape;
    return nullptr;
}

// Makes a copy because Chipmunk's vectors may use another float width than Vec2. The count must
// not be negative: the cast would turn it into a huge size.
std::vector<cpVect> toCp(const Vec2* points, int count)
{
    std::vector<cpVect> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out[static_cast<std::size_t>(i)] = point2cpv(points[i]);
    return out;
}

} // namespace

PhysicsShape::PhysicsShape()
{
    sharedStaticBody();
}

// Frees what addShape took over, which also covers an init that failed half-way through its
// segments.
PhysicsShape::~PhysicsShape()
{
    for (cpShape* shape : _cpShapes) {
        cpSpace* space = cpShapeGetSpace(shape);
        if (space != nullptr && !cpSpaceIsLocked(space))
            cpSpaceRemoveShape(space, shape);
        cpShapeFree(shape);
    }
}

// From here on this object owns the Chipmunk shape, so an init calls it right after making one,
// before anything else can fail. The user data lets code that holds only a cpShape find its way
// back to this object.
void PhysicsShape::addShape(cpShape* shape)
{
    cpShapeSetUserData(shape, this);
    cpShapeSetFilter(shape, cpShapeFilterNew(static_cast<cpGroup>(_group), CP_ALL_CATEGORIES, CP_ALL_CATEGORIES));
    _cpShapes.push_back(shape);
}

// Last step of init for shapes with an area. It needs _type set and the Chipmunk shape added,
// since the calculations read the outline back from it. The order matters too: the mass comes from
// the area and the moment from the mass. A 10 by 20 box of density 0.5 has area 200, mass 100 and
// moment 100 * (100 + 400) / 12, about 4167.
bool PhysicsShape::finishSolid(const PhysicsMaterial& material)
{
    _area = calculateArea();
    _mass = material.density == PHYSICS_INFINITY ? PHYSICS_INFINITY : material.density * _area;
    _moment = calculateDefaultMoment();
    // A degenerate outline (no area) gives Chipmunk divisions by zero.
    if (!finite(_area) || !finite(_mass) || !finite(_moment) || _mass < 0.0f || _moment < 0.0f)
        return false;
    // The area alone is not enough of a test. Points on one line leave a hull of two vertices, yet
    // a rounding radius above zero still gives them a positive area, so the vertices are counted
    // as well. A circle is exempt and may have radius zero.
    if ((_type == Type::POLYGON || _type == Type::BOX)
        && (cpPolyShapeGetCount(_cpShapes.front()) < 3 || !(_area > 0.0f)))
        return false;
    // Comes last because setDensity works the mass out again from _area, which must already be
    // that of this shape.
    setMaterial(material);
    return true;
}

// Last step of init for edges, which have no area to take a mass from. The mass is set before
// setMaterial, and with a finite density setDensity replaces it only when _area is above zero;
// nothing here sets _area.
void PhysicsShape::finishEdge(const PhysicsMaterial& material)
{
    _mass = PHYSICS_INFINITY;
    _moment = PHYSICS_INFINITY;
    setMaterial(material);
}

// The body holds a total, so the old share is taken out before the new one goes in: from 2 to 5
// the body gets -2, then 5. _mass must keep its old value until then. A negative value is dropped
// without a log line.
void PhysicsShape::setMass(float mass)
{
    if (mass < 0.0f || !finite(mass))
        return;
    if (_body != nullptr) {
        _body->addMass(-_mass);
        _body->addMass(mass);
    }
    _mass = mass;
}

// Swaps the old share for the new one in the body, as setMass does. A moment set by hand lasts
// until setScale calculates it afresh.
void PhysicsShape::setMoment(float moment)
{
    if (moment < 0.0f || !finite(moment))
        return;
    if (_body != nullptr) {
        _body->addMoment(-_moment);
        _body->addMoment(moment);
    }
    _moment = moment;
}

// The mass follows the density, so a mass set by hand is overwritten here if there is an area.
// Without one, a finite density is stored and the mass stays as it was.
void PhysicsShape::setDensity(float density)
{
    if (density < 0.0f || !finite(density))
        return;
    _material.density = density;
    if (density == PHYSICS_INFINITY) {
        setMass(PHYSICS_INFINITY);
    } else if (_area > 0.0f) {
        setMass(density * _area);
    }
}

void PhysicsShape::setRestitution(float restitution)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(restitution >= 0.0f) || !finite(restitution)) {
        log("PhysicsShape::setRestitution error: %g refused", restitution);
        return;
    }
    _material.restitution = restitution;
    // Edge polygons and chains have one Chipmunk shape for each segment, so the value has to reach
    // the whole list.
    for (cpShape* shape : _cpShapes)
        cpShapeSetElasticity(shape, float2cpfloat(restitution));
}

void PhysicsShape::setFriction(float friction)
{
    // A refused value leaves the old friction in force, both in _material and on the Chipmunk
    // shapes.
    if (!(friction >= 0.0f) || !finite(friction)) {
        log("PhysicsShape::setFriction error: %g refused", friction);
        return;
    }
    _material.friction = friction;
    for (cpShape* shape : _cpShapes)
        cpShapeSetFriction(shape, float2cpfloat(friction));
}

void PhysicsShape::setMaterial(const PhysicsMaterial& material)
{
    setDensity(material.density);
    setRestitution(material.restitution);
    setFriction(material.friction);
}

void PhysicsShape::setSensor(bool sensor)
{
    if (sensor == _sensor)
        return;
    _sensor = sensor;
    for (cpShape* shape : _cpShapes)
        cpShapeSetSensor(shape, sensor);
}

void PhysicsShape::setGroup(int group)
{
    // Zero and positive groups are decided in the world's begin callback.
    if (group < 0) {
        // Chipmunk never lets two shapes of the same non-zero group collide, so a negative group
        // can be left to its filter. The cast to the unsigned cpGroup keeps different negative
        // groups apart. The category masks let everything through, so the group alone decides.
        for (cpShape* shape : _cpShapes)
            cpShapeSetFilter(
                shape, cpShapeFilterNew(static_cast<cpGroup>(group), CP_ALL_CATEGORIES, CP_ALL_CATEGORIES));
    }
    _group = group;
}

// Chipmunk's query gives a signed distance, negative inside. A point exactly on the outline gives
// 0 and does not count, so an edge with border zero contains no point at all.
bool PhysicsShape::containsPoint(const Vec2& point) const
{
    for (cpShape* shape : _cpShapes) {
        if (cpShapePointQuery(shape, point2cpv(point), nullptr) < 0)
            return true;
    }
    return false;
}

void PhysicsShape::setBody(PhysicsBody* body)
{
    // Null goes on even when there is no body now; it just puts the shapes on the shared static
    // body again.
    if (body != nullptr && _body == body)
        return;
    // The old body lets go first, while _body still names it. Chipmunk does not allow a shape to
    // change its body while the shape is in a space.
    if (_body != nullptr)
        _body->removeShape(this);
    cpBody* target = body != nullptr ? body->getCPBody() : sharedStaticBody();
    for (cpShape* shape : _cpShapes)
        cpShapeSetBody(shape, target);
    _body = body;
}

// The scale is absolute and not multiplied onto the present one: going from 2 to 3 stretches the
// outline by 3 / 2 = 1.5.
void PhysicsShape::setScale(float scaleX, float scaleY)
{
    constexpr float epsilon = 1.1920929e-7f;
    if (std::fabs(_scaleX - scaleX) <= epsilon && std::fabs(_scaleY - scaleY) <= epsilon)
        return;
    // Zero has to be refused because the next change of scale divides by the present one. Negative
    // scales are allowed and mirror the shape.
    if (scaleX == 0.0f || scaleY == 0.0f || !finite(scaleX) || !finite(scaleY)) {
        log("PhysicsShape::setScale error: scale (%g, %g) refused", scaleX, scaleY);
        return;
    }
    // An unevenly scaled circle would be an ellipse, which Chipmunk has no shape for, so the call
    // is dropped without a log line.
    if (_type == Type::CIRCLE && scaleX != scaleY)
        return;
    _newScaleX = scaleX;
    _newScaleY = scaleY;
    updateScale();
    _area = calculateArea();
    _mass = _material.density * _area;
    _moment = calculateDefaultMoment();
}

// Makes the new scale the present one. The versions for the other kinds call this last, because
// their factors are new scale over old and need the old values until the outline has been changed.
void PhysicsShape::updateScale()
{
    _scaleX = _newScaleX;
    _scaleY = _newScaleY;
}

// Moves the points in place so that their centroid lands on center. With center zero, (0,0),
// (3,0), (0,3) have centroid (1,1) and become (-1,-1), (2,-1), (-1,2).
void PhysicsShape::recenterPoints(Vec2* points, int count, const Vec2& center)
{
    if (points == nullptr || count < 1)
        return;
    std::vector<cpVect> verts = toCp(points, count);
    // One or two points enclose nothing and have no polygon centroid; they are only shifted by
    // center.
    const cpVect centroid = count >= 3 ? cpCentroidForPoly(count, verts.data()) : cpvzero;
    for (int i = 0; i < count; ++i) {
        Vec2 p = cpv2point(cpvsub(verts[static_cast<std::size_t>(i)], centroid));
        if (center != Vec2::ZERO)
            p += center;
        points[i] = p;
    }
}

// Takes the points as a closed outline, the last joined to the first. Fewer than three give the
// origin.
Vec2 PhysicsShape::getPolygonCenter(const Vec2* points, int count)
{
    if (points == nullptr || count < 3)
        return Vec2::ZERO;
    std::vector<cpVect> verts = toCp(points, count);
    return cpv2point(cpCentroidForPoly(count, verts.data()));
}

// Circle

PhysicsShapeCircle* PhysicsShapeCircle::create(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    auto* shape = new (std::nothrow) PhysicsShapeCircle();
    return finishCreateShape(shape, shape != nullptr && shape->init(radius, material, offset));
}

bool PhysicsShapeCircle::init(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    if (!finite(radius) || radius < 0.0f || !finite(offset) || !finiteMaterial(material)) {
        log("PhysicsShapeCircle::create error: radius %g or offset or material refused", radius);
        return false;
    }
    // The type has to be set before finishSolid, which uses it to choose its checks.
    _type = Type::CIRCLE;
    cpShape* shape = cpCircleShapeNew(sharedStaticBody(), float2cpfloat(radius), point2cpv(offset));
    if (shape == nullptr)
        return false;
    addShape(shape);
    return finishSolid(material);
}

// Chipmunk measures a ring between two radii; an inner radius of 0 makes it a full disc.
float PhysicsShapeCircle::calculateArea(float radius)
{
    return cpfloat2float(cpAreaForCircle(0, radius));
}

// The offset adds the mass times its squared length. Mass 2, radius 3 and offset (4,0) give 2 * (9
// / 2 + 16) = 41. An infinite mass skips the formula and gives an infinite moment.
float PhysicsShapeCircle::calculateMoment(float mass, float radius, const Vec2& offset)
{
    return mass == PHYSICS_INFINITY ? PHYSICS_INFINITY
                                    : cpfloat2float(cpMomentForCircle(mass, 0, radius, point2cpv(offset)));
}

float PhysicsShapeCircle::calculateArea()
{
    return calculateArea(getRadius());
}

// Uses _mass, so the mass must be up to date first. Radius and offset come from the Chipmunk shape
// and so include the scale.
float PhysicsShapeCircle::calculateDefaultMoment()
{
    if (_mass == PHYSICS_INFINITY)
        return PHYSICS_INFINITY;
    return cpfloat2float(cpMomentForCircle(
        _mass, 0, cpCircleShapeGetRadius(_cpShapes.front()), cpCircleShapeGetOffset(_cpShapes.front())));
}

float PhysicsShapeCircle::getRadius() const
{
    return cpfloat2float(cpCircleShapeGetRadius(_cpShapes.front()));
}

Vec2 PhysicsShapeCircle::getOffset()
{
    return cpv2point(cpCircleShapeGetOffset(_cpShapes.front()));
}

// One factor serves both axes, since setScale lets only equal scales reach a circle. The absolute
// value keeps the radius from going negative: from 1 to -2 the radius and offset double, and the
// offset stays on its side.
void PhysicsShapeCircle::updateScale()
{
    const cpFloat factor = std::fabs(static_cast<cpFloat>(_newScaleX) / _scaleX);
    cpShape* shape = _cpShapes.front();
    cpCircleShapeSetOffset(shape, cpvmult(cpCircleShapeGetOffset(shape), factor));
    cpCircleShapeSetRadius(shape, cpCircleShapeGetRadius(shape) * factor);
    PhysicsShape::updateScale();
}

// Polygon

PhysicsShapePolygon* PhysicsShapePolygon::create(
    const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset, float radius)
{
    auto* shape = new (std::nothrow) PhysicsShapePolygon();
    return finishCreateShape(shape, shape != nullptr && shape->init(points, count, material, offset, radius));
}

bool PhysicsShapePolygon::init(
    const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset, float radius)
{
    if (points == nullptr || count < 3) {
        log("PhysicsShapePolygon::create error: a polygon needs at least 3 points, got %d", points ? count : 0);
        return false;
    }
    if (!finitePoints(points, count) || !finite(offset) || !finite(radius) || radius < 0.0f
        || !finiteMaterial(material)) {
        log("PhysicsShapePolygon::create error: non-finite number or negative radius refused");
        return false;
    }
    _type = Type::POLYGON;
    std::vector<cpVect> verts = toCp(points, count);
    // Chipmunk builds the convex hull of the points, so a dent in the outline is filled and
    // getPointsCount can be lower than count. The offset is worked into the vertices and not kept
    // apart.
    cpShape* shape = cpPolyShapeNew(
        sharedStaticBody(), count, verts.data(), cpTransformTranslate(point2cpv(offset)), float2cpfloat(radius));
    if (shape == nullptr)
        return false;
    addShape(shape);
    if (!finishSolid(material)) {
        log("PhysicsShapePolygon::create error: the polygon has no area");
        return false;
    }
    return true;
}

// The result carries the sign of the winding: (0,0), (2,0), (0,2) give 2, the same points in
// reverse order -2.
float PhysicsShapePolygon::calculateArea(const Vec2* points, int count)
{
    if (points == nullptr || count < 3)
        return 0.0f;
    std::vector<cpVect> verts = toCp(points, count);
    return cpfloat2float(cpAreaForPoly(count, verts.data(), 0));
}

// Works on the caller's own points, so the offset is passed along here. Too few points give 0, but
// an infinite mass is answered before they are looked at.
float PhysicsShapePolygon::calculateMoment(float mass, const Vec2* points, int count, const Vec2& offset, float radius)
{
    if (mass == PHYSICS_INFINITY)
        return PHYSICS_INFINITY;
    if (points == nullptr || count < 3)
        return 0.0f;
    std::vector<cpVect> verts = toCp(points, count);
    return cpfloat2float(cpMomentForPoly(mass, count, verts.data(), point2cpv(offset), radius));
}

// Measures the hull Chipmunk holds, scale and rounding radius included. Its counter-clockwise
// order keeps the result positive. A 4 by 2 box with radius 1 gives 8 + 12 + pi, about 23.14: the
// inside, a strip along the sides and the round corners.
float PhysicsShapePolygon::calculateArea()
{
    cpShape* shape = _cpShapes.front();
    const int count = cpPolyShapeGetCount(shape);
    std::vector<cpVect> verts(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        verts[static_cast<std::size_t>(i)] = cpPolyShapeGetVert(shape, i);
    return cpfloat2float(cpAreaForPoly(count, verts.data(), cpPolyShapeGetRadius(shape)));
}

float PhysicsShapePolygon::calculateDefaultMoment()
{
    if (_mass == PHYSICS_INFINITY)
        return PHYSICS_INFINITY;
    cpShape* shape = _cpShapes.front();
    const int count = cpPolyShapeGetCount(shape);
    std::vector<cpVect> verts(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        verts[static_cast<std::size_t>(i)] = cpPolyShapeGetVert(shape, i);
    // The offset is zero because the vertices already contain it; passing it again would count it
    // twice.
    return cpfloat2float(cpMomentForPoly(_mass, count, verts.data(), cpvzero, cpPolyShapeGetRadius(shape)));
}

Vec2 PhysicsShapePolygon::getPoint(int i) const
{
    return cpv2point(cpPolyShapeGetVert(_cpShapes.front(), i));
}

// The caller must provide room for getPointsCount() points, which may differ from the number given
// to create.
void PhysicsShapePolygon::getPoints(Vec2* outPoints) const
{
    const int count = getPointsCount();
    for (int i = 0; i < count; ++i)
        outPoints[i] = getPoint(i);
}

int PhysicsShapePolygon::getPointsCount() const
{
    return cpPolyShapeGetCount(_cpShapes.front());
}

// The centroid is in the body's coordinates and includes the offset given at creation.
Vec2 PhysicsShapePolygon::getCenter()
{
    cpShape* shape = _cpShapes.front();
    const int count = cpPolyShapeGetCount(shape);
    std::vector<cpVect> verts(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        verts[static_cast<std::size_t>(i)] = cpPolyShapeGetVert(shape, i);
    return cpv2point(cpCentroidForPoly(count, verts.data()));
}

// Scales the vertices about the body's origin, so the offset within them grows too, while the
// rounding radius stays as it was.
void PhysicsShapePolygon::updateScale()
{
    const cpFloat factorX = static_cast<cpFloat>(_newScaleX) / _scaleX;
    const cpFloat factorY = static_cast<cpFloat>(_newScaleY) / _scaleY;
    cpShape* shape = _cpShapes.front();
    const int count = cpPolyShapeGetCount(shape);
    std::vector<cpVect> verts(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const cpVect v = cpPolyShapeGetVert(shape, i);
        verts[static_cast<std::size_t>(i)] = cpv(v.x * factorX, v.y * factorY);
    }
    // A mirror turns the winding around; Chipmunk needs it counter-clockwise.
    if (factorX * factorY < 0)
        std::reverse(verts.begin(), verts.end());
    // The raw call takes the vertices as they are and builds no hull. That works because scaling
    // keeps a convex outline convex, and the order has been put right above.
    cpPolyShapeSetVertsRaw(shape, count, verts.data());
    PhysicsShape::updateScale();
}

// Box

PhysicsShapeBox* PhysicsShapeBox::create(
    const Size& size, const PhysicsMaterial& material, const Vec2& offset, float radius)
{
    auto* shape = new (std::nothrow) PhysicsShapeBox();
    return finishCreateShape(shape, shape != nullptr && shape->init(size, material, offset, radius));
}

bool PhysicsShapeBox::init(const Size& size, const PhysicsMaterial& material, const Vec2& offset, float radius)
{
    if (!finite(size) || !finite(offset) || !finite(radius) || radius < 0.0f || !finiteMaterial(material)) {
        log("PhysicsShapeBox::create error: non-finite number or negative radius refused");
        return false;
    }
    _type = Type::BOX;
    const float w = size.width / 2;
    const float h = size.height / 2;
    // The corners are listed clockwise, which does no harm here: cpPolyShapeNew builds a hull from
    // them and orders it itself. A width or height of zero leaves fewer than three hull corners
    // and is refused by finishSolid.
    const cpVect verts[4] = { cpv(-w, -h), cpv(-w, h), cpv(w, h), cpv(w, -h) };
    cpShape* shape
        = cpPolyShapeNew(sharedStaticBody(), 4, verts, cpTransformTranslate(point2cpv(offset)), float2cpfloat(radius));
    if (shape == nullptr)
        return false;
    addShape(shape);
    if (!finishSolid(material)) {
        log("PhysicsShapeBox::create error: the box has no area");
        return false;
    }
    return true;
}

Size PhysicsShapeBox::getSize() const
{
    // NOTE: measured as the extent of the corners: Chipmunk's hull may start at any corner, so
    // the distances between fixed vertex numbers can give width and height swapped.
    cpShape* shape = _cpShapes.front();
    // Starts as a box of no size on the first corner and not at the origin, which would otherwise
    // be drawn into the extent. Corners from x = 8 to x = 12 give width 4, whatever the offset.
    // The rounding radius is not included.
    cpBB box = cpBBNewForExtents(cpPolyShapeGetVert(shape, 0), 0, 0);
    for (int i = 1; i < cpPolyShapeGetCount(shape); ++i)
        box = cpBBExpand(box, cpPolyShapeGetVert(shape, i));
    return Size(cpfloat2float(box.r - box.l), cpfloat2float(box.t - box.b));
}

// Edge shapes

namespace {

// Neighbouring segments stay joined because a shared corner is scaled by the same factors in both.
// The border thickness does not change.
void scaleSegments(const std::vector<cpShape*>& shapes, cpFloat factorX, cpFloat factorY)
{
    for (cpShape* shape : shapes) {
        const cpVect a = cpSegmentShapeGetA(shape);
        const cpVect b = cpSegmentShapeGetB(shape);
        cpSegmentShapeSetEndpoints(shape, cpv(a.x * factorX, a.y * factorY), cpv(b.x * factorX, b.y * factorY));
    }
}

// Checks shared by the edge kinds; who names the class in the log line. A count of zero or less
// passes as no points, and null is refused only when points are promised.
bool edgeArgumentsOk(const char* who, const Vec2* points, int count, const PhysicsMaterial& material, float border)
{
    if ((count > 0 && points == nullptr) || !finitePoints(points, std::max(count, 0)) || !finite(border)
        || border < 0.0f || !finiteMaterial(material)) {
        log("%s::create error: non-finite number or negative border refused", who);
        return false;
    }
    return true;
}

} // namespace

PhysicsShapeEdgeSegment* PhysicsShapeEdgeSegment::create(
    const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border)
{
    auto* shape = new (std::nothrow) PhysicsShapeEdgeSegment();
    return finishCreateShape(shape, shape != nullptr && shape->init(a, b, material, border));
}

bool PhysicsShapeEdgeSegment::init(const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border)
{
    const Vec2 ends[2] = { a, b };
    if (!edgeArgumentsOk("PhysicsShapeEdgeSegment", ends, 2, material, border))
        return false;
    _type = Type::EDGESEGMENT;
    cpShape* shape = cpSegmentShapeNew(sharedStaticBody(), point2cpv(a), point2cpv(b), float2cpfloat(border));
    if (shape == nullptr)
        return false;
    addShape(shape);
    finishEdge(material);
    return true;
}

Vec2 PhysicsShapeEdgeSegment::getPointA() const
{
    return cpv2point(cpSegmentShapeGetA(_cpShapes.front()));
}
Vec2 PhysicsShapeEdgeSegment::getPointB() const
{
    return cpv2point(cpSegmentShapeGetB(_cpShapes.front()));
}
Vec2 PhysicsShapeEdgeSegment::getCenter()
{
    return (getPointA() + getPointB()) * 0.5f;
}

void PhysicsShapeEdgeSegment::updateScale()
{
    scaleSegments(_cpShapes, static_cast<cpFloat>(_newScaleX) / _scaleX, static_cast<cpFloat>(_newScaleY) / _scaleY);
    PhysicsShape::updateScale();
}

PhysicsShapeEdgePolygon* PhysicsShapeEdgePolygon::create(
    const Vec2* points, int count, const PhysicsMaterial& material, float border)
{
    auto* shape = new (std::nothrow) PhysicsShapeEdgePolygon();
    return finishCreateShape(shape, shape != nullptr && shape->init(points, count, material, border));
}

// With no points it makes no segments and still succeeds, so the other methods must cope with an
// empty list. If a segment cannot be made, those before it are already owned and go with the
// object.
bool PhysicsShapeEdgePolygon::init(const Vec2* points, int count, const PhysicsMaterial& material, float border)
{
    if (!edgeArgumentsOk("PhysicsShapeEdgePolygon", points, count, material, border))
        return false;
    _type = Type::EDGEPOLYGON;
    for (int i = 0; i < count; ++i) {
        // The remainder closes the outline: with 4 points the last segment runs from point 3 back
        // to point 0.
        cpShape* shape = cpSegmentShapeNew(
            sharedStaticBody(), point2cpv(points[i]), point2cpv(points[(i + 1) % count]), float2cpfloat(border));
        if (shape == nullptr)
            return false;
        addShape(shape);
    }
    finishEdge(material);
    return true;
}

Vec2 PhysicsShapeEdgePolygon::getCenter()
{
    std::vector<Vec2> points(_cpShapes.size());
    getPoints(points.data());
    return getPolygonCenter(points.data(), static_cast<int>(points.size()));
}

// Each segment starts at one corner, so the start points alone give the corners in their first
// order, with the scale applied. The caller must have room for getPointsCount() of them.
void PhysicsShapeEdgePolygon::getPoints(Vec2* outPoints) const
{
    for (std::size_t i = 0; i < _cpShapes.size(); ++i)
        outPoints[i] = cpv2point(cpSegmentShapeGetA(_cpShapes[i]));
}

int PhysicsShapeEdgePolygon::getPointsCount() const
{
    return static_cast<int>(_cpShapes.size());
}

void PhysicsShapeEdgePolygon::updateScale()
{
    scaleSegments(_cpShapes, static_cast<cpFloat>(_newScaleX) / _scaleX, static_cast<cpFloat>(_newScaleY) / _scaleY);
    PhysicsShape::updateScale();
}

PhysicsShapeEdgeBox* PhysicsShapeEdgeBox::create(
    const Size& size, const PhysicsMaterial& material, float border, const Vec2& offset)
{
    auto* shape = new (std::nothrow) PhysicsShapeEdgeBox();
    return finishCreateShape(shape, shape != nullptr && shape->init(size, material, border, offset));
}

bool PhysicsShapeEdgeBox::init(const Size& size, const PhysicsMaterial& material, float border, const Vec2& offset)
{
    // Only size and offset are checked here; border and material are left to the polygon's init.
    if (!finite(size) || !finite(offset)) {
        log("PhysicsShapeEdgeBox::create error: non-finite size or offset refused");
        return false;
    }
    const float w = size.width / 2;
    const float h = size.height / 2;
    // Corners run counter-clockwise from the lower left. Size 4 by 2 with offset (1,0) gives
    // (-1,-1), (3,-1), (3,1), (-1,1).
    const Vec2 corners[4] = { Vec2(offset.x - w, offset.y - h), Vec2(offset.x + w, offset.y - h),
        Vec2(offset.x + w, offset.y + h), Vec2(offset.x - w, offset.y + h) };
    if (!PhysicsShapeEdgePolygon::init(corners, 4, material, border))
        return false;
    // Set after the polygon's init, which writes its own type and would overwrite this one.
    _type = Type::EDGEBOX;
    return true;
}

PhysicsShapeEdgeChain* PhysicsShapeEdgeChain::create(
    const Vec2* points, int count, const PhysicsMaterial& material, float border)
{
    auto* shape = new (std::nothrow) PhysicsShapeEdgeChain();
    return finishCreateShape(shape, shape != nullptr && shape->init(points, count, material, border));
}

bool PhysicsShapeEdgeChain::init(const Vec2* points, int count, const PhysicsMaterial& material, float border)
{
    if (!edgeArgumentsOk("PhysicsShapeEdgeChain", points, count, material, border))
        return false;
    _type = Type::EDGECHAIN;
    // Joins each point to the next and leaves the ends open, so 4 points make 3 segments. Writing
    // i + 1 < count keeps points[i + 1] in range; one point or none makes no segment and still
    // succeeds.
    for (int i = 0; i + 1 < count; ++i) {
        cpShape* shape = cpSegmentShapeNew(
            sharedStaticBody(), point2cpv(points[i]), point2cpv(points[i + 1]), float2cpfloat(border));
        if (shape == nullptr)
            return false;
        addShape(shape);
    }
    finishEdge(material);
    return true;
}

Vec2 PhysicsShapeEdgeChain::getCenter()
{
    // A chain without segments has no points; its centre is the origin.
    std::vector<Vec2> points(static_cast<std::size_t>(getPointsCount()));
    if (points.empty())
        return Vec2::ZERO;
    getPoints(points.data());
    return getPolygonCenter(points.data(), static_cast<int>(points.size()));
}

// Gives the start of each segment and then the end of the last, which is no segment's start. That
// is one point more than there are segments, so the caller sizes the array with getPointsCount().
void PhysicsShapeEdgeChain::getPoints(Vec2* outPoints) const
{
    for (std::size_t i = 0; i < _cpShapes.size(); ++i)
        outPoints[i] = cpv2point(cpSegmentShapeGetA(_cpShapes[i]));
    if (!_cpShapes.empty())
        outPoints[_cpShapes.size()] = cpv2point(cpSegmentShapeGetB(_cpShapes.back()));
}

// Three segments mean four points. An empty chain needs its own case, or it would report one point
// that getPoints never writes.
int PhysicsShapeEdgeChain::getPointsCount() const
{
    return _cpShapes.empty() ? 0 : static_cast<int>(_cpShapes.size()) + 1;
}

void PhysicsShapeEdgeChain::updateScale()
{
    scaleSegments(_cpShapes, static_cast<cpFloat>(_newScaleX) / _scaleX, static_cast<cpFloat>(_newScaleY) / _scaleY);
    PhysicsShape::updateScale();
}

} // namespace engine

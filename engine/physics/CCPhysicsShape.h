/*
 * Declares a family of reference-counted collision outlines: circle, polygon and box as solids,
 * and segment, polygon, box and chain as edges. The base class holds the state they share (owning
 * body, Chipmunk shapes, material, mass, moment, scale and filter masks), while the kinds supply
 * geometry through virtual methods. Callers go through the static create functions, as the init
 * methods are protected. PhysicsWorld then takes the Chipmunk shapes in and out of its space, and
 * reads the group and masks when two shapes begin to touch.
 */
#pragma once
// engine::PhysicsShape and its seven kinds: the outline, material and share of mass and moment of a
// physics body, each over one or more Chipmunk shapes. Creators refuse (null, with a log line)
// what Chipmunk would abort on: too few points, non-finite numbers, negative radii.
#include <cfloat>
#include <vector>

#include "engine/core/CCRef.h"
#include "engine/math/CCGeometry.h"
#include "engine/math/CCVec2.h"

// Only pointers to it are used here, so a forward declaration keeps the Chipmunk headers out of
// every file that includes this one.
struct cpShape;

namespace engine {

// The largest float stands for an infinite mass, moment, density or velocity limit.
constexpr float PHYSICS_INFINITY = FLT_MAX;

class PhysicsBody;

// A default-constructed material is all zero, so passing PhysicsMaterial() to a creator differs
// from leaving the argument out, which gives PHYSICSBODY_MATERIAL_DEFAULT.
struct PhysicsMaterial {
    float density = 0.0f;
    float restitution = 0.0f;
    float friction = 0.0f;

    PhysicsMaterial() = default;
    PhysicsMaterial(float aDensity, float aRestitution, float aFriction)
        : density(aDensity)
        , restitution(aRestitution)
        , friction(aFriction)
    {
    }
};

// All zero.
extern const PhysicsMaterial PHYSICSSHAPE_MATERIAL_DEFAULT;
// Density 0.1, restitution 0.5, friction 0.5: what a creator uses when given no material.
extern const PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT;

class PhysicsShape : public Ref {
public:
    enum class Type { NONE = 0, CIRCLE, BOX, POLYGON, EDGESEGMENT, EDGEBOX, EDGEPOLYGON, EDGECHAIN };

    ~PhysicsShape() override;

    PhysicsBody* getBody() const { return _body; }
    Type getType() const { return _type; }
    float getArea() const { return _area; }
    float getMoment() const { return _moment; }
    void setMoment(float moment);
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    float getMass() const { return _mass; }
    void setMass(float mass);
    float getDensity() const { return _material.density; }
    void setDensity(float density);
    float getRestitution() const { return _material.restitution; }
    void setRestitution(float restitution);
    float getFriction() const { return _material.friction; }
    void setFriction(float friction);
    const PhysicsMaterial& getMaterial() const { return _material; }
    void setMaterial(const PhysicsMaterial& material);
    bool isSensor() const { return _sensor; }
    void setSensor(bool sensor);

    // Only the circle and the polygon (and through it the box) override this, so the edge kinds
    // report 0.
    virtual float calculateDefaultMoment() { return 0.0f; }
    // The base getCenter falls back on getOffset, while both box kinds define getOffset through
    // getCenter. That ends well only because their polygon parents override getCenter; a class
    // that did the one without the other would recurse for ever.
    virtual Vec2 getOffset() { return Vec2::ZERO; }
    virtual Vec2 getCenter() { return getOffset(); }
    bool containsPoint(const Vec2& point) const;

    // Moves the points so that their centroid lies at the centre.
    static void recenterPoints(Vec2* points, int count, const Vec2& center = Vec2::ZERO);
    static Vec2 getPolygonCenter(const Vec2* points, int count);

    // Only stores the value. PhysicsWorld reads the masks when two shapes begin to touch, so a
    // change has no effect on a pair already in contact.
    void setCategoryBitmask(int bitmask) { _categoryBitmask = bitmask; }
    int getCategoryBitmask() const { return _categoryBitmask; }
    void setContactTestBitmask(int bitmask) { _contactTestBitmask = bitmask; }
    int getContactTestBitmask() const { return _contactTestBitmask; }
    void setCollisionBitmask(int bitmask) { _collisionBitmask = bitmask; }
    int getCollisionBitmask() const { return _collisionBitmask; }
    void setGroup(int group);
    int getGroup() const { return _group; }

    // Moves the Chipmunk shapes onto the body's Chipmunk body (the shared static one for null).
    void setBody(PhysicsBody* body);
    // A scale of 0 or a non-finite one is refused; a circle refuses unequal factors.
    virtual void setScale(float scaleX, float scaleY);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Gives the live list and not a copy, so a reference kept by the caller follows later changes
    // to the shape.
    const std::vector<cpShape*>& getChipmunkShapes() const { return _cpShapes; }

    // A copy would hold the same raw Chipmunk pointers as the original, and two objects would then
    // claim them.
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

protected:
    PhysicsShape();

    void addShape(cpShape* shape);
    // Edge kinds keep this 0, since none of them overrides it.
    virtual float calculateArea() { return 0.0f; }
    virtual void updateScale();
    // Area, mass and moment of a solid shape, then the material; false for non-finite results.
    bool finishSolid(const PhysicsMaterial& material);
    void finishEdge(const PhysicsMaterial& material);

    // Null while the shape has no body; PhysicsWorld tests for that before it looks at a body's
    // joints.
    PhysicsBody* _body = nullptr;
    std::vector<cpShape*> _cpShapes;
    Type _type = Type::NONE;
    float _area = 0.0f;
    float _mass = 0.0f;
    float _moment = 0.0f;
    bool _sensor = false;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _newScaleX = 1.0f;
    float _newScaleY = 1.0f;
    PhysicsMaterial _material;
    int _tag = 0;
    // -1 has all bits set, so by default a shape is in every category and collides with every
    // category.
    int _categoryBitmask = -1;
    int _collisionBitmask = -1;
    // With 0 the test in PhysicsWorld fails against any category, so no contact events are sent
    // until both shapes of a pair have a fitting mask.
    int _contactTestBitmask = 0;
    // 0 means no group and leaves the decision to the masks. Two shapes with the same group above
    // 0 collide, and with the same group below 0 they do not, whatever their masks say.
    int _group = 0;

    // PhysicsBody can reach the protected members directly, so a change to their meaning must be
    // checked there too.
    friend class PhysicsBody;
};

class PhysicsShapeCircle : public PhysicsShape {
public:
    static PhysicsShapeCircle* create(
        float radius, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT, const Vec2& offset = Vec2::ZERO);
    // Works on plain numbers without a shape; the protected overload with no arguments is the
    // virtual one that answers for an existing shape.
    static float calculateArea(float radius);
    static float calculateMoment(float mass, float radius, const Vec2& offset = Vec2::ZERO);

    float calculateDefaultMoment() override;
    float getRadius() const;
    Vec2 getOffset() override;

protected:
    bool init(float radius, const PhysicsMaterial& material, const Vec2& offset);
    float calculateArea() override;
    void updateScale() override;
};

class PhysicsShapePolygon : public PhysicsShape {
public:
    static PhysicsShapePolygon* create(const Vec2* points, int count,
        const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT, const Vec2& offset = Vec2::ZERO,
        float radius = 0.0f);
    static float calculateArea(const Vec2* points, int count);
    static float calculateMoment(
        float mass, const Vec2* points, int count, const Vec2& offset = Vec2::ZERO, float radius = 0.0f);

    float calculateDefaultMoment() override;
    Vec2 getPoint(int i) const;
    // The caller provides room for getPointsCount() entries; no size is passed, so it cannot be
    // checked here.
    void getPoints(Vec2* outPoints) const;
    int getPointsCount() const;
    Vec2 getCenter() override;

protected:
    bool init(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset, float radius);
    float calculateArea() override;
    void updateScale() override;
};

class PhysicsShapeBox : public PhysicsShapePolygon {
public:
    static PhysicsShapeBox* create(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
        const Vec2& offset = Vec2::ZERO, float radius = 0.0f);

    Size getSize() const;
    Vec2 getOffset() override { return getCenter(); }

protected:
    bool init(const Size& size, const PhysicsMaterial& material, const Vec2& offset, float radius);
};

class PhysicsShapeEdgeSegment : public PhysicsShape {
public:
    static PhysicsShapeEdgeSegment* create(const Vec2& a, const Vec2& b,
        const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT, float border = 1.0f);

    Vec2 getPointA() const;
    Vec2 getPointB() const;
    Vec2 getCenter() override;

protected:
    bool init(const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border);
    void updateScale() override;
};

class PhysicsShapeEdgePolygon : public PhysicsShape {
public:
    static PhysicsShapeEdgePolygon* create(const Vec2* points, int count,
        const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT, float border = 1.0f);

    Vec2 getCenter() override;
    void getPoints(Vec2* outPoints) const;
    int getPointsCount() const;

protected:
    bool init(const Vec2* points, int count, const PhysicsMaterial& material, float border);
    void updateScale() override;
};

class PhysicsShapeEdgeBox : public PhysicsShapeEdgePolygon {
public:
    // Unlike the other edge creators, this one has a default border of 0 and not 1, and the border
    // comes before the offset.
    static PhysicsShapeEdgeBox* create(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
        float border = 0.0f, const Vec2& offset = Vec2::ZERO);

    Vec2 getOffset() override { return getCenter(); }

protected:
    bool init(const Size& size, const PhysicsMaterial& material, float border, const Vec2& offset);
};

// Not derived from PhysicsShapeEdgePolygon although the public methods match, so a chain cannot be
// handled through a pointer to that class.
class PhysicsShapeEdgeChain : public PhysicsShape {
public:
    static PhysicsShapeEdgeChain* create(const Vec2* points, int count,
        const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT, float border = 1.0f);

    Vec2 getCenter() override;
    void getPoints(Vec2* outPoints) const;
    int getPointsCount() const;

protected:
    bool init(const Vec2* points, int count, const PhysicsMaterial& material, float border);
    void updateScale() override;
};

} // namespace engine

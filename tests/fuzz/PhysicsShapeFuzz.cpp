// Fuzz target: the physics shape and body creators fed arbitrary numbers (NaN, infinities, zero,
// negative, degenerate outlines). They may refuse, but Chipmunk must never abort the process.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/physics/CCPhysicsBody.h"
#include "engine/physics/CCPhysicsShape.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Hands out the input front to back and gives zeros once it is used up, so even an empty input
// runs the whole target.
class Reader {
public:
    Reader(const uint8_t* data, size_t size)
        : _data(data)
        , _size(size)
    {
    }
    float number()
    {
        // Copied bytewise because the position need not be aligned for a float; any bit pattern
        // can come out, NaN and infinities included. With fewer than four bytes left the result is
        // 0 and the position still moves on: at 4 of 6 bytes, the last two are dropped and later
        // reads give 0 as well.
        float value = 0;
        if (_at + sizeof value <= _size)
            std::memcpy(&value, _data + _at, sizeof value);
        _at += sizeof value;
        return value;
    }
    engine::Vec2 point() { return engine::Vec2(number(), number()); }
    // Gives 0 to 11; a byte of 200 gives 8.
    int small() { return _at < _size ? _data[_at++] % 12 : 0; }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace engine;
    Reader in(data, size);
    const int kind = in.small();
    const int count = in.small();
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i)
        points.push_back(in.point());
    const PhysicsMaterial material(in.number(), in.number(), in.number());
    const float radius = in.number();
    const Vec2 offset = in.point();
    PhysicsBody* body = nullptr;
    // The kind runs from 0 to 11, so 8 to 11 wrap round to cases 0 to 3, and only 7 reaches the
    // default branch.
    switch (kind % 8) {
    case 0:
        body = PhysicsBody::createCircle(radius, material, offset);
        break;
    case 1:
        // With a count of 0 there is no first point to read, so the origin stands in.
        body = PhysicsBody::createBox(Size(offset.x, offset.y), material, points.empty() ? Vec2::ZERO : points[0]);
        break;
    case 2:
        body = PhysicsBody::createPolygon(points.data(), count, material, offset);
        break;
    case 3:
        body = PhysicsBody::createEdgeSegment(offset, points.empty() ? Vec2::ZERO : points[0], material, radius);
        break;
    case 4:
        body = PhysicsBody::createEdgeBox(Size(offset.x, offset.y), material, radius);
        break;
    case 5:
        body = PhysicsBody::createEdgePolygon(points.data(), count, material, radius);
        break;
    case 6:
        body = PhysicsBody::createEdgeChain(points.data(), count, material, radius);
        break;
    default: {
        PhysicsShape* shape = PhysicsShapePolygon::create(points.data(), count, material, offset, radius);
        body = PhysicsBody::create(in.number(), in.number());
        if (body != nullptr)
            body->addShape(shape);
        break;
    }
    }
    // A creator may refuse its numbers and return null; the setters then have nothing to work on.
    if (body != nullptr) {
        body->setScale(in.number(), in.number());
        body->setMass(in.number());
        body->setMoment(in.number());
        body->setDynamic(false);
        body->setDynamic(true);
        body->setRotationEnable(false);
        body->removeAllShapes();
    }
    // Nothing here releases the body by hand; clearing the pool lets go of this run's autoreleased
    // objects, which would otherwise pile up from input to input. The body must not be used after
    // it.
    PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}

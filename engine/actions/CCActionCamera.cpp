// Camera actions.
#include "engine/actions/CCActionCamera.h"

#include "engine/actions/CCActionFactory.h"
#include "engine/math/CCMat4.h"
#include "engine/scene/CCNode.h"

#include <cfloat>
#include <cmath>

namespace engine {

namespace {
// Keeps an eye, a centre and an up vector, and turns them into a look-at matrix that is set on the
// target as its additional transform. OrbitCamera moves the eye over a sphere around the centre:
// starting it settles the initial radius and angles, and each update computes a new eye and hands
// it to setEye, which rebuilds the matrix. It must be started before it is updated, as the
// starting angles in radians are set only there. Eye distances are tiny, with a radius of 1
// standing for FLT_EPSILON.
constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float RAD_TO_DEG = 57.29578f;
} // namespace

ActionCamera* ActionCamera::create()
{
    return makeAction<ActionCamera>([](ActionCamera*) { return true; });
}

// The eye sits just off the centre because a look-at matrix needs a viewing direction, and two
// equal points give none.
ActionCamera::ActionCamera()
    : _center(0, 0, 0)
    , _eye(0, 0, FLT_EPSILON)
    , _up(0, 1, 0)
{
}

// The copy starts from the default vectors; this camera's eye, centre and up are not carried over.
ActionCamera* ActionCamera::clone() const
{
    return ActionCamera::create();
}

ActionInterval* ActionCamera::reverse() const
{
    return ReverseTime::create(const_cast<ActionCamera*>(this));
}

void ActionCamera::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
}

// Resets the vectors only. The target keeps its present transform until a setter rebuilds it.
void ActionCamera::restore()
{
    _center.set(0, 0, 0);
    _eye.set(0, 0, FLT_EPSILON);
    _up.set(0, 1, 0);
}

void ActionCamera::setEye(const Vec3& eye)
{
    _eye = eye;
    updateTransform();
}

void ActionCamera::setEye(float x, float y, float z)
{
    setEye(Vec3(x, y, z));
}

void ActionCamera::setCenter(const Vec3& center)
{
    _center = center;
    updateTransform();
}

void ActionCamera::setUp(const Vec3& up)
{
    _up = up;
    updateTransform();
}

// Each setter ends here, so changing all three vectors rebuilds the matrix three times. Without a
// target the new values are just stored, and they take effect at the next rebuild that has one.
void ActionCamera::updateTransform()
{
    if (_target == nullptr)
        return;
    Mat4 lookAt;
    Mat4::createLookAt(_eye, _center, _up, &lookAt);

    const Vec2 anchor = _target->getAnchorPointInPoints();
    const bool pivot = !(anchor == Vec2::ZERO);
    Mat4 mv = Mat4::IDENTITY;
    // The two translations around the look-at matrix make it act about the anchor point: the
    // anchor is moved to the origin, the view is applied, and the anchor is moved back. A zero
    // anchor needs neither.
    if (pivot) {
        Mat4 t;
        Mat4::createTranslation(anchor.x, anchor.y, 0, &t);
        mv = mv * t;
    }
    mv = mv * lookAt;
    if (pivot) {
        Mat4 t;
        Mat4::createTranslation(-anchor.x, -anchor.y, 0, &t);
        mv = mv * t;
    }
    _target->setAdditionalTransform(mv);
}

// ---------------------------------------------------------------------------------------------------
// OrbitCamera

OrbitCamera* OrbitCamera::create(
    float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX)
{
    return makeAction<OrbitCamera>([&](OrbitCamera* a) {
        return a->initWithDuration(t, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    });
}

bool OrbitCamera::initWithDuration(
    float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX)
{
    if (!ActionInterval::initWithDuration(t))
        return false;
    _radius = radius;
    _deltaRadius = deltaRadius;
    _angleZ = angleZ;
    _deltaAngleZ = deltaAngleZ;
    _angleX = angleX;
    _deltaAngleX = deltaAngleX;
    // The deltas can be converted at once, but the starting angles may still be NaN here and have
    // to wait for startWithTarget.
    _radDeltaZ = deltaAngleZ * DEG_TO_RAD;
    _radDeltaX = deltaAngleX * DEG_TO_RAD;
    return true;
}

OrbitCamera* OrbitCamera::clone() const
{
    return OrbitCamera::create(_duration, _radius, _deltaRadius, _angleZ, _deltaAngleZ, _angleX, _deltaAngleX);
}

// A NaN radius or angle means "take it from the current eye". For the default eye this gives
// radius 1 and both angles 0. The values found replace the NaN, so a second start reuses them.
void OrbitCamera::startWithTarget(Node* target)
{
    ActionCamera::startWithTarget(target);
    float r = 0, zenith = 0, azimuth = 0;
    sphericalRadius(&r, &zenith, &azimuth);
    if (std::isnan(_radius))
        _radius = r;
    if (std::isnan(_angleZ))
        _angleZ = zenith * RAD_TO_DEG;
    if (std::isnan(_angleX))
        _angleX = azimuth * RAD_TO_DEG;
    // Must follow the NaN checks, or the NaN would spread into every eye position.
    _radZ = _angleZ * DEG_TO_RAD;
    _radX = _angleX * DEG_TO_RAD;
}

void OrbitCamera::update(float t)
{
    // A radius of 1 with a delta of 2 gives 2 * FLT_EPSILON at t 0.5. With za at 0 the eye lies
    // straight along z from the centre; with za at 90 degrees and xa at 0 it lies along x.
    const float r = (_radius + _deltaRadius * t) * FLT_EPSILON;
    const float za = _radZ + _radDeltaZ * t;
    const float xa = _radX + _radDeltaX * t;
    const float i = std::sin(za) * std::cos(xa) * r + _center.x;
    const float j = std::sin(za) * std::sin(xa) * r + _center.y;
    const float k = std::cos(za) * r + _center.z;
    setEye(i, j, k);
}

// The inverse of the formula in update, with angles in radians. asin covers only -90 to 90
// degrees, so a negative x is mirrored: an offset of x -1, y 0 gives 180 degrees.
void OrbitCamera::sphericalRadius(float* newRadius, float* zenith, float* azimuth)
{
    const float x = _eye.x - _center.x;
    const float y = _eye.y - _center.y;
    const float z = _eye.z - _center.z;
    float r = std::sqrt(x * x + y * y + z * z);
    float s = std::sqrt(x * x + y * y);
    // Both replacements avoid dividing by zero. An eye straight above the centre along z has s =
    // 0, and y / s then becomes 0, for an azimuth of 0.
    if (s == 0.0f)
        s = FLT_EPSILON;
    if (r == 0.0f)
        r = FLT_EPSILON;
    *zenith = std::acos(z / r);
    *azimuth = x < 0 ? static_cast<float>(M_PI) - std::asin(y / s) : std::asin(y / s);
    *newRadius = r / FLT_EPSILON;
}

} // namespace engine

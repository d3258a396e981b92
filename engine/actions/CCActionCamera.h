// Camera actions: ActionCamera views its target through a look-at transform (eye, centre, up) set
// as the target's additional transform, pivoting about its anchor point; OrbitCamera moves the eye
// over a sphere around the centre over time, turning the target in 3D.
#pragma once

#include "engine/actions/CCActionInterval.h"
#include "engine/math/CCVec3.h"

namespace engine {

class ActionCamera : public ActionInterval {
public:
    static ActionCamera* create();

    ActionCamera();

    // In its initial state: nothing is copied, not even the duration.
    ActionCamera* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;

    void restore();
    void setEye(const Vec3& eye);
    void setEye(float x, float y, float z);
    const Vec3& getEye() const { return _eye; }
    void setCenter(const Vec3& center);
    const Vec3& getCenter() const { return _center; }
    void setUp(const Vec3& up);
    const Vec3& getUp() const { return _up; }

protected:
    void updateTransform();

    Vec3 _center;
    Vec3 _eye;
    Vec3 _up;
};

class OrbitCamera : public ActionCamera {
public:
    // Angles in degrees; the radius counts in units of 2^-23. NaN radius or angles are taken from
    // the eye at start.
    static OrbitCamera* create(
        float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX);

    OrbitCamera() = default;

    [[nodiscard]] bool initWithDuration(
        float t, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX, float deltaAngleX);

    // Radius, zenith and azimuth (radians) of the eye around the centre.
    void sphericalRadius(float* newRadius, float* zenith, float* azimuth);

    OrbitCamera* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _radius = 0.0f;
    float _deltaRadius = 0.0f;
    float _angleZ = 0.0f;
    float _deltaAngleZ = 0.0f;
    float _angleX = 0.0f;
    float _deltaAngleX = 0.0f;
    float _radZ = 0.0f;
    float _radDeltaZ = 0.0f;
    float _radX = 0.0f;
    float _radDeltaX = 0.0f;
};

} // namespace engine

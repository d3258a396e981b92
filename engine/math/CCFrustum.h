// Frustum: the six planes of a camera's view volume, for culling boxes before drawing.
#pragma once

#include "engine/math/CCPlane.h"

namespace engine {

struct AABB;
struct OBB;
class Mat4;

class Frustum {
public:
    enum PlaneIndex { LEFT = 0, RIGHT, BOTTOM, TOP, NEAR, FAR };

    // Normals point out of the visible volume.
    Plane planes[6];
    // False: the near and far planes take no part in culling.
    bool clipZ = true;
    // Until initialised nothing is out of the frustum.
    bool initialized = false;

    Frustum() = default;

    // Marks the frustum initialised and builds the planes from a camera's view-projection matrix;
    // returns true.
    bool initFrustum(const Mat4& viewProjection);

    bool isOutOfFrustum(const AABB& aabb) const;
    bool isOutOfFrustum(const OBB& obb) const;

    void setClipZ(bool clip) { clipZ = clip; }
    bool isClipZ() const { return clipZ; }

protected:
    void createPlane(const Mat4& viewProjection);
};

} // namespace engine

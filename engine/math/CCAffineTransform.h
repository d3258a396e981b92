// AffineTransform: the 2D matrix [a c tx; b d ty; 0 0 1] on column vectors, and its free functions.
#pragma once

#include "engine/math/CCGeometry.h"

namespace engine {

class Mat4;

struct AffineTransform {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static const AffineTransform IDENTITY;
};

AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty);
AffineTransform AffineTransformMakeIdentity();

// Evaluated in double precision and rounded to float once.
Vec2 PointApplyAffineTransform(const Vec2& point, const AffineTransform& t);
// No translation.
Size SizeApplyAffineTransform(const Size& size, const AffineTransform& t);
// The axis-aligned bounds of the four transformed corners.
Rect RectApplyAffineTransform(const Rect& rect, const AffineTransform& t);
// (x, y, 0, 1) through the matrix, z dropped.
Vec2 PointApplyTransform(const Vec2& point, const Mat4& transform);
Rect RectApplyTransform(const Rect& rect, const Mat4& transform);

AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty);
AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy);
// anAngle in radians.
AffineTransform AffineTransformRotate(const AffineTransform& t, float anAngle);
// t1 applied first, then t2.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2);
// t1 x t2.
Mat4 TransformConcat(const Mat4& t1, const Mat4& t2);
// Exact member-wise equality.
bool AffineTransformEquals(const AffineTransform& t1, const AffineTransform& t2);
// No singularity check: a singular transform gives infinities or NaNs.
AffineTransform AffineTransformInvert(const AffineTransform& t);

} // namespace engine

// AffineTransform functions and the point/rect transforms through Mat4.
#include "engine/math/CCAffineTransform.h"

#include "engine/math/CCMat4.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Applies 2D affine matrices to points, sizes and rectangles, and derives new matrices by value.
// Both rectangle transforms push the four corners through the matching point transform and pass
// the results to boundsOf, so a rotated rectangle grows to its enclosing box. Translate, Scale and
// Rotate put their step before the existing transform, while Concat puts its second argument after
// its first. A default-constructed AffineTransform is all zeros, so build on IDENTITY instead.
const AffineTransform AffineTransform::IDENTITY = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

AffineTransform AffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return {a, b, c, d, tx, ty};
}

AffineTransform AffineTransformMakeIdentity() { return AffineTransformMake(1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f); }

Vec2 PointApplyAffineTransform(const Vec2& point, const AffineTransform& t) {
    const double x = static_cast<double>(t.a) * point.x + static_cast<double>(t.c) * point.y + t.tx;
    const double y = static_cast<double>(t.b) * point.x + static_cast<double>(t.d) * point.y + t.ty;
    return {static_cast<float>(x), static_cast<float>(y)};
}

Size SizeApplyAffineTransform(const Size& size, const AffineTransform& t) {
    // A rotation can make a component negative: a quarter turn (a 0, b 1, c -1, d 0) takes 10 x 4
    // to -4 x 10.
    const double w = static_cast<double>(t.a) * size.width + static_cast<double>(t.c) * size.height;
    const double h = static_cast<double>(t.b) * size.width + static_cast<double>(t.d) * size.height;
    return {static_cast<float>(w), static_cast<float>(h)};
}

namespace {

// Sorting the corners keeps width and height non-negative even when the transform mirrors or the
// source size is negative: x values 0 and -10 give minX -10 and width 10.
Rect boundsOf(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3) {
    const float minX = std::min({p0.x, p1.x, p2.x, p3.x});
    const float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    const float minY = std::min({p0.y, p1.y, p2.y, p3.y});
    const float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace

Rect RectApplyAffineTransform(const Rect& rect, const AffineTransform& t) {
    const float left = rect.getMinX();
    const float right = rect.getMaxX();
    const float bottom = rect.getMinY();
    const float top = rect.getMaxY();
    return boundsOf(PointApplyAffineTransform(Vec2(left, bottom), t), PointApplyAffineTransform(Vec2(right, bottom), t),
                    PointApplyAffineTransform(Vec2(left, top), t), PointApplyAffineTransform(Vec2(right, top), t));
}

Vec2 PointApplyTransform(const Vec2& point, const Mat4& transform) {
    Vec3 p(point.x, point.y, 0.0f);
    transform.transformPoint(&p);
    return {p.x, p.y};
}

Rect RectApplyTransform(const Rect& rect, const Mat4& transform) {
    const float left = rect.getMinX();
    const float right = rect.getMaxX();
    const float bottom = rect.getMinY();
    const float top = rect.getMaxY();
    return boundsOf(PointApplyTransform(Vec2(left, bottom), transform),
                    PointApplyTransform(Vec2(right, bottom), transform), PointApplyTransform(Vec2(left, top), transform),
                    PointApplyTransform(Vec2(right, top), transform));
}

// The offset is in the transform's own space, so its scale and rotation act on it: with a = 2 and
// tx = 5, moving by 3 gives 5 + 2 * 3 = 11.
AffineTransform AffineTransformTranslate(const AffineTransform& t, float tx, float ty) {
    return {t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy) {
    return {t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

AffineTransform AffineTransformRotate(const AffineTransform& t, float anAngle) {
    const float sine = std::sin(anAngle);
    const float cosine = std::cos(anAngle);
    return {t.a * cosine + t.c * sine, t.b * cosine + t.d * sine, t.c * cosine - t.a * sine,
            t.d * cosine - t.b * sine, t.tx, t.ty};
}

// Order matters: doubling and then moving by 5 takes x = 1 to 7, while moving first and then
// doubling takes it to 12.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2) {
    return {t1.a * t2.a + t1.b * t2.c,
            t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,
            t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx,
            t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

Mat4 TransformConcat(const Mat4& t1, const Mat4& t2) { return t1 * t2; }

bool AffineTransformEquals(const AffineTransform& t1, const AffineTransform& t2) {
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

AffineTransform AffineTransformInvert(const AffineTransform& t) {
    // Holds the reciprocal of ad - bc, ready to multiply by. Scale 2 with tx = 6 gives 0.25, hence
    // a = 0.5 and tx = -3, which takes 10 back to 2.
    const float determinant = 1.0f / (t.a * t.d - t.b * t.c);
    return {determinant * t.d,
            -determinant * t.b,
            -determinant * t.c,
            determinant * t.a,
            determinant * (t.c * t.ty - t.d * t.tx),
            determinant * (t.b * t.tx - t.a * t.ty)};
}

} // namespace engine

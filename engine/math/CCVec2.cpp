// Vec2 operations that are too large to inline.
#include "engine/math/CCVec2.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Constant arguments to a constexpr constructor, so these are ready before any dynamic initialiser
// that reads them.
const Vec2 Vec2::ZERO(0.0f, 0.0f);
const Vec2 Vec2::ONE(1.0f, 1.0f);
const Vec2 Vec2::UNIT_X(1.0f, 0.0f);
const Vec2 Vec2::UNIT_Y(0.0f, 1.0f);
// Anchors are fractions of a size with y growing upwards, so the top is y = 1 and the bottom y =
// 0.
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0.0f, 1.0f);
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1.0f, 0.0f);
const Vec2 Vec2::ANCHOR_TOP_RIGHT(1.0f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0.0f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1.0f);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0.0f);

// Each output component reads only the matching input components, so dst may be a or b.
void Vec2::add(const Vec2& a, const Vec2& b, Vec2* dst) {
    dst->x = a.x + b.x;
    dst->y = a.y + b.y;
}

void Vec2::subtract(const Vec2& a, const Vec2& b, Vec2* dst) {
    dst->x = a.x - b.x;
    dst->y = a.y - b.y;
}

float Vec2::length() const { return std::sqrt(x * x + y * y); }

float Vec2::distance(const Vec2& v) const { return std::sqrt(distanceSquared(v)); }

float Vec2::distanceSquared(const Vec2& v) const {
    const float dx = v.x - x;
    const float dy = v.y - y;
    return dx * dx + dy * dy;
}

void Vec2::normalize() {
    float n = x * x + y * y;
    // NOTE: a unit vector is left alone so repeated normalisation does not drift.
    if (n == 1.0f) return;
    n = std::sqrt(n);
    // Near-zero vectors are left unchanged instead of being divided by almost nothing, so callers
    // can get back a vector that is not of unit length.
    if (n < MATH_TOLERANCE) return;
    n = 1.0f / n;
    x *= n;
    y *= n;
}

Vec2 Vec2::getNormalized() const {
    Vec2 v(*this);
    v.normalize();
    return v;
}

void Vec2::clamp(const Vec2& min, const Vec2& max) {
    clamp(*this, min, max, this);
}

// The result is built in locals, so dst may be any of the inputs; the member clamp() passes this
// as both v and dst. The upper bound is applied last and wins if min exceeds max.
void Vec2::clamp(const Vec2& v, const Vec2& min, const Vec2& max, Vec2* dst) {
    float xx = v.x;
    float yy = v.y;
    if (xx < min.x) xx = min.x;
    if (xx > max.x) xx = max.x;
    if (yy < min.y) yy = min.y;
    if (yy > max.y) yy = max.y;
    dst->x = xx;
    dst->y = yy;
}

// fabs drops the turning direction: (1, 0) and (0, -2) have cross -2 and dot 0, giving pi / 2. The
// inputs need not be normalised, because cross and dot grow by the same factor.
float Vec2::angleBetween(const Vec2& a, const Vec2& b) {
    const float cross = a.x * b.y - a.y * b.x;
    return std::atan2(std::fabs(cross) + MATH_TINY, dot(a, b));
}

bool Vec2::equals(const Vec2& v) const {
    return std::fabs(x - v.x) < MATH_FLOAT_SMALL && std::fabs(y - v.y) < MATH_FLOAT_SMALL;
}

bool Vec2::fuzzyEquals(const Vec2& v, float variance) const {
    return x - variance <= v.x && v.x <= x + variance && y - variance <= v.y && v.y <= y + variance;
}

// Positive means counter-clockwise: from (1, 0) to (0, 1) is pi / 2, and the reverse is -pi / 2.
float Vec2::signedAngleTo(const Vec2& v) const {
    const Vec2 a = getNormalized();
    const Vec2 b = v.getNormalized();
    const float angle = std::atan2(a.x * b.y - a.y * b.x, a.dot(b));
    // Rounding noise around zero is flattened, so callers that test the sign see 0 for equal
    // directions.
    if (std::fabs(angle) < MATH_FLOAT_SMALL) return 0.0f;
    return angle;
}

void Vec2::rotateAround(const Vec2& point, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Both offsets are taken before x is overwritten, since y needs the old x too. (2, 1) turned
    // by pi / 2 about (1, 1) has offsets (1, 0) and ends at about (1, 2).
    const float dx = x - point.x;
    const float dy = y - point.y;
    x = point.x + dx * c - dy * s;
    y = point.y + dy * c + dx * s;
}

Vec2 Vec2::rotatedAround(const Vec2& pivot, float angle) const {
    Vec2 v(*this);
    v.rotateAround(pivot, angle);
    return v;
}

// The cross product of AB and CD. It is 0 when the directions are parallel and changes sign when
// either line is reversed.
float Vec2::crossOfDirections(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
    return (D.y - C.y) * (B.x - A.x) - (D.x - C.x) * (B.y - A.y);
}

namespace {

// Numerators of the parameters on AB and on CD; shared by the line tests.
struct LineTerms {
    // The common denominator of both parameters; 0 means that there is no single crossing point.
    float cross;
    // Zero when A lies on the line through C and D.
    float sNum;
    // Zero when C lies on the line through A and B.
    float tNum;
};

LineTerms lineTerms(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
    LineTerms terms;
    terms.cross = Vec2::crossOfDirections(A, B, C, D);
    terms.sNum = (A.y - C.y) * (D.x - C.x) - (A.x - C.x) * (D.y - C.y);
    terms.tNum = (A.y - C.y) * (B.x - A.x) - (A.x - C.x) * (B.y - A.y);
    return terms;
}

// A line given by two equal points has no direction. Its cross would be 0 and pass for parallel,
// so the line tests reject it first.
bool degenerate(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
    return A == B || C == D;
}

} // namespace

// For A (0, 0), B (4, 0), C (1, -1), D (1, 1): cross is 8, sNum 2 and tNum 4, so s = 0.25 and t =
// 0.5, meeting at (1, 0). The parameters are not limited to 0..1, as the lines are endless. On
// false, s and t are not written.
bool Vec2::isLineIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D, float* s, float* t) {
    if (degenerate(A, B, C, D)) return false;
    const LineTerms terms = lineTerms(A, B, C, D);
    if (terms.cross == 0.0f) return false;
    if (s) *s = terms.sNum / terms.cross;
    if (t) *t = terms.tNum / terms.cross;
    return true;
}

// Lines that coincide do not count as parallel; isLineOverlap() answers for those. With a zero
// cross and no degenerate line, exactly one of the two is true.
bool Vec2::isLineParallel(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
    if (degenerate(A, B, C, D)) return false;
    const LineTerms terms = lineTerms(A, B, C, D);
    return terms.cross == 0.0f && terms.sNum != 0.0f && terms.tNum != 0.0f;
}

bool Vec2::isLineOverlap(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
    if (degenerate(A, B, C, D)) return false;
    const LineTerms terms = lineTerms(A, B, C, D);
    // In exact arithmetic both numerators vanish together on a shared line; accepting either one
    // tolerates rounding in the other.
    return terms.cross == 0.0f && (terms.sNum == 0.0f || terms.tNum == 0.0f);
}

bool Vec2::overlapOnAxis(float a, float b, float c, float d, float* start, float* end) {
    const float lo1 = std::min(a, b);
    const float hi1 = std::max(a, b);
    const float lo2 = std::min(c, d);
    const float hi2 = std::max(c, d);
    if (hi1 < lo2 || hi2 < lo1) return false;
    if (start) *start = std::max(lo1, lo2);
    if (end) *end = std::min(hi1, hi2);
    return true;
}

bool Vec2::isSegmentOverlap(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D, Vec2* start, Vec2* end) {
    // Both axes are needed because collinear vertical segments share their x and only y can
    // separate them. The x outputs may be written before the y test fails, so use start and end
    // only on true.
    return isLineOverlap(A, B, C, D) &&
           overlapOnAxis(A.x, B.x, C.x, D.x, start ? &start->x : nullptr, end ? &end->x : nullptr) &&
           overlapOnAxis(A.y, B.y, C.y, D.y, start ? &start->y : nullptr, end ? &end->y : nullptr);
}

// The bounds are inclusive, so segments that meet at an endpoint intersect. Parallel segments give
// false even when they overlap; isSegmentOverlap() covers that case.
bool Vec2::isSegmentIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
    float s = 0.0f;
    float t = 0.0f;
    return isLineIntersect(A, B, C, D, &s, &t) && s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f;
}

// Works on the endless lines, so the point may lie outside both segments. ZERO is returned when
// there is no single crossing, which looks the same as a crossing at the origin; isLineIntersect()
// tells the two apart.
Vec2 Vec2::getIntersectPoint(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D) {
    float s = 0.0f;
    float t = 0.0f;
    if (isLineIntersect(A, B, C, D, &s, &t)) {
        return {A.x + s * (B.x - A.x), A.y + s * (B.y - A.y)};
    }
    return ZERO;
}

} // namespace engine

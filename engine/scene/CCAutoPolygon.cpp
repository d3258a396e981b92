// Automatic sprite outlines.
#include "engine/scene/CCAutoPolygon.h"

#include "engine/director/CCDirector.h"
#include "engine/core/CCLog.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTexture2D.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace engine {

namespace {

// Turns the visible part of an image into a triangle mesh with texture coordinates. The
// constructors leave _data on 4-byte pixels with alpha last; generateTriangles then walks the
// outline, thins it, grows it, cuts it into triangles and maps them back to the image. The walk
// emits points relative to the rectangle, divided by _scaleFactor and with y pointing up, and
// calculateUV undoes exactly that change, so the two must stay in step. A stage that cannot work
// returns an empty result, which the later stages accept.
constexpr float PRECISION = 10.0f;

// Twice the signed area of the triangle o, a, b, positive when the turn is counter-clockwise:
// (0,0), (1,0), (0,1) gives 1. Working in double limits the rounding in the sign tests built on
// it.
double cross(const Vec2& o, const Vec2& a, const Vec2& b)
{
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y)
        - (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Shoelace sum, positive for a counter-clockwise outline. j starts at the last point so that the
// closing edge is counted; for an empty list the loop does not run and the area is 0.
double signedArea(const std::vector<Vec2>& p)
{
    double area = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        area += static_cast<double>(p[j].x) * p[i].y - static_cast<double>(p[i].x) * p[j].y;
    return area / 2;
}

// Inside the triangle (a, b, c) counter-clockwise, edges included.
bool inTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c)
{
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

} // namespace

AutoPolygon::AutoPolygon(const std::string& filename)
    : _filename(filename)
{
    _scaleFactor = Director::getInstance()->getContentScaleFactor();
    auto* image = new (std::nothrow) Image();
    if (image == nullptr)
        return;
    if (!image->initWithImageFile(filename)) {
        log("AUTOPOLYGON: cannot decode %s", filename.c_str());
        // adoptImage has not taken the image over yet, so the destructor would not release it.
        image->release();
        return;
    }
    adoptImage(image);
}

// Takes over the caller's reference: the image is not retained here, yet the destructor releases
// it.
AutoPolygon::AutoPolygon(Image* image, const std::string& name)
    : _filename(name)
{
    _scaleFactor = Director::getInstance()->getContentScaleFactor();
    if (image != nullptr)
        adoptImage(image);
}

AutoPolygon::~AutoPolygon()
{
    if (_image != nullptr)
        _image->release();
}

void AutoPolygon::adoptImage(Image* image)
{
    // Stored before the checks, so the destructor releases the image even when its pixels cannot
    // be used.
    _image = image;
    if (image->getData() == nullptr || image->getWidth() <= 0 || image->getHeight() <= 0) {
        log("AUTOPOLYGON: %s has no pixels", _filename.c_str());
        return;
    }
    _width = static_cast<unsigned int>(image->getWidth());
    _height = static_cast<unsigned int>(image->getHeight());
    // Bytes for the whole image at 4 per pixel, for example 100 x 50 x 4 = 20000. Both branches
    // below demand at least this much, because the alpha lookups check only the position against
    // width and height, not the buffer length.
    const std::size_t needed = static_cast<std::size_t>(_width) * _height * 4;
    if (image->getRenderFormat() == PixelFormat::RGBA8888 && !image->isCompressed()
        && static_cast<std::size_t>(image->getDataLen()) >= needed) {
        // Borrowed from the image, which therefore has to live as long as this object reads
        // pixels.
        _data = image->getData();
        return;
    }
    // Other layouts are converted first, so every pixel is 4 bytes with alpha last.
    unsigned char* out = nullptr;
    int64_t outLen = 0;
    // Compressed data is not converted: out stays null and the code falls through to the log,
    // leaving no pixels to read.
    const PixelFormat result = image->isCompressed()
        ? image->getRenderFormat()
        : Texture2D::convertDataToFormat(
            image->getData(), image->getDataLen(), image->getRenderFormat(), PixelFormat::RGBA8888, &out, &outLen);
    if (result == PixelFormat::RGBA8888 && out != nullptr && static_cast<std::size_t>(outLen) >= needed) {
        // Copied into a member because the converted buffer is freed at the end of this method.
        _converted.assign(out, out + needed);
        _data = _converted.data();
    } else {
        log("AUTOPOLYGON: %s is not in a pixel format that can be read", _filename.c_str());
    }
    // The result may be the image's own buffer, which belongs to the image and must not be freed
    // here.
    if (out != nullptr && out != image->getData())
        std::free(out);
}

PolygonInfo AutoPolygon::generatePolygon(const std::string& filename, const Rect& rect, float epsilon, float threshold)
{
    AutoPolygon ap(filename);
    return ap.generateTriangles(rect, epsilon, threshold);
}

PolygonInfo AutoPolygon::generateTriangles(const Rect& rect, float epsilon, float threshold)
{
    const Rect realRect = getRealRect(rect);
    std::vector<Vec2> points = trace(realRect, threshold);
    points = reduce(points, realRect, epsilon);
    // Thinning can cut corners off the outline by about epsilon, so the same epsilon is used to
    // push it outwards and cover those pixels again.
    points = expand(points, realRect, epsilon);
    Triangles triangles = triangulate(points);
    calculateUV(realRect, triangles.verts, triangles.vertCount);

    PolygonInfo info;
    // The arrays allocated in triangulate pass to the info here, so they outlive this object,
    // which generatePolygon destroys on return.
    info.setOwnedTriangles(triangles);
    info.setFilename(_filename);
    info.setRect(realRect);
    return info;
}

// A zero rectangle means the whole image; any other is scaled to pixels first. With factor 2 and
// an image 128 wide, origin 10 and width 80 become 20 to 180, clipped to 20 to 128, so the width
// is 108.
Rect AutoPolygon::getRealRect(const Rect& rect) const
{
    Rect real = rect.equals(Rect::ZERO) ? Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height))
                                        : Rect(rect.origin.x * _scaleFactor, rect.origin.y * _scaleFactor,
                                            rect.size.width * _scaleFactor, rect.size.height * _scaleFactor);
    // Only pixels of the image are read: the rectangle is clipped to it, on whole pixels.
    const float x0 = std::clamp(std::floor(real.origin.x), 0.0f, static_cast<float>(_width));
    const float y0 = std::clamp(std::floor(real.origin.y), 0.0f, static_cast<float>(_height));
    // Using x0 as the lower limit keeps the width from going negative: a rectangle starting at 200
    // in an image 128 wide gives 128 to 128, width 0.
    const float x1 = std::clamp(std::floor(real.origin.x + real.size.width), x0, static_cast<float>(_width));
    const float y1 = std::clamp(std::floor(real.origin.y + real.size.height), y0, static_cast<float>(_height));
    // Clamping bounds infinities but lets NaN through, as NaN fails each comparison. A NaN origin
    // also carries into the far edge, so testing the far edges is enough.
    if (!std::isfinite(x1) || !std::isfinite(y1))
        return Rect::ZERO;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

unsigned char AutoPolygon::getAlphaByIndex(unsigned int i) const
{
    if (_data == nullptr || i >= _width * _height)
        return 0;
    return _data[static_cast<std::size_t>(i) * 4 + 3];
}

unsigned char AutoPolygon::getAlphaByPos(const Vec2& pos) const
{
    // Written as a negated conjunction so that NaN coordinates are rejected too, before the casts
    // to unsigned.
    if (!(pos.x >= 0 && pos.y >= 0 && pos.x < static_cast<float>(_width) && pos.y < static_cast<float>(_height)))
        return 0;
    const auto x = static_cast<unsigned int>(pos.x);
    const auto y = static_cast<unsigned int>(pos.y);
    return _data == nullptr ? 0 : _data[(static_cast<std::size_t>(y) * _width + x) * 4 + 3];
}

std::vector<Vec2> AutoPolygon::trace(const Rect& rect, float threshold)
{
    const Vec2 first = findFirstNonTransparentPixel(rect, threshold);
    return marchSquare(rect, first, threshold);
}

// Scans row by row and returns the lower-left corner of the first pixel whose alpha exceeds the
// threshold: pixel (5,3) gives (5,4). If none is found, the result is the rectangle's far corner,
// where the walk stops after one step with a single point, which reduce then rejects.
Vec2 AutoPolygon::findFirstNonTransparentPixel(const Rect& rect, float threshold) const
{
    const auto x0 = static_cast<int>(rect.origin.x);
    const auto y0 = static_cast<int>(rect.origin.y);
    const auto x1 = static_cast<int>(rect.origin.x + rect.size.width);
    const auto y1 = static_cast<int>(rect.origin.y + rect.size.height);
    int y = y0;
    for (; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (static_cast<float>(getAlphaByPos(Vec2(static_cast<float>(x), static_cast<float>(y)))) > threshold)
                return Vec2(static_cast<float>(x), static_cast<float>(y + 1));
        }
    }
    return Vec2(static_cast<float>(x1), static_cast<float>(y));
}

// Describes the four pixels that meet at corner (x, y) as bits: upper left 1, upper right 2, lower
// left 4, lower right 8. Both right-hand pixels opaque gives 2 + 8 = 10. The neighbours are
// computed in float, so corner 0 asks for pixel -1, which counts as transparent, instead of
// wrapping round.
unsigned int AutoPolygon::getSquareValue(unsigned int x, unsigned int y, const Rect& rect, float threshold) const
{
    const Rect fixedRect(rect.origin, Size(rect.size.width - 2, rect.size.height - 2));
    auto opaque = [&](float px, float py) {
        const Vec2 p(px, py);
        return fixedRect.containsPoint(p) && static_cast<float>(getAlphaByPos(p)) > threshold;
    };
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    unsigned int sv = 0;
    if (opaque(fx - 1, fy - 1))
        sv += 1;
    if (opaque(fx, fy - 1))
        sv += 2;
    if (opaque(fx - 1, fy))
        sv += 4;
    if (opaque(fx, fy))
        sv += 8;
    return sv;
}

// Walks pixel corners, not pixel centres, keeping opaque pixels on the left of the direction of
// travel, until it is back at the start. Each corner's square value alone picks the next step,
// except for the two diagonal cases and the uniform ones.
std::vector<Vec2> AutoPolygon::marchSquare(const Rect& rect, const Vec2& start, float threshold)
{
    std::vector<Vec2> points;
    if (_data == nullptr)
        return points;
    long long curX = static_cast<long long>(start.x);
    long long curY = static_cast<long long>(start.y);
    const long long startX = curX;
    const long long startY = curY;
    int stepX = 0, stepY = 0, prevX = 0, prevY = 0;
    // Corners where opaque pixels touch only diagonally are passed twice. These lists remember the
    // first pass, so that the second leaves the other way and the walk does not repeat itself:
    // value 6 goes right, then left; value 9 goes up, then down.
    std::vector<long long> case9s, case6s;
    // Every corner of the rectangle can be passed at most a few times on one closed outline.
    const long long bound
        = 4 * (static_cast<long long>(rect.size.width) + 2) * (static_cast<long long>(rect.size.height) + 2);
    long long steps = 0;

    do {
        // The sign test must precede the casts to unsigned below. A rectangle of 10 x 10 allows 4
        // * 12 * 12 = 576 steps, after which the walk is dropped and an empty outline returned.
        if (curX < 0 || curY < 0 || ++steps > bound) {
            log("AUTOPOLYGON: the outline walk of %s does not close", _filename.c_str());
            return {};
        }
        const unsigned int sv
            = getSquareValue(static_cast<unsigned int>(curX), static_cast<unsigned int>(curY), rect, threshold);
        const long long index = curX + curY * static_cast<long long>(_width);
        switch (sv) {
        case 1:
        case 5:
        case 13:
            stepX = 0;
            stepY = -1;
            break;
        case 2:
        case 3:
        case 7:
            stepX = 1;
            stepY = 0;
            break;
        case 4:
        case 12:
        case 14:
            stepX = -1;
            stepY = 0;
            break;
        case 8:
        case 10:
        case 11:
            stepX = 0;
            stepY = 1;
            break;
        case 6: {
            auto it = std::find(case6s.begin(), case6s.end(), index);
            if (it != case6s.end()) {
                case6s.erase(it);
                stepX = -1;
            } else {
                case6s.push_back(index);
                stepX = 1;
            }
            stepY = 0;
            break;
        }
        case 9: {
            auto it = std::find(case9s.begin(), case9s.end(), index);
            if (it != case9s.end()) {
                case9s.erase(it);
                stepY = 1;
            } else {
                case9s.push_back(index);
                stepY = -1;
            }
            stepX = 0;
            break;
        }
        default: // 0 and 15
            // No edge passes through such a corner, so the walk keeps its heading. On the first
            // step that heading is zero, which ends the loop at once.
            stepX = prevX;
            stepY = prevY;
            break;
        }
        curX += stepX;
        curY += stepY;
        // Image rows count downwards and mesh y upwards, hence the flip. With origin (20,20), size
        // 100 x 100 and factor 2, corner (30,40) becomes (10 / 2, (100 - 40 + 20) / 2) = (5,40).
        const Vec2 p(static_cast<float>(curX - static_cast<long long>(rect.origin.x)) / _scaleFactor,
            (rect.size.height - static_cast<float>(curY) + rect.origin.y) / _scaleFactor);
        // A step in the same direction moves the last point on instead of adding one, so each
        // straight run leaves only its end point.
        if (stepX == prevX && stepY == prevY && !points.empty())
            points.back() = p;
        else
            points.push_back(p);
        prevX = stepX;
        prevY = stepY;
    } while (curX != startX || curY != startY);
    return points;
}

// Distance to the endless line through start and end, not to the segment. Vertical lines are
// handled first because their slope would divide by zero. For the line (0,0) to (4,4) and the
// point (2,0), the slope is 1 and the result 2 / sqrt(2), about 1.41.
float AutoPolygon::perpendicularDistance(const Vec2& i, const Vec2& start, const Vec2& end)
{
    if (start.x == end.x)
        return std::fabs(i.x - end.x);
    if (start.y == end.y)
        return std::fabs(i.y - end.y);
    const float slope = (end.y - start.y) / (end.x - start.x);
    const float intercept = start.y - slope * start.x;
    return std::fabs(slope * i.x - i.y + intercept) / std::sqrt(slope * slope + 1);
}

// Ramer-Douglas-Peucker thinning: keeps both ends, finds the point farthest from the line between
// them, and splits there if it lies beyond the tolerance; otherwise everything in between is
// dropped.
std::vector<Vec2> AutoPolygon::rdp(const std::vector<Vec2>& v, float optimization)
{
    if (v.size() < 3)
        return v;
    std::size_t index = 0;
    float dist = 0;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        const float d = perpendicularDistance(v[i], v.front(), v.back());
        if (d > dist) {
            dist = d;
            index = i;
        }
    }
    // reduce clamps the tolerance to zero or more, so passing this test means index was set to an
    // inner point. Both parts are then shorter than v and the recursion ends.
    if (dist > optimization) {
        std::vector<Vec2> left
            = rdp(std::vector<Vec2>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(index) + 1), optimization);
        const std::vector<Vec2> right
            = rdp(std::vector<Vec2>(v.begin() + static_cast<std::ptrdiff_t>(index), v.end()), optimization);
        // The split point ends the left part and begins the right one, so its second copy is
        // skipped.
        left.insert(left.end(), right.begin() + 1, right.end());
        return left;
    }
    return { v.front(), v.back() };
}

std::vector<Vec2> AutoPolygon::reduce(const std::vector<Vec2>& points, const Rect& rect, float epsilon)
{
    const std::size_t size = points.size();
    if (size < 3) {
        log("AUTOPOLYGON: cannot reduce points for %s that has less than 3 points in input, e: %f", _filename.c_str(),
            static_cast<double>(epsilon));
        return {};
    }
    if (size < 9) {
        log("AUTOPOLYGON: cannot reduce points for %s e: %f", _filename.c_str(), static_cast<double>(epsilon));
        return points;
    }
    // The tolerance is capped at half the shorter side in scaled units: 100 x 60 pixels at factor
    // 2 allows 60 / 2 / 2 = 15, so an epsilon of 20 becomes 15.
    const float maxEp = std::min(rect.size.width, rect.size.height) / _scaleFactor / 2;
    const float ep = std::clamp(epsilon, 0.0f, maxEp);
    std::vector<Vec2> result = rdp(points, ep);
    if (result.size() >= 2) {
        const Vec2 last = result.back();
        // Thinning never removes the two ends, though they may be near neighbours on the closed
        // outline. With ep 2, front (5,10) and last (5,10.5) are 0.5 apart, below 1, so front
        // moves to y 10.5 and last is dropped.
        if (last.y > result.front().y && last.distance(result.front()) < ep * 0.5f) {
            result.front().y = last.y;
            result.pop_back();
        }
    }
    return result;
}

std::vector<Vec2> AutoPolygon::expand(const std::vector<Vec2>& points, const Rect& rect, float epsilon)
{
    if (points.size() < 3) {
        log("AUTOPOLYGON: cannot expand points for %s with less than 3 points, e: %f", _filename.c_str(),
            static_cast<double>(epsilon));
        return {};
    }
    using namespace ClipperLib;
    Path subj;
    subj.reserve(points.size());
    // Clipper works on integers, so coordinates are stored in tenths and cut: 12.37 becomes 123
    // and comes back as 12.3. The offset and the clip rectangle must use the same factor.
    for (const Vec2& p : points)
        subj.emplace_back(static_cast<cInt>(p.x * PRECISION), static_cast<cInt>(p.y * PRECISION));

    PolyTree solution;
    ClipperOffset co(2.0, 0.25);
    co.AddPath(subj, jtMiter, etClosedPolygon);
    co.Execute(solution, static_cast<double>(epsilon) * PRECISION);

    const PolyNode* p2 = solution.GetFirst();
    if (p2 == nullptr) {
        log("AUTOPOLYGON: Clipper failed to expand the points");
        return points;
    }
    // Only the first outer contour is carried on; holes are skipped and further contours are not
    // used.
    while (p2 != nullptr && p2->IsHole())
        p2 = p2->GetNext();
    if (p2 == nullptr)
        return points;

    Clipper cl;
    cl.StrictlySimple(true);
    cl.AddPath(p2->Contour, ptSubject, true);
    const auto w = static_cast<cInt>(rect.size.width / _scaleFactor * PRECISION);
    const auto h = static_cast<cInt>(rect.size.height / _scaleFactor * PRECISION);
    // Growing may push the outline past the rectangle, where the mesh would show neighbouring
    // pixels of a sheet. A width of 100 pixels at factor 2 gives a clip edge at 100 / 2 * 10 =
    // 500.
    Path clamp { IntPoint(0, 0), IntPoint(w, 0), IntPoint(w, h), IntPoint(0, h) };
    cl.AddPath(clamp, ptClip, true);
    PolyTree out;
    cl.Execute(ctIntersection, out, pftEvenOdd, pftEvenOdd);

    const PolyNode* p3 = out.GetFirst();
    while (p3 != nullptr && p3->IsHole())
        p3 = p3->GetNext();
    std::vector<Vec2> outPoints;
    if (p3 == nullptr)
        return outPoints;
    for (const IntPoint& pt : p3->Contour)
        outPoints.emplace_back(static_cast<float>(pt.X) / PRECISION, static_cast<float>(pt.Y) / PRECISION);
    return outPoints;
}

// Clips ears until three corners remain, then merges equal positions into shared vertices. The
// returned arrays are allocated with new[] and belong to whoever receives them.
Triangles AutoPolygon::triangulate(const std::vector<Vec2>& points)
{
    if (points.size() < 3) {
        log("AUTOPOLYGON: cannot triangulate %s with less than 3 points", _filename.c_str());
        return Triangles {};
    }
    // Ear clipping over a counter-clockwise copy without repeated neighbours.
    std::vector<Vec2> poly;
    poly.reserve(points.size());
    for (const Vec2& p : points)
        if (poly.empty() || !(poly.back() == p))
            poly.push_back(p);
    while (poly.size() > 1 && poly.back() == poly.front())
        poly.pop_back();
    if (poly.size() < 3) {
        log("AUTOPOLYGON: cannot triangulate %s with less than 3 points", _filename.c_str());
        return Triangles {};
    }
    // isEar and inTriangle both assume counter-clockwise order; in a clockwise list the convex
    // corners would look reflex.
    if (signedArea(poly) < 0)
        std::reverse(poly.begin(), poly.end());

    // Holds indices into poly. Ears are removed from this list only, so the indices already
    // written to corners stay valid.
    std::vector<std::size_t> remaining(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i)
        remaining[i] = i;
    std::vector<std::size_t> corners;
    // A simple outline of n points yields n - 2 triangles: 6 points give 4 triangles, or 12
    // corners.
    corners.reserve((poly.size() - 2) * 3);

    // A corner is an ear when it turns left and no other remaining point lies in the triangle it
    // forms with its two neighbours.
    auto isEar = [&](std::size_t k) {
        const std::size_t n = remaining.size();
        const Vec2& a = poly[remaining[(k + n - 1) % n]];
        const Vec2& b = poly[remaining[k]];
        const Vec2& c = poly[remaining[(k + 1) % n]];
        const double turn = cross(a, b, c);
        // A straight or folded-back corner has no area: clipping it changes nothing.
        if (turn == 0)
            return true;
        if (turn < 0)
            return false;
        for (std::size_t m = 0; m < n; ++m) {
            if (m == k || m == (k + n - 1) % n || m == (k + 1) % n)
                continue;
            const Vec2& p = poly[remaining[m]];
            // Points touching a corner do not block it.
            if (p == a || p == b || p == c)
                continue;
            if (inTriangle(p, a, b, c))
                return false;
        }
        return true;
    };

    while (remaining.size() > 3) {
        const std::size_t n = remaining.size();
        std::size_t ear = n;
        for (std::size_t k = 0; k < n; ++k) {
            if (isEar(k)) {
                ear = k;
                break;
            }
        }
        if (ear == n) {
            // Rounding left no clean ear: take the most convex corner so the loop always ends.
            double best = -std::numeric_limits<double>::infinity();
            for (std::size_t k = 0; k < n; ++k) {
                const double turn
                    = cross(poly[remaining[(k + n - 1) % n]], poly[remaining[k]], poly[remaining[(k + 1) % n]]);
                if (turn > best) {
                    best = turn;
                    ear = k;
                }
            }
        }
        corners.push_back(remaining[(ear + n - 1) % n]);
        corners.push_back(remaining[ear]);
        corners.push_back(remaining[(ear + 1) % n]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    corners.push_back(remaining[0]);
    corners.push_back(remaining[1]);
    corners.push_back(remaining[2]);

    // One vertex per distinct position; corners refer to them by index.
    std::vector<V3F_C4B_T2F> verts;
    std::vector<unsigned short> indices;
    indices.reserve(corners.size());
    for (std::size_t corner : corners) {
        const Vec3 v3(poly[corner].x, poly[corner].y, 0);
        std::size_t found = verts.size();
        for (std::size_t j = 0; j < verts.size(); ++j) {
            if (verts[j].vertices == v3) {
                found = j;
                break;
            }
        }
        if (found == verts.size()) {
            // A new vertex takes the current size as its index, so 65535 is the last one that
            // fits. The arrays are allocated only after this loop, so there is nothing to free on
            // this return.
            if (verts.size() > std::numeric_limits<unsigned short>::max()) {
                log("AUTOPOLYGON: %s has too many points for 16-bit indices", _filename.c_str());
                return Triangles {};
            }
            V3F_C4B_T2F vert;
            vert.vertices = v3;
            vert.colors = Color4B::WHITE;
            vert.texCoords = Tex2F(0, 0);
            verts.push_back(vert);
        }
        indices.push_back(static_cast<unsigned short>(found));
    }

    Triangles triangles;
    triangles.verts = new V3F_C4B_T2F[verts.size()];
    triangles.indices = new unsigned short[indices.size()];
    std::copy(verts.begin(), verts.end(), triangles.verts);
    std::copy(indices.begin(), indices.end(), triangles.indices);
    triangles.vertCount = static_cast<int>(verts.size());
    triangles.indexCount = static_cast<int>(indices.size());
    return triangles;
}

// Reverses the conversion made in marchSquare. With origin (20,20), size 100 x 100, factor 2 and a
// 200 x 200 image, vertex (5,40) gives u = (10 + 20) / 200 = 0.15 and v = (120 - 80) / 200 = 0.2,
// which is pixel corner (30,40) again.
void AutoPolygon::calculateUV(const Rect& rect, V3F_C4B_T2F* verts, ssize_t count) const
{
    if (verts == nullptr || _width == 0 || _height == 0)
        return;
    const float texWidth = static_cast<float>(_width);
    const float texHeight = static_cast<float>(_height);
    for (ssize_t i = 0; i < count; ++i) {
        const float u = (verts[i].vertices.x * _scaleFactor + rect.origin.x) / texWidth;
        const float v = (rect.origin.y + rect.size.height - verts[i].vertices.y * _scaleFactor) / texHeight;
        verts[i].texCoords = Tex2F(u, v);
    }
}

} // namespace engine

// Immediate drawing primitives.
#include "engine/scene/CCDrawingPrimitives.h"

#include "engine/director/CCDirector.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/scene/CCCurvePoints.h"
#include "engine/scene/CCPointArray.h"

#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace engine {
namespace DrawPrimitives {

namespace {

// Set only once the program has been found, so a failed lookup is tried again on the next draw.
bool s_initialized = false;
GLProgram* s_shader = nullptr;
// GL silently ignores uniform writes to location -1.
GLint s_colorLocation = -1;
GLint s_pointSizeLocation = -1;
// Used by the draw functions that take no colour argument, and kept until a setter changes it.
Color4F s_color(1.0f, 1.0f, 1.0f, 1.0f);
// Already multiplied by the content scale factor when it comes from setPointSize().
float s_pointSize = 1.0f;

constexpr float TWO_PI = 6.2831855f;

void lazyInit()
{
    if (s_initialized)
        return;
    s_shader = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_U_COLOR);
    if (s_shader == nullptr)
        return;
    // Our own reference keeps the program alive even if the cache lets go of it; free() gives it
    // back.
    s_shader->retain();
    s_colorLocation = s_shader->getUniformLocation("u_color");
    s_pointSizeLocation = s_shader->getUniformLocation("u_pointSize");
    s_initialized = true;
}

// One draw call of 2D points from client memory in the given colour.
void drawArrays(GLenum mode, const Vec2* points, std::size_t count, const Color4F& color, bool sendPointSize)
{
    // Called on every draw, so init() is optional; after the first success it returns at once.
    lazyInit();
    if (s_shader == nullptr || points == nullptr || count == 0)
        return;
    s_shader->use();
    s_shader->setUniformsForBuiltins();
    // Passes four floats starting at r, which relies on r, g, b and a lying next to each other in
    // Color4F.
    s_shader->setUniformLocationWith4fv(s_colorLocation, &color.r, 1);
    if (sendPointSize)
        s_shader->setUniformLocationWith1f(s_pointSizeLocation, s_pointSize);
    GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POSITION);
    // Client-side arrays: no buffer may stay bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // With no buffer bound, the last argument is a real address, and glDrawArrays reads it before
    // returning, so callers may pass local arrays. Stride 0 means tightly packed, so Vec2 must be
    // exactly two floats.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, points);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    if (Renderer* renderer = Director::getInstance()->getRenderer()) {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(static_cast<int64_t>(count));
    }
}

// Room for n points, or false when n cannot be held (nothing is drawn then).
bool reserve(std::vector<Vec2>& points, std::size_t n)
{
    // resize() reports an excessive size or a lack of memory by throwing, and both exceptions
    // derive from std::exception.
    try {
        points.resize(n);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The number of points of a curve of `segments` segments plus `extra`; 0 when it would overflow.
std::size_t pointCount(unsigned int segments, unsigned int extra)
{
    // Callers draw nothing on 0, which also keeps circle() from dividing by zero segments.
    if (segments == 0)
        return 0;
    // Added in 64 bits because 4294967295 + 2 would wrap to 1 in 32 bits. The limit is the largest
    // count glDrawArrays can take.
    const auto n = static_cast<std::uint64_t>(segments) + extra;
    return n > static_cast<std::uint64_t>(std::numeric_limits<GLsizei>::max()) ? 0 : static_cast<std::size_t>(n);
}

// Needs room for segments + 2 points. The loop includes i == segments, so the last rim point
// repeats the first and closes the outline, and the centre goes in the final slot. With 4
// segments, indices 0 to 4 are the rim, a quarter turn apart, and index 5 is the centre.
void circle(std::vector<Vec2>& points, const Vec2& center, float radius, float angle, unsigned int segments,
    float scaleX, float scaleY)
{
    const float coef = TWO_PI / static_cast<float>(segments);
    for (unsigned int i = 0; i <= segments; ++i) {
        const float rads = static_cast<float>(i) * coef;
        // The angle, in radians, moves the starting point along the rim. Scaling comes after it,
        // so an ellipse keeps its axes along x and y whatever the angle.
        points[i].x = radius * std::cos(rads + angle) * scaleX + center.x;
        points[i].y = radius * std::sin(rads + angle) * scaleY + center.y;
    }
    points[segments + 1] = center;
}

} // namespace

void init()
{
    lazyInit();
}

// Can be called repeatedly, as a second call finds a null program. Drawing afterwards also works,
// because lazyInit() then looks up the program and its uniform locations again.
void free()
{
    if (s_shader != nullptr)
        s_shader->release();
    s_shader = nullptr;
    s_initialized = false;
}

void drawPoint(const Vec2& point)
{
    drawArrays(GL_POINTS, &point, 1, s_color, true);
}

void drawPoints(const Vec2* points, unsigned int numberOfPoints)
{
    drawArrays(GL_POINTS, points, numberOfPoints, s_color, true);
}

void drawLine(const Vec2& origin, const Vec2& destination)
{
    const Vec2 vertices[2] = { origin, destination };
    drawArrays(GL_LINES, vertices, 2, s_color, false);
}

// Makes four separate draw calls, so one rectangle adds 4 batches and 8 vertices to the renderer's
// statistics.
void drawRect(const Vec2& origin, const Vec2& destination)
{
    drawLine(Vec2(origin.x, origin.y), Vec2(destination.x, origin.y));
    drawLine(Vec2(destination.x, origin.y), Vec2(destination.x, destination.y));
    drawLine(Vec2(destination.x, destination.y), Vec2(origin.x, destination.y));
    drawLine(Vec2(origin.x, destination.y), Vec2(origin.x, origin.y));
}

void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    // The corners must run around the edge for the fan to fill the rectangle: (0,0) and (2,1) give
    // (0,0), (2,0), (2,1), (0,1).
    const Vec2 vertices[4] = { origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y) };
    drawSolidPoly(vertices, 4, color);
}

void drawPoly(const Vec2* vertices, unsigned int numOfVertices, bool closePolygon)
{
    // The loop mode adds the edge from the last vertex back to the first, so callers need not
    // repeat the first vertex.
    drawArrays(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, vertices, numOfVertices, s_color, false);
}

void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color)
{
    // Every triangle shares the first vertex, so n points give n - 2 triangles. This fits convex
    // outlines; a concave one can be filled outside its edge. The colour comes from the argument,
    // not from s_color.
    drawArrays(GL_TRIANGLE_FAN, poli, numberOfPoints, color, false);
}

void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
    float scaleX, float scaleY)
{
    // The extra two are the repeated first rim point and the centre.
    const std::size_t n = pointCount(segments, 2);
    std::vector<Vec2> points;
    if (n == 0 || !reserve(points, n))
        return;
    circle(points, center, radius, angle, segments, scaleX, scaleY);
    // The centre is stored last, so dropping one point leaves just the closed rim, while keeping
    // it adds a line from the rim to the centre.
    drawArrays(GL_LINE_STRIP, points.data(), drawLineToCenter ? n : n - 1, s_color, false);
}

void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter)
{
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f);
}

void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX, float scaleY)
{
    const std::size_t n = pointCount(segments, 2);
    std::vector<Vec2> points;
    if (n == 0 || !reserve(points, n))
        return;
    circle(points, center, radius, angle, segments, scaleX, scaleY);
    // Leaves out the centre: the fan starts at the first rim point, which is enough to fill a
    // convex shape. Unlike drawSolidPoly(), this uses the current draw colour.
    drawArrays(GL_TRIANGLE_FAN, points.data(), n - 1, s_color, false);
}

void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments)
{
    drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f);
}

void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments)
{
    // A curve of n segments has n + 1 points, counting both ends; 10 segments need 11.
    const std::size_t n = pointCount(segments, 1);
    std::vector<Vec2> points;
    if (n == 0 || !reserve(points, n))
        return;
    curvepoints::quadBezier(points.data(), origin, control, destination, segments);
    drawArrays(GL_LINE_STRIP, points.data(), n, s_color, false);
}

void drawCubicBezier(
    const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination, unsigned int segments)
{
    const std::size_t n = pointCount(segments, 1);
    std::vector<Vec2> points;
    if (n == 0 || !reserve(points, n))
        return;
    curvepoints::cubicBezier(points.data(), origin, control1, control2, destination, segments);
    drawArrays(GL_LINE_STRIP, points.data(), n, s_color, false);
}

void drawCardinalSpline(PointArray* config, float tension, unsigned int segments)
{
    // An empty or null point list is turned away before any memory is reserved.
    if (config == nullptr || config->count() == 0)
        return;
    const std::size_t n = pointCount(segments, 1);
    std::vector<Vec2> points;
    if (n == 0 || !reserve(points, n))
        return;
    curvepoints::cardinalSpline(points.data(), config, tension, segments);
    drawArrays(GL_LINE_STRIP, points.data(), n, s_color, false);
}

void drawCatmullRom(PointArray* points, unsigned int segments)
{
    // A Catmull-Rom spline is a cardinal spline with tension 0.5.
    drawCardinalSpline(points, 0.5f, segments);
}

void setDrawColor4F(float r, float g, float b, float a)
{
    s_color = Color4F(r, g, b, a);
}

void setDrawColor4B(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    // Dividing by a float keeps the fraction: 128 becomes about 0.502, where integer division
    // would give 0.
    s_color = Color4F(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void setPointSize(float pointSize)
{
    // Scaled at the time of the call: size 4 at factor 2 is stored as 8. A later change of the
    // factor has no effect until the size is set again.
    s_pointSize = pointSize * Director::getInstance()->getContentScaleFactor();
}

} // namespace DrawPrimitives
} // namespace engine

// DrawPrimitives: points, lines, rectangles, polygons, circles and curves drawn at once with GL, in
// one flat colour, for use inside a custom command's callback (the director's current model-view
// describes the node being drawn). Each call is one draw call in the renderer's statistics.
#pragma once

#include "engine/math/CCGeometry.h"
#include "engine/math/CCTypes.h"

#include <cstdint>

namespace engine {

class PointArray;

namespace DrawPrimitives {

void init();
void free();

void drawPoint(const Vec2& point);
void drawPoints(const Vec2* points, unsigned int numberOfPoints);
void drawLine(const Vec2& origin, const Vec2& destination);
void drawRect(const Vec2& origin, const Vec2& destination);
void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
void drawPoly(const Vec2* vertices, unsigned int numOfVertices, bool closePolygon);
// Uses the given colour; the draw colour stays as it is.
void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color);
// Zero segments draw nothing.
void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
    float scaleX, float scaleY);
void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter);
void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX, float scaleY);
void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments);
void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments);
void drawCubicBezier(
    const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination, unsigned int segments);
// An empty or null control-point array draws nothing.
void drawCardinalSpline(PointArray* config, float tension, unsigned int segments);
void drawCatmullRom(PointArray* points, unsigned int segments);

void setDrawColor4F(float r, float g, float b, float a);
void setDrawColor4B(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
// In points: multiplied by the director's content scale factor.
void setPointSize(float pointSize);

} // namespace DrawPrimitives

} // namespace engine

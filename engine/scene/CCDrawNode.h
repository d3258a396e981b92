/*
 * Declares a scene node that keeps its shapes as vertices in client memory and draws them later,
 * so the shape calls and the GL work happen at different times. State comes in three parallel
 * sets, for triangles, points and lines, each with an array, its capacity and count, a changed
 * flag, GL object names and a render command. The virtual draw methods follow the same split, one
 * for each set. Blend function and line width are held once for the whole node.
 */
#pragma once
// engine::DrawNode: simple geometry (dots, points, lines, rectangles, polygons, circles, curves,
// thick segments, triangles) kept until clear(). Shapes go into three growing vertex buffers
// (triangles, GL points, GL lines), each uploaded when it changed and drawn by its own command.
#include <cstdint>

#include "engine/renderer/CCRenderCommand.h"
#include "engine/scene/CCNode.h"

namespace engine {

class PointArray;

class DrawNode : public Node {
public:
    static constexpr int DEFAULT_LINE_WIDTH = 2;

    static DrawNode* create(int defaultLineWidth = DEFAULT_LINE_WIDTH);
    ~DrawNode() override;

    bool init() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // One virtual method for each vertex set, so a subclass can replace the triangle, line or
    // point pass and leave the others alone.
    virtual void onDraw(const Mat4& transform, uint32_t flags);
    virtual void onDrawGLLine(const Mat4& transform, uint32_t flags);
    virtual void onDrawGLPoint(const Mat4& transform, uint32_t flags);

    void drawPoint(const Vec2& point, float pointSize, const Color4F& color);
    void drawPoints(const Vec2* position, unsigned int numberOfPoints, const Color4F& color);
    void drawPoints(const Vec2* position, unsigned int numberOfPoints, float pointSize, const Color4F& color);
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color);
    void drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments,
                        const Color4F& color);
    // Same curve under a second name; it forwards every argument unchanged.
    void drawQuadraticBezier(const Vec2& origin, const Vec2& control, const Vec2& destination,
                             unsigned int segments, const Color4F& color) {
        drawQuadBezier(origin, control, destination, segments, color);
    }
    void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination,
                         unsigned int segments, const Color4F& color);
    void drawCardinalSpline(PointArray* config, float tension, unsigned int segments, const Color4F& color);
    void drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color);
    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                         float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);

    void clear();
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // Touches no dirty flag: blending is GL state and not part of the vertices, so a new value
    // needs no upload.
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    // One width for the node, not one per line. It is a whole number, so an argument of 2.5
    // arrives as 2, and getLineWidth() converts it back to float.
    void setLineWidth(int lineWidth) { _lineWidth = lineWidth; }
    float getLineWidth() const { return static_cast<float>(_lineWidth); }

    // Buffer state, read by tests and by debug output.
    int getTriangleCapacity() const { return _bufferCapacity; }
    int getTriangleVertexCount() const { return _bufferCount; }
    // Points at the node's own array, not a copy, and is null until one has been allocated. Don't
    // hold it across further shape calls, since growth may move the array.
    const V2F_C4B_T2F* getTriangleVertices() const { return _buffer; }
    int getPointCapacity() const { return _bufferCapacityGLPoint; }
    int getPointVertexCount() const { return _bufferCountGLPoint; }
    int getLineCapacity() const { return _bufferCapacityGLLine; }
    int getLineVertexCount() const { return _bufferCountGLLine; }

protected:
    // Protected, so outside code gets its nodes from create().
    explicit DrawNode(int lineWidth = DEFAULT_LINE_WIDTH);

    void ensureCapacity(int count);
    void ensureCapacityGLPoint(int count);
    void ensureCapacityGLLine(int count);

    // Zero means that no GL object exists. The links functions depend on this: a zero buffer is
    // neither drawn nor deleted, and a zero vertex array selects the path that sets attributes on
    // every draw.
    unsigned int _vao = 0;
    unsigned int _vbo = 0;
    unsigned int _vaoGLPoint = 0;
    unsigned int _vboGLPoint = 0;
    unsigned int _vaoGLLine = 0;
    unsigned int _vboGLLine = 0;

    // Capacity and count are in vertices, with count never above capacity. Uploads read the full
    // capacity, so the array must really be that long.
    int _bufferCapacity = 0;
    int _bufferCount = 0;
    V2F_C4B_T2F* _buffer = nullptr;
    int _bufferCapacityGLPoint = 0;
    int _bufferCountGLPoint = 0;
    V2F_C4B_T2F* _bufferGLPoint = nullptr;
    int _bufferCapacityGLLine = 0;
    int _bufferCountGLLine = 0;
    V2F_C4B_T2F* _bufferGLLine = nullptr;

    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    // Members and not locals, so the address queued with the renderer stays valid as long as the
    // node lives.
    CustomCommand _customCommand;
    CustomCommand _customCommandGLPoint;
    CustomCommand _customCommandGLLine;
    // One flag for each array, so a changed line does not resend the triangles. The flag must be
    // set after any vertex change; otherwise GL keeps drawing the previous contents.
    bool _dirty = false;
    bool _dirtyGLPoint = false;
    bool _dirtyGLLine = false;
    // These two have no default here, unlike the fields above, so the constructor has to set both.
    int _lineWidth;
    int _defaultLineWidth;
};

}  // namespace engine

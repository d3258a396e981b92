// engine::DrawNode: shape geometry into the three vertex buffers.
#include "engine/scene/CCDrawNode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine/core/CCConfiguration.h"
#include "engine/renderer/CCGL.h"
#include "engine/renderer/CCGLExtensions.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderHost.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/scene/CCCurvePoints.h"
#include "engine/scene/CCPointArray.h"

namespace engine {

namespace {

// Converts the float colour to bytes, the form pointAttributes() declares to GL. Shapes that pass
// no texture coordinates get a default-constructed Tex2F.
V2F_C4B_T2F vertex(const Vec2& position, const Color4F& color, const Tex2F& texCoords = Tex2F{}) {
    V2F_C4B_T2F v;
    v.vertices = position;
    v.colors = Color4B(color);
    v.texCoords = texCoords;
    return v;
}

Tex2F tex(const Vec2& v) { return Tex2F{v.x, v.y}; }

// A quarter turn counter-clockwise: (1, 0) becomes (0, 1). For an edge walked from start to end
// this gives its left-hand side, which the border code in drawPolygon() depends on.
Vec2 perp(const Vec2& v) { return Vec2(-v.y, v.x); }

Vec2 normalized(const Vec2& v) { return v.getNormalized(); }

// Grows a buffer by at least doubling; false when the allocation failed (the buffer is kept).
bool grow(V2F_C4B_T2F*& buffer, int& capacity, int count, int more) {
    if (count + more <= capacity) return true;
    // The larger of the two wins, so one big request fits in a single step. With capacity 512 and
    // 510 used, asking for 6 gives 1024; asking for 3000 gives 3512. Starting from capacity 0, the
    // request itself becomes the capacity.
    const int newCapacity = capacity + std::max(capacity, more);
    // realloc may move the block, so a pointer into the buffer taken before a grow is stale
    // afterwards. The result goes to a local first: on failure the old block stays valid and is
    // still owned by the caller's pointer.
    void* grown = std::realloc(buffer, static_cast<std::size_t>(newCapacity) * sizeof(V2F_C4B_T2F));
    if (grown == nullptr) return false;
    buffer = static_cast<V2F_C4B_T2F*>(grown);
    capacity = newCapacity;
    return true;
}

constexpr GLsizei kStride = sizeof(V2F_C4B_T2F);

void pointAttributes() {
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, vertices)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, colors)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(V2F_C4B_T2F, texCoords)));
}

bool useVAO() { return Configuration::getInstance()->supportsShareableVAO() && GL::supportsVAO(); }

// Reserves GPU storage for the whole capacity, not just the vertices in use. *vao is written only
// when vertex array objects are used; the test further down relies on it holding 0 otherwise.
void createBuffers(const V2F_C4B_T2F* buffer, int capacity, unsigned int* vao, unsigned int* vbo) {
    if (useVAO()) {
        glext::genVertexArrays(1, vao);
        GL::bindVAO(*vao);
    }
    glGenBuffers(1, vbo);
    glBindBuffer(GL_ARRAY_BUFFER, *vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kStride) * capacity, buffer, GL_STREAM_DRAW);
    // With a vertex array object the enabled attributes and their pointers are recorded once here,
    // and drawBuffer() only has to bind it. The array is unbound straight after so that later
    // attribute calls elsewhere do not alter it.
    if (*vao != 0) {
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        pointAttributes();
        GL::bindVAO(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void deleteBuffers(unsigned int vao, unsigned int vbo, unsigned int vaoPoint, unsigned int vboPoint,
                   unsigned int vaoLine, unsigned int vboLine) {
    const GLuint buffers[3] = {vbo, vboPoint, vboLine};
    for (GLuint b : buffers) {
        if (b != 0) glDeleteBuffers(1, &b);
    }
    const GLuint arrays[3] = {vao, vaoPoint, vaoLine};
    for (GLuint a : arrays) {
        if (a != 0) {
            // Unbinds through the same wrapper the drawing code uses, so the array about to be
            // deleted is not left as the current one.
            GL::bindVAO(0);
            glext::deleteVertexArrays(1, &a);
        }
    }
}

// Uploads the buffer when dirty and draws its vertices with the node's state or a built-in program.
void drawBuffer(GLProgramState* state, const char* programName, const Mat4& transform, const BlendFunc& blend,
                const V2F_C4B_T2F* buffer, int capacity, int count, bool* dirty, unsigned int vao, unsigned int vbo,
                GLenum mode, float lineWidth) {
    // The count is read when the queued command runs, not when it was queued, so a clear() in
    // between ends here without touching any GL state.
    if (vbo == 0 || count <= 0) return;
    if (state != nullptr) {
        state->apply(transform);
    } else {
        GLProgram* program = GLProgramCache::getInstance()->getGLProgram(programName);
        // Leaves before the upload, so the dirty flag stays set and the data is still sent by a
        // later draw that finds its program.
        if (program == nullptr) return;
        program->use();
        program->setUniformsForBuiltins(transform);
    }
    GL::blendFunc(blend.src, blend.dst);

    if (vao != 0) GL::bindVAO(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (*dirty) {
        // Uploads the full capacity, which also resizes the GPU storage after the CPU buffer has
        // grown. The buffer name does not change, so pointers recorded in a vertex array object
        // stay valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kStride) * capacity, buffer, GL_STREAM_DRAW);
        *dirty = false;
    }
    // Without a vertex array object nothing remembers the layout, so the attributes are enabled
    // and pointed again on each draw, while the vertex buffer is still bound.
    if (vao == 0) {
        GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        pointAttributes();
    }

    if (mode == GL_LINES) glLineWidth(lineWidth);
    glDrawArrays(mode, 0, count);

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (vao != 0) GL::bindVAO(0);
    if (Renderer* renderer = RenderHost::renderer()) {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(count);
    }
}

}  // namespace

DrawNode::DrawNode(int lineWidth) : _lineWidth(lineWidth), _defaultLineWidth(lineWidth) {}

// The buffers come from realloc, hence free rather than delete; free accepts null. Deleting the GL
// names needs the GL context to be current on this thread.
DrawNode::~DrawNode() {
    std::free(_buffer);
    std::free(_bufferGLPoint);
    std::free(_bufferGLLine);
    deleteBuffers(_vao, _vbo, _vaoGLPoint, _vboGLPoint, _vaoGLLine, _vboGLLine);
}

// Allocation failure and a failed init() share the last lines: delete on a null pointer does
// nothing, so both end in a null result.
DrawNode* DrawNode::create(int defaultLineWidth) {
    DrawNode* node = new (std::nothrow) DrawNode(defaultLineWidth);
    if (node != nullptr && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DrawNode::init() {
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName("ShaderPositionLengthTextureColor"));
    // The CPU buffers must exist before createBuffers(), which sizes the GPU storage from their
    // capacities. What it uploads is not yet meaningful; the dirty flags set below make the first
    // draw send real vertices.
    ensureCapacity(512);
    ensureCapacityGLPoint(64);
    ensureCapacityGLLine(256);
    createBuffers(_buffer, _bufferCapacity, &_vao, &_vbo);
    createBuffers(_bufferGLPoint, _bufferCapacityGLPoint, &_vaoGLPoint, &_vboGLPoint);
    createBuffers(_bufferGLLine, _bufferCapacityGLLine, &_vaoGLLine, &_vboGLLine);
    _dirty = _dirtyGLPoint = _dirtyGLLine = true;
    return true;
}

// The result of grow() is dropped here and in the two siblings. The drawing methods therefore
// compare count and capacity again before writing, and leave the shape out if the buffer could not
// grow. Keep that second check in any new shape.
void DrawNode::ensureCapacity(int count) { grow(_buffer, _bufferCapacity, _bufferCount, count); }
void DrawNode::ensureCapacityGLPoint(int count) {
    grow(_bufferGLPoint, _bufferCapacityGLPoint, _bufferCountGLPoint, count);
}
void DrawNode::ensureCapacityGLLine(int count) { grow(_bufferGLLine, _bufferCapacityGLLine, _bufferCountGLLine, count); }

// Queues up to one command per primitive type, because triangles, points and lines each have their
// own buffer and draw mode. Nothing is drawn yet: the callbacks capture this and the renderer gets
// pointers to member commands, so the node must still exist when the queue is run. The transform
// is captured by value and keeps the value of this call.
void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (renderer == nullptr) return;
    if (_bufferCount > 0) {
        _customCommand.init(_globalZOrder, transform, flags);
        _customCommand.func = [this, transform, flags] { onDraw(transform, flags); };
        renderer->addCommand(&_customCommand);
    }
    if (_bufferCountGLPoint > 0) {
        _customCommandGLPoint.init(_globalZOrder, transform, flags);
        _customCommandGLPoint.func = [this, transform, flags] { onDrawGLPoint(transform, flags); };
        renderer->addCommand(&_customCommandGLPoint);
    }
    if (_bufferCountGLLine > 0) {
        _customCommandGLLine.init(_globalZOrder, transform, flags);
        _customCommandGLLine.func = [this, transform, flags] { onDrawGLLine(transform, flags); };
        renderer->addCommand(&_customCommandGLLine);
    }
}

// Only the triangles use the node's own program state. Points and lines pass a null state and name
// a built-in program, so replacing the state on the node does not affect them.
void DrawNode::onDraw(const Mat4& transform, uint32_t /*flags*/) {
    drawBuffer(_glProgramState, nullptr, transform, _blendFunc, _buffer, _bufferCapacity, _bufferCount, &_dirty, _vao,
               _vbo, GL_TRIANGLES, 0.0f);
}

// Line width is not stored per vertex: the value of _lineWidth at the time of drawing applies to
// all lines in the buffer, including those added before it was changed.
void DrawNode::onDrawGLLine(const Mat4& transform, uint32_t /*flags*/) {
    drawBuffer(nullptr, "ShaderPositionLengthTextureColor", transform, _blendFunc, _bufferGLLine, _bufferCapacityGLLine,
               _bufferCountGLLine, &_dirtyGLLine, _vaoGLLine, _vboGLLine, GL_LINES, static_cast<float>(_lineWidth));
}

void DrawNode::onDrawGLPoint(const Mat4& transform, uint32_t /*flags*/) {
    drawBuffer(nullptr, "ShaderPositionColorTexAsPointsize", transform, _blendFunc, _bufferGLPoint,
               _bufferCapacityGLPoint, _bufferCountGLPoint, &_dirtyGLPoint, _vaoGLPoint, _vboGLPoint, GL_POINTS, 0.0f);
}

void DrawNode::drawPoint(const Vec2& position, float pointSize, const Color4F& color) {
    ensureCapacityGLPoint(1);
    if (_bufferCountGLPoint + 1 > _bufferCapacityGLPoint) return;
    // The size travels in the first texture coordinate, so points of different sizes can share one
    // buffer and one draw call.
    _bufferGLPoint[_bufferCountGLPoint++] = vertex(position, color, Tex2F{pointSize, 0});
    _dirtyGLPoint = true;
}

void DrawNode::drawPoints(const Vec2* position, unsigned int numberOfPoints, const Color4F& color) {
    drawPoints(position, numberOfPoints, 1.0f, color);
}

void DrawNode::drawPoints(const Vec2* position, unsigned int numberOfPoints, float pointSize, const Color4F& color) {
    const int n = static_cast<int>(numberOfPoints);
    ensureCapacityGLPoint(n);
    // All or nothing: if the buffer cannot hold the whole batch, no point of it is added.
    if (_bufferCountGLPoint + n > _bufferCapacityGLPoint) return;
    for (int i = 0; i < n; ++i) _bufferGLPoint[_bufferCountGLPoint + i] = vertex(position[i], color, Tex2F{pointSize, 0});
    _bufferCountGLPoint += n;
    _dirtyGLPoint = true;
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    ensureCapacityGLLine(2);
    if (_bufferCountGLLine + 2 > _bufferCapacityGLLine) return;
    _bufferGLLine[_bufferCountGLLine++] = vertex(origin, color);
    _bufferGLLine[_bufferCountGLLine++] = vertex(destination, color);
    _dirtyGLLine = true;
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawLine(Vec2(origin.x, origin.y), Vec2(destination.x, origin.y), color);
    drawLine(Vec2(destination.x, origin.y), Vec2(destination.x, destination.y), color);
    drawLine(Vec2(destination.x, destination.y), Vec2(origin.x, destination.y), color);
    drawLine(Vec2(origin.x, destination.y), Vec2(origin.x, origin.y), color);
}

void DrawNode::drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color) {
    drawLine(p1, p2, color);
    drawLine(p2, p3, color);
    drawLine(p3, p4, color);
    drawLine(p4, p1, color);
}

// Writes each side as its own pair of vertices, since GL_LINES does not share points between
// lines. Four points give 3 lines and 6 vertices when open, 4 lines and 8 vertices when closed.
void DrawNode::drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color) {
    // An open polygon of zero points would otherwise compute a vertex count of -2.
    if (numberOfPoints == 0) return;
    const int n = static_cast<int>(numberOfPoints);
    const int vertexCount = closePolygon ? 2 * n : 2 * (n - 1);
    ensureCapacityGLLine(vertexCount);
    if (_bufferCountGLLine + vertexCount > _bufferCapacityGLLine) return;

    // Taken only after the capacity call, which may have moved the buffer.
    V2F_C4B_T2F* point = _bufferGLLine + _bufferCountGLLine;
    for (int i = 0; i < n - 1; ++i) {
        *point++ = vertex(poli[i], color);
        *point++ = vertex(poli[i + 1], color);
    }
    if (closePolygon) {
        *point++ = vertex(poli[n - 1], color);
        *point++ = vertex(poli[0], color);
    }
    _bufferCountGLLine += vertexCount;
    _dirtyGLLine = true;
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color) {
    const float coef = 2.0f * static_cast<float>(M_PI) / static_cast<float>(segments);
    std::vector<Vec2> points;
    points.reserve(segments + 2);
    // Runs to segments inclusive, so the last rim point falls back on the first, up to rounding.
    // With 4 segments there are 5 points; adding the centre makes 6, and closing the polygon then
    // draws rim to centre and centre to the first rim point along the same radius.
    for (unsigned int i = 0; i <= segments; ++i) {
        const float rads = static_cast<float>(i) * coef;
        points.emplace_back(radius * std::cos(rads + angle) * scaleX + center.x,
                            radius * std::sin(rads + angle) * scaleY + center.y);
    }
    if (drawLineToCenter) points.push_back(center);
    drawPoly(points.data(), static_cast<unsigned int>(points.size()), true, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, const Color4F& color) {
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f, color);
}

// Samples segments + 1 points and joins them as an open line, giving that many segments. Zero
// segments yields just the destination point, for which drawPoly() adds no vertices.
void DrawNode::drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination,
                              unsigned int segments, const Color4F& color) {
    std::vector<Vec2> points(segments + 1);
    curvepoints::quadBezier(points.data(), origin, control, destination, segments);
    drawPoly(points.data(), segments + 1, false, color);
}

void DrawNode::drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2,
                               const Vec2& destination, unsigned int segments, const Color4F& color) {
    std::vector<Vec2> points(segments + 1);
    curvepoints::cubicBezier(points.data(), origin, control1, control2, destination, segments);
    drawPoly(points.data(), segments + 1, false, color);
}

void DrawNode::drawCardinalSpline(PointArray* config, float tension, unsigned int segments, const Color4F& color) {
    // The sampler divides by the number of control points, so an empty array has to stop here.
    // With 4 control points and 8 segments, sample 3 has dt 0.375 and a span of 0.25 per point,
    // which selects point 1 at local position 0.5.
    if (config == nullptr || config->count() == 0) return;
    std::vector<Vec2> points(segments + 1);
    curvepoints::cardinalSpline(points.data(), config, tension, segments);
    drawPoly(points.data(), segments + 1, false, color);
}

void DrawNode::drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color) {
    drawCardinalSpline(points, 0.5f, segments, color);
}

// Two triangles form a square of side 2 * radius around pos. Texture coordinates run from -1 to 1
// across it, so any spot exactly one radius from the centre interpolates to length 1, while the
// corners have length √2. That lets the fragment stage tell the disc from the corners.
void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
    ensureCapacity(6);
    if (_bufferCount + 6 > _bufferCapacity) return;
    const V2F_C4B_T2F a = vertex(Vec2(pos.x - radius, pos.y - radius), color, Tex2F{-1.0f, -1.0f});
    const V2F_C4B_T2F b = vertex(Vec2(pos.x - radius, pos.y + radius), color, Tex2F{-1.0f, 1.0f});
    const V2F_C4B_T2F c = vertex(Vec2(pos.x + radius, pos.y + radius), color, Tex2F{1.0f, 1.0f});
    const V2F_C4B_T2F d = vertex(Vec2(pos.x + radius, pos.y - radius), color, Tex2F{1.0f, -1.0f});
    V2F_C4B_T2F* out = _buffer + _bufferCount;
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = a;
    out[4] = c;
    out[5] = d;
    _bufferCount += 6;
    _dirty = true;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const int vertexCount = 6 * 3;
    ensureCapacity(vertexCount);
    if (_bufferCount + vertexCount > _bufferCapacity) return;

    const Vec2 a = from, b = to;
    // n is the unit vector across the segment and t points from b back towards a. For a = (0, 0),
    // b = (10, 0) and radius 1, n is (0, 1) and t is (-1, 0). The corners v0 and v1 are then (11,
    // -1) and (11, 1), and v6 and v7 are (-1, -1) and (-1, 1), one radius beyond each end.
    const Vec2 n = normalized(perp(b - a));
    const Vec2 t = perp(n);
    const Vec2 nw = n * radius;
    const Vec2 tw = t * radius;
    const Vec2 v0 = b - (nw + tw), v1 = b + (nw - tw), v2 = b - nw, v3 = b + nw;
    const Vec2 v4 = a - nw, v5 = a + nw, v6 = a - (nw - tw), v7 = a + (nw + tw);

    V2F_C4B_T2F* out = _buffer + _bufferCount;
    // Three quads of two triangles: the cap at b, the body, the cap at a. Texture coordinates have
    // length 1 along the sides of the body and √2 at the outer cap corners, the same scheme as
    // drawDot(), so the ends can be shaded as half discs.
    const V2F_C4B_T2F tris[18] = {
        vertex(v0, color, tex(-(n + t))), vertex(v1, color, tex(n - t)), vertex(v2, color, tex(-n)),
        vertex(v3, color, tex(n)),        vertex(v1, color, tex(n - t)), vertex(v2, color, tex(-n)),
        vertex(v3, color, tex(n)),        vertex(v4, color, tex(-n)),    vertex(v2, color, tex(-n)),
        vertex(v3, color, tex(n)),        vertex(v4, color, tex(-n)),    vertex(v5, color, tex(n)),
        vertex(v6, color, tex(t - n)),    vertex(v4, color, tex(-n)),    vertex(v5, color, tex(n)),
        vertex(v6, color, tex(t - n)),    vertex(v7, color, tex(n + t)), vertex(v5, color, tex(n)),
    };
    std::memcpy(out, tris, sizeof(tris));
    _bufferCount += vertexCount;
    _dirty = true;
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (count < 3) return;
    const bool outline = borderColor.a > 0.0f && borderWidth > 0.0f;
    // The fill takes count - 2 triangles and the border two per edge, together 3 * count - 2. A
    // bordered square needs 10 triangles, 30 vertices. This must match exactly what the loops
    // below write, as the cursor itself is not checked.
    const int triangleCount = outline ? 3 * count - 2 : count - 2;
    const int vertexCount = 3 * triangleCount;
    ensureCapacity(vertexCount);
    if (_bufferCount + vertexCount > _bufferCapacity) return;

    V2F_C4B_T2F* cursor = _buffer + _bufferCount;
    // A fan from verts[0]; it covers exactly the polygon when the outline is convex.
    for (int i = 0; i < count - 2; ++i) {
        *cursor++ = vertex(verts[0], fillColor);
        *cursor++ = vertex(verts[i + 1], fillColor);
        *cursor++ = vertex(verts[i + 2], fillColor);
    }

    if (outline) {
        std::vector<Vec2> offsets(static_cast<std::size_t>(count)), normals(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const Vec2 v0 = verts[(i - 1 + count) % count];
            const Vec2 v1 = verts[i];
            const Vec2 v2 = verts[(i + 1) % count];
            const Vec2 n1 = normalized(perp(v1 - v0));
            const Vec2 n2 = normalized(perp(v2 - v1));
            // The mitre at a corner: scaled so that its projection on both edge normals is 1,
            // which keeps the border equally wide along both edges. At a right angle the dot
            // product is 0 and the offset is n1 + n2, of length √2.
            offsets[i] = (n1 + n2) * (1.0f / (n1.dot(n2) + 1.0f));
            normals[i] = n2;
        }
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            const Vec2 v0 = verts[i], v1 = verts[j];
            const Vec2 n0 = normals[i];
            // The border straddles the edge, reaching borderWidth to each side, so its full
            // thickness is twice that. Which of the two sides lies inside the polygon depends on
            // the winding; for counter-clockwise points the offsets point inwards. Neighbouring
            // edges share the corner offsets, so their quads meet without a gap.
            const Vec2 inner0 = v0 - offsets[i] * borderWidth, inner1 = v1 - offsets[j] * borderWidth;
            const Vec2 outer0 = v0 + offsets[i] * borderWidth, outer1 = v1 + offsets[j] * borderWidth;
            *cursor++ = vertex(inner0, borderColor, tex(-n0));
            *cursor++ = vertex(inner1, borderColor, tex(-n0));
            *cursor++ = vertex(outer1, borderColor, tex(n0));
            *cursor++ = vertex(inner0, borderColor, tex(-n0));
            *cursor++ = vertex(outer0, borderColor, tex(n0));
            *cursor++ = vertex(outer1, borderColor, tex(n0));
        }
    }
    _bufferCount += vertexCount;
    _dirty = true;
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 vertices[] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPoly(vertices, 4, color);
}

void DrawNode::drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color) {
    // A border width of 0 is enough to switch the outline off in drawPolygon(), whatever the
    // border colour is.
    drawPolygon(poli, static_cast<int>(numberOfPoints), color, 0.0f, Color4F());
}

// Unlike the outlined circle, the first point is not repeated, because the triangle fan needs no
// closing point. Six segments become 4 triangles; fewer than three draw nothing, since
// drawPolygon() rejects them.
void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                               float scaleY, const Color4F& color) {
    const float coef = 2.0f * static_cast<float>(M_PI) / static_cast<float>(segments);
    std::vector<Vec2> points(segments);
    for (unsigned int i = 0; i < segments; ++i) {
        const float rads = static_cast<float>(i) * coef;
        points[i] = Vec2(radius * std::cos(rads + angle) * scaleX + center.x,
                         radius * std::sin(rads + angle) * scaleY + center.y);
    }
    drawPolygon(points.data(), static_cast<int>(segments), color, 0.0f, Color4F());
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    ensureCapacity(3);
    if (_bufferCount + 3 > _bufferCapacity) return;
    V2F_C4B_T2F* out = _buffer + _bufferCount;
    out[0] = vertex(p1, color);
    out[1] = vertex(p2, color);
    out[2] = vertex(p3, color);
    _bufferCount += 3;
    _dirty = true;
}

// Only the counts are reset. The CPU buffers and their capacities are kept, so refilling the node
// each frame does not allocate again until it outgrows its earlier peak. The line width also
// returns to the one given at construction.
void DrawNode::clear() {
    _bufferCount = 0;
    _dirty = true;
    _bufferCountGLLine = 0;
    _dirtyGLLine = true;
    _bufferCountGLPoint = 0;
    _dirtyGLPoint = true;
    _lineWidth = _defaultLineWidth;
}

}  // namespace engine

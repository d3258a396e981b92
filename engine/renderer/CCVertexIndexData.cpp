// Vertex data, primitives and the primitive command.
#include "engine/renderer/CCVertexIndexData.h"

#include "engine/renderer/CCRenderHost.h"
#include "engine/core/CCLog.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCVertexIndexBuffer.h"

#include <algorithm>
#include <limits>
#include <new>

namespace engine {

// ---------------------------------------------------------------------------------------------------
// VertexData

VertexData* VertexData::create()
{
    auto* data = new (std::nothrow) VertexData();
    if (data != nullptr)
        data->autorelease();
    return data;
}

VertexData::~VertexData()
{
    // Each stream holds one reference to its buffer, taken in setStream(), even when several
    // streams share a buffer.
    for (auto& [semantic, stream] : _streams)
        stream.buffer->release();
}

bool VertexData::setStream(VertexBuffer* buffer, const VertexAttributeLayout& layout)
{
    if (buffer == nullptr)
        return false;
    // Retained before the old buffer is released, so setting the same buffer again cannot destroy
    // it in between.
    buffer->retain();
    // Inserts an empty stream when the semantic is new, which is why the old buffer may be null
    // here.
    Stream& stream = _streams[layout.semantic];
    if (stream.buffer != nullptr)
        stream.buffer->release();
    stream.buffer = buffer;
    stream.layout = layout;
    return true;
}

void VertexData::removeStream(int semantic)
{
    auto it = _streams.find(semantic);
    if (it == _streams.end())
        return;
    it->second.buffer->release();
    _streams.erase(it);
}

// The pointer leads into the map: it stays valid until that stream is removed or this object is
// destroyed, and a later setStream() for the semantic changes what it shows.
const VertexAttributeLayout* VertexData::getStreamAttribute(int semantic) const
{
    auto it = _streams.find(semantic);
    return it != _streams.end() ? &it->second.layout : nullptr;
}

VertexBuffer* VertexData::getStreamBuffer(int semantic) const
{
    auto it = _streams.find(semantic);
    return it != _streams.end() ? it->second.buffer : nullptr;
}

int VertexData::getVertexCapacity() const
{
    if (_streams.empty())
        return 0;
    // Starts at the largest int so that the first stream sets the minimum; streams of 100 and 60
    // vertices give 60.
    int capacity = std::numeric_limits<int>::max();
    for (const auto& [semantic, stream] : _streams)
        capacity = std::min(capacity, stream.buffer->getVertexNumber());
    return capacity;
}

// Leaves the last stream's buffer bound and the arrays enabled; Primitive::draw() unbinds the
// buffers after drawing.
void VertexData::use()
{
    // One bit for each attribute index: semantics 0 and 2 give binary 101, or 5. The range check
    // keeps the shift within the 32 bits.
    uint32_t flags = 0;
    for (const auto& [semantic, stream] : _streams)
        if (semantic >= 0 && semantic < 32)
            flags |= 1u << semantic;
    GL::enableVertexAttribs(flags);

    GLuint lastVBO = 0;
    bool first = true;
    for (const auto& [semantic, stream] : _streams) {
        const GLuint vbo = stream.buffer->getVBO();
        // Streams interleaved in one buffer bind it once when they are neighbours in semantic
        // order. The first flag forces the first bind, whatever the buffer's name is.
        if (first || vbo != lastVBO) {
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            lastVBO = vbo;
            first = false;
        }
        const VertexAttributeLayout& l = stream.layout;
        // GL records the buffer bound at this moment as the attribute's source, so the bind must
        // come first. The stride is the whole vertex, and the offset is in bytes, passed as a
        // pointer as GL expects.
        glVertexAttribPointer(static_cast<GLuint>(semantic), l.size, static_cast<GLenum>(l.type),
            l.normalize ? GL_TRUE : GL_FALSE, stream.buffer->getSizePerVertex(),
            reinterpret_cast<const GLvoid*>(static_cast<std::intptr_t>(l.offset)));
    }
}

// ---------------------------------------------------------------------------------------------------
// Primitive

Primitive* Primitive::create(VertexData* verts, IndexBuffer* indices, GLenum type)
{
    if (verts == nullptr)
        return nullptr;
    auto* primitive = new (std::nothrow) Primitive();
    if (primitive == nullptr)
        return nullptr;
    // The primitive shares ownership of both inputs until its destructor. Its count starts at 0,
    // so it draws nothing until setCount() is called.
    verts->retain();
    primitive->_verts = verts;
    if (indices != nullptr)
        indices->retain();
    primitive->_indices = indices;
    primitive->_type = type;
    primitive->autorelease();
    return primitive;
}

Primitive::~Primitive()
{
    if (_verts != nullptr)
        _verts->release();
    if (_indices != nullptr)
        _indices->release();
}

void Primitive::draw()
{
    if (_verts == nullptr || _count <= 0)
        return;
    // Added in 64 bits so that a large start plus count cannot wrap and pass the check below.
    const long long end = static_cast<long long>(_start) + _count;
    // Start and count are in indices for an indexed primitive and in vertices otherwise. Index
    // values themselves are not compared with the vertex capacity.
    const int capacity = _indices != nullptr ? _indices->getIndexNumber() : _verts->getVertexCapacity();
    if (_start < 0 || end > capacity) {
        log("Primitive::draw error: range %d + %d is outside the %d %s", _start, _count, capacity,
            _indices != nullptr ? "indices" : "vertices");
        return;
    }
    _verts->use();
    if (_indices != nullptr) {
        const GLenum type
            = _indices->getType() == IndexBuffer::IndexType::INDEX_TYPE_UINT_32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices->getVBO());
        // GL wants a byte offset into the bound index buffer: start 6 is byte 12 with 16-bit
        // indices and byte 24 with 32-bit ones.
        const auto offset = static_cast<std::intptr_t>(_start) * _indices->getSizePerIndex();
        glDrawElements(_type, _count, type, reinterpret_cast<const GLvoid*>(offset));
    } else {
        glDrawArrays(_type, _start, _count);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// ---------------------------------------------------------------------------------------------------
// PrimitiveCommand

PrimitiveCommand::PrimitiveCommand()
{
    _type = Type::PRIMITIVE_COMMAND;
}

// The primitive and program state are kept as plain pointers without a retain, so the caller must
// keep both alive until execute() has run. The matrix is copied.
void PrimitiveCommand::init(float globalOrder, GLuint textureID, GLProgramState* glProgramState, BlendFunc blendType,
    Primitive* primitive, const Mat4& mv, uint32_t flags)
{
    RenderCommand::init(globalOrder, mv, flags);
    _primitive = primitive;
    _mv = mv;
    _textureID = textureID;
    _blendType = blendType;
    _glProgramState = glProgramState;
}

void PrimitiveCommand::execute() const
{
    // Texture, blending and program state are set before the draw call, which uses whatever GL
    // state is current.
    GL::bindTexture2D(_textureID);
    GL::blendFunc(_blendType.src, _blendType.dst);
    if (_glProgramState != nullptr)
        _glProgramState->apply(_mv);
    if (_primitive == nullptr)
        return;
    _primitive->draw();
    if (Renderer* renderer = RenderHost::renderer()) {
        renderer->addDrawnBatches(1);
        // For an indexed primitive this adds the number of indices, so a vertex used by two
        // triangles counts twice.
        renderer->addDrawnVertices(_primitive->getCount());
    }
}

} // namespace engine

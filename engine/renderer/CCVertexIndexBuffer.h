// GPU vertex and index buffers of a fixed capacity, filled by ranges.
#pragma once

#include "engine/core/CCRef.h"
#include "engine/renderer/CCGL.h"

namespace engine {

class VertexBuffer : public Ref {
public:
    // Null when either count is not above 0.
    static VertexBuffer* create(int sizePerVertex, int vertexNumber, GLenum usage = GL_STATIC_DRAW);

    ~VertexBuffer() override;

    int getSizePerVertex() const { return _sizePerVertex; }
    int getVertexNumber() const { return _vertexNumber; }
    int getSize() const { return _sizePerVertex * _vertexNumber; }
    GLuint getVBO() const { return _vbo; }
    GLenum getUsage() const { return _usage; }

    // Uploads count vertices at vertex begin (clamped to 0), cut at the capacity. False for a null
    // pointer, a count not above 0, or a begin at or past the end (nothing uploaded).
    bool updateVertices(const void* verts, int count, int begin);
    void recreateBuffer();

protected:
    VertexBuffer() = default;
    [[nodiscard]] bool init(int sizePerVertex, int vertexNumber, GLenum usage);

    GLuint _vbo = 0;
    int _sizePerVertex = 0;
    int _vertexNumber = 0;
    GLenum _usage = GL_STATIC_DRAW;
};

class IndexBuffer : public Ref {
public:
    enum class IndexType {
        INDEX_TYPE_SHORT_16 = 0,
        INDEX_TYPE_UINT_32 = 1,
    };

    // Null when indexNumber is not above 0, or for 32-bit indices the device cannot draw.
    static IndexBuffer* create(IndexType type, int indexNumber, GLenum usage = GL_STATIC_DRAW);

    ~IndexBuffer() override;

    IndexType getType() const { return _type; }
    int getSizePerIndex() const { return _type == IndexType::INDEX_TYPE_UINT_32 ? 4 : 2; }
    int getIndexNumber() const { return _indexNumber; }
    int getSize() const { return getSizePerIndex() * _indexNumber; }
    GLuint getVBO() const { return _vbo; }

    // As VertexBuffer::updateVertices, in indices.
    bool updateIndices(const void* indices, int count, int begin);
    void recreateBuffer();

protected:
    IndexBuffer() = default;
    [[nodiscard]] bool init(IndexType type, int indexNumber, GLenum usage);

    GLuint _vbo = 0;
    IndexType _type = IndexType::INDEX_TYPE_SHORT_16;
    int _indexNumber = 0;
    GLenum _usage = GL_STATIC_DRAW;
};

} // namespace engine

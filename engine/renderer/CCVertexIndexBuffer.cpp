// Vertex and index buffers.
#include "engine/renderer/CCVertexIndexBuffer.h"

#include "engine/core/CCConfiguration.h"
#include "engine/core/CCLog.h"

#include <limits>
#include <new>

namespace engine {

namespace {

// Allocates GPU buffers of a fixed byte size and fills them by ranges, in twin vertex and index
// versions. Creation checks the size first, then reserves storage through one shared helper, so a
// size that is refused never reaches GL. Updates clamp the requested range to the capacity before
// uploading, and bind the buffer only for the length of the call. The buffer name is owned by the
// object and deleted with it.
bool sizeFits(int elementSize, int count)
{
    // The product is taken in 64 bits, so it cannot wrap before it is compared. The int limit
    // matters because getSize() multiplies in int: 65536 bytes times 32768 elements is 2147483648,
    // one above the limit, and is refused.
    return elementSize > 0 && count > 0
        && static_cast<long long>(elementSize) * count <= std::numeric_limits<GLsizeiptr>::max()
        && static_cast<long long>(elementSize) * count <= std::numeric_limits<int>::max();
}

GLuint makeBuffer(GLenum target, GLsizeiptr size, GLenum usage)
{
    GLuint vbo = 0;
    glGenBuffers(1, &vbo);
    glBindBuffer(target, vbo);
    // A null source reserves the storage but leaves its contents undefined until an update writes
    // them.
    glBufferData(target, size, nullptr, usage);
    glBindBuffer(target, 0);
    return vbo;
}

// Clamps the range [begin, begin + count) to the capacity; false when nothing of it is inside.
bool clampRange(int capacity, int& begin, int& count)
{
    if (begin < 0)
        begin = 0;
    if (begin >= capacity)
        return false;
    // Subtracting from the capacity avoids the overflow that begin + count could hit. With
    // capacity 10, begin 8 and count 5, count becomes 2.
    if (count > capacity - begin)
        count = capacity - begin;
    return count > 0;
}

} // namespace

VertexBuffer* VertexBuffer::create(int sizePerVertex, int vertexNumber, GLenum usage)
{
    auto* buffer = new (std::nothrow) VertexBuffer();
    if (buffer == nullptr)
        return nullptr;
    if (!buffer->init(sizePerVertex, vertexNumber, usage)) {
        // Drops the only reference and so destroys the object; its _vbo is still 0, so the
        // destructor makes no GL call.
        buffer->release();
        return nullptr;
    }
    buffer->autorelease();
    return buffer;
}

VertexBuffer::~VertexBuffer()
{
    if (_vbo != 0 && glIsBuffer(_vbo))
        glDeleteBuffers(1, &_vbo);
}

bool VertexBuffer::init(int sizePerVertex, int vertexNumber, GLenum usage)
{
    if (!sizeFits(sizePerVertex, vertexNumber))
        return false;
    _sizePerVertex = sizePerVertex;
    _vertexNumber = vertexNumber;
    _usage = usage;
    _vbo = makeBuffer(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(getSize()), _usage);
    return true;
}

// The source pointer stands for the first vertex uploaded, not for vertex 0 of the buffer. With
// 24-byte vertices, begin 2 and count 3 write 72 bytes at byte offset 48.
bool VertexBuffer::updateVertices(const void* verts, int count, int begin)
{
    if (verts == nullptr || count <= 0)
        return false;
    if (!clampRange(_vertexNumber, begin, count))
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(begin) * _sizePerVertex,
        static_cast<GLsizeiptr>(count) * _sizePerVertex, verts);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

// The new storage keeps the old size and usage but not the data, so the vertices must be uploaded
// again.
void VertexBuffer::recreateBuffer()
{
    _vbo = makeBuffer(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(getSize()), _usage);
}

IndexBuffer* IndexBuffer::create(IndexType type, int indexNumber, GLenum usage)
{
    auto* buffer = new (std::nothrow) IndexBuffer();
    if (buffer == nullptr)
        return nullptr;
    if (!buffer->init(type, indexNumber, usage)) {
        buffer->release();
        return nullptr;
    }
    buffer->autorelease();
    return buffer;
}

IndexBuffer::~IndexBuffer()
{
    if (_vbo != 0 && glIsBuffer(_vbo))
        glDeleteBuffers(1, &_vbo);
}

bool IndexBuffer::init(IndexType type, int indexNumber, GLenum usage)
{
    // Checked before anything is allocated, so an unsupported type fails at creation and not at
    // draw time.
    if (type == IndexType::INDEX_TYPE_UINT_32
        && !Configuration::getInstance()->checkForGLExtension("GL_OES_element_index_uint")) {
        log("IndexBuffer::create error: 32-bit indices are not supported by this device");
        return false;
    }
    // Must be set before the size check, because getSizePerIndex() reads it: 6 indices take 12
    // bytes as 16-bit and 24 as 32-bit.
    _type = type;
    if (!sizeFits(getSizePerIndex(), indexNumber))
        return false;
    _indexNumber = indexNumber;
    _usage = usage;
    _vbo = makeBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(getSize()), _usage);
    return true;
}

bool IndexBuffer::updateIndices(const void* indices, int count, int begin)
{
    if (indices == nullptr || count <= 0)
        return false;
    if (!clampRange(_indexNumber, begin, count))
        return false;
    // indices must hold elements of this width; the pointer is untyped, so a mismatch with the
    // buffer's type goes unnoticed.
    const int size = getSizePerIndex();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _vbo);
    glBufferSubData(
        GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(begin) * size, static_cast<GLsizeiptr>(count) * size, indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return true;
}

void IndexBuffer::recreateBuffer()
{
    _vbo = makeBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(getSize()), _usage);
}

} // namespace engine

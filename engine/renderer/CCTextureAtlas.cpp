// Texture atlas: quad storage, edits and the lazy upload on draw.
#include "engine/renderer/CCTextureAtlas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/renderer/CCRenderHost.h"
#include "engine/core/CCLog.h"
#include "engine/renderer/CCGLExtensions.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"

namespace engine {

namespace {
constexpr size_t kQuadBytes = sizeof(V3F_C4B_T2F_Quad);
} // namespace

TextureAtlas::TextureAtlas() = default;

TextureAtlas::~TextureAtlas()
{
    std::free(_quads);
    std::free(_indices);
    // Both names are still 0 when initialisation failed, as on create's delete path, so no GL call
    // is made for them.
    if (_buffersVBO[0] || _buffersVBO[1]) glDeleteBuffers(2, _buffersVBO);
    if (_VAOname && GL::supportsVAO()) {
        glext::deleteVertexArrays(1, &_VAOname);
        GL::bindVAO(0);
    }
    if (_texture) _texture->release();
}

TextureAtlas* TextureAtlas::create(const std::string& file, int64_t capacity)
{
    auto* atlas = new (std::nothrow) TextureAtlas();
    if (atlas && atlas->initWithFile(file, capacity)) {
        atlas->autorelease();
        return atlas;
    }
    delete atlas;
    return nullptr;
}

TextureAtlas* TextureAtlas::createWithTexture(Texture2D* texture, int64_t capacity)
{
    auto* atlas = new (std::nothrow) TextureAtlas();
    if (atlas && atlas->initWithTexture(texture, capacity)) {
        atlas->autorelease();
        return atlas;
    }
    delete atlas;
    return nullptr;
}

bool TextureAtlas::initWithFile(const std::string& file, int64_t capacity)
{
    RenderHost* host = RenderHost::get();
    TextureCache* cache = host ? host->getTextureCache() : nullptr;
    Texture2D* texture = cache ? cache->addImage(file) : nullptr;
    return texture && initWithTexture(texture, capacity);
}

bool TextureAtlas::initWithTexture(Texture2D* texture, int64_t capacity)
{
    if (capacity < 0 || capacity > MAX_QUADS) {
        log("TextureAtlas: capacity %lld is outside 0..%lld", static_cast<long long>(capacity),
            static_cast<long long>(MAX_QUADS));
        return false;
    }
    _capacity = capacity;
    _totalQuads = 0;
    setTexture(texture);
    // At least one element is requested: calloc with a count of 0 may return null, which the check
    // below would take for lack of memory.
    _quads = static_cast<V3F_C4B_T2F_Quad*>(std::calloc(static_cast<size_t>(std::max<int64_t>(capacity, 1)), kQuadBytes));
    _indices = static_cast<GLushort*>(std::calloc(static_cast<size_t>(std::max<int64_t>(capacity, 1)) * 6, sizeof(GLushort)));
    if (!_quads || !_indices) {
        std::free(_quads);
        std::free(_indices);
        _quads = nullptr;
        _indices = nullptr;
        setTexture(nullptr);
        return false;
    }
    // Must come before the buffers are made, since both setup routes upload _indices.
    setupIndices();
    if (GL::supportsVAO()) setupVBOandVAO();
    else setupVBO();
    _dirty = true;
    return true;
}

void TextureAtlas::setTexture(Texture2D* texture)
{
    // Retaining first matters when the same texture is set again: releasing its last reference
    // first would destroy it.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

// Marks the quads as changed because the caller may write through the pointer. Once a draw has
// cleared the flag, writes through an old pointer go unnoticed, so fetch it again. Do so after
// resizeCapacity too, whose realloc can move the array.
V3F_C4B_T2F_Quad* TextureAtlas::getQuads()
{
    _dirty = true;
    return _quads;
}

std::string TextureAtlas::getDescription() const
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "<TextureAtlas | totalQuads = %d>", static_cast<int>(_totalQuads));
    return buffer;
}

// Makes two triangles per quad that share the edge between corners 1 and 2. Quad 2 has base 8 and
// yields 8, 9, 10 and 11, 10, 9. At the largest capacity the last base is 16383 * 4 = 65532, and
// its last corner, 65535, still fits 16 bits.
void TextureAtlas::setupIndices()
{
    for (int64_t i = 0; i < _capacity; ++i) {
        const auto base = static_cast<GLushort>(i * 4);
        _indices[i * 6 + 0] = base;
        _indices[i * 6 + 1] = static_cast<GLushort>(base + 1);
        _indices[i * 6 + 2] = static_cast<GLushort>(base + 2);
        _indices[i * 6 + 3] = static_cast<GLushort>(base + 3);
        _indices[i * 6 + 4] = static_cast<GLushort>(base + 2);
        _indices[i * 6 + 5] = static_cast<GLushort>(base + 1);
    }
}

void TextureAtlas::setupVBOandVAO()
{
    glext::genVertexArrays(1, &_VAOname);
    // While bound, the VAO records the attribute layout and the index buffer binding, so that a
    // later draw needs to bind just the VAO.
    GL::bindVAO(_VAOname);
    glGenBuffers(2, _buffersVBO);
    glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kQuadBytes * _capacity), _quads, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    // The attribute pointers take the buffer bound to GL_ARRAY_BUFFER at this moment, so the
    // vertex buffer must be bound by now.
    GL::setVertexAttribPointersPosColorTex();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GLushort) * _capacity * 6), _indices,
                 GL_STATIC_DRAW);
    // The VAO is unbound before the index buffer; the other way round it would record index buffer
    // 0 and the draws would lose their indices.
    GL::bindVAO(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void TextureAtlas::setupVBO()
{
    glGenBuffers(2, _buffersVBO);
    mapBuffers();
}

// Gives both buffers storage for the current capacity. The buffer names stay the same, so after
// resizeCapacity an existing VAO still refers to the right buffers.
void TextureAtlas::mapBuffers()
{
    // Binding the index buffer below would otherwise alter whichever VAO is bound.
    GL::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kQuadBytes * _capacity), _quads, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GLushort) * _capacity * 6), _indices,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void TextureAtlas::updateQuad(V3F_C4B_T2F_Quad* quad, int64_t index)
{
    if (index < 0 || index >= _capacity) return;
    // Writing past the count extends it: with 3 quads, index 6 makes the count 7, and slots 3 to 5
    // join it with whatever they hold.
    _totalQuads = std::max(index + 1, _totalQuads);
    _quads[index] = *quad;
    _dirty = true;
}

void TextureAtlas::insertQuad(V3F_C4B_T2F_Quad* quad, int64_t index)
{
    // An index equal to the count appends. A full atlas ignores the call without a report, so
    // callers must make room with resizeCapacity first.
    if (index < 0 || index > _totalQuads || _totalQuads + 1 > _capacity) return;
    const int64_t remaining = _totalQuads - index;
    ++_totalQuads;
    if (remaining > 0) std::memmove(&_quads[index + 1], &_quads[index], kQuadBytes * static_cast<size_t>(remaining));
    _quads[index] = *quad;
    _dirty = true;
}

// With 5 quads, inserting 2 at index 1 moves quads 1 to 4 into slots 3 to 6. The source must lie
// outside this atlas's array, as the tail is shifted before the source is read.
void TextureAtlas::insertQuads(V3F_C4B_T2F_Quad* quads, int64_t index, int64_t amount)
{
    if (index < 0 || amount <= 0 || index > _totalQuads || _totalQuads + amount > _capacity) return;
    const int64_t remaining = _totalQuads - index;
    _totalQuads += amount;
    if (remaining > 0)
        std::memmove(&_quads[index + amount], &_quads[index], kQuadBytes * static_cast<size_t>(remaining));
    std::memcpy(&_quads[index], quads, kQuadBytes * static_cast<size_t>(amount));
    _dirty = true;
}

// Moves one quad and shifts those in between, keeping their order: from A B C D, moving 3 to 1
// gives A D B C, and moving 0 to 2 gives B C A D.
void TextureAtlas::insertQuadFromIndex(int64_t oldIndex, int64_t newIndex)
{
    if (oldIndex == newIndex || oldIndex < 0 || newIndex < 0 || oldIndex >= _totalQuads || newIndex >= _totalQuads)
        return;
    const V3F_C4B_T2F_Quad saved = _quads[oldIndex];
    if (newIndex < oldIndex) {
        std::memmove(&_quads[newIndex + 1], &_quads[newIndex], kQuadBytes * static_cast<size_t>(oldIndex - newIndex));
    } else {
        std::memmove(&_quads[oldIndex], &_quads[oldIndex + 1], kQuadBytes * static_cast<size_t>(newIndex - oldIndex));
    }
    _quads[newIndex] = saved;
    _dirty = true;
}

void TextureAtlas::removeQuadAtIndex(int64_t index)
{
    if (index < 0 || index >= _totalQuads) return;
    const int64_t remaining = _totalQuads - 1 - index;
    if (remaining > 0) std::memmove(&_quads[index], &_quads[index + 1], kQuadBytes * static_cast<size_t>(remaining));
    --_totalQuads;
    _dirty = true;
}

void TextureAtlas::removeQuadsAtIndex(int64_t index, int64_t amount)
{
    if (index < 0 || amount <= 0 || index + amount > _totalQuads) return;
    // With 10 quads, removing 3 at index 2 leaves 5 behind the gap, which slide from index 5 to
    // index 2 in the same order.
    const int64_t remaining = _totalQuads - (index + amount);
    _totalQuads -= amount;
    if (remaining > 0)
        std::memmove(&_quads[index], &_quads[index + amount], kQuadBytes * static_cast<size_t>(remaining));
    _dirty = true;
}

// Resets the count alone; the memory and capacity stay for reuse, and drawQuads returns early at a
// count of 0.
void TextureAtlas::removeAllQuads() { _totalQuads = 0; }

bool TextureAtlas::resizeCapacity(int64_t newCapacity)
{
    if (newCapacity == _capacity) return true;
    if (newCapacity < 0 || newCapacity > MAX_QUADS) {
        log("TextureAtlas: capacity %lld is outside 0..%lld", static_cast<long long>(newCapacity),
            static_cast<long long>(MAX_QUADS));
        return false;
    }
    const int64_t oldCapacity = _capacity;
    _totalQuads = std::min(_totalQuads, newCapacity);
    _capacity = newCapacity;
    const size_t count = static_cast<size_t>(std::max<int64_t>(newCapacity, 1));
    auto* quads = static_cast<V3F_C4B_T2F_Quad*>(_quads ? std::realloc(_quads, count * kQuadBytes)
                                                        : std::calloc(count, kQuadBytes));
    auto* indices = static_cast<GLushort*>(_indices ? std::realloc(_indices, count * 6 * sizeof(GLushort))
                                                    : std::calloc(count * 6, sizeof(GLushort)));
    // A failed realloc leaves the old block allocated, while a successful one has already disposed
    // of it, so the new pointer is freed where there is one and the old one otherwise. The atlas
    // ends up empty with capacity 0, and the range checks then refuse edits until a later resize
    // succeeds.
    if (!quads || !indices) {
        std::free(quads ? quads : _quads);
        std::free(indices ? indices : _indices);
        _quads = nullptr;
        _indices = nullptr;
        _capacity = _totalQuads = 0;
        return false;
    }
    // realloc leaves the added memory unset, so new slots are zeroed to match those from calloc.
    if (newCapacity > oldCapacity)
        std::memset(static_cast<void*>(quads + oldCapacity), 0, kQuadBytes * static_cast<size_t>(newCapacity - oldCapacity));
    _quads = quads;
    _indices = indices;
    setupIndices();
    mapBuffers();
    _dirty = true;
    return true;
}

void TextureAtlas::increaseTotalQuadsWith(int64_t amount)
{
    _totalQuads = std::min(_totalQuads + amount, _capacity);
}

// Moves a block within the used range without changing the count: from A B C D E, moving 2 quads
// from 3 to 1 gives A D E B C.
void TextureAtlas::moveQuadsFromIndex(int64_t oldIndex, int64_t amount, int64_t newIndex)
{
    if (oldIndex == newIndex || amount <= 0 || oldIndex < 0 || newIndex < 0 || oldIndex + amount > _totalQuads ||
        newIndex + amount > _totalQuads)
        return;
    // The memmove below overwrites slots of the block, so it is copied out first.
    std::vector<V3F_C4B_T2F_Quad> block(_quads + oldIndex, _quads + oldIndex + amount);
    if (newIndex < oldIndex) {
        std::memmove(&_quads[newIndex + amount], &_quads[newIndex], kQuadBytes * static_cast<size_t>(oldIndex - newIndex));
    } else {
        std::memmove(&_quads[oldIndex], &_quads[oldIndex + amount], kQuadBytes * static_cast<size_t>(newIndex - oldIndex));
    }
    std::memcpy(&_quads[newIndex], block.data(), kQuadBytes * static_cast<size_t>(amount));
    _dirty = true;
}

// Shifts the whole tail from index onwards and leaves the count alone. With 6 quads, moving index
// 2 to 5 puts 4 quads into slots 5 to 8, so the capacity must be at least 9.
void TextureAtlas::moveQuadsFromIndex(int64_t index, int64_t newIndex)
{
    if (index < 0 || newIndex < 0 || index > _totalQuads) return;
    const int64_t count = _totalQuads - index;
    if (newIndex + count > _capacity) return;
    std::memmove(_quads + newIndex, _quads + index, kQuadBytes * static_cast<size_t>(count));
}

void TextureAtlas::fillWithEmptyQuadsFromIndex(int64_t index, int64_t amount)
{
    if (index < 0 || amount <= 0 || index + amount > _capacity) return;
    // A zeroed quad has all its corners at one point, so its triangles cover no pixels. The range
    // may reach beyond the count, up to the capacity.
    std::memset(static_cast<void*>(&_quads[index]), 0, kQuadBytes * static_cast<size_t>(amount));
}

void TextureAtlas::drawQuads() { drawNumberOfQuads(_totalQuads, 0); }

void TextureAtlas::drawNumberOfQuads(int64_t numberOfQuads, int64_t start)
{
    if (numberOfQuads <= 0 || start < 0 || start + numberOfQuads > _capacity) return;
    if (_texture) GL::bindTexture2D(_texture->getName());
    if (GL::supportsVAO() && glext::hasMapBuffer()) {
        if (_dirty) {
            glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
            // Passing null data gives the buffer fresh storage, so the driver need not wait for
            // earlier draws that still read the old contents.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kQuadBytes * _capacity), nullptr, GL_DYNAMIC_DRAW);
            void* buffer = glext::mapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES);
            if (buffer) {
                std::memcpy(buffer, _quads, kQuadBytes * static_cast<size_t>(_totalQuads));
                glext::unmapBuffer(GL_ARRAY_BUFFER);
            } else {
                glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(kQuadBytes * _totalQuads), _quads);
            }
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            _dirty = false;
            ++_uploads;
        }
        GL::bindVAO(_VAOname);
        // With an index buffer bound, the last argument is a byte offset and not an address: start
        // 10 gives 10 * 6 * 2 = 120.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(numberOfQuads * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<GLvoid*>(static_cast<uintptr_t>(start * 6 * sizeof(GLushort))));
        GL::bindVAO(0);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, _buffersVBO[0]);
        if (_dirty) {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(kQuadBytes * _totalQuads), _quads);
            _dirty = false;
            ++_uploads;
        }
        // This route binds no VAO, so the layout and index buffer are set again for each draw,
        // while the vertex buffer is still bound.
        GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        GL::setVertexAttribPointersPosColorTex();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffersVBO[1]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(numberOfQuads * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<GLvoid*>(static_cast<uintptr_t>(start * 6 * sizeof(GLushort))));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    RenderHost* host = RenderHost::get();
    if (Renderer* renderer = host ? host->getRenderer() : nullptr) {
        renderer->addDrawnBatches(1);
        // Counts the 6 indices drawn per quad, not its 4 stored corners.
        renderer->addDrawnVertices(numberOfQuads * 6);
    }
}

} // namespace engine

// The mesh command.
#include "engine/renderer/CCMeshCommand.h"

#include "engine/core/CCConfiguration.h"
#include "engine/renderer/CCRenderHost.h"
#include "engine/renderer/CCGLExtensions.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCMaterial.h"
#include "engine/renderer/CCRenderer.h"

#include <xxhash.h>

#include <cstring>

namespace engine {

// Draws one indexed mesh along one of two paths, chosen by whether _material is set: the passes of
// the material, or a single program state with its texture and state block. In a batch,
// preBatchDraw sets up vertex input, each batchDraw applies uniforms and issues its draw calls,
// and postBatchDraw undoes the setup, so they must run in that order. execute does the whole job
// alone, without the vertex array object. The pointers given to init are stored without a retain,
// so their owners must keep them alive until the draw.
MeshCommand::MeshCommand()
    : _displayColor(1.0f, 1.0f, 1.0f, 1.0f)
{
    _type = Type::MESH_COMMAND;
}

MeshCommand::~MeshCommand()
{
    releaseVAO();
}

void MeshCommand::init(float globalZOrder, Material* material, GLuint vertexBuffer, GLuint indexBuffer,
    GLenum primitive, GLenum indexFormat, std::ptrdiff_t indexCount, const Mat4& mv, uint32_t flags)
{
    RenderCommand::init(globalZOrder, mv, flags);
    _material = material;
    _vertexBuffer = vertexBuffer;
    _indexBuffer = indexBuffer;
    _primitive = primitive;
    _indexFormat = indexFormat;
    _indexCount = indexCount;
    _mv = mv;
    set3D(true);
}

void MeshCommand::init(float globalZOrder, GLuint textureID, GLProgramState* glProgramState,
    RenderState::StateBlock* stateBlock, GLuint vertexBuffer, GLuint indexBuffer, GLenum primitive, GLenum indexFormat,
    std::ptrdiff_t indexCount, const Mat4& mv, uint32_t flags)
{
    // The vertex array object captures the buffers and the program's attributes.
    if (_vao != 0
        && (vertexBuffer != _vertexBuffer || indexBuffer != _indexBuffer || glProgramState != _glProgramState))
        releaseVAO();
    RenderCommand::init(globalZOrder, mv, flags);
    _textureID = textureID;
    _glProgramState = glProgramState;
    _stateBlock = stateBlock;
    // The draw steps test _material first, so a command reused after the material form of init
    // must clear it to reach the program state path.
    _material = nullptr;
    _vertexBuffer = vertexBuffer;
    _indexBuffer = indexBuffer;
    _primitive = primitive;
    _indexFormat = indexFormat;
    _indexCount = indexCount;
    _mv = mv;
    set3D(true);
}

void MeshCommand::genMaterialID(
    GLuint texID, void* glProgramState, GLuint vertexBuffer, GLuint indexBuffer, BlendFunc blend)
{
    // Fields are copied to fixed offsets, 4 + 8 + 4 + 4 + 4 + 4 = 28 bytes, so no padding bytes
    // reach the hash. The program state counts by address, not by content. Only the arguments are
    // hashed; nothing is compared with what init stored.
    unsigned char record[28];
    const auto pointer = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(glProgramState));
    const std::uint32_t src = blend.src;
    const std::uint32_t dst = blend.dst;
    std::memcpy(record, &texID, 4);
    std::memcpy(record + 4, &pointer, 8);
    std::memcpy(record + 12, &vertexBuffer, 4);
    std::memcpy(record + 16, &indexBuffer, 4);
    std::memcpy(record + 20, &src, 4);
    std::memcpy(record + 24, &dst, 4);
    _materialID = XXH32(record, sizeof(record), 0);
}

void MeshCommand::releaseVAO()
{
    // Zeroing _vao makes a repeated call do nothing and lets preBatchDraw build a new object.
    if (_vao != 0) {
        glext::deleteVertexArrays(1, &_vao);
        _vao = 0;
        GL::bindVAO(0);
    }
}

void MeshCommand::buildVAO()
{
    releaseVAO();
    glext::genVertexArrays(1, &_vao);
    GL::bindVAO(_vao);
    // A vertex array object does not record the GL_ARRAY_BUFFER binding itself; each attribute
    // pointer captures the buffer bound when it is set. The vertex buffer must therefore be bound
    // before applyAttributes.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const uint32_t flags = _glProgramState->getVertexAttribsFlags();
    // Bit i enables attribute i, and the loop ends once no higher bit is left: flags of binary 101
    // enable 0 and 2 and stop at i = 3.
    for (int i = 0; flags >> i; ++i)
        if ((flags >> i) & 1u)
            glEnableVertexAttribArray(static_cast<GLuint>(i));
    _glProgramState->applyAttributes(false);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    // The object is unbound before the buffers, because unbinding the element buffer while it is
    // still bound would erase the index buffer it has recorded.
    GL::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void MeshCommand::preBatchDraw()
{
    if (_material != nullptr || _glProgramState == nullptr)
        return;
    // Built on first use and kept for later batches until releaseVAO runs.
    if (Configuration::getInstance()->supportsShareableVAO() && _vao == 0)
        buildVAO();
    if (_vao != 0) {
        GL::bindVAO(_vao);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        _glProgramState->applyAttributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    }
}

void MeshCommand::draw()
{
    // With an element buffer bound, the null pointer means byte offset 0, so drawing starts at the
    // first index.
    glDrawElements(_primitive, static_cast<GLsizei>(_indexCount), _indexFormat, nullptr);
    if (Renderer* renderer = RenderHost::renderer()) {
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(static_cast<int64_t>(_indexCount));
    }
}

void MeshCommand::batchDraw()
{
    if (_material != nullptr) {
        // Our passes carry no attribute binding of their own: the buffers are bound here.
        GL::bindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        if (Technique* technique = _material->getTechnique()) {
            // Each pass draws the whole mesh again: two passes over 36 indices add 2 batches and
            // 72 vertices to the renderer's counts.
            for (Pass* pass : technique->getPasses()) {
                pass->bind(_mv, true);
                draw();
                pass->unbind();
            }
        }
        return;
    }
    if (_glProgramState == nullptr)
        return;
    // The user uniforms too: without them a run would draw with whatever values the program held.
    _glProgramState->applyGLProgram(_mv);
    _glProgramState->applyUniforms();
    GL::bindTexture2D(_textureID);
    if (_stateBlock != nullptr)
        _stateBlock->bind();
    draw();
}

void MeshCommand::postBatchDraw()
{
    // Nothing to undo here: each pass has already restored the render state in its unbind.
    if (_material != nullptr)
        return;
    if (_vao != 0) {
        GL::bindVAO(0);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    RenderState::StateBlock::restore(0);
}

void MeshCommand::execute()
{
    // The buffers are bound directly: no vertex array object may capture them.
    GL::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    // With neither a material nor a program state nothing is drawn, but the buffers are still
    // bound and unbound.
    if (_material != nullptr) {
        if (Technique* technique = _material->getTechnique()) {
            for (Pass* pass : technique->getPasses()) {
                pass->bind(_mv, true);
                draw();
                pass->unbind();
            }
        }
    } else if (_glProgramState != nullptr) {
        _glProgramState->apply(_mv);
        GL::bindTexture2D(_textureID);
        if (_stateBlock != nullptr)
            _stateBlock->bind();
        draw();
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace engine

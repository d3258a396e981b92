// engine::MeshCommand: draws an indexed mesh held in GPU buffers, with a material's passes or with
// a program state, texture and render-state block. The renderer batches consecutive commands of one
// material id: one pre-batch step, a batch-draw step for each, one post-batch step. Id 0, the id of
// a command whose id was never generated, does not batch.
#pragma once

#include "engine/math/CCMat4.h"
#include "engine/math/CCTypes.h"
#include "engine/math/CCVec4.h"
#include "engine/renderer/CCGL.h"
#include "engine/renderer/CCRenderCommand.h"
#include "engine/renderer/CCRenderState.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class GLProgramState;
class Material;

class MeshCommand : public RenderCommand {
public:
    MeshCommand();
    ~MeshCommand() override;

    void init(float globalZOrder, Material* material, GLuint vertexBuffer, GLuint indexBuffer, GLenum primitive,
        GLenum indexFormat, std::ptrdiff_t indexCount, const Mat4& mv, uint32_t flags);
    // Other buffers or another program state than last time rebuild the vertex array object.
    void init(float globalZOrder, GLuint textureID, GLProgramState* glProgramState, RenderState::StateBlock* stateBlock,
        GLuint vertexBuffer, GLuint indexBuffer, GLenum primitive, GLenum indexFormat, std::ptrdiff_t indexCount,
        const Mat4& mv, uint32_t flags);

    void setDisplayColor(const Vec4& color) { _displayColor = color; }
    const Vec4& getDisplayColor() const { return _displayColor; }
    // XXH32 (seed 0) of the texture, program state, both buffers and the blend factors.
    void genMaterialID(GLuint texID, void* glProgramState, GLuint vertexBuffer, GLuint indexBuffer, BlendFunc blend);
    uint32_t getMaterialID() const { return _materialID; }
    GLuint getVertexArrayObject() const { return _vao; }

    void preBatchDraw();
    void batchDraw();
    void postBatchDraw();
    void execute();
    void releaseVAO();

protected:
    void buildVAO();
    void draw();

    Vec4 _displayColor;
    uint32_t _materialID = 0;
    GLuint _vao = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLenum _primitive = GL_TRIANGLES;
    GLenum _indexFormat = GL_UNSIGNED_SHORT;
    std::ptrdiff_t _indexCount = 0;
    Mat4 _mv;
    Material* _material = nullptr;
    GLProgramState* _glProgramState = nullptr;
    RenderState::StateBlock* _stateBlock = nullptr;
    GLuint _textureID = 0;
};

} // namespace engine

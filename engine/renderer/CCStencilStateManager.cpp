// Stencil clipping steps.
//
// Per level (bit b = 1 << layer):
//   onBeforeVisit: save stencil/depth state; clear bit b everywhere (set when inverted) with a
//                  full-screen quad; then the stencil shape draws with func NEVER so that it
//                  only writes bit b (REPLACE, or ZERO when inverted) and no colour
//   onAfterDrawStencil: children draw where (stencil & bits 0..b) == bits 0..b
//   onAfterVisit: restore the saved state and close the level
#include "engine/renderer/CCStencilStateManager.h"

#include "engine/renderer/CCRenderHost.h"
#include "engine/math/CCMat4.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCRenderer.h"

namespace engine {

// Clips drawing to a shape by giving each nesting level its own stencil bit. For a level the
// caller runs onBeforeVisit, draws the shape, runs onAfterDrawStencil, draws the children, then
// runs onAfterVisit. The nesting depth is shared by all instances, while the saved GL state lives
// in the instance, so one object must not be opened again before it is closed. Levels must close
// in the reverse order of opening.
GLint StencilStateManager::s_layer = -1;

StencilStateManager::StencilStateManager() = default;

GLint StencilStateManager::currentLayer() { return s_layer; }

// Touches the stencil through whatever function, operation and mask the caller has just set.
// Without the program nothing is drawn, and the bit keeps its old value.
void StencilStateManager::drawFullScreenQuadClearStencil()
{
    RenderHost* host = RenderHost::get();
    if (host) {
        host->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        // With both matrices at identity, the corners at -1 and 1 are clip coordinates and cover
        // the whole viewport. The pops below run in reverse order of the pushes.
        host->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        host->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
        host->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    }
    static const Vec2 vertices[] = {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)};
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = cache ? cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_U_COLOR) : nullptr;
    if (program) {
        const GLint colorLocation = program->getUniformLocation("u_color");
        program->use();
        program->setUniformsForBuiltins(Mat4::IDENTITY);
        program->setUniformLocationWith4f(colorLocation, 1, 1, 1, 1);
        // The vertices are in client memory; with a buffer bound, GL would read the pointer as an
        // offset into that buffer.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POSITION);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, vertices);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        if (Renderer* renderer = host ? host->getRenderer() : nullptr) {
            renderer->addDrawnBatches(1);
            renderer->addDrawnVertices(4);
        }
    }
    if (host) {
        host->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
        host->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    }
}

void StencilStateManager::onBeforeVisit()
{
    ++s_layer;
    // At layer 2 the level's bit is 4, the bits below it are 3, and the combined mask is 7.
    const GLuint maskLayer = 0x1u << s_layer;
    const GLuint maskLayerL = maskLayer - 1;
    _mask_layer_le = maskLayer | maskLayerL;

    _currentStencilEnabled = glIsEnabled(GL_STENCIL_TEST);
    GLint value = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &value);
    _currentStencilWriteMask = static_cast<GLuint>(value);
    glGetIntegerv(GL_STENCIL_FUNC, &value);
    _currentStencilFunc = static_cast<GLenum>(value);
    glGetIntegerv(GL_STENCIL_REF, &_currentStencilRef);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &value);
    _currentStencilValueMask = static_cast<GLuint>(value);
    glGetIntegerv(GL_STENCIL_FAIL, &value);
    _currentStencilFail = static_cast<GLenum>(value);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &value);
    _currentStencilPassDepthFail = static_cast<GLenum>(value);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &value);
    _currentStencilPassDepthPass = static_cast<GLenum>(value);

    glEnable(GL_STENCIL_TEST);
    // Only this level's bit is writable, so clearing it leaves the enclosing levels' bits intact.
    glStencilMask(maskLayer);

    glGetBooleanv(GL_DEPTH_WRITEMASK, &_currentDepthWriteMask);
    glDepthMask(GL_FALSE);
    // The state block is told as well, so its record of depth writing agrees with GL.
    if (RenderState::StateBlock* block = RenderState::StateBlock::getDefaultState()) block->setDepthWrite(false);

    // NEVER fails every fragment, so only the first operation, the fail one, takes effect and no
    // colour is written.
    glStencilFunc(GL_NEVER, static_cast<GLint>(maskLayer), maskLayer);
    glStencilOp(!_inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    drawFullScreenQuadClearStencil();

    glStencilFunc(GL_NEVER, static_cast<GLint>(maskLayer), maskLayer);
    glStencilOp(!_inverted ? GL_REPLACE : GL_ZERO, GL_KEEP, GL_KEEP);
}

void StencilStateManager::onAfterDrawStencil()
{
    // Depth writing comes back here and not in onAfterVisit, so skipping this step would leave it
    // off for the children and after.
    glDepthMask(_currentDepthWriteMask);
    if (RenderState::StateBlock* block = RenderState::StateBlock::getDefaultState())
        block->setDepthWrite(_currentDepthWriteMask != GL_FALSE);
    // At layer 1 the mask is 3: a pixel holding 1 is inside the outer shape only and is rejected.
    glStencilFunc(GL_EQUAL, static_cast<GLint>(_mask_layer_le), _mask_layer_le);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void StencilStateManager::onAfterVisit()
{
    glStencilFunc(_currentStencilFunc, _currentStencilRef, _currentStencilValueMask);
    glStencilOp(_currentStencilFail, _currentStencilPassDepthFail, _currentStencilPassDepthPass);
    glStencilMask(_currentStencilWriteMask);
    if (!_currentStencilEnabled) glDisable(GL_STENCIL_TEST);
    // Lowered last, which hands the bit to the next sibling level; that level clears it before
    // use.
    --s_layer;
}

} // namespace engine

// Depth and colour brushes: a clip-space quad drawn with "ShaderCameraClear". Sky box: a unit
// cube drawn with "Shader3DSkybox", sampling a cube map in the camera's viewing directions.
#include "engine/scene/CCCameraBackgroundBrush.h"

#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCCamera.h"
#include "engine/renderer/CCGLExtensions.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTextureCube.h"

namespace engine {

// Paints what a camera shows behind its scene, issuing GL calls directly from drawBackground and
// overwriting whatever depth is already there. The depth and colour brushes share one drawing
// routine, differ in the colour mask, and fetch their program state at the first draw. The sky box
// brush builds its program state and buffers in init, so its creation can fail, and it gets its
// cube map afterwards through setTexture. The program state is retained by the brush and released
// by the base destructor.
CameraBackgroundBrush::CameraBackgroundBrush() = default;

CameraBackgroundBrush::~CameraBackgroundBrush()
{
    if (_glProgramState) _glProgramState->release();
}

CameraBackgroundBrush* CameraBackgroundBrush::createNoneBrush()
{
    auto* brush = new (std::nothrow) CameraBackgroundBrush();
    if (brush) brush->autorelease();
    return brush;
}

CameraBackgroundDepthBrush* CameraBackgroundBrush::createDepthBrush(float depth)
{
    return CameraBackgroundDepthBrush::create(depth);
}

CameraBackgroundColorBrush* CameraBackgroundBrush::createColorBrush(const Color4F& color, float depth)
{
    return CameraBackgroundColorBrush::create(color, depth);
}

CameraBackgroundDepthBrush* CameraBackgroundDepthBrush::create(float depth)
{
    auto* brush = new (std::nothrow) CameraBackgroundDepthBrush();
    if (!brush) return nullptr;
    brush->_depth = depth;
    (void)brush->init();
    brush->autorelease();
    return brush;
}

namespace {

// NOTE: looked up at the first draw rather than at construction, so that cameras made before a
// GL context exists (scenes built in tests, or before the view) do not compile the programs
// without one.
GLProgramState* cameraClearState()
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = cache ? cache->getGLProgram(GLProgram::SHADER_CAMERA_CLEAR) : nullptr;
    GLProgramState* state = program ? GLProgramState::getOrCreateWithGLProgram(program) : nullptr;
    // The reference taken here belongs to the brush that stores the result. A null result is not
    // remembered, so the next draw looks again.
    if (state) state->retain();
    return state;
}

} // namespace

bool CameraBackgroundDepthBrush::init()
{
    // The corners are in clip space, where -1 to 1 spans the viewport, so no camera matrix is
    // involved.
    _quad.tl.vertices = Vec3(-1, 1, 0);
    _quad.bl.vertices = Vec3(-1, -1, 0);
    _quad.tr.vertices = Vec3(1, 1, 0);
    _quad.br.vertices = Vec3(1, -1, 0);
    _quad.tl.texCoords = Tex2F(0, 1);
    _quad.bl.texCoords = Tex2F(0, 0);
    _quad.tr.texCoords = Tex2F(1, 1);
    _quad.br.texCoords = Tex2F(1, 0);
    const Color4B black(0, 0, 0, 1);
    _quad.tl.colors = _quad.bl.colors = _quad.tr.colors = _quad.br.colors = black;
    return true;
}

void CameraBackgroundDepthBrush::drawBackground(Camera* /*camera*/)
{
    if (!_glProgramState) _glProgramState = cameraClearState();
    if (!_glProgramState) return;
    // The colour brush sets _clearColor to GL_TRUE, so this one routine writes colour as well as
    // depth for it; stencil writes are off either way.
    glColorMask(_clearColor, _clearColor, _clearColor, _clearColor);
    glStencilMask(0);

    const GLboolean oldDepthTest = glIsEnabled(GL_DEPTH_TEST);
    GLint oldDepthFunc = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &oldDepthFunc);
    GLboolean oldDepthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &oldDepthMask);

    glDepthMask(GL_TRUE);
    // GL writes depth only while the depth test is enabled, so the test is turned on and GL_ALWAYS
    // lets every fragment through, including those farther than what the buffer holds.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);

    // "depth" is a uniform of the shared clear program: every depth brush sets it before drawing.
    _glProgramState->setUniformFloat("depth", _depth);
    _glProgramState->apply(Mat4::IDENTITY);

    // The vertex and index pointers below are addresses in client memory. With a buffer bound they
    // would be read as offsets into it, so both buffer bindings and any vertex array are cleared.
    GL::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(V3F_C4B_T2F),
                          &_quad.tl.vertices);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V3F_C4B_T2F),
                          &_quad.tl.colors);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(V3F_C4B_T2F),
                          &_quad.tl.texCoords);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Vertices 1 and 2 form the diagonal both triangles share. The corners are read as one run
    // starting at tl, so they must lie next to each other in _quad.
    static const GLushort indices[6] = {0, 1, 2, 3, 2, 1};
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);

    if (!oldDepthTest) glDisable(GL_DEPTH_TEST);
    glDepthFunc(static_cast<GLenum>(oldDepthFunc));
    if (oldDepthMask == GL_FALSE) glDepthMask(GL_FALSE);
    glStencilMask(0xFFFFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

CameraBackgroundColorBrush* CameraBackgroundColorBrush::create(const Color4F& color, float depth)
{
    auto* brush = new (std::nothrow) CameraBackgroundColorBrush();
    if (!brush) return nullptr;
    (void)brush->init();
    // Has to follow init, which fills the corners with black.
    brush->setColor(color);
    brush->setDepth(depth);
    brush->autorelease();
    return brush;
}

bool CameraBackgroundColorBrush::init()
{
    (void)CameraBackgroundDepthBrush::init();
    _clearColor = GL_TRUE;
    return true;
}

void CameraBackgroundColorBrush::setColor(const Color4F& color)
{
    // Components are expected in 0 to 1 and are truncated, not rounded: 0.5 * 255 = 127.5 becomes
    // 127.
    const Color4B c(static_cast<GLubyte>(color.r * 255), static_cast<GLubyte>(color.g * 255),
                    static_cast<GLubyte>(color.b * 255), static_cast<GLubyte>(color.a * 255));
    _quad.tl.colors = _quad.bl.colors = _quad.tr.colors = _quad.br.colors = c;
}

// Gives null if either the cube map or the brush cannot be created; otherwise the brush holds its
// own reference to the cube map.
CameraBackgroundSkyBoxBrush* CameraBackgroundBrush::createSkyboxBrush(const std::string& positiveX,
    const std::string& negativeX, const std::string& positiveY, const std::string& negativeY,
    const std::string& positiveZ, const std::string& negativeZ)
{
    TextureCube* texture = TextureCube::create(positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ);
    if (!texture) return nullptr;
    // Clamping keeps filtering at a face's border from wrapping to its opposite edge, which would
    // show as seams.
    texture->setTexParameters({GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    CameraBackgroundSkyBoxBrush* brush = CameraBackgroundSkyBoxBrush::create();
    if (brush) brush->setTexture(texture);
    return brush;
}

namespace {

// Both the configuration setting and the vertex array entry points are needed; otherwise the sky
// box binds its buffers for each draw.
bool shareableVAO()
{
    const Configuration* configuration = Configuration::getInstance();
    return configuration && configuration->supportsShareableVAO() && glext::hasVertexArrayObject();
}

} // namespace

CameraBackgroundSkyBoxBrush::CameraBackgroundSkyBoxBrush() = default;

CameraBackgroundSkyBoxBrush::~CameraBackgroundSkyBoxBrush()
{
    if (_texture) _texture->release();
    deleteBuffers();
}

CameraBackgroundSkyBoxBrush* CameraBackgroundSkyBoxBrush::create()
{
    auto* brush = new (std::nothrow) CameraBackgroundSkyBoxBrush();
    if (brush && brush->init()) {
        brush->autorelease();
        return brush;
    }
    // A brush whose init failed was not autoreleased, so its initial reference is dropped here.
    if (brush) brush->release();
    return nullptr;
}

// Zeroes the names after deleting, so calling it again, as init and later the destructor do, has
// nothing left to delete twice.
void CameraBackgroundSkyBoxBrush::deleteBuffers()
{
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    _vertexBuffer = _indexBuffer = 0;
    if (_vao && shareableVAO()) {
        GL::bindVAO(0);
        glext::deleteVertexArrays(1, &_vao);
    }
    _vao = 0;
}

bool CameraBackgroundSkyBoxBrush::init()
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = cache ? cache->getGLProgram(GLProgram::SHADER_3D_SKYBOX) : nullptr;
    // create makes a state for this brush alone, unlike getOrCreateWithGLProgram above, so its
    // texture and rotation are not shared with other users of the program.
    GLProgramState* state = program ? GLProgramState::create(program) : nullptr;
    if (!state) return false;
    // The null pointer means offset 0 in the vertex buffer that is bound when the attribute is
    // applied.
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    state->retain();
    if (_glProgramState) _glProgramState->release();
    _glProgramState = state;

    deleteBuffers();
    if (shareableVAO()) {
        glext::genVertexArrays(1, &_vao);
        GL::bindVAO(_vao);
    }
    static const Vec3 corners[8] = {
        Vec3(1, -1, 1), Vec3(1, 1, 1), Vec3(-1, 1, 1), Vec3(-1, -1, 1),
        Vec3(1, -1, -1), Vec3(1, 1, -1), Vec3(-1, 1, -1), Vec3(-1, -1, -1),
    };
    // Every triangle is wound counterclockwise as seen from inside the cube, so the back-face
    // culling in drawBackground keeps the inner sides, the ones seen from the centre. The indices
    // are bytes, matching the type given to the draw call.
    static const unsigned char indices[36] = {
        2, 1, 0, 3, 2, 0, // z+
        1, 5, 4, 1, 4, 0, // x+
        4, 5, 6, 4, 6, 7, // z-
        7, 6, 2, 7, 2, 3, // x-
        2, 6, 5, 2, 5, 1, // y+
        3, 0, 4, 3, 4, 7, // y-
    };
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
    if (_vao) {
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        _glProgramState->applyAttributes(false);
        // The vertex array records the attribute and the index buffer binding. It has to be
        // unbound before the element buffer is cleared below, or it would lose its indices.
        GL::bindVAO(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return true;
}

void CameraBackgroundSkyBoxBrush::setTexture(TextureCube* texture)
{
    // Retaining first keeps the texture alive when the same one is set again. The uniform gets
    // only the GL name, so the brush's reference is what holds the texture; with none set the name
    // is 0.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    if (_glProgramState) _glProgramState->setUniformTexture("u_Env", _texture ? _texture->getName() : 0);
}

void CameraBackgroundSkyBoxBrush::drawBackground(Camera* camera)
{
    if (!_actived || !camera || !_glProgramState) return;

    // Only the camera's rotation turns the sky; its position does not move it.
    Mat4 cameraRotation = camera->getNodeToWorldTransform();
    cameraRotation.m[12] = cameraRotation.m[13] = cameraRotation.m[14] = 0;
    _glProgramState->setUniformVec4("u_color", Vec4(1, 1, 1, 1));
    _glProgramState->setUniformMat4("u_cameraRot", cameraRotation);
    _glProgramState->apply(Mat4::IDENTITY);

    // GL is called directly here, so the same values are copied into the default state block to
    // keep the engine's record in step with the context.
    RenderState::StateBlock* defaults = RenderState::StateBlock::getDefaultState();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_ALWAYS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    if (defaults) {
        defaults->setDepthTest(true);
        defaults->setDepthWrite(true);
        defaults->setDepthFunction(GL_ALWAYS);
        defaults->setCullFace(true);
        defaults->setCullFaceSide(GL_BACK);
        defaults->setBlend(false);
    }

    if (_vao) {
        GL::bindVAO(_vao);
    } else {
        GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POSITION);
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    }
    glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_BYTE, nullptr);
    if (_vao) {
        GL::bindVAO(0);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }

    Director* director = Director::getInstance();
    if (Renderer* renderer = director ? director->getRenderer() : nullptr) {
        // Counted by hand because this draw does not go through the renderer; the 8 vertices are
        // the cube's corners, not the 36 indices.
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(8);
    }
}

} // namespace engine

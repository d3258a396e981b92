// Depth and colour brushes: a clip-space quad drawn with "ShaderCameraClear".
#include "engine/renderer/CCCameraBackgroundBrush.h"

#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCGLStateCache.h"

namespace engine {

// Draws a quad over the whole viewport with direct GL calls, so that a camera's scene starts from
// a known depth and, with the colour variant, a known colour. The static factories hand out
// autoreleased brushes whose quad has been filled by init(). drawBackground() fetches the program
// state on first use, sends the depth value, draws, and puts back the depth settings it found. The
// colour brush has no draw code of its own: it turns the colour mask on and recolours the vertices
// that the depth brush draws.
CameraBackgroundBrush::CameraBackgroundBrush() = default;

CameraBackgroundBrush::~CameraBackgroundBrush()
{
    // Balances the retain in cameraClearState(); the pointer is still null if the brush has not
    // drawn.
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
    // The reference belongs to the brush that stores the result. A null result is not remembered,
    // so the next draw looks the program up again.
    if (state) state->retain();
    return state;
}

} // namespace

bool CameraBackgroundDepthBrush::init()
{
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
    // This runs before GL state is touched, so returning without a program state leaves the masks
    // and depth settings as they were.
    if (!_glProgramState) _glProgramState = cameraClearState();
    if (!_glProgramState) return;
    // The depth brush passes GL_FALSE and leaves the colour buffer alone, while the colour brush
    // passes GL_TRUE. The stencil mask of 0 protects the stencil contents in both cases.
    glColorMask(_clearColor, _clearColor, _clearColor, _clearColor);
    glStencilMask(0);

    const GLboolean oldDepthTest = glIsEnabled(GL_DEPTH_TEST);
    GLint oldDepthFunc = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &oldDepthFunc);
    GLboolean oldDepthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &oldDepthMask);

    glDepthMask(GL_TRUE);
    // GL writes no depth while the depth test is disabled, so the test is enabled and GL_ALWAYS
    // makes each fragment pass whatever depth is already stored.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);

    // "depth" is a uniform of the shared clear program: every depth brush sets it before drawing.
    _glProgramState->setUniformFloat("depth", _depth);
    _glProgramState->apply(Mat4::IDENTITY);

    // The attribute pointers below are addresses in client memory, which needs vertex array 0 and
    // no bound array buffer; with a buffer bound they would be read as offsets into it.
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
    // Two triangles share the edge between vertices 1 and 2. The indices count from _quad.tl, so
    // the four vertices must lie one after another from there.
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
    // The colour has to follow init(), which paints the four vertices black.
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
    // Components are expected in 0 to 1 and are truncated, not rounded: 0.5 * 255 = 127.5 is
    // stored as 127.
    const Color4B c(static_cast<GLubyte>(color.r * 255), static_cast<GLubyte>(color.g * 255),
                    static_cast<GLubyte>(color.b * 255), static_cast<GLubyte>(color.a * 255));
    _quad.tl.colors = _quad.bl.colors = _quad.tr.colors = _quad.br.colors = c;
}

} // namespace engine

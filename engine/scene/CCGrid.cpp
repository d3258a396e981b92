// Grids and the frame-buffer grabber.
#include "engine/scene/CCGrid.h"

#include "engine/director/CCDirector.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCUtils.h"
#include "engine/math/CCMat4.h"
#include "engine/scene/CCCamera.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderState.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"

#include <cmath>
#include <new>

namespace engine {

namespace {

// Redirects a node's drawing into a texture, then draws that texture through a mesh whose points
// can be displaced. Creation runs through makeGrid into the four-argument initWithSize, which
// checks the size, takes the texture, attaches it to a Grabber and has the subclass build its
// mesh. For a frame, beforeDraw must come before the node's drawing and afterDraw after it,
// because the projection, frame buffer and clear colour saved by the first are put back by the
// second. Setters write only the current positions, which blit reads from client memory; a second
// copy holds the original positions until reuse replaces it.
template <class T, class Init> T* makeGrid(Init&& init)
{
    T* grid = new (std::nothrow) T();
    if (grid == nullptr)
        return nullptr;
    // A grid that fails to initialise has not reached the autorelease pool, so the creation
    // reference is dropped here and the caller gets null.
    if (!init(grid)) {
        grid->release();
        return nullptr;
    }
    // From here the pool holds the creation reference; a caller that wants to keep the grid must
    // retain it.
    grid->autorelease();
    return grid;
}

// Accepts 1 and 16, refuses 0, 2.5, infinity and NaN. The sizes later become divisors, int loop
// limits and array lengths, so nothing else may get through.
bool isWholeAtLeastOne(float v)
{
    return std::isfinite(v) && v >= 1.0f && std::floor(v) == v;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Grabber

Grabber::Grabber()
{
    // Needs a current GL context, as does the delete in the destructor.
    glGenFramebuffers(1, &_FBO);
}

Grabber::~Grabber()
{
    glDeleteFramebuffers(1, &_FBO);
}

// Attaches the texture once; the attachment stays with the frame buffer, so later passes only have
// to bind it. The texture is not retained here, so the owner must keep it alive as long as the
// grabber is used.
bool Grabber::grab(Texture2D* texture)
{
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, _FBO);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The earlier binding is put back before the status is judged, so a failed grab does not leave
    // this frame buffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_oldFBO));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("Grabber::grab error: the frame buffer is not complete (status 0x%04X)", status);
        return false;
    }
    return true;
}

// Saves the binding and clear colour in members, so passes on one grabber cannot be nested and
// each needs its afterRender. Clearing to transparent black leaves alpha 0 wherever the node draws
// nothing.
void Grabber::beforeRender(Texture2D*)
{
    // The binding is queried rather than taken to be 0, so a grid drawn inside another grid's pass
    // returns to the outer frame buffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, _FBO);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, _oldClearColor);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Grabber::afterRender(Texture2D*)
{
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_oldFBO));
    glClearColor(_oldClearColor[0], _oldClearColor[1], _oldClearColor[2], _oldClearColor[3]);
}

// ---------------------------------------------------------------------------------------------------
// GridBase

GridBase* GridBase::create(const Size& gridSize)
{
    return makeGrid<GridBase>([&](GridBase* g) { return g->initWithSize(gridSize); });
}

GridBase* GridBase::create(const Size& gridSize, Texture2D* texture, bool flipped)
{
    return makeGrid<GridBase>([&](GridBase* g) { return g->initWithSize(gridSize, texture, flipped); });
}

// Only the texture and the grabber are owned. The shader program is borrowed from the program
// cache and is not released.
GridBase::~GridBase()
{
    if (_texture != nullptr)
        _texture->release();
    if (_grabber != nullptr)
        _grabber->release();
}

bool GridBase::initWithSize(const Size& gridSize)
{
    // A zero rect is a marker, not an area: this overload's target reads it as the whole window,
    // while the overload taking a texture reads it as the texture's content size.
    return initWithSize(gridSize, Rect::ZERO);
}

// Makes a blank texture large enough for the window and hands it to the four-argument overload.
// The size is checked first so that a refused grid costs no pixel buffer.
bool GridBase::initWithSize(const Size& gridSize, const Rect& rect)
{
    if (!isSizeAllowed(gridSize))
        return false;
    const Size winPixels = Director::getInstance()->getWinSizeInPixels();
    // A 960 x 640 window gets a 1024 x 1024 texture, of which the off-screen pass fills the lower
    // left 960 x 640 pixels.
    const unsigned int w = utils::nextPowerOfTwo(static_cast<unsigned int>(winPixels.width));
    const unsigned int h = utils::nextPowerOfTwo(static_cast<unsigned int>(winPixels.height));
    if (w == 0 || h == 0) {
        log("GridBase::initWithSize error: no window size");
        return false;
    }
    std::vector<unsigned char> data;
    try {
        // Four bytes per RGBA pixel. The cast makes the whole product std::size_t; in 32 bits,
        // 32768 x 32768 x 4 would wrap to 0.
        data.assign(static_cast<std::size_t>(w) * h * 4, 0);
    } catch (const std::bad_alloc&) {
        log("GridBase::initWithSize error: not enough memory for a %u x %u texture", w, h);
        return false;
    }
    auto* texture = new (std::nothrow) Texture2D();
    if (texture == nullptr)
        return false;
    if (!texture->initWithData(data.data(), static_cast<int64_t>(data.size()), PixelFormat::RGBA8888,
            static_cast<int>(w), static_cast<int>(h), winPixels)) {
        log("GridBase::initWithSize error: the texture cannot be made");
        texture->release();
        return false;
    }
    // The texture's content is its power-of-two size; the picture fills only the window's part.
    const Size winPoints = Director::getInstance()->getWinSize();
    // The area is always passed on explicitly. For a 960 x 640 window, the fallback to the
    // texture's content size would spread the grid over 1024 x 1024 instead.
    const Rect area = rect.equals(Rect::ZERO) ? Rect(0, 0, winPoints.width, winPoints.height) : rect;
    const bool ok = initWithSize(gridSize, texture, false, area);
    // Drops the local reference whatever the result. Once the other overload has taken the
    // texture, the grid holds its own reference; if it refused earlier, this frees the texture.
    texture->release();
    return ok;
}

bool GridBase::initWithSize(const Size& gridSize, Texture2D* texture, bool flipped)
{
    return initWithSize(gridSize, texture, flipped, Rect::ZERO);
}

// The common end of all the initialisers. It can run again on a live grid, replacing texture,
// grabber and mesh; after a false result the grid may be only partly set up and should be
// discarded.
bool GridBase::initWithSize(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect)
{
    if (!isSizeAllowed(gridSize))
        return false;
    if (texture == nullptr) {
        log("GridBase::initWithSize error: texture is nullptr");
        return false;
    }
    _active = false;
    _reuseGrid = 0;
    _gridSize = gridSize;
    // Retained before the old texture is released, so passing the texture the grid already holds
    // does not destroy it in between.
    texture->retain();
    if (_texture != nullptr)
        _texture->release();
    _texture = texture;
    _isTextureFlipped = flipped;
    if (rect.equals(Rect::ZERO)) {
        const Size size = _texture->getContentSize();
        _gridRect.setRect(0, 0, size.width, size.height);
    } else {
        _gridRect = rect;
    }
    // Size of one cell: a 960 x 640 rect with a 16 x 10 grid gives steps of 60 and 64. The size
    // check above has ruled out a zero divisor.
    _step.x = _gridRect.size.width / _gridSize.width;
    _step.y = _gridRect.size.height / _gridSize.height;

    if (_grabber != nullptr)
        _grabber->release();
    _grabber = new (std::nothrow) Grabber();
    if (_grabber == nullptr || !_grabber->grab(_texture))
        return false;
    _shaderProgram = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE);
    // Virtual, so the subclass builds its own kind of mesh. It reads the texture, flip flag, rect,
    // step and grid size, and therefore has to come after all of them are set.
    calculateVertexPoints();
    return true;
}

// Overridden by the mesh classes, which call this first and then add their index limit. Because
// initWithSize calls it virtually, the limit also applies to the inherited initialisers.
bool GridBase::isSizeAllowed(const Size& gridSize) const
{
    if (isWholeAtLeastOne(gridSize.width) && isWholeAtLeastOne(gridSize.height))
        return true;
    log("GridBase::initWithSize error: the grid size %g x %g is not whole and at least 1", gridSize.width,
        gridSize.height);
    return false;
}

void GridBase::setActive(bool active)
{
    _active = active;
    if (!active) {
        Director* director = Director::getInstance();
        director->setProjection(director->getProjection());
    }
}

// A real change rebuilds the whole mesh, which discards moved points and resets the original
// positions too; setting the same value keeps them. The grid must already have its texture.
void GridBase::setTextureFlipped(bool flipped)
{
    if (_isTextureFlipped == flipped)
        return;
    _isTextureFlipped = flipped;
    calculateVertexPoints();
}

// Maps one unit to one pixel with the origin at the bottom left and a depth range of -1 to 1. Both
// matrices are overwritten without a push, so the caller has to restore them.
void GridBase::set2DProjection()
{
    Director* director = Director::getInstance();
    const Size size = director->getWinSizeInPixels();
    director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    Mat4 ortho;
    Mat4::createOrthographic(0, size.width, 0, size.height, -1, 1, &ortho);
    director->multiplyMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, ortho);
    director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void GridBase::beforeDraw()
{
    Director* director = Director::getInstance();
    // Must be read before set2DProjection replaces the matrices; afterDraw casts it back to
    // restore the same projection.
    _directorProjection = static_cast<int>(director->getProjection());
    set2DProjection();
    const Size size = director->getWinSizeInPixels();
    glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
    _grabber->beforeRender(_texture);
}

// Ends the off-screen pass, restores the projection and viewport, and draws the mesh between the
// two blit hooks. Requires a matching beforeDraw.
void GridBase::afterDraw(Node*)
{
    // The texture has to stop being the render target before the mesh samples it; reading and
    // writing one texture in the same draw is undefined in GL.
    _grabber->afterRender(_texture);
    Director* director = Director::getInstance();
    director->setProjection(static_cast<Director::Projection>(_directorProjection));
    director->setViewport();
    // The default camera viewport is applied last, so it decides where the mesh lands.
    const Viewport& vp = Camera::getDefaultViewport();
    glViewport(static_cast<GLint>(vp._left), static_cast<GLint>(vp._bottom), static_cast<GLsizei>(vp._width),
        static_cast<GLsizei>(vp._height));
    GL::bindTexture2D(_texture->getName());
    beforeBlit();
    blit();
    afterBlit();
}

// Draws indexed triangles from three floats of position and two of texture coordinates per point.
// Without a program or indices it does nothing, so a grid with no mesh draws nothing.
void GridBase::drawMesh(const float* vertices, const float* texCoords, const std::vector<std::uint16_t>& indices)
{
    if (_shaderProgram == nullptr || indices.empty())
        return;
    // The program must be in use before its uniforms are set, since GL writes uniforms to the
    // current program.
    _shaderProgram->use();
    _shaderProgram->setUniformsForBuiltins();
    GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POSITION | GL::VERTEX_ATTRIB_FLAG_TEX_COORD);
    // Client-side arrays: no buffer may stay bound.
    GL::bindVAO(0);
    // With a buffer bound, GL would take the pointers below as byte offsets into it instead of
    // addresses.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    // GL reads the client arrays during this call, so the vectors may be changed or reallocated
    // once it returns.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
}

// ---------------------------------------------------------------------------------------------------
// Grid3D

Grid3D* Grid3D::create(const Size& gridSize)
{
    return makeGrid<Grid3D>([&](Grid3D* g) { return g->initWithSize(gridSize); });
}

Grid3D* Grid3D::create(const Size& gridSize, const Rect& rect)
{
    return makeGrid<Grid3D>([&](Grid3D* g) { return g->initWithSize(gridSize, rect); });
}

Grid3D* Grid3D::create(const Size& gridSize, Texture2D* texture, bool flipped)
{
    return makeGrid<Grid3D>([&](Grid3D* g) { return g->initWithSize(gridSize, texture, flipped); });
}

Grid3D* Grid3D::create(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect)
{
    return makeGrid<Grid3D>([&](Grid3D* g) { return g->initWithSize(gridSize, texture, flipped, rect); });
}

bool Grid3D::isSizeAllowed(const Size& gridSize) const
{
    if (!GridBase::isSizeAllowed(gridSize))
        return false;
    // Cells need one more point than their count in each direction: 255 x 255 cells make 256 x 256
    // = 65,536 points, the last with index 65,535, while 256 x 255 cells need 65,792 and are
    // refused. Doubles keep huge sizes from overflowing an int.
    if ((static_cast<double>(gridSize.width) + 1) * (static_cast<double>(gridSize.height) + 1) <= MAX_MESH_POINTS)
        return true;
    log("Grid3D::initWithSize error: %g x %g cells need more than %d mesh points", gridSize.width, gridSize.height,
        MAX_MESH_POINTS);
    return false;
}

// Points are stored column by column. In a 4 x 3 grid, point (2, 1) is 2 * 4 + 1 = 9 and occupies
// floats 27 to 29. Fractions are cut off, so (2.7, 1.2) names the same point.
int Grid3D::pointIndex(const Vec2& pos) const
{
    // Written as a negated condition so that NaN, for which each comparison is false, is refused
    // before the casts.
    if (!(pos.x >= 0 && pos.y >= 0 && pos.x <= _gridSize.width && pos.y <= _gridSize.height))
        return -1;
    const int x = static_cast<int>(pos.x);
    const int y = static_cast<int>(pos.y);
    const int index = x * (static_cast<int>(_gridSize.height) + 1) + y;
    // Also refuses point (0, 0) of a grid that has not been initialised, whose vector is still
    // empty.
    return index * 3 + 2 < static_cast<int>(_vertices.size()) ? index : -1;
}

Vec3 Grid3D::getVertex(const Vec2& pos) const
{
    const int i = pointIndex(pos);
    if (i < 0)
        return Vec3::ZERO;
    const float* v = &_vertices[static_cast<std::size_t>(i) * 3];
    return Vec3(v[0], v[1], v[2]);
}

Vec3 Grid3D::getOriginalVertex(const Vec2& pos) const
{
    const int i = pointIndex(pos);
    if (i < 0)
        return Vec3::ZERO;
    // The index was checked against the current positions; it holds here because both vectors are
    // filled and copied together and have the same length.
    const float* v = &_originalVertices[static_cast<std::size_t>(i) * 3];
    return Vec3(v[0], v[1], v[2]);
}

// Moves a point shared by up to four cells, so all of them stretch. Its texture coordinates stay,
// and the change shows at the next blit.
void Grid3D::setVertex(const Vec2& pos, const Vec3& vertex)
{
    const int i = pointIndex(pos);
    if (i < 0)
        return;
    float* v = &_vertices[static_cast<std::size_t>(i) * 3];
    v[0] = vertex.x;
    v[1] = vertex.y;
    v[2] = vertex.z;
}

// Does nothing unless depth testing was requested. The request flag must not change before
// afterBlit, which tests it again to decide whether to restore.
void Grid3D::beforeBlit()
{
    if (!_needDepthTestForBlit)
        return;
    _oldDepthTestValue = glIsEnabled(GL_DEPTH_TEST) != GL_FALSE;
    GLboolean depthWrite = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    _oldDepthWriteValue = depthWrite != GL_FALSE;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // The renderer's default state block is told of the same change, so that its record agrees
    // with what was set directly in GL.
    if (auto* state = RenderState::StateBlock::getDefaultState()) {
        state->setDepthTest(true);
        state->setDepthWrite(true);
    }
}

void Grid3D::afterBlit()
{
    if (!_needDepthTestForBlit)
        return;
    if (_oldDepthTestValue)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(_oldDepthWriteValue ? GL_TRUE : GL_FALSE);
    if (auto* state = RenderState::StateBlock::getDefaultState()) {
        state->setDepthTest(_oldDepthTestValue);
        state->setDepthWrite(_oldDepthWriteValue);
    }
}

void Grid3D::blit()
{
    drawMesh(_vertices.data(), _texCoordinates.data(), _indices);
}

// Makes the current shape the new original, so that a following action starts from it. Each call
// uses up one of the count given to setReuseGrid; at zero or below nothing is copied.
void Grid3D::reuse()
{
    if (_reuseGrid <= 0)
        return;
    _originalVertices = _vertices;
    --_reuseGrid;
}

// Builds the flat, undistorted mesh, replacing any moved points. Positions start at the rect's
// origin and advance by one step per cell.
void Grid3D::calculateVertexPoints()
{
    const float width = static_cast<float>(_texture->getPixelsWide());
    const float height = static_cast<float>(_texture->getPixelsHigh());
    const float imageH = _texture->getContentSizeInPixels().height;
    const int gw = static_cast<int>(_gridSize.width);
    const int gh = static_cast<int>(_gridSize.height);
    const std::size_t points = static_cast<std::size_t>(gw + 1) * static_cast<std::size_t>(gh + 1);

    _vertices.assign(points * 3, 0.0f);
    _texCoordinates.assign(points * 2, 0.0f);
    _indices.assign(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh) * 6, 0);

    for (int x = 0; x < gw; ++x) {
        for (int y = 0; y < gh; ++y) {
            const float x1 = static_cast<float>(x) * _step.x + _gridRect.origin.x;
            const float x2 = x1 + _step.x;
            const float y1 = static_cast<float>(y) * _step.y + _gridRect.origin.y;
            const float y2 = y1 + _step.y;

            // Corners run bottom left, bottom right, top right, top left. In a 4 x 3 grid, cell
            // (1, 2) has a = 6, b = 10, c = 11 and d = 7, giving triangles 6, 10, 7 and 10, 11, 7.
            // The size limit keeps the casts from losing bits.
            const auto a = static_cast<std::uint16_t>(x * (gh + 1) + y);
            const auto b = static_cast<std::uint16_t>((x + 1) * (gh + 1) + y);
            const auto c = static_cast<std::uint16_t>((x + 1) * (gh + 1) + (y + 1));
            const auto d = static_cast<std::uint16_t>(x * (gh + 1) + (y + 1));
            const std::uint16_t cell[6] = { a, b, d, b, c, d };
            // Cells are indexed row by row although points are stored by column: cell (1, 2) of a
            // grid 4 wide is number 9, starting at index 54. This sets the order in which
            // overlapping cells are drawn.
            const std::size_t idx = static_cast<std::size_t>(y * gw + x) * 6;
            for (int k = 0; k < 6; ++k)
                _indices[idx + static_cast<std::size_t>(k)] = cell[k];

            const std::uint16_t corner[4] = { a, b, c, d };
            const Vec3 pos[4] = { Vec3(x1, y1, 0), Vec3(x2, y1, 0), Vec3(x2, y2, 0), Vec3(x1, y2, 0) };
            // Neighbouring cells write their common points again with the same intended position;
            // the last write stays.
            for (int i = 0; i < 4; ++i) {
                const std::size_t p = corner[i];
                _vertices[p * 3] = pos[i].x;
                _vertices[p * 3 + 1] = pos[i].y;
                _vertices[p * 3 + 2] = pos[i].z;
                _texCoordinates[p * 2] = pos[i].x / width;
                // Flipping mirrors within the image height, not the full texture height. For y =
                // 80, an image height of 320 and a texture height of 512, v is 80 / 512 = 0.15625,
                // or 240 / 512 = 0.46875 when flipped.
                _texCoordinates[p * 2 + 1] = _isTextureFlipped ? (imageH - pos[i].y) / height : pos[i].y / height;
            }
        }
    }
    _originalVertices = _vertices;
}

// ---------------------------------------------------------------------------------------------------
// TiledGrid3D

TiledGrid3D* TiledGrid3D::create(const Size& gridSize)
{
    return makeGrid<TiledGrid3D>([&](TiledGrid3D* g) { return g->initWithSize(gridSize); });
}

TiledGrid3D* TiledGrid3D::create(const Size& gridSize, const Rect& rect)
{
    return makeGrid<TiledGrid3D>([&](TiledGrid3D* g) { return g->initWithSize(gridSize, rect); });
}

TiledGrid3D* TiledGrid3D::create(const Size& gridSize, Texture2D* texture, bool flipped)
{
    return makeGrid<TiledGrid3D>([&](TiledGrid3D* g) { return g->initWithSize(gridSize, texture, flipped); });
}

TiledGrid3D* TiledGrid3D::create(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect)
{
    return makeGrid<TiledGrid3D>([&](TiledGrid3D* g) { return g->initWithSize(gridSize, texture, flipped, rect); });
}

bool TiledGrid3D::isSizeAllowed(const Size& gridSize) const
{
    if (!GridBase::isSizeAllowed(gridSize))
        return false;
    // Each tile takes four points of its own, so 128 x 128 = 16,384 tiles use all 65,536 index
    // values and 129 x 128 is refused.
    if (static_cast<double>(gridSize.width) * static_cast<double>(gridSize.height) <= MAX_TILES)
        return true;
    log("TiledGrid3D::initWithSize error: %g x %g cells are more than %d tiles", gridSize.width, gridSize.height,
        MAX_TILES);
    return false;
}

// Counts cells, not points, so the upper bounds are exclusive. In a 4 x 3 grid, cell (2, 1) is 2 *
// 3 + 1 = 7 and occupies floats 84 to 95.
int TiledGrid3D::tileIndex(const Vec2& pos) const
{
    if (!(pos.x >= 0 && pos.y >= 0 && pos.x < _gridSize.width && pos.y < _gridSize.height))
        return -1;
    const int index = static_cast<int>(pos.x) * static_cast<int>(_gridSize.height) + static_cast<int>(pos.y);
    return static_cast<std::size_t>(index + 1) * 12 <= _vertices.size() ? index : -1;
}

namespace {

// Unpacks twelve floats in the order bl, br, tl, tr. There is no range check, so the tile number
// must come from tileIndex and not be -1.
Quad3 readQuad(const std::vector<float>& v, int tile)
{
    const float* f = &v[static_cast<std::size_t>(tile) * 12];
    return Quad3 { Vec3(f[0], f[1], f[2]), Vec3(f[3], f[4], f[5]), Vec3(f[6], f[7], f[8]), Vec3(f[9], f[10], f[11]) };
}

} // namespace

Quad3 TiledGrid3D::getTile(const Vec2& pos) const
{
    const int i = tileIndex(pos);
    return i < 0 ? Quad3 {} : readQuad(_vertices, i);
}

Quad3 TiledGrid3D::getOriginalTile(const Vec2& pos) const
{
    const int i = tileIndex(pos);
    return i < 0 ? Quad3 {} : readQuad(_originalVertices, i);
}

// Moves one tile without affecting its neighbours, since no corners are shared. The original
// positions are left alone.
void TiledGrid3D::setTile(const Vec2& pos, const Quad3& coords)
{
    const int i = tileIndex(pos);
    if (i < 0)
        return;
    float* f = &_vertices[static_cast<std::size_t>(i) * 12];
    // This order has to match readQuad, the texture coordinates and the index pattern, or the tile
    // is drawn twisted.
    const Vec3 corners[4] = { coords.bl, coords.br, coords.tl, coords.tr };
    for (int k = 0; k < 4; ++k) {
        f[k * 3] = corners[k].x;
        f[k * 3 + 1] = corners[k].y;
        f[k * 3 + 2] = corners[k].z;
    }
}

void TiledGrid3D::blit()
{
    drawMesh(_vertices.data(), _texCoordinates.data(), _indices);
    if (Renderer* renderer = Director::getInstance()->getRenderer()) {
        renderer->addDrawnBatches(1);
        // Counts six vertices per tile, as drawn through the indices, not the four that are
        // stored.
        renderer->addDrawnVertices(static_cast<int64_t>(_indices.size()));
    }
}

void TiledGrid3D::reuse()
{
    if (_reuseGrid <= 0)
        return;
    _originalVertices = _vertices;
    --_reuseGrid;
}

void TiledGrid3D::calculateVertexPoints()
{
    const float width = static_cast<float>(_texture->getPixelsWide());
    const float height = static_cast<float>(_texture->getPixelsHigh());
    const float imageH = _texture->getContentSizeInPixels().height;
    const int gw = static_cast<int>(_gridSize.width);
    const int gh = static_cast<int>(_gridSize.height);
    const std::size_t tiles = static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh);

    _vertices.assign(tiles * 12, 0.0f);
    _texCoordinates.assign(tiles * 8, 0.0f);
    _indices.assign(tiles * 6, 0);

    // The counter follows the loops, with y innermost, and so equals x * gh + y, the number
    // tileIndex computes. Swapping the loops would make the accessors reach the wrong tiles.
    std::size_t tile = 0;
    for (int x = 0; x < gw; ++x) {
        for (int y = 0; y < gh; ++y, ++tile) {
            const float x1 = static_cast<float>(x) * _step.x + _gridRect.origin.x;
            const float x2 = x1 + _step.x;
            const float y1 = static_cast<float>(y) * _step.y + _gridRect.origin.y;
            const float y2 = y1 + _step.y;
            const float corners[12] = { x1, y1, 0, x2, y1, 0, x1, y2, 0, x2, y2, 0 };
            for (int k = 0; k < 12; ++k)
                _vertices[tile * 12 + static_cast<std::size_t>(k)] = corners[k];

            // The bottom and top edges get their own v, and flipping exchanges the direction in
            // which v runs across the tile.
            const float vb = _isTextureFlipped ? (imageH - y1) / height : y1 / height;
            const float vt = _isTextureFlipped ? (imageH - y2) / height : y2 / height;
            const float uv[8] = { x1 / width, vb, x2 / width, vb, x1 / width, vt, x2 / width, vt };
            for (int k = 0; k < 8; ++k)
                _texCoordinates[tile * 8 + static_cast<std::size_t>(k)] = uv[k];
        }
    }
    for (std::size_t i = 0; i < tiles; ++i) {
        const auto base = static_cast<std::uint16_t>(i * 4);
        // Two triangles share the edge from bottom right to top left: tile 2 has base 8 and gives
        // 8, 9, 10 and 9, 10, 11. The largest allowed tile count ends at index 65,535.
        const std::uint16_t six[6] = { base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
            static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
            static_cast<std::uint16_t>(base + 3) };
        for (int k = 0; k < 6; ++k)
            _indices[i * 6 + static_cast<std::size_t>(k)] = six[k];
    }
    // Copied only after the positions are complete, so the getters for original tiles return the
    // flat mesh until reuse is called.
    _originalVertices = _vertices;
}

} // namespace engine

// RenderTexture: set-up, the queued begin/clear/end/save steps and the read-back.
//
// begin() (visit phase): push matrices, set the off-centre projection, push a group queue and
//   queue onBegin; the nodes visited next land in that queue; end() queues onEnd and pops.
// In the render pass: onBegin binds the FBO and viewport, the queue draws, onEnd restores.
#include "engine/scene/CCRenderTexture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCUtils.h"
#include "engine/scene/CCCamera.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCSprite.h"

namespace engine {

namespace {
constexpr MATRIX_STACK_TYPE kProjection = MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION;
constexpr MATRIX_STACK_TYPE kModelView = MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW;
} // namespace

RenderTexture::RenderTexture() = default;

// GL names stay 0 until they are generated, so this also cleans up after a set-up that stopped
// half way, when create() deletes the object. The GL context that made the names must be current.
RenderTexture::~RenderTexture()
{
    // Once the sprite shows the texture, it holds the texture's only reference.
    if (_sprite) _sprite->release();
    else if (_texture) _texture->release();
    if (_textureCopy) _textureCopy->release();
    if (_FBO) glDeleteFramebuffers(1, &_FBO);
    if (_depthRenderBuffer) glDeleteRenderbuffers(1, &_depthRenderBuffer);
    if (_stencilRenderBuffer) glDeleteRenderbuffers(1, &_stencilRenderBuffer);
    if (_UITextureImage) _UITextureImage->release();
}

// The other create overloads end here. A failed set-up gives null, and the delete runs the
// destructor on whatever had been built. On success the object is autoreleased, so a caller who
// keeps it must retain it or add it to a parent.
RenderTexture* RenderTexture::create(int w, int h, PixelFormat format, GLuint depthStencilFormat)
{
    auto* rt = new (std::nothrow) RenderTexture();
    if (rt && rt->initWithWidthAndHeight(w, h, format, depthStencilFormat)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

RenderTexture* RenderTexture::create(int w, int h, PixelFormat format) { return create(w, h, format, 0); }

RenderTexture* RenderTexture::create(int w, int h) { return create(w, h, PixelFormat::RGBA8888, 0); }

bool RenderTexture::initWithWidthAndHeight(int w, int h, PixelFormat format)
{
    return initWithWidthAndHeight(w, h, format, 0);
}

// Builds the texture, the optional depth buffer, the frame buffer and the sprite, and needs a
// current GL context. w and h are in points: with a scale factor of 2, 100 x 50 becomes 200 x 100
// pixels. Without NPOT support the storage then grows to 256 x 128, while the content size stays
// 200 x 100.
bool RenderTexture::initWithWidthAndHeight(int w, int h, PixelFormat format, GLuint depthStencilFormat)
{
    if (w <= 0 || h <= 0 || !findPixelFormatInfo(format)) return false;
    Director* director = Director::getInstance();
    const float scale = director ? director->getContentScaleFactor() : 1.0f;
    // Taken before the scaling, so these two rectangles are in points while _fullviewPort is in
    // pixels. onBegin uses the ratio between them to convert an offset.
    _fullRect = _rtTextureRect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    w = static_cast<int>(w * scale);
    h = static_cast<int>(h * scale);
    _fullviewPort = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    // The new frame buffer is bound during set-up, so the current binding is kept here and put
    // back at the end; the renderbuffer binding gets the same treatment below.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFBO);

    const Configuration* configuration = Configuration::getInstance();
    int powW = w, powH = h;
    if (!configuration || !configuration->supportsNPOT()) {
        powW = static_cast<int>(utils::nextPowerOfTwo(static_cast<unsigned int>(w)));
        powH = static_cast<int>(utils::nextPowerOfTwo(static_cast<unsigned int>(h)));
    }
    // Four bytes per pixel are reserved whatever the format, so 256 x 128 takes 131072 bytes. The
    // cast makes the product size_t rather than int. The zeroed block fills both the texture and,
    // where it is made, its copy.
    const size_t bytes = static_cast<size_t>(powW) * powH * 4;
    void* data = std::calloc(bytes, 1);
    if (!data) return false;
    _pixelFormat = format;

    bool ok = false;
    _texture = new (std::nothrow) Texture2D();
    if (_texture && _texture->initWithData(data, static_cast<int64_t>(bytes), _pixelFormat, powW, powH,
                                           Size(static_cast<float>(w), static_cast<float>(h)))) {
        GLint oldRBO = 0;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRBO);
        _qcomWorkaround = configuration && configuration->checkForGLExtension("GL_QCOM");
        // The copy is an aid, not a requirement: if it can't be built, the workaround is switched
        // off and the set-up goes on with the main texture alone.
        if (_qcomWorkaround) {
            _textureCopy = new (std::nothrow) Texture2D();
            if (!_textureCopy ||
                !_textureCopy->initWithData(data, static_cast<int64_t>(bytes), _pixelFormat, powW, powH,
                                            Size(static_cast<float>(w), static_cast<float>(h)))) {
                if (_textureCopy) _textureCopy->release();
                _textureCopy = nullptr;
                _qcomWorkaround = false;
            }
        }
        glGenFramebuffers(1, &_FBO);
        glBindFramebuffer(GL_FRAMEBUFFER, _FBO);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
        // A format of 0 gives a colour-only target, on which depth and stencil clears have nothing
        // to act. The renderbuffer takes the power-of-two size, not the content size, so that its
        // dimensions match the colour attachment.
        if (depthStencilFormat != 0) {
            glGenRenderbuffers(1, &_depthRenderBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, _depthRenderBuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, powW, powH);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthRenderBuffer);
            // This format packs depth and stencil into one buffer, so the same renderbuffer is
            // attached at both points. Other formats leave the target without a stencil
            // attachment.
            if (depthStencilFormat == GL_DEPTH24_STENCIL8_OES)
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthRenderBuffer);
        }
        // NOTE: an incomplete frame buffer would draw nowhere; it fails the set-up instead.
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        // On this branch ok stays false, so create() returns null; the bindings are still restored
        // and the upload block is still freed below.
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            log("RenderTexture: frame buffer incomplete (0x%04X)", status);
        } else {
            _texture->setAliasTexParameters();
            ok = makeSprite();
        }
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRBO));
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_oldFBO));
    }
    std::free(data);
    _autoDraw = false;
    if (ok) addChild(_sprite);
    return ok;
}

// Hands the texture over to a new sprite. The failing path returns before the texture is released,
// so the creation reference is still there for the destructor's else branch to drop.
bool RenderTexture::makeSprite()
{
    Sprite* sprite = Sprite::createWithTexture(_texture);
    if (!sprite) {
        log("RenderTexture: no sprite for the texture");
        return false;
    }
    _sprite = sprite;
    _sprite->retain();
    _texture->release();
    // GL's rows run bottom-up; the texture's content is drawn premultiplied.
    _sprite->setFlippedY(true);
    _sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    _sprite->setOpacityModifyRGB(true);
    return true;
}

// The new sprite is retained before the old one is released, so it survives even if the old one
// held its last reference. Passing the current sprite changes no counts.
void RenderTexture::setSprite(Sprite* sprite)
{
    if (sprite == _sprite) return;
    if (sprite) sprite->retain();
    if (_sprite) _sprite->release();
    _sprite = sprite;
}

// Makes the texture one window onto a larger picture. The values only take effect when onBegin
// turns them into a GL viewport, and it divides by the size of fullRect, so neither side may be
// zero.
void RenderTexture::setVirtualViewport(const Vec2& rtBegin, const Rect& fullRect, const Rect& fullViewport)
{
    _rtTextureRect.origin = rtBegin;
    _fullRect = fullRect;
    _fullviewPort = fullViewport;
}

// Re-applies the director's projection, then multiplies in an orthographic matrix that makes up
// for the size difference between window and texture. For a window 960 pixels wide and a texture
// of 480, the ratio is 2, the bounds are -0.5 and 0.5, and x is scaled by 2. Called in both
// phases: by begin() for the visit and by onBegin() for the drawing.
void RenderTexture::applyOffCentreProjection()
{
    Director* director = Director::getInstance();
    director->setProjection(director->getProjection());
    const Size& texSize = _texture->getContentSizeInPixels();
    const Size winSize = director->getWinSizeInPixels();
    const float widthRatio = winSize.width / texSize.width;
    const float heightRatio = winSize.height / texSize.height;
    Mat4 orthoMatrix;
    Mat4::createOrthographic(-1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio, 1.0f / heightRatio, -1, 1,
                             &orthoMatrix);
    director->multiplyMatrix(kProjection, orthoMatrix);
}

// Each begin() needs one end(), which pops the two matrices and the group pushed here. Both return
// early on the same test, a missing director or texture, so the stacks stay balanced.
void RenderTexture::begin()
{
    Director* director = Director::getInstance();
    if (!director || !_texture) return;
    director->pushMatrix(kProjection);
    // Captured before the off-centre step, because onBegin loads this matrix and then repeats that
    // step itself.
    _projectionMatrix = director->getMatrix(kProjection);
    director->pushMatrix(kModelView);
    _transformMatrix = director->getMatrix(kModelView);
    if (!_keepMatrix) applyOffCentreProjection();

    _groupCommand.init(_globalZOrder);
    Renderer* renderer = director->getRenderer();
    if (renderer) {
        // The group command goes into the enclosing queue first; what is added after pushGroup
        // lands in the group's own queue. Swapping the two would put the group inside itself.
        renderer->addCommand(&_groupCommand);
        renderer->pushGroup(_groupCommand.getRenderQueueID());
    }
    _beginCommand.init(_globalZOrder);
    // The callback holds a plain this pointer and runs later, so the node must stay alive until
    // the renderer has executed the queue. The other queued steps have the same need.
    _beginCommand.func = [this] { onBegin(); };
    if (renderer) renderer->addCommand(&_beginCommand);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a, 0, 0, GL_COLOR_BUFFER_BIT);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue)
{
    beginWithClear(r, g, b, a, depthValue, 0, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue)
{
    beginWithClear(r, g, b, a, depthValue, stencilValue, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// The other overloads end here, each with the flags for the buffers it clears. The values are
// stored in members that onClear reads when the command runs, not when it is queued, and they stay
// set for later auto-draw clears.
void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue, GLbitfield flags)
{
    setClearColor(Color4F(r, g, b, a));
    setClearDepth(depthValue);
    setClearStencil(stencilValue);
    setClearFlags(flags);
    begin();
    // Queued after begin(), so it runs once onBegin has bound the frame buffer. Queued earlier, it
    // would clear whichever target was bound before.
    _beginWithClearCommand.init(_globalZOrder);
    _beginWithClearCommand.func = [this] { onClear(); };
    if (Director* director = Director::getInstance(); director && director->getRenderer())
        director->getRenderer()->addCommand(&_beginWithClearCommand);
}

void RenderTexture::end()
{
    Director* director = Director::getInstance();
    if (!director || !_texture) return;
    _endCommand.init(_globalZOrder);
    _endCommand.func = [this] { onEnd(); };
    if (Renderer* renderer = director->getRenderer()) {
        // The end command must be added before popGroup, so that it closes the group's own queue
        // behind the nodes visited since begin(). Added afterwards, it would land in the enclosing
        // queue.
        renderer->addCommand(&_endCommand);
        renderer->popGroup();
    }
    director->popMatrix(kProjection);
    director->popMatrix(kModelView);
}

// Like clearDepth, this runs a whole begin/end pair and reuses the same command and matrix
// members, so it belongs outside an open pair.
void RenderTexture::clear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::clearDepth(float depthValue)
{
    setClearDepth(depthValue);
    begin();
    _clearDepthCommand.init(_globalZOrder);
    _clearDepthCommand.func = [this] { onClearDepth(); };
    if (Director* director = Director::getInstance(); director && director->getRenderer())
        director->getRenderer()->addCommand(&_clearDepthCommand);
    end();
}

void RenderTexture::clearStencil(int stencilValue)
{
    GLint old = 0;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &old);
    glClearStencil(stencilValue);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(old);
}

// Runs in the render pass, when the matrices set during the visit have already been popped. It
// therefore saves the director's current ones, loads those captured by begin() and redoes the
// projection step. With _keepMatrix the captured matrices are used as they are.
void RenderTexture::onBegin()
{
    Director* director = Director::getInstance();
    _oldProjMatrix = director->getMatrix(kProjection);
    director->loadMatrix(kProjection, _projectionMatrix);
    _oldTransMatrix = director->getMatrix(kModelView);
    director->loadMatrix(kModelView, _transformMatrix);
    if (!_keepMatrix) applyOffCentreProjection();

    const float viewPortW = _fullviewPort.size.width;
    const float viewPortH = _fullviewPort.size.height;
    // Shifts the large viewport so that the point rtBegin falls on the texture's corner. With
    // fullRect at 0 and 1000 wide, rtBegin.x at 100 and a viewport 2000 wide, x is (0 - 100) *
    // 2000 / 1000 = -200. By default both origins are 0 and so is the shift.
    const float viewPortX = (_fullRect.origin.x - _rtTextureRect.origin.x) * viewPortW / _fullRect.size.width;
    const float viewPortY = (_fullRect.origin.y - _rtTextureRect.origin.y) * viewPortH / _fullRect.size.height;
    glViewport(static_cast<GLint>(viewPortX), static_cast<GLint>(viewPortY), static_cast<GLsizei>(viewPortW),
               static_cast<GLsizei>(viewPortH));

    // Read again on each pass, since the target bound now may differ from the one at set-up; onEnd
    // returns to this one.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, _FBO);
    // The copy is attached just for the clear, so the colour clear falls on it and the main
    // texture keeps its content. A depth buffer attached to this frame buffer is cleared as well.
    if (_qcomWorkaround && _textureCopy) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _textureCopy->getName(), 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
    }
}

// Undoes onBegin: frame buffer first, then the default camera's viewport, then the two matrices.
// They are loaded rather than popped because onBegin replaced the top of each stack without
// pushing.
void RenderTexture::onEnd()
{
    Director* director = Director::getInstance();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_oldFBO));
    director->setViewport();
    const Viewport& vp = Camera::getDefaultViewport();
    glViewport(static_cast<GLint>(vp._left), static_cast<GLint>(vp._bottom), static_cast<GLsizei>(vp._width),
               static_cast<GLsizei>(vp._height));
    director->loadMatrix(kProjection, _oldProjMatrix);
    director->loadMatrix(kModelView, _oldTransMatrix);
}

// Clear values are global GL state, so each one that is changed is read first and put back after
// glClear; otherwise later clears of the screen would use this node's values. Buffers missing from
// _clearFlags are left alone, and with flags of 0 nothing is cleared.
void RenderTexture::onClear()
{
    Color4F oldClearColor;
    GLfloat oldDepthClearValue = 0;
    GLint oldStencilClearValue = 0;
    if (_clearFlags & GL_COLOR_BUFFER_BIT) {
        // GL writes four floats from this address, which relies on r, g, b and a lying next to
        // each other in Color4F.
        glGetFloatv(GL_COLOR_CLEAR_VALUE, &oldClearColor.r);
        glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    }
    if (_clearFlags & GL_DEPTH_BUFFER_BIT) {
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &oldDepthClearValue);
        glClearDepthf(_clearDepth);
    }
    if (_clearFlags & GL_STENCIL_BUFFER_BIT) {
        glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &oldStencilClearValue);
        glClearStencil(_clearStencil);
    }
    glClear(_clearFlags);
    if (_clearFlags & GL_COLOR_BUFFER_BIT) glClearColor(oldClearColor.r, oldClearColor.g, oldClearColor.b, oldClearColor.a);
    if (_clearFlags & GL_DEPTH_BUFFER_BIT) glClearDepthf(oldDepthClearValue);
    if (_clearFlags & GL_STENCIL_BUFFER_BIT) glClearStencil(oldStencilClearValue);
}

void RenderTexture::onClearDepth()
{
    GLfloat old = 0;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &old);
    glClearDepthf(_clearDepth);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepthf(old);
}

// Visits the sprite directly instead of looping over the children. Other children get no drawing
// on screen from here; draw() renders them into the texture when auto-draw is on.
void RenderTexture::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    Director* director = Director::getInstance();
    director->pushMatrix(kModelView);
    director->loadMatrix(kModelView, _modelViewTransform);
    if (_sprite) _sprite->visit(renderer, _modelViewTransform, flags);
    if (isVisitableByVisitingCamera()) draw(renderer, _modelViewTransform, flags);
    director->popMatrix(kModelView);
}

// Does nothing unless auto-draw is on. It then wraps the children in a begin/end pair, with a
// clear that uses the stored flags and values; the flags start at 0, so set them if old content
// must go.
void RenderTexture::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!_autoDraw) return;
    begin();
    _clearCommand.init(_globalZOrder);
    _clearCommand.func = [this] { onClear(); };
    renderer->addCommand(&_clearCommand);
    sortAllChildren();
    for (Node* child : _children) {
        // The sprite shows this very texture, and drawing it here would sample the texture while
        // it is being rendered to, which GL leaves undefined.
        if (child != _sprite) child->visit(renderer, transform, flags);
    }
    end();
}

// Reads the pixels at once, not through the queue, so the image holds what has been rendered so
// far. Null means there was no texture or no memory for the image object. A non-null image is not
// proof of pixels: if the buffers can't be allocated, it comes back uninitialised.
Image* RenderTexture::newImage(bool flipImage)
{
    if (!_texture) return nullptr;
    const Size size = _texture->getContentSizeInPixels();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    std::vector<unsigned char> buffer, tempData;
    try {
        buffer.resize(bytes);
        tempData.resize(bytes);
    } catch (...) {
        return image;
    }
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, _FBO);
    if (_qcomWorkaround && _textureCopy) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _textureCopy->getName(), 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
    }
    // Packs rows without padding, as the row arithmetic below expects. At width 3 a row is 12
    // bytes, and an alignment of 8 would stretch it to 16. The setting stays in place afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, tempData.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_oldFBO));

    if (flipImage) {
        const size_t row = static_cast<size_t>(width) * 4;
        // GL delivers the bottom row first, so rows are copied in reverse: with a height of 3,
        // output row 0 comes from row 2 and output row 2 from row 0.
        for (int i = 0; i < height; ++i)
            std::memcpy(&buffer[i * row], &tempData[(height - i - 1) * row], row);
        (void)image->initWithRawData(buffer.data(), static_cast<int64_t>(bytes), width, height, 8, false);
    } else {
        (void)image->initWithRawData(tempData.data(), static_cast<int64_t>(bytes), width, height, 8, false);
    }
    return image;
}

// The lower-cased copy is used just for the search, so "Shot.PNG" matches while the file keeps its
// spelling. The match may be anywhere in the name. Alpha can be kept for .png alone; other names
// pass false for isRGBA.
bool RenderTexture::saveToFile(const std::string& filename, bool isRGBA,
                               std::function<void(RenderTexture*, const std::string&)> callback)
{
    std::string lower = filename;
    // Taking unsigned char matters: tolower is undefined for negative values, which bytes above
    // 127 would give where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find(".png") != std::string::npos) return saveToFile(filename, Image::Format::PNG, isRGBA, callback);
    if (lower.find(".jpg") != std::string::npos) return saveToFile(filename, Image::Format::JPG, false, callback);
    return saveToFile(filename, Image::Format::JPG, false, callback);
}

// Queues the save and returns true before anything is written, so the result says nothing about
// the file. Command and callback are single members: a second request before the first has run
// replaces its callback.
bool RenderTexture::saveToFile(const std::string& fileName, Image::Format /*format*/, bool isRGBA,
                               std::function<void(RenderTexture*, const std::string&)> callback)
{
    _saveFileCallback = std::move(callback);
    FileUtils* files = FileUtils::getInstance();
    const std::string fullpath = (files ? files->getWritablePath() : std::string()) + fileName;
    _saveToFileCommand.init(_globalZOrder);
    // The path is captured by value because it is a local that is gone by the time the command
    // runs.
    _saveToFileCommand.func = [this, fullpath, isRGBA] { onSaveToFile(fullpath, isRGBA); };
    if (Director* director = Director::getInstance(); director && director->getRenderer())
        director->getRenderer()->addCommand(&_saveToFileCommand);
    return true;
}

// Runs in the render pass, after the drawing queued before it. The image is flipped to have its
// top row first.
void RenderTexture::onSaveToFile(const std::string& filename, bool isRGBA)
{
    Image* image = newImage(true);
    if (image) {
        if (!image->saveToFile(filename, !isRGBA)) log("RenderTexture: saving %s failed", filename.c_str());
    }
    // Called after a failed save too, with no sign of the outcome; a failed write shows up in the
    // log.
    if (_saveFileCallback) _saveFileCallback(this, filename);
    if (image) image->release();
}

} // namespace engine

// Frame buffers and their render targets.
#include "engine/renderer/CCFrameBuffer.h"

#include <cstdlib>

#include "engine/renderer/CCTexture2D.h"

namespace engine::experimental {

// Wraps GL framebuffers and the textures or renderbuffers drawn into, with lifetimes tied to
// reference counts. Targets allocate their GL storage in init(); attaching one to a FrameBuffer
// just stores a reference and marks the binding dirty, and applyFBO() makes the GL attachments
// later. Rendering goes between applyFBO() and restoreFBO(), which saves and rebinds the
// framebuffer that was current before. A static set lists the live objects so that they can be
// cleared together, and a static pointer remembers the one that stands for the view.
FrameBuffer* FrameBuffer::_defaultFBO = nullptr;
// Plain pointers without references: the constructor inserts and the destructor erases, so an
// entry cannot outlive its object.
std::set<FrameBuffer*> FrameBuffer::_frameBuffers;

bool RenderTargetBase::init(unsigned int width, unsigned int height)
{
    _width = width;
    _height = height;
    return true;
}

// The type must agree with the getter that is overridden, because applyFBO() uses it to choose
// between texture and renderbuffer attachment.
RenderTarget::RenderTarget() { _type = Type::Texture2D; }

RenderTarget::~RenderTarget()
{
    if (_texture) _texture->release();
}

RenderTarget* RenderTarget::create(unsigned int width, unsigned int height, PixelFormat format)
{
    auto* target = new (std::nothrow) RenderTarget();
    if (target && target->init(width, height, format)) {
        target->autorelease();
        return target;
    }
    // A target that failed init() has not been autoreleased, so it is deleted directly; deleting
    // null is harmless.
    delete target;
    return nullptr;
}

bool RenderTarget::init(unsigned int width, unsigned int height, PixelFormat format)
{
    (void)RenderTargetBase::init(width, height);
    // Four bytes are reserved per pixel whatever the format, so a 10 x 10 target gets 400 zeroed
    // bytes.
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    // calloc(0) may return null, which would look like a failed allocation, so an empty size asks
    // for one byte.
    void* data = std::calloc(bytes > 0 ? bytes : 1, 1);
    if (!data) return false;
    _texture = new (std::nothrow) engine::Texture2D();
    const bool ok = _texture && _texture->initWithData(data, static_cast<int64_t>(bytes), format,
                                                       static_cast<int>(width), static_cast<int>(height),
                                                       Size(static_cast<float>(width), static_cast<float>(height)));
    // Freed on success and on failure alike, so the texture must not hold on to this pointer after
    // initWithData().
    std::free(data);
    if (!ok) {
        if (_texture) _texture->release();
        _texture = nullptr;
        return false;
    }
    return true;
}

RenderTargetRenderBuffer::RenderTargetRenderBuffer() { _type = Type::RenderBuffer; }

RenderTargetRenderBuffer::~RenderTargetRenderBuffer()
{
    // glIsRenderbuffer is false for 0, which covers a target whose init() did not run.
    if (glIsRenderbuffer(_colorBuffer)) glDeleteRenderbuffers(1, &_colorBuffer);
}

RenderTargetRenderBuffer* RenderTargetRenderBuffer::create(unsigned int width, unsigned int height)
{
    auto* target = new (std::nothrow) RenderTargetRenderBuffer();
    if (target && target->init(width, height)) {
        target->autorelease();
        return target;
    }
    delete target;
    return nullptr;
}

bool RenderTargetRenderBuffer::init(unsigned int width, unsigned int height)
{
    (void)RenderTargetBase::init(width, height);
    // The caller's renderbuffer binding is saved and put back, because glRenderbufferStorage works
    // on whichever renderbuffer is bound.
    GLint old = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &old);
    glGenRenderbuffers(1, &_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, _format, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(old));
    return true;
}

RenderTargetDepthStencil::RenderTargetDepthStencil() { _type = Type::RenderBuffer; }

RenderTargetDepthStencil::~RenderTargetDepthStencil()
{
    if (glIsRenderbuffer(_depthStencilBuffer)) glDeleteRenderbuffers(1, &_depthStencilBuffer);
}

RenderTargetDepthStencil* RenderTargetDepthStencil::create(unsigned int width, unsigned int height)
{
    auto* target = new (std::nothrow) RenderTargetDepthStencil();
    if (target && target->init(width, height)) {
        target->autorelease();
        return target;
    }
    delete target;
    return nullptr;
}

bool RenderTargetDepthStencil::init(unsigned int width, unsigned int height)
{
    (void)RenderTargetBase::init(width, height);
    GLint old = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &old);
    glGenRenderbuffers(1, &_depthStencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthStencilBuffer);
    // One packed buffer holds 24 bits of depth and 8 of stencil; applyFBO() attaches it at both
    // points.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(old));
    return true;
}

FrameBuffer::FrameBuffer() { _frameBuffers.insert(this); }

FrameBuffer::~FrameBuffer()
{
    if (_rt) _rt->release();
    if (_rtDepthStencil) _rtDepthStencil->release();
    // The default object's name was read from the current binding, not generated here, so it is
    // not this object's to delete.
    if (!_isDefault && _fbo) glDeleteFramebuffers(1, &_fbo);
    _frameBuffers.erase(this);
    // Resetting the static pointer lets getOrCreateDefaultFBO() build a new wrapper instead of
    // returning a destroyed one.
    if (_isDefault || _defaultFBO == this) _defaultFBO = nullptr;
}

FrameBuffer* FrameBuffer::create(uint8_t fid, unsigned int width, unsigned int height)
{
    auto* fb = new (std::nothrow) FrameBuffer();
    if (fb && fb->init(fid, width, height)) {
        fb->autorelease();
        return fb;
    }
    delete fb;
    return nullptr;
}

bool FrameBuffer::init(uint8_t fid, unsigned int width, unsigned int height)
{
    _fid = fid;
    _width = width;
    _height = height;
    GLint old = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &old);
    glGenFramebuffers(1, &_fbo);
    // A generated name becomes a framebuffer object when it is first bound, so it is bound once
    // and the previous binding restored. Attachments wait for applyFBO().
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(old));
    return true;
}

bool FrameBuffer::initWithGLView(GLView* view)
{
    if (!view) return false;
    GLint fbo = 0;
    // Adopts whatever framebuffer is bound at this moment, so the view's own one must be current.
    // The view is just checked for null, and width and height stay 0.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    _fbo = static_cast<GLuint>(fbo);
    return true;
}

FrameBuffer* FrameBuffer::getOrCreateDefaultFBO(GLView* view)
{
    if (!_defaultFBO) {
        auto* fb = new (std::nothrow) FrameBuffer();
        if (fb && fb->initWithGLView(view)) {
            // The object is autoreleased and _defaultFBO adds no reference, so a caller that needs
            // it for longer has to retain it.
            fb->autorelease();
            fb->_isDefault = true;
            _defaultFBO = fb;
        } else {
            delete fb;
        }
    }
    return _defaultFBO;
}

void FrameBuffer::applyDefaultFBO()
{
    if (_defaultFBO) _defaultFBO->applyFBO();
}

void FrameBuffer::clearAllFBOs()
{
    // No frame buffer may be created or destroyed during this loop, since both change the set
    // being walked.
    for (FrameBuffer* fb : _frameBuffers) fb->clearFBO();
}

void FrameBuffer::clearFBO()
{
    applyFBO();
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    glClearDepthf(_clearDepth);
    glClearStencil(_clearStencil);
    // glClear obeys the current write masks and scissor box, so these must allow writing for the
    // whole target to be cleared.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    restoreFBO();
}

void FrameBuffer::applyFBO()
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // There is one saved name per object, so calls to applyFBO() and restoreFBO() must pair up. A
    // second apply before the restore would save this object's own name and lose the outer one.
    _previousFBO = static_cast<GLuint>(previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    // GL keeps attachments inside the framebuffer object, so they are redone only after a target
    // changed. The default object is skipped because its attachments belong to the view.
    if (_fboBindingDirty && !_isDefault) {
        if (_rt && _rt->getType() == RenderTargetBase::Type::Texture2D && _rt->getTexture()) {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _rt->getTexture()->getName(), 0);
        } else {
            // Without a target, renderbuffer 0 detaches whatever was attached.
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _rt ? _rt->getBuffer() : 0);
        }
        const GLuint depthStencil = _rtDepthStencil ? _rtDepthStencil->getBuffer() : 0;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        _fboBindingDirty = false;
    }
    glCheckFramebufferStatus(GL_FRAMEBUFFER);
}

void FrameBuffer::restoreFBO() { glBindFramebuffer(GL_FRAMEBUFFER, _previousFBO); }

void FrameBuffer::attachRenderTarget(RenderTargetBase* rt)
{
    if (_isDefault || !rt) return;
    if (rt->getWidth() != _width || rt->getHeight() != _height) return;
    // Retaining before the release keeps a target alive when it is attached again to the object
    // that already holds it. Null targets and targets of another size were ignored above.
    rt->retain();
    if (_rt) _rt->release();
    _rt = rt;
    _fboBindingDirty = true;
}

void FrameBuffer::attachDepthStencilTarget(RenderTargetDepthStencil* rt)
{
    if (_isDefault) return;
    // Null passes here, unlike in attachRenderTarget(), and detaches the current depth-stencil
    // target.
    if (rt && (rt->getWidth() != _width || rt->getHeight() != _height)) return;
    if (rt) rt->retain();
    if (_rtDepthStencil) _rtDepthStencil->release();
    _rtDepthStencil = rt;
    _fboBindingDirty = true;
}

} // namespace engine::experimental

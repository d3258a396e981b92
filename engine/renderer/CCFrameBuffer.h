// Frame buffer objects with pluggable colour and depth-stencil targets; the default one wraps
// the GL view's frame buffer, and every live one is cleared each frame.
#pragma once

#include <cstdint>
#include <set>

#include "engine/core/CCRef.h"
#include "engine/math/CCTypes.h"
#include "engine/renderer/CCGL.h"
#include "engine/renderer/CCPixelFormat.h"

namespace engine {

// Declares the render targets and the frame buffer that combines them. A target exposes either a
// texture or a renderbuffer name through the common base, and FrameBuffer retains the targets it
// is given and connects them to GL when it is next applied. The default frame buffer takes no
// targets, since it stands for one owned by the view.
class GLView;
class Texture2D;

namespace experimental {

class RenderTargetBase : public Ref {
public:
    // Tells FrameBuffer::applyFBO() which getter to ask: getTexture() for Texture2D, getBuffer()
    // for RenderBuffer.
    enum class Type { RenderBuffer, Texture2D };

    ~RenderTargetBase() override = default;
    // Null here and 0 from getBuffer() mean that this kind of target has no such object;
    // subclasses override the one they provide.
    virtual engine::Texture2D* getTexture() const { return nullptr; }
    virtual GLuint getBuffer() const { return 0; }
    unsigned int getWidth() const { return _width; }
    unsigned int getHeight() const { return _height; }
    Type getType() const { return _type; }

protected:
    RenderTargetBase() = default;
    bool init(unsigned int width, unsigned int height);

    Type _type = Type::RenderBuffer;
    unsigned int _width = 0;
    unsigned int _height = 0;
};

class RenderTarget : public RenderTargetBase {
public:
    static RenderTarget* create(unsigned int width, unsigned int height,
                                PixelFormat format = PixelFormat::RGBA8888);
    [[nodiscard]] bool init(unsigned int width, unsigned int height, PixelFormat format);
    // Borrowed pointer: the target holds the reference and releases it in its destructor, so
    // retain the texture to keep it longer.
    engine::Texture2D* getTexture() const override { return _texture; }

    RenderTarget();
    ~RenderTarget() override;

protected:
    engine::Texture2D* _texture = nullptr;
};

class RenderTargetRenderBuffer : public RenderTargetBase {
public:
    static RenderTargetRenderBuffer* create(unsigned int width, unsigned int height);
    [[nodiscard]] bool init(unsigned int width, unsigned int height);
    GLuint getBuffer() const override { return _colorBuffer; }

    RenderTargetRenderBuffer();
    ~RenderTargetRenderBuffer() override;

protected:
    // Storage format used by init(): four bits for each of the four channels.
    GLenum _format = GL_RGBA4;
    GLuint _colorBuffer = 0;
};

class RenderTargetDepthStencil : public RenderTargetBase {
public:
    static RenderTargetDepthStencil* create(unsigned int width, unsigned int height);
    [[nodiscard]] bool init(unsigned int width, unsigned int height);
    GLuint getBuffer() const override { return _depthStencilBuffer; }

    RenderTargetDepthStencil();
    ~RenderTargetDepthStencil() override;

protected:
    // A single name for depth and stencil together, 0 until init() has run.
    GLuint _depthStencilBuffer = 0;
};

class FrameBuffer : public Ref {
public:
    static FrameBuffer* create(uint8_t fid, unsigned int width, unsigned int height);
    // Called by create(). A second call on the same object would generate a new GL name over the
    // old one.
    [[nodiscard]] bool init(uint8_t fid, unsigned int width, unsigned int height);
    [[nodiscard]] bool initWithGLView(GLView* view);

    // The view matters only when no default object exists yet; later calls return the stored one.
    // Null is returned if the view is null at creation.
    static FrameBuffer* getOrCreateDefaultFBO(GLView* glView);
    static void applyDefaultFBO();
    static void clearAllFBOs();

    FrameBuffer();
    ~FrameBuffer() override;

    void clearFBO();
    void applyFBO();
    void restoreFBO();
    // Does nothing for the default object, for null, or when the sizes differ, so check
    // getRenderTarget() if the outcome matters.
    void attachRenderTarget(RenderTargetBase* rt);
    void attachDepthStencilTarget(RenderTargetDepthStencil* rt);

    // The clear values are just stored here and reach GL in clearFBO().
    void setClearColor(const Color4F& color) { _clearColor = color; }
    void setClearDepth(float depth) { _clearDepth = depth; }
    void setClearStencil(int8_t stencil) { _clearStencil = stencil; }
    const Color4F& getClearColor() const { return _clearColor; }
    float getClearDepth() const { return _clearDepth; }
    int8_t getClearStencil() const { return _clearStencil; }
    RenderTargetBase* getRenderTarget() const { return _rt; }
    RenderTargetDepthStencil* getDepthStencilTarget() const { return _rtDepthStencil; }
    unsigned int getWidth() const { return _width; }
    unsigned int getHeight() const { return _height; }
    uint8_t getFID() const { return _fid; }
    bool isDefaultFBO() const { return _isDefault; }
    GLuint getFBO() const { return _fbo; }

private:
    GLuint _fbo = 0;
    // The binding found by the latest applyFBO(), which restoreFBO() binds again.
    GLuint _previousFBO = 0;
    // Starts true so that the first applyFBO() sets the attachments, and is set again when a
    // target is attached.
    bool _fboBindingDirty = true;
    uint8_t _fid = 0;
    Color4F _clearColor = Color4F(0, 0, 0, 1);
    float _clearDepth = 1.0f;
    int8_t _clearStencil = 0;
    unsigned int _width = 0;
    unsigned int _height = 0;
    RenderTargetBase* _rt = nullptr;
    RenderTargetDepthStencil* _rtDepthStencil = nullptr;
    // Set after initWithGLView() succeeds. It blocks attaching targets and keeps the destructor
    // from deleting the GL name.
    bool _isDefault = false;

    static FrameBuffer* _defaultFBO;
    static std::set<FrameBuffer*> _frameBuffers;
};

} // namespace experimental
} // namespace engine

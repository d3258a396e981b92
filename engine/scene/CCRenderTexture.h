// RenderTexture: a node that renders other nodes into a texture of its own through a frame
// buffer object, and reads it back into an image or saves it to a file. Begin, clear, end and
// save queue custom commands, so the work happens in the renderer's pass, in order.
#pragma once

#include <functional>
#include <string>

#include "engine/math/CCMat4.h"
#include "engine/math/CCTypes.h"
#include "engine/renderer/CCGL.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCPixelFormat.h"
#include "engine/renderer/CCRenderCommand.h"
#include "engine/scene/CCNode.h"

namespace engine {

class Sprite;
class Texture2D;

// Used in one of two ways: by hand, with begin(), visits of the nodes to capture and end(), or
// with auto-draw, where its children are rendered into the texture on each draw. Either way the
// sprite member shows the result on screen.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int w, int h, PixelFormat format, GLuint depthStencilFormat);
    static RenderTexture* create(int w, int h, PixelFormat format);
    static RenderTexture* create(int w, int h);

    RenderTexture();
    ~RenderTexture() override;

    // Meant to run once per object, since it creates GL objects and references without releasing
    // earlier ones. The overload without a depth format makes a colour-only target.
    [[nodiscard]] bool initWithWidthAndHeight(int w, int h, PixelFormat format);
    [[nodiscard]] bool initWithWidthAndHeight(int w, int h, PixelFormat format, GLuint depthStencilFormat);

    // Nodes visited between begin() and end() go into the texture. The pair belongs to the visit
    // phase; the GL work follows when the queue is executed.
    virtual void begin();
    virtual void beginWithClear(float r, float g, float b, float a);
    virtual void beginWithClear(float r, float g, float b, float a, float depthValue);
    virtual void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
    virtual void end();
    void clear(float r, float g, float b, float a);
    virtual void clearDepth(float depthValue);
    virtual void clearStencil(int stencilValue);

    // The caller owns the image. With flipImage the first row is the top of the picture.
    Image* newImage(bool flipImage = true);
    bool saveToFile(const std::string& filename, bool isRGBA = true,
                    std::function<void(RenderTexture*, const std::string&)> callback = nullptr);
    bool saveToFile(const std::string& filename, Image::Format format, bool isRGBA = true,
                    std::function<void(RenderTexture*, const std::string&)> callback = nullptr);

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    unsigned int getClearFlags() const { return _clearFlags; }
    // A mask of GL buffer bits, read when a queued clear runs. The beginWithClear overloads
    // overwrite it.
    void setClearFlags(unsigned int clearFlags) { _clearFlags = clearFlags; }
    const Color4F& getClearColor() const { return _clearColor; }
    void setClearColor(const Color4F& clearColor) { _clearColor = clearColor; }
    float getClearDepth() const { return _clearDepth; }
    void setClearDepth(float clearDepth) { _clearDepth = clearDepth; }
    int getClearStencil() const { return _clearStencil; }
    void setClearStencil(int clearStencil) { _clearStencil = clearStencil; }
    bool isAutoDraw() const { return _autoDraw; }
    void setAutoDraw(bool isAutoDraw) { _autoDraw = isAutoDraw; }
    Sprite* getSprite() const { return _sprite; }
    void setSprite(Sprite* sprite);
    Texture2D* getTexture() const { return _texture; }
    // When true, the matrices current at begin() are used unchanged and the projection is not
    // adapted to the texture's size.
    void setKeepMatrix(bool keepMatrix) { _keepMatrix = keepMatrix; }
    void setVirtualViewport(const Vec2& rtBegin, const Rect& fullRect, const Rect& fullViewport);

protected:
    virtual void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue, GLbitfield flags);
    void onBegin();
    void onEnd();
    void onClear();
    void onClearDepth();
    void onSaveToFile(const std::string& fileName, bool isRGBA);
    void applyOffCentreProjection();
    bool makeSprite();

    bool _keepMatrix = false;
    Rect _rtTextureRect;
    Rect _fullRect;
    Rect _fullviewPort;
    GLuint _FBO = 0;
    GLuint _depthRenderBuffer = 0;
    GLuint _stencilRenderBuffer = 0;
    // Shared by set-up, the onBegin/onEnd pair and newImage, so a read-back must not fall between
    // onBegin and onEnd, or the binding to return to would be lost.
    GLint _oldFBO = 0;
    // After a successful set-up this is a plain pointer: the reference belongs to the sprite made
    // for it.
    Texture2D* _texture = nullptr;
    Texture2D* _textureCopy = nullptr;
    Image* _UITextureImage = nullptr;
    PixelFormat _pixelFormat = PixelFormat::RGBA8888;
    GLbitfield _clearFlags = 0;
    Color4F _clearColor = Color4F(0, 0, 0, 0);
    GLclampf _clearDepth = 0;
    GLint _clearStencil = 0;
    bool _autoDraw = false;
    Sprite* _sprite = nullptr;
    // The commands are members rather than locals because they are executed after the method that
    // queued them has returned.
    GroupCommand _groupCommand;
    CustomCommand _beginWithClearCommand;
    CustomCommand _clearDepthCommand;
    CustomCommand _clearCommand;
    CustomCommand _beginCommand;
    CustomCommand _endCommand;
    CustomCommand _saveToFileCommand;
    std::function<void(RenderTexture*, const std::string&)> _saveFileCallback;
    // The director's matrices as onBegin found them, for onEnd to load again.
    Mat4 _oldTransMatrix, _oldProjMatrix;
    // The matrices current at begin(), carried over from the visit to the render pass.
    Mat4 _transformMatrix, _projectionMatrix;
    bool _qcomWorkaround = false;
};

} // namespace engine

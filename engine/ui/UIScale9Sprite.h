/*
 * Declares a scene node that holds a sprite plus the region, cap insets and flip state needed to
 * draw it at a chosen size. The static creators and the init overloads differ in where the image
 * comes from: a file, a sprite frame, a frame name, a batch node or a ready sprite. Setters change
 * the stored state, a dirty flag defers the mesh work to the next visit, and draw then works from
 * that mesh. Since visit comes between a setter and draw, a mesh read straight after a setter can
 * still be the old one.
 */
#pragma once
// engine::ui::Scale9Sprite: one image stretched to any size with its four corners unscaled. The
// image is cut by the cap insets into nine slices drawn as one 16-vertex mesh (SLICE), or drawn as
// one stretched quad (SIMPLE), or handed to the plain sprite when nine-slicing is off. Images in
// the nine-patch convention (".9.png") bring their cap insets with their texture.
// Thread note: main thread only.
#include <string>

#include "engine/renderer/CCRenderCommand.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCProtocols.h"

namespace engine {
// Forward declarations are enough because these types appear here only as pointers.
// TrianglesCommand is held by value, so its full header has to be included above.
class Sprite;
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;
} // namespace engine

namespace engine::ui {

class Scale9Sprite : public Node, public BlendProtocol {
public:
    enum class State { NORMAL = 0, GRAY = 1 };
    // SLICE needs a 4 by 4 grid of vertices, which bounds 3 x 3 = 9 cells; at two triangles a cell
    // that is 18 triangles, or 54 indices. SIMPLE needs one cell with 4 vertices.
    enum class RenderingType { SIMPLE = 0, SLICE = 1 };

    Scale9Sprite();
    ~Scale9Sprite() override;
    // A member-wise copy would leave two nodes holding the same _scale9Image pointer, so copying
    // is ruled out.
    Scale9Sprite(const Scale9Sprite&) = delete;
    Scale9Sprite& operator=(const Scale9Sprite&) = delete;

    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const std::string& file, const Rect& rect);
    // Argument order decides what a lone Rect means. create("a.png", r) takes r as the image
    // region, while create(r, "a.png") takes it as the cap insets; both compile, so a swap goes
    // unnoticed.
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);

    // The bool is how failure reaches the caller, and nodiscard makes the compiler warn when it is
    // dropped.
    [[nodiscard]] virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    [[nodiscard]] virtual bool initWithFile(const std::string& file, const Rect& rect);
    [[nodiscard]] virtual bool initWithFile(const Rect& capInsets, const std::string& file);
    [[nodiscard]] virtual bool initWithFile(const std::string& file);
    [[nodiscard]] virtual bool initWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets);
    [[nodiscard]] virtual bool initWithSpriteFrame(SpriteFrame* spriteFrame);
    [[nodiscard]] virtual bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    [[nodiscard]] virtual bool initWithSpriteFrameName(const std::string& name);
    [[nodiscard]] virtual bool init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    // There is no rotation argument here, so a frame stored turned in its sheet needs the overload
    // that takes one.
    [[nodiscard]] virtual bool init(Sprite* sprite, const Rect& rect, const Rect& capInsets);
    [[nodiscard]] virtual bool init(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
        const Size& originalSize, const Rect& capInsets);
    [[nodiscard]] virtual bool initWithBatchNode(
        SpriteBatchNode* batchNode, const Rect& rect, bool rotated, const Rect& capInsets);
    [[nodiscard]] virtual bool initWithBatchNode(SpriteBatchNode* batchNode, const Rect& rect, const Rect& capInsets);
    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }
    virtual bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    virtual bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
        const Size& originalSize, const Rect& capInsets);
    // Default arguments bind to the static type of the call. An override that declares another
    // default for capInsets would still receive Rect::ZERO when called through this class.
    virtual void setSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets = Rect::ZERO);
    virtual void setFlippedX(bool flippedX);
    virtual bool isFlippedX() const { return _flippedX; }
    virtual void setFlippedY(bool flippedY);
    virtual bool isFlippedY() const { return _flippedY; }

    bool init() override;
    void setGlobalZOrder(float globalZOrder) override;
    void setScaleX(float scaleX) override;
    float getScaleX() const override;
    void setScaleY(float scaleY) override;
    float getScaleY() const override;
    void setScale(float scale) override;
    // Both setScale overloads are declared because naming one alone would hide the other from
    // callers that hold a Scale9Sprite.
    void setScale(float scaleX, float scaleY) override;
    float getScale() const override;
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void setContentSize(const Size& size) override;
    void setGLProgram(GLProgram* program) override;
    void setGLProgramState(GLProgramState* state) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setCameraMask(unsigned short mask, bool applyChildren = true) override;
    void disableCascadeOpacity() override;
    void disableCascadeColor() override;

    Scale9Sprite* resizableSpriteWithCapInsets(const Rect& capInsets) const;
    bool updateWithBatchNode(SpriteBatchNode* batchNode, const Rect& rect, bool rotated, const Rect& capInsets);

    void setCapInsets(const Rect& capInsets);
    // Returns the stored rectangle, not one computed from the four edge insets. Code that changes
    // either form has to bring the other in step, or this getter and getInsetLeft() and its
    // siblings disagree.
    Rect getCapInsets() const { return _capInsetsInternal; }
    void setInsetLeft(float value);
    float getInsetLeft() const { return _insetLeft; }
    void setInsetTop(float value);
    float getInsetTop() const { return _insetTop; }
    void setInsetRight(float value);
    float getInsetRight() const { return _insetRight; }
    void setInsetBottom(float value);
    float getInsetBottom() const { return _insetBottom; }

    // Forwards to the virtual setContentSize, while the getter below reads _preferredSize. The
    // setContentSize override therefore has to keep _preferredSize current for the pair to agree.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return _preferredSize; }
    Size getOriginalSize() const { return _originalSize; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setRenderingType(RenderingType type);
    RenderingType getRenderingType() const { return _renderingType; }
    void setState(State state);
    State getState() const { return _brightState; }
    // Returns the raw member, which is null by default, so callers must be ready for null.
    Sprite* getSprite() const { return _scale9Image; }
    void updateBlendFunc(Texture2D* texture);

    // The mesh the node draws (after the next visit when it was marked dirty).
    const TrianglesCommand::Triangles& getSliceTriangles() const { return _sliceTriangles; }

protected:
    void updateCapInset();
    void adjustNonScale9ImagePosition();
    void createSlicedSprites();
    void cleanupSlicedSprites();

    Rect _spriteRect;
    bool _spriteFrameRotated = false;
    Rect _capInsetsInternal;
    Sprite* _scale9Image = nullptr;
    bool _scale9Enabled = true;
    // Suits straight alpha, where blending multiplies colour by alpha. Premultiplied texels would
    // be multiplied twice: white at alpha 0.5 is stored as 0.5 and would contribute 0.25, giving
    // dark edges.
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Size _originalSize;
    Vec2 _offset;
    Size _preferredSize;
    float _insetLeft = 0.0f;
    float _insetTop = 0.0f;
    float _insetRight = 0.0f;
    float _insetBottom = 0.0f;
    bool _flippedX = false;
    bool _flippedY = false;
    bool _isPatch9 = false;
    State _brightState = State::NORMAL;
    // Normalized, so (0.5, 0.5) is the centre: for a 100 by 40 image that is the point (50, 20).
    Vec2 _nonSliceSpriteAnchor { 0.5f, 0.5f };
    TrianglesCommand::Triangles _sliceTriangles;
    // Lets several setter calls between two visits share one rebuild. A new setter that alters the
    // mesh's geometry must raise it, or the old mesh goes on being drawn.
    bool _sliceSpriteDirty = false;
    RenderingType _renderingType = RenderingType::SLICE;
    bool _insideBounds = true;
    // A member rather than a local in draw, so the command lives on after draw returns, for as
    // long as the node does.
    TrianglesCommand _trianglesCommand;
};

} // namespace engine::ui

/*
 * Declares a drawable node that keeps a quad of positions, colours and texture coordinates, plus a
 * triangle mesh for drawing on its own. The create functions allocate a sprite and run an init
 * function, which must succeed before the sprite is used; setters then change texture, rectangle,
 * frame, flips or colour. Outside a batch the vertices are in the sprite's own space and draw
 * queues the mesh with the node's transform. Inside one, changes set dirty flags, and
 * updateTransform rebuilds the quad in batch space and sends it to the sprite's atlas slot.
 */
#pragma once
// engine::Sprite: a node that shows a textured rectangle, a rectangle cut from a sprite sheet or a
// polygon mesh. It draws itself with one triangles command, or, inside a SpriteBatchNode, keeps
// its quad up to date in the batch's quad buffer and lets the batch draw.
#include <string>

#include "engine/renderer/CCRenderCommand.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCProtocols.h"
#include "engine/scene/CCSpriteFrame.h"

namespace engine {

class SpriteBatchNode;
class TextureAtlas;

class Sprite : public Node, public TextureProtocol {
public:
    static constexpr int INDEX_NOT_INITIALIZED = -1;
    // The texture-cache key of the built-in 2 x 2 opaque white image.
    static const char* const CC_2x2_WHITE_IMAGE_KEY;

    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const PolygonInfo& info);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame);
    static Sprite* createWithSpriteFrameName(const std::string& spriteFrameName);

    ~Sprite() override;

    virtual SpriteBatchNode* getBatchNode() const { return _batchNode; }
    virtual void setBatchNode(SpriteBatchNode* spriteBatchNode);
    virtual void setTexture(const std::string& filename);
    void setTexture(Texture2D* texture) override;
    Texture2D* getTexture() const override { return _texture; }
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // Stores only the rectangle. setTextureRect calls it before working out the offset, so an
    // override must leave _rect up to date.
    virtual void setVertexRect(const Rect& rect) { _rect = rect; }
    virtual void setSpriteFrame(const std::string& spriteFrameName);
    virtual void setSpriteFrame(SpriteFrame* newFrame);
    virtual void setDisplayFrame(SpriteFrame* newFrame) { setSpriteFrame(newFrame); }
    virtual bool isFrameDisplayed(SpriteFrame* frame) const;
    // The sprite frame of the cached animation's frame at index; nothing when either is missing.
    virtual void setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t frameIndex);
    // May return a newly built frame when none was set, so equal pointers are not a test for equal
    // frames; isFrameDisplayed is.
    virtual SpriteFrame* getSpriteFrame() const;
    virtual SpriteFrame* getDisplayFrame() const { return getSpriteFrame(); }
    virtual SpriteFrame* displayFrame() const { return getSpriteFrame(); }
    virtual bool isDirty() const { return _dirty; }
    virtual void setDirty(bool dirty) { _dirty = dirty; }
    // Lasts until setTexture brings in a different texture, which picks the blend function again.
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithPolygon(const PolygonInfo& info);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const std::string& spriteFrameName);
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);

    std::string getDescription() const override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY) override;
    void setPosition(const Vec2& pos) override;
    void setPosition(float x, float y) override;
    void setPositionZ(float positionZ) override;
    void setSkewX(float sx) override;
    void setSkewY(float sy) override;
    void setAnchorPoint(const Vec2& anchor) override;
    void setVisible(bool visible) override;
    void setRotation(float rotation) override;
    void setRotationSkewX(float rotationX) override;
    void setRotationSkewY(float rotationY) override;
    void setIgnoreAnchorPointForPosition(bool value) override { Node::setIgnoreAnchorPointForPosition(value); }
    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(Node* child, int zOrder) override;
    void sortAllChildren() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;
    void updateTransform() override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }
    bool init() override;

    // Plain accessors.
    const V3F_C4B_T2F_Quad& getQuad() const { return _quad; }
    ssize_t getAtlasIndex() const { return _atlasIndex; }
    // Records the slot only; no quad is moved or written.
    void setAtlasIndex(ssize_t atlasIndex) { _atlasIndex = atlasIndex; }
    TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
    void setTextureAtlas(TextureAtlas* textureAtlas) { _textureAtlas = textureAtlas; }
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    const Vec2& getOffsetPosition() const { return _offsetPosition; }
    void setFlippedX(bool flippedX);
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flippedY);
    bool isFlippedY() const { return _flippedY; }
    const PolygonInfo& getPolygonInfo() const { return _polyInfo; }
    // Replaces the mesh alone: content size and rectangle stay as they are, and the next
    // setTextureRect puts the plain quad back.
    void setPolygonInfo(const PolygonInfo& info) { _polyInfo = info; }
    bool isInsideBounds() const { return _insideBounds; }

    // Public so that subclasses' and helpers' factories can construct; prefer create().
    Sprite();

protected:

    void updateColor() override;
    virtual void setTextureCoords(const Rect& rect);
    virtual void updateBlendFunc();
    virtual void setReorderChildDirtyRecursively();
    virtual void setDirtyRecursively(bool value);
    void markDirtyAfterTransformChange();
    void updatePolygonPositionsFromRect();

    // Borrowed from the batch node and not released by the destructor; null after
    // setBatchNode(nullptr).
    TextureAtlas* _textureAtlas = nullptr;
    // The sprite's slot in the atlas, where updateTransform and updateColor write the quad.
    ssize_t _atlasIndex = INDEX_NOT_INITIALIZED;
    SpriteBatchNode* _batchNode = nullptr;
    // The quad no longer matches the sprite's state and is rebuilt by the next updateTransform.
    bool _dirty = false;
    // Set once a transform change has been passed down to the child sprites, so that further
    // changes need not repeat the walk.
    bool _recursiveDirty = false;
    // Written by updateTransform: true when the sprite is invisible or its parent sprite is
    // hidden, so hiding spreads down a batched tree.
    bool _shouldBeHidden = false;
    // Maps the sprite's own space to the batch node's; child sprites multiply their transforms
    // onto it.
    Mat4 _transformToBatch;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    // Retained, and swapped only by setTexture while the sprite is unbatched.
    Texture2D* _texture = nullptr;
    SpriteFrame* _spriteFrame = nullptr;
    // Refilled by each draw that passes the visibility test; the renderer holds its address.
    TrianglesCommand _trianglesCommand;
    // The shown part of the texture in points, with width and height as for the upright image even
    // when _rectRotated is set.
    Rect _rect;
    bool _rectRotated = false;
    // Lower-left corner of the shown rectangle within the content, worked out by setTextureRect
    // with the flips applied.
    Vec2 _offsetPosition;
    // Distance in points from the content's centre to the rectangle's centre, before any flip; not
    // zero for frames trimmed unevenly.
    Vec2 _unflippedOffsetPositionFromCenter;
    V3F_C4B_T2F_Quad _quad{};
    PolygonInfo _polyInfo;
    bool _opacityModifyRGB = false;
    bool _flippedX = false;
    bool _flippedY = false;
    // The last visibility result, which draw reuses while view and transform stay the same.
    bool _insideBounds = true;
    std::string _fileName;
    // Tells how to read _fileName: 0 for an image file, 1 for a sprite frame name.
    int _fileType = 0;
};

}  // namespace engine

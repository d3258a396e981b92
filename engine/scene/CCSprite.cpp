// engine::Sprite: texture, rectangle and frame set-up, texture coordinates, flips, colour, drawing.
#include "engine/scene/CCSprite.h"

#include <new>
#include <utility>

#include "engine/director/CCDirector.h"
#include "engine/core/CCStringUtils.h"
#include "engine/scene/CCCamera.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCAnimation.h"
#include "engine/scene/CCAnimationCache.h"
#include "engine/scene/CCSpriteBatchNode.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "engine/scene/CCSpriteTextures.h"

namespace engine {

const char* const Sprite::CC_2x2_WHITE_IMAGE_KEY = "/cc_2x2_white_image";

namespace {

// Allocates a sprite, runs the caller's init on it and returns it autoreleased, so a caller that
// wants to keep it must retain it or add it to a parent. If allocation or init fails the sprite is
// deleted and the result is null.
template <class Init>
Sprite* makeSprite(Init init) {
    Sprite* sprite = new (std::nothrow) Sprite();
    if (sprite != nullptr && init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

using spritetextures::textureCache;

// The built-in white texture, made and cached on first use.
Texture2D* whiteTexture() {
    TextureCache* cache = textureCache();
    if (cache == nullptr) return nullptr;
    Texture2D* texture = cache->getTextureForKey(Sprite::CC_2x2_WHITE_IMAGE_KEY);
    if (texture != nullptr) return texture;
    // 2 x 2 pixels of four bytes each make the 16 bytes, all 255 for opaque white.
    static const unsigned char pixels[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                             255, 255, 255, 255, 255, 255, 255, 255};
    Image* image = new (std::nothrow) Image();
    if (image == nullptr) return nullptr;
    if (image->initWithRawData(pixels, sizeof(pixels), 2, 2, 8)) {
        texture = cache->addImage(image, Sprite::CC_2x2_WHITE_IMAGE_KEY);
    }
    // Drops the reference that new gave us. After a failed initWithRawData, texture is still null
    // and that is what the caller gets.
    image->release();
    return texture;
}

}  // namespace

Sprite* Sprite::create() {
    return makeSprite([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& filename) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(filename); });
}
Sprite* Sprite::create(const PolygonInfo& info) {
    return makeSprite([&](Sprite* s) { return s->initWithPolygon(info); });
}
Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(filename, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame) {
    // Also covers createWithSpriteFrameName when the cache lookup gives null.
    if (spriteFrame == nullptr) return nullptr;
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& spriteFrameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName));
}

Sprite::Sprite() = default;

// Releases the two objects the sprite retains, in setSpriteFrame and setTexture. The batch node
// and atlas are borrowed pointers and are left alone.
Sprite::~Sprite() {
    if (_spriteFrame != nullptr) _spriteFrame->release();
    if (_texture != nullptr) _texture->release();
}

// The null texture makes setTexture fall back to the built-in white one; the empty rectangle
// leaves the sprite with zero size until a rectangle or frame is set.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture2D* texture) {
    Rect rect;
    if (texture != nullptr) rect.size = texture->getContentSize();
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

// Shows the whole image. An empty name, a missing cache or a failed load returns false before
// Node::init has run; makeSprite then deletes the sprite.
bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty()) return false;
    _fileName = filename;
    _fileType = 0;
    Texture2D* texture = textureCache() != nullptr ? textureCache()->addImage(filename) : nullptr;
    if (texture == nullptr) return false;
    Rect rect;
    rect.size = texture->getContentSize();
    return initWithTexture(texture, rect);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    if (filename.empty()) return false;
    _fileName = filename;
    _fileType = 0;
    Texture2D* texture = textureCache() != nullptr ? textureCache()->addImage(filename) : nullptr;
    if (texture == nullptr) return false;
    return initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrameName(const std::string& spriteFrameName) {
    if (spriteFrameName.empty()) return false;
    _fileName = spriteFrameName;
    _fileType = 1;
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName));
}

// initWithTexture resets the node and sets up a plain rectangle, then setSpriteFrame adds the
// frame's offset, rotation, untrimmed size, mesh and anchor. The other way round, the reset would
// bring back the centre anchor and the plain quad.
bool Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame) {
    if (spriteFrame == nullptr) return false;
    const bool ok = initWithTexture(spriteFrame->getTexture(), spriteFrame->getRect());
    setSpriteFrame(spriteFrame);
    return ok;
}

// initWithTexture must come first, because its setTextureRect ends by putting the plain quad into
// _polyInfo and would overwrite the mesh. Any later setTextureRect does the same, so the mesh
// lasts only until then.
bool Sprite::initWithPolygon(const PolygonInfo& info) {
    Texture2D* texture = textureCache() != nullptr ? textureCache()->addImage(info.filename) : nullptr;
    if (texture == nullptr || !initWithTexture(texture)) return false;
    _polyInfo = info;
    const float csf = Director::getInstance()->getContentScaleFactor();
    // The polygon's rectangle is in pixels but content size is in points: 100 pixels at a scale
    // factor of 2 give 50.
    setContentSize(Size(info.rect.size.width / csf, info.rect.size.height / csf));
    return true;
}

// The other init functions end up here. It resets batch, flip, blend and quad state before it
// applies the texture and rectangle.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    const bool result = Node::init();
    if (result) {
        _batchNode = nullptr;
        _recursiveDirty = false;
        setDirty(false);
        _opacityModifyRGB = true;
        _flippedX = _flippedY = false;
        _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
        setAnchorPoint(Vec2(0.5f, 0.5f));
        _offsetPosition = Vec2();
        _quad = V3F_C4B_T2F_Quad{};
        const Color4B white(255, 255, 255, 255);
        _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = white;
        // The texture goes first, since setTextureRect divides by its pixel size.
        setTexture(texture);
        setTextureRect(rect, rotated, rect.size);
        // This clears both dirty flags, so they are set again only after it.
        setBatchNode(nullptr);
    }
    _recursiveDirty = true;
    setDirty(true);
    return result;
}

// ----------------------------------------------------------------------------------------------
// texture

void Sprite::setTexture(const std::string& filename) {
    // A failed load carries on with null: an unbatched sprite takes the white texture, and the
    // empty rectangle gives it zero size. The offset is cleared because a whole image has no
    // trimmed border.
    Texture2D* texture = textureCache() != nullptr ? textureCache()->addImage(filename) : nullptr;
    setTexture(texture);
    _unflippedOffsetPositionFromCenter = Vec2();
    Rect rect;
    if (texture != nullptr) rect.size = texture->getContentSize();
    setTextureRect(rect);
}

void Sprite::setTexture(Texture2D* texture) {
    // Always back to the default program for the texture, even over a custom one.
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor_noMVP", texture));
    if (texture == nullptr) texture = whiteTexture();
    // A batched sprite keeps its _texture, as the batch draws from its atlas. The blend function
    // is chosen again only when the texture changes, so one set through setBlendFunc survives a
    // call with the same texture but not with another.
    if (_batchNode == nullptr && _texture != texture) {
        if (texture != nullptr) texture->retain();
        if (_texture != nullptr) _texture->release();
        _texture = texture;
        updateBlendFunc();
    }
}

// Premultiplied pixels need vertex colours scaled by opacity too, or a fading sprite would stay
// too bright. For other textures the blend step applies the alpha, so the colours stay unscaled.
void Sprite::updateBlendFunc() {
    if (_texture != nullptr && _texture->hasPremultipliedAlpha()) {
        _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
        setOpacityModifyRGB(true);
    } else {
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        setOpacityModifyRGB(false);
    }
}

// ----------------------------------------------------------------------------------------------
// rectangle and texture coordinates

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// Chooses the part of the texture to show, in points, and places it in the content. untrimmedSize
// becomes the content size and can exceed rect when a sheet's transparent borders were cut off.
// _rectRotated and _rect are stored before the steps that read them.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    Vec2 relativeOffset = _unflippedOffsetPositionFromCenter;
    if (_flippedX) relativeOffset.x = -relativeOffset.x;
    if (_flippedY) relativeOffset.y = -relativeOffset.y;
    // The offset runs between centres; adding half the trimmed-off size gives the lower-left
    // corner. A 60 x 40 rectangle in 100 x 80 content with offset (5, -3) starts at x = 5 + 20 =
    // 25, y = -3 + 20 = 17; flipped in x it starts at -5 + 20 = 15.
    _offsetPosition.x = relativeOffset.x + (_contentSize.width - _rect.size.width) / 2;
    _offsetPosition.y = relativeOffset.y + (_contentSize.height - _rect.size.height) / 2;

    // A batched quad holds batch-space positions, which updateTransform works out later. An
    // unbatched one holds the sprite's own space and is written now.
    if (_batchNode != nullptr) {
        setDirty(true);
    } else {
        updatePolygonPositionsFromRect();
    }
    _polyInfo.setQuad(&_quad);
}

void Sprite::updatePolygonPositionsFromRect() {
    const float x1 = _offsetPosition.x;
    const float y1 = _offsetPosition.y;
    const float x2 = x1 + _rect.size.width;
    const float y2 = y1 + _rect.size.height;
    _quad.bl.vertices = Vec3(x1, y1, 0);
    _quad.br.vertices = Vec3(x2, y1, 0);
    _quad.tl.vertices = Vec3(x1, y2, 0);
    _quad.tr.vertices = Vec3(x2, y2, 0);
}

// Turns a rectangle in points into fractions of the texture's size and stores them on the quad. In
// a batch the atlas texture gives the size. With no texture the old coordinates stay.
void Sprite::setTextureCoords(const Rect& rectInPoints) {
    Texture2D* texture = _batchNode != nullptr && _textureAtlas != nullptr ? _textureAtlas->getTexture() : _texture;
    if (texture == nullptr) return;

    const float csf = Director::getInstance()->getContentScaleFactor();
    const Rect rect(rectInPoints.origin.x * csf, rectInPoints.origin.y * csf, rectInPoints.size.width * csf,
                    rectInPoints.size.height * csf);
    const float atlasWidth = static_cast<float>(texture->getPixelsWide());
    const float atlasHeight = static_cast<float>(texture->getPixelsHigh());

    float left, right, top, bottom;
    // A rotated frame lies turned 90 degrees clockwise in the sheet while rect keeps its upright
    // size, so height runs along the texture's x and width along its y. Rect (256, 128, 64, 32) in
    // a 1024 x 512 texture at scale 1 gives right = 288 / 1024 = 0.28125 and bottom = 192 / 512 =
    // 0.375. A flip in x therefore swaps top and bottom.
    if (_rectRotated) {
        left = rect.origin.x / atlasWidth;
        right = (rect.origin.x + rect.size.height) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.width) / atlasHeight;
        if (_flippedX) std::swap(top, bottom);
        if (_flippedY) std::swap(left, right);
        _quad.bl.texCoords = Tex2F{left, top};
        _quad.br.texCoords = Tex2F{left, bottom};
        _quad.tl.texCoords = Tex2F{right, top};
        _quad.tr.texCoords = Tex2F{right, bottom};
    } else {
        // The same rectangle unrotated gives left = 0.25, right = 320 / 1024 = 0.3125, top = 0.25
        // and bottom = 160 / 512 = 0.3125.
        left = rect.origin.x / atlasWidth;
        right = (rect.origin.x + rect.size.width) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.height) / atlasHeight;
        if (_flippedX) std::swap(left, right);
        if (_flippedY) std::swap(top, bottom);
        _quad.bl.texCoords = Tex2F{left, bottom};
        _quad.br.texCoords = Tex2F{right, bottom};
        _quad.tl.texCoords = Tex2F{left, top};
        _quad.tr.texCoords = Tex2F{right, top};
    }
}

// Mirrors the current vertices about the middle of the content and leaves the texture coordinates
// alone: at width 100, corners at x = 25 and 85 move to 75 and 15. An unchanged value must return
// early, as a second mirroring would undo the first.
void Sprite::setFlippedX(bool flippedX) {
    if (_flippedX == flippedX) return;
    _flippedX = flippedX;
    for (int i = 0; i < _polyInfo.triangles.vertCount; ++i) {
        Vec3& v = _polyInfo.triangles.verts[i].vertices;
        v.x = _contentSize.width - v.x;
    }
    if (_textureAtlas != nullptr) setDirty(true);
}

void Sprite::setFlippedY(bool flippedY) {
    if (_flippedY == flippedY) return;
    _flippedY = flippedY;
    for (int i = 0; i < _polyInfo.triangles.vertCount; ++i) {
        Vec3& v = _polyInfo.triangles.verts[i].vertices;
        v.y = _contentSize.height - v.y;
    }
    // With an atlas, updateTransform rebuilds the quad and applies the flip through the texture
    // coordinates, so it has to run again.
    if (_textureAtlas != nullptr) setDirty(true);
}

// ----------------------------------------------------------------------------------------------
// frames

void Sprite::setSpriteFrame(const std::string& spriteFrameName) {
    if (spriteFrameName.empty()) return;
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName);
    if (frame != nullptr) setSpriteFrame(frame);
}

// The order matters: offset and texture come before setTextureRect, which reads both; mesh and
// anchor come after it, because setTextureRect puts the plain quad back into _polyInfo.
void Sprite::setSpriteFrame(SpriteFrame* spriteFrame) {
    // Setting the same frame again skips the reference counting but still reapplies its values.
    if (_spriteFrame != spriteFrame) {
        if (_spriteFrame != nullptr) _spriteFrame->release();
        _spriteFrame = spriteFrame;
        if (_spriteFrame != nullptr) _spriteFrame->retain();
    }
    _unflippedOffsetPositionFromCenter = spriteFrame->getOffset();
    Texture2D* texture = spriteFrame->getTexture();
    if (texture != _texture) setTexture(texture);
    _rectRotated = spriteFrame->isRotated();
    setTextureRect(spriteFrame->getRect(), _rectRotated, spriteFrame->getOriginalSize());
    if (spriteFrame->hasPolygonInfo()) _polyInfo = spriteFrame->getPolygonInfo();
    if (spriteFrame->hasAnchorPoint()) setAnchorPoint(spriteFrame->getAnchorPoint());
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t frameIndex) {
    if (animationName.empty()) return;
    Animation* animation = AnimationCache::getInstance()->getAnimation(animationName);
    if (animation == nullptr) return;
    const auto& frames = animation->getFrames();
    // With four frames, indexes 0 to 3 pass; any other leaves the sprite unchanged.
    if (frameIndex < 0 || frameIndex >= frames.size()) return;
    SpriteFrame* frame = frames.at(frameIndex)->getSpriteFrame();
    if (frame != nullptr) setSpriteFrame(frame);
}

// Without a stored frame, builds one from the current state and does not keep it, so each such
// call makes another. Stored values are in points and are scaled to pixels: 32 points at a factor
// of 2 become 64.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (_spriteFrame != nullptr) return _spriteFrame;
    const float csf = Director::getInstance()->getContentScaleFactor();
    const Rect rect(_rect.origin.x * csf, _rect.origin.y * csf, _rect.size.width * csf, _rect.size.height * csf);
    return SpriteFrame::createWithTexture(_texture, rect, _rectRotated,
                                          Vec2(_unflippedOffsetPositionFromCenter.x * csf,
                                               _unflippedOffsetPositionFromCenter.y * csf),
                                          Size(_contentSize.width * csf, _contentSize.height * csf));
}

// Compares values, not the frame pointer, so a different frame object with the same rectangle,
// texture name and offset also counts as displayed. frame must not be null.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    const Rect& r = frame->getRect();
    Texture2D* frameTexture = frame->getTexture();
    const unsigned int frameName = frameTexture != nullptr ? frameTexture->getName() : 0;
    const unsigned int ownName = _texture != nullptr ? _texture->getName() : 0;
    return r.equals(_rect) && frameName == ownName && frame->getOffset().equals(_unflippedOffsetPositionFromCenter);
}

// ----------------------------------------------------------------------------------------------
// children inside a batch node

void Sprite::addChild(Node* child, int zOrder, int tag) {
    if (child == nullptr) return;
    // Only sprites are handed to the batch; other nodes just join the tree.
    if (auto* sprite = dynamic_cast<Sprite*>(child); sprite != nullptr && _batchNode != nullptr) {
        _batchNode->appendChild(sprite);
        if (!_reorderChildDirty) setReorderChildDirtyRecursively();
    }
    Node::addChild(child, zOrder, tag);
}

void Sprite::addChild(Node* child, int zOrder, const std::string& name) {
    if (child == nullptr) return;
    if (auto* sprite = dynamic_cast<Sprite*>(child); sprite != nullptr && _batchNode != nullptr) {
        _batchNode->appendChild(sprite);
        if (!_reorderChildDirty) setReorderChildDirtyRecursively();
    }
    Node::addChild(child, zOrder, name);
}

void Sprite::reorderChild(Node* child, int zOrder) {
    if (child == nullptr) return;
    // The batch is told only on the first change since the last sort; after that the flag shows
    // that a sort is already due.
    if (_batchNode != nullptr && !_reorderChildDirty) {
        setReorderChildDirtyRecursively();
        _batchNode->reorderBatch(true);
    }
    Node::reorderChild(child, zOrder);
}

void Sprite::removeChild(Node* child, bool cleanup) {
    // The index check keeps a node that is not a direct child from losing its quad. The quad goes
    // before Node::removeChild, which may release the last reference to the child.
    if (_batchNode != nullptr && _children.getIndex(child) != -1) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) _batchNode->removeSpriteFromAtlas(sprite);
    }
    Node::removeChild(child, cleanup);
}

void Sprite::removeAllChildrenWithCleanup(bool cleanup) {
    if (_batchNode != nullptr) {
        for (Node* child : _children) {
            if (auto* sprite = dynamic_cast<Sprite*>(child)) _batchNode->removeSpriteFromAtlas(sprite);
        }
    }
    Node::removeAllChildrenWithCleanup(cleanup);
}

// In a batch the sort goes on into the children. A child sprite that is not marked returns at
// once, so a change deep in the tree must mark every sprite above it, or the sort would never get
// there.
void Sprite::sortAllChildren() {
    if (!_reorderChildDirty) return;
    Node::sortAllChildren();
    if (_batchNode != nullptr) {
        for (Node* child : _children) child->sortAllChildren();
    }
    _reorderChildDirty = false;
}

// Marks this sprite and the sprites above it, up to the batch node or the root. An already marked
// sprite ends the walk.
void Sprite::setReorderChildDirtyRecursively() {
    if (_reorderChildDirty) return;
    _reorderChildDirty = true;
    Node* node = _parent;
    while (node != nullptr && node != _batchNode) {
        if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            sprite->setReorderChildDirtyRecursively();
            break;  // that sprite walks on upwards itself
        }
        node = node->getParent();
    }
}

// ----------------------------------------------------------------------------------------------
// dirty marking

void Sprite::setDirtyRecursively(bool value) {
    _recursiveDirty = value;
    setDirty(value);
    for (Node* child : _children) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setDirtyRecursively(true);
    }
}

// _recursiveDirty says the marking is already done, so several moves between two updateTransform
// calls walk the subtree only once.
void Sprite::markDirtyAfterTransformChange() {
    if (_recursiveDirty) return;
    _recursiveDirty = true;
    setDirty(true);
    if (!_children.empty()) setDirtyRecursively(true);
}

// Each of these setters lets Node store the value, then marks the sprite and its child sprites: a
// batched child's quad is built from its parent's transform and goes stale when the parent moves.
void Sprite::setScaleX(float scaleX) { Node::setScaleX(scaleX); markDirtyAfterTransformChange(); }
void Sprite::setScaleY(float scaleY) { Node::setScaleY(scaleY); markDirtyAfterTransformChange(); }
void Sprite::setScale(float scale) { Node::setScale(scale); markDirtyAfterTransformChange(); }
void Sprite::setScale(float scaleX, float scaleY) { Node::setScale(scaleX, scaleY); markDirtyAfterTransformChange(); }
void Sprite::setPosition(const Vec2& pos) { Node::setPosition(pos); markDirtyAfterTransformChange(); }
void Sprite::setPosition(float x, float y) { Node::setPosition(x, y); markDirtyAfterTransformChange(); }
void Sprite::setPositionZ(float positionZ) { Node::setPositionZ(positionZ); markDirtyAfterTransformChange(); }
void Sprite::setSkewX(float sx) { Node::setSkewX(sx); markDirtyAfterTransformChange(); }
void Sprite::setSkewY(float sy) { Node::setSkewY(sy); markDirtyAfterTransformChange(); }
void Sprite::setAnchorPoint(const Vec2& anchor) { Node::setAnchorPoint(anchor); markDirtyAfterTransformChange(); }
void Sprite::setVisible(bool visible) { Node::setVisible(visible); markDirtyAfterTransformChange(); }
void Sprite::setRotation(float rotation) { Node::setRotation(rotation); markDirtyAfterTransformChange(); }
void Sprite::setRotationSkewX(float r) { Node::setRotationSkewX(r); markDirtyAfterTransformChange(); }
void Sprite::setRotationSkewY(float r) { Node::setRotationSkewY(r); markDirtyAfterTransformChange(); }

// ----------------------------------------------------------------------------------------------
// colour, batching, drawing

void Sprite::setOpacityModifyRGB(bool modify) {
    if (_opacityModifyRGB == modify) return;
    _opacityModifyRGB = modify;
    updateColor();
}

void Sprite::updateColor() {
    Color4B color(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    if (_opacityModifyRGB) {
        // Red 200 at opacity 128 becomes 200 * 128 / 255 = 100.4, stored as 100.
        color.r = static_cast<uint8_t>(color.r * _displayedOpacity / 255.0f);
        color.g = static_cast<uint8_t>(color.g * _displayedOpacity / 255.0f);
        color.b = static_cast<uint8_t>(color.b * _displayedOpacity / 255.0f);
    }
    for (int i = 0; i < _polyInfo.triangles.vertCount; ++i) _polyInfo.triangles.verts[i].colors = color;

    if (_batchNode != nullptr) {
        // With an atlas slot the quad is sent at once, without waiting for updateTransform;
        // otherwise the dirty mark makes it follow later.
        if (_atlasIndex != INDEX_NOT_INITIALIZED && _textureAtlas != nullptr) {
            _textureAtlas->updateQuad(&_quad, _atlasIndex);
        } else {
            setDirty(true);
        }
    }
}

void Sprite::setBatchNode(SpriteBatchNode* spriteBatchNode) {
    _batchNode = spriteBatchNode;
    if (_batchNode == nullptr) {
        _atlasIndex = INDEX_NOT_INITIALIZED;
        _textureAtlas = nullptr;
        _recursiveDirty = false;
        setDirty(false);
        // Brings positions back to the sprite's own space, since updateTransform may have
        // overwritten them with batch-space ones.
        updatePolygonPositionsFromRect();
    } else {
        _transformToBatch = Mat4();
        _textureAtlas = _batchNode->getTextureAtlas();
    }
}

// Rebuilds a dirty batched sprite's quad and sends it to its atlas slot. A parent must be updated
// before its children, which read its _shouldBeHidden and _transformToBatch.
void Sprite::updateTransform() {
    if (isDirty()) {
        Sprite* parentSprite = dynamic_cast<Sprite*>(_parent);
        const bool parentIsBatch = _parent != nullptr && _parent == _batchNode;
        // A hidden sprite keeps its atlas slot, so its corners collapse to one point and cover no
        // pixels. _shouldBeHidden passes the hiding down to child sprites.
        if (!_visible || (_parent != nullptr && !parentIsBatch && parentSprite != nullptr && parentSprite->_shouldBeHidden)) {
            _quad.br.vertices.x = _quad.br.vertices.y = 0;
            _quad.tl.vertices.x = _quad.tl.vertices.y = 0;
            _quad.tr.vertices.x = _quad.tr.vertices.y = 0;
            _quad.bl.vertices.x = _quad.bl.vertices.y = 0;
            _shouldBeHidden = true;
        } else {
            _shouldBeHidden = false;
            // Directly under the batch node the sprite's own transform already leads to batch
            // space; under another sprite the parent's transform is multiplied in front.
            if (_parent == nullptr || parentIsBatch || parentSprite == nullptr) {
                _transformToBatch = getNodeToParentTransform();
            } else {
                _transformToBatch = parentSprite->_transformToBatch * getNodeToParentTransform();
            }
            const Mat4& m = _transformToBatch;
            const float x1 = _offsetPosition.x, y1 = _offsetPosition.y;
            const float x2 = x1 + _rect.size.width, y2 = y1 + _rect.size.height;
            // Multiplies (x, y) by the column-major matrix, with the translation in m[12] and
            // m[13]. For a pure move by (10, 20), point (3, 4) becomes (13, 24).
            auto corner = [&](float x, float y) {
                return Vec3(m.m[12] + y * m.m[4] + x * m.m[0], m.m[13] + y * m.m[5] + x * m.m[1], _positionZ);
            };
            _quad.bl.vertices = corner(x1, y1);
            _quad.br.vertices = corner(x2, y1);
            _quad.tl.vertices = corner(x1, y2);
            _quad.tr.vertices = corner(x2, y2);
            // Picks up flips made since the last update.
            setTextureCoords(_rect);
        }
        if (_textureAtlas != nullptr) _textureAtlas->updateQuad(&_quad, _atlasIndex);
        _recursiveDirty = false;
        setDirty(false);
    }
    Node::updateTransform();
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (_texture == nullptr || renderer == nullptr) return;
    Camera* visiting = Camera::getVisitingCamera();
    // The stored _insideBounds is reused only under the default camera, when neither the node's
    // transform nor the camera's view-projection has changed.
    const bool sameView = visiting != nullptr && visiting == Camera::getDefaultCamera() &&
                          (flags & FLAGS_TRANSFORM_DIRTY) == 0 && !visiting->isViewProjectionUpdated();
    if (!sameView) _insideBounds = renderer->checkVisibility(transform, _contentSize);
    if (!_insideBounds) return;

    TrianglesCommand::Triangles triangles;
    triangles.verts = _polyInfo.triangles.verts;
    triangles.indices = _polyInfo.triangles.indices;
    triangles.vertCount = _polyInfo.triangles.vertCount;
    triangles.indexCount = _polyInfo.triangles.indexCount;
    _trianglesCommand.init(_globalZOrder, _texture, getGLProgramState(), _blendFunc, triangles, transform, flags);
    // The renderer gets the address of a member, so the sprite must stay alive until the queued
    // command has been drawn.
    renderer->addCommand(&_trianglesCommand);
}

std::string Sprite::getDescription() const {
    // In a batch the atlas texture is the one drawn, so its name is reported; 0 means no texture.
    Texture2D* texture = _batchNode != nullptr && _textureAtlas != nullptr ? _textureAtlas->getTexture() : _texture;
    const int name = texture != nullptr ? static_cast<int>(texture->getName()) : 0;
    return formatString("<Sprite | Tag = %d, TextureID = %d>", _tag, name);
}

}  // namespace engine

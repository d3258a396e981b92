// The nine-slice sprite: slice geometry, texture coordinates, the mesh and its drawing.
#include "engine/ui/UIScale9Sprite.h"

#include "engine/director/CCDirector.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCCamera.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteBatchNode.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace engine::ui {

namespace {

// An all-zero rect means "not given" in this file: as a texture rect it selects the whole texture,
// as cap insets it leads to equal thirds.
bool isZero(const Rect& r)
{
    return r.equals(Rect::ZERO);
}

// Shared by the create functions: allocate, run the given init, then autorelease. When init
// returns false the sprite is deleted, and the destructor gives back whatever init had taken.
template <typename InitFn> Scale9Sprite* make(InitFn&& init)
{
    auto* sprite = new (std::nothrow) Scale9Sprite();
    if (sprite != nullptr && init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

} // namespace

Scale9Sprite::Scale9Sprite()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scale9Sprite::~Scale9Sprite()
{
    cleanupSlicedSprites();
    // Balances the retain made when updateWithSprite adopted the image.
    if (_scale9Image != nullptr)
        _scale9Image->release();
    _scale9Image = nullptr;
}

// ---------------------------------------------------------------------------------------------
// creation

Scale9Sprite* Scale9Sprite::create()
{
    return make([](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    return make([&](Scale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect)
{
    return make([&](Scale9Sprite* s) { return s->initWithFile(file, rect); });
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file)
{
    return make([&](Scale9Sprite* s) { return s->initWithFile(capInsets, file); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file)
{
    return make([&](Scale9Sprite* s) { return s->initWithFile(file); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets)
{
    return make([&](Scale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame)
{
    return make([&](Scale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    return make([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name)
{
    Scale9Sprite* sprite = make([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name); });
    if (sprite == nullptr)
        log("Could not allocate Scale9Sprite()");
    return sprite;
}

// Without a picture this still succeeds and gives an empty sprite, which can receive its image
// later through setSpriteFrame or updateWithSprite.
bool Scale9Sprite::init()
{
    return init(nullptr, Rect::ZERO, Rect::ZERO);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    if (file.empty())
        return false;
    Sprite* sprite = Sprite::create(file);
    if (sprite == nullptr)
        return false;
    return init(sprite, rect, capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    return initWithFile(file, rect, Rect::ZERO);
}

bool Scale9Sprite::initWithFile(const Rect& capInsets, const std::string& file)
{
    return initWithFile(file, Rect::ZERO, capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file)
{
    return initWithFile(file, Rect::ZERO, Rect::ZERO);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets)
{
    if (spriteFrame == nullptr)
        return false;
    Sprite* sprite = Sprite::createWithSpriteFrame(spriteFrame);
    if (sprite == nullptr)
        return false;
    // Hands over the frame's trim and rotation as well as its rect, so that createSlicedSprites
    // can place a frame that was trimmed or turned in its atlas.
    return init(sprite, spriteFrame->getRect(), spriteFrame->isRotated(), spriteFrame->getOffset(),
        spriteFrame->getOriginalSize(), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame)
{
    return initWithSpriteFrame(spriteFrame, Rect::ZERO);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr)
        return false;
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name)
{
    return initWithSpriteFrameName(name, Rect::ZERO);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets)
{
    // No offset and an original size equal to the rect's: the picture is treated as untrimmed.
    return init(sprite, rect, rotated, Vec2::ZERO, rect.size, capInsets);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, const Rect& capInsets)
{
    return init(sprite, rect, false, capInsets);
}

bool Scale9Sprite::init(
    Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize, const Rect& capInsets)
{
    // No sprite is a valid start, not a failure; init() depends on this.
    if (sprite == nullptr)
        return true;
    Rect insets = capInsets;
    Texture2D* texture = sprite->getTexture();
    // A nine-patch texture brings its own insets. They are used only when the caller gave none,
    // but _isPatch9 is set either way, because the marker border has to be left out in both cases.
    if (texture != nullptr && texture->isContain9PatchInfo()) {
        const Rect q = texture->getSpriteFrameCapInset(sprite->getSpriteFrame());
        if (!isZero(q)) {
            _isPatch9 = true;
            if (isZero(insets))
                insets = q;
        }
    }
    return updateWithSprite(sprite, rect, rotated, offset, originalSize, insets);
}

bool Scale9Sprite::initWithBatchNode(SpriteBatchNode* batchNode, const Rect& rect, bool rotated, const Rect& capInsets)
{
    if (batchNode == nullptr)
        return false;
    // The batch node only lends its texture; the sprite does not join the batch.
    Sprite* sprite = Sprite::createWithTexture(batchNode->getTexture());
    return init(sprite, rect, rotated, capInsets);
}

bool Scale9Sprite::initWithBatchNode(SpriteBatchNode* batchNode, const Rect& rect, const Rect& capInsets)
{
    return initWithBatchNode(batchNode, rect, false, capInsets);
}

Scale9Sprite* Scale9Sprite::resizableSpriteWithCapInsets(const Rect& capInsets) const
{
    Sprite* image = _scale9Image;
    const Rect rect = _spriteRect;
    const bool rotated = _spriteFrameRotated;
    const Size original = _originalSize;
    return make([&](Scale9Sprite* s) { return s->init(image, rect, rotated, Vec2::ZERO, original, capInsets); });
}

// ---------------------------------------------------------------------------------------------
// the image

void Scale9Sprite::updateBlendFunc(Texture2D* texture)
{
    // Blend function and vertex colours have to agree: with premultiplied alpha in the texture,
    // createSlicedSprites multiplies the vertex colour by its alpha too. A null texture counts as
    // not premultiplied.
    if (texture != nullptr && texture->hasPremultipliedAlpha()) {
        _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
        setOpacityModifyRGB(true);
    } else {
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        setOpacityModifyRGB(false);
    }
}

bool Scale9Sprite::updateWithBatchNode(
    SpriteBatchNode* batchNode, const Rect& rect, bool rotated, const Rect& capInsets)
{
    if (batchNode == nullptr)
        return false;
    Sprite* sprite = Sprite::createWithTexture(batchNode->getTexture());
    return updateWithSprite(sprite, rect, rotated, Vec2::ZERO, rect.size, capInsets);
}

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets)
{
    return updateWithSprite(sprite, rect, rotated, Vec2::ZERO, rect.size, capInsets);
}

// The central update that inits, inset changes and frame changes go through. The first sprite is
// adopted and retained as the image; later ones only lend their frame to it. It also resets the
// content size to the picture's natural size, so a caller that wants to keep a stretched size has
// to save and restore it.
bool Scale9Sprite::updateWithSprite(
    Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize, const Rect& capInsets)
{
    cleanupSlicedSprites();

    if (sprite != nullptr) {
        updateBlendFunc(sprite->getTexture());
        SpriteFrame* frame = sprite->getSpriteFrame();
        if (frame == nullptr)
            return false;
        if (_scale9Image != nullptr) {
            // setCapInsets and setScale9Enabled pass the image itself back in; it already has its
            // frame.
            if (_scale9Image != sprite)
                _scale9Image->setSpriteFrame(frame);
        } else {
            _scale9Image = sprite;
            _scale9Image->retain();
        }
    } else {
        // A null sprite removes the image, and the method then returns false.
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        setOpacityModifyRGB(false);
        if (_scale9Image != nullptr)
            _scale9Image->release();
        _scale9Image = nullptr;
    }
    if (_scale9Image == nullptr)
        return false;

    Rect r = rect;
    // No rect given: take the whole texture. A 64 x 48 texture gives (0, 0, 64, 48), and the
    // original size below follows it if that is zero too.
    if (isZero(r)) {
        const Size textureSize
            = _scale9Image->getTexture() != nullptr ? _scale9Image->getTexture()->getContentSize() : Size::ZERO;
        r = Rect(0, 0, textureSize.width, textureSize.height);
    }
    Size s = originalSize;
    if (s.equals(Size::ZERO))
        s = r.size;

    _spriteRect = r;
    _spriteFrameRotated = rotated;
    _originalSize = s;
    // setContentSize further down returns early when the content size already matches, so the
    // preferred size is written here as well.
    _preferredSize = s;
    _offset = offset;
    _capInsetsInternal = capInsets;

    if (_scale9Enabled) {
        _scale9Image->setAnchorPoint(Vec2::ZERO);
        _scale9Image->setPosition(Vec2::ZERO);
        // The mesh was freed at the top, so visit has to build a new one before the next draw.
        _sliceSpriteDirty = true;
    }
    _scale9Image->setBlendFunc(_blendFunc);
    // A program state set on this node is passed on to the image. Otherwise setState picks one for
    // the current brightness, which needs the image in place because it looks up the image's
    // texture.
    if (getGLProgramState() != nullptr)
        _scale9Image->setGLProgramState(getGLProgramState());
    else
        setState(_brightState);

    // The one-pixel marker border of a nine-patch is not part of the visible picture: 64 x 48
    // becomes 62 x 46.
    if (_isPatch9)
        s = Size(s.width - 2.0f, s.height - 2.0f);
    setContentSize(s);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets)
{
    if (spriteFrame == nullptr)
        return;
    Sprite* sprite = Sprite::createWithTexture(spriteFrame->getTexture());
    if (!updateWithSprite(sprite, spriteFrame->getRect(), spriteFrame->isRotated(), spriteFrame->getOffset(),
            spriteFrame->getOriginalSize(), capInsets))
        return;
    // Turns the cap rect into four margins. With an original width of 60 and a cap starting at 20
    // that is 15 wide, left is 20 and right is 60 - 20 - 15 = 25. A failed update returns before
    // this and keeps the old margins.
    _insetLeft = capInsets.origin.x;
    _insetTop = capInsets.origin.y;
    _insetRight = _originalSize.width - _insetLeft - capInsets.size.width;
    _insetBottom = _originalSize.height - _insetTop - capInsets.size.height;
}

void Scale9Sprite::setBlendFunc(const BlendFunc& blendFunc)
{
    // Lasts until updateWithSprite runs again, for example through setCapInsets, since that
    // chooses the blend function from the texture.
    _blendFunc = blendFunc;
    if (_scale9Image != nullptr)
        _scale9Image->setBlendFunc(blendFunc);
}

void Scale9Sprite::setState(State state)
{
    const char* name = state == State::GRAY ? GLProgram::SHADER_NAME_POSITION_GRAYSCALE
                                            : GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
    Texture2D* texture = _scale9Image != nullptr ? _scale9Image->getTexture() : nullptr;
    GLProgramState* programState = GLProgramState::getOrCreateWithGLProgramName(name, texture);
    if (programState != nullptr)
        setGLProgramState(programState);
    // Remembered even when no program state was found, so that updateWithSprite can apply it to a
    // later image.
    _brightState = state;
}

// ---------------------------------------------------------------------------------------------
// insets and sizes

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    // updateWithSprite falls back to the natural size, so the present size is saved here and
    // restored at the end. A 60 x 40 picture stretched to 200 x 80 keeps 200 x 80 when its insets
    // change.
    const Size contentSize = _contentSize;
    updateWithSprite(_scale9Image, _spriteRect, _spriteFrameRotated, _offset, _originalSize, capInsets);
    _insetLeft = capInsets.origin.x;
    _insetTop = capInsets.origin.y;
    _insetRight = _originalSize.width - _insetLeft - capInsets.size.width;
    _insetBottom = _originalSize.height - _insetTop - capInsets.size.height;
    setContentSize(contentSize);
}

// The reverse of the margin calculation in setCapInsets: margins of 20 and 25 in a width of 60
// give a cap 15 wide. setCapInsets then derives the same four margins again.
void Scale9Sprite::updateCapInset()
{
    setCapInsets(Rect(_insetLeft, _insetTop, _originalSize.width - _insetLeft - _insetRight,
        _originalSize.height - _insetTop - _insetBottom));
}

// Like the other three inset setters, stores one margin and rebuilds the cap rect from all four.
// Margins are in points, measured from the edge of the untrimmed picture.
void Scale9Sprite::setInsetLeft(float value)
{
    _insetLeft = value;
    updateCapInset();
}

void Scale9Sprite::setInsetTop(float value)
{
    _insetTop = value;
    updateCapInset();
}

void Scale9Sprite::setInsetRight(float value)
{
    _insetRight = value;
    updateCapInset();
}

void Scale9Sprite::setInsetBottom(float value)
{
    _insetBottom = value;
    updateCapInset();
}

void Scale9Sprite::setContentSize(const Size& size)
{
    if (_contentSize.equals(size))
        return;
    Node::setContentSize(size);
    // The mesh is stretched to the preferred size. It is only marked dirty here and rebuilt on the
    // next visit, so several changes in one frame cost one rebuild.
    _preferredSize = size;
    _sliceSpriteDirty = true;
    adjustNonScale9ImagePosition();
}

void Scale9Sprite::adjustNonScale9ImagePosition()
{
    if (_scale9Image == nullptr || _scale9Enabled)
        return;
    // For the plain image only: its anchor is put at the same fraction of this node's size. With
    // an anchor of (0.5, 0.5) and a size of 200 x 80 the image sits at (100, 40); it is moved, not
    // stretched.
    _scale9Image->setAnchorPoint(_nonSliceSpriteAnchor);
    _scale9Image->setPosition(
        Vec2(_contentSize.width * _nonSliceSpriteAnchor.x, _contentSize.height * _nonSliceSpriteAnchor.y));
}

void Scale9Sprite::setAnchorPoint(const Vec2& anchorPoint)
{
    Node::setAnchorPoint(anchorPoint);
    // The sliced mesh is built in this node's own space and needs no anchor; only the plain image
    // has to follow it.
    if (!_scale9Enabled && _scale9Image != nullptr) {
        _nonSliceSpriteAnchor = anchorPoint;
        _scale9Image->setAnchorPoint(anchorPoint);
        adjustNonScale9ImagePosition();
    }
}

void Scale9Sprite::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled)
        return;
    _scale9Enabled = enabled;
    // The image's polygon was set from this mesh, so both ways below supply new vertices:
    // switching on marks the mesh for rebuilding, switching off lets the image make its own quad.
    cleanupSlicedSprites();
    _transformDirty = _inverseDirty = _transformUpdated = true;

    if (_scale9Image != nullptr) {
        if (enabled) {
            // Saved because updateWithSprite resets the size to the natural one.
            const Size contentSize = _contentSize;
            updateWithSprite(
                _scale9Image, _spriteRect, _spriteFrameRotated, Vec2::ZERO, _originalSize, _capInsetsInternal);
            setContentSize(contentSize);
        } else {
            // The plain sprite draws its own quad again.
            _scale9Image->setTextureRect(
                _scale9Image->getTextureRect(), _scale9Image->isTextureRectRotated(), _scale9Image->getContentSize());
        }
    }
    // Does nothing in sliced mode; after switching off it puts the plain image in its place.
    adjustNonScale9ImagePosition();
}

void Scale9Sprite::setRenderingType(RenderingType type)
{
    if (_renderingType == type)
        return;
    _renderingType = type;
    // The two types use different grids, 4 x 4 vertices for slices and 2 x 2 for a simple stretch,
    // so the mesh has to be rebuilt.
    _sliceSpriteDirty = true;
}

// ---------------------------------------------------------------------------------------------
// mirroring and scale

void Scale9Sprite::setFlippedX(bool flippedX)
{
    // The scale is read under the old flag and written back under the new one. From an unflipped
    // scale of 2, the node ends up with -2 while getScaleX still returns 2.
    const float scale = getScaleX();
    _flippedX = flippedX;
    setScaleX(scale);
}

void Scale9Sprite::setFlippedY(bool flippedY)
{
    const float scale = getScaleY();
    _flippedY = flippedY;
    setScaleY(scale);
}

// Mirroring is kept as a negative scale in the node. The setter adds the sign and getScaleX takes
// it off again, so callers do not see it.
void Scale9Sprite::setScaleX(float scaleX)
{
    Node::setScaleX(_flippedX ? -scaleX : scaleX);
}

float Scale9Sprite::getScaleX() const
{
    return _flippedX ? -Node::getScaleX() : Node::getScaleX();
}

void Scale9Sprite::setScaleY(float scaleY)
{
    Node::setScaleY(_flippedY ? -scaleY : scaleY);
}

float Scale9Sprite::getScaleY() const
{
    return _flippedY ? -Node::getScaleY() : Node::getScaleY();
}

// Goes through the setters of this class, so that a flipped axis keeps its negative sign.
void Scale9Sprite::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
    setScaleZ(scale);
}

void Scale9Sprite::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

// Reports the x scale, also when x and y differ.
float Scale9Sprite::getScale() const
{
    return getScaleX();
}

// ---------------------------------------------------------------------------------------------
// forwarding to the image

void Scale9Sprite::setGlobalZOrder(float globalZOrder)
{
    Node::setGlobalZOrder(globalZOrder);
    // draw takes the global z order, program state and blend function from the image, so a value
    // set on this node has to be passed on to have an effect on the mesh.
    if (_scale9Image != nullptr)
        _scale9Image->setGlobalZOrder(globalZOrder);
}

void Scale9Sprite::setGLProgram(GLProgram* program)
{
    Node::setGLProgram(program);
    if (_scale9Image != nullptr)
        _scale9Image->setGLProgram(program);
}

void Scale9Sprite::setGLProgramState(GLProgramState* state)
{
    Node::setGLProgramState(state);
    if (_scale9Image != nullptr)
        _scale9Image->setGLProgramState(state);
}

void Scale9Sprite::setCameraMask(unsigned short mask, bool applyChildren)
{
    Node::setCameraMask(mask, applyChildren);
    // The image is held beside the child list, so applying the mask to the children does not reach
    // it.
    if (_scale9Image != nullptr)
        _scale9Image->setCameraMask(mask, applyChildren);
}

void Scale9Sprite::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // The node goes first because it works out _displayedOpacity, which is then the image's parent
    // opacity. The mesh reads the result back from the image.
    Node::updateDisplayedOpacity(parentOpacity);
    if (_scale9Image != nullptr)
        _scale9Image->updateDisplayedOpacity(_displayedOpacity);
    // The mesh carries the colour in its vertices.
    _sliceSpriteDirty = true;
}

void Scale9Sprite::updateDisplayedColor(const Color3B& parentColor)
{
    Node::updateDisplayedColor(parentColor);
    if (_scale9Image != nullptr)
        _scale9Image->updateDisplayedColor(_displayedColor);
    _sliceSpriteDirty = true;
}

void Scale9Sprite::disableCascadeColor()
{
    for (Node* child : _children)
        child->updateDisplayedColor(Color3B::WHITE);
    // The image is not among the children, so it is set back to white separately before the mesh
    // picks up its colour.
    if (_scale9Image != nullptr)
        _scale9Image->updateDisplayedColor(Color3B::WHITE);
    _sliceSpriteDirty = true;
}

void Scale9Sprite::disableCascadeOpacity()
{
    _displayedOpacity = _realOpacity;
    for (Node* child : _children)
        child->updateDisplayedOpacity(255);
    _sliceSpriteDirty = true;
}

// ---------------------------------------------------------------------------------------------
// the mesh

void Scale9Sprite::cleanupSlicedSprites()
{
    // Deleting null is allowed, and the reset below clears pointers and counts, so calling this
    // twice in a row does no harm.
    delete[] _sliceTriangles.verts;
    delete[] _sliceTriangles.indices;
    _sliceTriangles = TrianglesCommand::Triangles {};
}

// Builds the mesh in three steps: texture coordinates, positions, then vertices and indices. Both
// coordinate lists hold one entry per grid line, 4 for slices and 2 for a simple stretch, and the
// mesh combines them into a grid. Slices are measured in pixels; positions are turned back into
// points.
void Scale9Sprite::createSlicedSprites()
{
    if (_scale9Image == nullptr || _scale9Image->getTexture() == nullptr)
        return;
    Texture2D* texture = _scale9Image->getTexture();

    if (_renderingType == RenderingType::SIMPLE) {
        // Zeroing the insets goes through the setters, as a caller's would.
        _insetLeft = _insetTop = _insetRight = _insetBottom = 0.0f;
        // Leads through setCapInsets to updateWithSprite, which marks the mesh dirty again. visit
        // clears the mark after this method returns, so it does not rebuild for that reason on the
        // next frame.
        updateCapInset();
    }
    // Pixels per point: at a factor of 2, a 30 point inset covers 60 texture pixels.
    const float f = Director::getInstance()->getContentScaleFactor();
    const Rect K0(_capInsetsInternal.origin.x * f, _capInsetsInternal.origin.y * f, _capInsetsInternal.size.width * f,
        _capInsetsInternal.size.height * f);
    const Rect T(
        _spriteRect.origin.x * f, _spriteRect.origin.y * f, _spriteRect.size.width * f, _spriteRect.size.height * f);
    Size O(_originalSize.width * f, _originalSize.height * f);
    const Vec2 off(_offset.x * f, _offset.y * f);

    // Trim margins in pixels: how much of the untrimmed image the frame leaves out on each side.
    const float left = off.x + (O.width - T.size.width) / 2.0f;
    // The offset moves the trimmed frame from the middle of the untrimmed picture. With widths 100
    // and 80 and an x offset of 4, the left margin is 4 + 10 = 14 and the right one 6. y points
    // up, so a positive offset widens the bottom margin.
    const float bottom = off.y + (O.height - T.size.height) / 2.0f;
    const float right = O.width - T.size.width - left;
    const float top = O.height - T.size.height - bottom;

    // Done after the trim margins, which are measured on the size including the border.
    if (_isPatch9)
        O = Size(O.width - 2.0f, O.height - 2.0f);
    Rect K = K0;
    // No insets given: cut into equal thirds, so a 90 x 60 picture gets the centre slice (30, 20,
    // 30, 20).
    if (isZero(K))
        K = Rect(O.width / 3.0f, O.height / 3.0f, O.width / 3.0f, O.height / 3.0f);

    // Texture coordinates.
    const bool slice = _renderingType == RenderingType::SLICE;
    std::vector<Vec2> uv;
    {
        float leftW, centerW, rightW, topH, centerH, bottomH;
        if (!_spriteFrameRotated) {
            // Slice widths as found in the texture, where trimmed pixels do not exist. A cap
            // starting at 30 with 14 trimmed leaves a left slice of 16; a cap starting at 10 gives
            // -4, which means the trim reaches into the centre slice.
            leftW = K.origin.x - left;
            centerW = K.size.width;
            rightW = O.width - K.origin.x - K.size.width - right;
            topH = K.origin.y - top;
            centerH = K.size.height;
            bottomH = O.height - K.origin.y - K.size.height - bottom;
        } else {
            // A rotated frame lies on its side in the texture, so the names refer to the texture
            // and not the picture: leftW is the picture's bottom slice, rightW its top, topH its
            // left and bottomH its right.
            rightW = K.origin.y - top;
            centerW = K.size.height;
            leftW = O.height - K.size.height - K.origin.y - bottom;
            topH = K.origin.x - left;
            centerH = K.size.width;
            bottomH = O.width - K.origin.x - K.size.width - right;
        }
        // A negative outer slice takes its shortfall from the centre: -4 on the left makes the
        // centre 4 narrower.
        centerW += std::min(leftW, 0.0f) + std::min(rightW, 0.0f);
        centerH += std::min(topH, 0.0f) + std::min(bottomH, 0.0f);
        // Right and bottom need no clamping, since the last coordinates below come from the
        // frame's edge and not from these widths.
        leftW = std::max(leftW, 0.0f);
        topH = std::max(topH, 0.0f);

        Rect t = T;
        if (_isPatch9)
            t = Rect(T.origin.x + 1.3f, T.origin.y + 1.3f, T.size.width - 2.0f, T.size.height - 2.0f);
        const float W = static_cast<float>(texture->getPixelsWide());
        const float H = static_cast<float>(texture->getPixelsHigh());
        // A texture without pixels would mean dividing by zero below.
        if (W <= 0.0f || H <= 0.0f)
            return;
        const float u0 = t.origin.x / W;
        const float u1 = (t.origin.x + leftW) / W;
        const float u2 = (t.origin.x + leftW + centerW) / W;
        // The sprite rect keeps the unrotated width and height, so a rotated frame extends over
        // its height along u.
        const float u3 = (t.origin.x + (_spriteFrameRotated ? t.size.height : t.size.width)) / W;
        float v0, v1, v2, v3;
        if (!_spriteFrameRotated) {
            // Texture rows count downwards while positions go up, so v0, which belongs to the
            // bottom line, is the largest: a 60 high frame at y 0 in a 128 high texture runs from
            // 60/128 to 0.
            v0 = (t.origin.y + t.size.height) / H;
            v1 = (t.origin.y + topH + centerH) / H;
            v2 = (t.origin.y + topH) / H;
            v3 = t.origin.y / H;
        } else {
            // Rotated, v follows the picture from left to right and so grows from the start of the
            // frame.
            v0 = t.origin.y / H;
            v1 = (t.origin.y + topH) / H;
            v2 = (t.origin.y + topH + centerH) / H;
            v3 = (t.origin.y + t.size.width) / H;
        }
        if (slice)
            uv = { Vec2(u0, v0), Vec2(u1, v1), Vec2(u2, v2), Vec2(u3, v3) };
        else
            uv = { Vec2(u0, v0), Vec2(u3, v3) };
    }

    // Positions in points.
    std::vector<Vec2> xy;
    {
        const Size P = _preferredSize;
        // Trim margins in points, in the order left, top, right, bottom.
        const float lo = left / f, to = top / f, ro = right / f, bo = bottom / f;
        if (slice) {
            float l = K.origin.x / f;
            float r = (O.width - K.origin.x - K.size.width) / f;
            const float cw = K.size.width / f;
            float t = K.origin.y / f;
            float b = (O.height - K.origin.y - K.size.height) / f;
            const float ch = K.size.height / f;
            // The outer slices keep their size and the centre takes the rest: a width of 200 with
            // margins of 30 and 30 leaves 140. This is negative when the target is smaller than
            // the two margins together.
            float sw = P.width - l - r;
            float sh = P.height - t - b;
            // A centre slice of no width or height has no stretch to speak of.
            const float hScale = cw != 0.0f ? sw / cw : 1.0f;
            const float vScale = ch != 0.0f ? sh / ch : 1.0f;
            // The trimmed part has no pixels to show, so the outer slices shrink by it and the
            // mesh starts that far inside the node's edge.
            l -= lo;
            r -= ro;
            t -= to;
            b -= bo;
            float x0 = lo;
            float y0 = bo;
            if (l < 0.0f) {
                // The trim reaches into the stretched centre, so the part cut off there counts at
                // stretched size. With a cap at 10, a trim of 14 and a stretch of 2, l is -4: the
                // mesh starts at 14 + 4 = 18, which is 10 + 4 x 2, and the centre loses 8.
                x0 = lo - l * (hScale - 1.0f);
                sw += l * hScale;
                l = 0.0f;
            }
            // On the right only the centre gets shorter; the starting edge is not affected. The
            // top works the same way, because y is built up from the bottom.
            if (r < 0.0f) {
                sw += r * hScale;
                r = 0.0f;
            }
            if (t < 0.0f) {
                sh += t * vScale;
                t = 0.0f;
            }
            if (b < 0.0f) {
                y0 = bo - b * (vScale - 1.0f);
                sh += b * vScale;
                b = 0.0f;
            }
            float x1, x2, x3, y1, y2, y3;
            if (sw < 0.0f) {
                // Too narrow for both margins: the centre vanishes and the margins shrink in
                // proportion. A width of 40 with margins of 30 and 30 gives k = 40/60, so each
                // becomes 20. The height is handled likewise.
                const float k = P.width / (l + r);
                x1 = x0 + l * k;
                x2 = x1;
                x3 = x2 + r * k;
            } else {
                x1 = x0 + l;
                x2 = x1 + sw;
                x3 = x2 + r;
            }
            if (sh < 0.0f) {
                const float k = P.height / (b + t);
                y1 = y0 + b * k;
                y2 = y1;
                y3 = y2 + t * k;
            } else {
                y1 = y0 + b;
                y2 = y1 + sh;
                y3 = y2 + t;
            }
            xy = { Vec2(x0, y0), Vec2(x1, y1), Vec2(x2, y2), Vec2(x3, y3) };
        } else {
            // An empty picture has no stretch factor; this avoids dividing by zero.
            if (O.width <= 0.0f || O.height <= 0.0f)
                return;
            const float hScale = P.width / (O.width / f);
            const float vScale = P.height / (O.height / f);
            // The trim margins stretch with the picture. At a content scale of 1, a width of 100
            // drawn at 200 with 14 trimmed left and 6 right runs from 28 to 188.
            xy = { Vec2(lo * hScale, bo * vScale), Vec2(P.width - ro * hScale, P.height - to * vScale) };
        }
    }

    // The mesh.
    cleanupSlicedSprites();
    // Slices give 16 vertices and 54 indices (9 cells of 6), a simple stretch 4 vertices and 6
    // indices.
    const int n = static_cast<int>(xy.size());
    _sliceTriangles.vertCount = n * n;
    _sliceTriangles.indexCount = (n - 1) * (n - 1) * 6;
    _sliceTriangles.verts = new V3F_C4B_T2F[static_cast<std::size_t>(_sliceTriangles.vertCount)];
    _sliceTriangles.indices = new unsigned short[static_cast<std::size_t>(_sliceTriangles.indexCount)];

    // Taken from the image, which holds the colour and opacity after the parents' share; this is
    // why changes to either mark the mesh dirty.
    Color4B colour(_scale9Image->getDisplayedColor(), _scale9Image->getDisplayedOpacity());
    if (_scale9Image->isOpacityModifyRGB()) {
        // Premultiplies the colour: red 200 at alpha 51 becomes 200 x 0.2 = 40.
        const float a = colour.a / 255.0f;
        colour.r = static_cast<uint8_t>(colour.r * a);
        colour.g = static_cast<uint8_t>(colour.g * a);
        colour.b = static_cast<uint8_t>(colour.b * a);
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Rows run from bottom to top and columns from left to right; the index lists below
            // rely on this order.
            V3F_C4B_T2F& v = _sliceTriangles.verts[j * n + i];
            v.vertices = Vec3(xy[static_cast<std::size_t>(i)].x, xy[static_cast<std::size_t>(j)].y, 0.0f);
            v.colors = colour;
            // In a rotated frame u changes with the row and v with the column, so the two indexes
            // swap.
            const Vec2& a = uv[static_cast<std::size_t>(_spriteFrameRotated ? j : i)];
            const Vec2& b = uv[static_cast<std::size_t>(_spriteFrameRotated ? i : j)];
            v.texCoords = Tex2F(a.x, b.y);
        }
    }
    if (slice) {
        int k = 0;
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                const auto base = static_cast<unsigned short>(i + 4 * j);
                // Two triangles that share the diagonal from base to base + 5, where 4 is the step
                // to the row above. The middle cell has base 5 and gives 9, 5, 10 and 6, 10, 5.
                const unsigned short cell[6]
                    = { static_cast<unsigned short>(base + 4), base, static_cast<unsigned short>(base + 5),
                          static_cast<unsigned short>(base + 1), static_cast<unsigned short>(base + 5), base };
                for (unsigned short index : cell)
                    _sliceTriangles.indices[k++] = index;
            }
        }
    } else {
        // The same counterclockwise winding for the 2 x 2 grid, where 0 and 1 are the bottom
        // corners and 2 and 3 the top ones.
        const unsigned short quad[6] = { 0, 1, 2, 3, 2, 1 };
        std::copy(quad, quad + 6, _sliceTriangles.indices);
    }

    // Works on a copy of the image's polygon info and sets it back, so only the triangles are
    // replaced. The arrays still belong to this sprite and are deleted in cleanupSlicedSprites.
    PolygonInfo polygon = _scale9Image->getPolygonInfo();
    Triangles borrowed;
    borrowed.verts = _sliceTriangles.verts;
    borrowed.indices = _sliceTriangles.indices;
    borrowed.vertCount = _sliceTriangles.vertCount;
    borrowed.indexCount = _sliceTriangles.indexCount;
    polygon.setTriangles(borrowed);
    _scale9Image->setPolygonInfo(polygon);
}

// ---------------------------------------------------------------------------------------------
// drawing

void Scale9Sprite::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    // An invisible sprite returned above with its dirty mark intact, so the mesh is rebuilt once
    // it is shown again. The plain mode has no use for the mesh.
    if (_scale9Enabled && _sliceSpriteDirty) {
        createSlicedSprites();
        _sliceSpriteDirty = false;
    }
    // Brings _modelViewTransform up to date, so it has to come before the matrix is loaded.
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    const bool visibleByCamera = isVisitableByVisitingCamera();
    // The loop below stops at the first child that is not behind this node, which only works on a
    // sorted list.
    sortAllChildren();
    auto it = _children.begin();
    for (; it != _children.end() && *it != nullptr && (*it)->getLocalZOrder() < 0; ++it)
        (*it)->visit(renderer, _modelViewTransform, flags);
    // In plain mode the image draws itself, before or after draw depending on its own z order;
    // draw then returns at once. In sliced mode the image is not visited and draw submits the
    // mesh.
    if (!_scale9Enabled && _scale9Image != nullptr && _scale9Image->getLocalZOrder() < 0)
        _scale9Image->visit(renderer, _modelViewTransform, flags);
    if (visibleByCamera)
        draw(renderer, _modelViewTransform, flags);
    if (!_scale9Enabled && _scale9Image != nullptr && _scale9Image->getLocalZOrder() >= 0)
        _scale9Image->visit(renderer, _modelViewTransform, flags);
    // Continues where the first loop stopped, with the children at z order 0 and above.
    for (; it != _children.end(); ++it)
        (*it)->visit(renderer, _modelViewTransform, flags);

    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (_scale9Image == nullptr || !_scale9Enabled || renderer == nullptr)
        return;
    Camera* visiting = Camera::getVisitingCamera();
    // The last visibility result may be reused only for the default camera, with neither the
    // transform nor the camera's view changed. _insideBounds holds a single result, so under any
    // other camera it has to be worked out again.
    const bool sameView = visiting != nullptr && visiting == Camera::getDefaultCamera()
        && (flags & FLAGS_TRANSFORM_DIRTY) == 0 && !visiting->isViewProjectionUpdated();
    if (!sameView)
        _insideBounds = renderer->checkVisibility(transform, _contentSize);
    if (!_insideBounds)
        return;
    const PolygonInfo& polygon = _scale9Image->getPolygonInfo();
    if (polygon.triangles.vertCount == 0)
        return;
    TrianglesCommand::Triangles triangles;
    triangles.verts = polygon.triangles.verts;
    triangles.indices = polygon.triangles.indices;
    triangles.vertCount = polygon.triangles.vertCount;
    triangles.indexCount = polygon.triangles.indexCount;
    _trianglesCommand.init(_scale9Image->getGlobalZOrder(), _scale9Image->getTexture(),
        _scale9Image->getGLProgramState(), _scale9Image->getBlendFunc(), triangles, transform, flags);
    // The renderer keeps the pointer until it processes its queue, which is why the command is a
    // member and not a local.
    renderer->addCommand(&_trianglesCommand);
}

} // namespace engine::ui

// engine::AtlasNode: tile geometry, colour with premultiplied opacity, one quad command per frame.
#include "engine/scene/CCAtlasNode.h"

#include <algorithm>
#include <new>

#include "engine/director/CCDirector.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "engine/renderer/CCTextureCache.h"

namespace engine {

// Keeps a quad buffer over one tile texture and hands its first quads to the renderer, tinted by
// colour and opacity. create leads through initWithTileFile to initWithTexture, which must install
// the atlas before the blend function and tile counts are worked out, since both read the texture
// through it. _isOpacityModifyRGB ties the colour methods together: while it is set, setColor
// gives Node a colour already scaled by opacity, and _colorUnmodified keeps the one the caller
// passed.
AtlasNode* AtlasNode::create(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender) {
    auto* node = new (std::nothrow) AtlasNode();
    if (node != nullptr && node->initWithTileFile(tile, tileWidth, tileHeight, itemsToRender)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

AtlasNode::AtlasNode() = default;

AtlasNode::~AtlasNode() {
    if (_textureAtlas != nullptr) _textureAtlas->release();
}

bool AtlasNode::initWithTileFile(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* texture = cache != nullptr ? cache->addImage(tile) : nullptr;
    if (texture == nullptr) return false;
    return initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

bool AtlasNode::initWithTexture(Texture2D* texture, int tileWidth, int tileHeight, int itemsToRender) {
    _itemWidth = tileWidth;
    _itemHeight = tileHeight;
    _colorUnmodified = Color3B::WHITE;
    _isOpacityModifyRGB = true;
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

    auto* atlas = new (std::nothrow) TextureAtlas();
    if (atlas == nullptr) return false;
    if (!atlas->initWithTexture(texture, itemsToRender)) {
        atlas->release();
        return false;
    }
    // The old atlas goes only once the new one has initialised, so a failed call leaves the
    // earlier quad buffer in place.
    if (_textureAtlas != nullptr) _textureAtlas->release();
    _textureAtlas = atlas;

    updateBlendFunc();
    updateOpacityModifyRGB();
    calculateMaxItems();
    _quadsToDraw = itemsToRender;
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(
        GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, texture));
    return true;
}

// Counts whole tiles only: a texture 256 wide with tiles 30 wide gives 8.53, cut to 8 per row.
// Without a texture the former counts stay.
void AtlasNode::calculateMaxItems() {
    Texture2D* texture = getTexture();
    if (texture == nullptr) return;
    const Size s = _ignoreContentScaleFactor ? texture->getContentSizeInPixels() : texture->getContentSize();
    // A zero tile size would divide by zero: such a node has no whole tile.
    _itemsPerRow = _itemWidth > 0 ? static_cast<int>(s.width / static_cast<float>(_itemWidth)) : 0;
    _itemsPerColumn = _itemHeight > 0 ? static_cast<int>(s.height / static_cast<float>(_itemHeight)) : 0;
}

Texture2D* AtlasNode::getTexture() const { return _textureAtlas != nullptr ? _textureAtlas->getTexture() : nullptr; }

void AtlasNode::setTexture(Texture2D* texture) {
    if (_textureAtlas != nullptr) _textureAtlas->setTexture(texture);
    updateBlendFunc();
    updateOpacityModifyRGB();
}

void AtlasNode::setTextureAtlas(TextureAtlas* textureAtlas) {
    if (textureAtlas == _textureAtlas) return;
    // The node holds one reference to its atlas, which the destructor drops. The blend function
    // and tile counts are not touched by this swap.
    if (textureAtlas != nullptr) textureAtlas->retain();
    if (_textureAtlas != nullptr) _textureAtlas->release();
    _textureAtlas = textureAtlas;
}

void AtlasNode::updateBlendFunc() {
    Texture2D* texture = getTexture();
    if (texture != nullptr && texture->hasPremultipliedAlpha()) {
        _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
        setOpacityModifyRGB(true);
    } else {
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        setOpacityModifyRGB(false);
    }
}

void AtlasNode::updateOpacityModifyRGB() {
    Texture2D* texture = getTexture();
    _isOpacityModifyRGB = texture != nullptr && texture->hasPremultipliedAlpha();
}

const Color3B& AtlasNode::getColor() const { return _isOpacityModifyRGB ? _colorUnmodified : Node::getColor(); }

void AtlasNode::setColor(const Color3B& color) {
    _colorUnmodified = color;
    Color3B tmp = color;
    if (_isOpacityModifyRGB) {
        // Integer arithmetic that rounds down: 200 at opacity 128 gives 25600 / 255 = 100.
        tmp.r = static_cast<uint8_t>(tmp.r * _displayedOpacity / 255);
        tmp.g = static_cast<uint8_t>(tmp.g * _displayedOpacity / 255);
        tmp.b = static_cast<uint8_t>(tmp.b * _displayedOpacity / 255);
    }
    Node::setColor(tmp);
}

void AtlasNode::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    // Scaling restarts from the unmodified colour, so repeated opacity changes do not pile up
    // rounding loss.
    if (_isOpacityModifyRGB) setColor(_colorUnmodified);
}

void AtlasNode::setOpacityModifyRGB(bool value) {
    // Read before the flag changes, because the flag decides which of the two colours getColor
    // returns; setColor then applies that colour under the new rule.
    const Color3B oldColor = getColor();
    _isOpacityModifyRGB = value;
    setColor(oldColor);
}

void AtlasNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (renderer == nullptr || _textureAtlas == nullptr) return;
    // Never more quads than the buffer holds, whatever a subclass asked for.
    const int64_t count = std::min<int64_t>(std::max<int64_t>(_quadsToDraw, 0), _textureAtlas->getCapacity());
    // The renderer receives the address of this command. As a member it stays valid after draw
    // returns, and drawing the node again refills the same command.
    _quadCommand.init(_globalZOrder, _textureAtlas->getTexture(), getGLProgramState(), _blendFunc,
                      _textureAtlas->getQuads(), count, transform, flags);
    renderer->addCommand(&_quadCommand);
}

}  // namespace engine

// LabelAtlas: one quad per byte from a grid of equal cells.
#include "engine/text/CCLabelAtlas.h"

#include "engine/director/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCStringUtils.h"
#include "engine/core/CCValue.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "engine/renderer/CCTextureCache.h"

namespace engine {

// Builds a row of quads from a byte string, each byte picking one cell of a texture grid. The
// create calls run an initWithString form, and the image forms end in the texture form, which sets
// up the atlas node, stores the first character and calls setString. From then on setString is the
// path for new text: it makes room in the atlas, stores the string and has updateAtlasValues
// rewrite the quads. Positions are in points, while texture coordinates are worked out in pixels.
// updateColor recolours the quads already written, so it relies on the string and the quad buffer
// matching.
LabelAtlas* LabelAtlas::create()
{
    auto* label = new LabelAtlas();
    label->autorelease();
    return label;
}

// Returns an autoreleased label, or nullptr when the texture or the atlas node cannot be set up. A
// failed label was never autoreleased, so it is deleted directly.
LabelAtlas* LabelAtlas::create(const std::string& string, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap)
{
    auto* label = new LabelAtlas();
    if (label->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

LabelAtlas* LabelAtlas::create(const std::string& string, const std::string& fntFile)
{
    auto* label = new LabelAtlas();
    if (label->initWithString(string, fntFile)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool LabelAtlas::initWithString(const std::string& string, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startCharMap)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(charMapFile);
    return initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool LabelAtlas::initWithString(const std::string& string, Texture2D* texture, int itemWidth, int itemHeight,
                                int startCharMap)
{
    // A missing image would leave an atlas node without texture to measure its cells by.
    if (texture == nullptr) {
        log("LabelAtlas: no texture for \"%s\"", string.c_str());
        return false;
    }
    // Must come before setString, which needs the atlas and the cell size. The string length
    // serves as the first quad capacity.
    if (!AtlasNode::initWithTexture(texture, itemWidth, itemHeight, static_cast<int>(string.size()))) return false;
    // Keeps the low 8 bits only, so 304 is stored as 48.
    _mapStartChar = static_cast<unsigned char>(startCharMap);
    setString(string);
    return true;
}

bool LabelAtlas::initWithString(const std::string& string, const std::string& fntFile)
{
    // The image name in the property list is relative to the list's own directory:
    // "fonts/digits.plist" gives the prefix "fonts/".
    const std::string pathStr = FileUtils::getInstance()->fullPathForFilename(fntFile);
    const std::size_t slash = pathStr.rfind('/');
    const std::string relPathStr = (slash == std::string::npos ? pathStr : pathStr.substr(0, slash)) + "/";

    ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(pathStr);
    const std::string textureFilename = relPathStr + dict["textureFilename"].asString();
    const float scale = Director::getInstance()->getContentScaleFactor();
    // The list gives cell sizes in pixels and the node wants points. The cast drops fractions: 33
    // pixels at scale 2 become 16 points.
    const auto width = static_cast<int>(dict["itemWidth"].asInt() / scale);
    const auto height = static_cast<int>(dict["itemHeight"].asInt() / scale);
    const int startChar = dict["firstChar"].asInt();
    // NOTE: this form reports success even when the image is missing; the label then shows nothing.
    (void)initWithString(string, textureFilename, width, height, startChar);
    return true;
}

void LabelAtlas::updateAtlasValues()
{
    // With no whole cell in a row, the modulo and division below would divide by zero.
    if (_itemsPerRow == 0) return;
    const auto n = static_cast<int64_t>(_string.size());
    Texture2D* texture = _textureAtlas->getTexture();
    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());
    // Brings the cell size in points back to texture pixels, unless the node ignores the content
    // scale.
    const float scale = _ignoreContentScaleFactor ? 1.0f : Director::getInstance()->getContentScaleFactor();
    const float itemWidthInPixels = static_cast<float>(_itemWidth) * scale;
    const float itemHeightInPixels = static_cast<float>(_itemHeight) * scale;
    const Color4B color(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);

    V3F_C4B_T2F_Quad* quads = _textureAtlas->getQuads();
    for (int64_t i = 0; i < n; ++i) {
        // Bytes below the first character wrap around as 8-bit values.
        const auto a = static_cast<unsigned char>(static_cast<unsigned char>(_string[static_cast<std::size_t>(i)]) -
                                                  _mapStartChar);
        // Cells are numbered row by row. With 4 per row and first character '0' (48), '7' (55) is
        // cell 7: column 3, row 1.
        const float column = static_cast<float>(a % _itemsPerRow);
        const float row = static_cast<float>(a / _itemsPerRow);
        // Texture coordinates are fractions of the texture size: column 3 of 16-pixel cells in a
        // 64-pixel texture runs from 0.75 to 1.0.
        const float left = column * itemWidthInPixels / textureWide;
        const float right = left + itemWidthInPixels / textureWide;
        const float top = row * itemHeightInPixels / textureHigh;
        const float bottom = top + itemHeightInPixels / textureHigh;

        V3F_C4B_T2F_Quad& quad = quads[i];
        quad.tl.texCoords = Tex2F(left, top);
        quad.tr.texCoords = Tex2F(right, top);
        quad.bl.texCoords = Tex2F(left, bottom);
        quad.br.texCoords = Tex2F(right, bottom);

        const float x0 = static_cast<float>(i * _itemWidth);
        const float x1 = static_cast<float>((i + 1) * _itemWidth);
        const float h = static_cast<float>(_itemHeight);
        quad.bl.vertices = Vec3(x0, 0, 0);
        quad.br.vertices = Vec3(x1, 0, 0);
        quad.tl.vertices = Vec3(x0, h, 0);
        quad.tr.vertices = Vec3(x1, h, 0);
        quad.tl.colors = quad.tr.colors = quad.bl.colors = quad.br.colors = color;
    }
    if (n > 0) {
        // The quads were written straight into the atlas buffer, so the atlas has to be told that
        // they changed.
        _textureAtlas->setDirty(true);
        const int64_t totalQuads = _textureAtlas->getTotalQuads();
        // The quad count is only raised here, never lowered. After a shorter string it stays high,
        // and _quadsToDraw carries the real length.
        if (n > totalQuads) _textureAtlas->increaseTotalQuadsWith(n - totalQuads);
    }
}

// Room is made before anything is stored: if the atlas cannot grow, the old string, size and quads
// stay as they were. The string must be set before updateAtlasValues, which reads it and writes
// one quad per byte.
void LabelAtlas::setString(const std::string& label)
{
    const auto len = static_cast<int64_t>(label.size());
    if (_textureAtlas != nullptr && len > _textureAtlas->getTotalQuads()) {
        if (!_textureAtlas->resizeCapacity(len)) return;
    }
    _string = label;
    updateAtlasValues();
    setContentSize(Size(static_cast<float>(len * _itemWidth), static_cast<float>(_itemHeight)));
    _quadsToDraw = len;
}

void LabelAtlas::updateColor()
{
    if (_textureAtlas == nullptr) return;
    Color4B color4(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    // Premultiplied colours carry the opacity in each channel: red 200 at opacity 128 becomes 200
    // * 128 / 255 = 100.
    if (_isOpacityModifyRGB) {
        color4.r = static_cast<uint8_t>(color4.r * _displayedOpacity / 255);
        color4.g = static_cast<uint8_t>(color4.g * _displayedOpacity / 255);
        color4.b = static_cast<uint8_t>(color4.b * _displayedOpacity / 255);
    }
    V3F_C4B_T2F_Quad* quads = _textureAtlas->getQuads();
    const auto length = static_cast<int64_t>(_string.size());
    for (int64_t index = 0; index < length; ++index) {
        quads[index].bl.colors = color4;
        quads[index].br.colors = color4;
        quads[index].tl.colors = color4;
        quads[index].tr.colors = color4;
        _textureAtlas->updateQuad(&quads[index], index);
    }
}

std::string LabelAtlas::getDescription() const
{
    return formatString("<LabelAtlas | Tag = %d, Label = '%s'>", _tag, _string.c_str());
}

}  // namespace engine

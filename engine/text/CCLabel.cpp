// Label and LabelLetter: creation, font set-up, text and colour, effects, the content update and
// the drawing passes. The layout rules live in CCLabelLayout.cpp.
#include "engine/text/CCLabel.h"

#include <cfloat>
#include <cmath>

#include "engine/director/CCDirector.h"
#include "engine/core/CCEvent.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCStringUtils.h"
#include "engine/scene/CCCamera.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "engine/scene/CCDrawNode.h"
#include "engine/scene/CCSpriteBatchNode.h"
#include "engine/text/CCFontAtlas.h"
#include "engine/text/CCFontAtlasCache.h"
#include "engine/text/CCFontFNT.h"

namespace engine {

namespace {

Director* director()
{
    return Director::getInstance();
}

Color4F toColor4F(const Color4B& c)
{
    return Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

}  // namespace

// ----------------------------------------------------------------------------------------------
// LabelLetter

LabelLetter* LabelLetter::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    auto* letter = new LabelLetter();
    if (letter->initWithTexture(texture, rect, rotated)) {
        // The qualified call matters: the override in this class would clear _letterVisible and
        // turn the glyph transparent. Hiding the sprite itself keeps it from drawing on its own,
        // because the label draws the letter's quad together with the rest of its batch.
        letter->Sprite::setVisible(false);
        letter->autorelease();
        return letter;
    }
    delete letter;
    return nullptr;
}

// Makes a letter without a texture. getLetter uses it for glyphs with no area, such as a space, so
// that the caller still receives a node for that index.
LabelLetter* LabelLetter::create()
{
    auto* letter = new LabelLetter();
    if (letter->init()) {
        letter->Sprite::setVisible(false);
        letter->autorelease();
        return letter;
    }
    delete letter;
    return nullptr;
}

// Recomputes the letter's four corners in the label's space and stores them in the quad it shares
// with the label's batch. The drawing passes call this for each handed-out letter before drawing,
// which is how a moved, scaled or rotated letter reaches the screen.
void LabelLetter::updateTransform()
{
    if (isDirty()) {
        _transformToBatch = getNodeToParentTransform();
        const Size& size = _rect.size;
        float x1 = _offsetPosition.x;
        float y1 = _offsetPosition.y;
        float x2 = x1 + size.width;
        float y2 = y1 + size.height;
        // Swapping the edges mirrors the glyph, since the texture coordinates stay with their
        // corners: for x1 = 0 and x2 = 8, the bottom-left vertex moves to x = 8 and the
        // bottom-right one to x = 0.
        if (_flippedX) std::swap(x1, x2);
        if (_flippedY) std::swap(y1, y2);
        const Mat4& m = _transformToBatch;
        // Applies the 2D part of the matrix by hand: m[12] and m[13] are the translation, the
        // other four entries rotation, scale and skew. With no rotation, a translation of (100,
        // 50) and an 8 x 12 rect at offset 0, the bottom-left corner is (100, 50) and the
        // top-right one (108, 62).
        auto corner = [&](float x, float y) {
            return Vec3(m.m[12] + y * m.m[4] + x * m.m[0], m.m[13] + y * m.m[5] + x * m.m[1], _positionZ);
        };
        _quad.bl.vertices = corner(x1, y1);
        _quad.br.vertices = corner(x2, y1);
        _quad.tl.vertices = corner(x1, y2);
        _quad.tr.vertices = corner(x2, y2);
        // The atlas is null after clearBatchNodes has detached the letter. The corners are then
        // still computed, but not written to a buffer.
        if (_textureAtlas != nullptr) _textureAtlas->updateQuad(&_quad, _atlasIndex);
        _recursiveDirty = false;
        setDirty(false);
    }
    Node::updateTransform();
}

// Records the wish and recolours the quad instead of touching the sprite's own flag, which stays
// false from creation on.
void LabelLetter::setVisible(bool visible)
{
    _letterVisible = visible;
    updateColor();
}

// Builds one vertex colour from the displayed colour and opacity and writes it to all four corners
// of the shared quad. A letter without an atlas, such as one made for a space, has no quad to
// write to.
void LabelLetter::updateColor()
{
    if (_textureAtlas == nullptr) return;
    Color4B color(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    // A hidden letter keeps its node visible and only turns transparent.
    if (!_letterVisible) color.a = 0;
    // With premultiplied colour the channels must shrink with alpha: red 200 at alpha 128 becomes
    // 200 * 128 / 255 = 100 after truncation. This has to follow the visibility test above, so
    // that a hidden letter ends with all four channels at 0 and adds no light when blended.
    if (_opacityModifyRGB) {
        color.r = static_cast<uint8_t>(color.r * color.a / 255.0f);
        color.g = static_cast<uint8_t>(color.g * color.a / 255.0f);
        color.b = static_cast<uint8_t>(color.b * color.a / 255.0f);
    }
    _quad.bl.colors = color;
    _quad.br.colors = color;
    _quad.tl.colors = color;
    _quad.tr.colors = color;
    _textureAtlas->updateQuad(&_quad, _atlasIndex);
}

// ----------------------------------------------------------------------------------------------
// creation

Label* Label::create()
{
    auto* label = new Label();
    label->autorelease();
    return label;
}

// Chooses the renderer by looking for a file: a name that exists as a file is loaded as a TTF
// font, and any other name is passed on as the name of a system font.
Label* Label::create(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (FileUtils::getInstance()->isFileExist(font))
        return createWithTTF(text, font, fontSize, dimensions, hAlignment, vAlignment);
    return createWithSystemFont(text, font, fontSize, dimensions, hAlignment, vAlignment);
}

// The setters only mark the label dirty. The text is rendered later, by the first visit or size
// query that calls updateContent, so the order of the setters costs no repeated rendering.
Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new Label(hAlignment, vAlignment);
    label->setSystemFontName(font);
    label->setSystemFontSize(fontSize);
    label->setDimensions(dimensions.width, dimensions.height);
    label->setString(text);
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new Label(hAlignment, vAlignment);
    if (label->initWithTTF(text, fontFilePath, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithTTF(const TTFConfig& ttfConfig, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth)
{
    auto* label = new Label(hAlignment);
    if (label->initWithTTF(ttfConfig, text, hAlignment, maxLineWidth)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

// A font size of 0 asks setBMFontFilePath to take the size from the font file. If the font cannot
// be loaded, the half-built label is deleted and the caller gets null.
Label* Label::createWithBMFont(const std::string& bmfontPath, const std::string& text, TextHAlignment hAlignment,
                               int maxLineWidth, const Vec2& imageOffset)
{
    auto* label = new Label(hAlignment);
    if (label->setBMFontFilePath(bmfontPath, imageOffset, 0)) {
        label->setMaxLineWidth(static_cast<float>(maxLineWidth));
        label->setString(text);
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)
{
    auto* label = new Label();
    if (label->setCharMap(charMapFile, itemWidth, itemHeight, startCharMap)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    auto* label = new Label();
    if (label->setCharMap(texture, itemWidth, itemHeight, startCharMap)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithCharMap(const std::string& plistFile)
{
    auto* label = new Label();
    if (label->setCharMap(plistFile)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

// The alignments are unused here because the constructor has already stored them. A missing file
// is the one case that returns false and makes createWithTTF return null.
bool Label::initWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                        const Size& dimensions, TextHAlignment /*hAlignment*/, TextVAlignment /*vAlignment*/)
{
    if (!FileUtils::getInstance()->isFileExist(fontFilePath)) return false;
    TTFConfig config(fontFilePath, fontSize, GlyphCollection::DYNAMIC);
    // NOTE: an existing file that cannot be used still counts as success: the label stays empty.
    if (setTTFConfig(config)) {
        setDimensions(dimensions.width, dimensions.height);
        setString(text);
    }
    return true;
}

// Stricter than the overload above: a config for which no atlas can be obtained also fails.
// setTTFConfig must come before the text and the width, since its failure path calls reset, which
// would wipe both.
bool Label::initWithTTF(const TTFConfig& ttfConfig, const std::string& text, TextHAlignment /*hAlignment*/,
                        int maxLineWidth)
{
    if (!FileUtils::getInstance()->isFileExist(ttfConfig.fontFilePath) || !setTTFConfig(ttfConfig)) return false;
    setMaxLineWidth(static_cast<float>(maxLineWidth));
    setString(text);
    return true;
}

Label::Label(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Node::init();
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // reset sets the alignments to LEFT and TOP, so the constructor arguments must be stored after
    // it.
    reset();
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;

    EventDispatcher* dispatcher = _eventDispatcher;
    if (dispatcher == nullptr) return;
    // Both listeners capture this, so the destructor has to remove them before the label is gone.
    // They react only while the label is of type TTF and the event names the atlas it holds;
    // events for other atlases pass by.
    _purgeTextureListener = EventListenerCustom::create(FontAtlas::CMD_PURGE_FONTATLAS, [this](EventCustom* event) {
        if (_fontAtlas == nullptr || _currentLabelType != LabelType::TTF || event->getUserData() != _fontAtlas) return;
        for (auto& item : _letters) item.second->setTexture(nullptr);
        clearBatchNodes();
        // The reference is given back but the pointer stays, because the reset listener below
        // compares the event's atlas with it.
        FontAtlasCache::releaseFontAtlas(_fontAtlas);
    });
    dispatcher->addListenerWithFixedPriority(_purgeTextureListener, 1);
    _resetTextureListener = EventListenerCustom::create(FontAtlas::CMD_RESET_FONTATLAS, [this](EventCustom* event) {
        if (_fontAtlas == nullptr || _currentLabelType != LabelType::TTF || event->getUserData() != _fontAtlas) return;
        // Cleared by hand so that setFontAtlas sees no old atlas and does not release it a second
        // time. setTTFConfig then fetches an atlas again from the stored config, and the loop goes
        // through the letters already handed out.
        _fontAtlas = nullptr;
        (void)setTTFConfig(_fontConfig);
        for (auto& item : _letters) getLetter(item.first);
    });
    dispatcher->addListenerWithFixedPriority(_resetTextureListener, 2);
}

// Tears down from user to owner: children first, since letters write into the batch nodes' quads,
// then the batch nodes, then the atlas whose textures they draw. The text and shadow sprites are
// not children; the label holds its own reference to each and must release it here.
Label::~Label()
{
    if (_fontAtlas != nullptr) {
        Node::removeAllChildrenWithCleanup(true);
        _batchNodes.clear();
        FontAtlasCache::releaseFontAtlas(_fontAtlas);
    }
    // The stamp outlives a switch to the system font, which drops the atlas.
    if (_reusedLetter != nullptr) _reusedLetter->release();
    if (_eventDispatcher != nullptr) {
        if (_purgeTextureListener != nullptr) _eventDispatcher->removeEventListener(_purgeTextureListener);
        if (_resetTextureListener != nullptr) _eventDispatcher->removeEventListener(_resetTextureListener);
    }
    if (_textSprite != nullptr) _textSprite->release();
    if (_shadowNode != nullptr) _shadowNode->release();
}

void Label::clearBatchNodes()
{
    // The batch nodes own the quad buffers that handed-out letters write into: detach the letters
    // first, so that a colour or transform change before the next layout writes nowhere.
    for (auto& item : _letters) item.second->setTextureAtlas(nullptr);
    _batchNodes.clear();
}

// Returns the label to an empty system-font label with default settings. The constructor uses it
// for the initial state, and the font setters call it when no atlas can be obtained, so a failed
// font change also loses the text, the box size, the effects and every child, including children
// added by a caller.
void Label::reset()
{
    if (_textSprite != nullptr) {
        _textSprite->release();
        _textSprite = nullptr;
    }
    if (_shadowNode != nullptr) {
        _shadowNode->release();
        _shadowNode = nullptr;
    }
    if (_reusedLetter != nullptr) {
        _reusedLetter->release();
        _reusedLetter = nullptr;
    }
    // Removes letters and underline along with all other children. _letters and _underlineNode
    // must be cleared with them, or later code would reach nodes the label no longer holds. The
    // atlas goes last, after the batch nodes that use it.
    Node::removeAllChildrenWithCleanup(true);
    _letters.clear();
    _batchNodes.clear();
    _underlineNode = nullptr;
    if (_fontAtlas != nullptr) {
        FontAtlasCache::releaseFontAtlas(_fontAtlas);
        _fontAtlas = nullptr;
    }

    _currentLabelType = LabelType::STRING_TEXTURE;
    _currLabelEffect = LabelEffect::NORMAL;
    _contentDirty = false;
    _utf8Text.clear();
    _utf16Text.clear();
    _numberOfLines = 0;
    _fontConfig = TTFConfig("", 12, GlyphCollection::DYNAMIC);
    _outlineSize = 0.0f;
    _bmFontPath.clear();
    _bmFontImageOffset = Vec2::ZERO;
    _systemFont = "Helvetica";
    _systemFontSize = 12;
    _systemFontDirty = false;
    _horizontalKernings.reset();
    _lengthOfString = 0;
    _lineHeight = 0.0f;
    _lineSpacing = 0.0f;
    _additionalKerning = 0.0f;
    _lineBreakWithoutSpaces = false;
    _maxLineWidth = 0.0f;
    _labelDimensions = Size::ZERO;
    _labelWidth = 0.0f;
    _labelHeight = 0.0f;
    _hAlignment = TextHAlignment::LEFT;
    _vAlignment = TextVAlignment::TOP;
    _effectColorF = Color4F::BLACK;
    _textColor = Color4B::WHITE;
    _textColorF = Color4F::WHITE;
    setColor(Color3B::WHITE);
    _shadowDirty = false;
    _shadowEnabled = false;
    _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    _blendFuncDirty = false;
    _insideBounds = true;
    _isOpacityModifyRGB = false;
    _enableWrap = true;
    _bmFontSize = -1;
    _bmfontScale = 1.0f;
    _overflow = Overflow::NONE;
    _originalFontSize = 0.0f;
    _boldEnabled = false;
    _strikethroughEnabled = false;
    setRotationSkewX(0);
}

// ----------------------------------------------------------------------------------------------
// font set-up

bool Label::setTTFConfig(const TTFConfig& ttfConfig)
{
    _originalFontSize = ttfConfig.fontSize;
    return setTTFConfigInternal(ttfConfig);
}

// Exchanges the atlas, then derives effect, shader and style from the config. It resets the
// current effect to OUTLINE or NORMAL, so a glow must be enabled again afterwards. Style flags
// only switch things on: a config with bold false leaves bold from an earlier call in place.
bool Label::setTTFConfigInternal(const TTFConfig& ttfConfig)
{
    FontAtlas* newAtlas = FontAtlasCache::getFontAtlasTTF(ttfConfig);
    if (newAtlas == nullptr) {
        reset();
        return false;
    }
    // Set before setFontAtlas, which picks a shader itself for any type but TTF. For TTF that
    // choice has to wait until the effect is known, further down.
    _currentLabelType = LabelType::TTF;
    setFontAtlas(newAtlas, ttfConfig.distanceFieldEnabled, true);
    _fontConfig = ttfConfig;
    // Outline and distance field exclude each other, and the outline wins. Clearing the flag in
    // the stored config as well lets enableGlow notice that it needs a new atlas.
    if (_fontConfig.outlineSize > 0) {
        _fontConfig.distanceFieldEnabled = false;
        _useDistanceField = false;
        _useA8Shader = false;
        _currLabelEffect = LabelEffect::OUTLINE;
    } else {
        _currLabelEffect = LabelEffect::NORMAL;
    }
    // Must follow the choice of effect above, because the shader is picked from _currLabelEffect
    // and the two flags.
    updateShaderProgram();
    // Repeating these calls on each new config is harmless: bold, underline and strikethrough
    // return early when already on, so the extra kerning for bold is not added twice, and italics
    // just sets the same skew again.
    if (_fontConfig.italics) enableItalics();
    if (_fontConfig.bold) enableBold();
    if (_fontConfig.underline) enableUnderline();
    if (_fontConfig.strikethrough) enableStrikethrough();
    return true;
}

// Takes over the reference that the cache gave the caller; each atlas received here is matched by
// one releaseFontAtlas, either when it is replaced or when the label is reset, switched or
// destroyed.
void Label::setFontAtlas(FontAtlas* atlas, bool distanceFieldEnabled, bool useA8Shader)
{
    // A new atlas cancels a pending switch to a system font. Otherwise the next updateContent
    // would release the atlas that has just been set.
    if (atlas != nullptr) _systemFontDirty = false;
    if (atlas == _fontAtlas) {
        // The cache handed out one more reference for the atlas we already hold.
        if (atlas != nullptr) FontAtlasCache::releaseFontAtlas(atlas);
        return;
    }
    if (_fontAtlas != nullptr) {
        clearBatchNodes();
        FontAtlasCache::releaseFontAtlas(_fontAtlas);
        _fontAtlas = nullptr;
    }
    _fontAtlas = atlas;
    // The stamp is created once and kept across atlas changes. Sprite::create returns an
    // autoreleased object, so the label retains it and releases it in reset or in the destructor.
    if (_reusedLetter == nullptr) {
        _reusedLetter = Sprite::create();
        _reusedLetter->setOpacityModifyRGB(_isOpacityModifyRGB);
        _reusedLetter->retain();
        _reusedLetter->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    }
    // Replaces a value given earlier to setLineHeight, so a custom line height must be set again
    // after the font changes.
    if (_fontAtlas != nullptr) _lineHeight = _fontAtlas->getLineHeight();
    _contentDirty = true;
    _useDistanceField = distanceFieldEnabled;
    _useA8Shader = useA8Shader;
    if (_currentLabelType != LabelType::TTF) {
        _currLabelEffect = LabelEffect::NORMAL;
        updateShaderProgram();
    }
}

// Loads a bitmap font and settles its display size. A fontSize of 0 takes the size from the font
// file, a positive one is used as given, and a negative one leaves the current size unchanged.
bool Label::setBMFontFilePath(const std::string& bmfontFilePath, const Vec2& imageOffset, float fontSize)
{
    FontAtlas* newAtlas = FontAtlasCache::getFontAtlasFNT(bmfontFilePath, imageOffset);
    if (newAtlas == nullptr) {
        reset();
        return false;
    }
    auto* bmFont = dynamic_cast<FontFNT*>(newAtlas->getFont());
    if (std::fabs(fontSize) < FLT_EPSILON) {
        // File sizes are in pixels and label sizes in points: a font made at 32 pixels gives a
        // size of 16 at a content scale factor of 2.
        if (bmFont != nullptr)
            _bmFontSize = static_cast<float>(bmFont->getFileFontSize()) / director()->getContentScaleFactor();
    } else if (fontSize > 0) {
        _bmFontSize = fontSize;
    }
    _bmFontPath = bmfontFilePath;
    _bmFontImageOffset = imageOffset;
    _currentLabelType = LabelType::BMFONT;
    setFontAtlas(newAtlas);
    return true;
}

void Label::setBMFontSizeInternal(float fontSize)
{
    if (_currentLabelType == LabelType::BMFONT) {
        // The image offset stays: without it the letters would be cut from the wrong place.
        if (!setBMFontFilePath(_bmFontPath, _bmFontImageOffset, fontSize)) return;
        // Needed because the reload normally yields the atlas already held, and setFontAtlas then
        // returns before it marks the content dirty. Without this line the new size would not lead
        // to a new layout.
        _contentDirty = true;
    }
}

// Also stores the size as the original one, which setBMFontSizeInternal leaves alone. The size
// itself changes only if the label currently uses a bitmap font.
void Label::setBMFontSize(float fontSize)
{
    setBMFontSizeInternal(fontSize);
    _originalFontSize = fontSize;
}

bool Label::setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)
{
    FontAtlas* newAtlas = FontAtlasCache::getFontAtlasCharMap(charMapFile, itemWidth, itemHeight, startCharMap);
    if (newAtlas == nullptr) {
        reset();
        return false;
    }
    _currentLabelType = LabelType::CHARMAP;
    setFontAtlas(newAtlas);
    return true;
}

bool Label::setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    FontAtlas* newAtlas = FontAtlasCache::getFontAtlasCharMap(texture, itemWidth, itemHeight, startCharMap);
    if (newAtlas == nullptr) {
        reset();
        return false;
    }
    _currentLabelType = LabelType::CHARMAP;
    setFontAtlas(newAtlas);
    return true;
}

bool Label::setCharMap(const std::string& plistFile)
{
    FontAtlas* newAtlas = FontAtlasCache::getFontAtlasCharMap(plistFile);
    if (newAtlas == nullptr) {
        reset();
        return false;
    }
    _currentLabelType = LabelType::CHARMAP;
    setFontAtlas(newAtlas);
    return true;
}

// Switches the type at once but leaves the old atlas in place; updateContent releases it when it
// finds _systemFontDirty set. Until then the type and the atlas disagree, which is why getLetter
// and getContentSize test the flag first.
void Label::setSystemFontName(const std::string& font)
{
    if (font == _systemFont) return;
    _systemFont = font;
    _currentLabelType = LabelType::STRING_TEXTURE;
    _systemFontDirty = true;
}

void Label::setSystemFontSize(float fontSize)
{
    if (_systemFontSize == fontSize) return;
    _systemFontSize = fontSize;
    _originalFontSize = fontSize;
    _currentLabelType = LabelType::STRING_TEXTURE;
    _systemFontDirty = true;
}

void Label::setFontDefinition(const FontDefinition& textDefinition)
{
    _systemFont = textDefinition._fontName;
    _systemFontSize = static_cast<float>(textDefinition._fontSize);
    _hAlignment = textDefinition._alignment;
    _vAlignment = textDefinition._vertAlignment;
    setDimensions(textDefinition._dimensions.width, textDefinition._dimensions.height);
    setTextColor(Color4B(textDefinition._fontFillColor, textDefinition._fontAlpha));
    if (textDefinition._stroke._strokeEnabled && textDefinition._stroke._strokeSize > 0) {
        // The stroke size is cut to whole units, so 2.7 becomes 2, and 0.5 passes the test above
        // but reaches enableOutline as 0.
        enableOutline(Color4B(textDefinition._stroke._strokeColor, textDefinition._stroke._strokeAlpha),
                      static_cast<int>(textDefinition._stroke._strokeSize));
    }
    if (textDefinition._shadow._shadowEnabled) {
        // The definition carries an opacity but no shadow colour, so the shadow is black. An
        // opacity of 0.5 gives an alpha of 127, as 127.5 is truncated.
        enableShadow(Color4B(0, 0, 0, static_cast<uint8_t>(255 * textDefinition._shadow._shadowOpacity)),
                     textDefinition._shadow._shadowOffset, static_cast<int>(textDefinition._shadow._shadowBlur));
    }
}

// Collects the label's state in the form the system text renderer takes. updateContent and
// enableShadow build it anew whenever they need it, so no copy has to be kept in step with the
// setters.
FontDefinition Label::getFontDefinition() const
{
    FontDefinition systemFontDef;
    systemFontDef._fontName = _systemFont;
    systemFontDef._fontSize = static_cast<int>(_systemFontSize);
    systemFontDef._alignment = _hAlignment;
    systemFontDef._vertAlignment = _vAlignment;
    systemFontDef._dimensions.width = _labelWidth;
    systemFontDef._dimensions.height = _labelHeight;
    systemFontDef._fontFillColor.r = _textColor.r;
    systemFontDef._fontFillColor.g = _textColor.g;
    systemFontDef._fontFillColor.b = _textColor.b;
    systemFontDef._fontAlpha = _textColor.a;
    // Stays off because the shadow is a sprite of its own, made by
    // createShadowSpriteForSystemFont. Drawing it into the text texture as well would show it
    // twice.
    systemFontDef._shadow._shadowEnabled = false;
    systemFontDef._enableWrap = _enableWrap;
    systemFontDef._overflow = static_cast<int>(_overflow);
    if (_currLabelEffect == LabelEffect::OUTLINE && _outlineSize > 0) {
        systemFontDef._stroke._strokeEnabled = true;
        systemFontDef._stroke._strokeSize = _outlineSize;
        systemFontDef._stroke._strokeColor.r = static_cast<uint8_t>(_effectColorF.r * 255);
        systemFontDef._stroke._strokeColor.g = static_cast<uint8_t>(_effectColorF.g * 255);
        systemFontDef._stroke._strokeColor.b = static_cast<uint8_t>(_effectColorF.b * 255);
        systemFontDef._stroke._strokeAlpha = static_cast<uint8_t>(_effectColorF.a * 255);
    } else {
        systemFontDef._stroke._strokeEnabled = false;
    }
    return systemFontDef;
}

// ----------------------------------------------------------------------------------------------
// text and box

void Label::setString(const std::string& text)
{
    if (text == _utf8Text) return;
    _utf8Text = text;
    _contentDirty = true;
    std::u16string utf16;
    if (StringUtils::utf8ToUtf16(_utf8Text, utf16)) _utf16Text = utf16;
}

int Label::getStringLength()
{
    _lengthOfString = static_cast<int>(_utf16Text.length());
    return _lengthOfString;
}

// Brings the layout up to date first, because the count is a result of it for atlas fonts. System
// text is rendered as one image, so its lines are counted from the string instead.
int Label::getStringNumLines()
{
    if (_contentDirty) updateContent();
    if (_currentLabelType == LabelType::STRING_TEXTURE) {
        // One line more than the line feeds before the last code unit.
        int lines = 1;
        // Written as i + 1 < size because size() - 1 would wrap around for an empty text. An empty
        // text gives 1, and "a\nb\n" gives 2, since the last line feed is not looked at.
        for (std::size_t i = 0; i + 1 < _utf16Text.size(); ++i)
            if (_utf16Text[i] == u'\n') ++lines;
        _numberOfLines = lines;
    }
    return _numberOfLines;
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (hAlignment != _hAlignment || vAlignment != _vAlignment) {
        _hAlignment = hAlignment;
        _vAlignment = vAlignment;
        _contentDirty = true;
    }
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    if (breakWithoutSpace != _lineBreakWithoutSpaces) {
        _lineBreakWithoutSpaces = breakWithoutSpace;
        _contentDirty = true;
    }
}

void Label::setLineHeight(float height)
{
    if (_currentLabelType == LabelType::STRING_TEXTURE) return;
    if (_lineHeight != height) {
        _lineHeight = height;
        _contentDirty = true;
    }
}

// The setter stores the unscaled height, while this returns it scaled: at a _bmfontScale of 0.5,
// setLineHeight(40) reads back as 20. System-font labels ignore the setter and report 0.
float Label::getLineHeight() const
{
    if (_currentLabelType == LabelType::STRING_TEXTURE) return 0.0f;
    return _lineHeight * _bmfontScale;
}

void Label::setLineSpacing(float height)
{
    if (_lineSpacing != height) {
        _lineSpacing = height;
        _contentDirty = true;
    }
}

void Label::setAdditionalKerning(float space)
{
    if (_currentLabelType == LabelType::STRING_TEXTURE) return;
    if (_additionalKerning != space) {
        _additionalKerning = space;
        _contentDirty = true;
    }
}

// The colour of system text is part of its rendered texture, so a change means rendering again. A
// TTF label hands _textColorF to the shader on each draw and needs no new layout.
void Label::setTextColor(const Color4B& color)
{
    if (_currentLabelType == LabelType::STRING_TEXTURE && _textColor != color) _contentDirty = true;
    _textColor = color;
    _textColorF = toColor4F(color);
}

// ----------------------------------------------------------------------------------------------
// effects

void Label::updateShaderProgram()
{
    Texture2D* firstPage = _fontAtlas != nullptr ? _fontAtlas->getTexture(0) : nullptr;
    GLProgramState* state = nullptr;
    switch (_currLabelEffect) {
    // The order of the tests matters: a distance field must be decoded by its own shader even
    // though a TTF label also sets _useA8Shader. The last two choices match draw: with a shadow
    // the label sets the matrices itself and needs the shader that applies them, without one it
    // submits a quad command.
    case LabelEffect::NORMAL:
        if (_useDistanceField)
            state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_NORMAL);
        else if (_useA8Shader)
            state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_LABEL_NORMAL);
        else if (_shadowEnabled)
            state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR,
                                                                 firstPage);
        else
            state = GLProgramState::getOrCreateWithGLProgramName(
                GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, firstPage);
        break;
    case LabelEffect::OUTLINE:
        state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_LABEL_OUTLINE);
        if (state != nullptr) _uniformEffectColor = state->getGLProgram()->getUniformLocation("u_effectColor");
        break;
    case LabelEffect::GLOW:
        if (_useDistanceField) {
            state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_LABEL_DISTANCEFIELD_GLOW);
            if (state != nullptr) _uniformEffectColor = state->getGLProgram()->getUniformLocation("u_effectColor");
        }
        break;
    default:
        return;
    }
    if (state != nullptr) setGLProgramState(state);
    // Uniform locations belong to one program, so they are looked up again after each switch; a
    // stale location would set the wrong uniform or none.
    if (getGLProgram() != nullptr) _uniformTextColor = getGLProgram()->getUniformLocation("u_textColor");
}

// For TTF the outline is part of the glyph bitmaps, so a new size needs another atlas, while a new
// colour is only a uniform. For the other types any change marks the content dirty. A size of 0 or
// less is ignored unless an outline is already active.
void Label::enableOutline(const Color4B& outlineColor, int outlineSize)
{
    if (outlineSize <= 0 && _currLabelEffect != LabelEffect::OUTLINE) return;
    if (_currentLabelType == LabelType::TTF) {
        _effectColorF = toColor4F(outlineColor);
        if (outlineSize > 0 && _fontConfig.outlineSize != outlineSize) {
            TTFConfig config = _fontConfig;
            config.outlineSize = outlineSize;
            (void)setTTFConfig(config);
        }
    } else if (_effectColorF != toColor4F(outlineColor) || _outlineSize != static_cast<float>(outlineSize)) {
        _effectColorF = toColor4F(outlineColor);
        _currLabelEffect = LabelEffect::OUTLINE;
        _contentDirty = true;
    }
    // Assigned last, because the comparison above needs the previous size to detect a change.
    _outlineSize = static_cast<float>(outlineSize);
}

// Works for TTF labels only, as the glow is computed from a distance field. A label without one
// first changes to an atlas that has it.
void Label::enableGlow(const Color4B& glowColor)
{
    if (_currentLabelType != LabelType::TTF) return;
    if (!_fontConfig.distanceFieldEnabled) {
        TTFConfig config = _fontConfig;
        // Must be cleared, because setTTFConfigInternal turns the distance field off for any
        // config with an outline.
        config.outlineSize = 0;
        config.distanceFieldEnabled = true;
        (void)setTTFConfig(config);
        _contentDirty = true;
    }
    // Has to come after setTTFConfig, which sets the effect to NORMAL.
    _currLabelEffect = LabelEffect::GLOW;
    _effectColorF = toColor4F(glowColor);
    updateShaderProgram();
}

// Stores the shadow's settings for the drawing passes and, for system text that is already
// rendered, updates the shadow sprite at once. If the content is dirty, the sprite is left to
// updateContent, which rebuilds it anyway. The blur radius has no effect.
void Label::enableShadow(const Color4B& shadowColor, const Size& offset, int /*blurRadius*/)
{
    _shadowEnabled = true;
    _shadowDirty = true;
    _shadowOffset = offset;
    _shadowColor3B = Color3B(shadowColor.r, shadowColor.g, shadowColor.b);
    _shadowOpacity = shadowColor.a;

    if (!_systemFontDirty && !_contentDirty && _textSprite != nullptr) {
        const FontDefinition fontDef = getFontDefinition();
        if (_shadowNode != nullptr) {
            // _shadowColor4F still holds the previous colour here, which is why it is assigned
            // only after this block. A changed colour needs a new sprite, while a changed offset
            // only moves the existing one.
            if (shadowColor != Color4B(_shadowColor4F)) {
                _shadowNode->release();
                _shadowNode = nullptr;
                createShadowSpriteForSystemFont(fontDef);
            } else {
                _shadowNode->setPosition(_shadowOffset.width, _shadowOffset.height);
            }
        } else {
            createShadowSpriteForSystemFont(fontDef);
        }
    }

    _shadowColor4F = toColor4F(shadowColor);
    if (_currentLabelType == LabelType::BMFONT || _currentLabelType == LabelType::CHARMAP) {
        Texture2D* firstPage = _fontAtlas != nullptr ? _fontAtlas->getTexture(0) : nullptr;
        // With a shadow, draw takes the custom-command path, where onDraw sets the matrices on the
        // program; the shader chosen for shadowless labels of these types does not apply them.
        setGLProgramState(
            GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, firstPage));
    }
}

// Skews the whole node by 12 degrees, so its children lean as well.
void Label::enableItalics()
{
    setRotationSkewX(12);
}

// Borrows the shadow for the second pass. While bold is on, onDraw colours that pass with the text
// colour and ignores the shadow colour, so a label shows either bold or a coloured shadow, and
// switching the shadow off also removes the bold look.
void Label::enableBold()
{
    if (_boldEnabled) return;
    // Bold is a second pass in the text colour, nudged right, and one pixel more per advance.
    enableShadow(Color4B::WHITE, Size(0.9f, 0), 0);
    if (_currentLabelType != LabelType::STRING_TEXTURE) setAdditionalKerning(_additionalKerning + 1);
    _boldEnabled = true;
}

void Label::enableUnderline()
{
    if (_underlineNode != nullptr) return;
    _underlineNode = DrawNode::create();
    _underlineNode->setLineWidth(2);
    // The high z order keeps the line in front of the text and of other children. The lines
    // themselves are drawn by updateContent, hence the dirty flag.
    Node::addChild(_underlineNode, 100000);
    _contentDirty = true;
}

// Shares the underline's node and only changes the height at which updateContent draws the line. A
// label therefore shows one of the two, not both.
void Label::enableStrikethrough()
{
    if (_strikethroughEnabled) return;
    enableUnderline();
    _strikethroughEnabled = true;
}

void Label::disableEffect()
{
    disableEffect(LabelEffect::ALL);
}

// Undoes one effect and does nothing if it is not active. ALL runs through the others in turn,
// which works because each case tests or tolerates its own inactive state.
void Label::disableEffect(LabelEffect effect)
{
    switch (effect) {
    case LabelEffect::NORMAL:
        break;
    case LabelEffect::OUTLINE:
        if (_currLabelEffect == LabelEffect::OUTLINE) {
            if (_currentLabelType == LabelType::TTF) {
                // The outline is part of the glyphs, so a TTF label has to go back to an atlas
                // without it; changing the shader alone would not be enough.
                TTFConfig config = _fontConfig;
                config.outlineSize = 0;
                (void)setTTFConfig(config);
            }
            _currLabelEffect = LabelEffect::NORMAL;
            _contentDirty = true;
        }
        break;
    case LabelEffect::SHADOW:
        if (_shadowEnabled) {
            _shadowEnabled = false;
            if (_shadowNode != nullptr) {
                _shadowNode->release();
                _shadowNode = nullptr;
            }
            updateShaderProgram();
        }
        break;
    case LabelEffect::GLOW:
        if (_currLabelEffect == LabelEffect::GLOW) {
            // The distance-field atlas stays in use, so updateShaderProgram moves to the plain
            // distance-field shader and no glyph has to be rendered again.
            _currLabelEffect = LabelEffect::NORMAL;
            updateShaderProgram();
        }
        break;
    case LabelEffect::ITALICS:
        setRotationSkewX(0);
        break;
    case LabelEffect::BOLD:
        if (_boldEnabled) {
            _boldEnabled = false;
            // Takes back the pixel added by enableBold. For system text both calls leave the
            // kerning alone, so the value stays balanced.
            setAdditionalKerning(_additionalKerning - 1);
            disableEffect(LabelEffect::SHADOW);
        }
        break;
    case LabelEffect::UNDERLINE:
        if (_underlineNode != nullptr) {
            DrawNode* node = _underlineNode;
            _underlineNode = nullptr;
            Node::removeChild(node, true);
        }
        break;
    case LabelEffect::STRIKETHROUGH:
        _strikethroughEnabled = false;
        disableEffect(LabelEffect::UNDERLINE);
        break;
    case LabelEffect::ALL:
        disableEffect(LabelEffect::SHADOW);
        disableEffect(LabelEffect::GLOW);
        disableEffect(LabelEffect::OUTLINE);
        disableEffect(LabelEffect::ITALICS);
        disableEffect(LabelEffect::BOLD);
        disableEffect(LabelEffect::UNDERLINE);
        disableEffect(LabelEffect::STRIKETHROUGH);
        break;
    }
}

// ----------------------------------------------------------------------------------------------
// content update

void Label::createSpriteForSystemFont(const FontDefinition& fontDef)
{
    _currentLabelType = LabelType::STRING_TEXTURE;
    // An empty label is a line with nothing on it yet (an edit box before typing), not a failure.
    if (_utf8Text.empty()) {
        setContentSize(Size::ZERO);
        return;
    }
    auto* texture = new Texture2D();
    if (!texture->initWithString(_utf8Text.c_str(), fontDef)) {
        log("Label: cannot render \"%s\" with the system font \"%s\"", _utf8Text.c_str(), fontDef._fontName.c_str());
        texture->release();
        setContentSize(Size::ZERO);
        return;
    }
    _textSprite = Sprite::createWithTexture(texture);
    // Gives up the reference from new; from here on the sprite keeps the texture alive.
    texture->release();
    if (_textSprite == nullptr) {
        setContentSize(Size::ZERO);
        return;
    }
    _textSprite->setCameraMask(getCameraMask());
    _textSprite->setGlobalZOrder(getGlobalZOrder());
    _textSprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setContentSize(_textSprite->getContentSize());
    // Applied only after an explicit setBlendFunc, so that the sprite otherwise keeps the blend
    // mode it chose for its texture.
    if (_blendFuncDirty) _textSprite->setBlendFunc(_blendFunc);
    _textSprite->retain();
    _textSprite->updateDisplayedColor(_displayedColor);
    _textSprite->updateDisplayedOpacity(_displayedOpacity);
}

void Label::createShadowSpriteForSystemFont(const FontDefinition& fontDef)
{
    // A shadow that would look exactly like the text can share its texture. Any other colour or
    // opacity, or a stroke, needs a second rendering in which fill and stroke both take the
    // shadow's colour, so that the silhouette is uniform.
    if (!fontDef._stroke._strokeEnabled && fontDef._fontFillColor == _shadowColor3B &&
        fontDef._fontAlpha == _shadowOpacity) {
        _shadowNode = Sprite::createWithTexture(_textSprite->getTexture());
    } else {
        FontDefinition shadowFontDefinition = fontDef;
        shadowFontDefinition._fontFillColor = _shadowColor3B;
        shadowFontDefinition._fontAlpha = _shadowOpacity;
        shadowFontDefinition._stroke._strokeColor = shadowFontDefinition._fontFillColor;
        shadowFontDefinition._stroke._strokeAlpha = shadowFontDefinition._fontAlpha;
        auto* texture = new Texture2D();
        if (texture->initWithString(_utf8Text.c_str(), shadowFontDefinition))
            _shadowNode = Sprite::createWithTexture(texture);
        texture->release();
    }
    if (_shadowNode == nullptr) return;
    if (_blendFuncDirty) _shadowNode->setBlendFunc(_blendFunc);
    _shadowNode->setCameraMask(getCameraMask());
    _shadowNode->setGlobalZOrder(getGlobalZOrder());
    _shadowNode->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _shadowNode->setPosition(_shadowOffset.width, _shadowOffset.height);
    _shadowNode->retain();
    _shadowNode->updateDisplayedColor(_displayedColor);
    _shadowNode->updateDisplayedOpacity(_displayedOpacity);
}

// Rebuilds what is drawn from the current text and settings. It finishes a pending switch to a
// system font, drops the old sprites, then either lays out atlas letters through alignText or
// renders one system-font image, and finally redraws the underline. visit, getContentSize,
// getLetter and getStringNumLines call it when the label is dirty.
void Label::updateContent()
{
    if (_systemFontDirty) {
        if (_fontAtlas != nullptr) {
            clearBatchNodes();
            FontAtlasCache::releaseFontAtlas(_fontAtlas);
            _fontAtlas = nullptr;
        }
        _systemFontDirty = false;
    }
    if (_textSprite != nullptr) {
        _textSprite->release();
        _textSprite = nullptr;
    }
    if (_shadowNode != nullptr) {
        _shadowNode->release();
        _shadowNode = nullptr;
    }

    bool updateFinished = true;
    if (_fontAtlas != nullptr) {
        std::u16string utf16;
        if (StringUtils::utf8ToUtf16(_utf8Text, utf16)) _utf16Text = utf16;
        // Kernings belong to one particular string, so they are fetched anew before each layout.
        _horizontalKernings.reset();
        if (Font* font = _fontAtlas->getFont()) {
            int count = 0;
            _horizontalKernings = font->getHorizontalKernings(_utf16Text, count);
        }
        updateFinished = alignText();
    } else {
        const FontDefinition fontDef = getFontDefinition();
        createSpriteForSystemFont(fontDef);
        if (_shadowEnabled && _textSprite != nullptr) createShadowSpriteForSystemFont(fontDef);
    }

    if (_underlineNode != nullptr) {
        _underlineNode->clear();
        if (_numberOfLines > 0 && _fontAtlas != nullptr) {
            // Lines are measured from the bottom. With a text height of 60 and 3 lines, charheight
            // is 20, the line width 20 / 6 cut to 3, and the lines lie at y = 40, 20 and 0;
            // strikethrough adds half a line, giving 50, 30 and 10.
            const float charheight = _textDesiredHeight / static_cast<float>(_numberOfLines);
            _underlineNode->setLineWidth(static_cast<int>(charheight / 6));
            for (int i = 0; i < _numberOfLines; ++i) {
                const float offsety = _strikethroughEnabled ? charheight / 2 : 0;
                const float y = static_cast<float>(_numberOfLines - i - 1) * charheight + offsety;
                const float x = _linesOffsetX[static_cast<std::size_t>(i)];
                const Color4F color(_displayedColor, 1.0f);
                _underlineNode->drawLine(Vec2(x, y), Vec2(x + _linesWidth[static_cast<std::size_t>(i)], y), color);
            }
        } else if (_textSprite != nullptr) {
            const Size spriteSize = _textSprite->getContentSize();
            _underlineNode->setLineWidth(static_cast<int>(spriteSize.height / 6));
            const float y = _strikethroughEnabled ? spriteSize.height / 2 : 0;
            _underlineNode->drawLine(Vec2(0, y), Vec2(spriteSize.width, y),
                                     Color4F(_textSprite->getDisplayedColor(), 1.0f));
        }
    }

    // If alignText reports that it did not finish, the flag stays set and the next visit or query
    // runs the update again.
    if (updateFinished) _contentDirty = false;
}

// ----------------------------------------------------------------------------------------------
// node

void Label::setBlendFunc(const BlendFunc& blendFunc)
{
    _blendFunc = blendFunc;
    _blendFuncDirty = true;
    if (_textSprite != nullptr) {
        _textSprite->setBlendFunc(blendFunc);
        if (_shadowNode != nullptr) _shadowNode->setBlendFunc(blendFunc);
    }
}

void Label::setOpacityModifyRGB(bool isOpacityModifyRGB)
{
    if (isOpacityModifyRGB != _isOpacityModifyRGB) {
        _isOpacityModifyRGB = isOpacityModifyRGB;
        updateColor();
    }
}

void Label::updateDisplayedColor(const Color3B& parentColor)
{
    Node::updateDisplayedColor(parentColor);
    if (_textSprite != nullptr) _textSprite->updateDisplayedColor(_displayedColor);
    if (_shadowNode != nullptr) _shadowNode->updateDisplayedColor(_displayedColor);
    // The underline's colour is fixed when its lines are drawn, so a new colour means drawing them
    // again through updateContent.
    if (_underlineNode != nullptr) _contentDirty = true;
    for (auto& item : _letters) item.second->updateDisplayedColor(_displayedColor);
}

void Label::updateDisplayedOpacity(uint8_t parentOpacity)
{
    Node::updateDisplayedOpacity(parentOpacity);
    if (_textSprite != nullptr) _textSprite->updateDisplayedOpacity(_displayedOpacity);
    if (_shadowNode != nullptr) _shadowNode->updateDisplayedOpacity(_displayedOpacity);
    for (auto& item : _letters) item.second->updateDisplayedOpacity(_displayedOpacity);
}

// Writes the label's colour straight into all quads of all batch nodes, including those shared
// with handed-out letters, without a new layout. Before the first layout there are no batch nodes
// and nothing to do.
void Label::updateColor()
{
    if (_batchNodes.empty()) return;
    Color4B color4(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    // Same premultiplication as for a single letter: green 100 at opacity 51 becomes 100 * 51 /
    // 255 = 20.
    if (_isOpacityModifyRGB) {
        color4.r = static_cast<uint8_t>(color4.r * _displayedOpacity / 255.0f);
        color4.g = static_cast<uint8_t>(color4.g * _displayedOpacity / 255.0f);
        color4.b = static_cast<uint8_t>(color4.b * _displayedOpacity / 255.0f);
    }
    for (SpriteBatchNode* batchNode : _batchNodes) {
        TextureAtlas* textureAtlas = batchNode->getTextureAtlas();
        V3F_C4B_T2F_Quad* quads = textureAtlas->getQuads();
        const int64_t count = textureAtlas->getTotalQuads();
        for (int64_t index = 0; index < count; ++index) {
            quads[index].bl.colors = color4;
            quads[index].br.colors = color4;
            quads[index].tl.colors = color4;
            quads[index].tr.colors = color4;
            textureAtlas->updateQuad(&quads[index], index);
        }
    }
}

std::string Label::getDescription() const
{
    // NOTE: the text follows the closing bracket directly.
    return formatString("<Label | Tag = %d, Label = >", _tag) + _utf8Text;
}

// The size is a result of the layout, so a dirty label is updated first. The const_cast keeps the
// query const for callers, but the call can rebuild sprites and batch nodes.
const Size& Label::getContentSize() const
{
    if (_systemFontDirty || _contentDirty) const_cast<Label*>(this)->updateContent();
    return _contentSize;
}

Rect Label::getBoundingBox() const
{
    (void)getContentSize();
    return Node::getBoundingBox();
}

void Label::setCameraMask(unsigned short mask, bool applyChildren)
{
    Node::setCameraMask(mask, applyChildren);
    if (_textSprite != nullptr) _textSprite->setCameraMask(mask, applyChildren);
    if (_shadowNode != nullptr) _shadowNode->setCameraMask(mask, applyChildren);
}

void Label::setGlobalZOrder(float globalZOrder)
{
    Node::setGlobalZOrder(globalZOrder);
    if (_textSprite != nullptr) {
        _textSprite->setGlobalZOrder(globalZOrder);
        if (_shadowNode != nullptr) _shadowNode->setGlobalZOrder(globalZOrder);
    }
}

// Forgets the letters and the underline too, or getLetter would hand out nodes that are no longer
// children and updateContent would draw into a removed one.
void Label::removeAllChildrenWithCleanup(bool cleanup)
{
    Node::removeAllChildrenWithCleanup(cleanup);
    _letters.clear();
    _underlineNode = nullptr;
}

// The bookkeeping is cleared before Node::removeChild, which may destroy the child. After a letter
// is removed, getLetter creates a fresh one for the same index.
void Label::removeChild(Node* child, bool cleanup)
{
    if (child == nullptr) return;
    for (auto it = _letters.begin(); it != _letters.end(); ++it) {
        if (it->second == child) {
            _letters.erase(it);
            break;
        }
    }
    if (child == _underlineNode) _underlineNode = nullptr;
    Node::removeChild(child, cleanup);
}

// Returns a node through which the caller can move, colour or hide one letter. It is created on
// first request, cached in _letters, and writes to the same quad the label draws. The result is
// null for system text, for an index outside the text and for characters without a valid layout
// entry.
Sprite* Label::getLetter(int letterIndex)
{
    if (_systemFontDirty || _currentLabelType == LabelType::STRING_TEXTURE) return nullptr;
    // Must precede the range check, since _lettersInfo and the atlas indexes used below come from
    // the layout.
    if (_contentDirty) updateContent();
    if (_textSprite != nullptr || letterIndex < 0 || letterIndex >= _lengthOfString) return nullptr;

    const LetterInfo& info = _lettersInfo[static_cast<std::size_t>(letterIndex)];
    if (!info.valid) return nullptr;
    auto found = _letters.find(letterIndex);
    if (found != _letters.end()) return found->second;

    FontLetterDefinition letterDef;
    _fontAtlas->getLetterDefinitionForChar(info.utf16Char, letterDef);
    const auto page = static_cast<ssize_t>(letterDef.textureID);
    LabelLetter* letter = nullptr;
    if (letterDef.width <= 0.0f || letterDef.height <= 0.0f) {
        letter = LabelLetter::create();
    } else if (page >= 0 && page < _batchNodes.size()) {
        SpriteBatchNode* batchNode = _batchNodes.at(page);
        letter = LabelLetter::createWithTexture(_fontAtlas->getTexture(letterDef.textureID),
                                                Rect(letterDef.U, letterDef.V, letterDef.width, letterDef.height));
        if (letter != nullptr) {
            letter->setTextureAtlas(batchNode->getTextureAtlas());
            letter->setAtlasIndex(info.atlasIndex);
            // The layout stores the glyph's left and top edges, while the sprite is placed by its
            // centre. For positionX 10, width 8 and a line offset of 20, px is 34; for positionY
            // 50, height 12 and a _letterOffsetY of 5, py is 49.
            const float px = info.positionX + letterDef.width / 2 + _linesOffsetX[static_cast<std::size_t>(info.lineIndex)];
            const float py = info.positionY - letterDef.height / 2 + _letterOffsetY;
            letter->setPosition(px, py);
            letter->setOpacity(_realOpacity);
        }
    }
    if (letter == nullptr) return nullptr;
    Node::addChild(letter);
    _letters[letterIndex] = letter;
    return letter;
}

// ----------------------------------------------------------------------------------------------
// drawing

void Label::onDrawShadow(GLProgram* glProgram, const Color4F& shadowColor)
{
    if (_currentLabelType == LabelType::TTF) {
        // The outline or glow has its own colour uniform. It takes the shadow colour too, so that
        // the shadow includes the effect's shape in a single colour.
        if (_currLabelEffect == LabelEffect::OUTLINE || _currLabelEffect == LabelEffect::GLOW)
            glProgram->setUniformLocationWith4f(_uniformEffectColor, shadowColor.r, shadowColor.g, shadowColor.b,
                                                shadowColor.a);
        glProgram->setUniformLocationWith4f(_uniformTextColor, shadowColor.r, shadowColor.g, shadowColor.b,
                                            shadowColor.a);
        glProgram->setUniformsForBuiltins(_shadowTransform);
        for (auto& item : _letters) item.second->updateTransform();
        for (SpriteBatchNode* batchNode : _batchNodes) batchNode->getTextureAtlas()->drawQuads();
        return;
    }
    const Color3B oldColor = _realColor;
    const uint8_t oldOpacity = _displayedOpacity;
    // Both here and on restoring, the opacity is assigned before setColor, since updateColor
    // combines the two when it rewrites the quads.
    _displayedOpacity = static_cast<uint8_t>(shadowColor.a * 255);
    setColor(Color3B(static_cast<uint8_t>(shadowColor.r * 255), static_cast<uint8_t>(shadowColor.g * 255),
                     static_cast<uint8_t>(shadowColor.b * 255)));
    glProgram->setUniformsForBuiltins(_shadowTransform);
    for (auto& item : _letters) item.second->updateTransform();
    for (SpriteBatchNode* batchNode : _batchNodes) batchNode->getTextureAtlas()->drawQuads();
    _displayedOpacity = oldOpacity;
    setColor(oldColor);
}

// Runs when the renderer executes the custom command. It draws the shadow or bold pass first, then
// switches to the label's own matrix and draws the text.
void Label::onDraw(const Mat4& transform, bool /*transformUpdated*/)
{
    GLProgram* glProgram = getGLProgram();
    if (glProgram == nullptr) return;
    glProgram->use();
    GL::blendFunc(_blendFunc.src, _blendFunc.dst);

    if (_shadowEnabled) {
        if (_boldEnabled)
            onDrawShadow(glProgram, _textColorF);
        else
            onDrawShadow(glProgram, _shadowColor4F);
    }

    // Set again after the shadow pass, which leaves _shadowTransform in the program's matrices.
    glProgram->setUniformsForBuiltins(transform);
    for (auto& item : _letters) item.second->updateTransform();

    if (_currentLabelType == LabelType::TTF) {
        switch (_currLabelEffect) {
        case LabelEffect::OUTLINE:
            // The outline pass and the text pass read the two channels of the same quads.
            glProgram->setUniformLocationWith4f(_uniformTextColor, _textColorF.r, _textColorF.g, _textColorF.b,
                                                _textColorF.a);
            glProgram->setUniformLocationWith4f(_uniformEffectColor, _effectColorF.r, _effectColorF.g,
                                                _effectColorF.b, _effectColorF.a);
            for (SpriteBatchNode* batchNode : _batchNodes) batchNode->getTextureAtlas()->drawQuads();
            // An effect alpha of 0 marks the text pass. Its quads are drawn by the loop after the
            // switch, which serves all effects, so only the outline pass needs a draw call inside
            // the switch.
            glProgram->setUniformLocationWith4f(_uniformEffectColor, _effectColorF.r, _effectColorF.g,
                                                _effectColorF.b, 0.0f);
            break;
        case LabelEffect::GLOW:
            glProgram->setUniformLocationWith4f(_uniformEffectColor, _effectColorF.r, _effectColorF.g,
                                                _effectColorF.b, _effectColorF.a);
            glProgram->setUniformLocationWith4f(_uniformTextColor, _textColorF.r, _textColorF.g, _textColorF.b,
                                                _textColorF.a);
            break;
        case LabelEffect::NORMAL:
            glProgram->setUniformLocationWith4f(_uniformTextColor, _textColorF.r, _textColorF.g, _textColorF.b,
                                                _textColorF.a);
            break;
        default:
            break;
        }
    }

    for (SpriteBatchNode* batchNode : _batchNodes) batchNode->getTextureAtlas()->drawQuads();
}

// Queues the atlas-based text if it can be seen. Labels that need several passes or their own
// uniforms use a custom command; bitmap and character-map labels without a shadow use a quad
// command.
void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (_batchNodes.empty() || _lengthOfString <= 0) return;
    Camera* visiting = Camera::getVisitingCamera();
    const bool transformUpdated = (flags & FLAGS_TRANSFORM_DIRTY) != 0;
    // With the default camera and no movement of label or view, the last visibility result still
    // holds and the test is skipped. Any other camera has a different view, so the test is
    // repeated.
    if (visiting != Camera::getDefaultCamera() || transformUpdated ||
        (visiting != nullptr && visiting->isViewProjectionUpdated()))
        _insideBounds = renderer->checkVisibility(transform, _contentSize);
    if (!_insideBounds) return;

    if (!_shadowEnabled && (_currentLabelType == LabelType::BMFONT || _currentLabelType == LabelType::CHARMAP)) {
        for (auto& item : _letters) item.second->updateTransform();
        TextureAtlas* textureAtlas = _batchNodes.at(0)->getTextureAtlas();
        _quadCommand.init(_globalZOrder, textureAtlas->getTexture(), getGLProgramState(), _blendFunc,
                          textureAtlas->getQuads(), textureAtlas->getTotalQuads(), transform, flags);
        renderer->addCommand(&_quadCommand);
        return;
    }
    // The command runs later in the frame: it reads the transform kept here (a small callback,
    // no allocation per frame).
    _drawTransform = transform;
    _drawTransformUpdated = transformUpdated;
    _customCommand.init(_globalZOrder, transform, flags);
    _customCommand.func = [this] { onDraw(_drawTransform, _drawTransformUpdated); };
    renderer->addCommand(&_customCommand);
}

// System text is drawn by visiting its two sprites, the shadow first so that it lies behind the
// text. Atlas text goes through draw, and only if the current camera sees the label.
void Label::drawSelf(bool visibleByCamera, Renderer* renderer, uint32_t flags)
{
    if (_textSprite != nullptr) {
        if (_shadowNode != nullptr) _shadowNode->visit(renderer, _modelViewTransform, flags);
        _textSprite->visit(renderer, _modelViewTransform, flags);
    } else if (visibleByCamera && !_utf8Text.empty()) {
        draw(renderer, _modelViewTransform, flags);
    }
}

void Label::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible || (_utf8Text.empty() && _children.empty())) return;
    // Done before the transform flags are computed, because a new layout can change the content
    // size and with it the anchor offset in the node's matrix.
    if (_systemFontDirty || _contentDirty) updateContent();

    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (!_utf8Text.empty() && _shadowEnabled && (_shadowDirty || (flags & FLAGS_DIRTY_MASK) != 0)) {
        // Computes the shadow's matrix by moving the node for a moment: shift the position, mark
        // the cached matrices dirty so they are rebuilt, multiply, and shift back. The second
        // marking is essential, or the shifted matrix would stay cached and the text itself would
        // be drawn at the shadow's place.
        _position.x += _shadowOffset.width;
        _position.y += _shadowOffset.height;
        _transformDirty = _inverseDirty = true;
        _shadowTransform = parentTransform * getNodeToParentTransform();
        _position.x -= _shadowOffset.width;
        _position.y -= _shadowOffset.height;
        _transformDirty = _inverseDirty = true;
        _shadowDirty = false;
    }

    const bool visibleByCamera = isVisitableByVisitingCamera();
    // Children and system-font sprites are still visited when this camera does not see the label,
    // so only a label with neither can stop here.
    if (_children.empty() && _textSprite == nullptr && !visibleByCamera) return;

    Director* d = director();
    d->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    d->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
    if (!_children.empty()) {
        sortAllChildren();
        // visitNegative visits the children with a negative z order and returns the first one
        // left. The label's own text is drawn at that point, and the remaining children follow on
        // top of it.
        auto it = visitNegative(_children.begin(), _children.end(), renderer, _modelViewTransform, flags);
        drawSelf(visibleByCamera, renderer, flags);
        for (; it != _children.end(); ++it) (*it)->visit(renderer, _modelViewTransform, flags);
    } else {
        drawSelf(visibleByCamera, renderer, flags);
    }
    // Balances the push above; a return added in between would leave the matrix stack one level
    // too deep for every node visited later.
    d->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

}  // namespace engine

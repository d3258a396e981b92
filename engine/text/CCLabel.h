/*
 * Turns text into a scene node: public setters store state, and protected methods convert it into
 * glyph quads or a bitmap sprite. The steps hand results on through shared fields: wrapping fills
 * the per-letter and per-line records, alignment derives offsets from them, and the quad step
 * reads both, so the steps cannot be reordered. Inline getters return stored fields without a
 * rebuild, so a value read straight after a setter can still describe the previous layout. Letters
 * handed out as sprites share the label's quads, so they have to be brought up to date when the
 * layout changes.
 */
#pragma once
// engine::Label: the text node. One class serves four text sources: outline fonts and bitmap fonts
// and char maps through a shared font atlas (laid out here, drawn as quads through one sprite batch
// node per atlas page), and system fonts rendered by the device into one texture. Effects (outline,
// glow, shadow, bold, italics, underline, strike-through) use the label shaders and extra passes.
// engine::LabelLetter hands single letters out as sprites that write into the label's quads.
//
// A label re-lays itself out lazily: setters only mark the content dirty, and the next visit,
// size query or getLetter rebuilds it once:
//   updateContent -> (atlas) alignText -> wrap -> computeAlignmentOffset -> [shrink] -> updateQuads
//                 -> (system font) Texture2D from the device's bitmap -> text sprite [+ shadow sprite]
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/CCVector.h"
#include "engine/renderer/CCRenderCommand.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCProtocols.h"
#include "engine/scene/CCSprite.h"
#include "engine/platform/CCFontDefinition.h"
#include "engine/text/CCFont.h"
#include "engine/text/CCLabelProtocol.h"

namespace engine {

// Only pointers to these types appear below, so their headers stay out of every file that includes
// this one. Code that dereferences one of the pointers must include the full definition itself.
class DrawNode;
class EventListenerCustom;
class FontAtlas;
class GLProgram;
class SpriteBatchNode;
class TextureAtlas;

// The label stores one value of this enum as its current effect, so outline and glow replace each
// other there. Shadow, bold, underline and strike-through have state of their own and can be
// combined with it.
enum class LabelEffect { NORMAL, OUTLINE, SHADOW, GLOW, ITALICS, BOLD, UNDERLINE, STRIKETHROUGH, ALL };

// A letter of a label as a sprite: it writes its quad into the label's batch atlas instead of
// drawing itself.
class LabelLetter : public Sprite {
public:
    static LabelLetter* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static LabelLetter* create();

    void updateTransform() override;
    // The label draws the quad, so skipping this node's own visit would not hide the letter; the
    // hidden state has to reach the quad itself. That is why a separate flag exists, and
    // isLetterVisible reads that flag rather than the node's visibility.
    void setVisible(bool visible) override;
    bool isLetterVisible() const { return _letterVisible; }
    // Empty because the quad already goes out with the label's batch; drawing here as well would
    // blend the glyph twice, which shows on soft edges and on translucent text.
    void draw(Renderer*, const Mat4&, uint32_t) override {}
    using Node::draw;

protected:
    void updateColor() override;

private:
    bool _letterVisible = true;
};

class Label : public Node, public LabelProtocol, public BlendProtocol {
public:
    enum class Overflow { NONE, CLAMP, SHRINK, RESIZE_HEIGHT };
    // The first three kinds draw quads from a font atlas; STRING_TEXTURE is the system-font path
    // with one bitmap for the whole text. Code that touches the atlas, batch nodes or line records
    // has to check the kind first.
    enum class LabelType { TTF, BMFONT, CHARMAP, STRING_TEXTURE };

    // One laid-out code unit (positions in points; y is the letter's top, 0 at the first line's top).
    struct LetterInfo {
        // One UTF-16 unit, not one full character: a character beyond U+FFFF takes two units and
        // so two records. Indexes into the records therefore differ from byte offsets in the UTF-8
        // text; "é" is two bytes there but one unit here.
        char16_t utf16Char = 0;
        // False until a real glyph is recorded. Check it before using atlasIndex, whose default 0
        // is also the index of a genuine first quad.
        bool valid = false;
        float positionX = 0.0f;
        float positionY = 0.0f;
        int atlasIndex = 0;
        // Selects the letter's entry in the per-line width and offset lists, so aligning a line
        // takes one number per line instead of a change to each letter.
        int lineIndex = 0;
    };

    static Label* create();
    // The outline font when a file of that name exists, else the system font.
    static Label* create(const std::string& text, const std::string& font, float fontSize,
                         const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                         TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // The text comes second here but first in the overload above. In that overload text and font
    // path are both strings, so swapping them still compiles.
    static Label* createWithTTF(const TTFConfig& ttfConfig, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithBMFont(const std::string& bmfontPath, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    static Label* createWithCharMap(const std::string& plistFile);

    // --- font set-up ---------------------------------------------------------------------------
    [[nodiscard]] virtual bool initWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                                           const Size& dimensions = Size::ZERO,
                                           TextHAlignment hAlignment = TextHAlignment::LEFT,
                                           TextVAlignment vAlignment = TextVAlignment::TOP);
    // Default arguments of a virtual method are taken from the static type of the call, not from
    // the override that runs. An override that declares other defaults would behave differently
    // through a Label pointer.
    [[nodiscard]] virtual bool initWithTTF(const TTFConfig& ttfConfig, const std::string& text,
                                           TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    virtual bool setTTFConfig(const TTFConfig& ttfConfig);
    virtual const TTFConfig& getTTFConfig() const { return _fontConfig; }
    virtual bool setBMFontFilePath(const std::string& bmfontFilePath, const Vec2& imageOffset = Vec2::ZERO,
                                   float fontSize = 0);
    const std::string& getBMFontFilePath() const { return _bmFontPath; }
    virtual bool setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    virtual bool setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    virtual bool setCharMap(const std::string& plistFile);
    virtual void setSystemFontName(const std::string& font);
    virtual const std::string& getSystemFontName() const { return _systemFont; }
    virtual void setSystemFontSize(float fontSize);
    virtual float getSystemFontSize() const { return _systemFontSize; }
    virtual void setFontDefinition(const FontDefinition& textDefinition);
    FontDefinition getFontDefinition() const;
    // Re-opens the bitmap font at a size (bitmap-font labels only); the plain form also makes the
    // size the base font size.
    void setBMFontSize(float fontSize);
    float getBMFontSize() const { return _bmFontSize; }
    // The atlas is taken over with one reference (the cache's); the same atlas again only drops it.
    void setFontAtlas(FontAtlas* atlas, bool distanceFieldEnabled = false, bool useA8Shader = false);
    // Hands out the label's own pointer without adding a reference; it can go stale once the label
    // changes its font or is destroyed.
    FontAtlas* getFontAtlas() { return _fontAtlas; }
    LabelType getLabelType() const { return _currentLabelType; }
    // The size the text is drawn at now (shrinking lowers it below the base size).
    float getRenderingFontSize() const;

    // --- text and box --------------------------------------------------------------------------
    void setString(const std::string& text) override;
    const std::string& getString() const override { return _utf8Text; }
    // Not const, unlike the simple getters around it: the line count is a result of wrapping, so
    // it is only meaningful once pending changes have been laid out.
    int getStringNumLines();
    int getStringLength();
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // The one-axis setters pass the other axis's current value on to the two-argument form, so
    // that form is the single place where an alignment change is handled.
    void setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getTextAlignment() const { return _hAlignment; }
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(_hAlignment, vAlignment); }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    bool isLineBreakWithoutSpace() const { return _lineBreakWithoutSpaces; }
    void setMaxLineWidth(float maxLineWidth);
    float getMaxLineWidth() const { return _maxLineWidth; }
    // Width and height go through setDimensions so that the two floats and the Size copy change
    // together. With a 200 by 50 box, setWidth(300) calls setDimensions(300, 50).
    void setWidth(float width) { setDimensions(width, _labelHeight); }
    float getWidth() const { return _labelWidth; }
    void setHeight(float height) { setDimensions(_labelWidth, height); }
    float getHeight() const { return _labelHeight; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _labelDimensions; }
    void enableWrap(bool enable);
    bool isWrapEnabled() const { return _enableWrap; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return _overflow; }
    void setLineHeight(float height);
    float getLineHeight() const;
    void setLineSpacing(float height);
    float getLineSpacing() const { return _lineSpacing; }
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return _additionalKerning; }

    // --- effects -------------------------------------------------------------------------------
    virtual void enableShadow(const Color4B& shadowColor = Color4B::BLACK, const Size& offset = Size(2, -2),
                              int blurRadius = 0);
    virtual void enableOutline(const Color4B& outlineColor, int outlineSize = -1);
    virtual void enableGlow(const Color4B& glowColor);
    void enableItalics();
    void enableBold();
    void enableUnderline();
    void enableStrikethrough();
    virtual void disableEffect();
    virtual void disableEffect(LabelEffect effect);
    LabelEffect getLabelEffectType() const { return _currLabelEffect; }
    Color4F getEffectColor() const { return _effectColorF; }
    bool isShadowEnabled() const { return _shadowEnabled; }
    Size getShadowOffset() const { return _shadowOffset; }
    Color4F getShadowColor() const { return _shadowColor4F; }
    // The cast drops the fraction, so a stored size of 2.7 is reported as 2.
    int getOutlineSize() const { return static_cast<int>(_outlineSize); }
    bool isBold() const { return _boldEnabled; }
    // Underline has no flag: the existence of the draw node is the state, so creating or clearing
    // that node also changes this answer.
    bool isUnderlined() const { return _underlineNode != nullptr; }
    bool isStrikethrough() const { return _strikethroughEnabled; }

    // --- letters -------------------------------------------------------------------------------
    virtual Sprite* getLetter(int lettetIndex);
    // The references here and below point at live layout data. A rebuild may resize or reallocate
    // the vectors, so don't keep references or iterators across a setter, a visit or a size query.
    const std::vector<LetterInfo>& getLettersInfo() const { return _lettersInfo; }
    const std::vector<float>& getLinesWidth() const { return _linesWidth; }
    const std::vector<float>& getLinesOffsetX() const { return _linesOffsetX; }
    float getLetterOffsetY() const { return _letterOffsetY; }
    float getTextDesiredHeight() const { return _textDesiredHeight; }
    const Vector<SpriteBatchNode*>& getBatchNodes() const { return _batchNodes; }
    Sprite* getTextSprite() const { return _textSprite; }
    Sprite* getShadowSprite() const { return _shadowNode; }
    DrawNode* getUnderlineNode() const { return _underlineNode; }

    // --- node ----------------------------------------------------------------------------------
    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }
    bool isOpacityModifyRGB() const override { return _isOpacityModifyRGB; }
    // With this on, colour channels are scaled by opacity to suit premultiplied blending: a
    // channel of 200 at opacity 128 becomes about 100. Combined with a blend function that
    // multiplies by alpha again, the text turns out too dark.
    void setOpacityModifyRGB(bool isOpacityModifyRGB) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    std::string getDescription() const override;
    // Const by its base signature, yet a dirty label is rebuilt here, so a call can change the
    // letter records and quads. Don't treat it as a cheap read while iterating over them.
    const Size& getContentSize() const override;
    Rect getBoundingBox() const override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;
    // The label keeps its sprites and batch nodes in fields of its own, so a mask set on the node
    // must reach them too, or parts of one label would show under different cameras.
    void setCameraMask(unsigned short mask, bool applyChildren = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Letters are also listed in a map of raw pointers. Removing a letter without dropping its map
    // entry would leave a dangling pointer for the next layout or getLetter.
    void removeChild(Node* child, bool cleanup = true) override;
    void setGlobalZOrder(float globalZOrder) override;

    // Rebuilds a dirty label now (visits and size queries call it).
    void updateContent();

    // A copy would share the raw node, atlas and listener pointers, and both labels would then
    // release or unregister the same objects.
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

    Label(TextHAlignment hAlignment = TextHAlignment::LEFT, TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;

protected:
    // --- layout --------------------------------------------------------------------------------
    bool alignText();
    bool multilineTextWrapByWord();
    bool multilineTextWrapByChar();
    // The callback takes the text, a start index and the text length, and returns how many units
    // to keep together. getFirstWordLen and getFirstCharLen both fit it once bound to the label,
    // so one loop serves both wrapping modes.
    bool multilineTextWrap(const std::function<int(const std::u16string&, int, int)>& nextTokenLen);
    int getFirstWordLen(const std::u16string& utf16Text, int startIndex, int textLen) const;
    int getFirstCharLen(const std::u16string& utf16Text, int startIndex, int textLen) const;
    int plainWordLen(const std::u16string& utf16Text, int startIndex, int textLen) const;
    // Needs the final line widths, so it runs after wrapping. Centring a 120 wide line in a 200
    // wide box takes an offset of 40; right alignment takes 80.
    void computeAlignmentOffset();
    bool updateQuads();
    void shrinkLabelToContentSize(const std::function<bool()>& lambda);
    bool isVerticalClamp() const;
    bool isHorizontalClamp() const;
    // Tests one letter, unlike isHorizontalClamp, which takes no letter and answers for the label.
    // The line index is needed because each line has its own horizontal offset.
    bool isHorizontalClamped(float letterPositionX, int lineIndex) const;
    void updateBMFontScale();
    // Shrinking must leave the base size alone, or restoreFontSize would have nothing to return
    // to. With a base of 30 drawn at 24, the base stays 30, so a shorter text can grow back.
    void scaleFontSizeDown(float fontSize);
    void restoreFontSize();
    void rescaleWithBaseFontSize();
    void updateLetterSprites();
    void updateLetterSpriteScale(Sprite* sprite);
    void recordLetterInfo(const Vec2& point, char16_t utf16Char, int letterIndex, int lineIndex);
    void recordPlaceholderInfo(int letterIndex, char16_t utf16Char);

    // --- drawing -------------------------------------------------------------------------------
    void onDraw(const Mat4& transform, bool transformUpdated);
    // The shadow reuses the text's quads with another transform and colour. It has to be drawn
    // before the text, since later blended draws cover earlier ones.
    void onDrawShadow(GLProgram* glProgram, const Color4F& shadowColor);
    void drawSelf(bool visibleByCamera, Renderer* renderer, uint32_t flags);
    void updateShaderProgram();
    void updateColor() override;
    void createSpriteForSystemFont(const FontDefinition& fontDef);
    void createShadowSpriteForSystemFont(const FontDefinition& fontDef);
    bool setTTFConfigInternal(const TTFConfig& ttfConfig);
    // Changes the size without making it the base size, which is what separates it from
    // setBMFontSize and lets shrinking use temporary sizes.
    void setBMFontSizeInternal(float fontSize);
    void reset();
    void clearBatchNodes();

    bool _contentDirty = false;
    bool _systemFontDirty = false;
    LabelType _currentLabelType = LabelType::STRING_TEXTURE;

    std::string _utf8Text;
    std::u16string _utf16Text;
    int _numberOfLines = 0;
    int _lengthOfString = 0;

    TTFConfig _fontConfig;
    std::string _bmFontPath;
    Vec2 _bmFontImageOffset;
    float _bmFontSize = -1.0f;
    float _bmfontScale = 1.0f;
    // The base size that shrinking starts from and restores to; the size in use may be lower.
    float _originalFontSize = 0.0f;
    std::string _systemFont;
    float _systemFontSize = 12.0f;
    float _outlineSize = 0.0f;

    float _labelWidth = 0.0f;
    float _labelHeight = 0.0f;
    Size _labelDimensions;
    float _maxLineWidth = 0.0f;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    bool _enableWrap = true;
    bool _lineBreakWithoutSpaces = false;
    Overflow _overflow = Overflow::NONE;
    float _lineHeight = 0.0f;
    float _lineSpacing = 0.0f;
    float _additionalKerning = 0.0f;

    std::vector<LetterInfo> _lettersInfo;
    std::vector<float> _linesWidth;
    std::vector<float> _linesOffsetX;
    float _letterOffsetY = 0.0f;
    float _textDesiredHeight = 0.0f;
    float _tailoredTopY = 0.0f;
    float _tailoredBottomY = 0.0f;
    std::unique_ptr<int[]> _horizontalKernings;

    // Counts as exactly one cache reference. If the same atlas is fetched and set twice, the
    // second reference is given back and the label still holds one, so a single release balances
    // it.
    FontAtlas* _fontAtlas = nullptr;
    Vector<SpriteBatchNode*> _batchNodes;
    Sprite* _reusedLetter = nullptr;
    Rect _reusedRect;
    // Keyed by letter index. The map itself holds no reference to the sprites, so entries must not
    // outlive them.
    std::unordered_map<int, LabelLetter*> _letters;
    Sprite* _textSprite = nullptr;
    Sprite* _shadowNode = nullptr;
    // Commands and the transforms below are members because the renderer runs queued commands
    // after draw has returned; locals would be gone by then.
    QuadCommand _quadCommand;
    CustomCommand _customCommand;
    Mat4 _drawTransform;
    bool _drawTransformUpdated = false;
    Mat4 _shadowTransform;
    DrawNode* _underlineNode = nullptr;

    LabelEffect _currLabelEffect = LabelEffect::NORMAL;
    Color4F _effectColorF = Color4F::BLACK;
    Color4B _textColor = Color4B::WHITE;
    // The same colour as _textColor in the 0 to 1 range that shaders take; 128 becomes about 0.5.
    // Update both together, or the getter and the screen disagree.
    Color4F _textColorF = Color4F::WHITE;
    // In OpenGL, -1 means no such uniform, and setting a uniform at that location is silently
    // ignored. Locations belong to one program, so they must be looked up again when the shader
    // changes.
    GLint _uniformEffectColor = -1;
    GLint _uniformTextColor = -1;
    bool _useDistanceField = false;
    bool _useA8Shader = false;
    bool _shadowEnabled = false;
    bool _shadowDirty = false;
    Size _shadowOffset;
    // The shadow colour is kept as bytes plus opacity and again as floats, which getShadowColor
    // returns; all three fields must change together.
    Color3B _shadowColor3B = Color3B::BLACK;
    uint8_t _shadowOpacity = 0;
    Color4F _shadowColor4F;
    bool _boldEnabled = false;
    bool _strikethroughEnabled = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _blendFuncDirty = false;
    bool _isOpacityModifyRGB = false;
    bool _insideBounds = true;

    // The label must not be destroyed while either listener can still fire, because a callback
    // bound to it would then run on freed memory.
    EventListenerCustom* _purgeTextureListener = nullptr;
    EventListenerCustom* _resetTextureListener = nullptr;

};

}  // namespace engine

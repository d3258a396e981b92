// Layout of atlas-based labels: wrapping by word or character (CJK characters and spaces are
// tokens of their own; closing punctuation and opening brackets join their neighbour), alignment
// offsets, clipping at the box, the overflow modes (clamp, shrink by whole font sizes, resize
// height) and the quads written into the per-page batch nodes.
//
// Units: letter definitions carry sizes in points but offsets and advances in font pixels; pen
// positions run in font pixels and are divided by the content scale factor s into points. k is
// the bitmap-font scale (1 for every other kind).
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/director/CCDirector.h"
#include "engine/core/CCStringUtils.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureAtlas.h"
#include "engine/scene/CCSpriteBatchNode.h"
#include "engine/text/CCFont.h"
#include "engine/text/CCFontAtlas.h"
#include "engine/text/CCFontFNT.h"
#include "engine/text/CCLabel.h"
#include "engine/text/CCLineBreak.h"

namespace engine {

namespace {

// Turns the label's UTF-16 text into quads, with alignText driving each pass. The wrap step
// records a position and line for each code unit and a width per line, computeAlignmentOffset
// turns those widths into offsets, and updateQuads adds the two, clips, and fills the batch nodes.
// updateLetterSprites then moves existing letter sprites to the same records, so it has to run
// after the quads have their atlas indices. Shrinking repeats the wrap at trial sizes before the
// real font size is changed. The box setters store new limits and mark the content dirty instead
// of laying out themselves.
float contentScale()
{
    return Director::getInstance()->getContentScaleFactor();
}

// Whether no line may break between the two code units by the East Asian punctuation rule. Two
// ASCII units never count, so English wrapping stays as it was.
bool heldTogether(char16_t before, char16_t after)
{
    // Spaces and line breaks are natural places to break, so they are never glued to a neighbour.
    if (before == u'\n' || after == u'\n' || StringUtils::isUnicodeSpace(before) || StringUtils::isUnicodeSpace(after))
        return false;
    if (before < 0x80 && after < 0x80) return false;
    return LineBreak::cannotEndLine(before) || LineBreak::cannotStartLine(after);
}

// A token grown by the rule: closing punctuation joins the token before it and an opening
// bracket takes the token after it along, so that neither is left alone at a line's edge.
template <class Token>
int keepingPunctuation(const std::u16string& text, int start, int textLen, Token token)
{
    int len = token(start);
    while (start + len < textLen) {
        const char16_t before = text[static_cast<std::size_t>(start + len - 1)];
        const char16_t after = text[static_cast<std::size_t>(start + len)];
        if (!heldTogether(before, after)) break;
        // A closing mark adds just itself, and the loop then looks at what follows it. Otherwise
        // the unit before the edge is an opening one, and the whole next token comes along: a
        // bracket before a four-letter word gives 1 + 4 = 5.
        len += LineBreak::cannotStartLine(after) ? 1 : token(start + len);
    }
    return std::min(len, textLen - start);
}

}  // namespace

// Runs one full layout pass. Returns false only when a SHRINK label has a letter outside the box
// sideways; the quads are then incomplete. Empty text or no atlas gives a zero size and counts as
// success.
bool Label::alignText()
{
    if (_fontAtlas == nullptr || _utf16Text.empty()) {
        setContentSize(Size::ZERO);
        return true;
    }

    // Has to run before the textures are read, since preparing new letters can add pages to the
    // atlas.
    _fontAtlas->prepareLetterDefinitions(_utf16Text);
    const auto& textures = _fontAtlas->getTextures();
    // Pages are numbered from 0 without gaps, one batch node per page.
    for (auto page = static_cast<int64_t>(_batchNodes.size()); page < static_cast<int64_t>(textures.size()); ++page) {
        auto it = textures.find(page);
        if (it == textures.end()) break;
        SpriteBatchNode* batchNode = SpriteBatchNode::createWithTexture(it->second, 29);
        if (batchNode == nullptr) break;
        _isOpacityModifyRGB = batchNode->getTexture()->hasPremultipliedAlpha();
        _blendFunc = batchNode->getBlendFunc();
        batchNode->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
        batchNode->setPosition(Vec2::ZERO);
        _batchNodes.pushBack(batchNode);
    }
    if (_batchNodes.empty()) return true;

    _reusedLetter->setBatchNode(_batchNodes.at(0));
    // The records in _lettersInfo are reused between passes and not cleared; _lengthOfString tells
    // how many belong to the current text.
    _lengthOfString = 0;
    _textDesiredHeight = 0.0f;
    _linesWidth.clear();

    // Word wrapping needs a line width to wrap at. Without one, or when breaks inside words are
    // allowed, each token is a single character plus any punctuation held to it.
    if (_maxLineWidth > 0 && !_lineBreakWithoutSpaces)
        multilineTextWrapByWord();
    else
        multilineTextWrapByChar();
    computeAlignmentOffset();

    if (_overflow == Overflow::SHRINK) {
        // Only the height is checked here. Letters that stick out sideways are found by
        // updateQuads, once the line offsets are known.
        if (getRenderingFontSize() > 0 && isVerticalClamp())
            shrinkLabelToContentSize([this] { return isVerticalClamp(); });
    }

    if (!updateQuads()) {
        // Only shrinking fails here: the font was made smaller and the next pass lays it out again.
        if (_overflow == Overflow::SHRINK) shrinkLabelToContentSize([this] { return isHorizontalClamp(); });
        return false;
    }
    updateLetterSprites();
    updateColor();
    return true;
}

bool Label::multilineTextWrapByWord()
{
    return multilineTextWrap(
        [this](const std::u16string& text, int start, int length) { return getFirstWordLen(text, start, length); });
}

bool Label::multilineTextWrapByChar()
{
    return multilineTextWrap(
        [this](const std::u16string& text, int start, int length) { return getFirstCharLen(text, start, length); });
}

int Label::getFirstWordLen(const std::u16string& utf16Text, int startIndex, int textLen) const
{
    return keepingPunctuation(utf16Text, startIndex, textLen, [&](int start) { return plainWordLen(utf16Text, start, textLen); });
}

int Label::getFirstCharLen(const std::u16string& utf16Text, int startIndex, int textLen) const
{
    return keepingPunctuation(utf16Text, startIndex, textLen, [](int) { return 1; });
}

// Length of the word at startIndex, with no punctuation rule applied. CJK characters, spaces and
// line breaks are words of one unit. A unit without a letter definition ends the word before it.
int Label::plainWordLen(const std::u16string& utf16Text, int startIndex, int textLen) const
{
    char16_t character = utf16Text[startIndex];
    if (StringUtils::isCJKUnicode(character) || StringUtils::isUnicodeSpace(character) || character == u'\n') return 1;

    const float s = contentScale();
    int len = 1;
    int nextLetterX = 0;
    FontLetterDefinition letterDef;
    for (int index = startIndex + 1; index < textLen; ++index) {
        character = utf16Text[index];
        if (!_fontAtlas->getLetterDefinitionForChar(character, letterDef)) break;
        const float letterX = (nextLetterX + letterDef.offsetX * _bmfontScale) / s;
        // Splits a word wider than a whole line. The pen starts at 0 for the second letter,
        // leaving out the first one's advance, and len - 1 makes up for that. With a limit of 50
        // and letters 10 wide, the seventh letter would end at 60 while len is 6, so 5 is
        // returned: exactly one full line.
        if (_maxLineWidth > 0.0f && letterX + letterDef.width * _bmfontScale > _maxLineWidth &&
            !StringUtils::isUnicodeSpace(character) && len >= 2)
            return len - 1;
        if (character == u'\n' || StringUtils::isUnicodeSpace(character) || StringUtils::isCJKUnicode(character)) break;
        nextLetterX += static_cast<int>(letterDef.xAdvance * _bmfontScale + _additionalKerning);
        ++len;
    }
    return len;
}

// Writes the record for a placed letter. At most one record is appended per call, so indices must
// arrive without gaps; rewriting a lower index is fine. The atlas index stays -1 until updateQuads
// emits a quad for the letter.
void Label::recordLetterInfo(const Vec2& point, char16_t utf16Char, int letterIndex, int lineIndex)
{
    if (static_cast<std::size_t>(letterIndex) >= _lettersInfo.size()) _lettersInfo.emplace_back();
    LetterInfo& info = _lettersInfo[static_cast<std::size_t>(letterIndex)];
    info.lineIndex = lineIndex;
    info.utf16Char = utf16Char;
    FontLetterDefinition letterDef;
    info.valid = _fontAtlas->getLetterDefinitionForChar(utf16Char, letterDef);
    info.positionX = point.x;
    info.positionY = point.y;
    info.atlasIndex = -1;
    if (letterIndex >= _lengthOfString) _lengthOfString = letterIndex + 1;
}

// Keeps a slot for a unit that draws nothing, so record indices still match text indices. Line and
// position are left untouched and may be from earlier text, so readers must check valid first.
void Label::recordPlaceholderInfo(int letterIndex, char16_t utf16Char)
{
    if (static_cast<std::size_t>(letterIndex) >= _lettersInfo.size()) _lettersInfo.emplace_back();
    LetterInfo& info = _lettersInfo[static_cast<std::size_t>(letterIndex)];
    info.utf16Char = utf16Char;
    info.valid = false;
    if (letterIndex >= _lengthOfString) _lengthOfString = letterIndex + 1;
}

// Places tokens from left to right and starts a new line when one does not fit. The y axis points
// up: the first line starts at 0 and later ones go negative. It leaves one width in _linesWidth
// per line, so each recorded lineIndex can be used on that list.
bool Label::multilineTextWrap(const std::function<int(const std::u16string&, int, int)>& nextTokenLen)
{
    const int textLen = static_cast<int>(_utf16Text.size());
    const float s = contentScale();
    // In font pixels: a line height of 40 with k = 1, spacing 3 and s = 2 gives 46, so the second
    // line starts 23 points lower.
    const float lineStep = _lineHeight * _bmfontScale + _lineSpacing * s;
    int lineIndex = 0;
    float nextTokenX = 0.0f;
    float nextTokenY = 0.0f;
    float longestLine = 0.0f;
    float letterRight = 0.0f;
    float highestY = 0.0f;
    float lowestY = 0.0f;
    bool nextChangeSize = true;
    FontLetterDefinition letterDef;
    Vec2 letterPosition;

    // Shrinking wraps again and again at trial sizes: each pass starts its own line widths.
    _linesWidth.clear();
    // Needs to come before the first token is measured, since both the token functions and the
    // loop below use _bmfontScale.
    updateBMFontScale();

    for (int index = 0; index < textLen;) {
        char16_t character = _utf16Text[static_cast<std::size_t>(index)];
        if (character == u'\n') {
            _linesWidth.push_back(letterRight);
            letterRight = 0.0f;
            ++lineIndex;
            nextTokenX = 0.0f;
            nextTokenY -= lineStep;
            recordPlaceholderInfo(index, character);
            ++index;
            continue;
        }

        const int tokenLen = nextTokenLen(_utf16Text, index, textLen);
        // Token extents stay in local copies until the whole token fits, so a token moved to the
        // next line leaves no trace in the current line's width or height.
        float tokenHighestY = highestY;
        float tokenLowestY = lowestY;
        float tokenRight = letterRight;
        float nextLetterX = nextTokenX;
        bool newLine = false;
        for (int tmp = 0; tmp < tokenLen; ++tmp) {
            const int letterIndex = index + tmp;
            character = _utf16Text[static_cast<std::size_t>(letterIndex)];
            if (character == u'\r') {
                recordPlaceholderInfo(letterIndex, character);
                continue;
            }
            // A backspace makes the next letter overlap this position.
            if (character == u'\b') {
                nextChangeSize = false;
                recordPlaceholderInfo(letterIndex, character);
                continue;
            }
            if (!_fontAtlas->getLetterDefinitionForChar(character, letterDef)) {
                recordPlaceholderInfo(letterIndex, character);
                continue;
            }

            const float letterX = (nextLetterX + letterDef.offsetX * _bmfontScale) / s;
            // A token at the start of a line is placed even if it is too wide. Without the
            // nextTokenX test it would be moved down again and again, and the loop would never
            // end. Spaces may hang over the edge.
            if (_enableWrap && _maxLineWidth > 0.0f && nextTokenX > 0.0f &&
                letterX + letterDef.width * _bmfontScale > _maxLineWidth &&
                !StringUtils::isUnicodeSpace(character) && nextChangeSize) {
                // The token starts again on a new line; its records so far are rewritten.
                _linesWidth.push_back(letterRight);
                letterRight = 0.0f;
                ++lineIndex;
                nextTokenX = 0.0f;
                nextTokenY -= lineStep;
                newLine = true;
                // index has not moved, so the outer loop takes the same token again. With a limit
                // of 50 and advances of 10, "abc def" puts 'd' at 40, but 'e' would end at 60: the
                // first line closes with width 40, space included, and 'd' is recorded again at x
                // = 0.
                break;
            }
            letterPosition.x = letterX;
            letterPosition.y = (nextTokenY - letterDef.offsetY * _bmfontScale) / s;
            recordLetterInfo(letterPosition, character, letterIndex, lineIndex);

            if (nextChangeSize) {
                float advance = 0.0f;
                // The kerning before a letter is stored in that letter's slot, so the advance
                // reads the next slot. The last letter has no next slot to read.
                if (_horizontalKernings && letterIndex < textLen - 1)
                    advance = static_cast<float>(_horizontalKernings[letterIndex + 1]);
                advance += letterDef.xAdvance * _bmfontScale + _additionalKerning;
                nextLetterX += advance;
                tokenRight = nextLetterX / s;
            }
            // The overlap lasts for one letter: that letter is recorded without moving the pen,
            // and the one after it advances as usual.
            nextChangeSize = true;

            if (tokenHighestY < letterPosition.y) tokenHighestY = letterPosition.y;
            if (tokenLowestY > letterPosition.y - letterDef.height * _bmfontScale)
                tokenLowestY = letterPosition.y - letterDef.height * _bmfontScale;
        }
        if (newLine) continue;

        // The token fits, so its extents now become those of the line and the text.
        nextTokenX = nextLetterX;
        letterRight = tokenRight;
        highestY = tokenHighestY;
        lowestY = tokenLowestY;
        if (longestLine < letterRight) longestLine = letterRight;
        index += tokenLen;
    }

    // The last line has no break after it to record its width. An empty last line counts too: text
    // ending in a line break adds a line of width 0.
    _linesWidth.push_back(letterRight);
    _numberOfLines = lineIndex + 1;
    // Spacing is already in points and lies only between lines: two lines of 40 pixels at s = 2
    // with spacing 3 make 40 + 3 = 43.
    _textDesiredHeight = (_numberOfLines * _lineHeight * _bmfontScale) / s;
    if (_numberOfLines > 1) _textDesiredHeight += (_numberOfLines - 1) * _lineSpacing;

    Size contentSize(_labelWidth, _labelHeight);
    // A width or height of zero means that side has no fixed size and follows the text.
    if (_labelWidth <= 0.0f) contentSize.width = longestLine;
    if (_labelHeight <= 0.0f) contentSize.height = _textDesiredHeight;
    setContentSize(contentSize);

    // Bounds for vertical clipping. They are widened by the amount letters rise above the first
    // line's top or drop below the text height, so that font offsets alone do not get a letter cut
    // at the edge it is aligned to.
    _tailoredTopY = contentSize.height;
    _tailoredBottomY = 0.0f;
    if (highestY > 0.0f) _tailoredTopY = contentSize.height + highestY;
    if (lowestY < -_textDesiredHeight) _tailoredBottomY = _textDesiredHeight + lowestY;
    return true;
}

// Depends on the line widths, content size and text height left by the wrap, so it has to run
// again after each one.
void Label::computeAlignmentOffset()
{
    _linesOffsetX.clear();
    switch (_hAlignment) {
    case TextHAlignment::LEFT:
        _linesOffsetX.assign(static_cast<std::size_t>(_numberOfLines), 0.0f);
        break;
    case TextHAlignment::CENTER:
        // A line wider than the box gets a negative offset and sticks out equally on both sides:
        // width 120 in a box of 100 gives -10.
        for (float lineWidth : _linesWidth) _linesOffsetX.push_back((_contentSize.width - lineWidth) / 2.0f);
        break;
    case TextHAlignment::RIGHT:
        for (float lineWidth : _linesWidth) _linesOffsetX.push_back(_contentSize.width - lineWidth);
        break;
    }

    switch (_vAlignment) {
    case TextVAlignment::TOP:
        _letterOffsetY = _contentSize.height;
        break;
    case TextVAlignment::CENTER:
        // Height at which the first line's top is placed, measured up from the bottom of the box.
        // Text 40 high in a box of 100 starts at 70 and ends at 30, leaving 30 on either side.
        _letterOffsetY = (_contentSize.height + _textDesiredHeight) / 2.0f;
        break;
    case TextVAlignment::BOTTOM:
        _letterOffsetY = _textDesiredHeight;
        break;
    }
}

// letterPositionX is the letter's centre, so a letter may hang over the edge by up to half its
// width. With wrapping on, the line itself must also be wider than the box.
bool Label::isHorizontalClamped(float letterPositionX, int lineIndex) const
{
    const float wordWidth = _linesWidth[static_cast<std::size_t>(lineIndex)];
    const bool letterOverClamp = letterPositionX > _contentSize.width || letterPositionX < 0.0f;
    if (!_enableWrap) return letterOverClamp;
    return wordWidth > _contentSize.width && letterOverClamp;
}

// Rebuilds the quads of all pages from the letter records. On false it stops halfway, with only
// the letters before the clamped one written.
bool Label::updateQuads()
{
    for (SpriteBatchNode* batchNode : _batchNodes) batchNode->getTextureAtlas()->removeAllQuads();

    FontLetterDefinition letterDef;
    for (int ctr = 0; ctr < _lengthOfString; ++ctr) {
        LetterInfo& info = _lettersInfo[static_cast<std::size_t>(ctr)];
        if (!info.valid) continue;
        _fontAtlas->getLetterDefinitionForChar(info.utf16Char, letterDef);

        _reusedRect.size.height = letterDef.height;
        _reusedRect.size.width = letterDef.width;
        _reusedRect.origin.x = letterDef.U;
        _reusedRect.origin.y = letterDef.V;

        float py = info.positionY + _letterOffsetY;
        if (_labelHeight > 0.0f) {
            if (py > _tailoredTopY) {
                // Cuts from the top by moving the texture origin down by the same amount. With k =
                // 1, a limit of 100 and a letter 20 high at y = 104, 4 are cut: height 16, drawn
                // from 100.
                const float clipTop = py - _tailoredTopY;
                _reusedRect.origin.y += clipTop;
                _reusedRect.size.height -= clipTop;
                py -= clipTop;
            }
            // A cut at the bottom only lowers the height, since the origin is at the top. With k =
            // 1, a letter 20 high at y = 12 above a limit of 0 keeps 12.
            if (py - letterDef.height * _bmfontScale < _tailoredBottomY)
                _reusedRect.size.height = (py < _tailoredBottomY) ? 0.0f : (py - _tailoredBottomY);
        }

        const int lineIndex = info.lineIndex;
        const float px = info.positionX + letterDef.width / 2 * _bmfontScale + _linesOffsetX[static_cast<std::size_t>(lineIndex)];
        if (_labelWidth > 0.0f && isHorizontalClamped(px, lineIndex)) {
            if (_overflow == Overflow::CLAMP) {
                _reusedRect.size.width = 0.0f;
            } else if (_overflow == Overflow::SHRINK) {
                // Asks for a smaller font only when the box is wider than this letter. In a
                // narrower box the letter is dropped instead, so the pass can finish.
                if (_contentSize.width > letterDef.width) return false;
                _reusedRect.size.width = 0.0f;
            }
        }

        if (_reusedRect.size.height > 0.0f && _reusedRect.size.width > 0.0f) {
            auto page = static_cast<ssize_t>(letterDef.textureID);
            if (page < 0 || page >= _batchNodes.size()) continue;
            SpriteBatchNode* batchNode = _batchNodes.at(page);
            _reusedLetter->setTextureRect(_reusedRect, false, _reusedRect.size);
            _reusedLetter->setPosition(info.positionX + _linesOffsetX[static_cast<std::size_t>(lineIndex)], py);
            // Quads are appended, so the current count is the new quad's index. The record keeps
            // it so that updateLetterSprites can tie a letter sprite to its quad.
            const auto index = static_cast<int>(batchNode->getTextureAtlas()->getTotalQuads());
            info.atlasIndex = index;
            updateLetterSpriteScale(_reusedLetter);
            batchNode->insertQuadFromSprite(_reusedLetter, index);
        }
    }
    return true;
}

bool Label::isVerticalClamp() const
{
    return _textDesiredHeight > _contentSize.height;
}

// Shrink condition for the width, evaluated after each trial wrap. It works on recorded positions
// before line offsets are added.
bool Label::isHorizontalClamp() const
{
    FontLetterDefinition letterDef;
    for (int ctr = 0; ctr < _lengthOfString; ++ctr) {
        const LetterInfo& info = _lettersInfo[static_cast<std::size_t>(ctr)];
        if (!info.valid) continue;
        _fontAtlas->getLetterDefinitionForChar(info.utf16Char, letterDef);
        const float px = info.positionX + letterDef.width / 2 * _bmfontScale;
        if (_labelWidth > 0.0f && px > _contentSize.width) {
            if (!_enableWrap) return true;
            if (_linesWidth[static_cast<std::size_t>(info.lineIndex)] > _contentSize.width) return true;
        }
    }
    return false;
}

// Tries sizes one whole step smaller at a time until lambda reports that the text fits, then
// applies the size found. The trials only scale the letter definitions and line height; the font
// itself is changed once, at the end.
void Label::shrinkLabelToContentSize(const std::function<bool()>& lambda)
{
    const float fontSize = getRenderingFontSize();
    int i = 0;
    // Has to be a copy: each trial starts again from these values, so scales do not multiply. From
    // size 20 the trials use 0.95, then 0.9 of the original.
    const FontAtlas::LetterMap letterDefinitions = _fontAtlas->getLetterDefinitions();
    const float originalLineHeight = _lineHeight;
    bool flag = true;
    while (lambda()) {
        ++i;
        const float newFontSize = fontSize - static_cast<float>(i);
        flag = false;
        if (newFontSize <= 0) break;
        const float scale = newFontSize / fontSize;
        _fontAtlas->getLetterDefinitions() = letterDefinitions;
        _fontAtlas->scaleFontLetterDefinition(scale);
        setLineHeight(originalLineHeight * scale);
        if (_maxLineWidth > 0 && !_lineBreakWithoutSpaces)
            multilineTextWrapByWord();
        else
            multilineTextWrapByChar();
        computeAlignmentOffset();
    }
    setLineHeight(originalLineHeight);
    // The trial values are taken back before the real size is set, or the letters would be scaled
    // twice.
    _fontAtlas->getLetterDefinitions() = letterDefinitions;

    // If the first test already passed, flag is still true and the font is left alone. A
    // fractional size that ran below zero is not applied either: 12.5 - 13 = -0.5.
    if (!flag && fontSize - static_cast<float>(i) >= 0) scaleFontSizeDown(fontSize - static_cast<float>(i));
}

void Label::updateBMFontScale()
{
    if (_currentLabelType == LabelType::BMFONT && _fontAtlas != nullptr) {
        auto* font = dynamic_cast<FontFNT*>(_fontAtlas->getFont());
        if (font != nullptr && font->getFileFontSize() != 0) {
            // Ratio of the wanted size in pixels to the size in the font file: 24 at s = 1 with a
            // file size of 32 gives 0.75. A file size of 0 falls through to 1 and avoids the
            // division.
            _bmfontScale = _bmFontSize * contentScale() / static_cast<float>(font->getFileFontSize());
            return;
        }
    }
    _bmfontScale = 1.0f;
}

float Label::getRenderingFontSize() const
{
    switch (_currentLabelType) {
    case LabelType::TTF:
        return _fontConfig.fontSize;
    case LabelType::STRING_TEXTURE:
        return _systemFontSize;
    case LabelType::BMFONT:
        return _bmFontSize;
    // A character map has no font size of its own, so its line height stands in.
    case LabelType::CHARMAP:
        return getLineHeight();
    }
    return 0.0f;
}

void Label::scaleFontSizeDown(float fontSize)
{
    bool shouldUpdateContent = true;
    switch (_currentLabelType) {
    case LabelType::TTF: {
        TTFConfig config = _fontConfig;
        config.fontSize = fontSize;
        (void)setTTFConfigInternal(config);
        break;
    }
    case LabelType::BMFONT:
        // A size of zero is replaced by 0.1 and the content is not rebuilt for it.
        if (std::fabs(fontSize) < FLT_EPSILON) {
            fontSize = 0.1f;
            shouldUpdateContent = false;
        }
        setBMFontSizeInternal(fontSize);
        break;
    case LabelType::STRING_TEXTURE:
        setSystemFontSize(fontSize);
        break;
    case LabelType::CHARMAP:
        // Character maps have no size to change, which matches setOverflow refusing SHRINK for
        // them.
        break;
    }
    if (shouldUpdateContent) updateContent();
}

void Label::restoreFontSize()
{
    switch (_currentLabelType) {
    case LabelType::TTF: {
        TTFConfig config = _fontConfig;
        config.fontSize = _originalFontSize;
        (void)setTTFConfigInternal(config);
        break;
    }
    case LabelType::BMFONT:
        setBMFontSizeInternal(_originalFontSize);
        _contentDirty = true;
        break;
    case LabelType::STRING_TEXTURE:
        setSystemFontSize(_originalFontSize);
        break;
    case LabelType::CHARMAP:
        break;
    }
}

// Undoes an earlier shrink before the layout rules change, so the text can grow again. Shrinking
// takes off whole steps, so smaller differences are ignored: 19 from an original 20 is restored,
// 19.5 is not.
void Label::rescaleWithBaseFontSize()
{
    if (_originalFontSize - getRenderingFontSize() >= 1) scaleFontSizeDown(_originalFontSize);
}

void Label::updateLetterSpriteScale(Sprite* sprite)
{
    if (_currentLabelType == LabelType::BMFONT && _bmFontSize > 0)
        sprite->setScale(_bmfontScale);
    else
        sprite->setScale(std::fabs(_bmFontSize) < FLT_EPSILON ? 0.0f : 1.0f);
}

// Brings letter sprites that already exist in line with the new records and drops those past the
// end of the text.
void Label::updateLetterSprites()
{
    if (_letters.empty()) return;
    for (auto it = _letters.begin(); it != _letters.end();) {
        const int letterIndex = it->first;
        LabelLetter* letterSprite = it->second;
        if (letterIndex >= _lengthOfString) {
            // Removing the child erases the map entry (removeChild), so step first.
            ++it;
            Node::removeChild(letterSprite, true);
            // Erasing by key does nothing if removeChild has already taken the entry out. The
            // index was copied beforehand, as the sprite may be gone by now.
            _letters.erase(letterIndex);
            continue;
        }
        ++it;
        const LetterInfo& info = _lettersInfo[static_cast<std::size_t>(letterIndex)];
        // A letter whose code unit is now a line break or has no definition shows nothing and
        // keeps its place: its record holds no quad and no line of the new text.
        if (!info.valid) {
            letterSprite->setTextureAtlas(nullptr);
            continue;
        }
        FontLetterDefinition letterDef;
        _fontAtlas->getLetterDefinitionForChar(info.utf16Char, letterDef);
        const auto page = static_cast<ssize_t>(letterDef.textureID);
        if (page < 0 || page >= _batchNodes.size()) continue;
        SpriteBatchNode* batchNode = _batchNodes.at(page);
        letterSprite->setTextureAtlas(batchNode->getTextureAtlas());
        letterSprite->setTexture(_fontAtlas->getTexture(letterDef.textureID));
        // A letter without area, such as a space, has no quad, so its sprite is detached from the
        // atlas but still gets a position.
        if (letterDef.width <= 0.0f || letterDef.height <= 0.0f) {
            letterSprite->setTextureAtlas(nullptr);
        } else {
            letterSprite->setTextureRect(Rect(letterDef.U, letterDef.V, letterDef.width, letterDef.height), false,
                                         Size(letterDef.width, letterDef.height));
            letterSprite->setTextureAtlas(batchNode->getTextureAtlas());
            letterSprite->setAtlasIndex(info.atlasIndex);
        }
        const float px = info.positionX + letterDef.width / 2 + _linesOffsetX[static_cast<std::size_t>(info.lineIndex)];
        const float py = _letterOffsetY + info.positionY - letterDef.height / 2;
        letterSprite->setPosition(px, py);
        updateLetterSpriteScale(letterSprite);
    }
}

// ----------------------------------------------------------------------------------------------
// box setters

void Label::setDimensions(float width, float height)
{
    // A height of 0 makes the wrap take the content height from the text, which is what this mode
    // relies on.
    if (_overflow == Overflow::RESIZE_HEIGHT) height = 0;
    if (height == _labelHeight && width == _labelWidth) return;
    _labelWidth = width;
    _labelHeight = height;
    _labelDimensions.width = width;
    _labelDimensions.height = height;
    _maxLineWidth = width;
    _contentDirty = true;
    // The font may have been shrunk for the old box. Going back to the original size lets the next
    // layout find the right size for the new one.
    if (_overflow == Overflow::SHRINK && _originalFontSize > 0) restoreFontSize();
}

void Label::setMaxLineWidth(float maxLineWidth)
{
    // With a box width set, setDimensions decides the line width and this call has no effect.
    if (_labelWidth == 0 && _maxLineWidth != maxLineWidth) {
        _maxLineWidth = maxLineWidth;
        _contentDirty = true;
    }
}

void Label::enableWrap(bool enable)
{
    // RESIZE_HEIGHT keeps wrapping as setOverflow switched it on, so changes are ignored in that
    // mode.
    if (enable == _enableWrap || _overflow == Overflow::RESIZE_HEIGHT) return;
    _enableWrap = enable;
    rescaleWithBaseFontSize();
    _contentDirty = true;
}

void Label::setOverflow(Overflow overflow)
{
    if (_overflow == overflow) return;
    if (_currentLabelType == LabelType::CHARMAP && overflow == Overflow::SHRINK) return;
    if (overflow == Overflow::RESIZE_HEIGHT) {
        // Both calls must come before _overflow is assigned: once the mode is RESIZE_HEIGHT,
        // enableWrap returns without doing anything and wrapping could stay off.
        setDimensions(_labelDimensions.width, 0);
        enableWrap(true);
    }
    _overflow = overflow;
    rescaleWithBaseFontSize();
    _contentDirty = true;
}

}  // namespace engine

// Wrapping and fitting, measured with real labels in the language's font. One layout per step:
// callers use these when a screen or a list cell is built, not per frame.
#include "game/ui/CommonUtil.h"

#include "engine/core/CCStringUtils.h"
#include "engine/text/CCLabel.h"
#include "engine/text/CCLineBreak.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/UiRoles.h"

namespace {

// A measuring label, released when the measurement is done.
class Measure {
public:
    explicit Measure(int fontSize)
        : _label(engine::Label::createWithTTF("", AnimFontData::fontFile(), static_cast<float>(fontSize)))
    {
        if (_label)
            _label->retain();
    }
    ~Measure()
    {
        if (_label)
            _label->release();
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    float width(const std::string& text)
    {
        if (!_label)
            return 0.0f;
        _label->setString(text);
        return _label->getContentSize().width;
    }

private:
    engine::Label* _label;
};

size_t firstCharBytes(const std::string& text)
{
    return CommonUtil::substrUtf8(text, 1).size();
}

// The byte position of a break moved back so that no closing punctuation starts the next line and
// no opening bracket ends this one (the characters before it go down instead of hanging over).
size_t keepingPunctuation(const std::string& text, size_t at)
{
    std::u32string units;
    if (!engine::StringUtils::utf8ToUtf32(text, units))
        return at;
    const size_t chars = static_cast<size_t>(CommonUtil::getUtf8Length(text.substr(0, at)));
    const size_t kept = engine::LineBreak::keepRule(units, chars);
    return kept == chars ? at : CommonUtil::substrUtf8(text, static_cast<int>(kept)).size();
}

} // namespace

float CommonUtil::measureTextWidth(const std::string& text, int fontSize)
{
    Measure measure(fontSize);
    return measure.width(text);
}

std::string CommonUtil::AddLineFeedCode(const std::string& text, int fontSize, int maxWidth)
{
    Measure measure(fontSize);
    const bool english = uirole::textSource().getLanguage() == 0;
    const float limit = static_cast<float>(maxWidth);

    std::string result = text;
    float width = measure.width(result);
    while (width > limit && !result.empty()) {
        std::string cut;
        if (english) {
            const size_t space = result.rfind(' ');
            cut = space == std::string::npos ? std::string() : result.substr(0, space);
        } else {
            cut = substrUtf8(result, getUtf8Length(result) - 1);
        }
        if (cut.size() == result.size())
            break;
        result = cut;
        width = measure.width(result);
    }
    if (result.size() >= text.size())
        return text;

    std::string out = text;
    size_t at = result.size();
    if (english) {
        // Break at the space the cut stopped on; a first word wider than the line keeps whole and
        // breaks at the space after it (or not at all).
        if (at >= out.size() || out[at] != ' ')
            at = out.find(' ', at);
        if (at == std::string::npos)
            return text;
        out[at] = '\n';
    } else {
        // At least one character a line, so that wrapping always moves on.
        if (at == 0)
            at = firstCharBytes(text);
        if (at >= out.size())
            return text;
        at = keepingPunctuation(text, at);
        out = text.substr(0, at) + "\n" + text.substr(at);
    }
    return out;
}

std::vector<std::string> CommonUtil::wrapTextLines(const std::string& text, int fontSize, int maxWidth, bool keepEmpty)
{
    std::vector<std::string> lines;
    for (const std::string& line : split(text, keepEmpty)) {
        const std::vector<std::string> parts = split(AddLineFeedCode(line, fontSize, maxWidth), false);
        if (parts.empty()) {
            if (keepEmpty)
                lines.emplace_back();
        } else if (parts.size() == 1) {
            lines.push_back(parts[0]);
        } else {
            for (const std::string& part : parts) {
                const std::vector<std::string> wrapped = wrapTextLines(part, fontSize, maxWidth, keepEmpty);
                lines.insert(lines.end(), wrapped.begin(), wrapped.end());
            }
        }
    }
    return lines;
}

int CommonUtil::getFitFontSize(const std::string& text, int fontSize, int maxWidth)
{
    int size = fontSize;
    const float limit = static_cast<float>(maxWidth);
    // Stops at 1 point: a text that fits at no size would shrink for ever.
    while (size > 1 && measureTextWidth(text, size) > limit)
        --size;
    return size;
}

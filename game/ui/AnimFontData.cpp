/*
 * Builds styled text labels on the parts of an animation player. initWithPart binds a player and
 * part and derives the horizontal alignment; the label makers all end in makeLabelOnPart, which
 * applies the font settings.
 */
#include "game/ui/AnimFontData.h"

#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

std::string AnimFontData::fontFile()
{
    // Asked again for every label, so a language change affects the next one made.
    return uirole::textSource().getLangId() == 3 ? "fonts/NotoSansTC-Bold.otf" : "fonts/TT_SPSeurat-EB.ttf";
}

// The player and name are stored even when this returns false; only the alignment then keeps its
// earlier value.
bool AnimFontData::initWithPart(anim::Player* target, const std::string& name)
{
    player = target;
    partName = name;
    anim::PartStateInfo state;
    if (!target || !target->getPartState(state, name, 0))
        return false;
    // The pivot picks the alignment: 0.0 gives 0, 0.5 gives 1 and 1.0 gives 2.
    hAlign = state.pivotX <= 0.0f ? 0 : state.pivotX >= 1.0f ? 2 : 1;
    return true;
}

engine::Label* AnimFontData::makeLabel(const std::string& text) const
{
    return makeLabelOnPart(player, partName, text);
}

engine::Label* AnimFontData::makeLabelOnPlayer(anim::Player* target, const std::string& text) const
{
    return makeLabelOnPart(target, partName, text);
}

engine::Label* AnimFontData::makeLabelOnPart(
    anim::Player* target, const std::string& name, const std::string& text) const
{
    if (!target)
        return nullptr;
    // The runtime's TrueType label of the part: reused by name, its size kept once made.
    engine::Label* label = target->setPartLabelWithFont(name, text, fontFile(), fontColor, std::clamp(hAlign, 0, 2),
        std::clamp(vAlign, 0, 2), labelName, static_cast<float>(fontSize));
    if (!label)
        return nullptr;
    label->setCascadeOpacityEnabled(cascadeOpacity);
    // One non-zero side is enough to set both; with two zeros the label's dimensions are left
    // alone.
    if (dimensions.width != 0 || dimensions.height != 0)
        label->setDimensions(dimensions.width, dimensions.height);
    // A shadow size of 3 gives the offset (3, -3) with no blur; zero or less skips the call.
    if (shadowSize > 0)
        label->enableShadow(engine::Color4B(shadowColor.r, shadowColor.g, shadowColor.b, 255),
            engine::Size(static_cast<float>(shadowSize), static_cast<float>(-shadowSize)), 0);
    if (outlineSize > 0)
        label->enableOutline(engine::Color4B(outlineColor.r, outlineColor.g, outlineColor.b, 255), outlineSize);
    if (italic)
        label->enableItalics();
    if (bold)
        label->enableBold();
    return label;
}

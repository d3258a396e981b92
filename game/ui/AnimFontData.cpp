#include "game/ui/AnimFontData.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

std::string AnimFontData::fontFile()
{
    return uirole::textSource().getLangId() == 3 ? "fonts/NotoSansTC-Bold.otf" : "fonts/TT_SPSeurat-EB.ttf";
}

bool AnimFontData::initWithPart(anim::Player* target, const std::string& name)
{
    player = target;
    partName = name;
    anim::PartStateInfo state;
    if (!target || !target->getPartState(state, name, 0))
        return false;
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
    anim::CustomSprite* part = target->getPart(name);
    if (!part)
        return nullptr;
    auto* label = dynamic_cast<engine::Label*>(part->getChildByName(labelName));
    if (!label) {
        label = engine::Label::createWithTTF(text, fontFile(), static_cast<float>(fontSize));
        if (!label)
            return nullptr;
        label->setName(labelName);
        part->addChild(label);
        part->setCascadeOpacityEnabled(true);
        label->setCascadeOpacityEnabled(true);
    }
    label->setTextColor(engine::Color4B(fontColor.r, fontColor.g, fontColor.b, 255));
    const float anchorX = hAlign == 0 ? 0.0f : hAlign == 2 ? 1.0f : 0.5f;
    const float anchorY = vAlign == 0 ? 1.0f : vAlign == 2 ? 0.0f : 0.5f;
    label->setAnchorPoint(engine::Vec2(anchorX, anchorY));
    label->setAlignment(static_cast<engine::TextHAlignment>(std::clamp(hAlign, 0, 2)),
        static_cast<engine::TextVAlignment>(std::clamp(vAlign, 0, 2)));
    label->setString(text);

    label->setCascadeOpacityEnabled(cascadeOpacity);
    if (dimensions.width != 0 || dimensions.height != 0)
        label->setDimensions(dimensions.width, dimensions.height);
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

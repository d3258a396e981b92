// AnimFontData: the text style of a label put on a part of an animation player (size, colour,
// shadow, outline, alignment, italics, bold). A value object: bind it to a part, adjust fields,
// ask for the label. The label belongs to the part's node. Main thread only.
#pragma once

#include "engine/math/CCGeometry.h"
#include "engine/math/CCTypes.h"

#include <string>

namespace anim {
class Player;
}
namespace engine {
class Label;
}

class AnimFontData {
public:
    AnimFontData() = default;
    virtual ~AnimFontData() = default;
    AnimFontData(const AnimFontData&) = default;
    AnimFontData& operator=(const AnimFontData&) = default;

    // Binds the style; takes the horizontal alignment from the part's pivot x. False when the
    // player is null or the part has no state.
    bool initWithPart(anim::Player* player, const std::string& partName);
    // Makes the label child named labelName on the part (or updates it); null without the part.
    engine::Label* makeLabelOnPart(anim::Player* player, const std::string& partName, const std::string& text) const;
    engine::Label* makeLabel(const std::string& text) const;
    engine::Label* makeLabelOnPlayer(anim::Player* player, const std::string& text) const;

    // The font file of the current language.
    static std::string fontFile();

    bool cascadeOpacity = true;
    engine::Size dimensions { 0, 0 };
    int fontSize = 0;
    engine::Color3B fontColor = engine::Color3B::BLACK;
    int shadowSize = 0;
    engine::Color3B shadowColor = engine::Color3B::BLACK;
    int outlineSize = 0;
    engine::Color3B outlineColor = engine::Color3B::BLACK;
    int vAlign = 1; // 0 top, 1 centre, 2 bottom
    int hAlign = 1; // 0 left, 1 centre, 2 right
    bool italic = false;
    bool bold = false;
    anim::Player* player = nullptr; // not retained
    std::string partName;
    std::string labelName = "ttflabel";
};

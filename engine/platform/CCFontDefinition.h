// FontDefinition: how a system-font text is drawn into a bitmap (font, size, box, alignment,
// colours, stroke, wrapping and overflow), with the text alignment enumerations it uses.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/CCGeometry.h"
#include "engine/math/CCTypes.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct FontShadow {
    bool _shadowEnabled = false;
    Size _shadowOffset;
    float _shadowBlur = 0.0f;
    float _shadowOpacity = 0.0f;
};

struct FontStroke {
    bool _strokeEnabled = false;
    Color3B _strokeColor { 0, 0, 0 };
    std::uint8_t _strokeAlpha = 255;
    // Outline width in points.
    float _strokeSize = 0.0f;
};

struct FontDefinition {
    // A resource file ("fonts/x.ttf") or a system font family name.
    std::string _fontName;
    int _fontSize = 0;
    TextHAlignment _alignment = TextHAlignment::CENTER;
    TextVAlignment _vertAlignment = TextVAlignment::TOP;
    // Box of the bitmap; 0 on an axis means "as large as the text".
    Size _dimensions;
    Color3B _fontFillColor { 255, 255, 255 };
    std::uint8_t _fontAlpha = 255;
    FontShadow _shadow;
    FontStroke _stroke;
    bool _enableWrap = true;
    // 1 clamp to the box, 2 shrink the font until the text fits, anything else none.
    int _overflow = 0;
};

} // namespace engine

#pragma once
// engine::NinePatchImageParser: reads the cap insets of an image in the nine-patch convention
// (".9.png": a one-pixel border whose opaque pixels mark the stretchable span), for the whole
// image or for one frame of a sprite sheet, rotated or not.
#include <string>

#include "engine/math/CCGeometry.h"

namespace engine {

class Image;

class NinePatchImageParser {
public:
    static bool isNinePatchImage(const std::string& filepath);

    NinePatchImageParser() = default;
    explicit NinePatchImageParser(Image* image);
    NinePatchImageParser(Image* image, const Rect& frame, bool rotated);
    virtual ~NinePatchImageParser() = default;

    void setSpriteFrameInfo(Image* image, const Rect& frame, bool rotated);
    // The insets in points; zero when the image is missing, not RGBA, or the frame lies outside it.
    Rect parseCapInset() const;

    // (start, end) of the marked span along the frame's top row and down its first column.
    Vec2 parseHorizontalMargin() const;
    Vec2 parseVerticalMargin() const;

private:
    enum class Direction { HORIZONTAL, VERTICAL };
    int getFrameWidth() const;
    int getFrameHeight() const;
    int getPixelOriginOffset(Direction direction) const;
    bool frameInsideImage() const;
    Vec2 walk(Direction direction) const;

    Image* _image = nullptr;
    Rect _imageFrame;
    bool _isRotated = false;
};

}  // namespace engine

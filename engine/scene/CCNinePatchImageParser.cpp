// engine::NinePatchImageParser: marker walks over the alpha bytes of an RGBA image.
#include "engine/scene/CCNinePatchImageParser.h"

#include <cstdint>

#include "engine/director/CCDirector.h"
#include "engine/core/CCLog.h"
#include "engine/renderer/CCImage.h"

namespace engine {

// Compares the end of the path, case included. The strict size test keeps the subtraction from
// wrapping and demands a name before the suffix: "a.9.png" passes, ".9.png" alone does not.
bool NinePatchImageParser::isNinePatchImage(const std::string& filepath) {
    static const std::string suffix = ".9.png";
    return filepath.size() > suffix.size() &&
           filepath.compare(filepath.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Takes the whole image as the frame. With a null image no frame is set here, and parseCapInset()
// returns a zero rectangle.
NinePatchImageParser::NinePatchImageParser(Image* image) : _image(image) {
    if (image != nullptr) {
        _imageFrame = Rect(0, 0, static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight()));
    }
}

NinePatchImageParser::NinePatchImageParser(Image* image, const Rect& frame, bool rotated)
    : _image(image), _imageFrame(frame), _isRotated(rotated) {}

void NinePatchImageParser::setSpriteFrameInfo(Image* image, const Rect& frame, bool rotated) {
    _image = image;
    _imageFrame = frame;
    _isRotated = rotated;
}

int NinePatchImageParser::getFrameWidth() const {
    // The frame stores the size of the upright picture. Rotated, it lies on its side in the sheet,
    // so a 30 by 20 frame covers 20 by 30 pixels there.
    return static_cast<int>(_isRotated ? _imageFrame.size.height : _imageFrame.size.width);
}

int NinePatchImageParser::getFrameHeight() const {
    return static_cast<int>(_isRotated ? _imageFrame.size.width : _imageFrame.size.height);
}

int NinePatchImageParser::getPixelOriginOffset(Direction direction) const {
    // A byte offset at four bytes per pixel. Origin (10, 2) in an image 64 wide gives (10 + 128) *
    // 4 = 552.
    int offset = (static_cast<int>(_imageFrame.origin.x) + static_cast<int>(_imageFrame.origin.y) * _image->getWidth()) * 4;
    // For a rotated frame the vertical walk runs down the last column: a width of 20 adds 76
    // bytes.
    if (direction == Direction::VERTICAL && _isRotated) offset += (getFrameWidth() - 1) * 4;
    return offset;
}

bool NinePatchImageParser::frameInsideImage() const {
    // Other formats are refused because the walks assume four bytes per pixel with alpha last.
    if (_image == nullptr || _image->getData() == nullptr || _image->getRenderFormat() != PixelFormat::RGBA8888) {
        return false;
    }
    // Sheet frames are outside input: the walks must stay inside the pixels.
    const float x = _imageFrame.origin.x;
    const float y = _imageFrame.origin.y;
    const int w = getFrameWidth();
    const int h = getFrameHeight();
    return x >= 0 && y >= 0 && w > 0 && h > 0 && x + static_cast<float>(w) <= static_cast<float>(_image->getWidth()) &&
           y + static_cast<float>(h) <= static_cast<float>(_image->getHeight());
}

Vec2 NinePatchImageParser::walk(Direction direction) const {
    if (!frameInsideImage()) return Vec2::ZERO;
    const unsigned char* data = _image->getData();
    const int64_t size = _image->getDataLen();
    const int64_t origin = getPixelOriginOffset(direction);
    const int64_t step = direction == Direction::HORIZONTAL ? 4 : static_cast<int64_t>(_image->getWidth()) * 4;
    // One step more than the frame is long, so that a marker reaching the last pixel can still
    // meet the change that ends it.
    const int length = (direction == Direction::HORIZONTAL ? getFrameWidth() : getFrameHeight()) + 1;

    // Starting from the first pixel's alpha means a marker that begins there counts as no change
    // and keeps start at 0.
    unsigned char last = data[origin + 3];
    int start = 0;
    int end = 0;
    for (int i = 0; i < length; ++i) {
        const int64_t at = origin + step * i + 3;
        if (at >= size) break;  // the step past the frame's edge may leave the image
        const unsigned char alpha = data[at];
        if (alpha != last) {
            // Alphas 0, 0, 255, 255, 255, 0 give start 2 and end 5, so end lies one past the
            // marker. A fully transparent line gives 0 and 0.
            if (alpha != 0) {
                start = i;
            } else {
                end = i;
                break;
            }
        }
        last = alpha;
    }
    return Vec2(static_cast<float>(start), static_cast<float>(end));
}

Vec2 NinePatchImageParser::parseHorizontalMargin() const { return walk(Direction::HORIZONTAL); }

Vec2 NinePatchImageParser::parseVerticalMargin() const { return walk(Direction::VERTICAL); }

Rect NinePatchImageParser::parseCapInset() const {
    // walk() makes the same test but returns zero silently; testing here first adds a single log
    // message.
    if (!frameInsideImage()) {
        if (_image != nullptr) log("NinePatchImageParser: the frame lies outside the image or the image is not RGBA");
        return Rect::ZERO;
    }
    const Vec2 h = parseHorizontalMargin();
    const Vec2 v = parseVerticalMargin();
    Rect insets;
    if (_isRotated) {
        insets = Rect(v.y, _imageFrame.size.height - h.y, v.y - v.x, h.y - h.x);
    } else {
        insets = Rect(h.x, v.x, h.y - h.x, v.y - v.x);
    }
    // The walks count pixels, and the division turns them into points. Unrotated, with h = (10,
    // 20), v = (12, 30) and a factor of 2, the result has origin (5, 6) and size 5 by 9.
    const float csf = Director::getInstance()->getContentScaleFactor();
    return Rect(insets.origin.x / csf, insets.origin.y / csf, insets.size.width / csf, insets.size.height / csf);
}

}  // namespace engine

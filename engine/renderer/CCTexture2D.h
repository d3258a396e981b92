// Texture2D: one GL 2D texture with its pixel format, sizes, premultiplied flag, filtering and
// default program; made from images, raw pixels or text. Also the pixel conversions.
// Thread note: main (GL) thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/CCRef.h"
#include "engine/math/CCGeometry.h"
#include "engine/platform/CCFontDefinition.h"
#include "engine/renderer/CCGL.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCPixelFormat.h"

namespace engine {

class GLProgram;
class SpriteFrame;

// Nine-patch stretch data for a texture. Insets of particular sprite frames sit in the map under
// the frame's pointer; TextureCache registers a file's own insets with a null frame. The keys are
// raw pointers, so an entry does not keep its frame alive.
struct NinePatchInfo {
    Rect capInsetSize;
    std::unordered_map<SpriteFrame*, Rect> capInsetMap;
};

// Reference counted through Ref: whoever creates one with new owns the first reference and must
// release it. A newly constructed object is empty, with GL name 0 and format AUTO, until one of
// the init calls has succeeded.
class Texture2D : public Ref {
public:
    using PixelFormat = engine::PixelFormat;
    using PixelFormatInfo = engine::PixelFormatInfo;
    using PixelFormatInfoMap = engine::PixelFormatInfoMap;

    struct TexParams {
        GLuint minFilter;
        GLuint magFilter;
        GLuint wrapS;
        GLuint wrapT;
    };

    // One setting shared by all textures. TextureCache's AsyncStruct reads it when a background
    // load is requested, so a change affects later requests and not those already queued.
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();
    static void PVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);
    static const PixelFormatInfoMap& getPixelFormatInfoMap();

    Texture2D();
    ~Texture2D() override;

    virtual std::string getDescription() const;

    void releaseGLTexture();

    [[nodiscard]] bool initWithData(const void* data, int64_t dataLen, PixelFormat pixelFormat, int pixelsWide,
                                    int pixelsHigh, const Size& contentSize);
    [[nodiscard]] bool initWithMipmaps(const Image::MipmapInfo* mipmaps, int mipmapsNum, PixelFormat pixelFormat,
                                       int pixelsWide, int pixelsHigh);
    // Also called on a texture that is already loaded: TextureCache's reloadTexture and
    // renameTextureWithKey refill the same object, so pointers held elsewhere go on pointing to a
    // live texture. An implementation therefore has to cope with an existing GL texture and sizes.
    [[nodiscard]] bool initWithImage(Image* image);
    [[nodiscard]] bool initWithImage(Image* image, PixelFormat format);
    // Renders a text with a system or resource font; the size is in points.
    [[nodiscard]] bool initWithString(const char* text, const std::string& fontName, float fontSize,
                                      const Size& dimensions = Size(0, 0),
                                      TextHAlignment hAlignment = TextHAlignment::CENTER,
                                      TextVAlignment vAlignment = TextVAlignment::TOP, bool enableWrap = true,
                                      int overflow = 0);
    [[nodiscard]] bool initWithString(const char* text, const FontDefinition& textDefinition);
    bool updateWithData(const void* data, int offsetX, int offsetY, int width, int height);

    void drawAtPoint(const Vec2& point);
    void drawInRect(const Rect& rect);

    void setTexParameters(const TexParams& texParams);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void generateMipmap();

    const char* getStringForFormat() const;
    unsigned int getBitsPerPixelForFormat() const;
    unsigned int getBitsPerPixelForFormat(PixelFormat format) const;

    Size getContentSize() const;
    const Size& getContentSizeInPixels() const { return _contentSize; }
    bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
    bool hasMipmaps() const { return _hasMipmaps; }
    PixelFormat getPixelFormat() const { return _pixelFormat; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    GLuint getName() const { return _name; }
    // Gives 0, which in GL names no texture, when there is no separate alpha texture, so callers
    // need no null check of their own.
    GLuint getAlphaTextureName() const { return _alphaTexture ? _alphaTexture->getName() : 0; }
    Texture2D* getAlphaTexture() const { return _alphaTexture; }
    void setAlphaTexture(Texture2D* alphaTexture);
    float getMaxS() const { return _maxS; }
    void setMaxS(float maxS) { _maxS = maxS; }
    float getMaxT() const { return _maxT; }
    void setMaxT(float maxT) { _maxT = maxT; }
    GLProgram* getGLProgram() const { return _shaderProgram; }
    void setGLProgram(GLProgram* program);
    const std::string& getPath() const { return _filePath; }
    bool isValid() const { return _valid; }

    void addSpriteFrameCapInset(SpriteFrame* spritframe, const Rect& capInsets);
    // The presence of the info object is itself the flag, so it must stay unallocated for textures
    // without insets.
    bool isContain9PatchInfo() const { return _ninePatchInfo != nullptr; }
    // The result is a reference, so copy the Rect before adding or removing insets.
    const Rect& getSpriteFrameCapInset(SpriteFrame* spriteFrame) const;
    void removeSpriteFrameCapInset(SpriteFrame* spriteFrame);

    // Converts pixels between uncompressed formats. Returns the format of *outData; when nothing
    // is converted *outData is data itself (not a new buffer) and the source format is returned.
    static PixelFormat convertDataToFormat(const unsigned char* data, int64_t dataLen, PixelFormat originFormat,
                                           PixelFormat format, unsigned char** outData, int64_t* outDataLen);
    // GL steps from row to row in multiples of GL_UNPACK_ALIGNMENT: a tightly packed row of 3
    // pixels at 24 bits takes 9 bytes, yet alignment 4 would make GL advance 12 and skew the
    // image.
    static unsigned int unpackAlignmentFor(int pixelsWide, int bitsPerPixel, bool compressedOrMipmapped);

protected:
    PixelFormat _pixelFormat = PixelFormat::AUTO;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    GLuint _name = 0;
    float _maxS = 0.0f;
    float _maxT = 0.0f;
    Size _contentSize;
    bool _hasPremultipliedAlpha = false;
    bool _hasMipmaps = false;
    GLProgram* _shaderProgram = nullptr;
    bool _antialiasEnabled = true;
    NinePatchInfo* _ninePatchInfo = nullptr;
    bool _valid = true;
    std::string _filePath;
    // TextureCache sets this for ETC images whose alpha lies in a companion file; null means there
    // is no separate alpha.
    Texture2D* _alphaTexture = nullptr;
};

} // namespace engine

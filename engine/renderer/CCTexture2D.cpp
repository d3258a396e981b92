// Texture upload, filtering, cap insets and the pixel-format conversions.
#include "engine/renderer/CCTexture2D.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/CCConfiguration.h"
#include "engine/renderer/CCRenderHost.h"
#include "engine/core/CCLog.h"
#include "engine/platform/CCDevice.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramCache.h"
#include "engine/renderer/CCGLStateCache.h"

namespace engine {

namespace {

// Owns one GL texture and fills it from raw pixels, a decoded image or rendered text. Images and
// text are converted to a wanted pixel format where possible, and the upload paths all end in
// initWithMipmaps, which creates the GL name, sets the filters and records size and format.
// Premultiplied alpha is recorded only after that, because the upload resets it. The default
// format here is shared by all textures and read at load time, so changing it does not affect
// existing ones. Calls that reach GL need a current context.
PixelFormat sDefaultAlphaPixelFormat = PixelFormat::AUTO;

inline uint8_t luminance(unsigned r, unsigned g, unsigned b)
{
    // Integer weights that add up to 1000, with 500 added to round to nearest. White gives (255000
    // + 500) / 1000 = 255, so the result always fits a byte for 8-bit inputs.
    return static_cast<uint8_t>((299 * r + 587 * g + 114 * b + 500) / 1000);
}

int bytesPerPixel(PixelFormat format)
{
    // Formats without a table row, or with fewer than 8 bits per pixel, give 0, which
    // convertDataToFormat takes as not convertible.
    const PixelFormatInfo* info = findPixelFormatInfo(format);
    return info ? info->bpp / 8 : 0;
}

// One output pixel from one source pixel; returns false when the pair has no conversion.
bool convertPixel(PixelFormat from, PixelFormat to, const unsigned char* in, unsigned char* out)
{
    auto put16 = [out](unsigned v) {
        const uint16_t word = static_cast<uint16_t>(v);
        // Copied rather than stored through a cast pointer, because out need not be aligned for 16
        // bits. The word stays in the machine's byte order, which is how GL reads packed 16-bit
        // pixels.
        std::memcpy(out, &word, 2);
    };
    unsigned r, g, b, a;
    switch (from) {
    // Sources are first widened to four 8-bit channels, and those without alpha become opaque.
    case PixelFormat::I8: r = g = b = in[0]; a = 255; break;
    case PixelFormat::AI88: r = g = b = in[0]; a = in[1]; break;
    case PixelFormat::RGB888: r = in[0]; g = in[1]; b = in[2]; a = 255; break;
    case PixelFormat::RGBA8888: r = in[0]; g = in[1]; b = in[2]; a = in[3]; break;
    default: return false;
    }
    // For grey sources the three channels are equal, so the byte can be kept as it is instead of
    // being weighted again.
    const bool grey = from == PixelFormat::I8 || from == PixelFormat::AI88;
    switch (to) {
    case PixelFormat::RGBA8888:
        if (from == PixelFormat::RGBA8888) return false;
        out[0] = static_cast<uint8_t>(r); out[1] = static_cast<uint8_t>(g); out[2] = static_cast<uint8_t>(b); out[3] = static_cast<uint8_t>(a);
        return true;
    case PixelFormat::RGB888:
        if (from == PixelFormat::RGB888) return false;
        out[0] = static_cast<uint8_t>(r); out[1] = static_cast<uint8_t>(g); out[2] = static_cast<uint8_t>(b);
        return true;
    case PixelFormat::RGB565:
        // Keeps the top 5, 6 and 5 bits. Pure red, 255, becomes 31 << 11 = 0xF800.
        put16(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        return true;
    case PixelFormat::A8:
        if (from == PixelFormat::I8) return false;
        // A source with alpha gives that alpha; RGB888 has none, so its brightness is used
        // instead.
        out[0] = from == PixelFormat::AI88 || from == PixelFormat::RGBA8888 ? static_cast<uint8_t>(a) : luminance(r, g, b);
        return true;
    case PixelFormat::I8:
        if (from == PixelFormat::I8) return false;
        out[0] = grey ? static_cast<uint8_t>(r) : luminance(r, g, b);
        return true;
    case PixelFormat::AI88:
        if (from == PixelFormat::AI88) return false;
        out[0] = grey ? static_cast<uint8_t>(r) : luminance(r, g, b);
        out[1] = static_cast<uint8_t>(a);
        return true;
    case PixelFormat::RGBA4444:
        // Multiplying by 0x1110 copies one 4-bit value into the three colour fields: grey 0xAB
        // with alpha 0xFF gives 0xAAA0 | 0xF = 0xAAAF.
        if (grey) put16((r >> 4) * 0x1110 | (a >> 4));
        else put16(((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4));
        return true;
    case PixelFormat::RGB5A1:
        // 0x842 has bits 11, 6 and 1 set, the starts of the three 5-bit fields. Alpha keeps its
        // top bit only, so 127 becomes 0 and 128 becomes 1.
        if (grey) put16((r >> 3) * 0x842 | (a >> 7));
        else put16(((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a >> 7));
        return true;
    default:
        return false;
    }
}

} // namespace

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { sDefaultAlphaPixelFormat = format; }
PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return sDefaultAlphaPixelFormat; }
void Texture2D::PVRImagesHavePremultipliedAlpha(bool have) { Image::setPVRImagesHavePremultipliedAlpha(have); }
const PixelFormatInfoMap& Texture2D::getPixelFormatInfoMap() { return pixelFormatInfoMap(); }

Texture2D::Texture2D() = default;

// The references taken by setAlphaTexture and setGLProgram are given back here. The GL name is
// deleted only if one exists, as releaseGLTexture may already have dropped it.
Texture2D::~Texture2D()
{
    if (_alphaTexture) _alphaTexture->release();
    if (_shaderProgram) _shaderProgram->release();
    delete _ninePatchInfo;
    if (_name) GL::deleteTexture(_name);
}

void Texture2D::releaseGLTexture()
{
    if (_name) GL::deleteTexture(_name);
    // Zero marks the texture as having no GL object; the destructor, updateWithData and the two
    // filter setters test for it.
    _name = 0;
}

std::string Texture2D::getDescription() const
{
    char buffer[160];
    std::snprintf(buffer, sizeof(buffer), "<Texture2D | Name = %u | Dimensions = %ld x %ld | Coordinates = (%.2f, %.2f)>",
                  _name, static_cast<long>(_pixelsWide), static_cast<long>(_pixelsHigh), _maxS, _maxT);
    return buffer;
}

// Wraps the pixels as a single mipmap level. The content size argument is ignored; the recorded
// size comes from the pixel dimensions. The cast drops const only to fit the level structure.
bool Texture2D::initWithData(const void* data, int64_t dataLen, PixelFormat pixelFormat, int pixelsWide,
                             int pixelsHigh, const Size& /*contentSize*/)
{
    Image::MipmapInfo mipmap;
    mipmap.address = static_cast<unsigned char*>(const_cast<void*>(data));
    mipmap.len = static_cast<int>(dataLen);
    return initWithMipmaps(&mipmap, 1, pixelFormat, pixelsWide, pixelsHigh);
}

// Finds the largest row alignment that adds no padding to tightly packed rows. At 24 bits, a width
// of 3 gives 9 bytes and alignment 1, a width of 4 gives 12 bytes and 4, and a width of 8 gives 24
// bytes and 8. Too large a value would make GL skip bytes between rows and shear the image.
unsigned int Texture2D::unpackAlignmentFor(int pixelsWide, int bitsPerPixel, bool compressedOrMipmapped)
{
    // One alignment serves the whole mipmap chain, and the smaller levels can have odd row
    // lengths, so 1 is the value that suits all of them.
    if (compressedOrMipmapped) return 1;
    const unsigned int bytesPerRow = static_cast<unsigned int>(pixelsWide) * static_cast<unsigned int>(bitsPerPixel) / 8;
    if (bytesPerRow % 8 == 0) return 8;
    if (bytesPerRow % 4 == 0) return 4;
    if (bytesPerRow % 2 == 0) return 2;
    return 1;
}

bool Texture2D::initWithMipmaps(const Image::MipmapInfo* mipmaps, int mipmapsNum, PixelFormat pixelFormat,
                                int pixelsWide, int pixelsHigh)
{
    if (mipmapsNum <= 0 || !mipmaps) return false;
    const PixelFormatInfo* info = findPixelFormatInfo(pixelFormat);
    // Arguments and format are checked before any GL call, so a refusal up to this point leaves
    // the existing texture as it was.
    if (!info) return false;
    if (info->compressed) {
        const Configuration* c = Configuration::getInstance();
        if (!c || (!c->supportsPVRTC() && !c->supportsETC() && !c->supportsS3TC() && !c->supportsATITC())) {
            log("Texture2D: compressed textures are not supported by the device");
            return false;
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT,
                  static_cast<GLint>(unpackAlignmentFor(pixelsWide, info->bpp, info->compressed || mipmapsNum > 1)));

    // Loading again into the same object replaces its GL texture, so the old name is deleted first
    // to avoid leaking it.
    if (_name) {
        GL::deleteTexture(_name);
        _name = 0;
    }
    glGenTextures(1, &_name);
    GL::bindTexture2D(_name);

    if (mipmapsNum == 1) {
        // A mipmap filter on a texture with just one level would make it incomplete, and it would
        // not sample properly. The mipmap variants are therefore used only when more levels
        // follow.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _antialiasEnabled ? GL_LINEAR : GL_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        _antialiasEnabled ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, _antialiasEnabled ? GL_LINEAR : GL_NEAREST);
    // Clamping keeps edge pixels from blending with the opposite side. OpenGL ES 2 also requires
    // it for textures whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Reads an error already pending, so that the check inside the loop is less likely to blame an
    // upload for it. It is logged but does not stop the load.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) log("OpenGL error 0x%04X in %s %s %d\n", err, __FILE__, "initWithMipmaps", __LINE__);

    int width = pixelsWide, height = pixelsHigh;
    for (int i = 0; i < mipmapsNum; ++i) {
        const unsigned char* data = mipmaps[i].address;
        const GLsizei datalen = mipmaps[i].len;
        if (info->compressed) {
            glCompressedTexImage2D(GL_TEXTURE_2D, i, info->internalFormat, width, height, 0, datalen, data);
        } else {
            glTexImage2D(GL_TEXTURE_2D, i, static_cast<GLint>(info->internalFormat), width, height, 0, info->format,
                         info->type, data);
        }
        err = glGetError();
        if (err != GL_NO_ERROR) {
            log("Texture2D: uploading level %d failed with GL error 0x%04X", i, err);
            // Leaves before the size, format and flags below are recorded, so the caller must
            // treat false as no usable texture.
            return false;
        }
        // Each level halves both sides but never goes below 1: 8 x 2 is followed by 4 x 1, 2 x 1
        // and 1 x 1. GL expects exactly these sizes.
        width = std::max(width >> 1, 1);
        height = std::max(height >> 1, 1);
    }

    _contentSize = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _pixelFormat = pixelFormat;
    _maxS = 1;
    _maxT = 1;
    // Reset for every upload. Callers that know the alpha is premultiplied must set the flag after
    // this returns.
    _hasPremultipliedAlpha = false;
    _hasMipmaps = mipmapsNum > 1;
    if (GLProgramCache* cache = GLProgramCache::getInstance())
        setGLProgram(cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE));
    return true;
}

// Overwrites a rectangle of level 0 without reallocating it. The data must already be in the
// texture's recorded pixel format, since nothing is converted, and other mipmap levels are not
// refreshed.
bool Texture2D::updateWithData(const void* data, int offsetX, int offsetY, int width, int height)
{
    if (!_name) return false;
    const PixelFormatInfo* info = findPixelFormatInfo(_pixelFormat);
    if (!info) return false;
    GL::bindTexture2D(_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, offsetX, offsetY, width, height, info->format, info->type, data);
    return true;
}

bool Texture2D::initWithImage(Image* image) { return initWithImage(image, sDefaultAlphaPixelFormat); }

bool Texture2D::initWithImage(Image* image, PixelFormat format)
{
    if (!image) return false;
    _filePath = image->getFilePath();
    const Configuration* configuration = Configuration::getInstance();
    // With no configuration the limit is 0, so every image with a positive side is refused.
    const int maxTextureSize = configuration ? configuration->getMaxTextureSize() : 0;
    if (image->getWidth() > maxTextureSize || image->getHeight() > maxTextureSize) {
        log("Texture2D: image of %d x %d exceeds the maximum texture size %d", image->getWidth(), image->getHeight(),
            maxTextureSize);
        return false;
    }
    const int width = image->getWidth();
    const int height = image->getHeight();
    const PixelFormat renderFormat = image->getRenderFormat();
    bool uploaded;
    // Mipmapped and compressed images go up in their own format; the wanted format applies only to
    // plain single-level pixels.
    if (image->getNumberOfMipmaps() > 1) {
        uploaded = initWithMipmaps(image->getMipmaps(), image->getNumberOfMipmaps(), renderFormat, width, height);
    } else if (image->isCompressed()) {
        uploaded = initWithData(image->getData(), image->getDataLen(), renderFormat, width, height, Size());
    } else {
        const PixelFormat target = (format == PixelFormat::AUTO || format == PixelFormat::NONE) ? renderFormat : format;
        unsigned char* converted = nullptr;
        int64_t convertedLen = 0;
        // Use the returned format, not the requested one: when a conversion is not possible the
        // source comes back with its original format.
        const PixelFormat result =
            convertDataToFormat(image->getData(), image->getDataLen(), renderFormat, target, &converted, &convertedLen);
        uploaded = initWithData(converted, convertedLen, result, width, height, Size());
        // A different pointer means the conversion allocated a new buffer, which is ours to free
        // once GL has copied it. An equal pointer still belongs to the image.
        if (converted != image->getData()) std::free(converted);
    }
    // NOTE: a failed upload is a failure; the texture must not be cached or drawn.
    if (!uploaded) return false;
    // Must follow the upload, which clears this flag.
    _hasPremultipliedAlpha = image->hasPremultipliedAlpha();
    return true;
}

// Packs the separate arguments into a white, opaque definition without shadow or stroke and hands
// it to the other overload. The font size loses its fraction here, before any scaling.
bool Texture2D::initWithString(const char* text, const std::string& fontName, float fontSize, const Size& dimensions,
                               TextHAlignment hAlignment, TextVAlignment vAlignment, bool enableWrap, int overflow)
{
    FontDefinition definition;
    definition._fontName = fontName;
    definition._fontSize = static_cast<int>(fontSize);
    definition._dimensions = dimensions;
    definition._alignment = hAlignment;
    definition._vertAlignment = vAlignment;
    definition._fontFillColor = Color3B(255, 255, 255);
    definition._fontAlpha = 255;
    definition._shadow._shadowEnabled = false;
    definition._stroke._strokeEnabled = false;
    definition._enableWrap = enableWrap;
    definition._overflow = overflow;
    return initWithString(text, definition);
}

bool Texture2D::initWithString(const char* text, const FontDefinition& textDefinition)
{
    if (!text || !*text) return false;

    // The vertical choice sits in the high four bits and the horizontal one in the low four, so
    // centred both ways is 0x33. An unknown vertical value fails, while an unknown horizontal one
    // leaves the low bits at 0.
    std::uint8_t align = 0;
    switch (textDefinition._vertAlignment) {
    case TextVAlignment::TOP: align = 0x10; break;
    case TextVAlignment::CENTER: align = 0x30; break;
    case TextVAlignment::BOTTOM: align = 0x20; break;
    default: return false;
    }
    switch (textDefinition._alignment) {
    case TextHAlignment::LEFT: align |= 0x01; break;
    case TextHAlignment::RIGHT: align |= 0x02; break;
    case TextHAlignment::CENTER: align |= 0x03; break;
    default: break;
    }

    const RenderHost* host = RenderHost::get();
    const float scale = host ? host->getContentScaleFactor() : 1.0f;
    // Works on a copy, because the caller's definition stays in unscaled units. At scale 2 a
    // 100-wide box is drawn 200 pixels wide; a font size of 13 at scale 1.5 becomes 19, as the
    // fraction is cut.
    FontDefinition scaled = textDefinition;
    scaled._fontSize = static_cast<int>(static_cast<float>(scaled._fontSize) * scale);
    scaled._dimensions.width *= scale;
    scaled._dimensions.height *= scale;
    scaled._stroke._strokeSize *= scale;
    // The shadow is switched off whatever the caller asked for.
    scaled._shadow._shadowEnabled = false;

    int width = 0;
    int height = 0;
    bool premultiplied = false;
    Data bitmap = Device::drawTextToBitmap(text, scaled, align, width, height, premultiplied);
    if (bitmap.isNull()) return false;

    const PixelFormat target = sDefaultAlphaPixelFormat;
    unsigned char* pixels = bitmap.getBytes();
    int64_t pixelsLen = bitmap.getSize();
    PixelFormat format = PixelFormat::RGBA8888;
    // The bitmap is taken as RGBA8888, so the conversion is skipped when that is wanted or no
    // default is set. The pointers set above then still refer to the bitmap's own bytes.
    if (target != PixelFormat::AUTO && target != PixelFormat::RGBA8888)
        format = convertDataToFormat(bitmap.getBytes(), bitmap.getSize(), PixelFormat::RGBA8888, target, &pixels,
                                     &pixelsLen);
    const bool uploaded = initWithData(pixels, pixelsLen, format, width, height, Size(static_cast<float>(width),
                                                                                       static_cast<float>(height)));
    // Frees only a converted copy; the bitmap keeps ownership of its own bytes.
    if (pixels != bitmap.getBytes()) std::free(pixels);
    _hasPremultipliedAlpha = premultiplied;
    return uploaded;
}

PixelFormat Texture2D::convertDataToFormat(const unsigned char* data, int64_t dataLen, PixelFormat originFormat,
                                           PixelFormat format, unsigned char** outData, int64_t* outDataLen)
{
    *outData = const_cast<unsigned char*>(data);
    *outDataLen = dataLen;
    // The outputs already point at the source, so every early return hands back the input
    // unchanged with its own format. The caller therefore frees outData only when it differs from
    // data.
    if (format == PixelFormat::AUTO || format == originFormat) return originFormat;
    const int inBytes = originFormat == PixelFormat::I8 ? 1 : originFormat == PixelFormat::AI88 ? 2
                        : originFormat == PixelFormat::RGB888                                  ? 3
                        : originFormat == PixelFormat::RGBA8888                                ? 4
                                                                                               : 0;
    const int outBytes = bytesPerPixel(format);
    if (inBytes == 0 || outBytes == 0 || !data) return originFormat;
    // A trial on one zero pixel shows whether the pair is supported before memory is allocated.
    // That depends on the formats alone, not on the values, so the results inside the loop need no
    // check.
    unsigned char probe[4] = {0, 0, 0, 0}, sink[4];
    if (!convertPixel(originFormat, format, probe, sink)) return originFormat;
    // Trailing bytes that do not fill a pixel are dropped: 10 bytes of RGB888 give 3 pixels, or 6
    // bytes as RGB565.
    const int64_t pixels = dataLen / inBytes;
    // At least one byte is requested, since malloc(0) may return null and an empty input would
    // then look like a failed allocation.
    auto* out = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(std::max<int64_t>(pixels * outBytes, 1))));
    if (!out) return originFormat;
    for (int64_t i = 0; i < pixels; ++i) convertPixel(originFormat, format, data + i * inBytes, out + i * outBytes);
    *outData = out;
    *outDataLen = pixels * outBytes;
    return format;
}

void Texture2D::setTexParameters(const TexParams& p)
{
    GL::bindTexture2D(_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(p.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(p.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(p.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(p.wrapT));
}

// The choice is remembered even before there is a GL texture, and initWithMipmaps applies it on
// upload. When the flag is already set, no GL call is made.
void Texture2D::setAntiAliasTexParameters()
{
    if (_antialiasEnabled) return;
    _antialiasEnabled = true;
    if (!_name) return;
    GL::bindTexture2D(_name);
    // The minifying filter depends on whether mipmap levels exist, while magnifying always reads
    // level 0 and needs no such choice.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void Texture2D::setAliasTexParameters()
{
    if (!_antialiasEnabled) return;
    _antialiasEnabled = false;
    if (!_name) return;
    GL::bindTexture2D(_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void Texture2D::generateMipmap()
{
    GL::bindTexture2D(_name);
    glGenerateMipmap(GL_TEXTURE_2D);
    // Later calls to the alias setters use this flag to pick a mipmap filter; the filter in force
    // is not changed here.
    _hasMipmaps = true;
}

// Returns null for a format not listed, including AUTO and NONE, so test the result before
// printing it.
const char* Texture2D::getStringForFormat() const
{
    switch (_pixelFormat) {
    case PixelFormat::RGBA8888: return "RGBA8888";
    case PixelFormat::RGB888: return "RGB888";
    case PixelFormat::RGB565: return "RGB565";
    case PixelFormat::A8: return "A8";
    case PixelFormat::I8: return "I8";
    case PixelFormat::AI88: return "AI88";
    case PixelFormat::RGBA4444: return "RGBA4444";
    case PixelFormat::RGB5A1: return "RGB5A1";
    case PixelFormat::PVRTC4: return "PVRTC4";
    case PixelFormat::PVRTC4A: return "PVRTC4A";
    case PixelFormat::PVRTC2: return "PVRTC2";
    case PixelFormat::PVRTC2A: return "PVRTC2A";
    case PixelFormat::ETC: return "ETC";
    case PixelFormat::S3TC_DXT1: return "S3TC_DXT1";
    case PixelFormat::S3TC_DXT3: return "S3TC_DXT3";
    case PixelFormat::S3TC_DXT5: return "S3TC_DXT5";
    case PixelFormat::ATC_RGB: return "ATC_RGB";
    case PixelFormat::ATC_EXPLICIT_ALPHA: return "ATC_EXPLICIT_ALPHA";
    case PixelFormat::ATC_INTERPOLATED_ALPHA: return "ATC_INTERPOLATED_ALPHA";
    default: return nullptr;
    }
}

unsigned int Texture2D::getBitsPerPixelForFormat() const { return getBitsPerPixelForFormat(_pixelFormat); }

unsigned int Texture2D::getBitsPerPixelForFormat(PixelFormat format) const
{
    // Formats without a row in the table (AUTO, NONE, ETC, S3TC, ATC) answer 0.
    const PixelFormatInfo* info = findPixelFormatInfo(format);
    return info ? static_cast<unsigned int>(info->bpp) : 0u;
}

// Converts the stored pixel size to scale-independent units: 200 pixels at a content scale of 2 is
// reported as 100. Without a host the pixel size is returned as it is.
Size Texture2D::getContentSize() const
{
    const RenderHost* host = RenderHost::get();
    const float scale = host ? host->getContentScaleFactor() : 1.0f;
    return Size(_contentSize.width / scale, _contentSize.height / scale);
}

// Null is ignored, so this cannot remove an alpha texture. Set it after loading, because an upload
// resets the premultiplied flag that is raised here.
void Texture2D::setAlphaTexture(Texture2D* alphaTexture)
{
    if (!alphaTexture) return;
    // Retained before the old one is released, so passing the texture already held cannot destroy
    // it in between.
    alphaTexture->retain();
    if (_alphaTexture) _alphaTexture->release();
    _alphaTexture = alphaTexture;
    _hasPremultipliedAlpha = true;
}

void Texture2D::setGLProgram(GLProgram* program)
{
    // The same order as in setAlphaTexture, for the same reason. Null is allowed and leaves
    // drawInRect without a program of its own.
    if (program) program->retain();
    if (_shaderProgram) _shaderProgram->release();
    _shaderProgram = program;
}

void Texture2D::addSpriteFrameCapInset(SpriteFrame* spritframe, const Rect& capInsets)
{
    // The record is created on first use, so textures without insets carry just a null pointer.
    if (!_ninePatchInfo) {
        _ninePatchInfo = new NinePatchInfo();
        _ninePatchInfo->capInsetMap.max_load_factor(1.0f);
    }
    // A null frame sets the insets of the whole texture, which also serve as the fallback for
    // frames without an entry. Frames are keyed by address and not retained, so remove an entry
    // before its frame goes away.
    if (!spritframe) _ninePatchInfo->capInsetSize = capInsets;
    else _ninePatchInfo->capInsetMap[spritframe] = capInsets;
}

const Rect& Texture2D::getSpriteFrameCapInset(SpriteFrame* spriteFrame) const
{
    // Static because the function returns a reference; it gives empty insets when none were ever
    // set. Other results refer into the record and stop being valid when the entry or the texture
    // goes.
    static const Rect none;
    if (!_ninePatchInfo) return none;
    if (!spriteFrame) return _ninePatchInfo->capInsetSize;
    auto it = _ninePatchInfo->capInsetMap.find(spriteFrame);
    return it == _ninePatchInfo->capInsetMap.end() ? _ninePatchInfo->capInsetSize : it->second;
}

void Texture2D::removeSpriteFrameCapInset(SpriteFrame* spriteFrame)
{
    if (_ninePatchInfo) _ninePatchInfo->capInsetMap.erase(spriteFrame);
}

// Draws at the full pixel size with the point as the lower-left corner. The content scale is not
// applied, unlike in getContentSize.
void Texture2D::drawAtPoint(const Vec2& point)
{
    const float width = static_cast<float>(_pixelsWide) * _maxS;
    const float height = static_cast<float>(_pixelsHigh) * _maxT;
    drawInRect(Rect(point.x, point.y, width, height));
}

void Texture2D::drawInRect(const Rect& rect)
{
    // Paired with the vertices below in the order lower left, lower right, upper left, upper
    // right. The t coordinate runs from _maxT at the bottom to 0 at the top, because the first
    // uploaded row lies at t = 0 and is meant to appear at the top.
    const GLfloat coordinates[] = {0.0f, _maxT, _maxS, _maxT, 0.0f, 0.0f, _maxS, 0.0f};
    const GLfloat vertices[] = {rect.origin.x,
                                rect.origin.y,
                                rect.origin.x + rect.size.width,
                                rect.origin.y,
                                rect.origin.x,
                                rect.origin.y + rect.size.height,
                                rect.origin.x + rect.size.width,
                                rect.origin.y + rect.size.height};
    GL::enableVertexAttribs(GL::VERTEX_ATTRIB_FLAG_POSITION | GL::VERTEX_ATTRIB_FLAG_TEX_COORD);
    if (_shaderProgram) {
        _shaderProgram->use();
        _shaderProgram->setUniformsForBuiltins();
    }
    GL::bindTexture2D(_name);
    // Both arrays live on the stack, so no buffer may be bound when the pointers are set. GL reads
    // them during the draw call, before they go out of scope.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
    // The strip forms two triangles from the four corners; the order above makes them share the
    // diagonal from lower right to upper left.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace engine

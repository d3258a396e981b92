// Image decoding and saving. Every reader checks the sizes, counts and offsets it takes from a
// file against the bytes it was given: image files are outside input (a downloaded archive can
// replace them), so a lying header fails the load with one log line instead of reading past it.
#include "engine/renderer/CCImage.h"

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/decode.h>

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCConfiguration.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCZipUtils.h"
#include "engine/renderer/CCATITC.h"
#include "engine/renderer/CCETC1.h"
#include "engine/renderer/CCPVRTC.h"
#include "engine/renderer/CCS3TC.h"
#include "engine/renderer/CCTGAlib.h"

namespace engine {

namespace {

bool gPNGPremultipliedAlphaEnabled = true;
bool gPVRHaveAlphaPremultiplied = false;

// Decoded pixels larger than this are refused before anything is allocated.
constexpr int64_t kMaxDecodedBytes = int64_t(1) << 31;
constexpr int kMaxDimension = 1 << 16;

uint32_t le32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint64_t le64(const unsigned char* p)
{
    return static_cast<uint64_t>(le32(p)) | (static_cast<uint64_t>(le32(p + 4)) << 32);
}

bool sensibleSize(int64_t width, int64_t height, int bytesPerPixel)
{
    return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension &&
           width * height * bytesPerPixel <= kMaxDecodedBytes;
}

struct ImageSource {
    const unsigned char* data;
    int64_t size;
    int64_t offset;
};

// ---- PNG ----

void pngReadCallback(png_structp png, png_bytep data, png_size_t length)
{
    auto* source = static_cast<ImageSource*>(png_get_io_ptr(png));
    if (static_cast<int64_t>(length) > source->size - source->offset) {
        png_error(png, "pngReaderCallback failed");
        return;
    }
    std::memcpy(data, source->data + source->offset, length);
    source->offset += static_cast<int64_t>(length);
}

void pngWarning(png_structp, png_const_charp) {}

void pngError(png_structp png, png_const_charp message)
{
    log("Image: PNG error: %s", message);
    png_longjmp(png, 1);
}

// ---- JPEG ----

struct JpegError {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

void jpegErrorExit(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    char buffer[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, buffer);
    log("Image: JPEG error: %s", buffer);
    longjmp(error->jump, 1);
}

void jpegSilent(j_common_ptr, int) {}

// ---- TIFF ----

tsize_t tiffReadProc(thandle_t handle, tdata_t buffer, tsize_t size)
{
    auto* source = static_cast<ImageSource*>(handle);
    if (size <= 0) return 0;
    if (source->offset + size > source->size) return 0;
    std::memcpy(buffer, source->data + source->offset, static_cast<size_t>(size));
    source->offset += size;
    return size;
}

tsize_t tiffWriteProc(thandle_t, tdata_t, tsize_t) { return 0; }

toff_t tiffSeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* source = static_cast<ImageSource*>(handle);
    const int64_t off = static_cast<int64_t>(offset);
    switch (whence) {
    case SEEK_SET:
        if (off < 0 || off >= source->size) return static_cast<toff_t>(-1);
        source->offset = off;
        break;
    case SEEK_CUR:
        if (source->offset + off < 0 || source->offset + off >= source->size) return static_cast<toff_t>(-1);
        source->offset += off;
        break;
    case SEEK_END:
        if (off < 0 || off >= source->size) return static_cast<toff_t>(-1);
        source->offset = source->size - 1 - off;
        break;
    default:
        return static_cast<toff_t>(-1);
    }
    return static_cast<toff_t>(source->offset);
}

int tiffCloseProc(thandle_t) { return 0; }
toff_t tiffSizeProc(thandle_t handle) { return static_cast<toff_t>(static_cast<ImageSource*>(handle)->size); }
int tiffMapProc(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiffUnmapProc(thandle_t, tdata_t, toff_t) {}

void tiffSilentHandler(const char*, const char*, va_list) {}

// ---- PVR tables ----

PixelFormat legacyPvrFormat(uint32_t type)
{
    switch (type) {
    case 0x1A: return PixelFormat::BGRA8888;
    case 0x12: return PixelFormat::RGBA8888;
    case 0x10: return PixelFormat::RGBA4444;
    case 0x11: return PixelFormat::RGB5A1;
    case 0x13: return PixelFormat::RGB565;
    case 0x15: return PixelFormat::RGB888;
    case 0x1B: return PixelFormat::A8;
    case 0x16: return PixelFormat::I8;
    case 0x17: return PixelFormat::AI88;
    case 0x18: return PixelFormat::PVRTC2A;
    case 0x19: return PixelFormat::PVRTC4A;
    default: return PixelFormat::NONE;
    }
}

PixelFormat pvr3Format(uint64_t format)
{
    switch (format) {
    case 0x0808080861726762ULL: return PixelFormat::BGRA8888;
    case 0x0808080861626772ULL: return PixelFormat::RGBA8888;
    case 0x0404040461626772ULL: return PixelFormat::RGBA4444;
    case 0x0105050561626772ULL: return PixelFormat::RGB5A1;
    case 0x0005060500626772ULL: return PixelFormat::RGB565;
    case 0x0008080800626772ULL: return PixelFormat::RGB888;
    case 0x0000000800000061ULL: return PixelFormat::A8;
    case 0x000000080000006CULL: return PixelFormat::I8;
    case 0x000008080000616CULL: return PixelFormat::AI88;
    case 0: return PixelFormat::PVRTC2;
    case 1: return PixelFormat::PVRTC2A;
    case 2: return PixelFormat::PVRTC4;
    case 3: return PixelFormat::PVRTC4A;
    case 6: return PixelFormat::ETC;
    default: return PixelFormat::NONE;
    }
}

bool isPvrtc(PixelFormat f)
{
    return f == PixelFormat::PVRTC2 || f == PixelFormat::PVRTC2A || f == PixelFormat::PVRTC4 ||
           f == PixelFormat::PVRTC4A;
}

PixelFormat devicePixelFormat(PixelFormat format, const ImageDeviceCaps& caps)
{
    if (isPvrtc(format)) return caps.pvrtc ? format : PixelFormat::RGBA8888;
    if (format == PixelFormat::ETC) return PixelFormat::RGB888;
    return format;
}

bool isPowerOfTwo(uint32_t v) { return v && !(v & (v - 1)); }

} // namespace

// ---- object ----

Image::Image() = default;

Image::~Image() { releaseData(); }

void Image::releaseData()
{
    if (_unpack) {
        // Until a load finishes, _data is still the file's copy beside the levels' own buffers.
        bool dataIsLevel = false;
        for (int i = 0; i < _numberOfMipmaps; ++i) {
            dataIsLevel = dataIsLevel || _mipmaps[i].address == _data;
            std::free(_mipmaps[i].address);
        }
        if (!dataIsLevel) std::free(_data);
    } else {
        std::free(_data);
    }
    _data = nullptr;
    _dataLen = 0;
    _unpack = false;
    _numberOfMipmaps = 0;
    for (auto& m : _mipmaps) m = MipmapInfo();
}

void Image::setPVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied)
{
    gPVRHaveAlphaPremultiplied = haveAlphaPremultiplied;
}

int Image::getBitPerPixel() const
{
    const PixelFormatInfo* info = findPixelFormatInfo(_renderFormat);
    return info ? info->bpp : 0;
}

bool Image::hasAlpha() const
{
    const PixelFormatInfo* info = findPixelFormatInfo(_renderFormat);
    return info && info->alpha;
}

bool Image::isCompressed() const
{
    const PixelFormatInfo* info = findPixelFormatInfo(_renderFormat);
    return info && info->compressed;
}

bool Image::initWithImageFile(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files) return false;
    _filePath = files->fullPathForFilename(path);
    std::string bytes;
    ResizableBufferAdapter<std::string> buffer(&bytes);
    if (files->getContents(_filePath, &buffer) != FileUtils::Status::OK || bytes.empty()) return false;
    return initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int64_t>(bytes.size()));
}

bool Image::initWithImageFileThreadSafe(const std::string& fullpath)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files) return false;
    _filePath = fullpath;
    std::string bytes;
    ResizableBufferAdapter<std::string> buffer(&bytes);
    if (files->getContents(_filePath, &buffer) != FileUtils::Status::OK || bytes.empty()) return false;
    return initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int64_t>(bytes.size()));
}

bool Image::initWithImageData(const unsigned char* data, int64_t dataLen)
{
    if (!data || dataLen <= 0) return false;
    const unsigned char* bytes = data;
    int64_t length = dataLen;
    unsigned char* unpacked = nullptr;
    if (ZipUtils::isCCZBuffer(data, static_cast<ssize_t>(dataLen))) {
        // The enciphered variant is deciphered in place: work on a copy of the caller's bytes.
        std::vector<unsigned char> copy(data, data + dataLen);
        length = ZipUtils::inflateCCZBuffer(copy.data(), static_cast<ssize_t>(copy.size()), &unpacked);
        bytes = unpacked;
    } else if (ZipUtils::isGZipBuffer(data, static_cast<ssize_t>(dataLen))) {
        length = ZipUtils::inflateMemory(data, static_cast<ssize_t>(dataLen), &unpacked);
        bytes = unpacked;
    }
    if (!bytes || length <= 0) {
        std::free(unpacked);
        log("Image: the compressed wrapper could not be unpacked");
        return false;
    }

    bool ok = false;
    _fileType = detectFormat(bytes, length);
    switch (_fileType) {
    case Format::PNG: ok = initWithPngData(bytes, length); break;
    case Format::JPG: ok = initWithJpgData(bytes, length); break;
    case Format::TIFF: ok = initWithTiffData(bytes, length); break;
    case Format::WEBP: ok = initWithWebpData(bytes, length); break;
    case Format::PVR: ok = initWithPVRData(bytes, length); break;
    case Format::ETC: ok = initWithETCData(bytes, length); break;
    case Format::S3TC: ok = initWithS3TCData(bytes, length); break;
    case Format::ATITC: ok = initWithATITCData(bytes, length); break;
    default: ok = initWithTGAData(bytes, length); break;
    }
    std::free(unpacked);
    return ok;
}

bool Image::initWithRawData(const unsigned char* data, int64_t /*dataLen*/, int width, int height,
                            int /*bitsPerComponent*/, bool preMulti)
{
    if (!data || width <= 0 || height <= 0 || !sensibleSize(width, height, 4)) return false;
    releaseData();
    _width = width;
    _height = height;
    _hasPremultipliedAlpha = preMulti;
    _renderFormat = PixelFormat::RGBA8888;
    _dataLen = static_cast<int64_t>(width) * height * 4;
    _data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(_dataLen)));
    if (!_data) {
        _dataLen = 0;
        return false;
    }
    std::memcpy(_data, data, static_cast<size_t>(_dataLen));
    return true;
}

// ---- detection ----

bool Image::isPng(const unsigned char* data, int64_t dataLen)
{
    static const unsigned char signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    return dataLen > 8 && std::memcmp(data, signature, 8) == 0;
}

bool Image::isJpg(const unsigned char* data, int64_t dataLen)
{
    return dataLen >= 5 && data[0] == 0xFF && data[1] == 0xD8;
}

bool Image::isTiff(const unsigned char* data, int64_t dataLen)
{
    if (dataLen <= 4) return false;
    return (data[0] == 'I' && data[1] == 'I' && data[2] == 0x2A && data[3] == 0x00) ||
           (data[0] == 'M' && data[1] == 'M' && data[2] == 0x00 && data[3] == 0x2A);
}

bool Image::isWebp(const unsigned char* data, int64_t dataLen)
{
    return dataLen > 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0;
}

bool Image::isPvr(const unsigned char* data, int64_t dataLen)
{
    if (dataLen < 52) return false;
    return std::memcmp(data + 44, "PVR!", 4) == 0 || le32(data) == 0x03525650;
}

bool Image::isEtc(const unsigned char* data, int64_t dataLen)
{
    return dataLen >= ETC_PKM_HEADER_SIZE && isValidPKMHeader(data);
}

bool Image::isS3TC(const unsigned char* data, int64_t dataLen)
{
    return dataLen >= 3 && std::memcmp(data, "DDS", 3) == 0;
}

bool Image::isATITC(const unsigned char* data, int64_t dataLen)
{
    return dataLen >= 4 && std::memcmp(data + 1, "KTX", 3) == 0;
}

Image::Format Image::detectFormat(const unsigned char* data, int64_t dataLen)
{
    if (isPng(data, dataLen)) return Format::PNG;
    if (isJpg(data, dataLen)) return Format::JPG;
    if (isTiff(data, dataLen)) return Format::TIFF;
    if (isWebp(data, dataLen)) return Format::WEBP;
    if (isPvr(data, dataLen)) return Format::PVR;
    if (isEtc(data, dataLen)) return Format::ETC;
    if (isS3TC(data, dataLen)) return Format::S3TC;
    if (isATITC(data, dataLen)) return Format::ATITC;
    return Format::UNKNOWN;
}

// ---- PNG ----

bool Image::initWithPngData(const unsigned char* data, int64_t dataLen)
{
    if (!isPng(data, dataLen)) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;
    ImageSource source{data, dataLen, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        releaseData();
        return false;
    }
    png_set_read_fn(png, &source, pngReadCallback);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    png_uint_32 colorType = png_get_color_type(png, info);

    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (bitDepth < 8) png_set_packing(png);
    png_read_update_info(png, info);

    colorType = png_get_color_type(png, info);
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY: _renderFormat = PixelFormat::I8; break;
    case PNG_COLOR_TYPE_RGB: _renderFormat = PixelFormat::RGB888; break;
    case PNG_COLOR_TYPE_GRAY_ALPHA: _renderFormat = PixelFormat::AI88; break;
    case PNG_COLOR_TYPE_RGB_ALPHA: _renderFormat = PixelFormat::RGBA8888; break;
    default: break;
    }

    const png_size_t rowBytes = png_get_rowbytes(png, info);
    if (!sensibleSize(width, height, 1) || static_cast<int64_t>(rowBytes) * height > kMaxDecodedBytes) {
        log("Image: PNG of %u x %u is too large", width, height);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    releaseData();
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _dataLen = static_cast<int64_t>(rowBytes) * height;
    _data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(_dataLen)));
    if (!_data) {
        _dataLen = 0;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    rows.resize(height);
    for (png_uint_32 i = 0; i < height; ++i) rows[i] = _data + i * rowBytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);

    if (colorType == PNG_COLOR_TYPE_RGB_ALPHA) {
        if (gPNGPremultipliedAlphaEnabled) premultipliedAlpha();
        else _hasPremultipliedAlpha = false;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void Image::premultipliedAlpha()
{
    const int64_t pixels = static_cast<int64_t>(_width) * _height;
    if (_renderFormat != PixelFormat::RGBA8888 || _dataLen < pixels * 4) return;
    for (int64_t i = 0; i < pixels; ++i) {
        unsigned char* p = _data + i * 4;
        const unsigned a = p[3] + 1u;
        p[0] = static_cast<unsigned char>((p[0] * a) >> 8);
        p[1] = static_cast<unsigned char>((p[1] * a) >> 8);
        p[2] = static_cast<unsigned char>((p[2] * a) >> 8);
    }
    _hasPremultipliedAlpha = true;
}

// ---- JPEG ----

bool Image::initWithJpgData(const unsigned char* data, int64_t dataLen)
{
    jpeg_decompress_struct cinfo;
    JpegError error;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = jpegErrorExit;
    error.pub.emit_message = jpegSilent;
    unsigned char* volatile pixels = nullptr;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::free(pixels);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(dataLen));
    jpeg_read_header(&cinfo, TRUE);
    PixelFormat format = PixelFormat::RGB888;
    if (cinfo.jpeg_color_space == JCS_GRAYSCALE) {
        format = PixelFormat::I8;
    } else {
        cinfo.out_color_space = JCS_RGB;
    }
    jpeg_start_decompress(&cinfo);
    const int64_t width = cinfo.output_width;
    const int64_t height = cinfo.output_height;
    const int components = cinfo.output_components;
    if (!sensibleSize(width, height, components)) {
        log("Image: JPEG of %lld x %lld is too large", static_cast<long long>(width), static_cast<long long>(height));
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const int64_t length = width * height * components;
    pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(length)));
    if (!pixels) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + static_cast<int64_t>(cinfo.output_scanline) * width * components;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);

    releaseData();
    _data = pixels;
    _dataLen = length;
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _renderFormat = format;
    return true;
}

// ---- TIFF ----

bool Image::initWithTiffData(const unsigned char* data, int64_t dataLen)
{
    ImageSource source{data, dataLen, 0};
    TIFFErrorHandler oldError = TIFFSetErrorHandler(tiffSilentHandler);
    TIFFErrorHandler oldWarning = TIFFSetWarningHandler(tiffSilentHandler);
    TIFF* tif = TIFFClientOpen("file.tif", "r", &source, tiffReadProc, tiffWriteProc, tiffSeekProc, tiffCloseProc,
                               tiffSizeProc, tiffMapProc, tiffUnmapProc);
    bool ok = false;
    if (tif) {
        uint32_t width = 0, height = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
        if (!sensibleSize(width, height, 4)) {
            log("Image: TIFF of %u x %u is not usable", width, height);
        } else {
            const int64_t length = static_cast<int64_t>(width) * height * 4;
            auto* raster = static_cast<uint32_t*>(_TIFFmalloc(static_cast<tmsize_t>(length)));
            // A raster that cannot be read fails the load instead of handing back unset pixels.
            if (raster && TIFFReadRGBAImageOriented(tif, width, height, raster, ORIENTATION_TOPLEFT, 0)) {
                auto* pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(length)));
                if (pixels) {
                    std::memcpy(pixels, raster, static_cast<size_t>(length));
                    releaseData();
                    _data = pixels;
                    _dataLen = length;
                    _width = static_cast<int>(width);
                    _height = static_cast<int>(height);
                    _renderFormat = PixelFormat::RGBA8888;
                    _hasPremultipliedAlpha = true;
                    ok = true;
                }
            } else {
                log("Image: TIFF raster could not be read");
            }
            if (raster) _TIFFfree(raster);
        }
        TIFFClose(tif);
    }
    TIFFSetErrorHandler(oldError);
    TIFFSetWarningHandler(oldWarning);
    return ok;
}

// ---- WebP ----

bool Image::initWithWebpData(const unsigned char* data, int64_t dataLen)
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return false;
    if (WebPGetFeatures(data, static_cast<size_t>(dataLen), &config.input) != VP8_STATUS_OK) return false;
    const int width = config.input.width;
    const int height = config.input.height;
    if (width == 0 || height == 0) return false;
    const bool alpha = config.input.has_alpha != 0;
    const int bytesPerPixel = alpha ? 4 : 3;
    if (!sensibleSize(width, height, bytesPerPixel)) return false;
    const int64_t length = static_cast<int64_t>(width) * height * bytesPerPixel;
    auto* pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(length)));
    if (!pixels) return false;
    config.output.colorspace = alpha ? MODE_rgbA : MODE_RGB;
    config.output.u.RGBA.rgba = pixels;
    config.output.u.RGBA.stride = width * bytesPerPixel;
    config.output.u.RGBA.size = static_cast<size_t>(length);
    config.output.is_external_memory = 1;
    if (WebPDecode(data, static_cast<size_t>(dataLen), &config) != VP8_STATUS_OK) {
        std::free(pixels);
        return false;
    }
    releaseData();
    _data = pixels;
    _dataLen = length;
    _width = width;
    _height = height;
    _renderFormat = alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
    _hasPremultipliedAlpha = alpha;
    return true;
}

// ---- PVR ----

bool Image::initWithPVRData(const unsigned char* data, int64_t dataLen)
{
    return initWithPVRv2Data(data, dataLen) || initWithPVRv3Data(data, dataLen);
}

bool Image::initWithPVRv2Data(const unsigned char* data, int64_t dataLen)
{
    constexpr int64_t headerSize = 52;
    if (dataLen < headerSize || std::memcmp(data + 44, "PVR!", 4) != 0) return false;
    const ImageDeviceCaps caps = imageDeviceCaps();
    const uint32_t height = le32(data + 4);
    const uint32_t width = le32(data + 8);
    const uint32_t type = le32(data + 16) & 0xFF;
    const int64_t dataLength = le32(data + 20);

    if (!caps.npot && (!isPowerOfTwo(width) || !isPowerOfTwo(height))) {
        log("Image: PVR of %u x %u needs non-power-of-two support", width, height);
        return false;
    }
    const PixelFormat format = legacyPvrFormat(type);
    if (format == PixelFormat::NONE) {
        log("Image: PVR pixel type 0x%02X is not supported", type);
        return false;
    }
    const PixelFormat device = devicePixelFormat(format, caps);
    const PixelFormatInfo* info = findPixelFormatInfo(device);
    if (!info) return false;
    if (!sensibleSize(width, height, 4)) {
        log("Image: PVR of %u x %u is not usable", width, height);
        return false;
    }
    if (dataLength > dataLen - headerSize) {
        log("Image: PVR promises %lld bytes of levels but holds %lld", static_cast<long long>(dataLength),
            static_cast<long long>(dataLen - headerSize));
        return false;
    }
    if (type == 0x1A && !caps.bgra8888) {
        log("Image: PVR in BGRA8888 is not supported by the device");
        return false;
    }

    releaseData();
    _renderFormat = device;
    _hasPremultipliedAlpha = gPVRHaveAlphaPremultiplied;
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _dataLen = dataLen - headerSize;
    _data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(std::max<int64_t>(_dataLen, 1))));
    if (!_data) {
        _dataLen = 0;
        return false;
    }
    std::memcpy(_data, data + headerSize, static_cast<size_t>(_dataLen));

    int64_t offset = 0;
    int w = _width, h = _height;
    while (offset < dataLength) {
        if (_numberOfMipmaps >= MIPMAP_MAX) {
            log("Image: PVR holds more than %d levels", MIPMAP_MAX);
            releaseData();
            return false;
        }
        int blockW = 1, blockH = 1, bpp = info->bpp;
        bool decode = false, twoBit = false;
        if (type == 0x19) {
            blockW = blockH = 4;
            bpp = 4;
            decode = !caps.pvrtc;
        } else if (type == 0x18) {
            blockW = 8;
            blockH = 4;
            bpp = 2;
            decode = !caps.pvrtc;
            twoBit = true;
        }
        const int64_t across = std::max(w / blockW, 2);
        const int64_t down = std::max(h / blockH, 2);
        const int64_t levelSize = across * down * (blockW * blockH * bpp / 8);
        const int64_t left = dataLength - offset;
        const int64_t packet = std::min(levelSize, left);
        // What the upload or the decoder will read must be there.
        const int64_t needed = (type == 0x18 || type == 0x19) ? levelSize : static_cast<int64_t>(w) * h * info->bpp / 8;
        if (left < needed) {
            log("Image: PVR level %d needs %lld bytes, %lld left", _numberOfMipmaps, static_cast<long long>(needed),
                static_cast<long long>(left));
            releaseData();
            return false;
        }
        if (decode) {
            auto* pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * 4));
            if (!pixels) {
                releaseData();
                return false;
            }
            decodePVRTC(_data + offset, w, h, pixels, twoBit);
            if (!_unpack) {
                // From here on every level owns a buffer of its own.
                for (int i = 0; i < _numberOfMipmaps; ++i) {
                    auto* copy = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(_mipmaps[i].len)));
                    if (copy) std::memcpy(copy, _mipmaps[i].address, static_cast<size_t>(_mipmaps[i].len));
                    _mipmaps[i].address = copy;
                }
                _unpack = true;
            }
            _mipmaps[_numberOfMipmaps].address = pixels;
            _mipmaps[_numberOfMipmaps].len = w * h * 4;
        } else {
            _mipmaps[_numberOfMipmaps].address = _data + offset;
            _mipmaps[_numberOfMipmaps].len = static_cast<int>(packet);
        }
        offset += packet;
        ++_numberOfMipmaps;
        w = std::max(w >> 1, 1);
        h = std::max(h >> 1, 1);
    }
    if (_unpack) {
        std::free(_data);
        _data = _mipmaps[0].address;
        _dataLen = _mipmaps[0].len;
    }
    if (_numberOfMipmaps == 0) {
        log("Image: PVR holds no level");
        releaseData();
        return false;
    }
    return true;
}

bool Image::initWithPVRv3Data(const unsigned char* data, int64_t dataLen)
{
    constexpr int64_t headerSize = 52;
    if (dataLen < headerSize || le32(data) != 0x03525650) return false;
    const ImageDeviceCaps caps = imageDeviceCaps();
    const uint32_t flags = le32(data + 4);
    const uint64_t pixelFormat = le64(data + 8);
    const uint32_t height = le32(data + 24);
    const uint32_t width = le32(data + 28);
    const uint32_t mipmapCount = le32(data + 44);
    const int64_t metadataLength = le32(data + 48);

    if (pixelFormat == 7 || pixelFormat == 9 || pixelFormat == 11) {
        log("Image: PVR with S3TC data is not supported");
        return false;
    }
    const PixelFormat format = pvr3Format(pixelFormat);
    if (format == PixelFormat::NONE) {
        log("Image: PVR pixel format 0x%016llX is not supported", static_cast<unsigned long long>(pixelFormat));
        return false;
    }
    if (format == PixelFormat::BGRA8888 && !caps.bgra8888) {
        log("Image: PVR in BGRA8888 is not supported by the device");
        return false;
    }
    const PixelFormat device = devicePixelFormat(format, caps);
    const PixelFormatInfo* info = findPixelFormatInfo(device);
    if (!info) return false;
    if (!sensibleSize(width, height, 4)) {
        log("Image: PVR of %u x %u is not usable", width, height);
        return false;
    }
    if (mipmapCount < 1 || mipmapCount > static_cast<uint32_t>(MIPMAP_MAX)) {
        log("Image: PVR mipmap count %u is out of range", mipmapCount);
        return false;
    }
    if (metadataLength > dataLen - headerSize) {
        log("Image: PVR metadata runs past the end of the file");
        return false;
    }

    releaseData();
    _renderFormat = device;
    if (flags & 0x02) _hasPremultipliedAlpha = true;
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _dataLen = dataLen - headerSize - metadataLength;
    _data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(std::max<int64_t>(_dataLen, 1))));
    if (!_data) {
        _dataLen = 0;
        return false;
    }
    std::memcpy(_data, data + headerSize + metadataLength, static_cast<size_t>(_dataLen));
    const int64_t total = _dataLen;

    int64_t offset = 0;
    int w = _width, h = _height;
    for (uint32_t level = 0; level < mipmapCount; ++level) {
        int blockW = 1, blockH = 1, bpp = info->bpp;
        enum { None, Pvrtc2, Pvrtc4, Etc } decode = None;
        if (pixelFormat == 0 || pixelFormat == 1) {
            blockW = 8;
            blockH = 4;
            bpp = 2;
            if (!caps.pvrtc) decode = Pvrtc2;
        } else if (pixelFormat == 2 || pixelFormat == 3) {
            blockW = blockH = 4;
            bpp = 4;
            if (!caps.pvrtc) decode = Pvrtc4;
        } else if (pixelFormat == 6) {
            blockW = blockH = 4;
            bpp = 4;
            decode = Etc;
        }
        const bool compressed = blockW > 1;
        const int64_t across = std::max(w / blockW, 2);
        const int64_t down = std::max(h / blockH, 2);
        const int64_t levelSize = across * down * (blockW * blockH * bpp / 8);
        const int64_t left = total - offset;
        const int64_t packet = std::min(levelSize, left);
        int64_t needed = compressed ? levelSize : static_cast<int64_t>(w) * h * info->bpp / 8;
        if (decode == Etc) needed = static_cast<int64_t>((w + 3) / 4) * ((h + 3) / 4) * 8;
        if (left < needed) {
            log("Image: PVR level %u needs %lld bytes, %lld left", level, static_cast<long long>(needed),
                static_cast<long long>(left));
            releaseData();
            return false;
        }
        if (decode != None) {
            const int bytesPerPixel = decode == Etc ? 3 : 4;
            auto* pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * bytesPerPixel));
            if (!pixels) {
                releaseData();
                return false;
            }
            if (decode == Etc) {
                if (decodeETC1Image(_data + offset, pixels, static_cast<uint32_t>(w), static_cast<uint32_t>(h), 3,
                                    static_cast<uint32_t>(w * 3)) != 0) {
                    std::free(pixels);
                    releaseData();
                    return false;
                }
            } else {
                decodePVRTC(_data + offset, w, h, pixels, decode == Pvrtc2);
            }
            _unpack = true; // every level of this format is decoded
            _mipmaps[level].address = pixels;
            _mipmaps[level].len = w * h * bytesPerPixel;
        } else {
            _mipmaps[level].address = _data + offset;
            _mipmaps[level].len = static_cast<int>(packet);
        }
        _numberOfMipmaps = static_cast<int>(level) + 1;
        offset += packet;
        w = std::max(w >> 1, 1);
        h = std::max(h >> 1, 1);
    }
    if (_unpack) {
        std::free(_data);
        _data = _mipmaps[0].address;
        _dataLen = _mipmaps[0].len;
    }
    return true;
}

// ---- PKM (ETC1) ----

bool Image::initWithETCData(const unsigned char* data, int64_t dataLen)
{
    if (!isEtc(data, dataLen)) return false;
    const uint32_t width = getPKMWidth(data);
    const uint32_t height = getPKMHeight(data);
    if (width == 0 || height == 0) return false;
    const int64_t needed = static_cast<int64_t>((width + 3) / 4) * ((height + 3) / 4) * 8;
    if (dataLen - ETC_PKM_HEADER_SIZE < needed) {
        log("Image: PKM of %u x %u needs %lld bytes of blocks, holds %lld", width, height,
            static_cast<long long>(needed), static_cast<long long>(dataLen - ETC_PKM_HEADER_SIZE));
        return false;
    }
    const int64_t length = static_cast<int64_t>(width) * 3 * height;
    auto* pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(length)));
    if (!pixels) return false;
    if (decodeETC1Image(data + ETC_PKM_HEADER_SIZE, pixels, width, height, 3, width * 3) != 0) {
        std::free(pixels);
        return false;
    }
    releaseData();
    _data = pixels;
    _dataLen = length;
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _renderFormat = PixelFormat::RGB888;
    return true;
}

// ---- DDS (S3TC) ----

bool Image::initWithS3TCData(const unsigned char* data, int64_t dataLen)
{
    constexpr int64_t headerSize = 128;
    if (dataLen < headerSize) {
        log("Image: DDS shorter than its header");
        return false;
    }
    const uint32_t height = le32(data + 12);
    const uint32_t width = le32(data + 16);
    const uint32_t mipmaps = std::max<uint32_t>(le32(data + 28), 1);
    if (!sensibleSize(width, height, 4) || mipmaps > static_cast<uint32_t>(MIPMAP_MAX)) {
        log("Image: DDS of %u x %u with %u levels is not usable", width, height, mipmaps);
        return false;
    }
    S3TCDecodeFlag mode = S3TCDecodeFlag::DXT5;
    bool known = true;
    if (std::memcmp(data + 84, "DXT1", 4) == 0) mode = S3TCDecodeFlag::DXT1;
    else if (std::memcmp(data + 84, "DXT3", 4) == 0) mode = S3TCDecodeFlag::DXT3;
    else if (std::memcmp(data + 84, "DXT5", 4) != 0) known = false;

    // Sizes first, so that a lying header is refused before anything is decoded.
    int64_t outputLength = 0, inputOffset = headerSize;
    {
        int w = static_cast<int>(width), h = static_cast<int>(height);
        for (uint32_t i = 0; i < mipmaps; ++i) {
            inputOffset += s3tcLevelSize(w, h, mode);
            outputLength += static_cast<int64_t>(w) * h * 4;
            w = std::max(w >> 1, 1);
            h = std::max(h >> 1, 1);
        }
    }
    if (inputOffset > dataLen) {
        log("Image: DDS levels need %lld bytes, file holds %lld", static_cast<long long>(inputOffset),
            static_cast<long long>(dataLen));
        return false;
    }
    auto* pixels = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(outputLength), 1));
    if (!pixels) return false;
    releaseData();
    _data = pixels;
    _dataLen = outputLength;
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _renderFormat = PixelFormat::RGBA8888;
    _numberOfMipmaps = static_cast<int>(mipmaps);

    int w = _width, h = _height;
    int64_t in = headerSize, out = 0;
    for (uint32_t i = 0; i < mipmaps; ++i) {
        const int64_t levelOut = static_cast<int64_t>(w) * h * 4;
        if (known) decodeS3TC(data + in, reinterpret_cast<uint32_t*>(_data + out), w, h, mode);
        _mipmaps[i].address = _data + out;
        _mipmaps[i].len = static_cast<int>(levelOut);
        in += s3tcLevelSize(w, h, mode);
        out += levelOut;
        w = std::max(w >> 1, 1);
        h = std::max(h >> 1, 1);
    }
    return true;
}

// ---- KTX (ATC) ----

bool Image::initWithATITCData(const unsigned char* data, int64_t dataLen)
{
    constexpr int64_t headerSize = 64;
    if (dataLen < headerSize) {
        log("Image: KTX shorter than its header");
        return false;
    }
    const uint32_t internalFormat = le32(data + 28);
    const uint32_t width = le32(data + 36);
    const uint32_t height = le32(data + 40);
    const uint32_t mipmaps = std::max<uint32_t>(le32(data + 56), 1);
    const int64_t keyValueLength = le32(data + 60);

    ATITCDecodeFlag mode;
    PixelFormat format;
    switch (internalFormat) {
    case 0x8C92: mode = ATITCDecodeFlag::ATC_RGB; format = PixelFormat::ATC_RGB; break;
    case 0x8C93: mode = ATITCDecodeFlag::ATC_EXPLICIT_ALPHA; format = PixelFormat::ATC_EXPLICIT_ALPHA; break;
    case 0x87EE: mode = ATITCDecodeFlag::ATC_INTERPOLATED_ALPHA; format = PixelFormat::ATC_INTERPOLATED_ALPHA; break;
    default:
        log("Image: KTX internal format 0x%04X is not supported", internalFormat);
        return false;
    }
    if (!sensibleSize(width, height, 4) || mipmaps > static_cast<uint32_t>(MIPMAP_MAX)) {
        log("Image: KTX of %u x %u with %u levels is not usable", width, height, mipmaps);
        return false;
    }
    const int64_t start = headerSize + keyValueLength + 4;
    int64_t end = start, outputLength = 0;
    {
        int w = static_cast<int>(width), h = static_cast<int>(height);
        for (uint32_t i = 0; i < mipmaps; ++i) {
            end += atitcLevelSize(w, h, mode) + (i + 1 < mipmaps ? 4 : 0);
            outputLength += static_cast<int64_t>(w) * h * 4;
            w = std::max(w >> 1, 1);
            h = std::max(h >> 1, 1);
        }
    }
    if (end > dataLen) {
        log("Image: KTX levels need %lld bytes, file holds %lld", static_cast<long long>(end),
            static_cast<long long>(dataLen));
        return false;
    }

    releaseData();
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _numberOfMipmaps = static_cast<int>(mipmaps);
    if (imageDeviceCaps().atitc) {
        _dataLen = dataLen - start;
        _data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(_dataLen)));
        if (!_data) {
            _dataLen = 0;
            _numberOfMipmaps = 0;
            return false;
        }
        std::memcpy(_data, data + start, static_cast<size_t>(_dataLen));
        _renderFormat = format;
        int w = _width, h = _height;
        int64_t offset = 0;
        for (uint32_t i = 0; i < mipmaps; ++i) {
            const int64_t size = atitcLevelSize(w, h, mode);
            _mipmaps[i].address = _data + offset;
            _mipmaps[i].len = static_cast<int>(size);
            offset += size + 4;
            w = std::max(w >> 1, 1);
            h = std::max(h >> 1, 1);
        }
        return true;
    }

    _data = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(outputLength), 1));
    if (!_data) {
        _numberOfMipmaps = 0;
        return false;
    }
    _dataLen = outputLength;
    _renderFormat = PixelFormat::RGBA8888;
    int w = _width, h = _height;
    int64_t in = start, out = 0;
    for (uint32_t i = 0; i < mipmaps; ++i) {
        const int64_t levelOut = static_cast<int64_t>(w) * h * 4;
        decodeATITC(data + in, reinterpret_cast<uint32_t*>(_data + out), w, h, mode);
        _mipmaps[i].address = _data + out;
        _mipmaps[i].len = static_cast<int>(levelOut);
        in += atitcLevelSize(w, h, mode) + 4;
        out += levelOut;
        w = std::max(w >> 1, 1);
        h = std::max(h >> 1, 1);
    }
    return true;
}

// ---- TGA ----

bool Image::initWithTGAData(const unsigned char* data, int64_t dataLen)
{
    ImageTGA* tga = tgaLoadBuffer(data, dataLen);
    if (!tga) return false;
    bool ok = false;
    if (tga->status == TGA_OK) {
        PixelFormat format = PixelFormat::NONE;
        if (tga->type == 2 || tga->type == 10) {
            if (tga->pixelDepth == 32) format = PixelFormat::RGBA8888;
            else if (tga->pixelDepth == 24) format = PixelFormat::RGB888;
            else if (tga->pixelDepth == 16) format = PixelFormat::RGB5A1;
        } else if (tga->type == 3 && tga->pixelDepth == 8) {
            format = PixelFormat::I8;
        }
        if (format != PixelFormat::NONE) {
            releaseData();
            _renderFormat = format;
            _width = tga->width;
            _height = tga->height;
            _data = tga->imageData;
            _dataLen = static_cast<int64_t>(_width) * _height * tga->pixelDepth / 8;
            _fileType = Format::TGA;
            tga->imageData = nullptr;
            ok = true;
        }
    }
    tgaDestroy(tga);
    return ok;
}

// ---- saving ----

namespace {

void pngWriteToVector(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void pngFlush(png_structp) {}

bool encodePng(const unsigned char* pixels, int width, int height, bool alpha, std::vector<unsigned char>& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, pngWriteToVector, pngFlush);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_packing(png);
    const int64_t stride = static_cast<int64_t>(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels + y * stride));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool encodeJpeg(const unsigned char* rgb, int width, int height, int quality, std::vector<unsigned char>& out)
{
    jpeg_compress_struct cinfo;
    JpegError error;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = jpegErrorExit;
    error.pub.emit_message = jpegSilent;
    unsigned char* volatile buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    unsigned char* target = nullptr;
    jpeg_mem_dest(&cinfo, &target, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(rgb) + static_cast<int64_t>(cinfo.next_scanline) * width * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    buffer = target;
    out.assign(target, target + size);
    jpeg_destroy_compress(&cinfo);
    std::free(target);
    return true;
}

} // namespace

bool Image::encodeFile(const std::string& path, bool png, bool isToRGB, int jpegQuality)
{
    if (!_data || _width <= 0 || _height <= 0) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    const int64_t pixels = static_cast<int64_t>(_width) * _height;
    const bool sourceAlpha = _renderFormat == PixelFormat::RGBA8888;
    if ((!sourceAlpha && _renderFormat != PixelFormat::RGB888) || _dataLen < pixels * (sourceAlpha ? 4 : 3)) {
        log("Image: cannot save pixels of format %d to %s", static_cast<int>(_renderFormat), path.c_str());
        return false;
    }
    const bool writeAlpha = png && sourceAlpha && !isToRGB;
    const unsigned char* source = _data;
    std::vector<unsigned char> rgb;
    if (sourceAlpha && !writeAlpha) {
        rgb.resize(static_cast<size_t>(pixels) * 3);
        for (int64_t i = 0; i < pixels; ++i) std::memcpy(&rgb[i * 3], _data + i * 4, 3);
        source = rgb.data();
    }
    std::vector<unsigned char> encoded;
    const bool ok = png ? encodePng(source, _width, _height, writeAlpha, encoded)
                        : encodeJpeg(source, _width, _height, jpegQuality, encoded);
    if (!ok) {
        log("Image: encoding %s failed", path.c_str());
        return false;
    }
    return AtomicFile::write(path, encoded.data(), encoded.size());
}

bool Image::saveToFile(const std::string& filename, bool isToRGB)
{
    std::string lower = filename;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool png = lower.find(".png") != std::string::npos;
    return encodeFile(filename, png, isToRGB, 100);
}

bool Image::saveImageToPNG(const std::string& filePath, bool isToRGB)
{
    return encodeFile(filePath, true, isToRGB || !hasAlpha(), 0);
}

bool Image::saveImageToJPG(const std::string& filePath) { return encodeFile(filePath, false, true, 90); }

} // namespace engine

namespace engine {

namespace {
bool gCapsOverridden = false;
ImageDeviceCaps gCapsOverride;
} // namespace

void setImageDeviceCapsOverride(const ImageDeviceCaps* caps)
{
    gCapsOverridden = caps != nullptr;
    if (caps) gCapsOverride = *caps;
}

ImageDeviceCaps imageDeviceCaps()
{
    if (gCapsOverridden) return gCapsOverride;
    ImageDeviceCaps caps;
    const Configuration* configuration = Configuration::getInstance();
    if (!configuration) return caps;
    caps.pvrtc = configuration->supportsPVRTC();
    caps.npot = configuration->supportsNPOT();
    caps.bgra8888 = configuration->supportsBGRA8888();
    caps.atitc = configuration->supportsATITC();
    return caps;
}

} // namespace engine

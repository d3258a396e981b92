// Image: decodes image files (PNG, JPEG, TIFF, WebP, PVR, PKM, DDS, KTX, TGA) into pixels or
// compressed mipmap levels for a texture, and saves pixels as PNG or JPEG.
// Thread note: decoding may run on the texture cache's loader thread; it reads only the two
// process-wide flags and the device's capability answers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/CCRef.h"
#include "engine/renderer/CCPixelFormat.h"

namespace engine {

class Image : public Ref {
public:
    enum class Format { JPG = 0, PNG, TIFF, WEBP, PVR, ETC, S3TC, ATITC, TGA, RAW_DATA, UNKNOWN };

    struct MipmapInfo {
        unsigned char* address = nullptr;
        int len = 0;
    };

    static constexpr int MIPMAP_MAX = 16;

    Image();
    ~Image() override;

    [[nodiscard]] bool initWithImageFile(const std::string& path);
    [[nodiscard]] bool initWithImageFileThreadSafe(const std::string& fullpath);
    [[nodiscard]] bool initWithImageData(const unsigned char* data, int64_t dataLen);
    // Copies width * height * 4 bytes of RGBA8888; bitsPerComponent and dataLen are not used.
    [[nodiscard]] bool initWithRawData(const unsigned char* data, int64_t dataLen, int width, int height,
                                       int bitsPerComponent, bool preMulti = false);

    unsigned char* getData() const { return _data; }
    int64_t getDataLen() const { return _dataLen; }
    Format getFileType() const { return _fileType; }
    PixelFormat getRenderFormat() const { return _renderFormat; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    int getNumberOfMipmaps() const { return _numberOfMipmaps; }
    const MipmapInfo* getMipmaps() const { return _mipmaps; }
    bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
    const std::string& getFilePath() const { return _filePath; }

    int getBitPerPixel() const;
    bool hasAlpha() const;
    bool isCompressed() const;

    // PNG when the lower-cased name contains ".png", else JPEG. Written through the engine's
    // atomic save; false when nothing was written.
    bool saveToFile(const std::string& filename, bool isToRGB = true);
    bool saveImageToPNG(const std::string& filePath, bool isToRGB = true);
    bool saveImageToJPG(const std::string& filePath);

    static void setPVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);

    static bool isPng(const unsigned char* data, int64_t dataLen);
    static bool isJpg(const unsigned char* data, int64_t dataLen);
    static bool isTiff(const unsigned char* data, int64_t dataLen);
    static bool isWebp(const unsigned char* data, int64_t dataLen);
    static bool isPvr(const unsigned char* data, int64_t dataLen);
    static bool isEtc(const unsigned char* data, int64_t dataLen);
    static bool isS3TC(const unsigned char* data, int64_t dataLen);
    static bool isATITC(const unsigned char* data, int64_t dataLen);
    static Format detectFormat(const unsigned char* data, int64_t dataLen);

protected:
    bool initWithJpgData(const unsigned char* data, int64_t dataLen);
    bool initWithPngData(const unsigned char* data, int64_t dataLen);
    bool initWithTiffData(const unsigned char* data, int64_t dataLen);
    bool initWithWebpData(const unsigned char* data, int64_t dataLen);
    bool initWithPVRData(const unsigned char* data, int64_t dataLen);
    bool initWithPVRv2Data(const unsigned char* data, int64_t dataLen);
    bool initWithPVRv3Data(const unsigned char* data, int64_t dataLen);
    bool initWithETCData(const unsigned char* data, int64_t dataLen);
    bool initWithS3TCData(const unsigned char* data, int64_t dataLen);
    bool initWithATITCData(const unsigned char* data, int64_t dataLen);
    bool initWithTGAData(const unsigned char* data, int64_t dataLen);

    void premultipliedAlpha();

private:
    void releaseData();
    bool encodeFile(const std::string& path, bool png, bool isToRGB, int jpegQuality);

    unsigned char* _data = nullptr;
    int64_t _dataLen = 0;
    int _width = 0;
    int _height = 0;
    bool _unpack = false;
    Format _fileType = Format::UNKNOWN;
    PixelFormat _renderFormat = PixelFormat::NONE;
    MipmapInfo _mipmaps[MIPMAP_MAX];
    int _numberOfMipmaps = 0;
    bool _hasPremultipliedAlpha = false;
    std::string _filePath;
};

// Device answers the image readers consult (taken from the engine configuration).
struct ImageDeviceCaps {
    bool pvrtc = false;
    bool npot = true;
    bool bgra8888 = false;
    bool atitc = false;
};
ImageDeviceCaps imageDeviceCaps();
// Test seam: answers given here replace the device's until called with null.
void setImageDeviceCapsOverride(const ImageDeviceCaps* caps);

} // namespace engine

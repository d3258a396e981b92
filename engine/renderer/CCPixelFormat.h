// Texture pixel formats and the one table of their GL upload parameters and properties.
#pragma once

#include <cstdint>
#include <map>

namespace engine {

enum class PixelFormat : int {
    AUTO = 0,
    BGRA8888 = 1,
    RGBA8888 = 2,
    RGB888 = 3,
    RGB565 = 4,
    A8 = 5,
    I8 = 6,
    AI88 = 7,
    RGBA4444 = 8,
    RGB5A1 = 9,
    PVRTC4 = 10,
    PVRTC4A = 11,
    PVRTC2 = 12,
    PVRTC2A = 13,
    ETC = 14,
    S3TC_DXT1 = 15,
    S3TC_DXT3 = 16,
    S3TC_DXT5 = 17,
    ATC_RGB = 18,
    ATC_EXPLICIT_ALPHA = 19,
    ATC_INTERPOLATED_ALPHA = 20,
    NONE = -1,
};

// GL enums are kept as plain numbers so that this header needs no GL header.
struct PixelFormatInfo {
    uint32_t internalFormat;
    uint32_t format;
    uint32_t type;
    int bpp;
    bool compressed;
    bool alpha;
};

using PixelFormatInfoMap = std::map<PixelFormat, const PixelFormatInfo>;

// The 13 uploadable formats; ETC, S3TC and ATC have no row.
const PixelFormatInfoMap& pixelFormatInfoMap();
// The row of a format, or null when it has none.
const PixelFormatInfo* findPixelFormatInfo(PixelFormat format);

} // namespace engine

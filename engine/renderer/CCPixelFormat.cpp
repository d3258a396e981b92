// The pixel-format table.
#include "engine/renderer/CCPixelFormat.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace engine {

// Maps a pixel format to its GL upload parameters and properties through one constant table,
// filled on the first call and shared by all callers. findPixelFormatInfo is the lookup to use for
// a format that may have no row.
const PixelFormatInfoMap& pixelFormatInfoMap()
{
    // Fills the format and type columns of the compressed rows: glCompressedTexImage2D takes only
    // an internal format, so these values must not be passed to GL.
    constexpr uint32_t none = 0xFFFFFFFF;
    static const PixelFormatInfoMap table = {
        {PixelFormat::BGRA8888, {GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 32, false, true}},
        {PixelFormat::RGBA8888, {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true}},
        {PixelFormat::RGBA4444, {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true}},
        {PixelFormat::RGB5A1, {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true}},
        {PixelFormat::RGB565, {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false}},
        {PixelFormat::RGB888, {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false}},
        {PixelFormat::A8, {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false}},
        {PixelFormat::I8, {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false}},
        {PixelFormat::AI88, {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true}},
        {PixelFormat::PVRTC2, {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, none, none, 2, true, false}},
        {PixelFormat::PVRTC2A, {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, none, none, 2, true, true}},
        {PixelFormat::PVRTC4, {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, none, none, 4, true, false}},
        {PixelFormat::PVRTC4A, {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, none, none, 4, true, true}},
    };
    return table;
}

const PixelFormatInfo* findPixelFormatInfo(PixelFormat format)
{
    const auto& table = pixelFormatInfoMap();
    auto it = table.find(format);
    // The pointer leads into the static table, so it stays valid between calls and must not be
    // freed. Callers have to check for null, which AUTO and NONE also give.
    return it == table.end() ? nullptr : &it->second;
}

} // namespace engine

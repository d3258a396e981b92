// Software decoder for S3TC (DXT1, DXT3, DXT5) block-compressed texture levels.
#pragma once

#include <cstdint>

namespace engine {

enum class S3TCDecodeFlag { DXT1 = 1, DXT3 = 3, DXT5 = 5 };

// Decodes whole 4 x 4 blocks of one level into RGBA8888 (byte order r, g, b, a), rows top to
// bottom with a stride of `width` pixels. Source rows hold ceil(width / 4) blocks; pixels of a
// partial edge block are left untouched, so a level under 4 pixels on a side writes nothing.
// The caller guarantees ceil(width / 4) * ceil(height / 4) blocks of input.
void decodeS3TC(const uint8_t* encodeData, uint32_t* decodeData, int width, int height,
                S3TCDecodeFlag mode);

// Input bytes of one level: ceil(w / 4) * ceil(h / 4) blocks of 8 (DXT1) or 16 bytes.
int64_t s3tcLevelSize(int width, int height, S3TCDecodeFlag mode);

} // namespace engine

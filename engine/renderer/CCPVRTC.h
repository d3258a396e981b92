// Software decoder for PVRTC version 1 data (2 and 4 bits per pixel).
#pragma once

#include <cstdint>

namespace engine {

// Decodes a width x height level into RGBA8888 (byte order r, g, b, a). The input holds
// pvrtcLevelSize bytes: 8-byte blocks in twiddled order over a grid of at least 2 x 2 blocks.
// Returns width * height / 2.
int decodePVRTC(const uint8_t* compressedData, int width, int height, uint8_t* outputData,
                bool do2bitMode);

// Bytes of one level: max(width / block width, 2) * max(height / 4, 2) * 8.
int64_t pvrtcLevelSize(int width, int height, bool do2bitMode);

} // namespace engine

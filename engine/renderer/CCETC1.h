// ETC1 block decoder and the PKM (ETC1 container) header functions.
#pragma once

#include <cstdint>

namespace engine {

constexpr int ETC_PKM_HEADER_SIZE = 16;

// Decodes ceil(w / 4) x ceil(h / 4) blocks of 8 bytes. pixelSize 3 writes r, g, b; 2 writes a
// little-endian RGB565 word. Only pixels inside the image are written. Returns 0, or -1 (writing
// nothing) for another pixel size. The caller guarantees the input blocks.
int decodeETC1Image(const uint8_t* in, uint8_t* out, uint32_t width, uint32_t height,
                    int pixelSize, uint32_t stride);

// Bytes of ETC1 data for an image: ((w + 3) & ~3) * ((h + 3) & ~3) / 2.
uint32_t getETC1EncodedDataSize(uint32_t width, uint32_t height);

// The 16-byte header: "PKM 10", type 0, padded and real sizes, big-endian.
void writePKMHeader(uint8_t* header, uint32_t width, uint32_t height);
bool isValidPKMHeader(const uint8_t* header);
uint32_t getPKMWidth(const uint8_t* header);
uint32_t getPKMHeight(const uint8_t* header);

} // namespace engine

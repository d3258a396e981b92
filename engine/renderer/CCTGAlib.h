// TGA reader: uncompressed true-colour and greyscale images and run-length true-colour images.
#pragma once

#include <cstdint>

namespace engine {

enum {
    TGA_OK = 0,
    TGA_ERROR_FILE_OPEN = 1,
    TGA_ERROR_READING_FILE = 2,
    TGA_ERROR_INDEXED_COLOR = 3,
    TGA_ERROR_MEMORY = 4,
    TGA_ERROR_COMPRESSED_FILE = 5,
};

struct ImageTGA {
    int status = TGA_OK;
    uint8_t type = 0;
    uint8_t pixelDepth = 0;
    int16_t width = 0;
    int16_t height = 0;
    unsigned char* imageData = nullptr; // owned, malloc'd
    int flipped = 0;
};

// Null for null bytes; otherwise a record whose status says whether imageData is usable.
// Free it with tgaDestroy.
ImageTGA* tgaLoadBuffer(const unsigned char* buffer, int64_t size);
bool tgaFlipImage(ImageTGA* info);
void tgaRGBtogreyscale(ImageTGA* info);
void tgaDestroy(ImageTGA* info);

} // namespace engine

// TGA decoding from memory. The pixels are taken from offset 18: an identification field or a
// colour map in front of them is not skipped (files in use carry neither).
#include "engine/renderer/CCTGAlib.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Decodes a TGA file held in memory into a newly allocated record with tightly packed pixels.
// tgaLoadBuffer reads the header, rejects unsupported types and sizes, allocates zeroed pixels,
// and passes them to the raw or the run-length reader. Both readers turn the file's blue-first
// order into red-first for pixels of three or four bytes. A flagged image then has its rows
// reversed. Failures are reported in the record's status, so the caller still has to destroy it.
constexpr int64_t kHeaderSize = 18;
// The image reader's limit on decoded pixel bytes, the same for every format.
constexpr int64_t kMaxDecodedBytes = int64_t(1) << 31;

void swapRedBlue(unsigned char* pixel) { std::swap(pixel[0], pixel[2]); }

// Expects imageData to hold total bytes already. One- and two-byte pixels are copied unchanged.
bool loadImageData(const unsigned char* buffer, int64_t size, ImageTGA* info, int64_t total, int mode)
{
    if (kHeaderSize + total > size) return false;
    std::memcpy(info->imageData, buffer + kHeaderSize, static_cast<size_t>(total));
    if (mode >= 3) {
        for (int64_t i = 0; i + mode <= total; i += mode) swapRedBlue(info->imageData + i);
    }
    return true;
}

// Stops quietly when the input runs out; pixels never reached stay zero.
void loadRLEImageData(const unsigned char* buffer, int64_t size, ImageTGA* info, int mode)
{
    const int64_t pixels = static_cast<int64_t>(info->width) * info->height;
    int64_t offset = kHeaderSize;
    unsigned char current[4] = {0, 0, 0, 0};
    int remaining = 0;
    bool run = false;
    for (int64_t i = 0; i < pixels; ++i) {
        // A new packet header is due. 0x83 means one stored pixel repeated 4 times, and 0x02 means
        // 3 separate pixels follow.
        if (remaining == 0) {
            if (offset + 1 > size) return;
            const unsigned char packet = buffer[offset++];
            remaining = (packet & 0x7F) + 1;
            run = (packet & 0x80) != 0;
            // The packet's first pixel is read here for both kinds; a run then reuses it, while a
            // literal packet reads its later pixels in the branch below.
            if (offset + mode > size) return;
            std::memcpy(current, buffer + offset, static_cast<size_t>(mode));
            offset += mode;
            if (mode >= 3) swapRedBlue(current);
        } else if (!run) {
            if (offset + mode > size) return;
            std::memcpy(current, buffer + offset, static_cast<size_t>(mode));
            offset += mode;
            if (mode >= 3) swapRedBlue(current);
        }
        // The loop is bounded by the image's pixel count, so a packet longer than the remaining
        // space is cut off.
        std::memcpy(info->imageData + i * mode, current, static_cast<size_t>(mode));
        --remaining;
    }
}

} // namespace

bool tgaFlipImage(ImageTGA* info)
{
    const int mode = info->pixelDepth / 8;
    const int64_t rowBytes = static_cast<int64_t>(info->width) * mode;
    auto* row = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(rowBytes > 0 ? rowBytes : 1)));
    if (!row) return false;
    // Swaps rows from the outside in. With 5 rows there are 2 swaps and the middle row stays put.
    for (int y = 0; y < info->height / 2; ++y) {
        unsigned char* top = info->imageData + y * rowBytes;
        unsigned char* bottom = info->imageData + (info->height - 1 - y) * rowBytes;
        std::memcpy(row, top, static_cast<size_t>(rowBytes));
        std::memcpy(top, bottom, static_cast<size_t>(rowBytes));
        std::memcpy(bottom, row, static_cast<size_t>(rowBytes));
    }
    std::free(row);
    info->flipped = 0;
    return true;
}

ImageTGA* tgaLoadBuffer(const unsigned char* buffer, int64_t size)
{
    if (!buffer) return nullptr;
    auto* info = new ImageTGA();
    if (size < kHeaderSize) {
        info->status = TGA_ERROR_MEMORY;
        return info;
    }
    info->type = buffer[2];
    // The size is little-endian: bytes 0x2C 0x01 give 300. Values from 0x8000 up turn negative in
    // int16_t and are refused below.
    info->width = static_cast<int16_t>(buffer[12] | (buffer[13] << 8));
    info->height = static_cast<int16_t>(buffer[14] | (buffer[15] << 8));
    info->pixelDepth = buffer[16];
    info->flipped = (buffer[17] & 0x20) ? 1 : 0;

    if (info->type == 1) {
        info->status = TGA_ERROR_INDEXED_COLOR;
        return info;
    }
    // Type 2 is true colour, 3 is greyscale and 10 is run-length true colour.
    if (info->type != 2 && info->type != 3 && info->type != 10) {
        info->status = TGA_ERROR_COMPRESSED_FILE;
        return info;
    }
    const int mode = info->pixelDepth / 8;
    if (info->width <= 0 || info->height <= 0 || mode < 1 || mode > 4) {
        info->status = TGA_ERROR_READING_FILE;
        return info;
    }
    // Widened to 64 bits before multiplying: 32767 x 32767 x 4 would overflow an int.
    const int64_t total = static_cast<int64_t>(info->width) * info->height * mode;
    // Checked before allocating: a few bytes of header must not cost gigabytes.
    if (total > kMaxDecodedBytes || (info->type != 10 && kHeaderSize + total > size)) {
        info->status = TGA_ERROR_READING_FILE;
        return info;
    }
    // Zeroed memory gives defined pixels where run-length input ends early.
    info->imageData = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(total), 1));
    if (!info->imageData) {
        info->status = TGA_ERROR_MEMORY;
        return info;
    }
    if (info->type == 10) {
        loadRLEImageData(buffer, size, info, mode);
    } else if (!loadImageData(buffer, size, info, total, mode)) {
        info->status = TGA_ERROR_READING_FILE;
        return info;
    }
    info->status = TGA_OK;
    if (info->flipped && !tgaFlipImage(info)) info->status = TGA_ERROR_MEMORY;
    return info;
}

void tgaRGBtogreyscale(ImageTGA* info)
{
    // Needs red-first pixels of at least three bytes, as the loader leaves them; anything else is
    // left as it is. Alpha is dropped.
    if (!info || !info->imageData || info->pixelDepth == 8) return;
    const int mode = info->pixelDepth / 8;
    if (mode < 3) return;
    const int64_t pixels = static_cast<int64_t>(info->width) * info->height;
    auto* grey = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(pixels)));
    // The old pixels are freed only after this allocation succeeds, so running out of memory
    // leaves the image unchanged.
    if (!grey) return;
    for (int64_t i = 0; i < pixels; ++i) {
        const unsigned char* p = info->imageData + i * mode;
        grey[i] = static_cast<unsigned char>(p[0] * 0.30f + p[1] * 0.59f + p[2] * 0.11f);
    }
    std::free(info->imageData);
    info->imageData = grey;
    info->pixelDepth = 8;
    info->type = 3;
}

void tgaDestroy(ImageTGA* info)
{
    if (!info) return;
    std::free(info->imageData);
    delete info;
}

} // namespace engine

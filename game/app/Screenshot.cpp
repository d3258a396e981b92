// PNG encoding of the frame buffer into memory, then one atomic save.
#include "game/app/Screenshot.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCLog.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <vector>

namespace {

// libpng hands over each finished piece of the PNG here. The io pointer is the vector that encode
// gives to png_set_write_fn, so the pieces line up in memory in file order.
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flush, but given a null flush function libpng falls back on its own, which
// treats the io pointer as a FILE.
void flushNothing(png_structp) {}

// libpng reports errors by longjmp: nothing with a destructor is made between setjmp and the
// calls that can jump.
bool encode(std::vector<unsigned char>* out, int width, int height, png_bytep* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in any libpng call below returns here with a non-zero value. The vector may then
    // hold part of a PNG, so the caller has to drop it on false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool Screenshot::save(const std::string& path, int width, int height)
{
    if (width <= 0 || height <= 0) {
        engine::log("Screenshot: nothing to save (%d x %d)", width, height);
        return false;
    }
    const auto stride = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(stride * static_cast<std::size_t>(height));
    // Rows are packed without padding, so row n of the read starts at byte n * stride.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        engine::log("Screenshot: cannot read the frame buffer");
        return false;
    }
    // GL rows run bottom-up; a picture's run top-down.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    // The pixels stay where they are and just the row pointers are reversed: at 2 x 3 the stride
    // is 8, so row 0 points to byte 16 and row 2 to byte 0.
    for (int row = 0; row < height; ++row)
        rows[static_cast<std::size_t>(row)] = &pixels[static_cast<std::size_t>(height - 1 - row) * stride];
    std::vector<unsigned char> encoded;
    if (!encode(&encoded, width, height, rows.data())) {
        engine::log("Screenshot: PNG encoding failed");
        return false;
    }
    return engine::AtomicFile::write(path, encoded.data(), encoded.size());
}

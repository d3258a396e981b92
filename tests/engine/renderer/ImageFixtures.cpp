// Builders of small image files, made with the image libraries themselves.
#include "ImageFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>

#include "tests/support/TempDir.h"

namespace imagefixtures {

namespace {
// Encodes small pixel arrays to PNG, JPEG, TIFF and WebP in memory and offers byte helpers for
// headers assembled by hand. PNG output reaches the result vector through a write callback, JPEG
// and WebP fill a buffer allocated by the library that is copied and freed, and TIFF goes through
// a temporary file. Pixel rows are tightly packed with the first row first, and their size must
// match the dimensions given, as the encoders take it on trust.
void writeBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// The vector needs no flushing, but libpng is given a callback so that it does not fall back to
// its own, which expects a FILE.
void flush(png_structp) {}
} // namespace

Bytes png(int width, int height, int colorType, int bitDepth, const Bytes& pixels, int trnsGrey, const Bytes& palette)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so a rejected header or row gives an empty
    // vector instead of a file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, writeBytes, flush);
    png_set_IHDR(png, info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) {
        // The palette is flat RGB: 6 bytes make 2 entries.
        std::vector<png_color> colours(palette.size() / 3);
        for (size_t i = 0; i < colours.size(); ++i)
            colours[i] = {palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    }
    // Zero is a valid grey value to mark, so a negative number stands for no chunk.
    if (trnsGrey >= 0) {
        png_color_16 grey{};
        grey.gray = static_cast<png_uint_16>(trnsGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    // The palette and transparency must be set before this call, which writes the chunks that
    // precede the image data.
    png_write_info(png, info);
    // Derived from the data, so it holds for packed depths too: two 2-bit pixels in one row are a
    // single byte. The height must not be 0.
    const size_t rowBytes = pixels.size() / height;
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels.data() + y * rowBytes));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes jpeg(int width, int height, int components, const Bytes& pixels)
{
    jpeg_compress_struct cinfo;
    // The standard handler ends the process on a fatal error, so there is no failure result to
    // check.
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // Quality 100 keeps the loss small enough for tests to compare with a narrow tolerance.
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The library advances next_scanline itself as rows are written; this both picks the row
        // and ends the loop.
        JSAMPROW row = const_cast<unsigned char*>(pixels.data()) + cinfo.next_scanline * width * components;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Finishing the compression has set the final buffer and size; the copy comes before the free.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

Bytes tiffRgba(int width, int height, const Bytes& rgba)
{
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "image.tif").string();
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // Declares the colours as already multiplied by alpha; the bytes are stored as given, so
    // callers pass premultiplied pixels.
    uint16_t extra = EXTRASAMPLE_ASSOCALPHA;
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    for (int y = 0; y < height; ++y)
        TIFFWriteScanline(tif, const_cast<unsigned char*>(rgba.data() + y * width * 4), y, 0);
    // Closing writes the directory and any pending data, so the file can be read back only after
    // this.
    TIFFClose(tif);
    const std::string bytes = testsupport::readFile(path);
    return Bytes(bytes.begin(), bytes.end());
}

Bytes webp(int width, int height, bool alpha, const Bytes& pixels)
{
    uint8_t* output = nullptr;
    const size_t size = alpha ? WebPEncodeLosslessRGBA(pixels.data(), width, height, width * 4, &output)
                              : WebPEncodeLosslessRGB(pixels.data(), width, height, width * 3, &output);
    // The encoder returns size 0 on failure, which makes this an empty vector.
    Bytes out(output, output + size);
    WebPFree(output);
    return out;
}

// Writes the lowest byte first and grows the buffer with zeros if needed: 1000 (0x3E8) becomes E8
// 03 00 00. Existing bytes outside the four are kept, so a finished header can be patched.
void put32(Bytes& b, size_t offset, uint32_t v)
{
    if (b.size() < offset + 4) b.resize(offset + 4);
    for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<unsigned char>(v >> (8 * i));
}

void put64(Bytes& b, size_t offset, uint64_t v)
{
    put32(b, offset, static_cast<uint32_t>(v));
    put32(b, offset + 4, static_cast<uint32_t>(v >> 32));
}

void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

bool startsWith(const std::string& bytes, const std::string& prefix)
{
    // The length is compared first, so memcmp does not read past a short input.
    return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

} // namespace imagefixtures

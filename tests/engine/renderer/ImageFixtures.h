// Builders of small image files for the image and texture tests, made with the libraries
// directly (not with the code under test).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imagefixtures {

using Bytes = std::vector<unsigned char>;

// PNG of the given colour type (libpng constants) and bit depth; `pixels` hold the packed rows.
// With `trnsGrey` >= 0 a tRNS chunk marks that grey value transparent.
Bytes png(int width, int height, int colorType, int bitDepth, const Bytes& pixels, int trnsGrey = -1,
          const Bytes& palette = {});
Bytes jpeg(int width, int height, int components, const Bytes& pixels);
Bytes tiffRgba(int width, int height, const Bytes& rgba);
Bytes webp(int width, int height, bool alpha, const Bytes& pixels);

void put32(Bytes& b, size_t offset, uint32_t v);
void put64(Bytes& b, size_t offset, uint64_t v);
void append(Bytes& b, const Bytes& more);

bool startsWith(const std::string& bytes, const std::string& prefix);

} // namespace imagefixtures

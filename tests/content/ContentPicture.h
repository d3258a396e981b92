// A decoded picture of the built content, with straight RGBA lookups.
#pragma once

#include "engine/renderer/CCImage.h"
#include "tests/content/ContentSupport.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace contenttest {

// Decodes an image file once on construction and then answers pixel lookups from its own copy of
// the bytes; a file that cannot be read or decoded leaves the size at 0, so every lookup gives
// black.
struct Picture {
    explicit Picture(const std::filesystem::path& path)
    {
        std::vector<std::uint8_t> bytes;
        if (!readBytes(path, bytes))
            return;
        auto* image = new engine::Image();
        if (image->initWithImageData(bytes.data(), static_cast<std::int64_t>(bytes.size())) && image->getWidth() > 0) {
            width = image->getWidth();
            height = image->getHeight();
            // The channel count comes from the data size: 64 bytes for 4 by 4 pixels make 4.
            channels = static_cast<int>(image->getDataLen() / (static_cast<std::int64_t>(width) * height));
            data.assign(image->getData(), image->getData() + image->getDataLen());
        }
        image->release();
    }
    // Opaque black outside the picture.
    std::array<int, 4> at(int x, int y) const
    {
        std::array<int, 4> c { 0, 0, 0, 255 };
        if (x < 0 || y < 0 || x >= width || y >= height)
            return c;
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * channels;
        // Channels the picture lacks keep their defaults, so a three-channel pixel gets alpha 255.
        for (int k = 0; k < channels && k < 4; ++k)
            c[k] = data[i + k];
        return c;
    }
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> data;
};

} // namespace contenttest

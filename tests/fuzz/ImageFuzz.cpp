// Fuzz target: image files of every format the image reader detects. The first byte picks the
// device answers (so both the compressed-upload and the software-decode paths run), the rest is
// the file.
#include "engine/renderer/CCImage.h"

#include <cstddef>
#include <cstdint>

namespace {

unsigned readEnds(const unsigned char* bytes, int64_t length)
{
    constexpr int64_t kWindow = 1 << 16;
    unsigned sum = 0;
    for (int64_t j = 0; j < length && j < kWindow; ++j) sum += bytes[j];
    for (int64_t j = length > kWindow ? length - kWindow : length; j < length; ++j) sum += bytes[j];
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const engine::ImageDeviceCaps caps{.pvrtc = (data[0] & 1) != 0,
                                       .npot = (data[0] & 2) != 0,
                                       .bgra8888 = (data[0] & 4) != 0,
                                       .atitc = (data[0] & 8) != 0};
    engine::setImageDeviceCapsOverride(&caps);

    auto* image = new engine::Image();
    if (image->initWithImageData(data + 1, static_cast<int64_t>(size - 1))) {
        // The bytes the image claims to hold must be readable: both ends of each block are read
        // (a run-length image may rightly be large and mostly untouched).
        unsigned sum = 0;
        for (int i = 0; i < image->getNumberOfMipmaps(); ++i) {
            const engine::Image::MipmapInfo& level = image->getMipmaps()[i];
            sum += readEnds(level.address, level.len);
        }
        sum += readEnds(image->getData(), image->getDataLen());
        (void)image->getBitPerPixel();
        (void)image->hasAlpha();
        if (sum == 0xFFFFFFFFu) image->retain();  // keeps the reads from being optimised away
    }
    image->release();
    return 0;
}

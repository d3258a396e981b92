// Fuzz target: the bytes of a picture fetched by address, through the size cap and the decoders.
#include "engine/renderer/CCImage.h"
#include "game/app/ResourcesManager.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Image* image = ResourcesManager::decodeExternalImage(reinterpret_cast<const char*>(data), size);
    if (image) {
        volatile int64_t length = image->getDataLen();
        (void)length;
        image->release();
    }
    return 0;
}

// Fuzz target: backup file names read back into save descriptors. A descriptor made into a name
// must read back as itself.
#include "game/app/ICloudDataManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SaveSlotInfo info = parseSaveFileName(std::string(reinterpret_cast<const char*>(data), size));
    // Names the game writes: a device name without "%", "+" or "/".
    if (info.deviceName.find_first_of("%+/") == std::string::npos) {
        const SaveSlotInfo again = parseSaveFileName(makeSaveFileName(info));
        if (info.saveTime != 0 && !(again == info)) {
            std::fprintf(stderr, "a written name does not read back\n");
            std::abort();
        }
    }
    return 0;
}

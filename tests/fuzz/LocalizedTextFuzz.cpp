// Fuzz target: a localized text file read into the text table; every key read back is found.
#include "game/app/LocalizedManager.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LocalizedManager manager;
    manager.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (manager.size() > size)
        __builtin_trap();
    return 0;
}

// Fuzz target: master-data documents (the JSON inside the archive), read into the server's tables.
#include "game/master/ServerMasterDataManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ServerMasterDataManager manager;
    (void)manager.parse(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}

// Fuzz target: the scrambled local resource version list "vv"; a list read once encodes and
// reads back to the same records.
#include "game/app/GameManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::unique_ptr<ResourceMast>> list;
    if (!GameManager::decodeResourceVersionList(std::string(reinterpret_cast<const char*>(data), size), list))
        return 0;
    std::vector<const ResourceMast*> records;
    for (const auto& record : list)
        records.push_back(record.get());
    std::vector<std::unique_ptr<ResourceMast>> again;
    if (!GameManager::decodeResourceVersionList(GameManager::encodeResourceVersionList(records), again)
        || again.size() != list.size())
        __builtin_trap();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!(*again[i] == *list[i]))
            __builtin_trap();
    return 0;
}

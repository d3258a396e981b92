// Fuzz target: a downloaded resource archive unpacked from memory, entry names included; nothing
// may be written outside the resource folder.
#include "game/app/ResourceArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace fs = std::filesystem;
    static const fs::path root = [] {
        const char* base = std::getenv("TMPDIR");
        std::string folder = std::string(base && *base ? base : "/tmp") + "/zq2-fuzz-archive-XXXXXX";
        const char* made = ::mkdtemp(folder.data());
        return fs::path(made ? made : folder);
    }();
    const fs::path inside = root / "r";
    std::error_code error;
    fs::remove_all(root, error);
    fs::create_directories(inside, error);
    ResourceArchive::unpackBytes(std::string(reinterpret_cast<const char*>(data), size), inside.string() + "/");
    for (const auto& entry : fs::directory_iterator(root, error))
        if (entry.path() != inside)
            __builtin_trap();
    return 0;
}

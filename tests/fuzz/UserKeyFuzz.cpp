// Fuzz target: loading a user-key pair (and its pending new pair) made of arbitrary bytes. Loading
// returns a value or throws the store's own error; nothing else escapes and nothing crashes.
#include "game/ui/CommonUtil.h"
#include "game/ui/UserKeyErrors.h"

#include "engine/core/CCFileUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string g_folder;

void put(const std::string& name, const std::uint8_t* bytes, std::size_t size)
{
    std::FILE* file = std::fopen((g_folder + name).c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(bytes, 1, size, file);
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/zq2-fuzz-userkey-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    setenv("ZQ2_HOME", folder.c_str(), 1);
    g_folder = folder + "/";
    engine::FileUtils::getInstance()->setWritablePath(g_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::error_code error;
    for (const char* name : { "usr", "vrf", "usr.new", "vrf.new" })
        std::filesystem::remove(g_folder + name, error);
    // The first byte chooses which files exist; the rest is split among them.
    const unsigned which = size > 0 ? data[0] : 0;
    const std::uint8_t* rest = size > 0 ? data + 1 : data;
    const std::size_t left = size > 0 ? size - 1 : 0;
    const std::size_t quarter = left / 4;
    const char* names[] = { "usr", "vrf", "usr.new", "vrf.new" };
    for (int i = 0; i < 4; ++i)
        if (which & (1u << i))
            put(names[i], rest + quarter * i, i == 3 ? left - quarter * 3 : quarter);
    try {
        (void)CommonUtil::loadXorString("usr", "vrf");
    } catch (const LoadUserKeyError&) {
    }
    return 0;
}

// Where the built content lies for the puzzle tests that read it: ZQ2_RESOURCES, else the
// resources folder beside the test binary's bin folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace puzzletest {

inline std::filesystem::path builtResourcesDir()
{
    if (const char* dir = std::getenv("ZQ2_RESOURCES"); dir && *dir)
        return std::filesystem::absolute(dir);
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "build/resources";
    return std::filesystem::path(std::string(self, static_cast<std::size_t>(n))).parent_path().parent_path()
        / "resources";
}

} // namespace puzzletest

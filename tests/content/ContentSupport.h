// The built resources folder and small readers for the content check.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace contenttest {

// The resources folder the build assembled (ctest passes ZQ2_RESOURCES).
inline std::filesystem::path resources()
{
    const char* dir = std::getenv("ZQ2_RESOURCES");
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::path("build/resources");
}

inline bool readBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

inline std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace contenttest

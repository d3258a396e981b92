// File reading shared by the command-line tools.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace tools {

// The whole file as bytes; false when it cannot be opened or a read fails.
inline bool readFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace tools

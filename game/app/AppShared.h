// What the app shell's files, spread over several, share.
#pragma once

#include "engine/core/CCClock.h"
#include "engine/math/CCTypes.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace appshell {

// The title's animation project.
inline constexpr const char* kTitleProject = "ui/ui_title.abp";

// The text colour of the title's scenes and dialogs.
inline const engine::Color3B kTextColor(124, 97, 74);

inline bool isWebAddress(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

inline std::int64_t nowSeconds()
{
    return engine::Clock::getInstance()->systemMicroseconds() / 1'000'000;
}

// The whole file into bytes; false (bytes untouched) when it cannot be read.
inline bool readWhole(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    bytes = buffer.str();
    return true;
}

} // namespace appshell

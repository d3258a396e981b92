// Draws one frame of a project's animation into a PNG, on the headless GL context.
#pragma once

#include <string>

namespace abptool {

[[nodiscard]] bool renderFrame(const std::string& projectPath, const std::string& animeKey, int frame,
    const std::string& outPng, std::string& error);

} // namespace abptool

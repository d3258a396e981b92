// Draws one frame of a project's animation into a PNG, on the headless GL context; effect parts
// show their particles, and a part named by pressPart is made a button and pressed first.
#pragma once

#include <string>

namespace abptool {

[[nodiscard]] bool renderFrame(const std::string& projectPath, const std::string& animeKey, int frame,
    const std::string& outPng, std::string& error, const std::string& pressPart = "");

} // namespace abptool

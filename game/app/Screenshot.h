// Writes the current GL frame buffer as a PNG (headless runs' --screenshot).
#pragma once

#include <string>

class Screenshot {
public:
    // Reads width x height pixels from the current frame buffer and saves them, top row first,
    // as an 8-bit RGBA PNG (replacing the file whole, or leaving the old one). False, with one
    // log line, on failure.
    [[nodiscard]] static bool save(const std::string& path, int width, int height);
};

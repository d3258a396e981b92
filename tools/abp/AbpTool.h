// abp: writes animation projects from JSON descriptions and describes projects back as JSON.
//
// A description names everything (cell maps and cells, packs, parts, animations with key frames,
// labels, user data and effects); the writer resolves the names, checks what the loader and the
// screens rely on, and lays the records out deterministically: the same description always
// gives the same bytes. `describeProject` gives the canonical description (every key frame
// expanded), which writes back to the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace abptool {

struct WriteOptions {
    // Folder that relative "shape" image outputs and sprite-sheet inputs are taken against.
    std::string baseDir;
    // When set, images described by "shape" are generated as PNG files below baseDir.
    bool writeImages = true;
};

// Builds the project bytes from a JSON description. On failure `error` names the place.
[[nodiscard]] bool writeProject(
    const std::string& json, const WriteOptions& options, std::vector<std::uint8_t>& out, std::string& error);

// The canonical description of a project; false (with `error`) when the reader refuses it.
[[nodiscard]] bool describeProject(const std::vector<std::uint8_t>& bytes, std::string& json, std::string& error);

// Each record's offset, flag word (frame part records) and length, one per line.
[[nodiscard]] bool describeLayout(const std::vector<std::uint8_t>& bytes, std::string& text, std::string& error);

// An 8-bit RGBA PNG of width x height pixels, rows top first.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace abptool

#pragma once
// Small movies for the player's tests, written with libavcodec's own lossless encoder (FFV1 in
// Matroska), so that every frame's colour is known exactly.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace movietest {

using Colour = std::array<std::uint8_t, 3>;

// `frames` pictures of width x height at `fps` frames a second; frame i is one solid colour. With
// a positive `soundRate`, also a stereo AAC tone of the same length at that rate.
bool writeMovie(const std::string& path, int width, int height, int frames, int fps,
    const std::function<Colour(int)>& colourOf, int soundRate = 0);

} // namespace movietest

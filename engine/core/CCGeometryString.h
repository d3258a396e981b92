// Readers for the brace notation of sprite-sheet property lists: {x,y}, {w,h} and {{x,y},{w,h}}.
// Malformed text gives the zero value of the type.
#pragma once

#include "engine/math/CCGeometry.h"
#include "engine/math/CCVec2.h"

#include <string>
#include <vector>

namespace engine {

Vec2 PointFromString(const std::string& str);
Size SizeFromString(const std::string& str);
Rect RectFromString(const std::string& str);

// The two non-empty comma-separated pieces between the first "{" and the first "}".
bool splitBracedPair(const std::string& str, std::vector<std::string>& strs);

} // namespace engine

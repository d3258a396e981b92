// Brace-notation geometry readers.
#include "engine/core/CCGeometryString.h"

#include "engine/core/CCUtils.h"

namespace engine {

namespace {

// Leading spaces allowed, trailing text ignored, not a number reads as 0; at most seven decimals.
float readNumber(const std::string& s)
{
    return static_cast<float>(utils::atof(s.c_str()));
}

} // namespace

bool splitBracedPair(const std::string& str, std::vector<std::string>& strs)
{
    // Cleared before the first test, so every false return leaves the caller with an empty vector.
    strs.clear();
    if (str.empty())
        return false;
    const auto open = str.find('{');
    const auto close = str.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    const std::string content = str.substr(open + 1, close - open - 1);
    // A brace inside the content means nesting: "{{1,2},{3,4}}" yields "{1,2" here and is refused,
    // so a rectangle cannot pass for a pair.
    if (content.empty() || content.find_first_of("{}") != std::string::npos)
        return false;

    std::size_t start = 0;
    for (;;) {
        const auto comma = content.find(',', start);
        if (comma == std::string::npos) {
            // The last piece has no comma after it. Text ending in a comma adds an empty piece, so
            // "{1,2,}" makes three and fails the count below.
            strs.push_back(content.substr(start));
            break;
        }
        strs.push_back(content.substr(start, comma - start));
        start = comma + 1;
    }
    if (strs.size() != 2 || strs[0].empty() || strs[1].empty()) {
        strs.clear();
        return false;
    }
    return true;
}

Vec2 PointFromString(const std::string& str)
{
    std::vector<std::string> pieces;
    // A malformed pair zeroes both coordinates, while a piece that is merely not a number zeroes
    // only itself: "{a,5}" gives (0,5).
    if (!splitBracedPair(str, pieces))
        return Vec2(0, 0);
    return Vec2(readNumber(pieces[0]), readNumber(pieces[1]));
}

Size SizeFromString(const std::string& str)
{
    std::vector<std::string> pieces;
    if (!splitBracedPair(str, pieces))
        return Size(0, 0);
    return Size(readNumber(pieces[0]), readNumber(pieces[1]));
}

Rect RectFromString(const std::string& str)
{
    if (str.empty())
        return Rect(0, 0, 0, 0);
    const auto open = str.find('{');
    auto close = str.find('}');
    if (open == std::string::npos || close == std::string::npos)
        return Rect(0, 0, 0, 0);
    // Moves from the first "}" to the third, the one that closes the whole rectangle: in
    // "{{1,2},{3,4}}" from index 5 through 11 to 12.
    for (int i = 0; i < 2; ++i) {
        close = str.find('}', close + 1);
        if (close == std::string::npos)
            return Rect(0, 0, 0, 0);
    }
    if (close < open)
        return Rect(0, 0, 0, 0);
    const std::string content = str.substr(open + 1, close - open - 1);
    const auto firstClose = content.find('}');
    if (firstClose == std::string::npos)
        return Rect(0, 0, 0, 0);
    // Searching from the first "}" skips the comma inside the point. For the content "{1,2},{3,4}"
    // it finds index 5, which separates the halves.
    const auto comma = content.find(',', firstClose);
    if (comma == std::string::npos)
        return Rect(0, 0, 0, 0);

    std::vector<std::string> point;
    std::vector<std::string> size;
    // Both halves keep their own braces, as splitBracedPair requires; one bad half zeroes the
    // whole rectangle.
    if (!splitBracedPair(content.substr(0, comma), point) || !splitBracedPair(content.substr(comma + 1), size))
        return Rect(0, 0, 0, 0);
    return Rect(readNumber(point[0]), readNumber(point[1]), readNumber(size[0]), readNumber(size[1]));
}

} // namespace engine

/*
 * Reads a skill animation's settings out of text, line by line. Each line is matched against the
 * known keys, its value is taken from behind the colon, and lines without a key are ignored. Since
 * parse resets the fields first, nothing carries over from an earlier text.
 */
#include "game/puzzle/screen/AnimUserDataSkill.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The text after the first ':' that follows the key; false when there is no ':' after it.
bool valueAfter(const std::string& line, std::size_t keyPos, std::string& value)
{
    const std::size_t colon = line.find(':', keyPos);
    if (colon == std::string::npos)
        return false;
    value = line.substr(colon + 1);
    // Drops the carriage return of a CRLF line ending, which would otherwise make "target" fail to
    // match.
    if (!value.empty() && value.back() == '\r')
        value.pop_back();
    return true;
}

// A base-10 integer filling the whole text; 1 for anything else, an overflow included.
int readLoop(const std::string& text)
{
    if (text.empty())
        return 1;
    // strtol sets errno on overflow but does not clear it on success, so an old value has to go
    // first.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || end != text.c_str() + text.size() || errno == ERANGE || value < INT_MIN
        || value > INT_MAX)
        return 1;
    return static_cast<int>(value);
}

} // namespace

void AnimUserDataSkill::reset()
{
    animeName.clear();
    pos = true;
    loop = 1;
}

bool AnimUserDataSkill::parse(const std::string& text)
{
    reset();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        std::string value;
        // Keys are found anywhere in the line and tested in this order, so "animeName:pos_1" is an
        // animation name and not a pos line.
        if (const std::size_t at = line.find("animeName"); at != std::string::npos) {
            if (valueAfter(line, at + 9, value) && !value.empty())
                animeName = value;
        } else if (const std::size_t p = line.find("pos"); p != std::string::npos) {
            // Unlike the other keys, a pos line with no colon or an empty value still takes
            // effect: it sets false.
            pos = valueAfter(line, p + 3, value) && value == "target";
        } else if (const std::size_t l = line.find("loop"); l != std::string::npos) {
            if (valueAfter(line, l + 4, value) && !value.empty())
                loop = readLoop(value);
        }
        start = end + 1;
    }
    return !animeName.empty();
}

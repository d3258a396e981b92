/*
 * Looks up the server's flags by name, as text or as a checked integer, and gives a default for
 * absent names.
 */
#include "game/api/ConfigInfo.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

ConfigInfo* ConfigInfo::getInstance()
{
    static ConfigInfo instance;
    return &instance;
}

const std::string& ConfigInfo::get(const std::string& name) const
{
    // Static so that the returned reference stays valid after the call.
    static const std::string empty;
    const auto found = _flags.find(name);
    return found == _flags.end() ? empty : found->second;
}

int32_t ConfigInfo::getInt(const std::string& name, int32_t fallback) const
{
    const auto found = _flags.find(name);
    if (found == _flags.end())
        return fallback;
    const char* text = found->second.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // No digits, or a value beyond 32 bits, gives the fallback: "12abc" reads as 12, "3000000000"
    // as the fallback. errno is cleared beforehand because strtol leaves it alone on success.
    if (end == text || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return fallback;
    return static_cast<int32_t>(value);
}

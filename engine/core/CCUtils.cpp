// Engine utilities: a bounded decimal reader and time.
#include "engine/core/CCUtils.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/CCClock.h"

namespace engine::utils {

double atof(const char* str)
{
    if (!str) return 0.0;
    // The first 256 characters, always terminated: a longer text is read up to there.
    char buf[257];
    size_t length = 0;
    while (length < 256 && str[length] != '\0') {
        buf[length] = str[length];
        ++length;
    }
    buf[length] = '\0';
    if (char* dot = std::strchr(buf, '.')) {
        if (dot - buf <= 247) dot[8] = '\0';
    }
    return std::atof(buf);
}

double gettime() { return static_cast<double>(Clock::getInstance()->systemMicroseconds()) / 1000000.0; }

int64_t getTimeInMilliseconds() { return Clock::getInstance()->systemMicroseconds() / 1000; }

} // namespace engine::utils

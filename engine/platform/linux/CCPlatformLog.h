// One log line from the platform layer (standard output, flushed).
#pragma once

#include <cstdarg>
#include <cstdio>

namespace engine {

inline void platformLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void platformLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace engine

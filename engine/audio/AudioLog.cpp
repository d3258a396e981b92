/*
 * Formats a message into a fixed buffer and writes it to standard output as one flushed line,
 * holding a lock only for the output.
 */
#include "engine/audio/AudioLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine::experimental {

void audioLog(const char* format, ...)
{
    char text[2048];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (length < 0)
        return;
    // Lines from worker threads must not interleave.
    static std::mutex outputMutex;
    std::lock_guard<std::mutex> lock(outputMutex);
    std::fputs(text, stdout);
    // vsnprintf returns the length the whole text needed: for 3000 characters only 2047 were kept,
    // so the last one is at index 2046.
    const std::size_t written
        = static_cast<std::size_t>(length) < sizeof(text) ? static_cast<std::size_t>(length) : sizeof(text) - 1;
    if (written == 0 || text[written - 1] != '\n')
        std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace engine::experimental

// The engine's one diagnostic output.
#include "engine/core/CCLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {

namespace {
constexpr std::size_t kInitialBufferSize = 16 * 1024;
constexpr std::size_t kMaxBufferSize = std::size_t(1) << 30;

std::mutex& listenerMutex()
{
    static std::mutex mutex;
    return mutex;
}
LogListener* s_listener = nullptr;
} // namespace

void setLogListener(LogListener* listener)
{
    std::lock_guard<std::mutex> lock(listenerMutex());
    s_listener = listener;
}

void log(const char* format, ...)
{
    std::size_t bufferSize = kInitialBufferSize;
    char* buffer = nullptr;
    for (;;) {
        buffer = static_cast<char*>(std::malloc(bufferSize));
        if (buffer == nullptr)
            return;
        va_list args;
        va_start(args, format);
        // Room is left for the newline and the terminator.
        const int written = std::vsnprintf(buffer, bufferSize - 3, format, args);
        va_end(args);
        if (written >= 0)
            break;
        // Only a formatting error grows the buffer; a long message is cut instead.
        std::free(buffer);
        buffer = nullptr;
        bufferSize *= 2;
        if (bufferSize > kMaxBufferSize)
            return;
    }
    std::strcat(buffer, "\n");
    std::fputs(buffer, stdout);
    std::fflush(stdout);
    {
        std::lock_guard<std::mutex> lock(listenerMutex());
        if (s_listener != nullptr)
            s_listener->onLogLine(buffer);
    }
    std::free(buffer);
}

} // namespace engine

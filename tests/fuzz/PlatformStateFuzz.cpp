// Fuzz target: the stand-ins' notification state file. Whatever a file gives, writing that state
// and reading it back must give the same file.
#include "game/app/LinuxPlatformBackend.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LinuxPlatformBackend::NotificationState state;
    if (!LinuxPlatformBackend::parseNotificationState(std::string(reinterpret_cast<const char*>(data), size), state))
        return 0;
    const std::string written = LinuxPlatformBackend::formatNotificationState(state);
    LinuxPlatformBackend::NotificationState reread;
    if (!LinuxPlatformBackend::parseNotificationState(written, reread)
        || LinuxPlatformBackend::formatNotificationState(reread) != written) {
        std::fprintf(stderr, "a state file does not read back:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}

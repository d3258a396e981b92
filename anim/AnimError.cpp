/*
 * Both functions format into fixed 1,024-byte stack buffers, and throwError logs the same,
 * possibly shortened, line that it throws.
 */
#include "anim/AnimError.h"

#include <cstdarg>
#include <cstdio>

namespace anim {

void printErrorLog(const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", buffer);
}

void throwError(const std::string& message, const char* file, std::size_t line)
{
    // A longer line is cut at the buffer's end.
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "%s(%zu) : %s \n", file != nullptr ? file : "", line, message.c_str());
    // The line is passed as an argument, so percent signs in it are not read as format directives.
    printErrorLog("%s", buffer);
    throw ThrowErrorMessage(0, buffer);
}

} // namespace anim

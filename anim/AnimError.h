// The animation runtime's error exception and its standard-error line. Nothing in the system
// catches the exception by its type; it is for callers that want to stop on a broken invariant.
#pragma once

#include <cstddef>
#include <string>

namespace anim {

class ThrowErrorMessage {
public:
    ThrowErrorMessage(int errorCode, const std::string& message)
        : text(message)
        , code(errorCode)
    {
    }

    std::string text; // the composed error line
    int code = 0;
};

// printf-style into 1,024 bytes (longer output is cut), written with a newline to standard error.
void printErrorLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes "file(line) : message \n" to standard error and throws ThrowErrorMessage with code 0.
[[noreturn]] void throwError(const std::string& message, const char* file, std::size_t line);

} // namespace anim

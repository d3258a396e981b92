// The engine's one diagnostic output: a printf-style line on standard output.
#pragma once

namespace engine {

// Writes one formatted line (a "\n" is appended) to standard output and flushes it.
// Text longer than 16,380 characters is cut. Callable from any thread, before anything exists.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine

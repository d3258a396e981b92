// The audio back end's diagnostics: lines written straight to standard output, each starting
// with a level letter, a slash, a source name and a line number, as "E/AudioCache (344): ...".
#pragma once

namespace engine::experimental {

// printf-style; a newline is added when the text has none. Callable from any thread.
void audioLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace engine::experimental

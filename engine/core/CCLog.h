// The engine's one diagnostic output: a printf-style line on standard output.
#pragma once

namespace engine {

// Writes one formatted line (a "\n" is appended) to standard output and flushes it.
// Text longer than 16,380 characters is cut. Callable from any thread, before anything exists.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives a copy of every logged line (the debug console forwards them to its clients).
// Called on the logging thread; it must not log itself.
class LogListener {
public:
    virtual ~LogListener() = default;
    virtual void onLogLine(const char* line) = 0;
};

// One listener at most; null removes it. Once this returns, the old listener is no longer called.
void setLogListener(LogListener* listener);

} // namespace engine

// The main-loop driver: it calls the view delegate's main loop (the director's) once every
// `interval` display refreshes while the app is active, as a display link would.
// Application::run supplies the ticks.
#pragma once

namespace engine {

class DirectorCaller {
public:
    // Refreshes per second the interval is counted in.
    static constexpr int REFRESH_RATE = 60;

    static DirectorCaller* getInstance();
    // Stops the loop and drops the shared instance.
    static void destroy();
    // Whether the shared instance exists (it is gone once the director has been purged).
    static bool hasInstance();

    void startMainLoop();
    void stopMainLoop();
    // Refreshes per frame = the whole part of seconds x 60, at least 1.
    void setAnimationInterval(double seconds);
    int getInterval() const { return _interval; }
    void setInterval(int interval) { _interval = interval < 1 ? 1 : interval; }
    // Microseconds between two ticks at the current interval.
    long long getTickMicroseconds() const;

    void appDidBecomeActive() { _isAppActive = true; }
    void appDidBecomeInactive() { _isAppActive = false; }
    bool isAppActive() const { return _isAppActive; }
    bool isRunning() const { return _running; }

    // One display refresh that is due: makes the delegate's GL view's context current and runs its
    // main loop, only while running and active. Returns whether the main loop ran.
    bool tick();

private:
    DirectorCaller() = default;

    int _interval = 1;
    bool _isAppActive = true;
    bool _running = false;
};

} // namespace engine

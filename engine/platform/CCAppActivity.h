// Observers of the application's activity: the window's focus changes reach them as the phone's
// "will resign active" and "did become active" notices, the window's close as "will terminate". Services above the platform layer (the
// audio engine) register here; the application object sends the notices.
// Thread note: main thread only.
#pragma once

namespace engine {

class AppActivityObserver {
public:
    virtual ~AppActivityObserver() = default;
    virtual void applicationWillResignActive() = 0;
    virtual void applicationDidBecomeActive() = 0;
    virtual void applicationWillTerminate() { }

    // An observer is told in the order of registration; adding one twice has no effect.
    static void addObserver(AppActivityObserver* observer);
    static void removeObserver(AppActivityObserver* observer);

    static void notifyWillResignActive();
    static void notifyDidBecomeActive();
    static void notifyWillTerminate();
};

} // namespace engine

// AudioOneShotTimer: calls a function once, a given time from now, from the main thread's
// scheduler; the timer keeps itself alive until then. Nothing in the engine starts one today.
// Thread note: main thread only.
#pragma once

#include "engine/core/CCRef.h"

#include <functional>

namespace engine::experimental {

class AudioOneShotTimer : public Ref {
public:
    // Autoreleased; the scheduler holds it until it has fired.
    static AudioOneShotTimer* create(float seconds, std::function<void()> callback);

    // Calls the function when one is set, then forgets it: a second call does nothing.
    void onTimeoutCallback();

    AudioOneShotTimer(const AudioOneShotTimer&) = delete;
    AudioOneShotTimer& operator=(const AudioOneShotTimer&) = delete;

private:
    AudioOneShotTimer() = default;
    ~AudioOneShotTimer() override = default;
    [[nodiscard]] bool initWithTimeInterval(float seconds, std::function<void()> callback);

    std::function<void()> _callback;
};

} // namespace engine::experimental

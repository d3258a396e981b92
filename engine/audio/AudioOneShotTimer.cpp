/*
 * Runs a callback once through the main scheduler. References carry the timer's life: create
 * returns it autoreleased, scheduling adds a reference, and firing gives that one back.
 */
#include "engine/audio/AudioOneShotTimer.h"

#include "engine/audio/AudioMainThread.h"
#include "engine/core/CCScheduler.h"

namespace engine::experimental {

namespace {

const char* const kTimerKey = "AudioOneShotTimer";

} // namespace

AudioOneShotTimer* AudioOneShotTimer::create(float seconds, std::function<void()> callback)
{
    auto* timer = new AudioOneShotTimer();
    if (!timer->initWithTimeInterval(seconds, std::move(callback))) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool AudioOneShotTimer::initWithTimeInterval(float seconds, std::function<void()> callback)
{
    _callback = std::move(callback);
    // The scheduled function holds the timer until it has fired.
    retain();
    // A repeat count of 0 means one firing. The release comes last because it may delete the
    // timer.
    audioScheduler()->schedule(
        [this](float) {
            onTimeoutCallback();
            release();
        },
        this, seconds, 0, 0.0f, false, kTimerKey);
    return true;
}

void AudioOneShotTimer::onTimeoutCallback()
{
    if (!_callback)
        return;
    // Emptied before the call, so a callback that triggers the timer again finds nothing to run.
    auto callback = std::move(_callback);
    _callback = nullptr;
    callback();
}

} // namespace engine::experimental

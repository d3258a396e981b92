/*
 * Opens one OpenAL device and context, counts its users, and closes both when the last user
 * releases. A real sound device is tried first unless the open mode says otherwise; failing that,
 * a loopback device is set up and its render method is put on the scheduler. Each frame then adds
 * its time to a frame debt, which render pays off in slices, running the hooks before each slice.
 * The handles, user count and scheduler pointer have no lock.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMainThread.h"
#include "engine/core/CCScheduler.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::experimental {

namespace {

AudioDevice* s_device = nullptr;
int s_users = 0;
AudioDevice::OpenMode s_openMode = AudioDevice::OpenMode::DEFAULT;
LPALCRENDERSAMPLESSOFT s_renderSamples = nullptr;
Scheduler* s_scheduler = nullptr;

// One stream block: a slice never consumes more than one queued block of a streaming player.
constexpr double kSliceSeconds = 0.05;

// NOTE: with no sound card the system's audio libraries print every failed probe on standard
// error. The engine reports a missing device itself, once, so the probe runs with standard error
// set aside.
class QuietStandardError {
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Standard error is redirected only when both descriptors exist, since without the saved
        // copy it could not be put back.
        if (_saved >= 0 && null >= 0)
            dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (_saved >= 0) {
            dup2(_saved, STDERR_FILENO);
            ::close(_saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int _saved = -1;
};

} // namespace

AudioDevice* AudioDevice::acquire()
{
    if (!s_device) {
        auto* device = new AudioDevice();
        if (!device->open()) {
            // A failed open has already closed and nulled what it opened, so the destructor finds
            // nothing to close twice. The user count is still untouched, and the next acquire
            // tries again.
            delete device;
            return nullptr;
        }
        s_device = device;
    }
    ++s_users;
    return s_device;
}

void AudioDevice::release()
{
    // A release without a matching acquire is ignored, which keeps the count from going below
    // zero.
    if (s_users == 0)
        return;
    if (--s_users == 0) {
        delete s_device;
        s_device = nullptr;
    }
}

AudioDevice* AudioDevice::current()
{
    return s_device;
}

void AudioDevice::setOpenMode(OpenMode mode)
{
    s_openMode = mode;
}

bool AudioDevice::open()
{
    if (s_openMode == OpenMode::NONE)
        return false;
    if (s_openMode == OpenMode::DEFAULT) {
        QuietStandardError quiet;
        _device = alcOpenDevice(nullptr);
    }
    // The handle is null here either because the sound device did not open or because LOOPBACK
    // mode skipped it; both cases lead to the loopback branch.
    if (_device) {
        _context = alcCreateContext(_device, nullptr);
        if (!_context) {
            alcCloseDevice(_device);
            _device = nullptr;
            return false;
        }
    } else {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return false;
        auto openLoopback
            = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        s_renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !s_renderSamples)
            return false;
        _device = openLoopback(nullptr);
        if (!_device)
            return false;
        // Stereo 16-bit output has to match the buffer in render, which holds two int16_t values
        // per frame.
        const ALCint attributes[] = { ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
            ALC_FREQUENCY, LOOPBACK_RATE, 0 };
        _context = alcCreateContext(_device, attributes);
        if (!_context) {
            alcCloseDevice(_device);
            _device = nullptr;
            return false;
        }
        _loopback = true;
        static bool logged = false;
        if (!logged) {
            logged = true;
            audioLog("W/AudioDevice: no sound device; audio plays silently on engine time");
        }
    }
    alcMakeContextCurrent(_context);

    if (_loopback) {
        s_scheduler = audioScheduler();
        // The reference held here keeps the scheduler alive until the destructor has unscheduled
        // the update, which captures this.
        s_scheduler->retain();
        s_scheduler->schedulePerFrame(
            [this](float dt) { render(dt); }, this, Scheduler::PRIORITY_NON_SYSTEM_MIN, false);
        _scheduled = true;
    }
    return true;
}

AudioDevice::~AudioDevice()
{
    if (_scheduled && s_scheduler) {
        s_scheduler->unscheduleUpdate(this);
        s_scheduler->release();
        s_scheduler = nullptr;
    }
    // The context is detached before it is destroyed, but a context that someone else made current
    // is left alone.
    if (alcGetCurrentContext() == _context)
        alcMakeContextCurrent(nullptr);
    if (_context)
        alcDestroyContext(_context);
    if (_device)
        alcCloseDevice(_device);
}

int AudioDevice::addRenderHook(std::function<void()> hook)
{
    const int id = _nextHookId++;
    _hooks.push_back({ id, std::move(hook) });
    return id;
}

void AudioDevice::removeRenderHook(int id)
{
    _hooks.erase(
        std::remove_if(_hooks.begin(), _hooks.end(), [id](const Hook& h) { return h.id == id; }), _hooks.end());
}

void AudioDevice::render(float seconds)
{
    if (!_loopback || seconds <= 0.0f)
        return;
    // Fractions of a frame carry over, so that many short frames add up to the right length.
    _pendingFrames += static_cast<double>(seconds) * LOOPBACK_RATE;
    // A slice is at most 0.05 x 44100 = 2205 frames. With nothing pending, 0.125 s adds 5512.5
    // frames, rendered as 2205, 2205 and 1102, and 0.5 stays for the next call.
    const int sliceFrames = static_cast<int>(kSliceSeconds * LOOPBACK_RATE);
    while (_pendingFrames >= 1.0) {
        const int frames = static_cast<int>(std::min<double>(std::floor(_pendingFrames), sliceFrames));
        // A hook may remove itself; walk a copy.
        const std::vector<Hook> hooks = _hooks;
        // Because the walk uses a copy, a hook added by another hook first runs at the next slice,
        // and one removed meanwhile may still run in this slice.
        for (const Hook& hook : hooks)
            hook.fn();
        _scratch.resize(static_cast<std::size_t>(frames) * 2);
        s_renderSamples(_device, _scratch.data(), frames);
        _pendingFrames -= frames;
    }
}

} // namespace engine::experimental

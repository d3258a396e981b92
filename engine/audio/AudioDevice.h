// AudioDevice: the one OpenAL device and context of the process, shared by the audio engine,
// the legacy sound engine and the PCM stream, so that none of them changes the current context
// under another.
//
// When no sound device can be opened, the device is an openal-soft loopback device instead: the
// same sources and buffers work, and the device renders the mix itself on engine time (the frame
// delta x the output rate each frame) into a buffer that is thrown away. Sounds therefore start,
// play and end on engine time, silently.
// Thread note: acquire/release and the render hooks belong to the main thread; the context is
// current for the whole process, so worker threads may make OpenAL calls while it exists.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine::experimental {

class AudioDevice {
public:
    // Output rate of the loopback device.
    static constexpr int LOOPBACK_RATE = 44100;

    // The shared device, opened on the first acquire; null when not even a loopback device could
    // be made. Each successful acquire is paired with one release; the last closes the device.
    static AudioDevice* acquire();
    static void release();
    // The open device, or null; does not count as an acquire.
    static AudioDevice* current();

    // Test switch for the next device opened: DEFAULT tries the sound device, then loopback;
    // LOOPBACK goes to loopback at once (cases that follow the manual clock); NONE opens nothing
    // (an engine that cannot start).
    enum class OpenMode {
        DEFAULT,
        LOOPBACK,
        NONE,
    };
    static void setOpenMode(OpenMode mode);

    bool isLoopback() const { return _loopback; }
    ALCdevice_struct* getDevice() const { return _device; }
    ALCcontext_struct* getContext() const { return _context; }

    // Runs before each rendered slice in loopback mode (the streaming players top up their queues
    // there, since the slice consumes what they queued). Returns an id for removeRenderHook.
    int addRenderHook(std::function<void()> hook);
    void removeRenderHook(int id);
    // Renders seconds of output in loopback mode (in slices no longer than one stream block); no-op
    // otherwise. Called by the per-frame update; public for tests that drive time themselves.
    void render(float seconds);

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice() = default;
    ~AudioDevice();
    bool open();

    ALCdevice_struct* _device = nullptr;
    ALCcontext_struct* _context = nullptr;
    bool _loopback = false;
    bool _scheduled = false;
    double _pendingFrames = 0.0;
    std::vector<int16_t> _scratch;
    struct Hook {
        int id;
        std::function<void()> fn;
    };
    std::vector<Hook> _hooks;
    int _nextHookId = 1;
};

} // namespace engine::experimental

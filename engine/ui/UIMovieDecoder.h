#pragma once
// engine::ui::MovieDecoder: the movie player's picture source. libavformat and libavcodec decode
// the file's video stream on a worker thread into a short queue of RGBA frames (libswscale
// converts); the main thread takes the frame due at a given time.
//
// Thread note: open, start, stop, frameAt and the getters are main-thread calls; only the worker
// touches the FFmpeg state between start and stop, and the queue is shared under a mutex.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class MovieDecoder {
public:
    struct Frame {
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        double seconds = 0.0;
    };

    // Pictures larger than this on either side are refused at open.
    static constexpr int kMaxDimension = 4096;
    // Decoded frames waiting for the main thread.
    static constexpr std::size_t kQueueLength = 4;

    MovieDecoder();
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // Opens the file and checks that it has a decodable video stream of an allowed size. False,
    // with a log line, otherwise.
    [[nodiscard]] bool open(const std::string& path);
    bool isOpen() const;
    int width() const;
    int height() const;
    // The movie's length in seconds; 0 when the file does not say.
    double duration() const;
    // How long one picture stays on screen, from the stream's frame rate; 0 when unknown.
    double frameInterval() const;

    // (Re)starts decoding at the given time; frames before it are skipped.
    void start(double seconds);
    // Stops the worker and empties the queue.
    void stop();

    // The newest frame due at `seconds` (earlier ones are dropped). False when none is due.
    bool frameAt(double seconds, Frame& out);
    // The worker reached the end of the stream and every frame was taken.
    bool finished() const;
    // Reading or decoding failed; no further frame will come.
    bool failed() const;

    // The file has a sound track that decodes.
    bool hasSound() const;
    // Plays the sound track through the audio engine while on; off stops it and drops what was
    // queued. Main thread (the stream opens and closes the shared device). No-op without a track.
    void setSoundOn(bool on);
    // Seconds of sound played since it was last turned on; -1 while off or without a track.
    double soundSeconds() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace engine::ui

// Movie decoding over FFmpeg: a worker thread fills a short queue of RGBA frames.
#include "engine/ui/UIMovieDecoder.h"

#include "engine/audio/AudioPcmStream.h"
#include "engine/core/CCLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace engine::ui {

// While the worker runs, the FFmpeg contexts and conversion buffers belong to it alone; the owner
// touches them only before the thread starts or after stop() has joined it. What both sides use
// meanwhile is split between two locks: mutex guards queue, endReached and errorSeen, and
// soundMutex guards sound and pendingPcm.
struct MovieDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    std::vector<std::uint8_t> scratch; // padded conversion rows, reused
    int streamIndex = -1;
    // Seconds per timestamp tick of the picture stream: with a base of 1/90000, a timestamp of
    // 180000 is 2.0 seconds.
    double timeBase = 0.0;
    double startTime = 0.0;
    double duration = 0.0;
    double frameInterval = 0.0;
    int width = 0;
    int height = 0;

    // The sound track, when the file has one that decodes; a missing one changes nothing.
    AVCodecContext* audioCodec = nullptr;
    SwrContext* swr = nullptr;
    AVFrame* audioFrame = nullptr;
    // -1 means no usable sound track; the other sound fields count only when this is 0 or more.
    int audioIndex = -1;
    int audioRate = 0;
    int audioChannels = 0;
    double audioTimeBase = 0.0;
    // Samples decoded before the sound is on wait here; the picture queue bounds how far ahead.
    mutable std::mutex soundMutex;
    std::unique_ptr<experimental::AudioPcmStream> sound;
    std::vector<std::int16_t> pendingPcm;
    std::vector<std::int16_t> convertedPcm;

    std::thread worker;
    // Atomic because run() tests it in its loop without holding the mutex.
    std::atomic<bool> stopRequested { false };
    mutable std::mutex mutex;
    std::condition_variable spaceFreed;
    std::deque<Frame> queue;
    bool endReached = false;
    bool errorSeen = false;

    ~State() { close(); }

    // Needs the worker to be joined already, as it frees what run() uses. It can be called again
    // at any stage of a half-finished open(), because each pointer is tested and left null.
    void close()
    {
        if (sws != nullptr)
            sws_freeContext(sws);
        // sws_freeContext takes the pointer by value, so it is cleared by hand; the FFmpeg calls
        // below take its address and clear it themselves.
        sws = nullptr;
        if (codec != nullptr)
            avcodec_free_context(&codec);
        closeSound();
        if (format != nullptr)
            avformat_close_input(&format);
        // Turns isOpen() false. Size, duration and frame interval keep their last values, so
        // isOpen() is what tells whether they apply.
        streamIndex = -1;
    }

    void closeSound()
    {
        if (swr != nullptr)
            swr_free(&swr);
        if (audioCodec != nullptr)
            avcodec_free_context(&audioCodec);
        if (audioFrame != nullptr)
            av_frame_free(&audioFrame);
        audioIndex = -1;
    }

    // Finds the file's sound track and readies its decoder and converter; false leaves none.
    bool openSound()
    {
        const AVCodec* decoder = nullptr;
        // Passing the picture stream's index makes FFmpeg prefer sound that belongs with it, so
        // open() must set streamIndex before calling here.
        const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, streamIndex, &decoder, 0);
        if (index < 0 || decoder == nullptr)
            return false;
        const AVStream* stream = format->streams[index];
        audioCodec = avcodec_alloc_context3(decoder);
        if (audioCodec == nullptr || avcodec_parameters_to_context(audioCodec, stream->codecpar) < 0) {
            closeSound();
            return false;
        }
        audioCodec->thread_count = 1;
        if (avcodec_open2(audioCodec, decoder, nullptr) < 0 || audioCodec->sample_rate <= 0
            || audioCodec->ch_layout.nb_channels <= 0) {
            closeSound();
            return false;
        }
        audioRate = audioCodec->sample_rate;
        // Mono stays mono and anything wider is mixed to stereo: a six-channel track gives 2.
        audioChannels = audioCodec->ch_layout.nb_channels >= 2 ? 2 : 1;
        AVChannelLayout out;
        av_channel_layout_default(&out, audioChannels);
        // Input and output rates are the same, so only sample format and channel layout change and
        // the sample count carries over.
        const int made = swr_alloc_set_opts2(&swr, &out, AV_SAMPLE_FMT_S16, audioRate, &audioCodec->ch_layout,
            audioCodec->sample_fmt, audioRate, 0, nullptr);
        av_channel_layout_uninit(&out);
        audioFrame = av_frame_alloc();
        if (made < 0 || swr == nullptr || swr_init(swr) < 0 || audioFrame == nullptr) {
            closeSound();
            return false;
        }
        // Set last, once everything has succeeded, because a value of 0 or more tells the other
        // methods that the decoder and converter are ready.
        audioIndex = index;
        audioTimeBase = av_q2d(stream->time_base);
        return true;
    }

    // Converts one decoded sound frame and hands it on; samples before skipBefore are dropped.
    void deliverSound(AVFrame* samples, double skipBefore)
    {
        const std::int64_t pts
            = samples->best_effort_timestamp != AV_NOPTS_VALUE ? samples->best_effort_timestamp : samples->pts;
        if (pts != AV_NOPTS_VALUE) {
            // Subtracts the picture stream's start, not the sound's own, so both tracks share one
            // clock.
            const double seconds = static_cast<double>(pts) * audioTimeBase - startTime;
            const double length = static_cast<double>(samples->nb_samples) / audioRate;
            // Whole frames are dropped, never parts of one. With skipBefore 10 and 1024 samples at
            // 48000 Hz (0.0213 s), a frame starting at 9.97 ends at 9.991 and goes, while one
            // starting at 9.98 ends at 10.001 and is kept whole.
            if (seconds + length <= skipBefore + 1e-6)
                return;
        }
        // This is an upper bound per channel, so the buffer is sized for it and only the got
        // samples actually written are passed on.
        const int room = swr_get_out_samples(swr, samples->nb_samples);
        if (room <= 0)
            return;
        convertedPcm.resize(static_cast<std::size_t>(room) * static_cast<std::size_t>(audioChannels));
        std::uint8_t* out[1] = { reinterpret_cast<std::uint8_t*>(convertedPcm.data()) };
        const int got = swr_convert(
            swr, out, room, const_cast<const std::uint8_t**>(samples->extended_data), samples->nb_samples);
        if (got <= 0)
            return;
        // Taken after the conversion, so setSoundOn() and soundSeconds() do not wait for that
        // work.
        std::lock_guard<std::mutex> lock(soundMutex);
        pendingPcm.insert(pendingPcm.end(), convertedPcm.begin(),
            convertedPcm.begin() + static_cast<std::ptrdiff_t>(got) * audioChannels);
        pushPendingLocked();
    }

    // Holds soundMutex.
    void pushPendingLocked()
    {
        // With no sound on, the samples stay in pendingPcm until setSoundOn(true) pushes them.
        if (sound == nullptr || pendingPcm.empty())
            return;
        // The count is in samples per channel: 2048 stored values in stereo are passed as 1024.
        sound->push(pendingPcm.data(), pendingPcm.size() / static_cast<std::size_t>(audioChannels));
        pendingPcm.clear();
    }

    // A sound track that fails to decode goes quiet; the pictures go on.
    void drainSound(double skipBefore)
    {
        for (;;) {
            const int got = avcodec_receive_frame(audioCodec, audioFrame);
            // Needing more input, reaching the end and a real error all leave the same way, and
            // errorSeen is not touched.
            if (got < 0)
                return;
            deliverSound(audioFrame, skipBefore);
            av_frame_unref(audioFrame);
        }
    }

    // Converts and queues one decoded picture; false when asked to stop.
    bool deliver(AVFrame* picture, double skipBefore)
    {
        const std::int64_t pts
            = picture->best_effort_timestamp != AV_NOPTS_VALUE ? picture->best_effort_timestamp : picture->pts;
        // A picture without a timestamp counts as second 0, so it is skipped when playback starts
        // later than that.
        const double seconds = pts != AV_NOPTS_VALUE ? static_cast<double>(pts) * timeBase - startTime : 0.0;
        // Seeking lands on a key picture at or before the target, and the pictures in between must
        // be decoded because later ones build on them. They are discarded here: after start(10)
        // with a key picture at 8, those from 8 up to 10 are never queued. Returning true keeps
        // the decoding going.
        if (seconds + 1e-6 < skipBefore)
            return true;
        if (picture->width != width || picture->height != height)
            return true; // a stream that changes size mid-way keeps the size it opened with

        // Reuses the converter while the settings match and builds a new one if the pixel format
        // changes mid-stream.
        sws = sws_getCachedContext(sws, width, height, static_cast<AVPixelFormat>(picture->format), width, height,
            AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (sws == nullptr) {
            std::lock_guard<std::mutex> lock(mutex);
            errorSeen = true;
            return false;
        }
        Frame frame;
        frame.width = width;
        frame.height = height;
        frame.seconds = seconds;
        // swscale's vector code writes whole blocks past the end of a row whose byte width is not
        // a multiple of the block: convert into padded rows, then keep the pixels only.
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        // Rounds the row up to a multiple of 128 bytes: a width of 100 needs 400 bytes and gets
        // 512, a width of 64 needs 256 and stays at 256. The extra 128 bytes below cover writes
        // past the last row.
        const int stride = (width * 4 + 127) & ~127;
        scratch.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) + 128);
        std::uint8_t* planes[1] = { scratch.data() };
        const int strides[1] = { stride };
        sws_scale(sws, picture->data, picture->linesize, 0, height, planes, strides);
        frame.rgba.resize(row * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(frame.rgba.data() + row * static_cast<std::size_t>(y),
                scratch.data() + static_cast<std::size_t>(stride) * static_cast<std::size_t>(y), row);

        // Locked only now, so frameAt() is not held up during the conversion and copy above.
        std::unique_lock<std::mutex> lock(mutex);
        // Blocks the worker while the queue is full, which also halts the reading of packets and
        // so limits decoded pictures and waiting sound alike. frameAt() wakes it after taking
        // pictures, stop() after setting the flag.
        spaceFreed.wait(lock, [this] { return stopRequested || queue.size() < kQueueLength; });
        if (stopRequested)
            return false;
        queue.push_back(std::move(frame));
        return true;
    }

    // One packet may yield no picture, one or several, so this loops until the decoder wants more
    // input or has ended; both return true. False ends run(), after an error or a stop request.
    bool drain(AVFrame* picture, double skipBefore)
    {
        for (;;) {
            const int got = avcodec_receive_frame(codec, picture);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return true;
            if (got < 0) {
                std::lock_guard<std::mutex> lock(mutex);
                errorSeen = true;
                return false;
            }
            const bool more = deliver(picture, skipBefore);
            av_frame_unref(picture);
            if (!more)
                return false;
        }
    }

    void run(double skipBefore)
    {
        AVPacket* packet = av_packet_alloc();
        AVFrame* picture = av_frame_alloc();
        bool ok = packet != nullptr && picture != nullptr;
        while (ok && !stopRequested) {
            const int read = av_read_frame(format, packet);
            if (read == AVERROR_EOF) {
                // A null packet tells the decoder that input is over, so it gives out the pictures
                // it was still holding back for reordering.
                avcodec_send_packet(codec, nullptr);
                if (audioIndex >= 0) {
                    avcodec_send_packet(audioCodec, nullptr);
                    // Sound goes first because drain() can wait for queue room, which would hold
                    // back the last samples.
                    drainSound(skipBefore);
                }
                ok = drain(picture, skipBefore);
                std::lock_guard<std::mutex> lock(mutex);
                // Set after the final pictures are queued; finished() still waits for the queue to
                // empty.
                endReached = true;
                break;
            }
            if (read < 0) {
                std::lock_guard<std::mutex> lock(mutex);
                errorSeen = true;
                break;
            }
            if (packet->stream_index == streamIndex) {
                const int sent = avcodec_send_packet(codec, packet);
                if (sent < 0 && sent != AVERROR(EAGAIN)) {
                    std::lock_guard<std::mutex> lock(mutex);
                    errorSeen = true;
                    av_packet_unref(packet);
                    break;
                }
                ok = drain(picture, skipBefore);
            }
            if (audioIndex >= 0 && packet->stream_index == audioIndex) {
                // A refused sound packet is passed over without setting errorSeen, unlike a
                // refused picture packet above.
                if (avcodec_send_packet(audioCodec, packet) >= 0)
                    drainSound(skipBefore);
            }
            // Packets of other streams come straight here. The reference must be dropped before
            // the next read reuses the packet, which is why the error break above does it
            // separately.
            av_packet_unref(packet);
        }
        av_frame_free(&picture);
        av_packet_free(&packet);
    }
};

MovieDecoder::MovieDecoder()
    : _state(std::make_unique<State>())
{
}

// Joins the worker before _state is destroyed: the thread uses that State, and destroying a
// std::thread that is still joinable ends the program.
MovieDecoder::~MovieDecoder()
{
    stop();
}

// Stops the worker first and then frees the contexts it was using. A failure after that leaves the
// decoder closed, with isOpen() false.
bool MovieDecoder::open(const std::string& path)
{
    stop();
    _state->close();
    State& s = *_state;

    if (path.empty()) {
        log("MovieDecoder error: no file to open");
        return false;
    }
    if (avformat_open_input(&s.format, path.c_str(), nullptr, nullptr) < 0) {
        log("MovieDecoder error: cannot open %s", path.c_str());
        // avformat_open_input frees the context itself on failure, so there is nothing left to
        // close.
        s.format = nullptr;
        return false;
    }
    if (avformat_find_stream_info(s.format, nullptr) < 0) {
        log("MovieDecoder error: %s has no readable streams", path.c_str());
        s.close();
        return false;
    }
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0 || decoder == nullptr) {
        log("MovieDecoder error: %s has no video stream that can be decoded", path.c_str());
        s.close();
        return false;
    }
    AVStream* stream = s.format->streams[index];
    // Cover art in a music file shows up as a video stream holding one image; this flag tells it
    // apart.
    if ((stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0) {
        log("MovieDecoder error: %s holds a still picture, not a movie", path.c_str());
        s.close();
        return false;
    }
    const AVCodecParameters* params = stream->codecpar;
    if (params->width <= 0 || params->height <= 0 || params->width > kMaxDimension || params->height > kMaxDimension) {
        log("MovieDecoder error: %s has a picture of %d x %d", path.c_str(), params->width, params->height);
        s.close();
        return false;
    }
    s.codec = avcodec_alloc_context3(decoder);
    if (s.codec == nullptr || avcodec_parameters_to_context(s.codec, params) < 0) {
        s.close();
        return false;
    }
    s.codec->thread_count = 1;
    if (avcodec_open2(s.codec, decoder, nullptr) < 0) {
        log("MovieDecoder error: cannot start the decoder for %s", path.c_str());
        s.close();
        return false;
    }
    // The decoder may settle on another size when it opens. It has to match the container's,
    // because deliver() skips pictures whose size differs from the stored one.
    if (s.codec->width != params->width || s.codec->height != params->height || s.codec->pix_fmt == AV_PIX_FMT_NONE
        || av_image_check_size(static_cast<unsigned>(params->width), static_cast<unsigned>(params->height), 0, nullptr)
            < 0) {
        log("MovieDecoder error: %s has an unusable picture format", path.c_str());
        s.close();
        return false;
    }
    // Assigned only after the checks have passed, since this is what makes isOpen() true.
    s.streamIndex = index;
    s.width = params->width;
    s.height = params->height;
    s.timeBase = av_q2d(stream->time_base);
    // Shifts times so the movie begins at 0: if the stream starts at 1.4 s, its first picture is
    // reported as second 0.
    s.startTime = stream->start_time != AV_NOPTS_VALUE ? static_cast<double>(stream->start_time) * s.timeBase : 0.0;
    // Stream duration is in stream ticks, while the container's fallback is in microseconds:
    // 12500000 gives 12.5 s. 0 means the length is unknown.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        s.duration = static_cast<double>(stream->duration) * s.timeBase;
    else if (s.format->duration != AV_NOPTS_VALUE && s.format->duration > 0)
        s.duration = static_cast<double>(s.format->duration) / AV_TIME_BASE;
    else
        s.duration = 0.0;
    AVRational rate = stream->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = stream->r_frame_rate;
    // The interval is the inverse of the rate: 30000/1001 pictures a second gives about 0.0334 s.
    // 0 means no rate is known.
    s.frameInterval = rate.num > 0 && rate.den > 0 ? 1.0 / av_q2d(rate) : 0.0;
    // The result is ignored on purpose: without sound the movie still opens, and hasSound()
    // reports false.
    s.openSound();
    return true;
}

bool MovieDecoder::isOpen() const
{
    return _state->streamIndex >= 0;
}

int MovieDecoder::width() const
{
    return _state->width;
}

int MovieDecoder::height() const
{
    return _state->height;
}

double MovieDecoder::duration() const
{
    return _state->duration;
}

double MovieDecoder::frameInterval() const
{
    return _state->frameInterval;
}

// Restarts from the given second, with negative values taken as 0. Because stop() runs first,
// sound is off afterwards and setSoundOn(true) has to follow each start().
void MovieDecoder::start(double seconds)
{
    stop();
    State& s = *_state;
    if (!isOpen())
        return;
    const double target = seconds > 0.0 ? seconds : 0.0;
    // Converts back to stream ticks with the start offset added again: second 10 with a start of
    // 1.4 and a base of 1/90000 is about tick 1026000. The backward flag picks a key picture at or
    // before it.
    const std::int64_t timestamp = static_cast<std::int64_t>((target + s.startTime) / s.timeBase);
    if (av_seek_frame(s.format, s.streamIndex, timestamp, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(s.format, s.streamIndex, 0, AVSEEK_FLAG_BACKWARD);
    // Drops pictures and references left from the old position, and lets a decoder that had
    // reached its end accept packets again.
    avcodec_flush_buffers(s.codec);
    if (s.audioIndex >= 0) {
        avcodec_flush_buffers(s.audioCodec);
        // Initialising again discards samples the converter still held from before the seek.
        swr_init(s.swr);
    }
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.queue.clear();
        s.endReached = false;
        s.errorSeen = false;
    }
    // Must be cleared before the thread is created, or run() would leave its loop at once.
    s.stopRequested = false;
    // Capturing by reference works because State lives on the heap and the destructor joins the
    // thread before freeing it.
    s.worker = std::thread([&s, target] { s.run(target); });
}

void MovieDecoder::stop()
{
    State& s = *_state;
    if (s.worker.joinable()) {
        {
            // Without the lock, the worker could find the flag unset, then miss the notification
            // just before going to sleep, and the join below would never return.
            std::lock_guard<std::mutex> lock(s.mutex);
            s.stopRequested = true;
        }
        s.spaceFreed.notify_all();
        s.worker.join();
    }
    // Done after the join, when no more samples can arrive; clearing the pending ones next keeps
    // old sound out of the next start().
    setSoundOn(false);
    {
        std::lock_guard<std::mutex> lock(s.soundMutex);
        s.pendingPcm.clear();
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.clear();
}

bool MovieDecoder::hasSound() const
{
    return _state->audioIndex >= 0;
}

void MovieDecoder::setSoundOn(bool on)
{
    State& s = *_state;
    if (on) {
        if (s.audioIndex < 0)
            return;
        {
            std::lock_guard<std::mutex> lock(s.soundMutex);
            if (s.sound != nullptr)
                return;
        }
        // Made outside the lock: it opens the shared device, which may take a while.
        auto made = experimental::AudioPcmStream::create(s.audioRate, s.audioChannels);
        // Storing the stream and pushing the backlog under one lock keeps the order: samples the
        // worker decodes meanwhile can only follow those already waiting.
        std::lock_guard<std::mutex> lock(s.soundMutex);
        s.sound = std::move(made);
        s.pushPendingLocked();
        return;
    }
    std::unique_ptr<experimental::AudioPcmStream> old;
    {
        std::lock_guard<std::mutex> lock(s.soundMutex);
        // Taken out under the lock but stopped outside it, so the worker's sound delivery is not
        // blocked meanwhile. Samples decoded from here on collect in pendingPcm.
        old = std::move(s.sound);
    }
    if (old != nullptr)
        old->stop();
}

// Returns -1 when no sound is on, which a caller can tell from a stream that has played 0 seconds
// so far.
double MovieDecoder::soundSeconds() const
{
    std::lock_guard<std::mutex> lock(_state->soundMutex);
    return _state->sound != nullptr ? _state->sound->getPlayedSeconds() : -1.0;
}

// Removes all pictures that are due and hands back the latest, so a slow caller skips ahead. With
// 1.00, 1.04, 1.08 and 1.12 queued, asking for 1.09 gives 1.08 and leaves 1.12. When none is due
// it returns false and leaves out untouched.
bool MovieDecoder::frameAt(double seconds, Frame& out)
{
    State& s = *_state;
    bool got = false;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        while (!s.queue.empty() && s.queue.front().seconds <= seconds + 1e-6) {
            out = std::move(s.queue.front());
            s.queue.pop_front();
            got = true;
        }
    }
    // Notified after the lock is released, so the woken worker can take the mutex straight away.
    if (got)
        s.spaceFreed.notify_all();
    return got;
}

// An error ends the movie just as its real end does, but pictures queued before either still count
// as unplayed.
bool MovieDecoder::finished() const
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    return (_state->endReached || _state->errorSeen) && _state->queue.empty();
}

// Can be true while good pictures are still queued, so it does not mean playback is over; start()
// clears it.
bool MovieDecoder::failed() const
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->errorSeen;
}

} // namespace engine::ui

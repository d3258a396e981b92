// Movie playback as the video player does it (the decoder's worker decoding and converting to
// RGBA, the main thread uploading every frame into a texture), against raw libavcodec decoding
// of the same file. The "ratio" counter is the player's time over the raw decode's.
#include "bench/support/BenchGL.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/ui/UIMovieDecoder.h"
#include "tests/engine/ui/MovieMaker.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// Times two ways of decoding one small generated movie, back to back in each iteration. The player
// pass asks the decoder for one frame per expected timestamp and puts it into a texture that
// outlives the pass; the raw pass reads packets and counts the pictures that come out. Both take
// the file from the same lazily written path, and the two accumulated durations give the ratio at
// the end.
constexpr int kFrames = 60;
constexpr int kFps = 30;

const std::string& moviePath()
{
    // A function-local static: the movie is written on the first call, and later calls in the same
    // process get the stored path.
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "zq2-bench-movie.mkv").string();
        movietest::writeMovie(p, 320, 240, kFrames, kFps, [](int i) {
            // With 60 frames, red climbs from 0 to 236 and green falls from 255 to 19. Beyond 64
            // frames the casts would wrap round.
            return movietest::Colour { static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(255 - i * 4), 64 };
        });
        return p;
    }();
    return path;
}

// Every frame decoded, converted and uploaded; returns the frames shown.
int playerPass(engine::Texture2D** texture)
{
    // Local to the pass, so every pass opens the file anew and starts from time zero.
    engine::ui::MovieDecoder decoder;
    if (!decoder.open(moviePath()))
        return 0;
    decoder.start(0.0);
    int shown = 0;
    engine::ui::MovieDecoder::Frame frame;
    for (int i = 0; i < kFrames; ++i) {
        // Half a frame late, so that timestamps rounded by the container are due.
        const double due = (static_cast<double>(i) + 0.5) / kFps;
        // Waits by polling, yielding the processor between tries. A decoder that finishes early
        // ends the pass with the count so far, so the loop cannot hang on a missing last frame.
        while (!decoder.frameAt(due, frame)) {
            if (decoder.finished())
                return shown;
            std::this_thread::yield();
        }
        // The caller owns the texture and passes it in again on the next iteration, so only the
        // very first frame pays for creation; later ones overwrite the pixels in place, which
        // relies on the frame size staying the same.
        if (*texture == nullptr) {
            *texture = new engine::Texture2D();
            (void)(*texture)->initWithData(frame.rgba.data(), static_cast<int64_t>(frame.rgba.size()),
                engine::PixelFormat::RGBA8888, frame.width, frame.height,
                engine::Size(static_cast<float>(frame.width), static_cast<float>(frame.height)));
        } else {
            (*texture)->updateWithData(frame.rgba.data(), 0, 0, frame.width, frame.height);
        }
        ++shown;
    }
    return shown;
}

// libavformat and libavcodec alone: every frame decoded, nothing converted.
int rawPass()
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, moviePath().c_str(), nullptr, nullptr) < 0)
        return 0;
    avformat_find_stream_info(format, nullptr);
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(context, format->streams[index]->codecpar);
    // Keeps the anchor to one decoding thread, so its time does not depend on the number of cores.
    context->thread_count = 1;
    avcodec_open2(context, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* picture = av_frame_alloc();
    int frames = 0;
    while (av_read_frame(format, packet) >= 0) {
        // One packet may yield no picture or several, so the decoder is drained after each
        // successful send.
        if (packet->stream_index == index && avcodec_send_packet(context, packet) >= 0)
            while (avcodec_receive_frame(context, picture) >= 0)
                ++frames;
        // Needed for packets of other streams too, since av_read_frame hands over a new reference
        // each time.
        av_packet_unref(packet);
    }
    // A null packet starts the flush: pictures the decoder still holds back for reordering come
    // out in the loop below and are counted.
    avcodec_send_packet(context, nullptr);
    while (avcodec_receive_frame(context, picture) >= 0)
        ++frames;
    av_frame_free(&picture);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return frames;
}

void BM_MoviePlaybackOverRawDecodeRatio(benchmark::State& state)
{
    if (benchsupport::headlessContext(64, 64) == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    engine::Texture2D* texture = nullptr;
    using Steady = std::chrono::steady_clock;
    // Summed over all iterations, so the ratio compares totals and not single passes.
    Steady::duration playerTime {}, rawTime {};
    int frames = 0;
    for (auto _ : state) {
        const auto t0 = Steady::now();
        frames = playerPass(&texture);
        const auto t1 = Steady::now();
        benchmark::DoNotOptimize(rawPass());
        const auto t2 = Steady::now();
        playerTime += t1 - t0;
        rawTime += t2 - t1;
    }
    if (rawTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(playerTime.count()) / static_cast<double>(rawTime.count());
    // Uses the frame count of the last pass, taking it as the same for every iteration.
    state.SetItemsProcessed(state.iterations() * frames);
    if (texture != nullptr)
        texture->release();
}
BENCHMARK(BM_MoviePlaybackOverRawDecodeRatio)->Unit(benchmark::kMillisecond);

} // namespace

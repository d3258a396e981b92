// A music track from preload to its load callback, then play2d to PLAYING (decode, convert,
// buffer upload, start), against a hand-written libavformat/libavcodec/libswresample loop that
// decodes the same file to 16-bit PCM. The "ratio" counter is the engine's time over the loop's.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMainThread.h"
#include "engine/core/CCScheduler.h"
#include "tests/support/AudioFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using engine::experimental::AudioEngine;

// Writes a 30-second stereo track to the temporary folder on first use, then has each iteration
// take it through the engine and through a plain FFmpeg decode, timing the two halves apart. The
// engine reports progress through its scheduler, so the waiting code has to keep updating that
// scheduler until a condition holds. The track is uncached after each start, so that every
// iteration loads it again.
const std::string& musicFile()
{
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "zq2_bench_music.m4a";
        testsupport::writeAudioFile(file, testsupport::AudioContainer::M4A, 44100, 2, 44100 * 30);
        return file.string();
    }();
    return path;
}

// The anchor: every frame of the file decoded and converted to interleaved 16-bit samples.
size_t decodeByHand(const std::string& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return 0;
    avformat_find_stream_info(format, nullptr);
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, format->streams[index]->codecpar);
    avcodec_open2(codec, decoder, nullptr);
    SwrContext* swr = nullptr;
    AVChannelLayout layout {};
    av_channel_layout_default(&layout, codec->ch_layout.nb_channels);
    // Only the sample format changes; rate and channel count stay the same. Each input frame
    // therefore yields as many samples as it holds, and the buffer can be sized from nb_samples.
    swr_alloc_set_opts2(&swr, &layout, AV_SAMPLE_FMT_S16, codec->sample_rate, &codec->ch_layout, codec->sample_fmt,
        codec->sample_rate, 0, nullptr);
    swr_init(swr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<int16_t> pcm;
    const int channels = codec->ch_layout.nb_channels;
    // Takes every frame the decoder has ready and stops when it wants more input or has reached
    // its end. One packet may give no frame or several.
    auto drain = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            const size_t start = pcm.size();
            // Sizes count single samples over all channels: 1,024 stereo samples add 2,048
            // entries. The write pointer is taken after the resize, which may move the buffer.
            pcm.resize(start + static_cast<size_t>(frame->nb_samples) * channels);
            uint8_t* out[1] = { reinterpret_cast<uint8_t*>(pcm.data() + start) };
            swr_convert(
                swr, out, frame->nb_samples, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        // Packets of other streams are skipped, but still unreferenced below, as av_read_frame
        // hands over a new reference each time.
        if (packet->stream_index == index)
            avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        drain();
    }
    // A null packet puts the decoder into draining mode, so that frames it still holds back come
    // out in the last drain().
    avcodec_send_packet(codec, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&swr);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return pcm.size();
}

// Updates with a zero time step, so pending callbacks run without time advancing, and yields
// between rounds to let other threads work.
template <class Condition> void pump(engine::Scheduler* scheduler, Condition condition)
{
    while (!condition()) {
        scheduler->update(0.0f);
        std::this_thread::yield();
    }
}

void loadAndStart(engine::Scheduler* scheduler, const std::string& path)
{
    bool loaded = false;
    AudioEngine::preload(path, [&](bool) { loaded = true; });
    // The callback writes to a local by reference, so this function must not return before it has
    // run.
    pump(scheduler, [&] { return loaded; });
    const int id = AudioEngine::play2d(path);
    pump(scheduler, [id] { return AudioEngine::getState(id) == AudioEngine::AudioState::PLAYING; });
    // Drops the cached track; otherwise the next preload could be answered without decoding.
    AudioEngine::uncache(path);
}

void BM_AudioPreloadAndStartOverHandDecodeRatio(benchmark::State& state)
{
    const std::string& path = musicFile();
    // The open mode is chosen before lazyInit(), which starts the engine.
    engine::experimental::AudioDevice::setOpenMode(engine::experimental::AudioDevice::OpenMode::LOOPBACK);
    engine::Scheduler* scheduler = engine::experimental::audioScheduler();
    if (!AudioEngine::lazyInit()) {
        state.SkipWithError("no audio engine");
        return;
    }
    using Steady = std::chrono::steady_clock;
    Steady::duration engineTime {}, handTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        loadAndStart(scheduler, path);
        const auto t1 = Steady::now();
        // Uses the returned sample count so that the decode cannot be optimised away.
        benchmark::DoNotOptimize(decodeByHand(path));
        const auto t2 = Steady::now();
        engineTime += t1 - t0;
        handTime += t2 - t1;
    }
    if (handTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(engineTime.count()) / static_cast<double>(handTime.count());
    AudioEngine::uncacheAll();
    AudioEngine::end();
}
BENCHMARK(BM_AudioPreloadAndStartOverHandDecodeRatio)->Unit(benchmark::kMillisecond);

} // namespace

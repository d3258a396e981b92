// Sound fixtures through libavformat and libavcodec.
#include "tests/support/AudioFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <fstream>
#include <vector>

namespace testsupport {

// Values run from -30000 to 29999 and so fit 16 bits. Channel 0 starts at -30000, -29987; channel
// 1 starts at 5003 - 30000 = -24997. The ramp wraps after frame 4615 (59995 gives 29995, then
// 60008 gives -29992). As 13 and 60000 share no factor, a channel repeats only after 60000 frames.
int16_t fixtureSample(int64_t frame, int channel)
{
    return static_cast<int16_t>(((frame * 13 + channel * 5003) % 60000) - 30000);
}

namespace {

// Sends one frame and writes every packet that is ready, which may be none. A null frame tells the
// encoder that the input has ended and drains what it still holds.
bool encode(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVFrame* frame, AVPacket* packet)
{
    if (avcodec_send_frame(codec, frame) < 0)
        return false;
    for (;;) {
        const int status = avcodec_receive_packet(codec, packet);
        // Both are normal ends: EAGAIN means the encoder wants another frame, EOF that it is
        // drained.
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return true;
        if (status < 0)
            return false;
        // avformat_write_header may have replaced the stream's time base, so timestamps are
        // converted from the codec's. The write then takes over the packet's data and leaves it
        // blank for the next receive.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(format, packet) < 0)
            return false;
    }
}

} // namespace

bool writeAudioFile(
    const std::filesystem::path& path, AudioContainer container, int sampleRate, int channels, int64_t frames)
{
    const bool wav = container == AudioContainer::WAV;
    const AVCodec* encoder = avcodec_find_encoder(wav ? AV_CODEC_ID_PCM_S16LE : AV_CODEC_ID_AAC);
    if (!encoder)
        return false;
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, wav ? "wav" : "ipod", path.c_str()) < 0)
        return false;
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // From here on failures only clear ok and fall through, so that the one cleanup at the end
    // frees whatever was made.
    bool ok = codec && stream && frame && packet;
    if (ok) {
        codec->sample_rate = sampleRate;
        av_channel_layout_default(&codec->ch_layout, channels);
        codec->sample_fmt = wav ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLTP;
        codec->time_base = AVRational { 1, sampleRate };
        if (!wav)
            codec->bit_rate = 96000;
        // Such containers keep the codec setup in the file header instead of in the packets. The
        // encoder has to know this before it is opened.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(codec, encoder, nullptr) >= 0
            && avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
        stream->time_base = codec->time_base;
    }
    ok = ok && avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
    ok = ok && avformat_write_header(format, nullptr) >= 0;

    // AAC takes blocks of the size the opened encoder asks for; PCM sets none, so 1024 is used.
    // For example, 2500 WAV frames go out as 1024, 1024 and 452.
    const int block = wav || codec->frame_size <= 0 ? 1024 : codec->frame_size;
    const bool smallLast = wav || (encoder->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME);
    for (int64_t start = 0; ok && start < frames; start += block) {
        const int count = static_cast<int>(std::min<int64_t>(block, frames - start));
        // An encoder that cannot take a short last block gets a full one, with silence after the
        // first count samples.
        frame->nb_samples = smallLast ? count : block;
        frame->format = codec->sample_fmt;
        frame->sample_rate = sampleRate;
        av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
        // The buffer is sized from the fields set just above. They are set again for each block
        // because av_frame_unref resets them.
        ok = av_frame_get_buffer(frame, 0) >= 0;
        if (!ok)
            break;
        for (int i = 0; i < frame->nb_samples; ++i) {
            const int64_t index = start + i;
            for (int c = 0; c < channels; ++c) {
                if (wav) {
                    // S16 is interleaved, with all channels in data[0]; FLTP below has one plane
                    // per channel.
                    reinterpret_cast<int16_t*>(frame->data[0])[i * channels + c] = fixtureSample(index, c);
                } else {
                    // Time comes from the index in the whole file, so the sine runs on smoothly
                    // across blocks. Channel 0 is 440 Hz, channel 1 is 550 Hz.
                    const double t = static_cast<double>(index) / sampleRate;
                    const float value
                        = i < count ? static_cast<float>(0.3 * std::sin(2 * M_PI * (440.0 + c * 110) * t)) : 0.0f;
                    reinterpret_cast<float*>(frame->data[c])[i] = value;
                }
            }
        }
        // The codec's time base is one sample, so the start index is the timestamp.
        frame->pts = start;
        ok = encode(codec, format, stream, frame, packet);
        av_frame_unref(frame);
    }
    // The drain has to come before the trailer, or the last packets would be missing.
    ok = ok && encode(codec, format, stream, nullptr, packet);
    ok = ok && av_write_trailer(format) >= 0;
    // Freeing the format context does not close the file, so it is closed here, before the removal
    // below.
    if (format && format->pb)
        avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_free_context(format);
    if (!ok)
        std::filesystem::remove(path);
    return ok;
}

void truncateFile(const std::filesystem::path& path, std::uintmax_t bytes)
{
    // Meant for sizes below the current one: resize_file would fill a larger one up with zeros. It
    // throws on failure.
    std::filesystem::resize_file(path, bytes);
}

void writeGarbageFile(const std::filesystem::path& path, std::size_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    // The fixed start value gives the same bytes on every run.
    uint32_t state = 0x12345678u;
    for (std::size_t i = 0; i < bytes; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after a short
        // period.
        out.put(static_cast<char>(state >> 24));
    }
}

} // namespace testsupport

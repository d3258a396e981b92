// Writes test movies with libavformat and libavcodec.
#include "tests/engine/ui/MovieMaker.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <cmath>

namespace movietest {

namespace {

// Encodes solid-colour pictures, and optionally a stereo tone, into a Matroska file. Pictures and
// sound both pass through encode, which hands one frame to a codec and writes out each packet that
// is ready; a null frame flushes what the codec still holds. writeMovie sets up all streams before
// the header, then writes the pictures, the sound and the trailer in that order. One `ok` flag
// carries failure forward, so later steps are skipped while the clean-up at the end still runs.
bool encode(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVFrame* frame)
{
    if (avcodec_send_frame(codec, frame) < 0)
        return false;
    AVPacket* packet = av_packet_alloc();
    bool ok = true;
    // One frame may yield no packet or several. EAGAIN means the codec wants more input and EOF
    // that a flush is complete, so neither counts as a failure.
    for (;;) {
        const int got = avcodec_receive_packet(codec, packet);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            break;
        if (got < 0) {
            ok = false;
            break;
        }
        // The muxer may choose its own time base when the header is written. Matroska normally
        // counts milliseconds, so at 25 frames a second pts 3 becomes 120.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // A failed write is remembered, but draining goes on so that the codec is left empty.
        if (av_interleaved_write_frame(format, packet) < 0)
            ok = false;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return ok;
}

// Owns the codec context, while the stream belongs to the format context. open must succeed before
// the header is written, and write comes after it.
struct SoundTrack {
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;

    ~SoundTrack() { avcodec_free_context(&codec); }

    bool open(AVFormatContext* format, int rate)
    {
        const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_AAC);
        stream = encoder != nullptr ? avformat_new_stream(format, nullptr) : nullptr;
        codec = encoder != nullptr ? avcodec_alloc_context3(encoder) : nullptr;
        if (stream == nullptr || codec == nullptr)
            return false;
        codec->sample_rate = rate;
        av_channel_layout_default(&codec->ch_layout, 2);
        // Planar floats: each channel has its own plane, which is why write fills data[0] and
        // data[1] separately.
        codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        codec->time_base = AVRational { 1, rate };
        codec->bit_rate = 96000;
        // Containers that keep codec setup in their own header need this flag, and it has to be
        // set before the codec is opened.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // Parameters are copied after opening, because opening fills in the extra data that the
        // stream must carry.
        const bool ok = avcodec_open2(codec, encoder, nullptr) >= 0
            && avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
        stream->time_base = codec->time_base;
        return ok;
    }

    // A quiet tone of `samples` frames, in the encoder's block size.
    bool write(AVFormatContext* format, std::int64_t samples)
    {
        AVFrame* frame = av_frame_alloc();
        bool ok = frame != nullptr;
        const int block = codec->frame_size > 0 ? codec->frame_size : 1024;
        // Rounds up to whole blocks and pads the last with silence. For 44100 samples in blocks of
        // 1024 that is 44 blocks, 45056 samples, the final 956 of them zero.
        for (std::int64_t start = 0; ok && start < samples; start += block) {
            // These fields are set again for each block because av_frame_unref resets them, and
            // av_frame_get_buffer needs them.
            frame->nb_samples = block;
            frame->format = codec->sample_fmt;
            frame->sample_rate = codec->sample_rate;
            av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
            ok = av_frame_get_buffer(frame, 0) >= 0;
            for (int i = 0; ok && i < block; ++i) {
                // Time is counted from the start of the track, so the sine runs on without a jump
                // between blocks.
                const double t = static_cast<double>(start + i) / codec->sample_rate;
                const float value
                    = start + i < samples ? static_cast<float>(0.2 * std::sin(2 * M_PI * 440.0 * t)) : 0.0f;
                reinterpret_cast<float*>(frame->data[0])[i] = value;
                reinterpret_cast<float*>(frame->data[1])[i] = value;
            }
            frame->pts = start;
            ok = ok && encode(codec, format, stream, frame);
            av_frame_unref(frame);
        }
        av_frame_free(&frame);
        return ok && encode(codec, format, stream, nullptr);
    }
};

} // namespace

bool writeMovie(const std::string& path, int width, int height, int frames, int fps,
    const std::function<Colour(int)>& colourOf, int soundRate)
{
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "matroska", path.c_str()) < 0)
        return false;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_FFV1);
    AVStream* stream = encoder != nullptr ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* codec = encoder != nullptr ? avcodec_alloc_context3(encoder) : nullptr;
    bool ok = stream != nullptr && codec != nullptr;
    if (ok) {
        codec->width = width;
        codec->height = height;
        // One tick per picture, so the frame number serves directly as its pts.
        codec->time_base = AVRational { 1, fps };
        codec->framerate = AVRational { fps, 1 };
        codec->pix_fmt = AV_PIX_FMT_0RGB32;
        // Every picture is a key frame and can be decoded without its neighbours.
        codec->gop_size = 1;
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(codec, encoder, nullptr) >= 0
            && avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
        stream->time_base = codec->time_base;
    }
    // Declared even when no sound is wanted; its destructor accepts a codec that is still null.
    SoundTrack sound;
    if (ok && soundRate > 0)
        ok = sound.open(format, soundRate);
    if (ok)
        ok = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
    if (ok)
        ok = avformat_write_header(format, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    if (ok && frame != nullptr) {
        frame->format = codec->pix_fmt;
        frame->width = width;
        frame->height = height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
        for (int i = 0; ok && i < frames; ++i) {
            // The encoder may still hold a reference to the last picture's buffer, in which case
            // this gives the frame its own copy before it is painted over.
            ok = av_frame_make_writable(frame) >= 0;
            const Colour c = colourOf(i);
            for (int y = 0; ok && y < height; ++y) {
                // Rows may be padded, so the step is linesize and not width * 4.
                std::uint8_t* row = frame->data[0] + y * frame->linesize[0];
                for (int x = 0; x < width; ++x) {
                    // 0RGB32 on a little-endian machine: B, G, R, unused.
                    row[x * 4 + 0] = c[2];
                    row[x * 4 + 1] = c[1];
                    row[x * 4 + 2] = c[0];
                    row[x * 4 + 3] = 255;
                }
            }
            frame->pts = i;
            ok = ok && encode(codec, format, stream, frame);
        }
        ok = ok && encode(codec, format, stream, nullptr);
        // The cast comes first so that the product is 64-bit: 44100 * 50 / 25 gives 88200 samples,
        // two seconds.
        if (soundRate > 0)
            ok = ok && sound.write(format, static_cast<std::int64_t>(soundRate) * frames / fps);
        ok = ok && av_write_trailer(format) >= 0;
    }
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    // Freeing the format context does not close the file, so that is done first, while `format` is
    // still valid.
    if (format->pb != nullptr)
        avio_closep(&format->pb);
    avformat_free_context(format);
    return ok;
}

} // namespace movietest

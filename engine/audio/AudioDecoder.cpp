// AudioDecoder over FFmpeg: libavformat finds the audio stream, libavcodec decodes it and
// libswresample turns every frame into interleaved signed 16-bit samples.
//
// Positions: the decoder counts the frames it hands out from the first frame of the file. A seek
// near ahead decodes forward; any other seek jumps by timestamp (a little early, so that the
// codec has warmed up), learns where it landed from the first frame's timestamp and decodes
// forward to the exact frame; when timestamps cannot be trusted it reopens the file and decodes
// from the start.
#include "engine/audio/AudioDecoder.h"

#include "engine/audio/AudioLog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace engine::experimental {

namespace {

// Frames ahead of the position that are reached by decoding rather than by jumping.
constexpr uint64_t kForwardSkipSeconds = 2;
// Frames decoded before a jump target so that codecs with overlapping blocks have warmed up.
constexpr int64_t kPrerollFrames = 4096;
// Broken packets in a row after which the rest of the file is taken as unreadable.
constexpr int kMaxBadPackets = 64;
// The highest sample rate accepted; anything above is taken as a damaged header.
constexpr int kMaxSampleRate = 768000;

} // namespace

struct AudioDecoder::Stream {
    std::string path;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int streamIndex = -1;
    int channels = 0;
    int sampleRate = 0;
    int inputFormat = -1;
    AVRational timeBase { 1, 1 };

    // Converted samples not yet handed out, and where the next one starts.
    std::vector<int16_t> pending;
    std::size_t pendingOffset = 0;
    // Index of the next frame a read returns.
    uint64_t position = 0;
    // Timestamp of the file's first frame, in the stream's time base; positions are counted from it.
    int64_t firstPts = AV_NOPTS_VALUE;
    // Timestamp of the frame held in pending (start of pending), when known.
    int64_t lastFramePts = AV_NOPTS_VALUE;
    bool inputEnded = false;
    bool ended = false;

    ~Stream() { release(); }

    void release()
    {
        swr_free(&swr);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        av_packet_free(&packet);
        av_frame_free(&frame);
        pending.clear();
        pendingOffset = 0;
    }

    std::size_t pendingFrames() const { return (pending.size() - pendingOffset) / static_cast<std::size_t>(channels); }

    // Opens the container and the decoder. Returns an FFmpeg error code (0 on success); fills
    // channels and sampleRate even when the channel count is refused afterwards.
    int openFile()
    {
        int status = avformat_open_input(&format, path.c_str(), nullptr, nullptr);
        if (status < 0)
            return status;
        status = avformat_find_stream_info(format, nullptr);
        if (status < 0)
            return status;
        const AVCodec* decoder = nullptr;
        streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (streamIndex < 0 || !decoder)
            return streamIndex < 0 ? streamIndex : AVERROR_DECODER_NOT_FOUND;
        AVStream* stream = format->streams[streamIndex];
        // Only the audio stream is read; the demuxer may skip everything else.
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            if (static_cast<int>(i) != streamIndex)
                format->streams[i]->discard = AVDISCARD_ALL;
        }
        timeBase = stream->time_base;
        codec = avcodec_alloc_context3(decoder);
        if (!codec)
            return AVERROR(ENOMEM);
        status = avcodec_parameters_to_context(codec, stream->codecpar);
        if (status < 0)
            return status;
        codec->pkt_timebase = stream->time_base;
        status = avcodec_open2(codec, decoder, nullptr);
        if (status < 0)
            return status;
        channels = codec->ch_layout.nb_channels;
        sampleRate = codec->sample_rate;
        if (channels <= 0 || sampleRate <= 0 || sampleRate > kMaxSampleRate)
            return AVERROR_INVALIDDATA;
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (!packet || !frame)
            return AVERROR(ENOMEM);
        return 0;
    }

    // Sets up the conversion for the layout and sample format of the first decoded frame.
    bool initConverter(const AVFrame& decoded)
    {
        AVChannelLayout inLayout {};
        if (decoded.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC
            || av_channel_layout_copy(&inLayout, &decoded.ch_layout) < 0)
            av_channel_layout_default(&inLayout, channels);
        AVChannelLayout outLayout {};
        av_channel_layout_default(&outLayout, channels);
        const int status = swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_S16, sampleRate, &inLayout,
            static_cast<AVSampleFormat>(decoded.format), sampleRate, 0, nullptr);
        av_channel_layout_uninit(&inLayout);
        av_channel_layout_uninit(&outLayout);
        if (status < 0 || swr_init(swr) < 0)
            return false;
        inputFormat = decoded.format;
        return true;
    }

    // Decodes the next frame into pending. False at the end of the stream or when it cannot be read.
    bool decodeMore()
    {
        if (ended)
            return false;
        int badPackets = 0;
        for (;;) {
            int status = avcodec_receive_frame(codec, frame);
            if (status == 0) {
                const bool converted = convertFrame();
                av_frame_unref(frame);
                if (converted)
                    return true;
                continue;
            }
            if (status != AVERROR(EAGAIN)) {
                ended = true;
                return false;
            }
            if (inputEnded) {
                ended = true;
                return false;
            }
            status = av_read_frame(format, packet);
            if (status < 0) {
                inputEnded = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index != streamIndex) {
                av_packet_unref(packet);
                continue;
            }
            status = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (status < 0 && status != AVERROR(EAGAIN)) {
                // A damaged packet is skipped, as players do; a run of them ends the stream.
                if (++badPackets > kMaxBadPackets) {
                    ended = true;
                    return false;
                }
            } else {
                badPackets = 0;
            }
        }
    }

    bool convertFrame()
    {
        if (frame->nb_samples <= 0)
            return false;
        // NOTE: a stream that changes its rate or channel count midway is damaged; such frames
        // are dropped rather than converted into noise of the wrong length.
        if (frame->sample_rate != sampleRate || frame->ch_layout.nb_channels != channels)
            return false;
        if (!swr && !initConverter(*frame))
            return false;
        if (frame->format != inputFormat)
            return false;
        if (pendingOffset >= pending.size()) {
            pending.clear();
            pendingOffset = 0;
        }
        const std::size_t start = pending.size();
        pending.resize(start + static_cast<std::size_t>(frame->nb_samples) * static_cast<std::size_t>(channels));
        uint8_t* out[1] = { reinterpret_cast<uint8_t*>(pending.data() + start) };
        const int produced = swr_convert(
            swr, out, frame->nb_samples, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
        if (produced <= 0) {
            pending.resize(start);
            return false;
        }
        pending.resize(start + static_cast<std::size_t>(produced) * static_cast<std::size_t>(channels));
        const int64_t pts = frame->pts != AV_NOPTS_VALUE ? frame->pts : frame->best_effort_timestamp;
        lastFramePts = start == 0 ? pts : AV_NOPTS_VALUE;
        return true;
    }

    void dropPending()
    {
        pending.clear();
        pendingOffset = 0;
    }

    int64_t framesToTimestamp(int64_t frames) const
    {
        return av_rescale_q(frames, AVRational { 1, sampleRate }, timeBase);
    }
    int64_t timestampToFrames(int64_t timestamp) const
    {
        return av_rescale_q(timestamp, timeBase, AVRational { 1, sampleRate });
    }
};

AudioDecoder::AudioDecoder() = default;

AudioDecoder::~AudioDecoder()
{
    close();
}

bool AudioDecoder::open(const char* path)
{
    if (path == nullptr || std::strlen(path) == 0) {
        audioLog("E/AudioDecoder (57): (path == nullptr || strlen(path) == 0) failed, message: Invalid path!");
        return false;
    }
    close();
    _stream = std::make_unique<Stream>();
    _stream->path = path;
    const int status = _stream->openFile();
    if (status < 0 && _stream->channels <= 2) {
        audioLog(
            "E/AudioDecoder (65): (status != noErr) failed, message: ExtAudioFileOpenURL FAILED, Error = %d\n", status);
        close();
        return false;
    }
    if (_stream->channels > 2) {
        audioLog("E/AudioDecoder (73): (fileFormat.mChannelsPerFrame > 2) failed, message: Unsupported Format, channel "
                 "count is greater than stereo!");
        close();
        return false;
    }
    // The first frame tells where the file's timeline starts and proves that the stream decodes.
    if (!_stream->decodeMore()) {
        audioLog("E/AudioDecoder (65): (status != noErr) failed, message: ExtAudioFileOpenURL FAILED, Error = %d\n",
            AVERROR_INVALIDDATA);
        close();
        return false;
    }
    _stream->firstPts = _stream->lastFramePts;

    AVStream* stream = _stream->format->streams[_stream->streamIndex];
    int64_t frames = 0;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        frames = _stream->timestampToFrames(stream->duration);
    else if (_stream->format->duration != AV_NOPTS_VALUE && _stream->format->duration > 0)
        frames = av_rescale_q(
            _stream->format->duration, AVRational { 1, AV_TIME_BASE }, AVRational { 1, _stream->sampleRate });
    if (frames <= 0) {
        audioLog(
            "E/AudioDecoder (99): (totalFrames <= 0) failed, message: Total frames is 0, it's an invalid audio file: "
            "%s\n",
            path);
        close();
        return false;
    }
    _sampleRate = static_cast<uint32_t>(_stream->sampleRate);
    _channelCount = static_cast<uint32_t>(_stream->channels);
    _bytesPerFrame = 2 * _channelCount;
    _totalFrames = static_cast<uint32_t>(std::min<int64_t>(frames, INVALID_FRAME_INDEX - 1));
    _isOpened = true;
    return true;
}

uint32_t AudioDecoder::read(uint32_t framesToRead, char* pcmBuf)
{
    if (!isOpened()) {
        audioLog("E/AudioDecoder (136): (!isOpened()) failed, message: decoder isn't openned");
        return 0;
    }
    if (framesToRead == INVALID_FRAME_INDEX) {
        audioLog("E/AudioDecoder (137): (framesToRead == INVALID_FRAME_INDEX) failed, message: frameToRead is "
                 "INVALID_FRAME_INDEX");
        return 0;
    }
    if (framesToRead == 0) {
        audioLog("E/AudioDecoder (138): (framesToRead == 0) failed, message: frameToRead is 0");
        return 0;
    }
    if (pcmBuf == nullptr) {
        audioLog("E/AudioDecoder (139): (pcmBuf == nullptr) failed, message: pcmBuf is nullptr");
        return 0;
    }
    Stream& s = *_stream;
    uint32_t done = 0;
    while (done < framesToRead) {
        if (s.pendingFrames() == 0 && !s.decodeMore())
            break;
        const std::size_t take = std::min<std::size_t>(s.pendingFrames(), framesToRead - done);
        const std::size_t samples = take * static_cast<std::size_t>(s.channels);
        std::memcpy(pcmBuf + static_cast<std::size_t>(done) * _bytesPerFrame, s.pending.data() + s.pendingOffset,
            samples * sizeof(int16_t));
        s.pendingOffset += samples;
        done += static_cast<uint32_t>(take);
    }
    s.position += done;
    return done;
}

uint32_t AudioDecoder::readFixedFrames(uint32_t framesToRead, char* pcmBuf)
{
    uint32_t framesRead = 0;
    while (framesRead < framesToRead) {
        const uint32_t got
            = read(framesToRead - framesRead, pcmBuf + static_cast<std::size_t>(framesRead) * _bytesPerFrame);
        if (got == 0)
            break;
        framesRead += got;
    }
    if (framesRead < framesToRead && pcmBuf != nullptr) {
        std::memset(pcmBuf + static_cast<std::size_t>(framesRead) * _bytesPerFrame, 0,
            static_cast<std::size_t>(framesToRead - framesRead) * _bytesPerFrame);
    }
    return framesRead;
}

bool AudioDecoder::skipTo(uint64_t target)
{
    Stream& s = *_stream;
    while (s.position < target) {
        if (s.pendingFrames() == 0 && !s.decodeMore()) {
            // The content ended early: a target within the container's count lands at the end.
            if (target <= _totalFrames) {
                s.position = target;
                return true;
            }
            return false;
        }
        const std::size_t take = std::min<std::size_t>(s.pendingFrames(), target - s.position);
        s.pendingOffset += take * static_cast<std::size_t>(s.channels);
        s.position += take;
    }
    return true;
}

bool AudioDecoder::reopen()
{
    Stream& s = *_stream;
    const int64_t firstPts = s.firstPts;
    s.release();
    s.streamIndex = -1;
    s.inputFormat = -1;
    s.inputEnded = false;
    s.ended = false;
    s.position = 0;
    if (s.openFile() < 0 || static_cast<uint32_t>(s.channels) != _channelCount
        || static_cast<uint32_t>(s.sampleRate) != _sampleRate) {
        close();
        return false;
    }
    s.firstPts = firstPts;
    return true;
}

bool AudioDecoder::seek(uint32_t frameOffset)
{
    if (!isOpened()) {
        audioLog("E/AudioDecoder (179): (!isOpened()) failed, message: decoder isn't openned");
        return false;
    }
    if (frameOffset == INVALID_FRAME_INDEX) {
        audioLog("E/AudioDecoder (180): (frameOffset == INVALID_FRAME_INDEX) failed, message: frameIndex is "
                 "INVALID_FRAME_INDEX");
        return false;
    }
    Stream& s = *_stream;
    const uint64_t target = frameOffset;
    if (target == s.position)
        return true;
    if (target > s.position && target - s.position <= kForwardSkipSeconds * _sampleRate && !s.ended)
        return skipTo(target);

    // Jump by timestamp to a little before the target, and find out where it landed. Near the
    // start, decoding from the start is exact where a jump is not (a codec's priming frames).
    if (s.firstPts != AV_NOPTS_VALUE && static_cast<int64_t>(target) >= 2 * kPrerollFrames) {
        const int64_t aim = static_cast<int64_t>(target) - kPrerollFrames;
        const int64_t timestamp = s.firstPts + s.framesToTimestamp(aim);
        if (av_seek_frame(s.format, s.streamIndex, timestamp, AVSEEK_FLAG_BACKWARD) >= 0) {
            avcodec_flush_buffers(s.codec);
            s.dropPending();
            s.inputEnded = false;
            s.ended = false;
            if (s.decodeMore() && s.lastFramePts != AV_NOPTS_VALUE) {
                const int64_t landed = s.timestampToFrames(s.lastFramePts - s.firstPts);
                if (landed >= 0 && static_cast<uint64_t>(landed) <= target) {
                    s.position = static_cast<uint64_t>(landed);
                    return skipTo(target);
                }
            }
        }
    }
    // Timestamps did not help: decode from the start.
    if (!reopen())
        return false;
    return skipTo(target);
}

uint32_t AudioDecoder::tell() const
{
    if (!isOpened()) {
        audioLog("E/AudioDecoder (194): (!isOpened()) failed, message: decoder isn't openned");
        return INVALID_FRAME_INDEX;
    }
    if (_stream->position >= INVALID_FRAME_INDEX)
        return INVALID_FRAME_INDEX;
    return static_cast<uint32_t>(_stream->position);
}

void AudioDecoder::close()
{
    _stream.reset();
    _isOpened = false;
    _totalFrames = 0;
    _bytesPerFrame = 0;
    _sampleRate = 0;
    _channelCount = 0;
}

} // namespace engine::experimental

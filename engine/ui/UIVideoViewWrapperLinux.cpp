// The desktop movie view: playback state, the movie clock, texture upload and drawing.
#include "engine/ui/UIVideoViewWrapperLinux.h"

#include "engine/director/CCDirector.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/renderer/CCGLProgram.h"
#include "engine/renderer/CCGLProgramState.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCNode.h"
#include "engine/ui/UIMovieDecoder.h"
#include "engine/ui/UIVideoPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Above any global z order a scene uses.
constexpr float kTopmostOrder = 1.0e6f;

void setQuad(
    V3F_C4B_T2F* v, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color4B colour)
{
    // top left, bottom left, top right, bottom right
    v[0] = { Vec3(x0, y1, 0), colour, Tex2F(u0, v0) };
    v[1] = { Vec3(x0, y0, 0), colour, Tex2F(u0, v1) };
    v[2] = { Vec3(x1, y1, 0), colour, Tex2F(u1, v0) };
    v[3] = { Vec3(x1, y0, 0), colour, Tex2F(u1, v1) };
}

} // namespace

UIVideoViewWrapperLinux::UIVideoViewWrapperLinux(experimental::ui::VideoPlayer* player)
    : _decoder(std::make_unique<MovieDecoder>())
{
    setRepeatEnabled(false);
    showPlaybackControls(true);
    setUserInteractionEnabled(true);
    setKeepRatioEnabled(false);
    _state = NONE;
    _videoPlayer = player;
    const unsigned short quad[6] = { 0, 1, 2, 3, 2, 1 };
    for (int i = 0; i < 6; ++i) {
        _indices[i] = quad[i];
        _indices[6 + i] = static_cast<unsigned short>(quad[i] + 4);
    }
    if (Scheduler* scheduler = Director::getInstance()->getScheduler())
        scheduler->schedulePerFrame([this](float dt) { update(dt); }, this, 0, false);
}

UIVideoViewWrapperLinux::~UIVideoViewWrapperLinux()
{
    _videoPlayer = nullptr;
    if (Scheduler* scheduler = Director::getInstance()->getScheduler())
        scheduler->unscheduleUpdate(this);
    _decoder->stop();
    if (_texture != nullptr)
        _texture->release();
    if (_black != nullptr)
        _black->release();
}

Size UIVideoViewWrapperLinux::getMovieSize() const
{
    if (!_decoder->isOpen())
        return Size::ZERO;
    return Size(static_cast<float>(_decoder->width()), static_cast<float>(_decoder->height()));
}

void UIVideoViewWrapperLinux::setURL(int source, const std::string& url)
{
    _decoder->stop();
    _hasPlayer = true;
    _failurePending = false;
    _shownSeconds = -1.0;
    _position = 0.0;
    _lastHeard = -1.0;
    // No web streaming here: a remote movie is as unplayable as a broken file.
    _unplayable = source == 1 || !_decoder->open(url);
    if (!_unplayable)
        _decoder->start(0.0);
}

void UIVideoViewWrapperLinux::setFrame(int left, int top, int width, int height)
{
    _frame = Rect(
        static_cast<float>(left), static_cast<float>(top), static_cast<float>(width), static_cast<float>(height));
    ++_frameUpdates;
}

void UIVideoViewWrapperLinux::send(int event)
{
    if (_videoPlayer != nullptr)
        _videoPlayer->onPlayEvent(event);
}

void UIVideoViewWrapperLinux::play()
{
    if (!_hasPlayer)
        return;
    if (_unplayable) {
        // Whoever waits for the movie hears that it is over, once, on the next frame.
        _failurePending = true;
        return;
    }
    if (_state == PLAYING)
        return;
    _state = PLAYING;
    send(static_cast<int>(experimental::ui::VideoPlayer::EventType::PLAYING));
}

void UIVideoViewWrapperLinux::pause()
{
    if (!_hasPlayer || _state != PLAYING)
        return;
    _state = PAUSED;
    _decoder->setSoundOn(false);
    send(static_cast<int>(experimental::ui::VideoPlayer::EventType::PAUSED));
}

void UIVideoViewWrapperLinux::resume()
{
    if (!_hasPlayer || _state != PAUSED)
        return;
    play();
}

void UIVideoViewWrapperLinux::stop()
{
    if (!_hasPlayer || _state == STOPPED)
        return;
    _failurePending = false;
    if (!_unplayable) {
        _position = 0.0;
        _lastHeard = -1.0;
        _decoder->start(0.0);
    }
    _state = STOPPED;
    send(static_cast<int>(experimental::ui::VideoPlayer::EventType::STOPPED));
}

void UIVideoViewWrapperLinux::seekTo(float seconds)
{
    if (!_hasPlayer || _unplayable)
        return;
    _position = std::trunc(static_cast<double>(seconds));
    if (_position < 0.0)
        _position = 0.0;
    _lastHeard = -1.0;
    _decoder->start(_position);
}

double UIVideoViewWrapperLinux::getSoundSeconds() const
{
    return _decoder->soundSeconds();
}

void UIVideoViewWrapperLinux::finish()
{
    _decoder->setSoundOn(false);
    _state = COMPLETED;
    send(static_cast<int>(experimental::ui::VideoPlayer::EventType::COMPLETED));
}

// With a sound track the pictures follow what has been heard, so that they keep with it whatever
// the frame times. Where the sound does not move (before its first samples, after its end, while
// the decoder is behind) the director's clock goes on from where the sound left the movie.
void UIVideoViewWrapperLinux::advanceClock(float dt)
{
    const double heard = _decoder->soundSeconds();
    if (heard < 0.0) {
        _lastHeard = -1.0;
        _position += static_cast<double>(dt);
        return;
    }
    if (_lastHeard >= 0.0 && heard > _lastHeard) {
        _position = _soundBase + heard;
    } else {
        // A new stream (or a stalled one) is anchored where the movie stands now.
        _position += static_cast<double>(dt);
        _soundBase = _position - heard;
    }
    _lastHeard = heard;
}

void UIVideoViewWrapperLinux::update(float dt)
{
    if (_failurePending) {
        _failurePending = false;
        finish();
        return;
    }
    // Started here rather than in play() so that a restart by seek or loop brings it back too.
    _decoder->setSoundOn(_state == PLAYING);
    if (_state != PLAYING) {
        _lastHeard = -1.0;
        return;
    }
    advanceClock(dt);
    MovieDecoder::Frame frame;
    if (_decoder->frameAt(_position, frame)) {
        upload(frame.rgba.data(), frame.width, frame.height);
        _shownSeconds = frame.seconds;
    }
    if (_decoder->failed()) {
        log("VideoPlayer: the movie stopped decoding; reported as completed");
        _unplayable = true;
        finish();
        return;
    }
    // The last picture keeps the screen for its own interval before the movie is over.
    const double end = std::max(_decoder->duration(), _shownSeconds + _decoder->frameInterval());
    if (_decoder->finished() && _position + 1e-6 >= end) {
        finish();
        if (_repeatEnabled && _state == COMPLETED) {
            _position = 0.0;
            _lastHeard = -1.0;
            _decoder->start(0.0);
            play();
        }
    }
}

void UIVideoViewWrapperLinux::upload(const void* rgba, int width, int height)
{
    if (_texture != nullptr && _texture->getPixelsWide() == width && _texture->getPixelsHigh() == height) {
        _texture->updateWithData(rgba, 0, 0, width, height);
        return;
    }
    if (_texture != nullptr)
        _texture->release();
    _texture = new Texture2D();
    const auto bytes = static_cast<int64_t>(width) * height * 4;
    if (!_texture->initWithData(rgba, bytes, PixelFormat::RGBA8888, width, height,
            Size(static_cast<float>(width), static_cast<float>(height)))) {
        _texture->release();
        _texture = nullptr;
    }
}

void UIVideoViewWrapperLinux::draw(Renderer* renderer, const Mat4& transform, const Size& size)
{
    if (renderer == nullptr || !_visible || !_hasPlayer || size.width <= 0.0f || size.height <= 0.0f)
        return;
    if (_black == nullptr) {
        const unsigned char white[4] = { 255, 255, 255, 255 };
        _black = new Texture2D();
        if (!_black->initWithData(white, 4, PixelFormat::RGBA8888, 1, 1, Size(1, 1))) {
            _black->release();
            _black = nullptr;
            return;
        }
    }
    // The native view lay over the whole scene: these commands sort after everything else.
    // (The renderer's sort is not stable: the picture goes one step above its black bars.)
    const float topmost = kTopmostOrder;
    const BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;

    setQuad(_quads, 0, 0, size.width, size.height, 0, 0, 1, 1, Color4B(0, 0, 0, 255));
    TrianglesCommand::Triangles bars;
    bars.verts = _quads;
    bars.indices = _indices;
    bars.vertCount = 4;
    bars.indexCount = 6;
    _barsCommand.init(topmost, _black,
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, _black),
        blend, bars, transform, Node::FLAGS_TRANSFORM_DIRTY);
    renderer->addCommand(&_barsCommand);

    if (_texture == nullptr)
        return;
    const float movieW = static_cast<float>(_texture->getPixelsWide());
    const float movieH = static_cast<float>(_texture->getPixelsHigh());
    float x0 = 0, y0 = 0, x1 = size.width, y1 = size.height;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    const float viewRatio = size.width / size.height;
    const float movieRatio = movieW / movieH;
    if (_keepRatioEnabled) {
        // Fit inside, black bars on the sides left over.
        if (movieRatio > viewRatio) {
            const float h = size.width / movieRatio;
            y0 = (size.height - h) / 2.0f;
            y1 = y0 + h;
        } else {
            const float w = size.height * movieRatio;
            x0 = (size.width - w) / 2.0f;
            x1 = x0 + w;
        }
    } else {
        // Fill, cutting off what overflows.
        if (movieRatio > viewRatio) {
            const float visible = viewRatio / movieRatio;
            u0 = (1.0f - visible) / 2.0f;
            u1 = u0 + visible;
        } else {
            const float visible = movieRatio / viewRatio;
            v0 = (1.0f - visible) / 2.0f;
            v1 = v0 + visible;
        }
    }
    setQuad(_quads + 4, x0, y0, x1, y1, u0, v0, u1, v1, Color4B(255, 255, 255, 255));
    TrianglesCommand::Triangles movie;
    movie.verts = _quads + 4;
    movie.indices = _indices;
    movie.vertCount = 4;
    movie.indexCount = 6;
    _movieCommand.init(topmost + 1.0f, _texture,
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, _texture),
        blend, movie, transform, Node::FLAGS_TRANSFORM_DIRTY);
    renderer->addCommand(&_movieCommand);
}

} // namespace engine::ui

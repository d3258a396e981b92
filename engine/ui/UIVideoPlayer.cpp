// The video player widget: settings, commands to the movie view, its frame and events.
#include "engine/ui/UIVideoPlayer.h"

#include "engine/director/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/platform/CCGLView.h"
#include "engine/ui/UIVideoViewWrapperLinux.h"

#include <new>

namespace engine::experimental::ui {

// The view receives this pointer while the player is still under construction. _videoView is
// declared last, so the other fields of this class are initialised by then, but init has not run.
VideoPlayer::VideoPlayer()
    : _videoView(new engine::ui::UIVideoViewWrapperLinux(this))
{
}

// The player owns the view created in the constructor and is the one to delete it.
VideoPlayer::~VideoPlayer()
{
    delete _videoView;
    _videoView = nullptr;
}

VideoPlayer* VideoPlayer::create()
{
    auto* player = new (std::nothrow) VideoPlayer();
    if (player != nullptr && player->init()) {
        player->autorelease();
        return player;
    }
    delete player;
    return nullptr;
}

// Stores the resolved path, which is empty when the file is not found, and passes it on with
// source kind 0. _sourceGiven lets play go ahead even then. getFileName and getURL return the same
// string, so whichever source was set last wins.
void VideoPlayer::setFileName(const std::string& videoPath)
{
    _videoURL = FileUtils::getInstance()->fullPathForFilename(videoPath);
    _videoSource = 0;
    _sourceGiven = true;
    _videoView->setURL(0, _videoURL);
}

// Passes the address on as given, with source kind 1 and no path lookup.
void VideoPlayer::setURL(const std::string& videoURL)
{
    _videoURL = videoURL;
    _videoSource = 1;
    _sourceGiven = true;
    _videoView->setURL(1, _videoURL);
}

void VideoPlayer::setLooping(bool looping)
{
    _isLooping = looping;
    _videoView->setRepeatEnabled(looping);
}

void VideoPlayer::setUserInputEnabled(bool enableInput)
{
    _isUserInputEnabled = enableInput;
    _videoView->setUserInteractionEnabled(enableInput);
}

void VideoPlayer::setStyle(StyleType style)
{
    _styleType = style;
    switch (style) {
    case StyleType::DEFAULT:
        _videoView->showPlaybackControls(true);
        break;
    case StyleType::NONE:
        _videoView->showPlaybackControls(false);
        break;
    default:
        break;
    }
}

void VideoPlayer::play()
{
    // A file that was not found leaves no path; the view still reports the movie as over.
    if (!_videoURL.empty() || _sourceGiven)
        _videoView->play();
}

// Unlike play, this and seekTo need a non-empty path; a source whose file was not found makes them
// do nothing.
void VideoPlayer::stop()
{
    if (!_videoURL.empty())
        _videoView->stop();
}

void VideoPlayer::seekTo(float sec)
{
    if (!_videoURL.empty())
        _videoView->seekTo(sec);
}

void VideoPlayer::setKeepAspectRatioEnabled(bool enable)
{
    // Repeating the current setting does not reach the view.
    if (_keepAspectRatioEnabled == enable)
        return;
    _keepAspectRatioEnabled = enable;
    _videoView->setKeepRatioEnabled(enable);
}

void VideoPlayer::setFullScreenEnabled(bool fullscreen)
{
    _videoView->setFullScreenEnabled(fullscreen);
}

// Asks the view, since full-screen state is not kept in this class.
bool VideoPlayer::isFullScreenEnabled() const
{
    return _videoView->isFullScreenEnabled();
}

// Forwarded without being stored, so the player cannot report the volume later.
void VideoPlayer::setVolume(float volume)
{
    _videoView->volume(volume);
}

// The number has to match EventType, as it is cast without a check. _isPlaying is updated before
// the callback, so a listener that calls isPlaying sees the new state; each event other than
// PLAYING clears it.
void VideoPlayer::onPlayEvent(int event)
{
    _isPlaying = event == static_cast<int>(EventType::PLAYING);
    if (_eventCallback) {
        // The listener may remove the player from the scene and drop its last reference. Holding
        // one here keeps the object alive until the callback returns.
        retain();
        _eventCallback(this, static_cast<EventType>(event));
        release();
    }
}

void VideoPlayer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Widget::draw(renderer, transform, flags);
    // The view's frame is recomputed just when the node's transform changed.
    if ((flags & FLAGS_TRANSFORM_DIRTY) != 0) {
        Director* director = Director::getInstance();
        GLView* glView = director->getOpenGLView();
        if (glView != nullptr) {
            const Size frameSize = glView->getFrameSize();
            const Size winSize = director->getWinSize();
            const Vec2 leftBottom = convertToWorldSpace(Vec2::ZERO);
            const Vec2 rightTop = convertToWorldSpace(Vec2(_contentSize.width, _contentSize.height));
            const float scaleX = glView->getScaleX();
            const float scaleY = glView->getScaleY();
            const float contentScale = glView->getContentScaleFactor();
            // Scene coordinates start at the bottom left and are scaled about the window's centre,
            // while the frame starts at the top left, so y is subtracted and uses the top edge.
            // For a 960 x 640 frame, a 480 x 320 scene and scale 2, corners (100, 50) and (300,
            // 150) give x 200, y 340, width 400 and height 200. A content scale of 2 would halve
            // all four.
            const float x = (frameSize.width / 2.0f + (leftBottom.x - winSize.width / 2.0f) * scaleX) / contentScale;
            const float y = (frameSize.height / 2.0f - (rightTop.y - winSize.height / 2.0f) * scaleY) / contentScale;
            const float w = (rightTop.x - leftBottom.x) * scaleX / contentScale;
            const float h = (rightTop.y - leftBottom.y) * scaleY / contentScale;
            _videoView->setFrame(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
        }
    }
    // Runs on every draw, outside the dirty test, and after the frame has been updated.
    _videoView->draw(renderer, transform, _contentSize);
}

void VideoPlayer::setVisible(bool visible)
{
    Widget::setVisible(visible);
    // Hiding goes through at once, but showing waits until the node is in a running scene; onEnter
    // then shows the view.
    if (!visible || _running)
        _videoView->setVisible(visible);
}

void VideoPlayer::onEnter()
{
    Widget::onEnter();
    if (isVisible())
        _videoView->setVisible(true);
}

// Hides the view without touching the node's own visible flag, so a later onEnter can show it
// again.
void VideoPlayer::onExit()
{
    Widget::onExit();
    _videoView->setVisible(false);
}

// The node is paused in any case, the movie just when there is a path.
void VideoPlayer::pause()
{
    Widget::pause();
    if (!_videoURL.empty())
        _videoView->pause();
}

void VideoPlayer::resume()
{
    Widget::resume();
    if (!_videoURL.empty())
        _videoView->resume();
}

engine::ui::Widget* VideoPlayer::createCloneInstance()
{
    return VideoPlayer::create();
}

// A model of another type fails the cast and nothing is copied. The callback is copied too, so
// clone and model report to the same function, which can tell them apart by its first argument.
void VideoPlayer::copySpecialProperties(engine::ui::Widget* model)
{
    auto* player = dynamic_cast<VideoPlayer*>(model);
    if (player == nullptr)
        return;
    _styleType = player->_styleType;
    _isPlaying = player->_isPlaying;
    _isLooping = player->_isLooping;
    _isUserInputEnabled = player->_isUserInputEnabled;
    _videoURL = player->_videoURL;
    _keepAspectRatioEnabled = player->_keepAspectRatioEnabled;
    _videoSource = player->_videoSource;
    _eventCallback = player->_eventCallback;
}

} // namespace engine::experimental::ui

#pragma once
// engine::experimental::ui::VideoPlayer: a widget that shows a movie over the scene at the
// rectangle it occupies on screen. It keeps the settings, forwards every command to its view
// wrapper (the desktop's movie view), keeps the view's frame in step with the node, and reports
// playback events to one callback.
// Thread note: main thread only.
#include <functional>
#include <string>

#include "engine/ui/UIWidget.h"

namespace engine::ui {
class UIVideoViewWrapperLinux;
}

namespace engine::experimental::ui {

class VideoPlayer : public engine::ui::Widget {
public:
    enum class EventType { PLAYING = 0, PAUSED = 1, STOPPED = 2, COMPLETED = 3 };
    enum class StyleType { DEFAULT = 0, NONE = 1 };
    using ccVideoPlayerCallback = std::function<void(Ref*, EventType)>;

    static VideoPlayer* create();
    VideoPlayer();
    ~VideoPlayer() override;
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    virtual void setFileName(const std::string& videoPath);
    virtual const std::string& getFileName() const { return _videoURL; }
    virtual void setURL(const std::string& videoURL);
    virtual const std::string& getURL() const { return _videoURL; }
    virtual void setLooping(bool looping);
    virtual void setUserInputEnabled(bool enableInput);
    virtual void setStyle(StyleType style);
    virtual void play();
    virtual void stop();
    virtual void seekTo(float sec);
    virtual bool isPlaying() const { return _isPlaying; }
    virtual bool isLooping() const { return _isLooping; }
    virtual bool isUserInputEnabled() const { return _isUserInputEnabled; }
    virtual void setKeepAspectRatioEnabled(bool enable);
    virtual bool isKeepAspectRatioEnabled() const { return _keepAspectRatioEnabled; }
    virtual void setFullScreenEnabled(bool fullscreen);
    virtual bool isFullScreenEnabled() const;
    virtual void addEventListener(const ccVideoPlayerCallback& callback) { _eventCallback = callback; }
    virtual void onPlayEvent(int event);
    virtual void setSkippable(bool skippable) { _skippable = skippable; }
    virtual bool isSkippable() const { return _skippable; }
    virtual void setVolume(float volume);

    // Older name of setUserInputEnabled, kept for callers that use it.
    void setUserInteractionEnabled(bool enable) { setUserInputEnabled(enable); }
    StyleType getStyle() const { return _styleType; }
    engine::ui::UIVideoViewWrapperLinux* getVideoView() const { return _videoView; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;
    void pause() override;
    void resume() override;
    engine::ui::Widget* createCloneInstance() override;
    void copySpecialProperties(engine::ui::Widget* model) override;

protected:
    bool _isPlaying = false;
    bool _isLooping = false;
    bool _isUserInputEnabled = true;
    bool _keepAspectRatioEnabled = false;
    bool _skippable = false;
    StyleType _styleType = StyleType::DEFAULT;
    std::string _videoURL;
    int _videoSource = 0;
    // A source was given, even one whose file could not be found.
    bool _sourceGiven = false;
    ccVideoPlayerCallback _eventCallback;
    engine::ui::UIVideoViewWrapperLinux* _videoView = nullptr;
};

} // namespace engine::experimental::ui

// VideoLayer: plays one movie over the whole visible area and blocks the touches of everything
// below it while visible. A tap may stop a skippable movie. Main thread only.
#pragma once

#include "engine/scene/CCLayer.h"
#include "engine/ui/UIVideoPlayer.h"

#include <functional>
#include <string>

class VideoLayer : public engine::Layer {
public:
    using EventCallback = engine::experimental::ui::VideoPlayer::ccVideoPlayerCallback;

    static VideoLayer* create();

    [[nodiscard]] bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void setVisible(bool visible) override;

    void play(const std::string& path, const EventCallback& callback, bool skippable);
    void resume() override;
    bool isPlaying() const;
    void seekTo(float seconds);

    engine::experimental::ui::VideoPlayer* getMoviePlayer() const { return _moviePlayer; }

    VideoLayer(const VideoLayer&) = delete;
    VideoLayer& operator=(const VideoLayer&) = delete;

protected:
    VideoLayer() = default;
    ~VideoLayer() override;

    // The engine's movie player; tests put a double in its place.
    virtual engine::experimental::ui::VideoPlayer* createMoviePlayer();

    engine::experimental::ui::VideoPlayer* _moviePlayer = nullptr;
    EventCallback _callback;
};

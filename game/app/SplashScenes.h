// The introductions: the splash movie of every launch (chosen by the screen's shape, skippable once
// it was seen to the end), the maker's logo, and the opening movie. Each ends in a switch through
// GameManager. A movie that cannot be played reports completion on a later frame, so none hangs.
#pragma once

#include "game/ui/BaseScene.h"

#include <string>

namespace engine {
class Touch;
class Event;
namespace experimental::ui {
class VideoPlayer;
}
} // namespace engine

class SplashMovieScene : public BaseScene {
public:
    static constexpr const char* kShownKey = "ArcadeSplashMovieDisp";

    static engine::Scene* createScene();
    static SplashMovieScene* create();
    bool init() override;
    void show();
    // The movie for a visible width and height.
    static std::string selectMovieFile(float width, float height);
    static std::string selectMovieFile();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    static bool wasMovieShown();
    static void setMovieShown();

    engine::experimental::ui::VideoPlayer* getPlayer() const { return _player; }

private:
    SplashMovieScene() = default;
    void finished();

    engine::experimental::ui::VideoPlayer* _player = nullptr;
    bool _done = false;
};

class SplashScene : public BaseScene {
public:
    static constexpr const char* kLogoImage = "logo_tev_lin.png";

    static engine::Scene* createScene();
    static SplashScene* create();
    bool init() override;
    void showNext();
    void showSplash(int tag, const std::string& image, bool fadeIn);
    void finish();
    void runAfterDelay(const std::function<void()>& callback, float seconds);

    int getStep() const { return _step; }
    bool isSkippable() const { return _skippable; }

private:
    SplashScene() = default;
    int _step = 0;
    bool _skippable = false;
};

class VideoLayer;

class TitleMovieScene : public BaseScene {
public:
    static constexpr const char* kMovie = "opening.mp4";

    static engine::Scene* createScene();
    static TitleMovieScene* create();
    bool init() override;
    void onExit() override;
    void showOpeningMovie();

    VideoLayer* getVideoLayer() const { return _videoLayer; }
    engine::experimental::ui::VideoPlayer* getPlayer() const;

private:
    TitleMovieScene() = default;
    VideoLayer* _videoLayer = nullptr;
    bool _done = false;
    engine::EventListener* _foregroundListener = nullptr;
};

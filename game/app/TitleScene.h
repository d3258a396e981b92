// The title: the title picture, the version label and a tap-to-start prompt. A tap inside the
// middle of the screen (not the 100-point strip at the bottom nor the 80-point strip at the top)
// starts the game through the loading scene.
#pragma once

#include "game/app/BaseScene.h"

namespace anim {
class Player;
}
namespace engine {
class Label;
}

class TitleWnd : public engine::Layer {
public:
    enum State { STATE_NOT_READY = 0, STATE_READY = 1, STATE_STARTING = 2 };

    static TitleWnd* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void opened();
    bool onTouchBegan(const engine::Vec2& location);
    void onTouchEnded(const engine::Vec2& location);
    void enableTapStart();
    void startGame();
    void loadData();

    int getState() const { return _state; }
    // The title project's player; null when the project is not among the resources.
    anim::Player* getPlayer() const { return _player; }
    // The start zone in visible-area coordinates.
    static engine::Rect startZone();

private:
    TitleWnd() = default;
    int _state = STATE_NOT_READY;
    engine::Label* _tapStart = nullptr;
    anim::Player* _player = nullptr;
    engine::EventListener* _foregroundListener = nullptr;
};

class TitleScene : public BaseScene {
public:
    static engine::Scene* createScene();
    static TitleScene* create();
    bool init() override;
    void addVersionLabel();
    void goToMap();
    TitleWnd* getWindow() const { return _window; }

private:
    TitleScene() = default;
    TitleWnd* _window = nullptr;
};

// The title: the title picture, the version label and a tap-to-start prompt. A tap inside the
// middle of the screen (not the 100-point strip at the bottom nor the 80-point strip at the top)
// starts the game through the loading scene, after the save-data choice when a cloud backup
// differs from the device save. A pending account link or unlink is finished on entering.
#pragma once

#include "game/ui/BasePurchaseWnd.h"
#include "game/ui/BaseScene.h"

namespace anim {
class Player;
}
namespace engine {
class Label;
}

class TitleWnd : public BasePurchaseWnd {
public:
    enum State { STATE_NOT_READY = 0, STATE_READY = 1, STATE_STARTING = 2 };

    static TitleWnd* create();
    bool init() override;
    void onEnter() override;
    void opened() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // The same at a location in the scene.
    bool touchBeganAt(const engine::Vec2& location);
    bool claimsTouchAt(const engine::Vec2& location) const override;
    void touchEndedAt(const engine::Vec2& location);
    void onAndroidBackKeyReleased() override { confirmAndApplicationEnd(); }
    void enableTapStart();
    void startGame();
    void loadData();
    // The help dialog, while the window is active.
    void openHelp();

    int getState() const { return _state; }
    // The title project's player; null when the project is not among the resources.
    anim::Player* getPlayer() const { return player; }
    // The start zone in visible-area coordinates.
    static engine::Rect startZone();

private:
    TitleWnd() = default;
    void finishPendingLink();
    void openSaveChoice();

    int _state = STATE_NOT_READY;
    engine::Label* _tapStart = nullptr;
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

// GachaScene: the layer of the gacha screen, in a scene with a physics world (the window's jar of
// characters needs it). It shows the gacha window and, when it closes, leaves: result 10 builds
// the gacha scene again, any other result returns to the map. Main thread only.
#pragma once

#include "game/ui/BaseScene.h"

#include <functional>

class BaseWnd;

class GachaScene : public BaseScene {
public:
    static constexpr int kRebuildResult = 10;

    static engine::Scene* createScene();
    static GachaScene* create();
    bool init() override;

    // Makes the gacha window (null when it cannot be made); the stand-in window by default.
    using WndMaker = std::function<BaseWnd*()>;
    static void setWndMaker(const WndMaker& maker);

protected:
    GachaScene() = default;
    ~GachaScene() override = default;

private:
    void onWndClosed(int result);
};

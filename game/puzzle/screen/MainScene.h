// MainScene: the layer of the puzzle scene. It resets the play's counters and turn log and opens one play
// window; when the window closes it hands the close and return codes to the app shell, which
// switches to the next scene.
#pragma once

#include "game/ui/BaseScene.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
}
class MainWnd;

class MainScene : public BaseScene {
public:
    // The scene code of the puzzle scene in the texture-cache scene's switch.
    static constexpr int kSceneCode = 8;

    // Scene codes of the switch that follows a closed play.
    static constexpr int kSceneTitle = 4;
    static constexpr int kSceneMap = 7;
    struct NextScene {
        int sceneCode = kSceneTitle;
        int createCode = 0;
    };
    // The scene (and its create code) that follows a play window closed with closeCode.
    static NextScene nextSceneFor(int closeCode, int returnCode);

    // Appends the animation projects a play of the current stage needs: the play screen's fixed
    // projects, the deck's skill animations and the art of every gimmick the stage can show
    // (with its event or dinner form). Always true.
    static bool getPreloadFiles(std::vector<std::string>& files);

    static engine::Scene* createScene();
    static MainScene* create();

    [[nodiscard]] bool init() override;
    // The window opens when the scene first shows.
    void onEnter() override;
    MainWnd* getWindow() const { return _window; }

private:
    MainScene() = default;
    // Cleared when the window leaves.
    MainWnd* _window = nullptr;
    bool _opened = false;
};

// StandInScene: what opens for a scene whose screen is not built yet (the map, the puzzle, the
// gacha, the character list): the placeholder picture with the scene's name, and a record of
// which scene opened last with which create code.
#pragma once

#include "game/ui/BaseScene.h"

#include <string>

class StandInScene : public BaseScene {
public:
    static engine::Scene* createScene(const std::string& name, int createCode);

    static const std::string& lastName();
    static int lastCreateCode();
    static int openCount();
    static void resetRecord();

    void onEnter() override;

private:
    StandInScene() = default;
    std::string _name;
};

// QuroListScene: the scene of the character collection, holding one list window. When the window
// closes it leaves for the map, or for the gacha on 255. Main thread only.
#pragma once

#include "game/ui/BaseScene.h"

#include <string>
#include <vector>

namespace collection {

// The scene codes the list leaves for.
constexpr int kSceneMap = 7;
constexpr int kSceneGacha = 9;
// The list's result that hands over to the gacha.
constexpr int kResultToGacha = 255;

// Where a closed list goes: the gacha on 255, otherwise the map (a result the list never gives
// would leave an empty scene with nothing to tap).
int sceneAfterList(int result);

} // namespace collection

class QuroListScene : public BaseScene {
public:
    static engine::Scene* createScene(int createCode);
    static QuroListScene* create(int createCode);
    [[nodiscard]] bool initWithCode(int createCode) override;
    static bool getPreloadFiles(std::vector<std::string>& files);

protected:
    QuroListScene() = default;
    ~QuroListScene() override = default;
};

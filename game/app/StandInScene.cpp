#include "game/app/StandInScene.h"

#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/app/PlaceholderScene.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/ui/BaseWnd.h"

namespace {

struct Record {
    std::string name;
    int createCode = -1;
    int count = 0;
};

Record& record()
{
    static Record r;
    return r;
}

// The map's place until the map is built: a tap opens the stage dialog of the player's current
// stage, its close with 251 starts the puzzle, and a return from a stage shows the result dialog
// with the code the map was made with.
class MapStandInHost : public BaseWnd {
public:
    static MapStandInHost* create(int createCode)
    {
        auto* host = new (std::nothrow) MapStandInHost();
        if (host != nullptr && host->initWithCode(static_cast<ECreateCode>(createCode))) {
            host->autorelease();
            return host;
        }
        delete host;
        return nullptr;
    }

    void onEnter() override
    {
        BaseWnd::onEnter();
        // Windows stand at the centre of the screen; the dialogs open on this one.
        const engine::Size size = engine::Director::getInstance()->getWinSize();
        setPosition(size.width / 2, size.height / 2);
        // Only a return from a stage (codes 101 to 113) has a result to show.
        const int code = static_cast<int>(createCode);
        if (_resultShown || code < 101 || code > 113) {
            setActive(true);
            return;
        }
        _resultShown = true;
        if (ResultDialog* dialog = ResultDialog::create(createCode))
            openDialog(
                dialog,
                [](EResultCode result) {
                    engine::log("MapScene stand-in: result dialog closed with %d", static_cast<int>(result));
                },
                1, nullptr);
        else
            setActive(true);
    }

    void onTouchEnded(engine::Touch*, engine::Event*) override
    {
        if (!isActive() || getOpenDialogCount() > 0)
            return;
        const int32_t stageId = GameManager::getInstance()->getCurrentStageId();
        StageInfoDialog* dialog = StageInfoDialog::create(stageId);
        if (dialog == nullptr)
            return;
        openDialog(
            dialog,
            [](EResultCode result) {
                engine::log("MapScene stand-in: stage dialog closed with %d", static_cast<int>(result));
                if (static_cast<int>(result) == 251)
                    GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_PUZZLE, 0);
            },
            1, nullptr);
    }

private:
    MapStandInHost() = default;
    bool _resultShown = false;
};

} // namespace

engine::Scene* StandInScene::createScene(const std::string& name, int createCode)
{
    auto* layer = new (std::nothrow) StandInScene();
    if (!layer)
        return nullptr;
    if (!layer->initWithCode(createCode)) {
        delete layer;
        return nullptr;
    }
    layer->_name = name;
    layer->autorelease();
    if (name == "MapScene")
        if (MapStandInHost* host = MapStandInHost::create(createCode))
            layer->addChild(host);
    // The placeholder picture stands for the screen until it is built.
    engine::Scene* scene = PlaceholderScene::create();
    if (!scene)
        return wrap(name.c_str(), layer);
    scene->addChild(layer);
    return scene;
}

void StandInScene::onEnter()
{
    BaseScene::onEnter();
    Record& r = record();
    r.name = _name;
    r.createCode = getCreateCode();
    ++r.count;
    engine::log("StandInScene: %s opened with create code %d", _name.c_str(), getCreateCode());
}

const std::string& StandInScene::lastName()
{
    return record().name;
}
int StandInScene::lastCreateCode()
{
    return record().createCode;
}
int StandInScene::openCount()
{
    return record().count;
}
void StandInScene::resetRecord()
{
    record() = Record();
}

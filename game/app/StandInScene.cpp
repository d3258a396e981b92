#include "game/app/StandInScene.h"

#include "engine/core/CCLog.h"
#include "game/app/PlaceholderScene.h"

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

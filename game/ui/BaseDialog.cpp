#include "game/ui/BaseDialog.h"

#include "anim/HostServices.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"

bool BaseDialog::init()
{
    return initWithCode(CREATE_DEFAULT);
}

bool BaseDialog::initWithCode(ECreateCode code)
{
    (void)BaseWnd::initWithCode(code);
    projectFile = getProjectFile();
    dataKey = getDataKey();
    animePackName = getAnimePackName();
    animationName = getAnimationName();
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    if (!projectFile.empty() && !registry->isDataKeyExists(anim::ResourceManager::getDataKeyOfPath(projectFile)))
        registry->addData(projectFile);
    if (dataKey.empty())
        return true;

    std::vector<ButtonSpec> buttonSpecs;
    getButtonSpecs(buttonSpecs);
    initPlayerWithLayout(dataKey, animePackName, animationName);
    for (const ButtonSpec& spec : buttonSpecs) {
        anim::Player* target = spec.parentPart != nullptr ? player->getPartPlayer(spec.parentPart) : player;
        makeButtonWithResultCode(target, spec.buttonPart, spec.result);
    }
    return true;
}

void BaseDialog::open(const CloseCallback& callback)
{
    BaseWnd::open(callback);
    playOpenCloseSe(true);
}

void BaseDialog::playOpenAnime()
{
    BaseWnd::playOpenAnime();
    playOpenCloseSe(true);
}

void BaseDialog::playAnime(const char* startLabel, const char* endLabel)
{
    BaseWnd::playAnime(startLabel, endLabel);
    playOpenCloseSe(true);
}

anim::CustomSprite* BaseDialog::makeButtonWithResultCode(anim::Player* target, const char* part, EResultCode result)
{
    if (target == nullptr)
        return nullptr;
    return makeButton(target, part, [this, result](anim::CustomSprite*) { closeIfActive(result); });
}

void BaseDialog::playOpenCloseSe(bool isOpen)
{
    if (anim::HostServices* sound = anim::hostServices())
        sound->playSe(isOpen ? 2 : 3);
}

void NoTutorialBaseDialog::opened()
{
    setActive(true);
}

#include "game/app/PlayScreenBridge.h"

#include "game/api/EventInfo.h"
#include "game/api/GameInfo.h"
#include "game/app/AudioManager.h"
#include "game/app/GameManager.h"
#include "game/puzzle/screen/MainScene.h"

PlayScreenBridge::PlayScreenBridge(GameManager& manager)
    : _manager(manager)
{
    PlayScreenServices::setInstance(this);
}

PlayScreenBridge::~PlayScreenBridge()
{
    if (PlayScreenServices::getInstance() == this)
        PlayScreenServices::setInstance(nullptr);
}

void PlayScreenBridge::reqStageResultForMode(int resultType, const AnswerCallback& callback)
{
    _manager.reqStageResult(callback, resultType);
}

void PlayScreenBridge::reqBuyCommodityForMode(int commodityId, bool discount, const AnswerCallback& callback)
{
    _manager.reqBuyCommodity(callback, commodityId, discount);
}

void PlayScreenBridge::reqUseSkillForMode(int quroId)
{
    _manager.reqUseSkill(quroId);
}

int PlayScreenBridge::updateStageClearRecord()
{
    return _manager.updateStageClearRecord();
}

bool PlayScreenBridge::isContinueCampaignActive() const
{
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr && events->isContinueCampaignActive();
}

bool PlayScreenBridge::isSaleActive(int saleTarget) const
{
    const GameInfo* info = GameInfo::getInstance();
    return info != nullptr && info->getActiveSaleEvent(saleTarget) != nullptr;
}

void PlayScreenBridge::playSe(int id)
{
    if (AudioManager* audio = AudioManager::getInstance())
        (void)audio->playSe(id);
}

void PlayScreenBridge::playSeOnChannel(int id, bool interrupt)
{
    // The sound's id is its channel.
    if (AudioManager* audio = AudioManager::getInstance())
        (void)audio->playSeOnChannel(id, id, interrupt, false);
}

void PlayScreenBridge::playVoice(int id)
{
    if (AudioManager* audio = AudioManager::getInstance())
        audio->playVoice(id);
}

void PlayScreenBridge::onPlayClosed(int closeCode, int returnCode)
{
    const MainScene::NextScene next = MainScene::nextSceneFor(closeCode, returnCode);
    _manager.replaceSceneAfterClearCache(next.sceneCode, next.createCode);
}

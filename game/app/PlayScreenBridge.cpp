/*
 * Connects the puzzle screens to the rest of the game by implementing the service interfaces they
 * call. While it exists it is the registered instance of both PlayScreenServices and
 * PuzzleServices; most calls are handed on to GameManager or to singletons for sound, settings,
 * textures and event data. Where a singleton is checked and found missing, the call does nothing
 * or returns a neutral value such as null, 0 or false. The bridge keeps no play state of its own:
 * it holds only a reference to the manager, which must outlive it.
 */
#include "game/app/PlayScreenBridge.h"

#include "game/puzzle/gimmicks/QuroGimmick.h"

#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/GameInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/app/AudioManager.h"
#include "game/app/CommonPlatform.h"
#include "game/app/ConfigData.h"
#include "game/app/GameManager.h"
#include "game/app/ResourcesManager.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "game/ui/UiFrameRoles.h"

#include <algorithm>
#include <cstdint>
#include <optional>

// Registers itself in both service slots, so the puzzle code can reach it as soon as the
// constructor has finished.
PlayScreenBridge::PlayScreenBridge(GameManager& manager)
    : _manager(manager)
{
    PlayScreenServices::setInstance(this);
    PuzzleServices::setInstance(this);
    // The board makes its gimmicks through the gimmick classes.
    QuroGimmick::installBoardFactory();
}

// Each slot is cleared only if it still points here. If a newer bridge has been registered in the
// meantime, destroying this one must not take the services away from it.
PlayScreenBridge::~PlayScreenBridge()
{
    if (PlayScreenServices::getInstance() == this)
        PlayScreenServices::setInstance(nullptr);
    if (PuzzleServices::getInstance() == this)
        PuzzleServices::setInstance(nullptr);
}

bool PlayScreenBridge::isMissionTarget(GimmickId gimmickId, int quroId) const
{
    // The header of the play answers while it exists.
    return PuzzleHeaderUI::sInstance != nullptr && PuzzleHeaderUI::sInstance->isMissionOpenFor(gimmickId, quroId);
}

// Notices go on the play's header; the result is null while no header exists.
engine::Node* PlayScreenBridge::getNoticeLayer()
{
    return PuzzleHeaderUI::sInstance;
}

void PlayScreenBridge::setTurnDirection(int direction)
{
    _manager.turnDirection = direction;
}

int PlayScreenBridge::getTurnDirection() const
{
    return _manager.turnDirection;
}

namespace {

// The continue counter and the stars of the player's record of the current stage in the play
// mode's tables; no counter without a record or on a trial stage.
struct StageCounter {
    // Points into the record itself, so that a write reaches the player's data. It is meant for
    // immediate use: nothing keeps the record in place for longer.
    int32_t* counter = nullptr;
    // For a dinner stage this holds the record's isClear value, so callers may rely only on zero
    // or non-zero.
    int32_t stars = 0;
};

// The play mode decides which table is searched for the current stage id: event stages, dinner
// stages or, in every other mode, the player's own stages. If the table or the record is missing,
// the result has a null counter.
StageCounter currentStageCounter()
{
    GameData* game = GameData::getInstance();
    if (game == nullptr || game->isTrialStage())
        return {};
    const int32_t stageId = game->getStageId();
    switch (game->getPlayMode()) {
    case GameData::kEventMode:
        if (EventStageInfo* events = EventStageInfo::getInstance())
            if (PlayerEventStage* record = events->findPlayerStage(stageId))
                return { &record->continueCount, record->star };
        return {};
    case GameData::kDinnerMode:
        if (DinnerInfo* dinner = DinnerInfo::getInstance())
            if (DinnerStageRecord* record = dinner->findStageRecord(stageId))
                return { &record->continueCount, record->isClear };
        return {};
    default:
        if (PlayerData* player = PlayerInfo::getPlayerData())
            if (const PlayerStageData* record = player->findStage(stageId))
                // The holder hands its records out read-only; the counter is the record's own.
                return { &const_cast<PlayerStageData*>(record)->continueCount, record->star };
        return {};
    }
}

} // namespace

// The number returned is the record's continue counter, and 0 also stands for a stage without a
// record or a trial stage.
int PlayScreenBridge::getStageRecordCount() const
{
    const StageCounter record = currentStageCounter();
    return record.counter != nullptr ? *record.counter : 0;
}

// Counts continues only while the stage has no stars. A counter of 2 becomes 3 with 0 stars, but
// goes back to 0 once the record has a star. Without a record nothing is written.
void PlayScreenBridge::addStageContinueCount()
{
    const StageCounter record = currentStageCounter();
    if (record.counter != nullptr)
        *record.counter = record.stars != 0 ? 0 : *record.counter + 1;
}

float PlayScreenBridge::getBgmVolume() const
{
    return ConfigData::getInstance()->getVolumeBgm();
}

float PlayScreenBridge::getSeVolume() const
{
    return ConfigData::getInstance()->getVolumeSe();
}

// The clamped value goes to the audio manager, is applied to the music, and is stored in the
// settings. The settings are updated even without an audio manager; writing them to disk is left
// to saveSoundSettings().
void PlayScreenBridge::setBgmVolume(float volume)
{
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioManager* audio = AudioManager::getInstance()) {
        audio->setBgmVolume(volume);
        audio->applyBgmVolume();
    }
    ConfigData::getInstance()->setVolumeBgm(volume);
}

// Works like setBgmVolume(), but also has to reach the effects already playing, hence the separate
// apply call.
void PlayScreenBridge::setSeVolume(float volume)
{
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioManager* audio = AudioManager::getInstance()) {
        audio->setSeVolume(volume);
        audio->applySeVolumeToPlaying();
    }
    ConfigData::getInstance()->setVolumeSe(volume);
}

bool PlayScreenBridge::saveSoundSettings()
{
    return ConfigData::getInstance()->save();
}

bool PlayScreenBridge::isOtherAudioPlaying() const
{
    return CommonPlatform::isOtherAudioPlaying();
}

engine::Texture2D* PlayScreenBridge::getQuroTexture(int quroId, bool big)
{
    ResourcesManager* resources = ResourcesManager::getInstance();
    return resources != nullptr ? resources->getQuroTexture(quroId, big) : nullptr;
}

engine::Texture2D* PlayScreenBridge::loadCraftItemTexture()
{
    ResourcesManager* resources = ResourcesManager::getInstance();
    return resources != nullptr ? resources->loadCraftItemTexture() : nullptr;
}

// Should be paired with releasePuzzleBackground() under the same name.
void PlayScreenBridge::loadPuzzleBackground(const std::string& name)
{
    if (ResourcesManager* resources = ResourcesManager::getInstance())
        resources->loadPuzzleBackground(name);
}

void PlayScreenBridge::releasePuzzleBackground(const std::string& name)
{
    if (ResourcesManager* resources = ResourcesManager::getInstance())
        resources->releasePuzzleBackground(name);
}

engine::Texture2D* PlayScreenBridge::getBossTexture(int bossId)
{
    ResourcesManager* resources = ResourcesManager::getInstance();
    return resources != nullptr ? resources->getBossTexture(bossId) : nullptr;
}

// The manager takes the callback first and the result type second, the reverse of this interface.
void PlayScreenBridge::reqStageResultForMode(int resultType, const AnswerCallback& callback)
{
    _manager.reqStageResult(callback, resultType);
}

void PlayScreenBridge::reqBuyCommodityForMode(int commodityId, bool discount, const AnswerCallback& callback)
{
    _manager.reqBuyCommodity(callback, commodityId, discount);
}

void PlayScreenBridge::reqUseCommodityForMode(int commodityId, bool free, const AnswerCallback& callback)
{
    _manager.reqUseCommodity(callback, commodityId, free);
}

void PlayScreenBridge::reqGetDropGardeningMaterialForMode(const AnswerCallback& callback)
{
    _manager.reqGetDropGardeningMaterial(callback);
}

bool PlayScreenBridge::isSpecialStageTutorial() const
{
    return uirole::tutorials().isSpecialStageTutorial();
}

bool PlayScreenBridge::isTutorialPlaying() const
{
    return uirole::tutorials().isPlaying();
}

void PlayScreenBridge::reqUseSkillForMode(int quroId)
{
    _manager.reqUseSkill(quroId);
}

int PlayScreenBridge::updateStageClearRecord()
{
    return _manager.updateStageClearRecord();
}

// Without event data no campaign counts as active.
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

// Because id and channel are equal, two different sounds ask for different channels, and
// `interrupt` concerns a repeat of the same sound.
void PlayScreenBridge::playSeOnChannel(int id, bool interrupt)
{
    // The sound's id is its channel.
    if (AudioManager* audio = AudioManager::getInstance())
        (void)audio->playSeOnChannel(id, id, interrupt, false);
}

void PlayScreenBridge::playJingle(int id)
{
    if (AudioManager* audio = AudioManager::getInstance())
        (void)audio->playJingle(id);
}

void PlayScreenBridge::playBgm(int id)
{
    if (AudioManager* audio = AudioManager::getInstance())
        audio->changeBgm(static_cast<AudioManager::BGM>(id), true);
}

// Returns before anything is heard: the music changes only in the preload callback, whatever its
// bool says. `first` is started without looping and `next` is queued with it.
void PlayScreenBridge::playBgmThen(int first, int next)
{
    AudioManager* audio = AudioManager::getInstance();
    if (audio == nullptr)
        return;
    // The looping part is loaded before the opening starts, so no gap falls between them.
    audio->preloadWithCallback(next, [first, next](bool) {
        // Fetched again because the callback may run later, when the audio manager could be gone;
        // the change is then dropped.
        if (AudioManager* now = AudioManager::getInstance()) {
            now->changeBgm(static_cast<AudioManager::BGM>(first), false);
            now->setNextBgm(static_cast<AudioManager::BGM>(next), true);
        }
    });
}

void PlayScreenBridge::stopAllSound()
{
    if (AudioManager* audio = AudioManager::getInstance())
        audio->stopAll();
}

void PlayScreenBridge::stopBgm()
{
    if (AudioManager* audio = AudioManager::getInstance())
        audio->stopBgm();
}

bool PlayScreenBridge::isDinnerOpen() const
{
    return _manager.isDinnerMapOpen();
}

void PlayScreenBridge::playVoice(int id)
{
    if (AudioManager* audio = AudioManager::getInstance())
        audio->playVoice(id);
}

// Reports the player's total only when this play has raised the stage to at least three stars.
// Going from 2 to 3 reports; 1 to 2 does not, and neither does a stage that already had 3. The
// record must therefore be updated before this call, while getBestStar() must still hold the value
// from the start of the play.
void PlayScreenBridge::reportStarScore()
{
    const GameData* game = GameData::getInstance();
    const PlayerData* player = _manager.getPlayerData();
    if (game == nullptr || player == nullptr)
        return;
    // An empty optional means there is no record for the stage, which differs from a record with 0
    // stars; nothing is reported.
    const std::optional<int32_t> now = _manager.findPlayerStageStar(game->getStageId());
    if (!now)
        return;
    // The stars the stage had when the play began against its record now.
    if (!(game->getBestStar() < *now && *now > 2))
        return;
    const ClientState* state = ClientState::getInstance();
    const EventStageInfo* events = state != nullptr ? state->getEventStageInfo() : nullptr;
    // The first count is widened before the additions, so the whole sum is done in 64 bits.
    // Missing event data adds 0: counts of 40 and 5 without events give 45.
    const std::int64_t total = static_cast<std::int64_t>(player->countStagesWithFlags(3))
        + player->countStagesWithFlags(4) + (events != nullptr ? events->countStagesWithAllFlags() : 0);
    CommonPlatform::reportScore("01", total);
}

// MainScene's table turns the two codes into a target and create code; the manager then makes the
// change, so the bridge decides nothing about the route.
void PlayScreenBridge::onPlayClosed(int closeCode, int returnCode)
{
    const MainScene::NextScene next = MainScene::nextSceneFor(closeCode, returnCode);
    _manager.replaceSceneAfterClearCache(next.sceneCode, next.createCode);
}

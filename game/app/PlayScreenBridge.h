// The app shell's side of the play window and its board: the play mode's requests, the clear
// record, sounds, the scene that follows a closed play, the turn direction and the character
// pictures, all through GameManager.
#pragma once

#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/screen/PlayScreenServices.h"

class GameManager;

class PlayScreenBridge final : public PlayScreenServices, public PuzzleServices {
public:
    explicit PlayScreenBridge(GameManager& manager);
    ~PlayScreenBridge() override;
    PlayScreenBridge(const PlayScreenBridge&) = delete;
    PlayScreenBridge& operator=(const PlayScreenBridge&) = delete;

    void reqStageResultForMode(int resultType, const AnswerCallback& callback) override;
    void reqBuyCommodityForMode(int commodityId, bool discount, const AnswerCallback& callback) override;
    void reqUseSkillForMode(int quroId) override;
    void reqUseCommodityForMode(int commodityId, bool free, const AnswerCallback& callback) override;
    void reqGetDropGardeningMaterialForMode(const AnswerCallback& callback) override;
    bool isSpecialStageTutorial() const override;
    // The board asks it of every tap: a tap under a tutorial step spends no move.
    bool isTutorialPlaying() const override;
    int updateStageClearRecord() override;
    bool isContinueCampaignActive() const override;
    bool isSaleActive(int saleTarget) const override;
    void playSe(int id) override;
    void playSeOnChannel(int id, bool interrupt) override;
    void playVoice(int id) override;
    void playJingle(int id) override;
    void playBgm(int id) override;
    void playBgmThen(int first, int next) override;
    void stopAllSound() override;
    void stopBgm() override;
    bool isDinnerOpen() const override;
    void reportStarScore() override;
    void onPlayClosed(int closeCode, int returnCode) override;
    void setTurnDirection(int direction) override;
    int getStageRecordCount() const override;
    void addStageContinueCount() override;
    float getBgmVolume() const override;
    float getSeVolume() const override;
    void setBgmVolume(float volume) override;
    void setSeVolume(float volume) override;
    bool saveSoundSettings() override;
    bool isOtherAudioPlaying() const override;
    engine::Texture2D* loadCraftItemTexture() override;
    void loadPuzzleBackground(const std::string& name) override;
    void releasePuzzleBackground(const std::string& name) override;

    // What the board asks of the app shell.
    int getTurnDirection() const override;
    engine::Texture2D* getQuroTexture(int quroId, bool big) override;
    engine::Texture2D* getBossTexture(int bossId) override;
    bool isMissionTarget(GimmickId gimmickId, int quroId) const override;
    engine::Node* getNoticeLayer() override;

private:
    GameManager& _manager;
};

// The app shell's side of the play window: the play mode's requests, the clear record, sounds
// and the scene that follows a closed play, all through GameManager.
#pragma once

#include "game/puzzle/screen/PlayScreenServices.h"

class GameManager;

class PlayScreenBridge final : public PlayScreenServices {
public:
    explicit PlayScreenBridge(GameManager& manager);
    ~PlayScreenBridge() override;
    PlayScreenBridge(const PlayScreenBridge&) = delete;
    PlayScreenBridge& operator=(const PlayScreenBridge&) = delete;

    void reqStageResultForMode(int resultType, const AnswerCallback& callback) override;
    void reqBuyCommodityForMode(int commodityId, bool discount, const AnswerCallback& callback) override;
    void reqUseSkillForMode(int quroId) override;
    int updateStageClearRecord() override;
    bool isContinueCampaignActive() const override;
    bool isSaleActive(int saleTarget) const override;
    void playSe(int id) override;
    void playSeOnChannel(int id, bool interrupt) override;
    void playVoice(int id) override;
    void reportStarScore() override;
    void onPlayClosed(int closeCode, int returnCode) override;

private:
    GameManager& _manager;
};

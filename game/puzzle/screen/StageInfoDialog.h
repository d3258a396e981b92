// StageInfoDialog: the dialog opened before a stage is played. It shows the stage, offers the
// play button and sends the stage-play request of the dialog's kind; it closes with 251 when
// the play may start (the opener then starts the puzzle), with 1 from its close button, with 10
// after a shop message.
//
//   play tap -> checks (money, event end, tickets, clovers, maintenance) -> [retry: the left
//   play's result, once per play] -> startStagePlay -> sale check -> request (inactive)
//     -> answer: maintenance question / event ended / shop message (10) / success
//     -> success: pending currency booked, mission change, close with 251 after 28 or 54 frames
//
// Main thread only.
#pragma once

#include "game/puzzle/screen/UiStageBaseDialog.h"
#include "game/ui/SaleEventChecker.h"

#include <cstdint>
#include <vector>

class HttpData;

// The pre-game items chosen on the dialog.
class PreGameItemSelection {
public:
    // Commodity ids of the selected items, and of the selected free items.
    const std::vector<int32_t>& getUseItemList() const { return useItems; }
    const std::vector<int32_t>& getFreeItemList() const { return freeItems; }

    std::vector<int32_t> useItems;
    std::vector<int32_t> freeItems;
    bool secondUnitReady = true;
};

class StageInfoDialog : public UiStageBaseDialog, public EventNewlyInitiatedChecker {
public:
    static StageInfoDialog* create(int32_t stageId);

    [[nodiscard]] virtual bool initWithStageId(int32_t id);
    virtual int getSaleTarget() const override { return 5; }
    virtual void releaseGimmickData();

    std::string getProjectFile() const override;
    std::string getDataKey() const override;
    std::string getAnimePackName() const override;
    std::string getAnimationName() const override;

    anim::Player* getContentPlayer() override;
    bool isTrial() const override { return false; }
    bool isFest() const override { return false; }
    bool isDojo() const override { return false; }
    bool isCraft() const override { return false; }
    bool isDinner() const override;
    bool isSugoroku() const override { return false; }
    bool isRetry() const override { return false; }
    const EventData* getClearCampaignEvent() const override { return nullptr; }

    void cleanup() override;
    void opened() override;
    // The play button for the play tutorial, the item faces for the item tutorials.
    anim::CustomSprite* getTutorialFocusPart(int tutorialId, int& focusKind) override;
    void closed() override;

    void onTapPlayButton(int32_t id);
    void startStagePlay(int32_t id);
    void reqStagePlay(int32_t id);
    // Both pending amounts back to 0, posting the cancel events.
    void clearPendingCurrency();
    // The mission change before play; true when it changed a cell.
    virtual bool playSubGoalAppear();
    // false in event, fest and dinner modes.
    bool isRainbowStage() const;

    PreGameItemSelection& getItemSelection() { return itemSelection; }
    bool isItemSale() const { return itemSale; }
    bool isHardMode() const { return hardMode; }

protected:
    StageInfoDialog() = default;
    ~StageInfoDialog() override = default;

    // The look of the dialog for the stage (the resource names follow it).
    virtual bool isBossLook() const;
    void sendPlayRequest(int32_t id, bool forcePlay);
    void onStagePlayAnswer(HttpData* data, int32_t id, bool maintenanceRead);
    void onPlaySuccess();
    void onRetryResultAnswer(HttpData* data, int32_t id);
    void openFeatureDialog(const char* name);

    anim::Player* contentPlayer = nullptr;
    PreGameItemSelection itemSelection;
    std::vector<std::string> gimmickDataList;
    bool itemSale = false;
    bool hardMode = false;
    bool bossStage = false;
    float secondAccumulator = 0.0f;
};

// The dialog reopened from the pause menu for a retry: before its play it sends the result of
// the play it leaves (once per play).
class RetryStageInfoDialog : public StageInfoDialog {
public:
    static RetryStageInfoDialog* create(int32_t stageId);
    bool isRetry() const override { return true; }
    void releaseGimmickData() override;

protected:
    RetryStageInfoDialog() = default;
    ~RetryStageInfoDialog() override = default;
};

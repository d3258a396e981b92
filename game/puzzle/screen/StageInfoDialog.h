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

#include "game/puzzle/screen/PreGameItemSelection.h"
#include "game/puzzle/screen/StagePlayFlow.h"
#include "game/puzzle/screen/UiStageBaseDialog.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/SaleEventChecker.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class AnimFontData;
class GaugeSprite;
class HttpData;
class NumberSpriteCell;
class ItemFreeEndDialog;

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
    const EventData* getClearCampaignEvent() const override;

    void cleanup() override;
    void opened() override;
    // The play button for the play tutorial, the item faces for the item tutorials.
    anim::CustomSprite* getTutorialFocusPart(int tutorialId, int& focusKind) override;
    // An item step shows the tutorial's item on its badge.
    void setUpButtonTutorial(int tutorialId) override;
    // The step goes on; after an item step the next one plays here, as no window opens for it.
    void finishTutorialStep(int tutorialId) override;
    void closed() override;

    void onTapPlayButton(int32_t id);
    void startStagePlay(int32_t id);
    void reqStagePlay(int32_t id);
    // The rainbow-flag stage: the challenge state first, then the plain request, or the dialog
    // telling how the challenge moved on and a close with 601.
    void reqRainbowFlagStagePlay(int32_t id);
    stageflow::PlayKind playKind() const;
    // Both pending amounts back to 0, posting the cancel events.
    void clearPendingCurrency();
    // The mission change before play; true when it changed a cell.
    virtual bool playSubGoalAppear();
    // false in event, fest and dinner modes.
    bool isRainbowStage() const;
    // The current stage of the play mode (the stage a retry form reopens).
    static int32_t currentStageOfMode();

    // --- Pre-game items ---------------------------------------------------------------------------
    // Builds the four item buttons for the stage row (null: none allowed).
    void initItemButton(const StageMast* row, bool afterCampaignTutorial);
    void onTapItemButton(size_t index);
    // Whether the board leaves cells for the pieces of the item at index beside those of the items
    // already chosen (always for an item that brings none, or one already chosen).
    bool hasRoomToChoose(size_t index) const;
    // Tells the player, and answers true, when the item at index cannot be chosen for want of cells.
    bool refuseWithoutRoom(size_t index);
    void onTapItemSecondButton(size_t index);
    void refreshItemButton(size_t index);
    void refreshItemBadge(size_t index);
    // An index past the four shows the plain prompt.
    void updateItemCaption(size_t index);
    void reserveItemPrice(size_t index);
    void releaseItemPrice(size_t index);
    // The commodity id of an item slot (the tutorial list while its item tutorial runs); 0 when
    // the table has no such item.
    static int32_t getItemCommodityId(size_t index);
    static bool isItemTutorialFor(size_t index);
    // The one-second count-down of the free items; posts the end event once per expiry.
    void updateFreeItemTime();
    void update(float delta) override;
    int getCaptionIndex() const { return captionIndex; }

    struct FreeItemTimer {
        int32_t commodityId = 0;
        int64_t endTime = 0;
        anim::Player* countPlayer = nullptr;
        bool endPosted = false;
    };
    const std::vector<FreeItemTimer>& getFreeItemTimers() const { return freeItemTimers; }

    // --- Skip and clear tickets ----------------------------------------------------------------------
    // The skip-ticket button (or the board-game skip button), then the clear-ticket button.
    void initSkipTicketBtn(int32_t id);
    void initClearTicketBtn(bool skipTicketOffered, int32_t id);
    void refreshClearTicketBadge();
    void reqUseSkipTicket(int32_t id);
    void reqUseClearTicket(int32_t id);
    void reqUseSugorokuStageSkip();
    void onTapClearTicket();
    bool isSkipTicketOffered() const { return skipTicketOffered; }
    bool isClearTicketOffered() const { return clearTicketOffered; }

    // --- Content panels -------------------------------------------------------------------------
    // Frame and turn images, flags, reward boost, best score and world rank.
    void initContentPanels();
    // The companion boost badge and its countdown; the boost's end asks for the end dialog once.
    void initCompanionBoostBadge();
    // The event point boost badge of the current event's type-4 entry for the stage.
    void initEventPointBoostBadge();
    void updateOtomoBoostTime();
    bool isCompanionBoostBadgeShown() const { return companionBoostShown; }
    // The mission cells of the stage's mission rows (none for dojo; craft shows its target).
    void initMissionCells();
    void initCraftMissionCell();
    // The gimmick projects the dialog registered for its cells.
    const std::vector<std::string>& getGimmickDataList() const { return gimmickDataList; }
    void showWorldRank();
    bool isBoardBonusStage() const;
    void showBoardGameClearCounter();
    // The gogo medal of a target stage, whose count part opens the gogo reward dialog.
    void initGogoMedal();
    // The deck's characters with their slot locks, no-skill badges and event score badges. A slot
    // whose character piece cannot be made keeps its dummy image.
    void initDeckCharacters();
    // The skill gauge at the player's active skill points.
    void initSkillGauge();
    void initCraftCheerBadges();
    void initDinnerStarFlags();
    // The deck character's skill cannot be used on this stage.
    bool isSkillUnusable(int32_t quroId) const;
    // The event of an event-mode play has a character boost list.
    bool hasEventBoostList() const { return eventBoostList; }
    GaugeSprite* getSkillGauge() const { return skillGauge; }
    bool getRewardBoost2() const { return rewardBoost2; }
    bool getRewardBoost3() const { return rewardBoost3; }

    // --- Serial-clear campaign ----------------------------------------------------------------------
    void refreshCampaignLayout(bool explanation);
    void initCampaignTimeDisplay(anim::Player* layout);
    void updateClearCpEventEndDate();
    void playClearCpTutorial(bool layoutWithoutBoost);
    void openClearCpEventContinueDialog();
    const stageflow::CampaignCount& getShownCampaignCount() const { return shownCampaignCount; }

    // --- Festival score-up bonus and bonus drink ----------------------------------------------------
    void initBonusMaxDrinkBtn();
    void refreshBonusDrinkCount();
    void refreshBonusDrinkFaces();
    void onTapBonusDrink();
    void reqUseBonusMaxDrink();
    // The per-frame drain of the shown bonus; posts the face refresh when it changes.
    void updateFestBonus();
    int32_t getShownBonusPoint() const { return shownBonusPoint; }

    PreGameItemSelection& getItemSelection() { return itemSelection; }
    bool isItemSale() const { return itemSale; }
    bool isHardMode() const { return hardMode; }

protected:
    StageInfoDialog() = default;
    ~StageInfoDialog() override;

    // The look of the dialog for the stage (the resource names follow it).
    virtual bool isBossLook() const;
    // The mode form whose resources the dialog uses.
    virtual stageflow::StageVariant getVariant() const { return stageflow::StageVariant::Plain; }
    stageflow::StageResources resources() const;
    // Runs the construction of a newly allocated dialog; null (and the dialog freed) when it fails.
    template <class Dialog> static Dialog* finishCreate(Dialog* dialog, int32_t stageId)
    {
        if (dialog != nullptr && dialog->initWithStageId(stageId)) {
            dialog->autorelease();
            return dialog;
        }
        // The destructors are protected: the first reference frees it.
        if (dialog != nullptr)
            dialog->release();
        return nullptr;
    }
    void sendPlayRequest(int32_t id, bool forcePlay);
    void onStagePlayAnswer(HttpData* data, int32_t id, bool maintenanceRead);
    void onPlaySuccess();
    // Handles a mode's own answer code; false when the code is not one.
    bool onKindAnswerCode(stageflow::KindAnswer code);
    void onRainbowChallengeState(int32_t id);
    void onRetryResultAnswer(HttpData* data, int32_t id);
    void openFeatureDialog(const char* name);
    // The message why a play is refused for want of a currency; its OK opens that currency's shop.
    void explainLack(const char* messageKey, const char* shop);

    void onFreeItemEnded();
    // Registers a gimmick's art (and the mode's own, when it exists) and lists it for release.
    void registerGimmickData(int32_t gimmickId);
    void initFestBonus();
    void openBonusDrinkConfirm();
    void buyBonusDrink(bool sale);
    // The campaign layout at construction (the best-score panel's place).
    void initCampaign();
    anim::Player* campaignLayout() const;
    // The play set-up of a ticket: the stage's first-star score for the play.
    void prepareTicketPlay(int32_t id);
    void onTicketAnswer(HttpData* data, int closeCode);
    void openClearTicketConfirm();
    void buyClearTicket(bool sale);
    // Buys a mode commodity for rubies; short of them the ruby-lack dialog opens instead. After
    // the buy the dialog of makeBought shows (when it makes one), then reopen runs. refreshEvent
    // is posted whenever the buy ends.
    void buyModeCommodity(int32_t commodityId, bool sale, const char* refreshEvent,
        BaseDialog* (*makeBought)(StageInfoDialog*), void (StageInfoDialog::*reopen)());

    anim::Player* contentPlayer = nullptr;
    PreGameItemSelection itemSelection;
    std::vector<FreeItemTimer> freeItemTimers;
    int captionIndex = -1;
    // The face buttons of each item: first face (or the free face), second face, video face.
    std::array<anim::CustomSprite*, PreGameItemSelection::kItemCount> firstButtons {};
    std::array<anim::CustomSprite*, PreGameItemSelection::kItemCount> secondButtons {};
    std::array<anim::CustomSprite*, PreGameItemSelection::kItemCount> videoButtons {};
    // The free-item end dialog on top; one at a time, and the close with 3 goes once.
    bool freeItemEndOpen = false;
    bool freeItemEndClosing = false;
    bool skipTicketOffered = false;
    bool companionBoostShown = false;
    std::unique_ptr<AnimFontData> companionBoostLabelStyle;
    anim::Player* companionBoostPlayer = nullptr;
    int32_t shownBonusPoint = 0;
    // The sequence of the play the dialog was opened from (-1 when none).
    int64_t leftPlaySeq = -1;
    // The stage reward boosts (x2, x3) of the stage.
    bool rewardBoost2 = false;
    bool rewardBoost3 = false;
    bool eventBoostList = false;
    GaugeSprite* skillGauge = nullptr;
    stageflow::CampaignCount shownCampaignCount;
    NumberSpriteCell* campaignCountdownCell = nullptr;
    std::unique_ptr<AnimFontData> campaignLabelStyle;
    anim::Player* campaignLabelPlayer = nullptr;
    bool clearTicketOffered = false;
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
    // For the current stage of the play mode.
    static RetryStageInfoDialog* create();
    bool isRetry() const override { return true; }
    void releaseGimmickData() override;

protected:
    RetryStageInfoDialog() = default;
    ~RetryStageInfoDialog() override = default;
};

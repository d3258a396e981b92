// UiStageBaseDialog: the common base of the stage information dialog and the result dialog.
// It keeps the stage id, draws the stage number, and holds the dialog inactive until its
// subclass releases the activation hold (when it has opened). Subclasses describe themselves
// by the mode questions and their content player. Main thread only.
#pragma once

#include "game/api/ScoreRankData.h"
#include "game/ui/EventManager.h"
#include "game/ui/UiListBaseDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class EventData;
class StageMast;

class UiStageBaseDialog : public UiListBaseDialog {
public:
    // The rows, shared by every stage dialog: each emptied at init, the last rebuild wins.
    static std::vector<ScoreRankData>& rankingRows();
    // The fest reward ranks of the fest list (nothing adds to them: the fest list is empty).
    static std::vector<int>& rewardRanks();

    // Rebuilds the rows from the stage's ranking and reloads the table.
    void updateRankingList();
    // Brings the own row to the right edge of the list.
    void scrollToMyRanking();
    void setButtonsEnabled(bool enabled) override;
    bool isCloverSendingEnabled() const { return cloverSending; }

    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // The part player that holds the stage's content.
    virtual anim::Player* getContentPlayer() = 0;
    virtual bool isTrial() const = 0;
    virtual bool isFest() const = 0;
    virtual bool isDojo() const = 0;
    virtual bool isCraft() const = 0;
    virtual bool isDinner() const = 0;
    virtual bool isSugoroku() const = 0;
    virtual bool isRetry() const = 0;
    virtual const EventData* getClearCampaignEvent() const { return nullptr; }

    // Lowers the activation hold; at 0 the dialog becomes active.
    void releaseActivationHold();

    int32_t getStageId() const { return stageId; }
    int getActivationHold() const { return activationHold; }

    // The mode's stage row; null when there is none.
    static const StageMast* findStageMast(int32_t stageId);
    // The stage's missions of the current mode hold the boss.
    static bool isBossStage(int32_t stageId);

protected:
    UiStageBaseDialog() = default;
    ~UiStageBaseDialog() override = default;

    [[nodiscard]] bool initWithStageId(int32_t id, ECreateCode code);
    void setActive(bool value) override;

    int32_t stageId = 0;
    int activationHold = 0;
    bool cloverSending = true;
    EventManager eventManager;
};

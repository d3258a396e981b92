// ResultDialog: how a stage ended, opened by the map with the code the puzzle returned. It shows
// the clear or failed layout of the play mode, the score, the rewards, the best score and the
// world rank, and closes with 101 (next), 102 (retry) or 103 (close). It stays inactive until
// its opening step, 0.5 s after it has opened. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/puzzle/screen/StagePlayFlow.h"
#include "game/puzzle/screen/UiStageBaseDialog.h"

namespace engine {
class Node;
}
class NumberSpriteCell;
struct RewardData;

class ResultDialog : public UiStageBaseDialog {
public:
    static ResultDialog* create(ECreateCode code);

    [[nodiscard]] bool initWithCode(ECreateCode code) override;
    void opened() override;
    void closed() override;
    void onAndroidBackKeyReleased() override;

    std::string getProjectFile() const override;
    std::string getDataKey() const override;
    std::string getAnimePackName() const override;
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    anim::Player* getContentPlayer() override;
    bool isTrial() const override;
    bool isFest() const override;
    bool isDojo() const override;
    bool isCraft() const override;
    bool isDinner() const override;
    bool isSugoroku() const override;
    bool isRetry() const override { return false; }
    // The serial-clear campaign of the stage after the one played; none in the event, dinner,
    // trial, fest, dojo, craft and board-game results.
    const EventData* getClearCampaignEvent() const override;

    void showRank(int rank);
    void setResultButtonsEnabled(bool enabled);

    // The clear chains of the character; the finish enables the result buttons and, outside
    // the fest, posts "event_EndResultDialogAnimation".
    void qurogamiAnime(int starRank);
    void qurogamiAnimeFest(int starRank);
    // Open the high-score and fest rank-up dialogs when due; then always call back.
    void overtakeHighScore(const std::function<void()>& then);
    void rankUp(const std::function<void()>& then);
    anim::Player* getCharacterPlayer() const { return characterPlayer; }

    // The fest score-up bonus gauge: a clear starts 480 below the bonus and rises to it in
    // 0.5 s; otherwise the gauge drains with the server clock.
    void festScoreupBonusGauge(const std::function<void()>& then);
    void drawFestBonusGauge(int value, bool effect);
    void update(float delta) override;
    int getShownBonus() const { return shownBonus; }

    // Craft results: the item count climbs from the play's points through the cheer boost and
    // the clear bonus to the answer's count. Nothing outside craft mode.
    void craftItemCountBoostAnimation();
    NumberSpriteCell* getCraftCountNumber() const { return craftCountNumber; }
    anim::Player* getCheerBoostPlayer() const { return cheerBoostPlayer; }
    anim::Player* getClearBonusPlayer() const { return clearBonusPlayer; }

    bool isCleared() const { return !stageflow::isFailedCode(static_cast<int>(getCreateCode())); }
    // A board-game play on a bonus (stop) stage.
    bool isBonusStage() const;
    // The play's event collects event points.
    bool isEventPointEvent() const;
    stageflow::ResultLook getLook() const;

protected:
    ResultDialog() = default;
    ~ResultDialog() override = default;

    void onUpdateRanking();
    void openingStep();
    // The character and the sounds of the outcome (the chain starts at the opening step).
    void initCharacter();
    // A paused character player on the root part, playing the animation.
    void makeCharacter(const std::string& animation, bool loop, const char* part);
    // Plays the chain on the character from the index; an animation the player does not hold
    // counts as ended at once (logged), so every chain reaches its end.
    // afterFirst runs when the first animation has ended.
    void playChain(std::vector<std::string> chain, size_t index, std::function<void()> done,
        std::function<void()> afterFirst = nullptr);
    void initFestGauge();
    void finishChain(bool postEnd);
    // A feature dialog on top when due, calling back when it closes; at once when it is not due
    // or cannot be made.
    void openFeatureThen(bool due, const char* name, const std::function<void()>& then);
    // The craft point panel with the item's picture and the count the boost starts from.
    void initCraftPanel();
    // The paused cheer-boost and clear-bonus effects the count sequence resumes.
    void initCraftEffects();
    anim::Player* makeEffectPlayer(const std::string& animation, const char* part);
    // The campaign count badge and the campaign's reward; answers the count shown (0: none).
    int initClearCampaign();
    void openClearcpReward(const RewardData& reward);
    // The special dice won, on the window below; none when the factory cannot make the dialog.
    void openSpecialDieReward(int32_t commodityId, int32_t amount);
    // The best score of the stage's record in the play mode; 0 without one.
    int32_t bestScore() const;
    // The fest: the own row of the running term's ranking, its score and rank.
    void initFestOwnRank();
    // Dinner: the first three star challenges of the stage, reached or not.
    void initDinnerChallenges();
    // The board game's clear streak outside the bonus stages.
    void initBoardGameBadges();

    anim::Player* characterPlayer = nullptr;
    // What the opening step starts: 0 nothing, 1 the clear chain, 2 the fest clear chain.
    int pendingChain = 0;
    int starRank = 1;
    int shownBonus = 0;
    engine::Node* bonusTween = nullptr;
    anim::Player* layoutPlayer = nullptr;
    engine::Node* rankPlaceholder = nullptr;
    NumberSpriteCell* craftCountNumber = nullptr;
    // Each clears itself when its animation has ended.
    anim::Player* cheerBoostPlayer = nullptr;
    anim::Player* clearBonusPlayer = nullptr;
    // The button list keeps pointers to these names for the dialog's life.
    std::vector<stageflow::ResultButton> buttonEntries;
};

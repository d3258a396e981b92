// ResultDialog: how a stage ended, opened by the map with the code the puzzle returned. It shows
// the clear or failed layout of the play mode, the score, the rewards, the best score and the
// world rank, and closes with 101 (next), 102 (retry) or 103 (close). It stays inactive until
// its opening step, 0.5 s after it has opened. Main thread only.
#pragma once

#include "game/puzzle/screen/StagePlayFlow.h"
#include "game/puzzle/screen/UiStageBaseDialog.h"

namespace engine {
class Node;
}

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

    void showRank(int rank);
    void setResultButtonsEnabled(bool enabled);

    bool isCleared() const { return !stageflow::isFailedCode(static_cast<int>(getCreateCode())); }
    stageflow::ResultLook getLook() const;

protected:
    ResultDialog() = default;
    ~ResultDialog() override = default;

    void onUpdateRanking();
    void openingStep();

    anim::Player* layoutPlayer = nullptr;
    engine::Node* rankPlaceholder = nullptr;
    // The button list keeps pointers to these names for the dialog's life.
    std::vector<stageflow::ResultButton> buttonEntries;
};

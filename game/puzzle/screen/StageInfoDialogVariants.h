// The mode forms of the stage information dialog (trial, festival, dojo, craft, board game) and
// the retry form of each, which the play window reopens from its pause menu. Each form answers
// its own mode question and uses its mode's resources; the forms keep the animation projects
// they registered when they close (only the plain dialog releases them). Main thread only.
#pragma once

#include "game/puzzle/screen/StageInfoDialog.h"

class TrialStageInfoDialog : public StageInfoDialog {
public:
    static TrialStageInfoDialog* create(int32_t stageId);
    // Sets the play's trial flag after the plain construction.
    [[nodiscard]] bool initWithStageId(int32_t id) override;
    bool isTrial() const override { return true; }
    void releaseGimmickData() override { gimmickDataList.clear(); }

protected:
    TrialStageInfoDialog() = default;
    ~TrialStageInfoDialog() override = default;
    stageflow::StageVariant getVariant() const override { return stageflow::StageVariant::Trial; }
};

class FestStageInfoDialog : public StageInfoDialog {
public:
    static FestStageInfoDialog* create(int32_t stageId);
    bool isFest() const override { return true; }
    void releaseGimmickData() override { gimmickDataList.clear(); }

protected:
    FestStageInfoDialog() = default;
    ~FestStageInfoDialog() override = default;
    stageflow::StageVariant getVariant() const override { return stageflow::StageVariant::Fest; }
};

class DojoStageInfoDialog : public StageInfoDialog {
public:
    static DojoStageInfoDialog* create(int32_t stageId);
    bool isDojo() const override { return true; }
    void releaseGimmickData() override { gimmickDataList.clear(); }

protected:
    DojoStageInfoDialog() = default;
    ~DojoStageInfoDialog() override = default;
    stageflow::StageVariant getVariant() const override { return stageflow::StageVariant::Dojo; }
};

class CraftStageInfoDialog : public StageInfoDialog {
public:
    static CraftStageInfoDialog* create(int32_t stageId);
    bool isCraft() const override { return true; }
    void releaseGimmickData() override { gimmickDataList.clear(); }

protected:
    CraftStageInfoDialog() = default;
    ~CraftStageInfoDialog() override = default;
    stageflow::StageVariant getVariant() const override { return stageflow::StageVariant::Craft; }
};

class SugorokuStageInfoDialog : public StageInfoDialog {
public:
    static SugorokuStageInfoDialog* create(int32_t stageId);
    bool isSugoroku() const override { return true; }
    void releaseGimmickData() override { gimmickDataList.clear(); }

protected:
    SugorokuStageInfoDialog() = default;
    ~SugorokuStageInfoDialog() override = default;
    stageflow::StageVariant getVariant() const override { return stageflow::StageVariant::Sugoroku; }
};

// The retry forms: created for the current stage of the play mode, or for a given stage.
class TrialRetryStageInfoDialog : public TrialStageInfoDialog {
public:
    static TrialRetryStageInfoDialog* create();
    static TrialRetryStageInfoDialog* create(int32_t stageId);
    bool isRetry() const override { return true; }

protected:
    TrialRetryStageInfoDialog() = default;
    ~TrialRetryStageInfoDialog() override = default;
};

class FestRetryStageInfoDialog : public FestStageInfoDialog {
public:
    static FestRetryStageInfoDialog* create();
    static FestRetryStageInfoDialog* create(int32_t stageId);
    bool isRetry() const override { return true; }

protected:
    FestRetryStageInfoDialog() = default;
    ~FestRetryStageInfoDialog() override = default;
};

class CraftRetryStageInfoDialog : public CraftStageInfoDialog {
public:
    static CraftRetryStageInfoDialog* create();
    static CraftRetryStageInfoDialog* create(int32_t stageId);
    bool isRetry() const override { return true; }

protected:
    CraftRetryStageInfoDialog() = default;
    ~CraftRetryStageInfoDialog() override = default;
};

class SugorokuRetryStageInfoDialog : public SugorokuStageInfoDialog {
public:
    static SugorokuRetryStageInfoDialog* create();
    static SugorokuRetryStageInfoDialog* create(int32_t stageId);
    bool isRetry() const override { return true; }

protected:
    SugorokuRetryStageInfoDialog() = default;
    ~SugorokuRetryStageInfoDialog() override = default;
};

// The stage dialog forms by name, as the maps and the play window ask for them.
enum class StageDialogForm { Plain, Trial, Fest, Dojo, Craft, Sugoroku };
// The mode form for a stage; null when it cannot be made.
StageInfoDialog* createStageDialog(StageDialogForm form, int32_t stageId);
// The retry form of the current stage of the play mode (dojo has none: the plain retry form).
StageInfoDialog* createRetryStageDialog(StageDialogForm form);

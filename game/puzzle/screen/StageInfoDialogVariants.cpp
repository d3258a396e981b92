/*
 * Builds the stage information dialog that matches a play mode, either for a given stage or for a
 * retry. The two functions at the end turn a StageDialogForm into the matching class's create
 * call. Each mode class allocates its own object and hands it with the stage id to finishCreate.
 * The retry classes add a create without arguments, which takes the stage from currentStageOfMode
 * and goes on through the overload with an id.
 */
#include "game/puzzle/screen/StageInfoDialogVariants.h"

#include "game/api/ClientState.h"
#include "game/api/GameData.h"

#include <new>

TrialStageInfoDialog* TrialStageInfoDialog::create(int32_t stageId)
{
    // The nothrow form yields a null pointer when memory runs out instead of throwing, so
    // finishCreate is handed null in that case.
    return finishCreate(new (std::nothrow) TrialStageInfoDialog(), stageId);
}

// The flag is set only after the base setup has succeeded, so a failed dialog leaves the game data
// untouched. Without a client state or game data the flag is skipped and the dialog still counts
// as initialized. TrialRetryStageInfoDialog inherits this and sets the flag as well.
bool TrialStageInfoDialog::initWithStageId(int32_t id)
{
    if (!StageInfoDialog::initWithStageId(id))
        return false;
    if (ClientState* state = ClientState::getInstance(); state != nullptr && state->getGameData() != nullptr)
        state->getGameData()->setTrial(true);
    return true;
}

FestStageInfoDialog* FestStageInfoDialog::create(int32_t stageId)
{
    return finishCreate(new (std::nothrow) FestStageInfoDialog(), stageId);
}

DojoStageInfoDialog* DojoStageInfoDialog::create(int32_t stageId)
{
    return finishCreate(new (std::nothrow) DojoStageInfoDialog(), stageId);
}

CraftStageInfoDialog* CraftStageInfoDialog::create(int32_t stageId)
{
    return finishCreate(new (std::nothrow) CraftStageInfoDialog(), stageId);
}

SugorokuStageInfoDialog* SugorokuStageInfoDialog::create(int32_t stageId)
{
    return finishCreate(new (std::nothrow) SugorokuStageInfoDialog(), stageId);
}

TrialRetryStageInfoDialog* TrialRetryStageInfoDialog::create(int32_t stageId)
{
    return finishCreate(new (std::nothrow) TrialRetryStageInfoDialog(), stageId);
}

TrialRetryStageInfoDialog* TrialRetryStageInfoDialog::create()
{
    return create(currentStageOfMode());
}

FestRetryStageInfoDialog* FestRetryStageInfoDialog::create(int32_t stageId)
{
    return finishCreate(new (std::nothrow) FestRetryStageInfoDialog(), stageId);
}

FestRetryStageInfoDialog* FestRetryStageInfoDialog::create()
{
    return create(currentStageOfMode());
}

CraftRetryStageInfoDialog* CraftRetryStageInfoDialog::create(int32_t stageId)
{
    return finishCreate(new (std::nothrow) CraftRetryStageInfoDialog(), stageId);
}

CraftRetryStageInfoDialog* CraftRetryStageInfoDialog::create()
{
    return create(currentStageOfMode());
}

SugorokuRetryStageInfoDialog* SugorokuRetryStageInfoDialog::create(int32_t stageId)
{
    return finishCreate(new (std::nothrow) SugorokuRetryStageInfoDialog(), stageId);
}

SugorokuRetryStageInfoDialog* SugorokuRetryStageInfoDialog::create()
{
    return create(currentStageOfMode());
}

StageInfoDialog* createStageDialog(StageDialogForm form, int32_t stageId)
{
    switch (form) {
    case StageDialogForm::Plain:
        return StageInfoDialog::create(stageId);
    case StageDialogForm::Trial:
        return TrialStageInfoDialog::create(stageId);
    case StageDialogForm::Fest:
        return FestStageInfoDialog::create(stageId);
    case StageDialogForm::Dojo:
        return DojoStageInfoDialog::create(stageId);
    case StageDialogForm::Craft:
        return CraftStageInfoDialog::create(stageId);
    case StageDialogForm::Sugoroku:
        return SugorokuStageInfoDialog::create(stageId);
    }
    // Reached only when form holds a value outside the enumerators, since each named case returns.
    return nullptr;
}

StageInfoDialog* createRetryStageDialog(StageDialogForm form)
{
    switch (form) {
    case StageDialogForm::Trial:
        return TrialRetryStageInfoDialog::create();
    case StageDialogForm::Fest:
        return FestRetryStageInfoDialog::create();
    case StageDialogForm::Craft:
        return CraftRetryStageInfoDialog::create();
    case StageDialogForm::Sugoroku:
        return SugorokuRetryStageInfoDialog::create();
    // Both leave the switch for the plain retry dialog, as does a value outside the enumerators,
    // so unlike createStageDialog there is no null branch here.
    case StageDialogForm::Plain:
    case StageDialogForm::Dojo:
        break;
    }
    return RetryStageInfoDialog::create();
}

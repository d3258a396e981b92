// The dinner header's star challenges: a star per challenge of the stage, lit once it has been
// achieved, and the button that lists them.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/DinnerInfo.h"
#include "game/api/GameData.h"
#include "game/master/DinnerStageStarChallengeMast.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>
#include <vector>

// Sorts the stage's challenges by id and gives them the layout's numbered slots in that order.
// Take ids 12, 10 and 11 with only 11 in the open list: slot 2 shows "normal", and slots 1 and 3
// show "act" if the stage has a record.
void PuzzleHeaderUI::initDinnerChallenges()
{
    const GameData* g = GameData::getInstance();
    DinnerInfo* dinner = DinnerInfo::getInstance();
    if (g == nullptr || dinner == nullptr || _headerLayout == nullptr)
        return;
    const int32_t stageId = g->getStageId();
    std::vector<const DinnerStageStarChallengeMast*> challenges;
    if (const auto* rows = dinner->getStageChallengeList(stageId))
        for (const auto& row : *rows)
            challenges.push_back(&*row);
    // Only this local list of pointers is reordered; the rows they point to stay where the dinner
    // data keeps them.
    std::sort(challenges.begin(), challenges.end(),
        [](const auto* a, const auto* b) { return a->challengeId < b->challengeId; });
    // The player's list holds the challenges still open; without a record of the stage none is
    // achieved.
    const bool played = dinner->findStageRecord(stageId) != nullptr;
    const std::vector<int32_t>* open = dinner->getClearedChallengeList(stageId);
    // Slots 1 to 3 are used; a fourth challenge gets no star.
    for (size_t i = 0; i < challenges.size() && i < 3; ++i) {
        const int32_t id = challenges[i]->challengeId;
        // A null list counts as nothing open, so a stage with a record and no list lights all its
        // stars.
        const bool stillOpen = open != nullptr && std::find(open->begin(), open->end(), id) != open->end();
        const std::string slot = std::to_string(i + 1);
        _headerLayout->pausePartPlayerAtLabel(
            "dlg_challenge_star_header_" + slot, played && !stillOpen ? "act" : "normal");
        _headerLayout->setPartVisible("anm_challenge_star_act_" + slot, false);
    }
    if (_headerLayout->getPart("button_challenge_header") == nullptr)
        return;
    // The stage id is captured by value, so the button lists the stage the header was set up for.
    _headerLayout->makeButton("button_challenge_header", [this, stageId](anim::CustomSprite*) {
        BaseDialog* list = stagerole::stagePlayRequests().createFeatureDialog("DinnerChallengeDialog", stageId);
        if (list == nullptr) {
            engine::log("PuzzleHeaderUI: no star challenge list to open");
            return;
        }
        openDialogToFront(list, nullptr);
    });
}

void PuzzleHeaderUI::openDialogToFront(BaseDialog* dialog, const std::function<void(EResultCode)>& onClose)
{
    if (dialog == nullptr)
        return;
    int z = 0;
    // Children above 999 are skipped and stay in front. With children at 3, 10 and 1000 the dialog
    // gets 10 and, being added last, is drawn over the one already there.
    for (const engine::Node* child : getChildren())
        if (child->getLocalZOrder() <= 999)
            z = std::max(z, child->getLocalZOrder());
    addChild(dialog, z);
    CommonUtil::adjustDialogPosition(this, dialog);
    dialog->open([onClose](EResultCode result) {
        if (onClose)
            onClose(result);
    });
}

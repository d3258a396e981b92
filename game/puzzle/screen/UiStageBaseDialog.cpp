#include "game/puzzle/screen/UiStageBaseDialog.h"

#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/master/StageMast.h"
#include "game/master/StageMissionMast.h"
#include "game/ui/CommonUtil.h"

namespace {
constexpr int32_t kBossGimmickId = 99999;
} // namespace

const StageMast* UiStageBaseDialog::findStageMast(int32_t id)
{
    return ClientState::services()->findStageMast(id);
}

bool UiStageBaseDialog::isBossStage(int32_t id)
{
    const MastList<StageMissionMast>* missions = ClientState::services()->getStageMissionMast(id);
    if (missions == nullptr)
        return false;
    for (const auto& mission : *missions)
        if (mission->gimmickId == kBossGimmickId)
            return true;
    return false;
}

bool UiStageBaseDialog::initWithStageId(int32_t id, ECreateCode code)
{
    stageId = id;
    // Held before the base builds the player: a player without an opening would make the
    // dialog active at once.
    activationHold = 1;
    (void)UiListBaseDialog::initWithCode(code);

    anim::Player* content = getContentPlayer();
    if (!isFest() && !isDojo() && !isCraft() && !isSugoroku() && content != nullptr
        && content->getPart("num_set_l_num_prepare_stage_1") != nullptr) {
        int number = 0;
        if (isTrial()) {
            const PlayerData* playerData
                = ClientState::getInstance() != nullptr ? ClientState::getInstance()->getPlayerData() : nullptr;
            number = playerData != nullptr ? playerData->findTrialStageId(id) : 0;
        } else if (const StageMast* row = findStageMast(id)) {
            number = row->stageNumber;
        }
        if (anim::Player* holder = content->getPartPlayer("num_set_l_num_prepare_stage_1"))
            CommonUtil::addDigitNumberSprite(holder, number, 5);
    }
    if ((isBossStage(id) || isRetry()) && player != nullptr)
        player->setPartVisible("scroll_ranking", false);
    return true;
}

ListLayer* UiStageBaseDialog::createTableView()
{
    return nullptr;
}

void UiStageBaseDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*)
{
    // The ranking rows are not offered yet, so a touch has nothing to open.
}

void UiStageBaseDialog::setActive(bool value)
{
    // While held, nothing (a closing dialog on top, the opening) makes the dialog active early.
    UiListBaseDialog::setActive(value && activationHold <= 0);
}

void UiStageBaseDialog::releaseActivationHold()
{
    if (activationHold > 0)
        --activationHold;
    if (activationHold == 0)
        UiListBaseDialog::setActive(true);
}

// The result dialog's craft count and its serial-clear campaign badge and reward.
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/screen/StageSmallDialogs.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UiFrameRoles.h"

#include <algorithm>

namespace {

using playscreen::gameData;

} // namespace

// Null means that no campaign applies, which is so in all the special modes tested here, even if
// an event is being held. Only ordinary stages reach the lookup.
const EventData* ResultDialog::getClearCampaignEvent() const
{
    const GameData* game = gameData();
    if (game != nullptr && (game->isEventMode() || game->isDinnerMode()))
        return nullptr;
    if (isTrial() || isFest() || isDojo() || isCraft() || isSugoroku())
        return nullptr;
    const EventInfo* events = EventInfo::getInstance();
    // The event lookup is given a stage number one higher than stageId, so stageId 0 asks for
    // stage 1.
    return events != nullptr ? events->getHeldClearCampaignEvent(stageId + 1) : nullptr;
}

// The panel opens with the event points before any bonus. The number sprite is kept in
// craftCountNumber because craftItemCountBoostAnimation later changes it in place, and the flare
// stays hidden until that animation shows it.
void ResultDialog::initCraftPanel()
{
    if (layoutPlayer == nullptr)
        return;
    if (anim::Player* panel = layoutPlayer->getPartPlayer("layout_puzzle_craftpoint")) {
        PlayScreenServices* services = PlayScreenServices::getInstance();
        if (engine::Texture2D* texture = services != nullptr ? services->loadCraftItemTexture() : nullptr)
            panel->replaceCellMapTexture("ui_dummy_craft_it", texture);
        const CraftInfo* craft = CraftInfo::getInstance();
        // Without craft data the id falls back to 0, and the cell name becomes "ui_item0".
        const int itemId = craft != nullptr ? craft->targetCraftItemId : 0;
        panel->setPartCell("ui_ev000_item1", "ui_dummy_craft_it", "ui_item" + std::to_string(itemId));
        panel->setPartVisible("ui_ev000_item1", true);
        if (anim::Player* number = panel->getPartPlayer("num_set_right_num_3digit_1")) {
            const GameData* game = gameData();
            craftCountNumber = CommonUtil::addNumberSprite(number, game != nullptr ? game->getEventPoint() : 0, 4);
        }
    }
    layoutPlayer->setPartVisible("eff_craft_flare_rot", false);
}

// The effect is set to play once but is left paused and invisible, so it waits on its first frame
// until craftItemCountBoostAnimation resumes it. Null means that the part or the animation data
// was not available; a missing animation name is only logged and the player is still returned.
anim::Player* ResultDialog::makeEffectPlayer(const std::string& animation, const char* part)
{
    if (player == nullptr || player->getPart(part) == nullptr)
        return nullptr;
    anim::Player* effect = anim::Player::create();
    if (effect == nullptr || !effect->setData(getDataKey()))
        return nullptr;
    if (effect->hasAnime(animation))
        effect->play(animation, 1, 0);
    else
        engine::log("ResultDialog: no effect animation %s", animation.c_str());
    effect->pause();
    effect->setVisible(false);
    effect->setCascadeOpacityEnabled(true);
    player->addChildToPart(part, effect, 0);
    return effect;
}

// The cheer effect is created only for a boost level above zero, and the level picks its name:
// level 2 gives "eff_craft_cheerboost2". The clear effect depends only on the stage being cleared.
void ResultDialog::initCraftEffects()
{
    const CraftInfo* craft = CraftInfo::getInstance();
    const int cheerRank = craft != nullptr ? craft->getHelpBoostLevel() : 0;
    const std::shared_ptr<BaseWnd*> alive = _alive;
    // Each effect leaves when its animation has ended; the dialog forgets it then.
    const auto leaveAtEnd = [alive](anim::Player* effect, bool cheer) {
        effect->setPlayEndCallback([alive, cheer](anim::Player* ended) {
            ended->setPlayEndCallback(nullptr);
            // The dialog's pointer is reset before the effect leaves its parent, so the dialog
            // does not keep a pointer to a removed player. If the dialog has already gone, there
            // is no field to reset and only the removal remains.
            if (*alive != nullptr) {
                auto* dialog = static_cast<ResultDialog*>(*alive);
                (cheer ? dialog->cheerBoostPlayer : dialog->clearBonusPlayer) = nullptr;
            }
            ended->removeFromParent();
        });
    };
    if (cheerRank > 0) {
        cheerBoostPlayer = makeEffectPlayer(
            "eff_craft_result/eff_craft_cheerboost" + std::to_string(cheerRank), "result_cheerboost");
        if (cheerBoostPlayer != nullptr)
            leaveAtEnd(cheerBoostPlayer, true);
    }
    if (isCleared()) {
        clearBonusPlayer = makeEffectPlayer("eff_craft_result/eff_craft_clearbonus", "result_clearbonus");
        if (clearBonusPlayer != nullptr)
            leaveAtEnd(clearBonusPlayer, false);
    }
}

// Builds one sequence that raises the count in steps. With both effects, the cheer effect appears
// at 1.0 s and its count at 1.2 s, the clear effect at 2.2 s and its count at 2.4 s, and the final
// count at 3.4 s. With neither, the final count appears after 1.0 s.
void ResultDialog::craftItemCountBoostAnimation()
{
    if (!isCraft())
        return;
    const CraftInfo* craft = CraftInfo::getInstance();
    const int cheer = craft != nullptr ? craft->helpBoostValue : 0;
    const int finalCount = craft != nullptr ? craft->targetCraftItemCount : 0;
    const GameData* game = gameData();
    const auto boosted
        = [game, cheer](int shift) { return game != nullptr ? game->getEventPointWithBonus(cheer, shift) : 0; };
    const auto showCount = [this](int value) {
        if (craftCountNumber != nullptr)
            craftCountNumber->setNumberDeferred(value);
    };
    const auto flare = [this] {
        if (layoutPlayer == nullptr)
            return;
        layoutPlayer->setPartVisible("eff_craft_flare_rot", true);
        layoutPlayer->replayPartPlayer("eff_craft_flare_rot", 1);
    };
    const auto showEffect = [](anim::Player* effect) {
        if (effect == nullptr)
            return;
        effect->resume();
        effect->setVisible(true);
    };

    engine::Vector<engine::FiniteTimeAction*> steps;
    if (cheerBoostPlayer != nullptr) {
        steps.pushBack(engine::DelayTime::create(1.0f));
        // The field is read when the step runs, not when the sequence is built, because the
        // effect's end callback may set it to null; showEffect accepts null.
        steps.pushBack(engine::CallFunc::create([this, showEffect] { showEffect(cheerBoostPlayer); }));
        steps.pushBack(engine::DelayTime::create(0.2f));
        // The boosted count is worked out while the sequence is being built, so later changes to
        // the game data do not alter what this step shows.
        steps.pushBack(engine::CallFunc::create([flare, showCount, value = boosted(0)] {
            flare();
            showCount(value);
        }));
    }
    // This part depends on the clear and not on clearBonusPlayer: if that effect could not be
    // made, the flare and the count still run. The cheer part above is skipped altogether without
    // its player.
    if (isCleared()) {
        steps.pushBack(engine::DelayTime::create(1.0f));
        steps.pushBack(engine::CallFunc::create([this, showEffect] { showEffect(clearBonusPlayer); }));
        steps.pushBack(engine::DelayTime::create(0.2f));
        steps.pushBack(engine::CallFunc::create([flare, showCount, value = boosted(1)] {
            flare();
            showCount(value);
        }));
    }
    steps.pushBack(engine::DelayTime::create(1.0f));
    // The sequence ends on the item count held in the craft data, whatever the earlier steps
    // displayed. Without craft data that is 0.
    steps.pushBack(engine::CallFunc::create([showCount, finalCount] { showCount(finalCount); }));
    runAction(engine::Sequence::create(steps));
}

// Returns the number for the badge, where 0 stands both for no campaign and for a campaign at zero
// points. The reward does not depend on the badge: it opens even when the badge parts are missing.
int ResultDialog::initClearCampaign()
{
    const EventData* campaign = getClearCampaignEvent();
    if (campaign == nullptr)
        return 0;
    // The count is held to three digits: 1200 becomes 999, and a negative value becomes 0.
    const int count = std::clamp(campaign->getPoint(), 0, 999);
    if (player != nullptr)
        if (anim::Player* badge = player->getPartPlayer("badge_clearcp_con"))
            if (anim::Player* number = badge->getPartPlayer("num_set_center_clearcp"))
                CommonUtil::addDigitNumberSprite(number, count, 5);
    const EventInfo* events = EventInfo::getInstance();
    // Only the first reward in the list is shown, and the list itself is left unchanged.
    if (events != nullptr && !events->clearCampaignRewards.empty())
        openClearcpReward(events->clearCampaignRewards.front());
    return count;
}

void ResultDialog::openClearcpReward(const RewardData& reward)
{
    // It waits on the window below the result dialog, so it shows once the result has closed.
    BaseWnd* window = uirole::currentWindow().getCurrentWnd();
    // The window is tested before the dialog is created, so a missing window leaves no unopened
    // dialog behind. Either failure is logged, and the result dialog carries on without the
    // reward.
    if (window == nullptr) {
        engine::log("ResultDialog: no window for the campaign reward %d", static_cast<int>(reward.commodityId));
        return;
    }
    ClearcpRewardDialog* dialog = ClearcpRewardDialog::create(reward.commodityId, reward.paramId, reward.amount);
    if (dialog == nullptr) {
        engine::log("ResultDialog: the campaign reward dialog cannot be made");
        return;
    }
    window->openDialog(dialog, nullptr, 0, nullptr);
}

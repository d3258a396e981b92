// The festival stage dialog's score-up bonus, draining with the server clock, and the bonus
// drink that refills it (bought with rubies when none is held).
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpData.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/master/CommodityMast.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventNames.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace {

// The held count, the purchase and the use request all take this same id, so changing it moves the
// whole drink flow to another commodity.
constexpr int32_t kBonusDrinkId = 2200;

using playscreen::playerData;
using playscreen::post;
using playscreen::serverTime;

} // namespace

// Does nothing outside a festival stage. The order matters at the end: shownBonusPoint has to be
// filled before initBonusMaxDrinkBtn runs, because the choice between the "max" and "nomal" drink
// faces is made from it.
void StageInfoDialog::initFestBonus()
{
    if (!isFest())
        return;
    makeButton(player, "button_bonus_info", [this](anim::CustomSprite*) {
        if (BaseDialog* detail = stagerole::stagePlayRequests().createFeatureDialog("EventDetailDialog", stageId))
            openDialogOnTop(detail, nullptr);
    });
    const EventInfo* events = EventInfo::getInstance();
    if (player != nullptr)
        player->setPartVisible("badge_bonus_balloon", events != nullptr && events->balloonBonusCount > 0);
    // Starts from the stored points without the drain. The first updateFestBonus pass that works
    // out a different value corrects both this field and the gauge.
    shownBonusPoint = events != nullptr ? events->scoreBonusPoint : 0;
    if (player != nullptr)
        if (anim::Player* gauge = player->getPartPlayer("set_fes_scoreup-bonus"))
            UIManager::getInstance()->setFestScoreUpBonusGauge(gauge, shownBonusPoint, false);
    initBonusMaxDrinkBtn();
}

// Two events keep the button current: one redraws the held count, the other swaps the faces. Both
// refreshes are also called directly here, so the button is right before any event has been
// posted. The tap handler goes on the "nomal" face alone, so a full bonus offers nothing to drink.
void StageInfoDialog::initBonusMaxDrinkBtn()
{
    eventManager.addListenerWithFlag(
        eventname::UpdateBonusMaxDrink, [this](engine::EventCustom*) { refreshBonusDrinkCount(); }, false);
    refreshBonusDrinkCount();
    eventManager.addListenerWithFlag(
        eventname::UpdateBonusMaxDrinkBtn, [this](engine::EventCustom*) { refreshBonusDrinkFaces(); }, false);
    refreshBonusDrinkFaces();
    if (player != nullptr)
        if (anim::Player* face = player->getPartPlayer("anm_button_fes_drink_bonus_nomal"))
            makeButton(face, "button_fes_drink_bonus_nomal", [this](anim::CustomSprite*) { onTapBonusDrink(); });
}

void StageInfoDialog::refreshBonusDrinkCount()
{
    if (player == nullptr)
        return;
    const PlayerData* data = playerData();
    // Missing player data counts as none held, and the shown number stops at 99: 120 drinks are
    // drawn as 99. Both faces get the number, so a later swap of faces needs no recount.
    const int held = std::min(data != nullptr ? data->getItemCount(kBonusDrinkId) : 0, 99);
    for (const char* face : { "anm_button_fes_drink_bonus_max", "anm_button_fes_drink_bonus_nomal" })
        if (anim::Player* facePlayer = player->getPartPlayer(face))
            if (anim::Player* badge = facePlayer->getPartPlayer("badge_item_2_badge_item_1"))
                if (anim::Player* digits = badge->getPartPlayer("num_badge_item"))
                    CommonUtil::addDigitNumberSprite(digits, held, 4);
}

void StageInfoDialog::refreshBonusDrinkFaces()
{
    if (player == nullptr)
        return;
    const bool full = stageflow::isBonusDrinkFull(shownBonusPoint);
    player->setPartVisible("anm_button_fes_drink_bonus_max", full);
    player->setPartVisible("anm_button_fes_drink_bonus_nomal", !full);
}

// Called from update on every frame, so it leaves early while the value stands still. If 80 is
// shown and the clock now gives 79, the gauge is redrawn and the face event posted once; the next
// frame finds 79 equal to 79 and returns.
void StageInfoDialog::updateFestBonus()
{
    if (!isFest())
        return;
    const EventInfo* events = EventInfo::getInstance();
    if (events == nullptr)
        return;
    const int32_t bonus
        = stageflow::festBonusNow(events->scoreBonusPoint, events->scoreBonusPointCheckDate, serverTime());
    if (bonus == shownBonusPoint)
        return;
    // Stored before the event is posted, since refreshBonusDrinkFaces reads this field and not the
    // event data.
    shownBonusPoint = bonus;
    if (player != nullptr)
        if (anim::Player* gauge = player->getPartPlayer("set_fes_scoreup-bonus"))
            UIManager::getInstance()->setFestScoreUpBonusGauge(gauge, shownBonusPoint, false);
    post(eventname::UpdateBonusMaxDrinkBtn);
}

void StageInfoDialog::onTapBonusDrink()
{
    if (!isActive())
        return;
    const PlayerData* data = playerData();
    // A held drink goes straight to the use confirmation, so the purchase dialog comes up just
    // when the count is zero or the player data is missing.
    if (data != nullptr && data->getItemCount(kBonusDrinkId) > 0) {
        openBonusDrinkConfirm();
        return;
    }
    BonusMaxDrinkBuyConfirmDialog* buy = BonusMaxDrinkBuyConfirmDialog::create();
    if (buy == nullptr)
        return;
    openDialogOnTop(buy, [this, buy](EResultCode result) {
        if (result != RESULT_OK) {
            // A purchase that is turned down still posts the count event, which redraws the badges
            // from the current player data.
            post(eventname::UpdateBonusMaxDrink);
            return;
        }
        buyBonusDrink(buy->onSale);
    });
}

void StageInfoDialog::openBonusDrinkConfirm()
{
    if (BonusMaxDrinkConfirmDialog* confirm = BonusMaxDrinkConfirmDialog::create())
        openDialogOnTop(confirm, [this](EResultCode result) {
            if (result == RESULT_OK)
                reqUseBonusMaxDrink();
        });
}

// Buying does not drink by itself: the last argument is openBonusDrinkConfirm, the same step that
// a tap takes when a drink is already held.
void StageInfoDialog::buyBonusDrink(bool sale)
{
    buyModeCommodity(
        kBonusDrinkId, sale, eventname::UpdateBonusMaxDrink,
        [](StageInfoDialog*) -> BaseDialog* { return BonusMaxDrinkBoughtDialog::create(); },
        &StageInfoDialog::openBonusDrinkConfirm);
}

void StageInfoDialog::reqUseBonusMaxDrink()
{
    // Blocks a second tap while the request runs, because onTapBonusDrink returns when the dialog
    // is inactive. A path that should give the dialog back to the player has to call
    // setActive(true) itself.
    setActive(false);
    // The answer may come after the dialog is gone. The callback therefore holds a copy of this
    // shared slot instead of a bare this, and touches the dialog only after reading a non-null
    // pointer from it.
    const std::shared_ptr<BaseWnd*> alive = _alive;
    stagerole::stagePlayRequests().reqUseCommodityForMode(kBonusDrinkId, false, [alive](HttpData* answer) {
        if (*alive == nullptr)
            return;
        auto* self = static_cast<StageInfoDialog*>(*alive);
        if (answer != nullptr && answer->getSystemResultCode() == 10902) {
            // The game goes back to the title behind the message.
            EventEndDialog::showErrorMessage();
            return;
        }
        if (answer == nullptr) {
            // No answer: nothing was used, the dialog takes taps again.
            self->setActive(true);
            return;
        }
        // The new points go into EventInfo, not into shownBonusPoint. The next updateFestBonus
        // sees the difference, moves the gauge and posts the face event again. An answer without a
        // body leaves the stored points as they were.
        if (EventInfo* events = EventInfo::getInstance())
            if (const rapidjson::Value* body = answer->getResponse())
                events->updateScoreBonusFromDrinkJson(*body);
        post(eventname::UpdateBonusMaxDrink);
        post(eventname::UpdateBonusMaxDrinkBtn);
        self->setActive(true);
    });
}

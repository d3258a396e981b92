// The stage dialog's ways past a stage without playing it: the skip ticket, the clear ticket
// (bought with rubies when none is held) and the board-game stage skip.
//
// A ticket's answer records the clear only for result 0: a refused ticket (an ended event,
// 10902 or 17001, or any other refusal) records nothing, and no answer leaves the dialog as it was.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/ConfigInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/master/CommodityMast.h"
#include "game/master/StageMast.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/puzzle/screen/StageSmallDialogs.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventNames.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

// Serves both as the item id for counting the tickets held and as the commodity id for buying one.
constexpr int32_t kClearTicketId = 2101;
// Used for the price on the button, the ruby check and the purchase itself, so the three refer to
// the same commodity.
constexpr int32_t kBoardGameSkipId = 7101;

using playscreen::commodityRow;
using playscreen::gameData;
using playscreen::playerData;
using playscreen::playMode;
using playscreen::post;

// Event mode has to ask the event records, because an event stage and a normal stage can share an
// id. All other modes use the player's normal records. Missing data counts as not cleared.
bool isClearedInMode(int32_t stageId)
{
    if (playMode() == GameData::kEventMode) {
        const EventStageInfo* events = EventStageInfo::getInstance();
        return events != nullptr && events->findClearedPlayerStage(stageId) != nullptr;
    }
    const PlayerData* data = playerData();
    return data != nullptr && data->findClearedStage(stageId) != nullptr;
}

} // namespace

namespace stageflow {

// Works by exclusion: a mode that is not listed here goes on to the flag test, so a new mode
// without skip tickets has to be added to the list.
bool isSkipTicketOffered(int32_t mode, int32_t skipTicketFlag, bool cleared)
{
    if (mode == GameData::kEventMode || mode == GameData::kFestMode || mode == GameData::kDinnerMode
        || mode == GameData::kSugorokuMode)
        return false;
    return skipTicketFlag >= 1 && !cleared;
}

// All conditions must hold. The skip ticket goes first, so the two ticket buttons are never
// offered together. Unlike the skip ticket, the modes are listed by inclusion, so a new mode gets
// no clear ticket until it is named here.
bool isClearTicketOffered(const ClearTicketInput& in)
{
    return !in.skipTicketOffered && (in.mode == GameData::kNormalMode || in.mode == GameData::kEventMode) && !in.cleared
        && in.stage20Cleared && in.featureOn;
}

// The missing answer has to be tested first: onTicketAnswer passes code 0 along with it, and 0
// alone would mean that the clear is recorded.
TicketAction decideTicketAnswer(bool answered, int32_t resultCode)
{
    if (!answered)
        return TicketAction::NoAnswer;
    if (resultCode == 10902 || resultCode == 17001)
        return TicketAction::EventEnded;
    return resultCode == 0 ? TicketAction::Record : TicketAction::Refused;
}

} // namespace stageflow

// Sets up the skip ticket, the board-game skip and the clear ticket in that order. The clear
// ticket depends on the skip ticket's result, so its call has to stay behind it.
void StageInfoDialog::initSkipTicketBtn(int32_t id)
{
    const PlayerData* data = playerData();
    skipTicketOffered = isSugoroku() ? false
                                     : stageflow::isSkipTicketOffered(playMode(),
                                         data != nullptr ? data->getSkipTicketFlag() : 0, isClearedInMode(id));
    if (skipTicketOffered) {
        makeButton(player, "button_skip-ticket", [this, id](anim::CustomSprite*) {
            // Checked at the time of the tap, because a request that was started meanwhile makes
            // the dialog inactive until its answer arrives.
            if (!isActive())
                return;
            SkipConfirmDialog* confirm = SkipConfirmDialog::create();
            if (confirm == nullptr)
                return;
            openDialogOnTop(confirm, [this, id](EResultCode result) {
                if (result == RESULT_OK)
                    reqUseSkipTicket(id);
            });
        });
    } else if (player != nullptr) {
        player->setPartVisible("button_skip-ticket", false);
    }
    // Separate from the ticket above: in board-game mode the skip ticket is never offered, and
    // this button appears if the layout has the part.
    if (playMode() == GameData::kSugorokuMode && player != nullptr
        && player->getPart("button_skip_sugoroku_skip_sugo_1") != nullptr) {
        // Without the commodity row the button keeps its layout digits but still works;
        // reqUseSugorokuStageSkip looks the row up again before it buys anything.
        if (const CommodityMast* row = commodityRow(kBoardGameSkipId))
            if (anim::Player* face = player->getPartPlayer("button_skip_sugoroku_skip_sugo_1"))
                if (anim::Player* digits = face->getPartPlayer("num_set_right_num_2digit_1"))
                    CommonUtil::addDigitNumberSprite(digits, row->price, 4);
        makeButton(player, "button_skip_sugoroku_skip_sugo_1", [this](anim::CustomSprite*) {
            if (!isActive())
                return;
            BaseDialog* ask = stagerole::stagePlayRequests().createFeatureDialog("SugorokuSkipDialog", stageId);
            if (ask == nullptr)
                return;
            openDialogOnTop(ask, [this](EResultCode result) {
                if (result == RESULT_OK)
                    reqUseSugorokuStageSkip();
            });
        });
    }
    initClearTicketBtn(skipTicketOffered, id);
}

// Decides on the clear ticket and, if it is offered, sets up the button, its badge and the
// listener that keeps the badge current.
void StageInfoDialog::initClearTicketBtn(bool skipOffered, int32_t id)
{
    stageflow::ClearTicketInput in;
    in.skipTicketOffered = skipOffered;
    in.mode = playMode();
    in.cleared = isClearedInMode(id);
    const PlayerData* data = playerData();
    // Missing player data passes this condition, while a missing config counts as switched off on
    // the next lines. Without a config the button therefore never appears.
    in.stage20Cleared = data == nullptr || data->findClearedStage(20) != nullptr;
    const ConfigInfo* config = ConfigInfo::getInstance();
    in.featureOn = config != nullptr && config->isOn("CLEAR_TICKET");
    clearTicketOffered = stageflow::isClearTicketOffered(in);
    if (!clearTicketOffered) {
        if (player != nullptr)
            player->setPartVisible("button_clear-ticket", false);
        return;
    }
    makeButton(player, "button_clear-ticket", [this](anim::CustomSprite*) { onTapClearTicket(); });
    // Draws the badge once at the start; afterwards each UpdateClearTicket event redraws it, which
    // is why the purchase paths below post that event when they end.
    refreshClearTicketBadge();
    eventManager.addListenerWithFlag(
        eventname::UpdateClearTicket, [this](engine::EventCustom*) { refreshClearTicketBadge(); }, false);
}

void StageInfoDialog::refreshClearTicketBadge()
{
    anim::Player* face = player != nullptr ? player->getPartPlayer("button_clear-ticket") : nullptr;
    if (face == nullptr)
        return;
    const PlayerData* data = playerData();
    const int held = data != nullptr ? data->getItemCount(kClearTicketId) : 0;
    if (face->getPart("badge_item_2_badge_item_1") != nullptr) {
        // The badge shows at most 99: with 120 tickets held it reads 99. At 0 the whole badge is
        // hidden.
        if (anim::Player* badge = face->getPartPlayer("badge_item_2_badge_item_1"))
            if (anim::Player* digits = badge->getPartPlayer("num_badge_item"))
                CommonUtil::addDigitNumberSprite(digits, std::min(held, 99), 6);
        face->setPartVisible("badge_item_2_badge_item_1", held > 0);
    }
    face->setPartVisible("ui_badge_sale", uirole::saleEvents().getActiveSaleEventId(15) != 0);
}

void StageInfoDialog::onTapClearTicket()
{
    if (!isActive())
        return;
    const PlayerData* data = playerData();
    // With a ticket in hand the player goes straight to the confirmation. Otherwise a purchase
    // comes first and leads to the same confirmation afterwards.
    if (data != nullptr && data->getItemCount(kClearTicketId) > 0) {
        openClearTicketConfirm();
        return;
    }
    ClearTicketBuyConfirmDialog* buy = ClearTicketBuyConfirmDialog::create();
    if (buy == nullptr)
        return;
    // The callback reads onSale from the buy dialog, so that dialog must still exist when its
    // result is handed over.
    openDialogOnTop(buy, [this, buy](EResultCode result) {
        if (result != RESULT_OK) {
            post(eventname::UpdateClearTicket);
            return;
        }
        buyClearTicket(buy->onSale);
    });
}

// Spending a ticket always passes through here, including right after a purchase, where
// buyModeCommodity calls it as its last step. Buying alone does not use the ticket.
void StageInfoDialog::openClearTicketConfirm()
{
    if (ClearTicketConfirmDialog* confirm = ClearTicketConfirmDialog::create())
        openDialogOnTop(confirm, [this](EResultCode result) {
            if (result == RESULT_OK)
                reqUseClearTicket(stageId);
        });
}

void StageInfoDialog::buyClearTicket(bool sale)
{
    buyModeCommodity(
        kClearTicketId, sale, eventname::UpdateClearTicket,
        [](StageInfoDialog*) -> BaseDialog* {
            return stagerole::stagePlayRequests().createRewardDialog("PuzzleItemBoughtDialog", kClearTicketId, 1);
        },
        &StageInfoDialog::openClearTicketConfirm);
}

// Checks the rubies, sends the purchase, shows what was bought and then calls reopen. refreshEvent
// is captured as a plain pointer by callbacks that run later, so it must point to a string that
// outlives them, such as a constant.
void StageInfoDialog::buyModeCommodity(int32_t commodityId, bool sale, const char* refreshEvent,
    BaseDialog* (*makeBought)(StageInfoDialog*), void (StageInfoDialog::*reopen)())
{
    const CommodityMast* row = commodityRow(commodityId);
    const PlayerData* data = playerData();
    const int32_t price = row == nullptr ? 0 : (sale ? row->discountPrice : row->price);
    // Rubies equal to the price are enough: at a price of 100, 100 rubies buy and 99 open the lack
    // dialog. A missing commodity row or missing player data takes the same way out.
    if (row == nullptr || data == nullptr || data->getRuby() < price) {
        BaseDialog* lack = stagerole::stagePlayRequests().createFeatureDialog("RubyLackDialog", stageId);
        if (lack == nullptr) {
            post(refreshEvent);
            return;
        }
        openDialogOnTop(lack, [refreshEvent](EResultCode) { post(refreshEvent); });
        return;
    }
    // The answer may come after the dialog is gone. The shared cell outlives it and then holds
    // null, so each callback looks into the cell before it uses the dialog.
    const std::shared_ptr<BaseWnd*> alive = _alive;
    stagerole::stagePlayRequests().reqBuyCommodityForMode(
        commodityId, sale, [alive, refreshEvent, makeBought, reopen](HttpData* answer) {
            if (*alive == nullptr)
                return;
            auto* self = static_cast<StageInfoDialog*>(*alive);
            // This code is handled ahead of the general handler: the message is shown, and neither
            // the refresh event nor the reopening follows.
            if (answer != nullptr && answer->getSystemResultCode() == 10902) {
                EventEndDialog::showErrorMessage();
                return;
            }
            if (answer == nullptr) {
                post(refreshEvent);
                return;
            }
            self->receiveBuyAnyHandler<HttpData>(
                answer,
                [self, refreshEvent, makeBought, reopen](HttpData*) {
                    BaseDialog* bought = makeBought(self);
                    // First the refresh, then the next dialog, so the badge under the confirmation
                    // already shows the new count. It runs whatever result the bought dialog
                    // closes with.
                    const auto then = [self, refreshEvent, reopen](EResultCode) {
                        post(refreshEvent);
                        (self->*reopen)();
                    };
                    // If the bought dialog could not be made, the follow-up runs at once;
                    // otherwise the purchase would end without the refresh and the confirmation.
                    if (bought == nullptr)
                        then(RESULT_OK);
                    else
                        self->openDialogOnTop(bought, then);
                },
                [refreshEvent] { post(refreshEvent); });
        });
}

// Puts the stage and game data into the state of a play on this stage before a ticket request goes
// out. The score is added last, after initStage, and equals the row's starScore1. Without a row no
// score is added.
void StageInfoDialog::prepareTicketPlay(int32_t id)
{
    if (StageInfo* stage = StageInfo::getInstance())
        stage->resetForStage(id);
    if (GameData* game = gameData()) {
        game->setStageId(id);
        game->initStage();
        if (const StageMast* row = findStageMast(id))
            game->addScore(row->starScore1);
    }
}

void StageInfoDialog::reqUseSkipTicket(int32_t id)
{
    // Tap handlers check isActive, so this blocks a second request while the first is under way.
    // onTicketAnswer makes the dialog active again in each of its cases.
    setActive(false);
    prepareTicketPlay(id);
    const std::shared_ptr<BaseWnd*> alive = _alive;
    stagerole::stagePlayRequests().reqUseSkipTicket(id, [alive](HttpData* answer) {
        // The code 252 becomes the dialog's close result, which lets whoever opened it tell a skip
        // ticket from a clear ticket, which closes with 253.
        if (*alive != nullptr)
            static_cast<StageInfoDialog*>(*alive)->onTicketAnswer(answer, 252);
    });
}

void StageInfoDialog::reqUseClearTicket(int32_t id)
{
    const int32_t mode = playMode();
    // Has to come before the dialog is made inactive: no request is sent for other modes, so no
    // answer would arrive to activate it again.
    if (mode != GameData::kNormalMode && mode != GameData::kEventMode)
        return;
    setActive(false);
    prepareTicketPlay(id);
    const std::shared_ptr<BaseWnd*> alive = _alive;
    const auto done = [alive](HttpData* answer) {
        if (*alive != nullptr)
            static_cast<StageInfoDialog*>(*alive)->onTicketAnswer(answer, 253);
    };
    if (mode == GameData::kNormalMode) {
        stagerole::stagePlayRequests().reqUseClearTicket(id, done);
        return;
    }
    GameData* game = gameData();
    const std::string eventId = game != nullptr ? game->getEventId() : std::string();
    const EventInfo* events = EventInfo::getInstance();
    // The points are set before the request is sent. They are given only for an event that has
    // data of type 4 and only while the stage is not yet cleared, so a repeated clear brings none.
    if (game != nullptr && events != nullptr && events->getEventDataByType(eventId, 4) != nullptr
        && !isClearedInMode(game->getCurrentStageId()))
        game->setEventPoint(30);
    stagerole::stagePlayRequests().reqEventUseClearTicket(id, eventId, done);
}

// Common end of both ticket requests. Only a recorded clear closes the dialog; after the other
// outcomes it stays open and can be used again.
void StageInfoDialog::onTicketAnswer(HttpData* data, int closeCode)
{
    using stageflow::TicketAction;
    switch (stageflow::decideTicketAnswer(data != nullptr, data != nullptr ? data->getSystemResultCode() : 0)) {
    case TicketAction::NoAnswer:
        engine::log("stage dialog: the ticket of stage %d got no answer", static_cast<int>(stageId));
        setActive(true);
        return;
    case TicketAction::EventEnded:
        setActive(true);
        // Opened with no callback, so closing the notice returns the player to this dialog.
        openDialogOnTop(EventEndDialog::create(), nullptr);
        return;
    case TicketAction::Refused:
        setActive(true);
        return;
    case TicketAction::Record:
        setActive(true);
        (void)stagerole::stagePlayRequests().recordTicketClear();
        close(static_cast<EResultCode>(closeCode));
        return;
    }
}

// Buys the stage skip of the board game. Unlike the tickets it records no clear here: the dialog
// just closes with RESULT_CANCEL.
void StageInfoDialog::reqUseSugorokuStageSkip()
{
    const CommodityMast* row = commodityRow(kBoardGameSkipId);
    const PlayerData* data = playerData();
    // The plain price, not the sale price. Without the row there is nothing to buy.
    if (row == nullptr || data == nullptr || row->price > data->getRuby()) {
        if (BaseDialog* lack = stagerole::stagePlayRequests().createFeatureDialog("RubyLackDialog", stageId))
            openDialogOnTop(lack, nullptr);
        return;
    }
    const std::shared_ptr<BaseWnd*> alive = _alive;
    checkAndDoProc(
        this,
        [alive] {
            // The procedure is handed over to checkAndDoProc and need not run at once, so the
            // dialog is looked up again. It is made inactive only in here, so it stays usable if
            // the procedure is never run.
            if (*alive == nullptr)
                return;
            auto* self = static_cast<StageInfoDialog*>(*alive);
            self->setActive(false);
            stagerole::stagePlayRequests().reqSugorokuBuyCommodity(kBoardGameSkipId, [alive](HttpData* answer) {
                if (*alive == nullptr)
                    return;
                auto* dialog = static_cast<StageInfoDialog*>(*alive);
                // For an ended event the notice is shown first, and the stage dialog closes when
                // the notice does. The cell is tested once more because the dialog may be gone by
                // then.
                if (answer != nullptr && answer->getSystemResultCode() == 17001) {
                    dialog->openDialogOnTop(EventEndDialog::create(), [alive](EResultCode) {
                        if (*alive != nullptr)
                            static_cast<StageInfoDialog*>(*alive)->close(RESULT_CANCEL);
                    });
                    return;
                }
                // All other outcomes end here, a missing answer included.
                dialog->close(RESULT_CANCEL);
            });
        },
        false);
}

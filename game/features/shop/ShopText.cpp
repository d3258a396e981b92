/*
 * Gives the shop dialogs their common steps: reading the player record, drawing a bonus line,
 * sending a purchase and building a list. The functions keep no state of their own and work on the
 * row, window or dialog passed in.
 */
#include "game/features/shop/ShopText.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiListBaseDialog.h"
#include "game/ui/UiRoles.h"

namespace shoptext {

const PlayerData* player()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
}

void setBonus(anim::Player* row, long long bonus, bool eventBonus)
{
    if (row == nullptr)
        return;
    if (bonus < 1) {
        row->setPartVisible("ui_dialog_shop_txtbase", false);
        return;
    }
    // The flag changes the wording only; a bonus of 12500 goes into either text as "12,500".
    const std::string format
        = uirole::textSource().getText(eventBonus ? "LS_MSG_FORMAT_SHOP_EVENT_BONUS" : "LS_MSG_FORMAT_SHOP_BONUS");
    AnimFontData style;
    if (!style.initWithPart(row, "ui_dummy_systemfont"))
        return;
    style.fontSize = 18;
    style.fontColor = engine::Color3B::WHITE;
    style.labelName = "ui_systemfont_bonus";
    style.makeLabelOnPart(row, "ui_systemfont_bonus",
        uitext::format(format, { uitext::FormatArg(CommonUtil::getCommaNumberStr(bonus)) }));
}

void sendPurchase(BaseWnd* window, const std::weak_ptr<BaseWnd*>& alive,
    const std::function<void(HttpInfo& http, const std::function<void(HttpData*)>& onAnswer)>& send,
    const std::function<void()>& onBought)
{
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr || window == nullptr)
        return;
    // Input goes off after the checks above, so an early return does not leave the window switched
    // off.
    window->setActive(false);
    // The answer can come after the window has closed, so the callback holds the weak handle and
    // not `window`. With the window gone, onBought is not called.
    send(*http, [alive, onBought](HttpData* data) {
        const std::shared_ptr<BaseWnd*> held = alive.lock();
        if (!held || *held == nullptr)
            return;
        (*held)->receiveBuyAnyHandler<HttpData>(data, [onBought](HttpData*) {
            if (onBought)
                onBought();
        });
    });
}

ListLayer* makeShopList(UiListBaseDialog* dialog, const char* holder, _ListDataSource* source)
{
    anim::Player* host = dialog->player != nullptr ? dialog->player->getPartPlayer(holder) : nullptr;
    if (host == nullptr) {
        engine::log("shop list: no part %s", holder);
        // The source is owned from the call on, so it is freed here too; the caller must not use
        // it after a null result.
        delete source;
        return nullptr;
    }
    host->update(0);
    // The qualified name picks the UIBaseLayer version, whatever the dialog's own class declares
    // under that name.
    return dialog->UIBaseLayer::createTableView(dialog, source, ListLayer::Direction::VERTICAL, host);
}

} // namespace shoptext

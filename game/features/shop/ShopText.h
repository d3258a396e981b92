// Small helpers the shop dialogs share: the player record, the bonus plate of a shop line and the
// sending of a purchase.
#pragma once

#include <functional>
#include <memory>

namespace anim {
class Player;
}
class BaseWnd;
class ListLayer;
class UiListBaseDialog;
class _ListDataSource;
class HttpData;
class HttpInfo;
class PlayerData;

namespace shoptext {

// The number style of the shops' prices and amounts.
inline constexpr int kNumberStyle = 4;

// Null before the player data exist.
const PlayerData* player();
// Below 1 hides the plate "ui_dialog_shop_txtbase"; otherwise the bonus with thousands separators
// in the event or the normal bonus text, white, size 18.
void setBonus(anim::Player* row, long long bonus, bool eventBonus);

// Switches the window's input off and sends a purchase through `send`. Its answer goes through the
// window's purchase-answer handling (shop changes, suspensions) to onBought, unless the window
// (`alive`, its liveness handle) is gone by then. Nothing is sent without an API client.
void sendPurchase(BaseWnd* window, const std::weak_ptr<BaseWnd*>& alive,
    const std::function<void(HttpInfo& http, const std::function<void(HttpData*)>& onAnswer)>& send,
    const std::function<void()>& onBought);

// A vertical list of the dialog over its part player `holder` (the source is the dialog's from
// here on), hanging below the holder's anchor; null (logged) without the part.
ListLayer* makeShopList(UiListBaseDialog* dialog, const char* holder, _ListDataSource* source);

} // namespace shoptext

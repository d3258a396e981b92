/*
 * Shows the held event's craft item exchanges as a list, asks before each trade, sends it and
 * shows the result. The list dialog copies the exchange rows at init; its data source reads them
 * by reference, so drawing and touches use the same row positions. A touched row opens the ask
 * dialog, whose OK makes the list dialog send the request, and a successful answer opens the done
 * dialog. Closing that one with OK dispatches the events on which the list redraws its counts and
 * buttons. Owned amounts are read from the shared CraftInfo whenever something is drawn, not kept
 * here.
 */
#include "game/features/craft/CraftTradeDialogs.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/CraftInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/features/craft/CraftArt.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/ScrollBarView.h"

#include <algorithm>
#include <memory>

namespace {

// Owned counts are drawn into four-digit number parts, so larger values are cut for display only:
// 12345 shows as 9999. Exchange checks use the uncut amount.
constexpr int kShownCap = 9999;

// Reads the amount afresh at each call, so a redraw after a trade picks up whatever CraftInfo then
// holds. Without a CraftInfo the player counts as owning 0.
int owned(int craftItemId)
{
    const CraftInfo* craft = CraftInfo::getInstance();
    return craft != nullptr ? craft->getPlayerCraftItemAmount(craftItemId) : 0;
}

// The caller chooses what stands in when no event is held, since building the list and sending the
// request pass different fallbacks.
std::string heldEventId(const char* none)
{
    const CraftInfo* craft = CraftInfo::getInstance();
    const auto held = craft != nullptr ? craft->getHeldCraftEvent() : std::nullopt;
    return held ? held->eventId : none;
}

// A null holder or a layout lacking the part is skipped silently, so callers may pass a part
// lookup's result unchecked.
void showNumber(anim::Player* holder, const char* part, int value)
{
    if (anim::Player* host = holder != nullptr ? holder->getPartPlayer(part) : nullptr)
        CommonUtil::replaceNumberSprite(host, value, 4);
}

// One exchange: what is given and got, its button enabled while the source item suffices.
void drawExchange(anim::Player* row, const EventCraftExchangeMast& exchange)
{
    // The item art is put in use on the row before its icons are set. Both the list rows and the
    // ask dialog draw through here, so their part names must stay the same.
    craftart::useItemArt(row);
    CommonUtil::setCraftItemIcon(row, "ui_ev000_item1", exchange.fromCraftItemId);
    CommonUtil::setCraftItemIcon(row, "ui_ev000_item2", exchange.toCraftItemId);
    showNumber(row, "num_set_right_num_2digit_1", exchange.fromAmount);
    showNumber(row, "num_set_right_num_2digit_2", exchange.toAmount);
}

// Holds a reference to the dialog, not a copy of its rows, so the dialog must outlive it. The row
// count follows the dialog's vector at each call.
class CraftTradeDataSource : public _ListDataSource {
public:
    explicit CraftTradeDataSource(const CraftTradeDialog& dialog)
        : _dialog(dialog)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(_dialog.getExchanges().size());
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580.0f, 133.0f); }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    std::string getAnimeKey() const override { return "set_craft_trade/set_craft_tradelist"; }
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("button_craft_trade"); }
    void setupCell(anim::Player* player, std::int64_t index) override
    {
        // An index outside the current rows leaves the cell as it is instead of reading past the
        // vector.
        if (index < 0 || index >= static_cast<std::int64_t>(_dialog.getExchanges().size()))
            return;
        const EventCraftExchangeMast& exchange = _dialog.getExchanges()[static_cast<size_t>(index)];
        drawExchange(player, exchange);
        // The button works only while one whole exchange is affordable: with a price of 3, owning
        // 3 enables it and owning 2 disables it.
        player->setButtonEnabledAndShow("button_craft_trade", owned(exchange.fromCraftItemId) >= exchange.fromAmount);
    }

private:
    const CraftTradeDialog& _dialog;
};

} // namespace

// --- the list ----------------------------------------------------------------------------------

std::vector<EventCraftExchangeMast> CraftTradeDialog::exchangesOf(const std::string& eventId)
{
    // Rows are copied by value, so the dialog doesn't depend on the master map afterwards. An
    // unknown event or a missing CraftInfo gives an empty list.
    std::vector<EventCraftExchangeMast> rows;
    const CraftInfo* craft = CraftInfo::getInstance();
    if (const auto* list = craft != nullptr ? craft->eventCraftExchangeMastMap.find(eventId) : nullptr)
        for (const auto& row : *list)
            rows.push_back(*row);
    // The stable sort keeps rows of equal order in their master sequence: orders 2, 1, 2 come out
    // as the second, first and third row.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.dispOrder < b.dispOrder; });
    return rows;
}

CraftTradeDialog* CraftTradeDialog::create()
{
    return makeDialog<CraftTradeDialog>();
}

void CraftTradeDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

// Fills the rows before the base init and the first reload, so the table finds its final row count
// when it asks. The table may be missing, and the counts are then still drawn.
bool CraftTradeDialog::init()
{
    eventId = heldEventId("");
    exchanges = exchangesOf(eventId);
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr) {
        scrollBar = ScrollBarView::create(tableView, 2);
        tableView->reloadData();
    }
    refreshScrollBar();
    drawItemCounts();
    // Dispatched by the done dialog's OK. The rows themselves don't change in a trade, only the
    // owned amounts do, so the cells are refreshed in place rather than reloaded.
    eventManager.addListenerWithFlag(
        "event_craftTradeUpdate",
        [this](engine::EventCustom*) {
            drawItemCounts();
            if (tableView != nullptr)
                tableView->refreshCells();
        },
        false);
    return true;
}

// Returns null when the holder part is missing; init and the update listener both check tableView
// for that case.
ListLayer* CraftTradeDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer("dlg_craft_wnd_dlg_craft_trade_1") : nullptr;
    if (host == nullptr)
        return nullptr;
    host->update(0);
    ListLayer* list
        = UIBaseLayer::createTableView(this, new CraftTradeDataSource(*this), ListLayer::Direction::VERTICAL, host);
    if (list != nullptr)
        list->setBounceable(false);
    return list;
}

void CraftTradeDialog::drawItemCounts()
{
    anim::Player* holder = player != nullptr ? player->getPartPlayer("dlg_craft_wnd_dlg_craft_trade_1") : nullptr;
    if (holder == nullptr)
        return;
    craftart::useItemArt(holder);
    const char* parts[] = { "num_set_right_num_4digit_1", "num_set_right_num_4digit_2", "num_set_right_num_4digit_3" };
    // Craft item ids 1 to 3 map to parts[0] to parts[2], so a fourth item would need both a new
    // part name and a new loop bound.
    for (int item = 1; item <= 3; ++item)
        showNumber(holder, parts[item - 1], std::min(owned(item), kShownCap));
}

void CraftTradeDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    int64_t index = 0;
    std::string part;
    // Touches on other parts of a row are ignored; only the trade button leads to the question.
    if (takeTouchedRow(cell, static_cast<int64_t>(exchanges.size()), index, part) && part == "button_craft_trade")
        askTrade(static_cast<size_t>(index));
}

void CraftTradeDialog::askTrade(size_t row)
{
    if (row >= exchanges.size())
        return;
    // Copied by value because the callbacks below run after this method has returned and must not
    // point into the vector.
    const EventCraftExchangeMast exchange = exchanges[row];
    CraftTradeAskDialog* ask = CraftTradeAskDialog::create(
        exchange.fromCraftItemId, exchange.toCraftItemId, exchange.fromAmount, exchange.toAmount);
    if (ask == nullptr)
        return;
    // The answer to the question and the server's answer can both come after this dialog has gone.
    // Each callback therefore checks this handle before it touches the dialog.
    std::weak_ptr<BaseWnd*> alive = _alive;
    openDialogOnTop(ask, [this, alive, exchange](EResultCode result) {
        const auto wnd = alive.lock();
        HttpInfo* http = HttpInfo::getInstance();
        if (!wnd || *wnd == nullptr || result != RESULT_OK || http == nullptr)
            return;
        // Blocks input while the request runs, so a second trade can't be started. onTradeAnswer
        // ends this state or opens another dialog over it.
        setActive(false);
        // The exchange is named by its master index, not by its row, because sorting may have
        // moved it. The event id is looked up again at sending time rather than taken from the one
        // stored at init.
        http->reqGetCraftItemExchange(
            [this, alive, to = exchange.toCraftItemId](HttpData* answer) {
                const auto open = alive.lock();
                if (open && *open != nullptr)
                    onTradeAnswer(answer, to);
            },
            heldEventId("ev000"), exchange.index);
    });
}

// A missing answer counts as code -1 and is handled like any other refusal. The list is made
// active again here only if no dialog is opened on top of it, either because none applies or
// because creating it failed.
void CraftTradeDialog::onTradeAnswer(HttpData* answer, int toCraftItemId)
{
    const int code = answer != nullptr ? answer->getSystemResultCode() : -1;
    BaseDialog* next = nullptr;
    if (code == 0)
        next = CraftTradeDoneDialog::create(toCraftItemId);
    else if (code == 10902 || code == 12002 || code == 12007)
        // The event has ended: no trade to show.
        next = EventEndDialog::create();
    else
        engine::log("CraftTradeDialog: the exchange answered %d; nothing traded", code);
    if (next != nullptr)
        openDialogOnTop(next, nullptr);
    else
        setActive(true);
}

// --- ask and done ------------------------------------------------------------------------------

CraftTradeAskDialog* CraftTradeAskDialog::create(int fromCraftItemId, int toCraftItemId, int fromAmount, int toAmount)
{
    return makeDialogWith<CraftTradeAskDialog>([=](CraftTradeAskDialog* dialog) {
        return dialog->initWithItems(fromCraftItemId, toCraftItemId, fromAmount, toAmount);
    });
}

// The ask dialog sends nothing itself. Its result goes back to the callback in askTrade, which
// acts on RESULT_OK alone.
void CraftTradeAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_craft_wnd_ask_s_dlg_trade__2", "button_common_ok_1", RESULT_OK });
    entries.push_back({ "dlg_craft_wnd_ask_s_dlg_trade__2", "button_common_cancel_1", RESULT_CANCEL });
}

bool CraftTradeAskDialog::initWithItems(int from, int to, int fromAmount, int toAmount)
{
    if (!BaseDialog::init())
        return false;
    setFromCraftItemId(from);
    setToCraftItemId(to);
    if (anim::Player* holder
        = player != nullptr ? player->getPartPlayer("dlg_craft_wnd_ask_s_dlg_trade__2") : nullptr) {
        EventCraftExchangeMast shown;
        // A temporary row lets the ask dialog reuse drawExchange, which reads just the two items
        // and two amounts; the zeros and the event id are fillers here.
        shown.setData("", 0, from, to, fromAmount, toAmount, 0);
        drawExchange(holder, shown);
    }
    return true;
}

CraftTradeDoneDialog* CraftTradeDoneDialog::create(int craftItemId)
{
    return makeDialogWith<CraftTradeDoneDialog>(
        [craftItemId](CraftTradeDoneDialog* dialog) { return dialog->initWithItem(craftItemId); });
}

void CraftTradeDoneDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_craft_wnd_ask_s_dlg_trade__3", "button_common_ok_1", RESULT_OK });
}

bool CraftTradeDoneDialog::initWithItem(int craftItemId)
{
    if (!BaseDialog::init())
        return false;
    if (anim::Player* holder
        = player != nullptr ? player->getPartPlayer("dlg_craft_wnd_ask_s_dlg_trade__3") : nullptr) {
        craftart::useItemArt(holder);
        CommonUtil::setCraftItemIcon(holder, "ui_ev000_item2_1", craftItemId);
        // Read when the dialog is made, which is after the successful answer, and cut to 9999 like
        // the counts in the list.
        showNumber(holder, "num_set_right_num_4digit_1", std::min(owned(craftItemId), kShownCap));
    }
    return true;
}

// The events go out on OK alone and just once: a repeated close finds isClosing() true and skips
// them. The first redraws the trade list, the second the craft window's item counts and craft
// button.
void CraftTradeDoneDialog::close(EResultCode result)
{
    if (result == RESULT_OK && !isClosing()) {
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        events->dispatchCustomEvent("event_craftTradeUpdate");
        events->dispatchCustomEvent("event_craftItemCntUpdate");
    }
    BaseDialog::close(result);
}

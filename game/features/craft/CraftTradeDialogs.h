// The craft item trade: the held event's exchanges with the player's three item counts, a
// confirmation per exchange, and the new count of the item received, whose OK refreshes the
// trade list and the craft map. The list holds copies of the exchange rows.
#pragma once

#include "game/master/EventCraftExchangeMast.h"
#include "game/ui/UiListBaseDialog.h"

#include <string>
#include <vector>

class HttpData;
class _ListDataSource;

// Row numbers passed to askTrade and used by the table are positions in the sorted copy held here,
// not the exchanges' master indexes.
class CraftTradeDialog : public UiListBaseDialog {
public:
    static CraftTradeDialog* create();
    // The event's exchanges, smallest display order first.
    static std::vector<EventCraftExchangeMast> exchangesOf(const std::string& eventId);

    std::string getProjectFile() const override { return "ui/ui_menu_craft_wnd.abp"; }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    std::string getAnimePackName() const override { return "anm_dlg_craft_trade"; }
    std::string getAnimationName() const override { return "dlg_craft_trade"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    [[nodiscard]] bool init() override;
    ListLayer* createTableView() override;
    // Acts on the row's trade button only and passes its position on to askTrade.
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // Asks, then sends the exchange of a row.
    void askTrade(size_t row);
    // Opens the done or event-end dialog; for other codes, or when no dialog could be made, it
    // hands input back to the list.
    void onTradeAnswer(HttpData* answer, int toCraftItemId);
    void drawItemCounts();

    // The reference is valid only while the dialog lives; the data source reads through it at each
    // draw.
    const std::vector<EventCraftExchangeMast>& getExchanges() const { return exchanges; }

protected:
    CraftTradeDialog() = default;

private:
    // Set once in init to choose the rows; a request asks CraftInfo for the held event anew.
    std::string eventId;
    // Filled in init before the table loads. Changing it later needs a table reload, or the
    // visible rows no longer match their positions.
    std::vector<EventCraftExchangeMast> exchanges;
};

// A pure question: it shows one exchange and returns OK or cancel. The opener keeps the exchange
// and sends the request.
class CraftTradeAskDialog : public BaseDialog {
public:
    static CraftTradeAskDialog* create(int fromCraftItemId, int toCraftItemId, int fromAmount, int toAmount);

    std::string getProjectFile() const override { return "ui/ui_menu_craft_wnd.abp"; }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    std::string getAnimePackName() const override { return "anm_dlg_craft_wnd_s"; }
    std::string getAnimationName() const override { return "dlg_craft_trade_ask"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    virtual int getFromCraftItemId() const { return fromCraftItemId; }
    virtual void setFromCraftItemId(int id) { fromCraftItemId = id; }
    virtual int getToCraftItemId() const { return toCraftItemId; }
    virtual void setToCraftItemId(int id) { toCraftItemId = id; }

protected:
    CraftTradeAskDialog() = default;

private:
    // Stores the two item ids, while the amounts are only drawn and not kept. Returns false if the
    // base init fails; a missing holder part just leaves the exchange undrawn.
    [[nodiscard]] bool initWithItems(int from, int to, int fromAmount, int toAmount);
    int fromCraftItemId = 0;
    int toCraftItemId = 0;
};

// Made only after a successful trade, so the amount it reads from CraftInfo is the one after the
// answer.
class CraftTradeDoneDialog : public BaseDialog {
public:
    static CraftTradeDoneDialog* create(int craftItemId);

    std::string getProjectFile() const override { return "ui/ui_menu_craft_wnd.abp"; }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    std::string getAnimePackName() const override { return "anm_dlg_craft_wnd_s"; }
    std::string getAnimationName() const override { return "dlg_craft_trade_done"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // Dispatches the refresh events before the base close, and only for the first close with OK.
    void close(EResultCode result) override;

protected:
    CraftTradeDoneDialog() = default;

private:
    [[nodiscard]] bool initWithItem(int craftItemId);
};

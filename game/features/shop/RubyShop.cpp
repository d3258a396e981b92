/*
 * Runs the ruby shop over one product list held for the whole process, and the flow for a player
 * short of rubies. The list's rows, the touch handler and the static accessors all read that same
 * list, so it has to be set before a shop is built over it. A tap travels from the touched cell to
 * its index, then to the product's purchase id and the purchase sequence. The normal set-up
 * refuses, which sends the lack dialog to its not-sold message.
 */
#include "game/features/shop/RubyShop.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/features/shop/ShopText.h"
#include "game/master/PurchaseProductMast.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/RubyPurchaseDialogs.h"

#include <algorithm>
#include <iterator>

namespace {

using shoptext::kNumberStyle;
constexpr int kBonusCommodity = 512;

// Holds borrowed pointers to the product rows. Being a function-local static, the list is built on
// first use and outlives every shop dialog.
std::vector<const PurchaseProductMast*>& products()
{
    static std::vector<const PurchaseProductMast*> rows;
    return rows;
}

// The parts accepted as a buy tap. Rows show just the first and hide the other two.
const char* const kBuyButtons[] = { "button_change_money", "button_money_change_5digit", "button_num_money_change_1" };

class RubyShopDataSource final : public _ListDataSource {
public:
    engine::Size cellSizeForTable(TableView*) override { return { 500, 104 }; }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(products().size()); }
    std::string getDataKey() const override { return "ui_menu_trade"; }
    std::string getAnimeKey() const override { return "set_ruby_shop/set_ruby_shop"; }
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("button_change_money"); }
    void setupCell(anim::Player* row, std::int64_t index) override
    {
        // The index is checked against the current list, since setProductList can replace it with
        // a shorter one while a table still has its old rows.
        if (row == nullptr || index < 0 || index >= static_cast<std::int64_t>(products().size()))
            return;
        const PurchaseProductMast* product = products()[static_cast<size_t>(index)];
        const PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
        row->play("set_ruby_shop/set_ruby_shop", 1, 0);
        // Without product info the row keeps its animation, but its amounts and button visibility
        // are left untouched.
        if (info == nullptr)
            return;
        CommonUtil::addNumberSprite(
            row->getPartPlayer("num_4digit"), info->getTotalAmount(product->purchaseId), kNumberStyle);
        // The bonus is the amount of one commodity within the product; a campaign type other than
        // 0 sets the campaign flag.
        shoptext::setBonus(
            row, info->getCommodityAmount(product->purchaseId, kBonusCommodity), product->campaignType != 0);
        row->setPartVisible("button_money_change_5digit", false);
        row->setPartVisible("button_num_money_change_1", false);
        row->setPartVisible("button_change_money", true);
        // The price text is empty in this edition: the button carries no label.
    }
};

} // namespace

RubyShopDialog* RubyShopDialog::create()
{
    return makeDialog<RubyShopDialog>();
}

RubyShopDialog* RubyShopDialog::createBuilt()
{
    return makeDialogWith<RubyShopDialog>([](RubyShopDialog* dialog) { return dialog->initBuilt(); });
}

void RubyShopDialog::setProductList(std::vector<const PurchaseProductMast*> rows)
{
    // Replaces the whole list and doesn't reload a table already on screen.
    products() = std::move(rows);
}

const std::vector<const PurchaseProductMast*>& RubyShopDialog::getProductList()
{
    return products();
}

bool RubyShopDialog::init()
{
    // No rubies are sold in this edition: the shop does not open.
    engine::log("RubyShopDialog: no ruby shop in this edition");
    return false;
}

bool RubyShopDialog::initBuilt()
{
    // Calls the list base directly, because this class's own init always refuses and would stop
    // the built shop too.
    if (!UiListBaseDialog::init())
        return false;
    storeCurrentSaleEvent();
    return true;
}

void RubyShopDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

ListLayer* RubyShopDialog::createTableView()
{
    return shoptext::makeShopList(this, "dlg_ruby_dialog_ruby_shop_1", new RubyShopDataSource());
}

void RubyShopDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (row == nullptr)
        return;
    // The part name is copied and cleared before any check, so a rejected tap leaves no stale name
    // on the cell for a later touch.
    const std::string part = row->touchedPartName;
    row->touchedPartName.clear();
    if (!isActive() || std::find(std::begin(kBuyButtons), std::end(kBuyButtons), part) == std::end(kBuyButtons))
        return;
    const std::int64_t index = cell->getIdx();
    if (index < 0 || index >= static_cast<std::int64_t>(products().size()))
        return;
    // The id is taken now and captured by value, so the purchase doesn't depend on the list or the
    // cell staying as they are until the check has run.
    const int purchaseId = products()[static_cast<size_t>(index)]->purchaseId;
    checkAndDoProc(
        this, [this, purchaseId] { beginPurchase(purchaseId, [](PurchaseResult) {}); }, false);
}

void RubyLackDialog::doRubyLack(
    BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel)
{
    // The callbacks are captured by value, as the answer may come after this call has returned and
    // the caller's references are gone. An empty onBuy on an OK result does nothing; it doesn't
    // fall through to onCancel.
    offerRubyShop(window, [onBuy, onCancel](EResultCode result) {
        if (result == RESULT_OK) {
            if (onBuy)
                onBuy();
        } else if (onCancel) {
            onCancel();
        }
    });
}

BaseDialog* RubyLackDialog::create()
{
    // The shop is tried first and its null result is what selects the message, so this choice
    // follows RubyShopDialog::init with no switch of its own.
    if (BaseDialog* shop = RubyShopDialog::create())
        return shop;
    return createRubyNotSoldDialog();
}

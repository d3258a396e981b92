// The ruby shop (products bought with money through the store purchase sequence) and the ruby
// lack flow. This edition sells no rubies: the shop never opens on its own, and the lack flow says
// so in its place. The shop as it is built is reached only over a product list set by hand. Main
// thread only.
#pragma once

#include "game/ui/SaleEventChecker.h"
#include "game/ui/UiListBaseDialog.h"

#include <functional>
#include <vector>

class PurchaseProductMast;

class RubyShopDialog : public UiListBaseDialog, public EventNewlyInitiatedChecker {
public:
    // Always null in this edition: the shop's set-up refuses.
    static RubyShopDialog* create();
    // The shop over the product list as it was set; null when it cannot be made.
    static RubyShopDialog* createBuilt();
    // The shop's product rows, one per line, kept for the process; nothing fills it in this
    // edition. The rows must outlive the shop.
    static void setProductList(std::vector<const PurchaseProductMast*> products);
    static const std::vector<const PurchaseProductMast*>& getProductList();

    // Always false in this edition.
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_trade.abp"; }
    std::string getDataKey() const override { return "ui_menu_trade"; }
    std::string getAnimePackName() const override { return "anm_dlg_ruby"; }
    std::string getAnimationName() const override { return "dlg_ruby_shop"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    bool isRubyShopDialog() const override { return true; }
    int getSaleTarget() const override { return 1; }
    ListLayer* createTableView() override;
    // A row's buy button starts the store purchase of the row's product.
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

protected:
    RubyShopDialog() = default;
    ~RubyShopDialog() override = default;
    [[nodiscard]] bool initBuilt();
};

class RubyLackDialog {
public:
    // Offers the ruby shop over the window (also over another kind of shop): 0 runs onBuy, any
    // other result onCancel; both may be empty. When the shop does not open neither runs, and the
    // player is told that rubies are not sold and how they are earned.
    static void doRubyLack(BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel);
    // What a dialog opened by name for a ruby lack shows: the shop, or the not-sold message where
    // the shop does not open.
    static BaseDialog* create();
};

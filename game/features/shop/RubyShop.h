// The ruby shop (products bought with money through the store purchase sequence) and the ruby
// lack flow. In this edition the shop's set-up always fails, so the shop never opens and the lack
// flow opens nothing. Main thread only.
#pragma once

#include "game/ui/SaleEventChecker.h"
#include "game/ui/UiListBaseDialog.h"

#include <functional>
#include <vector>

class PurchaseProductMast;

class RubyShopDialog : public UiListBaseDialog, public EventNewlyInitiatedChecker {
public:
    // Null in this edition.
    static RubyShopDialog* create();
    // The shop as it is built, over the product list; null when it cannot be made. Nothing in
    // this edition opens it.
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
    // other result onCancel; both may be empty. In this edition nothing opens and neither runs.
    static void doRubyLack(BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel);
};

// The board game's small dialogs: the dice shop with its confirmation and done notice, the dice
// limit notice, the special-dice list and its die notice, and the notices of the board (stop
// stage skip, squares help, advance or retreat, second board map, special dice won).
// Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/SaleEventChecker.h"
#include "game/ui/UiListBaseDialog.h"

#include <cstdint>
#include <vector>

class HttpData;
class ScrollBarView;
// A forward declaration is enough for the vector member of SugorokuItemListDialog, as std::vector
// accepts an incomplete element type there since C++17. Code that reads or changes the rows needs
// the full definition first.
struct SugorokuItemData;

// Gives the dice shop, its confirmation, its done notice and the dice limit notice their common
// layout file and data key. A subclass adds the animation pack, the animation name and its
// buttons.
class SugorokuShopBaseDialog : public BaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_sugoroku.abp"; }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }

protected:
    // The constructor and destructor are protected here and in the dialogs below, so outside code
    // can neither put a dialog on the stack nor delete one directly. Instances come from the
    // static create() functions.
    SugorokuShopBaseDialog() = default;
    ~SugorokuShopBaseDialog() override = default;
};

// Has no init of its own, since nothing in it depends on a value. The board window opens it in
// place of a stage or the shop once the normal dice count has reached the limit.
class SugorokuDiceMaxDialog : public SugorokuShopBaseDialog {
public:
    static SugorokuDiceMaxDialog* create();
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_dice_max"; }
    std::string getAnimationName() const override { return "dice_max"; }
    // Hands back the buttons by filling the caller's vector, not by returning a list. The other
    // dialogs here do the same.
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    SugorokuDiceMaxDialog() = default;
    ~SugorokuDiceMaxDialog() override = default;
};

// The price of `count` dice at one die's price, wide enough for any price.
int64_t diceCost(int count, int price);

// Holds the price of one die while the amount wanted travels as the `count` argument from method
// to method. There is no field for a pending amount, so a new step in the purchase has to pass
// `count` on as well.
class SugorokuDiceShopDialog : public SugorokuShopBaseDialog, public EventNewlyInitiatedChecker {
public:
    static SugorokuDiceShopDialog* create();
    // [[nodiscard]] makes the compiler warn when a caller drops the result, so a failed init is
    // not mistaken for a usable dialog. The other init functions here are marked the same way.
    [[nodiscard]] bool initWithCode(ECreateCode code) override;
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_dice_shop"; }
    std::string getAnimationName() const override { return "dlg_sugoroku_dice_shop"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    int getSaleTarget() const override { return 0; }
    // Names BaseWnd's version outright, so the call is not dispatched virtually and a close()
    // overridden in a class between the two is passed over.
    void close(EResultCode result) override { BaseWnd::close(result); }

    void onBuyButton(int count);
    void openSugorokuDiceAskDialog(int count);
    void openSugorokuDiceBoughtDialog(int count);
    void onPurchaseAnswer(HttpData* answer, int count);
    // The price of one die; 0 (and the price buttons disabled) without the die's commodity row.
    int getPrice() const { return price; }

protected:
    SugorokuDiceShopDialog() = default;
    ~SugorokuDiceShopDialog() override = default;

private:
    void purchase(int count);
    int price = 0;
    // Kept apart from the price, because 0 is also what `price` holds when there is no commodity
    // row.
    bool hasPrice = false;
};

// Shares its animation pack with SugorokuDiceBoughtDialog; the two differ in the animation they
// name. The count comes in through create() and has no field of its own, so it has to be used
// during initWithCount.
class SugorokuDiceAskDialog : public SugorokuShopBaseDialog {
public:
    static SugorokuDiceAskDialog* create(int count);
    [[nodiscard]] bool initWithCount(int count);
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_dice"; }
    std::string getAnimationName() const override { return "dlg_sugoroku_dice_ask"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    SugorokuDiceAskDialog() = default;
    ~SugorokuDiceAskDialog() override = default;
};

// Takes the count at creation like the confirmation, and likewise declares no field that keeps it
// afterwards.
class SugorokuDiceBoughtDialog : public SugorokuShopBaseDialog {
public:
    static SugorokuDiceBoughtDialog* create(int count);
    [[nodiscard]] bool initWithCount(int count);
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_dice"; }
    std::string getAnimationName() const override { return "dlg_sugoroku_dice_bought"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    SugorokuDiceBoughtDialog() = default;
    ~SugorokuDiceBoughtDialog() override = default;
};

// Returns the player's choice through a public field, not through the close code alone. The board
// window reads the field in its close callback, so the choice must be stored before the dialog
// closes.
class SugorokuItemListDialog : public UiListBaseDialog {
public:
    static SugorokuItemListDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_sugoroku.abp"; }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_itemlist"; }
    std::string getAnimationName() const override { return "dlg_sugoroku_itemlist"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    void refreshItemList();
    // The six special dice and the amount held of each (the first item record of the die).
    const std::vector<SugorokuItemData>& getRows() const { return rows; }

    // Stays 0 until a die is chosen. The board window rolls for ids 7001 to 7006 with RESULT_OK,
    // so a close with 0 here rolls nothing.
    int selectedCommodityId = 0;

protected:
    SugorokuItemListDialog() = default;
    ~SugorokuItemListDialog() override = default;

private:
    std::vector<SugorokuItemData> rows;
};

// Derives from BaseDialog directly and so repeats the layout file and data key. It shares the
// notice animation pack with SugorokuDiceNormalDialog, which means a change to that pack touches
// both notices.
class SugorokuDiceSpDialog : public BaseDialog {
public:
    static SugorokuDiceSpDialog* create(int commodityId);
    [[nodiscard]] bool initWithCommodityId(int commodityId);
    std::string getProjectFile() const override { return "ui/ui_menu_sugoroku.abp"; }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_notice"; }
    std::string getAnimationName() const override { return "dlg_sugoroku_dice_sp"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    SugorokuDiceSpDialog() = default;
    ~SugorokuDiceSpDialog() override = default;

private:
    int commodityId = 0;
};

// Built on NoTutorialBaseDialog, as is SugorokuClearRewardDialog; the remaining notices of the
// board derive from BaseDialog.
class SugorokuSkipDialog : public NoTutorialBaseDialog {
public:
    static SugorokuSkipDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_sugoroku.abp"; }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_skip"; }
    std::string getAnimationName() const override { return "sugoroku_skip"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    SugorokuSkipDialog() = default;
    ~SugorokuSkipDialog() override = default;
};

// Is itself the delegate type for a scroll view, so scroll events can arrive at the dialog and be
// passed on to the scroll bar.
class SugorokuSquaresInfoDialog : public BaseDialog, public engine::extension::ScrollViewDelegate {
public:
    static SugorokuSquaresInfoDialog* create();
    [[nodiscard]] bool init() override;
    std::string getProjectFile() const override { return "ui/ui_menu_sugoroku.abp"; }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_info"; }
    std::string getAnimationName() const override { return "dlg_sugoroku_info"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;

    // Both pointers start null, so code that reads them from outside has to allow for a dialog
    // whose view or bar has not been made.
    engine::extension::ScrollView* pageView = nullptr;
    ScrollBarView* pageScrollBar = nullptr;

protected:
    SugorokuSquaresInfoDialog() = default;
    ~SugorokuSquaresInfoDialog() override = default;
};

// The number of squares is given once through create() and is not kept in a field of this class,
// so the text has to be made in initWithSquares.
class SugorokuDiceNormalDialog : public BaseDialog {
public:
    static SugorokuDiceNormalDialog* create(int squares);
    [[nodiscard]] bool initWithSquares(int squares);
    std::string getProjectFile() const override { return "ui/ui_menu_sugoroku.abp"; }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_notice"; }
    std::string getAnimationName() const override { return "dlg_sugoroku_dice_normal"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    SugorokuDiceNormalDialog() = default;
    ~SugorokuDiceNormalDialog() override = default;
};

// Takes no argument and overrides no init; the names returned by its getters are all that sets it
// apart from other dialogs on this layout.
class SugorokuOpenSecondMapDialog : public BaseDialog {
public:
    static SugorokuOpenSecondMapDialog* create();
    std::string getProjectFile() const override { return "ui/ui_menu_sugoroku.abp"; }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_open_secondmap"; }
    std::string getAnimationName() const override { return "dlg_sugoroku_open_secondmap"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    SugorokuOpenSecondMapDialog() = default;
    ~SugorokuOpenSecondMapDialog() override = default;
};

// Both the commodity and the amount are handed over at creation, and neither is stored in a field
// declared here.
class SugorokuClearRewardDialog : public NoTutorialBaseDialog {
public:
    static SugorokuClearRewardDialog* create(int commodityId, int count);
    [[nodiscard]] bool initWithItem(int commodityId, int count);
    std::string getProjectFile() const override { return "ui/ui_menu_sugoroku.abp"; }
    std::string getDataKey() const override { return "ui_menu_sugoroku"; }
    std::string getAnimePackName() const override { return "anm_dlg_sugoroku_clear_reward"; }
    std::string getAnimationName() const override { return "clear_reward"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    SugorokuClearRewardDialog() = default;
    ~SugorokuClearRewardDialog() override = default;
};

// The value-pack shop list, its rows' countdowns, the check shown before a pack is bought and the
// two notes of a real-goods pack. The list does not open in this edition (its set-ups refuse);
// createBuilt makes it over given candidates. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/UiListBaseDialog.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class AnimFontData;
class NumberSpriteCell;
class PurchaseProductMast;

namespace packtime {

// What a pack's countdown shows: whole days when at least one is left (above 100 as 99), else the
// hours, minutes and seconds as hhmmss while more than 999 ms are left.
struct Remaining {
    // -1: no day count.
    int days = -1;
    bool numberShown = false;
    int hhmmss = 0;
};
Remaining remainingOf(int64_t endMs, int64_t nowMs);

} // namespace packtime

// One row's countdown: the row's number and its days label.
class PackPurchaseTimer {
public:
    PackPurchaseTimer(int32_t purchaseId, NumberSpriteCell* number, AnimFontData* daysStyle);
    virtual ~PackPurchaseTimer();
    PackPurchaseTimer(const PackPurchaseTimer&) = delete;
    PackPurchaseTimer& operator=(const PackPurchaseTimer&) = delete;

    virtual int32_t getPurchaseId() const { return purchaseId; }
    virtual NumberSpriteCell* getTimeNumber() const { return timeNumber; }
    virtual AnimFontData* getDaysStyle() const { return daysStyle; }
    // Shows the time left in the row's pack sale.
    void update();

private:
    int32_t purchaseId = 0;
    NumberSpriteCell* timeNumber = nullptr;
    AnimFontData* daysStyle = nullptr;
};

class PackPurchaseListDialog : public UiListBaseDialog {
public:
    // Null in this edition.
    static PackPurchaseListDialog* create();
    static PackPurchaseListDialog* createWithPackKind(int packKind);
    // The list as it is built, over the given products (rows of the product table, not owned).
    static PackPurchaseListDialog* createBuilt(std::vector<const PurchaseProductMast*> candidates);

    [[nodiscard]] bool init() override { return false; }
    [[nodiscard]] virtual bool initWithPackKind(int) { return false; }
    std::string getProjectFile() const override { return "ui/ui_menu_otoku.abp"; }
    std::string getDataKey() const override { return "ui_menu_otoku"; }
    std::string getAnimePackName() const override { return "anm_dlg_otokushop"; }
    std::string getAnimationName() const override { return "dlg_otokushop"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    const char* getTutorialFocusPart(int stepType, int& kind) const;
    ListLayer* createTableView() override;
    void onExit() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    void tableCellWillRecycle(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // The shown purchase ids from the candidates: on sale now, not sold out, a real-goods pack
    // only in Japanese with its event's mark; by the single commodity row's order.
    void refreshList();
    void clearTimers();
    void openRealGoodsBeforeBuyingDialog(const int& purchaseId);

    // Shared by every list, its rows and its timers.
    static std::vector<int32_t>& shownPurchaseIds();
    static std::map<int32_t, PackPurchaseTimer*>& timers();

    std::vector<const PurchaseProductMast*> candidates;

protected:
    PackPurchaseListDialog() = default;
    ~PackPurchaseListDialog() override;
    [[nodiscard]] bool initBuilt(std::vector<const PurchaseProductMast*> products);
    void buy(int32_t purchaseId, bool realGoods);
};

class RealGoodsPackInfoDialog : public BaseDialog {
public:
    static RealGoodsPackInfoDialog* create();
    std::string getProjectFile() const override { return "ui/ui_menu_otoku.abp"; }
    std::string getDataKey() const override { return "ui_menu_otoku"; }
    std::string getAnimePackName() const override { return "anm_dlg_otokuinfo_goods"; }
    std::string getAnimationName() const override { return "dlg_otokuinfo_goods"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    RealGoodsPackInfoDialog() = default;
    ~RealGoodsPackInfoDialog() override = default;
};

class RealGoodsBeforeBuyingDialog : public NoTutorialBaseDialog {
public:
    static RealGoodsBeforeBuyingDialog* create();
    std::string getProjectFile() const override { return "ui/ui_menu_otoku.abp"; }
    std::string getDataKey() const override { return "ui_menu_otoku"; }
    std::string getAnimePackName() const override { return "anm_dlg_otoku_note"; }
    std::string getAnimationName() const override { return "dlg_otoku_note"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    RealGoodsBeforeBuyingDialog() = default;
    ~RealGoodsBeforeBuyingDialog() override = default;
};

// The check before a pack is bought: 0 buys, 1 cancels.
class PackPurchaseCheckDialog : public UiListBaseDialog {
public:
    static PackPurchaseCheckDialog* create(int purchaseId);
    [[nodiscard]] virtual bool initWithPurchaseId(int purchaseId);
    std::string getProjectFile() const override { return "ui/ui_menu_otoku.abp"; }
    std::string getDataKey() const override { return "ui_menu_otoku"; }
    std::string getAnimePackName() const override { return "anm_dlg_otokushop_check"; }
    std::string getAnimationName() const override { return "dlg_otokshop_check"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    ListLayer* createTableView() override;
    // The gift rows take no taps.
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    void onEnter() override;
    void update(float dt) override;
    // The pack's commodity rows (all of them, coins and rubies too), then the table reloaded, or
    // with relayout only the shown rows laid out again.
    void refreshGiftList(bool relayout);

    int32_t purchaseId = 0;
    int64_t endDate = 0;
    NumberSpriteCell* timeNumber = nullptr;
    AnimFontData* daysStyle = nullptr;

protected:
    PackPurchaseCheckDialog() = default;
    ~PackPurchaseCheckDialog() override;
    anim::Player* body() const;
};

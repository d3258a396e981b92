// The dialogs of a puzzle item in play: the overlay while a target is chosen, the buy question
// when none is owned, and the notice of a bought item. Without their art they still open and
// close with the results their buttons would send.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/SaleEventChecker.h"

class CommodityMast;

namespace feature {
class FeatureHost;
} // namespace feature

// The item rows of the play's buttons: type 4, or type 41 during the special-stage tutorials;
// ascending commodity id.
std::vector<const CommodityMast*> puzzleItemList(bool specialTutorial);

class PuzzleItemUseDialog : public NoTutorialBaseDialog {
public:
    // listIndex: the item's place in the button list (0-2).
    static PuzzleItemUseDialog* create(const CommodityMast* item, int listIndex, bool free, bool specialTutorial);
    std::string getDataKey() const override { return "ui_puzzle"; }
    std::string getAnimePackName() const override { return "anm_item_select"; }
    std::string getAnimationName() const override { return "item_select"; }
    // While the buy question is up neither the close button nor the back key closes it.
    void setLocked(bool locked) { _locked = locked; }
    bool isLocked() const { return _locked; }
    void setTutorialSuppressed(bool suppressed) { _tutorialSuppressed = suppressed; }
    bool isTutorialSuppressed() const { return _tutorialSuppressed; }
    // The close button's tap: cancel, unless locked or in a special-stage tutorial.
    void requestCancel();
    void onAndroidBackKeyReleased() override { requestCancel(); }
    bool isFree() const { return _free; }

private:
    PuzzleItemUseDialog() = default;
    [[nodiscard]] bool initWithItem(const CommodityMast* item, int listIndex, bool free, bool specialTutorial);
    bool _locked = false;
    bool _tutorialSuppressed = false;
    bool _free = false;
    bool _specialTutorial = false;
};

class PuzzleItemBaseDialog : public BaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_trade.abp"; }
    std::string getDataKey() const override { return "ui_menu_trade"; }
    std::string getAnimePackName() const override { return "anm_dlg_puzzle_item"; }

protected:
    PuzzleItemBaseDialog() = default;
};

// Results: 0 buy, 1 cancel, 10 a sale started since the question opened (ask again).
class PuzzleItemAskDialog : public PuzzleItemBaseDialog, public GachaSaleEventChecker {
public:
    static PuzzleItemAskDialog* create(int listIndex, bool sale, bool specialTutorial);
    std::string getAnimationName() const override { return "dlg_puzzle_item_ask"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    int getSaleTarget() const override { return 6; }
    void onAndroidBackKeyReleased() override { closeIfActive(RESULT_CANCEL); }
    // The buy button is offered only when the balance of the item's price type covers the price.
    bool offersBuy() const { return _offersBuy; }
    // The buy button's tap.
    void onBuyTapped();
    const CommodityMast* getItem() const { return _item; }

private:
    PuzzleItemAskDialog() = default;
    [[nodiscard]] bool initWithIndex(int listIndex, bool sale, bool specialTutorial);
    const CommodityMast* _item = nullptr;
    bool _sale = false;
    bool _offersBuy = false;
};

class PuzzleItemBoughtDialog : public PuzzleItemBaseDialog {
public:
    static PuzzleItemBoughtDialog* create(int commodityId, int subId, int count);
    std::string getAnimationName() const override { return "dlg_puzzle_item_bought"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

private:
    PuzzleItemBoughtDialog() = default;
};

// Registers the puzzle screen's dialogs that the stage dialogs open by class name:
// "PuzzleItemBoughtDialog" with the keys "commodityId", "subId" (0 when absent) and "amount"
// (1 when absent).
void registerPuzzleScreenDialogs(feature::FeatureHost& host);

// The skill overlay of a deck character: in select mode while its target is chosen, else the
// explanation of why the skill cannot be used now. A tap on it cancels unless a tutorial plays.
class SkillUseDialog : public NoTutorialBaseDialog {
public:
    static SkillUseDialog* create(int quroId, bool selectMode);
    std::string getDataKey() const override { return "ui_puzzle"; }
    std::string getAnimePackName() const override { return "anm_skill_select"; }
    std::string getAnimationName() const override { return _selectMode ? "skill_select" : "skill_select_not"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    // The tap beside the buttons.
    void requestCancel();
    void onAndroidBackKeyReleased() override { requestCancel(); }
    bool isSelectMode() const { return _selectMode; }

private:
    SkillUseDialog() = default;
    [[nodiscard]] bool initWithQuro(int quroId, bool selectMode);
    // The character on the layout's picture part, over its stand-in.
    void showCharacter(int quroId);
    bool _selectMode = false;
};

// The prompt text of a skill kind while its target is chosen; empty for a kind without one.
std::string skillSelectText(int skillKind);

// The play window's puzzle items: the footer buttons and badges, choosing a target, the buy
// question with its shop detour, the use request and the item's effect and board operation.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TurnResultLog.h"
#include "game/master/CommodityMast.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayEndRules.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/PuzzleItemDialogs.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FixedDialogs.h"

#include <cstdio>
#include <memory>

namespace {

// Carries a puzzle item from the footer tap to the end of its effect. useItem puts the board into
// target choice and opens the overlay; a valid tap goes on to reqUseItem, by way of the buy
// question and reqBuyItem when the item is neither free nor owned. A successful answer leads to
// applyItem, and finishItem resets the flow, as cancelItem does when the overlay is cancelled.
// _itemPhase tells which step is running and stops a second start, while _selectedItem, _freeIndex
// and _pendingTarget carry the choice across dialogs and requests.
constexpr const char* kItemData = "ef_puzzle_item";
constexpr const char* kItemUseDialog = "item_use_dialog";
constexpr const char* kSelectText = "anm_item_select_txt/item_select_txt";

bool specialTutorial()
{
    const PlayScreenServices* services = PlayScreenServices::getInstance();
    return services != nullptr && services->isSpecialStageTutorial();
}

using playscreen::post;

// Must run before an effect is played, because playQuroEffect tests for this key and skips the
// animation without it. The test here keeps a later item from loading the data again.
void loadItemData()
{
    anim::ResourceManager* projects = anim::ResourceManager::getInstance();
    if (!projects->isDataKeyExists(kItemData))
        projects->addData("ch/ef_puzzle_item.abp");
}

using quroboard::inRange;

// The handbell's rule for what stands in a cell other than a character piece.
bool handbellHitsCell(const QuroCell* cell)
{
    // The layers are asked from the top: a character piece settles it, then the gimmick layer, and
    // the floor is reached when both are empty.
    if (cell->getQuro() != nullptr)
        return true;
    if (const QuroBase* g = cell->getGimmickLayer()) {
        const int id = g->getGimmickId();
        if (inRange(id, 2102, 2109) || inRange(id, 2112, 2119))
            return !g->isHitFull(); // the cream is gone once the part has taken its hit
        if (inRange(id, 2801, 2809))
            return g->canMove();
        // Judged by the piece's last cell, not by the one passed in: that cell must still hold
        // this same piece.
        if (inRange(id, 4801, 4808)) {
            const QuroCell* last = g->getLastDangoCell();
            return last != nullptr && last->getGimmickLayer() == g;
        }
        // Here the answer comes from the floor under the gimmick: it must exist and be able to
        // move.
        if (inRange(id, 5160, 5170))
            return cell->getFloorGimmick() != nullptr && cell->getFloorGimmick()->canMove();
        // Covers the ids between the ranges as well: 2110 is in neither cream range and ends here.
        // A fixed gimmick refuses the cell whatever floor lies below.
        return !g->isFixed();
    }
    const QuroBase* floor = cell->getFloorGimmick();
    return floor != nullptr && !floor->isFixed();
}

} // namespace

int MainWnd::getSelectedItemId() const
{
    return _selectedItem != nullptr ? _selectedItem->commodityId : 0;
}

bool MainWnd::isItemFree(int slotIndex) const
{
    return slotIndex >= 0 && slotIndex < 3 && _freeItems[slotIndex];
}

// Takes a slot counted from 1, unlike isItemFree and getItemBadgeCount, which count from 0: slot 3
// reads _itemEnabled[2]. Anything outside 1 to 3 reads as disabled.
bool MainWnd::isItemSlotEnabled(int slot) const
{
    return slot >= 1 && slot <= 3 && _itemEnabled[slot - 1];
}

int MainWnd::getItemBadgeCount(int slotIndex) const
{
    return slotIndex >= 0 && slotIndex < 3 ? _itemBadgeCounts[slotIndex] : 0;
}

void MainWnd::updatePuzzleItemButton()
{
    const GameData* g = GameData::getInstance();
    const bool dojo = g != nullptr && g->getPlayMode() == GameData::kDojoMode;
    anim::Player* footer
        = _layoutPlayer != nullptr ? _layoutPlayer->getPartPlayer("layout_footer_layout_footer_1") : nullptr;
    for (int i = 1; i <= 3; ++i) {
        // Dojo mode opens all three slots without asking the stage. Outside it, missing game data
        // closes them.
        const bool enabled = dojo || (g != nullptr && ClientState::services()->isStageItemEnabled(g->getStageId(), i));
        // Stored before the footer test, so isItemSlotEnabled answers correctly even when nothing
        // can be drawn.
        _itemEnabled[i - 1] = enabled;
        if (footer == nullptr)
            continue;
        char name[48];
        std::snprintf(name, sizeof name, "button_puzzle_item_puzzle_i_%d", i);
        anim::CustomSprite* part = footer->getPart(name);
        // Later calls refresh visibility but must not add a second handler. The flag is raised
        // after the loop; raised inside it, slots 2 and 3 would get no button.
        if (part != nullptr && !_itemButtonsMade)
            makeButton(footer, name, [this, i](anim::CustomSprite*) { useItem(i); });
        // Through the player, so the next frame it applies keeps the choice; the icon and the
        // item's name are drawn beside the button and go with it.
        footer->setPartVisible(name, enabled);
        std::snprintf(name, sizeof name, "item_icon_%d", i);
        footer->setPartVisible(name, enabled);
        std::snprintf(name, sizeof name, "item_name_%d", i);
        footer->setPartVisible(name, enabled);
        std::snprintf(name, sizeof name, "badge_item_badge_item_%d", i);
        footer->setPartVisible(name, enabled);
        anim::Player* badge = footer->getPartPlayer(name);
        if (badge != nullptr)
            badge->setVisible(enabled);
        std::snprintf(name, sizeof name, "ui_badge_sale_%d", i);
        footer->setPartVisible(name, enabled && _itemSale);
        std::snprintf(name, sizeof name, "badge_item_free_%d", i);
        footer->setPartVisible(name, enabled && _freeItems[i - 1]);
    }
    _itemButtonsMade = true;
    post("event_UpdateItem");
}

// Shows the owned count plus extra, which may be negative: 2 owned and -1 gives 1, while 0 owned
// and -1 is stored as 0 and hides the badge. The number is stored before the badge is looked up,
// so it holds without a footer.
void MainWnd::updatePuzzleItemCountBadge(int slotIndex, int extra)
{
    if (slotIndex < 0 || slotIndex >= 3)
        return;
    const std::vector<const CommodityMast*> items = puzzleItemList(false);
    const PlayerData* owner = PlayerInfo::getPlayerData();
    const size_t index = static_cast<size_t>(slotIndex);
    const int owned = index < items.size() && owner != nullptr ? owner->getItemCount(items[index]->commodityId) : 0;
    const int count = owned + extra;
    _itemBadgeCounts[slotIndex] = count > 0 ? count : 0;
    anim::Player* footer
        = _layoutPlayer != nullptr ? _layoutPlayer->getPartPlayer("layout_footer_layout_footer_1") : nullptr;
    char name[48];
    std::snprintf(name, sizeof name, "badge_item_badge_item_%d", slotIndex + 1);
    anim::Player* badge = footer != nullptr ? footer->getPartPlayer(name) : nullptr;
    if (badge == nullptr)
        return;
    badge->setVisible(count > 0);
    if (count > 0)
        if (anim::Player* number = badge->getPartPlayer("num_badge_item"))
            CommonUtil::addDigitNumberSprite(number, count, 6);
}

void MainWnd::useItem(int slot)
{
    // A running item blocks another start. The board must also be waiting for a tap and unlocked,
    // so that no item begins while pieces are still moving.
    if (_board == nullptr || slot < 1 || slot > 3 || _itemPhase != ItemNone)
        return;
    const int state = _board->getMatrixState();
    if ((state != QuroMatrix::WaitTap && state != QuroMatrix::TutorialWaitTap) || _board->isTapLocked())
        return;
    const bool special = specialTutorial();
    const std::vector<const CommodityMast*> items = puzzleItemList(special);
    const size_t index = static_cast<size_t>(slot - 1);
    // The list may be shorter than the three slots. Leaving here is harmless, since nothing has
    // been changed yet.
    if (index >= items.size()) {
        engine::log("MainWnd: no item row for slot %d", slot);
        return;
    }
    _selectedItem = items[index];
    _selectedSlot = slot;
    // Serves as both flag and index: -1 means the item is not free, while a free item in slot 2
    // gives 1, the entry applyItem later clears.
    _freeIndex = _freeItems[index] ? slot - 1 : -1;
    setBoardState(QuroMatrix::ItemTarget);
    _itemPhase = ItemSelecting;
    // The guide tests pieces through isItemTarget, which reads _selectedItem, so the selection has
    // to be set before this call.
    _board->playSelectableGuide([this](QuroBase* piece) { return isItemTarget(piece); });
    setEventPointActive(false);
    PuzzleItemUseDialog* dialog = PuzzleItemUseDialog::create(_selectedItem, slot - 1, _freeIndex >= 0, special);
    if (dialog == nullptr) {
        engine::log("MainWnd: the item overlay could not be made");
        cancelItem();
        return;
    }
    openTextEffect(kSelectText);
    // The board rises above the footer; the overlay lies just below it.
    int footerZ = 1;
    if (_layoutPlayer != nullptr)
        if (anim::CustomSprite* footer = _layoutPlayer->getPart("layout_footer_layout_footer_1"))
            footerZ = footer->getLocalZOrder();
    _board->setLocalZOrder(footerZ + 1);
    dialog->setName(kItemUseDialog);
    openDialog(
        dialog, [this](EResultCode result) { onItemUseDialogClosed(result); }, footerZ,
        _layoutPlayer != nullptr ? static_cast<engine::Node*>(_layoutPlayer) : this);
}

// Also runs when reqUseItem closes the overlay with RESULT_OK. Then the item goes on, so the
// selection and phase are reset on a cancel alone, while the board's height and the buttons are
// restored either way.
void MainWnd::onItemUseDialogClosed(EResultCode result)
{
    closeTextEffect(kSelectText);
    if (result == RESULT_CANCEL) {
        // Stopped before cancelItem clears _selectedItem, because the guide's test depends on it.
        if (_board != nullptr)
            _board->stopSelectableGuide();
        cancelItem();
    }
    if (_board != nullptr)
        _board->setLocalZOrder(2);
    updatePuzzleItemButton();
}

// Searches the same parent that useItem gave to openDialog; if one changes, the other must follow.
// A closing overlay counts as absent, so callers do not lock or close it again.
PuzzleItemUseDialog* MainWnd::getItemUseDialog() const
{
    engine::Node* parent
        = _layoutPlayer != nullptr ? static_cast<engine::Node*>(_layoutPlayer) : const_cast<MainWnd*>(this);
    auto* dialog = dynamic_cast<PuzzleItemUseDialog*>(parent->getChildByName(kItemUseDialog));
    return dialog != nullptr && !dialog->isClosing() ? dialog : nullptr;
}

// Serves both the guide and the tap, so what is highlighted and what is accepted agree. Items 401
// and 411 take many kinds of piece, subject to the cell rule; the others take id 1 that can move.
bool MainWnd::isItemTarget(QuroBase* piece) const
{
    if (piece == nullptr || _selectedItem == nullptr)
        return false;
    const int item = _selectedItem->commodityId;
    const int id = piece->getGimmickId();
    if (item == 401 || item == 411) {
        if (id == 11 || id == 21 || id == QuroBase::kBossGimmickId || piece->isWall() || id == 101)
            return false;
        // Decided by the piece alone: this range does not need a cell, unlike the pieces tested
        // below.
        if (inRange(id, 5261, 5269))
            return !piece->isFixed();
        const QuroCell* cell = piece->getCell();
        return cell != nullptr && handbellHitsCell(cell);
    }
    return id == 1 && piece->canMove();
}

void MainWnd::onItemTargetTapped(QuroBase* piece)
{
    if (_itemPhase != ItemSelecting || piece == nullptr || _selectedItem == nullptr)
        return;
    if (!isItemTarget(piece))
        return;
    if (piece->getCurrentAnimeType() == 27) {
        // Only the handbell (not its twin) still takes a dark piece over a floor that is not dark.
        const QuroCell* cell = piece->getCell();
        // Traced for a dark piece: 411 is refused at once, 401 is refused without a floor or on a
        // dark floor, and 401 on a floor of another type goes on.
        const QuroBase* floor = cell != nullptr ? cell->getFloorGimmick() : nullptr;
        if (_selectedItem->commodityId != 401 || floor == nullptr || floor->getCurrentAnimeType() == 27)
            return;
    }
    const PlayerData* owner = PlayerInfo::getPlayerData();
    if (_freeIndex < 0 && (owner == nullptr || owner->getItemCount(_selectedItem->commodityId) < 1)) {
        // Remembered so that a successful purchase can use the item on this piece without a second
        // tap.
        _pendingTarget = piece;
        showPuzzleItemAskDialog();
        return;
    }
    reqUseItem(piece);
}

void MainWnd::showPuzzleItemAskDialog()
{
    // The question can be shown again after a reopen or a shop visit while the header is still
    // there, so it is added only if absent.
    if (!hasMiniHeader())
        addMiniHeader();
    if (PuzzleItemUseDialog* use = getItemUseDialog()) {
        use->setTutorialSuppressed(true);
        use->setLocked(true);
    }
    const bool special = specialTutorial();
    const std::vector<const CommodityMast*> items = puzzleItemList(special);
    int index = -1;
    // The question wants a position, so the selected row is looked up by pointer in the current
    // list; -1 stands for not found.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == _selectedItem)
            index = static_cast<int>(i);
    PuzzleItemAskDialog* ask = PuzzleItemAskDialog::create(index, _itemSale, special);
    // Undoes the header, the remembered target and the overlay's lock together. It is copied into
    // the close handler, so it must capture nothing local to this call.
    auto release = [this] {
        removeMiniHeader();
        _pendingTarget = nullptr;
        if (PuzzleItemUseDialog* use = getItemUseDialog()) {
            use->setTutorialSuppressed(false);
            use->setLocked(false);
        }
    };
    if (ask == nullptr) {
        engine::log("MainWnd: the item buy question could not be made; as cancelled");
        release();
        return;
    }
    openDialog(
        ask,
        [this, release](EResultCode result) {
            // Goes round without release: the question returns at once, and _pendingTarget has to
            // survive for the purchase.
            if (result == RESULT_REOPEN) {
                reopenPuzzleItemAskDialog();
                return;
            }
            if (result != RESULT_OK) {
                // Cancel and any other close leave the overlay waiting for a target again.
                release();
                return;
            }
            const PlayerData* owner = PlayerInfo::getPlayerData();
            // Uses the sale flag that was also given to the question, so the price tested matches
            // the one offered.
            const int price = _itemSale ? _selectedItem->discountPrice : _selectedItem->price;
            if (owner != nullptr
                && playend::canAfford(_selectedItem->priceType, price, owner->getRuby(), owner->getCoin())) {
                reqBuyItem();
                return;
            }
            openLackDialog(
                _selectedItem->priceType, [this] { showPuzzleItemAskDialog(); },
                [this] {
                    removeMiniHeader();
                    if (PuzzleItemUseDialog* use = getItemUseDialog())
                        use->setLocked(false);
                });
        },
        6, nullptr);
}

// Returns from a failed purchase or a reopen request. The sale flag is renewed first, because both
// the footer badges and the new question read it.
void MainWnd::reopenPuzzleItemAskDialog()
{
    _itemPhase = ItemSelecting;
    _itemSale = PlayScreenServices::getInstance() != nullptr && PlayScreenServices::getInstance()->isSaleActive(6);
    updatePuzzleItemButton();
    showPuzzleItemAskDialog();
}

void MainWnd::openLackDialog(int priceType, const std::function<void()>& onBuy, const std::function<void()>& onCancel)
{
    // A shop that does not open (none answers, another shop is on top, or it cannot be made)
    // leaves the flow as after a cancel, so the item overlay never stays locked; once only.
    auto cancelled = std::make_shared<bool>(false);
    // The flag is shared because the lambda is copied into the shop request and may run long after
    // this function has returned; all copies must see the same value.
    auto cancelOnce = [cancelled, onCancel] {
        if (*cancelled)
            return;
        *cancelled = true;
        if (onCancel)
            onCancel();
    };
    // The stack size tells whether a shop opened: 1 before and 2 after means it will answer later,
    // 1 and 1 means nothing opened. A price type other than 10 or 0 makes no request and ends as
    // cancelled too.
    const size_t before = findOuterWnd()->shopDialogStack.size();
    if (priceType == 10)
        stagerole::stagePlayRequests().doCoinLack(this, onBuy, cancelOnce);
    else if (priceType == 0)
        stagerole::stagePlayRequests().doRubyLack(this, onBuy, cancelOnce);
    if (findOuterWnd()->shopDialogStack.size() == before && !*cancelled) {
        engine::log("MainWnd: no shop opened for price type %d; as cancelled", priceType);
        cancelOnce();
    }
}

// Buys the selected item, then uses it on the remembered piece. Ordinary failures go back to the
// question with the phase reset; code 10902 shows an error message instead and does not resume the
// item.
void MainWnd::reqBuyItem()
{
    _itemPhase = ItemBuying;
    PlayScreenServices* services = PlayScreenServices::getInstance();
    const int commodityId = getSelectedItemId();
    auto onAnswer = [this](HttpData* answer) {
        if (answer == nullptr) {
            // A purchase that was never answered takes the failure path.
            engine::log("MainWnd: item purchase without an answer");
            reopenPuzzleItemAskDialog();
            return;
        }
        if (answer->getSystemResultCode() == 10902) {
            (void)EventEndDialog::showErrorMessage();
            return;
        }
        receiveBuyAnyHandler<HttpData>(
            answer,
            [this](HttpData* ok) {
                if (ok == nullptr || ok->getSystemResultCode() != 0) {
                    reopenPuzzleItemAskDialog();
                    return;
                }
                removeMiniHeader();
                // Moved to a local and cleared before the use starts, so a later purchase cannot
                // pick up an old piece.
                QuroBase* target = _pendingTarget;
                _pendingTarget = nullptr;
                // Unlocked even though the use follows at once: if that request fails, the overlay
                // must be able to wait for another tap.
                if (PuzzleItemUseDialog* use = getItemUseDialog()) {
                    use->setTutorialSuppressed(false);
                    use->setLocked(false);
                }
                reqUseItem(target);
            },
            [this] { reopenPuzzleItemAskDialog(); });
    };
    // Missing services are treated as a null answer, so the failure path is the same and the phase
    // does not stay at ItemBuying.
    if (services == nullptr) {
        onAnswer(nullptr);
        return;
    }
    // onAnswer captures this, so it must not run after the window is gone. The weak pointer covers
    // a destroyed holder, and the null test a holder whose window has been cleared.
    std::weak_ptr<BaseWnd*> alive = _alive;
    services->reqBuyCommodityForMode(commodityId, _itemSale, [alive, onAnswer](HttpData* answer) {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        onAnswer(answer);
    });
}

// Asks the server first and changes the board after a success. Other outcomes, except code 10902,
// put the phase back to ItemSelecting so the player can tap again.
void MainWnd::reqUseItem(QuroBase* piece)
{
    if (piece == nullptr) {
        engine::log("MainWnd: item use without a target; the overlay waits");
        _itemPhase = ItemSelecting;
        return;
    }
    // While this phase lasts, onItemTargetTapped ignores further taps, so one choice does not send
    // two requests.
    _itemPhase = ItemUsing;
    const int commodityId = getSelectedItemId();
    auto onAnswer = [this, piece, commodityId](HttpData* answer) {
        if (answer != nullptr && answer->getSystemResultCode() == 10902) {
            (void)EventEndDialog::showErrorMessage();
            return;
        }
        if (answer == nullptr || answer->getSystemResultCode() != 0) {
            // The server did not take the use: nothing is applied and the overlay waits again.
            engine::log("MainWnd: use of item %d not answered with success; the overlay waits", commodityId);
            _itemPhase = ItemSelecting;
            return;
        }
        // The analytics hooks of the item do nothing in this edition.
        if (PuzzleItemUseDialog* use = getItemUseDialog())
            use->close(RESULT_OK);
        applyItem(piece);
    };
    PlayScreenServices* services = PlayScreenServices::getInstance();
    if (services == nullptr) {
        onAnswer(nullptr);
        return;
    }
    std::weak_ptr<BaseWnd*> alive = _alive;
    services->reqUseCommodityForMode(commodityId, _freeIndex >= 0, [alive, onAnswer](HttpData* answer) {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        onAnswer(answer);
    });
}

// Runs the effect and the board operation for an accepted use. Whichever branch is taken,
// finishItem has to be reached, or the phase would stay at ItemUsing and useItem would refuse the
// next item.
void MainWnd::applyItem(QuroBase* piece)
{
    _itemPhase = ItemUsing;
    if (_board != nullptr)
        _board->stopSelectableGuide();
    _itemTarget = piece;
    const int commodityId = getSelectedItemId();
    if (TurnResultLog* log = TurnResultLog::getInstance())
        log->countCommodityUse(commodityId);
    // Spent here and not at the tap, so a use the server did not accept leaves the item free.
    if (_freeIndex >= 0 && _freeIndex < 3)
        _freeItems[_freeIndex] = false;
    if (_board == nullptr || piece == nullptr) {
        finishItem();
        return;
    }
    // The hint and the selection refer to the pieces as they stand, so both are dropped before the
    // operation changes the board.
    _board->stopIdleHint();
    _board->resetSelection();
    std::weak_ptr<BaseWnd*> alive = _alive;
    // The board calls this when its operation is over, which may be after the window has gone; the
    // test keeps finishItem from running on it.
    QuroMatrix::Callback completion = [this, alive] {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        finishItem();
    };
    loadItemData();
    QuroMatrix* board = _board;
    switch (commodityId) {
    case 401:
    case 411:
        // The board operation waits for the end of the effect. The sound is timed separately, 20
        // frames after the start.
        playQuroEffect(piece, kItemData, "ef_item_b1/item_b1",
            [board, piece, completion] { board->applyItemHandbell(piece, completion); });
        CommonUtil::delayCallFrames(
            this, [this] { playSe(75); }, 20);
        break;
    case 402:
    case 412:
        // Here the effect has no end callback: the operation and its sound start together after 28
        // frames, even if the animation is missing.
        playQuroEffect(piece, kItemData, "ef_item_b2/item_b2", nullptr);
        CommonUtil::delayCallFrames(
            this,
            [this, board, piece, completion] {
                board->applyItemSnowTambourine(piece, completion);
                playSe(76);
            },
            28);
        break;
    case 403:
    case 413:
        // The cut-in is split so that the board starts in the middle: 0 to 21 plays first, then
        // the operation begins and the rest runs from 22 over it.
        playCutInSection(kItemData, "ef_item_b3-all/item_b3-all", 0, 21, [this, board, piece, completion] {
            board->applyItemRainbowDrum(piece, completion);
            playCutInSection(kItemData, "ef_item_b3-all/item_b3-all", 22, -1, nullptr);
            playSe(77);
        });
        break;
    default:
        // No effect or board operation for this id: the item ends at once.
        engine::log("MainWnd: item %d has no effect; it ends at once", commodityId);
        finishItem();
        break;
    }
}

// Ends an item after its operation, or at once when nothing can be applied. The fields are reset
// before the event is posted, so its listeners find no item in progress.
void MainWnd::finishItem()
{
    setEventPointActive(true);
    _itemTarget = nullptr;
    _itemPhase = ItemNone;
    _selectedItem = nullptr;
    _freeIndex = -1;
    // Restores the board if it is still in target choice; a state the operation has moved on to
    // must not be overwritten.
    if (_board != nullptr && _board->getMatrixState() == QuroMatrix::ItemTarget)
        _board->restoreReadyState();
    post("event_AfterItemEnd");
    // The operation may have changed the pieces, and with them which skills the board accepts.
    refreshNoSkillBadges();
}

// Leaves target choice without a use, so unlike finishItem it posts no event and tests no skills
// again. It also drops _pendingTarget, which a cancelled question may have left.
void MainWnd::cancelItem()
{
    setEventPointActive(true);
    _itemTarget = nullptr;
    _pendingTarget = nullptr;
    _itemPhase = ItemNone;
    _selectedItem = nullptr;
    _freeIndex = -1;
    if (_board != nullptr && _board->getMatrixState() == QuroMatrix::ItemTarget)
        _board->restoreReadyState();
}

void MainWnd::playQuroEffect(
    QuroBase* piece, const std::string& projectKey, const std::string& animation, const std::function<void()>& onEnd)
{
    anim::Player* effect = anim::Player::create();
    // The order counts: the player must exist and hold the data before hasAnime can be asked. On
    // failure onEnd still runs at once, so the handbell's board operation happens without its
    // picture.
    if (piece == nullptr || _board == nullptr || effect == nullptr
        || !anim::ResourceManager::getInstance()->isDataKeyExists(projectKey) || !effect->setData(projectKey)
        || !effect->hasAnime(animation)) {
        engine::log("MainWnd: no effect \"%s\"; counted as ended", animation.c_str());
        if (onEnd)
            onEnd();
        return;
    }
    effect->setName("quro_effect");
    // The position is taken once, so the effect stays where the piece stood even if the piece
    // moves.
    effect->setPosition(piece->getPosition());
    _board->addChild(effect, 100);
    std::weak_ptr<BaseWnd*> alive = _alive;
    effect->setPlayEndCallback([this, alive, onEnd](anim::Player* ended) {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        // The player is still inside its own callback here, so its removal is put off to the next
        // frame, and onEnd goes along with it.
        ended->setPlayEndCallback(nullptr);
        CommonUtil::removeNextFrame(this, ended, onEnd);
    });
    effect->play(animation, 1, 0);
}

/*
 * Runs a shop window's action, or interrupts it with an update message when a sale has begun since
 * the last snapshot. storeCurrentSaleEvent takes that snapshot and has to run before
 * checkAndDoProc, which compares it with the sale active now. Both close helpers end in
 * doProcWithEventCheck, where the choice between action and message is made. The remaining methods
 * show shop notices or answer which sales are on.
 */
#include "game/ui/SaleEventChecker.h"

#include "engine/core/CCLog.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <memory>

namespace {

// The callback holds its own copy of next, since the dialog can outlive this call. The result code
// is ignored, so next runs however the message is closed.
void showMessage(const char* messageKey, const char* titleKey, const std::function<void()>& next)
{
    const uirole::TextSource& texts = uirole::textSource();
    CommonDialog* dialog
        = CommonDialog::showMessage(texts.getText(messageKey), texts.getText(titleKey), 0, [next](EResultCode) {
              if (next)
                  next();
          });
    if (dialog == nullptr && next) {
        // No window to ask on: carry on as if the player had closed the message.
        engine::log("GachaSaleEventChecker: no window for %s", messageKey);
        next();
    }
}

bool saleActive(int target)
{
    return uirole::saleEvents().getActiveSaleEventId(target) != 0;
}

} // namespace

long long GachaSaleEventChecker::storeCurrentSaleEvent()
{
    storedSaleEvent = uirole::saleEvents().getActiveSaleEventId(getSaleTarget());
    return storedSaleEvent;
}

void GachaSaleEventChecker::checkAndDoProc(BaseWnd* wnd, const std::function<void()>& proc, bool skipCheck)
{
    if (skipCheck) {
        if (proc)
            proc();
        return;
    }
    // Only zero or non-zero counts: stored 0 and an active id of 12 bring the message, while 12
    // turning into 13, or into 0, just runs proc.
    doProcWithEventCheck(wnd, storedSaleEvent != 0, saleActive(getSaleTarget()), proc);
}

void GachaSaleEventChecker::doProcWithEventCheck(
    BaseWnd* wnd, bool hadSale, bool hasSale, const std::function<void()>& proc)
{
    // When the message is shown, proc is dropped, not postponed: the window closes with
    // RESULT_REOPEN instead.
    if (hasSale && !hadSale && !uirole::tutorials().isPlaying() && wnd != nullptr) {
        // The window is closed after the player read the message; it may be gone by then.
        wnd->retain();
        // Copies of the callback share this one reference, so release runs once, when the last
        // copy is destroyed.
        auto keep = std::shared_ptr<BaseWnd>(wnd, [](BaseWnd* w) { w->release(); });
        showUpdateMessageDialog([keep] { keep->close(RESULT_REOPEN); });
        return;
    }
    if (proc)
        proc();
}

void GachaSaleEventChecker::wndCloseWithEventCheck(BaseWnd* wnd, bool hadSale, bool hasSale)
{
    // The bare pointer is enough here, because proc is either called before doProcWithEventCheck
    // returns or not at all.
    doProcWithEventCheck(wnd, hadSale, hasSale, [wnd] {
        if (wnd != nullptr)
            wnd->close(RESULT_OK);
    });
}

void EventNewlyInitiatedChecker::wndCloseWithEventCheck(BaseWnd* wnd)
{
    checkAndDoProc(
        wnd,
        [wnd] {
            if (wnd != nullptr)
                wnd->close(RESULT_OK);
        },
        false);
}

void GachaSaleEventChecker::showUpdateMessageDialog(const std::function<void()>& next)
{
    showMessage("LS_MSG_SHOP_UPDATE", "LS_TEXT_SHOP_UPDATE", next);
}

void GachaSaleEventChecker::showRequiredCoinUpdateMessageDialog(const std::function<void()>& next)
{
    showMessage("LS_MSG_REQUIRED_COIN_UPDATE", "LS_TEXT_SHOP_UPDATE", next);
}

void GachaSaleEventChecker::showSuspendRubyMessageDialog(const std::function<void()>& next)
{
    showMessage("LS_MSG_SHOP_SUSPEND", "LS_TEXT_MAINTENANCE", next);
}

void GachaSaleEventChecker::showSuspendPackMessageDialog(const std::function<void()>& next)
{
    showMessage("LS_MSG_SHOP_PACK_SUSPEND", "LS_TEXT_MAINTENANCE", next);
}

bool GachaSaleEventChecker::isGachaSaleOpen()
{
    const uirole::SaleEvents& sales = uirole::saleEvents();
    // Either condition is enough, so a count above 0 opens the sale even with the tutorial
    // uncleared.
    return sales.isTutorialCleared(70301) || sales.getGachaCount(0) > 0;
}

bool GachaSaleEventChecker::isQurogamiGachaSale()
{
    // Unlike the checks for targets 7, 10 and 11, this one does not depend on isGachaSaleOpen.
    return saleActive(8);
}

bool GachaSaleEventChecker::isTapiokaGachaSale()
{
    return saleActive(7) && isGachaSaleOpen();
}

bool GachaSaleEventChecker::isQuroquroKujiSale()
{
    return saleActive(10) && isGachaSaleOpen();
}

bool GachaSaleEventChecker::isParamGachaSale(int paramId)
{
    return uirole::saleEvents().hasActiveSaleEventForParam(11, paramId) && isGachaSaleOpen();
}

bool GachaSaleEventChecker::isOfferWallEventHeld()
{
    return uirole::saleEvents().isOfferWallEventHeld();
}

// The store purchase sequence, its two notices and the registration of its services.
#include "game/ui/BasePurchaseWnd.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/PurchaseRoles.h"
#include "game/ui/RubyPurchaseDialogs.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "game/ui/UserKeyErrors.h"

#include <memory>
#include <utility>

namespace uirole {
namespace {
PurchaseServices* s_purchaseServices = nullptr;
} // namespace

void setPurchaseServices(PurchaseServices* services)
{
    s_purchaseServices = services;
}

PurchaseServices* purchaseServices()
{
    return s_purchaseServices;
}

} // namespace uirole

namespace {

constexpr int kPackShopType = 101;
// Protocol 17's resend status for values settled after the purchase that made them.
constexpr int kResendStatus = 1;

// NOTE: "running" lives as long as the steps that can still answer: a run whose requests or
// store callback were dropped (the API client gone) no longer blocks the next purchase.
std::weak_ptr<void> s_purchaseRunning;
std::weak_ptr<void> s_resendRunning;

bool running(const std::weak_ptr<void>& token)
{
    return !token.expired();
}

std::string text(const char* key)
{
    return uirole::textSource().getText(key);
}

} // namespace

struct PurchaseRun {
    std::weak_ptr<BaseWnd*> window;
    int purchaseId = 0;
    std::string productId;
    std::string transactionId;
    // Shows of the connecting indicator this run raised and has not taken down.
    int indicatorLevels = 0;
    bool ended = false;

    BasePurchaseWnd* alive() const
    {
        const std::shared_ptr<BaseWnd*> held = window.lock();
        return held && *held != nullptr ? static_cast<BasePurchaseWnd*>(*held) : nullptr;
    }

    void raiseIndicator()
    {
        LoadingDialog::show();
        ++indicatorLevels;
    }

    void dropIndicator()
    {
        for (; indicatorLevels > 0; --indicatorLevels)
            LoadingDialog::hide();
    }

    // Every end comes here once: the indicator down, the window's callback called.
    void end(bool success)
    {
        if (ended)
            return;
        ended = true;
        dropIndicator();
        s_purchaseRunning.reset();
        if (BasePurchaseWnd* wnd = alive()) {
            std::function<void(bool)> finished = std::exchange(wnd->purchaseFinishedCallback, nullptr);
            if (finished)
                finished(success);
        }
    }
};

namespace {

using Run = std::shared_ptr<PurchaseRun>;

// The answer step of 17, shared by both verification forms.
void onVerified(const std::weak_ptr<BaseWnd*>& window, const BasePurchaseWnd::VerifiedCallback& verified,
    bool withIndicator, int purchaseId, int shopType, const std::function<void()>& dropIndicator,
    const uirole::PurchaseAnswer& answer)
{
    auto windowNow = [window]() -> BasePurchaseWnd* {
        const std::shared_ptr<BaseWnd*> held = window.lock();
        return held && *held != nullptr ? static_cast<BasePurchaseWnd*>(*held) : nullptr;
    };
    if (answer.getSystemResultCode() != 0) {
        if (!withIndicator && dropIndicator)
            dropIndicator();
        CommonDialog* message = CommonDialog::showMessage(
            text("LS_MSG_FAILED_PURCHASE"), text("LS_TEXT_PURCHASE_RUBY"), 0, [windowNow, verified](EResultCode) {
                if (verified)
                    verified(windowNow(), false, false);
            });
        if (message == nullptr && verified)
            verified(windowNow(), false, false);
        return;
    }
    const bool recovery = answer.isRecovery != 0;
    BasePurchaseWnd* wnd = windowNow();
    if (!withIndicator) {
        if (wnd != nullptr)
            wnd->setActive(false);
        if (dropIndicator)
            dropIndicator();
    }
    BaseDialog* notice = nullptr;
    if (wnd != nullptr) {
        if (shopType == kPackShopType)
            notice = createFeatureDialog("PackBoughtDialog", { { "purchaseId", engine::Value(purchaseId) } });
        else
            notice = RubyBoughtDialog::create(purchaseId);
    }
    if (notice == nullptr) {
        if (wnd != nullptr && !withIndicator)
            wnd->setActive(true);
        if (verified)
            verified(wnd, true, recovery);
        return;
    }
    wnd->openDialogOnTop(notice, [windowNow, verified, recovery](EResultCode) {
        if (verified)
            verified(windowNow(), true, recovery);
    });
}

void sendVerification(const std::weak_ptr<BaseWnd*>& window, const BasePurchaseWnd::VerifiedCallback& verified,
    int resendStatus, bool withIndicator, const uirole::PendingPurchase& values,
    const std::function<void()>& dropIndicator)
{
    uirole::PurchaseServices* services = uirole::purchaseServices();
    if (services == nullptr) {
        if (verified)
            verified(nullptr, false, false);
        return;
    }
    int purchaseId = 0;
    int shopType = 0;
    if (!services->findProductByProductId(values.productId, purchaseId, shopType))
        engine::log(
            "BasePurchaseWnd: no product row for %s; the receipt goes out all the same", values.productId.c_str());
    services->verifyReceipt(values, resendStatus, withIndicator,
        [window, verified, withIndicator, purchaseId, shopType, dropIndicator](const uirole::PurchaseAnswer& answer) {
            onVerified(window, verified, withIndicator, purchaseId, shopType, dropIndicator, answer);
        });
}

// A granted purchase: the store transaction is finished, then the kept values go. A paid store
// transaction is never finished before the server granted it, and values are kept until it is:
// whatever stops the app on the way, the next start sends them once more.
void settle(const std::string& productId)
{
    if (uirole::PurchaseServices* services = uirole::purchaseServices()) {
        services->finishStoreTransaction(productId);
        services->clearPendingPurchase();
    }
}

// Reads the kept values; false (with the reading-error message, nothing sent) when they cannot be
// read.
bool readPending(uirole::PurchaseServices& services, uirole::PendingPurchase& out)
{
    try {
        out = services.loadPendingPurchase();
        return true;
    } catch (const LoadUserKeyError& error) {
        engine::log("BasePurchaseWnd: the kept purchase cannot be read: %s", error.message().c_str());
        CommonDialog::showErrorMessage(text("LS_MSG_ERROR_READING_PURCHASE_INFO"), text("LS_TEXT_FAILED_PURCHASE"));
        return false;
    }
}

// Whether the kept values hold a paid purchase (its receipt) the server has not granted yet.
bool holdsPaidPurchase(uirole::PurchaseServices& services)
{
    try {
        const uirole::PendingPurchase kept = services.loadPendingPurchase();
        return !kept.transactionId.empty() && !kept.receipt.empty();
    } catch (const LoadUserKeyError&) {
        // Unreadable values are reported where they are resent; they hold up no new purchase.
        return false;
    }
}

// The store's answer to the payment.
void onStoreResult(const Run& run, int status, const std::string& receipt)
{
    uirole::PurchaseServices* services = uirole::purchaseServices();
    if (services == nullptr || run->ended)
        return;
    switch (status) {
    case uirole::PurchaseServices::STORE_PURCHASED: {
        try {
            services->savePendingReceipt(receipt, "");
        } catch (const std::exception&) {
            engine::log("BasePurchaseWnd: the receipt could not be kept; it goes out all the same");
        }
        const uirole::PendingPurchase values { run->productId, run->transactionId, receipt, "" };
        sendVerification(
            run->window,
            [run](BasePurchaseWnd*, bool success, bool recovery) {
                if (success)
                    settle(run->productId);
                if (!recovery) {
                    run->end(success);
                    return;
                }
                CommonDialog* message = CommonDialog::showMessage(text("LS_MSG_PURCHASE_RECOVERY"),
                    text("LS_TEXT_PURCHASE_RECOVERY"), 0, [run, success](EResultCode) { run->end(success); });
                if (message == nullptr)
                    run->end(success);
            },
            0, false, values, [run] { run->dropIndicator(); });
        return;
    }
    case uirole::PurchaseServices::STORE_CANCELLED:
        services->finishStoreTransaction(run->productId);
        services->cancelTransaction(run->transactionId, [run](const uirole::PurchaseAnswer&) {
            if (uirole::PurchaseServices* now = uirole::purchaseServices())
                now->clearPendingPurchase();
            run->end(false);
        });
        return;
    case uirole::PurchaseServices::STORE_DEFERRED:
        // Not paid yet and perhaps paid later: the values stay for the resend.
        services->deferTransaction(
            run->transactionId, "Deferred", [run](const uirole::PurchaseAnswer&) { run->end(false); });
        return;
    case uirole::PurchaseServices::STORE_NO_RECEIPT:
        engine::log("BasePurchaseWnd: paid without a readable receipt; kept for the resend");
        run->end(false);
        return;
    default:
        services->finishStoreTransaction(run->productId);
        services->failTransaction(run->transactionId, "Failure", [run](const uirole::PurchaseAnswer&) {
            if (uirole::PurchaseServices* now = uirole::purchaseServices())
                now->clearPendingPurchase();
            BasePurchaseWnd* wnd = run->alive();
            RubyErrorDialog* notice = wnd != nullptr ? RubyErrorDialog::create() : nullptr;
            if (notice == nullptr) {
                run->end(false);
                return;
            }
            wnd->setActive(false);
            run->dropIndicator();
            wnd->openDialogOnTop(notice, [run](EResultCode) {
                if (BasePurchaseWnd* again = run->alive())
                    again->setActive(true);
                run->end(false);
            });
        });
        return;
    }
}

// The answer of 16.
void onTransactionOpened(const Run& run, const uirole::PurchaseAnswer& answer)
{
    uirole::PurchaseServices* services = uirole::purchaseServices();
    BasePurchaseWnd* wnd = run->alive();
    if (services == nullptr || !answer.delivered) {
        run->end(false);
        return;
    }
    if (answer.getSystemResultCode() != 0) {
        // The shop changed or stopped: the window tells the player and closes (10 reopens a shop).
        run->end(false);
        if (wnd != nullptr) {
            std::weak_ptr<BaseWnd*> window = run->window;
            wnd->handleBuyAnswerCode(answer.getSystemResultCode(), nullptr, [window] {
                const std::shared_ptr<BaseWnd*> held = window.lock();
                if (held && *held != nullptr)
                    (*held)->close(RESULT_REOPEN);
            });
        }
        return;
    }
    int shopType = 0;
    run->transactionId = answer.purchaseTransactionId;
    if (!services->findProduct(run->purchaseId, run->productId, shopType)) {
        engine::log("BasePurchaseWnd: no product row for purchase %d", run->purchaseId);
        onStoreResult(run, uirole::PurchaseServices::STORE_FAILED, "");
        return;
    }
    try {
        services->savePendingTransaction(run->productId, run->transactionId);
    } catch (const std::exception&) {
        // Without kept values a paid purchase could be lost: no payment starts.
        engine::log("BasePurchaseWnd: the purchase could not be kept; no payment");
        onStoreResult(run, uirole::PurchaseServices::STORE_FAILED, "");
        return;
    }
    services->storePurchase(
        run->productId, [run](int status, const std::string& receipt) { onStoreResult(run, status, receipt); });
}

} // namespace

void BasePurchaseWnd::beginPurchase(int purchaseId, const std::function<void(PurchaseResult)>& finished)
{
    beginPurchaseForiApple(purchaseId, [finished](bool success) {
        if (finished)
            finished(success ? PURCHASE_RESULT_BOUGHT : PURCHASE_RESULT_NOT_BOUGHT);
    });
}

void BasePurchaseWnd::beginPurchaseForiApple(int purchaseId, const std::function<void(bool)>& finished)
{
    uirole::PurchaseServices* services = uirole::purchaseServices();
    const char* refusal = services == nullptr ? "no store"
        : running(s_purchaseRunning) || running(s_resendRunning) ? "another purchase runs"
        // A paid purchase still waits for its grant: a new one would overwrite its kept values,
        // and a cancelled payment of the same product would finish the paid store transaction
        // with its own. The kept one is settled first.
        : holdsPaidPurchase(*services) ? "a paid purchase waits for its grant"
                                       : nullptr;
    if (refusal != nullptr) {
        // One purchase at a time: the later caller hears "not bought" on the next frame and the
        // running one keeps its callback.
        engine::log("BasePurchaseWnd: purchase %d refused (%s)", purchaseId, refusal);
        if (services != nullptr && !running(s_purchaseRunning) && !running(s_resendRunning))
            resendPendingPurchase();
        std::weak_ptr<BaseWnd*> window = _alive;
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([window, finished] {
            const std::shared_ptr<BaseWnd*> held = window.lock();
            if (held && *held != nullptr && finished)
                finished(false);
        });
        return;
    }
    purchaseFinishedCallback = finished;
    auto run = std::make_shared<PurchaseRun>();
    s_purchaseRunning = run;
    run->window = _alive;
    run->purchaseId = purchaseId;
    run->raiseIndicator();
    services->beginTransaction(
        purchaseId, [run](const uirole::PurchaseAnswer& answer) { onTransactionOpened(run, answer); });
}

void BasePurchaseWnd::verifyPurchaseReceiptForApple(const VerifiedCallback& verified, int resendStatus,
    bool withIndicator, const std::string& productId, const std::string& receipt, const std::string& transactionId)
{
    sendVerification(_alive, verified, resendStatus, withIndicator, { productId, transactionId, receipt, "" },
        [] { LoadingDialog::hide(); });
}

void BasePurchaseWnd::verifyPurchaseReceiptForAndroid(
    const VerifiedCallback& verified, int resendStatus, bool withIndicator)
{
    uirole::PurchaseServices* services = uirole::purchaseServices();
    uirole::PendingPurchase values;
    if (services == nullptr || !readPending(*services, values))
        return;
    sendVerification(_alive, verified, resendStatus, withIndicator, values, [] { LoadingDialog::hide(); });
}

bool BasePurchaseWnd::isPurchaseRunning()
{
    return running(s_purchaseRunning);
}

void BasePurchaseWnd::resendPendingPurchase()
{
    uirole::PurchaseServices* services = uirole::purchaseServices();
    if (services == nullptr || running(s_purchaseRunning) || running(s_resendRunning))
        return;
    uirole::PendingPurchase values;
    if (!readPending(*services, values))
        return;
    if (values.transactionId.empty() || values.receipt.empty())
        return;
    engine::log("BasePurchaseWnd: settling the kept purchase of %s", values.productId.c_str());
    auto token = std::make_shared<int>(0);
    s_resendRunning = token;
    auto* current = dynamic_cast<BasePurchaseWnd*>(uirole::currentWindow().getCurrentWnd());
    std::weak_ptr<BaseWnd*> window;
    if (current != nullptr)
        window = current->_alive;
    const std::string productId = values.productId;
    sendVerification(
        window,
        [productId, token](BasePurchaseWnd*, bool success, bool) {
            (void)token;
            s_resendRunning.reset();
            if (!success)
                return;
            settle(productId);
            CommonDialog::showMessage(
                text("LS_MSG_PURCHASE_RECOVERY"), text("LS_TEXT_PURCHASE_RECOVERY"), 0, [](EResultCode) {});
        },
        kResendStatus, true, values, nullptr);
}

// --- The notices ----------------------------------------------------------------------------------

RubyErrorDialog* RubyErrorDialog::create()
{
    return makeDialog<RubyErrorDialog>();
}

void RubyErrorDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_ruby_mini_dlg_ruby_erro_1", "button_common_ok_1", RESULT_OK });
}

RubyBoughtDialog* RubyBoughtDialog::create(int purchaseId)
{
    return makeDialogWith<RubyBoughtDialog>(
        [purchaseId](RubyBoughtDialog* dialog) { return dialog->initWithPurchaseId(purchaseId); });
}

bool RubyBoughtDialog::initWithPurchaseId(int purchaseId)
{
    if (!BaseDialog::init())
        return false;
    const uirole::PurchaseServices* services = uirole::purchaseServices();
    const int amount = services != nullptr ? services->getTotalAmount(purchaseId) : 0;
    anim::Player* body = player != nullptr ? player->getPartPlayer("dlg_ruby_mini_dlg_ruby_boug_1") : nullptr;
    anim::Player* number = body != nullptr ? body->getPartPlayer("num_set_right_num_4digit_1") : nullptr;
    if (number != nullptr)
        CommonUtil::addNumberSprite(number, amount, 4);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_PlayGetRuby");
    return true;
}

void RubyBoughtDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_ruby_mini_dlg_ruby_boug_1", "button_common_ok_1", RESULT_OK });
}

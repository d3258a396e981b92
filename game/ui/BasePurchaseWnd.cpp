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
#include "game/ui/LocalizedText.h"
#include "game/ui/PurchaseRoles.h"
#include "game/ui/RubyPurchaseDialogs.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "game/ui/UserKeyErrors.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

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
    void end(bool success);

    static std::weak_ptr<BaseWnd*> handleOf(BasePurchaseWnd* wnd) { return wnd->_alive; }
};

namespace {

constexpr int kPackShopType = 101;
// Protocol 17's resend status for purchases settled after the run that paid them.
constexpr int kResendStatus = 1;

// NOTE: "running" lives as long as the steps that can still answer: a run whose requests or
// store callback were dropped (the API client gone) no longer blocks the next purchase.
std::weak_ptr<void> s_purchaseRunning;
// The store transaction of the running purchase once the store reported it.
std::string s_runningStoreTransaction;

// A paid store transaction waiting to be settled in the background.
struct Reported {
    std::string storeTransactionId;
    std::string productId;
    std::string receipt;
};
std::deque<Reported> s_waiting;
// The one being settled; expires when its steps are dropped.
std::weak_ptr<Reported> s_settling;

bool running(const std::weak_ptr<void>& token)
{
    return !token.expired();
}

using uitext::text;

using Kept = std::vector<uirole::PendingPurchase>;

// Reads the kept purchases; false (logged) when they cannot be read.
bool readKept(uirole::PurchaseServices& services, Kept& out)
{
    try {
        out = services.loadKeptPurchases();
        return true;
    } catch (const LoadUserKeyError& error) {
        engine::log("BasePurchaseWnd: the kept purchases cannot be read: %s", error.message().c_str());
        return false;
    }
}

void showReadingError()
{
    CommonDialog::showErrorMessage(text("LS_MSG_ERROR_READING_PURCHASE_INFO"), text("LS_TEXT_FAILED_PURCHASE"));
}

// Changes the kept purchases and saves them; false when they could not be read or saved (the old
// list then stays as it was).
bool changeKept(const std::function<void(Kept&)>& change)
{
    uirole::PurchaseServices* services = uirole::purchaseServices();
    Kept kept;
    if (services == nullptr || !readKept(*services, kept))
        return false;
    change(kept);
    try {
        services->saveKeptPurchases(kept);
        return true;
    } catch (const SaveXorStringError& error) {
        engine::log("BasePurchaseWnd: the kept purchases cannot be saved: %s", error.message().c_str());
        return false;
    }
}

Kept::iterator findByTransaction(Kept& kept, const std::string& transactionId)
{
    return std::find_if(
        kept.begin(), kept.end(), [&](const uirole::PendingPurchase& p) { return p.transactionId == transactionId; });
}

Kept::iterator findByStoreTransaction(Kept& kept, const std::string& storeTransactionId)
{
    return std::find_if(kept.begin(), kept.end(), [&](const uirole::PendingPurchase& p) {
        return !storeTransactionId.empty() && p.storeTransactionId == storeTransactionId;
    });
}

// The kept purchase a store transaction belongs to: the one keeping its id, else the oldest of its
// product the store has not reported yet.
Kept::iterator findOwner(Kept& kept, const std::string& storeTransactionId, const std::string& productId)
{
    auto owner = findByStoreTransaction(kept, storeTransactionId);
    if (owner != kept.end())
        return owner;
    return std::find_if(kept.begin(), kept.end(),
        [&](const uirole::PendingPurchase& p) { return p.storeTransactionId.empty() && p.productId == productId; });
}

void dropKept(const std::string& transactionId)
{
    if (!changeKept(
            [&](Kept& kept) { std::erase_if(kept, [&](const auto& p) { return p.transactionId == transactionId; }); }))
        engine::log("BasePurchaseWnd: transaction %s stays kept", transactionId.c_str());
}

bool isBusy(const std::string& storeTransactionId)
{
    if (storeTransactionId.empty())
        return false;
    if (running(s_purchaseRunning) && s_runningStoreTransaction == storeTransactionId)
        return true;
    const std::shared_ptr<Reported> current = s_settling.lock();
    if (current && current->storeTransactionId == storeTransactionId)
        return true;
    return std::any_of(s_waiting.begin(), s_waiting.end(),
        [&](const Reported& r) { return r.storeTransactionId == storeTransactionId; });
}

BasePurchaseWnd* windowOf(const std::weak_ptr<BaseWnd*>& window)
{
    const std::shared_ptr<BaseWnd*> held = window.lock();
    return held && *held != nullptr ? static_cast<BasePurchaseWnd*>(*held) : nullptr;
}

// The answer step of 17 as the player sees it: the bought notice, or the failure message.
void showVerified(const std::weak_ptr<BaseWnd*>& window, const BasePurchaseWnd::VerifiedCallback& verified,
    bool withIndicator, bool quietWhenUnanswered, int purchaseId, int shopType,
    const std::function<void()>& dropIndicator, BasePurchaseWnd::Verdict verdict, bool recovery)
{
    auto windowNow = [window]() { return windowOf(window); };
    if (verdict != BasePurchaseWnd::Verdict::Granted) {
        if (!withIndicator && dropIndicator)
            dropIndicator();
        CommonDialog* message = nullptr;
        if (!(quietWhenUnanswered && verdict == BasePurchaseWnd::Verdict::NotAnswered))
            message = CommonDialog::showMessage(
                text("LS_MSG_FAILED_PURCHASE"), text("LS_TEXT_PURCHASE_RUBY"), 0, [windowNow, verified](EResultCode) {
                    if (verified)
                        verified(windowNow(), false, false);
                });
        if (message == nullptr && verified)
            verified(windowNow(), false, false);
        return;
    }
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

// Sends one purchase for verification and settles it on the answer, before anything is shown:
// granted -> the kept purchase dropped, then the store transaction finished; refused for good ->
// the store transaction finished, then the kept purchase dropped; not answered -> kept.
void verifyAndSettle(const std::weak_ptr<BaseWnd*>& window, const BasePurchaseWnd::VerifiedCallback& verified,
    int resendStatus, bool withIndicator, bool quietWhenUnanswered, const uirole::PendingPurchase& values,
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
        [window, verified, withIndicator, quietWhenUnanswered, purchaseId, shopType, dropIndicator, values](
            const uirole::PurchaseAnswer& answer) {
            const BasePurchaseWnd::Verdict verdict
                = BasePurchaseWnd::verdictOf(answer.delivered, answer.getSystemResultCode());
            uirole::PurchaseServices* now = uirole::purchaseServices();
            switch (verdict) {
            case BasePurchaseWnd::Verdict::Granted:
                dropKept(values.transactionId);
                if (now != nullptr)
                    now->finishStoreTransaction(values.storeTransactionId);
                break;
            case BasePurchaseWnd::Verdict::RefusedForGood:
                engine::log("BasePurchaseWnd: transaction %s refused for good (%d)", values.transactionId.c_str(),
                    answer.getSystemResultCode());
                if (now != nullptr)
                    now->finishStoreTransaction(values.storeTransactionId);
                dropKept(values.transactionId);
                break;
            case BasePurchaseWnd::Verdict::NotAnswered:
                engine::log("BasePurchaseWnd: transaction %s not answered (%d); kept", values.transactionId.c_str(),
                    answer.getSystemResultCode());
                break;
            }
            showVerified(window, verified, withIndicator, quietWhenUnanswered, purchaseId, shopType, dropIndicator,
                verdict, answer.isRecovery != 0);
        });
}

void settleNext();

// The background settle of one reported payment: verified (a transaction opened first when nothing
// keeps it), the recovery message when granted, then the next one.
void settleOne(const std::shared_ptr<Reported>& item)
{
    uirole::PurchaseServices* services = uirole::purchaseServices();
    if (services == nullptr)
        return;
    auto* current = dynamic_cast<BasePurchaseWnd*>(uirole::currentWindow().getCurrentWnd());
    std::weak_ptr<BaseWnd*> window;
    if (current != nullptr)
        window = PurchaseRun::handleOf(current);
    auto verify = [item, window](const uirole::PendingPurchase& values) {
        engine::log("BasePurchaseWnd: settling %s of %s", values.transactionId.c_str(), values.productId.c_str());
        verifyAndSettle(
            window,
            [item](BasePurchaseWnd*, bool success, bool) {
                auto next = [item] {
                    if (s_settling.lock() == item)
                        s_settling.reset();
                    settleNext();
                };
                if (!success) {
                    next();
                    return;
                }
                CommonDialog* message = CommonDialog::showMessage(text("LS_MSG_PURCHASE_RECOVERY"),
                    text("LS_TEXT_PURCHASE_RECOVERY"), 0, [next](EResultCode) { next(); });
                if (message == nullptr)
                    next();
            },
            kResendStatus, true, true, values, nullptr);
    };

    Kept kept;
    if (!readKept(*services, kept)) {
        s_settling.reset();
        return;
    }
    auto owner = findOwner(kept, item->storeTransactionId, item->productId);
    if (owner != kept.end()) {
        uirole::PendingPurchase values = *owner;
        const bool changed = values.storeTransactionId != item->storeTransactionId
            || (values.receipt.empty() && !item->receipt.empty());
        values.storeTransactionId = item->storeTransactionId;
        if (values.receipt.empty())
            values.receipt = item->receipt;
        if (changed)
            changeKept([&](Kept& list) {
                auto at = findByTransaction(list, values.transactionId);
                if (at != list.end())
                    *at = values;
            });
        verify(values);
        return;
    }
    // Paid, and nothing keeps it (a stop after its grant, before its store transaction was
    // finished; or a payment this home never saw): a transaction is opened for it and the server
    // decides.
    int purchaseId = 0;
    int shopType = 0;
    if (!services->findProductByProductId(item->productId, purchaseId, shopType)) {
        engine::log(
            "BasePurchaseWnd: a payment of %s, which no product row names; left in the store", item->productId.c_str());
        s_settling.reset();
        settleNext();
        return;
    }
    services->beginTransaction(purchaseId, [item, verify](const uirole::PurchaseAnswer& answer) {
        if (!answer.delivered || answer.getSystemResultCode() != 0 || answer.purchaseTransactionId.empty()) {
            engine::log("BasePurchaseWnd: no transaction for the payment %s (%d); left in the store",
                item->storeTransactionId.c_str(), answer.getSystemResultCode());
            if (s_settling.lock() == item)
                s_settling.reset();
            settleNext();
            return;
        }
        const uirole::PendingPurchase values { item->productId, answer.purchaseTransactionId, item->receipt, "",
            item->storeTransactionId };
        if (!changeKept([&](Kept& list) { list.push_back(values); }))
            engine::log("BasePurchaseWnd: the payment %s could not be kept; sent all the same",
                item->storeTransactionId.c_str());
        verify(values);
    });
}

void settleNext()
{
    if (running(s_settling) || running(s_purchaseRunning) || s_waiting.empty())
        return;
    auto item = std::make_shared<Reported>(std::move(s_waiting.front()));
    s_waiting.pop_front();
    s_settling = item;
    settleOne(item);
}

void enqueue(Reported reported)
{
    if (isBusy(reported.storeTransactionId))
        return;
    s_waiting.push_back(std::move(reported));
}

} // namespace

void PurchaseRun::end(bool success)
{
    if (ended)
        return;
    ended = true;
    dropIndicator();
    s_purchaseRunning.reset();
    s_runningStoreTransaction.clear();
    if (BasePurchaseWnd* wnd = alive()) {
        std::function<void(bool)> finished = std::exchange(wnd->purchaseFinishedCallback, nullptr);
        if (finished)
            finished(success);
    }
    // Payments the store reported meanwhile wait for no purchase.
    settleNext();
}

namespace {

using Run = std::shared_ptr<PurchaseRun>;

// Keeps the store transaction (and the receipt, when there is one) with the run's kept purchase,
// which is kept again when something dropped it meanwhile.
bool keepStoreResult(const Run& run, const std::string& storeTransactionId, const std::string& receipt)
{
    return changeKept([&](Kept& kept) {
        auto at = findByTransaction(kept, run->transactionId);
        if (at == kept.end()) {
            kept.push_back({ run->productId, run->transactionId, "", "", "" });
            at = std::prev(kept.end());
        }
        at->storeTransactionId = storeTransactionId;
        if (!receipt.empty())
            at->receipt = receipt;
    });
}

// The store's answer to the payment.
void onStoreResult(const Run& run, int status, const std::string& receipt, const std::string& storeTransactionId)
{
    uirole::PurchaseServices* services = uirole::purchaseServices();
    if (services == nullptr || run->ended)
        return;
    s_runningStoreTransaction = storeTransactionId;
    switch (status) {
    case uirole::PurchaseServices::STORE_PURCHASED: {
        if (!keepStoreResult(run, storeTransactionId, receipt))
            engine::log("BasePurchaseWnd: the receipt could not be kept; it goes out all the same");
        const uirole::PendingPurchase values { run->productId, run->transactionId, receipt, "", storeTransactionId };
        verifyAndSettle(
            run->window,
            [run](BasePurchaseWnd*, bool success, bool recovery) {
                if (!recovery) {
                    run->end(success);
                    return;
                }
                CommonDialog* message = CommonDialog::showMessage(text("LS_MSG_PURCHASE_RECOVERY"),
                    text("LS_TEXT_PURCHASE_RECOVERY"), 0, [run, success](EResultCode) { run->end(success); });
                if (message == nullptr)
                    run->end(success);
            },
            0, false, false, values, [run] { run->dropIndicator(); });
        return;
    }
    case uirole::PurchaseServices::STORE_CANCELLED:
        // Nothing was paid: nothing to keep.
        // The kept purchase goes only once the server has heard of the end: a stop before that
        // leaves it for the next start to tell again.
        services->finishStoreTransaction(storeTransactionId);
        services->cancelTransaction(run->transactionId, [run](const uirole::PurchaseAnswer&) {
            dropKept(run->transactionId);
            run->end(false);
        });
        return;
    case uirole::PurchaseServices::STORE_DEFERRED:
        // Not paid yet and perhaps paid later: kept with its store transaction for that report.
        if (!keepStoreResult(run, storeTransactionId, ""))
            engine::log("BasePurchaseWnd: the deferred payment could not be marked; its product will match it");
        services->deferTransaction(
            run->transactionId, "Deferred", [run](const uirole::PurchaseAnswer&) { run->end(false); });
        return;
    case uirole::PurchaseServices::STORE_NO_RECEIPT:
        engine::log("BasePurchaseWnd: paid without a readable receipt; kept until the store reports it again");
        keepStoreResult(run, storeTransactionId, "");
        run->end(false);
        return;
    default:
        services->finishStoreTransaction(storeTransactionId);
        services->failTransaction(run->transactionId, "Failure", [run](const uirole::PurchaseAnswer&) {
            dropKept(run->transactionId);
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
        onStoreResult(run, uirole::PurchaseServices::STORE_FAILED, "", "");
        return;
    }
    // Without the purchase kept a payment could be lost: no payment starts.
    if (!changeKept([&](Kept& kept) { kept.push_back({ run->productId, run->transactionId, "", "", "" }); })) {
        engine::log("BasePurchaseWnd: the purchase could not be kept; no payment");
        onStoreResult(run, uirole::PurchaseServices::STORE_FAILED, "", "");
        return;
    }
    services->storePurchase(run->productId, [run](int status, const std::string& receipt, const std::string& id) {
        onStoreResult(run, status, receipt, id);
    });
}

} // namespace

BasePurchaseWnd::Verdict BasePurchaseWnd::verdictOf(bool delivered, int resultCode)
{
    if (resultCode == 0)
        return delivered ? Verdict::Granted : Verdict::NotAnswered;
    // The server read the request and will never take it: an invalid request value, or nothing
    // on record for it. Every other code (server trouble, the session, maintenance, a path it
    // cannot answer yet) may go another way later.
    if (resultCode == 10009 || resultCode == 10001)
        return Verdict::RefusedForGood;
    return Verdict::NotAnswered;
}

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
        : running(s_purchaseRunning)          ? "another purchase runs"
        : running(s_settling)                 ? "a paid purchase is being settled"
                                              : nullptr;
    if (refusal != nullptr) {
        // One purchase at a time: the later caller hears "not bought" on the next frame and the
        // running one keeps its callback.
        engine::log("BasePurchaseWnd: purchase %d refused (%s)", purchaseId, refusal);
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
    s_runningStoreTransaction.clear();
    run->window = _alive;
    run->purchaseId = purchaseId;
    run->raiseIndicator();
    services->beginTransaction(
        purchaseId, [run](const uirole::PurchaseAnswer& answer) { onTransactionOpened(run, answer); });
}

void BasePurchaseWnd::verifyPurchaseReceiptForApple(const VerifiedCallback& verified, int resendStatus,
    bool withIndicator, const std::string& productId, const std::string& receipt, const std::string& transactionId)
{
    uirole::PendingPurchase values { productId, transactionId, receipt, "", "" };
    if (uirole::PurchaseServices* services = uirole::purchaseServices()) {
        // The kept purchase of that transaction names its store transaction, which the answer
        // settles.
        Kept kept;
        if (readKept(*services, kept)) {
            auto at = findByTransaction(kept, transactionId);
            if (at != kept.end())
                values.storeTransactionId = at->storeTransactionId;
        }
    }
    verifyAndSettle(_alive, verified, resendStatus, withIndicator, false, values, [] { LoadingDialog::hide(); });
}

void BasePurchaseWnd::verifyPurchaseReceiptForAndroid(
    const VerifiedCallback& verified, int resendStatus, bool withIndicator)
{
    uirole::PurchaseServices* services = uirole::purchaseServices();
    Kept kept;
    if (services == nullptr)
        return;
    if (!readKept(*services, kept)) {
        showReadingError();
        return;
    }
    // The oldest kept purchase that holds a receipt.
    auto paid = std::find_if(kept.begin(), kept.end(), [](const auto& p) { return !p.receipt.empty(); });
    if (paid == kept.end())
        return;
    verifyAndSettle(_alive, verified, resendStatus, withIndicator, false, *paid, [] { LoadingDialog::hide(); });
}

bool BasePurchaseWnd::isPurchaseRunning()
{
    return running(s_purchaseRunning);
}

bool BasePurchaseWnd::isSettling()
{
    return running(s_settling) || !s_waiting.empty();
}

void BasePurchaseWnd::settleKeptPurchases()
{
    uirole::PurchaseServices* services = uirole::purchaseServices();
    if (services == nullptr || running(s_purchaseRunning))
        return;
    Kept kept;
    if (!readKept(*services, kept)) {
        showReadingError();
        return;
    }
    const std::vector<uirole::StoreTransaction> queue = services->storeQueue();
    const std::string receipt = services->storeReceipt();
    const Kept before = kept;

    // Each store transaction to the kept purchase it belongs to; a paid one nothing keeps is
    // settled all the same.
    std::vector<bool> held(kept.size(), false);
    std::vector<Reported> paid;
    for (const uirole::StoreTransaction& transaction : queue) {
        auto owner = findOwner(kept, transaction.storeTransactionId, transaction.productId);
        if (owner != kept.end()) {
            held[static_cast<size_t>(owner - kept.begin())] = true;
            owner->storeTransactionId = transaction.storeTransactionId;
            if (transaction.paid && owner->receipt.empty())
                owner->receipt = receipt;
        }
        if (transaction.paid && !receipt.empty())
            paid.push_back({ transaction.storeTransactionId, transaction.productId, receipt });
    }
    // A kept purchase whose payment the store does not hold was never paid (a stop before the
    // payment, a declined deferral): the server hears it was cancelled.
    Kept gone;
    Kept stays;
    for (size_t i = 0; i < kept.size(); ++i)
        (held[i] ? stays : gone).push_back(kept[i]);
    kept = std::move(stays);
    if (kept != before) {
        try {
            services->saveKeptPurchases(kept);
        } catch (const SaveXorStringError& error) {
            engine::log("BasePurchaseWnd: the kept purchases cannot be saved: %s", error.message().c_str());
            return;
        }
    }
    for (const uirole::PendingPurchase& p : gone) {
        engine::log("BasePurchaseWnd: transaction %s was never paid; dropped", p.transactionId.c_str());
        services->cancelTransaction(p.transactionId, nullptr);
    }
    for (Reported& reported : paid)
        enqueue(std::move(reported));
    settleNext();
}

void BasePurchaseWnd::storeReportedPayment(
    const std::string& productId, const std::string& receipt, const std::string& storeTransactionId)
{
    uirole::PurchaseServices* services = uirole::purchaseServices();
    if (services == nullptr || receipt.empty())
        return;
    // A late report of a transaction already finished settles nothing.
    const std::vector<uirole::StoreTransaction> queue = services->storeQueue();
    if (!storeTransactionId.empty() && std::none_of(queue.begin(), queue.end(), [&](const uirole::StoreTransaction& t) {
            return t.storeTransactionId == storeTransactionId;
        }))
        return;
    enqueue({ storeTransactionId, productId, receipt });
    settleNext();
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

namespace {

// The top-most dialog the window has open and not closing, where dialogs of the window stand
// (as its children or under its dialog parent); null when it has none open.
BaseDialog* topOpenDialog(BaseWnd* window)
{
    if (window->getOpenDialogCount() == 0)
        return nullptr;
    BaseDialog* top = nullptr;
    for (engine::Node* parent : { static_cast<engine::Node*>(window), window->getDialogParent() }) {
        if (parent == nullptr)
            continue;
        for (engine::Node* child : parent->getChildren()) {
            auto* dialog = dynamic_cast<BaseDialog*>(child);
            if (dialog != nullptr && !dialog->isClosing()
                && (top == nullptr || dialog->getLocalZOrder() >= top->getLocalZOrder()))
                top = dialog;
        }
    }
    return top;
}

} // namespace

CommonDialog* createRubyNotSoldDialog()
{
    return CommonDialog::createWithText(text("LS_MSG_RUBY_NOT_SOLD"), text("LS_TEXT_PURCHASE_RUBY"), 0);
}

bool offerRubyShop(BaseWnd* window, const std::function<void(EResultCode)>& onClose)
{
    if (window == nullptr)
        return false;
    // The notice stands only for the shop this edition lacks: where the window opens no shop at all
    // (its shop flag off, a ruby shop already on top) the tap does nothing.
    auto asked = std::make_shared<bool>(false);
    auto opened = std::make_shared<bool>(false);
    window->openShopDialog(
        [asked, opened] {
            *asked = true;
            BaseDialog* shop = createFeatureDialog("RubyShopDialog");
            *opened = *opened || shop != nullptr;
            return shop;
        },
        onClose, true);
    if (*opened || !*asked)
        return *opened;
    // A plus tapped on a header over an open dialog (the play's continue offer) posts to the window
    // below it: the message goes over the dialog the player is answering.
    BaseWnd* host = window;
    while (BaseDialog* top = topOpenDialog(host))
        host = top;
    if (host == window)
        window->openDialog(createRubyNotSoldDialog(), nullptr, window->getDialogZOrder(), window->getDialogParent());
    else
        host->openDialogOnTop(createRubyNotSoldDialog(), nullptr);
    return false;
}

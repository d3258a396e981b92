// BasePurchaseWnd: the window that can buy a store product, the base of every dialog and of the
// main screens. One purchase runs at a time in the whole app:
//
//   beginPurchase(id) -> indicator up -> transaction opened (16) -> purchase kept -> store payment
//      purchased -> receipt and store transaction id kept -> verification (17)
//      cancelled -> store finish, 18, kept purchase dropped at its answer
//      failed -> store finish, 19, kept purchase dropped at its answer, error notice
//      deferred, or paid without a readable receipt -> 21 / nothing; kept for the store's report
//   -> indicator down -> finished, once
//
// Every paid store transaction is verified and then finished, whenever the store reports it. The
// answer settles it at once (the notice only tells the player):
//   granted (0)               -> the kept purchase dropped, then the store transaction finished
//   refused for good          -> the store transaction finished, the kept purchase dropped,
//   (10001, 10009)               the failure message
//   not answered (any other   -> kept, sent again at the next start
//   code, or no answer)
// A stop between dropping and finishing leaves a paid store transaction nothing keeps: the store
// reports it again, a transaction is opened for it and the server, which granted it already,
// answers 0 without a second grant.
//
// Kept purchases are also settled by settleKeptPurchases (at the server-address answer) and
// storeReportedPayment (a payment the store reports while nobody waits for it). The store and
// server steps go on when the window closes meanwhile; only the window's own steps (its notices,
// its finished callback) are dropped. Main thread only.
#pragma once

#include "game/ui/BaseWnd.h"

#include <functional>
#include <string>

enum PurchaseResult {
    PURCHASE_RESULT_BOUGHT = 1,
    PURCHASE_RESULT_NOT_BOUGHT = 3,
};

class BasePurchaseWnd : public BaseWnd {
public:
    // (window, success, recovery); the window is null when it closed meanwhile or the purchase
    // was settled without one.
    using VerifiedCallback = std::function<void(BasePurchaseWnd*, bool, bool)>;

    void beginPurchase(int purchaseId, const std::function<void(PurchaseResult)>& finished);
    void beginPurchaseForiApple(int purchaseId, const std::function<void(bool)>& finished);
    void verifyPurchaseReceiptForApple(const VerifiedCallback& verified, int resendStatus, bool withIndicator,
        const std::string& productId, const std::string& receipt, const std::string& transactionId);
    // The same with the kept values as input.
    void verifyPurchaseReceiptForAndroid(const VerifiedCallback& verified, int resendStatus, bool withIndicator);

    // Matches the kept purchases with the store's queue and sends every paid one once more
    // ("reSendStatus" 1), one after the other, on the current window when it can buy. Kept
    // purchases whose payment the store no longer holds are dropped. Nothing while a purchase runs.
    static void settleKeptPurchases();
    // A paid store transaction nobody waited for (a deferral approved, an earlier run's payment):
    // verified and settled like a kept one; a transaction is opened for it when nothing keeps it.
    static void storeReportedPayment(
        const std::string& productId, const std::string& receipt, const std::string& storeTransactionId);
    static bool isPurchaseRunning();
    // Whether a kept purchase or a reported payment is being settled or waits for its turn.
    static bool isSettling();

    // How the sequence takes a verification's result code.
    enum class Verdict { Granted, RefusedForGood, NotAnswered };
    static Verdict verdictOf(bool delivered, int resultCode);

protected:
    BasePurchaseWnd() = default;
    ~BasePurchaseWnd() override = default;

    // The finish callback of the purchase running on this window; destroyed with the window.
    std::function<void(bool)> purchaseFinishedCallback;

private:
    friend struct PurchaseRun;
};

// BasePurchaseWnd: the window that can buy a store product, the base of every dialog and of the
// main screens. One purchase runs at a time in the whole app:
//
//   beginPurchase(id) -> indicator up -> transaction opened (16)
//     -> product and transaction ids kept -> store payment
//        purchased -> receipt kept -> verification (17) -> 0: bought notice, store transaction
//                                                            finished, values deleted
//                                                      -> refused: failure message; store
//                                                            transaction and values kept
//        cancelled -> store finish, 18 -> values deleted       failed -> store finish, 19,
//        deferred  -> 21 (values kept)                                   error notice
//        paid without receipt -> nothing sent (values kept)
//     -> indicator down -> finished, once
//
// Kept values are settled by resendPendingPurchase (at the server-address answer, and when the
// store reports a payment nobody waits for). The store and server steps go on when the window
// closes meanwhile; only the window's own steps (its notices, its finished callback) are dropped.
// Main thread only.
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

    // Sends kept values that hold a receipt once more ("reSendStatus" 1), on the current window
    // when it can buy; nothing while a purchase or another resend runs, or when nothing is kept.
    static void resendPendingPurchase();
    static bool isPurchaseRunning();

protected:
    BasePurchaseWnd() = default;
    ~BasePurchaseWnd() override = default;

    // The finish callback of the purchase running on this window; destroyed with the window.
    std::function<void(bool)> purchaseFinishedCallback;

private:
    friend struct PurchaseRun;
};

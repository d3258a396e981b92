// What the store purchase sequence of every window needs from the layers above the UI framework:
// the purchase product table, the purchase requests of the game API, the store and the pending
// purchase values kept between runs. The app shell implements it and registers it at start-up;
// tests register doubles. Until one is registered no purchase can start (the sequence ends at
// once with "not bought"). Main thread only.
#pragma once

#include <functional>
#include <string>

namespace uirole {

// A purchase's values kept in the user-key store while the purchase is not settled.
struct PendingPurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;
    std::string signature;
};

// What the sequence reads of a purchase request's answer.
struct PurchaseAnswer {
    // The API client handed the answer over (it was both delivered and accepted).
    bool delivered = false;
    int systemResultCode = -1;
    std::string purchaseTransactionId;
    int isRecovery = 0;
    int getSystemResultCode() const { return systemResultCode; }
};

class PurchaseServices {
public:
    // Store statuses handed to the store callback.
    enum StoreStatus {
        STORE_PURCHASED = 1,
        STORE_CANCELLED = 2,
        STORE_FAILED = 3,
        // The payment waits for someone's approval; it may still be paid later.
        STORE_DEFERRED = 4,
        // Paid, but the receipt could not be read; the transaction stays in the store's queue.
        STORE_NO_RECEIPT = 5,
    };
    using Answered = std::function<void(const PurchaseAnswer&)>;
    using StoreResult = std::function<void(int status, const std::string& receipt)>;

    virtual ~PurchaseServices() = default;

    // The product row of a purchase id; false when there is none.
    virtual bool findProduct(int purchaseId, std::string& productId, int& shopType) const = 0;
    // The first row (purchase id order) of a store product identifier; false when there is none.
    virtual bool findProductByProductId(const std::string& productId, int& purchaseId, int& shopType) const = 0;
    // The sum of the amounts of the purchase's commodity rows.
    virtual int getTotalAmount(int purchaseId) const = 0;

    // Requests. An answer the API client settles itself (its error dialog) never arrives.
    virtual void beginTransaction(int purchaseId, const Answered& answered) = 0;
    virtual void verifyReceipt(
        const PendingPurchase& values, int reSendStatus, bool withIndicator, const Answered& answered)
        = 0;
    virtual void cancelTransaction(const std::string& transactionId, const Answered& answered) = 0;
    virtual void failTransaction(const std::string& transactionId, const std::string& message, const Answered& answered)
        = 0;
    virtual void deferTransaction(
        const std::string& transactionId, const std::string& message, const Answered& answered)
        = 0;

    // The store: one pending purchase for the whole app; the result comes once, on a later frame.
    virtual void storePurchase(const std::string& productId, const StoreResult& result) = 0;
    virtual void finishStoreTransaction(const std::string& productId) = 0;

    // Pending values. The writers rewrite a file only when its value differs; the reader throws
    // LoadUserKeyError when a file cannot be read or fails its check; the remover deletes the four
    // value files.
    virtual void savePendingTransaction(const std::string& productId, const std::string& transactionId) = 0;
    virtual void savePendingReceipt(const std::string& receipt, const std::string& signature) = 0;
    virtual PendingPurchase loadPendingPurchase() const = 0;
    virtual void clearPendingPurchase() = 0;
};

// Registration: null puts back the stand-in (nothing registered). The caller keeps ownership.
void setPurchaseServices(PurchaseServices* services);
// Null while none is registered.
PurchaseServices* purchaseServices();

} // namespace uirole

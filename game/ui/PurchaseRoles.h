// What the store purchase sequence of every window needs from the layers above the UI framework:
// the purchase product table, the purchase requests of the game API, the store and the pending
// purchase values kept between runs. The app shell implements it and registers it at start-up;
// tests register doubles. Until one is registered no purchase can start (the sequence ends at
// once with "not bought"). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace uirole {

// A purchase's values kept in the user-key store while the purchase is not settled. Several may
// be kept; a kept purchase is found by the store's transaction id once the store gave one (before
// that by its purchase transaction id, which every kept purchase has).
struct PendingPurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;
    std::string signature;
    // The store's id of the payment; empty until the store reported it.
    std::string storeTransactionId;

    bool operator==(const PendingPurchase&) const = default;
};

// A transaction in the store's payment queue.
struct StoreTransaction {
    std::string storeTransactionId;
    std::string productId;
    // Purchased: the money is taken and the transaction waits to be finished.
    bool paid = false;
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
    // The store transaction id is empty when the store made no transaction.
    using StoreResult
        = std::function<void(int status, const std::string& receipt, const std::string& storeTransactionId)>;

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
    // Finishes the one store transaction of that id (nothing for an empty id).
    virtual void finishStoreTransaction(const std::string& storeTransactionId) = 0;
    // The store's queue as it stands, and its receipt (Base64; empty when there is none).
    virtual std::vector<StoreTransaction> storeQueue() = 0;
    virtual std::string storeReceipt() = 0;

    // The kept purchases, all of them at once. The reader throws LoadUserKeyError when the kept
    // file cannot be read or fails its check; the writer throws SaveXorStringError when the new
    // list is not safely on disk (the old one then stays).
    virtual std::vector<PendingPurchase> loadKeptPurchases() const = 0;
    virtual void saveKeptPurchases(const std::vector<PendingPurchase>& kept) = 0;
};

// Registration: null puts back the stand-in (nothing registered). The caller keeps ownership.
void setPurchaseServices(PurchaseServices* services);
// Null while none is registered.
PurchaseServices* purchaseServices();

} // namespace uirole

// The store bridge: StoreKitManager (purchases) and StoreKitProductManager (prices) over one
// StoreBackend, the payment queue and product catalogue a phone's store would supply.
//
// The stand-in (LocalStoreBackend) allows no payments: every purchase is answered exactly once, on a
// later frame, with code 3, and every price request calls its callback once with 0. Tests put a
// store double behind the same interface for the other roads (success, cancel, failure, a purchase
// left unfinished at the previous start).
//
// Result codes: 1 purchased (receipt in Base64), 2 cancelled by the player, 3 failed, 4 deferred
// (waiting for approval, perhaps paid later), 5 purchased without a readable receipt (left in the
// queue). Only updates of the payment being bought reach the purchase callback (a transaction of the
// same product that was queued before the purchase started is not it); a purchased transaction
// nobody waits for goes to the unclaimed-purchase handler. Transactions are told apart by the
// store's own transaction id.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class StoreBackend {
public:
    enum class TransactionState { Purchasing = 0, Purchased = 1, Failed = 2, Restored = 3, Deferred = 4 };
    // The store's code of a payment the player cancelled.
    static constexpr int kPaymentCancelled = 2;

    struct Transaction {
        std::string productId;
        int state = 0;
        // The failure's error code (Failed only).
        int errorCode = 0;
        // The store's id of the transaction, unique in the queue; empty when the store gives none.
        std::string transactionId {};
    };
    struct Product {
        std::string productId;
        // The price in the product's own currency, as shown; may be empty.
        std::string formattedPrice;
    };
    struct ProductAnswer {
        std::vector<Product> products;
        std::vector<std::string> invalidProductIds;
    };

    virtual ~StoreBackend() = default;
    virtual bool canMakePayments() = 0;
    virtual ProductAnswer requestProducts(const std::vector<std::string>& productIds) = 0;
    // Queues a payment; its outcome comes back through takeUpdatedTransactions.
    virtual void addPayment(const std::string& productId) = 0;
    // Transactions whose state changed since the last call (including, after the observer was
    // attached again, those still unfinished), in the queue's order.
    virtual std::vector<Transaction> takeUpdatedTransactions() = 0;
    // Every transaction the queue holds.
    virtual std::vector<Transaction> queuedTransactions() = 0;
    virtual void finishTransaction(const Transaction& transaction) = 0;
    // The purchase receipt's bytes, none when there is no receipt.
    virtual std::optional<std::string> receipt() = 0;
};

// The stand-in: no payments, no products, an empty queue.
class LocalStoreBackend : public StoreBackend {
public:
    bool canMakePayments() override;
    ProductAnswer requestProducts(const std::vector<std::string>& productIds) override;
    void addPayment(const std::string& productId) override;
    std::vector<Transaction> takeUpdatedTransactions() override;
    std::vector<Transaction> queuedTransactions() override;
    void finishTransaction(const Transaction& transaction) override;
    std::optional<std::string> receipt() override;
};

class StoreKitManager {
public:
    using PurchaseCallback = std::function<void(int, const std::string&)>;
    // (code, receipt in Base64, the store's transaction id; empty when no transaction was made).
    using PaymentCallback = std::function<void(int, const std::string&, const std::string&)>;
    // (product identifier, receipt in Base64, the store's transaction id).
    using UnclaimedPurchase = std::function<void(const std::string&, const std::string&, const std::string&)>;

    static StoreKitManager* getInstance();
    // Null goes back to the stand-in. Forgets the slot and the observer state.
    static void setBackend(std::shared_ptr<StoreBackend> backend);
    StoreBackend& backend();

    bool isAuthorizedForPayments();
    void startPurchase(const std::string& productId, PurchaseCallback callback);
    // The same, telling the caller which store transaction the result belongs to.
    void startPayment(const std::string& productId, PaymentCallback callback);
    void productRequestStart(const std::string& productId);
    void finishTransaction(const std::string& productId);
    // Finishes the one queued transaction of that store id; nothing when the queue has none.
    void finishTransactionWithId(const std::string& transactionId);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void requestUpdateTransaction();
    // The observer's step: reports the queue's updated transactions (while attached).
    void paymentQueueUpdatedTransactions();

    void setUnclaimedPurchaseHandler(UnclaimedPurchase handler) { _unclaimed = std::move(handler); }
    // Purchased transactions still queued, with the receipt; none without a receipt.
    std::vector<std::string> queuedPurchasedProducts();
    std::vector<StoreBackend::Transaction> queuedTransactions();
    std::string currentReceipt();

    bool isObserving() const { return _observing; }
    bool hasPurchaseCallback() const { return static_cast<bool>(_purchaseCallback); }

private:
    StoreKitManager() = default;
    // Hands the result to the slot once and empties it; nothing when the slot is empty.
    void deliver(int code, const std::string& receipt, const std::string& transactionId = {});
    void attachObserver();

    std::shared_ptr<StoreBackend> _backend;
    PaymentCallback _purchaseCallback;
    // The product the purchase callback waits for, and the ids of that product's transactions
    // queued before the purchase started (none of them is its payment).
    std::string _purchaseProductId;
    std::vector<std::string> _earlierTransactionIds;
    UnclaimedPurchase _unclaimed;
    bool _observing = false;
};

class StoreKitProductManager {
public:
    static StoreKitProductManager* getInstance();

    void requestProducts(const std::vector<std::string>& productIds, std::function<void(int)> callback);
    std::string getPriceString(const std::string& productId) const;
    void reset();

private:
    StoreKitProductManager() = default;

    std::map<std::string, std::string> _prices;
    std::function<void(int)> _priceCallback;
};

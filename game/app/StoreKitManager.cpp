// The store bridge: purchases through the payment queue, prices through product requests.
#include "game/app/StoreKitManager.h"

#include "engine/core/CCBase64.h"
#include "game/app/CommonPlatform.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The one way out for this file's log lines.
void storeLog(const std::string& line)
{
    CommonPlatform::logMessage(line);
}

// Empty input, or an encoder that returns no text, gives an empty string. The encoder allocates
// the buffer with malloc and leaves it to the caller, hence the free; free takes null as well.
std::string toBase64(const std::string& bytes)
{
    char* out = nullptr;
    const int length = engine::base64Encode(
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned int>(bytes.size()), &out);
    std::string text = out && length > 0 ? std::string(out, static_cast<std::size_t>(length)) : std::string();
    std::free(out);
    // Without line breaks, as the server expects it.
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}

} // namespace

// --- The stand-in ------------------------------------------------------------------------------

bool LocalStoreBackend::canMakePayments()
{
    // This answer alone settles a purchase: startPayment replies with code 3 and never asks for
    // products or adds a payment.
    storeLog("LocalStore canMakePayments no (no purchases here)");
    return false;
}

StoreBackend::ProductAnswer LocalStoreBackend::requestProducts(const std::vector<std::string>& productIds)
{
    storeLog("LocalStore requestProducts " + std::to_string(productIds.size()) + " ids: no products");
    return {};
}

void LocalStoreBackend::addPayment(const std::string& productId)
{
    storeLog("LocalStore addPayment " + productId + " (not taken)");
}

std::vector<StoreBackend::Transaction> LocalStoreBackend::takeUpdatedTransactions()
{
    return {};
}

std::vector<StoreBackend::Transaction> LocalStoreBackend::queuedTransactions()
{
    return {};
}

void LocalStoreBackend::finishTransaction(const Transaction& transaction)
{
    storeLog("LocalStore finishTransaction " + transaction.productId);
}

// No receipt makes currentReceipt return an empty string and queuedPurchasedProducts an empty
// list.
std::optional<std::string> LocalStoreBackend::receipt()
{
    return std::nullopt;
}

// --- StoreKitManager ----------------------------------------------------------------------------

StoreKitManager* StoreKitManager::getInstance()
{
    // Never deleted, so the lambdas put off to a later frame can hold a plain this.
    static StoreKitManager* instance = new StoreKitManager();
    return instance;
}

// Swapping the store forgets the running purchase without answering its callback, and drops the
// known prices. Observation is off afterwards: until attachObserver runs, no results are taken
// from the new backend. The handler for unclaimed purchases stays. A null backend means the local
// one, made at the next use.
void StoreKitManager::setBackend(std::shared_ptr<StoreBackend> backend)
{
    StoreKitManager* manager = getInstance();
    manager->_backend = std::move(backend);
    manager->_purchaseCallback = nullptr;
    manager->_purchaseProductId.clear();
    manager->_earlierTransactionIds.clear();
    manager->_observing = false;
    StoreKitProductManager::getInstance()->reset();
}

StoreBackend& StoreKitManager::backend()
{
    if (!_backend)
        _backend = std::make_shared<LocalStoreBackend>();
    return *_backend;
}

bool StoreKitManager::isAuthorizedForPayments()
{
    return backend().canMakePayments();
}

// Ends the running purchase with its one answer. The codes used in this file are 1 purchased, 2
// cancelled, 3 not possible or failed, 4 deferred, and 5 purchased but without a receipt. With no
// purchase waiting it does nothing.
void StoreKitManager::deliver(int code, const std::string& receipt, const std::string& transactionId)
{
    if (!_purchaseCallback)
        return;
    // The slot is emptied before the call because the callback may start the next purchase at
    // once. Clearing afterwards would wipe that new purchase's callback and product id.
    PaymentCallback callback = std::move(_purchaseCallback);
    _purchaseCallback = nullptr;
    _purchaseProductId.clear();
    _earlierTransactionIds.clear();
    callback(code, receipt, transactionId);
}

// The same purchase for callers that don't need the transaction id. The wrapper is never empty, so
// even with a null callback the purchase counts as awaited and its result doesn't go to the
// unclaimed handler.
void StoreKitManager::startPurchase(const std::string& productId, PurchaseCallback callback)
{
    startPayment(productId, [callback = std::move(callback)](int code, const std::string& receipt, const std::string&) {
        if (callback)
            callback(code, receipt);
    });
}

// There is one slot for a purchase, so a caller waits for its answer before starting another. The
// way on is productRequestStart, then a payment, then the queue's update, each on a later frame.
void StoreKitManager::startPayment(const std::string& productId, PaymentCallback callback)
{
    storeLog("StoreKitManager startPurchase " + productId);
    _purchaseCallback = std::move(callback);
    _purchaseProductId = productId;
    _earlierTransactionIds.clear();
    // Remember what the queue already holds for this product before a payment is added. If T1 is
    // queued and this purchase becomes T2, an update of T1 is known as earlier and only T2
    // completes the purchase. A transaction without an id can't be told apart this way and is not
    // recorded.
    for (const StoreBackend::Transaction& transaction : backend().queuedTransactions())
        if (transaction.productId == productId && !transaction.transactionId.empty())
            _earlierTransactionIds.push_back(transaction.transactionId);
    if (isAuthorizedForPayments()) {
        productRequestStart(productId);
        return;
    }
    // NOTE: answered on a later frame and the slot emptied, so no later queue result reaches
    // this callback a second time.
    storeLog("StoreKitManager startPurchase payments not allowed");
    PaymentCallback answer = std::move(_purchaseCallback);
    _purchaseCallback = nullptr;
    if (answer)
        CommonPlatform::deliverLater([answer = std::move(answer)] { answer(3, "", ""); });
}

// The product is looked up first, and a payment is added only for what the store returns. An
// invalid id or an empty answer ends the purchase with code 3.
void StoreKitManager::productRequestStart(const std::string& productId)
{
    storeLog("StoreKitManager productRequestStart start " + productId);
    CommonPlatform::deliverLater([this, productId] {
        StoreBackend::ProductAnswer answer = backend().requestProducts({ productId });
        storeLog("StoreKitManager productsRequest didReceiveResponse " + productId);
        if (!answer.invalidProductIds.empty()) {
            storeLog("StoreKitManager productsRequest invalid product id " + answer.invalidProductIds.front());
            deliver(3, "");
        } else if (!answer.products.empty()) {
            for (const StoreBackend::Product& product : answer.products) {
                storeLog("StoreKitManager addPayment " + product.productId);
                backend().addPayment(product.productId);
            }
            // Results are read on a later frame. If the app has gone to the background by then,
            // the call returns at once and they wait for attachObserver.
            CommonPlatform::deliverLater([this] { paymentQueueUpdatedTransactions(); });
        } else {
            storeLog("StoreKitManager productsRequest no product");
            deliver(3, "");
        }
    });
    storeLog("StoreKitManager productRequestStart end " + productId);
}

// Sorts each update into an answer for the running purchase, a call of the unclaimed handler, or a
// log line. No transaction is finished here: that is left to finishTransaction,
// finishTransactionWithId or requestUpdateTransaction.
void StoreKitManager::paymentQueueUpdatedTransactions()
{
    // Checked before taking anything, so while detached the updates stay with the backend.
    if (!_observing)
        return;
    for (const StoreBackend::Transaction& transaction : backend().takeUpdatedTransactions()) {
        const std::string& id = transaction.productId;
        const std::string& storeId = transaction.transactionId;
        // NOTE: an update of another product, or of an earlier transaction of the same product
        // (an earlier run's purchase, a deferral approved), never completes the purchase running
        // now.
        const bool earlier = !storeId.empty()
            && std::find(_earlierTransactionIds.begin(), _earlierTransactionIds.end(), storeId)
                != _earlierTransactionIds.end();
        // Worked out anew for each transaction, since deliver empties the slot: after the first
        // answer, a second update of the same product in this batch is no longer awaited, unless
        // the callback has started a new purchase.
        const bool awaited = _purchaseCallback && id == _purchaseProductId && !earlier;
        switch (static_cast<StoreBackend::TransactionState>(transaction.state)) {
        case StoreBackend::TransactionState::Purchasing:
            storeLog("StoreKitManager updatedTransactions purchasing " + id);
            break;
        case StoreBackend::TransactionState::Restored:
            storeLog("StoreKitManager updatedTransactions restored " + id);
            break;
        case StoreBackend::TransactionState::Deferred:
            storeLog("StoreKitManager updatedTransactions deferred " + id);
            // Code 4 closes the purchase. If the approval comes later, the Purchased update finds
            // no callback waiting and goes to the unclaimed handler.
            if (awaited)
                deliver(4, "", storeId);
            break;
        case StoreBackend::TransactionState::Purchased: {
            std::optional<std::string> receipt = backend().receipt();
            storeLog("StoreKitManager updatedTransactions purchased " + id + (receipt ? "" : " no receipt"));
            // An awaited purchase is answered even without a receipt, with code 5. One nobody
            // waits for is passed on only with a receipt; without one it is just logged.
            if (awaited)
                deliver(receipt ? 1 : 5, receipt ? toBase64(*receipt) : "", storeId);
            else if (receipt && _unclaimed)
                _unclaimed(id, toBase64(*receipt), storeId);
            break;
        }
        case StoreBackend::TransactionState::Failed:
            storeLog(
                "StoreKitManager updatedTransactions failed " + id + " error " + std::to_string(transaction.errorCode));
            // The user's own cancel is told apart from other errors, 2 against 3.
            if (awaited)
                deliver(transaction.errorCode == StoreBackend::kPaymentCancelled ? 2 : 3, "", storeId);
            break;
        // The state is a plain number cast to the enum, so unknown values can get here. They
        // answer as a failure so that the caller isn't left waiting.
        default:
            storeLog("StoreKitManager updatedTransactions unknown state " + std::to_string(transaction.state));
            if (awaited)
                deliver(3, "", storeId);
            break;
        }
    }
}

// Products paid for but not yet finished, one entry for each transaction, so a product bought
// twice appears twice. Without a receipt the list is empty, whatever the queue holds.
std::vector<std::string> StoreKitManager::queuedPurchasedProducts()
{
    std::vector<std::string> products;
    if (!backend().receipt())
        return products;
    for (const StoreBackend::Transaction& transaction : backend().queuedTransactions())
        if (static_cast<StoreBackend::TransactionState>(transaction.state) == StoreBackend::TransactionState::Purchased)
            products.push_back(transaction.productId);
    return products;
}

std::vector<StoreBackend::Transaction> StoreKitManager::queuedTransactions()
{
    return backend().queuedTransactions();
}

// An empty string means there is no receipt.
std::string StoreKitManager::currentReceipt()
{
    std::optional<std::string> receipt = backend().receipt();
    return receipt ? toBase64(*receipt) : std::string();
}

// Finishes each queued transaction of the product, so two purchases of the same product end
// together. Where they must be handled singly, finishTransactionWithId takes just one.
void StoreKitManager::finishTransaction(const std::string& productId)
{
    storeLog("StoreKitManager finishTransaction " + productId);
    // The backend returns the queue by value, so finishing entries doesn't disturb the loop.
    for (const StoreBackend::Transaction& transaction : backend().queuedTransactions())
        if (transaction.productId == productId)
            backend().finishTransaction(transaction);
}

void StoreKitManager::finishTransactionWithId(const std::string& transactionId)
{
    // An empty id names no transaction; without this check it would match the first queued one
    // that has no id yet.
    if (transactionId.empty())
        return;
    storeLog("StoreKitManager finishTransaction id " + transactionId);
    for (const StoreBackend::Transaction& transaction : backend().queuedTransactions())
        if (transaction.transactionId == transactionId) {
            backend().finishTransaction(transaction);
            return;
        }
}

void StoreKitManager::attachObserver()
{
    // The flag is read again when the delayed call runs. Going to the background in between
    // therefore still holds the results back.
    _observing = true;
    // Results that waited while detached are reported on a later frame.
    CommonPlatform::deliverLater([this] { paymentQueueUpdatedTransactions(); });
}

void StoreKitManager::applicationDidEnterBackground()
{
    storeLog("StoreKitManager applicationDidEnterBackground");
    _observing = false;
}

void StoreKitManager::applicationWillEnterForeground()
{
    storeLog("StoreKitManager applicationWillEnterForeground");
    attachObserver();
}

// Goes through what the queue still holds: failed transactions are finished, unsettled ones are
// left alone, and the rest are only logged. Attaching at the end then has the waiting updates
// handled on a later frame.
void StoreKitManager::requestUpdateTransaction()
{
    std::vector<StoreBackend::Transaction> queued = backend().queuedTransactions();
    storeLog("StoreKitManager requestUpdateTransaction " + std::to_string(queued.size()) + " transactions");
    _observing = true;
    const bool hasReceipt = backend().receipt().has_value();
    for (const StoreBackend::Transaction& transaction : queued) {
        switch (static_cast<StoreBackend::TransactionState>(transaction.state)) {
        case StoreBackend::TransactionState::Deferred:
        case StoreBackend::TransactionState::Purchasing:
            storeLog("StoreKitManager requestUpdateTransaction waiting " + transaction.productId);
            break;
        case StoreBackend::TransactionState::Failed:
            storeLog("StoreKitManager requestUpdateTransaction failed, finished " + transaction.productId);
            backend().finishTransaction(transaction);
            break;
        default:
            storeLog("StoreKitManager requestUpdateTransaction "
                + (hasReceipt ? "pending " + transaction.productId : std::string("no receipt")));
            break;
        }
    }
    attachObserver();
}

// --- StoreKitProductManager ----------------------------------------------------------------------

StoreKitProductManager* StoreKitProductManager::getInstance()
{
    static StoreKitProductManager* instance = new StoreKitProductManager();
    return instance;
}

// A price request still under way loses its callback here, without an answer.
void StoreKitProductManager::reset()
{
    _prices.clear();
    _priceCallback = nullptr;
}

// Permission is read now, the products on a later frame. The callback's 0 comes whether or not
// prices arrived, so the caller learns the outcome from getPriceString.
void StoreKitProductManager::requestProducts(
    const std::vector<std::string>& productIds, std::function<void(int)> callback)
{
    storeLog("StoreKitProductManager requestProducts start " + std::to_string(productIds.size()) + " ids");
    _priceCallback = std::move(callback);
    const bool allowed = StoreKitManager::getInstance()->isAuthorizedForPayments();
    CommonPlatform::deliverLater([this, productIds, allowed] {
        if (allowed) {
            StoreBackend::ProductAnswer answer = StoreKitManager::getInstance()->backend().requestProducts(productIds);
            // An answer without products keeps the prices known so far; any other replaces them
            // all. With prices for A and B, an answer holding just A leaves B without one.
            if (!answer.products.empty()) {
                _prices.clear();
                for (const StoreBackend::Product& product : answer.products) {
                    // A product without price text gets no entry, so it reads the same as an
                    // unknown one.
                    if (product.formattedPrice.empty())
                        continue;
                    _prices[product.productId] = product.formattedPrice;
                    storeLog("StoreKitProductManager price " + product.productId + " " + product.formattedPrice);
                }
            }
        } else {
            storeLog("StoreKitProductManager requestProducts payments not allowed");
        }
        // NOTE: the callback comes once in every case, also without payments.
        std::function<void(int)> answerCallback = std::move(_priceCallback);
        _priceCallback = nullptr;
        if (answerCallback)
            answerCallback(0);
    });
}

// Empty for a product whose price is not known, which includes the time before the first answer.
std::string StoreKitProductManager::getPriceString(const std::string& productId) const
{
    auto found = _prices.find(productId);
    return found == _prices.end() ? std::string() : found->second;
}

// --- CommonPlatform's store operations ------------------------------------------------------------

void CommonPlatform::startPurchase(const std::string& productId, std::function<void(int, const std::string&)> callback)
{
    StoreKitManager::getInstance()->startPurchase(productId, std::move(callback));
}

void CommonPlatform::finishTransaction(const std::string& productId)
{
    StoreKitManager::getInstance()->finishTransaction(productId);
}

// Belongs with storeWillEnterForeground: results are held back from this call until that one, or
// requestUpdateTransaction, attaches again.
void CommonPlatform::storeDidEnterBackground()
{
    StoreKitManager::getInstance()->applicationDidEnterBackground();
}

void CommonPlatform::storeWillEnterForeground()
{
    StoreKitManager::getInstance()->applicationWillEnterForeground();
}

void CommonPlatform::requestUpdateTransaction()
{
    StoreKitManager::getInstance()->requestUpdateTransaction();
}

void CommonPlatform::setUpProductPriceInfo(
    const std::vector<std::string>& productIds, std::function<void(int)> callback)
{
    StoreKitProductManager::getInstance()->requestProducts(productIds, std::move(callback));
}

std::string CommonPlatform::getPriceString(const std::string& productId)
{
    return StoreKitProductManager::getInstance()->getPriceString(productId);
}

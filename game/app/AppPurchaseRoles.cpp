// The purchase sequence's services answered by the app: the product table, the purchase
// requests, the store bridge and the kept purchases in the user-key store; and the settling of a
// payment the store reports while nobody waits for it.
#include "game/app/AppRoleTable.h"
#include "game/app/AppRoles.h"

#include "engine/core/CCLog.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/app/GameManager.h"
#include "game/app/KeptPurchaseFile.h"
#include "game/app/StoreKitManager.h"
#include "game/json/CheckedJson.h"
#include "game/ui/BasePurchaseWnd.h"
#include "game/ui/PurchaseRoles.h"
#include "game/ui/UserKeyErrors.h"

#include <rapidjson/document.h>

namespace {

// Turns a server reply into plain values, so the purchase sequence never handles HttpData. No
// reply gives the default answer, the same one noClient sends.
uirole::PurchaseAnswer readAnswer(HttpData* data)
{
    uirole::PurchaseAnswer answer;
    if (data == nullptr)
        return answer;
    // Both checks must pass: a reply that arrived well but carries a refusal gives delivered
    // false. The system code is copied either way, so the caller can tell refusals apart.
    answer.delivered = data->isCommOk() && data->isResultOk();
    answer.systemResultCode = data->getSystemResultCode();
    if (const rapidjson::Value* body = data->getResponse()) {
        answer.purchaseTransactionId = checkedjson::getString(*body, "purchaseTransactionId");
        answer.isRecovery = checkedjson::getInt(*body, "isRecovery", 0);
    }
    return answer;
}

// The callback is copied into the lambda because the reply can come after the caller's own copy is
// gone. The reply is read only inside the lambda, and an empty callback drops it.
HttpInfo::Callback relay(const uirole::PurchaseServices::Answered& answered)
{
    return [answered](HttpData* data) {
        if (answered)
            answered(readAnswer(data));
    };
}

// Without the API client nothing can be told to the server: the step ends as refused.
bool noClient(const uirole::PurchaseServices::Answered& answered)
{
    // True means the caller must stop, since the step has already been answered here.
    if (HttpInfo::getInstance() != nullptr)
        return false;
    engine::log("AppPurchaseServices: no API client");
    // This answer comes during the request call itself, before it returns, so a caller must have
    // its own state ready before it asks.
    if (answered)
        answered({});
    return true;
}

// Keeps no data of its own: products, requests, store and kept purchases are each reached through
// their own singleton or module at the time of the call.
class AppPurchaseServices final : public uirole::PurchaseServices {
public:
    AppPurchaseServices() = default;

    // The outputs are written only when true is returned. A missing product table and an unknown
    // id both give false and leave productId and shopType as they were.
    bool findProduct(int purchaseId, std::string& productId, int& shopType) const override
    {
        const PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
        const PurchaseProductMast* row = info != nullptr ? info->getPurchaseProductMast(purchaseId) : nullptr;
        if (row == nullptr)
            return false;
        productId = row->productId;
        shopType = row->shopType;
        return true;
    }
    // The opposite lookup, from the store's product id to the purchase id, with the same rule for
    // the outputs.
    bool findProductByProductId(const std::string& productId, int& purchaseId, int& shopType) const override
    {
        const PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
        const PurchaseProductMast* row = info != nullptr ? info->findPurchaseProductByProductId(productId) : nullptr;
        if (row == nullptr)
            return false;
        purchaseId = row->purchaseId;
        shopType = row->shopType;
        return true;
    }
    int getTotalAmount(int purchaseId) const override
    {
        const PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
        return info != nullptr ? info->getTotalAmount(purchaseId) : 0;
    }

    // When noClient returns true it has already sent the default answer, so nothing follows. The
    // four requests below are guarded in the same way.
    void beginTransaction(int purchaseId, const Answered& answered) override
    {
        if (!noClient(answered))
            HttpInfo::getInstance()->reqBeginPurchaseTransaction(relay(answered), purchaseId, false);
    }
    // Only the transaction id, receipt and signature are taken from the pending purchase; the
    // re-send status and the indicator flag are passed on unchanged.
    void verifyReceipt(
        const uirole::PendingPurchase& values, int reSendStatus, bool withIndicator, const Answered& answered) override
    {
        if (!noClient(answered))
            HttpInfo::getInstance()->reqVerifyPurchaseReceipt(
                relay(answered), values.transactionId, values.receipt, values.signature, reSendStatus, withIndicator);
    }
    void cancelTransaction(const std::string& transactionId, const Answered& answered) override
    {
        if (!noClient(answered))
            HttpInfo::getInstance()->reqCancelPurchaseTransaction(relay(answered), transactionId);
    }
    void failTransaction(
        const std::string& transactionId, const std::string& message, const Answered& answered) override
    {
        if (!noClient(answered))
            HttpInfo::getInstance()->reqFailPurchaseTransaction(relay(answered), transactionId, message);
    }
    void deferTransaction(
        const std::string& transactionId, const std::string& message, const Answered& answered) override
    {
        if (!noClient(answered))
            HttpInfo::getInstance()->reqDeferredPurchaseTransaction(relay(answered), transactionId, message);
    }

    void storePurchase(const std::string& productId, const StoreResult& result) override
    {
        StoreKitManager::getInstance()->startPayment(productId, result);
    }
    // Takes the id from the store's own queue, not the purchase transaction id that the server
    // requests above carry.
    void finishStoreTransaction(const std::string& storeTransactionId) override
    {
        StoreKitManager::getInstance()->finishTransactionWithId(storeTransactionId);
    }
    std::vector<uirole::StoreTransaction> storeQueue() override
    {
        std::vector<uirole::StoreTransaction> queue;
        for (const StoreBackend::Transaction& t : StoreKitManager::getInstance()->queuedTransactions()) {
            const auto state = static_cast<StoreBackend::TransactionState>(t.state);
            // Failed ones are finished by the store bridge; they hold no payment.
            if (state != StoreBackend::TransactionState::Failed)
                queue.push_back({ t.transactionId, t.productId, state == StoreBackend::TransactionState::Purchased });
        }
        return queue;
    }
    std::string storeReceipt() override { return StoreKitManager::getInstance()->currentReceipt(); }

    std::vector<uirole::PendingPurchase> loadKeptPurchases() const override { return keptpurchases::load(); }
    void saveKeptPurchases(const std::vector<uirole::PendingPurchase>& kept) override { keptpurchases::save(kept); }
};

// Ties the purchase role to an object's lifetime: the constructor puts the services and the store
// handler in place, and the destructor takes both away in reverse order.
class AppPurchaseRoleSet final : public AppRoleSet {
public:
    AppPurchaseRoleSet()
    {
        approle::install<uirole::PurchaseServices>(&_services, uirole::setPurchaseServices);
        // Set after the services are installed, so they are in place before a payment can be
        // reported through it. The lambda captures nothing and therefore does not depend on this
        // object.
        StoreKitManager::getInstance()->setUnclaimedPurchaseHandler(
            [](const std::string& productId, const std::string& receipt, const std::string& storeTransactionId) {
                BasePurchaseWnd::storeReportedPayment(productId, receipt, storeTransactionId);
            });
    }
    ~AppPurchaseRoleSet() override
    {
        // The handler goes first, so no payment is reported to the purchase window once the
        // services have been withdrawn.
        StoreKitManager::getInstance()->setUnclaimedPurchaseHandler(nullptr);
        approle::uninstall<uirole::PurchaseServices>(&_services, uirole::setPurchaseServices, uirole::purchaseServices);
    }
    // The role holds the address of this object's own member, and a copy's destructor would also
    // clear the handler while the first object still needs it.
    AppPurchaseRoleSet(const AppPurchaseRoleSet&) = delete;
    AppPurchaseRoleSet& operator=(const AppPurchaseRoleSet&) = delete;

private:
    AppPurchaseServices _services;
};

} // namespace

// The caller owns the result, and the purchase role stays installed for as long as it is kept.
std::unique_ptr<AppRoleSet> createAppPurchaseRoles(GameManager& /*manager*/)
{
    return std::make_unique<AppPurchaseRoleSet>();
}

// Goes through a static call, so no purchase window has to be open.
void settleKeptPurchaseAtStart(GameManager& /*manager*/)
{
    BasePurchaseWnd::settleKeptPurchases();
}

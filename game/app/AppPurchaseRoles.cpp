// The purchase sequence's services answered by the app: the product table, the purchase
// requests, the store bridge and the pending values in the user-key store; and the settling of
// a kept purchase when the store reports a payment nobody waits for.
#include "game/app/AppRoleTable.h"
#include "game/app/AppRoles.h"

#include "engine/core/CCLog.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/app/GameManager.h"
#include "game/app/StoreKitManager.h"
#include "game/json/CheckedJson.h"
#include "game/ui/BasePurchaseWnd.h"
#include "game/ui/PurchaseRoles.h"
#include "game/ui/UserKeyErrors.h"

#include <rapidjson/document.h>

namespace {

uirole::PurchaseAnswer readAnswer(HttpData* data)
{
    uirole::PurchaseAnswer answer;
    if (data == nullptr)
        return answer;
    answer.delivered = data->isCommOk() && data->isResultOk();
    answer.systemResultCode = data->getSystemResultCode();
    if (const rapidjson::Value* body = data->getResponse()) {
        answer.purchaseTransactionId = checkedjson::getString(*body, "purchaseTransactionId");
        answer.isRecovery = checkedjson::getInt(*body, "isRecovery", 0);
    }
    return answer;
}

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
    if (HttpInfo::getInstance() != nullptr)
        return false;
    engine::log("AppPurchaseServices: no API client");
    if (answered)
        answered({});
    return true;
}

class AppPurchaseServices final : public uirole::PurchaseServices {
public:
    explicit AppPurchaseServices(GameManager& manager)
        : _manager(manager)
    {
    }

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

    void beginTransaction(int purchaseId, const Answered& answered) override
    {
        if (!noClient(answered))
            HttpInfo::getInstance()->reqBeginPurchaseTransaction(relay(answered), purchaseId, false);
    }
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
        StoreKitManager::getInstance()->startPurchase(productId, result);
    }
    void finishStoreTransaction(const std::string& productId) override
    {
        StoreKitManager::getInstance()->finishTransaction(productId);
    }

    void savePendingTransaction(const std::string& productId, const std::string& transactionId) override
    {
        _manager.savePendingPurchase(productId, "", "");
        _manager.savePendingTransactionId(transactionId);
    }
    void savePendingReceipt(const std::string& receipt, const std::string& signature) override
    {
        _manager.savePendingPurchase(_manager.loadPendingProductId(), receipt, signature);
    }
    uirole::PendingPurchase loadPendingPurchase() const override
    {
        return { _manager.loadPendingProductId(), _manager.loadPendingTransactionId(), _manager.loadPendingReceipt(),
            _manager.loadPendingSignature() };
    }
    void clearPendingPurchase() override { _manager.clearPendingPurchase(); }

private:
    GameManager& _manager;
};

// A payment the store reports while nobody waits for it (approved after a deferral, or left
// from an earlier run): when it is the kept purchase, its receipt is kept and sent again.
void keepReceiptOfUnclaimed(GameManager& manager, const std::string& productId, const std::string& receipt)
{
    try {
        if (manager.loadPendingProductId() != productId || manager.loadPendingTransactionId().empty()) {
            engine::log("AppPurchaseServices: a payment of %s that no kept purchase names", productId.c_str());
            return;
        }
        if (manager.loadPendingReceipt().empty())
            manager.savePendingPurchase(productId, receipt, manager.loadPendingSignature());
    } catch (const std::exception&) {
        // The resend shows the reading error.
    }
}

class AppPurchaseRoleSet final : public AppRoleSet {
public:
    explicit AppPurchaseRoleSet(GameManager& manager)
        : _services(manager)
    {
        approle::install<uirole::PurchaseServices>(&_services, uirole::setPurchaseServices);
        StoreKitManager::getInstance()->setUnclaimedPurchaseHandler(
            [&manager](const std::string& productId, const std::string& receipt) {
                keepReceiptOfUnclaimed(manager, productId, receipt);
                BasePurchaseWnd::resendPendingPurchase();
            });
    }
    ~AppPurchaseRoleSet() override
    {
        StoreKitManager::getInstance()->setUnclaimedPurchaseHandler(nullptr);
        approle::uninstall<uirole::PurchaseServices>(&_services, uirole::setPurchaseServices, uirole::purchaseServices);
    }
    AppPurchaseRoleSet(const AppPurchaseRoleSet&) = delete;
    AppPurchaseRoleSet& operator=(const AppPurchaseRoleSet&) = delete;

private:
    AppPurchaseServices _services;
};

} // namespace

std::unique_ptr<AppRoleSet> createAppPurchaseRoles(GameManager& manager)
{
    return std::make_unique<AppPurchaseRoleSet>(manager);
}

void settleKeptPurchaseAtStart(GameManager& manager)
{
    StoreKitManager* store = StoreKitManager::getInstance();
    for (const std::string& productId : store->queuedPurchasedProducts())
        keepReceiptOfUnclaimed(manager, productId, store->currentReceipt());
    BasePurchaseWnd::resendPendingPurchase();
}

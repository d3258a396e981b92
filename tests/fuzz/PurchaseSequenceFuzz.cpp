// Fuzz target: the store purchase sequence of a buying window under arbitrary store outcomes,
// server answers, answer orders, window closes and restarts (everything pending dropped, the kept
// purchases settled again). Whatever happens: a purchase's finished callback runs at most once; a
// paid store transaction is never finished, nor its kept purchase dropped, before the server granted
// or refused it for good; a granted transaction is never sent for verification again.
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "game/ui/BasePurchaseWnd.h"
#include "game/ui/PurchaseRoles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "purchase sequence: %s\n", what);
        std::abort();
    }
}

struct Bytes {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool empty() const { return at >= size; }
    uint8_t next() { return at < size ? data[at++] : 0; }
};

// The product table, the requests, the store and the kept values, answered in the order and with
// the outcomes the input chooses.
class Services final : public uirole::PurchaseServices {
public:
    struct Pending {
        char kind; // 'b' begin, 'v' verify, 'c' cancel, 'f' fail, 'd' defer, 's' store
        std::string transactionId;
        std::string productId;
        Answered answered;
        StoreResult stored;
        std::string storeTransactionId {};
    };

    bool findProduct(int purchaseId, std::string& productId, int& shopType) const override
    {
        if (purchaseId < 1 || purchaseId > 2)
            return false;
        productId = "zq.p" + std::to_string(purchaseId);
        shopType = purchaseId == 1 ? 1 : 101;
        return true;
    }
    bool findProductByProductId(const std::string& productId, int& purchaseId, int& shopType) const override
    {
        for (int id : { 1, 2 })
            if (productId == "zq.p" + std::to_string(id)) {
                purchaseId = id;
                shopType = id == 1 ? 1 : 101;
                return true;
            }
        return false;
    }
    int getTotalAmount(int) const override { return 100; }

    void beginTransaction(int, const Answered& answered) override { pending.push_back({ 'b', "", "", answered, {} }); }
    void verifyReceipt(const uirole::PendingPurchase& values, int, bool, const Answered& answered) override
    {
        check(granted.count(values.transactionId) == 0, "a granted transaction was sent for verification again");
        pending.push_back({ 'v', values.transactionId, values.productId, answered, {}, values.storeTransactionId });
    }
    void cancelTransaction(const std::string& id, const Answered& answered) override
    {
        pending.push_back({ 'c', id, "", answered, {} });
    }
    void failTransaction(const std::string& id, const std::string&, const Answered& answered) override
    {
        pending.push_back({ 'f', id, "", answered, {} });
    }
    void deferTransaction(const std::string& id, const std::string&, const Answered& answered) override
    {
        pending.push_back({ 'd', id, "", answered, {} });
    }
    void storePurchase(const std::string& productId, const StoreResult& result) override
    {
        pending.push_back({ 's', "", productId, nullptr, result });
    }
    void finishStoreTransaction(const std::string& id) override
    {
        check(!mustKeep(id), "a paid store transaction was finished before its grant");
        std::erase_if(queue, [&](const uirole::StoreTransaction& t) { return t.storeTransactionId == id; });
    }
    std::vector<uirole::StoreTransaction> storeQueue() override { return queue; }
    std::string storeReceipt() override { return "receipt"; }

    std::vector<uirole::PendingPurchase> loadKeptPurchases() const override { return kept; }
    void saveKeptPurchases(const std::vector<uirole::PendingPurchase>& list) override
    {
        kept = list;
        for (const std::string& id : reported)
            if (mustKeep(id))
                check(std::any_of(kept.begin(), kept.end(),
                          [&](const uirole::PendingPurchase& p) { return p.storeTransactionId == id; }),
                    "the kept purchase of a paid transaction was dropped");
    }

    // Paid, told to the client, and neither granted nor refused for good.
    bool mustKeep(const std::string& id) const { return paidUngranted.count(id) != 0 && refused.count(id) == 0; }

    // Delivers one pending step, its outcome taken from the input.
    void deliver(Bytes& in)
    {
        if (pending.empty())
            return;
        const size_t index = in.next() % pending.size();
        Pending step = pending[index];
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(index));
        const uint8_t outcome = in.next();
        if (step.kind == 's') {
            const int status = 1 + outcome % 5;
            // Paid without a receipt is left out: the client cannot tell it from a payment still
            // waiting, and the store hands it over again with its receipt.
            const bool receipt = (outcome & 0x80) == 0;
            const std::string id = "S" + std::to_string(++storeTransactions);
            if (status == STORE_PURCHASED || status == STORE_DEFERRED || status == STORE_NO_RECEIPT)
                queue.push_back({ id, step.productId, status != STORE_DEFERRED });
            if (status == STORE_PURCHASED && receipt) {
                paidUngranted.insert(id);
                reported.insert(id);
            }
            step.stored(status, receipt ? "receipt" : "", id);
            return;
        }
        static const int codes[] = { 0, 0, 10028, 10029, 10030, 20001, 10009 };
        uirole::PurchaseAnswer answer;
        answer.delivered = (outcome & 0x40) == 0;
        answer.systemResultCode = codes[outcome % 7];
        answer.isRecovery = (outcome >> 3) & 1;
        answer.purchaseTransactionId = "T" + std::to_string(++transactions);
        if (step.kind == 'v' && answer.delivered && answer.systemResultCode == 0) {
            granted.insert(step.transactionId);
            paidUngranted.erase(step.storeTransactionId);
        }
        if (step.kind == 'v' && answer.systemResultCode == 10009)
            refused.insert(step.storeTransactionId);
        step.answered(answer);
    }

    std::deque<Pending> pending;
    std::vector<uirole::PendingPurchase> kept;
    std::vector<uirole::StoreTransaction> queue;
    // Store transaction ids: paid and not granted yet; told to the client; refused for good.
    std::set<std::string> paidUngranted;
    std::set<std::string> reported;
    std::set<std::string> refused;
    std::set<std::string> granted; // transaction ids
    int transactions = 0;
    int storeTransactions = 0;
};

class Buyer final : public BasePurchaseWnd {
public:
    Buyer() = default;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Services services;
    uirole::setPurchaseServices(&services);
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    Bytes in { data, size };
    Buyer* window = new Buyer();
    // Each purchase's finished callback counts here.
    std::map<int, int> finishedCalls;
    int purchases = 0;
    for (int op = 0; op < 64 && !in.empty(); ++op) {
        switch (in.next() % 6) {
        case 0: {
            if (window == nullptr)
                window = new Buyer();
            const int purchase = ++purchases;
            window->beginPurchase(1 + in.next() % 3,
                [&finishedCalls, purchase](PurchaseResult) { check(++finishedCalls[purchase] == 1, "finished twice"); });
            break;
        }
        case 1:
        case 2:
            services.deliver(in);
            break;
        case 3:
            if (window != nullptr) {
                window->release();
                window = nullptr;
            }
            break;
        case 4:
            // A restart: whatever was on its way is gone; the kept purchases are settled again.
            // Or the store reports a paid transaction with nobody waiting.
            if ((in.next() & 1) == 0) {
                services.pending.clear();
                BasePurchaseWnd::settleKeptPurchases();
            } else {
                for (const uirole::StoreTransaction& t : services.queue)
                    if (t.paid)
                        BasePurchaseWnd::storeReportedPayment(t.productId, "receipt", t.storeTransactionId);
            }
            break;
        default:
            scheduler->update(0);
            break;
        }
    }
    services.pending.clear();
    scheduler->update(0);
    if (window != nullptr)
        window->release();
    uirole::setPurchaseServices(nullptr);
    return 0;
}

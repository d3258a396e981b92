// A store behind the store bridge, scripted by the shop tests: what a payment turns into, the
// receipt, and what was finished.
#pragma once

#include "game/app/StoreKitManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace shopwalk {

// The store knows every product asked for, with no price text of its own.
inline StoreBackend::ProductAnswer everyProductKnown(const std::vector<std::string>& ids)
{
    StoreBackend::ProductAnswer answer;
    for (const std::string& id : ids)
        answer.products.push_back({ id, "" });
    return answer;
}

// A payment queue scripted by the test: what a payment turns into, and the receipt.
class StoreDouble : public StoreBackend {
public:
    bool canMakePayments() override { return payments; }
    ProductAnswer requestProducts(const std::vector<std::string>& ids) override { return everyProductKnown(ids); }
    void addPayment(const std::string& productId) override
    {
        Transaction t { productId, static_cast<int>(outcome), errorCode, "S" + std::to_string(++made) };
        queue.push_back(t);
        updates.push_back(t);
    }
    std::vector<Transaction> takeUpdatedTransactions() override { return std::exchange(updates, {}); }
    std::vector<Transaction> queuedTransactions() override { return queue; }
    void finishTransaction(const Transaction& transaction) override
    {
        finished.push_back(transaction.productId);
        std::erase_if(queue, [&](const Transaction& t) { return t.transactionId == transaction.transactionId; });
    }
    std::optional<std::string> receipt() override { return receiptBytes; }

    // The store settles a waiting payment (a deferral approved).
    void settle(const std::string& productId, TransactionState state)
    {
        for (Transaction& t : queue)
            if (t.productId == productId) {
                t.state = static_cast<int>(state);
                updates.push_back(t);
            }
    }
    bool holds(const std::string& productId) const
    {
        return std::any_of(queue.begin(), queue.end(), [&](const Transaction& t) { return t.productId == productId; });
    }

    int made = 0;
    bool payments = true;
    TransactionState outcome = TransactionState::Purchased;
    int errorCode = 0;
    std::optional<std::string> receiptBytes = std::string("receipt");
    std::vector<Transaction> queue;
    std::vector<Transaction> updates;
    std::vector<std::string> finished;
};

} // namespace shopwalk

// The store bridge: the stand-in's answers and, through a store double, the purchase sequence's
// other roads (success with a receipt, cancel, failure, a purchase left unfinished).
#include "tests/game/app/PlatformFixture.h"

#include <vector>

namespace {

using apptest::PlatformFixture;
using State = StoreBackend::TransactionState;

// A payment queue and catalogue scripted by the test.
class StoreDouble : public StoreBackend {
public:
    // The answer is read from the field at call time, so a test can forbid payments between two
    // calls or even after a purchase has started.
    bool canMakePayments() override { return payments; }
    // Returns the same scripted answer whatever ids are asked for, so a test must fill it in
    // before the request is made. The ids are only recorded.
    ProductAnswer requestProducts(const std::vector<std::string>& ids) override
    {
        requested.push_back(ids);
        return answer;
    }
    // Turns one payment into every scripted outcome, in order, each stamped with the product id
    // being bought. A copy goes to the queue, where it stays until finished, and another to the
    // updates, where it stays until taken. With the outcome { purchasing, purchased }, one payment
    // adds two entries to each list.
    void addPayment(const std::string& productId) override
    {
        payments_added.push_back(productId);
        for (const Transaction& t : outcome) {
            Transaction copy = t;
            copy.productId = productId;
            queue.push_back(copy);
            updates.push_back(copy);
        }
    }
    // Hands the updates over and leaves the list empty, so each is delivered once. The queue is
    // not touched: a delivered transaction is still unfinished.
    std::vector<Transaction> takeUpdatedTransactions() override { return std::exchange(updates, {}); }
    std::vector<Transaction> queuedTransactions() override { return queue; }
    // Records the product id even when nothing in the queue matches, then removes at most one
    // entry equal in product, state and transaction id. Two identical entries therefore need two
    // calls.
    void finishTransaction(const Transaction& transaction) override
    {
        finished.push_back(transaction.productId);
        for (auto it = queue.begin(); it != queue.end(); ++it)
            if (it->productId == transaction.productId && it->state == transaction.state
                && it->transactionId == transaction.transactionId) {
                // Erasing invalidates the iterator, so the loop has to end here.
                queue.erase(it);
                break;
            }
    }
    std::optional<std::string> receipt() override { return receiptBytes; }

    bool payments = true;
    ProductAnswer answer;
    // What a payment turns into.
    std::vector<Transaction> outcome;
    // Unfinished transactions. These are copies separate from those in updates, so a change to one
    // list does not show in the other.
    std::vector<Transaction> queue;
    std::vector<Transaction> updates;
    std::optional<std::string> receiptBytes;
    std::vector<std::vector<std::string>> requested;
    std::vector<std::string> payments_added;
    // Product ids, not transaction ids, one for each call to finish, in call order.
    std::vector<std::string> finished;
};

class StoreTest : public PlatformFixture {
protected:
    // The store member has its initializer run before this body, so the double already exists when
    // it is installed.
    StoreTest() { StoreKitManager::setBackend(store); }

    // Runs a purchase to its end and answers every (code, receipt) delivered.
    std::vector<std::pair<int, std::string>> purchase(const std::string& id)
    {
        // All answers are collected rather than the last one, and the frames go on after the
        // first. A purchase answered twice would show as two entries and fail the comparison.
        std::vector<std::pair<int, std::string>> results;
        CommonPlatform::startPurchase(
            id, [&results](int code, const std::string& receipt) { results.emplace_back(code, receipt); });
        frames(10);
        return std::vector<std::pair<int, std::string>>(results);
    }

    std::shared_ptr<StoreDouble> store = std::make_shared<StoreDouble>();
};

TEST_F(StoreTest, TheStandInAnswersEveryPurchaseOnceAsPaymentsNotAllowed)
{
    StoreKitManager::setBackend(nullptr);
    CommonPlatform::requestUpdateTransaction();
    EXPECT_EQ(purchase("p1"), (std::vector<std::pair<int, std::string>> { { 3, "" } }));
    EXPECT_FALSE(StoreKitManager::getInstance()->hasPurchaseCallback());
    // Starts at a value other than the expected 0, so that a callback which never runs is noticed.
    int prices = -1;
    CommonPlatform::setUpProductPriceInfo({ "p1", "p2" }, [&](int code) { prices = code; });
    frames(4);
    EXPECT_EQ(prices, 0);
    EXPECT_EQ(CommonPlatform::getPriceString("p1"), "");
}

// One row of the purchase table: what the store is scripted to do, then what the caller must see.
struct PurchaseCase {
    const char* name;
    bool payments;
    std::vector<std::string> invalidIds;
    bool product;
    // Rows leave the product id empty because the double's addPayment fills it in.
    std::vector<StoreBackend::Transaction> outcome;
    std::optional<std::string> receipt;
    // Expected: delivered results, and whether a payment was added.
    std::vector<std::pair<int, std::string>> results;
    bool paymentAdded;
};

// Expected codes by road: 1 purchased with a receipt, 2 cancelled, 3 refused or failed, 4
// deferred, 5 purchased without a receipt. The receipt arrives in Base64, so the bytes "abc" are
// expected as "YWJj".
TEST_F(StoreTest, ThePurchaseSequenceAnswersOnceForEveryRoad)
{
    using T = StoreBackend::Transaction;
    // A transaction holds its state as a plain int, which also lets a row use 9, a value that must
    // be answered like a failure.
    const int purchased = static_cast<int>(State::Purchased), failed = static_cast<int>(State::Failed),
              purchasing = static_cast<int>(State::Purchasing);
    // Columns: name, payments allowed, invalid ids, product returned, what the payment becomes,
    // receipt, results delivered, payment added.
    const std::vector<PurchaseCase> cases = {
        { "no payments", false, {}, true, {}, std::nullopt, { { 3, "" } }, false },
        { "unknown id", true, { "p1" }, true, {}, std::nullopt, { { 3, "" } }, false },
        { "no product", true, {}, false, {}, std::nullopt, { { 3, "" } }, false },
        { "purchased", true, {}, true, { T { "", purchasing }, T { "", purchased } }, std::string("abc"),
            { { 1, "YWJj" } }, true },
        { "purchased, no receipt", true, {}, true, { T { "", purchased } }, std::nullopt, { { 5, "" } }, true },
        { "deferred", true, {}, true, { T { "", static_cast<int>(State::Deferred) } }, std::nullopt, { { 4, "" } },
            true },
        { "cancelled", true, {}, true, { T { "", failed, 2 } }, std::nullopt, { { 2, "" } }, true },
        { "declined", true, {}, true, { T { "", failed, 5 } }, std::nullopt, { { 3, "" } }, true },
        { "unknown state", true, {}, true, { T { "", 9 } }, std::nullopt, { { 3, "" } }, true },
        { "two results, first counts", true, {}, true, { T { "", failed, 2 }, T { "", purchased } }, std::string("abc"),
            { { 2, "" } }, true },
    };
    for (const PurchaseCase& c : cases) {
        // Each row gets a fresh double, so payments and finished ids recorded by the row before
        // cannot satisfy its checks. The new one must be installed again, as the manager was given
        // the old pointer.
        store = std::make_shared<StoreDouble>();
        StoreKitManager::setBackend(store);
        CommonPlatform::requestUpdateTransaction();
        store->payments = c.payments;
        store->answer.invalidProductIds = c.invalidIds;
        // In the "unknown id" row the product is returned and also listed as invalid; the expected
        // 3 without a payment shows that the invalid list decides.
        if (c.product)
            store->answer.products = { { "p1", "¥120" } };
        store->outcome = c.outcome;
        store->receiptBytes = c.receipt;
        EXPECT_EQ(purchase("p1"), c.results) << c.name;
        EXPECT_EQ(!store->payments_added.empty(), c.paymentAdded) << c.name;
        EXPECT_TRUE(store->finished.empty()) << c.name << ": the bridge never finishes a transaction itself";
    }
}

TEST_F(StoreTest, AnUnfinishedPurchaseComesBackAtTheNextStartAndFinishingEndsEveryOneOfItsId)
{
    using T = StoreBackend::Transaction;
    const int purchased = static_cast<int>(State::Purchased), failed = static_cast<int>(State::Failed);
    // Two equal entries of p1, so that finishing by product has more than one to end, and a failed
    // p2 beside them.
    store->queue = { T { "p1", purchased }, T { "p1", purchased }, T { "p2", failed, 5 } };
    store->updates = { T { "p1", purchased } };
    store->receiptBytes = "r";
    std::vector<int> codes;
    CommonPlatform::startPurchase("p3", [&](int code, const std::string&) { codes.push_back(code); });
    StoreKitManager::getInstance()->applicationDidEnterBackground();
    store->payments = false;
    frames(4);
    // Payments are off by now and the catalogue has no p3, so 3 is the only code expected; the
    // waiting update of p1 must not add another.
    ASSERT_EQ(codes, std::vector<int> { 3 });

    // The next start: the failed one is finished at once; the purchased one is reported to the
    // callback set at that time.
    CommonPlatform::startPurchase("p1", [&](int code, const std::string&) { codes.push_back(code * 10); });
    CommonPlatform::requestUpdateTransaction();
    // Checked before any frame runs: the failed p2 is finished within the call itself, while both
    // p1 entries stay queued.
    EXPECT_EQ(store->finished, std::vector<std::string> { "p2" });
    frames(4);
    // The second callback multiplies its code by ten, so 30 is its own answer of 3, and the first
    // callback has not been called again.
    EXPECT_EQ(codes, (std::vector<int> { 3, 30 })) << "the slot was emptied by the payments-not-allowed answer";
    CommonPlatform::finishTransaction("p1");
    // One call by product id finishes both queued entries of p1, hence the id twice after p2.
    EXPECT_EQ(store->finished, (std::vector<std::string> { "p2", "p1", "p1" }));
    EXPECT_TRUE(store->queue.empty());
}

TEST_F(StoreTest, AnUpdateOfAnotherProductNeverCompletesTheRunningPurchase)
{
    using T = StoreBackend::Transaction;
    CommonPlatform::requestUpdateTransaction();
    // No outcome is scripted, so the payment for p1 yields no transaction and the purchase has
    // nothing of its own to complete it.
    store->answer.products = { { "p1", "" } };
    store->receiptBytes = "r";
    std::vector<std::pair<std::string, std::string>> unclaimed;
    StoreKitManager::getInstance()->setUnclaimedPurchaseHandler(
        [&](const std::string& product, const std::string& receipt, const std::string&) {
            unclaimed.emplace_back(product, receipt);
        });
    std::vector<int> codes;
    CommonPlatform::startPurchase("p1", [&](int code, const std::string&) { codes.push_back(code); });
    // Neither product is the one being bought. The purchased p9 must reach the handler with the
    // receipt "r" in Base64, "cg=="; the failed p8 must reach neither the handler nor the
    // callback.
    store->updates = { T { "p9", static_cast<int>(State::Purchased) }, T { "p8", static_cast<int>(State::Failed), 5 } };
    frames(6);
    // The handler refers to a local vector while the manager outlives the test, so it is taken out
    // before the test ends.
    StoreKitManager::getInstance()->setUnclaimedPurchaseHandler(nullptr);
    EXPECT_TRUE(codes.empty()) << "p1 still waits";
    EXPECT_TRUE(StoreKitManager::getInstance()->hasPurchaseCallback());
    EXPECT_EQ(unclaimed, (std::vector<std::pair<std::string, std::string>> { { "p9", "cg==" } }));
}

// An earlier transaction of the product being bought (a deferral approved meanwhile, a payment
// left from an earlier run) is not the purchase's payment: it goes to the unclaimed handler, and
// the purchase hears of its own transaction, by id. Finishing by id ends that one only.
TEST_F(StoreTest, AnEarlierTransactionOfTheSameProductNeverCompletesTheRunningPurchase)
{
    using T = StoreBackend::Transaction;
    const int purchased = static_cast<int>(State::Purchased);
    CommonPlatform::requestUpdateTransaction();
    store->answer.products = { { "p1", "" } };
    store->receiptBytes = "r";
    store->queue = { T { "p1", static_cast<int>(State::Deferred), 0, "S1" } };
    store->outcome = { T { "", purchased, 0, "S2" } };
    std::vector<std::string> unclaimed;
    StoreKitManager::getInstance()->setUnclaimedPurchaseHandler(
        [&](const std::string&, const std::string&, const std::string& id) { unclaimed.push_back(id); });
    std::vector<std::pair<int, std::string>> results;
    // Started on the manager itself because this callback also carries the transaction id, which
    // tells S1 from S2.
    StoreKitManager::getInstance()->startPayment(
        "p1", [&](int code, const std::string&, const std::string& id) { results.emplace_back(code, id); });
    // The approval of S1 is written to the queued entry first and then sent as an update, since
    // the two lists hold separate copies.
    store->queue[0].state = purchased;
    store->updates.push_back(store->queue[0]);
    frames(10);
    StoreKitManager::getInstance()->setUnclaimedPurchaseHandler(nullptr);
    EXPECT_EQ(results, (std::vector<std::pair<int, std::string>> { { 1, "S2" } }));
    EXPECT_EQ(unclaimed, std::vector<std::string> { "S1" });

    StoreKitManager::getInstance()->finishTransactionWithId("S2");
    // S1 has the same product and state as S2 had, so only the id can have kept it in the queue.
    ASSERT_EQ(store->queue.size(), 1u);
    EXPECT_EQ(store->queue[0].transactionId, "S1");
    StoreKitManager::getInstance()->finishTransactionWithId("S9");
    StoreKitManager::getInstance()->finishTransactionWithId("");
    EXPECT_EQ(store->queue.size(), 1u) << "an unknown or empty id finishes nothing";
}

TEST_F(StoreTest, ResultsWaitWhileInTheBackgroundAndArriveAfterTheReturn)
{
    using T = StoreBackend::Transaction;
    CommonPlatform::requestUpdateTransaction();
    store->answer.products = { { "p1", "$0.99" } };
    store->outcome = { T { "", static_cast<int>(State::Failed), 2 } };
    std::vector<int> codes;
    CommonPlatform::startPurchase("p1", [&](int code, const std::string&) { codes.push_back(code); });
    CommonPlatform::storeDidEnterBackground();
    frames(6);
    // The scripted cancellation must be held back over these six frames, and its code 2 must come
    // once after the return.
    EXPECT_TRUE(codes.empty());
    CommonPlatform::storeWillEnterForeground();
    frames(4);
    EXPECT_EQ(codes, std::vector<int> { 2 });
}

TEST_F(StoreTest, PricesReplaceTheTableOnlyWhenProductsCome)
{
    int calls = 0;
    store->answer.products = { { "p1", "¥120" }, { "p2", "" } };
    // Counts only answers with code 0, so the final total of 2 shows that the answer without
    // products also reported success.
    CommonPlatform::setUpProductPriceInfo({ "p1", "p2" }, [&](int code) { calls += code == 0; });
    EXPECT_EQ(CommonPlatform::getPriceString("p1"), "") << "before any answer";
    frames(4);
    EXPECT_EQ(CommonPlatform::getPriceString("p1"), "¥120");
    // A product with an empty price and one that was never listed both read as an empty string.
    EXPECT_EQ(CommonPlatform::getPriceString("p2"), "");
    EXPECT_EQ(CommonPlatform::getPriceString("p9"), "");

    store->answer.products.clear();
    CommonPlatform::setUpProductPriceInfo({ "p1" }, [&](int code) { calls += code == 0; });
    frames(4);
    EXPECT_EQ(CommonPlatform::getPriceString("p1"), "¥120") << "an answer without products keeps the table";
    EXPECT_EQ(calls, 2);
}

} // namespace

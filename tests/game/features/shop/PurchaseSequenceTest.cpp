// The store purchase sequence on the real app: a store double behind the store bridge, the
// purchase paths (which the server does not answer) scripted, the purchase run on a dialog over
// the map. Each road ends with the indicator down, the caller told once, and the kept values and
// the store's queue as a paid purchase needs them.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/text/CCLabel.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/app/AppRoles.h"
#include "game/app/StoreKitManager.h"
#include "game/features/shop/PackBoughtDialog.h"
#include "game/features/shop/RubyShop.h"
#include "game/map/MapWndNormal.h"
#include "game/master/PurchaseProductMast.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/PurchaseRoles.h"
#include "game/ui/RubyPurchaseDialogs.h"
#include "tests/game/features/shop/ShopStoreDouble.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using State = StoreBackend::TransactionState;
using shopwalk::StoreDouble;

// The app's services with every verification recorded (values and resend status).
class RecordedServices : public uirole::PurchaseServices {
public:
    explicit RecordedServices(uirole::PurchaseServices& app)
        : _app(app)
    {
    }
    struct Verification {
        uirole::PendingPurchase values;
        int reSendStatus = 0;
    };
    bool findProduct(int id, std::string& product, int& shop) const override
    {
        return _app.findProduct(id, product, shop);
    }
    bool findProductByProductId(const std::string& product, int& id, int& shop) const override
    {
        return _app.findProductByProductId(product, id, shop);
    }
    int getTotalAmount(int id) const override { return _app.getTotalAmount(id); }
    void beginTransaction(int id, const Answered& a) override { _app.beginTransaction(id, a); }
    void verifyReceipt(const uirole::PendingPurchase& v, int resend, bool indicator, const Answered& a) override
    {
        verifications.push_back({ v, resend });
        _app.verifyReceipt(v, resend, indicator, a);
    }
    void cancelTransaction(const std::string& t, const Answered& a) override
    {
        noteKeptWhenTold();
        _app.cancelTransaction(t, a);
    }
    void failTransaction(const std::string& t, const std::string& m, const Answered& a) override
    {
        messages.push_back(m);
        noteKeptWhenTold();
        _app.failTransaction(t, m, a);
    }
    void deferTransaction(const std::string& t, const std::string& m, const Answered& a) override
    {
        _app.deferTransaction(t, m, a);
    }
    void storePurchase(const std::string& p, const StoreResult& r) override { _app.storePurchase(p, r); }
    void finishStoreTransaction(const std::string& id) override { _app.finishStoreTransaction(id); }
    std::vector<uirole::StoreTransaction> storeQueue() override { return _app.storeQueue(); }
    std::string storeReceipt() override { return _app.storeReceipt(); }
    std::vector<uirole::PendingPurchase> loadKeptPurchases() const override { return _app.loadKeptPurchases(); }
    void saveKeptPurchases(const std::vector<uirole::PendingPurchase>& kept) override
    {
        _app.saveKeptPurchases(kept);
    }

    std::vector<Verification> verifications;
    std::vector<std::string> messages;
    // The kept transactions at the moment the server is told of a cancel or a failure.
    std::vector<std::vector<std::string>> keptWhenTold;

private:
    void noteKeptWhenTold()
    {
        std::vector<std::string> ids;
        for (const uirole::PendingPurchase& purchase : _app.loadKeptPurchases())
            ids.push_back(purchase.transactionId);
        keptWhenTold.push_back(std::move(ids));
    }

    uirole::PurchaseServices& _app;
};

constexpr int kRubies = 1;
constexpr int kPack = 2;
const char* const kRubiesProduct = "zq.ruby.100";
const char* const kPackProduct = "zq.pack.set1";

class PurchaseSequence : public featureroad::FeatureWalkTest {
protected:
    PurchaseSequence()
        : FeatureWalkTest("shop")
    {
    }

    void SetUp() override
    {
        FeatureWalkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        StoreKitManager::setBackend(store);
    }
    void TearDown() override
    {
        if (recorded)
            uirole::setPurchaseServices(appServices);
        answers.reset();
        if (buyer != nullptr)
            buyer->release();
        StoreKitManager::setBackend(nullptr);
        FeatureWalkTest::TearDown();
    }

    // The app booted to the map with the product rows, the purchase paths scripted and a dialog
    // to buy on.
    void boot()
    {
        launch();
        answers = std::make_unique<featureroad::ScriptedAnswers>(*GameManager::getInstance()->getHttpInfo());
        script(16, R"({"purchaseTransactionId":"T1"})");
        script(17, R"({"ruby":150,"freeRuby":0,"coin":0})");
        script(18, "{}");
        script(19, "{}");
        script(21, "{}");
        ASSERT_NE(walkToMap(), nullptr);
        addProducts();
        appServices = uirole::purchaseServices();
        ASSERT_NE(appServices, nullptr);
        recorded = std::make_unique<RecordedServices>(*appServices);
        uirole::setPurchaseServices(recorded.get());
        openBuyer();
    }

    void script(int protocol, const std::string& members, int code = 0)
    {
        answers->script(path(protocol), members, code);
    }
    static std::string path(int protocol)
    {
        switch (protocol) {
        case 16:
            return "/purchase/beginPurchaseTransaction";
        case 17:
            return "/purchase/verifyPurchaseReceipt";
        case 18:
            return "/purchase/cancelPurchaseTransaction";
        case 19:
            return "/purchase/failPurchaseTransaction";
        default:
            return "/purchase/deferredPurchaseTransaction";
        }
    }
    int sent(int protocol) const
    {
        return static_cast<int>(std::count(answers->asked().begin(), answers->asked().end(), path(protocol)));
    }

    static void addProducts()
    {
        PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
        // Only the test's own products: the sample data's rubies stay out of its lists.
        info->purchaseProductMastMap.clear();
        info->purchaseProductCommodityMastMap.clear();
        auto* rubies = new PurchaseProductMast();
        rubies->setData(kRubies, kRubiesProduct, 1, 1, 120, 1, 0, 120, 1);
        info->purchaseProductMastMap.add(rubies);
        for (int amount : { 100, 20 }) {
            auto* row = new PurchaseProductCommodityMast();
            row->purchaseId = kRubies;
            row->commodityId = amount == 100 ? 502 : 512;
            row->amount = amount;
            info->purchaseProductCommodityMastMap.add(row);
        }
        auto* pack = new PurchaseProductMast();
        pack->setData(kPack, kPackProduct, 1, 2, 980, 101, 0, 2000, 1);
        info->purchaseProductMastMap.add(pack);
        auto* coins = new PackPurchaseProductCommodityMast();
        coins->purchaseId = kPack;
        coins->commodityId = 511;
        coins->amount = 5000;
        info->packPurchaseProductCommodityMastMap.add(coins);
    }

    void openBuyer()
    {
        buyer = CommonDialog::createWithText("buy", "shop", 0);
        ASSERT_NE(buyer, nullptr);
        buyer->retain();
        currentMap()->openDialogOnTop(buyer, [this](EResultCode code) { buyerClosed = code; });
        ASSERT_TRUE(runUntil([this] { return buyer->isActive(); }));
    }

    void buy(int purchaseId)
    {
        buyer->beginPurchase(purchaseId, [this](PurchaseResult result) { results.push_back(result); });
    }

    // Closes the newest dialog of type T (not the buyer) once it shows; false when none comes.
    template <class T> bool closeShown(EResultCode code = RESULT_OK, int budget = 600)
    {
        T* shown = nullptr;
        if (!runUntil(
                [&] {
                    shown = newest<T>();
                    return shown != nullptr && shown->isActive();
                },
                budget))
            return false;
        shown->close(code);
        frames.steps(30);
        return true;
    }
    template <class T> T* newest() const
    {
        std::vector<T*> all;
        collect<T>(director->getRunningScene(), all);
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (static_cast<BaseWnd*>(*it) != buyer && !(*it)->isClosing())
                return *it;
        return nullptr;
    }
    template <class T> static void collect(engine::Node* node, std::vector<T*>& out)
    {
        if (node == nullptr)
            return;
        if (auto* found = dynamic_cast<T*>(node))
            out.push_back(found);
        for (engine::Node* child : node->getChildren())
            collect<T>(child, out);
    }

    bool indicatorShown() const { return find<LoadingDialog>() != nullptr; }
    std::vector<uirole::PendingPurchase> kept() const { return appServices->loadKeptPurchases(); }
    // The transaction ids of the kept purchases, in order.
    std::vector<std::string> keptTransactions() const
    {
        std::vector<std::string> ids;
        for (const uirole::PendingPurchase& purchase : kept())
            ids.push_back(purchase.transactionId);
        return ids;
    }
    bool ends(int budget = 900)
    {
        return runUntil([this] { return !results.empty(); }, budget);
    }

    std::shared_ptr<StoreDouble> store = std::make_shared<StoreDouble>();
    std::unique_ptr<featureroad::ScriptedAnswers> answers;
    uirole::PurchaseServices* appServices = nullptr;
    std::unique_ptr<RecordedServices> recorded;
    CommonDialog* buyer = nullptr;
    std::optional<EResultCode> buyerClosed;
    std::vector<PurchaseResult> results;
};

TEST_F(PurchaseSequence, ApprovedRubiesAreVerifiedOnceShownAndSettled)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    buy(kRubies);
    ASSERT_TRUE(runUntil([this] { return newest<RubyBoughtDialog>() != nullptr; }));
    // Settled on the answer: the notice only tells the player.
    EXPECT_TRUE(kept().empty());
    EXPECT_EQ(store->finished, std::vector<std::string> { kRubiesProduct });
    ASSERT_TRUE(closeShown<RubyBoughtDialog>()) << "the bought notice";
    ASSERT_TRUE(ends());

    EXPECT_EQ(results, std::vector<PurchaseResult> { PURCHASE_RESULT_BOUGHT });
    EXPECT_EQ(sent(16), 1);
    EXPECT_EQ(sent(17), 1);
    ASSERT_EQ(recorded->verifications.size(), 1u);
    EXPECT_EQ(recorded->verifications[0].values.transactionId, "T1");
    EXPECT_FALSE(recorded->verifications[0].values.receipt.empty());
    EXPECT_EQ(recorded->verifications[0].reSendStatus, 0);
    EXPECT_EQ(store->finished, std::vector<std::string> { kRubiesProduct });
    EXPECT_TRUE(kept().empty()) << "the purchase goes once granted";
    EXPECT_FALSE(indicatorShown());
    frames.steps(60);
    EXPECT_EQ(results.size(), 1u) << "told once";
}

TEST_F(PurchaseSequence, APackShowsThePackNoticeAndARecoveryTellsThePlayerFirst)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    script(17, R"({"ruby":150,"freeRuby":0,"coin":5000,"isRecovery":1})");
    buy(kPack);
    ASSERT_TRUE(closeShown<PackBoughtDialog>()) << "the pack notice";
    EXPECT_TRUE(results.empty()) << "the recovery message comes before the caller hears";
    ASSERT_TRUE(closeShown<CommonDialog>()) << "the recovery message";
    ASSERT_TRUE(ends());
    EXPECT_EQ(results, std::vector<PurchaseResult> { PURCHASE_RESULT_BOUGHT });
    EXPECT_EQ(store->finished, std::vector<std::string> { kPackProduct });
    EXPECT_FALSE(indicatorShown());
}

// The store's answers that end without a payment: which step tells the server, and whether the
// error notice shows.
struct Unpaid {
    const char* name;
    bool payments;
    int errorCode;
    int protocol;
    bool errorNotice;
};

void PrintTo(const Unpaid& c, std::ostream* out)
{
    *out << c.name;
}

class UnpaidPurchase : public PurchaseSequence, public ::testing::WithParamInterface<Unpaid> { };

TEST_P(UnpaidPurchase, TellsTheServerFinishesTheStoreAndDropsTheValues)
{
    const Unpaid& road = GetParam();
    ASSERT_NO_FATAL_FAILURE(boot());
    store->payments = road.payments;
    store->outcome = State::Failed;
    store->errorCode = road.errorCode;
    buy(kRubies);
    if (road.errorNotice) {
        ASSERT_TRUE(closeShown<RubyErrorDialog>()) << "the error notice";
    }
    ASSERT_TRUE(ends());

    EXPECT_EQ(results, std::vector<PurchaseResult> { PURCHASE_RESULT_NOT_BOUGHT });
    EXPECT_EQ(sent(road.protocol), 1);
    EXPECT_EQ(sent(17), 0);
    EXPECT_EQ(newest<RubyErrorDialog>(), nullptr);
    if (road.protocol == 19) {
        EXPECT_EQ(recorded->messages, std::vector<std::string> { "Failure" });
    }
    EXPECT_FALSE(store->holds(kRubiesProduct));
    // Kept until the server has answered: a stop before that leaves it for the next start.
    EXPECT_EQ(recorded->keptWhenTold, std::vector<std::vector<std::string>> { { "T1" } });
    EXPECT_TRUE(kept().empty());
    EXPECT_FALSE(indicatorShown());
}

INSTANTIATE_TEST_SUITE_P(Roads, UnpaidPurchase,
    ::testing::Values(Unpaid { "Cancelled", true, StoreBackend::kPaymentCancelled, 18, false },
        Unpaid { "Failed", true, 7, 19, true }, Unpaid { "PaymentsNotAllowed", false, 0, 19, true }),
    [](const ::testing::TestParamInfo<Unpaid>& road) { return std::string(road.param.name); });

TEST_F(PurchaseSequence, ARefusedVerificationKeepsThePaymentAndItsValues)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    script(17, "{}", 20001);
    buy(kRubies);
    ASSERT_TRUE(closeShown<CommonDialog>()) << "the failure message";
    ASSERT_TRUE(ends());

    EXPECT_EQ(results, std::vector<PurchaseResult> { PURCHASE_RESULT_NOT_BOUGHT });
    EXPECT_TRUE(store->finished.empty()) << "a paid transaction stays in the store's queue";
    EXPECT_TRUE(store->holds(kRubiesProduct));
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_EQ(kept()[0].transactionId, "T1");
    EXPECT_EQ(kept()[0].storeTransactionId, "S1");
    EXPECT_FALSE(kept()[0].receipt.empty());
    EXPECT_FALSE(indicatorShown());
}

// Refused for good: the player is told, the store transaction finished and nothing kept, and the
// shop takes the next purchase.
TEST_F(PurchaseSequence, ARefusalForGoodFinishesTheTransactionAndFreesTheShop)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    script(17, "{}", 10009);
    buy(kRubies);
    ASSERT_TRUE(closeShown<CommonDialog>()) << "the failure message";
    ASSERT_TRUE(ends());
    EXPECT_EQ(results, std::vector<PurchaseResult> { PURCHASE_RESULT_NOT_BOUGHT });
    EXPECT_EQ(store->finished, std::vector<std::string> { kRubiesProduct });
    EXPECT_TRUE(store->queue.empty());
    EXPECT_TRUE(kept().empty());

    script(16, R"({"purchaseTransactionId":"T2"})");
    script(17, R"({"ruby":150,"freeRuby":0,"coin":0})");
    results.clear();
    buy(kRubies);
    ASSERT_TRUE(closeShown<RubyBoughtDialog>()) << "the next purchase goes through";
    ASSERT_TRUE(ends());
    EXPECT_EQ(results, std::vector<PurchaseResult> { PURCHASE_RESULT_BOUGHT });
    EXPECT_EQ(recorded->verifications.back().values.transactionId, "T2");
    EXPECT_TRUE(kept().empty());
}

// Which verification answers settle a purchase, end it for good, or keep it for another try.
TEST(PurchaseVerdict, SortsTheVerificationsAnswers)
{
    using V = BasePurchaseWnd::Verdict;
    // Columns: delivered, result code, verdict.
    const struct {
        bool delivered;
        int code;
        V verdict;
    } answers[] = {
        { true, 0, V::Granted },
        { false, 0, V::NotAnswered },
        { true, 10009, V::RefusedForGood },
        { true, 10001, V::RefusedForGood },
        { true, -1, V::NotAnswered },
        { false, -1, V::NotAnswered },
        { true, 980001, V::NotAnswered },
        { true, 90002, V::NotAnswered },
        { true, 90003, V::NotAnswered },
        { true, 99999, V::NotAnswered },
        { true, 20001, V::NotAnswered },
    };
    for (const auto& answer : answers)
        EXPECT_EQ(BasePurchaseWnd::verdictOf(answer.delivered, answer.code), answer.verdict)
            << answer.code << (answer.delivered ? "" : " undelivered");
}

// A paid purchase the server did not answer stays kept and holds up nothing: the next purchase is
// kept beside it, and the next start settles the first one with its own transaction.
TEST_F(PurchaseSequence, AKeptPaidPurchaseStaysBesideTheNextOneAndIsSettledAtTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    script(17, "{}", 20001);
    buy(kRubies);
    ASSERT_TRUE(closeShown<CommonDialog>()) << "the failure message";
    ASSERT_TRUE(ends());

    script(16, R"({"purchaseTransactionId":"T2"})");
    script(17, R"({"ruby":150,"freeRuby":0,"coin":0})");
    results.clear();
    buy(kRubies);
    ASSERT_TRUE(closeShown<RubyBoughtDialog>()) << "the second purchase";
    ASSERT_TRUE(ends());
    EXPECT_EQ(results, std::vector<PurchaseResult> { PURCHASE_RESULT_BOUGHT });
    EXPECT_EQ(keptTransactions(), std::vector<std::string> { "T1" }) << "the first one is not overwritten";
    EXPECT_EQ(store->finished, std::vector<std::string> { kRubiesProduct });
    EXPECT_TRUE(store->holds(kRubiesProduct)) << "the first payment stays in the store";

    settleKeptPurchaseAtStart(*GameManager::getInstance());
    ASSERT_TRUE(closeShown<RubyBoughtDialog>()) << "the kept purchase granted";
    ASSERT_TRUE(closeShown<CommonDialog>()) << "the recovery message";
    ASSERT_EQ(recorded->verifications.size(), 3u);
    EXPECT_EQ(recorded->verifications[2].reSendStatus, 1);
    EXPECT_EQ(recorded->verifications[2].values.transactionId, "T1");
    EXPECT_EQ(store->finished.size(), 2u);
    EXPECT_TRUE(store->queue.empty());
    EXPECT_TRUE(kept().empty());
}

// A deferred payment is kept with its store transaction; a purchase made meanwhile is kept beside
// it and settled on its own; the approval, reported with nobody waiting, settles the deferred one
// with its own transaction.
TEST_F(PurchaseSequence, ADeferredPaymentEndsAndIsSettledWhenTheStoreApprovesIt)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    store->outcome = State::Deferred;
    buy(kRubies);
    ASSERT_TRUE(ends());
    EXPECT_EQ(results, std::vector<PurchaseResult> { PURCHASE_RESULT_NOT_BOUGHT });
    EXPECT_EQ(sent(21), 1);
    EXPECT_EQ(sent(17), 0);
    ASSERT_EQ(kept().size(), 1u) << "kept for the payment that may still come";
    EXPECT_EQ(kept()[0].transactionId, "T1");
    EXPECT_EQ(kept()[0].storeTransactionId, "S1");
    EXPECT_FALSE(indicatorShown());

    // Meanwhile the same product is bought and paid at once.
    store->outcome = State::Purchased;
    script(16, R"({"purchaseTransactionId":"T2"})");
    results.clear();
    buy(kRubies);
    ASSERT_TRUE(closeShown<RubyBoughtDialog>());
    ASSERT_TRUE(ends());
    EXPECT_EQ(results, std::vector<PurchaseResult> { PURCHASE_RESULT_BOUGHT });
    ASSERT_EQ(recorded->verifications.size(), 1u);
    EXPECT_EQ(recorded->verifications[0].values.transactionId, "T2");
    EXPECT_EQ(keptTransactions(), std::vector<std::string> { "T1" });
    EXPECT_TRUE(store->holds(kRubiesProduct)) << "the deferred transaction is not finished with it";

    // Approved later, with nobody waiting: sent once more and granted.
    store->settle(kRubiesProduct, State::Purchased);
    StoreKitManager::getInstance()->paymentQueueUpdatedTransactions();
    ASSERT_TRUE(closeShown<RubyBoughtDialog>()) << "the bought notice, over the map";
    ASSERT_TRUE(closeShown<CommonDialog>()) << "the recovery message";
    ASSERT_EQ(recorded->verifications.size(), 2u);
    EXPECT_EQ(recorded->verifications[1].reSendStatus, 1);
    EXPECT_EQ(recorded->verifications[1].values.transactionId, "T1");
    EXPECT_EQ(store->finished, (std::vector<std::string> { kRubiesProduct, kRubiesProduct }));
    EXPECT_TRUE(store->queue.empty());
    EXPECT_TRUE(kept().empty());
    // A late second report of the finished transaction sends nothing.
    StoreKitManager::getInstance()->paymentQueueUpdatedTransactions();
    frames.steps(60);
    EXPECT_EQ(recorded->verifications.size(), 2u);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(PurchaseSequence, APaymentWithoutReceiptEndsAndStaysKept)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    store->receiptBytes.reset();
    buy(kRubies);
    ASSERT_TRUE(ends());
    EXPECT_EQ(results, std::vector<PurchaseResult> { PURCHASE_RESULT_NOT_BOUGHT });
    EXPECT_EQ(sent(17), 0);
    EXPECT_TRUE(store->holds(kRubiesProduct));
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_EQ(kept()[0].transactionId, "T1");
    EXPECT_EQ(kept()[0].storeTransactionId, "S1");
    EXPECT_FALSE(indicatorShown());
}

TEST_F(PurchaseSequence, ASecondPurchaseDuringOneHearsNotBoughtAndSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    buy(kRubies);
    std::vector<PurchaseResult> second;
    buyer->beginPurchase(kPack, [&](PurchaseResult result) { second.push_back(result); });
    frames.steps(2);
    EXPECT_EQ(second, std::vector<PurchaseResult> { PURCHASE_RESULT_NOT_BOUGHT });
    ASSERT_TRUE(closeShown<RubyBoughtDialog>());
    ASSERT_TRUE(ends());
    EXPECT_EQ(results, std::vector<PurchaseResult> { PURCHASE_RESULT_BOUGHT }) << "the first keeps its callback";
    EXPECT_EQ(sent(16), 1);
    EXPECT_EQ(second.size(), 1u);
}

// The ruby shop as it is built (nothing of this edition opens it): a line per product with its
// amount and bonus, and a buy button that starts the store purchase of its product.
TEST_F(PurchaseSequence, TheBuiltRubyShopListsItsProductsAndBuysByRow)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
    // A sale product with a bonus, and one without any.
    auto* sale = new PurchaseProductMast();
    sale->setData(3, "zq.ruby.sale", 1, 3, 240, 1, 1, 240, 1);
    info->purchaseProductMastMap.add(sale);
    for (const auto& [commodity, amount] : { std::pair { 502, 200 }, std::pair { 512, 1500 } }) {
        auto* row = new PurchaseProductCommodityMast();
        row->purchaseId = 3;
        row->commodityId = commodity;
        row->amount = amount;
        info->purchaseProductCommodityMastMap.add(row);
    }
    auto* plain = new PurchaseProductMast();
    plain->setData(4, "zq.ruby.plain", 1, 4, 480, 1, 0, 480, 1);
    info->purchaseProductMastMap.add(plain);
    // Ruby products in the master data or not, this edition's shop refuses to open, by itself and
    // through the ruby lack flow, which says so; neither end of the flow runs.
    EXPECT_EQ(RubyShopDialog::create(), nullptr);
    int ends = 0;
    stagerole::stagePlayRequests().doRubyLack(buyer, [&] { ++ends; }, [&] { ++ends; });
    frames.steps(30);
    EXPECT_EQ(newest<RubyShopDialog>(), nullptr);
    ASSERT_TRUE(closeShown<CommonDialog>()) << "the not-sold message";
    frames.steps(30);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(buyer->isActive());
    RubyShopDialog::setProductList(
        { info->getPurchaseProductMast(kRubies), info->getPurchaseProductMast(3), info->getPurchaseProductMast(4) });

    std::optional<EResultCode> shopClosed;
    buyer->openShopDialog(
        [] { return RubyShopDialog::createBuilt(); }, [&](EResultCode result) { shopClosed = result; }, true);
    RubyShopDialog* shop = nullptr;
    ASSERT_TRUE(runUntil([&] {
        shop = newest<RubyShopDialog>();
        return shop != nullptr && shop->isActive();
    }));
    ASSERT_NE(shop->tableView, nullptr);
    shot("ruby_shop");

    auto bonusText = [](anim::Player* row) {
        std::string text;
        std::vector<engine::Label*> labels;
        collect<engine::Label>(row, labels);
        for (engine::Label* label : labels)
            text += label->getString();
        return text;
    };
    // Columns: line, bonus plate shown, bonus text.
    const struct {
        int line;
        bool plate;
        const char* text;
    } lines[] = { { 0, true, "20 bonus coins" }, { 1, true, "1,500 bonus coins (sale)" }, { 2, false, "" } };
    for (const auto& line : lines) {
        anim::Player* row = shop->getCellPlayer(line.line);
        ASSERT_NE(row, nullptr) << line.line;
        anim::CustomSprite* plate = row->getPart("ui_dialog_shop_txtbase");
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->isVisible(), line.plate) << line.line;
        EXPECT_EQ(bonusText(row), line.text) << line.line;
        anim::CustomSprite* buy = row->getPart("button_change_money");
        ASSERT_NE(buy, nullptr);
        EXPECT_TRUE(buy->isVisible()) << line.line;
    }

    // A touch on a part of a line where the line draws it.
    auto tap = [&](int line, const char* part) {
        ASSERT_TRUE(tapRowPart(shop->tableView, line, part, 0)) << part;
        auto* cell = dynamic_cast<ListViewCell*>(shop->tableView->cellAtIndex(line));
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->touchedPartName.empty()) << "the tap is taken once";
    };
    // Not a buy button, or the shop inactive: nothing starts.
    tap(0, "ui_dialog_shop_txtbase");
    shop->setActive(false);
    tap(0, "button_change_money");
    shop->setActive(true);
    frames.steps(30);
    EXPECT_EQ(sent(16), 0);

    tap(0, "button_change_money");
    ASSERT_TRUE(closeShown<RubyBoughtDialog>());
    ASSERT_TRUE(runUntil([this] { return !indicatorShown(); }));
    EXPECT_EQ(sent(16), 1);
    EXPECT_EQ(sent(17), 1);
    EXPECT_EQ(store->finished, std::vector<std::string> { kRubiesProduct });
    EXPECT_FALSE(shopClosed.has_value()) << "the shop stays for another purchase";
    shop->close(RESULT_CANCEL);
    ASSERT_TRUE(runUntil([&] { return shopClosed.has_value(); }));
    EXPECT_EQ(*shopClosed, RESULT_CANCEL);
    RubyShopDialog::setProductList({});
}

// The shop's own answers to the transaction: the buyer closes (10 reopens a shop), nothing is paid.
class ShopCodeOfTransaction : public PurchaseSequence, public ::testing::WithParamInterface<std::pair<int, int>> { };

TEST_P(ShopCodeOfTransaction, ClosesTheBuyerWithoutAPayment)
{
    const auto [code, closeResult] = GetParam();
    ASSERT_NO_FATAL_FAILURE(boot());
    script(16, "{}", code);
    buy(kRubies);
    ASSERT_TRUE(closeShown<CommonDialog>()) << "the shop's message for " << code;
    ASSERT_TRUE(runUntil([this] { return buyerClosed.has_value(); }));
    EXPECT_EQ(*buyerClosed, static_cast<EResultCode>(closeResult));
    EXPECT_EQ(results, std::vector<PurchaseResult> { PURCHASE_RESULT_NOT_BOUGHT });
    EXPECT_TRUE(store->queue.empty()) << "no payment started";
    EXPECT_FALSE(indicatorShown());
}

INSTANTIATE_TEST_SUITE_P(Codes, ShopCodeOfTransaction,
    ::testing::Values(std::pair { 10015, 10 }, std::pair { 10016, 10 }, std::pair { 10017, 10 },
        std::pair { 10028, 10 }, std::pair { 10029, 10 }, std::pair { 10027, 0 }, std::pair { 10030, 0 }));

// A purchase interrupted by the end of the app, kept in the older form (one purchase in four
// files): the next start reads it, matches it with the store's queue, sends it once with
// "reSendStatus" 1 and settles it; the older files are gone.
class KeptAtStart : public PurchaseSequence, public ::testing::WithParamInterface<bool> { };

TEST_P(KeptAtStart, IsSentOnceMoreAndSettled)
{
    const bool receiptKept = GetParam();
    // Before 17 went out the receipt may not have been written yet; the store's queue has it.
    CommonUtil::saveXorString("pdtid", "pdtidvrf", kRubiesProduct);
    CommonUtil::saveXorString("trnid", "trnidvrf", "T0");
    if (receiptKept)
        CommonUtil::saveXorString("rct", "rctvrf", "cmVjZWlwdA==");
    store->queue.push_back({ kRubiesProduct, static_cast<int>(State::Purchased), 0, "S9" });
    ASSERT_NO_FATAL_FAILURE(boot());
    ASSERT_TRUE(runUntil([this] { return !store->finished.empty(); }, 900));
    EXPECT_EQ(store->finished, std::vector<std::string> { kRubiesProduct });
    EXPECT_TRUE(kept().empty());
    EXPECT_EQ(sent(17), 1);
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(folder + "trnid"));

    // A further start finds nothing to send.
    settleKeptPurchaseAtStart(*GameManager::getInstance());
    frames.steps(120);
    EXPECT_EQ(sent(17), 1);
}

INSTANTIATE_TEST_SUITE_P(Receipt, KeptAtStart, ::testing::Bool());

TEST_F(PurchaseSequence, AnUnreadableKeptValueSendsNothingAndKeepsTheFiles)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    CommonUtil::saveXorString("trnid", "trnidvrf", "T0");
    CommonUtil::saveXorString("rct", "rctvrf", "cmVjZWlwdA==");
    // A check file that no longer matches its value.
    CommonUtil::saveXorString("sign", "signvrf", "a");
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    CommonUtil::writeXorFile(folder + "signvrf", "not the digest");
    buyer->verifyPurchaseReceiptForAndroid(
        [](BasePurchaseWnd*, bool, bool) { ADD_FAILURE() << "not verified"; }, 1, true);
    frames.steps(60);
    EXPECT_EQ(sent(17), 0);
    EXPECT_NE(newest<CommonDialog>(), nullptr) << "the reading error";
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(folder + "trnid"));
}

} // namespace

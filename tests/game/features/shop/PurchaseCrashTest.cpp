// A purchase stopped dead at each of its steps, then the app started again on the same home.
//
// The purchase runs in a child process (this test program again, running only the child case)
// on the real app, against a store and a purchase server that keep their state in files, as a
// phone's store and the game's server outlive the app. The child kills itself with SIGKILL at the
// chosen step; a second child starts on the same home and settles what was left, then buys once
// more. The server records every grant: each paid store transaction must be granted exactly once
// and finished, and the new purchase must go through.
#include "engine/core/CCBase64.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/app/AppRoles.h"
#include "game/app/StoreKitManager.h"
#include "game/master/PurchaseProductMast.h"
#include "game/server/ServerRequest.h"
#include "game/ui/BasePurchaseWnd.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/PurchaseRoles.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/shop/ShopStoreDouble.h"
#include "tests/support/TempDir.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/TopDialog.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace purchasecrash {

namespace fs = std::filesystem;
using State = StoreBackend::TransactionState;

constexpr int kRubies = 1;
const char* const kRubiesProduct = "zq.ruby.100";
const char* const kDirVariable = "ZQ2_PURCHASE_CRASH_DIR";
const char* const kStopVariable = "ZQ2_PURCHASE_CRASH_STOP";

std::vector<std::string> readLines(const fs::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

void writeLines(const fs::path& path, const std::vector<std::string>& lines)
{
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& line : lines)
        out << line << '\n';
}

void appendLine(const fs::path& path, const std::string& line)
{
    std::ofstream(path, std::ios::app) << line << '\n';
}

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

// The step at which the first run stops, from the environment; empty in the run after.
std::string stopPoint()
{
    const char* stop = std::getenv(kStopVariable);
    return stop != nullptr ? stop : "";
}

void stopHere(const char* step)
{
    if (stopPoint() == step)
        ::raise(SIGKILL);
}

// The phone's store: its queue survives the app. The receipt lists every purchased transaction
// still queued ("<store id>:<product>" joined by ';'), as a store receipt lists the unfinished
// ones.
class FileStore : public StoreBackend {
public:
    explicit FileStore(fs::path dir)
        : _dir(std::move(dir))
    {
    }

    bool canMakePayments() override { return true; }
    ProductAnswer requestProducts(const std::vector<std::string>& ids) override
    {
        return shopwalk::everyProductKnown(ids);
    }
    void addPayment(const std::string& productId) override
    {
        stopHere("before-payment");
        std::vector<Transaction> queue = load();
        const std::string id = "S" + std::to_string(nextId());
        queue.push_back({ productId, static_cast<int>(State::Purchased), 0, id });
        save(queue);
        appendLine(_dir / "paid", id);
        _updates.push_back(queue.back());
        stopHere("after-payment");
    }
    std::vector<Transaction> takeUpdatedTransactions() override
    {
        // A new process's observer first hears of every unfinished transaction.
        if (!_attached) {
            _attached = true;
            _updates = load();
        }
        std::vector<Transaction> updates = std::exchange(_updates, {});
        const std::vector<Transaction> queue = load();
        std::erase_if(updates, [&](const Transaction& t) {
            return std::none_of(
                queue.begin(), queue.end(), [&](const Transaction& q) { return q.transactionId == t.transactionId; });
        });
        return updates;
    }
    std::vector<Transaction> queuedTransactions() override { return load(); }
    void finishTransaction(const Transaction& transaction) override
    {
        stopHere("after-answered");
        std::vector<Transaction> queue = load();
        std::erase_if(queue, [&](const Transaction& t) { return t.transactionId == transaction.transactionId; });
        save(queue);
        appendLine(_dir / "finished", transaction.transactionId);
        stopHere("after-store-finished");
    }
    std::optional<std::string> receipt() override
    {
        std::string text;
        for (const Transaction& t : load())
            if (t.state == static_cast<int>(State::Purchased))
                text += (text.empty() ? "" : ";") + t.transactionId + ":" + t.productId;
        if (text.empty())
            return std::nullopt;
        return text;
    }

private:
    int nextId()
    {
        const std::vector<std::string> made = readLines(_dir / "store-count");
        const int next = made.empty() ? 1 : std::stoi(made.front()) + 1;
        writeLines(_dir / "store-count", { std::to_string(next) });
        return next;
    }
    std::vector<Transaction> load() const
    {
        std::vector<Transaction> queue;
        for (const std::string& line : readLines(_dir / "store-queue")) {
            const std::vector<std::string> f = fieldsOf(line);
            if (f.size() == 3)
                queue.push_back({ f[1], std::stoi(f[2]), 0, f[0] });
        }
        return queue;
    }
    void save(const std::vector<Transaction>& queue) const
    {
        std::vector<std::string> lines;
        for (const Transaction& t : queue)
            lines.push_back(t.transactionId + "\t" + t.productId + "\t" + std::to_string(t.state));
        writeLines(_dir / "store-queue", lines);
    }

    fs::path _dir;
    std::vector<Transaction> _updates;
    bool _attached = false;
};

// The game's purchase server: it opens transactions, and grants a transaction the first paid,
// ungranted store transaction of its product that the receipt lists. A transaction granted
// before, or a receipt whose transactions of that product were all granted, is answered 0 with
// "isRecovery" and no second grant.
class FileServer {
public:
    explicit FileServer(fs::path dir)
        : _dir(std::move(dir))
    {
    }

    // The members and the result code of an answer to a purchase path.
    std::pair<std::string, int> answer(const std::string& path, const rapidjson::Value& request)
    {
        if (path == "/purchase/beginPurchaseTransaction") {
            const std::string id = "T" + std::to_string(readLines(_dir / "server-transactions").size() + 1);
            const int purchaseId = request.HasMember("purchaseId") ? request["purchaseId"].GetInt() : 0;
            appendLine(_dir / "server-transactions", id + "\t" + (purchaseId == kRubies ? kRubiesProduct : "?"));
            return { R"({"purchaseTransactionId":")" + id + "\"}", 0 };
        }
        if (path != "/purchase/verifyPurchaseReceipt")
            return { "{}", 0 };
        const std::string transaction = request["purchaseTransactionId"].GetString();
        const std::string receipt = decode(request["storeReceipt"].GetString());
        std::string product;
        for (const std::string& line : readLines(_dir / "server-transactions"))
            if (fieldsOf(line).front() == transaction)
                product = fieldsOf(line).back();
        if (product.empty())
            return { "{}", 10001 };
        std::map<std::string, std::string> grants; // store id -> transaction
        for (const std::string& line : readLines(_dir / "grants"))
            grants[fieldsOf(line).front()] = fieldsOf(line).back();
        const std::string totals = R"("ruby":120,"freeRuby":20,"coin":0)";
        for (const auto& [storeId, by] : grants)
            if (by == transaction)
                return { "{" + totals + R"(,"isRecovery":1})", 0 };
        bool listed = false;
        std::istringstream paid(receipt);
        for (std::string entry; std::getline(paid, entry, ';');) {
            const std::string storeId = entry.substr(0, entry.find(':'));
            if (entry.substr(entry.find(':') + 1) != product)
                continue;
            listed = true;
            if (grants.count(storeId) != 0)
                continue;
            appendLine(_dir / "grants", storeId + "\t" + transaction);
            const int resend = request["reSendStatus"].GetInt();
            return { "{" + totals + R"(,"isRecovery":)" + std::to_string(resend) + "}", 0 };
        }
        if (listed)
            return { "{" + totals + R"(,"isRecovery":1})", 0 };
        return { "{}", 10009 };
    }

private:
    static std::string decode(const std::string& base64)
    {
        unsigned char* out = nullptr;
        const int length = engine::base64Decode(
            reinterpret_cast<const unsigned char*>(base64.data()), static_cast<unsigned int>(base64.size()), &out);
        std::string text = out != nullptr && length > 0 ? std::string(reinterpret_cast<char*>(out), length) : "";
        std::free(out);
        return text;
    }

    fs::path _dir;
};

void addProducts()
{
    PurchaseProductInfo* info = PurchaseProductInfo::getInstance();
    if (info->getPurchaseProductMast(kRubies) != nullptr)
        return;
    auto* rubies = new PurchaseProductMast();
    rubies->setData(kRubies, kRubiesProduct, 1, 1, 120, 1, 0, 120, 1);
    info->purchaseProductMastMap.add(rubies);
    auto* row = new PurchaseProductCommodityMast();
    row->purchaseId = kRubies;
    row->commodityId = 502;
    row->amount = 100;
    info->purchaseProductCommodityMastMap.add(row);
}

// One run of the app on the crash home. Skipped unless a crash test started this process.
class PurchaseCrashChild : public featureroad::FeatureWalkTest {
protected:
    PurchaseCrashChild()
        : FeatureWalkTest("shop")
    {
        if (const char* dir = std::getenv(kDirVariable)) {
            _dir = dir;
            setenv("ZQ2_HOME", (_dir / "home").c_str(), 1);
        }
    }

    void SetUp() override
    {
        if (_dir.empty())
            GTEST_SKIP() << "run by the crash test only";
        FeatureWalkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        StoreKitManager::setBackend(std::make_shared<FileStore>(_dir));
    }
    void TearDown() override
    {
        if (!_dir.empty())
            StoreKitManager::setBackend(nullptr);
        FeatureWalkTest::TearDown();
    }

    // Boots to the map with the purchase paths answered by the file server.
    void boot()
    {
        launch();
        HttpInfo& http = *GameManager::getInstance()->getHttpInfo();
        http.setAnswerHook([this, &http](const std::string& url, std::string&, ServerResponse& response) {
            const std::string path = url.substr(url.find('/', url.find("//") + 2));
            // The product rows are in place when the player's data arrives: the store's queue is
            // looked at, and what the last run left settled, right after it.
            if (path == "/player/getPlayerAllData")
                addProducts();
            if (path.rfind("/purchase/", 0) != 0 || path == "/purchase/getPlayerPurchaseData")
                return;
            const HttpData* asked = http.getFrontRequest();
            ASSERT_NE(asked, nullptr);
            if (path == "/purchase/verifyPurchaseReceipt")
                stopHere("after-receipt-kept");
            const auto [members, code] = _server.answer(path, asked->getRequest());
            if (path == "/purchase/verifyPurchaseReceipt")
                stopHere("after-verification-sent");
            response.data = featureroad::withMembers(featureroad::withMembers(response.data, members),
                "{\"systemResultCode\":" + std::to_string(code) + "}");
            response.succeeded = true;
        });
        ASSERT_NE(walkToMap(), nullptr);
        addProducts();
    }

    // Answers by touch whatever the purchase shows until the predicate holds.
    bool settleUntil(const std::function<bool()>& done, int budget = 3000)
    {
        for (int i = 0; i < budget; ++i) {
            if (done())
                return true;
            frames.step();
            if (i % 10 == 0)
                if (BaseDialog* top = featureroad::topDialogBelow(director->getRunningScene());
                    top != nullptr && top != _buyer && top->isActive())
                    if (auto point = walk::dismissPoint(top))
                        tapAt(point->x, point->y);
        }
        return done();
    }

    // Buys the product on a dialog over the map; the result, none when the run stops first.
    std::optional<PurchaseResult> buy()
    {
        _buyer = CommonDialog::createWithText("buy", "shop", 0);
        currentMap()->openDialogOnTop(_buyer, [](EResultCode) {});
        std::optional<PurchaseResult> result;
        if (!runUntil([this] { return _buyer->isActive(); }))
            return result;
        _buyer->beginPurchase(kRubies, [&result](PurchaseResult r) { result = r; });
        settleUntil([&] { return result.has_value(); });
        return result;
    }

    fs::path _dir;
    FileServer _server { std::getenv(kDirVariable) != nullptr ? std::getenv(kDirVariable) : "" };
    CommonDialog* _buyer = nullptr;
};

TEST_F(PurchaseCrashChild, BuysOrSettlesWhatWasLeftThenBuys)
{
    ASSERT_NO_FATAL_FAILURE(boot());
    if (!stopPoint().empty()) {
        buy();
        FAIL() << "the run went past " << stopPoint();
    }
    uirole::PurchaseServices* services = uirole::purchaseServices();
    ASSERT_NE(services, nullptr);
    auto paidInStore = [services] {
        const std::vector<uirole::StoreTransaction> queue = services->storeQueue();
        return std::any_of(queue.begin(), queue.end(), [](const uirole::StoreTransaction& t) { return t.paid; });
    };
    ASSERT_TRUE(settleUntil([&] {
        return !BasePurchaseWnd::isSettling() && !paidInStore() && services->loadKeptPurchases().empty();
    })) << "what the stop left is settled";

    const std::optional<PurchaseResult> again = buy();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, PURCHASE_RESULT_BOUGHT) << "the shop takes a new purchase";
    EXPECT_TRUE(services->loadKeptPurchases().empty());
    EXPECT_FALSE(paidInStore());
}

// The parent: a run stopped at the step, a run after it, then the server's grants and the store.
class PurchaseCrash : public ::testing::TestWithParam<const char*> {
protected:
    // Runs this program's child case; the wait status.
    int runChild(const fs::path& dir, const std::string& stop, const fs::path& log)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            setenv(kDirVariable, dir.c_str(), 1);
            if (stop.empty())
                unsetenv(kStopVariable);
            else
                setenv(kStopVariable, stop.c_str(), 1);
            unsetenv("GTEST_OUTPUT");
            unsetenv("GTEST_SHARD_INDEX");
            unsetenv("GTEST_TOTAL_SHARDS");
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (out >= 0) {
                ::dup2(out, 1);
                ::dup2(out, 2);
            }
            const std::string self = fs::read_symlink("/proc/self/exe").string();
            const char* filter = "--gtest_filter=PurchaseCrashChild.*";
            ::execl(self.c_str(), self.c_str(), filter, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    testsupport::TempDir temp;
};

TEST_P(PurchaseCrash, EveryPaidTransactionIsGrantedOnceAndFinishedAndTheShopBuysAgain)
{
    const std::string stop = GetParam();
    const fs::path dir = temp.path();
    const fs::path log = dir / "child.log";
    fs::create_directories(dir / "home");

    const int stopped = runChild(dir, stop, log);
    ASSERT_TRUE(WIFSIGNALED(stopped) && WTERMSIG(stopped) == SIGKILL)
        << "the first run did not stop at " << stop << "\n"
        << testsupport::readFile(log);
    const int after = runChild(dir, "", log);
    ASSERT_TRUE(WIFEXITED(after) && WEXITSTATUS(after) == 0) << testsupport::readFile(log);

    std::map<std::string, int> grants;
    for (const std::string& line : readLines(dir / "grants"))
        ++grants[fieldsOf(line).front()];
    const std::vector<std::string> paid = readLines(dir / "paid");
    const std::vector<std::string> finished = readLines(dir / "finished");
    const bool paidBeforeStop = std::string(stop) != "before-payment";
    EXPECT_EQ(paid.size(), paidBeforeStop ? 2u : 1u) << "the stopped payment, then the new one";
    for (const std::string& id : paid) {
        EXPECT_EQ(grants[id], 1) << id << " granted once";
        EXPECT_EQ(std::count(finished.begin(), finished.end(), id), 1) << id << " finished";
    }
    EXPECT_EQ(grants.size(), paid.size()) << "nothing unpaid is granted";
    EXPECT_TRUE(readLines(dir / "store-queue").empty());
}

INSTANTIATE_TEST_SUITE_P(Stops, PurchaseCrash,
    ::testing::Values("before-payment", "after-payment", "after-receipt-kept", "after-verification-sent",
        "after-answered", "after-store-finished"),
    [](const ::testing::TestParamInfo<const char*>& stop) {
        std::string name = stop.param;
        std::erase(name, '-');
        return name;
    });

} // namespace purchasecrash

// Sale checks of selling dialogs: a sale started since the dialog was built turns its close into
// the update message and a close with 10; ended sales and tutorials change nothing; predicates.
#include "game/ui/SaleEventChecker.h"

#include "game/ui/CommonDialog.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/game/ui/UiDoubles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The sale tests swap the answers that selling dialogs and the gacha predicates get through the
// uirole hooks, then check how a dialog closes or what a predicate returns. One object plays three
// roles at once: sale events, current window and window services. The fixture registers its
// address with the hooks, and the tests steer it by writing its fields. A CoinShop notes the
// running sale when it is created, so the sale state must be set before create() and changed after
// it. Close results come back through the callback given to openDialogOnTop.
class Sales final : public uirole::SaleEvents, public uirole::CurrentWindow, public uirole::WindowServices {
public:
    long long getActiveSaleEventId(int target) const override
    {
        // An id of 0 stands for "no sale", so a target missing from the map and one stored with 0
        // look the same to the caller.
        auto it = active.find(target);
        return it != active.end() ? it->second : 0;
    }
    // Only target 11 can have a parameter sale here, and the default param of -1 keeps it off for
    // ordinary ids.
    bool hasActiveSaleEventForParam(int target, int paramId) const override { return target == 11 && paramId == param; }
    bool isTutorialCleared(int id) const override { return id == 70301 && cleared; }
    int getGachaCount(int) const override { return gachaCount; }
    bool isOfferWallEventHeld() const override { return offerWall; }
    BaseWnd* getCurrentWnd() const override { return window; }
    BaseDialog* createCoinShopDialog() override { return nullptr; }
    BaseDialog* createOptionTutorialPageDialog(int) override { return nullptr; }
    BaseDialog* createEventDetailDialog(const std::string&, const std::string&) override { return nullptr; }

    std::map<int, long long> active;
    int param = -1;
    bool cleared = false;
    int gachaCount = 0;
    bool offerWall = false;
    uitest::TutorialRunning tutorial;
    BaseWnd* window = nullptr;
};

class CoinShop : public uitest::TestDialog, public EventNewlyInitiatedChecker {
public:
    // The key must be set before init(). A failed init() gives back the reference from new and
    // returns null; otherwise the autorelease pool owns the dialog until the window takes it as a
    // child.
    static CoinShop* create(const std::string& key)
    {
        auto* d = new CoinShop();
        d->setKey(key);
        if (!d->init()) {
            d->release();
            return nullptr;
        }
        d->autorelease();
        // Takes the baseline that wndCloseWithEventCheck later compares with, so a sale set after
        // this point counts as newly started.
        d->storeCurrentSaleEvent();
        return d;
    }
    // Must match the key that closeAfter writes into sales.active, or the shop would never see
    // those sales.
    int getSaleTarget() const override { return 2; }
};

class SaleCheckTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // tested again here before the scene is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        key = addProject("ui_test_window", {});
        enterScene();
        wnd = BaseWnd::create();
        wnd->initPlayerWithLayout(key, "anm_window", "window");
        root->addChild(wnd);
        stepFrames(6);
        sales.window = wnd;
        uirole::setSaleEvents(&sales);
        uirole::setCurrentWindow(&sales);
        uirole::setWindowServices(&sales);
    }
    void TearDown() override
    {
        // The hooks hold the address of the member sales, which dies with the fixture, so they are
        // cleared first.
        uirole::setSaleEvents(nullptr);
        uirole::setCurrentWindow(nullptr);
        uirole::setWindowServices(nullptr);
        WindowTest::TearDown();
    }
    // Looks only at the direct children of the window and returns the first CommonDialog, or null
    // when no message is showing.
    CommonDialog* message()
    {
        for (engine::Node* child : wnd->getChildren())
            if (auto* d = dynamic_cast<CommonDialog*>(child))
                return d;
        return nullptr;
    }
    // Opens a coin shop, lets the sale state change, then closes it through the check.
    std::vector<int> closeAfter(bool saleAtOpening, bool saleNow, bool tutorial)
    {
        // A test calls this several times on one fixture, so the sale left by the previous run has
        // to go before the shop takes its baseline.
        sales.active.clear();
        if (saleAtOpening)
            sales.active[2] = 41;
        std::vector<int> results;
        CoinShop* shop = CoinShop::create(key);
        // The callback writes to a local vector by reference; the frames stepped below let the
        // close finish before that vector goes out of scope.
        wnd->openDialogOnTop(shop, [&](EResultCode r) { results.push_back(r); });
        stepFrames(6);
        sales.active.clear();
        // The id differs from the 41 used at opening. The case with a sale at both times still
        // expects RESULT_OK, so one sale replacing another does not count as a new one.
        if (saleNow)
            sales.active[2] = 42;
        sales.tutorial.playing = tutorial;
        shop->wndCloseWithEventCheck(shop);
        if (CommonDialog* m = message()) {
            EXPECT_EQ(m->message, "LS_MSG_SHOP_UPDATE");
            stepFrames(6);
            // The message has to be confirmed before the shop's own result can be expected.
            m->close(RESULT_OK);
        }
        stepFrames(30);
        return results;
    }
    Sales sales;
    std::string key;
    BaseWnd* wnd = nullptr;
};

TEST_F(SaleCheckTest, OnlyASaleStartedSinceOpeningReopensTheShop)
{
    struct Case {
        bool atOpening;
        bool now;
        bool tutorial;
        int result;
    };
    // First case: target 2 gives 0 at creation and 42 at closing, so the shop ends with
    // RESULT_REOPEN. The second differs only in the running tutorial and ends with RESULT_OK.
    // Comparing with a one-element vector also proves that the callback ran exactly once.
    for (const Case& c : { Case { false, true, false, RESULT_REOPEN }, Case { false, true, true, RESULT_OK },
             Case { true, true, false, RESULT_OK }, Case { true, false, false, RESULT_OK },
             Case { false, false, false, RESULT_OK } }) {
        EXPECT_EQ(closeAfter(c.atOpening, c.now, c.tutorial), (std::vector<int> { c.result }))
            << c.atOpening << c.now << c.tutorial;
    }
}

TEST_F(SaleCheckTest, GachaSalePredicates)
{
    // All these sales and the parameter are on from the start, so the false results below come
    // from the locked gacha and not from a missing sale.
    sales.active = { { 7, 1 }, { 8, 2 }, { 10, 3 } };
    sales.param = 5;
    EXPECT_TRUE(GachaSaleEventChecker::isQurogamiGachaSale());
    // Not open yet: the gacha-dependent sales stay off.
    EXPECT_FALSE(GachaSaleEventChecker::isTapiokaGachaSale());
    EXPECT_FALSE(GachaSaleEventChecker::isQuroquroKujiSale());
    EXPECT_FALSE(GachaSaleEventChecker::isParamGachaSale(5));
    sales.gachaCount = 1;
    EXPECT_TRUE(GachaSaleEventChecker::isGachaUnlocked());
    EXPECT_TRUE(GachaSaleEventChecker::isTapiocaSaleOn());
    EXPECT_TRUE(GachaSaleEventChecker::isQuroquroKujiSale());
    EXPECT_TRUE(GachaSaleEventChecker::isParamGachaSale(5));
    EXPECT_FALSE(GachaSaleEventChecker::isParamGachaSale(6));
    // With the count back at 0, the cleared tutorial alone has to keep the gacha sale open.
    sales.gachaCount = 0;
    sales.cleared = true;
    EXPECT_TRUE(GachaSaleEventChecker::isGachaSaleOpen());
    EXPECT_FALSE(GachaSaleEventChecker::isOfferWallEventHeld());
}

} // namespace

namespace {

// The purchase handler is given a pointer to this local type, so getSystemResultCode() is all it
// can ask of an answer.
struct Answer {
    int code = 0;
    int getSystemResultCode() const { return code; }
};

TEST_F(SaleCheckTest, PurchaseAnswerCodes)
{
    struct Case {
        int code;
        bool twoArgument;
        const char* message; // null: no message
        int answers;
        int updates;
        int closedWith; // -1: still open
    };
    const Case cases[] = {
        // code, two-argument form, message, answers passed on, updates run, shop's close result
        { 0, false, nullptr, 1, 0, -1 },
        { 12001, false, nullptr, 1, 0, -1 },
        { 10016, false, "LS_MSG_SHOP_UPDATE", 0, 1, -1 },
        { 10029, true, "LS_MSG_SHOP_UPDATE", 0, 0, RESULT_REOPEN },
        { 10027, false, "LS_MSG_SHOP_SUSPEND", 0, 0, RESULT_OK },
        { 10030, true, "LS_MSG_SHOP_PACK_SUSPEND", 0, 0, RESULT_OK },
    };
    for (const Case& c : cases) {
        std::vector<int> results;
        CoinShop* shop = CoinShop::create(key);
        wnd->openDialogOnTop(shop, [&](EResultCode r) { results.push_back(r); });
        stepFrames(6);
        int answers = 0, updates = 0;
        Answer answer { c.code };
        std::function<void(Answer*)> onAnswer = [&](Answer* a) {
            // The handler must pass on the very object it was given, not a copy.
            EXPECT_EQ(a, &answer);
            ++answers;
        };
        // This form takes no update callback, so updates stays 0 in its rows whatever the code.
        if (c.twoArgument)
            shop->receiveBuyAnyHandler(&answer, onAnswer);
        else
            shop->receiveBuyAnyHandler(&answer, onAnswer, std::function<void()>([&] { ++updates; }));
        CommonDialog* m = message();
        EXPECT_EQ(m != nullptr, c.message != nullptr) << c.code;
        // The check above does not stop the test on a mismatch, so the pointer is tested again
        // before use.
        if (m != nullptr) {
            EXPECT_EQ(m->message, c.message);
            stepFrames(6);
            m->close(RESULT_OK);
        }
        stepFrames(30);
        EXPECT_EQ(answers, c.answers) << c.code;
        EXPECT_EQ(updates, c.updates) << c.code;
        // These codes must leave the shop open. It is closed by hand within the same pass, while
        // the vector its callback writes to still exists and before the next case opens another
        // shop.
        if (c.closedWith < 0) {
            EXPECT_TRUE(results.empty()) << c.code;
            shop->close(RESULT_CANCEL);
            stepFrames(12);
        } else {
            EXPECT_EQ(results, (std::vector<int> { c.closedWith })) << c.code;
        }
    }
}

TEST_F(SaleCheckTest, DeclinedEndConfirmationLeavesTheAppRunning)
{
    wnd->confirmAndApplicationEnd();
    CommonDialog* m = message();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getType(), 1);
    EXPECT_EQ(m->message, "LS_MSG_CONFIRM_END");
    stepFrames(6);
    m->close(RESULT_CANCEL);
    stepFrames(12);
    EXPECT_EQ(message(), nullptr);
    // Declining must remove the message and also leave the director running.
    EXPECT_FALSE(director->isPaused());
}

} // namespace

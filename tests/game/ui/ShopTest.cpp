// Shop opening: the stack on the outermost window, the ruby shop that nothing covers, reopening
// on 10, and entries that leave with their dialog whatever removed it.
#include "engine/director/CCEventDispatcher.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/UiFrameRoles.h"

#include "tests/game/ui/UiDoubles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using uitest::TestDialog;

// Shops are opened through openShopDialog, and the tests watch the window's shop stack, the
// results passed on and how often the factory ran. The fixture's factory counts each creation and
// remembers the newest dialog, so a reopened shop shows up as a second creation. RubyShop differs
// from the plain test dialog only in the predicate that the stacking rules ask for. The last test
// replaces the window services and drives the same path with custom events, as the header's plus
// button does.
class RubyShop : public TestDialog {
public:
    static RubyShop* create(const std::string& key)
    {
        auto* d = new RubyShop();
        d->setKey(key);
        if (!d->init()) {
            d->release();
            return nullptr;
        }
        d->autorelease();
        return d;
    }
    bool isRubyShopDialog() const override { return true; }
};

class ShopTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The base may have skipped or failed without stopping this function, and the lines below
        // need its scene.
        if (IsSkipped() || HasFatalFailure())
            return;
        key = addProject("ui_test_window", {});
        enterScene();
        wnd = BaseWnd::create();
        wnd->initPlayerWithLayout(key, "anm_window", "window");
        root->addChild(wnd);
        stepFrames(6);
    }
    // The returned closure is run again for each reopening. It captures the fixture, so it must
    // not outlive the test, and last points to whichever dialog was made most recently.
    std::function<BaseDialog*()> factory(bool ruby = false)
    {
        return [this, ruby]() -> BaseDialog* {
            ++made;
            // The cast gives both branches of the conditional the common type BaseDialog*.
            BaseDialog* d = ruby ? static_cast<BaseDialog*>(RubyShop::create(key)) : TestDialog::create(key);
            last = d;
            return d;
        };
    }
    std::string key;
    BaseWnd* wnd = nullptr;
    BaseDialog* last = nullptr;
    int made = 0;
};

TEST_F(ShopTest, ReopensOnTenAndReportsOtherResults)
{
    std::vector<int> results;
    wnd->openShopDialog(
        factory(), [&](EResultCode r) { results.push_back(r); }, false);
    ASSERT_EQ(made, 1);
    EXPECT_EQ(wnd->shopDialogStack.size(), 1u);
    stepFrames(6);
    // RESULT_REOPEN is not reported to the caller. It runs the factory again, and the new dialog
    // takes the old one's place, so the stack still has one entry.
    last->closeIfActive(RESULT_REOPEN);
    stepFrames(6);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(results.empty());
    ASSERT_EQ(wnd->shopDialogStack.size(), 1u);
    EXPECT_EQ(wnd->shopDialogStack.back(), last);
    stepFrames(6);
    // Another result ends the cycle: it is reported once, the entry leaves the stack and the
    // window becomes active again.
    last->closeIfActive(RESULT_CANCEL);
    stepFrames(6);
    EXPECT_EQ(results, (std::vector<int> { RESULT_CANCEL }));
    EXPECT_TRUE(wnd->shopDialogStack.empty());
    EXPECT_TRUE(wnd->isActive());
}

TEST_F(ShopTest, StackRulesForRubyAndOtherShops)
{
    struct Case {
        bool firstIsRuby;
        bool allowOnOtherShop;
        int expectedMade;
    };
    // Only the last case makes two shops. A ruby shop in front refuses a second one even when
    // allowOnOtherShop is true; an ordinary one refuses it only when the flag is false.
    for (const Case& c :
        { Case { true, true, 1 }, Case { true, false, 1 }, Case { false, false, 1 }, Case { false, true, 2 } }) {
        // The counter restarts and each case gets its own window, so no stack entry carries over
        // from the case before.
        made = 0;
        BaseWnd* w = BaseWnd::create();
        root->addChild(w);
        // No frames are run for this window, so it is made active by hand before it opens a shop.
        w->setActive(true);
        w->openShopDialog(factory(c.firstIsRuby), nullptr, false);
        BaseDialog* first = last;
        // The second opener is the first shop itself: the stack is on the outermost window.
        first->openShopDialog(factory(), nullptr, c.allowOnOtherShop);
        EXPECT_EQ(made, c.expectedMade) << c.firstIsRuby << c.allowOnOtherShop;
        EXPECT_EQ(static_cast<int>(w->shopDialogStack.size()), c.expectedMade);
        // The inner dialog's own stack stays empty, even in the case that opens two shops.
        EXPECT_TRUE(first->shopDialogStack.empty());
    }
}

TEST_F(ShopTest, DisabledWindowsAndNullFactoriesOpenNothing)
{
    int calls = 0;
    wnd->shopDialogEnabled = false;
    wnd->openShopDialog(
        factory(), [&](EResultCode) { ++calls; }, true);
    // A disabled window turns the request down before the factory is even run.
    EXPECT_EQ(made, 0);
    wnd->shopDialogEnabled = true;
    // Now the factory is reached but yields null, which must leave no stack entry, no open dialog
    // and no call to the result callback.
    wnd->openShopDialog([] { return nullptr; }, [&](EResultCode) { ++calls; }, true);
    EXPECT_TRUE(wnd->shopDialogStack.empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(wnd->getOpenDialogCount(), 0);
}

TEST_F(ShopTest, AShopRemovedByAnotherPathLeavesTheStack)
{
    wnd->openShopDialog(factory(true), nullptr, false);
    ASSERT_EQ(wnd->shopDialogStack.size(), 1u);
    // This goes round the normal close, and no frames are run before the check, so the entry has
    // to leave together with the dialog.
    last->removeFromParent();
    EXPECT_TRUE(wnd->shopDialogStack.empty());
    // Shops are not blocked afterwards.
    wnd->setActive(true);
    // The first shop was a ruby one, so a stale entry would refuse this opening and made would
    // stay at 1.
    wnd->openShopDialog(factory(), nullptr, false);
    EXPECT_EQ(made, 2);
}

} // namespace

namespace {

// The key must be filled in before a shop is requested, because createCoinShopDialog passes it to
// TestDialog::create.
class HeaderServices final : public uirole::WindowServices, public uirole::MapHeaders {
public:
    engine::Node* createMapHeader(anim::Player* player) override
    {
        lastPlayer = player;
        return engine::Node::create();
    }
    engine::Node* createMiniHeader() override { return nullptr; }
    BaseDialog* createCoinShopDialog() override
    {
        ++shops;
        shop = uitest::TestDialog::create(key);
        return shop;
    }
    BaseDialog* createOptionTutorialPageDialog(int) override { return nullptr; }
    BaseDialog* createEventDetailDialog(const std::string&, const std::string&) override { return nullptr; }
    std::string key;
    anim::Player* lastPlayer = nullptr;
    BaseDialog* shop = nullptr;
    int shops = 0;
    uitest::TutorialRunning tutorial;
};

TEST_F(ShopTest, HeaderPlusButtonOpensTheCoinShopOutsideTutorials)
{
    HeaderServices services;
    services.key = key;
    // The hooks keep the address of a local object, so they are reset at the end of the test.
    uirole::setWindowServices(&services);
    uirole::setMapHeaders(&services);
    // A disabled dispatcher drops events, and the button events below would have no effect.
    director->getEventDispatcher()->setEnabled(true); // as once a view is set
    int closes = 0;
    // The listener counts into a local by reference and is therefore removed before the test
    // returns.
    auto* closeListener = director->getEventDispatcher()->addCustomEventListener(
        "event_CoinShopClose", [&](engine::EventCustom*) { ++closes; });

    wnd->makeHeader();
    ASSERT_NE(wnd->mapHeader, nullptr);
    // The two ways of making a header differ in depth: 1001 here, 3 for makeMapHeader, which also
    // hands the given player to the service.
    EXPECT_EQ(wnd->mapHeader->getLocalZOrder(), 1001);
    wnd->removeHeader();
    EXPECT_EQ(wnd->mapHeader, nullptr);
    wnd->makeMapHeader(wnd->player);
    EXPECT_EQ(services.lastPlayer, wnd->player);
    EXPECT_EQ(wnd->mapHeader->getLocalZOrder(), 3);

    services.tutorial.playing = true;
    director->getEventDispatcher()->dispatchCustomEvent("event_PlusCoinBtnTapped");
    // During a tutorial the tap must not even create a dialog; the same event opens exactly one
    // once the flag is off.
    EXPECT_EQ(services.shops, 0);
    services.tutorial.playing = false;
    director->getEventDispatcher()->dispatchCustomEvent("event_PlusCoinBtnTapped");
    ASSERT_EQ(services.shops, 1);
    stepFrames(6);
    EXPECT_TRUE(services.shop->isActive());
    services.shop->closeIfActive(RESULT_CANCEL);
    stepFrames(6);
    EXPECT_EQ(services.shop->getParent(), nullptr);
    EXPECT_TRUE(wnd->shopDialogStack.empty());
    // One closed shop sends one close event; the tap ignored during the tutorial adds none.
    EXPECT_EQ(closes, 1);
    director->getEventDispatcher()->removeEventListener(closeListener);
    uirole::setWindowServices(nullptr);
    uirole::setMapHeaders(nullptr);
}

} // namespace

// The play window's header plus buttons and its lack flow: each reaches the shops over this window,
// and a lack flow whose shop does not open ends as cancelled, once.
#include "engine/core/CCRef.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/CommodityInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/master/CommodityMast.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/game/puzzle/screen/PlayWindowFixture.h"

#include <memory>

namespace {

// Records the shop calls; its shops open nothing unless told to open a plain dialog as a shop.
class ShopCalls final : public stagerole::NeutralStagePlayRequests {
public:
    void doCoinLack(BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel) override
    {
        // Both lack requests note their own name and share lack for the rest. onBuy is handed on
        // but not run there, which is why the tests expect no purchases.
        calls.push_back("coin");
        lack(window, onBuy, onCancel);
    }
    void doRubyLack(BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel) override
    {
        calls.push_back("ruby");
        lack(window, onBuy, onCancel);
    }
    void openCloverPlus(BaseWnd* window) override
    {
        calls.push_back("clover");
        windows.push_back(window);
    }
    void buyDinnerTicket(BaseWnd* window, const std::function<void()>&, const std::function<void()>&) override
    {
        calls.push_back("ticket");
        windows.push_back(window);
    }

    // 0: nothing opens, 1: nothing opens and the cancel runs, 2: a shop opens.
    int lackMode = 0;
    // Each request adds one entry to calls and one to windows, so equal indices belong together as
    // long as a test clears both lists together.
    std::vector<std::string> calls;
    std::vector<BaseWnd*> windows;

private:
    void lack(BaseWnd* window, const std::function<void()>&, const std::function<void()>& onCancel)
    {
        // Mode 1 runs the cancel inside the call and also opens nothing, so the window meets two
        // signs of the same cancel. Mode 2 goes through the window's own openShopDialog, which
        // puts the dialog on its shop stack.
        windows.push_back(window);
        if (lackMode == 1 && onCancel)
            onCancel();
        if (lackMode == 2)
            window->openShopDialog([] { return CommonDialog::createWithText("shop", "", 0); }, nullptr, false);
    }
};

// Runs the play window against shops that are doubles and a feature registry that starts empty; a
// test registers just the dialogs it needs.
class MainWndShop : public playwindow::BuiltFixture {
protected:
    // The plain dialogs that stand for the shops need their art.
    MainWndShop()
        : BuiltFixture("ui/ui_menu_main.abp")
    {
    }
    void SetUp() override
    {
        BuiltFixture::SetUp();
        // A return or skip inside the base SetUp does not stop this one, so its outcome is asked
        // for before anything more is installed.
        if (skippedOrFailed())
            return;
        stagerole::setStagePlayRequests(&shop);
        feature::setFeatureHost(&features);
    }
    void TearDown() override
    {
        // Both doubles are members of the fixture, so the global pointers to them are cleared
        // while they still exist.
        feature::setFeatureHost(nullptr);
        stagerole::setStagePlayRequests(nullptr);
        BuiltFixture::TearDown();
    }
    static void post(const char* event)
    {
        // Listeners run inside the dispatch, so a test can check the effect of a button right
        // after posting, without stepping frames.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
    }

    ShopCalls shop;
    feature::FeatureRegistry features;
};

TEST_F(MainWndShop, ThePlusButtonsOpenTheirShopsOverThePlayWindow)
{
    ASSERT_NO_FATAL_FAILURE(openWindow(1));
    post("event_PlusCloverBtnTapped");
    post("event_PlusDinnerTicketBtnTapped");
    EXPECT_EQ(shop.calls, (std::vector<std::string> { "clover", "ticket" }));
    // Both shops must be given the play window itself as the window to open over.
    EXPECT_EQ(shop.windows, (std::vector<BaseWnd*> { wnd, wnd }));

    // The ruby shop by its name, as a shop of the window; the coin shop may not cover it.
    int made = 0;
    features.registerDialog("RubyShopDialog", [&made](const engine::ValueMap&) -> BaseDialog* {
        ++made;
        return CommonDialog::createWithText("rubies", "", 0);
    });
    post("event_PlusRubyBtnTapped");
    EXPECT_EQ(made, 1);
    // The ruby dialog now counts as an open shop on the stack. The coin button that follows finds
    // the stack occupied, and the size stays at 1.
    EXPECT_EQ(wnd->shopDialogStack.size(), 1u);
    post("event_PlusCoinBtnTapped");
    EXPECT_EQ(wnd->shopDialogStack.size(), 1u) << "no coin shop over another shop";
}

TEST_F(MainWndShop, ALackFlowWhoseShopDoesNotOpenEndsAsCancelledOnce)
{
    ASSERT_NO_FATAL_FAILURE(openWindow(1));
    // Columns: price type, what the shop does, the flow's call, cancels.
    const struct {
        int priceType;
        int mode;
        const char* call;
        int cancels;
    } cases[] = {
        { 0, 0, "ruby", 1 },
        { 0, 1, "ruby", 1 },
        { 10, 0, "coin", 1 },
        { 10, 1, "coin", 1 },
        { 10, 2, "coin", 0 },
        { 5, 0, nullptr, 1 },
    };
    // Row { 10, 1 } is the one that could count twice: the coin shop runs the cancel itself and
    // also opens nothing, yet the flow must report 1. In { 10, 2 } a shop is open, so the flow is
    // not over and cancels is still 0. Price type 5 calls no shop at all and ends as cancelled
    // directly.
    for (const auto& c : cases) {
        shop.calls.clear();
        shop.lackMode = c.mode;
        int buys = 0;
        int cancels = 0;
        wnd->openLackDialog(
            c.priceType, [&] { ++buys; }, [&] { ++cancels; });
        EXPECT_EQ(shop.calls, c.call != nullptr ? std::vector<std::string> { c.call } : std::vector<std::string> {})
            << c.priceType << "/" << c.mode;
        // Checked before the shop is closed below, so the 0 of the open shop row describes the
        // flow while the shop stands.
        EXPECT_EQ(cancels, c.cancels) << c.priceType << "/" << c.mode;
        EXPECT_EQ(buys, 0);
        // Walks a copy, because closing a shop may change the stack during the loop.
        for (BaseWnd* open : std::vector<BaseWnd*>(wnd->shopDialogStack))
            static_cast<BaseDialog*>(open)->close(RESULT_CANCEL);
        settle(60);
        // A shop left on the stack would count as open for the next row.
        wnd->shopDialogStack.clear();
    }
}

TEST_F(MainWndShop, AStopStageSkipShortOfRubiesOpensTheRubyShopOverTheOfferAndKeepsItOpen)
{
    // The row is added just where the loaded data have none. Its 50 is what the cases turn on: 49
    // rubies are one short, 50 are exactly enough.
    if (CommodityInfo::getInstance()->getCommodityMast(7101) == nullptr) {
        auto* row = new CommodityMast();
        row->setData(7101, 7, "skip", 1, 2, 50, 0, 0, "");
        CommodityInfo::getInstance()->commodityMastMap.add(row);
    }
    features.registerDialog("SugorokuSkipDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return CommonDialog::createWithText("skip?", "", 0); });
    SugorokuInfo& board = *SugorokuInfo::getInstance();
    board.setStopStage(true);
    // A failed ASSERT returns from the middle of the test, so the flags of the shared board info
    // are put back by a destructor, which runs on that way out too.
    struct Restore {
        ~Restore()
        {
            SugorokuInfo::getInstance()->setStopStage(false);
            SugorokuInfo::getInstance()->useStageSkip = false;
        }
    } restore;

    // Columns: rubies, what the shop does, the shop called, the skip taken.
    const struct {
        int rubies;
        int lackMode;
        bool shopCalled;
        bool skipped;
    } cases[] = {
        { 49, 0, true, false },
        { 49, 2, true, false },
        { 50, 0, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rubies);
        shop.calls.clear();
        shop.windows.clear();
        shop.lackMode = c.lackMode;
        board.useStageSkip = false;
        ASSERT_NO_FATAL_FAILURE(openWindow(1, GameData::kSugorokuMode));
        PlayerInfo::getPlayerData()->setRuby(c.rubies, 0);
        wnd->onGameEnd(112);
        // Waits until the offer is active and not merely present, because the next step taps it.
        ASSERT_TRUE(settleUntil([this] {
            const ContinueDialog* offer = topDialog<ContinueDialog>();
            return offer != nullptr && offer->isActive();
        }, 800));
        auto* offer = dynamic_cast<SugorokuStopStageContinueDialog*>(topDialog<ContinueDialog>());
        ASSERT_NE(offer, nullptr);
        // The skip closes and lets go of the offer; the test reads it afterwards.
        offer->retain();
        // Gives the extra reference back at the end of the row, also when an ASSERT below leaves
        // early.
        const std::unique_ptr<engine::Ref, void (*)(engine::Ref*)> held(offer, [](engine::Ref* ref) { ref->release(); });
        offer->onCancelTapped();
        settle(10);
        BaseDialog* skip = nullptr;
        // The skip question may hang under the offer or under the window. The offer's children are
        // searched first, and the second loop looks further just while nothing was found.
        for (engine::Node* child : offer->getChildren())
            if (auto* dialog = dynamic_cast<CommonDialog*>(child); dialog != nullptr && !dialog->isClosing())
                skip = dialog;
        for (engine::Node* child : wnd->getChildren())
            if (auto* dialog = dynamic_cast<CommonDialog*>(child); skip == nullptr && dialog != nullptr && !dialog->isClosing())
                skip = dialog;
        ASSERT_NE(skip, nullptr);
        skip->close(RESULT_OK);
        settle(30);
        EXPECT_EQ(shop.calls, c.shopCalled ? std::vector<std::string> { "ruby" } : std::vector<std::string> {});
        if (c.shopCalled) {
            // The ruby shop opens over the offer and not over the play window, so that the player
            // comes back to the offer.
            EXPECT_EQ(shop.windows, std::vector<BaseWnd*> { offer });
        }
        EXPECT_EQ(board.useStageSkip, c.skipped);
        // One flag decides both checks: a paid skip is noted on the board and closes the offer,
        // while with 49 rubies neither happens, whether or not the shop opened.
        EXPECT_EQ(offer->isClosing(), c.skipped) << "a shortage keeps the offer for another choice";
        closeScene();
    }
}

} // namespace

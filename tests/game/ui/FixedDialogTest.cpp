// Small fixed dialogs: their animation by play mode, their buttons (on the dialog or inside the
// holder part) and the results those send, and the event-end notice's way back to the title.
#include "game/ui/FixedDialogs.h"

#include "anim/CustomSprite.h"
#include "engine/core/CCUserDefault.h"
#include "engine/text/CCLabel.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "tests/game/ui/UiDoubles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// One project with the dialogs that the fixture loads for every test. Each dialog animation has
// the same labels: it opens from frame 0 to 2 and closes from 3 to 5, which the step counts in the
// tests rely on. Buttons that are used side by side stand far enough apart for their 80 by 40 hit
// areas that a touch meets just one. The two check buttons of the review holder share a position
// because they are the two faces of one box.
const char* kMenuMain = R"({"packs": [
  {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
   "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
     "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
  {"name": "update_holder", "parts": [{"name": "root"},
     {"name": "button_common_ok_2", "type": 3, "instance": "btn/b"},
     {"name": "button_common_cancel_2", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "h", "frames": 2, "initial": {"button_common_ok_2": {"x": 100, "y": -100}, "button_common_cancel_2": {"x": -100, "y": -100}}}]},
  {"name": "news_holder", "parts": [{"name": "root"}, {"name": "button_all_opt_news_1", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "h", "frames": 2, "initial": {"button_all_opt_news_1": {"x": 0, "y": -100}}}]},
  {"name": "anm_dlg_maintenance", "parts": [{"name": "root"}, {"name": "button_common_close", "type": 3, "instance": "btn/b"},
     {"name": "dlg_maintenance", "type": 3, "instance": "news_holder/h"}],
   "animations": [{"name": "dlg_maintenance", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]], "initial": {"button_common_close": {"x": 250, "y": 300}}}]},
  {"name": "flag_holder", "parts": [{"name": "root"}, {"name": "button_common_ok_1", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "h", "frames": 2, "initial": {"button_common_ok_1": {"x": 100, "y": -100}}}]},
  {"name": "anm_dlg_flag_high", "parts": [{"name": "root"},
     {"name": "dlg_flag_high", "type": 3, "instance": "flag_holder/h"}, {"name": "dlg_flag_high_ev", "type": 3, "instance": "flag_holder/h"}],
   "animations": [
     {"name": "dlg_flag_high", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]], "initial": {"dlg_flag_high_ev": {"hide": true}}},
     {"name": "dlg_flag_high_ev", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]], "initial": {"dlg_flag_high": {"hide": true}}}]},
  {"name": "anm_dlg_event", "parts": [{"name": "root"}, {"name": "button_common_ok_1", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "dlg_event_end", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]], "initial": {"button_common_ok_1": {"x": 100, "y": -100}}}]},
  {"name": "review_holder", "parts": [{"name": "root"},
     {"name": "button_common_check_1", "type": 3, "instance": "btn/b"},
     {"name": "button_common_check_empty_1", "type": 3, "instance": "btn/b"},
     {"name": "button_all_review_1", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "h", "frames": 2, "initial": {"button_common_check_1": {"x": -150, "y": -200}, "button_common_check_empty_1": {"x": -150, "y": -200}, "button_all_review_1": {"x": 100, "y": -100}}}]},
  {"name": "anm_dlg_review", "parts": [{"name": "root"}, {"name": "button_common_close", "type": 3, "instance": "btn/b"},
     {"name": "dlg_review_dlg_review_1", "type": 3, "instance": "review_holder/h"}],
   "animations": [{"name": "dlg_review", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]], "initial": {"button_common_close": {"x": 250, "y": 300}}}]},
  {"name": "download_holder", "parts": [{"name": "root"},
     {"name": "button_common_ok_1", "type": 3, "instance": "btn/b"},
     {"name": "button_common_cancel_1", "type": 3, "instance": "btn/b"},
     {"name": "ui_dummy_systemfont_1"}, {"name": "systemfont_1"}],
   "animations": [{"name": "h", "frames": 2, "initial": {"button_common_ok_1": {"x": 100, "y": -100}, "button_common_cancel_1": {"x": -100, "y": -100}, "ui_dummy_systemfont_1": {"sizeX": 120, "sizeY": 30}}}]},
  {"name": "anm_dlg_download", "parts": [{"name": "root"},
     {"name": "dlg_download_dlg_download_1", "type": 3, "instance": "download_holder/h"}],
   "animations": [{"name": "dlg_download", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]},
  {"name": "anm_dlg_update_ios", "parts": [{"name": "root"},
     {"name": "dlg_update_ios_dlg_update_ios_1", "type": 3, "instance": "update_holder/h"},
     {"name": "dlg_update_ios_dlg_update_ios__1", "type": 3, "instance": "update_holder/h"}],
   "animations": [
     {"name": "dlg_update_ios", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]},
     {"name": "dlg_update_ios_ask", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]}]})";

// Plays two roles at once, the application flow and the current window, so a test steers both
// through plain fields. The title is only counted, never entered, and a null window stands for a
// game without one.
class Flow final : public uirole::AppFlow, public uirole::CurrentWindow {
public:
    void goToTitle() override { ++titles; }
    bool isEventMode() const override { return eventMode; }
    std::string getStorePageUrl() const override { return "https://zq2.example/store"; }
    std::string getNewsPageUrl() const override { return "https://news.example"; }
    BaseWnd* getCurrentWnd() const override { return window; }
    int titles = 0;
    bool eventMode = false;
    BaseWnd* window = nullptr;
};

class FixedDialogTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The base SetUp() may have skipped or failed, which doesn't end this function; going on
        // would use a registry that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("ui_menu_main", kMenuMain)), "ui_menu_main");
        // The dialogs stand in the middle of the screen, where a finger reaches their buttons.
        enterTouchScene();
        root->setPosition(kDesignW / 2, kDesignH / 2);
        // Both roles keep a pointer to a member of this fixture, so TearDown() has to clear them
        // before the fixture goes away.
        uirole::setAppFlow(&flow);
        uirole::setCurrentWindow(&flow);
    }
    void TearDown() override
    {
        // The roles are cleared before the base class tears down, so nothing that runs there can
        // reach the flow.
        uirole::setAppFlow(nullptr);
        uirole::setCurrentWindow(nullptr);
        WindowTest::TearDown();
    }
    // Touches a button of the player during the opening and once it is open; the results its
    // opener saw.
    std::vector<int> tapAfterOpening(BaseDialog* dialog, anim::Player* holder, const char* button)
    {
        // The callback below writes into this local vector by reference, so the dialog has to give
        // its answer within the steps of this function.
        std::vector<int> results;
        root->addChild(dialog);
        dialog->open([&](EResultCode r) { results.push_back(r); });
        // A null holder is treated like a missing part: the check fails with the button's name
        // instead of crashing. A button that exists but has no tap callback gives { -1 }, which
        // marks it as one that could not be tapped.
        anim::CustomSprite* part = holder != nullptr ? holder->getPart(button) : nullptr;
        EXPECT_NE(part, nullptr) << button;
        if (part == nullptr || !part->getTapCallback())
            return { -1 };
        touchPart(part); // during the opening: ignored by described buttons
        // Four steps carry the animation past "opened" at frame 2, so the second touch meets an
        // open dialog. The six steps after it cover the closing part from frame 3 to 5. Callers
        // expect exactly one result, so two touches must not answer twice.
        stepFrames(4);
        touchPart(part);
        stepFrames(6);
        return results;
    }
    Flow flow;
};

TEST_F(FixedDialogTest, HighFlagNoticeTakesTheEventFormInTheEventMode)
{
    for (bool eventMode : { false, true }) {
        // Set before the dialog is created, because the form is already chosen when create()
        // returns, as the next check on the animation name shows.
        flow.eventMode = eventMode;
        GreatFlagDialog* dialog = GreatFlagDialog::create();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->player->getPlayAnimeName(), eventMode ? "dlg_flag_high_ev" : "dlg_flag_high");
        // The OK answers from the holder named as the animation.
        const char* holder = eventMode ? "dlg_flag_high_ev" : "dlg_flag_high";
        // Both holders contain an OK button of the same name at the same place, and each animation
        // hides the other form's holder. The touch therefore has to go through the holder that
        // belongs to the playing form.
        EXPECT_EQ(tapAfterOpening(dialog, dialog->player->getPartPlayer(holder), "button_common_ok_1"),
            (std::vector<int> { RESULT_OK }));
    }
}

// The two dialogs share one pack but play different animations. Their buttons are parts of the
// nested holder and not of the dialog's own player, so they are reached through getHolderPlayer().
// OK is tried on the first and cancel on the second, which covers both answers.
TEST_F(FixedDialogTest, UpdateButtonsLiveInTheHolder)
{
    UpdateDialog* update = UpdateDialog::create();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(
        tapAfterOpening(update, update->getHolderPlayer(), "button_common_ok_2"), (std::vector<int> { RESULT_OK }));
    UpdateAskDialog* ask = UpdateAskDialog::create();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->player->getPlayAnimeName(), "dlg_update_ios_ask");
    EXPECT_EQ(
        tapAfterOpening(ask, ask->getHolderPlayer(), "button_common_cancel_2"), (std::vector<int> { RESULT_CANCEL }));
}

TEST_F(FixedDialogTest, EventEndNoticeAlwaysLeadsToTheTitle)
{
    // The count of exactly one at the end of the test covers this call too: without a window it
    // must not go to the title either.
    EXPECT_EQ(EventEndDialog::showErrorMessage(), nullptr); // no window: nothing shown
    BaseWnd* wnd = BaseWnd::create();
    root->addChild(wnd);
    flow.window = wnd;
    // The notice attaches itself to the current window and opens on its own, so the test neither
    // adds it to a parent nor calls open().
    EventEndDialog* dialog = EventEndDialog::showErrorMessage();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), wnd);
    stepFrames(4);
    // The back key is pressed instead of a button. It must not be a way around the title, so it
    // has to lead there just as closing by OK would.
    dialog->onAndroidBackKeyReleased();
    stepFrames(6);
    EXPECT_EQ(flow.titles, 1);
}

} // namespace

namespace {

// Both buttons sit in the holder, 200 apart, and the pack, its animation and the dialog's name are
// the same except for the holder part "dlg_gacha_open".
const char* kArcade = R"({"packs": [
  {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
   "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
     "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
  {"name": "holder", "parts": [{"name": "root"}, {"name": "systemfont_1"}, {"name": "systemfont_2"},
     {"name": "systemfont_3"}, {"name": "button_common_go_gacha", "type": 3, "instance": "btn/b"},
     {"name": "button_common_close2", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "h", "frames": 2, "initial": {"button_common_go_gacha": {"x": 100, "y": -100}, "button_common_close2": {"x": -100, "y": -100}}}]},
  {"name": "anm_dlg_gacha_open", "parts": [{"name": "root"}, {"name": "dlg_gacha_open", "type": 3, "instance": "holder/h"}],
   "animations": [{"name": "anm_dlg_gacha_open", "frames": 10,
     "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]}]})";

TEST_F(FixedDialogTest, NewGachaNoticeGoesToTheGachaOrCloses)
{
    // The fixture loads only "ui_menu_main", so a dialog from another project needs its data
    // registered before create() is called.
    ASSERT_EQ(registry()->addData(project("ui_arcade_out", kArcade)), "ui_arcade_out");
    for (const auto& [button, result] :
        { std::pair { "button_common_go_gacha", RESULT_OK }, std::pair { "button_common_close2", RESULT_CANCEL } }) {
        // Each button gets a dialog of its own, since the first answer closes the one it was given
        // on.
        ArcadeNewGachaDialog* dialog = ArcadeNewGachaDialog::create();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getHolderPlayer(), nullptr);
        EXPECT_EQ(tapAfterOpening(dialog, dialog->getHolderPlayer(), button), (std::vector<int> { result })) << button;
    }
}

} // namespace

namespace {

// Serves both the confirmation and the purchase dialog. The purchase content "buy_holder" is
// hosted under two part names, one for the normal form and one for the sale form. The help button
// stands above the other two, at y 100 against -100, so a touch on it can't reach OK or cancel.
const char* kClearTicket = R"({"packs": [
  {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
   "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
     "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
  {"name": "holder", "parts": [{"name": "root"}, {"name": "button_common_ok_1", "type": 3, "instance": "btn/b"},
     {"name": "button_common_cancel_1", "type": 3, "instance": "btn/b"},
     {"name": "button_clear-ticket_tuto_clear_1", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "h", "frames": 2, "initial": {"button_common_ok_1": {"x": 100, "y": -100}, "button_common_cancel_1": {"x": -100, "y": -100}, "button_clear-ticket_tuto_clear_1": {"x": 0, "y": 100}}}]},
  {"name": "num", "parts": [{"name": "root"}], "animations": [{"name": "n", "frames": 2}]},
  {"name": "buy_holder", "parts": [{"name": "root"}, {"name": "button_common_ok_1", "type": 3, "instance": "btn/b"},
     {"name": "button_common_cancel_1", "type": 3, "instance": "btn/b"},
     {"name": "ui_txt_attention_clear_ticket_buy"},
     {"name": "num_set_right_num_1digit_1", "type": 3, "instance": "num/n"},
     {"name": "num_set_ruby_num_set_2", "type": 3, "instance": "num/n"},
     {"name": "num_set_ruby_num_set_2_sale_1", "type": 3, "instance": "num/n"}],
   "animations": [{"name": "h", "frames": 2, "initial": {"button_common_ok_1": {"x": 100, "y": -100}, "button_common_cancel_1": {"x": -100, "y": -100}}}]},
  {"name": "anm_dlg_clear-ticket_confirm", "parts": [{"name": "root"},
     {"name": "dlg_clear-ticket_confirm", "type": 3, "instance": "holder/h"},
     {"name": "dlg_clear-ticket_buy_check", "type": 3, "instance": "buy_holder/h"},
     {"name": "dlg_clear-ticket_confirm_dlg_c_1", "type": 3, "instance": "buy_holder/h"}],
   "animations": [{"name": "dlg_clear-ticket_confirm", "frames": 10,
     "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]},
     {"name": "dlg_clear-ticket_buy_check", "frames": 10,
     "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]},
     {"name": "dlg_clear-ticket_buy_sale_check", "frames": 10,
     "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]}]})";

// A shop whose sale, rubies and prices are plain fields. It registers itself on construction and
// resets the role to null on destruction, so one instance at a time may live and the dialogs have
// to be made while it does.
class Shop final : public uirole::SaleEvents {
public:
    Shop() { uirole::setSaleEvents(this); }
    ~Shop() override { uirole::setSaleEvents(nullptr); }
    // A sale is reported as a non-zero event id, and only for target 15; other targets see none
    // even while onSale is set.
    long long getActiveSaleEventId(int target) const override { return target == 15 && onSale ? 7 : 0; }
    bool hasActiveSaleEventForParam(int, int) const override { return false; }
    bool isTutorialCleared(int) const override { return true; }
    int getGachaCount(int) const override { return 0; }
    bool isOfferWallEventHeld() const override { return false; }
    // An id without an entry returns false and leaves both output values untouched, so the caller
    // may read them only after a true. The stored pair is the normal price first and the sale
    // price second.
    bool getCommodityPrices(int id, int& price, int& salePrice) const override
    {
        auto found = prices.find(id);
        if (found == prices.end())
            return false;
        price = found->second.first;
        salePrice = found->second.second;
        return true;
    }
    long long getUsableRuby() const override { return ruby; }
    bool onSale = false;
    long long ruby = 0;
    std::map<int, std::pair<int, int>> prices;
};

// The number a part-hosted number shows on the part's child player; -1 when there is none.
int numberOn(anim::Player* holder, const char* part)
{
    // Each step may be missing: the holder, the player its part hosts, or the number cell on that
    // player. All of them end in -1, which none of the numbers expected here equals, so a missing
    // number can't pass for a right one.
    anim::Player* host = holder != nullptr ? holder->getPartPlayer(part) : nullptr;
    auto* cell = host != nullptr ? dynamic_cast<NumberSpriteCell*>(host->getChildByName("NumberSprite")) : nullptr;
    return cell != nullptr ? cell->getTargetValue() : -1;
}

bool partVisible(anim::Player* player, const char* part)
{
    // Reads the state as it stands and doesn't pause the player, so callers pause it at frame 0
    // first. A part that isn't found counts as hidden.
    anim::PartStateInfo info;
    return player->getPartState(info, part) && info.visible;
}

TEST_F(FixedDialogTest, ClearTicketPurchaseOffersOkOnlyWhenThePlayerCanPay)
{
    ASSERT_EQ(registry()->addData(project("ui_clear-ticket", kClearTicket)), "ui_clear-ticket");
    struct Case {
        const char* name;
        bool onSale;
        long long ruby;
        bool priced;
        bool affordable;
    };
    // With a price of 120, 120 rubies are enough and 119 are not, so the comparison includes the
    // exact price. Without a known price even 1000 rubies don't make the ticket payable. The sale
    // row has 500, more than either price, and is there for the form the dialog takes.
    const Case cases[] = {
        { "EnoughRubies", false, 300, true, true },
        { "ExactlyThePrice", false, 120, true, true },
        { "TooFewRubies", false, 119, true, false },
        { "NoPriceKnown", false, 1000, false, false },
        { "OnSale", true, 500, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so a price stored by one case can't leak into "NoPriceKnown",
        // which depends on an empty price list.
        Shop shop;
        shop.onSale = c.onSale;
        shop.ruby = c.ruby;
        if (c.priced)
            shop.prices[2101] = { 120, 90 };
        ClearTicketBuyConfirmDialog* dialog = ClearTicketBuyConfirmDialog::create();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->player->getPlayAnimeName(),
            c.onSale ? "dlg_clear-ticket_buy_sale_check" : "dlg_clear-ticket_buy_check");
        anim::Player* holder = dialog->getHolderPlayer();
        ASSERT_NE(holder, nullptr);
        // In the normal form the holder is named like the animation; in the sale form the two
        // names differ, so the holder can't be derived from the animation name.
        EXPECT_EQ(holder,
            dialog->player->getPartPlayer(
                c.onSale ? "dlg_clear-ticket_confirm_dlg_c_1" : "dlg_clear-ticket_buy_check"));
        EXPECT_EQ(dialog->isAffordable(), c.affordable);
        // Puts the holder on a known frame before the visibility of the attention text is read.
        holder->pauseAtFrame(0);
        EXPECT_EQ(partVisible(holder, "ui_txt_attention_clear_ticket_buy"), !c.affordable);
        EXPECT_EQ(numberOn(holder, "num_set_right_num_1digit_1"), 1);
        anim::CustomSprite* ok = holder->getPart("button_common_ok_1");
        ASSERT_NE(ok, nullptr);
        // When the player can't pay, the OK button is still there but carries no tap callback, so
        // a touch on it has nothing to run. The part itself must exist in every case.
        EXPECT_EQ(static_cast<bool>(ok->getTapCallback()), c.affordable);
        // Comes last because it closes the dialog. Cancel has to work in each case, also when OK
        // is not offered.
        EXPECT_EQ(tapAfterOpening(dialog, holder, "button_common_cancel_1"), (std::vector<int> { RESULT_CANCEL }));
    }
}

// Records the help pages asked for and answers with a simple test dialog, so that a real child
// window can open. The other two dialogs aren't needed by this test and come back as null.
class HelpPages final : public uirole::WindowServices {
public:
    BaseDialog* createCoinShopDialog() override { return nullptr; }
    BaseDialog* createOptionTutorialPageDialog(int page) override
    {
        pages.push_back(page);
        return uitest::TestDialog::create("ui_clear-ticket");
    }
    BaseDialog* createEventDetailDialog(const std::string&, const std::string&) override { return nullptr; }
    std::vector<int> pages;
};

TEST_F(FixedDialogTest, ClearTicketConfirmationAnswersAndOpensItsHelpPage)
{
    ASSERT_EQ(registry()->addData(project("ui_clear-ticket", kClearTicket)), "ui_clear-ticket");
    HelpPages help;
    // The role points at a local object and is therefore reset to null at the end of the test.
    uirole::setWindowServices(&help);
    for (const auto& [button, result] :
        { std::pair { "button_common_ok_1", RESULT_OK }, std::pair { "button_common_cancel_1", RESULT_CANCEL } }) {
        ClearTicketConfirmDialog* dialog = ClearTicketConfirmDialog::create();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(tapAfterOpening(dialog, dialog->getHolderPlayer(), button), (std::vector<int> { result })) << button;
    }
    // This dialog is only added to the scene and not opened through open(), and no frames are
    // stepped. The help button is expected to respond right away all the same.
    ClearTicketConfirmDialog* dialog = ClearTicketConfirmDialog::create();
    root->addChild(dialog);
    anim::CustomSprite* tuto = dialog->getHolderPlayer()->getPart("button_clear-ticket_tuto_clear_1");
    ASSERT_NE(tuto, nullptr);
    touchPart(tuto);
    EXPECT_EQ(help.pages, (std::vector<int> { 23 }));
    // The help page opens as a child of the confirmation, which stays there beneath it instead of
    // closing with an answer.
    EXPECT_TRUE(dialog->hasChildWnd());
    uirole::setWindowServices(nullptr);
}

} // namespace

namespace {

// Records only the pages opened inside the app. openUrl() refuses and records nothing, so a notice
// that took that way would leave the list empty and fail the test.
class Browser final : public uirole::PlatformBridge {
public:
    std::string getSystemVersion() const override { return {}; }
    std::string getDeviceModelName() const override { return {}; }
    std::string getAppVersion() const override { return {}; }
    bool openUrl(const std::string&) override { return false; }
    void openInAppBrowser(const std::string& url) override { browsed.push_back(url); }
    std::vector<std::string> browsed;
};

TEST_F(FixedDialogTest, MaintenanceNoticeOpensTheNewsOnceAndClosesWithOne)
{
    Browser browser;
    uirole::setPlatformBridge(&browser);
    BaseWnd* wnd = BaseWnd::create();
    root->addChild(wnd);
    flow.window = wnd;
    MaintenanceDialog* dialog = MaintenanceDialog::create();
    ASSERT_NE(dialog, nullptr);
    // Opened without a callback here; the result is caught later through closeCallback, once the
    // news button has been tried.
    wnd->openDialogOnTop(dialog, nullptr);
    stepFrames(4);
    anim::CustomSprite* news = dialog->getHolderPlayer()->getPart("button_all_opt_news_1");
    ASSERT_NE(news, nullptr);
    // Two touches with no frame between them stand for an impatient double tap, and the list
    // checked below must hold the page once.
    touchPart(news);
    touchPart(news);
    runFor(0.5f);
    EXPECT_EQ(browser.browsed, (std::vector<std::string> { "https://news.example" }));
    runFor(2.0f);
    // Well after the page was opened the notice is still active: reading the news is not an answer
    // and must not close it.
    EXPECT_TRUE(dialog->isActive());
    // Closing may drop the last reference to the dialog, so the test holds one of its own until
    // the release() after the result is checked.
    dialog->retain();
    std::vector<int> results;
    dialog->closeCallback = [&](EResultCode r) { results.push_back(r); };
    // The close button is a part of the dialog's own player, whereas the news button above belongs
    // to the holder.
    anim::CustomSprite* close = dialog->player->getPart("button_common_close");
    ASSERT_NE(close, nullptr);
    touchPart(close);
    stepFrames(6);
    EXPECT_EQ(results, (std::vector<int> { RESULT_CANCEL }));
    dialog->release();
    uirole::setPlatformBridge(nullptr);
}

} // namespace

namespace {

TEST_F(FixedDialogTest, ReviewRequestStoresItsBoxWhicheverButtonClosesIt)
{
    uitest::Bridge bridge;
    struct Case {
        const char* name;
        bool tick;
        const char* button;
        int result;
        bool opensPage;
    };
    // The box is ticked with both ways of closing, while the unticked case uses only the review
    // button. Only that button opens the page, so the close row expects none although its box is
    // ticked.
    const Case cases[] = {
        { "TickedThenClosed", true, "button_common_close", RESULT_CANCEL, false },
        { "TickedThenReviewed", true, "button_all_review_1", RESULT_OK, true },
        { "ReviewedWithoutTicking", false, "button_all_review_1", RESULT_OK, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stores the opposite of what the case should leave behind: a ticked case starts from
        // false, an unticked one from true. The final check can then pass only if the dialog wrote
        // the value itself, and it has to do so for an unticked box as well.
        engine::UserDefault::getInstance()->setBoolForKey(localflag::ReviewGuideDisplay, !c.tick);
        // The bridge lives through all the cases and its list keeps growing, so each case counts
        // only what was added since this point.
        const size_t openedBefore = bridge.opened.size();
        ReviewGuideDialog* dialog = ReviewGuideDialog::create("https://zq2.example/review");
        ASSERT_NE(dialog, nullptr);
        // The box starts empty whatever is stored; in the last case the stored flag is true at
        // this moment.
        EXPECT_FALSE(dialog->getDoNotShowAgain());
        anim::Player* holder = dialog->getHolderPlayer();
        ASSERT_NE(holder, nullptr);
        std::vector<int> results;
        root->addChild(dialog);
        dialog->open([&](EResultCode r) { results.push_back(r); });
        stepFrames(4);
        if (c.tick) {
            // The empty face of the box is the one to touch while it isn't ticked. Its callback is
            // checked first, so a box that can't be tapped fails here and not in the stored flag.
            anim::CustomSprite* box = holder->getPart("button_common_check_empty_1");
            ASSERT_TRUE(box != nullptr && box->getTapCallback());
            touchPart(box);
            EXPECT_TRUE(dialog->getDoNotShowAgain());
        }
        // The close button is on the dialog's player and the review button in the holder. The name
        // is wrapped in a string because comparing two character pointers would compare addresses
        // instead of text.
        anim::Player* owner = std::string(c.button) == "button_common_close" ? dialog->player : holder;
        touchPart(owner->getPart(c.button));
        stepFrames(6);
        EXPECT_EQ(results, (std::vector<int> { c.result }));
        // The default passed here is again the wrong value, so a key that was never written fails
        // the check too.
        EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey(localflag::ReviewGuideDisplay, !c.tick), c.tick);
        EXPECT_EQ(bridge.opened.size() - openedBefore, c.opensPage ? 1u : 0u);
    }
}

TEST_F(FixedDialogTest, DownloadQuestionShowsTheSizeFittedToItsPart)
{
    uitest::Texts texts;
    // The size is passed as a 64-bit number, so the format needs %lld; a %d would not match the
    // argument.
    texts.texts["LS_TEXT_FORMAT_DOWNLOAD"] = "%lld bytes";
    for (const auto& [button, result] :
        { std::pair { "button_common_ok_1", RESULT_OK }, std::pair { "button_common_cancel_1", RESULT_CANCEL } }) {
        // Beyond 32 bits: the size keeps every digit.
        DownloadConfirmDialog* dialog = DownloadConfirmDialog::create(5000000000LL);
        ASSERT_NE(dialog, nullptr);
        anim::Player* holder = dialog->getHolderPlayer();
        ASSERT_NE(holder, nullptr);
        anim::CustomSprite* textPart = holder->getPart("systemfont_1");
        ASSERT_NE(textPart, nullptr);
        engine::Label* label = nullptr;
        // The label is searched by type, not by name. A child that is something else sets the
        // pointer back to null, so after a loop without a match it is null and the assertion below
        // catches it.
        for (engine::Node* child : textPart->getChildren())
            if ((label = dynamic_cast<engine::Label*>(child)) != nullptr)
                break;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "5000000000 bytes");
        // Only an upper bound is checked, since fitting the text to its part may shrink the font
        // below 26. The anchor at the left edge and half height makes the text run to the right
        // from the part's position.
        EXPECT_LE(label->getTTFConfig().fontSize, 26);
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0.5f));
        EXPECT_EQ(tapAfterOpening(dialog, holder, button), (std::vector<int> { result })) << button;
    }
}

// Both holders host the same content, with a six-digit and a three-digit number part, so a test
// can tell which of the two was filled. The item animation has no part of its own name; its
// content is in "dlg_giftget_video_ruby".
const char* kGiftList = R"({"packs": [
  {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
   "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
     "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
  {"name": "num", "parts": [{"name": "root"}], "animations": [{"name": "n", "frames": 2}]},
  {"name": "holder", "parts": [{"name": "root"}, {"name": "button_common_ok_1", "type": 3, "instance": "btn/b"},
     {"name": "num_set_right_num_6digit_1", "type": 3, "instance": "num/n"},
     {"name": "num_set_right_num_3digit_1", "type": 3, "instance": "num/n"}, {"name": "ui_gifticon"}],
   "animations": [{"name": "h", "frames": 2, "initial": {"button_common_ok_1": {"x": 100, "y": -100}}}]},
  {"name": "anm_dlg_giftget_video", "parts": [{"name": "root"},
     {"name": "dlg_giftget_video_coin", "type": 3, "instance": "holder/h"},
     {"name": "dlg_giftget_video_ruby", "type": 3, "instance": "holder/h"}],
   "animations": [
     {"name": "dlg_giftget_video_coin", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]},
     {"name": "dlg_giftget_video_item", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]}]})";

TEST_F(FixedDialogTest, RewardNoticesPickTheirFormByKind)
{
    ASSERT_EQ(registry()->addData(project("ui_menu_giftlist", kGiftList)), "ui_menu_giftlist");
    struct Case {
        const char* name;
        bool garden;
        int kind;
        int count;
        const char* animation;
        const char* holder;
        const char* numberPart;
        bool iconShown;
    };
    // Kind 511 takes the coin form with the six-digit number, kind 301 the item form with three
    // digits. Kind 404 is unknown: it falls back to the item form and still shows its count of 2,
    // but without an icon. In the garden row the form is fixed, yet the number part still follows
    // the kind, so 1200 coins get the six-digit part.
    const Case cases[] = {
        { "VideoCoins", false, 511, 1200, "dlg_giftget_video_coin", "dlg_giftget_video_coin",
            "num_set_right_num_6digit_1", true },
        { "VideoItem", false, 301, 3, "dlg_giftget_video_item", "dlg_giftget_video_ruby", "num_set_right_num_3digit_1",
            true },
        { "VideoUnknownKind", false, 404, 2, "dlg_giftget_video_item", "dlg_giftget_video_ruby",
            "num_set_right_num_3digit_1", false },
        // The garden always takes the item form, even for coins.
        { "GardenCoins", true, 511, 1200, "dlg_giftget_video_item", "dlg_giftget_video_ruby",
            "num_set_right_num_6digit_1", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both kinds of dialog are handled through the one pointer type, so the checks below are
        // the same for the video and the garden.
        MapVideoRewardDialog* dialog
            = c.garden ? GardenRewardDialog::create(c.kind, c.count, 5) : MapVideoRewardDialog::create(c.kind, c.count);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->player->getPlayAnimeName(), c.animation);
        anim::Player* holder = dialog->getHolderPlayer();
        ASSERT_EQ(holder, dialog->player->getPartPlayer(c.holder));
        // A number put on the other number part would leave this one without a cell and read as
        // -1.
        EXPECT_EQ(numberOn(holder, c.numberPart), c.count);
        // The icon's visibility is read at a fixed frame, and before the touch below closes the
        // dialog.
        holder->pauseAtFrame(0);
        EXPECT_EQ(partVisible(holder, "ui_gifticon"), c.iconShown);
        EXPECT_EQ(tapAfterOpening(dialog, holder, "button_common_ok_1"), (std::vector<int> { RESULT_OK }));
    }
}

// The payment question and the bought notice host the same holder, so both show their number on
// the same two-digit part.
const char* kFes = R"({"packs": [
  {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
   "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
     "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
  {"name": "num", "parts": [{"name": "root"}], "animations": [{"name": "n", "frames": 2}]},
  {"name": "holder", "parts": [{"name": "root"}, {"name": "button_common_ok_1", "type": 3, "instance": "btn/b"},
     {"name": "button_common_cancel_1", "type": 3, "instance": "btn/b"},
     {"name": "num_set_right_num_2digit_1", "type": 3, "instance": "num/n"},
     {"name": "num_set_ruby_num_set_2", "type": 3, "instance": "num/n"}],
   "animations": [{"name": "h", "frames": 2, "initial": {"button_common_ok_1": {"x": 100, "y": -100}, "button_common_cancel_1": {"x": -100, "y": -100}}}]},
  {"name": "anm_dlg_fes_drink_bonus", "parts": [{"name": "root"},
     {"name": "dlg_fes_drink_bonus_pay_confirm", "type": 3, "instance": "holder/h"},
     {"name": "dlg_fes_drink_bonus_bought", "type": 3, "instance": "holder/h"}],
   "animations": [
     {"name": "dlg_fes_drink_bonus_pay_confirm", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]},
     {"name": "dlg_fes_drink_bonus_bought", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]}]})";

TEST_F(FixedDialogTest, BonusDrinkPurchaseAlwaysOffersOkAndTheBoughtNoticeShowsOne)
{
    ASSERT_EQ(registry()->addData(project("ui_menu_fes", kFes)), "ui_menu_fes");
    Shop shop; // no rubies and no price: the drink is still offered
    for (const auto& [button, result] :
        { std::pair { "button_common_ok_1", RESULT_OK }, std::pair { "button_common_cancel_1", RESULT_CANCEL } }) {
        BonusMaxDrinkBuyConfirmDialog* dialog = BonusMaxDrinkBuyConfirmDialog::create();
        ASSERT_NE(dialog, nullptr);
        // The sale state comes from the shop, whose onSale is false unless a test sets it.
        EXPECT_FALSE(dialog->onSale);
        EXPECT_EQ(numberOn(dialog->getHolderPlayer(), "num_set_right_num_2digit_1"), 1);
        // OK answers although the shop knows no price and the player has no rubies. This is the
        // difference from the clear ticket purchase, where the same state takes the callback off
        // the OK button.
        EXPECT_EQ(tapAfterOpening(dialog, dialog->getHolderPlayer(), button), (std::vector<int> { result }));
    }
    // The notice after the purchase is created without any amount being passed and still has to
    // show 1.
    BonusMaxDrinkBoughtDialog* bought = BonusMaxDrinkBoughtDialog::create();
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(numberOn(bought->getHolderPlayer(), "num_set_right_num_2digit_1"), 1);
    EXPECT_EQ(
        tapAfterOpening(bought, bought->getHolderPlayer(), "button_common_ok_1"), (std::vector<int> { RESULT_OK }));
}

} // namespace

// Small fixed dialogs: their animation by play mode, their buttons (on the dialog or inside the
// holder part) and the results those send, and the event-end notice's way back to the title.
#include "game/ui/FixedDialogs.h"

#include "anim/CustomSprite.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

const char* kMenuMain = R"({"packs": [
  {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
   "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
     "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
  {"name": "update_holder", "parts": [{"name": "root"},
     {"name": "button_common_ok_2", "type": 3, "instance": "btn/b"},
     {"name": "button_common_cancel_2", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "h", "frames": 2}]},
  {"name": "news_holder", "parts": [{"name": "root"}, {"name": "button_all_opt_news_1", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "h", "frames": 2}]},
  {"name": "anm_dlg_maintenance", "parts": [{"name": "root"}, {"name": "button_common_close", "type": 3, "instance": "btn/b"},
     {"name": "dlg_maintenance", "type": 3, "instance": "news_holder/h"}],
   "animations": [{"name": "dlg_maintenance", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]},
  {"name": "anm_dlg_flag_high", "parts": [{"name": "root"}, {"name": "button_common_ok_1", "type": 3, "instance": "btn/b"}],
   "animations": [
     {"name": "dlg_flag_high", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]},
     {"name": "dlg_flag_high_ev", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]},
  {"name": "anm_dlg_event", "parts": [{"name": "root"}, {"name": "button_common_ok_1", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "dlg_event_end", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]},
  {"name": "anm_dlg_update_ios", "parts": [{"name": "root"},
     {"name": "dlg_update_ios_dlg_update_ios_1", "type": 3, "instance": "update_holder/h"}],
   "animations": [
     {"name": "dlg_update_ios", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]},
     {"name": "dlg_update_ios_ask", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]}]})";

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
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("ui_menu_main", kMenuMain)), "ui_menu_main");
        uirole::setAppFlow(&flow);
        uirole::setCurrentWindow(&flow);
    }
    void TearDown() override
    {
        uirole::setAppFlow(nullptr);
        uirole::setCurrentWindow(nullptr);
        WindowTest::TearDown();
    }
    // Taps a button of the player once the dialog is open; the results its opener saw.
    std::vector<int> tapAfterOpening(BaseDialog* dialog, anim::Player* holder, const char* button)
    {
        std::vector<int> results;
        root->addChild(dialog);
        dialog->open([&](EResultCode r) { results.push_back(r); });
        anim::CustomSprite* part = holder != nullptr ? holder->getPart(button) : nullptr;
        EXPECT_NE(part, nullptr) << button;
        if (part == nullptr || !part->getTapCallback())
            return { -1 };
        part->getTapCallback()(part); // during the opening: ignored by described buttons
        stepFrames(4);
        part->getTapCallback()(part);
        stepFrames(6);
        return results;
    }
    Flow flow;
};

TEST_F(FixedDialogTest, HighFlagNoticeTakesTheEventFormInTheEventMode)
{
    for (bool eventMode : { false, true }) {
        flow.eventMode = eventMode;
        GreatFlagDialog* dialog = GreatFlagDialog::create();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->player->getPlayAnimeName(), eventMode ? "dlg_flag_high_ev" : "dlg_flag_high");
        EXPECT_EQ(tapAfterOpening(dialog, dialog->player, "button_common_ok_1"), (std::vector<int> { RESULT_OK }));
    }
}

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
    EXPECT_EQ(EventEndDialog::showErrorMessage(), nullptr); // no window: nothing shown
    BaseWnd* wnd = BaseWnd::create();
    root->addChild(wnd);
    flow.window = wnd;
    EventEndDialog* dialog = EventEndDialog::showErrorMessage();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), wnd);
    stepFrames(4);
    dialog->onAndroidBackKeyReleased();
    stepFrames(6);
    EXPECT_EQ(flow.titles, 1);
}

} // namespace

namespace {

const char* kArcade = R"({"packs": [
  {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
   "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
     "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
  {"name": "holder", "parts": [{"name": "root"}, {"name": "systemfont_1"}, {"name": "systemfont_2"},
     {"name": "systemfont_3"}, {"name": "button_common_go_gacha", "type": 3, "instance": "btn/b"},
     {"name": "button_common_close2", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "h", "frames": 2}]},
  {"name": "anm_dlg_gacha_open", "parts": [{"name": "root"}, {"name": "dlg_gacha_open", "type": 3, "instance": "holder/h"}],
   "animations": [{"name": "anm_dlg_gacha_open", "frames": 10,
     "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]}]})";

TEST_F(FixedDialogTest, NewGachaNoticeGoesToTheGachaOrCloses)
{
    ASSERT_EQ(registry()->addData(project("ui_arcade_out", kArcade)), "ui_arcade_out");
    for (const auto& [button, result] :
        { std::pair { "button_common_go_gacha", RESULT_OK }, std::pair { "button_common_close2", RESULT_CANCEL } }) {
        ArcadeNewGachaDialog* dialog = ArcadeNewGachaDialog::create();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getHolderPlayer(), nullptr);
        EXPECT_EQ(tapAfterOpening(dialog, dialog->getHolderPlayer(), button), (std::vector<int> { result })) << button;
    }
}

} // namespace

namespace {

const char* kClearTicket = R"({"packs": [
  {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
   "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
     "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
  {"name": "holder", "parts": [{"name": "root"}, {"name": "button_common_ok_1", "type": 3, "instance": "btn/b"},
     {"name": "button_common_cancel_1", "type": 3, "instance": "btn/b"},
     {"name": "button_clear-ticket_tuto_clear_1", "type": 3, "instance": "btn/b"}],
   "animations": [{"name": "h", "frames": 2}]},
  {"name": "anm_dlg_clear-ticket_confirm", "parts": [{"name": "root"},
     {"name": "dlg_clear-ticket_confirm", "type": 3, "instance": "holder/h"}],
   "animations": [{"name": "dlg_clear-ticket_confirm", "frames": 10,
     "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]}]})";

class HelpPages final : public uirole::WindowServices {
public:
    engine::Node* createMapHeader(anim::Player*) override { return nullptr; }
    BaseDialog* createCoinShopDialog() override { return nullptr; }
    bool isTutorialPlaying() const override { return false; }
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
    uirole::setWindowServices(&help);
    for (const auto& [button, result] :
        { std::pair { "button_common_ok_1", RESULT_OK }, std::pair { "button_common_cancel_1", RESULT_CANCEL } }) {
        ClearTicketConfirmDialog* dialog = ClearTicketConfirmDialog::create();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(tapAfterOpening(dialog, dialog->getHolderPlayer(), button), (std::vector<int> { result })) << button;
    }
    ClearTicketConfirmDialog* dialog = ClearTicketConfirmDialog::create();
    root->addChild(dialog);
    anim::CustomSprite* tuto = dialog->getHolderPlayer()->getPart("button_clear-ticket_tuto_clear_1");
    ASSERT_NE(tuto, nullptr);
    tuto->getTapCallback()(tuto);
    EXPECT_EQ(help.pages, (std::vector<int> { 23 }));
    EXPECT_TRUE(dialog->hasChildWnd());
    uirole::setWindowServices(nullptr);
}

} // namespace

namespace {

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
    enterScene();
    BaseWnd* wnd = BaseWnd::create();
    root->addChild(wnd);
    flow.window = wnd;
    MaintenanceDialog* dialog = MaintenanceDialog::create();
    ASSERT_NE(dialog, nullptr);
    wnd->openDialogOnTop(dialog, nullptr);
    stepFrames(4);
    anim::CustomSprite* news = dialog->getHolderPlayer()->getPart("button_all_opt_news_1");
    ASSERT_NE(news, nullptr);
    news->getTapCallback()(news);
    news->getTapCallback()(news);
    runFor(0.5f);
    EXPECT_EQ(browser.browsed, (std::vector<std::string> { "https://news.example" }));
    runFor(2.0f);
    EXPECT_TRUE(dialog->isActive());
    dialog->retain();
    std::vector<int> results;
    dialog->closeCallback = [&](EResultCode r) { results.push_back(r); };
    anim::CustomSprite* close = dialog->player->getPart("button_common_close");
    ASSERT_NE(close, nullptr);
    close->getTapCallback()(close);
    stepFrames(6);
    EXPECT_EQ(results, (std::vector<int> { RESULT_CANCEL }));
    dialog->release();
    uirole::setPlatformBridge(nullptr);
}

} // namespace

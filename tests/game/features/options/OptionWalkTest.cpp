// The option menu over the real app, by touches: the map's option button, the menu, each
// settings dialog, the purchase history, back to the map; the language switches against a
// recording double of the app's services. A picture per screen.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/extension/CCScrollView.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/app/AppDelegate.h"
#include "game/app/ConfigData.h"
#include "game/app/LocalizedManager.h"
#include "game/app/ProfileConnectDialog.h"
#include "game/features/options/BannerIndexDialog.h"
#include "game/features/options/OptionDialog.h"
#include "game/features/options/OptionServices.h"
#include "game/features/options/OptionSettingsDialogs.h"
#include "game/features/options/OptionTutorialDialogs.h"
#include "game/features/giftbox/LoginBonusDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListLayer.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/UiRoles.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/TopDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class OptionWalk : public featureroad::FeatureWalkTest {
protected:
    OptionWalk()
        : FeatureWalkTest("options")
    {
    }
    template <class T> T* activeDialog()
    {
        T* dialog = find<T>();
        return dialog != nullptr && dialog->isActive() ? dialog : nullptr;
    }
    template <class T> bool waitFor(int budget = 600)
    {
        return runUntil([this] { return activeDialog<T>() != nullptr; }, budget);
    }
    template <class T> bool waitGone(int budget = 600)
    {
        return runUntil([this] { return find<T>() == nullptr; }, budget);
    }
    // Opens the menu from the map's footer.
    OptionDialog* openMenu()
    {
        if (!tapPart("button_all_foot_option") || !waitFor<OptionDialog>())
            return nullptr;
        return activeDialog<OptionDialog>();
    }
    // The menu's event news, opened by touches; the list's pages are kept in the temporary folder.
    BannerIndexDialog* openNews()
    {
        engine::FileUtils::getInstance()->createDirectory(CommonUtil::getTemporaryPath());
        if (openMenu() == nullptr || !tapPart("button_all_opt_event_1") || !waitFor<BannerIndexDialog>())
            return nullptr;
        return activeDialog<BannerIndexDialog>();
    }
    // Taps a part and checks it was there.
    void tap(const std::string& part) { ASSERT_TRUE(tapPart(part)) << part; }
};

TEST_F(OptionWalk, FromTheMapThroughTheSettingsAndHistoryAndBack)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    std::error_code ignored;
    std::filesystem::remove(ConfigData::path(), ignored);
    int closedEvents = 0;
    engine::EventListenerCustom* listener
        = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "event_CloseDialogOption", [&closedEvents](engine::EventCustom*) { ++closedEvents; });

    OptionDialog* menu = openMenu();
    ASSERT_NE(menu, nullptr) << "the option menu from the footer";
    frames.steps(20);
    ASSERT_NE(menu->getVersionLabel(), nullptr);
    EXPECT_TRUE(menu->getVersionLabel()->isVisible()) << "shown 0.2 s after the menu was built";
    EXPECT_EQ(menu->getVersionLabel()->getString(), "Ver.1.1.1.1205");
    EXPECT_FALSE(shot("menu").empty());
    EXPECT_EQ(findPart("button_option_qr"), nullptr) << "the QR entry stays hidden";
    EXPECT_NE(findPart("button_all_opt_login_1"), nullptr);

    // Sound: the music slider to its left end stores 0 and the gauge follows.
    tap("button_all_opt_sound_1");
    ASSERT_TRUE(waitFor<OptionSoundDialog>());
    OptionSoundDialog* sound = activeDialog<OptionSoundDialog>();
    EXPECT_FALSE(menu->isActive()) << "the menu waits under its dialog";
    ASSERT_NE(sound->bgmGauge, nullptr);
    EXPECT_FALSE(shot("sound").empty());
    anim::Player* music = sound->player->getPartPlayer("dlg_option_sound");
    ASSERT_NE(music, nullptr);
    music = music->getPartPlayer("slider_slider_1");
    ASSERT_NE(music, nullptr);
    anim::CustomSprite* knob = music->getPart("button");
    ASSERT_NE(knob, nullptr);
    const engine::Vec2 at = screenPointOf(knob);
    walk::Finger finger;
    finger.down(at);
    frames.steps(2);
    for (int step = 1; step <= 5; ++step) {
        finger.move(engine::Vec2(at.x - 300.0f * step, at.y));
        frames.steps(2);
    }
    finger.up(engine::Vec2(at.x - 1500.0f, at.y));
    frames.steps(10);
    EXPECT_FLOAT_EQ(ConfigData::getInstance()->getVolumeBgm(), 0.0f);
    tap("button_common_close2_1");
    ASSERT_TRUE(waitGone<OptionSoundDialog>());
    EXPECT_TRUE(std::filesystem::exists(ConfigData::path())) << "the sound dialog writes the file on closing";
    ConfigData::getInstance()->setVolumeBgm(1.0f);

    // Notifications: the quiet-hours switch flips the stored flag.
    ASSERT_TRUE(waitFor<OptionDialog>());
    tap("button_all_opt_push_1");
    ASSERT_TRUE(waitFor<OptionPushDialog>());
    const bool quiet = ConfigData::getInstance()->getLocalManner();
    tap(quiet ? "button_push_push_on_3" : "button_push_push_off_3");
    EXPECT_EQ(ConfigData::getInstance()->getLocalManner(), !quiet);
    EXPECT_FALSE(shot("push").empty());
    tap("button_common_close2_1");
    ASSERT_TRUE(waitGone<OptionPushDialog>());

    // The purchase history on the embedded server: the saved free totals, nothing paid.
    ASSERT_TRUE(waitFor<OptionDialog>());
    tap("button_all_opt_history_1");
    ASSERT_TRUE(waitFor<OptionHistoryDialog>());
    ASSERT_TRUE(runUntil([] { return PurchaseProductInfo::getInstance()->playerPurchaseData.has_value(); }));
    frames.steps(10);
    EXPECT_EQ(find<LoadingDialog>(), nullptr) << "the history's indicator has come down";
    EXPECT_EQ(PurchaseProductInfo::getInstance()->playerPurchaseData->paidRuby, 0);
    EXPECT_FALSE(shot("history").empty());
    tap("button_common_close2_1");
    ASSERT_TRUE(waitGone<OptionHistoryDialog>());

    // Back to title, declined: the menu stays.
    ASSERT_TRUE(waitFor<OptionDialog>());
    tap("button_option_title");
    ASSERT_TRUE(waitFor<CommonDialog>());
    EXPECT_EQ(find<CommonDialog>()->getParent(), menu) << "asked above the menu";
    EXPECT_FALSE(shot("ask_title").empty());
    tap("button_common_cancel");
    ASSERT_TRUE(waitFor<OptionDialog>());

    // Closing the menu writes the settings and tells the map.
    std::filesystem::remove(ConfigData::path(), ignored);
    tap("button_common_close2_1");
    ASSERT_TRUE(waitGone<OptionDialog>());
    EXPECT_TRUE(std::filesystem::exists(ConfigData::path()));
    EXPECT_EQ(closedEvents, 1);
    EXPECT_FALSE(shot("back_on_map").empty());
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

// The active message dialog anywhere in the scene that says the text of the key; null when none.
CommonDialog* messageSaying(engine::Node* node, const std::string& text)
{
    if (node == nullptr)
        return nullptr;
    if (auto* message = dynamic_cast<CommonDialog*>(node);
        message != nullptr && message->isActive() && message->message == text)
        return message;
    for (engine::Node* child : node->getChildren())
        if (CommonDialog* found = messageSaying(child, text))
            return found;
    return nullptr;
}

// What this desktop cannot do is said by the buttons that would do it: the notification switch
// says Off, since no notification is shown here, asks, and then says there is no settings page to
// open; the data link's Google button says there
// is no Google sign-in, and nothing is linked.
TEST_F(OptionWalk, TheNotificationSwitchAndTheGoogleLinkSayWhatTheDesktopCannotDo)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    auto told = [this](const char* key) {
        const std::string text = LocalizedManager::getText(key);
        CommonDialog* message = nullptr;
        runUntil([&] { return (message = messageSaying(director->getRunningScene(), text)) != nullptr; });
        // Drawn over everything else, where the player reads it.
        EXPECT_EQ(featureroad::topDialogBelow(director->getRunningScene()), message) << key;
        return message;
    };
    ASSERT_NE(openMenu(), nullptr);

    tap("button_all_opt_push_1");
    ASSERT_TRUE(waitFor<OptionPushDialog>());
    frames.steps(10);
    // The title asked for notifications and was allowed them, but this desktop shows none: the
    // switch says Off, before the question and after it.
    const auto saysOff = [this](const char* when) {
        EXPECT_EQ(findPart("button_push_push_on_2"), nullptr) << "no On face " << when;
        EXPECT_NE(findPart("button_push_push_off_2"), nullptr) << "the Off face " << when;
    };
    saysOff("as the dialog opens");
    const char* shownSwitch
        = findPart("button_push_push_on_2") != nullptr ? "button_push_push_on_2" : "button_push_push_off_2";
    tap(shownSwitch);
    CommonDialog* question = told("LS_TEXT_NOTIFICATION_CHANGE_CONFIRM_TEXT");
    ASSERT_NE(question, nullptr) << "the switch asks first";
    tap("button_common_ok");
    CommonDialog* noSettings = told("LS_MSG_NO_SETTINGS_PAGE");
    ASSERT_NE(noSettings, nullptr) << "then says there is nothing to open";
    EXPECT_FALSE(shot("push_no_settings").empty());
    tap("button_common_close");
    ASSERT_TRUE(waitFor<OptionPushDialog>());
    saysOff("after the answer");
    tap("button_common_close2_1");
    ASSERT_TRUE(waitGone<OptionPushDialog>());

    ASSERT_TRUE(waitFor<OptionDialog>());
    tap("button_all_opt_connect_1");
    ASSERT_TRUE(waitFor<ProfileConnectDialog>());
    tap("button_connect_google");
    ASSERT_NE(told("LS_MSG_GOOGLE_SIGN_IN_UNAVAILABLE"), nullptr) << "the Google button says there is no sign-in";
    EXPECT_FALSE(shot("connect_google").empty());
    tap("button_common_close");
    ASSERT_TRUE(waitFor<ProfileConnectDialog>());
    EXPECT_EQ(ClientState::getInstance()->getPlayerData()->getLinkState(), PlayerData::kLinkNone);
}

// Records what the language dialog stores and asks for; the language in use is given.
class RecordingServices final : public options::OptionServices {
public:
    float getBgmVolume() const override { return 1.0f; }
    void setBgmVolume(float) override { }
    float getSeVolume() const override { return 1.0f; }
    void setSeVolume(float) override { }
    bool getLocalManner() const override { return true; }
    void setLocalManner(bool) override { }
    int getLangId() const override { return langId; }
    void setLangId(int id) override { langId = id; }
    int getLanguageInUse() const override { return inUse; }
    void saveSettings() override { ++saves; }
    bool refreshOtherAudio() override { return false; }
    void registerUserNotifications() override { }
    void getNotificationAuthorized(const std::function<void(bool)>& answer) override { answer(false); }
    void openAppSettings() override { }
    void openAccountPage() override { }
    void openInquiryPage() override { ++inquiries; }
    engine::Label* createVersionLabel() override { return nullptr; }
    void requestPurchaseData(const std::function<void(bool)>& done) override { done(false); }
    void goToTitle() override { }
    void restartForLanguage() override { ++restarts; }
    BaseDialog* createProfileConnectDialog() override { return nullptr; }
    void showLoginBonusSheets(BaseWnd*) override { ++loginSheets; }

    int inquiries = 0;
    int loginSheets = 0;
    int langId = 0;
    int inUse = 1;
    int saves = 0;
    int restarts = 0;
};

struct LanguageCase {
    const char* name;
    int stored;
    int inUse;
    // Parts tapped before OK; "ok", "cancel" and "yes" answer the dialogs.
    std::vector<const char*> taps;
    int storedAfter;
    bool asked;
    int restarts;
};

TEST_F(OptionWalk, LanguageSwitchesAndTheRestartQuestion)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    const LanguageCase cases[] = {
        { "shown language off, nothing stored: no question", 0, 1, { "button_push_push_on_1", "ok" }, 0, false, 0 },
        { "Japanese to English and back: no question", 1, 1,
            { "button_push_push_off_2", "button_push_push_off_1", "ok" }, 1, false, 0 },
        { "English off with English in use: follows the device", 2, 2, { "button_push_push_on_2", "ok" }, 0, false, 0 },
        { "declined, then Japanese again: no restart", 1, 1,
            { "button_push_push_off_2", "ok", "cancel", "button_push_push_off_1", "ok" }, 1, true, 0 },
        { "declined twice, then confirmed: one restart", 1, 1,
            { "button_push_push_off_3", "ok", "cancel", "ok", "cancel", "ok", "yes" }, 3, true, 1 },
    };
    bool shotTaken = false;
    bool languageShot = false;
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingServices services;
        services.langId = c.stored;
        services.inUse = c.inUse;
        options::setServices(&services);
        // The settings draw on the menu's animation data: opened from the menu.
        ASSERT_NE(openMenu(), nullptr);
        tap("button_all_opt_language_1");
        ASSERT_TRUE(waitFor<OptionLanguageDialog>());
        if (!languageShot) {
            languageShot = true;
            EXPECT_FALSE(shot("language").empty());
        }
        bool asked = false;
        for (const std::string part : c.taps) {
            if (part == "ok") {
                ASSERT_TRUE(waitFor<OptionLanguageDialog>());
                tap("button_common_ok_1");
                frames.steps(20);
                if (find<AskTitleBackDialog>() != nullptr) {
                    ASSERT_TRUE(waitFor<AskTitleBackDialog>());
                    EXPECT_EQ(find<AskTitleBackDialog>()->getParent(), find<OptionLanguageDialog>())
                        << "above the language dialog, not under the menu";
                    if (!shotTaken)
                        shotTaken = !shot("ask_titleback").empty();
                    asked = true;
                }
            } else if (part == "cancel") {
                tap("button_common_cancel_1");
                ASSERT_TRUE(waitGone<AskTitleBackDialog>());
            } else if (part == "yes") {
                tap("button_common_ok_1");
                ASSERT_TRUE(waitGone<AskTitleBackDialog>());
            } else {
                tap(part);
            }
        }
        EXPECT_TRUE(waitGone<OptionLanguageDialog>()) << "the dialog closes through OK";
        EXPECT_EQ(services.langId, c.storedAfter);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(services.restarts, c.restarts);
        // The restart is the double's: the menu is still there to close.
        ASSERT_TRUE(waitFor<OptionDialog>());
        tap("button_common_close2_1");
        ASSERT_TRUE(waitGone<OptionDialog>());
        options::setServices(nullptr);
    }
}

TEST_F(OptionWalk, FocusPartsLoginEntryStateAndOneHelpPageForTwoTaps)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    RecordingServices services;
    options::setServices(&services);

    // The login-bonus entry follows the list as it was when the menu was built.
    NoticeInfo& bonuses = *NoticeInfo::getInstance();
    bonuses.clearLoginBonusData();
    OptionDialog* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    anim::Player* entries = menu->player->getPartPlayer(OptionDialog::kEntries);
    ASSERT_NE(entries, nullptr);
    EXPECT_FALSE(entries->getPart("button_all_opt_login_1")->isButtonEnabled());
    bonuses.addLoginBonusData(LoginBonusData {});
    tap("button_all_opt_login_1");
    EXPECT_EQ(services.loginSheets, 0) << "a list that fills while the menu is open does not enable it";

    // The tutorial engine's button guides point at three entries, each with focus size 1.
    const std::pair<int, const char*> focus[] = {
        { 2301, "button_all_opt_tutorial_1" },
        { 2302, "button_all_opt_profile_1" },
        { 2303, "button_all_opt_connect_1" },
        { 2304, nullptr },
    };
    for (const auto& [type, part] : focus) {
        SCOPED_TRACE(type);
        int size = -1;
        anim::CustomSprite* found = menu->getTutorialFocusPart(type, size);
        EXPECT_EQ(size, 1);
        EXPECT_EQ(found, part != nullptr ? entries->getPart(part) : nullptr);
    }

    // Two quick taps on help open the page once: the first holds the menu for 2 s.
    tap("button_all_opt_help_1");
    tapPart("button_all_opt_help_1", 10);
    frames.steps(150);
    EXPECT_EQ(services.inquiries, 1);
    EXPECT_TRUE(menu->isActive()) << "back after the wait";
    tap("button_common_close2_1");
    ASSERT_TRUE(waitGone<OptionDialog>());

    // Built again with a bonus in the list: enabled, and it shows the sheets.
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap("button_all_opt_login_1");
    EXPECT_EQ(services.loginSheets, 1);
    tap("button_common_close2_1");
    ASSERT_TRUE(waitGone<OptionDialog>());
    bonuses.clearLoginBonusData();
    options::setServices(nullptr);
}

// The dialogs the menu opens over itself hide its close button under their own bodies, so that no
// second close button stands over them; the sound dialog's words read in the default window.
TEST_F(OptionWalk, TheMenusCloseHidesUnderItsDialogsAndTheSoundWordsRead)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    engine::FileUtils::getInstance()->createDirectory(CommonUtil::getTemporaryPath());
    OptionDialog* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    anim::CustomSprite* closer = menu->player->getPart("button_common_close2_1");
    ASSERT_TRUE(closer != nullptr && closer->getChildPlayer() != nullptr);
    const engine::Rect closeBox = walk::drawnBox(closer->getChildPlayer()->getPart("normal"));
    const auto covers = [&](BaseDialog* over) {
        const engine::Rect body = walk::drawnBox(over->player->getPart("body"));
        return body.containsPoint(closeBox.origin)
            && body.containsPoint(engine::Vec2(closeBox.getMaxX(), closeBox.getMaxY()));
    };

    tap("button_all_opt_event_1");
    ASSERT_TRUE(waitFor<BannerIndexDialog>());
    frames.steps(20);
    shot("menu_under_news");
    EXPECT_TRUE(covers(find<BannerIndexDialog>())) << "the news covers the menu's close button";
    tap("button_common_close");
    ASSERT_TRUE(waitGone<BannerIndexDialog>());
    ASSERT_TRUE(waitFor<OptionDialog>());

    ASSERT_TRUE(findPart("button_all_opt_login_1")->isButtonEnabled()) << "the day's bonus was shown on arrival";
    tap("button_all_opt_login_1");
    ASSERT_TRUE(runUntil([this] { return find<LoginBonusDialog>() != nullptr; }));
    frames.steps(60);
    shot("menu_under_login_bonus");
    EXPECT_TRUE(covers(find<LoginBonusDialog>())) << "the login bonus covers the menu's close button";
    find<LoginBonusDialog>()->close(RESULT_OK);
    ASSERT_TRUE(waitGone<LoginBonusDialog>());
    ASSERT_TRUE(waitFor<OptionDialog>());

    tap("button_all_opt_sound_1");
    ASSERT_TRUE(waitFor<OptionSoundDialog>());
    frames.steps(20);
    shot("sound_words");
    const testsupport::Frame frame = testsupport::Frame::readSurface();
    anim::Player* page = activeDialog<OptionSoundDialog>()->player->getPartPlayer("dlg_option_sound");
    ASSERT_NE(page, nullptr);
    for (const char* word : { "ui_txt_sound_bgm", "ui_txt_sound_se" }) {
        anim::CustomSprite* part = page->getPart(word);
        ASSERT_TRUE(featureroad::drawsWord(part)) << word;
        EXPECT_GE(featureroad::letterHeight(frame, walk::drawnBox(part)), featureroad::kLeastLetterHeight) << word;
    }
    tap("button_common_close2_1");
    ASSERT_TRUE(waitGone<OptionSoundDialog>());
}

// The embedded server has no news: the list says so in words drawn inside the dialog instead of
// an empty page.
TEST_F(OptionWalk, AnEmptyNewsListSaysThereIsNoNews)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    NoticeInfo::getInstance()->clearInfoBanners();
    NoticeInfo::getInstance()->clearAdminMessages();
    BannerIndexDialog* news = openNews();
    ASSERT_NE(news, nullptr);
    ASSERT_NE(news->tableView, nullptr);
    EXPECT_EQ(news->tableView->getDataSource()->numberOfCellsInTableView(news->tableView), 0);
    frames.steps(20);
    EXPECT_FALSE(shot("news_list_empty").empty());
    const testsupport::Frame frame = testsupport::Frame::readSurface();

    anim::Player* page = news->getMainPlayer();
    ASSERT_NE(page, nullptr);
    anim::CustomSprite* words = page->getPart("ui_txt_eventnews_empty");
    ASSERT_NE(words, nullptr);
    ASSERT_TRUE(walk::isShown(words));
    const engine::Rect box = walk::drawnBox(words);
    ASSERT_GT(box.size.width, 200.0f);
    ASSERT_GT(box.size.height, 20.0f);
    anim::CustomSprite* body = news->player->getPart("body");
    ASSERT_NE(body, nullptr);
    const engine::Rect dialogBox = walk::drawnBox(body);
    EXPECT_TRUE(dialogBox.containsPoint(engine::Vec2(box.getMinX(), box.getMinY()))
        && dialogBox.containsPoint(engine::Vec2(box.getMaxX(), box.getMaxY())))
        << "inside the dialog";
    // Letters: dark strokes over the light page, a fair share of the box and far from all of it.
    int ink = 0;
    int paper = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const testsupport::Rgba c = frame.at(x, y);
            const int sum = c.r + c.g + c.b;
            ink += sum < 300 ? 1 : 0;
            paper += sum > 540 ? 1 : 0;
        }
    const int pixels = static_cast<int>(box.size.width * box.size.height);
    EXPECT_GT(ink, pixels / 30) << "the words are drawn";
    EXPECT_GT(paper, pixels / 3) << "on the page";
    // The sample's event is held all the while: the words say where it is, not that there is
    // no event now.
    const anim::CellEntry* picture = featureroad::drawnCell(words);
    ASSERT_NE(picture, nullptr);
    const std::string said = featureroad::wordOfPicture(*picture, std::string(ZQ2_CONTENT_DIR) + "/labels.json");
    EXPECT_NE(said.find("map"), std::string::npos) << "the words: " << said;
    EXPECT_EQ(said.find("right now"), std::string::npos) << "the words: " << said;
    EXPECT_GE(featureroad::letterHeight(frame, box), featureroad::kLeastLetterHeight) << "large enough to read";

    tap("button_common_close");
    ASSERT_TRUE(waitGone<BannerIndexDialog>());
}

TEST_F(OptionWalk, TheNewsListAndTheHelpPages)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    const long long now = uirole::serverClock().getServerTime();
    NoticeInfo::getInstance()->addAdminMessage({ 5, 1, "", "text", now - 1000, now + 3600000 });
    BannerIndexDialog* news = openNews();
    ASSERT_NE(news, nullptr);
    ASSERT_NE(news->tableView, nullptr);
    EXPECT_EQ(news->tableView->getDataSource()->numberOfCellsInTableView(news->tableView), 1) << "the admin line";
    frames.steps(10);
    EXPECT_FALSE(shot("news_list").empty());
    anim::CustomSprite* noNews = news->getMainPlayer()->getPart("ui_txt_eventnews_empty");
    ASSERT_NE(noNews, nullptr);
    EXPECT_FALSE(walk::isShown(noNews)) << "a list with a row does not say it is empty";
    tap("button_common_close");
    ASSERT_TRUE(waitGone<BannerIndexDialog>());

    ASSERT_TRUE(waitFor<OptionDialog>());
    tap("button_all_opt_tutorial_1");
    ASSERT_TRUE(waitFor<OptionTutorialIndexDialog>());
    frames.steps(10);
    EXPECT_FALSE(shot("tutorial_index").empty());
    tap("button_all_tuto_001");
    ASSERT_TRUE(waitFor<OptionTutorialPageDialog>());
    frames.steps(10);
    EXPECT_FALSE(shot("tutorial_page").empty());
    OptionTutorialPageDialog* page = activeDialog<OptionTutorialPageDialog>();
    page->closeIfActive(RESULT_CANCEL);
    ASSERT_TRUE(waitGone<OptionTutorialPageDialog>());
    ASSERT_TRUE(waitFor<OptionTutorialIndexDialog>());

    // A later row opens its own page, drawn whole: the skills page is a picture taller than a row.
    tap("button_all_tuto_003");
    ASSERT_TRUE(waitFor<OptionTutorialPageDialog>());
    page = activeDialog<OptionTutorialPageDialog>();
    EXPECT_EQ(page->textureName, "ui/texture/ui_tuto_003");
    ASSERT_NE(page->scrollView, nullptr);
    ASSERT_NE(page->scrollView->getContainer(), nullptr);
    EXPECT_GT(page->scrollView->getContainer()->getContentSize().height, 400.0f) << "the page's picture is shown";
    frames.steps(10);
    EXPECT_FALSE(shot("tutorial_page_skills").empty());
    page->closeIfActive(RESULT_CANCEL);
    ASSERT_TRUE(waitGone<OptionTutorialPageDialog>());

    // In Japanese the language's folder comes first on the search path: the same row shows that
    // language's own page, not the English picture.
    struct EnglishAgain {
        ~EnglishAgain() { AppDelegate::setResourceSearchPaths(LocalizedManager::kEnglish); }
    } englishAgain;
    AppDelegate::setResourceSearchPaths(LocalizedManager::kJapanese);
    ASSERT_TRUE(waitFor<OptionTutorialIndexDialog>());
    tap("button_all_tuto_003");
    ASSERT_TRUE(waitFor<OptionTutorialPageDialog>());
    engine::SpriteFrame* shown = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui_tuto_003.png");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->getTexture(), nullptr);
    EXPECT_NE(shown->getTexture()->getPath().find("localized/jp/ui/texture/ui_tuto_003.png"), std::string::npos)
        << shown->getTexture()->getPath();
    frames.steps(10);
    EXPECT_FALSE(shot("tutorial_page_skills_jp").empty());
    activeDialog<OptionTutorialPageDialog>()->closeIfActive(RESULT_CANCEL);
    ASSERT_TRUE(waitGone<OptionTutorialPageDialog>());
}

} // namespace

// The title window's own state and the dialogs it opens: building the title forgets the last
// session's notices and event pick; the help dialog's data refresh asks first, clears what the
// app keeps on the device (not the save) and rebuilds the title.
#include "game/app/TitleDialogs.h"
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/app/ProfileConnectDialog.h"
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/core/CCUserDefault.h"
#include "game/ui/FixedDialogs.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/game/app/PlayerFinger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The help dialogs' layouts: the help layout's close button on the dialog itself, every other
// button in its layout's holder part.
std::string helpProject()
{
    // A holder's buttons side by side, 150 apart, so that a finger tells them apart.
    const auto holder = [](const char* name, std::initializer_list<const char*> buttons) {
        // The root part comes first, so every button can be added with a leading comma. The list
        // of places has no such first entry and must test for being empty instead.
        std::string parts = R"({"name": "root"})";
        std::string places;
        // Three buttons land at -150, 0 and 150, two at -150 and 0. With hit areas 80 wide, 70
        // stays free between neighbours.
        int x = -150;
        for (const char* button : buttons) {
            parts += std::string(R"(, {"name": ")") + button + R"(", "type": 3, "instance": "btn/face"})";
            places += std::string(places.empty() ? "" : ", ") + "\"" + button + R"(": {"x": )" + std::to_string(x)
                + R"(, "y": -100})";
            x += 150;
        }
        // The pack is named after the holder with a prefix, and its one animation bears the
        // holder's own name. The dialog's parts refer to it as "holder_X/X", so both names must
        // stay in step with those instances.
        return std::string(R"({"name": "holder_)") + name + R"(", "parts": [)" + parts
            + R"(], "animations": [{"name": ")" + name + R"(", "frames": 1, "initial": {)" + places + "}}]}";
    };
    std::string layouts;
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        // Each of the three layouts places the close button and only the holder with its own
        // number, so a dialog shows just its own buttons. The labels mark the opening and closing
        // stretches of the ten frames.
        layouts += std::string(i > 1 ? ", " : "") + R"({"name": "dlg_help_)" + n + R"(", "frames": 10,
          "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]],
          "initial": {"button_common_close": {"x": 250, "y": 300}, "dlg_help_dlg_help_)"
            + n + R"(": {"instance": {"start": 0, "end": 0, "loop": 0, "flags": 1}}}})";
    }
    // Every button is an instance of btn/face, so this one pack gives them all their state labels
    // and an 80 by 40 hit area for the finger.
    return R"({"packs": [
      {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
       "animations": [{"name": "face", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
         "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]}, )"
        + holder(
            "dlg_help_dlg_help_1", { "button_all_help_refresh_1", "button_all_help_2", "button_all_help_twitter_1" })
        + ", " + holder("dlg_help_dlg_help_2", { "button_common_ok_1", "button_common_cancel_1" }) + ", "
        + holder("dlg_help_dlg_help_3", { "button_common_ok_1" }) + R"(,
      {"name": "anm_dlg_help", "parts": [{"name": "root"}, {"name": "button_common_close", "type": 3, "instance": "btn/face"},
         {"name": "dlg_help_dlg_help_1", "type": 3, "instance": "holder_dlg_help_dlg_help_1/dlg_help_dlg_help_1"},
         {"name": "dlg_help_dlg_help_2", "type": 3, "instance": "holder_dlg_help_dlg_help_2/dlg_help_dlg_help_2"},
         {"name": "dlg_help_dlg_help_3", "type": 3, "instance": "holder_dlg_help_dlg_help_3/dlg_help_dlg_help_3"}],
       "animations": [)"
        + layouts + "]}]}";
}

// Looks at direct children only and returns the first of the type, or null, also for a null
// parent. A dialog opened by another dialog is therefore found under that one and not under the
// title.
template <class T> T* childOf(engine::Node* parent)
{
    if (parent != nullptr)
        for (engine::Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
    return nullptr;
}

// A finger on the button where it is drawn.
void tap(anim::Player* holder, const char* part)
{
    // A failed ASSERT returns from this helper only. The failure is recorded, but the calling test
    // goes on to its next line.
    ASSERT_NE(holder, nullptr) << part;
    anim::CustomSprite* button = holder->getPart(part);
    ASSERT_NE(button, nullptr) << part;
    // Checked apart from the touch, so that a button nobody listens to is told from a touch that
    // missed.
    ASSERT_TRUE(button->getTapCallback()) << part;
    const auto point = walk::buttonPoint(button);
    ASSERT_TRUE(point && walk::isOnScreen(*point)) << part << " is not on the screen";
    walk::Finger().tap(*point);
}

using apptest::findTitleWindow;
using TitleDialogsTest = apptest::AppSceneTest;

TEST_F(TitleDialogsTest, BuildingTheTitleForgetsTheSessionsNoticesAndEventPick)
{
    ClientState* state = GameManager::getInstance()->getClientState();
    // The pointer is kept across the building of the title, so the checks below read the very
    // object filled here. Every field starts with a value different from the one expected
    // afterwards.
    NoticeInfo* held = state->getNoticeInfo();
    held->loginBonuses.push_back(LoginBonusData { 1, 1, 1, 0, 0, 0 });
    held->loginBonusGetFlag = true;
    held->setMaintenanceStartDate(123);
    held->addInfoBanner(InfoBanner {});
    held->addAdminMessage(AdminMessage {});
    held->addGachaBanner(GachaBannerData {});
    held->addRecommendBanner(RecommendBanner {});
    held->addStageOvertake(StageOvertakeNotice { 1, "P2", 10 });
    // Two similar flags with different fates: this one must be dropped by the title, the
    // high-score one must survive it.
    held->worldRecordUpdated = true;
    held->hiScoreUpdated = true;
    held->setDoduzudaShop(DoduzudaShopData { 1, 1 });
    held->pushAnnounce("old news");
    held->setBadgeCount(3, 4);
    held->packNotices.push_back("pack");
    state->getEventInfo()->setCurrentSelection(2);

    director->runWithScene(TitleScene::createScene());
    frames.step();
    ASSERT_NE(findTitleWindow(director->getRunningScene()), nullptr);

    EXPECT_TRUE(held->loginBonuses.empty());
    EXPECT_FALSE(held->loginBonusGetFlag);
    EXPECT_EQ(held->getMaintenanceStartDate(), 0);
    EXPECT_TRUE(held->getInfoBanners().empty());
    EXPECT_TRUE(held->getAdminMessages().empty());
    EXPECT_TRUE(held->getGachaBanners().empty());
    EXPECT_TRUE(held->getRecommendBanners().empty());
    EXPECT_TRUE(held->getStageOvertakes().empty());
    EXPECT_FALSE(held->worldRecordUpdated);
    EXPECT_TRUE(held->getDoduzudaShops().empty());
    EXPECT_TRUE(held->getAnnouncements().empty());
    // The pick was 2; -1 is the value for no event chosen.
    EXPECT_EQ(state->getEventInfo()->getCurrentSelection(), -1);
    // Kept: badges, pack-sale notices and the stage result's own flags.
    EXPECT_EQ(held->getBadgeCount(3), 4);
    EXPECT_EQ(held->packNotices.size(), 1u);
    EXPECT_TRUE(held->hiScoreUpdated);
}

TEST_F(TitleDialogsTest, AnAnnouncedUpdateIsOfferedByTheServerAddressAnswerOnceADay)
{
    // The resource directory is asked of the Linux class, so the shared instance has to be cast to
    // it first.
    auto* files = dynamic_cast<engine::FileUtilsLinux*>(engine::FileUtils::getInstance());
    ASSERT_NE(files, nullptr);
    if (!fs::exists(files->getResourceDirectory() + "/ui/ui_menu_main.abp"))
        GTEST_SKIP() << "no built content";
    engine::UserDefault* store = engine::UserDefault::getInstance();
    GameManager* manager = GameManager::getInstance();
    // Opens a fresh title and waits up to 240 frames for it to become active. The 30 frames after
    // that give an unwanted dialog time to appear, so its absence means something.
    const auto openTitle = [this] {
        director->runWithScene(TitleScene::createScene());
        TitleWnd* title = nullptr;
        for (int i = 0; i < 240 && !(title && title->isActive()); ++i) {
            frames.step();
            title = findTitleWindow(director->getRunningScene());
        }
        frames.steps(30);
        return title;
    };
    int announced = 0;
    installAnswers(false);
    // The variable is captured by reference, so each case changes the server's next answer without
    // installing the hook again. Other paths keep their usual answers.
    extraAnswer = [&announced](const std::string& path, rapidjson::Document& answer) {
        if (path != "/login/getServerUrl")
            return;
        auto& a = answer.GetAllocator();
        rapidjson::Value status(rapidjson::kObjectType);
        status.AddMember("clientUpdate", announced, a);
        // AddMember does not look for an existing name, so without this removal the answer would
        // hold two members called systemStatus.
        answer.RemoveMember("systemStatus");
        answer.AddMember("systemStatus", status, a);
    };
    // Sends the request and steps until its callback has run, for at most 240 frames, then 30 more
    // so that a dialog has time to open. False means that no answer came.
    const auto askServerAddress = [this, manager] {
        bool answered = false;
        manager->getHttpInfo()->reqGetServerUrl([&answered](HttpData*) { answered = true; }, "1.1.1", 1);
        for (int i = 0; i < 240 && !answered; ++i)
            frames.step();
        frames.steps(30);
        return answered;
    };
    // The stored text is the time, in seconds, before which no new offer is made: "0" lets one
    // through, while the last row's value lies far ahead and holds it back.
    const struct {
        int clientUpdate;
        const char* stored;
        bool offered;
    } cases[] = {
        { 0, "0", false }, // nothing announced
        { 1, "0", true },
        { 1, "99999999999", false }, // already offered until a later midnight
    };
    for (const auto& c : cases) {
        // Written before the title opens, because the check after the opening compares the stored
        // text with this value to see that opening alone leaves it as it was.
        store->setStringForKey("UpdateAskDialog", c.stored);
        // An update state left by an earlier answer: opening the title offers nothing by itself.
        manager->setClientUpdate(c.clientUpdate);
        TitleWnd* title = openTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(childOf<UpdateAskDialog>(title), nullptr) << "the title's opening offers no update";
        EXPECT_EQ(store->getStringForKey("UpdateAskDialog", "0"), c.stored);

        // Set only after the opening was checked, so that a dialog found below comes from the
        // answer to the request that follows.
        announced = c.clientUpdate;
        ASSERT_TRUE(askServerAddress());
        EXPECT_EQ(childOf<UpdateAskDialog>(title) != nullptr, c.offered) << c.clientUpdate << " " << c.stored;
        if (c.offered) {
            // The offer itself must have moved the stored time forward. It is kept in seconds and
            // the server time is in milliseconds, hence the factor of 1000.
            const long long next = std::stoll(store->getStringForKey("UpdateAskDialog", "0"));
            EXPECT_GT(next * 1000, manager->getServerTime()) << "not again before the next midnight";
            // A new title starts without the dialog offered before, so one found now would be a
            // second offer. The server still announces the update; only the stored time can keep
            // it quiet.
            title = openTitle();
            ASSERT_TRUE(askServerAddress());
            EXPECT_EQ(childOf<UpdateAskDialog>(title), nullptr) << "the next answer of the day stays quiet";
        }
    }
}

// Runs the refresh with both answers: the parameter is true when the player confirms and false
// when he cancels.
class TitleHelpTest : public apptest::AppSceneTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        AppSceneTest::SetUp();
        // A skip or fatal failure in the base returns only from the base's SetUp, so it has to be
        // asked for here before the content is written.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The small project is registered under the key of the real menu project, so the dialogs
        // find their layouts in it without built content.
        const std::string path = animtest::writeProject(home.dir().path(), "ui_menu_main", helpProject());
        ASSERT_EQ(anim::ResourceManager::getInstance()->addData(path), "ui_menu_main");
    }

    // Steps until the window takes taps.
    template <class T> T* waitActive(engine::Node* parent)
    {
        // Searches again after every frame, as the window may not exist yet. After 60 frames the
        // last find is returned, active or not, or null if there was none; callers that need an
        // active window check that too.
        T* found = nullptr;
        for (int i = 0; i < 60 && !(found && found->isActive()); ++i) {
            frames.step();
            found = childOf<T>(parent);
        }
        return found;
    }
};

TEST_P(TitleHelpTest, RefreshAsksFirstThenClearsAllButTheSaveAndRebuildsTheTitle)
{
    const bool confirmed = GetParam();
    GameManager::getInstance();
    const std::string resources = GameInfo::getResourceDirectory();
    fs::create_directories(resources);
    // Three traces to follow: this file among the resources, the save in its own folder, and a
    // stored setting. Confirming must remove the first and the last; the save must outlive both
    // answers.
    std::ofstream(resources + "r.zq2") << "x";
    const fs::path save = home.dir().path() / "Library/zqd/playerData.sDat";
    fs::create_directories(save.parent_path());
    std::ofstream(save) << "save";
    engine::UserDefault::getInstance()->setStringForKey("UpdateAskDialog", "99");

    director->runWithScene(TitleScene::createScene());
    TitleWnd* title = nullptr;
    for (int i = 0; i < 120 && !(title && title->isActive()); ++i) {
        frames.step();
        title = apptest::findTitleWindow(director->getRunningScene());
    }
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->isActive());
    title->openHelp();
    TitleHelpDialog* help = waitActive<TitleHelpDialog>(title);
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isActive());

    // The buttons belong to the player of the holder part and not to the dialog's own player, so
    // the holder is fetched first.
    tap(help->player->getPartPlayer("dlg_help_dlg_help_1"), "button_all_help_refresh_1");
    // The question is a child of the help dialog, so it is searched for there and not under the
    // title.
    TitleRefreshDialog* confirm = waitActive<TitleRefreshDialog>(help);
    ASSERT_NE(confirm, nullptr) << "the refresh asks first";
    EXPECT_TRUE(fs::exists(resources + "r.zq2")) << "nothing is removed before the answer";
    tap(confirm->player->getPartPlayer("dlg_help_dlg_help_2"),
        confirmed ? "button_common_ok_1" : "button_common_cancel_1");
    // Gives the question time to close and the clearing time to run. The same wait serves the
    // cancelled run, where it shows that nothing is removed late.
    for (int i = 0; i < 20; ++i)
        frames.step();
    EXPECT_EQ(childOf<TitleRefreshDialog>(help), nullptr);
    // One line covers both runs: the file is gone after confirming and still there after
    // cancelling.
    EXPECT_EQ(fs::exists(resources + "r.zq2"), !confirmed);
    // A cleared key reads as an empty string, while cancelling leaves the "99" stored above.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("UpdateAskDialog"), confirmed ? "" : "99");
    EXPECT_TRUE(fs::exists(save)) << "the save is never touched";
    if (!confirmed) {
        EXPECT_EQ(childOf<TitleHelpDialog>(title), help) << "cancelling leaves the help dialog open";
        EXPECT_TRUE(help->isActive());
        EXPECT_EQ(childOf<TitleRefreshResultDialog>(help), nullptr);
        return;
    }
    TitleRefreshResultDialog* result = waitActive<TitleRefreshResultDialog>(help);
    ASSERT_NE(result, nullptr) << "the end of the refresh is reported";
    tap(result->player->getPartPlayer("dlg_help_dlg_help_3"), "button_common_ok_1");
    bool transit = false;
    // The transit scene is looked for after each frame and the loop stops at the first sight of
    // it, so it need not still be there when the 30 frames are over.
    for (int i = 0; i < 30 && !transit; ++i) {
        frames.step();
        transit = childOf<ClearTextureCacheScene>(director->getRunningScene()) != nullptr;
    }
    EXPECT_TRUE(transit) << "the help dialog closes with 0 and the title is rebuilt through the transit scene";
}

// A project without the dialogs' layouts (an older content set): nothing is made, so the title
// never gets a dialog it cannot close.
TEST_F(TitleDialogsTest, DialogsWithoutTheirLayoutAreNotMade)
{
    // Both keys get a valid project with one unrelated pack. Loading succeeds, so the absent
    // layout is what makes the create calls below answer null.
    for (const char* key : { "ui_menu_main", "ui_menu_frienddata" }) {
        const std::string path = animtest::writeProject(home.dir().path(), key,
            R"({"packs": [{"name": "other", "parts": [{"name": "root"}], "animations": [{"name": "x", "frames": 1}]}]})");
        ASSERT_EQ(anim::ResourceManager::getInstance()->addData(path), key);
    }
    GameManager::getInstance();
    EXPECT_EQ(TitleHelpDialog::create(), nullptr);
    EXPECT_EQ(TitleRefreshDialog::create(), nullptr);
    EXPECT_EQ(TitleRefreshResultDialog::create(), nullptr);
    EXPECT_EQ(ProfileConnectDialog::create(), nullptr);
    EXPECT_EQ(ProfileConnectAttentionDialog::create(), nullptr);

    director->runWithScene(TitleScene::createScene());
    TitleWnd* title = nullptr;
    for (int i = 0; i < 120 && !(title && title->isActive()); ++i) {
        frames.step();
        title = findTitleWindow(director->getRunningScene());
    }
    ASSERT_NE(title, nullptr);
    // With no help dialog to be made, this call must leave the title as it is, still active after
    // the next frame.
    title->openHelp();
    frames.step();
    EXPECT_TRUE(title->isActive()) << "the title stays usable";
}

// The shipped projects hold every layout and button the dialogs use.
TEST_F(TitleDialogsTest, TheShippedProjectsHoldTheDialogs)
{
    GameManager::getInstance();
    struct Case {
        BaseDialog* dialog;
        const char* holder;
        std::vector<const char*> buttons;
    };
    // The dialogs are made while the table is filled. A null result is simply stored and is
    // reported in the loop, under the name of its holder.
    const Case cases[] = {
        { TitleHelpDialog::create(), "dlg_help_dlg_help_1",
            { "button_all_help_refresh_1", "button_all_help_2", "button_all_help_twitter_1" } },
        { TitleRefreshDialog::create(), "dlg_help_dlg_help_2", { "button_common_ok_1", "button_common_cancel_1" } },
        { TitleRefreshResultDialog::create(), "dlg_help_dlg_help_3", { "button_common_ok_1" } },
        { ProfileConnectDialog::create(), "dlg_connect",
            { "button_connect_google", "button_connect_apple", "button_unconnect_google", "button_unconnect_apple" } },
        { ProfileConnectAttentionDialog::create(), "dlg_connect_attention",
            { "button_common_ok_1", "button_common_cancel_1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        // A missing dialog or holder ends the test, since the next step would use it. The buttons
        // are only expected, so one run names every button that a holder lacks.
        ASSERT_NE(c.dialog, nullptr);
        anim::Player* holder = c.dialog->player->getPartPlayer(c.holder);
        ASSERT_NE(holder, nullptr);
        for (const char* button : c.buttons)
            EXPECT_NE(holder->getPart(button), nullptr) << button;
    }
}

// Bool() supplies false and true, and the lambda turns them into the readable endings Cancelled
// and Confirmed in the test names.
INSTANTIATE_TEST_SUITE_P(Answers, TitleHelpTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Confirmed" : "Cancelled"; });

} // namespace

// The account-link dialog: the buttons show the link state; an Apple sign-in without a stored key
// changes only the device's state, with one sends the link request and reads its result; a
// cancelled sign-in and a declined give-up leave everything as it was; a disconnect asks first.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/PlayerData.h"
#include "game/app/LinuxPlatformBackend.h"
#include "game/app/LocalizedManager.h"
#include "game/app/ProfileConnectDialog.h"
#include "game/ui/CommonDialog.h"
#include "tests/anim/AnimTestSupport.h"
#include "tests/game/app/AppSceneFixture.h"
#include "tests/game/app/PlayerFinger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

std::string connectProject()
{
    // Each button where the dialog draws it, so that a finger tells them apart.
    std::string buttons;
    for (const char* name :
        { "button_connect_google", "button_connect_apple", "button_unconnect_google", "button_unconnect_apple" })
        buttons += std::string(R"(, {"name": ")") + name + R"(", "type": 3, "instance": "btn/face"})";
    return R"({"packs": [
      {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
       "animations": [{"name": "face", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
         "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
      {"name": "holder_connect", "parts": [{"name": "root"})"
        + buttons + R"(], "animations": [{"name": "dlg_connect", "frames": 1, "initial": {
         "button_connect_google": {"x": -100, "y": 110}, "button_connect_apple": {"x": 100, "y": 110},
         "button_unconnect_google": {"x": -100, "y": 45}, "button_unconnect_apple": {"x": 100, "y": 45}}}]},
      {"name": "holder_attention", "parts": [{"name": "root"},
         {"name": "button_common_ok_1", "type": 3, "instance": "btn/face"},
         {"name": "button_common_cancel_1", "type": 3, "instance": "btn/face"}],
       "animations": [{"name": "dlg_connect_attention", "frames": 1}]},
      {"name": "anm_dlg_connect", "parts": [{"name": "root"},
         {"name": "button_common_close2_1", "type": 3, "instance": "btn/face"},
         {"name": "dlg_connect", "type": 3, "instance": "holder_connect/dlg_connect"},
         {"name": "dlg_connect_attention", "type": 3, "instance": "holder_attention/dlg_connect_attention"}],
       "animations": [
         {"name": "dlg_connet", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]},
         {"name": "dlg_connet_attention", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]}]})";
}

// The Linux stand-ins with Sign in with Apple answering the token it is given.
class AppleBackend : public LinuxPlatformBackend {
public:
    using LinuxPlatformBackend::LinuxPlatformBackend;
    bool isSignInWithAppleAvailable() override { return true; }
    std::string signInWithApple() override { return token; }
    std::string token;
};

class ProfileConnectTest : public apptest::AppSceneTest {
protected:
    void SetUp() override
    {
        AppSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::string project = animtest::writeProject(home.dir().path(), "ui_menu_frienddata", connectProject());
        ASSERT_EQ(anim::ResourceManager::getInstance()->addData(project), "ui_menu_frienddata");
        const std::string root = home.dir().str();
        backend = std::make_shared<AppleBackend>(
            LinuxPlatformBackend::Folders { root + "Library/", root + "cache/", root + "tmp/", root + "pictures/" });
        CommonPlatform::setBackend(backend);
        GameManager::getInstance();
        installAnswers(false);
        extraAnswer = [this](const std::string& path, rapidjson::Document& answer) {
            if (path == "/login/linkProvider" || path == "/login/unlinkProvider") {
                answer.RemoveMember("systemResultCode");
                answer.AddMember("systemResultCode", 0, answer.GetAllocator());
                answer.RemoveMember("linkResult");
                answer.AddMember("linkResult", linkResult, answer.GetAllocator());
                answer.RemoveMember("token");
                answer.AddMember("token", "T3", answer.GetAllocator());
            }
        };
        director->runWithScene(TitleScene::createScene());
        for (int i = 0; i < 120 && !(title && title->isActive()); ++i) {
            frames.step();
            title = apptest::findTitleWindow(director->getRunningScene());
        }
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(title->isActive());
    }

    void TearDown() override
    {
        CommonPlatform::setBackend(nullptr);
        AppSceneTest::TearDown();
    }

    ProfileConnectDialog* openDialog()
    {
        ProfileConnectDialog* dialog = ProfileConnectDialog::create();
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return nullptr;
        title->openDialogOnTop(dialog, nullptr);
        settle(dialog);
        return dialog;
    }
    // Steps until the dialog takes taps again (or the frame budget ends).
    void settle(BaseWnd* dialog, int budget = 300)
    {
        for (int i = 0; i < budget && !(dialog->isActive() && i > 3); ++i)
            frames.step();
    }
    static anim::CustomSprite* part(ProfileConnectDialog* dialog, const char* name)
    {
        anim::Player* links = dialog->player->getPartPlayer("dlg_connect");
        return links ? links->getPart(name) : nullptr;
    }
    // A finger on the button where it is drawn.
    static void tap(ProfileConnectDialog* dialog, const char* name)
    {
        anim::CustomSprite* button = part(dialog, name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->getTapCallback()) << name;
        const auto point = walk::buttonPoint(button);
        ASSERT_TRUE(point && walk::isOnScreen(*point)) << name << " is not on the screen";
        walk::Finger().tap(*point);
    }
    bool sentPath(const std::string& path) const
    {
        const std::vector<std::string> all = paths();
        return std::find(all.begin(), all.end(), path) != all.end();
    }
    // The last message dialog made below the node, depth first (over the title or over a dialog).
    static CommonDialog* newestMessage(engine::Node* node)
    {
        CommonDialog* found = nullptr;
        for (engine::Node* child : node->getChildren()) {
            if (auto* message = dynamic_cast<CommonDialog*>(child))
                found = message;
            if (CommonDialog* deeper = newestMessage(child))
                found = deeper;
        }
        return found;
    }
    // Closes the message dialogs that show over the title, noting their texts.
    void closeMessages()
    {
        for (int round = 0; round < 5; ++round) {
            CommonDialog* message = nullptr;
            for (int i = 0; i < 120 && !(message && message->isActive()); ++i) {
                frames.step();
                message = newestMessage(title);
            }
            if (message == nullptr || !message->isActive())
                return;
            messages.push_back(message->message);
            message->close(RESULT_OK);
        }
    }

    std::shared_ptr<AppleBackend> backend;
    TitleWnd* title = nullptr;
    int linkResult = 1;
    std::vector<std::string> messages;
};

TEST_F(ProfileConnectTest, ButtonsShowTheLinkState)
{
    // columns: apple marker present, connect google enabled, connect apple enabled, unlink apple shown
    const std::tuple<bool, bool, bool, bool> cases[] = { { false, true, true, false }, { true, true, false, true } };
    for (const auto& [marker, google, apple, unlinkApple] : cases) {
        if (marker)
            PlayerData::createAppleLinkingFile();
        else
            PlayerData::removeAppleLinkingFile();
        ProfileConnectDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(part(dialog, "button_connect_google")->isButtonEnabled(), google) << marker;
        EXPECT_EQ(part(dialog, "button_connect_apple")->isButtonEnabled(), apple) << marker;
        EXPECT_EQ(part(dialog, "button_unconnect_apple")->isVisible(), unlinkApple) << marker;
        EXPECT_FALSE(part(dialog, "button_unconnect_google")->isVisible()) << marker;
        dialog->close(RESULT_OK);
        settle(title);
    }
}

TEST_F(ProfileConnectTest, WithoutAUserKeyOnlyTheDevicesStateChanges)
{
    backend->token = "identity";
    ProfileConnectDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->hasNoUserKey());
    tap(dialog, "button_connect_apple");
    settle(dialog);
    EXPECT_TRUE(dialog->isActive());
    EXPECT_EQ(GameManager::getInstance()->getPlayerData()->getLinkState(), PlayerData::kLinkApple);
    EXPECT_TRUE(PlayerData::existsAppleLinkingFile());
    EXPECT_FALSE(PlayerData::existsLinkingFile());
    EXPECT_EQ(GameManager::getInstance()->getAppleToken(), "identity");
    EXPECT_FALSE(sentPath("/login/linkProvider"));

    // The disconnect asks first, then clears the device's link without a request.
    tap(dialog, "button_unconnect_apple");
    closeMessages();
    settle(dialog);
    EXPECT_EQ(GameManager::getInstance()->getPlayerData()->getLinkState(), PlayerData::kLinkNone);
    EXPECT_FALSE(PlayerData::existsAppleLinkingFile());
    EXPECT_FALSE(sentPath("/login/unlinkProvider"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], LocalizedManager::getText("LS_MSG_CAUTION_DISCONNECT_DATA"));
    EXPECT_EQ(messages[1], LocalizedManager::getText("LS_MSG_DISCONNECT_DATA"));
    EXPECT_TRUE(dialog->isActive());
}

TEST_F(ProfileConnectTest, ACancelledSignInLeavesNoMarker)
{
    backend->token = "";
    ProfileConnectDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    tap(dialog, "button_connect_apple");
    settle(dialog);
    EXPECT_TRUE(dialog->isActive());
    EXPECT_FALSE(PlayerData::existsLinkingFile());
    EXPECT_FALSE(PlayerData::existsAppleLinkingFile());
    EXPECT_EQ(GameManager::getInstance()->getPlayerData()->getLinkState(), PlayerData::kLinkNone);
    // No Google sign-in exists here: the player is told so at once, and nothing is sent or kept.
    sent.clear();
    tap(dialog, "button_connect_google");
    closeMessages();
    EXPECT_EQ(messages, std::vector<std::string> { LocalizedManager::getText("LS_MSG_GOOGLE_SIGN_IN_UNAVAILABLE") });
    settle(dialog);
    EXPECT_TRUE(dialog->isActive());
    EXPECT_FALSE(PlayerData::existsLinkingFile());
    EXPECT_TRUE(paths().empty());
}

// With a stored key the link request goes out; result 1 keeps the link, result 2 (the provider
// belongs to another save) gives it up while the save choice is not available.
TEST_F(ProfileConnectTest, WithAUserKeyTheLinkRequestDecides)
{
    GameManager::getInstance()->storeUserKey("K1");
    backend->token = "identity";
    for (const int result : { 1, 2 }) {
        SCOPED_TRACE(result);
        linkResult = result;
        sent.clear();
        PlayerData::removeAppleLinkingFile();
        ProfileConnectDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_FALSE(dialog->hasNoUserKey());
        tap(dialog, "button_connect_apple");
        settle(dialog, 600);
        EXPECT_TRUE(dialog->isActive());
        EXPECT_TRUE(sentPath("/handshake/handshake"));
        EXPECT_TRUE(sentPath("/login/linkProvider"));
        EXPECT_FALSE(PlayerData::existsLinkingFile());
        EXPECT_EQ(PlayerData::existsAppleLinkingFile(), result == 1);
        EXPECT_EQ(GameManager::getInstance()->getPlayerData()->getLinkState(),
            result == 1 ? PlayerData::kLinkApple : PlayerData::kLinkNone);
        if (result == 1) {
            // Linked: the linked provider's connect button is off. Google, which cannot sign in
            // here, is refused with its message before the link is offered to be given up, so the
            // Apple link stays.
            EXPECT_FALSE(part(dialog, "button_connect_apple")->isButtonEnabled());
            messages.clear();
            tap(dialog, "button_connect_google");
            closeMessages();
            EXPECT_EQ(
                messages, std::vector<std::string> { LocalizedManager::getText("LS_MSG_GOOGLE_SIGN_IN_UNAVAILABLE") });
            settle(dialog);
            for (engine::Node* child : dialog->getChildren())
                EXPECT_EQ(dynamic_cast<ProfileConnectAttentionDialog*>(child), nullptr);
            EXPECT_TRUE(PlayerData::existsAppleLinkingFile());
            EXPECT_EQ(GameManager::getInstance()->getPlayerData()->getLinkState(), PlayerData::kLinkApple);
        }
        dialog->close(RESULT_OK);
        settle(title);
    }
}

} // namespace

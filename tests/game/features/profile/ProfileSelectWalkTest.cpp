// The choice of the save to keep after a link to a provider that holds another save: both
// summaries shown, the confirmation, the forced link; the chosen key becomes the device's only
// when the answer carries one, a save the answer does not describe gets no button.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/LoginState.h"
#include "game/api/PlayerData.h"
#include "game/app/GameManager.h"
#include "game/app/ProfileSelectDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/server/ServerRequest.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/UiRoles.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <ostream>

#include <rapidjson/document.h>

namespace {

// Plays the choice between two saves, from this link answer to the stored key. Here oldPlayerInfo
// is the provider's save and playerInfo the device's; the dialog is built from both, a tapped
// button leads to the confirmation, and its OK sends the forced link, which a hook answers as the
// ChoiceCase row says. The message shown and the key GameManager then loads are the result. The
// last test reads summaries straight from JSON and needs no running game.
const char* const kLinkAnswer = R"({"linkResult":2,
    "oldPlayerInfo":{"userKey":"PROVIDER_KEY","userName":"Old","totalLoginDays":40,"stageId":999999,
        "stageFlagCount":3,"stageGreatFlagCount":2,"stageRainbowFlagCount":1,"ruby":5,"coin":700},
    "playerInfo":{"userKey":"DEVICE_KEY","userName":"New","totalLoginDays":2,"stageId":1,"stageFlagCount":1,
        "stageGreatFlagCount":0,"stageRainbowFlagCount":0,"ruby":0,"coin":10}})";

// One row: the save chosen, the key the forced link answers with, and the stored key, message and
// closing expected.
struct ChoiceCase {
    const char* name;
    bool provider;          // which save's button is tapped
    // Null and "" are separate cases: null leaves the member out, while "" sends it with no text.
    // Both must keep the old key.
    const char* answerKey;  // the forced link's "userKey"; null: none in the answer
    // The test stores DEVICE_KEY beforehand, so only the row that ends with PROVIDER_KEY shows a
    // replaced key.
    const char* storedAfter;
    // A text key, looked up through the game's own text source, so the check does not depend on
    // the wording.
    const char* messageKey;
    bool closedWithZero;
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProfileSelectWalk : public featureroad::FeatureWalkTest, public testing::WithParamInterface<ChoiceCase> {
protected:
    ProfileSelectWalk()
        : FeatureWalkTest("profile")
    {
    }

    static std::string linkText(const char* key) { return uirole::textSource().getText(key); }

    // Waits until a message is both there and active. When the wait runs out it returns what find
    // gives, possibly null, so the caller must check.
    CommonDialog* waitMessage()
    {
        runUntil([this] { return find<CommonDialog>() != nullptr && find<CommonDialog>()->isActive(); });
        return find<CommonDialog>();
    }
};

TEST_P(ProfileSelectWalk, TheChosenSavesKeyIsKeptOnlyFromAUsableAnswer)
{
    const ChoiceCase& c = GetParam();
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    GameManager* game = GameManager::getInstance();
    // A known key to start from; without it a kept key could not be told from a replaced one.
    game->storeUserKey("DEVICE_KEY");
    // The provider button tapped below is the Apple one, so the player is given that link state
    // before the dialog is made.
    game->getPlayerData()->setLinkState(PlayerData::kLinkApple);
    rapidjson::Document answer;
    answer.Parse(kLinkAnswer);
    HttpData data;
    data.setResponse(answer);
    // A list and not a single value, so that a dialog closing twice would show as two entries.
    std::vector<int> results;
    ProfileSelectDialog* dialog = ProfileSelectDialog::create(&data);
    ASSERT_NE(dialog, nullptr);
    map->openDialogOnTop(dialog, [&results](EResultCode r) { results.push_back(r); });
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }));
    frames.steps(20);
    shot(std::string("save_choice_") + c.name);

    // The answer must name the player who is logged in, so the id is read before the hook is built
    // and copied into it.
    const std::string playerId = ClientState::getInstance()->getLoginState()->playerId;
    // The row is captured by reference, which holds because the parameter outlives the test body;
    // requests to other paths pass through unchanged.
    HttpInfo::getInstance()->setAnswerHook([&c, playerId](const std::string& url, std::string&, ServerResponse& r) {
        if (url.find("/login/linkProviderForce") == std::string::npos)
            return;
        // The object is left open so that the key can be added: with PROVIDER_KEY the text ends in
        // ,"userKey":"PROVIDER_KEY"}, with null it closes right after the playerId.
        std::string text = R"({"commResult":0,"systemResultCode":0,"token":"T","playerId":")" + playerId + "\"";
        if (c.answerKey != nullptr)
            text += std::string(R"(,"userKey":")") + c.answerKey + "\"";
        r.data = text + "}";
        r.succeeded = true;
    });
    ASSERT_TRUE(tapPart(c.provider ? "button_connect_data_apple" : "button_connect_data_current_1"));
    ASSERT_TRUE(runUntil([this] { return find<ProfileSelectConfirmDialog>() != nullptr; })) << "the confirmation";
    ProfileSelectConfirmDialog* confirm = find<ProfileSelectConfirmDialog>();
    // The confirmation exists before it takes input, so its OK is tapped only once it is active.
    ASSERT_TRUE(runUntil([confirm] { return confirm->isActive(); }));
    frames.steps(10);
    shot(std::string("save_confirm_") + c.name);
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    CommonDialog* message = waitMessage();
    // Cleared before the next ASSERT, which on failure would return and leave the hook in the
    // singleton.
    HttpInfo::getInstance()->setAnswerHook(nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->message, linkText(c.messageKey));
    EXPECT_EQ(game->loadUserKeySafe(), c.storedAfter);
    // Closing the message must close the choice too, with RESULT_OK exactly once. The provider's
    // save fits neither branch and is judged by its message and key alone.
    if (c.closedWithZero) {
        message->close(RESULT_OK);
        ASSERT_TRUE(runUntil([&results] { return !results.empty(); }));
        EXPECT_EQ(results, std::vector<int> { RESULT_OK });
    } else if (std::string(c.messageKey) == "LS_MSG_DATA_LINK_UNUSUAL") {
        // After an unusable answer the player must be able to choose again, so the dialog is still
        // active and has reported no result.
        EXPECT_TRUE(dialog->isActive()) << "the choice stays usable";
        EXPECT_TRUE(results.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, ProfileSelectWalk,
    testing::Values(
        ChoiceCase { "TheDevicesOwnSave", false, "DEVICE_KEY", "DEVICE_KEY", "LS_MSG_COMPLETE_DATA_LINK", true },
        ChoiceCase { "TheProvidersSave", true, "PROVIDER_KEY", "PROVIDER_KEY", "LS_MSG_OVERWRITE_DATA_LINK", false },
        ChoiceCase { "AnAnswerWithoutAKey", true, nullptr, "DEVICE_KEY", "LS_MSG_DATA_LINK_UNUSUAL", false },
        ChoiceCase { "AnEmptyKey", true, "", "DEVICE_KEY", "LS_MSG_DATA_LINK_UNUSUAL", false }),
    [](const testing::TestParamInfo<ChoiceCase>& param) { return std::string(param.param.name); });

// Tells a save that is absent, which gives no value, from one that is present but incomplete,
// which still gives a summary.
TEST(ProfileSelectSummary, ASaveTheAnswerDoesNotDescribeHasNoSummary)
{
    rapidjson::Document answer;
    // There is no oldPlayerInfo at all, and ruby is a string where a number belongs; the bad field
    // must not cost the readable userName.
    answer.Parse(R"({"linkResult":2,"playerInfo":{"userName":"New","ruby":"five"}})");
    HttpData data;
    data.setResponse(answer);
    EXPECT_FALSE(ProfileSelectDialog::readProfileData(&data, "oldPlayerInfo").has_value());
    const auto device = ProfileSelectDialog::readProfileData(&data, "playerInfo");
    ASSERT_TRUE(device.has_value());
    EXPECT_EQ(device->userName, "New");
    EXPECT_EQ(device->ruby, 0) << "a mistyped number reads 0";
}

} // namespace

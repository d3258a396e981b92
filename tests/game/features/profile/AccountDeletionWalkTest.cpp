// The account deletion's steps opened by name (no screen opens them) and the own profile's
// deletion: the steps' results, the confirmation's check box, the server's yes (scripted: the
// embedded server keeps the only save and answers no deletion) that removes the key file and the
// link markers and leads to the title, its refusal that keeps them, and an unreadable key that
// sends nothing.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/app/GameManager.h"
#include "game/app/TitleScene.h"
#include "game/features/profile/ProfileDialogs.h"
#include "game/features/profile/account/DeleteAccountDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/game/features/profile/NamedDialogWalk.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// The one path that the scripted answer is filed under and the counter looks for, so both speak of
// the same request.
constexpr char kDelete[] = "/login/deleteAccount";

// Adds to the walk by name what the deletion tests share: the wait for a dialog's result, the path
// of the key file and the count of deletion requests. The results come from closedWith, which
// openByName() empties before it opens a dialog.
class AccountDeletionWalk : public NamedDialogWalk {
protected:
    // Works only for a dialog opened through openByName(), whose callback fills closedWith. The
    // wait stands first in the condition, so the result is read only once there is one; a wait
    // that runs out gives false, the same as a wrong code.
    bool closesWith(EResultCode expected)
    {
        return runUntil([this] { return closedWith.has_value(); }) && *closedWith == expected;
    }

    static std::string keyFile()
    {
        return engine::FileUtils::getInstance()->getWritablePath() + GameManager::kUserKeyFile;
    }

    // Counts the requests that went out, whether or not a script answered them, so a request left
    // to the embedded server is counted too.
    static int askedForDeletion(const featureroad::ScriptedAnswers& answers)
    {
        return static_cast<int>(std::count(answers.asked().begin(), answers.asked().end(), std::string(kDelete)));
    }

};

TEST_F(AccountDeletionWalk, TheWarningsGoOnOrCancelAndTheConfirmationWaitsForItsTick)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // Each row opens its dialog afresh and ends it with one tap. The third dialog has only its
    // cancel row here, because its delete button is locked until the box is ticked; the fourth has
    // a single button, which closes with RESULT_OK.
    const struct {
        const char* name;
        const char* button;
        EResultCode result;
    } taps[] = {
        { "DeleteAccountDialog1", "button_common_cancel_1", RESULT_CANCEL },
        { "DeleteAccountDialog1", "button_Account_deletion_delete_1", RESULT_OK },
        { "DeleteAccountDialog2", "button_common_cancel_1", RESULT_CANCEL },
        { "DeleteAccountDialog2", "button_Account_deletion_delete_1", RESULT_OK },
        { "DeleteAccountDialog3", "button_common_cancel_1", RESULT_CANCEL },
        { "DeleteAccountDialog4", "button_Account_deletion_title_1", RESULT_OK },
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(std::string(tap.name) + " " + tap.button);
        ASSERT_NE(openByName(tap.name), nullptr);
        // One picture per dialog: the cancel row takes it for the first three, and the fourth,
        // which has no cancel row, takes it under a name of its own.
        if (tap.result == RESULT_CANCEL || std::string(tap.name) == "DeleteAccountDialog4")
            shot(std::string(tap.name) == "DeleteAccountDialog4" ? "account_deleted" : tap.name);
        ASSERT_TRUE(tapPart(tap.button));
        EXPECT_TRUE(closesWith(tap.result));
    }

    auto* confirm = dynamic_cast<DeleteAccountDialog3*>(openByName("DeleteAccountDialog3"));
    ASSERT_NE(confirm, nullptr);
    anim::Player* step = confirm->player->getPartPlayer("dlg_Account_deletion_3");
    anim::CustomSprite* remove = step->getPart("button_Account_deletion_delete_1");
    EXPECT_FALSE(remove->isButtonEnabled()) << "locked until ticked";
    ASSERT_TRUE(tapPart("button_Account_deletion_delete_1"));
    // The tap reached the part, which is all tapPart() vouches for here; the missing result shows
    // that the locked button did nothing.
    EXPECT_FALSE(closedWith.has_value());
    // The box is two parts, one for each state: the empty one is tapped to tick it and the ticked
    // one to untick it.
    ASSERT_TRUE(tapPart("button_common_check_empty_1"));
    EXPECT_TRUE(remove->isButtonEnabled());
    ASSERT_TRUE(tapPart("button_common_check_1"));
    EXPECT_FALSE(remove->isButtonEnabled()) << "unticking locks it again";
    ASSERT_TRUE(tapPart("button_common_check_empty_1"));
    shot("delete_account_confirm_ticked");
    // The box is ticked at this point, so only the inactive dialog can hold the tap back. The same
    // tap after setActive(true) closes with RESULT_OK.
    confirm->setActive(false);
    ASSERT_TRUE(tapPart("button_Account_deletion_delete_1"));
    EXPECT_FALSE(closedWith.has_value()) << "an inactive confirmation deletes nothing";
    confirm->setActive(true);
    ASSERT_TRUE(tapPart("button_Account_deletion_delete_1"));
    EXPECT_TRUE(closesWith(RESULT_OK));
}

TEST_F(AccountDeletionWalk, TheServersYesForgetsTheAccountAndTheDoneNoticeLeadsToTheTitle)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    ASSERT_TRUE(std::filesystem::exists(keyFile()));
    // The marker is made, and the key file checked, beforehand; otherwise their absence after the
    // deletion would prove nothing.
    ASSERT_TRUE(PlayerData::createUnlinkingFile());
    auto* profile = dynamic_cast<ProfileDialog*>(openByName("ProfileDialog"));
    ASSERT_NE(profile, nullptr);
    // Set up before deleteAccount(), so that the request finds its answer waiting.
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    answers.script(kDelete, R"({"playerId":"gone","token":"t"})");

    profile->deleteAccount();
    // The client spaces its requests by a real second: the waits count in many frames.
    ASSERT_TRUE(waitActive<DeleteAccountDialog4>(5000));
    EXPECT_EQ(answers.answeredCount(kDelete), 1);
    EXPECT_FALSE(std::filesystem::exists(keyFile()));
    EXPECT_FALSE(PlayerData::existsUnlinkingFile());
    EXPECT_TRUE(ClientState::getInstance()->hasPlayerData()) << "the open screens still draw from it";
    shot("account_deleted_notice");
    ASSERT_TRUE(tapPart("button_Account_deletion_title_1"));
    ASSERT_TRUE(runUntil([this] { return find<TitleScene>() != nullptr; }, 900));
    EXPECT_TRUE(runUntil([] { return !ClientState::getInstance()->hasPlayerData(); }, 30))
        << "the old account's player data goes once the title stands";
}

TEST_F(AccountDeletionWalk, ARefusalOrAnUnreadableKeyDeletesNothing)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    auto* profile = dynamic_cast<ProfileDialog*>(openByName("ProfileDialog"));
    ASSERT_NE(profile, nullptr);
    // No answer is scripted here: the object only records what is asked, and the deletion goes on
    // to the embedded server.
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());

    // An unreadable key: nothing goes out, the player is told.
    const std::string key = keyFile();
    // Without overwrite_existing, a copy left by an interrupted run would make copy_file() throw.
    std::filesystem::copy_file(key, key + ".kept", std::filesystem::copy_options::overwrite_existing);
    // The stream is a temporary that closes at the end of this statement, so the garbled bytes are
    // in the file before deleteAccount() runs.
    std::ofstream(key, std::ios::binary | std::ios::trunc) << "garbled";
    profile->deleteAccount();
    ASSERT_TRUE(waitActive<CommonDialog>());
    frames.steps(30);
    EXPECT_EQ(askedForDeletion(answers), 0);
    shot("delete_account_unreadable_key");
    find<CommonDialog>()->close(RESULT_OK);
    ASSERT_TRUE(waitGone<CommonDialog>());
    // Puts the readable key back over the garbled one and leaves no copy behind; the second
    // attempt needs a key it can read.
    std::filesystem::rename(key + ".kept", key);

    // The server refuses (it has no deletion): the key file stays.
    profile->deleteAccount();
    // The record still covers the first attempt, which added nothing, so a count of one belongs to
    // this attempt alone.
    ASSERT_TRUE(runUntil([&answers] { return askedForDeletion(answers) == 1; }, 5000));
    // The count rises when the request goes out. These frames give the refusal time to arrive
    // before the test looks for a notice or a missing key.
    frames.steps(60);
    EXPECT_EQ(find<DeleteAccountDialog4>(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(key));
}

} // namespace

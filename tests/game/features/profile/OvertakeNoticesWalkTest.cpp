// The passed-friend notices over the map, opened by name (the game has no opener): the passed
// score and its clearing, choosing which passed friends to tell (the coin sum and the share
// button follow the checks), telling them on a scripted answer of 0 and on the server's refusal.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/features/profile/pictures/OvertakeNotices.h"
#include "game/features/profile/pictures/OvertakeWorldRecordDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/game/features/profile/NamedDialogWalk.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/NumberCells.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace {

using featureroad::numberCellOn;

// False stands for a null holder and a missing part as well as for a disabled button, so an
// EXPECT_TRUE on the result also proves that the part is there.
bool buttonEnabled(anim::Player* holder, const char* name)
{
    auto* button = holder != nullptr ? holder->getPart(name) : nullptr;
    return button != nullptr && button->isButtonEnabled();
}

// The helpers fill the shared FriendInfo and NoticeInfo singletons, which the notices read when
// they are built, so a test calls them before openByName.
class OvertakeNoticesWalk : public NamedDialogWalk {
protected:
    void addFriend(const std::string& id, const std::string& name)
    {
        auto record = std::make_unique<FriendData>();
        record->setPlayerId(id);
        record->setUserName(name);
        record->setStageId(3);
        // Writing through operator[] replaces a record already kept under the same id, and the map
        // owns it from here on; the local pointer is null after the move.
        FriendInfo::getInstance()->friends()[id] = std::move(record);
    }

    // Friends A (10 coins), B (0) and C (25) were passed on the stage.
    void passThree()
    {
        NoticeInfo* noticeInfo = NoticeInfo::getInstance();
        // Entries left by an earlier test would shift the rows and change the coin sum, so the
        // list starts empty.
        noticeInfo->clearStageOvertakes();
        const std::pair<const char*, int> rows[] = { { "PA", 10 }, { "PB", 0 }, { "PC", 25 } };
        for (const auto& [id, coins] : rows) {
            addFriend(id, std::string("Friend ") + id);
            // The order of adding decides the row: PA lands in row 1, PB in row 2 and PC in row 3
            // of the notice.
            noticeInfo->addStageOvertakeBrag({ 3, id, coins });
        }
    }


    // Taps a row's check button, whichever face shows.
    void toggleRow(OvertakeStageDialog* notice, int row)
    {
        // The part name belongs to the layout for three friends, so this helper fits the notice
        // only after passThree().
        anim::Player* rows = notice->player->getPartPlayer("set_user_stage_friend_3");
        anim::Player* line = rows->getPartPlayer("set_user_friend_" + std::to_string(row));
        // The checked and the empty face are separate parts. The loop taps the first one that is
        // visible and returns at once, because the tap swaps the faces and going on could tap the
        // row back to where it was.
        for (const char* face : { "button_common_check_1", "button_common_check_empty_1" }) {
            anim::CustomSprite* part = line->getPart(face);
            if (part != nullptr && part->isVisible()) {
                const engine::Vec2 at = screenPointOf(part);
                tapAt(at.x, at.y);
                // The frames let the notice handle the touch before the caller reads the choice,
                // the sum or the button.
                frames.steps(20);
                return;
            }
        }
        // This marks the test as failed but does not stop it, so the expectations after the call
        // still run.
        ADD_FAILURE() << "row " << row << " shows no check button";
    }

};

TEST_F(OvertakeNoticesWalk, ThePassedScoreShowsBothRowsAndIsForgottenOnClosing)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // The own row takes its number from the game data, so the score has to be set before the
    // notice opens.
    ClientState::getInstance()->getGameData()->setScore(4200);
    addFriend("PS", "Scorer");
    // The friend's score is 3900 and the coins are 120; the checks below find the first in the
    // friend's row and need the badge to use its three-digit part for the second.
    NoticeInfo::getInstance()->setScoreOvertake({ 2, "PS", 3900, 120 });

    auto* notice = openByName<OvertakeScoreDialog>("OvertakeScoreDialog");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(shot("overtake_score").empty());
    // Both rows use the same inner part name for the number, so the cell has to be looked up
    // through its own row part.
    NumberSpriteCell* own = numberCellOn(
        notice->player->getPartPlayer("set_user_score_own")->getPartPlayer("num_set_right_num_ranking_scor_1"));
    NumberSpriteCell* other = numberCellOn(
        notice->player->getPartPlayer("set_user_score_friend")->getPartPlayer("num_set_right_num_ranking_scor_1"));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(own->getTargetValue(), 4200);
    EXPECT_EQ(other->getTargetValue(), 3900);
    anim::Player* badge = notice->player->getPartPlayer("badge_share_gift_badge_share_coin_2");
    ASSERT_NE(numberCellOn(badge->getPartPlayer("num_set_right_num_3digit_1")), nullptr) << "120 coins take 3 digits";

    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    // Closing drops the record from NoticeInfo, and the second opening below depends on that to
    // start without one.
    EXPECT_EQ(NoticeInfo::getInstance()->getScoreOvertake(), nullptr);

    // Without a record the notice still opens, the friend's score at 0.
    notice = openByName<OvertakeScoreDialog>("OvertakeScoreDialog");
    ASSERT_NE(notice, nullptr);
    // The second opening made a new dialog, so the cell is looked up again; the earlier pointer
    // belongs to the closed one.
    other = numberCellOn(
        notice->player->getPartPlayer("set_user_score_friend")->getPartPlayer("num_set_right_num_ranking_scor_1"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getTargetValue(), 0);
}

TEST_F(OvertakeNoticesWalk, TheChecksChooseWhomToTellAndTheSumFollows)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    passThree();
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    // The answer has to be in place before the share dialog is confirmed, since that is when the
    // request goes out.
    answers.script("/friend/stageOverTakeBrag", "{}");

    auto* notice = openByName<OvertakeStageDialog>("OvertakeStageDialog");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getAnimationName(), "overtake_stage_3");
    EXPECT_FALSE(shot("overtake_stage").empty());
    // All three friends start chosen: 10 + 0 + 25 = 35.
    EXPECT_EQ(notice->chosenCoinSum(), 35);
    EXPECT_TRUE(buttonEnabled(notice->player, "button_share_friends"));

    // Leaving only the friend worth nothing chosen leaves nothing to tell.
    toggleRow(notice, 1);
    // toggleRow counts rows from 1 while isChosen counts from 0, so rows 1 and 3 are indexes 0 and
    // 2. Only PB stays chosen, and its 0 coins make the sum 0.
    toggleRow(notice, 3);
    EXPECT_FALSE(notice->isChosen(0));
    EXPECT_TRUE(notice->isChosen(1));
    EXPECT_EQ(notice->chosenCoinSum(), 0);
    EXPECT_FALSE(buttonEnabled(notice->player, "button_share_friends"));
    toggleRow(notice, 3);
    // PC is back beside PB, so the sum is 0 + 25 = 25 and the share button works again.
    EXPECT_EQ(notice->chosenCoinSum(), 25);
    ASSERT_TRUE(buttonEnabled(notice->player, "button_share_friends"));

    ASSERT_TRUE(tapPart("button_share_friends"));
    ASSERT_TRUE(waitActive<ShareFriendDialog>());
    EXPECT_FALSE(shot("share_friend").empty());
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(waitActive<ShareFriendDoneDialog>());
    // The done dialog alone does not show how often the server was asked; the count proves that
    // one confirmation sent one request.
    EXPECT_EQ(answers.answeredCount("/friend/stageOverTakeBrag"), 1);
    EXPECT_FALSE(shot("share_friend_done").empty());
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(waitGone<ShareFriendDoneDialog>());

    // Told once: the share button stays off whatever is checked.
    EXPECT_TRUE(notice->isSent());
    // Checking PA again brings back a sum above zero, which enabled the button earlier, so only
    // the sent state can be keeping it off now.
    toggleRow(notice, 1);
    EXPECT_FALSE(buttonEnabled(notice->player, "button_share_friends"));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    // Closing the notice empties the list of passed friends in NoticeInfo.
    EXPECT_TRUE(NoticeInfo::getInstance()->getStageOvertakeBrags().empty());
}

TEST_F(OvertakeNoticesWalk, ARefusedTellingClosesTheShareDialogWithNobodyTold)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    passThree();
    auto* notice = openByName<OvertakeStageDialog>("OvertakeStageDialog");
    ASSERT_NE(notice, nullptr);
    // The refusal may take the notice down with the share dialog; it is read after that.
    notice->retain();
    // The guard pairs the retain above with one release on every way out, including an ASSERT that
    // returns early.
    std::unique_ptr<OvertakeStageDialog, void (*)(OvertakeStageDialog*)> held(
        notice, [](OvertakeStageDialog* dialog) { dialog->release(); });
    ASSERT_TRUE(tapPart("button_share_friends"));
    ASSERT_TRUE(waitActive<ShareFriendDialog>());
    // The embedded server has no handler for telling friends: it refuses, the API client says so
    // (the client spaces its requests by a real second, so the wait counts in many frames).
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(waitActive<CommonDialog>(5000));
    EXPECT_FALSE(shot("share_friend_refused").empty());
    ASSERT_TRUE(tapPart("button_common_close"));
    ASSERT_TRUE(waitGone<ShareFriendDialog>(5000));
    // A done dialog that came late would still show up within these frames, so its absence below
    // means more than a check made at once.
    frames.steps(30);
    EXPECT_EQ(find<ShareFriendDoneDialog>(), nullptr);
    EXPECT_FALSE(notice->isSent());
}

TEST_F(OvertakeNoticesWalk, OnePassedFriendIsShownInlineAndCanBeToldForNoCoins)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    NoticeInfo::getInstance()->clearStageOvertakes();
    addFriend("PZ", "Zero");
    NoticeInfo::getInstance()->addStageOvertakeBrag({ 3, "PZ", 0 });
    auto* notice = openByName<OvertakeStageDialog>("OvertakeStageDialog");
    ASSERT_NE(notice, nullptr);
    // The animation name ends in the number of passed friends, 1 here and 3 after passThree().
    EXPECT_EQ(notice->getAnimationName(), "overtake_stage_1");
    EXPECT_FALSE(shot("overtake_stage_one").empty());
    anim::Player* inline_ = notice->player->getPartPlayer("set_user_stage_friend_1");
    ASSERT_NE(inline_, nullptr);
    EXPECT_NE(inline_->getPart("systemfont_name")->getChildByName("userName"), nullptr);
    // A sum of 0 does not block sharing when only one friend was passed, unlike in the
    // three-friend notice, where the button went off at 0.
    EXPECT_TRUE(buttonEnabled(notice->player, "button_share_friends"));
}

// The record picture is drawn for each kind before the buttons work; a kept save shows the saved
// notice, a failed one the record's own message, and the notice is usable after either.
TEST_F(OvertakeNoticesWalk, TheRecordNoticeDrawsItsPictureAndSaysHowTheSaveWent)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    ClientState::getInstance()->getGameData()->setScore(987654);
    const std::string file = engine::FileUtils::getInstance()->getWritablePath() + OvertakeWorldRecordDialog::kFileName;
    for (const int monthly : { 0, 1 }) {
        SCOPED_TRACE(monthly);
        // A picture left by an earlier run must not pass for the one this opening draws.
        std::filesystem::remove(file);
        auto* notice = openByName<OvertakeWorldRecordDialog>(
            "OvertakeWorldRecordDialog", engine::ValueMap { { "monthly", engine::Value(monthly) } });
        ASSERT_NE(notice, nullptr);
        // Both are needed: the written flag makes the file ready to read, and the active state
        // makes the buttons ready to tap.
        ASSERT_TRUE(runUntil([notice] { return notice->isPictureWritten() && notice->isActive(); }));
        EXPECT_EQ(notice->getAnimationName(), monthly ? "overtake_world_montyly" : "overtake_world");
        std::ifstream in(file, std::ios::binary);
        // A PNG file has its width at bytes 16 to 19, highest byte first, its bit depth at byte 24
        // and its colour type at byte 25, so 26 bytes are enough.
        std::vector<unsigned char> head(26, 0);
        in.read(reinterpret_cast<char*>(head.data()), 26);
        EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 750);
        EXPECT_EQ(head[24], 8);
        EXPECT_EQ(head[25], 2) << "RGB without alpha";
        // The copy keeps the picture with the walk's other output, because the file itself is
        // removed further down to make the save fail.
        std::filesystem::copy_file(file, walkDir() + (monthly ? "/MonthlyBest.png" : "/WorldRecord.png"),
            std::filesystem::copy_options::overwrite_existing);
        anim::Player* row = notice->player->getPartPlayer(monthly ? "worldrecord_monthly" : "worldrecord")
                                ->getPartPlayer(monthly ? "set_user_monthly" : "set_user_world");
        NumberSpriteCell* score = numberCellOn(row->getPartPlayer("num_set_right_num_world_score_1"));
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->getTargetValue(), 987654);
        EXPECT_FALSE(shot(monthly ? "monthly_best" : "world_record").empty());

        ASSERT_TRUE(tapPart("button_rendition_save_img_1"));
        ASSERT_TRUE(waitActive<ShareSavePictureDialog>());
        ASSERT_TRUE(tapPart("button_common_ok_1"));
        ASSERT_TRUE(runUntil([notice] { return notice->isActive(); }));

        // The album misses the file: the record's message, and the notice works again.
        std::filesystem::remove(file);
        ASSERT_TRUE(tapPart("button_rendition_save_img_1"));
        ASSERT_TRUE(waitActive<CommonDialog>());
        EXPECT_EQ(find<ShareSavePictureDialog>(), nullptr);
        find<CommonDialog>()->close(RESULT_OK);
        // The message stands over the notice until it has left.
        ASSERT_TRUE(runUntil([this, notice] { return find<CommonDialog>() == nullptr && notice->isActive(); }));
        ASSERT_TRUE(tapPart("button_common_close2_1"));
        ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    }
}

TEST(OvertakeCoins, SumsShowClampedToTheCounter)
{
    // Negative sums show as 0 and sums within range pass unchanged.
    EXPECT_EQ(profile::shownCoins(-5), 0);
    EXPECT_EQ(profile::shownCoins(35), 35);
    // The low 32 bits of 3 << 32 are all zero, so a plain cut to int would show 0; the clamp gives
    // 2147483647 instead.
    EXPECT_EQ(profile::shownCoins(int64_t { 3 } << 32), std::numeric_limits<int>::max());
}

} // namespace

// The rendition project's notices on the features' road: the high-score notice's row and coin
// badge (with and without the own record), the coin badge's two widths, and the picture-saved
// notice's one button.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/ui/UIEditBox.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/features/profile/pictures/OvertakeDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/game/features/profile/NamedDialogWalk.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/NumberCells.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using featureroad::numberCellOn;

class RenditionWalk : public NamedDialogWalk { };

TEST_F(RenditionWalk, TheHighScoreNoticeShowsTheOwnRowAndTheShareCoins)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    ClientState::getInstance()->getGameData()->setScore(123456);
    const FriendData* mine = FriendInfo::getInstance()->getMyPlayerData();
    ASSERT_NE(mine, nullptr) << "the player data holds the own entry";

    auto* notice = openByName<OvertakeHighScoreDialog>("OvertakeHighScoreDialog");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(shot("high_score").empty());
    anim::Player* row = notice->player->getPartPlayer("set_user_score_own");
    ASSERT_NE(row, nullptr);
    NumberSpriteCell* score = numberCellOn(row->getPartPlayer("num_set_right_num_ranking_scor_1"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getTargetValue(), 123456);
    auto* name = dynamic_cast<engine::ui::EditBox*>(row->getPart("systemfont_name")->getChildByName("userName"));
    ASSERT_NE(name, nullptr);
    // Nobody signs in to a game service here, and a new player has given no nickname yet: the row
    // shows the default nickname, its digits the player id's last two.
    const std::string id = mine->getPlayerId();
    ASSERT_GE(id.size(), 2u);
    EXPECT_EQ(std::string(name->getText()), "Rookie" + id.substr(id.size() - 2));
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    // Once the player has a nickname, the row shows it.
    FriendInfo::getInstance()->friends()[id]->setUserName("Tester");
    closedWith.reset();
    notice = openByName<OvertakeHighScoreDialog>("OvertakeHighScoreDialog");
    ASSERT_NE(notice, nullptr);
    row = notice->player->getPartPlayer("set_user_score_own");
    ASSERT_NE(row, nullptr);
    name = dynamic_cast<engine::ui::EditBox*>(row->getPart("systemfont_name")->getChildByName("userName"));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->getText(), "Tester");
    anim::Player* badge = notice->player->getPartPlayer("badge_share_gift_badge_share_coin_2");
    ASSERT_NE(badge, nullptr);
    NumberSpriteCell* coins = numberCellOn(badge->getPartPlayer("num_set_right_num_2digit_1"));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getTargetValue(), OvertakeHighScoreDialog::kShareCoins);
    EXPECT_FALSE(badge->getPart("num_set_right_num_3digit_1")->isVisible());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    EXPECT_EQ(*closedWith, RESULT_OK);

    // Without the own record the row stays as laid out; the badge is filled all the same.
    FriendInfo::getInstance()->friends().erase(mine->getPlayerId());
    notice = openByName<OvertakeHighScoreDialog>("OvertakeHighScoreDialog");
    ASSERT_NE(notice, nullptr);
    row = notice->player->getPartPlayer("set_user_score_own");
    EXPECT_EQ(numberCellOn(row->getPartPlayer("num_set_right_num_ranking_scor_1")), nullptr);
    EXPECT_NE(numberCellOn(notice->player->getPartPlayer("badge_share_gift_badge_share_coin_2")
                                    ->getPartPlayer("num_set_right_num_2digit_1")),
        nullptr);

    // From 100 on the three-digit counter shows instead.
    anim::Player* wide = notice->player->getPartPlayer("badge_share_gift_badge_share_coin_2");
    profile::showCoinBadgeNumber(wide, 150);
    frames.steps(2);
    EXPECT_FALSE(wide->getPart("num_set_right_num_2digit_1")->isVisible());
    ASSERT_NE(numberCellOn(wide->getPartPlayer("num_set_right_num_3digit_1")), nullptr);
    EXPECT_EQ(numberCellOn(wide->getPartPlayer("num_set_right_num_3digit_1"))->getTargetValue(), 150);
}

TEST_F(RenditionWalk, ThePictureSavedNoticeClosesWithItsOkButton)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    auto* saved = openByName<ShareSavePictureDialog>("ShareSavePictureDialog");
    ASSERT_NE(saved, nullptr);
    EXPECT_FALSE(shot("picture_saved").empty());
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    EXPECT_EQ(*closedWith, RESULT_OK);
}

} // namespace

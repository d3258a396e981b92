// The rendition project's notices on the features' road: the high-score notice's row and coin
// badge (with and without the own record), the coin badge's two widths, and the picture-saved
// notice's one button.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "engine/ui/UIEditBox.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/app/CommonPlatform.h"
#include "game/app/LinuxPlatformBackend.h"
#include "game/features/profile/pictures/OvertakeDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UiRoles.h"
#include "tests/game/features/profile/NamedDialogWalk.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/NumberCells.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using featureroad::numberCellOn;

// A platform whose game service has a signed-in player of that name.
class SignedInBackend : public LinuxPlatformBackend {
public:
    SignedInBackend(const Folders& folders, std::string name)
        : LinuxPlatformBackend(folders)
        , _name(std::move(name))
    {
    }
    bool isGameCenterAuthenticated() override { return true; }
    std::string gameCenterDisplayName() override { return _name; }

private:
    std::string _name;
};

class RenditionWalk : public NamedDialogWalk {
protected:
    void TearDown() override
    {
        CommonPlatform::setBackend(nullptr);
        NamedDialogWalk::TearDown();
    }
    // Signed in to the platform's game service under the name; nobody for an empty one.
    void signInAs(const std::string& name)
    {
        if (name.empty()) {
            CommonPlatform::setBackend(nullptr);
            return;
        }
        const std::string root = home.dir().str();
        CommonPlatform::setBackend(std::make_shared<SignedInBackend>(
            LinuxPlatformBackend::Folders { root + "home/", root + "cache/", root + "tmp/", root + "pictures/" }, name));
    }
};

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
    // Nobody signs in to a game service here: the name box stays empty and the line says so; the
    // nickname the player gave is not what this row shows.
    FriendInfo::getInstance()->friends()[mine->getPlayerId()]->setUserName("Tester");
    const std::string note = uirole::textSource().getText("LS_TEXT_GAME_SERVICE_SIGNED_OUT");
    ASSERT_NE(note, "LS_TEXT_GAME_SERVICE_SIGNED_OUT");
    const auto nameLine = [](OvertakeHighScoreDialog* shown) {
        return shown->player->getPartPlayer("set_user_score_own")->getPart("systemfont_name");
    };
    const auto nameOn = [&nameLine](OvertakeHighScoreDialog* shown) {
        auto* box = dynamic_cast<engine::ui::EditBox*>(nameLine(shown)->getChildByName("userName"));
        return box != nullptr ? std::string(box->getText()) : std::string("(no name box)");
    };
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    closedWith.reset();
    notice = openByName<OvertakeHighScoreDialog>("OvertakeHighScoreDialog");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(nameOn(notice), "");
    auto* said = dynamic_cast<engine::Label*>(nameLine(notice)->getChildByName("signedOutNote"));
    ASSERT_NE(said, nullptr) << "an empty name line says that nobody is signed in";
    EXPECT_EQ(said->getString(), note);
    EXPECT_FALSE(shot("high_score_signed_out").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    // Signed in, the line shows the service's name and no note.
    signInAs("Quro");
    closedWith.reset();
    notice = openByName<OvertakeHighScoreDialog>("OvertakeHighScoreDialog");
    signInAs("");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(nameOn(notice), "Quro");
    EXPECT_EQ(nameLine(notice)->getChildByName("signedOutNote"), nullptr);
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

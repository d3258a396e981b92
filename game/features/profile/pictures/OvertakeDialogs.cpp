/*
 * Fills the high-score notice, lists the closing buttons of the rendition dialogs and drives the
 * coin badge counter they share. OvertakeHighScoreDialog::create passes the services to
 * initWithServices, which lets the base build the layout before it fills the player's row and the
 * badge. A missing record, service or layout part doesn't fail the init: what depends on it is
 * skipped or shown as 0 or empty.
 */
#include "game/features/profile/pictures/OvertakeDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/FriendInfo.h"
#include "game/api/PlayerPictureOf.h"
#include "game/api/GameData.h"
#include "game/features/profile/ProfileServices.h"
#include "game/ui/CommonUtil.h"

namespace profile {

NumberSpriteCell* showCoinBadgeNumber(anim::Player* badge, int value)
{
    if (badge == nullptr)
        return nullptr;
    // The counter is chosen by value: 99 takes the two-digit part, 100 the three-digit one. A
    // value of 1000 or more also goes to the three-digit part.
    const bool wide = value >= 100;
    const char* shown = wide ? "num_set_right_num_3digit_1" : "num_set_right_num_2digit_1";
    const char* hidden = wide ? "num_set_right_num_2digit_1" : "num_set_right_num_3digit_1";
    // Looked up first, as a badge may hold just one of the two counters.
    if (badge->getPart(hidden) != nullptr)
        badge->setPartVisible(hidden, false);
    // Null when the badge lacks the counter for this value; callers that keep the result must
    // check it.
    anim::Player* digits = badge->getPart(shown) != nullptr ? badge->getPartPlayer(shown) : nullptr;
    return digits != nullptr ? CommonUtil::addNumberSprite(digits, value, 4) : nullptr;
}

} // namespace profile

void OvertakeBaseDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

void ShareSavePictureDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_share_share_save_1", "button_common_ok_1", RESULT_OK });
}

OvertakeHighScoreDialog* OvertakeHighScoreDialog::create(const profile::ProfileServices* services)
{
    return makeDialogWith<OvertakeHighScoreDialog>(
        [services](OvertakeHighScoreDialog* dialog) { return dialog->initWithServices(services); });
}

// Repeated from OvertakeBaseDialog because this class derives from BaseDialog directly.
void OvertakeHighScoreDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool OvertakeHighScoreDialog::initWithServices(const profile::ProfileServices* services)
{
    if (!BaseDialog::init())
        return false;
    // With no layout there is nothing to fill, yet the dialog counts as built.
    if (player == nullptr)
        return true;
    anim::Player* own = player->getPartPlayer("set_user_score_own");
    const FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* record = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    if (own != nullptr && record != nullptr) {
        CommonUtil::setPlayerIcon(own, playerPictureOf(*record), nullptr);
        // The platform's name of the local player, not the nickname; said to be missing when nobody
        // is signed in.
        const std::string name = services != nullptr ? services->getLocalPlayerName() : std::string();
        if (own->getPart("systemfont_name") != nullptr) {
            const engine::Node* line = own->getPart("ui_name_line_1");
            const float width = line != nullptr ? line->getContentSize().width * line->getScaleX() : 0.0f;
            CommonUtil::setNameTextWithWidth(
                own, "systemfont_name", name, static_cast<int>(width * 0.96f), engine::Vec2(0, 0.5f), 22);
            CommonUtil::showSignedOutNote(own, "systemfont_name", name, 28, width * 0.96f);
        }
        CommonUtil::setTitleName(own, record->getTitleId());
        if (anim::Player* score = own->getPartPlayer("num_set_right_num_ranking_scor_1")) {
            const GameData* game = GameData::getInstance();
            CommonUtil::addNumberSprite(score, game != nullptr ? game->getScore() : 0, 4);
        }
    }
    profile::showCoinBadgeNumber(player->getPartPlayer("badge_share_gift_badge_share_coin_2"), kShareCoins);
    return true;
}

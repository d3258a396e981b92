/*
 * Fills the player's card twice with the same function: once in the visible dialog and once in an
 * off-screen player that becomes the picture file. The name is read from the services once and
 * kept, while title, friend code, room and characters come from the client's data at each filling.
 * Results of posts come back as events, and the handlers make the dialog active again. The
 * listeners belong to _events, a member of the dialog.
 */
#include "game/features/profile/pictures/ProfileCardDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/ui/UIEditBox.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/GardeningInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerPictureOf.h"
#include "game/features/profile/ProfileRoom.h"
#include "game/features/profile/ProfileServices.h"
#include "game/features/profile/ProfileText.h"
#include "game/features/profile/pictures/PictureFile.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/SharePlatform.h"
#include "game/ui/UiRoles.h"

#include <memory>

namespace {

using profile::kTextColor;

// Gives null until player data is present; the callers then fall back to title 0, an empty friend
// code and an empty character list.
const PlayerData* me()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
}

int32_t roomId()
{
    const GardeningInfo* garden = GardeningInfo::getInstance();
    return garden != nullptr ? garden->getDeckSetBackgroundId() : 0;
}

using profile::text;

} // namespace

ProfileCardDialog* ProfileCardDialog::create(const profile::ProfileServices* services)
{
    return makeDialogWith<ProfileCardDialog>(
        [services](ProfileCardDialog* dialog) { return dialog->initWithServices(services); });
}

void ProfileCardDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

anim::Player* ProfileCardDialog::getCardPlayer()
{
    return player != nullptr && player->getPart("layout_profile_card") != nullptr
        ? player->getPartPlayer("layout_profile_card")
        : nullptr;
}

bool ProfileCardDialog::initWithServices(const profile::ProfileServices* services)
{
    if (!BaseDialog::init())
        return false;
    // Kept in a member because makeImage fills the second card from it and has no access to the
    // services. Without services the name is empty.
    _name = services != nullptr ? services->getLocalPlayerName() : std::string();
    const PlayerData* own = me();
    setCardInfo(getCardPlayer(), _name, own != nullptr ? own->getTitleId() : 0,
        own != nullptr ? own->getFriendCode() : std::string());
    // A share sheet reports success at once.
    makePictureButtons(text("LS_MSG_INVITE_TEXT"), [] { EventManager::dispatch_SNS_ResultEvent(true); });
    makeImage();
    _events.add_SNS_ResultEventListener([this](bool succeeded) { onShareResult(succeeded); });
    _events.addTwitterShareWithResultForAndroidEventListener([this](bool succeeded) { onShareResult(succeeded); });
    // A cancelled share makes the dialog active without a message, unlike a failed one, which goes
    // through onShareResult.
    _events.addListenerWithFlag(
        "event_ShareCancel", [this](engine::EventCustom*) { setActive(true); }, false);
    return true;
}

void ProfileCardDialog::onShareResult(bool succeeded)
{
    if (!succeeded)
        CommonDialog::showMessage(text("LS_MSG_SHARE_ERROR"), text("LS_TEXT_POSTING_ERROR"), 0, nullptr);
    // Done after success and failure alike, so that a failed post can be tried again.
    setActive(true);
}

void ProfileCardDialog::setCardInfo(
    anim::Player* card, const std::string& name, int titleId, const std::string& friendCode)
{
    if (card == nullptr)
        return;
    const engine::Node* base = card->getPart("ui_card_id-base_1");
    // The scaled width of the card's base limits the name line: a base 620 wide at scale 0.5 gives
    // 310, and 96% of that, 297.6, is cut to 297 for the box. Without the base part the width is 0
    // and the box keeps its own size.
    const float width = base != nullptr ? base->getContentSize().width * base->getScaleX() : 0.0f;
    const FriendInfo* friends = FriendInfo::getInstance();
    CommonUtil::PlayerPicture picture;
    if (const FriendData* mine = friends != nullptr ? friends->getMyPlayerData() : nullptr)
        picture = playerPictureOf(*mine);
    else
        picture.pictureId = 1;
    // With no record of the player's own, picture 1 is shown.
    if (card->getPart("set_usericon_usericon_1") != nullptr)
        CommonUtil::setPlayerPicture(card, picture, "set_usericon_usericon_1", nullptr, -1);
    if (card->getPart("systemfont_nickname") != nullptr) {
        // The old name box is removed first, so filling the same card again does not stack a
        // second one over it.
        card->removePartChildByName("systemfont_nickname", "userName");
        if (engine::ui::EditBox* box = CommonUtil::createEditBox(name, engine::Vec2(0, 0.5f), kTextColor, 17)) {
            // The edit box serves as a plain label here, so input is switched off.
            box->setEnabled(false);
            if (width > 0)
                box->setContentSize(
                    engine::Size(static_cast<float>(static_cast<int>(width * 0.96f)), box->getContentSize().height));
            card->addChildToPart("systemfont_nickname", box, 0, "userName");
        }
        // NOTE: the card's room picture stands over the name line's right part: the note, larger
        // than a name so that it reads, stands on the line, above the picture.
        CommonUtil::showSignedOutNote(card, "systemfont_nickname", name, 24, width * 0.96f, true);
    }
    CommonUtil::setMedal(card, titleId);
    const PlayerData* own = me();
    profile::setRoom(card, roomId());
    // The room and its characters get the same room id, 0 without garden data; without player data
    // the room gets an empty character list.
    profile::setRoomQuros(card, roomId(), own != nullptr ? own->getMyQuroIdList() : std::vector<int32_t> {});
    if (card->getPart("systemfont_id") != nullptr)
        card->setPartLabel("systemfont_id", friendCode, kTextColor, 0, 1, 22);
}

void ProfileCardDialog::makeImage()
{
    anim::Player* card = anim::Player::create();
    if (card == nullptr || !card->setData("ui_menu_frienddata"))
        return;
    card->play("layout_profile_card", "profile_card", 0, 0);
    // Half of 750 by 420 centres the card at (375, 210), as writePicture expects.
    card->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    card->pauseAtFrame(0);
    const PlayerData* own = me();
    setCardInfo(card, _name, own != nullptr ? own->getTitleId() : 0,
        own != nullptr ? own->getFriendCode() : std::string());
    writeImage(card, kWidth, kHeight);
}

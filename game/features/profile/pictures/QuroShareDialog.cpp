/*
 * Shows the player's room and draws it a second time, off screen, into a square picture.
 * setupRoomLayout fills both players from the current garden and player data, and the
 * PictureDialog base handles writing, the common buttons and the album save. The Instagram button
 * is added here because it has to pass through that save.
 */
#include "game/features/profile/pictures/QuroShareDialog.h"

#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/GardeningInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/profile/ProfileRoom.h"
#include "game/features/profile/pictures/PictureFile.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/SharePlatform.h"
#include "game/ui/UiRoles.h"

namespace {

std::string shareText()
{
    return uirole::textSource().getText("LS_MSG_SHARE_TEXT");
}

} // namespace

void QuroShareDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

anim::Player* QuroShareDialog::getContentPlayer() const
{
    // The room layout sits one level down in the visible dialog, inside this part, so the result,
    // not the dialog's own player, is what setupRoomLayout gets.
    return player != nullptr && player->getPart("anm_quro_share_img") != nullptr
        ? player->getPartPlayer("anm_quro_share_img")
        : nullptr;
}

void QuroShareDialog::setupRoomLayout(anim::Player* holder)
{
    anim::Player* layout = holder != nullptr && holder->getPart("layout_quro_share") != nullptr
        ? holder->getPartPlayer("layout_quro_share")
        : nullptr;
    if (layout == nullptr)
        return;
    const GardeningInfo* garden = GardeningInfo::getInstance();
    // Missing garden data gives room 0 and missing player data an empty character list, so the
    // layout is filled in these cases too.
    const int32_t roomId = garden != nullptr ? garden->getDeckSetBackgroundId() : 0;
    ClientState* state = ClientState::getInstance();
    const PlayerData* me = state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
    profile::setRoom(layout, roomId);
    profile::setRoomQuros(layout, roomId, me != nullptr ? me->getMyQuroIdList() : std::vector<int32_t> {});
    layout->update(0);
}

bool QuroShareDialog::init()
{
    if (!BaseDialog::init())
        return false;
    setupRoomLayout(getContentPlayer());
    makePictureButtons(shareText(), nullptr);
    if (player != nullptr) {
        // The path is captured by value for a tap long after init has returned; the text is
        // fetched anew when the post is made.
        const std::string path = profile::picturePath(kFileName);
        player->makeButton("button_share_instagram", [this, path](anim::CustomSprite*) {
            // Instagram takes the picture from the album: it opens only after a kept save.
            if (isActive())
                saveImage([path] { uirole::sharePlatform().postToInstagram(shareText(), path); });
        });
    }
    makeImage();
    // A confirmed share would be reported; this edition sends no report.
    _events.add_SNS_ResultEventListener([](bool) { });
    return true;
}

void QuroShareDialog::makeImage()
{
    anim::Player* room = anim::Player::create();
    if (room == nullptr || !room->setData("ui_quro_share"))
        return;
    // The off-screen player plays the very part that the preview embeds, so layout_quro_share is
    // looked up directly on it, without getContentPlayer.
    room->play("anm_quro_share_img", "anm_quro_share", 0, 0);
    room->setPosition(kSize / 2.0f, kSize / 2.0f);
    room->pauseAtFrame(0);
    setupRoomLayout(room);
    writeImage(room, kSize, kSize);
}

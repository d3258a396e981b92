/*
 * Shows the craft photo card and renders a second copy of it off screen into a picture file for
 * sharing. init fills the visible card, makes the buttons and starts makeImage, whose write ends
 * later in a callback. The buttons act only while the dialog is active, so they cannot use the
 * file while that write is pending. Saving to the album follows the same pattern: deactivate, wait
 * for the answer, reactivate, then report through onAlbumAnswer. Both callbacks check _alive
 * before they touch the dialog, because it may be gone by then.
 */
#include "game/features/craft/CraftPhotoDialog.h"

#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/scene/CCRenderTexture.h"
#include "game/api/CraftInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/features/craft/CraftArt.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/LoadingDialog.h"
#include "game/ui/UiRoles.h"

#include <memory>

namespace {

std::string text(const char* key)
{
    return uirole::textSource().getText(key);
}

} // namespace

CraftPhotoDialog* CraftPhotoDialog::create()
{
    return makeDialog<CraftPhotoDialog>();
}

std::string CraftPhotoDialog::imagePath()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Without FileUtils the path is just the bare file name.
    return (files != nullptr ? files->getWritablePath() : std::string()) + kImageName;
}

void CraftPhotoDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

// Fills the visible card and the rendered one alike, so the two match. Missing data does not stop
// it: without CraftInfo the level is 0 and the product name empty, and without the own player's
// data the name is empty and the picture is left alone.
void CraftPhotoDialog::fillCard(anim::Player* card)
{
    if (card == nullptr)
        return;
    const CraftInfo* craft = CraftInfo::getInstance();
    const GameData* game = GameData::getInstance();
    const int level = craft != nullptr ? craft->deliverablesLevel : 0;
    AnimFontData style;
    style.fontColor = engine::Color3B(255, 255, 255);
    style.fontSize = 30;
    style.makeLabelOnPart(card, "systemfont_craftname",
        craft != nullptr && game != nullptr ? craft->getDeliverablesName(game->getEventId(), level) : std::string());
    const FriendInfo* friends = FriendInfo::getInstance();
    const FriendData* me = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    // The same style object serves both labels; the product name above was already made at size
    // 30.
    style.fontSize = 23;
    style.makeLabelOnPart(card, "systemfont_name", me != nullptr ? me->getUserName() : std::string());
    craftart::useDeliverablesArt(card);
    CommonUtil::setCraftIcon(card, "ui_ev000_cr1", level);
    if (me != nullptr)
        CommonUtil::setPlayerPicture(
            card, { me->getPlayerId(), me->getPictureId(), me->getPictureIdFlg() }, "set_usericon", nullptr, -1);
}

bool CraftPhotoDialog::init()
{
    if (!NoTutorialBaseDialog::init())
        return false;
    if (player == nullptr)
        return true;
    fillCard(player->getPartPlayer("dlg_craft_photo"));
    makeButton(player, "button_share_twitter", [this](anim::CustomSprite*) {
        if (isActive())
            uirole::pictureSharing().postToTwitter(text("LS_MSG_SHARE_TEXT"), imagePath());
    });
    makeButton(player, "button_share_instagram", [this](anim::CustomSprite*) {
        // The post is passed as the callback, so it runs only after the picture has been saved to
        // the album. The Twitter button hands over the file directly.
        if (isActive())
            saveImage([] { uirole::pictureSharing().postToInstagram(text("LS_MSG_SHARE_TEXT"), imagePath()); });
    });
    makeButton(player, "button_share_share_other", [this](anim::CustomSprite*) {
        if (!isActive())
            return;
        uirole::pictureSharing().shareImage(imagePath());
        // Blocks further presses for one second after the share call; no result of the share is
        // awaited here.
        setActive(false);
        CommonUtil::delayCall(
            this, [this] { setActive(true); }, 1.0f);
    });
    makeButton(player, "button_rendition_save_img_1", [this](anim::CustomSprite*) {
        if (isActive())
            saveImage(nullptr);
    });
    // Leaves the dialog inactive when the render succeeds, until the write callback turns it on
    // again.
    makeImage();
    eventManager.add_SNS_ResultEventListener([](bool succeeded) {
        if (succeeded)
            if (HttpInfo* http = HttpInfo::getInstance())
                http->reqShareNameCard();
    });
    return true;
}

void CraftPhotoDialog::makeImage()
{
    anim::Player* card = anim::Player::create();
    if (card == nullptr || !card->setData("ui_menu_craft_wnd")) {
        engine::log("CraftPhotoDialog: no card to render");
        return;
    }
    card->play("dlg_craft_photo/dlg_craft_photo", 0, 0);
    fillCard(card);
    // Places the card's origin at (375, 375), the middle of the 750 by 750 target.
    card->setPosition(engine::Vec2(kImageSize / 2.0f, kImageSize / 2.0f));
    card->pauseAtFrame(0);
    engine::RenderTexture* target = engine::RenderTexture::create(kImageSize, kImageSize);
    if (target == nullptr)
        return;
    target->addChild(card);
    // create returns an autoreleased object, but the write outlasts this call. The extra reference
    // keeps the texture, and the card added to it, until the callback gives it up.
    target->retain();
    target->beginWithClear(0, 0, 0, 1);
    card->update(0);
    card->visit();
    target->end();
    // visit only queues draw commands; rendering now executes them, so the texture has its content
    // before the save is requested.
    if (engine::Director* director = engine::Director::getInstance())
        director->getRenderer()->render();
    setActive(false);
    writingImage = true;
    LoadingDialog::show();
    std::weak_ptr<BaseWnd*> alive = _alive;
    // saveToFile puts the bare name under the writable path, which is the place imagePath() names.
    // The false leaves out the alpha channel.
    target->saveToFile(kImageName, false, [this, alive](engine::RenderTexture* written, const std::string&) {
        // The write ends while a frame is drawn: the texture goes after it.
        written->autorelease();
        // The reference above is given up before this check, so the texture is freed even when the
        // dialog has closed meanwhile. From here on, members may be used only if the dialog still
        // exists.
        const auto open = alive.lock();
        if (!open || *open == nullptr)
            return;
        writingImage = false;
        setActive(true);
        LoadingDialog::hide();
    });
}

void CraftPhotoDialog::saveImage(const std::function<void()>& afterSaved)
{
    setActive(false);
    LoadingDialog::show();
    std::weak_ptr<BaseWnd*> alive = _alive;
    uirole::pictureSharing().saveImageToAlbum(imagePath(), [this, alive, afterSaved](int status) {
        const auto open = alive.lock();
        if (open && *open != nullptr)
            onAlbumAnswer(status, afterSaved);
    });
}

// Status 0 shows the saved notice and goes on to afterSaved. Status 2 shows the permission text, 3
// the text about settings, and other values the general error text; none of these runs afterSaved.
void CraftPhotoDialog::onAlbumAnswer(int status, const std::function<void()>& afterSaved)
{
    setActive(true);
    LoadingDialog::hide();
    if (status == 0) {
        if (BaseDialog* saved = createFeatureDialog("ShareSavePictureDialog")) {
            // The follow-up waits for the notice to close, whatever its result, so a share does
            // not start on top of it. If the notice cannot be made, the follow-up runs at once.
            openDialogOnTop(saved, [afterSaved](EResultCode) {
                if (afterSaved)
                    afterSaved();
            });
        } else if (afterSaved) {
            afterSaved();
        }
        return;
    }
    if (status == 2) {
        if (CommonDialog* refused
            = CommonDialog::createWithText(text("LS_MSG_SAVE_IMAGE_PERMISSION"), text("LS_TEXT_SAVE_IMAGE"), 0))
            openDialogOnTop(refused, nullptr);
        return;
    }
    const bool settings = status == 3;
    CommonDialog* notice = CommonDialog::createWithText(
        text(settings ? "LS_MSG_SAVE_IMAGE_PERMISSION_SETTING" : "LS_MSG_PROFILE_SAVE_IMAGE_ERROR"),
        text(settings ? "LS_TEXT_SAVE_IMAGE" : "LS_TEXT_PROFILE_SAVE_IMAGE_ERROR"), 2);
    if (notice != nullptr)
        openDialogOnTop(notice, [](EResultCode result) {
            if (result == RESULT_OK)
                uirole::pictureSharing().openAppSettings();
        });
}

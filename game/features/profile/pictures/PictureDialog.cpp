/*
 * Runs the shared course of a picture dialog: a subclass fills a player and hands it to
 * writeImage, whose completion makes the dialog active, and the buttons then work on the file
 * through its path.
 */
#include "game/features/profile/pictures/PictureDialog.h"

#include "game/features/profile/pictures/PictureFile.h"
#include "anim/Player.h"
#include "game/ui/AlbumSave.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/SharePlatform.h"
#include "game/ui/LoadingDialog.h"

void PictureDialog::opened()
{
    NoTutorialBaseDialog::opened();
    // The buttons wait for the picture.
    setActive(_written);
}

void PictureDialog::writeImage(anim::Player* content, int width, int height)
{
    setActive(false);
    // The flag says that the attempt is over, not that it succeeded. writePicture can call back
    // before it returns, when no render target could be made, so the flag, the overlay and the
    // extra reference are all set up first.
    _written = false;
    LoadingDialog::show();
    retain();
    profile::writePicture(content, width, height, pictureFileName(), [this] {
        _written = true;
        setActive(true);
        LoadingDialog::hide();
        release();
    });
}

void PictureDialog::saveImage(const std::function<void()>& onSaved)
{
    setActive(false);
    // Pairs with the release in the completion callback, which still uses the dialog; the release
    // therefore comes last there.
    retain();
    saveToAlbumWithNotice(this, profile::picturePath(pictureFileName()), onSaved, [this] {
        setActive(true);
        release();
    });
}

void PictureDialog::makePictureButtons(
    const std::string& postText, const std::function<void()>& beforeShare, const char* shareButton)
{
    if (player == nullptr)
        return;
    const std::string path = profile::picturePath(pictureFileName());
    player->makeButton("button_share_twitter", [this, path, postText](anim::CustomSprite*) {
        if (isActive())
            uirole::sharePlatform().postToTwitter(postText, path);
    });
    player->makeButton(shareButton, [this, path, beforeShare](anim::CustomSprite*) {
        if (!isActive())
            return;
        if (beforeShare)
            beforeShare();
        uirole::sharePlatform().shareImage(path);
        CommonUtil::delayCall(this, [this] { setActive(true); }, 1.0f);
    });
    player->makeButton("button_rendition_save_img_1", [this](anim::CustomSprite*) {
        if (isActive())
            saveImage(nullptr);
    });
}

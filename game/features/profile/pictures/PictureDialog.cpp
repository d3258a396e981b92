#include "game/features/profile/pictures/PictureDialog.h"

#include "game/features/profile/pictures/PictureFile.h"
#include "game/ui/AlbumSave.h"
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
    retain();
    saveToAlbumWithNotice(this, profile::picturePath(pictureFileName()), onSaved, [this] {
        setActive(true);
        release();
    });
}

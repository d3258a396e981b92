// CraftPhotoDialog: the player's craft photo card (the team's product and its level picture,
// the own name and picture). Opening renders the card into "QuroShare.png" in the writable
// folder, which the share buttons hand on and the save button copies into the album. While the
// file is written or the album answers, the dialog waits inactive behind the loading overlay.
#pragma once

#include "game/ui/BaseDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace anim {
class Player;
}

class CraftPhotoDialog : public NoTutorialBaseDialog {
public:
    static constexpr const char* kImageName = "QuroShare.png";
    static constexpr int kImageSize = 750;

    static CraftPhotoDialog* create();
    // The writable folder's card picture.
    static std::string imagePath();

    std::string getProjectFile() const override { return "ui/ui_menu_craft_wnd.abp"; }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    std::string getAnimePackName() const override { return "anm_dlg_craft_photo"; }
    std::string getAnimationName() const override { return "dlg_craft_photo"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    [[nodiscard]] bool init() override;

    // Renders the card and writes the picture; the dialog waits until the write has ended.
    void makeImage();
    // Copies the picture into the album; then, only after a save and its notice, the callback.
    void saveImage(const std::function<void()>& afterSaved);
    void onAlbumAnswer(int status, const std::function<void()>& afterSaved);
    bool isWritingImage() const { return writingImage; }

protected:
    CraftPhotoDialog() = default;

private:
    static void fillCard(anim::Player* card);
    bool writingImage = false;
};

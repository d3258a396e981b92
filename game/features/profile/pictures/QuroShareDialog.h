// QuroShareDialog: the player's room with the deck's characters, drawn on opening into
// "QuroShare.png" for a post, Instagram (through the album), the share sheet or the album.
// Main thread only.
#pragma once

#include "game/features/profile/pictures/PictureDialog.h"
#include "game/ui/EventManager.h"

#include <functional>
#include <string>

class QuroShareDialog : public PictureDialog {
public:
    static constexpr int kSize = 750;
    static constexpr const char* kFileName = "QuroShare.png";

    static QuroShareDialog* create() { return makeDialog<QuroShareDialog>(); }

    std::string getProjectFile() const override { return "ui/ui_quro_share.abp"; }
    std::string getDataKey() const override { return "ui_quro_share"; }
    std::string getAnimePackName() const override { return "anm_quro_share"; }
    std::string getAnimationName() const override { return "anm_quro_share"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    [[nodiscard]] bool init() override;
    anim::Player* getContentPlayer() const;

    // Fills the room layout of a player holding "layout_quro_share" (the preview or the picture).
    static void setupRoomLayout(anim::Player* player);
    void makeImage();

protected:
    QuroShareDialog() = default;
    ~QuroShareDialog() override = default;
    std::string pictureFileName() const override { return kFileName; }

private:
    EventManager _events;
};

// The dialogs of the rendition project: the base of the overtake notices, the picture-saved
// notice every picture dialog opens after an album save, and the high-score notice the stage
// result opens. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

class NumberSpriteCell;

namespace anim {
class Player;
}

namespace profile {
class ProfileServices;

// The share-gift coin badge: two digits below 100, three from 100 on; the counter shown.
NumberSpriteCell* showCoinBadgeNumber(anim::Player* badge, int value);
} // namespace profile

class OvertakeBaseDialog : public NoTutorialBaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_rendition.abp"; }
    std::string getDataKey() const override { return "ui_rendition"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    OvertakeBaseDialog() = default;
    ~OvertakeBaseDialog() override = default;
};

class ShareSavePictureDialog : public OvertakeBaseDialog {
public:
    static ShareSavePictureDialog* create() { return makeDialog<ShareSavePictureDialog>(); }

    std::string getAnimePackName() const override { return "anm_dlg_share"; }
    std::string getAnimationName() const override { return "share_save"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

protected:
    ShareSavePictureDialog() = default;
    ~ShareSavePictureDialog() override = default;
};

class OvertakeHighScoreDialog : public BaseDialog {
public:
    // The services give the local player's platform name; null shows no name.
    static OvertakeHighScoreDialog* create(const profile::ProfileServices* services = nullptr);

    [[nodiscard]] bool initWithServices(const profile::ProfileServices* services);
    std::string getProjectFile() const override { return "ui/ui_rendition.abp"; }
    std::string getDataKey() const override { return "ui_rendition"; }
    std::string getAnimePackName() const override { return "anm_overtake_high-score"; }
    std::string getAnimationName() const override { return "overtake_high-score"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    static constexpr int kShareCoins = 50;

protected:
    OvertakeHighScoreDialog() = default;
    ~OvertakeHighScoreDialog() override = default;
};

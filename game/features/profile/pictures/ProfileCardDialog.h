// ProfileCardDialog: the player's calling card (picture, name, medal, friend code, room with the
// deck), drawn on opening into "ProfileCard.png" for a post, the share sheet or the album.
// Main thread only.
#pragma once

#include "game/features/profile/pictures/PictureDialog.h"
#include "game/ui/EventManager.h"

#include <functional>
#include <string>

namespace profile {
class ProfileServices;
}

class ProfileCardDialog : public PictureDialog {
public:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 420;
    static constexpr const char* kFileName = "ProfileCard.png";

    static ProfileCardDialog* create(const profile::ProfileServices* services = nullptr);

    std::string getProjectFile() const override { return "ui/ui_menu_frienddata.abp"; }
    std::string getDataKey() const override { return "ui_menu_frienddata"; }
    std::string getAnimePackName() const override { return "anm_profile_card"; }
    std::string getAnimationName() const override { return "anm_profile_card"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    [[nodiscard]] bool initWithServices(const profile::ProfileServices* services);
    virtual anim::Player* getCardPlayer();

    // Fills a card (the shown one or the one drawn off screen).
    void setCardInfo(anim::Player* card, const std::string& name, int titleId, const std::string& friendCode);
    void makeImage();

protected:
    ProfileCardDialog() = default;
    ~ProfileCardDialog() override = default;
    std::string pictureFileName() const override { return kFileName; }

private:
    void onShareResult(bool succeeded);

    std::string _name;
    EventManager _events;
};

// The choice of the save to keep when the signed-in provider already holds another save: the
// provider's save and the device's side by side, a confirmation, then the forced link with the
// chosen save's key (another save than the device's: the device takes its key, the title follows).
// Main thread only.
#pragma once

#include "game/app/ProfileConnectDialog.h"
#include "game/features/profile/ProfileDialogs.h"

#include <optional>
#include <string>

namespace rapidjson {
template <typename Encoding, typename Allocator> class GenericValue;
}

class ProfileSelectDialog : public ProfileConnectBaseDialog {
public:
    static ProfileSelectDialog* create(HttpData* answer);

    std::string getAnimePackName() const override { return "anm_dlg_connect_data"; }
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    [[nodiscard]] bool initWithHttpData(HttpData* answer);
    // The summary of one save of the answer; none when the answer holds no such object.
    static std::optional<ProfileData> readProfileData(HttpData* answer, const char* member);
    static void dispProfileData(anim::Player* panel, const ProfileData& data);
    void doConfirm(const std::string& userKey, const ProfileData& data, bool isOld);
    void onCompleteLinkProviderForce(HttpData* answer);

protected:
    ProfileSelectDialog() = default;
    ~ProfileSelectDialog() override = default;

private:
    void showUnusual();
};

class ProfileSelectConfirmDialog : public ProfileConnectBaseDialog {
public:
    static ProfileSelectConfirmDialog* create(const ProfileData& data, bool isOld);

    std::string getAnimePackName() const override { return "anm_dlg_connect_data"; }
    std::string getAnimationName() const override;
    [[nodiscard]] bool initWithProfile(const ProfileData& data, bool isOld);

protected:
    ProfileSelectConfirmDialog() = default;
    ~ProfileSelectConfirmDialog() override = default;
};

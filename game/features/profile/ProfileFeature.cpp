#include "game/features/profile/ProfileFeature.h"

#include "game/features/profile/ProfileIconDialog.h"
#include "game/features/profile/ProfileServices.h"
#include "game/features/profile/ProfileSetUserNameDialog.h"
#include "game/features/profile/pictures/OvertakeDialogs.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiFrameRoles.h"

#include <memory>

namespace {

// The tutorial's name-entry step opens the nickname entry.
class ProfileTutorialDialogs final : public uirole::NeutralTutorials {
public:
    BaseDialog* createNameEntryDialog() override { return ProfileSetUserNameDialog::create(); }
    BaseDialog* createIconInitialDialog() override { return ProfileIconInitialDialog::create(); }
};

} // namespace

void registerProfileFeature(feature::FeatureHost& host, std::unique_ptr<profile::ProfileServices> services)
{
    profile::ProfileServices* platform = services != nullptr ? &host.keep(std::move(services)) : nullptr;
    host.registerDialog("OvertakeHighScoreDialog",
        [platform](const engine::ValueMap&) -> BaseDialog* { return OvertakeHighScoreDialog::create(platform); });
    host.registerDialog("ShareSavePictureDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return ShareSavePictureDialog::create(); });
    host.registerDialog("ProfileIconNormalDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return ProfileIconNormalDialog::create(); });
    host.registerDialog("ProfileSetUserNameDialog",
        [](const engine::ValueMap&) -> BaseDialog* { return ProfileSetUserNameDialog::create(); });
    host.answer<uirole::Tutorials>(
        &host.keep(std::make_unique<ProfileTutorialDialogs>()), { "createNameEntryDialog", "createIconInitialDialog" });
}

// The profile feature's one entry: its dialogs by name and the role calls it answers.
#pragma once

#include "game/features/profile/ProfileServices.h"

#include <memory>

namespace feature {
class FeatureHost;
}

// Dialogs: "OvertakeHighScoreDialog", "ShareSavePictureDialog", "ProfileSetUserNameDialog".
// Tutorial calls: the name-entry dialog. The host keeps the services.
void registerProfileFeature(feature::FeatureHost& host, std::unique_ptr<profile::ProfileServices> services);

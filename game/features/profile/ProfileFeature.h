// The profile feature's one entry: its dialogs by name and the role calls it answers.
#pragma once

#include "game/features/profile/ProfileServices.h"

#include <memory>

namespace feature {
class FeatureHost;
}

// Dialogs: "OvertakeHighScoreDialog", "ShareSavePictureDialog", "ProfileSetUserNameDialog", "ProfileIconNormalDialog",
// "ProfileDialog", "ProfileFriendDialog" and "ProfileOtherDialog" ("playerId", "kind": 1 or 2 the stage's record
// holder, otherwise a player the friend state holds).
// Tutorial calls: the name-entry dialog and the first picture picker. The host keeps the services.
void registerProfileFeature(feature::FeatureHost& host, std::unique_ptr<profile::ProfileServices> services);

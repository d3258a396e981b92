// The dojo feature's one entry: its hall as the map scene's dojo window ("DojoWnd"), its
// dialogs by name and the role calls it answers. The host keeps the services.
#pragma once

#include "game/features/dojo/DojoServices.h"

#include <memory>

namespace feature {
class FeatureHost;
}

// Dialogs: "DojoRankupDialog" ("from", "to"), "DojoRankRewardDialog", "DojoGetRewardDialog",
// "DojoRecordlistDialog". Map return: "isDojoRankChanged".
void registerDojoFeature(feature::FeatureHost& host, std::unique_ptr<dojo::DojoServices> services);

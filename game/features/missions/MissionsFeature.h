// The missions feature: the mission lists, registered with the app's feature host.
#pragma once

#include "game/features/missions/MissionsServices.h"

#include <memory>

namespace feature {
class FeatureHost;
}

void registerMissionsFeature(feature::FeatureHost& host, std::unique_ptr<missions::MissionsServices> services);

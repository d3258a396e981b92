// The missions feature: the mission lists, registered with the app's feature host.
#pragma once

namespace feature {
class FeatureHost;
}

void registerMissionsFeature(feature::FeatureHost& host);

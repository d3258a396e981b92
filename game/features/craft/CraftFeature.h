// The craft feature: the craft event's map window for the map scene, its dialogs, and the craft
// half of the event reward rows, registered with the feature host.
#pragma once

namespace feature {
class FeatureHost;
}

void registerCraftFeature(feature::FeatureHost& host);

// The event modes beside the maps (dinner challenge boards and the like), registered with the
// feature host.
#pragma once

namespace feature {
class FeatureHost;
}

void registerEventModesFeature(feature::FeatureHost& host);

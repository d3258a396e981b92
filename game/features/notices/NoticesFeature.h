// The notices feature's one registration: the notice board's ticker calls and the map's daily
// notice request, over the notice holder.
#pragma once

namespace feature {
class FeatureHost;
}

void registerNoticesFeature(feature::FeatureHost& host);

// The notices feature's one registration: the notice board's ticker calls, the map's daily
// notice request, the banner records and the banner pages, over the notice holder.
#pragma once

namespace feature {
class FeatureHost;
}

void registerNoticesFeature(feature::FeatureHost& host);

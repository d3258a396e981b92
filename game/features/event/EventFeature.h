// The event feature: the event state's answers to the map's and the reward helpers' questions,
// the rainbow-flag dialog, the rolling draw's result dialog and the fest dialogs, registered with
// the feature host.
#pragma once

namespace feature {
class FeatureHost;
}

void registerEventFeature(feature::FeatureHost& host);

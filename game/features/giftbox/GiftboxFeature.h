// The gift box feature: the gift box list and its rows, the login bonus sheets and the daily
// mission dialogs, registered with the app's feature host.
#pragma once

namespace feature {
class FeatureHost;
}

void registerGiftboxFeature(feature::FeatureHost& host);

// The shops' one registration with the app's feature host: their dialogs by class name and the
// role calls they answer. Main thread only.
#pragma once

namespace feature {
class FeatureHost;
}

void registerShopFeature(feature::FeatureHost& host);

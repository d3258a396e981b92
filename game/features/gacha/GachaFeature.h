// The gacha feature's one entry: registers its scene, dialogs and role answers with the host.
#pragma once

namespace feature {
class FeatureHost;
} // namespace feature

namespace gacha {
class GachaServices;
} // namespace gacha

void registerGachaFeature(feature::FeatureHost& host, gacha::GachaServices& services);

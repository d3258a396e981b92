// The role calls the shops answer: the running sales, their banners and the packs on sale.
#pragma once

namespace feature {
class FeatureHost;
}

void registerShopRoles(feature::FeatureHost& host);

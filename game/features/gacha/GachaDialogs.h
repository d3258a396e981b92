// The gacha's dialogs in the directory of feature dialogs, with the keys of their arguments.
#pragma once

namespace feature {
class FeatureHost;
} // namespace feature

namespace gacha {

void registerGachaDialogs(feature::FeatureHost& host);

} // namespace gacha

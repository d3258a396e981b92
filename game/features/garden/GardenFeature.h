// The garden feature's one entry: "GardenMainDialog" by name, with "quroId" and either "lineNo"
// and "stepNo" (a bed to confirm at once) or "direction" (1 back from the next character, 2 on
// from the previous one: the paging animation).
#pragma once

namespace feature {
class FeatureHost;
}

void registerGardenFeature(feature::FeatureHost& host);

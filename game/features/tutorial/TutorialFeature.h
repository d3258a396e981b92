// The tutorial feature's one registration: the tutorials role's calls over TutorialManager.
#pragma once

namespace feature {
class FeatureHost;
}

void registerTutorialFeature(feature::FeatureHost& host);

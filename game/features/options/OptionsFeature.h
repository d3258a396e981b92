// The options feature's one registration: the option menu by name, over the app's services.
#pragma once

#include <memory>

namespace feature {
class FeatureHost;
}

namespace options {
class OptionServices;
}

void registerOptionsFeature(feature::FeatureHost& host, std::unique_ptr<options::OptionServices> services);

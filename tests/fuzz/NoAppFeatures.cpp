// The fuzzing tree's stand-in for the app's feature composition: an empty registry installed as
// the host, so the app's code runs as it does before any feature registers.
#include "game/app/AppFeatures.h"

#include "game/ui/FeatureDirectory.h"

AppFeatures::AppFeatures(GameManager&)
    : _registry(std::make_unique<feature::FeatureRegistry>())
{
    feature::setFeatureHost(_registry.get());
}

AppFeatures::~AppFeatures()
{
    if (&feature::featureHost() == _registry.get())
        feature::setFeatureHost(nullptr);
}

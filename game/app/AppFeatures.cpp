#include "game/app/AppFeatures.h"

#include "game/features/event/EventFeature.h"
#include "game/ui/FeatureDirectory.h"

// Each feature adds its registration here, with the small interface of what it needs from the
// app (implemented in game/app), e.g. registerGachaFeature(host, manager.gachaServices()).
void registerFeatures(feature::FeatureHost& host, GameManager& manager)
{
    (void)manager;
    registerEventFeature(host);
}

AppFeatures::AppFeatures(GameManager& manager)
    : _registry(std::make_unique<feature::FeatureRegistry>())
{
    registerFeatures(*_registry, manager);
    feature::setFeatureHost(_registry.get());
}

AppFeatures::~AppFeatures()
{
    if (&feature::featureHost() == _registry.get())
        feature::setFeatureHost(nullptr);
}

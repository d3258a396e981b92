// The app's composition of the features: one registry, installed as the process's feature host
// while the app's manager lives, filled by the one list of feature registration functions.
// Main thread only.
#pragma once

#include <memory>

class GameManager;

namespace feature {
class FeatureHost;
class FeatureRegistry;
} // namespace feature

// The one list: calls each feature's registration function with what it needs from the app.
void registerFeatures(feature::FeatureHost& host, GameManager& manager);

class AppFeatures {
public:
    // Registers every feature, then installs the registry as the process's host.
    explicit AppFeatures(GameManager& manager);
    // Puts the empty host back before the features' objects go.
    ~AppFeatures();
    AppFeatures(const AppFeatures&) = delete;
    AppFeatures& operator=(const AppFeatures&) = delete;

    feature::FeatureRegistry& getRegistry() { return *_registry; }

private:
    std::unique_ptr<feature::FeatureRegistry> _registry;
};

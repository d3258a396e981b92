// The character collection's registration with the feature host: its dialogs by name.
#pragma once

#include <memory>

namespace feature {
class FeatureHost;
} // namespace feature

namespace collection {
class CollectionServices;
} // namespace collection

// Registers the dialogs other features open by name; the host keeps the services.
void registerCollectionFeature(feature::FeatureHost& host, std::unique_ptr<collection::CollectionServices> services);

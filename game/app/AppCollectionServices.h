// The app's side of the character collection: the status-view mode and the origin picture.
#pragma once

#include <memory>

class GameManager;

namespace collection {
class CollectionServices;
} // namespace collection

std::unique_ptr<collection::CollectionServices> makeCollectionServices(GameManager& manager);

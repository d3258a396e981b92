// The board-game event: its map window, its dialogs and its answers to the maps' board-game
// calls, registered with the feature host.
#pragma once

namespace feature {
class FeatureHost;
}

void registerBoardGameFeature(feature::FeatureHost& host);

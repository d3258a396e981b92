// Help and news pages that scroll vertically in the area of a layout part: the scroll view hung
// on the part that holds it, pictures stacked from sprite-sheet pieces, and a page's own sheet.
// Main thread only.
#pragma once

#include <functional>
#include <string>

namespace anim {
class Player;
}
namespace engine {
class Node;
class SpriteFrame;
namespace extension {
class ScrollView;
class ScrollViewDelegate;
} // namespace extension
} // namespace engine

namespace scrollpage {

// A vertical scroll view without bounce over the container, as large as the area part (narrowed
// to the container when that is narrower and narrowToContent), hanging down from the holder part
// and showing the top of the container. Null when the player lacks either part.
engine::extension::ScrollView* hang(anim::Player* page, const char* areaPart, const char* holderPart,
    engine::Node* container, engine::extension::ScrollViewDelegate* delegate, bool narrowToContent = true);

// Pieces 1, 2, ... up to maxPieces, stopping at the first the lookup does not find, stacked with
// piece 1 on top; the container takes their size. The number of pieces placed.
int stackPieces(engine::Node* container, const std::function<engine::SpriteFrame*(int piece)>& frameOf, int maxPieces);

// The frame, or null; never a stand-in.
engine::SpriteFrame* findFrame(const std::string& name);

// A page's sheet: sheet + ".plist" into the frame cache (when the file is there), and out of both
// caches again with its texture sheet + ".png". Whether the sheet was there.
bool loadSheet(const std::string& sheet);
void unloadSheet(const std::string& sheet);

} // namespace scrollpage

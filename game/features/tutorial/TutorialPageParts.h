// The parts of a help page that its scrolling content hangs on: the scroll area and the anchor
// of the content in it.
#pragma once

namespace tutorialpage {

inline constexpr const char* kArea = "scroll_area";
inline constexpr const char* kAnchor = "anc_list_item";

} // namespace tutorialpage

// Internal: the size of one font atlas page, which the atlas allocates and FreeType renders glyphs
// into at the atlas's pen position.
#pragma once

namespace engine::fontatlaspage {

inline constexpr int kPageWidth = 512;
inline constexpr int kPageHeight = 512;

} // namespace engine::fontatlaspage

// The colours the gacha's dialogs draw their texts in.
#pragma once

#include "engine/math/CCTypes.h"

namespace gacha {

// The brown of the dialogs' body text.
inline constexpr engine::Color3B kTextColor(124, 97, 74);

} // namespace gacha

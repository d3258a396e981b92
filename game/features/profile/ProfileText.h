// The profile screens' body text: its colour, and the texts by key from the text source of the
// UI roles.
#pragma once

#include "engine/math/CCTypes.h"
#include "game/ui/UiRoles.h"

#include <string>

namespace profile {

inline constexpr engine::Color3B kTextColor(124, 97, 74);

inline std::string text(const char* key)
{
    return uirole::textSource().getText(key);
}

} // namespace profile

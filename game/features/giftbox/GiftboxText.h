// The gift box's texts by key, from the text source of the UI roles.
#pragma once

#include "game/ui/UiRoles.h"

#include <string>

namespace giftbox {

inline std::string text(const std::string& key)
{
    return uirole::textSource().getText(key);
}

} // namespace giftbox

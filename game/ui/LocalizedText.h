// The localized text of a key, from the registered text source.
#pragma once

#include "game/ui/UiRoles.h"

#include <string>

namespace uitext {

inline std::string text(const char* key)
{
    return uirole::textSource().getText(key);
}

} // namespace uitext

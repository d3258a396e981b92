// The option screens' texts by key, from the text source of the UI roles.
#pragma once

#include "game/ui/UiRoles.h"

#include <string>

namespace options {

inline std::string text(const char* key)
{
    return uirole::textSource().getText(key);
}

} // namespace options

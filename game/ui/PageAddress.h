// Where a page setting leads: a web address, or a page the game ships among its resources.
#pragma once

#include <string>

namespace uipage {

// The address a page setting names: an address with a scheme as it is; otherwise a page the game
// ships among its resources (its language's folder first), as a file address; the setting itself,
// logged, when no such page is shipped.
std::string pageAddress(const std::string& setting);

} // namespace uipage

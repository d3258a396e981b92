// The app's side of the option menu: settings, sound, the system, the purchase history, the
// title and the language restart.
#pragma once

#include <memory>

class GameManager;

namespace options {
class OptionServices;
} // namespace options

std::unique_ptr<options::OptionServices> makeOptionServices(GameManager& manager);

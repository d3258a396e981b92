// The app's side of the profile feature: the platform's identity of the local player.
#pragma once

#include <memory>

namespace profile {
class ProfileServices;
} // namespace profile

std::unique_ptr<profile::ProfileServices> makeProfileServices();

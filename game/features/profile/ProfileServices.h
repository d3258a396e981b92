// What the profile feature needs from the app shell: the platform's identity of the local player.
#pragma once

#include <string>

namespace profile {

class ProfileServices {
public:
    virtual ~ProfileServices() = default;
    // The display name of the signed-in local player of the platform's game service; empty when
    // nobody is signed in.
    virtual std::string getLocalPlayerName() const = 0;
};

} // namespace profile

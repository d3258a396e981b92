// What the profile feature needs from the app shell: the platform's identity of the local player
// and the device's reset after the account was deleted.
#pragma once

#include <string>

namespace profile {

class ProfileServices {
public:
    virtual ~ProfileServices() = default;
    // The name the player's own rows show: the display name of the signed-in local player of the
    // platform's game service, empty when nobody is signed in (never the nickname).
    virtual std::string getLocalPlayerName() const = 0;
    // After the server deleted the account (its key file and link markers already gone): back to
    // the title, and the old account's client state and local data go once the title has
    // replaced the screen that asked, so that nothing still drawn reads freed state.
    virtual void resetAfterAccountDeletion() const = 0;
};

} // namespace profile

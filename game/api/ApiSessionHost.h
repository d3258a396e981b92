// ApiSessionHost: what the API client and its state ask of the app shell above them: the screen
// switches that end a session, the server clock and the device's user-key store. The app shell
// implements it and registers it with the client state; tests register a double. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ApiSessionHost {
public:
    virtual ~ApiSessionHost() = default;

    // Both clear the API client's queue and block, then let it send again.
    virtual void goToTitle() = 0;
    virtual void reloadPlayerDataWithLogin() = 0;

    // Milliseconds since the epoch on the server clock (the device clock until network time).
    virtual int64_t getServerTime() const = 0;
    // A network-time offset is known.
    virtual bool hasServerTime() const = 0;

    // The stored user key; nothing when it cannot be read.
    virtual std::optional<std::string> loadUserKey() = 0;
    // Returns whether the key was stored.
    virtual bool saveUserKey(const std::string& userKey) = 0;
    // Removes the user-key file "usr".
    virtual void deleteUserKey() = 0;

    // The server address answer's product ids: the store bridge sets up their prices, then
    // re-delivers pending transactions.
    virtual void setUpStoreProducts(const std::vector<std::string>& productIds) = 0;

    // 1 Japanese, 2 English, 3 traditional Chinese.
    virtual int32_t getLangId() const = 0;
    // The display name of the platform's signed-in game account; empty when none is signed in.
    virtual std::string getLocalPlayerName() const { return {}; }
    // The event-ended message of a skill use the server refused because its event is over.
    virtual void showEventEndedMessage() { }
    // The server-address answer left the update state at 1: an optional update, for the app to
    // offer.
    virtual void offerOptionalUpdate() { }
    // A movie reward granted by the last movie-bonus answer, for the app to show.
    virtual void setPendingMovieReward(int32_t /*commodityId*/, int32_t /*amount*/) { }
};

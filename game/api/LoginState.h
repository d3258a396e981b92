// LoginState: what the answers of the login road leave for the app shell, held by the client
// state (the app shell reads and resets it through there): the session's player id and token,
// the login result, the banner address, the login event status and rewards, the server's client
// update and invitation flags, the last account-link error, and the values the start-up requests
// send (master version, event and friend codes, the Apple provider token).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LoginEventReward {
    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t amount = 0;
};

struct LoginState {
    std::string playerId;
    // NOTE: a credential: never logged, never sent in an error report.
    std::string token;
    int32_t loginResultCode = 0;
    std::string bannerUrl;
    int32_t eventStatus = 0;
    std::vector<LoginEventReward> eventRewards;
    int32_t clientUpdate = 0;
    bool inviteEnabled = true;
    int32_t linkErrorCode = 0;
    // The master version kept from the last master-data answer.
    std::string masterVersion;
    std::string eventCode;
    std::string friendCode;
    std::string appleProviderToken;
    // Set while an account link is under way; the account-connect dialog consults it.
    bool accountLinking = false;
    // The server time of the last request sent.
    int64_t lastRequestTime = 0;
};

// The login bonus calendar: one record of login days per calendar month, the player's total of
// login days, and once a day every open login bonus advanced with the day's reward sent to the
// gift box.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class InsideServer;
class ServerPlayerLoginEntity;

class LoginBonusLogic {
public:
    struct Entry {
        std::int32_t loginBonusId = 0;
        std::int32_t type = 0;
        // The bonus day after this call.
        std::int32_t day = 0;
        std::int64_t beginDate = 0;
        std::int64_t endDate = 0;
        std::int32_t resourceId = 0;
    };
    struct Result {
        // 1 when a reward went to the gift box in this call.
        std::int32_t rewardSent = 0;
        // In ascending login bonus id order; bonuses of type 3 are left out.
        std::vector<Entry> entries;
    };

    explicit LoginBonusLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~LoginBonusLogic() = default;
    LoginBonusLogic(const LoginBonusLogic&) = delete;
    LoginBonusLogic& operator=(const LoginBonusLogic&) = delete;

    // Marks today's login (local calendar day of `now`, seconds) and advances the open bonuses.
    // Null without a player record.
    std::unique_ptr<Result> applyLoginBonus(const std::string& playerId, std::int64_t now);

    // Day 1 to 31 of the month's record; 0 for another day or no record.
    static std::int32_t getLoginDay(const ServerPlayerLoginEntity* record, std::int32_t day);
    // Sets the day (nothing for another day) and recounts the record's total.
    static void setLoginDay(ServerPlayerLoginEntity& record, std::int32_t day, std::int32_t value);
    static void markLoginDay(ServerPlayerLoginEntity& record, std::int32_t day) { setLoginDay(record, day, 1); }
    static void clearLoginDay(ServerPlayerLoginEntity& record, std::int32_t day) { setLoginDay(record, day, 0); }

protected:
    InsideServer* _server;
};

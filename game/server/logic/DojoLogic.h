// The dojo event: the stage drawn for a level, the level rise after enough cleared plays and the
// reward of a level reached.
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <string>

class InsideServer;
class ServerPlayerEventDojoInfoEntity;

class DojoLogic {
public:
    static constexpr std::int32_t kHighestLevel = 99;
    static constexpr std::int32_t kRewardGiftType = 35;

    explicit DojoLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~DojoLogic() = default;
    DojoLogic(const DojoLogic&) = delete;
    DojoLogic& operator=(const DojoLogic&) = delete;

    // One of the level's candidate stages, each id once and equally likely; 0 when the level has
    // none. Pieces of the stage list that are not whole numbers are skipped.
    std::int32_t lotDojoStage(std::int32_t level);
    // Raises the record one level when its steps reach the next level's count; true when it rose.
    bool advanceDojoLevel(ServerPlayerEventDojoInfoEntity* record);
    // Sends the level's reward (gift type 35) and lists it; empty when the level has none.
    rapidjson::Value giveDojoReward(std::int32_t level, rapidjson::Document& doc);
    // The player's record of the event (exact id match, first in list order), or null.
    ServerPlayerEventDojoInfoEntity* findDojoRecord(const std::string& eventId);

protected:
    InsideServer* _server;
};

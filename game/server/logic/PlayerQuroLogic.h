// The player's characters and decks: new character records, drawn characters, the characters in
// the player's own slots and the deck list of the answers.
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <memory>
#include <vector>

class InsideServer;
class ServerPlayerQuroEntity;

class PlayerQuroLogic {
public:
    explicit PlayerQuroLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~PlayerQuroLogic() = default;
    PlayerQuroLogic(const PlayerQuroLogic&) = delete;
    PlayerQuroLogic& operator=(const PlayerQuroLogic&) = delete;

    // A new record (not yet in the player's list), or null without a character master row.
    std::unique_ptr<ServerPlayerQuroEntity> createQuro(std::int32_t quroId);
    // The serial gacha's way of applying a drawn character: the raised owned record, a new record
    // the caller appends (`created`), or null when nothing changes.
    ServerPlayerQuroEntity* addDrawnQuro(std::int32_t quroId, ServerPlayerQuroEntity* owned,
        std::int32_t& addLimitLevel, std::int32_t& addScore, std::unique_ptr<ServerPlayerQuroEntity>& created);
    // The characters in the player's own slots, by slot.
    std::vector<ServerPlayerQuroEntity*> getMyQuroList();
    std::vector<std::int32_t> getOwnedQuroIds();
    // The otomo: the first character in slot 0, or null.
    ServerPlayerQuroEntity* getFirstSlotQuro();
    // "quroDeckList": decks 1 to 3.
    void writeQuroDeckList(rapidjson::Value& out, rapidjson::Document& doc);

protected:
    InsideServer* _server;
};

// Small helpers the server's logic modules and handlers share: the request time in milliseconds,
// the account's player id, first-match lookups in record lists, id ranges and counts that never wrap.
// Private to game/server.
#pragma once

#include "game/server/InsideServer.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

namespace serverlogic {

inline std::int64_t nowMs(const InsideServer& server)
{
    return server.getNow() * 1000;
}

// The account record's player id; empty when there is no account record.
inline const std::string& accountPlayerId(const ServerPlayerDatabase& database)
{
    static const std::string empty;
    return database.commonPlayerAuth ? database.commonPlayerAuth->playerId : empty;
}

inline const std::string& playerRecordId(const ServerPlayerDatabase& database)
{
    static const std::string empty;
    return database.player ? database.player->playerId : empty;
}

// A 64-bit sum stored in 32 bits: capped at both ends instead of wrapping.
inline std::int32_t clampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t saturatingAdd(std::int32_t base, std::int64_t amount)
{
    return clampToInt32(static_cast<std::int64_t>(base) + amount);
}

// The first record of the list that matches, or null.
template <class List, class Predicate> auto findFirst(List& list, Predicate predicate) -> decltype(list.front().get())
{
    for (auto& record : list)
        if (predicate(*record))
            return record.get();
    return nullptr;
}

template <class List, class Predicate> auto findLast(List& list, Predicate predicate) -> decltype(list.front().get())
{
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (predicate(**it))
            return it->get();
    return nullptr;
}

inline bool isInRange(std::int32_t id, std::int32_t low, std::int32_t high)
{
    return id >= low && id <= high;
}

template <class Ids, class Id> bool containsId(const Ids& ids, const Id& id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

} // namespace serverlogic

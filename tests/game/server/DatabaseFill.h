// Records and databases filled with distinct values in every field, for the server's tests and
// benchmarks. Apart from ServerFixtures.h because it instantiates every record's field walk.
#pragma once

#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecordSchemas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>

namespace serverfixtures {

// Gives every field of the record a value of its type that depends on the seed and the field's
// place, so that a swapped or dropped field shows. Wide types get values beyond the narrower ranges.
template <class Record> void fillRecord(Record& record, int seed)
{
    int place = 0;
    for (const auto& field : RecordSchema<Record>::fields) {
        ++place;
        std::visit(
            [&](auto member) {
                auto& value = record.*member;
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, std::string>)
                    value = std::string(field.key) + "-" + std::to_string(seed) + "-\"é\"";
                else if constexpr (std::is_same_v<Value, std::int16_t>)
                    value = static_cast<std::int16_t>(-(seed * 7 + place) % 32000);
                else if constexpr (std::is_same_v<Value, std::int32_t>)
                    value = -2000000000 + seed * 1000 + place;
                else if constexpr (std::is_same_v<Value, std::int64_t>)
                    value = -5000000000LL * (seed + 1) - place;
                else
                    value = 18000000000000000000ULL - static_cast<std::uint64_t>(seed) * 1000 - place;
            },
            field.member);
    }
}

// Fills every single record and gives every list `rows` records, with every cache set.
inline void fillDatabase(ServerPlayerDatabase& database, int rows)
{
    database.reset(true);
    int seed = 0;
    std::apply(
        [&](const auto&... table) {
            auto fill = [&](const auto& entry) {
                auto& held = database.*entry.member;
                using Record = typename std::decay_t<decltype(entry)>::RecordType;
                if constexpr (requires { held.get(); }) {
                    fillRecord(*held, ++seed);
                } else {
                    for (int i = 0; i < rows; ++i) {
                        auto record = std::make_unique<Record>();
                        fillRecord(*record, ++seed);
                        held.push_back(std::move(record));
                    }
                }
            };
            (fill(table), ...);
        },
        kServerPlayerTables);
    database.playerMapPouchPlayStartCache
        = std::make_unique<MapPouchPlayStartCache>(MapPouchPlayStartCache { 7000000000LL, 1700000000123LL, 42 });
    database.playerDinnerMapPouchPlayStartCache
        = std::make_unique<MapPouchPlayStartCache>(MapPouchPlayStartCache { 8000000000LL, 1700000000456LL, 43 });
    database.playerGiftBadgeInfo = std::make_unique<GiftBadgeInfo>(GiftBadgeInfo { 5, 1700000000789LL });
    database.playerOtomoQuroDelDoublePlaySeqCache = 11;
    database.playerOtomoQuroDelDoubleEventPlaySeqCache = 12;
    database.playerOtomoQuroDelDoubleDinnerPlaySeqCache = 13;
    database.playerEventSerialClearStagePlayStatusCache = 14;
    database.playerPuzzleItemlessPlaySeqCache = 15;
    database.playerPuzzleItemlessEventPlaySeqCache = 16;
    database.playerOtomoQuroMissionPlaySeqCache = 17;
    database.playerOtomoQuroMissionEventPlaySeqCache = 9000000000LL;
    database.tutotrialRollingFinishTime = 1700000000;
    database.playerFreeItemPlaySeqCache = { { "301", "5" }, { "1001", "6" } };
    database.playerFreeItemEventPlaySeqCache = { { "302", "7" } };
    database.playerFreeItemDinnerPlaySeqCache = { { "303", "8" }, { "304", "9" } };
    database.playerMyQuroIdList = { 5, 3, 9 };
}

} // namespace serverfixtures

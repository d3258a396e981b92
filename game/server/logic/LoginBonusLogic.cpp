// The login bonus calendar and its rewards.
#include "game/server/logic/LoginBonusLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"

#include <array>
#include <ctime>

using namespace serverlogic;

namespace {

// The commodity id whose reward row's paramId is passed on to the gift box; for other commodities
// applyLoginBonus passes 0.
constexpr std::int32_t kGardeningMaterial = 1101;
constexpr std::int32_t kGiftTypeLoginBonus = 1;

using DayMember = std::int32_t ServerPlayerLoginEntity::*;
// Maps a day of the month to its record field. Entries must stay in calendar order, because day N
// is read at index N - 1.
constexpr std::array<DayMember, 31> kDays { &ServerPlayerLoginEntity::day01, &ServerPlayerLoginEntity::day02,
    &ServerPlayerLoginEntity::day03, &ServerPlayerLoginEntity::day04, &ServerPlayerLoginEntity::day05,
    &ServerPlayerLoginEntity::day06, &ServerPlayerLoginEntity::day07, &ServerPlayerLoginEntity::day08,
    &ServerPlayerLoginEntity::day09, &ServerPlayerLoginEntity::day10, &ServerPlayerLoginEntity::day11,
    &ServerPlayerLoginEntity::day12, &ServerPlayerLoginEntity::day13, &ServerPlayerLoginEntity::day14,
    &ServerPlayerLoginEntity::day15, &ServerPlayerLoginEntity::day16, &ServerPlayerLoginEntity::day17,
    &ServerPlayerLoginEntity::day18, &ServerPlayerLoginEntity::day19, &ServerPlayerLoginEntity::day20,
    &ServerPlayerLoginEntity::day21, &ServerPlayerLoginEntity::day22, &ServerPlayerLoginEntity::day23,
    &ServerPlayerLoginEntity::day24, &ServerPlayerLoginEntity::day25, &ServerPlayerLoginEntity::day26,
    &ServerPlayerLoginEntity::day27, &ServerPlayerLoginEntity::day28, &ServerPlayerLoginEntity::day29,
    &ServerPlayerLoginEntity::day30, &ServerPlayerLoginEntity::day31 };

// For these types the day count keeps rising past the last reward day instead of starting over at
// 1.
bool onlyGrows(std::int32_t type)
{
    return type == 1 || type == 4;
}

} // namespace

// A null record or a day outside 1 to 31 reads as 0, the same value as a day without a login.
std::int32_t LoginBonusLogic::getLoginDay(const ServerPlayerLoginEntity* record, std::int32_t day)
{
    if (!record || day < 1 || day > 31)
        return 0;
    return record->*kDays[static_cast<std::size_t>(day - 1)];
}

void LoginBonusLogic::setLoginDay(ServerPlayerLoginEntity& record, std::int32_t day, std::int32_t value)
{
    if (day < 1 || day > 31)
        return;
    record.*kDays[static_cast<std::size_t>(day - 1)] = value;
    // The total is summed afresh from all 31 fields rather than incremented, so writing the same
    // day twice cannot count it twice.
    std::int64_t total = 0;
    for (const DayMember member : kDays)
        total += record.*member;
    record.totalCount = clampToInt32(total);
}

// Marks today in the month's record, then advances and rewards each open bonus. Counts and gifts
// move only on the day's first call; later calls still list the open bonuses. Takes the time in
// seconds and returns null when no player is loaded.
std::unique_ptr<LoginBonusLogic::Result> LoginBonusLogic::applyLoginBonus(const std::string& playerId, std::int64_t now)
{
    ServerPlayerDatabase& database = _server->getPlayerDatabase();
    if (!database.player)
        return nullptr;
    const auto seconds = static_cast<std::time_t>(now);
    std::tm local {};
    // The calendar day follows the server process's local time zone, so that zone decides when a
    // new login day begins.
    localtime_r(&seconds, &local);
    const std::int32_t year = local.tm_year + 1900;
    const std::int32_t month = local.tm_mon + 1;
    const std::int32_t today = local.tm_mday;

    ServerPlayerLoginEntity* days
        = findFirst(database.playerLoginList, [&](const auto& row) { return row.year == year && row.month == month; });
    if (!days) {
        auto record = std::make_unique<ServerPlayerLoginEntity>();
        record->playerId = playerId;
        record->year = year;
        record->month = month;
        // The raw pointer stays valid after the move, since only ownership of the heap object
        // passes to the list.
        days = record.get();
        database.playerLoginList.push_back(std::move(record));
    }
    // Must be read before today is marked, as the mark is what makes later calls that day see a
    // nonzero field.
    const bool firstToday = getLoginDay(days, today) == 0;
    if (firstToday) {
        markLoginDay(*days, today);
        database.player->totalLoginDays = saturatingAdd(database.player->totalLoginDays, 1);
    }

    auto result = std::make_unique<Result>();
    const std::int64_t nowMs = now * 1000;
    const ServerMasterDataManager& master = _server->getMasterData();
    for (const auto& [bonusId, bonus] : master.getTables().loginBonusMasts) {
        // Both ends of the term are inclusive and in milliseconds, hence the converted time.
        if (bonus->type == 3 || bonus->beginDate > nowMs || nowMs > bonus->endDate)
            continue;
        const MastList<LoginBonusRewardMast>* rewards = master.getLoginBonusRewardMast(bonusId);
        std::int32_t maxDay = 0;
        if (rewards)
            for (const auto& row : *rewards)
                maxDay = std::max(maxDay, row->day);

        ServerPlayerLoginBonusEntity* record = findFirst(
            database.playerLoginBonusList, [&, id = bonusId](const auto& row) { return row.loginBonusId == id; });
        if (record) {
            // With a last reward day of 7, a count of 6 becomes 7 and a count of 7 returns to 1,
            // but types 1 and 4 go on to 8, which matches no row and sends nothing.
            if (firstToday)
                record->day = onlyGrows(bonus->type) || record->day < maxDay ? saturatingAdd(record->day, 1) : 1;
        } else {
            auto made = std::make_unique<ServerPlayerLoginBonusEntity>();
            made->playerId = playerId;
            made->loginBonusId = bonusId;
            made->day = 1;
            made->startDate = static_cast<std::uint64_t>(nowMs);
            record = made.get();
            database.playerLoginBonusList.push_back(std::move(made));
        }

        // A bonus without reward rows only counts its days.
        if (firstToday && rewards) {
            for (const auto& row : *rewards) {
                // Only the first row for the reached day is granted.
                if (row->day != record->day)
                    continue;
                _server->getPlayerLogic().addGiftbox(row->commodityId, row->amount, kGiftTypeLoginBonus, 0,
                    row->commodityId == kGardeningMaterial ? row->paramId : 0);
                result->rewardSent = 1;
                break;
            }
        }
        result->entries.push_back(
            Entry { bonusId, bonus->type, record->day, bonus->beginDate, bonus->endDate, bonus->resourceId });
    }
    // One badge update after the loop covers every gift sent above.
    if (result->rewardSent == 1)
        _server->getPlayerBadgeLogic().updateGiftBadge();
    return result;
}

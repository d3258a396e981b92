// The player's own character slots and the debug operations (reached by no path): currencies set,
// characters granted, dojo progress and stages cleared straight in the player database. Each
// saves with the device clock rather than a request's time.
#include "game/server/InsideServer.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/DeviceClock.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/logic/EventLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/LoginBonusLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/logic/PlayerQuroLogic.h"
#include "game/server/logic/RankingLogic.h"
#include "game/server/logic/TitleLogic.h"
#include "game/server/logic/TrialStageLogic.h"
#include "game/server/logic/TutorialLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <algorithm>
#include <ctime>
#include <set>

using namespace serverlogic;

namespace {

// Changes the player database in place and writes it out with savePlayerData, so a debug operation
// takes effect without a request. The simple setters cap a value and save; the grant operations
// collect candidate ids into a set and hand it to grantQuros, which skips what is already owned.
// Clearing stages is the widest operation: it fills stage records first, then derives the player's
// progress, totals and tutorial states from them. raiseMyQuroCount does not save by itself and
// leaves that to its caller.
constexpr std::int32_t kDojoEventType = 16;
constexpr std::int32_t kQuroCountTitleType = 20;

using insideserver::deviceSeconds;

} // namespace

// Moves the slot count up one step at a time: an unlock id counts only when the player stands
// exactly one step below it. For 602, lower is 1, so a count of 1 becomes 2, while a count of 0 or
// 2 is refused. Repeating an unlock therefore changes nothing.
bool InsideServer::raiseMyQuroCount(std::int32_t unlockId)
{
    if (!_playerDatabase->player || unlockId < 601 || unlockId > 603)
        return false;
    ServerPlayerEntity& player = *_playerDatabase->player;
    const std::int32_t lower = unlockId - 601;
    if (player.myQuroCount != lower)
        return false;
    player.myQuroCount = lower + 1;
    return true;
}

bool InsideServer::debugSetCoin(std::int32_t value)
{
    _playerDatabase->player->coin = std::min(value, 99999999);
    savePlayerData(deviceSeconds());
    return true;
}

bool InsideServer::debugSetFreeRuby(std::int32_t value)
{
    _playerDatabase->player->freeRuby = std::min(value, 9999);
    savePlayerData(deviceSeconds());
    return true;
}

bool InsideServer::debugSetGachaPoint(std::int32_t value)
{
    _playerDatabase->player->gachaPoint = std::min(value, 999);
    savePlayerData(deviceSeconds());
    return true;
}

bool InsideServer::debugSetActivityTickets(std::int32_t value)
{
    // Without a ticket row for this activity no row is created, yet the data is still saved and
    // the call returns true.
    if (auto* ticket = findFirst(_playerDatabase->playerQuroActivityTicketList,
            [](const auto& row) { return row.quroActivityId == ActivityLogic::kActivityId; }))
        ticket->ticketCount = std::min(value, 9999);
    savePlayerData(deviceSeconds());
    return true;
}

bool InsideServer::debugResetRollingRecovery()
{
    // The recovery time is held in milliseconds, hence the factor 1000. Setting it to the present
    // moment makes the next recovery due at once.
    _playerDatabase->player->nextRollingRecoveryTime = static_cast<std::uint64_t>(deviceSeconds() * 1000);
    savePlayerData(deviceSeconds());
    return true;
}

bool InsideServer::debugClearTodayLogin()
{
    const auto seconds = static_cast<std::time_t>(deviceSeconds());
    std::tm local {};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2 and has to
    // match a row with 2024 and 3. Month and day follow the device's local time zone.
    auto* record = findFirst(_playerDatabase->playerLoginList,
        [&](const auto& row) { return row.year == local.tm_year + 1900 && row.month == local.tm_mon + 1; });
    if (record) {
        LoginBonusLogic::clearLoginDay(*record, local.tm_mday);
        savePlayerData(deviceSeconds());
    }
    return true;
}

namespace {

// Adds the candidates the player lacks, in ascending id order because std::set is sorted. The
// caller must save afterwards.
void grantQuros(InsideServer& server, const std::set<std::int32_t>& candidates)
{
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    std::set<std::int32_t> owned;
    for (const auto& quro : database.playerQuroList)
        owned.insert(quro->quroId);
    for (const std::int32_t quroId : candidates) {
        if (owned.contains(quroId))
            continue;
        std::unique_ptr<ServerPlayerQuroEntity> quro = server.getPlayerQuroLogic().createQuro(quroId);
        if (!quro)
            continue;
        // The size is read before the new id is inserted, so the extra 1 counts the one being
        // granted: with 5 owned, the title is added for 6. Moving this below the insert would make
        // the number one too high.
        server.getTitleLogic().addTitle(kQuroCountTitleType, static_cast<std::int64_t>(owned.size()) + 1);
        owned.insert(quroId);
        database.playerQuroList.push_back(std::move(quro));
    }
}

} // namespace

bool InsideServer::debugGrantAllQuro()
{
    std::set<std::int32_t> candidates;
    for (const auto& [quroId, row] : _masterData->getTables().quroMasts)
        candidates.insert(quroId);
    grantQuros(*this, candidates);
    savePlayerData(deviceSeconds());
    return true;
}

// Grants the lineups of every gacha up to and including gachaId, not just that one. The set merges
// ids that appear in several lineups.
bool InsideServer::debugGrantGachaQuro(std::int32_t gachaId)
{
    std::set<std::int32_t> candidates;
    const ServerMasterTables& tables = _masterData->getTables();
    for (const auto& [id, gacha] : tables.gachaMasts) {
        // Stopping here relies on gachaMasts being iterated in ascending id order.
        if (id > gachaId)
            break;
        if (const auto* lineup = _masterData->getGachaLineupMast(id))
            for (const auto& row : *lineup)
                candidates.insert(row->quroId);
    }
    grantQuros(*this, candidates);
    savePlayerData(deviceSeconds());
    return true;
}

// Returns the step count actually stored, or -1 when no dojo event is open or the level has no
// master row; in that case no record is touched.
std::int32_t InsideServer::debugSetDojoProgress(std::int32_t level, std::int32_t count)
{
    _now = deviceSeconds();
    std::string eventId;
    for (const auto& [id, event] : _masterData->getTables().eventMasts) {
        // An event is recognised as a dojo by the type of its first detail row, and the first open
        // one found is used.
        const MastList<EventDetailMast>* details = _masterData->getEventDetailMast(id);
        if (!details || details->empty() || details->front()->type != kDojoEventType)
            continue;
        if (_eventLogic->isEventOpen(id, 0, 0)) {
            eventId = id;
            break;
        }
    }
    const EventDojoLevelMast* levelRow = eventId.empty() ? nullptr : _masterData->getEventDojoLevelMast(level);
    if (!levelRow)
        return -1;
    auto* record
        = findFirst(_playerDatabase->playerEventDojoInfoList, [&](const auto& row) { return row.eventId == eventId; });
    if (!record) {
        auto made = std::make_unique<ServerPlayerEventDojoInfoEntity>();
        made->playerId = _playerDatabase->player->playerId;
        made->eventId = eventId;
        // The raw pointer stays valid after the move below, since only ownership passes to the
        // list and the entity keeps its address.
        record = made.get();
        _playerDatabase->playerEventDojoInfoList.push_back(std::move(made));
    }
    record->dojoLevel = level;
    // Keeps the count below the number that clears the level: with a clearCount of 10, a count of
    // 12 is stored as 9 and a count of 4 stays 4.
    record->dojoLevelStepCount = count < levelRow->clearCount ? count : levelRow->clearCount - 1;
    savePlayerData(deviceSeconds());
    return record->dojoLevelStepCount;
}

// A stageId of 0 means all stages; otherwise stages up to and including that id are cleared. The
// level from 1 to 4 becomes the star value and picks the matching star score.
bool InsideServer::debugClearStages(std::int32_t stageId, std::int32_t level)
{
    if (stageId < 0 || level < 1 || level > 4)
        return false;
    ServerPlayerDatabase& database = *_playerDatabase;
    ServerPlayerEntity& player = *database.player;
    const std::int64_t clockMs = deviceSeconds() * 1000;
    std::int32_t highestStage = 1;
    std::int32_t highestMap = 1;
    for (const auto& [id, row] : _masterData->getTables().stageMasts) {
        if (stageId != 0 && id > stageId)
            break;
        highestStage = std::max(highestStage, id);
        highestMap = std::max(highestMap, row->mapId);
        auto* record
            = findFirst(database.playerStageList, [&, id = id](const auto& stage) { return stage.stageId == id; });
        if (!record) {
            auto made = std::make_unique<ServerPlayerStageEntity>();
            made->playerId = player.playerId;
            made->stageId = id;
            record = made.get();
            database.playerStageList.push_back(std::move(made));
        }
        // Stages that already have a star keep their score, date and star, so a better earlier
        // result is not overwritten.
        if (record->star < 1) {
            const std::int32_t scores[] = { row->starScore1, row->starScore2, row->starScore3, row->starScore4 };
            record->score = scores[level - 1];
            record->hiScoreDate = static_cast<decltype(record->hiScoreDate)>(clockMs);
            record->star = level;
            record->continueCount = 0;
        }
    }
    // Progress only moves forward. When the player is already this far, this block is skipped, but
    // the totals and tutorials below are still refreshed.
    if (player.clearedStageId < highestStage) {
        const std::int32_t oldMap = player.lastUnlockedNormalMapId;
        player.clearedStageId = highestStage;
        // A boss stage remains the progress stage itself; after any other stage progress points to
        // the next id, so 31 after 30.
        player.progressStageId = highestStage + (_rankingLogic->isBossStage(highestStage) ? 0 : 1);
        player.lastUnlockedNormalMapId = highestMap;
        // The order matters, because 603 is accepted only once 602 has raised the count to 2. A
        // jump from map 2 to map 5 with a count of 1 passes both checks and ends at 3.
        if (oldMap < 3 && highestMap >= 3)
            raiseMyQuroCount(602);
        if (oldMap < 5 && highestMap >= 5)
            raiseMyQuroCount(603);
        if (highestMap > oldMap) {
            MissionIdList just;
            _playerMissionLogic->countBeginnerMissions(9401, highestMap - oldMap, just);
        }
        _trialStageLogic->resetTrialStages();
    }
    std::int32_t flags = 0;
    std::int32_t great = 0;
    std::int32_t rainbow = 0;
    // The totals are rebuilt from all stage records rather than adjusted, and they are cumulative:
    // a star of 4 adds to both flags and great.
    for (const auto& stage : database.playerStageList) {
        flags += stage->star > 2 ? 1 : 0;
        great += stage->star > 3 ? 1 : 0;
        rainbow += stage->star > 4 ? 1 : 0;
    }
    player.totalStageFlagCount = flags;
    player.totalStageGreatFlagCount = great;
    player.totalStageRainbowFlagCount = rainbow;
    for (const auto& [tutorialId, tutorial] : _masterData->getTables().tutorialMasts) {
        // Triggers 11 and 12 compare the tutorial's stage value with the unlocked map, the others
        // with the cleared stage, and 999 is left alone. This has to run after the progress update
        // above.
        const bool byMap = tutorial->trigger == 11 || tutorial->trigger == 12;
        if (byMap ? tutorial->stage <= player.lastUnlockedNormalMapId
                  : tutorial->trigger != 999 && tutorial->stage <= player.clearedStageId)
            _tutorialLogic->setTutorialStatus(tutorialId, 2);
    }
    savePlayerData(deviceSeconds());
    return true;
}

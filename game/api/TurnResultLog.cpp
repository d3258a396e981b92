/*
 * Keeps the score log of a play: a list of turn records with their entries, tallies of deleted
 * gimmicks and counts of used commodities. A turn enters whole through addTurnScore, which carries
 * the running total on from the record before it; later scores are folded into the newest record
 * by appendEntry. Sums are saturated rather than wrapped. reset starts a new log and takes the
 * used commodities from StageInfo, so that list has to be set before reset is called.
 */
#include "game/api/TurnResultLog.h"

#include "game/api/ClientState.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/StageInfo.h"

#include <limits>

namespace {

// Held in a function so that it is built on first use; it stays empty until setSpecialTutorialGate
// is called.
std::function<bool()>& specialTutorialGate()
{
    static std::function<bool()> gate;
    return gate;
}

bool tutorialPlaying()
{
    return ClientState::services()->isTutorialPlaying();
}

bool isScoreUpQuro(int32_t quroId)
{
    const PlayerData* player = PlayerInfo::getPlayerData();
    return player && player->isScoreUpQuro(quroId);
}

// Running totals saturate: a long play must not wrap into a negative score.
int32_t addSaturated(int32_t a, int32_t b)
{
    // Added in 64 bits first, because the sum of two 32-bit values can overflow before it could be
    // compared: 2147483647 + 1 gives 2147483647 here.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

} // namespace

TurnResultLog* TurnResultLog::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getTurnResultLog() : nullptr;
}

void TurnResultLog::setSpecialTutorialGate(std::function<bool()> playing)
{
    specialTutorialGate() = std::move(playing);
}

// Leaves the commodity counts alone; only reset clears those.
void TurnResultLog::clearRecords()
{
    _records.clear();
    _deleted.clear();
    _results.clear();
}

void TurnResultLog::reset()
{
    _commodityCounts.clear();
    clearRecords();
    ClientState* state = ClientState::getInstance();
    if (const StageInfo* stage = state ? state->getStageInfo() : nullptr)
        for (int32_t id : stage->getUseCommodityIdList())
            countCommodityUse(id);
}

void TurnResultLog::countCommodityUse(int32_t commodityId)
{
    int32_t& count = _commodityCounts[commodityId];
    count = addSaturated(count, 1);
}

int32_t TurnResultLog::getCommodityCount(int32_t commodityId) const
{
    const auto it = _commodityCounts.find(commodityId);
    return it == _commodityCounts.end() ? 0 : it->second;
}

// One row is kept per pair of gimmick and character, so the same gimmick deleted by two characters
// gives two rows.
void TurnResultLog::countDeletedGimmick(int32_t gimmickId, int32_t quroId)
{
    for (DeleteGimmickData& row : _deleted)
        if (row.gimmickId == gimmickId && row.quroId == quroId) {
            row.count = addSaturated(row.count, 1);
            return;
        }
    _deleted.push_back({ gimmickId, quroId, 1 });
}

int32_t TurnResultLog::getDeletedGimmickCount(int32_t gimmickId, int32_t quroId) const
{
    for (const DeleteGimmickData& row : _deleted)
        if (row.gimmickId == gimmickId && row.quroId == quroId)
            return row.count;
    return 0;
}

int32_t TurnResultLog::getLeaderQuroDeleteCount() const
{
    const PlayerData* player = PlayerInfo::getPlayerData();
    return player ? getDeletedGimmickCount(1, player->getFirstMyQuroId()) : 0;
}

// Takes ownership and returns a pointer the log still owns, or null when the record was dropped,
// so callers must check it. Whatever runningTotal the record came with is overwritten: after a
// record at 300, a turn with total 120 is stored at 420.
TurnScoreData* TurnResultLog::addTurnScore(std::unique_ptr<TurnScoreData> record)
{
    if (!record || tutorialPlaying())
        return nullptr;
    const int32_t before = _records.empty() ? 0 : _records.back()->runningTotal;
    record->runningTotal = addSaturated(before, record->total);
    _records.push_back(std::move(record));
    return _records.back().get();
}

TurnScoreData& TurnResultLog::lastRecord()
{
    // A score can arrive before any turn was logged; an empty record is opened to hold it.
    if (_records.empty())
        _records.push_back(std::make_unique<TurnScoreData>());
    return *_records.back();
}

void TurnResultLog::appendEntry(
    int32_t gimmickId, int32_t quroId, int32_t score, bool itemFlag, bool scoreUp, bool toBase)
{
    auto entry = std::make_unique<TurnScoreEntry>();
    entry->kind = gimmickId;
    entry->id = quroId;
    entry->unitScore = score;
    entry->totalScore = score;
    entry->boosted = itemFlag;
    entry->doubleScore = scoreUp;
    entry->count = 1;
    TurnScoreData& record = lastRecord();
    record.pieceCount = addSaturated(record.pieceCount, 1);
    record.entries.push_back(std::move(entry));
    if (toBase)
        record.baseScore = addSaturated(record.baseScore, score);
    // Both totals have to grow together, since the next turn starts from this runningTotal. A
    // record with total 100 at 400 that gets an entry of 50 becomes 150 at 450.
    record.total = addSaturated(record.total, score);
    record.runningTotal = addSaturated(record.runningTotal, score);
}

void TurnResultLog::addQuroScoreEntry(int32_t quroId, int32_t score, int32_t gimmickId)
{
    if (tutorialPlaying())
        return;
    appendEntry(gimmickId, quroId, score, false, isScoreUpQuro(quroId), false);
}

void TurnResultLog::addGimmickScoreEntry(int32_t score, int32_t gimmickId)
{
    if (tutorialPlaying())
        return;
    // The -1 stands for no character, as the score belongs to the gimmick alone.
    appendEntry(gimmickId, -1, score, false, false, false);
}

void TurnResultLog::markItemTurn()
{
    // The gate is tested before it is called, because calling an empty std::function throws.
    if (specialTutorialGate() && specialTutorialGate()())
        return;
    lastRecord().kind = 40001;
}

void TurnResultLog::addItemTurn(int32_t gimmickId, int32_t quroId, bool itemFlag, int32_t score)
{
    auto entry = std::make_unique<TurnScoreEntry>();
    entry->kind = gimmickId;
    entry->id = quroId;
    entry->unitScore = score;
    entry->totalScore = score;
    entry->boosted = itemFlag;
    // The character's score-up is noted for gimmick 1 only; the flag leaves the score as passed
    // in.
    entry->doubleScore = gimmickId == 1 && isScoreUpQuro(quroId);
    entry->count = 1;
    auto record = std::make_unique<TurnScoreData>();
    record->kind = 40001;
    record->quroId = -1;
    record->pieceCount = 1;
    record->averageScore = static_cast<float>(score);
    record->baseScore = score;
    record->total = score;
    record->entries.push_back(std::move(entry));
    // The running total is filled in there, and during the tutorial the record is dropped.
    addTurnScore(std::move(record));
}

void TurnResultLog::addItemEntry(int32_t gimmickId, int32_t quroId, int32_t score)
{
    // Unlike the character and gimmick entries, this score also counts towards the record's
    // baseScore.
    appendEntry(gimmickId, quroId, score, false, false, true);
}

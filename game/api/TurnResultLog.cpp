#include "game/api/TurnResultLog.h"

#include "game/api/ClientState.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"

#include <limits>

namespace {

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
    appendEntry(gimmickId, -1, score, false, false, false);
}

void TurnResultLog::markItemTurn()
{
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
    addTurnScore(std::move(record));
}

void TurnResultLog::addItemEntry(int32_t gimmickId, int32_t quroId, int32_t score)
{
    appendEntry(gimmickId, quroId, score, false, false, true);
}

/*
 * Turns a stage row, its mission rows and the play's character ids into the missions, star
 * thresholds, turn mode and cycle of one play. build has to run before the queries mean anything,
 * since they only read what it stored. Two lookups match a gimmick id to a mission, one by the
 * mission's kind and one by the id asked for, so their rules differ.
 */
#include "game/api/GameRule.h"

#include "engine/core/CCLog.h"
#include "game/api/BossInfo.h"
#include "game/api/ClientState.h"
#include "game/api/PlayModeServices.h"
#include "game/master/StageMast.h"
#include "game/master/StageMissionMast.h"

#include <algorithm>
#include <climits>

// The stage row, cycle and turn mode keep their values here; build sets those itself.
void GameRule::clear()
{
    _missions.clear();
    _starThresholds.clear();
}

void GameRule::build(int32_t stageId, const std::vector<int32_t>& quroIds)
{
    clear();
    PlayModeServices* services = ClientState::services();
    _stageMast = services->findStageMast(stageId);
    // A missing stage counts as number 0 and gives a cycle of 300. Number 10 leaves 3 and gives
    // 600; -1 becomes 6 and gives 900.
    const int32_t stageNumber = _stageMast ? _stageMast->stageNumber : 0;
    // A non-negative remainder: the boss divides by the cycle, which must stay 300..900.
    _bossCycle = ((stageNumber % 7 + 7) % 7) * 100 + 300;
    _turnMode = _stageMast ? _stageMast->turnMode : 0;
    if (!_stageMast) {
        // Missions without their stage would give a play with no moves and no thresholds.
        engine::log("GameRule: no stage %d in the current play mode; an empty rule", stageId);
        return;
    }
    const bool extended = services->isMapAllFlaggedForMode(stageId);

    if (const MastList<StageMissionMast>* rows = services->getStageMissionMast(stageId))
        for (const auto& row : *rows) {
            if (row->gimmickId == kBossGimmick && row->phase >= 2 && !extended)
                continue;
            auto entry = std::make_unique<MissionEntry>();
            entry->bossId = row->bossId;
            entry->gimmickId = row->gimmickId;
            // The index counts kept missions, not rows, so a skipped boss row uses up no
            // character. With characters 5 and 8 and the second of three rows skipped, the first
            // row gets 5 and the third gets 8.
            const std::size_t k = _missions.size();
            entry->quroId = k < quroIds.size() ? quroIds[k] : 0;
            entry->count = row->count;
            entry->phase = row->phase;
            _missions.push_back(std::move(entry));
        }

    // This reads the missions just collected, so it must follow the loop. A stage with a boss
    // mission ignores its star scores.
    if (hasBossMission()) {
        // Wide sum: hit points come from master data.
        int64_t total = 0;
        const BossInfo* bosses = BossInfo::getInstance();
        // Hit points of all kept boss missions add up: 1000 and 1500 make every threshold 2500. A
        // boss without a row adds nothing.
        for (const auto& entry : _missions)
            if (entry->gimmickId == kBossGimmick && bosses)
                if (const BossMast* boss = bosses->getBossMast(entry->bossId))
                    total += boss->hitPoint;
        // Clamping comes before the cast so that a sum beyond 32 bits ends at the limit instead of
        // wrapping.
        const auto hp = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
        _starThresholds = { hp, hp, hp };
        if (extended)
            _starThresholds.push_back(hp);
    } else if (_stageMast) {
        _starThresholds = { _stageMast->starScore1, _stageMast->starScore2, _stageMast->starScore3 };
        if (extended)
            _starThresholds.push_back(_stageMast->starScore4);
    }
}

int32_t GameRule::getMoveCount() const
{
    return _stageMast ? _stageMast->moveCount : 0;
}

bool GameRule::hasMissionOf(int32_t gimmickId) const
{
    for (const auto& entry : _missions)
        if (entry->gimmickId == gimmickId)
            return true;
    return false;
}

// The mission's kind picks the rule. The character matters only for kinds 1, 11 and 21, and the
// phase only for the boss; 10002 and 10003 stand for each other, and a mission of kind -1 is
// passed over.
const GameRule::MissionEntry* GameRule::findMission(int32_t gimmickId, int32_t quroId, int32_t phase) const
{
    for (const auto& entry : _missions) {
        const int32_t kind = entry->gimmickId;
        bool match = false;
        if (kind == -1)
            match = false;
        else if (kind == 1 || kind == 11 || kind == 21)
            match = gimmickId == kind && quroId == entry->quroId;
        else if (kind == 10002 || kind == 10003)
            match = gimmickId == 10002 || gimmickId == 10003;
        else if (kind == kBossGimmick)
            match = gimmickId == kBossGimmick && phase == entry->phase;
        else
            match = gimmickId == kind;
        if (match)
            return entry.get();
    }
    return nullptr;
}

// Here the id asked for picks the rule. Ids 40001 to 40003 count as a character, so (40002, 7)
// finds the mission (1, 7), which findMission would not. The phase plays no part: the boss id
// gives the first boss mission.
int32_t GameRule::findMissionIndex(int32_t gimmickId, int32_t quroId) const
{
    for (std::size_t i = 0; i < _missions.size(); ++i) {
        const MissionEntry& entry = *_missions[i];
        bool match = false;
        if (gimmickId == 1 || (gimmickId >= 40001 && gimmickId <= 40003))
            match = entry.gimmickId == 1 && entry.quroId == quroId;
        else if (gimmickId == 11 || gimmickId == 21)
            match = entry.gimmickId == gimmickId && entry.quroId == quroId;
        else if (gimmickId == 10002 || gimmickId == 10003)
            match = entry.gimmickId == 10002 || entry.gimmickId == 10003;
        else
            match = entry.gimmickId == gimmickId;
        if (match)
            return static_cast<int32_t>(i);
    }
    return -1;
}

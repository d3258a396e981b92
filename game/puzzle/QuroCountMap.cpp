/*
 * Turns the counts of one group of cleared pieces into bonuses and a score record. Plain and
 * boosted quros, gimmicks and super quros are counted in separate maps, and each calculation
 * chooses which of them to include. Scores come from the current player data, with fixed fallbacks
 * when there is none. Sums are built in wider types and narrowed to int through saturate.
 * makeScoreRecord draws the other results together.
 */
#include "game/puzzle/QuroCountMap.h"

#include "game/api/GimmickInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TurnResultLog.h"
#include "game/puzzle/QuroBoardShared.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

// Without player data a quro is worth 50, the same value getMaxQuroScore and getAverageQuroScore
// fall back on. The bonuses use this score; the average and the record's plain lines use
// quroScoreInStage.
int quroScore(int quroId)
{
    const PlayerData* player = PlayerInfo::getPlayerData();
    return player ? player->getQuroScore(quroId) : 50;
}

int quroScoreInStage(int quroId)
{
    const PlayerData* player = PlayerInfo::getPlayerData();
    return player ? player->getQuroScoreInStage(quroId, true) : 50;
}

int quroSkillValue(int quroId, int boosterId)
{
    const PlayerData* player = PlayerInfo::getPlayerData();
    return player ? player->getQuroSkillValue(quroId, boosterId) : 0;
}

bool isDoubleScoreQuro(int quroId)
{
    const PlayerData* player = PlayerInfo::getPlayerData();
    return player && player->isScoreUpQuro(quroId);
}

using quroboard::saturate;

// Adds in long long and narrows once at the end, so the running sum does not overflow int on the
// way.
int sumNested(const QuroCountMap::NestedMap& map)
{
    long long total = 0;
    for (const auto& [key, inner] : map)
        for (const auto& [sub, n] : inner)
            total += n;
    return saturate(total);
}

} // namespace

int QuroCountMap::getGimmickCount() const
{
    return sumNested(gimmickCounts);
}

int QuroCountMap::getSuperQuroCount() const
{
    return sumNested(superQuroCounts);
}

// Super quros are left out, so they do not enlarge the group in calcGroupSizeBonus.
int QuroCountMap::getTotalCount() const
{
    long long total = 0;
    for (const auto& [q, n] : quroCounts)
        total += n;
    total += sumNested(boostedQuroCounts);
    total += getGimmickCount();
    return saturate(total);
}

// Never below 50, even when no quro is counted. A key counts here even if its stored count is
// zero.
int QuroCountMap::getMaxQuroScore() const
{
    int top = 50;
    for (const auto& [q, n] : quroCounts)
        top = std::max(top, quroScore(q));
    for (const auto& [q, inner] : boostedQuroCounts)
        top = std::max(top, quroScore(q));
    return top;
}

// Weighted by count: three quros at 100 and one at 200 give 500 / 4 = 125. Gimmicks and super
// quros have no part in it.
float QuroCountMap::getAverageQuroScore() const
{
    if (quroCounts.empty() && boostedQuroCounts.empty())
        return 50.0f;
    float sum = 0.0f;
    float count = 0.0f;
    for (const auto& [q, n] : quroCounts) {
        sum += static_cast<float>(n) * static_cast<float>(quroScoreInStage(q));
        count += static_cast<float>(n);
    }
    for (const auto& [q, inner] : boostedQuroCounts)
        for (const auto& [b, n] : inner) {
            sum += static_cast<float>(n) * static_cast<float>(quroScoreInStage(q));
            count += static_cast<float>(n);
        }
    // Entries whose counts are all zero still reach this point, so the division needs its own
    // check.
    return count > 0.0f ? sum / count : 50.0f;
}

// Multiplies half the mean character score by a * (a - 1) - 2, where a is the total count. With a
// = 5 and a mean of 100 that is 50 * 18 = 900; with a = 2 it is 0.
int QuroCountMap::calcGroupSizeBonus() const
{
    const long long a = getTotalCount();
    if (a <= 0)
        return 0;
    // A set, so a character found both plain and boosted enters the mean once, and its count
    // carries no weight.
    std::set<int> characters;
    for (const auto& [q, n] : quroCounts)
        characters.insert(q);
    for (const auto& [q, inner] : boostedQuroCounts)
        characters.insert(q);
    long long m = 0;
    if (!characters.empty()) {
        long long sum = 0;
        for (int q : characters)
            sum += quroScore(q);
        // Whole-number division drops the remainder: scores 100 and 115 give 107. With gimmicks
        // alone m stays 0, and so does the bonus.
        m = sum / static_cast<long long>(characters.size());
    }
    const double bonus = static_cast<double>(m) * 0.5 * static_cast<double>(a * (a - 1) - 2);
    // One counted object would give -m: a bonus never takes points away.
    return std::max(0, saturate(std::trunc(bonus)));
}

// Scores each quro id's group separately, plain and boosted together. A group of 3 at score 100
// gives 50 * 3 * 4 + 100 * 4 = 1000; a group below 2 gives nothing.
int QuroCountMap::calcPatternBonus() const
{
    std::map<int, long long> perQuro;
    for (const auto& [q, n] : quroCounts)
        perQuro[q] += n;
    for (const auto& [q, inner] : boostedQuroCounts)
        for (const auto& [b, n] : inner)
            perQuro[q] += n;
    const int top = getMaxQuroScore();
    const long long extra = static_cast<long long>(getGimmickCount()) + getSuperQuroCount();
    double total = 0.0;
    bool topTaken = false;
    bool anyCounted = false;
    for (const auto& [q, count] : perQuro) {
        if (count == 0)
            continue;
        anyCounted = true;
        const double v = quroScore(q);
        long long n = count;
        // Gimmicks and super quros join just one group, the first in id order whose score equals
        // the top. The flag keeps a tie from adding them twice.
        if (!topTaken && static_cast<int>(v) == top) {
            n += extra;
            topTaken = true;
        }
        const double term = n < 2
            ? 0.0
            : v * 0.5 * static_cast<double>(n) * static_cast<double>(n + 1) + v * static_cast<double>(n + 1);
        total = std::trunc(total + term);
    }
    // With no quros counted, the extras form a group of their own at score 50: three of them give
    // 25 * 3 * 4 + 50 * 4 = 500.
    if (!anyCounted) {
        const double n = static_cast<double>(extra);
        total = std::trunc(total + (extra < 2 ? 0.0 : 25.0 * n * (n + 1) + 50.0 * (n + 1)));
    }
    return saturate(total);
}

// The caller owns the returned record. Without withScore the lines keep their counts but have zero
// scores, and sizeBonus, baseScore and pieceCount are not assigned here.
std::unique_ptr<TurnScoreData> QuroCountMap::makeScoreRecord(int kind, int quroId, int pieceValue, bool withScore) const
{
    auto record = std::make_unique<TurnScoreData>();
    auto addLine = [&record](int lineKind, int id, int unit, int count, bool boosted, bool doubled) {
        auto entry = std::make_unique<TurnScoreEntry>();
        entry->kind = lineKind;
        entry->id = id;
        entry->unitScore = unit;
        // Widened before multiplying, so a large unit score times a large count cannot overflow
        // int before it is narrowed.
        entry->totalScore = saturate(static_cast<long long>(unit) * count);
        entry->boosted = boosted;
        entry->doubleScore = doubled;
        entry->count = count;
        record->entries.push_back(std::move(entry));
    };
    for (const auto& [q, n] : quroCounts)
        addLine(1, q, withScore ? quroScoreInStage(q) : 0, n, false, isDoubleScoreQuro(q));
    for (const auto& [q, inner] : boostedQuroCounts)
        for (const auto& [b, n] : inner)
            addLine(1, q, withScore ? quroSkillValue(q, b) : 0, n, true, isDoubleScoreQuro(q));
    // The line's kind is the gimmick id, where quro lines use 1. A pieceValue of 100 at score
    // level 3 gives a unit of 300, so two pieces total 600.
    for (const auto& [g, inner] : gimmickCounts)
        for (const auto& [q, n] : inner)
            addLine(g, q, withScore ? saturate(static_cast<long long>(pieceValue) * GimmickInfo::getScoreLevel(g)) : 0,
                n, false, false);
    record->averageScore = getAverageQuroScore();
    record->kind = kind;
    record->quroId = quroId;
    if (withScore) {
        // Kind 1 is scored by the size of the whole group; every other kind is scored quro by
        // quro.
        record->sizeBonus = kind == 1 ? calcGroupSizeBonus() : calcPatternBonus();
        long long base = 0;
        long long pieces = 0;
        for (const auto& entry : record->entries) {
            base += entry->totalScore;
            pieces += entry->count;
        }
        record->baseScore = saturate(base);
        record->pieceCount = saturate(pieces);
    }
    // Added after the sums above, so super quros are listed in the record without entering
    // pieceCount.
    for (const auto& [g, inner] : superQuroCounts)
        for (const auto& [q, n] : inner)
            addLine(g, q, 0, n, false, false);
    return record;
}

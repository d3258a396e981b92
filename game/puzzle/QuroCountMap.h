// QuroCountMap: what one deletion removed, counted per kind, and the score record made from it
// with its unit scores and size bonus. A plain value; the board keeps one per count.
#pragma once

#include "game/api/TurnResultLog.h"

#include <map>
#include <memory>

class QuroCountMap {
public:
    using FlatMap = std::map<int, int>;
    using NestedMap = std::map<int, std::map<int, int>>;

    static void addCount(FlatMap& map, int key) { ++map[key]; }
    static void addNestedCount(NestedMap& map, int key, int subKey) { ++map[key][subKey]; }

    int getGimmickCount() const;
    int getSuperQuroCount() const;
    // Characters and gimmicks; super pieces are not counted.
    int getTotalCount() const;
    // The highest score value of the counted characters, at least 50.
    int getMaxQuroScore() const;
    float getAverageQuroScore() const;
    int calcGroupSizeBonus() const;
    int calcPatternBonus() const;

    // The record of the counted kinds; the caller owns it. Without score every unit score,
    // sum and bonus stays 0.
    std::unique_ptr<TurnScoreData> makeScoreRecord(int kind, int quroId, int pieceValue, bool withScore) const;
    std::unique_ptr<TurnScoreData> makeScoreRecord(int kind, int quroId) const
    {
        return makeScoreRecord(kind, quroId, 0, false);
    }

    FlatMap quroCounts;
    NestedMap boostedQuroCounts;
    NestedMap gimmickCounts;
    NestedMap superQuroCounts;
};

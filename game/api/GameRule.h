// GameRule: the rule of the stage being played: its stage row, its missions (the goals shown
// in the puzzle header), its star thresholds and its turn mode. GameData holds one and
// rebuilds it at every stage start.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class StageMast;

class GameRule {
public:
    struct MissionEntry {
        int32_t bossId = 0;
        int32_t gimmickId = 0; // 1 a character, 11/21 super pieces, 99999 the boss, else a gimmick
        int32_t quroId = 0; // the mission's character, from the play's list
        int32_t count = 0;
        int32_t phase = 0;
    };

    // A mission's gimmick id that stands for the boss.
    static constexpr int32_t kBossGimmick = 99999;

    GameRule() = default;
    virtual ~GameRule() = default;
    GameRule(const GameRule&) = delete;
    GameRule& operator=(const GameRule&) = delete;

    virtual int32_t getBossCycle() const { return _bossCycle; }
    virtual const StageMast* getStageMast() const { return _stageMast; }

    // Rebuilds the rule for a stage of the current play mode and the play's mission
    // characters (one per kept mission, in order; 0 past the list's end). Boss missions of
    // phase 2 or later and the fourth threshold count only where the stage's map is all flagged.
    void build(int32_t stageId, const std::vector<int32_t>& quroIds);
    void clear();

    bool hasBossMission() const { return hasMissionOf(kBossGimmick); }
    bool hasSuperQuroMission() const { return hasMissionOf(11) || hasMissionOf(21); }
    bool hasGoalMission() const { return hasMissionOf(11); }
    bool hasGoalPrMission() const { return hasMissionOf(21); }
    // The stage row's move count; 0 without a row.
    int32_t getMoveCount() const;
    int32_t getTurnMode() const { return _turnMode; }
    int32_t getIdleDivisor() const { return _bossCycle; }

    // The first mission a deletion of (gimmick id, character, phase) counts for, or null.
    const MissionEntry* findMission(int32_t gimmickId, int32_t quroId, int32_t phase) const;
    // The index of the first mission of (gimmick id, character), or -1.
    int32_t findMissionIndex(int32_t gimmickId, int32_t quroId) const;

    const std::vector<std::unique_ptr<MissionEntry>>& getMissions() const { return _missions; }
    const std::vector<int32_t>& getStarThresholds() const { return _starThresholds; }

private:
    bool hasMissionOf(int32_t gimmickId) const;

    int32_t _bossCycle = 0;
    const StageMast* _stageMast = nullptr;
    std::vector<std::unique_ptr<MissionEntry>> _missions;
    std::vector<int32_t> _starThresholds;
    int32_t _turnMode = 0;
};

// QuroInfo: the client's holder of the character, skill, level-up cost, skill-growth and
// letter tables. The character screens' state comes with their features.
#pragma once

#include "game/api/masters/QuroInfoMasters.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Where a placeholder's value landed in a skill text (bytes), so that callers can colour it.
struct SkillTextSpan {
    std::size_t start = 0;
    std::size_t length = 0;
};
using SkillTextPositions = std::map<std::string, SkillTextSpan>;

class QuroInfo : public QuroInfoMasters {
public:
    QuroInfo() = default;
    ~QuroInfo() override = default;

    static QuroInfo* getInstance();

    const QuroMast* getQuroMast(int32_t quroId) const { return quroMastMap.find(quroId); }
    const QuroSkillMast* getSkillMast(int32_t skillId) const { return quroSkillMastMap.find(skillId); }
    // The cost row of the character's grade for that level (its price is the next level's).
    const QuroLevelupCostMast* getLevelRecord(int32_t quroId, int32_t level) const;
    // Neighbouring steps of the same growth id by `level`; null at either end.
    const QuroSkillGrowthMast* getNextSkillGrowthMast(const QuroSkillGrowthMast* step) const;
    const QuroSkillGrowthMast* getPrevSkillGrowthMast(const QuroSkillGrowthMast* step) const;
    // Whether the server clock has reached the character's deliverDate; false for an unknown id.
    bool isReleased(int32_t quroId) const;
    // The character's formationId, at least 1.
    int32_t getDisplayType(int32_t quroId) const;
    // baseScore, with maxLv written to outMaxLevel; 0 and 0 for an unknown id.
    int32_t getScoreParams(int32_t& outMaxLevel, int32_t quroId) const;
    // The score at the highest level the garden tree allows: baseScore + tree bonus +
    // growthScore x (level - 1), level = maxLv + tree levels. Computed wide, clamped to int32.
    int32_t calcScore(int32_t& outScoreBonus, int32_t& outLevel, int32_t quroId) const;
    // The characters the list window shows, by dispOrder: owned ones, ones no gacha offers and
    // ones whose first gacha is in the current lineup.
    std::vector<const QuroMast*> getCollectionQuroList() const;
    // The first gacha of each character is learned once per process; tests start it over.
    static void resetFirstGachaTable();

    bool getBookJumpFlag() const { return _bookJumpFlag; }
    void setBookJumpFlag(bool flag) { _bookJumpFlag = flag; }
    int32_t getBookJumpQuroId() const { return _bookJumpQuroId; }
    void setBookJumpQuroId(int32_t quroId) { _bookJumpQuroId = quroId; }

    // A character row that names its original (originalQuroId) takes the original's production
    // name and profile where its own are empty. Rows are visited by ascending quroId and read
    // the original as it stands at that moment. Run right after the character table is loaded.
    void fillInheritedTexts();

    // The SkillType ("type") of a skill; 0 for a skill id no row has.
    int32_t getSkillType(int32_t skillId) const;
    // Whether the skill waits for a tapped target piece.
    bool isTargetSkill(int32_t skillId) const { return isTargetSkillType(getSkillType(skillId)); }
    // The fifteen skill kinds that wait for a tapped target piece.
    static bool isTargetSkillType(int32_t type);

    // The growth step in force at a level: the row of the growth id with the highest
    // requiredLevel not above it (the first loaded among equals); null when none qualifies.
    const QuroSkillGrowthMast* getSkillGrowthMast(int32_t skillGrowthId, int32_t level) const;
    // The skill's note with its first "probability", "effect_val2" and "effect_val" replaced by
    // the step's values (in that order: "effect_val" is a prefix of "effect_val2"). Empty without
    // a skill or a step. With positions, each value's span is recorded (see SkillTextPositions).
    static std::string makeSkillText(
        const QuroSkillMast* skill, const QuroSkillGrowthMast* step, SkillTextPositions* positions = nullptr);
    // A skill value as the texts show it: "1" for 1.0, "1.5" for 1.5, "1" for 1.05.
    static std::string formatSkillValue(float value);
    // The description of a skill at a level of its growth.
    std::string getSkillDescription(int32_t skillId, int32_t skillGrowthId, int32_t level) const;

    // End (ms) of the double deletion-count boost; 0 when none was granted.
    int64_t getOtomoQuroDelCountDouble() const { return _otomoQuroDelCountDouble; }
    void setOtomoQuroDelCountDouble(int64_t endTime) { _otomoQuroDelCountDouble = endTime; }
    // The companion mission of the session.
    int64_t getOtomoQuroMissionEndDate() const { return _otomoQuroMissionEndDate; }
    void setOtomoQuroMissionEndDate(int64_t endDate) { _otomoQuroMissionEndDate = endDate; }
    int32_t getOtomoQuroMissionId() const { return _otomoQuroMissionId; }
    void setOtomoQuroMissionId(int32_t missionId) { _otomoQuroMissionId = missionId; }
    int32_t getOtomoQuroMissionCount() const { return _otomoQuroMissionCount; }
    void setOtomoQuroMissionCount(int32_t count) { _otomoQuroMissionCount = count; }

    // The companion mission as the last stage or player answer left it.
    int32_t prevOtomoQuroMissionId = 0;
    int32_t prevOtomoQuroMissionCount = 0;
    int32_t otomoQuroDelCount = 0;
    bool otomoQuroMissionNormalMapValid = true;
    std::vector<int32_t> justAchievedOtomoQuroMissionIds;

private:
    bool _bookJumpFlag = false;
    int32_t _bookJumpQuroId = 0;
    int64_t _otomoQuroDelCountDouble = 0;
    int64_t _otomoQuroMissionEndDate = 0;
    int32_t _otomoQuroMissionId = 0;
    int32_t _otomoQuroMissionCount = 0;
};

// QuroInfo: the client's holder of the character, skill, level-up cost, skill-growth and
// letter tables. The character screens' state comes with their features.
#pragma once

#include "game/api/masters/QuroInfoMasters.h"

#include <cstdint>
#include <string>
#include <vector>

class QuroInfo : public QuroInfoMasters {
public:
    QuroInfo() = default;
    ~QuroInfo() override = default;

    static QuroInfo* getInstance();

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
    // the step's values (in that order: "effect_val" is a prefix of "effect_val2"). Without a
    // skill the text is empty; without a step the note is returned as it is.
    static std::string makeSkillText(const QuroSkillMast* skill, const QuroSkillGrowthMast* step);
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
    bool otomoQuroMissionNormalMapValid = false;
    std::vector<int32_t> justAchievedOtomoQuroMissionIds;

private:
    int64_t _otomoQuroDelCountDouble = 0;
    int64_t _otomoQuroMissionEndDate = 0;
    int32_t _otomoQuroMissionId = 0;
    int32_t _otomoQuroMissionCount = 0;
};

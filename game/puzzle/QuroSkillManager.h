// QuroSkillManager: whether a character's active skill may be used in a stage, on the board as
// it stands, and on a given target piece. Stateless; nothing here changes the board.
#pragma once

#include <cstdint>
#include <vector>

class QuroBase;
class QuroMatrix;

using SkillType = int;

class QuroSkillManager {
public:
    // Refusal reasons of the stage check.
    enum Reason { None = 0, UnknownKind = 1, BossStage = 2, NoGimmickTarget = 3 };

    // What the checks read of the skill's owner: its character and its skill's kind.
    struct SkillUser {
        int quroId = 0;
        SkillType type = 0;
    };

    virtual ~QuroSkillManager() = default;
    static QuroSkillManager* getInstance();

    static bool isKnownSkillType(SkillType type);
    static bool isTargetSkillType(SkillType type);
    // Kind 5 targets characters 63-65, kind 6 characters 105-107.
    static bool isSkillTargetQuro(SkillType type, int quroId);

    // The stage check over the stage's set rows and added-gimmick rows (either may be null).
    bool canUseSkillInStage(SkillType type, bool bossStage, const std::vector<int32_t>* setRowGimmickIds,
        const std::vector<int32_t>* addRowGimmickIds, int& reason) const;
    // The same for a stage of the stage tables, by ids.
    bool canUseSkillInStage(int32_t stageId, int32_t skillId, bool bossStage, int& reason) const;
    bool checkSkillUsableOnStage(int32_t stageId, int32_t skillId, bool bossStage, int& reason) const
    {
        return canUseSkillInStage(stageId, skillId, bossStage, reason);
    }

    bool checkSkillUse(const QuroMatrix& matrix, const SkillUser& user) const;
    // For kinds 112 and 114 the stage's appearing characters are read from the stage tables
    // unless given.
    bool checkSkillTarget(const QuroMatrix& matrix, const QuroBase& target, const SkillUser& user,
        const std::vector<int32_t>* appearQuroIds = nullptr) const;
    bool checkSkillUseOnStage(const QuroMatrix& matrix, const SkillUser& user) const
    {
        return checkSkillUse(matrix, user);
    }
};

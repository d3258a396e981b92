/*
 * Answers in three steps whether a skill can be used: in a stage, on the current board, and on one
 * target piece. The stage check needs only the kind, the boss flag and lists of gimmick ids, which
 * the overload by ids collects first. The board check either tries checkSkillTarget() on the
 * pieces of the board, for target kinds, or looks for the user's own piece and then applies a rule
 * for the kind. The checks keep no state between calls, so they can be asked in any order.
 */
#include "game/puzzle/QuroSkillManager.h"

#include "game/api/ClientState.h"
#include "game/api/GimmickInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/QuroInfo.h"
#include "game/api/StageInfo.h"
#include "game/master/StageAddGimmickMast.h"
#include "game/master/StageSetMast.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"

#include <algorithm>
#include <array>

namespace {

bool isOrdinary(const QuroBase* p)
{
    return p && p->getGimmickId() == 1;
}
// Reads the piece without a null test, so callers test isOrdinary() or take a known piece first. A
// score-up id of -1 counts as no mark.
bool isUnmarked(const QuroBase* p)
{
    return p->getScoreUpQuroId() == -1;
}
bool isUsableOrdinary(const QuroBase* p)
{
    return isOrdinary(p) && p->isSelectable(nullptr);
}

bool anyCell(const QuroMatrix& matrix, const QuroMatrix::CellPredicate& pred)
{
    return matrix.findMatrixIf(pred) != nullptr;
}

// A null cell has no neighbours and gives false, so a target that stands in no cell fails here
// instead of crashing.
bool anyNeighbour(const QuroCell* cell, const QuroMatrix::CellPredicate& pred)
{
    return cell && !cell->getAroundCellList(pred, true).empty();
}

// A null list counts as 0, the same as a stage without matching rows.
int countRows(const std::vector<int32_t>* ids, bool (*counts)(int32_t))
{
    return ids ? static_cast<int>(std::count_if(ids->begin(), ids->end(), counts)) : 0;
}

bool isChocolateTarget(int32_t id)
{
    return GimmickInfo::isChocolateKind(id);
}
bool isSkillGimmick(int32_t id)
{
    return GimmickInfo::isPropertyFlag5(id);
}

} // namespace

QuroSkillManager* QuroSkillManager::getInstance()
{
    static QuroSkillManager instance;
    return &instance;
}

bool QuroSkillManager::isKnownSkillType(SkillType type)
{
    // The array size must equal the number of entries. A spare slot would be filled with 0 and
    // make kind 0 known, and 0 is the kind the check by ids uses when QuroInfo is absent.
    static constexpr std::array<int, 28> known = { 1, 2, 3, 4, 5, 6, 11, 101, 102, 111, 112, 113, 114, 201, 202, 203,
        204, 211, 301, 302, 303, 304, 401, 402, 451, 501, 511, 521 };
    return std::find(known.begin(), known.end(), type) != known.end();
}

bool QuroSkillManager::isTargetSkillType(SkillType type)
{
    return QuroInfo::isTargetSkillType(type);
}

bool QuroSkillManager::isSkillTargetQuro(SkillType type, int quroId)
{
    static const std::vector<int> kind5 = { 63, 64, 65 };
    static const std::vector<int> kind6 = { 105, 106, 107 };
    // Kinds other than 5 and 6 have no list and match no character. Kind 5 with character 64 gives
    // true, kind 6 with character 64 gives false.
    const std::vector<int>* list = type == 5 ? &kind5 : type == 6 ? &kind6 : nullptr;
    return list && std::find(list->begin(), list->end(), quroId) != list->end();
}

bool QuroSkillManager::canUseSkillInStage(SkillType type, bool bossStage, const std::vector<int32_t>* setRowGimmickIds,
    const std::vector<int32_t>* addRowGimmickIds, int& reason) const
{
    if (!isKnownSkillType(type)) {
        reason = UnknownKind;
        return false;
    }
    // The reason is written on every path, so a caller never reads a value left from an earlier
    // check.
    reason = None;
    switch (type) {
    case 11:
        if (bossStage) {
            reason = BossStage;
            return false;
        }
        return true;
    case 401:
    case 402: {
        // The boss test comes first, so a boss stage that also lacks a gimmick target reports
        // BossStage and not NoGimmickTarget.
        if (bossStage) {
            reason = BossStage;
            return false;
        }
        auto* counts = type == 401 ? &isSkillGimmick : &isChocolateTarget;
        // One matching row in either list is enough: kind 401 counts ids with property flag 5,
        // kind 402 counts chocolate kinds.
        if (countRows(setRowGimmickIds, counts) > 0 || countRows(addRowGimmickIds, counts) > 0)
            return true;
        reason = NoGimmickTarget;
        return false;
    }
    // The other known kinds have no stage condition and pass on boss stages too.
    default:
        return true;
    }
}

bool QuroSkillManager::canUseSkillInStage(int32_t stageId, int32_t skillId, bool bossStage, int& reason) const
{
    const QuroInfo* quros = QuroInfo::getInstance();
    // Without QuroInfo the kind becomes 0, which is not a known kind, so the check ends with
    // UnknownKind.
    const SkillType type = quros ? quros->getSkillType(skillId) : 0;
    std::vector<int32_t> setIds;
    std::vector<int32_t> addIds;
    const std::vector<int32_t>* setRows = nullptr;
    const std::vector<int32_t>* addRows = nullptr;
    // The play mode's placement lists: an event stage is judged by its own rows.
    PlayModeServices* tables = ClientState::services();
    // The ids are copied into local vectors that outlive the call below. A missing table leaves
    // the pointer null, which counts the same as an empty one.
    if (const auto* rows = tables->getStageSetMastList(stageId)) {
        for (const auto& row : *rows)
            setIds.push_back(row->gimmickId);
        setRows = &setIds;
    }
    if (const auto* rows = tables->getStageAddGimmickMast(stageId)) {
        for (const auto& row : *rows)
            addIds.push_back(row->gimmickId);
        addRows = &addIds;
    }
    return canUseSkillInStage(type, bossStage, setRows, addRows, reason);
}

bool QuroSkillManager::checkSkillUse(const QuroMatrix& matrix, const SkillUser& user) const
{
    const SkillType type = user.type;
    const int own = user.quroId;
    // A target kind is usable as soon as one piece on the board would be accepted as its target.
    // Cells without a piece are skipped before the dereference.
    if (isTargetSkillType(type))
        return anyCell(
            matrix, [&](QuroCell* c) { return c->getQuro() && checkSkillTarget(matrix, *c->getQuro(), user); });
    // The other kinds first need a selectable ordinary piece of the user's own character, whatever
    // their own rule is.
    if (!anyCell(
            matrix, [own](QuroCell* c) { return isUsableOrdinary(c->getQuro()) && c->getQuro()->getQuroId() == own; }))
        return false;
    switch (type) {
    // The unmarked piece need not be selectable, so it can be a different one from the piece that
    // passed the test above.
    case 1:
        return anyCell(matrix, [own](QuroCell* c) {
            const QuroBase* p = c->getQuro();
            return isOrdinary(p) && p->getQuroId() == own && isUnmarked(p);
        });
    case 4:
        return anyCell(matrix, [](QuroCell* c) { return isOrdinary(c->getQuro()) && isUnmarked(c->getQuro()); });
    case 5:
    case 6:
        return anyCell(matrix, [type](QuroCell* c) {
            const QuroBase* p = c->getQuro();
            return isOrdinary(p) && isUnmarked(p) && isSkillTargetQuro(type, p->getQuroId());
        });
    case 113:
        return anyCell(matrix, [&](QuroCell* c) { return matrix.checkSkillTargetGather(c, own, own); });
    case 201:
        return anyCell(
            matrix, [own](QuroCell* c) { return isUsableOrdinary(c->getQuro()) && c->getQuro()->getQuroId() != own; });
    // Both sides must be usable: an own piece and, around the same cell, a piece of another
    // character.
    case 203:
        return anyCell(matrix, [own](QuroCell* c) {
            return isUsableOrdinary(c->getQuro()) && c->getQuro()->getQuroId() == own
                && anyNeighbour(c,
                    [own](QuroCell* n) { return isUsableOrdinary(n->getQuro()) && n->getQuro()->getQuroId() != own; });
        });
    case 204:
        return anyCell(matrix, [&](QuroCell* c) { return matrix.checkSkillTargetChangeChain(c, own); });
    case 521:
        return anyCell(matrix, [](QuroCell* c) { return c->isEmpty(); });
    // Kinds without a rule here need only the own piece found above. checkSkillTarget() does the
    // opposite and refuses a kind it has no case for.
    default:
        return true;
    }
}

bool QuroSkillManager::checkSkillTarget(const QuroMatrix& matrix, const QuroBase& target, const SkillUser& user,
    const std::vector<int32_t>* appearQuroIds) const
{
    const int own = user.quroId;
    const QuroCell* x = target.getCell();
    // The piece is read back through the target's cell, so p is null for a target that stands in
    // no cell. ownTarget looks at the target itself.
    const QuroBase* p = x ? x->getQuro() : nullptr;
    const bool ownTarget = target.isSelectable(nullptr) && target.getGimmickId() == 1 && target.getQuroId() == own;
    switch (user.type) {
    case 1:
        return isOrdinary(p) && p->getQuroId() == own && isUnmarked(p);
    case 2:
        return ownTarget
            && anyNeighbour(x, [](QuroCell* n) { return isOrdinary(n->getQuro()) && isUnmarked(n->getQuro()); });
    case 3:
        return ownTarget && isUnmarked(&target);
    case 4:
        return isOrdinary(p) && isUnmarked(p);
    case 5:
    case 6:
        return isOrdinary(p) && isUnmarked(p) && isSkillTargetQuro(user.type, p->getQuroId());
    // These kinds accept any target. The board conditions of 113, 201, 203 and 204 are in
    // checkSkillUse().
    case 11:
    case 113:
    case 201:
    case 203:
    case 204:
    case 501:
    case 511:
        return true;
    case 101:
        return ownTarget && x && x->findOtherQuroCellForward(false);
    case 102:
        return ownTarget && x && x->findOtherQuroCellBackward(false);
    case 111:
        return matrix.checkSkillTargetGather(x, own, own);
    case 112:
    case 114: {
        // A given list wins over the stage tables, even when it is empty. With neither source the
        // list stays empty and the result is false.
        std::vector<int32_t> ids;
        if (appearQuroIds)
            ids = *appearQuroIds;
        else if (const StageInfo* stages = StageInfo::getInstance())
            ids = stages->getAppearQuroList();
        // The user's own character is passed over: with own 5 and ids 5 and 8, only 8 is tried.
        // The first id that can be gathered settles it.
        for (int32_t id : ids)
            if (id != own && matrix.checkSkillTargetGather(x, own, id))
                return true;
        return false;
    }
    case 202:
    case 304:
        return matrix.checkSkillTargetChangeChain(x, own);
    case 211:
    case 301:
    case 451:
        return ownTarget;
    // Wider than kind 2: any selectable neighbour will do, marked or not, ordinary or gimmick.
    case 302:
        return ownTarget
            && anyNeighbour(x, [](QuroCell* n) { return n->getQuro() && n->getQuro()->isSelectable(nullptr); });
    case 303:
        return target.isSelectable(nullptr) && target.getGimmickId() == 1 && target.getQuroId() != own;
    case 401: {
        if (!ownTarget)
            return false;
        const bool neighbour = anyNeighbour(x, [](QuroCell* n) {
            const QuroBase* g = n->getGimmickLayer();
            const QuroBase* f = n->getFloorGimmick();
            return (g && g->isSelectable(nullptr)) || (f && !f->isFixedKind());
        });
        // The target's own cell counts as well, but only through its floor gimmick, and that must
        // not be a fixed kind.
        const QuroBase* ownFloor = x ? x->getFloorGimmick() : nullptr;
        return neighbour || (ownFloor && !ownFloor->isFixedKind());
    }
    case 402:
        return ownTarget && anyNeighbour(x, [](QuroCell* n) {
            const QuroBase* g = n->getGimmickLayer();
            return g && GimmickInfo::isGimmick401To407(g->getGimmickId());
        });
    // The target plays no part here; any empty cell on the board is enough.
    case 521:
        return anyCell(matrix, [](QuroCell* c) { return c->isEmpty(); });
    default:
        return false;
    }
}

// The skill operation of each skill kind, as the play window and the replay tools run them.
#include "game/puzzle/QuroMatrix.h"

// Runs the operation of the given kind and returns whether the kind is known. True means that an
// operation was called, not that it found a target. done is handed to the operation and not called
// here, so a caller that gets false must not wait for it.
bool QuroMatrix::applySkillOfKind(
    int kind, int quroId, QuroCell* cell, const Callback& done, int count, bool success, SkillResult* result)
{
    // Stands in when the caller passes no result, so the cases can write to out without a null
    // check. Kinds that report nothing leave the caller's result as it was.
    SkillResult ignored;
    SkillResult& out = result != nullptr ? *result : ignored;
    switch (kind) {
    case 1:
        applySkillBaseScoreUp(quroId, done);
        break;
    case 2:
        applySkillBaseScoreUpNeighbor(cell, done);
        break;
    case 3:
        applySkillBaseScoreUpOne(cell, done);
        break;
    case 4:
        applySkillBaseScoreUpAll(quroId, done);
        break;
    // Both kinds share one operation, which needs the kind itself to choose its targets and its
    // animation.
    case 5:
    case 6:
        applySkillBaseScoreUpSpecialQuro(quroId, kind, done);
        break;
    // On failure count is used as a score: with count 300 and success false,
    // applySkillFailureScoreUp adds 300 points once, however many pieces match. Kinds 401 and 402
    // do the same.
    case 11:
        if (success)
            applySkillMoveUp(quroId, done, count);
        else
            applySkillFailureScoreUp(quroId, done, count);
        break;
    case 101:
        applySkillMoveFront(cell, done, count);
        break;
    case 102:
        applySkillMoveBack(cell, done, count);
        break;
    case 111:
        applySkillGatherSameQuro(cell, done, count);
        break;
    case 112:
        applySkillGatherOtherQuro(cell, done, count);
        break;
    case 113:
        out.cell = applySkillGatherQuroRandom(quroId, done, count);
        break;
    case 114:
        if (success)
            applySkillGatherOtherQuro(cell, done, count);
        else
            applySkillGatherRandomQuro(cell, done, count);
        break;
    case 201:
        applySkillChangeMostQuro(quroId, done, count);
        break;
    case 202:
        out.cells = applySkillChangeChain(cell, done, count);
        break;
    case 203:
        out.cells = applySkillIncrease(quroId, done, count);
        break;
    case 204:
        out.cells = applySkillChangeChainRandom(quroId, done, count);
        break;
    // The operation handles both outcomes itself, so success is passed on instead of being
    // branched on here.
    case 211:
        applySkillChangeDrumOrCoin(cell, done, success);
        break;
    case 511:
        applySkillFillQuroFix(quroId, done, count);
        break;
    case 301:
        applySkillMoveAway(cell, done, count);
        break;
    case 302:
        applySkillMoveAwayNeighbor(cell, done, count);
        break;
    case 303:
        out.cells = applySkillMoveAwayExcept(quroId, done, count);
        break;
    case 304:
        out.cells = applySkillMoveAwayChain(cell, done, count);
        break;
    case 401:
        if (success)
            out.cell = applySkillDeleteNeighborOne(cell, done);
        else
            applySkillFailureScoreUp(quroId, done, count);
        break;
    case 402:
        if (success)
            out.cell = applySkillDeleteNeighborGimmickChocolate(cell, done);
        else
            applySkillFailureScoreUp(quroId, done, count);
        break;
    case 451:
        applySkillDeleteRandom(quroId, cell, done, count);
        break;
    case 501:
        out.value = applySkillGetCoin(quroId, done, count);
        break;
    case 521:
        applySkillSpaceDropQuro(quroId, done, count);
        break;
    default:
        return false;
    }
    return true;
}

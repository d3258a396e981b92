// The skill operation of each skill kind, as the play window and the replay tools run them.
#include "game/puzzle/QuroMatrix.h"

bool QuroMatrix::applySkillOfKind(int kind, int quroId, QuroCell* cell, const Callback& done, int count, bool success)
{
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
    case 5:
    case 6:
        applySkillBaseScoreUpSpecialQuro(quroId, kind, done);
        break;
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
        applySkillGatherQuroRandom(quroId, done, count);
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
        applySkillChangeChain(cell, done, count);
        break;
    case 203:
        applySkillIncrease(quroId, done, count);
        break;
    case 204:
        applySkillChangeChainRandom(quroId, done, count);
        break;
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
        applySkillMoveAwayExcept(quroId, done, count);
        break;
    case 304:
        applySkillMoveAwayChain(cell, done, count);
        break;
    case 401:
        if (success)
            applySkillDeleteNeighborOne(cell, done);
        else
            applySkillFailureScoreUp(quroId, done, count);
        break;
    case 402:
        if (success)
            applySkillDeleteNeighborGimmickChocolate(cell, done);
        else
            applySkillFailureScoreUp(quroId, done, count);
        break;
    case 451:
        applySkillDeleteRandom(quroId, cell, done, count);
        break;
    case 501:
        applySkillGetCoin(quroId, done, count);
        break;
    case 521:
        applySkillSpaceDropQuro(quroId, done, count);
        break;
    default:
        return false;
    }
    return true;
}

/*
 * Turns a skill's kind number and its effect values into a plain description of the operation to
 * run, without running it. The description names the operation, its subject, what is to be stored
 * from it and which arguments go along. The percent roll helpers turn a random draw into the kind
 * of success flag that the description takes as input. A separate counter runs a callback once a
 * number of pending parts have reported completion.
 */
#include "game/puzzle/screen/SkillDispatch.h"

#include "game/puzzle/QuroBoardShared.h"

namespace skilldispatch {

namespace {

using quroboard::saturate;

// Fields not set here keep the defaults of SkillCall; withValue or the caller adds an argument
// where the operation takes one.
SkillCall call(const char* op, Subject subject, Stored stored = Stored::Nothing)
{
    SkillCall c;
    c.operation = op;
    c.subject = subject;
    c.stored = stored;
    return c;
}

SkillCall withValue(SkillCall c, int value)
{
    c.hasValue = true;
    c.value = value;
    return c;
}

} // namespace

// Both effect values pass through saturate to become integers before the kind is examined. Only
// kinds 11, 114, 211, 401 and 402 look at success; the others give the same description either
// way.
SkillCall describe(int kind, bool success, double effectVal, double effectVal2)
{
    const int value = saturate(effectVal);
    const int value2 = saturate(effectVal2);
    const Subject who = Subject::Character;
    const Subject cell = Subject::Cell;
    switch (kind) {
    case 1:
        return call("applySkillBaseScoreUp", who);
    case 2:
        return call("applySkillBaseScoreUpNeighbor", cell);
    case 3:
        return call("applySkillBaseScoreUpOne", cell);
    case 4:
        return call("applySkillBaseScoreUpAll", who);
    // Kinds 5 and 6 share one operation, so the kind is passed along to let that operation tell
    // them apart.
    case 5:
    case 6: {
        SkillCall c = call("applySkillBaseScoreUpSpecialQuro", who);
        c.passesKind = true;
        return c;
    }
    // A failure here scores with the second effect value, whereas the failures of kinds 401 and
    // 402 use the first.
    case 11:
        return success ? withValue(call("applySkillMoveUp", who), value)
                       : withValue(call("applySkillFailureScoreUp", who), value2);
    case 101:
        return withValue(call("applySkillMoveFront", cell), value);
    case 102:
        return withValue(call("applySkillMoveBack", cell), value);
    case 111:
        return withValue(call("applySkillGatherQuro", cell, Stored::TargetCell), value);
    case 112:
        return withValue(call("applySkillGatherQuroOther", cell, Stored::TargetCell), value);
    case 113:
        return withValue(call("applySkillGatherQuroRandom", who, Stored::ReturnedCell), value);
    case 114:
        return withValue(call(success ? "applySkillGatherQuroOther" : "applySkillGatherRandomQuro", cell), value);
    case 201:
        return withValue(call("applySkillChangeMostQuro", who), value);
    case 202:
        return withValue(call("applySkillChangeChain", cell, Stored::ReturnedCells), value);
    case 203:
        return withValue(call("applySkillIncrease", who, Stored::ReturnedCells), value);
    case 204:
        return withValue(call("applySkillChangeChainRandom", who, Stored::ReturnedCells), value);
    case 211: {
        SkillCall c = call("applySkillChangeDrumOrCoin", cell);
        c.passesSuccess = true;
        return c;
    }
    case 301:
        return withValue(call("applySkillMoveAway", cell), value);
    case 302:
        return withValue(call("applySkillMoveAwayNeighbor", cell), value);
    case 303:
        return withValue(call("applySkillMoveAwayExcept", who, Stored::ReturnedCells), value);
    case 304:
        return withValue(call("applySkillMoveAwayChain", cell, Stored::ReturnedCells), value);
    case 401:
        return success ? call("applySkillDeleteNeighborOne", cell, Stored::ReturnedCell)
                       : withValue(call("applySkillFailureScoreUp", who), value);
    case 402:
        return success ? call("applySkillDeleteNeighborGimmickChocolate", cell, Stored::ReturnedCell)
                       : withValue(call("applySkillFailureScoreUp", who), value);
    case 451:
        return withValue(call("applySkillDeleteRandom", Subject::CharacterAndCell), value);
    case 501:
        return withValue(call("applySkillGetCoin", who, Stored::ReturnedCoins), value);
    case 511:
        return withValue(call("applySkillFillQuroFix", who), value);
    case 521:
        return withValue(call("applySkillSpaceDropQuro", who), value);
    // An unknown kind yields a default SkillCall with no operation assigned by this function.
    default:
        return SkillCall();
    }
}

// The result runs from 0 to 99: a draw of 0x80000000 gives 50, and the largest draw gives 99. The
// multiplication needs 64 bits, since 32 would overflow and lose the top bits.
int rollPercent(std::uint32_t draw)
{
    // The top bits of the draw scaled to 100: uniform within one part in 2^32.
    return static_cast<int>((static_cast<std::uint64_t>(draw) * 100U) >> 32);
}

// The strict comparison makes 0 never succeed and 100 always succeed; 30 succeeds for the rolls 0
// to 29.
bool rollSucceeds(std::uint32_t draw, int probability)
{
    return rollPercent(draw) < probability;
}

void Completion::completeOne()
{
    // Surplus calls are ignored, so the count does not go negative and the callback cannot run
    // again.
    if (_remaining <= 0)
        return;
    if (--_remaining == 0 && _done) {
        // The callback may end the owner of this object: take it out first.
        std::function<void()> done = std::move(_done);
        _done = nullptr;
        done();
    }
}

} // namespace skilldispatch

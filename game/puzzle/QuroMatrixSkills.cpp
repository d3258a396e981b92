// The skill run every skill operation opens and closes, its common steps, and the score and
// coin skills. A skill registers one "event_PlaySkillEffect" listener; step 1 is its own
// effect, the others are shared; 999 ends it.
//
//   skillStep 3 (idle) -> 0 or 1 (listening) -> 2 (last animation running) -> 3 (finished)
#include "engine/core/CCClock.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "game/api/GameData.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/QuroSkillManager.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"

#include <algorithm>
#include <random>

namespace {

using quroboard::isFree;

// Without a play seed the clock is cut to whole seconds, so two engines made within the same
// second give the same sequence.
std::mt19937 clockEngine()
{
    // The time in seconds, unless the play stream has a seed of its own: then from it, so that a
    // replay by the same touches picks the same pieces.
    if (engine::hasPlayRandomSeed())
        return std::mt19937(engine::makePlayRandomSeed());
    return std::mt19937(static_cast<std::uint32_t>(engine::Clock::getInstance()->systemMilliseconds() / 1000));
}

} // namespace

// ---- the skill run ----------------------------------------------------------------------------

void QuroMatrix::beginSkill(Callback cb)
{
    // One skill run at a time: a skill still running ends (its completion once) first.
    if (_skillStep != 3) {
        engine::log("QuroMatrix: a skill started while another ran; the running one ends first");
        // This must come before the new callback is stored: finishSkillAnime runs and clears
        // whatever end callback is held, so in the other order the new skill's completion would be
        // called in place of the old one's.
        finishSkillAnime();
    }
    ++_skillRun;
    setSkillEndCallback(std::move(cb));
}

// Replaces the held callback without calling it. beginSkill has already ended a running skill by
// the time it gets here, so no completion is lost.
void QuroMatrix::setSkillEndCallback(Callback cb)
{
    _skillEndCallback = std::move(cb);
}

// The sub callback is the fallback for a skill whose step 1 never came: the end step runs it only
// while the skill step is 0. Set it after beginSkill, since ending an earlier run clears it.
void QuroMatrix::setSkillSubCallback(Callback cb)
{
    _skillSubCallback = std::move(cb);
}

// Makes listener the only one for skill effects and sets the step the run starts in. Use state 0
// when the end step may still have to do the skill's work through the sub callback, and 1 when the
// work is already done at the call.
void QuroMatrix::listenPlaySkillEffect(SkillStepListener listener, int state)
{
    if (!_skillEvents)
        _skillEvents = std::make_unique<EventManager>();
    if (_skillEffectListener)
        _skillEvents->removeListener(_skillEffectListener);
    // The listener captures a plain this, so it checks this token first and does nothing once the
    // matrix is gone.
    std::weak_ptr<bool> alive = _alive;
    _skillEffectListener = _skillEvents->addPlaySkillEffectEventListener(
        [this, alive, listener = std::move(listener)](int type, int subType, int step) {
            if (alive.expired())
                return;
            // The end step always ends the skill, whatever the skill filters.
            if (type == 999) {
                playSkillAnimeCommon(999);
                return;
            }
            if (listener)
                listener(type, subType, step);
        });
    _skillStep = state;
}

// Ends the run and calls its completion at most once: a second call finds no end callback. The end
// step comes here directly unless a last animation is still running.
void QuroMatrix::finishSkillAnime()
{
    if (_skillEffectListener && _skillEvents)
        _skillEvents->removeListener(_skillEffectListener);
    _skillEffectListener = nullptr;
    // The callback is taken out and all run state reset before it is called, because it may start
    // another skill. Clearing afterwards would wipe that new skill's callbacks and step.
    Callback end = std::move(_skillEndCallback);
    _skillEndCallback = nullptr;
    _skillSubCallback = nullptr;
    _skillStep = 3;
    if (end)
        end();
}

// Orders pieces by left index minus right index, largest first: a piece at left 5, right 2 (3)
// comes before one at left 2, right 5 (-3). Pieces without a cell count as 0, and equal keys keep
// their order.
void QuroMatrix::sortQuroLeftToRight(std::vector<QuroBase*>& pieces)
{
    std::stable_sort(pieces.begin(), pieces.end(), [](const QuroBase* a, const QuroBase* b) {
        const QuroCell* ca = a->getCell();
        const QuroCell* cb = b->getCell();
        const int ka = ca ? ca->getLeftIndex() - ca->getRightIndex() : 0;
        const int kb = cb ? cb->getLeftIndex() - cb->getRightIndex() : 0;
        return ka > kb;
    });
}

// Handles the shared steps that act on a skill's pieces and passes other types to the overload
// without pieces, which knows 11 and 999.
void QuroMatrix::playSkillAnimeCommon(int type, const std::vector<QuroBase*>& pieces)
{
    const std::size_t n = pieces.size();
    // A piece still in its skill animation keeps it: stopping it would drop the completion the
    // skill waits for (a step sent early would hang the skill).
    auto stopRange = [&pieces](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < pieces.size(); ++i)
            if (pieces[i] && !pieces[i]->isActing())
                pieces[i]->playQuroStop();
    };
    switch (type) {
    case 21:
    case 22:
    case 23:
        for (QuroBase* p : pieces)
            if (p && !p->isActing())
                p->playQuroStop();
        return;
    case 31:
        for (QuroBase* p : pieces)
            if (p && !p->isActing())
                p->playQuroAnime(51, 1, 0, -1);
        return;
    // Types 41 to 43 stop the pieces in three parts, with the remainder in the last. With 8
    // pieces, n / 3 is 2, so the parts are indexes 0-1, 2-3 and 4-7. With fewer than 3 pieces the
    // first two parts are empty and 43 stops them all.
    case 41:
        stopRange(0, n / 3);
        return;
    case 42:
        stopRange(n / 3, 2 * (n / 3));
        return;
    case 43:
        stopRange(2 * (n / 3), n);
        return;
    default:
        playSkillAnimeCommon(type);
    }
}

void QuroMatrix::playSkillAnimeCommon(int type)
{
    if (type == 11) {
        for (QuroCell* cell : getCellList())
            cell->stopSelectableGuide([](const QuroBase* o) { return !o->isActing(); });
        return;
    }
    if (type != 999)
        return;
    // A finished run ignores a late end step.
    if (_skillStep == 3)
        return;
    // Step 0 means that step 1 has not done the skill's work, so the fallback does it now. It runs
    // from a copy, so the running function stays valid even if the member is cleared meanwhile.
    if (_skillStep == 0 && _skillSubCallback) {
        Callback sub = _skillSubCallback;
        sub();
    }
    // Read again after the fallback, which may itself have started an animation and set step 2. In
    // step 2 the completion of the last animation ends the skill, so ending it here would come too
    // early.
    if (_skillStep != 2)
        finishSkillAnime();
}

// Starts the targets one after another, step apart: with 3 targets and step 4 the delays are 0, 4
// and 8. Only the last one carries the finisher. With no targets the skill step is left alone, so
// the end step can still end the run.
void QuroMatrix::playStaggeredSkill(const std::vector<QuroBase*>& targets, int kind, int subType, int step)
{
    if (targets.empty())
        return;
    // Set before the last start: an animation that calls back at once ends the skill for good.
    _skillStep = 2;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Callback done;
        if (i + 1 == targets.size())
            done = finisher();
        targets[i]->playActiveSkillAnime(kind, subType, done, static_cast<int>(i) * step, 0);
    }
}

std::vector<QuroBase*> QuroMatrix::findFreeNormalQuro(int quroId) const
{
    std::vector<QuroBase*> pieces;
    for (QuroCell* cell : getCellList())
        if (QuroBase* p = cell->getQuro(); p && p->isNormalQuro(quroId) && isFree(p))
            pieces.push_back(p);
    return pieces;
}

// ---- score and coin skills --------------------------------------------------------------------

void QuroMatrix::applyBaseScoreSkill(std::vector<QuroBase*> targets, int booster, int kind, Callback cb)
{
    beginSkill(std::move(cb));
    for (QuroBase* p : targets)
        p->setScoreUpQuroId(booster);
    sortQuroLeftToRight(targets);
    listenPlaySkillEffect(
        [this, targets, kind](int type, int subType, int step) {
            if (type == 1) {
                // A repeated step 1 must not start the animations again while the first set is
                // running.
                if (_skillStep != 2)
                    playStaggeredSkill(targets, kind, subType, step);
                return;
            }
            playSkillAnimeCommon(type, targets);
        },
        1);
}

// Takes pieces of the given character that carry no boost yet (-1), so an existing boost is not
// overwritten.
void QuroMatrix::applySkillBaseScoreUp(int quroId, Callback cb)
{
    std::vector<QuroBase*> targets;
    for (QuroCell* cell : getCellList())
        if (QuroBase* p = cell->getQuro(); p && p->isNormalQuro(quroId) && p->getScoreUpQuroId() == -1)
            targets.push_back(p);
    applyBaseScoreSkill(std::move(targets), quroId, 1, std::move(cb));
}

// Here quroId does not filter: pieces of every character with gimmick id 1 and no boost are taken,
// and quroId is only the mark they receive.
void QuroMatrix::applySkillBaseScoreUpAll(int quroId, Callback cb)
{
    std::vector<QuroBase*> targets;
    for (QuroCell* cell : getCellList())
        if (QuroBase* p = cell->getQuro(); p && p->getGimmickId() == 1 && p->getScoreUpQuroId() == -1)
            targets.push_back(p);
    applyBaseScoreSkill(std::move(targets), quroId, 4, std::move(cb));
}

void QuroMatrix::applySkillBaseScoreUpSpecialQuro(int quroId, int kind, Callback cb)
{
    std::vector<QuroBase*> targets;
    for (QuroCell* cell : getCellList())
        if (QuroBase* p = cell->getQuro(); p && p->getGimmickId() == 1 && p->getScoreUpQuroId() == -1
            && QuroSkillManager::isSkillTargetQuro(kind, p->getQuroId()))
            targets.push_back(p);
    applyBaseScoreSkill(std::move(targets), quroId, kind, std::move(cb));
}

// The neighbors are marked with the character of the piece on cell. No animation gets a finisher,
// so the run stays in step 1 until the end step ends it. Without a piece on cell nothing is
// marked, and the end step still completes the run.
void QuroMatrix::applySkillBaseScoreUpNeighbor(QuroCell* cell, Callback cb)
{
    beginSkill(std::move(cb));
    QuroBase* user = cell ? cell->getQuro() : nullptr;
    std::vector<QuroBase*> targets;
    if (user)
        for (QuroCell* n : cell->getAroundCellList([](QuroCell*) { return true; }, true))
            if (QuroBase* p = n->getQuro(); p && p->getGimmickId() == 1 && isFree(p) && p->getScoreUpQuroId() == -1) {
                p->setScoreUpQuroId(user->getQuroId());
                targets.push_back(p);
            }
    listenPlaySkillEffect(
        [this, user, targets](int type, int, int) {
            if (type == 1) {
                if (user)
                    user->playActiveSkillAnime(2, -1, nullptr, 0, 0);
                for (QuroBase* p : targets)
                    p->playActiveSkillAnime(2, 0, nullptr, 0, 0);
                return;
            }
            playSkillAnimeCommon(type, targets);
        },
        1);
}

void QuroMatrix::applySkillBaseScoreUpOne(QuroCell* cell, Callback cb)
{
    beginSkill(std::move(cb));
    QuroBase* target = cell ? cell->getQuro() : nullptr;
    if (target)
        target->setScoreUpQuroId(target->getQuroId());
    std::vector<QuroBase*> targets;
    if (target)
        targets.push_back(target);
    listenPlaySkillEffect(
        [this, target, targets](int type, int subType, int) {
            if (type == 1) {
                if (target)
                    target->playActiveSkillAnime(3, subType, nullptr, 0, 0);
                return;
            }
            playSkillAnimeCommon(type, targets);
        },
        1);
}

// Adds score once, either at step 1 with sub type 99 or, if that never came, through the sub
// callback at the end step. The pieces found only decide where the effect is shown, so the score
// is added even when there are none.
void QuroMatrix::applySkillFailureScoreUp(int quroId, Callback cb, int score)
{
    beginSkill(std::move(cb));
    const std::vector<QuroBase*> targets = findFreeNormalQuro(quroId);
    listenPlaySkillEffect(
        [this, targets, score](int type, int subType, int) {
            if (type != 1) {
                playSkillAnimeCommon(type, targets);
                return;
            }
            if (subType != 99 || _skillStep != 0)
                return;
            EventManager::dispatchAddScoreEvent(score, 1);
            // Positions are copied now because the effect plays 22 frames later, when the pieces
            // may have moved or gone.
            std::vector<engine::Vec2> places;
            for (QuroBase* p : targets)
                places.push_back(p->getBodyPosition());
            std::weak_ptr<bool> alive = _alive;
            CommonUtil::delayCallFrames(
                this,
                [alive, places] {
                    if (alive.expired())
                        return;
                    for (const engine::Vec2& at : places)
                        EventManager::dispatchPlayAddScoreSkillEvent(at);
                },
                22);
            // Leaving step 0 keeps the end step from running the sub callback and adding the score
            // a second time.
            _skillStep = 1;
        },
        0);
    setSkillSubCallback([score] { EventManager::dispatchAddScoreEvent(score, 1); });
}

// Picks up to count pieces and credits 10 coins for each at the call, whether or not the animation
// plays. With count 3 and 5 matching pieces, the list is shuffled, cut to 3, and 30 is returned. A
// negative count counts as 0, and a count that covers all pieces skips the shuffle.
int QuroMatrix::applySkillGetCoin(int quroId, Callback cb, int count)
{
    beginSkill(std::move(cb));
    std::vector<QuroBase*> targets = findFreeNormalQuro(quroId);
    count = std::max(count, 0);
    if (static_cast<std::size_t>(count) < targets.size()) {
        std::mt19937 engine = clockEngine();
        std::shuffle(targets.begin(), targets.end(), engine);
        targets.resize(static_cast<std::size_t>(count));
    }
    listenPlaySkillEffect(
        [this, targets](int type, int, int) {
            if (type != 1) {
                playSkillAnimeCommon(type, targets);
                return;
            }
            for (QuroBase* p : targets)
                p->playActiveSkillAnime(
                    501, 0,
                    [p] {
                        p->playQuroStop();
                        if (auto* quro = dynamic_cast<Quro*>(p))
                            quro->playGetCoin(10);
                    },
                    0, 0);
            PuzzleBoardHost::get().playSe(41);
        },
        1);
    const int coins = 10 * static_cast<int>(targets.size());
    if (GameData* game = GameData::getInstance())
        game->addSkillCoin(coins);
    return coins;
}

void QuroMatrix::applySkillChangeDrumOrCoin(QuroCell* cell, Callback cb, bool success)
{
    std::weak_ptr<bool> alive = _alive;
    if (success) {
        beginSkill([this, alive, cb] {
            if (!alive.expired())
                checkGameEnd(cb);
        });
    } else {
        // On failure the board is filled before the game end check, and cb is handed on only after
        // that fill calls back.
        beginSkill([this, alive, cb] {
            if (alive.expired())
                return;
            quroFill([this, alive, cb] {
                if (!alive.expired())
                    checkGameEnd(cb);
            });
        });
        if (GameData* game = GameData::getInstance())
            game->addSkillCoin(5);
    }
    auto* target = cell ? dynamic_cast<Quro*>(cell->getQuro()) : nullptr;
    // Needs a target, which both callers check first. Position and character are read before the
    // change, so the mission event reports the piece as it was.
    auto change = [this, alive, target, success](bool atTarget) {
        if (alive.expired())
            return;
        Callback finish = finisher();
        const engine::Vec2 at = atTarget ? target->getBodyPosition() : engine::Vec2(-217.0f, -393.0f);
        const int quroId = target->getQuroId();
        if (success)
            target->changeRandomSuperQuro(finish);
        else
            target->changeCoin(5, finish);
        EventManager::dispatchDeleteMissionEvent(1, quroId, 0, at, true);
    };
    std::vector<QuroBase*> targets;
    if (target)
        targets.push_back(target);
    listenPlaySkillEffect(
        [this, alive, target, targets, change](int type, int subType, int step) {
            if (type != 1) {
                playSkillAnimeCommon(type, targets);
                return;
            }
            if (_skillStep != 0 || !target)
                return;
            target->playActiveSkillAnime(211, subType, nullptr, 0, 0);
            // Here step is the wait in frames before the change, not a gap between pieces.
            CommonUtil::delayCallFrames(
                this,
                [alive, target, change, subType] {
                    if (alive.expired())
                        return;
                    target->resetPosition();
                    change(subType != 0);
                },
                step);
            // Set at once, while the change is still waiting: an end step during the delay then
            // neither runs the fallback, which would change the piece twice, nor ends the skill
            // early.
            _skillStep = 2;
        },
        0);
    // Without a piece there is nothing to change: the end step ends the skill.
    if (target)
        setSkillSubCallback([this, change] {
            // Tells the end step, which is running this, to leave the ending to the finisher
            // passed in change.
            _skillStep = 2;
            change(true);
        });
}

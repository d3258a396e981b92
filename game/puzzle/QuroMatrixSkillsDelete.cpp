// Delete skills, the added-moves skill and the space drop. The delete skills hand their targets
// to the group-deletion pipeline, whose end finishes the skill.
#include "anim/Player.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "game/api/GimmickInfo.h"
#include "game/api/StageInfo.h"
#include "game/puzzle/PiecePlayer.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCellIndex.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

using quroboard::isFree;

// Works on a copy, so the caller's list, here the board's own cell list, keeps its order. With the
// clock as seed, two calls within the same second on equal lists give the same order.
std::vector<QuroCell*> clockShuffled(const std::vector<QuroCell*>& cells)
{
    std::vector<QuroCell*> copy = cells;
    // Seeded by the time in seconds, unless the play stream has a seed of its own: then from it,
    // so that a replay by the same touches deletes the same pieces.
    std::mt19937 engine(engine::hasPlayRandomSeed()
            ? engine::makePlayRandomSeed()
            : static_cast<std::uint32_t>(engine::Clock::getInstance()->systemMilliseconds() / 1000));
    std::shuffle(copy.begin(), copy.end(), engine);
    return copy;
}

using quroboard::drawInt;

bool allCells(QuroCell*)
{
    return true;
}

} // namespace

// Makes the callback that closes the current skill. Callers hand it to the single animation or
// deletion that ends last; handing it to an earlier one would close the skill while others still
// play.
QuroMatrix::Callback QuroMatrix::finisher()
{
    std::weak_ptr<bool> alive = _alive;
    // Bound to the skill run it was made in: a skill that ended early (another one started)
    // must not end its successor when its animations come back.
    const int run = _skillRun;
    // The alive flag is tested first because _skillRun is read through this, which is not valid
    // once the board is gone.
    return [this, alive, run] {
        if (!alive.expired() && run == _skillRun)
            finishSkillAnime();
    };
}

// Grants extra moves. The pieces of quroId are looked up at the call but serve only the common
// animations of the other step types; the grant does not depend on them, so it also happens when
// none is found.
void QuroMatrix::applySkillMoveUp(int quroId, Callback cb, int moves)
{
    beginSkill(std::move(cb));
    const std::vector<QuroBase*> targets = findFreeNormalQuro(quroId);
    listenPlaySkillEffect(
        [this, targets, moves](int type, int, int) {
            if (type != 1) {
                playSkillAnimeCommon(type, targets);
                return;
            }
            if (isSkillStepSet())
                return;
            // Marking the step after the grant makes a repeated step 1 return at the check above,
            // so the moves are not added twice by the listener.
            EventManager::dispatchAddMovesEvent(moves, 4);
            setSkillStep(1);
        },
        0);
    // The sub callback grants the same moves without going through the step listener.
    setSkillSubCallback([moves] { EventManager::dispatchAddMovesEvent(moves, 4); });
}

// Chooses empty cells at the call but draws and places their new pieces only when step 1 arrives.
// The first parameter is not used. When the skill ends, the screen's callback is passed on to
// shuffleIfNoGroup instead of being called directly.
void QuroMatrix::applySkillSpaceDropQuro(int, Callback cb, int count)
{
    std::weak_ptr<bool> alive = _alive;
    beginSkill([this, alive, cb] {
        if (!alive.expired())
            shuffleIfNoGroup(cb);
    });
    // Clamped before the cast: a negative count turned into size_t would become a huge bound. With
    // 40 cells, a count of 100 gives 40 and a count of -1 gives 0.
    const std::size_t bound = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(getCellList().size())));
    std::vector<QuroCell*> cells;
    for (QuroCell* cell : clockShuffled(getCellList())) {
        if (cell->isEmpty())
            cells.push_back(cell);
        if (cells.size() >= bound)
            break;
    }
    // Shared rather than captured by value, because the listener's captures are const and a copied
    // listener would otherwise carry a flag of its own.
    auto dropped = std::make_shared<bool>(false);
    listenPlaySkillEffect(
        [this, alive, cells, dropped](int type, int, int step) {
            if (step == 99)
                return;
            if (type != 1) {
                playSkillAnimeCommon(type);
                return;
            }
            // One drop per skill: a repeated step 1 would shoot out what the first one dropped.
            if (isSkillStepSet() || *dropped)
                return;
            *dropped = true;
            // With no empty cell chosen there is nothing to drop, so the common animation 999 is
            // played in place of the pop-ups. The flag is already set, so this too happens once.
            if (cells.empty()) {
                playSkillAnimeCommon(999);
                return;
            }
            buildFillQueue();
            // Every entry is drawn and copied before the first piece is placed. entries[i] belongs
            // to cells[i]; when the queue yields null a default FillEntry takes its place, which
            // keeps both lists the same length.
            std::vector<FillEntry> entries;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const FillEntry* e = getNextFillEntry(true);
                entries.push_back(e ? *e : FillEntry {});
            }
            StageInfo* stages = StageInfo::getInstance();
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const FillEntry& e = entries[i];
                addPieceWithPopUp(
                    cells[i], e.gimmickId, stages ? stages->getRandomAppearQuroId() : 0, e.value, nullptr);
                // These gimmicks get an ordinary piece in the same cell as well: id 502 leads to
                // both calls, id 505 only to the one above. Without a StageInfo the character id
                // falls back to 0.
                if ((e.gimmickId >= 501 && e.gimmickId <= 504) || e.gimmickId == 5001)
                    addQuroWithPopUp(cells[i], 1, stages ? stages->getRandomAppearQuroId() : 0, nullptr);
            }
            // One sound for the whole drop, 10 frames after the pieces were added, however many
            // cells were filled.
            CommonUtil::delayCallFrames(
                this,
                [alive] {
                    if (!alive.expired())
                        PuzzleBoardHost::get().playSe(63);
                },
                10);
        },
        0);
}

// Picks up to count free targets from the shuffled cells, puts the board into SkillTurn and waits
// for step 1, which sends flyDeleteRandomEffects out to delete them together.
void QuroMatrix::applySkillDeleteRandom(int quroId, QuroCell* cell, Callback cb, int count)
{
    // The skill turn ends with the turn cycle its deletion starts; a run that deletes nothing
    // gives the board back itself, or it would wait in the skill turn for ever.
    auto deleting = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = _alive;
    beginSkill([this, alive, deleting, cb = std::move(cb)] {
        // The state is compared as well, so a board that has already left SkillTurn by another way
        // is not forced back to WaitTap. The screen's callback below runs in either case, even
        // when the board is gone.
        if (!alive.expired() && !*deleting && _matrixState == SkillTurn)
            setMatrixState(WaitTap);
        if (cb)
            cb();
    });
    const std::size_t bound = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(getCellList().size())));
    std::vector<QuroBase*> targets;
    for (QuroCell* c : clockShuffled(getCellList())) {
        // Tested before the next target is added, so a bound of 0 picks nothing.
        if (targets.size() >= bound)
            break;
        // The tapped cell never loses its own piece or gimmick to the skill. A null cell excludes
        // nothing.
        if (c == cell)
            continue;
        // A cell gives at most one target: its piece if that is free, otherwise its gimmick if
        // that is free. A free piece therefore shields the gimmick in the same cell.
        if (QuroBase* p = c->getQuro(); isFree(p))
            targets.push_back(p);
        else if (QuroBase* g = c->getGimmick(); isFree(g))
            targets.push_back(g);
    }
    // The order matters beyond looks: the last entry is the one whose effect triggers the deletion
    // of the whole list.
    sortQuroLeftToRight(targets);
    setMatrixState(SkillTurn);
    listenPlaySkillEffect(
        [this, quroId, cell, targets, deleting](int type, int subType, int) {
            if (subType == 99)
                return;
            if (type != 1) {
                playSkillAnimeCommon(type);
                return;
            }
            // With no targets the step stays 0 and deleting stays false, so the end callback above
            // returns the board to WaitTap.
            if (_skillStep != 0 || targets.empty())
                return;
            // Marked before the flight: a repeated step 1 starts no second flight, and the end
            // step waits for the deletion.
            _skillStep = 2;
            *deleting = true;
            flyDeleteRandomEffects(quroId, cell, targets);
        },
        0);
}

engine::Node* QuroMatrix::getScreenLayout() const
{
    return PuzzleBoardHost::get().getScreenLayout();
}

// Sends one effect per target from the tapped piece to the target's place, then deletes all
// targets in one group when the last effect has played. Needs a non-empty list: with none, no
// effect would start past the probe check and nothing would call the finisher.
// applySkillDeleteRandom checks this before calling.
void QuroMatrix::flyDeleteRandomEffects(int quroId, QuroCell* cell, const std::vector<QuroBase*>& targets)
{
    engine::Node* layer = getScreenLayout();
    char data[16];
    // An id of 7 gives "sk_0007" and the animation "sk_0007_effect/effect". The longest int,
    // -2147483648, makes 14 characters plus the terminator, which fits the 16 bytes.
    std::snprintf(data, sizeof data, "sk_%04d", quroId);
    const std::string anime = std::string(data) + "_effect/effect";
    // An effect that cannot play would never end and the skill would wait for ever.
    anim::Player* probe = layer ? createPiecePlayer() : nullptr;
    if (!probe || !probe->setData(data) || !probe->hasAnime(anime)) {
        if (layer)
            engine::log("QuroMatrix: no \"%s\" to fly; the targets go at once", anime.c_str());
        deleteQuroGroup(targets, finisher(), false);
        return;
    }
    // Finds a starting or end point in the layer's own coordinates, since the effects are children
    // of the layer and not of the board. It prefers the piece's body player, then the piece
    // itself, then the place of the fallback cell; with neither piece nor cell it uses the board's
    // origin.
    auto originIn = [this, layer](const QuroBase* piece, const QuroCell* fallback) {
        engine::Vec2 world;
        if (piece && piece->getBodyPlayer())
            world = piece->getBodyPlayer()->convertToWorldSpace(engine::Vec2::ZERO);
        else if (piece)
            world = piece->convertToWorldSpace(engine::Vec2::ZERO);
        else
            world = convertToWorldSpace(fallback ? getPositionFromIndex(fallback->getIndex()) : engine::Vec2::ZERO);
        return layer->convertToNodeSpace(world);
    };
    const engine::Vec2 start = originIn(cell ? cell->getQuro() : nullptr, cell);
    std::weak_ptr<bool> alive = _alive;
    // The probe becomes the first effect. The rest are all created and loaded before one is added
    // to the layer, so a failure halfway can still switch to the direct deletion without a partial
    // flight on screen.
    std::vector<anim::Player*> effects { probe };
    while (effects.size() < targets.size()) {
        anim::Player* effect = createPiecePlayer();
        if (!effect || !effect->setData(data)) {
            deleteQuroGroup(targets, finisher(), false);
            return;
        }
        effects.push_back(effect);
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        anim::Player* effect = effects[i];
        effect->setPosition(start);
        layer->addChild(effect);
        // Only the effect of the last target carries the deletion, so the group is deleted once.
        // The others just clear themselves away when they have played.
        if (i + 1 == targets.size())
            effect->setPlayEndCallback([this, alive, targets, run = _skillRun](anim::Player* p) {
                p->stopAllActions();
                // A run that ended early (another skill started) leaves the board alone.
                if (!alive.expired() && run == _skillRun)
                    deleteQuroGroup(targets, finisher(), false);
                p->removeFromParent();
            });
        else
            effect->setPlayEndCallback([](anim::Player* p) {
                p->stopAllActions();
                p->removeFromParent();
            });
        effect->play(anime, 1, 0);
        // The flight takes half the animation's frames, counted at 60 a second, so the effect
        // arrives midway and plays the rest at the target. With 90 frames that is 45 / 60 = 0.75
        // seconds; an odd count is rounded down by the integer division. The ease makes it start
        // slowly and speed up.
        const float seconds = static_cast<float>(effect->getAnimeMaxFrame(anime) / 2) / 60.0f;
        effect->runAction(
            engine::EaseIn::create(engine::MoveTo::create(seconds, originIn(targets[i], targets[i]->getCell())), 2.0f));
    }
}

// Draws one gimmick in or around the cell at the call and returns the cell it sits in, or null if
// there was none. The deletion itself comes later, 15 frames after step 1 or through the sub
// callback. Ordinary pieces are not looked at.
QuroCell* QuroMatrix::applySkillDeleteNeighborOne(QuroCell* cell, Callback cb)
{
    beginSkill(std::move(cb));
    std::vector<QuroBase*> candidates;
    auto consider = [&candidates](QuroBase* o) {
        if (!o)
            return;
        const int id = o->getGimmickId();
        // Floor gimmicks and the others follow different rules: a floor layer qualifies unless it
        // has property flag 6 and is not tested with isFree, while anything else must be free.
        const bool qualifies = GimmickInfo::isFloorLayer(id) ? !GimmickInfo::isPropertyFlag6(id) : isFree(o);
        if (qualifies)
            candidates.push_back(o);
    };
    if (cell) {
        // The centre offers only its floor gimmick; the cells around it offer both layers. One
        // cell can thus enter two candidates and be twice as likely to be drawn from.
        consider(cell->getFloorGimmick());
        for (QuroCell* n : cell->getAroundCellList(allCells, true)) {
            consider(n->getGimmickLayer());
            consider(n->getFloorGimmick());
        }
    }
    // The empty case is split off first, as a remainder by 0 is undefined. A draw of 17 with 5
    // candidates picks index 2.
    QuroBase* target
        = candidates.empty() ? nullptr : candidates[static_cast<std::size_t>(drawInt()) % candidates.size()];
    if (!target)
        engine::log("QuroMatrix: delete-neighbour skill without a candidate; nothing changes");
    // Removes the target in one of three ways, each ending with a finisher: a floor layer without
    // property flag 4 goes through deleteGimmickWithScore, the rest through the group deletion,
    // and a rocket candy that still has launches left first takes a hit when rocketHit is set.
    auto removal = [this, target](bool rocketHit) {
        const int id = target->getGimmickId();
        if (!GimmickInfo::isFloorLayer(id) || GimmickInfo::isPropertyFlag4(id)) {
            // A rocket candy takes the hit itself and goes only when that hit used its count up.
            if (rocketHit && id >= 2701 && id <= 2706 && target->getLaunchCount() >= 1) {
                std::weak_ptr<bool> alive = _alive;
                target->deleteGimmick(
                    [this, alive, target, finish = finisher()] {
                        if (alive.expired())
                            return;
                        // The count is read again after the hit. If it is not 0 the gimmick stays
                        // and the skill ends here; at 0 the group deletion takes over and ends the
                        // skill itself.
                        if (target->getLaunchCount() != 0)
                            finish();
                        else
                            deleteQuroGroup(std::vector<QuroBase*> { target }, finisher(), false);
                    },
                    0);
                return;
            }
            deleteQuroGroup(std::vector<QuroBase*> { target }, finisher(), false);
        } else
            deleteGimmickWithScore(target, finisher());
    };
    std::weak_ptr<bool> alive = _alive;
    listenPlaySkillEffect(
        [this, alive, target, removal](int type, int subType, int) {
            if (subType == 99)
                return;
            if (type != 1) {
                playSkillAnimeCommon(type);
                return;
            }
            if (_skillStep != 0 || !target)
                return;
            target->playActiveSkillAnime(401, 0, nullptr, 0, 0);
            // Marked before the wait, so a step 1 repeated within the 15 frames does not start a
            // second removal.
            _skillStep = 2;
            CommonUtil::delayCallFrames(
                this,
                [this, alive, removal, run = _skillRun] {
                    if (!alive.expired() && run == _skillRun)
                        removal(true);
                },
                15);
        },
        0);
    // The sub callback removes the target at once. It passes false, so a rocket candy skips the
    // separate hit and goes straight to the group deletion, and it sets the step so that a later
    // step 1 does nothing.
    if (target)
        setSkillSubCallback([this, removal] {
            _skillStep = 2;
            removal(false);
        });
    return target ? target->getCell() : nullptr;
}

// Collects the gimmicks with ids 401 to 407, both ends included, from the cells around the centre
// and deletes them as one group 15 frames after step 1. The centre's own gimmick is not picked by
// a test of its own; the list comes from getAroundCellList alone.
QuroCell* QuroMatrix::applySkillDeleteNeighborGimmickChocolate(QuroCell* cell, Callback cb)
{
    beginSkill(std::move(cb));
    std::vector<QuroBase*> targets;
    if (cell)
        for (QuroCell* n : cell->getAroundCellList(allCells, true))
            if (QuroBase* g = n->getGimmickLayer(); g && g->getGimmickId() >= 401 && g->getGimmickId() <= 407)
                targets.push_back(g);
    std::weak_ptr<bool> alive = _alive;
    listenPlaySkillEffect(
        [this, alive, targets](int type, int subType, int) {
            if (subType == 99)
                return;
            if (type != 1) {
                playSkillAnimeCommon(type);
                return;
            }
            if (_skillStep != 0)
                return;
            // The flag is set on each target ahead of the group deletion, which runs only after
            // the wait. An empty list is not stopped here: it is handed to deleteQuroGroup like
            // any other.
            for (QuroBase* g : targets) {
                g->setDeleteWhole(true);
                g->playActiveSkillAnime(402, 0, nullptr, 0, 0);
            }
            // Marked before the wait: a step 1 repeated within it starts nothing more.
            _skillStep = 2;
            CommonUtil::delayCallFrames(
                this,
                [this, alive, targets, run = _skillRun] {
                    if (!alive.expired() && run == _skillRun)
                        deleteQuroGroup(targets, finisher(), false);
                },
                15);
        },
        0);
    // Returns the centre as it was passed in, null included, and whether or not a target was
    // found.
    return cell;
}

// The popcorn kinds: burst, then fire pieces at the cells the board picked for them.
#include "game/puzzle/gimmicks/QuroGimmickPopcorn.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "game/api/GameData.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmickShots.h"
#include "game/ui/CommonUtil.h"

#include <cstdio>
#include <memory>
#include <utility>

// Takes one reference on the piece, if there is one, and the destructor gives it back; the cell is
// only pointed at.
PopTarget::PopTarget(QuroCell* c, QuroBase* p, QuroBase::PopHit h)
    : cell(c)
    , piece(p)
    , hit(std::move(h))
{
    if (piece)
        piece->retain();
}

PopTarget::~PopTarget()
{
    if (piece)
        piece->release();
}

// The source's piece becomes null, so its destructor releases nothing and the single reference
// moves along. firePiece relies on this when it lifts an entry out of the deque.
PopTarget::PopTarget(PopTarget&& other) noexcept
    : cell(other.cell)
    , piece(std::exchange(other.piece, nullptr))
    , hit(std::move(other.hit))
{
}

namespace shots {

// Picks the data key: id 1001 gives gi_01001, tried first as gi_01001_di in dinner mode. An event
// with a resource name wins over dinner mode; an event without one falls through to the dinner
// check.
void setData(anim::Player* player, GimmickId id)
{
    char base[16];
    std::snprintf(base, sizeof base, "gi_%05d", id);
    const std::string key = base;
    std::string variant;
    GameData* game = GameData::getInstance();
    PuzzleServices* services = PuzzleServices::getInstance();
    if (game && game->isEventMode() && services && !services->getEventResourceName().empty())
        variant = key + "_" + services->getEventResourceName();
    else if (game && game->isDinnerMode())
        variant = key + "_di";
    // The mode's own art where it is registered; most kinds have none.
    if (!variant.empty() && !anim::ResourceManager::getInstance()->isDataKeyExists(variant))
        variant.clear();
    if (variant.empty() || !player->setData(variant))
        player->setData(key);
}

engine::Vec2 partPosition(const QuroBase* g, const char* part)
{
    engine::Vec2 at = g->getBodyPosition();
    anim::Player* body = g->getBodyPlayer();
    if (anim::CustomSprite* sprite = body && part ? body->getPart(part) : nullptr)
        at = at + sprite->getPosition();
    return at;
}

// A player without a parent is left alone, so a second call does nothing. The retain keeps it
// alive through removeFromParent, and autorelease hands that reference back later.
void dropPlayer(anim::Player* player)
{
    if (!player || !player->getParent())
        return;
    player->retain();
    player->removeFromParent();
    player->autorelease();
}

void playOnce(anim::Player* player, const std::string& name, engine::Node* clock)
{
    if (player->hasAnime(name)) {
        player->play(name, 1, 0);
        return;
    }
    // A missing animation still ends, so the step it carries is counted.
    player->retain();
    // The shared pointer owns the reference just taken. If the waiting function is destroyed
    // without having run, the player is still released.
    std::shared_ptr<anim::Player> held(player, [](anim::Player* p) { p->release(); });
    CommonUtil::delayCallFrames(
        clock, [held] { held->callPlayEndCallback(); }, 30);
}

} // namespace shots

namespace {

constexpr int kPopcornFlightFrames = 42;

struct PopStyle {
    GimmickId dataId;
    const char* popFormat;
    const char* missFormat;
    bool onBoard; // the pieces fly in the board's effect layer
    bool poppin; // aims at the target piece, which may leave its cell
    bool cycle; // index 1, 2, 3, 1, ... instead of the piece number
};

const char* startPart(const PopStyle& style, int k, char* buffer, std::size_t size)
{
    if (style.onBoard)
        return "effect";
    std::snprintf(buffer, size, "gi_01001_eff_%d", k + 1);
    return buffer;
}

// One piece: the next entry's deletion, or a miss that drifts off; each counts one step of g.
void firePiece(QuroGimmick* g, engine::Node* parent, PopTargetList& targets, const PopStyle& style, int k)
{
    anim::Player* player = anim::Player::create();
    // A piece that cannot be shown still counts its step, or the gimmick's countdown would not
    // reach its end.
    if (!player || !parent) {
        g->countDown();
        return;
    }
    shots::setData(player, style.dataId);
    char partName[32];
    player->setPosition(shots::partPosition(g, startPart(style, k, partName, sizeof partName)));
    parent->addChild(player, style.onBoard ? 20000 : 10);
    // Piece 4 gives (4 - 1) % 3 + 1 = 1, so three animations serve a burst of any size.
    const int index = style.cycle ? (k - 1) % 3 + 1 : k;
    char name[48];
    std::snprintf(name, sizeof name, style.popFormat, index);
    const std::string popName = name;
    std::snprintf(name, sizeof name, style.missFormat, index);
    const std::string missName = name;
    const bool onBoard = style.onBoard;

    // A miss holds g until the piece's animation ends, not until its drift does; the end callback
    // then counts the step and releases g. The callback clears itself first, so it cannot count
    // twice.
    auto miss = [g, player, onBoard](const std::string& anime) {
        g->retain();
        player->setPlayEndCallback([g, onBoard](anim::Player* p) {
            p->setPlayEndCallback(nullptr);
            if (onBoard)
                shots::dropPlayer(p);
            g->countDown();
            g->release();
        });
        shots::playOnce(player, anime, g);
        const int x = QuroBase::drawMod(601) - 300;
        const int y = QuroBase::drawMod(601) - 300;
        player->runAction(engine::MoveBy::create(CommonUtil::framesToSeconds(kPopcornFlightFrames),
            engine::Vec2(static_cast<float>(x), static_cast<float>(y))));
    };
    // Pieces take entries in the order they were added: with two targets and three pieces, the
    // third finds the list empty and misses.
    if (targets.empty()) {
        miss(missName);
        return;
    }
    // Shared because the flight's function object must be copyable and PopTarget can only be
    // moved. It also keeps the target piece retained during the flight.
    auto entry = std::make_shared<PopTarget>(std::move(targets.front()));
    targets.pop_front();
    // The board may have changed since the entry was prepared. A poppin entry needs a target piece
    // that still has a cell, not necessarily the prepared one; the other kinds aim at the cell and
    // accept whatever lies on top of it now.
    const bool gone = style.poppin ? !entry->piece || !entry->piece->getCell() || !entry->cell
                                   : !entry->cell || !entry->cell->getTopObject();
    if (gone) {
        miss(style.poppin ? popName : missName);
        return;
    }
    // No end callback is set on this branch: the arrival leads to the step, so a missing animation
    // does not hold up the count.
    if (player->hasAnime(popName))
        player->play(popName, 1, 0);
    QuroBase* aim = style.poppin ? entry->piece : entry->cell->getTopObject();
    const engine::Vec2 to = aim ? aim->getBodyPosition() : player->getPosition();
    g->retain();
    player->runAction(engine::Sequence::create(
        engine::MoveTo::create(CommonUtil::framesToSeconds(kPopcornFlightFrames), to),
        engine::CallFunc::create([g, entry, player, onBoard] {
            if (onBoard)
                shots::dropPlayer(player);
            // Moved out before the call, so the entry is left without it. The step waits for the
            // hit's own completion; an empty hit counts at once.
            QuroBase::PopHit hit = std::move(entry->hit);
            if (hit)
                hit([g] {
                    g->countDown();
                    g->release();
                });
            else {
                g->countDown();
                g->release();
            }
        }),
        nullptr));
}

void firePieces(QuroGimmick* g, engine::Node* parent, PopTargetList& targets, const PopStyle& style, int count)
{
    for (int k = 1; k <= count; ++k)
        firePiece(g, parent, targets, style, k);
}

// wait delay, a, wait pause, b: on the gimmick node, so it stops with it.
void runPopSequence(QuroGimmick* g, int delay, int pause, std::function<void()> a, std::function<void()> b)
{
    g->runAction(engine::Sequence::create(engine::DelayTime::create(CommonUtil::framesToSeconds(std::max(delay, 0))),
        engine::CallFunc::create(std::move(a)), engine::DelayTime::create(CommonUtil::framesToSeconds(pause)),
        engine::CallFunc::create(std::move(b)), nullptr));
}

// Posts the delete mission, hides the body, leaves the cell and counts one step.
QuroBase::Callback leavingHandler(QuroGimmick* g)
{
    // Runs when the Deleting action completes. The mission is posted while the gimmick is still in
    // its cell, and countDown comes last because it may run finalStep and take the node away.
    return [g] {
        g->dispatchDeleteMission(g->getGimmickId(), g->getQuroId(), g->getBossId(), g->getBodyPosition(), true);
        if (anim::Player* body = g->getBodyPlayer())
            body->setVisible(false);
        g->detachFromCell();
        g->countDown();
    };
}

// callback, then the node leaves its parent (freed after the frame: this may run in its update).
QuroBase::Callback finalStep(QuroGimmick* g, QuroBase::Callback callback, std::function<bool()> removes)
{
    return [g, callback = std::move(callback), removes = std::move(removes)] {
        // Asked before the callback, which may change the gimmick's state. The extra reference
        // keeps g alive through the callback and the removal.
        const bool remove = removes();
        g->retain();
        QuroBase::callNow(callback);
        if (remove)
            g->removeFromParent();
        g->autorelease();
    };
}

void popSmall(
    QuroGimmick* g, PopTargetList& targets, const PopStyle& style, int pause, QuroBase::Callback callback, int delay)
{
    // Four steps: one from leavingHandler and one from each of the three pieces. The callback runs
    // after whichever comes last.
    g->setCountdownCallback(finalStep(g, std::move(callback), [] { return true; }), 4);
    g->startDeleting(leavingHandler(g));
    g->playAnime(0, 1);
    // The second function refers to the gimmick's own target list, so it sees entries added up to
    // the moment the pieces fire. The style is copied into it.
    runPopSequence(
        g, delay, pause,
        [g] {
            g->playDeleteSE(0, 3);
            g->deleteProc(0, true);
        },
        [g, &targets, style] { firePieces(g, g, targets, style, 3); });
}

} // namespace

// --- popcorn, poppin candy -----------------------------------------------------------------------

void QuroGimmickPopcorn::addPopTarget(QuroCell* cell, QuroBase* piece, PopHit hit)
{
    _popTargets.emplace_back(cell, piece, std::move(hit));
}

void QuroGimmickPopcorn::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    static const PopStyle style { 1001, "gi_01001_pop/pop_%d", "gi_01001_pop/pop_miss_%d", false, false, false };
    popSmall(this, _popTargets, style, 18, std::move(callback), delay);
}

void QuroGimmickPoppinCandy::addPopTarget(QuroCell* cell, QuroBase* piece, PopHit hit)
{
    _popTargets.emplace_back(cell, piece, std::move(hit));
}

void QuroGimmickPoppinCandy::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // Both formats are the same, so a piece without a target plays the normal pop while it drifts.
    static const PopStyle style { 3101, "gi_03101_pop/pop_%d", "gi_03101_pop/pop_%d", false, true, false };
    popSmall(this, _popTargets, style, 40, std::move(callback), delay);
}

// --- big popcorn ---------------------------------------------------------------------------------

void QuroGimmickBigPopcorn::addPopTarget(QuroCell* cell, QuroBase* piece, PopHit hit)
{
    _popTargets.emplace_back(cell, piece, std::move(hit));
}

const std::string& QuroGimmickBigPopcorn::getAnimeName(EAnimeType type, int& loop)
{
    switch (type) {
    case 4:
        return setAnimeName("gi_01011_del_base/del_1");
    case 5:
        return setAnimeName("gi_01011_del_base/del_2");
    case 74:
        return setAnimeName("gi_01011_del_base/hit");
    default:
        return QuroGimmick::getAnimeName(type, loop);
    }
}

void QuroGimmickBigPopcorn::changePartCell(EAnimeType type)
{
    if (!_ssPlayer)
        return;
    _ssPlayer->setPartCell("gi_01011_base", "", "gi_01011_img1");
    // With 6 hit points left the cell is popcorn_num_06; the part is still addressed as
    // popcorn_num_6 whatever number it shows. At 0, or without a cell, the number and its base are
    // hidden.
    const int shown = getShownNumber(type);
    char cell[32];
    std::snprintf(cell, sizeof cell, "popcorn_num_%02d", shown);
    _ssPlayer->setPartCell("popcorn_num_6", "", cell);
    const bool visible = shown != 0 && _cell;
    _ssPlayer->setPartVisible("popcorn_num_6", visible);
    _ssPlayer->setPartVisible("popcorn_num_base", visible);
}

void QuroGimmickBigPopcorn::playDamage(int damage, int delayFrames, QuroCell*)
{
    // playDeletePopcorn would stop the running pop sequence and replace the end callback a pending
    // deletion counts on, so a damage call in that time does nothing.
    if (_countdownCallback || isReacting())
        return;
    playDeletePopcorn(damage, delayFrames, [this](anim::Player*) { playQuroStop(); });
}

void QuroGimmickBigPopcorn::playDeletePopcorn(
    int damage, int delayFrames, const std::function<void(anim::Player*)>& endCallback)
{
    stopAllActions();
    setBodyEndCallback(nullptr);
    if (_currentAnimeType != 74)
        playAnime(0, 1);
    // Taken off at once, before the delay; only the hit animation waits. The value may go below 0,
    // which getShownNumber clamps: 2 points less 3 shows as 0.
    _hitPoint -= damage;
    _hitLimit -= damage;
    afterFrames(delayFrames, [this, endCallback] {
        setBodyEndCallback(endCallback);
        playAnime(74, 1);
    });
}

// Counts one step on either path: when destroyed through completeAction, which runs
// leavingHandler, otherwise directly. _isDestroyed is read after the delay. The end callback is
// cleared before animation 1 starts, so that animation's end does not count again.
void QuroGimmickBigPopcorn::deleteProc(int delayFrames, bool)
{
    setBodyEndCallback(nullptr);
    playAnime(0, 1);
    afterFrames(delayFrames, [this] {
        if (_isDestroyed) {
            setBodyEndCallback([this](anim::Player*) {
                setBodyEndCallback(nullptr);
                completeAction(Deleting);
                playAnime(1, 1);
            });
            playAnime(4, 1);
            return;
        }
        setBodyEndCallback([this](anim::Player*) {
            setBodyEndCallback(nullptr);
            countDown();
            playAnime(1, 1);
        });
        playAnime(74, 1);
    });
}

void QuroGimmickBigPopcorn::deleteGimmick(Callback callback, int delay)
{
    if (!acceptHit(callback))
        return;
    // A second sequence would replace the pending one's completion: the new hit completes now.
    if (_countdownCallback) {
        callNow(callback);
        return;
    }
    // Read now, since a destroyed gimmick may have left its cell by the time the pieces fire.
    QuroMatrix* board = _cell ? _cell->getMatrix() : nullptr;
    // A pop count of 6 needs 7 steps: six pieces and one from deleteProc. A gimmick that is not
    // destroyed keeps its place on the board.
    setCountdownCallback(finalStep(this, std::move(callback), [this] { return _isDestroyed; }), _popCount + 1);
    if (_isDestroyed)
        startDeleting(leavingHandler(this));
    playAnime(0, 1);
    static const PopStyle style { 1011, "gi_01011_pop/pop_%d", "gi_01011_pop/pop_miss_%d", true, false, true };
    // Copied so that a later setPopCount cannot make the number fired differ from the steps set
    // above.
    const int pieces = _popCount;
    runPopSequence(
        this, delay, 18,
        [this] {
            playDeleteSE(0, 3);
            deleteProc(0, true);
        },
        [this, board, pieces] { firePieces(this, board, _popTargets, style, pieces); });
}

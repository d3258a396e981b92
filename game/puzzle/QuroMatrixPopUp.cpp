// QuroMatrix's placement with pop-ups and its shoot-outs: what stands on a cell flies off while
// the new object appears.
#include "game/puzzle/QuroMatrix.h"

#include "engine/core/CCLog.h"
#include "game/api/GimmickInfo.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/ui/CommonUtil.h"

namespace {

// Seconds the old occupants wait before they fly off in the placement paths. shootOutAll passes 0
// instead, because it has already waited as a whole.
constexpr float kShootOutDelay = 0.3f;

// Ids 1, 10001 to 10003 and 20000 are made through addQuro, not through createGimmick.
bool isCharacterPieceKind(int id)
{
    return id == 1 || (id >= 10001 && id <= 10003) || id == 20000;
}

// Kinds the placement makes nothing of.
bool placesNothing(int id)
{
    return id == 0 || id == 11 || id == 21 || (id >= 30001 && id <= 30008) || id == 99999;
}

bool isSodaOrColaFloor(int id)
{
    switch (id) {
    case 111:
    case 112:
    case 121:
    case 122:
    case 131:
    case 132:
    case 141:
    case 142:
    case 161:
    case 4901:
        return true;
    default:
        return false;
    }
}

} // namespace

// Works in two steps: the piece gives up its cell at once, and only its animation waits for the
// delay. Null and id 101 are ignored, so callers can pass whatever a cell getter returns.
void QuroMatrix::shootOut(QuroBase* piece, float delay)
{
    if (!piece || piece->getGimmickId() == 101)
        return;
    // Leaving the board: a reservation it holds goes with it.
    piece->reserveCell(nullptr);
    // Must happen before the delay, because the callers put the new object on this cell in the
    // same call.
    piece->detachFromCell();
    // The detached piece has to outlive the delay, so this reference is held until the delayed
    // call has started the animation.
    piece->retain();
    CommonUtil::delayCall(
        piece,
        [piece] {
            piece->shootOut([piece] {
                // Removal from the parent can drop the last reference; this pair keeps the piece
                // valid until the call has returned.
                piece->retain();
                piece->removeFromParent();
                piece->release();
            });
            piece->release();
        },
        delay);
}

QuroBase* QuroMatrix::addQuroWithPopUp(QuroCell* cell, int gimmickId, int quroId, Completion done)
{
    // Every early exit of the placement methods still calls done, so a caller that waits for it is
    // not left hanging.
    if (!cell) {
        if (done)
            done();
        return nullptr;
    }
    // Both occupants are detached here, before addQuro fills the cell. They leave even when
    // addQuro then returns null.
    shootOut(cell->getQuro(), kShootOutDelay);
    shootOut(cell->getGimmickLayer(), kShootOutDelay);
    QuroBase* piece = addQuro(cell, gimmickId, quroId);
    if (!piece) {
        engine::log("QuroMatrix: piece %d of character %d was not made", gimmickId, quroId);
        if (done)
            done();
        return nullptr;
    }
    piece->popUp(std::move(done));
    return piece;
}

// Sorts by id: 10002 goes to addQuroWithPopUp, where value is not used; 30004 makes nothing and
// finishes at once; what is left becomes a gimmick.
QuroBase* QuroMatrix::addPieceWithPopUp(QuroCell* cell, int gimmickId, int quroId, int value, Completion done)
{
    if (isCharacterPieceKind(gimmickId))
        return addQuroWithPopUp(cell, gimmickId, quroId, std::move(done));
    if (placesNothing(gimmickId)) {
        if (done)
            done();
        return nullptr;
    }
    return addGimmickWithPopUp(cell, gimmickId, quroId, value, std::move(done));
}

QuroBase* QuroMatrix::addGimmickWithPopUp(QuroCell* cell, int gimmickId, int quroId, int value, Completion done)
{
    // Made before anything is shot out, so a null cell or an id that yields no gimmick leaves the
    // board as it was.
    QuroBase* gimmick = cell ? createGimmick(gimmickId, quroId, value) : nullptr;
    if (!gimmick) {
        if (done)
            done();
        return nullptr;
    }
    const bool large = GimmickInfo::isLargeGimmick(gimmickId);
    const bool floorKind = GimmickInfo::isFloorLayer(gimmickId);
    const bool longKind = isLongGimmick(gimmickId);
    if (longKind) {
        gimmick->setAnchorCell(cell);
        shootOut(cell->getQuro(), kShootOutDelay);
        shootOut(cell->getGimmickLayer(), kShootOutDelay);
        setGimmickToCell(cell, gimmick);
        // Only the head carries done; the parts pop up with a null callback, so the placement
        // reports back once.
        piecemotion::popUp(gimmick, std::move(done), 6);
        for (QuroBase* part : placeLongGimmickParts(cell, gimmick, quroId, true))
            piecemotion::popUp(part, nullptr, 6);
        return gimmick;
    }
    for (QuroCell* covered : gimmick->getCellList(cell)) {
        if (!covered)
            continue;
        QuroBase* floor = covered->getFloorGimmick();
        // A large gimmick clears the floor under it except for the ids in isSodaOrColaFloor: a
        // floor of 4901 stays.
        if (large) {
            if (floor && !isSodaOrColaFloor(floor->getGimmickId()))
                shootOut(floor, kShootOutDelay);
        } else if (gimmickId == 3301 || gimmickId == 3803 || gimmickId == 4503) {
            shootOut(floor, kShootOutDelay);
        } else if (floorKind) {
            // A floor kind replaces only the floor. The continue keeps the piece and the gimmick
            // layer above it in place.
            shootOut(floor, kShootOutDelay);
            continue;
        }
        shootOut(covered->getQuro(), kShootOutDelay);
        shootOut(covered->getGimmickLayer(), kShootOutDelay);
    }
    setGimmickToCell(cell, gimmick);
    gimmick->popUp(std::move(done));
    return gimmick;
}

bool QuroMatrix::isLongGimmick(int gimmickId)
{
    return GimmickInfo::isCreamEclair(gimmickId) || GimmickInfo::isKaminariOkoshi(gimmickId);
}

std::vector<QuroBase*> QuroMatrix::placeLongGimmickParts(
    QuroCell* cell, QuroBase* head, int quroId, bool shootOutCovered)
{
    std::vector<QuroBase*> parts;
    if (!cell || !head)
        return parts;
    head->setAnchorCell(cell);
    // The line stops at the board's edge: a stick or an eclair laid partly off the board is shorter.
    const std::vector<QuroCell*> covered = head->getCoveredCellList();
    const int gimmickId = head->getGimmickId();
    for (std::size_t k = 0; k < covered.size(); ++k) {
        QuroCell* c = covered[k];
        // The head already stands on this cell; without the skip it would be cleared away by its
        // own parts.
        if (!c || c == cell)
            continue;
        for (QuroBase* o : { c->getQuro(), c->getGimmickLayer() }) {
            if (!o || o->getGimmickId() == 101)
                continue;
            if (shootOutCovered)
                shootOut(o, kShootOutDelay);
            else
                o->removeFromBoard();
        }
        // The last covered cell gets value 2, the others 1. With four cells and the head at index
        // 0, parts 1 and 2 get 1 and part 3 gets 2.
        QuroBase* part = createGimmick(gimmickId, quroId, k + 1 == covered.size() ? 2 : 1);
        if (!part) {
            engine::log("QuroMatrix: part %d of a long gimmick was not made", gimmickId);
            // The line goes on without this part, and its cell has already been cleared.
            continue;
        }
        part->setAnchorCell(cell);
        setGimmickToCell(c, part);
        part->resetPosition();
        parts.push_back(part);
    }
    return parts;
}

void QuroMatrix::shootOutAll(Callback then)
{
    CommonUtil::delayCall(
        this,
        [this, then = std::move(then)] {
            everyCell([this](QuroCell* cell) {
                shootOut(cell->getQuro(), 0.0f);
                // The category test spares gimmicks and floors only; the piece of the cell goes
                // without it.
                for (QuroBase* object : { cell->getGimmickLayer(), cell->getFloorGimmick() })
                    if (object && !GimmickInfo::isCategory0(object->getGimmickId()))
                        shootOut(object, 0.0f);
            });
            // Called as soon as the shoot-outs have been asked for, not when their animations are
            // over.
            if (then)
                then();
        },
        CommonUtil::framesToSeconds(15));
}

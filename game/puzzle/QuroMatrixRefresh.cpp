// The per-turn refreshes after the boss's move: taiyaki, the growing and stepping gimmicks,
// protruding walls, propeller pieces. Each hands on through one continuation; the gimmick
// refresh joins its side-by-side actions with a latch that completes once.
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "game/api/GameData.h"
#include "game/api/StageInfo.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoardShared.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGimmickWallBase.h"
#include "game/puzzle/QuroMatrix.h"

#include <algorithm>
#include <random>

namespace {

using quroboard::drawInt;

// The piece must not be null. 30004 is the one id between 30001 and 30008 that does not count.
bool isItemQuro(const QuroBase* p)
{
    const int id = p->getGimmickId();
    return (id >= 10001 && id <= 10003) || id == 20000 || (id >= 30001 && id <= 30008 && id != 30004);
}

// Accepts an empty cell or one whose piece is not an item, so growth tries to spare the player's
// items first.
bool strictTarget(QuroCell* cell)
{
    return !cell->getQuro() || !isItemQuro(cell->getQuro());
}

bool openTarget(QuroCell*)
{
    return true;
}

// Both ends are included, and a missing object never matches.
bool layerHolds(const QuroBase* o, int first, int last)
{
    return o && o->getGimmickId() >= first && o->getGimmickId() <= last;
}

} // namespace

// The four refreshes run strictly one after another, each started by the continuation of the one
// before.
void QuroMatrix::runTurnRefreshes(Callback next)
{
    std::weak_ptr<bool> alive = _alive;
    // Wraps a continuation so that it does nothing once the board is gone. The test is made when
    // it is called, not when it is wrapped.
    auto guarded = [alive](Callback fn) -> Callback {
        return [alive, fn] {
            if (!alive.expired() && fn)
                fn();
        };
    };
    gimmickRefreshTaiyaki(guarded([this, guarded, next] {
        gimmickRefresh(guarded([this, guarded, next] {
            gimmickRefreshWall(guarded([this, next] { gimmickRefreshPropellerQuroppoQuro(next); }));
        }));
    }));
}

std::vector<QuroCell*> QuroMatrix::findGimmickIdCells(int gimmickId) const
{
    return findMatrixList([gimmickId](QuroCell* c) { return layerHolds(c->getGimmickLayer(), gimmickId, gimmickId); });
}

std::vector<QuroCell*> QuroMatrix::findFloorGimmickIdCells(int gimmickId) const
{
    return findMatrixList([gimmickId](QuroCell* c) { return layerHolds(c->getFloorGimmick(), gimmickId, gimmickId); });
}

std::vector<QuroCell*> QuroMatrix::findArrowChocolateSpinCells() const
{
    return findMatrixList([](QuroCell* c) {
        const QuroBase* g = c->getGimmickLayer();
        if (!g)
            return false;
        const int id = g->getGimmickId();
        // Takes every tenth id: 1711, 1721 and so on up to 1761, plus 1791. An id such as 1712
        // fails the remainder test.
        return (id >= 1711 && id <= 1761 && id % 10 == 1) || id == 1791;
    });
}

std::vector<QuroCell*> QuroMatrix::findCandyBoxCells() const
{
    return findMatrixList([](QuroCell* c) { return layerHolds(c->getGimmickLayer(), 3401, 3403); });
}

std::vector<QuroCell*> QuroMatrix::findSweetsBoxCells() const
{
    return findMatrixList([](QuroCell* c) { return layerHolds(c->getGimmickLayer(), 5101, 5105); });
}

int QuroMatrix::countDangoOnBoard() const
{
    int count = 0;
    // The gimmick layer is used without a test, so findDangoCells must return only cells that have
    // one.
    for (QuroCell* cell : findDangoCells())
        count += cell->getGimmickLayer()->getDangoCount();
    return count;
}

// Sets the starting point for the next growth tests: fresh counts from the board and deletion
// counters at zero.
void QuroMatrix::resetGimmickCounts()
{
    _cottonCandyCount = static_cast<int>(findGimmickIdCells(801).size());
    _fluffyDountCount = static_cast<int>(findFloorGimmickIdCells(5001).size());
    _extendNeriameCount = static_cast<int>(findFloorGimmickIdCells(5270).size());
    _dangoCount = countDangoOnBoard();
    _cottonCandyDeletedCount = _dangoDeletedCount = _fluffyDountDeletedCount = _extendNeriameDeletedCount = 0;
}

// Draws sources at random until one has a target, then acts once. A source without a target is
// dropped, so the loop ends; false means that none had one. The list is taken by value because it
// is used up.
bool QuroMatrix::spreadOnce(std::vector<QuroCell*> sources, const std::function<QuroCell*(QuroCell*)>& targetOf,
    const std::function<void(QuroCell*, QuroCell*)>& act)
{
    while (!sources.empty()) {
        const std::size_t at = static_cast<std::size_t>(drawInt()) % sources.size();
        if (QuroCell* target = targetOf(sources[at])) {
            act(sources[at], target);
            return true;
        }
        sources.erase(sources.begin() + static_cast<long>(at));
    }
    return false;
}

// The kind grows only when none of it was deleted this turn; count takes the current number.
static bool growthTest(int& count, int onBoard, int deleted)
{
    // With a count of 5 and 5 on the board, no deletion gives 5 <= 5 and the kind grows. One
    // deletion gives 4, so it does not grow, and count becomes 4 for the code that follows.
    const int current = onBoard - deleted;
    const bool grows = count <= current;
    count = current;
    return grows;
}

void QuroMatrix::gimmickRefresh(const Callback& callback)
{
    // Outside the Turn state nothing grows or steps, but the counts are still brought up to date.
    if (_matrixState != Turn) {
        resetGimmickCounts();
        if (callback)
            callback();
        return;
    }
    // The pass holds one count itself, so an action that finishes at once cannot end the refresh
    // while others are still to be started.
    _refreshPendingCount = 1;
    std::weak_ptr<bool> alive = _alive;
    Callback done = [this, alive, callback] {
        if (alive.expired())
            return;
        if (--_refreshPendingCount != 0)
            return;
        // Recounted after the last action and before the continuation, so whatever runs next finds
        // the new counts.
        resetGimmickCounts();
        if (callback)
            callback();
    };
    // A missing object is skipped without raising the count, which would otherwise never come back
    // to zero.
    auto start = [this](QuroBase* o, const std::function<void(QuroBase*)>& action) {
        if (!o)
            return;
        ++_refreshPendingCount;
        action(o);
    };
    // Has to run after the cell was changed, because it hooks the tap onto the gimmick the cell
    // holds at that moment.
    auto tapHandler = [this](QuroCell* cell) {
        if (QuroBase* g = cell->getGimmick())
            g->onTap = [this](QuroBase* p) { quroOnTapped(p); };
    };

    for (QuroCell* cell : findGimmickIdCells(221))
        start(cell->getGimmickLayer(), [&done](QuroBase* o) { o->playCountDown(done); });

    // Cotton candy: a maker makes the first, later ones spread.
    auto cottonAct = [this, &done, tapHandler](QuroCell* source, QuroCell* target) {
        ++_refreshPendingCount;
        // Raised at once, even if a maker still has to play its action; the code below compares
        // this count to see whether a spread found a target.
        ++_cottonCandyCount;
        QuroBase* maker = source->getGimmickLayer();
        if (maker && maker->getGimmickId() == 891) {
            std::weak_ptr<bool> makerAlive = _alive;
            // The callback may run after this method has returned, so done is copied into it here
            // and not taken by reference.
            maker->playAction([makerAlive, target, done, tapHandler] {
                if (makerAlive.expired())
                    return;
                target->changeQuroCotton(done);
                tapHandler(target);
            });
            return;
        }
        target->changeQuroCotton(done);
        tapHandler(target);
    };
    auto cottonTarget = [](const CellPredicate& pred) {
        return [pred](QuroCell* source) { return source->getRandomCellForCottonCandy(pred); };
    };
    // With none on the board only the makers can start it. The second spread runs only if the
    // first found no target, and then accepts cells with item pieces too.
    if (_cottonCandyCount == 0) {
        const std::vector<QuroCell*> makers = findGimmickIdCells(891);
        if (!makers.empty()) {
            spreadOnce(makers, cottonTarget(strictTarget), cottonAct);
            if (_cottonCandyCount == 0)
                spreadOnce(makers, cottonTarget(openTarget), cottonAct);
        }
    } else {
        const std::vector<QuroCell*> sources = findGimmickIdCells(801);
        if (growthTest(_cottonCandyCount, static_cast<int>(sources.size()), _cottonCandyDeletedCount)) {
            // Must be read after growthTest, which has just written the current number into the
            // count.
            const int before = _cottonCandyCount;
            spreadOnce(sources, cottonTarget(strictTarget), cottonAct);
            if (_cottonCandyCount == before)
                spreadOnce(sources, cottonTarget(openTarget), cottonAct);
        }
    }

    // Dango: one head's chain grows, onto a cell without a super piece only.
    if (growthTest(_dangoCount, countDangoOnBoard(), _dangoDeletedCount))
        spreadOnce(
            findDangoCells(), [](QuroCell* head) { return head->getDangoTargetCell(strictTarget); },
            [this, &done, tapHandler](QuroCell* head, QuroCell* target) {
                // The count of the pass goes up before the change starts, as done may come back
                // inside the call.
                ++_refreshPendingCount;
                ++_dangoCount;
                target->changeQuroDango(head, done);
                tapHandler(target);
            });

    // Floor growths: a strict spread, then an open one when nothing grew.
    auto floorGrowth = [this, &done, tapHandler](int floorId, int& count, int deleted, bool fluffy) {
        const std::vector<QuroCell*> sources = findFloorGimmickIdCells(floorId);
        if (!growthTest(count, static_cast<int>(sources.size()), deleted))
            return;
        // Taken after growthTest for the same reason as with cotton candy: only a successful
        // spread may make the two differ.
        const int before = count;
        // The count is held by reference, so raising it changes the member passed in and the
        // comparison after the first spread sees it.
        auto act = [this, &count, &done, tapHandler, fluffy](QuroCell*, QuroCell* target) {
            ++_refreshPendingCount;
            ++count;
            if (fluffy)
                target->changeQuroFluffyDount(done);
            else
                target->changeQuroExtendNeriame(done);
            tapHandler(target);
        };
        spreadOnce(
            sources, [](QuroCell* s) { return s->getRandomCellForGrowth(strictTarget); }, act);
        if (count == before)
            spreadOnce(
                sources, [](QuroCell* s) { return s->getRandomCellForGrowth(openTarget); }, act);
    };
    floorGrowth(5001, _fluffyDountCount, _fluffyDountDeletedCount, true);
    floorGrowth(5270, _extendNeriameCount, _extendNeriameDeletedCount, false);

    // Staged gimmicks advance one stage; each list is taken before its own pass.
    auto advance = [&start, &done, this](int from, int to) {
        // Gimmicks that report a change in this turn are left as they are.
        for (QuroCell* cell : findGimmickIdCells(from))
            if (QuroBase* g = cell->getGimmickLayer(); g && !g->isChangedThisTurn())
                start(g, [&done, to](QuroBase* o) { o->returnOriginalGimmick(to, done, 0); });
    };
    advance(1301, 1302);
    // Three passes: 3501 to 3502, 3502 to 3503, 3503 to 3504.
    for (int i = 0; i < 3; ++i)
        advance(3501 + i, 3502 + i);
    for (int i = 0; i < 3; ++i)
        advance(5240 + i, 5241 + i);

    changePortraits(findGimmickIdCells(611), done);
    changePortraits(findGimmickIdCells(2401), done);

    for (QuroCell* cell : findArrowChocolateSpinCells())
        start(cell->getGimmickLayer(), [&done](QuroBase* o) { o->rotateArrow(done); });
    for (QuroCell* cell : findCandyBoxCells())
        start(cell->getGimmickLayer(), [&done](QuroBase* o) { o->toggleLid(done); });
    for (QuroCell* cell : findSweetsBoxCells())
        start(cell->getGimmickLayer(), [&done](QuroBase* o) { o->advanceStep(done); });

    // Releases the pass's own count. When no action was started, or all are already back, the
    // callback runs here.
    done();
}

// Raises the pending count itself for each gimmick, so it must run while gimmickRefresh still
// holds its own count, with that pass's done.
void QuroMatrix::changePortraits(const std::vector<QuroCell*>& cells, const Callback& done)
{
    StageInfo* stages = StageInfo::getInstance();
    const int kinds = stages ? stages->getAppearQuroKindCount() : 0;
    for (QuroCell* cell : cells) {
        QuroBase* g = cell->getGimmickLayer();
        if (!g)
            continue;
        ++_refreshPendingCount;
        int quroId = 0;
        const int index = g->getPortraitIndex();
        // Without stage data the gimmick is changed to the character it already has, so done is
        // still passed on.
        if (!stages) {
            quroId = g->getQuroId();
        } else if (index == 999) {
            // Index 999 wants a character other than the present one. Three draws are tried first,
            // then the stage's list from index 0 upwards. If no entry differs, entry 0 is used.
            bool found = false;
            for (int draw = 0; draw < 3 && !found; ++draw) {
                quroId = stages->getAppearQuroId(999);
                found = quroId != g->getQuroId();
            }
            for (int i = 0; i < kinds && !found; ++i) {
                quroId = stages->getAppearQuroId(i);
                found = quroId != g->getQuroId();
            }
            if (!found)
                quroId = stages->getAppearQuroId(0);
        } else {
            // Steps through the characters in a circle: with 4 kinds, index 3 goes back to 0. With
            // no kinds the remainder is avoided and 0 is used.
            const int next = kinds > 0 ? (index + 1) % kinds : 0;
            // Stored so that the next refresh goes on from here.
            g->setPortraitIndex(next);
            quroId = stages->getAppearQuroId(next);
        }
        g->changePortraitQuro(quroId, done);
    }
}

// Every distinct wall of a kind, in board order; the last started carries the continuation.
void QuroMatrix::switchWalls(int wallId, const Callback& callback)
{
    static const int kSides[] = { 1, 2, 3, 4, 5, 6 };
    // The same wall can turn up under more than one cell or side; the search in this list keeps it
    // from being switched twice.
    std::vector<QuroGimmickWallBase*> walls;
    for (QuroCell* cell : getCellList())
        for (int side : kSides)
            if (QuroGimmickWallBase* wall = cell->getWall(side);
                wall && wall->getGimmickId() == wallId && std::find(walls.begin(), walls.end(), wall) == walls.end())
                walls.push_back(wall);
    // With no wall of this kind the callback runs directly, without a refill or a mission check.
    if (walls.empty()) {
        if (callback)
            callback();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    Callback finish = [this, alive, callback] {
        if (alive.expired())
            return;
        // Pieces are refilled once the walls have moved, and only then are the missions checked.
        // The board may go away during either wait, so it is tested in both callbacks.
        quroFill([this, alive, callback] {
            if (alive.expired())
                return;
            GameData* game = GameData::getInstance();
            // The state test keeps the stage clear from being started again when the game has
            // already ended. The callback below runs in either case.
            if (game && game->isAllMissionComplete() && _matrixState != GameEnd) {
                _matrixState = GameEnd;
                playStageClear();
            }
            if (callback)
                callback();
        });
    };
    for (std::size_t i = 0; i < walls.size(); ++i)
        walls[i]->changeWallType(i + 1 == walls.size() ? finish : Callback {});
}

void QuroMatrix::gimmickRefreshWall(const Callback& callback)
{
    // The walls of 152 switch only in the Turn state; otherwise the turn simply goes on.
    if (_matrixState != Turn) {
        if (callback)
            callback();
        return;
    }
    switchWalls(152, callback);
}

// Has no state test of its own, so walls of 153 switch whenever this is called.
void QuroMatrix::gimmickRefreshWallWhite(const Callback& callback)
{
    switchWalls(153, callback);
}

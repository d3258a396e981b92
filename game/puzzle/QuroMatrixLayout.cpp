// The board's stage layout and start: the structure of the stage when the board is made, then
// the start proper: character rows, reserved cells for start pieces, one guaranteed pair, a
// random piece on every other free cell, the start gimmicks, and the ready flag.
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/GameRule.h"
#include "game/api/GimmickInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/StageInfo.h"
#include "game/api/StageShuffle.h"
#include "game/master/StageAddGimmickMast.h"
#include "game/master/StageMast.h"
#include "game/master/StageMissionMast.h"
#include "game/master/StageSetMast.h"
#include "game/master/StageSetWallMast.h"
#include "game/puzzle/PieceMotion.h"
#include "game/puzzle/PuzzleBoardHost.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroBoss.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCellIndex.h"
#include "game/puzzle/QuroGimmickWallBase.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmickLinkedKinds.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"

#include <algorithm>
#include <memory>

namespace {

// Gives 0 when there is no game data.
int currentStageId()
{
    const GameData* game = GameData::getInstance();
    return game ? game->getStageId() : 0;
}

// Whether a row of the kind keeps its cells from the pieces items bring: every kind but a floor
// that lets pieces stand on it.
bool blocksStartPiece(int g)
{
    return !(GimmickInfo::isFloorLayer(g) && !GimmickInfo::isPropertyFlag4(g));
}

// A floor that takes the pieces the refill brings: its cell stays theirs.
bool isReceiverFloor(int g)
{
    return g == 1511 || g == 3301 || g == 3803 || g == 4503 || g == 4602;
}

// Whether the row covers (l, r): its own cell, or the further cells of a long or large kind.
bool rowCovers(const StageSetMast* row, int l, int r)
{
    const int g = row->gimmickId;
    const int l0 = row->initialLeftIndex;
    const int r0 = row->initialRightIndex;
    if (l == l0 && r == r0)
        return true;
    // n counts the row's own cell, so k starts at 1. Kind 2104 gives n = 4 and covers l0 + 1 to l0
    // + 3 besides its own cell.
    auto along = [&](int n, bool left) {
        for (int k = 1; k < n; ++k)
            if ((left && l == l0 + k && r == r0) || (!left && l == l0 && r == r0 + k))
                return true;
        return false;
    };
    if (g >= 2102 && g <= 2109)
        return along(g - 2100, true);
    if (g >= 2112 && g <= 2119)
        return along(g - 2110, false);
    // These kinds are one cell longer than their last digit: 5211 gives 2 cells and 5218 gives 9.
    if (g >= 5211 && g <= 5218)
        return along(g - 5209, true);
    if (g >= 5221 && g <= 5228)
        return along(g - 5219, false);
    // A large kind covers a square of two by two cells, with the row's cell at its lowest indices.
    if (GimmickInfo::isLargeGimmick(g))
        return (l == l0 + 1 && r == r0) || (l == l0 && r == r0 + 1) || (l == l0 + 1 && r == r0 + 1);
    return false;
}

// A row laid on a board in play (a later phase) first takes off what its object replaces, as
// the pop-up placement would shoot it out; otherwise the old object would stay behind unlinked.
void clearForRow(QuroCell* cell, int kind)
{
    // A floor piece of kind 101 is left in place whichever layer it is found on.
    auto takeOff = [](QuroBase* o) {
        if (o && o->getGimmickId() != 101)
            o->removeFromBoard();
    };
    // Character kinds skip the floor test, so they always replace the piece and the layer. Any
    // other floor kind replaces the floor alone and leaves what stands on it.
    const bool character = kind == 1 || (kind >= 10001 && kind <= 10003) || kind == 20000;
    if (!character && GimmickInfo::isFloorLayer(kind)) {
        takeOff(cell->getFloorGimmick());
        return;
    }
    takeOff(cell->getQuro());
    takeOff(cell->getGimmickLayer());
}

// The object whose running pop-up ends last: the next step of the start waits for it, so no
// object still pops up when play begins.
QuroBase* longestPopUpRunning(const std::vector<QuroCell*>& cells)
{
    QuroBase* longest = nullptr;
    // Starts below zero so that a pop-up of 0 frames can still be chosen. Of equal lengths the
    // first found wins.
    int longestFrames = -1;
    for (QuroCell* cell : cells)
        for (QuroBase* o : { cell->getQuro(), cell->getGimmickLayer(), cell->getFloorGimmick() })
            if (o && piecemotion::isPoppingUp(o) && piecemotion::popUpFrames(o) > longestFrames) {
                longest = o;
                longestFrames = piecemotion::popUpFrames(o);
            }
    return longest;
}

// Campaign rows that put a piece on the board and so need a reserved cell; the rows of extra moves
// need none.
bool isCampaignPieceRow(int commodityId)
{
    return commodityId == 302 || commodityId == 305 || commodityId == 306;
}

// Extra moves of a campaign move row: 304 gives 3, 315-320 give 4-9; 0 for any other row.
int campaignExtraMoves(int commodityId)
{
    if (commodityId == 304)
        return 3;
    if (commodityId >= 315 && commodityId <= 320)
        return commodityId - 311;
    return 0;
}

// Draws from the play's own engine, not from the shared one that the idle hint uses, so each call
// moves the play's stream. Callers pass the size of a list they have found not to be empty.
int drawIndex(std::size_t n)
{
    return static_cast<int>(stageshuffle::drawBelow(engine::getPlayRandomEngine(), n));
}

} // namespace

// The row of the play mode's services comes first; StageInfo is asked only when they are absent or
// have no such row.
const StageMast* QuroMatrix::findPlayedStageMast(int stageId)
{
    if (PlayModeServices* services = ClientState::services())
        if (const StageMast* row = services->findStageMast(stageId))
            return row;
    const StageInfo* stages = StageInfo::getInstance();
    return stages != nullptr ? stages->findStageMast(stageId) : nullptr;
}

// Builds the grid, then lays the structure on it: first rows, walls, soda pairs, goal and floor
// tiles. The cells must exist before any of this, so a missing stage row or a failed grid returns
// false with nothing laid.
bool QuroMatrix::setUpStage()
{
    const int stageId = currentStageId();
    const StageMast* stage = findPlayedStageMast(stageId);
    if (!stage || !buildGrid(stage->boardId))
        return false;
    // The play mode's tables: an event stage's rows are its own, never a normal stage's.
    PlayModeServices* tables = ClientState::services();
    // Has to come before setSodaGimmickPair(), which looks for floors already lying on the cells.
    stageSet(tables->getStageInitMast(stageId), nullptr);
    stageSetWall(tables->getStageSetWallMastForStart(stageId));
    (void)setSodaGimmickPair();
    // Holds the addresses of the table's rows, not copies, so the table has to outlive their use
    // by the board.
    _addGimmickRows.clear();
    if (const auto* rows = tables->getStageAddGimmickMast(stageId))
        for (const auto& row : *rows)
            _addGimmickRows.push_back(&*row);
    // A quroppo stage's goal sits at (0, 0) and takes the quroppo pieces the refill brings.
    _originCell = nullptr;
    if (const GameData* game = GameData::getInstance(); game && game->getRule().hasSuperQuroMission())
        if ((_originCell = findMatrix(0, 0)))
            _originCell->createGoal();
    // The floor lies under every cell for the whole stage, but where a floor piece (101) is the
    // cell's own floor.
    for (QuroCell* cell : getCellList()) {
        const QuroBase* layer = cell->getGimmickLayer();
        if (layer == nullptr || layer->getGimmickId() != 101)
            cell->createFloorTiles();
    }
    return true;
}

// Fetches the rows of the first phase and hands them to the overload below. When that layout has
// been shown, its callback adds the start pieces, plays the campaign step and sets the board
// ready.
void QuroMatrix::initStageSet(Callback onReady)
{
    if (getCellList().empty()) {
        // No board geometry for the stage: the play cannot start.
        engine::log("QuroMatrix: stage %d has no board; the play ends", currentStageId());
        // Ends the play here; onReady is not called.
        notifyGameEnd(kResultNoBoard);
        return;
    }
    const int stageId = currentStageId();
    PlayModeServices* tables = ClientState::services();
    // The three lists have different tasks: all tells which cells are spoken for, quro is laid
    // first, and start is laid after the random fill.
    const std::vector<const StageSetMast*> all = tables->getStageSetMast(stageId, 1);
    const std::vector<const StageSetMast*> quro = tables->getStageQuroMast(stageId, 1);
    const std::vector<const StageSetMast*> start = tables->getStageSetMastForStart(stageId);
    initStageSet(
        all, quro, start, true,
        [this, onReady = std::move(onReady)] {
            GameData* game = GameData::getInstance();
            const EventInfo* events = EventInfo::getInstance();
            const int balloon = events ? events->balloonBonusCount : 0;
            // 900 + balloon is the kind placed further down, so a count of 3 gives 903. If no cell
            // could be reserved for it, the piece is left out.
            const bool due = balloon >= 1 && !_eventPiecePending;
            // Takes reserved cells from the back of the list. Which piece gets which cell does not
            // matter, since all of them were drawn at random from the same candidates. What is
            // left over serves playClearCpEvent().
            auto takeCell = [this]() -> QuroCell* {
                if (_eventPieceCells.empty())
                    return nullptr;
                QuroCell* cell = _eventPieceCells.back();
                _eventPieceCells.pop_back();
                return cell;
            };
            // Every start piece pops up; play is enabled when the last pop-up on the board ends.
            QuroBase* last = nullptr;
            auto shown = [&last](QuroBase* o) {
                if (!o)
                    return;
                piecemotion::popUp(o, nullptr);
                last = o;
            };
            if (game && game->isPreGameItem303Used()) {
                shown(addQuro(takeCell(), CommonUtil::randomBool() ? 10002 : 10003, 0));
                shown(addQuro(takeCell(), 10001, 0));
            }
            if (game && game->isPreGameItem302Used())
                if (QuroCell* cell = takeCell())
                    if (QuroBase* o = addRandomQuro(cell)) {
                        // The piece is made with a random character first and then changes only
                        // its kind.
                        o->replaceGimmickId(20000);
                        shown(o);
                    }
            if (due)
                shown(addPiece(takeCell(), 900 + balloon, 0, 0));
            // The pieces just added can join or form groups, so the group list is built again
            // before play can begin.
            scanQuroGroupList();
            std::weak_ptr<bool> alive = _alive;
            // The campaign step comes before the ready flag, so its pieces and extra moves are in
            // place when the player may tap.
            auto ready = [this, alive, onReady] {
                if (alive.expired())
                    return;
                playClearCpEvent([this, alive, onReady] {
                    if (alive.expired())
                        return;
                    setMatrixReady();
                    if (onReady)
                        onReady();
                });
            };
            // One sound for all start pieces together, and none when no piece was added.
            if (last)
                piecemotion::afterFrames(this, 10, [] { PuzzleBoardHost::get().playSe(63); });
            // Waits for the longest pop-up on the whole board, not for the last piece added, as an
            // earlier object may still be appearing.
            piecemotion::afterPopUp(longestPopUpRunning(getCellList()), std::move(ready));
        },
        false);
}

// Lays a whole board in a fixed order: character rows, reserved cells, one matching pair, random
// pieces, and last the start rows, whose layout carries the callback. The tutorial boards come
// through here too, with isStart false, and so reserve no cells.
void QuroMatrix::initStageSet(const std::vector<const StageSetMast*>& allRows,
    const std::vector<const StageSetMast*>& quroRows, const std::vector<const StageSetMast*>& startRows, bool isStart,
    Callback callback, bool keepGimmickCounters)
{
    if (!keepGimmickCounters)
        if (GimmickInfo* gimmicks = GimmickInfo::getInstance())
            gimmicks->resetCounters();
    // Comes first, because findFreeCellList() then sees the cells of these pieces as taken.
    stageSet(quroRows, nullptr);
    auto blocksReserve = [](int g) { return blocksStartPiece(g); };
    GameData* game = GameData::getInstance();
    const EventInfo* events = EventInfo::getInstance();
    const int balloon = events ? events->balloonBonusCount : 0;
    const bool item303 = game && game->isPreGameItem303Used();
    const bool item302 = game && game->isPreGameItem302Used();
    _clearCampaignRows = getClearCampaignRows();
    // The cells are set aside before the pair and the random fill, which would otherwise leave no
    // room for the start pieces.
    if (isStart && (item303 || item302 || balloon >= 1 || !_clearCampaignRows.empty())) {
        std::vector<QuroCell*> candidates = findFreeCellList(allRows, blocksReserve);
        // Moves one random candidate into _eventPieceCells and takes it off the list, so no cell
        // is reserved twice. Returns false when none is left.
        auto reserve = [&candidates, this]() {
            if (candidates.empty())
                return false;
            const int at = drawIndex(candidates.size());
            _eventPieceCells.push_back(candidates[static_cast<std::size_t>(at)]);
            candidates.erase(candidates.begin() + at);
            return true;
        };
        // Two cells, since this item brings two pieces; startPieceCount() gives the same number
        // for 303.
        if (item303) {
            reserve();
            reserve();
        }
        if (item302)
            reserve();
        // Set only when the balloon piece found no cell. The start callback reads it and then does
        // not try to place the piece.
        _eventPiecePending = false;
        if (balloon >= 1 && !reserve())
            _eventPiecePending = true;
        for (const EventRewardMast& row : _clearCampaignRows)
            if (isCampaignPieceRow(row.commodityId))
                reserve();
    }
    // One matching pair before the random fill.
    std::vector<QuroCell*> candidates = findFreeCellList(allRows, blocksReserve);
    // Draws a cell p and looks for a free neighbour q. If there is none, p is dropped and another
    // is drawn, so the loop ends after at most one round per candidate. A board without two free
    // neighbours simply gets no pair.
    while (!candidates.empty()) {
        const int at = drawIndex(candidates.size());
        QuroCell* p = candidates[static_cast<std::size_t>(at)];
        for (QuroCell* q : candidates) {
            // Being next to each other is not enough: isReachable() has to allow the step between
            // the two cells as well.
            if (q == p || q->getHexDistance(p) != 1 || !q->isReachable(p))
                continue;
            QuroBase* first = addRandomQuro(q);
            QuroBase* second = addRandomQuro(p);
            // The second piece takes over the character of the first, and kind 1, which makes the
            // two match.
            if (first && second)
                second->setQuroAndGimmickId(first->getQuroId(), 1);
            piecemotion::popUp(first, nullptr);
            piecemotion::popUp(second, nullptr);
            break;
        }
        // A piece on p means that the pair has been laid.
        if (p->getQuro())
            break;
        candidates.erase(candidates.begin() + at);
    }
    // The fill avoids only the rows of kinds 11 and 21, because stageSet() lays those without
    // clearing the cell. Other start rows that stand on a cell take a random piece off themselves
    // through clearForRow().
    const std::vector<QuroCell*> free = findFreeCellList(allRows, [](int g) { return g == 11 || g == 21; });
    // With nothing to fill there is no pop-up of this step to wait for.
    if (free.empty()) {
        stageSet(startRows, std::move(callback));
        return;
    }
    std::vector<QuroBase*> filled;
    for (QuroCell* cell : free)
        if (QuroBase* o = addRandomQuro(cell))
            filled.push_back(o);
    piecemotion::afterFrames(this, 10, [] { PuzzleBoardHost::get().playSe(63); });
    // The start rows come once every piece laid so far has popped up.
    std::weak_ptr<bool> alive = _alive;
    // Keeps its own copy of the list, as it runs after this method has returned. The rows
    // themselves are only pointed to and must live until then; setTutorialStage() holds its rows
    // until the callback.
    Callback next = [this, alive, startRows, callback = std::move(callback)] {
        if (!alive.expired())
            stageSet(startRows, callback);
    };
    for (QuroBase* o : filled)
        piecemotion::popUp(o, nullptr);
    piecemotion::afterPopUp(longestPopUpRunning(getCellList()), std::move(next));
}

// Works in passes: first the rows in their order, then the balloons put off, then a piece on
// certain floors, and last the dango links and the groups. The callback comes once, from the boss,
// from the longest pop-up, or at once when neither is there to wait for.
void QuroMatrix::stageSet(const std::vector<const StageSetMast*>& rows, Callback callback)
{
    bool boss = false;
    std::vector<const StageSetMast*> balloons;
    // The longest pop-up carries the callback, so the layout ends when its last object is shown.
    // Candidates are held until the rows are laid: a later row on the same cell replaces an object,
    // and a replaced object's pop-up never ends.
    std::vector<std::shared_ptr<QuroBase>> candidates;
    auto shown = [&candidates](QuroBase* o, bool counts) {
        if (!o || o->getGimmickId() == 101)
            return;
        // The parts of a long gimmick appear together.
        if (isLongGimmick(o->getGimmickId()))
            piecemotion::popUp(o, nullptr, 6);
        else
            piecemotion::popUp(o, nullptr);
        // Objects with counts false, and kinds of category 0, are shown but cannot carry the
        // callback.
        if (counts && !GimmickInfo::isCategory0(o->getGimmickId())) {
            // One reference is taken for each candidate and the deleter gives it back. A piece
            // that a later row removes can thus still be asked for its cell below.
            o->retain();
            candidates.emplace_back(o, [](QuroBase* held) { held->release(); });
        }
    };
    for (const StageSetMast* row : rows) {
        // A row whose indices lie outside the board is skipped.
        QuroCell* cell = findMatrix(row->initialLeftIndex, row->initialRightIndex);
        if (!cell)
            continue;
        const int g = row->gimmickId;
        StageInfo* stages = StageInfo::getInstance();
        const int mapped = stages ? stages->getAppearQuroId(row->quroIndex) : 0;
        // Kind 0 is no object: it closes the cell, and findFreeCellList() then passes over it.
        if (g == 0) {
            cell->setClosed(true);
        } else if (g == 11 || g == 21) {
            // The character comes from a mission of the same kind, not from the row. Without such
            // a mission nothing is placed.
            GameData* game = GameData::getInstance();
            const GameRule::MissionEntry* mission = game ? game->pickMissionOfKind(g) : nullptr;
            QuroBase* o = mission ? addQuro(cell, g, mission->quroId) : nullptr;
            if (o) {
                EventManager::dispatchAppearQuroppoQuroEvent(
                    mission->quroId, row->initialLeftIndex, row->initialRightIndex);
                shown(o, true);
            }
        } else if (g == 99999) {
            // The cell is remembered in any case, but the layout waits for a boss only if one was
            // really added.
            _bossCell = cell;
            if (cell->addBoss(row->bossId))
                boss = true;
        } else if (g >= 900 && g <= 909 && cell->getGimmickLayer()) {
            // The cell already holds a gimmick, so the balloon is put off until the rows are laid
            // and then goes to a cell nearby.
            balloons.push_back(row);
        } else if (g >= 3201 && g <= 3204) {
            clearForRow(cell, g);
            // These kinds are given the row's quroIndex as it stands, not the character it maps
            // to.
            if (QuroBase* o = addPiece(cell, g, row->quroIndex, row->value)) {
                o->setStageSetData(row);
                shown(o, true);
            }
        } else {
            // 10004 stands for either 10002 or 10003, drawn here. The drawn kind is the one to use
            // for clearing and placing.
            const int kind = g == 10004 ? (CommonUtil::randomBool() ? 10002 : 10003) : g;
            clearForRow(cell, kind);
            QuroBase* o = addPiece(cell, kind, mapped, row->value);
            if (o && !(g >= 900 && g <= 909))
                o->setStageSetData(row);
            shown(o, true);
            // The further parts are laid here as well, and each of them can turn out to be the
            // last to appear.
            if (o && isLongGimmick(kind))
                for (QuroBase* part : placeLongGimmickParts(cell, o, mapped, false))
                    shown(part, true);
            if (g == 2901)
                _fillGuideDisabled = true;
        }
    }
    for (const StageSetMast* row : balloons) {
        QuroCell* cell = findMatrix(row->initialLeftIndex, row->initialRightIndex);
        // Looked up only now, when the neighbours hold their final objects. A balloon without a
        // suitable neighbour is left out.
        QuroCell* target = cell ? cell->getRandomNormalCellFromAround() : nullptr;
        StageInfo* stages = StageInfo::getInstance();
        if (target)
            shown(addPiece(target, row->gimmickId, stages ? stages->getAppearQuroId(row->quroIndex) : 0, row->value),
                true);
    }
    for (const StageSetMast* row : rows) {
        const int g = row->gimmickId;
        if (!((g >= 501 && g <= 504) || g == 5001))
            continue;
        QuroCell* cell = findMatrix(row->initialLeftIndex, row->initialRightIndex);
        // These floors get a random piece when nothing else stands on the cell. It may pop up but
        // does not hold the callback.
        if (cell && !cell->getQuro() && !cell->getGimmickLayer() && !cell->getBoss())
            shown(addRandomQuro(cell), false);
    }
    // Done after the passes above, so that every dango of this layout is on its cell when the
    // links are made.
    for (QuroCell* head : findDangoCells())
        QuroGimmickDango::setManagerAllCell(head);
    scanQuroGroupList();
    QuroBase* longest = nullptr;
    // A pop-up of no frames still ends a tick later: it can carry the callback too.
    int longestFrames = -1;
    for (const auto& o : candidates) {
        // An object without a cell was replaced by a later row; waiting for it would keep the
        // callback from ever coming.
        if (!o->getCell() || !piecemotion::isPoppingUp(o.get()))
            continue;
        if (const int frames = piecemotion::popUpFrames(o.get()); frames > longestFrames) {
            longest = o.get();
            longestFrames = frames;
        }
    }
    // Only a boss added by this call counts; one left from an earlier layout is not waited for.
    QuroBoss* bossPiece = boss && _bossCell ? _bossCell->getBoss() : nullptr;
    if (bossPiece && bossPiece->getBodyPlayer()) {
        // The boss appears on the first phase and lands on a later one; the layout waits for it.
        const GameData* game = GameData::getInstance();
        if (!game || game->getPhase() <= 1)
            bossPiece->popUp(std::move(callback));
        else
            bossPiece->playLanding(std::move(callback));
        return;
    }
    // A boss without a body player has no appearance to wait for, so the callback comes at once
    // even while other objects still pop up.
    if (!longest || bossPiece) {
        if (callback)
            callback();
        return;
    }
    piecemotion::afterPopUp(longest, std::move(callback));
    piecemotion::afterFrames(this, 10, [] { PuzzleBoardHost::get().playSe(63); });
}

// Puts each wall on the edge between two cells and closes open tops with caps. It needs the grid
// only, and can run before any piece is laid.
void QuroMatrix::stageSetWall(const std::vector<const StageSetWallMast*>& rows)
{
    std::vector<QuroGimmickWallBase*> made;
    auto fit = [](QuroGimmickWallBase* wall) {
        wall->resetPosition();
        wall->changeLocalZOrder(10000);
    };
    for (const StageSetWallMast* row : rows) {
        const int l1 = row->initialLeftIndex1;
        const int r1 = row->initialRightIndex1;
        const int l2 = row->initialLeftIndex2;
        const int r2 = row->initialRightIndex2;
        // Two cells share an edge when one index is equal and the other differs by 1: (2, 3) and
        // (2, 4) do, (2, 3) and (3, 4) do not.
        const bool neighbours = (l1 == l2 && std::abs(r1 - r2) == 1) || (r1 == r2 && std::abs(l1 - l2) == 1);
        QuroCell* a = findMatrix(l1, r1);
        QuroCell* b = findMatrix(l2, r2);
        // One of the two cells may be missing, which is how a wall stands on the rim of the board.
        if (!neighbours || (!a && !b))
            continue;
        auto* wall = dynamic_cast<QuroGimmickWallBase*>(createGimmick(row->gimmickId, 0, row->setType));
        if (!wall)
            continue;
        wall->setWallType(row->setType);
        // The same wall goes to both cells, each being told the indices of the other so that it
        // can find the side.
        if (a)
            a->addWall(wall, l2, r2);
        if (b)
            b->addWall(wall, l1, r1);
        if (!wall->getCell())
            continue; // the edge has a wall already
        // The wall serves two cells but may join the board only once.
        if (!wall->getParent())
            wall->addToBoard(this);
        fit(wall);
        made.push_back(wall);
    }
    for (QuroGimmickWallBase* wall : made)
        wall->playQuroStop();
    // A cell closed on both upper sides gets a cap on its top unless the cell above closes it.
    for (QuroCell* cell : getCellList()) {
        QuroGimmickWallBase* right = cell->getWall(QuroCell::UpperRight);
        if (!right || !cell->getWall(QuroCell::UpperLeft))
            continue;
        // On the uppermost cells up is null, and the cap is added there as well.
        const QuroCell* up = cell->getUpCell();
        if (up && (up->getWall(QuroCell::LowerRight) || up->getWall(QuroCell::LowerLeft)))
            continue;
        // The cap takes the kind of the upper right wall.
        auto* cap = dynamic_cast<QuroGimmickWallBase*>(createGimmick(right->getGimmickId(), 0, 0));
        if (!cap)
            continue;
        cell->setWall(cap, QuroCell::Top);
        if (!cap->getParent())
            cap->addToBoard(this);
        fit(cap);
        cap->playQuroStop();
    }
}

// Links the two ends of each soda pair to one another. A pair that is wholly absent is fine; one
// end alone, such as 112 without 111, makes the result false, while the remaining pairs are still
// linked.
bool QuroMatrix::setSodaGimmickPair()
{
    static const int pairs[][2] = { { 112, 111 }, { 122, 121 }, { 132, 131 }, { 142, 141 } };
    bool all = true;
    for (const auto& pair : pairs) {
        auto find = [this](int id) {
            return findMatrixIf([id](QuroCell* c) {
                const QuroBase* f = c->getFloorGimmick();
                return f && f->getGimmickId() == id;
            });
        };
        QuroCell* first = find(pair[0]);
        QuroCell* second = find(pair[1]);
        if (first && second) {
            first->setSodaPartner(second);
            second->setSodaPartner(first);
        } else if (first || second) {
            all = false;
        }
    }
    return all;
}

// Lists the cells that hold nothing and that no row claims. The blocks predicate decides which
// kinds of row claim their cells, so the same rows can be strict for reserving and loose for the
// random fill.
std::vector<QuroCell*> QuroMatrix::findFreeCellList(
    const std::vector<const StageSetMast*>& rows, const std::function<bool(int)>& blocks) const
{
    return findMatrixList([&](QuroCell* c) {
        if (c->getQuro() || c->getGimmickLayer() || c->getBoss() || c->hasLargeGimmick() || c->isClosed()
            || c->isReceiverCell())
            return false;
        // Reserved cells still look empty; without this test the pair and the random fill would
        // take them.
        if (std::find(_eventPieceCells.begin(), _eventPieceCells.end(), c) != _eventPieceCells.end())
            return false;
        for (const StageSetMast* row : rows)
            if (rowCovers(row, c->getLeftIndex(), c->getRightIndex()) && blocks(row->gimmickId))
                return false;
        return true;
    });
}

// Works from the tables alone and touches no cell, so it can answer for a stage whose board has
// not been made. An unknown stage or board gives 0.
int QuroMatrix::countStartPieceRoom(int stageId)
{
    const StageMast* stage = findPlayedStageMast(stageId);
    PlayModeServices* tables = ClientState::services();
    if (!stage || !tables || !puzzlegeometry::getBoardBaseY(stage->boardId))
        return 0;
    // The same cells the start finds free once the stage's structure and character rows are laid:
    // not closed, not the goal, no receiving floor, and no row of a blocking kind over them.
    bool goalAtOrigin = false;
    // A mission of kind 11 or 21 means a goal at (0, 0), which takes that cell away from the start
    // pieces.
    if (const MastList<StageMissionMast>* missions = tables->getStageMissionMast(stageId))
        for (const auto& mission : *missions)
            goalAtOrigin = goalAtOrigin || mission->gimmickId == 11 || mission->gimmickId == 21;
    const std::vector<const StageSetMast*> rows = tables->getStageSetMast(stageId, 1);
    const int span = puzzlegeometry::getGridSpan(stage->boardId);
    int room = 0;
    for (int l = 0; l < span; ++l)
        for (int r = 0; r < span; ++r) {
            if (!puzzlegeometry::isCellOfBoard(stage->boardId, l, r) || (goalAtOrigin && l == 0 && r == 0))
                continue;
            const bool taken = std::any_of(rows.begin(), rows.end(), [l, r](const StageSetMast* row) {
                // Closing a cell and receiving the refill concern the row's own cell only, whereas
                // a blocking kind also takes the further cells it covers.
                const bool own = row->initialLeftIndex == l && row->initialRightIndex == r;
                return rowCovers(row, l, r)
                    && (blocksStartPiece(row->gimmickId) || (own && (row->gimmickId == 0 || isReceiverFloor(row->gimmickId))));
            });
            room += taken ? 0 : 1;
        }
    return room;
}

// The numbers for 302 and 303 must agree with the cells that initStageSet() reserves. An id not
// listed needs no cell.
int QuroMatrix::startPieceCount(int commodityId)
{
    switch (commodityId) {
    case 302:
    case 312:
        return 1;
    case 303:
    case 313:
        return 2;
    default:
        return 0;
    }
}

std::vector<QuroCell*> QuroMatrix::findDangoCells() const
{
    return findMatrixList([](QuroCell* c) {
        const QuroBase* g = c->getGimmickLayer();
        return g && g->isDango4802To4805();
    });
}

// Gives the reward step from 0 to 5; a higher count such as 7 stays at 5. Outside normal mode, or
// in a trial play, it is 0.
int QuroMatrix::getClearCampaignCount() const
{
    const GameData* game = GameData::getInstance();
    const EventInfo* events = EventInfo::getInstance();
    if (!game || !events || !game->isNormalMode() || game->isTrialPlay())
        return 0;
    const EventData* campaign = events->getHeldClearCampaignEvent(game->getStageId());
    // A negative count (the chain broken) has no reward step.
    return campaign ? std::clamp(campaign->getPoint(), 0, 5) : 0;
}

// Returns copies, so the board's list does not depend on the event data staying loaded.
std::vector<EventRewardMast> QuroMatrix::getClearCampaignRows() const
{
    std::vector<EventRewardMast> rows;
    const int step = getClearCampaignCount();
    if (step == 0)
        return rows;
    // No null checks are needed from here on: a step other than 0 already proves that game data,
    // event data and a held campaign exist.
    const EventInfo* events = EventInfo::getInstance();
    const EventData* campaign = events->getHeldClearCampaignEvent(GameData::getInstance()->getStageId());
    for (const EventRewardMast* row :
        events->getClearCampaignRewards(campaign->getEventId(), campaign->getEventSubId(), step))
        rows.push_back(*row);
    return rows;
}

// Plays the campaign effect, then gives its pieces and moves. Exactly one row, the carrier, passes
// the callback on, so the board becomes ready once and not once per reward.
void QuroMatrix::playClearCpEvent(const Callback& callback)
{
    const int count = getClearCampaignCount();
    // The index of the last row that gives a piece or moves. Rows of other kinds cannot carry the
    // callback, and those after the carrier are not visited.
    int carrier = -1;
    for (std::size_t i = 0; i < _clearCampaignRows.size(); ++i) {
        const int commodity = _clearCampaignRows[i].commodityId;
        if (isCampaignPieceRow(commodity) || campaignExtraMoves(commodity) > 0)
            carrier = static_cast<int>(i);
    }
    // The callback still has to come when there is nothing to give, as the ready flag waits for
    // it.
    if (count == 0 || carrier < 0) {
        if (callback)
            callback();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    PuzzleBoardHost::get().playClearCpEffect(count, [this, alive, callback, carrier] {
        if (alive.expired())
            return;
        int moves = 0;
        bool placed = false;
        // Holds the continuation when no pop-up can carry it. It is run at the very end, after the
        // groups have been scanned.
        Callback atEnd;
        for (int i = 0; i <= carrier; ++i) {
            const int commodity = _clearCampaignRows[static_cast<std::size_t>(i)].commodityId;
            Callback done = i == carrier ? callback : Callback();
            if (campaignExtraMoves(commodity) > 0) {
                // Added up and sent as a single event after the loop: rows 304 and 316 together
                // give 3 + 5 = 8 moves.
                moves += campaignExtraMoves(commodity);
                // Extra moves have no pop-up to wait for, so a carrier of this sort waits 60
                // frames instead.
                if (done)
                    atEnd = [this, done] { piecemotion::afterFrames(this, 60, done); };
                continue;
            }
            if (!isCampaignPieceRow(commodity))
                continue;
            QuroCell* cell = nullptr;
            // The start pieces have already taken theirs from this list; these are the cells that
            // remain.
            if (!_eventPieceCells.empty()) {
                cell = _eventPieceCells.back();
                _eventPieceCells.pop_back();
            }
            if (!cell) {
                // No reserved cell left: the piece is skipped, its continuation still comes.
                if (done)
                    atEnd = done;
                continue;
            }
            if (commodity == 302) {
                QuroBase* piece = addRandomQuro(cell);
                if (piece) {
                    piece->replaceGimmickId(20000);
                    piecemotion::popUp(piece, done);
                    placed = true;
                } else if (done) {
                    // No piece means no pop-up, so the continuation moves to the end of the loop.
                    atEnd = done;
                }
                continue;
            }
            // A piece not made runs its continuation itself.
            const int kind = commodity == 306 ? 10001 : (CommonUtil::randomBool() ? 10003 : 10002);
            if (addQuroWithPopUp(cell, kind, 0, done))
                placed = true;
        }
        if (moves > 0)
            EventManager::dispatchAddMovesEvent(moves, 3);
        if (placed)
            piecemotion::afterFrames(this, 10, [] { PuzzleBoardHost::get().playSe(63); });
        // Comes before the continuation, which leads to the ready flag, so the new pieces are in
        // the group list by then.
        scanQuroGroupList();
        if (atEnd)
            atEnd();
    });
}

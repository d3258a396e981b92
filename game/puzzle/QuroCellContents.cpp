// QuroCell's operations on its contents: new pieces, gimmicks placed, replaced or grown out of a
// piece, the dango line and the chocolate chip, the boss's crush, the floor tiles, the goal and
// the selection guide. Objects are made by the board and become its children; the cell only
// points at them.
#include "game/puzzle/QuroCell.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/GimmickInfo.h"
#include "game/puzzle/PiecePlayer.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/CommonUtil.h"

#include <cstdio>
#include <utility>

namespace {

// Calling an empty std::function throws, so the completions run directly in this file pass through
// this check and callers may hand in none.
void complete(const QuroCell::Completion& done)
{
    if (done)
        done();
}

// A player's missing animation still ends, 30 frames on, so its continuation runs.
void playOrStandIn(anim::Player* player, const std::string& name, int loop, engine::Node* clock)
{
    if (player->hasAnime(name)) {
        player->play(name, loop, 0);
        return;
    }
    // Loop 0 repeats without an end, so there is no end to stand in for; without a clock node
    // nothing can be scheduled.
    if (loop == 0 || !clock)
        return;
    // The player may be taken off its parent during the 30 frames; this reference keeps it alive
    // until the delayed call has run, and the release there pairs with it.
    player->retain();
    CommonUtil::delayCallFrames(
        clock,
        [player] {
            player->callPlayEndCallback();
            player->release();
        },
        30);
}

// The piece slot's piece leaves the board.
void removePiece(QuroCell* cell)
{
    // An empty slot is accepted, so this may run after the piece has already left, as when the
    // chocolate chip growth has shot it out before the replacement's animation ends.
    if (QuroBase* piece = cell->getQuro()) {
        piece->removeFromBoard();
        cell->setQuro(nullptr);
    }
}

} // namespace

// --- pieces and gimmicks -----------------------------------------------------------------------

QuroBase* QuroCell::addQuro(
    PieceCallback onTap, PieceCallback onPress, PieceCallback onRelease, int gimmickId, int quroId)
{
    // On failure the three callbacks are dropped and the slot is left as it was, so a caller has
    // to check for null.
    Quro* piece = Quro::createWithIds(gimmickId, quroId);
    if (!piece) {
        engine::log("QuroCell: piece %d of character %d was not made", gimmickId, quroId);
        return nullptr;
    }
    piece->onTap = std::move(onTap);
    piece->onPress = std::move(onPress);
    piece->onRelease = std::move(onRelease);
    setQuro(piece);
    piece->addToBoard(_matrix);
    piece->resetPosition();
    return piece;
}

void QuroCell::placeGimmick(QuroBase* object)
{
    if (!object)
        return;
    // Each covered cell gets a pointer to the object, but the object itself knows one cell: this
    // one, its anchor.
    putGimmick(object);
    object->setCell(this);
    object->addToBoard(_matrix);
}

namespace {

// The first steps of a replacement: the layer of the kind is emptied and the board makes the
// new object here; null (logged, completed) when it could not.
QuroBase* placeReplacement(QuroCell* cell, int gimmickId, const QuroCell::Completion& done, int value, bool countGrown)
{
    // The new kind picks the layer, not what stands here: a floor kind pushes out the old floor
    // and leaves the gimmick layer alone, and the other way round.
    const bool floor = GimmickInfo::isFloorLayer(gimmickId);
    if (QuroBase* old = floor ? cell->getFloorGimmick() : cell->getGimmickLayer()) {
        old->removeFromBoard();
        if (floor)
            cell->setFloorGimmick(nullptr);
        else
            cell->setGimmick(nullptr);
    }
    // The layer has to be emptied before this point, as clearing the slot afterwards would wipe
    // the new object from it. It also means that the old object is gone even when the new one
    // cannot be made.
    QuroMatrix* matrix = cell->getMatrix();
    QuroBase* object = matrix ? matrix->addGimmickToCell(cell, gimmickId, value) : nullptr;
    if (!object) {
        engine::log(
            "QuroCell: gimmick %d was not made at (%d, %d)", gimmickId, cell->getLeftIndex(), cell->getRightIndex());
        // The completion has been run when null is returned, so a caller must not run it again.
        complete(done);
        return nullptr;
    }
    if (countGrown)
        matrix->countDeletedGimmick(object);
    object->resetPosition();
    object->resetLocalZOrder();
    return object;
}

// At the end of the new object's animation a piece under a non-floor kind leaves.
QuroCell::Completion afterReplacement(QuroCell* cell, int gimmickId, QuroCell::Completion done)
{
    // Runs after placeReplacement, at the animation's end, so the old piece stays under the new
    // object until then. The cell is captured as a bare pointer and has to outlive the animation.
    return [cell, gimmickId, done] {
        if (!GimmickInfo::isFloorLayer(gimmickId))
            removePiece(cell);
        // Comes after the removal, so that a continuation looking at the cell already finds the
        // piece slot empty.
        complete(done);
    };
}

} // namespace

QuroBase* QuroCell::replaceGimmick(int gimmickId, Completion done, int value, bool countGrown)
{
    // Here done is only lent; it is moved into the animation's end only when an object was made.
    // Either placeReplacement completes or the animation does, not both.
    QuroBase* object = placeReplacement(this, gimmickId, done, value, countGrown);
    if (object)
        object->playWait(afterReplacement(this, gimmickId, std::move(done)));
    return object;
}

// Same steps as replaceGimmick, but the new object plays its growth instead of its wait animation
// before the piece leaves.
QuroBase* QuroCell::changeGimmick(int gimmickId, Completion done, int value, bool countGrown)
{
    QuroBase* object = placeReplacement(this, gimmickId, done, value, countGrown);
    if (object)
        object->playGrowth(afterReplacement(this, gimmickId, std::move(done)));
    return object;
}

void QuroCell::replaceGimmickMacaron(Completion done)
{
    replaceGimmick(201, std::move(done), 0, false);
}

void QuroCell::replaceGimmickMacaronPortrait(int value, Completion done)
{
    replaceGimmick(2001, std::move(done), value, false);
}

void QuroCell::replaceGimmickSconeSmall(Completion done)
{
    replaceGimmick(3901, std::move(done), 0, false);
}

// Adds without replacing: no layer is emptied here first, and the cell's piece is not removed when
// the growth ends.
void QuroCell::addGimmickJelly(int gimmickId, Completion done)
{
    QuroBase* object = _matrix ? _matrix->addGimmickToCell(this, gimmickId) : nullptr;
    if (!object) {
        engine::log("QuroCell: gimmick %d was not made at (%d, %d)", gimmickId, _leftIndex, _rightIndex);
        complete(done);
        return;
    }
    object->resetPosition();
    object->playGrowth(std::move(done));
}

void QuroCell::addGimmickNeriame(Completion done)
{
    addGimmickJelly(4401, std::move(done));
}

void QuroCell::addGimmickExtendNeriame(Completion done)
{
    addGimmickJelly(5270, std::move(done));
}

void QuroCell::replaceWithBoardObject(int gimmickId, Completion done)
{
    replaceWithBoardObjectValue(gimmickId, 0, std::move(done));
}

void QuroCell::replaceWithBoardObjectValue(int gimmickId, int value, Completion done)
{
    if (!_matrix) {
        complete(done);
        return;
    }
    // The board takes over both the replacement and the completion, so nothing is completed here
    // after the call.
    _matrix->replaceCellContents(this, gimmickId, value, done);
}

void QuroCell::setGimmickFromBox(int gimmickId, Completion done)
{
    // The gimmick layer is emptied whatever the new kind is, even for a floor kind that will not
    // use it.
    if (_gimmick) {
        _gimmick->removeFromBoard();
        _gimmick = nullptr;
    }
    // A floor kind does not displace an existing floor: nothing is made then, and the call still
    // completes.
    if (!(GimmickInfo::isFloorLayer(gimmickId) && _floorGimmick) && _matrix) {
        if (QuroBase* object = _matrix->addGimmickToCell(this, gimmickId)) {
            object->resetPosition();
            object->playQuroStop();
        } else {
            engine::log("QuroCell: gimmick %d was not made at (%d, %d)", gimmickId, _leftIndex, _rightIndex);
        }
    }
    // No animation is waited for, so done has run by the time this method returns, whether or not
    // an object was made.
    complete(done);
}

// --- pieces turned into spreading gimmicks -----------------------------------------------------

void QuroCell::changeQuroCotton(Completion done)
{
    QuroBase* object = QuroMatrix::createGimmick(801, 0, 0);
    if (!object) {
        engine::log("QuroCell: cotton candy was not made at (%d, %d)", _leftIndex, _rightIndex);
        complete(done);
        return;
    }
    // Nothing is emptied beforehand, unlike in replaceGimmick; the piece stays in its slot below
    // the cotton candy until the growth ends.
    placeGimmick(object);
    object->resetPosition();
    object->playGrowth([this, done] {
        removePiece(this);
        complete(done);
    });
}

void QuroCell::changeQuroFluffyDount(Completion done)
{
    // The old floor leaves before the new object is made, so a failed creation leaves the cell
    // without a floor.
    if (_floorGimmick) {
        _floorGimmick->removeFromBoard();
        _floorGimmick = nullptr;
    }
    QuroBase* object = QuroMatrix::createGimmick(5001, 0, 0);
    if (!object) {
        engine::log("QuroCell: fluffy doughnut was not made at (%d, %d)", _leftIndex, _rightIndex);
        complete(done);
        return;
    }
    placeGimmick(object);
    object->resetPosition();
    // The completion goes straight to the growth: the piece on this cell stays, unlike with cotton
    // candy.
    object->playGrowth(std::move(done));
}

void QuroCell::changeQuroExtendNeriame(Completion done)
{
    if (_floorGimmick) {
        _floorGimmick->removeFromBoard();
        _floorGimmick = nullptr;
    }
    QuroBase* object = QuroMatrix::createGimmick(5270, 0, 0);
    if (!object) {
        engine::log("QuroCell: extending neriame was not made at (%d, %d)", _leftIndex, _rightIndex);
        complete(done);
        return;
    }
    placeGimmick(object);
    object->resetPosition();
    object->playGrowth2(std::move(done));
}

void QuroCell::changeQuroDango(QuroCell* managerCell, Completion done)
{
    // The object in the manager cell's gimmick layer knows where the line ends; this cell only
    // supplies the place for the next ball.
    QuroBase* manager = managerCell ? managerCell->getGimmickLayer() : nullptr;
    QuroCell* last = manager ? manager->getLastDangoCell() : nullptr;
    if (!last) {
        engine::log("QuroCell: no dango line to grow into (%d, %d)", _leftIndex, _rightIndex);
        complete(done);
        return;
    }
    const QuroBase* lastDango = last->getGimmickLayer();
    const int k = lastDango ? lastDango->getGimmickId() : 0;
    // The balls repeat in the order 4806, 4807, 4808, chosen from the last one: after 4807 comes
    // 4808, after 4808 comes 4806 again. Any other id, such as 4805, or an empty layer (0) starts
    // the order at 4806.
    const int id = k == 4806 ? 4807 : k == 4807 ? 4808 : 4806;
    QuroBase* object = QuroMatrix::createGimmick(id, 0, 0);
    if (!object) {
        engine::log("QuroCell: dango %d was not made at (%d, %d)", id, _leftIndex, _rightIndex);
        complete(done);
        return;
    }
    // Set before the object is placed, so it is already tied to its line when it joins the board.
    object->setDangoManagerCell(managerCell);
    placeGimmick(object);
    object->resetPosition();
    _pendingCallback = done;
    object->playGrowth([this, done] {
        removePiece(this);
        complete(done);
    });
}

void QuroCell::addGimmickChocolateChip(Completion done)
{
    // Without a board or a player there is no growth to show, and the plain replacement, with its
    // own completion, is done at once.
    anim::Player* growth = _matrix ? createPiecePlayer() : nullptr;
    if (!growth) {
        replaceGimmick(401, done, 0, false);
        return;
    }
    growth->setData("gi_05120");
    growth->setPosition(getPositionFromIndex(getIndex()));
    _matrix->addChild(growth, getLocalZOrder());
    if (_quro)
        CommonUtil::delayCallFrames(
            _matrix,
            [this] {
                // Read again here, as the slot may have changed or emptied in the 15 frames since
                // the growth began.
                QuroBase* piece = _quro;
                if (!piece)
                    return;
                // The slot is emptied before the piece flies off, so the cell counts as having no
                // piece during the flight. The reference taken next keeps the piece alive until
                // the flight's end.
                _quro = nullptr;
                piece->retain();
                piece->shootOut([piece] {
                    piece->removeFromBoard();
                    piece->release();
                });
            },
            15);
    growth->setPlayEndCallback([this, done](anim::Player* player) {
        player->setPlayEndCallback(nullptr);
        // The chip is made before the growth player goes, so the cell is not bare in between. The
        // player may be freed by the removal, so nothing may use it after that.
        replaceGimmick(401, done, 0, false);
        player->removeFromParent();
    });
    playOrStandIn(growth, "gi_05120_growth/growth", 1, _matrix);
}

// --- boss --------------------------------------------------------------------------------------

void QuroCell::playBossDeleteAll()
{
    // Taken first: each knock-away empties its slot.
    QuroBase* const objects[] = { _quro, _gimmick, _floorGimmick };
    // The spare layer, the walls and the boss itself are not touched.
    for (QuroBase* object : objects)
        if (object)
            object->playBossDelete();
}

// --- floor tiles -------------------------------------------------------------------------------

void QuroCell::createFloorTiles()
{
    // Tiles are made once; a further call does nothing until removeFloorTiles has emptied the
    // list.
    if (!_floorTiles.empty() || !_matrix)
        return;
    auto addTile = [this](int left, int right) {
        anim::Player* tile = createPiecePlayer();
        if (!tile)
            return;
        tile->setData("gi_00101");
        PuzzleServices* services = PuzzleServices::getInstance();
        if (engine::Texture2D* texture = services ? services->getBoardTileTexture() : nullptr)
            tile->replaceCellMapTexture("gi_00101", texture);
        tile->setPosition(getPositionFromIndex(left, right));
        _matrix->addChild(tile, 0);
        _floorTiles.push_back(tile);
    };
    addTile(_leftIndex, _rightIndex);
    // Fills the place of a missing side neighbour when the column goes on below. Cell (3, 4)
    // without a lower-left cell also lays a tile at (4, 4), and without a lower-right cell one at
    // (3, 5). These extra tiles belong to this cell's list, so they are lit, darkened and removed
    // with it.
    if (!_lowerLeftCell && _downCell)
        addTile(_leftIndex + 1, _rightIndex);
    if (!_lowerRightCell && _downCell)
        addTile(_leftIndex, _rightIndex + 1);
    playFloorTiles(true);
}

void QuroCell::playFloorTiles(bool lit)
{
    for (anim::Player* tile : _floorTiles)
        tile->play(lit ? "gi_00101_wait/part_0_wait" : "gi_00101_wait/part_0_dark", 1, 0);
}

void QuroCell::removeFloorTiles()
{
    // The member list is emptied before the tiles are removed, so it does not keep pointers to
    // tiles that may be freed here.
    for (anim::Player* tile : std::exchange(_floorTiles, {})) {
        tile->pause();
        tile->removeFromParent();
    }
}

// --- goal --------------------------------------------------------------------------------------

void QuroCell::createGoal()
{
    if (!_matrix)
        return;
    _goalPlayer = createPiecePlayer();
    if (!_goalPlayer)
        return;
    _goalPlayer->setData("gi_00001");
    // The goal is placed at board index (0, 0), not at this cell's own index.
    _goalPlayer->setPosition(getPositionFromIndex(0, 0));
    _matrix->addChild(_goalPlayer, 1);
    refreshGoal(0);
}

void QuroCell::refreshGoal(int mode)
{
    // The shown characters are rebuilt on each call, so pointers taken from getGoalQuroNodes
    // earlier are stale afterwards. They go even when there is no player or the mode is unknown.
    for (QuroBase* node : std::exchange(_goalQuroNodes, {}))
        node->removeFromParent();
    if (!_goalPlayer)
        return;
    // The name depends on how many characters the goal holds, so _goalQuroIds has to be up to date
    // before this method is called.
    const std::string name = getGoalAnimeName(mode, static_cast<int>(_goalQuroIds.size()));
    if (name.empty())
        return;
    // Only the wait mode repeats; the others play once, and their end drives the callbacks set by
    // goalQuroppoQuro and ascendQuroppoQuro.
    playOrStandIn(_goalPlayer, name, mode == 0 ? 0 : 1, _matrix);
    anim::Player* holder = _goalPlayer;
    // While the goal leaves, the characters hang on the player inside its "gi_wait" part, which
    // plays the wait animation. Without that part they hang on the goal player as usual.
    if (mode == 3) {
        const std::string wait = getGoalAnimeName(0, static_cast<int>(_goalQuroIds.size()));
        anim::Player* part = _goalPlayer->getPartPlayer("gi_wait");
        if (part) {
            // The last frame is one below the count: 60 frames give the section 0 to 59, and a
            // count of 0 is held at 0 instead of -1.
            const int last = part->getAnimeMaxFrame(wait) - 1;
            _goalPlayer->playPartSection("gi_wait", wait, 0, last > 0 ? last : 0, 1, false, false);
            holder = part;
        }
    }
    int i = 1;
    for (int id : _goalQuroIds) {
        Quro* piece = Quro::createForDisplay(1, id, false);
        if (!piece)
            continue;
        char partName[32];
        // The number advances only for pieces that were made, so the parts fill without gaps: if
        // the first of two ids fails, the second takes ch_dummy_1.
        std::snprintf(partName, sizeof partName, "ch_dummy_%d", i++);
        CommonUtil::attachNodeToPart(holder, partName, piece);
        // Only a piece the goal holds is kept; one without its part is dropped.
        if (piece->getParent())
            _goalQuroNodes.push_back(piece);
    }
    if (_goalPlayer->getResourceSet() && !_goalPlayer->getPlayAnimeKey().empty())
        _goalPlayer->resumeFromFrame(0);
}

void QuroCell::goalQuroppoQuro(int quroId, Completion done)
{
    if (!_goalPlayer) {
        engine::log("QuroCell: no goal at (%d, %d) for character %d", _leftIndex, _rightIndex, quroId);
        complete(done);
        return;
    }
    _pendingCallback = std::move(done);
    // Added at the front and before refreshGoal, so the animation counts the newcomer: 7 joining
    // {4, 2} gives {7, 4, 2}, the animation for three, and ch_dummy_1 for 7.
    _goalQuroIds.insert(_goalQuroIds.begin(), quroId);
    _goalPlayer->setPlayEndCallback([this](anim::Player* player) {
        // Dropped first, since refreshGoal starts the wait animation on this same player.
        player->setPlayEndCallback(nullptr);
        refreshGoal(0);
        // Kept (and may be replaced by what it starts): called through a copy.
        const Completion pending = _pendingCallback;
        complete(pending);
    });
    refreshGoal(2);
}

void QuroCell::ascendQuroppoQuro(Completion done)
{
    if (!_goalPlayer) {
        engine::log("QuroCell: no goal at (%d, %d) to leave", _leftIndex, _rightIndex);
        complete(done);
        return;
    }
    _pendingCallback = std::move(done);
    _goalPlayer->setLocalZOrder(1000000);
    _goalPlayer->setPlayEndCallback([this](anim::Player* player) {
        player->setPlayEndCallback(nullptr);
        // Leaving the parent could free the player while this callback still uses it; the
        // reference is given back as the last step.
        player->retain();
        player->removeFromParent();
        // Both are cleared before the completion, so what it starts finds no goal here. The
        // character nodes were attached inside the player and need no removal of their own.
        _goalPlayer = nullptr;
        _goalQuroNodes.clear();
        const Completion pending = _pendingCallback;
        complete(pending);
        player->release();
    });
    refreshGoal(3);
}

void QuroCell::refreshGoalOnTurn()
{
    // A goal without characters keeps the animation it is playing.
    if (!_goalQuroIds.empty())
        refreshGoal(0);
}

engine::Node* QuroCell::getGoalRootPart() const
{
    return _goalPlayer ? _goalPlayer->getFirstPartSprite() : nullptr;
}

// --- selection guide ---------------------------------------------------------------------------

void QuroCell::playSelectableGuide(const ObjectPredicate& pred)
{
    // Objects that fail pred go dark; an empty pred darkens none of them, though the goal and the
    // floor tiles still go dark.
    forEachObjectExceptWalls([&pred](QuroBase* object) {
        if (pred && !pred(object))
            object->playDark();
    });
    if (_goalPlayer) {
        // This rebuilds the character nodes, so they can be darkened only after it.
        refreshGoal(1);
        for (QuroBase* node : _goalQuroNodes)
            node->playDark();
    }
    playFloorTiles(false);
}

void QuroCell::stopSelectableGuide(const ObjectPredicate& pred)
{
    // Here pred names the objects to restore, while in playSelectableGuide it names those to
    // spare; an empty one restores each object visited.
    forEachObjectExceptWalls([&pred](QuroBase* object) {
        if (!pred || pred(object))
            object->playQuroStop();
    });
    // The darkened characters are replaced by new ones, so they need no restoring one by one.
    if (_goalPlayer)
        refreshGoal(0);
    playFloorTiles(true);
}

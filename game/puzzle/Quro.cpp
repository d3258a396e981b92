/*
 * Ties an ordinary piece to its cell and works out which animation it plays. The cell's gimmicks
 * decide whether it can be selected, whether it is uncovered and which way it faces.
 * makeAnimeContext gathers that state with the player's and the board's, and the free functions
 * that choose names and effects work from this snapshot.
 */
#include "game/puzzle/Quro.h"

#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/puzzle/PuzzleServices.h"
#include "game/puzzle/QuroCell.h"
#include "game/ui/CommonUtil.h"

#include <new>

Quro* Quro::createWithIds(GimmickId gimmickId, int quroId)
{
    auto* quro = new (std::nothrow) Quro();
    if (!quro)
        return nullptr;
    if (!quro->initWithIds(gimmickId, quroId)) {
        delete quro;
        return nullptr;
    }
    quro->autorelease();
    return quro;
}

void Quro::detachFromCell()
{
    // The cell may already hold another piece; then only this piece's own link is cleared and the
    // newcomer stays.
    if (_cell && _cell->getQuro() == this)
        _cell->setQuro(nullptr);
    _cell = nullptr;
}

bool Quro::isSelectable(QuroCell*) const
{
    if (isFixedKind())
        return false;
    const QuroBase* g = _cell ? _cell->getGimmick() : nullptr;
    // A neriame gimmick never prevents selection, even with flag 4, though isUncovered would still
    // call the piece covered.
    return !g || GimmickInfo::isNeriame(g->getGimmickId()) || !GimmickInfo::isPropertyFlag4(g->getGimmickId());
}

bool Quro::isUncovered() const
{
    const QuroBase* g = _cell ? _cell->getGimmick() : nullptr;
    return !g || !GimmickInfo::isPropertyFlag4(g->getGimmickId());
}

void Quro::reportDeleted()
{
    GameData* game = GameData::getInstance();
    if (!game)
        return;
    // The two reports are independent: a special piece of kind 40002 makes both, the first by quro
    // id and the second by kind.
    if (_gimmickId == 1 || (_gimmickId >= 40001 && _gimmickId <= 40003))
        game->onQuroDeleted(getQuroId());
    if (isSpecialQuro())
        game->onTargetDeleted(_gimmickId);
}

// On a floor gimmick with flag 4 the piece keeps its own facing; elsewhere it follows the board's
// direction.
bool Quro::getEffectFacing() const
{
    const QuroBase* floor = _cell ? _cell->getFloorGimmick() : nullptr;
    if (floor && GimmickInfo::isPropertyFlag4(floor->getGimmickId()))
        return _isFacingRight;
    return PuzzleServices::turnDirection() == 0;
}

// Missing player data, a missing record and an index that is not positive all give 0.
int Quro::getMyQuroIndex() const
{
    const PlayerData* player = PlayerInfo::getPlayerData();
    const PlayerQuroData* record = player ? player->getPlayerQuro(getQuroId()) : nullptr;
    return record != nullptr && record->myQuroIndex > 0 ? record->myQuroIndex : 0;
}

QuroAnimeContext Quro::makeAnimeContext() const
{
    QuroAnimeContext context;
    context.kind = _gimmickId;
    context.turned = PuzzleServices::turnDirection() != 0;
    context.facing = getEffectFacing();
    context.missionTarget = isMissionTarget();
    context.tutorialPlaying = PuzzleServices::tutorialPlaying();
    context.nextGimmickId = _nextGimmickId;
    context.myQuroIndex = getMyQuroIndex();
    // Passed as a function so that a number is drawn only if the choice of name calls for one.
    context.pick = [] { return drawMod(2) == 0; };
    return context;
}

const std::string& Quro::getAnimeName(EAnimeType type, int&)
{
    // When the type has no name, the previous one stays and is returned. The reference is to a
    // member that the next call may overwrite.
    if (auto name = getQuroAnimeName(type, makeAnimeContext()))
        _animeName = std::move(*name);
    return _animeName;
}

QuroAbpChoice Quro::getAbpData(EAnimeType type) const
{
    return getQuroAbpData(type, makeAnimeContext());
}

const char* Quro::getFacingSuffix(EAnimeType type) const
{
    QuroFacingState state;
    state.turned = PuzzleServices::turnDirection() != 0;
    state.facingRight = _isFacingRight;
    const QuroBase* floor = _cell ? _cell->getFloorGimmick() : nullptr;
    // The floor counts as holding the piece only while a flag 4 gimmick covers it and the floor
    // has no deletion pending.
    if (floor && !isUncovered() && !floor->hasActionCallback(Deleting)) {
        state.onHoldingFloor = true;
        state.floorFlag4 = GimmickInfo::isPropertyFlag4(floor->getGimmickId());
    }
    return getQuroFacingSuffix(type, state);
}

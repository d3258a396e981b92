/*
 * Chooses the art of the walls on a cell's edges and plays their sinking and rising. The walls
 * registered around the owning cell decide a variant, which becomes part of each animation name.
 * The sinking kinds share one pending completion, so a new switch or a rest pose first settles the
 * switch still running. Phase walls also remember the state they last showed and move only when
 * the current phase asks for the other one; playDefaultWallAnime should therefore run before the
 * first changeWallType, as it records that state.
 */
#include "game/puzzle/gimmicks/QuroGimmickWalls.h"

#include "game/api/GameData.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroCellIndex.h"

#include <cstdio>
#include <utility>

namespace {

const char* const kSwitch = "Quro::WallSwitch";

// A null cell counts as having no wall, so callers can pass neighbours that may not exist.
bool hasWallOn(const QuroCell* cell, int side)
{
    return cell && cell->getWall(side) != nullptr;
}

// "%05d" the id, then the two names.
std::string fixedWallName(int id, const std::string& part, const char* pose)
{
    char buffer[160];
    // Id 77 with "part_l_back" and "wait" gives "gi_00077_wait/part_l_back_wait".
    std::snprintf(buffer, sizeof buffer, "gi_%05d_wait/%s_%s", id, part.c_str(), pose);
    return buffer;
}

std::string variantName(const QuroGimmickWallKind::Variant& v)
{
    if (!v.family)
        return "center";
    return std::string(1, v.family) + "_" + v.kind;
}

} // namespace

// --- shared ----------------------------------------------------------------------------------------

int QuroGimmickWallKind::getOwnSide() const
{
    return _cell ? _cell->getWallSide(this) : 0;
}

engine::Vec2 QuroGimmickWallKind::getCellPosition() const
{
    if (!_cell)
        return engine::Vec2::ZERO;
    const int l = _cell->getLeftIndex();
    const int r = _cell->getRightIndex();
    // An upper edge belongs to the neighbour above it, whose indices are computed rather than
    // looked up, so a missing cell is no problem. For a wall of cell (3, 4), the upper left gives
    // (3, 3), the upper right (2, 4) and the top (2, 3). The lower sides use the cell's own
    // indices.
    switch (getOwnSide()) {
    case QuroCell::UpperLeft:
        return getPositionFromIndex(l, r - 1);
    case QuroCell::UpperRight:
        return getPositionFromIndex(l - 1, r);
    case QuroCell::Top:
        return getPositionFromIndex(l - 1, r - 1);
    default:
        return getPositionFromIndex(l, r);
    }
}

QuroGimmickWallKind::Variant QuroGimmickWallKind::getWallVariant() const
{
    const QuroCell* o = _cell;
    const int side = getOwnSide();
    // Top and bottom walls, and a wall without a cell or side, get the default variant: no family,
    // "center".
    if (!o || side == QuroCell::Top || side == QuroCell::Bottom || side == 0)
        return {};
    const QuroCell* a = o->getUpCell();
    const QuroCell* d = o->getDownCell();
    const QuroCell* ul = o->getUpperLeftCell();
    const QuroCell* ur = o->getUpperRightCell();
    const QuroCell* ll = o->getLowerLeftCell();
    const QuroCell* lr = o->getLowerRightCell();
    const auto w = hasWallOn;
    // One flag for each end of the wall, true when that end is closed: a wall meets it or the
    // neighbouring cell is missing. The upper sides test a single end and leave the other flag
    // true, so they can only become "all" or "side".
    bool e1 = true;
    bool e2 = true;
    char family = 'l';
    switch (side) {
    case QuroCell::UpperRight:
        e1 = !a || w(o, 6) || w(a, 5) || w(a, 3);
        break;
    case QuroCell::LowerLeft:
        // Only ul and lr are tested for null, because their absence closes an end. The other
        // neighbours go through hasWallOn, where a missing cell merely adds no wall.
        e1 = !ul || w(o, 6) || w(ul, 5) || w(ll, 6);
        e2 = !lr || w(o, 3) || w(lr, 5) || w(ll, 3) || w(d, 6);
        break;
    case QuroCell::LowerRight:
        family = 'r';
        e1 = !ll || w(o, 5) || w(ll, 3) || w(lr, 5) || w(d, 2);
        e2 = !ur || w(o, 2) || w(ur, 3) || w(lr, 2);
        break;
    default: // upper left
        family = 'r';
        e2 = !a || w(o, 2) || w(a, 5) || w(a, 3);
        break;
    }
    // The families swap the names of the cases with one closed end.
    const char* oneEnd = e1 == (family == 'l') ? "back" : "side";
    // With only e1 closed, family 'l' gives "back" and family 'r' gives "side"; with only e2
    // closed it is the other way round.
    return { family, e1 && e2 ? "all" : (!e1 && !e2 ? "center" : oneEnd) };
}

void QuroGimmickWallKind::playRestPose(bool blocking)
{
    showRestPose(blocking);
    // A rest pose cuts a running switch short; the board still hears of its end, once.
    if (hasActionCallback(kSwitch))
        completeAction(kSwitch);
}

void QuroGimmickWallKind::showRestPose(bool blocking)
{
    if (blocking) {
        playQuroAnime(0, 1, 0, -1);
        return;
    }
    // The sinking plays once; later rests show the sunk wall directly.
    if (_downShown) {
        playQuroAnime(71, 1, 0, -1);
        return;
    }
    _downShown = true;
    setBodyEndCallback([this](anim::Player*) {
        setBodyEndCallback(nullptr);
        playQuroAnime(71, 1, 0, -1);
    });
    playQuroAnime(69, 1, 0, -1);
}

void QuroGimmickWallKind::playSwitch(bool blocking, Callback done)
{
    // Completes the earlier switch before its callback is replaced, otherwise the caller waiting
    // on it would never hear back.
    if (hasActionCallback(kSwitch))
        completeAction(kSwitch);
    setActionCallback(std::move(done), kSwitch);
    // Two animations run in a row. The end of the move installs a second end callback and starts
    // the rest animation, and only the end of that one completes the switch, so done comes after
    // both.
    setBodyEndCallback([this, blocking](anim::Player*) {
        setBodyEndCallback([this](anim::Player*) {
            setBodyEndCallback(nullptr);
            completeAction(kSwitch);
        });
        playQuroAnime(blocking ? 1 : 71, 1, 0, -1);
    });
    playQuroAnime(blocking ? 70 : 69, 1, 0, -1);
}

// --- fixed wall -------------------------------------------------------------------------------------

std::string QuroGimmickWall::getWallPartName() const
{
    return "part_" + variantName(getWallVariant());
}

const std::string& QuroGimmickWall::getAnimeName(EAnimeType type, int& loop)
{
    switch (type) {
    case 0:
    case 1:
    case 16:
    case 76:
        return setAnimeName(fixedWallName(_gimmickId, getWallPartName(), "wait"));
    case 27:
        return setAnimeName(fixedWallName(_gimmickId, getWallPartName(), "dark"));
    default:
        return QuroGimmick::getAnimeName(type, loop);
    }
}

// --- the sinking kinds share their names and their sink and rise ------------------------------------

namespace {

// Art set and animation name of the sinking kinds.
const std::string* sinkingName(
    std::string& out, QuroBase::EAnimeType type, int id, const std::string& set, const std::string& anime)
{
    // Types without a sinking animation return null and leave out untouched, which sends the
    // caller to the base class. Otherwise the result points at out and is valid only as long as
    // that string.
    const char* pattern = nullptr;
    switch (type) {
    case 0:
    case 1:
    case 16:
    case 76:
        pattern = "gi_%05d_part_%s_wait/part_%s_wait";
        break;
    case 27:
        pattern = "gi_%05d_part_%s_dark/part_%s_dark";
        break;
    case 69:
        pattern = "gi_%05d_part_%s_down/part_%s_down";
        break;
    case 70:
        pattern = "gi_%05d_part_%s_pop/part_%s_pop";
        break;
    case 71:
        pattern = "gi_%05d_stay_%s_wait/stay_%s_wait";
        break;
    default:
        return nullptr;
    }
    char buffer[160];
    // Id 12 with type 69, set "l_3c" and anime "l_side" gives
    // "gi_00012_part_l_3c_down/part_l_side_down".
    std::snprintf(buffer, sizeof buffer, pattern, id, set.c_str(), anime.c_str());
    out = buffer;
    return &out;
}

} // namespace

std::string QuroGimmickWallProtrude::getWallPartName() const
{
    return variantName(getWallVariant());
}

const std::string& QuroGimmickWallProtrude::getAnimeName(EAnimeType type, int& loop)
{
    // Worked out anew for each request, so the name follows walls that have changed around this
    // one. Here the art set and the animation share it.
    const std::string name = getWallPartName();
    std::string out;
    if (sinkingName(out, type, _gimmickId, name, name))
        return setAnimeName(out);
    return QuroGimmick::getAnimeName(type, loop);
}

void QuroGimmickWallProtrude::playDefaultWallAnime()
{
    playRestPose(isBlocking());
}

void QuroGimmickWallProtrude::changeWallType(Callback done)
{
    // Flipped before isBlocking is read, so playSwitch receives the new state. Any type other than
    // 0 goes back to 0.
    _wallType = _wallType == 0 ? 1 : 0;
    playSwitch(isBlocking(), std::move(done));
}

// --- phase wall --------------------------------------------------------------------------------------

void QuroGimmickWallWhite::setWallType(int type)
{
    QuroGimmickWallBase::setWallType(type);
    // One decimal digit per phase; only a 1 blocks. Three digits leave phase 4 as it was.
    const auto digit = [type](int power) { return (type / power) % 10 == 1; };
    if (type >= 1000) {
        _phaseBlocking = { digit(1000), digit(100), digit(10), digit(1) };
    } else {
        _phaseBlocking[0] = digit(100);
        _phaseBlocking[1] = digit(10);
        _phaseBlocking[2] = digit(1);
    }
}

bool QuroGimmickWallWhite::isBlockingInPhase(int phase) const
{
    // A phase outside 1 to 4 never blocks; the range test comes first and guards the array index.
    return phase >= 1 && phase <= 4 && _phaseBlocking[static_cast<std::size_t>(phase - 1)];
}

bool QuroGimmickWallWhite::isBlocking() const
{
    const GameData* game = GameData::getInstance();
    // Without game data the wall behaves as in phase 1.
    return isBlockingInPhase(game ? game->getPhase() : 1);
}

std::pair<std::string, std::string> QuroGimmickWallWhite::getWallPartName() const
{
    const Variant v = getWallVariant();
    if (!v.family)
        return { "center", "center" };
    // Copied into a string so that the comparisons below look at the text and not at pointers.
    const std::string kind = v.kind;
    std::string set;
    if (kind == "all")
        set = "all";
    else if (kind == "center")
        set = "2";
    else if (kind == "side")
        set = "3c";
    else
        set = "3";
    // The set and the animation name differ for the same variant: "side" in family 'l' gives
    // "l_3c" and "l_side", "back" in family 'r' gives "r_3" and "r_back".
    return { std::string(1, v.family) + "_" + set, variantName(v) };
}

const std::string& QuroGimmickWallWhite::getAnimeName(EAnimeType type, int& loop)
{
    const auto [set, anime] = getWallPartName();
    std::string out;
    if (sinkingName(out, type, _gimmickId, set, anime))
        return setAnimeName(out);
    return QuroGimmick::getAnimeName(type, loop);
}

void QuroGimmickWallWhite::playDefaultWallAnime()
{
    _shownBlocking = isBlocking();
    playRestPose(_shownBlocking);
}

void QuroGimmickWallWhite::changeWallType(Callback done)
{
    const bool blocking = isBlocking();
    // With type 1100, going from phase 1 to 2 changes nothing and calls back at once, while going
    // from 2 to 3 sinks the wall.
    if (blocking == _shownBlocking) {
        callNow(done);
        return;
    }
    // Recorded when the move starts, so a call during the move compares with the state the wall is
    // heading for.
    _shownBlocking = blocking;
    playSwitch(blocking, std::move(done));
}

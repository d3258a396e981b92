// Tiled-grid effects.
#include "engine/actions/CCActionTiledGrid.h"

#include "engine/actions/CCActionFactory.h"
#include "engine/director/CCDirector.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCRandom.h"
#include "engine/scene/CCGrid.h"

#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.1415927f;

// One jitter in -range .. range - 1, from the shared engine.
float jitter(int range)
{
    const auto span = static_cast<std::uint32_t>(range) * 2u;
    // The remainder is taken unsigned and turned into an int before the subtraction, so the result
    // can go below zero. With range 3, span is 6, the remainder is 0..5 and the jitter is -3..2.
    return static_cast<float>(static_cast<int>(getRandomEngine()() % span) - range);
}

// Moves each corner on its own, so a tile is bent out of shape and torn away from its neighbours
// instead of sliding as a block. A tile uses 8 draws from the shared engine, or 12 with z.
void jitterQuad(Quad3& q, int range, bool z)
{
    q.bl.x += jitter(range);
    q.br.x += jitter(range);
    q.tl.x += jitter(range);
    q.tr.x += jitter(range);
    q.bl.y += jitter(range);
    q.br.y += jitter(range);
    q.tl.y += jitter(range);
    q.tr.y += jitter(range);
    if (z) {
        q.bl.z += jitter(range);
        q.br.z += jitter(range);
        q.tl.z += jitter(range);
        q.tr.z += jitter(range);
    }
}

// The grid action's size as whole cell counts.
int cellsX(const Size& s)
{
    return static_cast<int>(s.width);
}
int cellsY(const Size& s)
{
    return static_cast<int>(s.height);
}

// A fixed seed gives the same order on each start with the same tile count. NO_RESEED is the one
// value that cannot serve as a seed: it asks makeRandomSeed() for one instead.
void seedOrder(std::mt19937& random, unsigned int seed)
{
    random.seed(seed != ShuffleTiles::NO_RESEED ? seed : makeRandomSeed());
}

// Fisher-Yates from the top; the last step (i = 0) still draws one number.
void shuffleOrder(std::mt19937& random, unsigned int* array, unsigned int len)
{
    // The index is signed so that it can drop to -1 and end the loop. With len 0 it starts at -1
    // and the array is never touched.
    for (int i = static_cast<int>(len) - 1; i >= 0; --i) {
        // j lies in 0..i, so an entry may be swapped with itself and stay where it is. Entries
        // above i are already final.
        const unsigned int j = random() % static_cast<unsigned int>(i + 1);
        const unsigned int v = array[i];
        array[i] = array[j];
        array[j] = v;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// ShakyTiles3D

ShakyTiles3D* ShakyTiles3D::create(float duration, const Size& gridSize, int range, bool shakeZ)
{
    return makeAction<ShakyTiles3D>(
        [&](ShakyTiles3D* a) { return a->initWithDuration(duration, gridSize, range, shakeZ); });
}

bool ShakyTiles3D::initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ)
{
    // jitter() takes a remainder by range * 2, so a range of 0 would divide by zero.
    if (range < 1) {
        log("ShakyTiles3D::initWithDuration error: range %d is below 1", range);
        return false;
    }
    if (!TiledGrid3DAction::initWithDuration(duration, gridSize))
        return false;
    _randrange = range;
    _shakeZ = shakeZ;
    return true;
}

ShakyTiles3D* ShakyTiles3D::clone() const
{
    // Builds the copy from the settings alone; how far this action has run is not carried over.
    return ShakyTiles3D::create(_duration, _gridSize, _randrange, _shakeZ);
}

// Ignores the time: each call draws new offsets for all tiles, so the shake is as fast as the
// updates come and lasts until they stop.
void ShakyTiles3D::update(float)
{
    if (currentGrid() == nullptr)
        return;
    for (int i = 0; i < cellsX(_gridSize); ++i) {
        for (int j = 0; j < cellsY(_gridSize); ++j) {
            const Vec2 cell(static_cast<float>(i), static_cast<float>(j));
            // Starting from the original tile keeps the corners within range of their rest
            // position. Starting from the current one would add up the jitter and let the tiles
            // drift away.
            Quad3 coords = getOriginalTile(cell);
            jitterQuad(coords, _randrange, _shakeZ);
            setTile(cell, coords);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// ShatteredTiles3D

ShatteredTiles3D* ShatteredTiles3D::create(float duration, const Size& gridSize, int range, bool shatterZ)
{
    return makeAction<ShatteredTiles3D>(
        [&](ShatteredTiles3D* a) { return a->initWithDuration(duration, gridSize, range, shatterZ); });
}

bool ShatteredTiles3D::initWithDuration(float duration, const Size& gridSize, int range, bool shatterZ)
{
    if (range < 1) {
        log("ShatteredTiles3D::initWithDuration error: range %d is below 1", range);
        return false;
    }
    if (!TiledGrid3DAction::initWithDuration(duration, gridSize))
        return false;
    // Cleared here so that an action that is initialised again shatters again.
    _once = false;
    _randrange = range;
    _shatterZ = shatterZ;
    return true;
}

ShatteredTiles3D* ShatteredTiles3D::clone() const
{
    return ShatteredTiles3D::create(_duration, _gridSize, _randrange, _shatterZ);
}

// Does its work in a single pass: the first update that finds a grid displaces the tiles, and they
// then keep those offsets while later updates return at once.
void ShatteredTiles3D::update(float)
{
    if (_once || currentGrid() == nullptr)
        return;
    for (int i = 0; i < cellsX(_gridSize); ++i) {
        for (int j = 0; j < cellsY(_gridSize); ++j) {
            const Vec2 cell(static_cast<float>(i), static_cast<float>(j));
            Quad3 coords = getOriginalTile(cell);
            jitterQuad(coords, _randrange, _shatterZ);
            setTile(cell, coords);
        }
    }
    // Set only after a full pass. An update without a grid leaves it false, so the shatter is put
    // off, not lost.
    _once = true;
}

// ---------------------------------------------------------------------------------------------------
// ShuffleTiles

ShuffleTiles* ShuffleTiles::create(float duration, const Size& gridSize, unsigned int seed)
{
    return makeAction<ShuffleTiles>([&](ShuffleTiles* a) { return a->initWithDuration(duration, gridSize, seed); });
}

bool ShuffleTiles::initWithDuration(float duration, const Size& gridSize, unsigned int seed)
{
    if (!TiledGrid3DAction::initWithDuration(duration, gridSize))
        return false;
    _seed = seed;
    return true;
}

ShuffleTiles* ShuffleTiles::clone() const
{
    return ShuffleTiles::create(_duration, _gridSize, _seed);
}

void ShuffleTiles::shuffle(unsigned int* array, unsigned int len)
{
    shuffleOrder(_random, array, len);
}

// Gives the way, in whole cells, from pos to the cell the shuffled order assigns to it. Cells are
// numbered column by column, k = x * height + y. In a 4 x 3 grid, cell (2, 1) is k = 7; if
// _tilesOrder[7] is 5, the destination is (5 / 3, 5 % 3) = (1, 2) and the delta is (-1, 1).
Size ShuffleTiles::getDelta(const Size& pos) const
{
    const auto k = static_cast<unsigned int>(pos.width * _gridSize.height + pos.height);
    // Covers a position outside the grid and a call before the order is filled: the tile then has
    // no distance to travel.
    if (k >= _tilesOrder.size())
        return Size::ZERO;
    const unsigned int m = _tilesOrder[k];
    const auto h = static_cast<unsigned int>(_gridSize.height);
    const Vec2 destination(static_cast<float>(m / h), static_cast<float>(m % h));
    return Size(static_cast<float>(static_cast<int>(destination.x - pos.width)),
        static_cast<float>(static_cast<int>(destination.y - pos.height)));
}

// Reads t.position as an offset in cells from pos, which is what update() stores there, and not as
// a cell of the grid. The same shift goes to all four corners, so the tile keeps its shape.
void ShuffleTiles::placeTile(const Vec2& pos, const Tile& t)
{
    Quad3 coords = getOriginalTile(pos);
    GridBase* grid = currentGrid();
    const Vec2 step = grid != nullptr ? grid->getStep() : Vec2::ZERO;
    // The cast cuts the offset to a whole number towards zero: -0.5 cells with a step of 25 gives
    // -12.5, which becomes -12.
    const auto dx = static_cast<float>(static_cast<int>(t.position.x * step.x));
    const auto dy = static_cast<float>(static_cast<int>(t.position.y * step.y));
    for (Vec3* corner : { &coords.bl, &coords.br, &coords.tl, &coords.tr }) {
        corner->x += dx;
        corner->y += dy;
    }
    setTile(pos, coords);
}

void ShuffleTiles::startWithTarget(Node* target)
{
    TiledGrid3DAction::startWithTarget(target);
    // Seeding on each start, not once in init, makes a repeated run with a fixed seed shuffle the
    // same way.
    seedOrder(_random, _seed);
    _tilesCount = static_cast<unsigned int>(_gridSize.width * _gridSize.height);
    _tilesOrder.resize(_tilesCount);
    // The list is put back to 0, 1, 2... before the shuffle. Shuffling what the last run left
    // would give another order even with the same seed.
    for (unsigned int k = 0; k < _tilesCount; ++k)
        _tilesOrder[k] = k;
    // Has to come before the loop below, because getDelta() reads the shuffled order. The order is
    // a permutation, so no two tiles share a destination.
    shuffle(_tilesOrder.data(), _tilesCount);
    _tiles.assign(_tilesCount, Tile {});
    std::size_t k = 0;
    for (int i = 0; i < cellsX(_gridSize); ++i) {
        // k must advance in step with x * height + y, the numbering getDelta() uses, so the rows
        // have to be the inner loop here and in update().
        for (int j = 0; j < cellsY(_gridSize); ++j, ++k) {
            const Vec2 cell(static_cast<float>(i), static_cast<float>(j));
            _tiles[k].position = cell;
            _tiles[k].startPosition = cell;
            _tiles[k].delta = getDelta(Size(cell.x, cell.y));
        }
    }
}

// Slides the tiles in straight lines: at t = 0 they are at home, at t = 1 on their destination
// cells. A delta of (-1, 1) at t = 0.5 is an offset of (-0.5, 0.5) cells.
void ShuffleTiles::update(float t)
{
    std::size_t k = 0;
    for (int i = 0; i < cellsX(_gridSize); ++i) {
        // The size check also makes an update before startWithTarget() harmless to _tiles, which
        // is still empty then.
        for (int j = 0; j < cellsY(_gridSize) && k < _tiles.size(); ++j, ++k) {
            Tile& tile = _tiles[k];
            tile.position = Vec2(tile.delta.width * t, tile.delta.height * t);
            placeTile(Vec2(static_cast<float>(i), static_cast<float>(j)), tile);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Fade-out family

FadeOutTRTiles* FadeOutTRTiles::create(float duration, const Size& gridSize)
{
    return makeAction<FadeOutTRTiles>([&](FadeOutTRTiles* a) { return a->initWithDuration(duration, gridSize); });
}

FadeOutTRTiles* FadeOutTRTiles::clone() const
{
    return FadeOutTRTiles::create(_duration, _gridSize);
}

// Compares the cell's x + y with a front that moves from cell (0, 0) towards the opposite corner.
// Results below 1 mean the front has passed. In a 10 x 10 grid at time 0.5 the front is at 10:
// cell (2, 3) gives (5 / 10)^6, about 0.016, and is nearly gone, while cell (6, 6) gives more than
// 1 and stays whole.
float FadeOutTRTiles::testFunc(const Size& pos, float time)
{
    const Vec2 n(_gridSize.width * time, _gridSize.height * time);
    // At time 0 the front has not moved; 1 leaves the tiles whole and avoids dividing by zero.
    if (n.x + n.y == 0.0f)
        return 1.0f;
    // The sixth power keeps the shrinking close to the front: a ratio of 0.9 still gives about
    // 0.53, but 0.5 only about 0.016.
    return std::pow((pos.width + pos.height) / (n.x + n.y), 6.0f);
}

void FadeOutTRTiles::turnOnTile(const Vec2& pos)
{
    setTile(pos, getOriginalTile(pos));
}

// A default quad has its four corners on one point, so the tile covers no area.
void FadeOutTRTiles::turnOffTile(const Vec2& pos)
{
    setTile(pos, Quad3 {});
}

// Draws the corners in towards the tile's centre. Distance 1 leaves the tile as it is and 0 closes
// it to a point. With a step of 20 and distance 0.5, each side moves in by 5 and the tile is 10
// wide.
void FadeOutTRTiles::transformTile(const Vec2& pos, float distance)
{
    Quad3 coords = getOriginalTile(pos);
    GridBase* grid = currentGrid();
    const Vec2 step = grid != nullptr ? grid->getStep() : Vec2::ZERO;
    const float hx = (step.x / 2.0f) * (1.0f - distance);
    const float hy = (step.y / 2.0f) * (1.0f - distance);
    coords.bl.x += hx;
    coords.bl.y += hy;
    coords.br.x -= hx;
    coords.br.y += hy;
    coords.tl.x += hx;
    coords.tl.y -= hy;
    coords.tr.x -= hx;
    coords.tr.y -= hy;
    setTile(pos, coords);
}

// Rewrites all cells from their original tiles on each call, so the picture depends on t alone and
// also comes out right when time runs backwards.
void FadeOutTRTiles::update(float t)
{
    if (currentGrid() == nullptr)
        return;
    for (int i = 0; i < cellsX(_gridSize); ++i) {
        for (int j = 0; j < cellsY(_gridSize); ++j) {
            const Vec2 cell(static_cast<float>(i), static_cast<float>(j));
            const float distance = testFunc(Size(cell.x, cell.y), t);
            // Three cases: exactly 0 hides the tile, below 1 shrinks it, and 1 or more restores
            // it. Larger distances must not reach transformTile(), where they would blow the tile
            // up beyond its size.
            if (distance == 0.0f)
                turnOffTile(cell);
            else if (distance < 1.0f)
                transformTile(cell, distance);
            else
                turnOnTile(cell);
        }
    }
}

FadeOutBLTiles* FadeOutBLTiles::create(float duration, const Size& gridSize)
{
    return makeAction<FadeOutBLTiles>([&](FadeOutBLTiles* a) { return a->initWithDuration(duration, gridSize); });
}

FadeOutBLTiles* FadeOutBLTiles::clone() const
{
    return FadeOutBLTiles::create(_duration, _gridSize);
}

// The ratio of FadeOutTRTiles turned over, with a front that moves from the far corner back to
// cell (0, 0). In a 10 x 10 grid at time 0.5 the front is at 10: cell (9, 9) gives (10 / 18)^6,
// about 0.03, and cell (3, 3) more than 1.
float FadeOutBLTiles::testFunc(const Size& pos, float time)
{
    const Vec2 n((1.0f - time) * _gridSize.width, (1.0f - time) * _gridSize.height);
    // Cell (0, 0) has a sum of 0 and cannot be the divisor.
    if (pos.width + pos.height == 0.0f)
        return 1.0f;
    return std::pow((n.x + n.y) / (pos.width + pos.height), 6.0f);
}

FadeOutUpTiles* FadeOutUpTiles::create(float duration, const Size& gridSize)
{
    return makeAction<FadeOutUpTiles>([&](FadeOutUpTiles* a) { return a->initWithDuration(duration, gridSize); });
}

FadeOutUpTiles* FadeOutUpTiles::clone() const
{
    return FadeOutUpTiles::create(_duration, _gridSize);
}

// Only the row counts, so whole rows fade together, row 0 first. With height 10 at time 0.5, n is
// 5: row 2 gives 0.4^6, about 0.004, and rows from 5 up are still whole.
float FadeOutUpTiles::testFunc(const Size& pos, float time)
{
    const float n = _gridSize.height * time;
    if (n == 0.0f)
        return 1.0f;
    return std::pow(pos.height / n, 6.0f);
}

// Moves the corners in y only: a tile keeps its full width and closes onto its horizontal middle
// line, like the slat of a blind.
void FadeOutUpTiles::transformTile(const Vec2& pos, float distance)
{
    Quad3 coords = getOriginalTile(pos);
    GridBase* grid = currentGrid();
    const Vec2 step = grid != nullptr ? grid->getStep() : Vec2::ZERO;
    const float hy = (step.y / 2.0f) * (1.0f - distance);
    coords.bl.y += hy;
    coords.br.y += hy;
    coords.tl.y -= hy;
    coords.tr.y -= hy;
    setTile(pos, coords);
}

FadeOutDownTiles* FadeOutDownTiles::create(float duration, const Size& gridSize)
{
    return makeAction<FadeOutDownTiles>([&](FadeOutDownTiles* a) { return a->initWithDuration(duration, gridSize); });
}

FadeOutDownTiles* FadeOutDownTiles::clone() const
{
    return FadeOutDownTiles::create(_duration, _gridSize);
}

// The front falls from the top row to row 0. With height 10 at time 0.5, n is 5: row 8 gives
// 0.625^6, about 0.06, and row 4 is still whole. At time 1, n is 0 and the rows are hidden.
float FadeOutDownTiles::testFunc(const Size& pos, float time)
{
    const float n = (1.0f - time) * _gridSize.height;
    // Row 0 cannot be a divisor, so 0.1 stands in for it. That keeps row 0 whole until n drops
    // below 0.1, at the very end of the fade.
    return std::pow(n / (pos.height > 0.0f ? pos.height : 0.1f), 6.0f);
}

// ---------------------------------------------------------------------------------------------------
// TurnOffTiles

TurnOffTiles* TurnOffTiles::create(float duration, const Size& gridSize)
{
    return create(duration, gridSize, 0);
}

TurnOffTiles* TurnOffTiles::create(float duration, const Size& gridSize, unsigned int seed)
{
    return makeAction<TurnOffTiles>([&](TurnOffTiles* a) { return a->initWithDuration(duration, gridSize, seed); });
}

bool TurnOffTiles::initWithDuration(float duration, const Size& gridSize, unsigned int seed)
{
    if (!TiledGrid3DAction::initWithDuration(duration, gridSize))
        return false;
    _seed = seed;
    return true;
}

TurnOffTiles* TurnOffTiles::clone() const
{
    return TurnOffTiles::create(_duration, _gridSize, _seed);
}

// Draws from the action's own generator, so the order depends on its seed and not on other users
// of the shared engine.
void TurnOffTiles::shuffle(unsigned int* array, unsigned int len)
{
    shuffleOrder(_random, array, len);
}

void TurnOffTiles::turnOnTile(const Vec2& pos)
{
    setTile(pos, getOriginalTile(pos));
}

void TurnOffTiles::turnOffTile(const Vec2& pos)
{
    setTile(pos, Quad3 {});
}

// Refills the list in rising order, then shuffles it, so a fixed seed turns the tiles off in the
// same order on each run.
void TurnOffTiles::startWithTarget(Node* target)
{
    TiledGrid3DAction::startWithTarget(target);
    seedOrder(_random, _seed);
    _tilesCount = static_cast<unsigned int>(_gridSize.width * _gridSize.height);
    _tilesOrder.resize(_tilesCount);
    for (unsigned int i = 0; i < _tilesCount; ++i)
        _tilesOrder[i] = i;
    shuffle(_tilesOrder.data(), _tilesCount);
}

void TurnOffTiles::update(float t)
{
    // A count of 0 means an empty grid or an action that has not been started; there is no order
    // to follow yet.
    if (currentGrid() == nullptr || _tilesCount == 0)
        return;
    // How many tiles are off by now, rounded down: of 12 tiles, 3 at t = 0.3 and all 12 at t = 1.
    const auto l = static_cast<unsigned int>(t * static_cast<float>(_tilesCount));
    const auto h = static_cast<unsigned int>(_gridSize.height);
    for (unsigned int i = 0; i < _tilesCount; ++i) {
        const unsigned int m = _tilesOrder[i];
        // Turns the tile number back into column and row, again counted column by column: with
        // height 3, number 7 is column 2, row 1.
        const Vec2 cell(static_cast<float>(static_cast<unsigned int>(static_cast<float>(m) / _gridSize.height)),
            static_cast<float>(m % h));
        // Tiles past the limit are put back on each update and not just left alone, so they
        // reappear if t goes down.
        if (i < l)
            turnOffTile(cell);
        else
            turnOnTile(cell);
    }
}

// ---------------------------------------------------------------------------------------------------
// WavesTiles3D, JumpTiles3D

WavesTiles3D* WavesTiles3D::create(float duration, const Size& gridSize, unsigned int waves, float amplitude)
{
    return makeAction<WavesTiles3D>(
        [&](WavesTiles3D* a) { return a->initWithDuration(duration, gridSize, waves, amplitude); });
}

bool WavesTiles3D::initWithDuration(float duration, const Size& gridSize, unsigned int waves, float amplitude)
{
    if (!TiledGrid3DAction::initWithDuration(duration, gridSize))
        return false;
    _waves = waves;
    _amplitude = amplitude;
    // A factor on top of _amplitude, where 1 is the full height. clone() does not pass it on, so a
    // copy starts at 1.
    _amplitudeRate = 1.0f;
    return true;
}

WavesTiles3D* WavesTiles3D::clone() const
{
    return WavesTiles3D::create(_duration, _gridSize, _waves, _amplitude);
}

// Lifts each tile as a flat plate, since its four corners get the same z. The sine runs through
// _waves full cycles over the duration.
void WavesTiles3D::update(float t)
{
    if (currentGrid() == nullptr)
        return;
    for (int i = 0; i < cellsX(_gridSize); ++i) {
        for (int j = 0; j < cellsY(_gridSize); ++j) {
            const Vec2 cell(static_cast<float>(i), static_cast<float>(j));
            Quad3 coords = getOriginalTile(cell);
            // The tile's place shifts the phase, by 1 radian per 100 units of x + y, which makes
            // the wave travel across the grid. It also means that tiles away from the origin are
            // generally not at z = 0 at the start.
            const float z = std::sin(t * PI * static_cast<float>(_waves) * 2 + (coords.bl.y + coords.bl.x) * 0.01f)
                * _amplitude * _amplitudeRate;
            coords.bl.z = z;
            coords.br.z = z;
            coords.tl.z = z;
            coords.tr.z = z;
            setTile(cell, coords);
        }
    }
}

JumpTiles3D* JumpTiles3D::create(float duration, const Size& gridSize, unsigned int numberOfJumps, float amplitude)
{
    return makeAction<JumpTiles3D>(
        [&](JumpTiles3D* a) { return a->initWithDuration(duration, gridSize, numberOfJumps, amplitude); });
}

bool JumpTiles3D::initWithDuration(float duration, const Size& gridSize, unsigned int numberOfJumps, float amplitude)
{
    if (!TiledGrid3DAction::initWithDuration(duration, gridSize))
        return false;
    _jumps = numberOfJumps;
    _amplitude = amplitude;
    _amplitudeRate = 1.0f;
    return true;
}

JumpTiles3D* JumpTiles3D::clone() const
{
    return JumpTiles3D::create(_duration, _gridSize, _jumps, _amplitude);
}

void JumpTiles3D::update(float t)
{
    if (currentGrid() == nullptr)
        return;
    const float jumps = static_cast<float>(_jumps);
    const float sinz = std::sin(PI * t * jumps * 2) * _amplitude * _amplitudeRate;
    // Adding 1 inside the brackets shifts the sine by half a cycle, so sinz2 is the opposite of
    // sinz. With 3 jumps and amplitude 40, t = 1/12 gives 40 and -40.
    const float sinz2 = std::sin(PI * (t * jumps * 2 + 1)) * _amplitude * _amplitudeRate;
    for (int i = 0; i < cellsX(_gridSize); ++i) {
        for (int j = 0; j < cellsY(_gridSize); ++j) {
            const Vec2 cell(static_cast<float>(i), static_cast<float>(j));
            Quad3 coords = getOriginalTile(cell);
            // The parity of i + j forms a checkerboard: tiles that share an edge move in opposite
            // directions.
            const float dz = ((i + j) % 2 == 0) ? sinz : sinz2;
            // Added to the original z, where WavesTiles3D replaces it.
            coords.bl.z += dz;
            coords.br.z += dz;
            coords.tl.z += dz;
            coords.tr.z += dz;
            setTile(cell, coords);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// SplitRows, SplitCols

SplitRows* SplitRows::create(float duration, unsigned int rows)
{
    return makeAction<SplitRows>([&](SplitRows* a) { return a->initWithDuration(duration, rows); });
}

bool SplitRows::initWithDuration(float duration, unsigned int rows)
{
    if (rows == 0) {
        log("SplitRows::initWithDuration error: no rows");
        return false;
    }
    _rows = rows;
    // One column by rows cells, so each tile is a strip across the full width of the grid.
    return TiledGrid3DAction::initWithDuration(duration, Size(1, static_cast<float>(rows)));
}

SplitRows* SplitRows::clone() const
{
    return SplitRows::create(_duration, _rows);
}

void SplitRows::startWithTarget(Node* target)
{
    TiledGrid3DAction::startWithTarget(target);
    // Read once per start; a window resized during the run does not change how far the strips
    // travel.
    _winSize = Director::getInstance()->getWinSizeInPixels();
}

void SplitRows::update(float t)
{
    if (currentGrid() == nullptr)
        return;
    for (int j = 0; j < cellsY(_gridSize); ++j) {
        const Vec2 cell(0, static_cast<float>(j));
        Quad3 coords = getOriginalTile(cell);
        // Even rows go left and odd rows right. With a window width of 960, at t = 0.25 they are
        // 240 to either side, and at t = 1 a full window width away.
        const float direction = (j % 2 == 0) ? -1.0f : 1.0f;
        const float dx = direction * _winSize.width * t;
        coords.bl.x += dx;
        coords.br.x += dx;
        coords.tl.x += dx;
        coords.tr.x += dx;
        setTile(cell, coords);
    }
}

SplitCols* SplitCols::create(float duration, unsigned int cols)
{
    return makeAction<SplitCols>([&](SplitCols* a) { return a->initWithDuration(duration, cols); });
}

bool SplitCols::initWithDuration(float duration, unsigned int cols)
{
    if (cols == 0) {
        log("SplitCols::initWithDuration error: no columns");
        return false;
    }
    _cols = cols;
    // The counterpart of SplitRows: cols cells by one row, so each tile is a strip over the full
    // height.
    return TiledGrid3DAction::initWithDuration(duration, Size(static_cast<float>(cols), 1));
}

SplitCols* SplitCols::clone() const
{
    return SplitCols::create(_duration, _cols);
}

void SplitCols::startWithTarget(Node* target)
{
    TiledGrid3DAction::startWithTarget(target);
    _winSize = Director::getInstance()->getWinSizeInPixels();
}

void SplitCols::update(float t)
{
    if (currentGrid() == nullptr)
        return;
    for (int i = 0; i < cellsX(_gridSize); ++i) {
        const Vec2 cell(static_cast<float>(i), 0);
        Quad3 coords = getOriginalTile(cell);
        // Even columns go down and odd ones up, by a full window height at t = 1. With a height of
        // 640, t = 0.5 moves them 320.
        const float direction = (i % 2 == 0) ? -1.0f : 1.0f;
        const float dy = direction * _winSize.height * t;
        coords.bl.y += dy;
        coords.br.y += dy;
        coords.tl.y += dy;
        coords.tr.y += dy;
        setTile(cell, coords);
    }
}

} // namespace engine

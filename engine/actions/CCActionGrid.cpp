// Grid action bases, amplitude wrappers, StopGrid and ReuseGrid.
#include "engine/actions/CCActionGrid.h"

#include "engine/actions/CCActionFactory.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCGrid.h"
#include "engine/scene/CCNodeGrid.h"

#include <cmath>

namespace engine {

// ---------------------------------------------------------------------------------------------------
// GridAction

bool GridAction::initWithDuration(float duration, const Size& gridSize)
{
    // The size is stored after the base class has accepted the duration, so a failed
    // initialisation leaves it untouched.
    if (!ActionInterval::initWithDuration(duration))
        return false;
    // Used twice at the start: to decide whether the node's present grid fits, and to build a new
    // one.
    _gridSize = gridSize;
    return true;
}

ActionInterval* GridAction::reverse() const
{
    // Reversal plays a clone backwards in time, so a concrete effect needs no reverse of its own,
    // just a working clone. A null clone gives null.
    GridAction* copy = clone();
    return copy != nullptr ? ReverseTime::create(copy) : nullptr;
}

void GridAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Grids live on NodeGrid, so another kind of target leaves this null. The action then counts
    // as started, but the vertex and tile accessors below fall back to zeros and ignore writes.
    _gridNodeTarget = dynamic_cast<NodeGrid*>(target);
    if (_gridNodeTarget == nullptr) {
        log("GridAction::startWithTarget error: the target is not a NodeGrid");
        return;
    }
    GridBase* targetGrid = _gridNodeTarget->getGrid();
    // A positive reuse count, which ReuseGrid raises, means the present grid should serve this
    // action too, so its distorted state carries on into the next effect.
    if (targetGrid != nullptr && targetGrid->getReuseGrid() > 0) {
        const Size& size = targetGrid->getGridSize();
        // Reuse needs an active grid with exactly the same number of cells: a 15 by 10 action does
        // not reuse a 10 by 10 grid. Either way the method returns below without installing a new
        // grid.
        if (targetGrid->isActive() && size.width == _gridSize.width && size.height == _gridSize.height)
            targetGrid->reuse();
        return;
    }
    // getGrid is virtual and picks the grid type. It reads the node's grid rectangle, so
    // _gridNodeTarget must be set before this call.
    GridBase* newGrid = getGrid();
    // Leaving here keeps the node's present grid in place and active.
    if (newGrid == nullptr)
        return;
    // The old grid is switched off while the node still holds it, before setGrid puts the new one
    // in its place.
    if (targetGrid != nullptr && targetGrid->isActive())
        targetGrid->setActive(false);
    _gridNodeTarget->setGrid(newGrid);
    _gridNodeTarget->getGrid()->setActive(true);
}

GridBase* GridAction::currentGrid() const
{
    // Looked up on each call rather than stored, because another action may replace the node's
    // grid while this one is running.
    return _gridNodeTarget != nullptr ? _gridNodeTarget->getGrid() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Grid3DAction

GridBase* Grid3DAction::getGrid()
{
    // Creates a new grid on each call, so this is a factory and not an accessor; currentGrid gives
    // the one in use. Without a node the rectangle is Rect::ZERO.
    return Grid3D::create(_gridSize, _gridNodeTarget != nullptr ? _gridNodeTarget->getGridRect() : Rect::ZERO);
}

Vec3 Grid3DAction::getVertex(const Vec2& position) const
{
    // The cast matters because the node may hold a grid of another type, for instance a tiled one
    // set by a different action. The caller then gets Vec3::ZERO, which looks the same as a real
    // vertex at the origin.
    auto* g = dynamic_cast<Grid3D*>(currentGrid());
    return g != nullptr ? g->getVertex(position) : Vec3::ZERO;
}

Vec3 Grid3DAction::getOriginalVertex(const Vec2& position) const
{
    // Effects that compute each frame from the original vertex avoid adding their distortion on
    // top of the previous frame's.
    auto* g = dynamic_cast<Grid3D*>(currentGrid());
    return g != nullptr ? g->getOriginalVertex(position) : Vec3::ZERO;
}

void Grid3DAction::setVertex(const Vec2& position, const Vec3& vertex)
{
    // With no grid, or one that is not a Grid3D, the write is dropped without a message.
    if (auto* g = dynamic_cast<Grid3D*>(currentGrid()))
        g->setVertex(position, vertex);
}

Rect Grid3DAction::getGridRect() const
{
    // Needs no cast, since the rectangle belongs to GridBase and any grid type can answer.
    GridBase* g = currentGrid();
    return g != nullptr ? g->getGridRect() : Rect::ZERO;
}

// ---------------------------------------------------------------------------------------------------
// TiledGrid3DAction

GridBase* TiledGrid3DAction::getGrid()
{
    // Same as the Grid3DAction version except for the type; the tile accessors below depend on it
    // being a TiledGrid3D.
    return TiledGrid3D::create(_gridSize, _gridNodeTarget != nullptr ? _gridNodeTarget->getGridRect() : Rect::ZERO);
}

Quad3 TiledGrid3DAction::getTile(const Vec2& position) const
{
    // A missing or differently typed grid gives a quad with all its corners at zero.
    auto* g = dynamic_cast<TiledGrid3D*>(currentGrid());
    return g != nullptr ? g->getTile(position) : Quad3 {};
}

Quad3 TiledGrid3DAction::getOriginalTile(const Vec2& position) const
{
    auto* g = dynamic_cast<TiledGrid3D*>(currentGrid());
    return g != nullptr ? g->getOriginalTile(position) : Quad3 {};
}

void TiledGrid3DAction::setTile(const Vec2& position, const Quad3& coords)
{
    // Like setVertex, this silently does nothing when the node's grid is not of the tiled type.
    if (auto* g = dynamic_cast<TiledGrid3D*>(currentGrid()))
        g->setTile(position, coords);
}

// ---------------------------------------------------------------------------------------------------
// Amplitude wrappers

#define ENGINE_AMPLITUDE_COMMON(CLASS)                                                                                 \
    CLASS* CLASS::create(ActionInterval* action, float duration)                                                       \
    {                                                                                                                  \
        return makeAction<CLASS>([&](CLASS* a) { return a->initWithAction(action, duration); });                       \
    }                                                                                                                  \
    CLASS::~CLASS()                                                                                                    \
    {                                                                                                                  \
        if (_other != nullptr)                                                                                         \
            _other->release();                                                                                         \
    }                                                                                                                  \
    bool CLASS::initWithAction(ActionInterval* action, float duration)                                                 \
    {                                                                                                                  \
        if (action == nullptr) {                                                                                       \
            log(#CLASS "::initWithAction error: action is nullptr");                                                   \
            return false;                                                                                              \
        }                                                                                                              \
        if (!ActionInterval::initWithDuration(duration))                                                               \
            return false;                                                                                              \
        _rate = 1.0f;                                                                                                  \
        action->retain();                                                                                              \
        _other = action;                                                                                               \
        return true;                                                                                                   \
    }                                                                                                                  \
    CLASS* CLASS::clone() const                                                                                        \
    {                                                                                                                  \
        return CLASS::create(_other->clone(), _duration);                                                              \
    }                                                                                                                  \
    CLASS* CLASS::reverse() const                                                                                      \
    {                                                                                                                  \
        return CLASS::create(_other->reverse(), _duration);                                                            \
    }                                                                                                                  \
    void CLASS::startWithTarget(Node* target)                                                                          \
    {                                                                                                                  \
        ActionInterval::startWithTarget(target);                                                                       \
        _other->startWithTarget(target);                                                                               \
    }

// The three wrappers share everything but update. Initialisation rejects a null action with a log
// message, so the other methods use _other unchecked; the destructor does check, as it also runs
// after a failed initialisation. The rate starts at 1, and clone and reverse go through create, so
// their results start at 1 again whatever this one's rate is. Starting the wrapper also starts the
// wrapped action on the same target.
ENGINE_AMPLITUDE_COMMON(AccelDeccelAmplitude)
ENGINE_AMPLITUDE_COMMON(AccelAmplitude)
ENGINE_AMPLITUDE_COMMON(DeccelAmplitude)
#undef ENGINE_AMPLITUDE_COMMON

void AccelDeccelAmplitude::update(float t)
{
    // The amplitude rises in the first half and falls in the second: t = 0.25 gives 0.5, t = 0.5
    // gives 1, and t = 0.75 gives 1.5, which folds back to 0.5.
    float f = t * 2;
    if (f > 1)
        f = 1 - (f - 1);
    // The amplitude rate is set before the update so that the wrapped action computes this step
    // with it. A _rate of 1 keeps the slopes straight; with 2, a fold value of 0.5 becomes 0.25.
    _other->setAmplitudeRate(std::pow(f, _rate));
    _other->update(t);
}

void AccelAmplitude::update(float t)
{
    // Grows from 0 at the start to 1 at the end; with _rate 2 the amplitude rate is 0.25 halfway
    // through.
    _other->setAmplitudeRate(std::pow(t, _rate));
    _other->update(t);
}

void DeccelAmplitude::update(float t)
{
    // Falls from 1 to 0, so the effect fades out by the end: t = 0.25 with _rate 1 gives 0.75. It
    // relies on t staying within 0 to 1, since pow of a negative base with a fractional exponent
    // is not a number.
    _other->setAmplitudeRate(std::pow(1 - t, _rate));
    _other->update(t);
}

// ---------------------------------------------------------------------------------------------------
// StopGrid, ReuseGrid

StopGrid* StopGrid::create()
{
    // There is nothing to initialise, so the result is null just when allocation fails.
    return makeAction<StopGrid>([](StopGrid*) { return true; });
}

StopGrid* StopGrid::clone() const
{
    return StopGrid::create();
}

StopGrid* StopGrid::reverse() const
{
    // Switching a grid off has no opposite here, so the reverse does the same thing.
    return clone();
}

void StopGrid::startWithTarget(Node* target)
{
    ActionInstant::startWithTarget(target);
    _gridNodeTarget = dynamic_cast<NodeGrid*>(target);
    // Unlike GridAction, a target that is not a NodeGrid is passed over without a log message.
    if (_gridNodeTarget == nullptr)
        return;
    // The grid stays attached to the node and is merely made inactive, so a later GridAction can
    // still find it there.
    GridBase* grid = _gridNodeTarget->getGrid();
    if (grid != nullptr && grid->isActive())
        grid->setActive(false);
}

ReuseGrid* ReuseGrid::create(int times)
{
    return makeAction<ReuseGrid>([&](ReuseGrid* a) { return a->initWithTimes(times); });
}

bool ReuseGrid::initWithTimes(int times)
{
    // Stored without a range check; the value is added to the grid's count as it is.
    _times = times;
    return true;
}

ReuseGrid* ReuseGrid::clone() const
{
    // Copies the requested number, not whatever count the grid has reached.
    return ReuseGrid::create(_times);
}

ReuseGrid* ReuseGrid::reverse() const
{
    // A reversed sequence still needs its grid kept, so the reverse asks for the same number of
    // reuses.
    return clone();
}

void ReuseGrid::startWithTarget(Node* target)
{
    ActionInstant::startWithTarget(target);
    _gridNodeTarget = dynamic_cast<NodeGrid*>(target);
    if (_gridNodeTarget == nullptr)
        return;
    // Has to run after the action whose grid is to be kept and before the one that takes it over,
    // because the latter checks the count when it starts.
    GridBase* grid = _gridNodeTarget->getGrid();
    // Adds to the count instead of replacing it: 1 reuse left and _times of 2 make 3. An inactive
    // grid is skipped, as GridAction would not reuse it.
    if (grid != nullptr && grid->isActive())
        grid->setReuseGrid(grid->getReuseGrid() + _times);
}

} // namespace engine

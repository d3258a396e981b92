// Grid actions: interval actions whose target is a NodeGrid. At start a grid action installs a grid
// of its size on the node (or continues on the node's grid when a reuse was requested), and every
// update moves that grid's points or tiles. Also the amplitude wrappers, and StopGrid and ReuseGrid.
//
// Started on a node that is not a NodeGrid, a grid action makes no grid and changes nothing. When
// a reuse is not honoured (another size, or an inactive grid) the action works on the node's grid
// as it is, touching only cells inside it, and only when the grid is of its own kind.
#pragma once

#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/math/CCGeometry.h"
#include "engine/math/CCVec3.h"

namespace engine {

class GridBase;
class NodeGrid;
struct Quad3;

class GridAction : public ActionInterval {
public:
    [[nodiscard]] bool initWithDuration(float duration, const Size& gridSize);

    // A new grid of this action's size over the node's grid rect; none in the base.
    virtual GridBase* getGrid() { return nullptr; }
    const Size& getGridSize() const { return _gridSize; }

    GridAction* clone() const override { return nullptr; }
    // A ReverseTime of a copy: it starts its own grid like any grid action.
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    // The grid this action works on: the node's grid once started, null without one.
    GridBase* currentGrid() const;

    Size _gridSize;
    NodeGrid* _gridNodeTarget = nullptr;
};

class Grid3DAction : public GridAction {
public:
    GridBase* getGrid() override;
    Grid3DAction* clone() const override { return nullptr; }

    Vec3 getVertex(const Vec2& position) const;
    Vec3 getOriginalVertex(const Vec2& position) const;
    void setVertex(const Vec2& position, const Vec3& vertex);
    Rect getGridRect() const;
};

class TiledGrid3DAction : public GridAction {
public:
    GridBase* getGrid() override;
    TiledGrid3DAction* clone() const override { return nullptr; }

    Quad3 getTile(const Vec2& position) const;
    Quad3 getOriginalTile(const Vec2& position) const;
    void setTile(const Vec2& position, const Quad3& coords);
};

// Runs another action with an amplitude rate rising to 1 at half time and falling back to 0.
class AccelDeccelAmplitude : public ActionInterval {
public:
    static AccelDeccelAmplitude* create(ActionInterval* action, float duration);
    AccelDeccelAmplitude() = default;
    ~AccelDeccelAmplitude() override;
    [[nodiscard]] bool initWithAction(ActionInterval* action, float duration);

    float getRate() const { return _rate; }
    void setRate(float rate) { _rate = rate; }

    AccelDeccelAmplitude* clone() const override;
    AccelDeccelAmplitude* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _rate = 1.0f;
    ActionInterval* _other = nullptr;
};

// Runs another action with an amplitude rate rising from 0 to 1.
class AccelAmplitude : public ActionInterval {
public:
    static AccelAmplitude* create(ActionInterval* action, float duration);
    AccelAmplitude() = default;
    ~AccelAmplitude() override;
    [[nodiscard]] bool initWithAction(ActionInterval* action, float duration);

    float getRate() const { return _rate; }
    void setRate(float rate) { _rate = rate; }

    AccelAmplitude* clone() const override;
    AccelAmplitude* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _rate = 1.0f;
    ActionInterval* _other = nullptr;
};

// Runs another action with an amplitude rate falling from 1 to 0.
class DeccelAmplitude : public ActionInterval {
public:
    static DeccelAmplitude* create(ActionInterval* action, float duration);
    DeccelAmplitude() = default;
    ~DeccelAmplitude() override;
    [[nodiscard]] bool initWithAction(ActionInterval* action, float duration);

    float getRate() const { return _rate; }
    void setRate(float rate) { _rate = rate; }

    DeccelAmplitude* clone() const override;
    DeccelAmplitude* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _rate = 1.0f;
    ActionInterval* _other = nullptr;
};

// Deactivates the grid node's grid; the grid stays attached.
class StopGrid : public ActionInstant {
public:
    static StopGrid* create();
    StopGrid* clone() const override;
    StopGrid* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    NodeGrid* _gridNodeTarget = nullptr;
};

// Asks the next grid actions of the same size to continue from the grid's current shape.
class ReuseGrid : public ActionInstant {
public:
    static ReuseGrid* create(int times);
    [[nodiscard]] bool initWithTimes(int times);
    ReuseGrid* clone() const override;
    ReuseGrid* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    NodeGrid* _gridNodeTarget = nullptr;
    int _times = 0;
};

} // namespace engine

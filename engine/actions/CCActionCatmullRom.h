#pragma once
// Spline actions: move a node along a cardinal spline through control points, absolutely
// (CardinalSplineTo, CatmullRomTo) or relative to where it starts (CardinalSplineBy, CatmullRomBy).
// Movement other actions apply to the target meanwhile is added on top.
#include "engine/actions/CCActionInterval.h"
#include "engine/scene/CCPointArray.h"

namespace engine {

class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    ~CardinalSplineTo() override;

    [[nodiscard]] bool initWithDuration(float duration, PointArray* points, float tension);

    virtual void updatePosition(const Vec2& newPos);

    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;
    void startWithTarget(Node* target) override;
    // With fewer than two control points the target stays where it is.
    void update(float time) override;

    PointArray* getPoints() const { return _points; }
    void setPoints(PointArray* points);

public:
    CardinalSplineTo() = default;

protected:

    PointArray* _points = nullptr;
    float _deltaT = 0.0f;
    float _tension = 0.0f;
    Vec2 _previousPosition;
    Vec2 _accumulatedDiff;
};

class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);

    CardinalSplineBy* clone() const override;
    CardinalSplineBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void updatePosition(const Vec2& newPos) override;

public:
    CardinalSplineBy() = default;

protected:
    Vec2 _startPosition;
};

class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float duration, PointArray* points);
    CatmullRomTo* clone() const override;
    CatmullRomTo* reverse() const override;

public:
    CatmullRomTo() = default;

protected:
};

class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float duration, PointArray* points);
    CatmullRomBy* clone() const override;
    CatmullRomBy* reverse() const override;

public:
    CatmullRomBy() = default;

protected:
};

}  // namespace engine

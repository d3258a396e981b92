// GaugeSprite: a horizontal gauge image revealed through a mask whose width follows a rate from 0
// to 1; the rate can move to a target at a fixed speed with step and end callbacks.
// Main thread only.
#pragma once

#include "engine/scene/CCNode.h"

#include <functional>
#include <string>

namespace engine {
class ClippingNode;
class Sprite;
} // namespace engine

class GaugeSprite : public engine::Node {
public:
    using RateCallback = std::function<void(float)>;

    // The gauge and mask images are cells of a registered animation data set.
    static GaugeSprite* create(const std::string& dataKey, const std::string& cellMap, const std::string& gaugeCell,
        const std::string& maskCell);
    [[nodiscard]] bool initWithCells(const std::string& dataKey, const std::string& cellMap,
        const std::string& gaugeCell, const std::string& maskCell);

    // Clamped to 0..1; target and shown rate both.
    void setRate(float rate);
    void setRatePercent(int percent);
    // The shown rate only, unclamped; the target stays.
    void setDisplayRate(float rate);
    // Moves the shown rate to the target (clamped) by `speed` (its magnitude) per nominal frame;
    // a speed of 0 arrives on the next update.
    void moveRate(const RateCallback& onEnd, const RateCallback& onStep, float target, float speed);
    // Fills from the right end: the visible part is what the mask leaves uncovered.
    void setReverse(bool reverse);
    void update(float dt) override;

    float getRate() const { return _shownRate; }
    float getTargetRate() const { return _targetRate; }
    bool isMoving() const { return _moving; }

    GaugeSprite(const GaugeSprite&) = delete;
    GaugeSprite& operator=(const GaugeSprite&) = delete;

protected:
    GaugeSprite() = default;
    ~GaugeSprite() override;

private:
    void showRate(float rate);

    engine::ClippingNode* _clip = nullptr;
    engine::Sprite* _mask = nullptr;
    engine::Sprite* _gauge = nullptr;
    float _targetRate = 0.0f;
    float _shownRate = 0.0f;
    float _speed = 0.0f;
    bool _moving = false;
    RateCallback _onEnd;
    RateCallback _onStep;
};

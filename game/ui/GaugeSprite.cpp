/*
 * Builds a clipping node whose stencil is the mask sprite, so scaling the mask horizontally
 * decides how much of the gauge image shows. The shown rate changes only through showRate, which
 * stores it and rescales the mask, while the target rate is kept apart. moveRate starts an
 * animated move and update advances it, unscheduling itself on arrival before the end callback
 * runs.
 */
#include "game/ui/GaugeSprite.h"

#include "anim/Player.h"
#include "engine/scene/CCClippingNode.h"
#include "engine/scene/CCSprite.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>
#include <cmath>

GaugeSprite* GaugeSprite::create(
    const std::string& dataKey, const std::string& cellMap, const std::string& gaugeCell, const std::string& maskCell)
{
    auto* gauge = new GaugeSprite();
    if (gauge->initWithCells(dataKey, cellMap, gaugeCell, maskCell)) {
        gauge->autorelease();
        return gauge;
    }
    delete gauge;
    return nullptr;
}

bool GaugeSprite::initWithCells(
    const std::string& dataKey, const std::string& cellMap, const std::string& gaugeCell, const std::string& maskCell)
{
    if (!Node::init())
        return false;
    _clip = engine::ClippingNode::create();
    _gauge = anim::createSpriteFromCell(dataKey, cellMap, gaugeCell, true);
    _mask = anim::createSpriteFromCell(dataKey, cellMap, maskCell, true);
    if (!_clip || !_gauge || !_mask)
        return false;
    setReverse(false);
    _clip->setStencil(_mask);
    _clip->addChild(_gauge);
    _clip->setCascadeOpacityEnabled(true);
    setCascadeOpacityEnabled(true);
    addChild(_clip);
    _targetRate = 0.0f;
    showRate(0.0f);
    return true;
}

GaugeSprite::~GaugeSprite()
{
    unscheduleUpdate();
    _onEnd = nullptr;
    _onStep = nullptr;
}

void GaugeSprite::showRate(float rate)
{
    _shownRate = rate;
    if (_mask)
        _mask->setScaleX(rate);
}

void GaugeSprite::setRate(float rate)
{
    rate = std::clamp(rate, 0.0f, 1.0f);
    // If a move is running, the next update finds no distance left, so it ends there and calls its
    // end callback.
    _targetRate = rate;
    showRate(rate);
}

void GaugeSprite::setRatePercent(int percent)
{
    setRate(static_cast<float>(percent) / 100.0f);
}

void GaugeSprite::setDisplayRate(float rate)
{
    showRate(rate);
}

void GaugeSprite::moveRate(const RateCallback& onEnd, const RateCallback& onStep, float target, float speed)
{
    _targetRate = std::clamp(target, 0.0f, 1.0f);
    const float magnitude = std::fabs(speed);
    // The target gives the direction: from 0.8 to 0.3, a speed of 0.02 becomes -0.02.
    _speed = _targetRate > _shownRate ? magnitude : -magnitude;
    _onEnd = onEnd;
    _onStep = onStep;
    _moving = true;
    scheduleUpdate();
}

void GaugeSprite::update(float dt)
{
    if (!_moving)
        return;
    const float step = _speed * CommonUtil::secondsToFrames(dt);
    // Arrives once the distance left is no more than one step, so the rate cannot overshoot: at
    // 0.95 with target 1.0 and step 0.1 it lands on 1.0.
    if (_speed == 0.0f || std::fabs(_targetRate - _shownRate) <= std::fabs(step)) {
        _targetRate = std::clamp(_targetRate, 0.0f, 1.0f);
        showRate(_targetRate);
        _moving = false;
        unscheduleUpdate();
        // Taken out first: the callback may start the next move.
        RateCallback onEnd = std::move(_onEnd);
        _onEnd = nullptr;
        _onStep = nullptr;
        if (onEnd)
            onEnd(_shownRate);
        return;
    }
    showRate(_shownRate + step);
    if (_onStep) {
        // Runs a copy, because the callback may call moveRate and replace _onStep during the call.
        RateCallback onStep = _onStep;
        onStep(_shownRate);
    }
}

void GaugeSprite::setReverse(bool reverse)
{
    if (!_clip || !_mask)
        return;
    // The anchor is the mask edge that stays still while the x scale changes. With width 200 and
    // rate 0.25 the mask covers -100 to -50 normally and 50 to 100 in reverse.
    const float width = _mask->getContentSize().width;
    _clip->setInverted(reverse);
    if (reverse) {
        _mask->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        _mask->setPositionX(width / 2);
    } else {
        _mask->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        _mask->setPositionX(-width / 2);
    }
}

// A finger on a part: where it lands (the middle of a button's hit area) and one touch there,
// dispatched to the director's event dispatcher as the platform layer hands touches over.
#pragma once

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCEvent.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"

#include <vector>

namespace parttouch {

// World point (lower-left origin, design units): the middle of a button's hit area, else the
// part's origin.
inline engine::Vec2 pointOf(anim::CustomSprite* part)
{
    anim::Player* look = part != nullptr ? part->getChildPlayer() : nullptr;
    anim::CustomSprite* area = look != nullptr ? look->getPart("_hit_area") : nullptr;
    if (area == nullptr)
        return part != nullptr ? part->convertToWorldSpace(engine::Vec2::ZERO) : engine::Vec2::ZERO;
    const anim::PartState& st = area->getState();
    return st.boundingRadius > 0 ? area->convertToWorldSpace(engine::Vec2::ZERO)
                                 : area->convertToWorldSpace(engine::Vec2(st.sizeX / 2, st.sizeY / 2));
}

// One finger down and up at a world point.
inline void tapAt(const engine::Vec2& world)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 view = world;
    engine::Touch probe;
    probe.setTouchInfo(0, world.x, world.y);
    if (!(probe.getLocation() == world))
        view = director->convertToUI(world);
    auto* touch = new engine::Touch();
    touch->setTouchInfo(0, view.x, view.y);
    std::vector<engine::Touch*> touches { touch };
    for (auto code : { engine::EventTouch::EventCode::BEGAN, engine::EventTouch::EventCode::ENDED }) {
        engine::EventTouch e;
        e.setEventCode(code);
        e.setTouches(touches);
        director->getEventDispatcher()->dispatchEvent(&e);
    }
    touch->release();
}

inline void tapPart(anim::CustomSprite* part)
{
    tapAt(pointOf(part));
}

} // namespace parttouch

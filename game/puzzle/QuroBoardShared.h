// What the board's code, spread over several files, shares.
#pragma once

#include "engine/core/CCClock.h"
#include "engine/core/CCRandom.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/puzzle/QuroBase.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace quroboard {

inline void postEvent(const char* name)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

inline bool isSuperKind(int id)
{
    return (id >= 10001 && id <= 10003) || id == 20000 || (id >= 30001 && id <= 30008 && id != 30004);
}

inline bool isSuperPiece(const QuroBase* p)
{
    return isSuperKind(p->getGimmickId());
}

inline bool isFree(const QuroBase* p)
{
    return p && p->isSelectable(nullptr);
}

// A selectable plain piece (kind 1).
inline bool isFreeOrdinary(const QuroBase* p)
{
    return p && p->getGimmickId() == 1 && p->isSelectable(nullptr);
}

// The kind of an object; -1 for none.
inline GimmickId idOf(const QuroBase* o)
{
    return o ? o->getGimmickId() : -1;
}

inline bool inRange(int id, int first, int last)
{
    return id >= first && id <= last;
}

// An object whose kind is in [first, last]; false for none.
inline bool kindInRange(const QuroBase* o, int first, int last)
{
    return o && o->getGimmickId() >= first && o->getGimmickId() <= last;
}

// A draw from the one seed source, in [0, INT_MAX].
inline int drawInt()
{
    return std::uniform_int_distribution<int>(0, 2147483647)(engine::getPlayRandomEngine());
}

// Scores are products of counts and values read from outside data: computed wide and kept in
// the int range.
inline int saturate(double value)
{
    if (!(value == value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

inline int saturate(long long value)
{
    return saturate(static_cast<double>(value));
}

// Keeps count of the pieces, picked by a shuffle seeded with the wall-clock second.
inline void keepRandom(std::vector<QuroBase*>& pieces, int count)
{
    count = std::max(count, 0);
    if (static_cast<std::size_t>(count) >= pieces.size())
        return;
    std::mt19937 generator(static_cast<std::uint32_t>(engine::Clock::getInstance()->systemMilliseconds() / 1000));
    std::shuffle(pieces.begin(), pieces.end(), generator);
    pieces.resize(static_cast<std::size_t>(count));
}

} // namespace quroboard

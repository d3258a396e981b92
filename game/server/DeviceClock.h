// The device's own clock, apart from the request time the server answers with: for the saves
// and debug changes that are not part of a request.
#pragma once

#include "engine/core/CCClock.h"

#include <cstdint>

namespace insideserver {

inline std::int64_t deviceSeconds()
{
    return engine::Clock::getInstance()->systemMicroseconds() / 1'000'000;
}

} // namespace insideserver

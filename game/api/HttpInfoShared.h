// What the answer handlers of HttpInfo, spread over several files, share.
#pragma once

#include "game/api/ClientState.h"

#include <cstdint>

namespace httpinfo {

// The client state the answers are read into.
inline ClientState* state()
{
    return ClientState::getInstance();
}

// A commodity and how many of it, as an answer's "itemData" lists them.
struct ItemCount {
    int32_t commodityId = 0;
    int32_t number = 0;
};

} // namespace httpinfo

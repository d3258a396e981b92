// Small part helpers the board's window and dialogs share. Main thread only.
#pragma once

#include "game/api/SimplePlayerData.h"
#include "game/ui/CommonUtil.h"

namespace anim {
class Player;
}

namespace sugorokuparts {

// The event's kinds: the board game and its lap rewards.
inline constexpr int kBoardEventType = 25;
inline constexpr int kLapRewardType = 27;

// The board game's skip, as a commodity.
inline constexpr int kSkipCommodity = 7101;
// The answer's code when the event has ended meanwhile.
inline constexpr int kEventEnded = 17001;

// Posts the custom event, without user data.
void post(const char* name);

// The number (style 4) on the owner's number part; nothing when the part is missing.
void showNumber(anim::Player* owner, const char* part, int value);

} // namespace sugorokuparts

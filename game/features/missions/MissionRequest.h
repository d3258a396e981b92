// A mission list's reward request: the list goes inactive while the request is out; its answer
// reaches the list only while the list is alive; and when the API client lets the request go
// without an answer (an error it shows itself), the list takes touches again with nothing changed.
// Main thread only.
#pragma once

#include "game/api/HttpInfo.h"

#include <functional>
#include <memory>

class BaseWnd;

namespace missionrequest {

// Makes `list` inactive and returns the callback to send: `answered` runs with the answer while
// the list lives (`alive` is the list's own liveness token); a callback let go unanswered makes
// the living list active again.
HttpInfo::Callback guarded(
    BaseWnd* list, std::weak_ptr<BaseWnd*> alive, const char* who, std::function<void(HttpData*)> answered);

} // namespace missionrequest

/*
 * Keeps each role and call pair in a process-long set; emplace reports whether the pair is new.
 */
#include "game/ui/StandInLog.h"

#include "engine/core/CCLog.h"

#include <set>
#include <string>
#include <utility>

namespace uirole {

void logStandIn(const char* role, const char* call)
{
    static std::set<std::pair<std::string, std::string>> logged;
    if (logged.emplace(role, call).second)
        engine::log("%s stand-in: %s", role, call);
}

} // namespace uirole

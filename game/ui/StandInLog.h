// The one log line of a stand-in role answer: "<Role> stand-in: <call>", written the first time
// a call of a role is answered by its stand-in and not again, so calls made every frame do not
// flood the log. Main thread only.
#pragma once

namespace uirole {

void logStandIn(const char* role, const char* call);

} // namespace uirole

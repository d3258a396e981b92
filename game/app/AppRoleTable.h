// Which object answers every role the layers below the app declare, and which calls of those
// roles belong to a feature. The app's routers ask the feature host for those calls; while no
// feature answers one, the router gives the neutral answer and logs that once.
// Main thread only.
#pragma once

#include "game/ui/FeatureDirectory.h"

#include <string>
#include <vector>

namespace approle {

struct RoleEntry {
    // The role as the code names it ("uirole::SoundSettings").
    const char* role;
    // The app's class that answers it.
    const char* answeredBy;
    // Asked on the road from the boot through the map, a stage and its result.
    bool mainRoad;
    // The object the role's accessor returns now.
    const void* (*current)();
};

// One call of a role that a feature answers.
struct FeatureCall {
    const char* role;
    const char* call;
    const char* feature;
};

const std::vector<RoleEntry>& roleTable();
const std::vector<FeatureCall>& featureCalls();

// The feature named for a call of a role; null when the app answers it itself.
const char* featureOf(const std::string& role, const std::string& call);

// Whether the object answering a role now is one the app registered.
bool isAnsweredByApp(const RoleEntry& entry);
// The app registers and forgets its implementations here (by the role's accessor address).
void noteRegistered(const void* implementation);
void noteUnregistered(const void* implementation);

// Logs once per call that it has no feature answering it yet.
void noteNeutralAnswer(const char* role, const char* call);
// Logs once per call that the client state does not hold what the call asks.
void noteUnheld(const char* role, const char* call);

// The feature's implementation of a call of the role; null (logged once) when no feature answers.
template <class Role> Role* featureAnswerer(const char* role, const char* call)
{
    if (Role* answer = feature::featureHost().answerer<Role>(call))
        return answer;
    noteNeutralAnswer(role, call);
    return nullptr;
}

} // namespace approle

namespace approle {

// Registers an implementation of a role and notes it as the app's.
template <class Role> void install(Role* implementation, void (*set)(Role*))
{
    set(implementation);
    noteRegistered(implementation);
}

// Puts the stand-in back when the role still answers with this implementation.
template <class Role> void uninstall(Role* implementation, void (*set)(Role*), Role& (*get)())
{
    if (&get() == implementation)
        set(nullptr);
    noteUnregistered(implementation);
}
template <class Role> void uninstall(Role* implementation, void (*set)(Role*), Role* (*get)())
{
    if (get() == implementation)
        set(nullptr);
    noteUnregistered(implementation);
}

} // namespace approle

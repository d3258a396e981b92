// Internal: the shared shape of every action factory (nothrow allocation, initialise, autorelease;
// a failed initialisation deletes the object and yields null).
#pragma once

#include <new>

namespace engine {

template <class T, class Init>
T* makeAction(Init&& init) {
    T* action = new (std::nothrow) T();
    if (action && init(action)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

} // namespace engine

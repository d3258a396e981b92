#pragma once
// engine::Clonable: the second base of copyable data objects and actions.
#include "engine/core/CCRef.h"

namespace engine {

class Clonable {
public:
    virtual ~Clonable() = default;
    // An autoreleased copy.
    virtual Clonable* clone() const = 0;
};

}  // namespace engine

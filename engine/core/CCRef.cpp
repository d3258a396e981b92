// Reference counting.
#include "engine/core/CCRef.h"

#include "engine/core/CCAutoreleasePool.h"

#include <cassert>

namespace engine {

Ref::Ref() = default;

Ref::~Ref() = default;

void Ref::retain()
{
    assert(_referenceCount > 0 && "retain on an object that is already destroyed");
    ++_referenceCount;
}

void Ref::release()
{
    assert(_referenceCount > 0 && "release on an object that is already destroyed");
    --_referenceCount;
    if (_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    // The stack is only empty while the manager itself is being torn down.
    if (AutoreleasePool* pool = PoolManager::getInstance()->getCurrentPool())
        pool->addObject(this);
    return this;
}

} // namespace engine

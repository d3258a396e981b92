// Autorelease pools and the process-wide stack of them.
#include "engine/core/CCAutoreleasePool.h"

#include "engine/core/CCRef.h"

#include <algorithm>

namespace engine {

namespace {
PoolManager* s_poolManager = nullptr;
} // namespace

AutoreleasePool::AutoreleasePool()
    : AutoreleasePool(std::string())
{
}

AutoreleasePool::AutoreleasePool(std::string name)
    : _name(std::move(name))
{
    _managedObjects.reserve(150);
    PoolManager::getInstance()->push(this);
}

AutoreleasePool::~AutoreleasePool()
{
    clear();
    PoolManager::getInstance()->pop();
}

void AutoreleasePool::addObject(Ref* object) { _managedObjects.push_back(object); }

void AutoreleasePool::clear()
{
    // Move the list out first: releases may autorelease more objects into this pool.
    std::vector<Ref*> releasing;
    releasing.swap(_managedObjects);
    _managedObjects.reserve(150);
    for (Ref* object : releasing)
        object->release();
}

bool AutoreleasePool::contains(Ref* object) const
{
    return std::find(_managedObjects.begin(), _managedObjects.end(), object) != _managedObjects.end();
}

PoolManager* PoolManager::getInstance()
{
    if (s_poolManager == nullptr) {
        // NOTE: the singleton must be stored before the first pool is built, because the pool's
        // constructor asks for the manager to push itself.
        s_poolManager = new PoolManager();
        new AutoreleasePool("engine autorelease pool");
    }
    return s_poolManager;
}

void PoolManager::destroyInstance()
{
    delete s_poolManager;
    s_poolManager = nullptr;
}

PoolManager::PoolManager() { _releasePoolStack.reserve(10); }

PoolManager::~PoolManager()
{
    while (!_releasePoolStack.empty())
        delete _releasePoolStack.back(); // pops itself
}

AutoreleasePool* PoolManager::getCurrentPool() const
{
    return _releasePoolStack.empty() ? nullptr : _releasePoolStack.back();
}

bool PoolManager::isObjectInPools(Ref* object) const
{
    for (const AutoreleasePool* pool : _releasePoolStack) {
        if (pool->contains(object))
            return true;
    }
    return false;
}

void PoolManager::push(AutoreleasePool* pool) { _releasePoolStack.push_back(pool); }

void PoolManager::pop()
{
    if (!_releasePoolStack.empty())
        _releasePoolStack.pop_back();
}

} // namespace engine

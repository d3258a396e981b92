// ObjectFactory registry.
#include "engine/core/CCObjectFactory.h"

#include <new>

namespace engine {

namespace {
// The one factory of the process. The first getInstance() makes it, TypeEntry constructors store
// copies of themselves in its map, and createObject() looks names up there.
ObjectFactory* g_objectFactory = nullptr;
} // namespace

ObjectFactory::TypeEntry::TypeEntry(const std::string& className, Instance fun)
    : _class(className)
    , _fun(fun)
{
    if (ObjectFactory* factory = ObjectFactory::getInstance())
        factory->registerType(*this);
}

ObjectFactory::TypeEntry::TypeEntry(const std::string& className, const InstanceFunc& func)
    : _class(className)
    , _func(func)
{
    if (ObjectFactory* factory = ObjectFactory::getInstance())
        factory->registerType(*this);
}

ObjectFactory* ObjectFactory::getInstance()
{
    // Made on demand, so static entries in other units can register in whatever order those units
    // are initialised.
    if (!g_objectFactory)
        g_objectFactory = new (std::nothrow) ObjectFactory();
    return g_objectFactory;
}

void ObjectFactory::destroyInstance()
{
    delete g_objectFactory;
    // Nulled so that a later getInstance() makes a new, empty factory.
    g_objectFactory = nullptr;
}

ObjectFactory::ObjectFactory()
{
    _typeMap.max_load_factor(1.0f);
}

ObjectFactory::~ObjectFactory() = default;

void ObjectFactory::registerType(const TypeEntry& t)
{
    _typeMap.emplace(t._class, t);
}

Ref* ObjectFactory::createObject(const std::string& name)
{
    const TypeEntry& t = _typeMap[name];
    // The plain function pointer is tried first, then the std::function.
    if (t._fun)
        return t._fun();
    if (t._func)
        return t._func();
    return nullptr;
}

} // namespace engine

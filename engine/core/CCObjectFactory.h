// ObjectFactory: makes an object from its class name through registered creation functions.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class Ref;

class ObjectFactory {
public:
    using Instance = Ref* (*)();
    using InstanceFunc = std::function<Ref*()>;

    // Building an entry registers it at once (a static entry in a widget's unit registers the
    // widget at start-up).
    struct TypeEntry {
        TypeEntry() = default;
        TypeEntry(const std::string& className, Instance fun);
        TypeEntry(const std::string& className, const InstanceFunc& func);

        std::string _class;
        Instance _fun = nullptr;
        InstanceFunc _func;
    };

    static ObjectFactory* getInstance();
    static void destroyInstance();

    virtual ~ObjectFactory();
    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;

    // A name registered before keeps its first entry.
    void registerType(const TypeEntry& t);
    // Null for a name with no creation function.
    Ref* createObject(const std::string& name);

private:
    ObjectFactory();

    std::unordered_map<std::string, TypeEntry> _typeMap;
};

} // namespace engine

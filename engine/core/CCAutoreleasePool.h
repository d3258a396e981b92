// Autorelease pools and the process-wide stack of them.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Ref;

// An ordered list of objects each owed one release. An object autoreleased twice stands twice.
// Creating a pool makes it the current one; pools must be destroyed in reverse order of creation.
class AutoreleasePool {
public:
    AutoreleasePool();
    explicit AutoreleasePool(std::string name);
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    // Releases every object once, in the order added. Objects autoreleased while this runs
    // (by destructors of the released objects) wait for the next clear.
    void clear();
    bool contains(Ref* object) const;

    const std::string& getName() const { return _name; }
    std::size_t getObjectCount() const { return _managedObjects.size(); }

private:
    std::vector<Ref*> _managedObjects;
    std::string _name;
};

class PoolManager {
public:
    static PoolManager* getInstance();
    // Deletes the manager and every pool on its stack (clearing each, top first).
    static void destroyInstance();

    AutoreleasePool* getCurrentPool() const;
    bool isObjectInPools(Ref* object) const;

    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

private:
    friend class AutoreleasePool;

    PoolManager();
    ~PoolManager();

    void push(AutoreleasePool* pool);
    void pop();

    std::vector<AutoreleasePool*> _releasePoolStack;
};

} // namespace engine

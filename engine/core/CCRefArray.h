// Growable pointer arrays with explicit capacity: RefArray (holds a reference on each element)
// and PointerArray (raw pointers). Indexes are not checked: callers pass indexes in
// [0, count) and make room before the unchecked appends.
#pragma once

#include <cstdint>

namespace engine {

class Ref;

struct RefArray {
    std::int64_t count;
    std::int64_t capacity;
    Ref** items;

    // A capacity of 0 becomes 7. The slots start zero-filled.
    static RefArray* create(std::int64_t capacity);
    // Releases the elements, frees the array and nulls the caller's pointer.
    static void destroy(RefArray*& array);

    // Releases the elements from the last to the first; the capacity stays.
    void removeAll();
    void doubleCapacity();
    void ensureExtraCapacity(std::int64_t extra);
    void shrink();

    std::int64_t indexOf(Ref* object) const;
    bool contains(Ref* object) const { return indexOf(object) != -1; }

    void append(Ref* object);
    void appendWithResize(Ref* object);
    void appendArray(const RefArray* other);
    void appendArrayWithResize(const RefArray* other);
    void insertAt(Ref* object, std::int64_t index);
    void swap(std::int64_t index1, std::int64_t index2);

    // Keeps the order of the rest.
    void removeAt(std::int64_t index, bool releaseObject = true);
    // Moves the last element into the hole.
    void fastRemoveAt(std::int64_t index);
    void fastRemove(Ref* object);
    void remove(Ref* object, bool releaseObject = true);
    // One occurrence per element of the other array.
    void removeArray(const RefArray* other);
    // Every occurrence of anything in the other array, in one compacting pass.
    void fullRemoveArray(const RefArray* other);
};

struct PointerArray {
    std::int64_t count;
    std::int64_t capacity;
    void** items;

    // A capacity of 0 becomes 7.
    static PointerArray* create(std::int64_t capacity);
    static void destroy(PointerArray* array);

    void removeAll() { count = 0; }
    void doubleCapacity();
    void ensureExtraCapacity(std::int64_t extra);
    void shrink();

    std::int64_t indexOf(void* value) const;
    bool contains(void* value) const { return indexOf(value) != -1; }

    // Never leaves the array full: grows right after the store that fills it.
    void append(void* value);
    void appendWithResize(void* value);
    void appendArray(const PointerArray* other);
    void appendArrayWithResize(const PointerArray* other);
    void insertAt(void* value, std::int64_t index);
    void swap(std::int64_t index1, std::int64_t index2);

    void removeAt(std::int64_t index);
    void fastRemoveAt(std::int64_t index);
    void remove(void* value);
    void removeArray(const PointerArray* other);
    void fullRemoveArray(const PointerArray* other);
};

} // namespace engine

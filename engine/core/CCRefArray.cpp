// Growable pointer arrays.
#include "engine/core/CCRefArray.h"

#include "engine/core/CCRef.h"

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Both array types grow and shrink through this helper. realloc may move the block, so a pointer
// into items taken before a resize must not be used after it.
template <typename T>
T* reallocateSlots(T* items, std::int64_t capacity)
{
    return static_cast<T*>(std::realloc(items, sizeof(T) * static_cast<std::size_t>(capacity)));
}

} // namespace

// --- RefArray -------------------------------------------------------------------------------

RefArray* RefArray::create(std::int64_t capacity)
{
    // Growth works by doubling, and doubling 0 stays 0, so ensureExtraCapacity() would never
    // finish with an empty capacity.
    if (capacity == 0)
        capacity = 7;
    // The struct comes from malloc and no constructor runs, so each field is set by hand, and
    // destroy() must pair it with free rather than delete.
    auto* array = static_cast<RefArray*>(std::malloc(sizeof(RefArray)));
    if (array == nullptr)
        return nullptr;
    array->count = 0;
    array->capacity = capacity;
    array->items = static_cast<Ref**>(std::calloc(static_cast<std::size_t>(capacity), sizeof(Ref*)));
    return array;
}

void RefArray::destroy(RefArray*& array)
{
    if (array == nullptr)
        return;
    array->removeAll();
    std::free(array->items);
    std::free(array);
    array = nullptr;
}

void RefArray::removeAll()
{
    // count drops before each release, so a destructor that looks at the array no longer sees the
    // element being released.
    while (count > 0)
        items[--count]->release();
}

void RefArray::doubleCapacity()
{
    capacity *= 2;
    items = reallocateSlots(items, capacity);
}

void RefArray::ensureExtraCapacity(std::int64_t extra)
{
    // With capacity 7, count 7 and 10 extra, 17 slots are needed, so the capacity goes 7, 14, 28.
    while (capacity < count + extra)
        doubleCapacity();
}

void RefArray::shrink()
{
    if (count >= capacity || (capacity == 1 && count == 0))
        return;
    // The capacity never shrinks below 1, so that later doubling still has something to double.
    capacity = count > 1 ? count : 1;
    items = reallocateSlots(items, capacity);
}

std::int64_t RefArray::indexOf(Ref* object) const
{
    // Compares addresses, not contents, and returns the first match; the cost grows with count.
    for (std::int64_t i = 0; i < count; ++i) {
        if (items[i] == object)
            return i;
    }
    return -1;
}

void RefArray::append(Ref* object)
{
    // There must be a free slot already, and the object must not be null, as it is retained here.
    object->retain();
    items[count++] = object;
}

void RefArray::appendWithResize(Ref* object)
{
    ensureExtraCapacity(1);
    append(object);
}

void RefArray::appendArray(const RefArray* other)
{
    // The count is read once, so appending an array to itself copies just the elements it had at
    // the start.
    const std::int64_t n = other->count;
    for (std::int64_t i = 0; i < n; ++i)
        append(other->items[i]);
}

void RefArray::appendArrayWithResize(const RefArray* other)
{
    ensureExtraCapacity(other->count);
    appendArray(other);
}

void RefArray::insertAt(Ref* object, std::int64_t index)
{
    ensureExtraCapacity(1);
    // memmove is needed because the ranges overlap. With count 5 and index 2, three slots move up
    // by one. An index equal to count moves nothing and appends.
    std::memmove(items + index + 1, items + index, sizeof(Ref*) * static_cast<std::size_t>(count - index));
    object->retain();
    items[index] = object;
    ++count;
}

void RefArray::swap(std::int64_t index1, std::int64_t index2)
{
    Ref* held = items[index1];
    items[index1] = items[index2];
    items[index2] = held;
}

void RefArray::removeAt(std::int64_t index, bool releaseObject)
{
    Ref* object = items[index];
    --count;
    // count is already reduced, so with 5 elements and index 1 the three slots behind the hole
    // move down. When releaseObject is false, the array's reference passes to the caller.
    std::memmove(items + index, items + index + 1, sizeof(Ref*) * static_cast<std::size_t>(count - index));
    // Released after the slot is gone, so a destructor that looks at the array sees it consistent.
    if (releaseObject && object != nullptr)
        object->release();
}

void RefArray::fastRemoveAt(std::int64_t index)
{
    Ref* object = items[index];
    const std::int64_t last = --count;
    // If the last element itself is removed, this copies it onto itself and the reduced count
    // drops it.
    items[index] = items[last];
    if (object != nullptr)
        object->release();
}

void RefArray::fastRemove(Ref* object)
{
    const std::int64_t index = indexOf(object);
    if (index != -1)
        fastRemoveAt(index);
}

void RefArray::remove(Ref* object, bool releaseObject)
{
    const std::int64_t index = indexOf(object);
    if (index != -1)
        removeAt(index, releaseObject);
}

void RefArray::removeArray(const RefArray* other)
{
    const std::int64_t n = other->count;
    for (std::int64_t i = 0; i < n; ++i)
        remove(other->items[i], true);
}

void RefArray::fullRemoveArray(const RefArray* other)
{
    // Kept elements move down by the number removed so far. Removing A from A, B, A, C puts B in
    // slot 0 and C in slot 1, and count goes from 4 to 2.
    std::int64_t removed = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        Ref* object = items[i];
        if (other->contains(object)) {
            ++removed;
            object->release();
        } else {
            items[i - removed] = object;
        }
    }
    count -= removed;
}

// --- PointerArray ---------------------------------------------------------------------------

PointerArray* PointerArray::create(std::int64_t capacity)
{
    if (capacity == 0)
        capacity = 7;
    auto* array = static_cast<PointerArray*>(std::malloc(sizeof(PointerArray)));
    if (array == nullptr)
        return nullptr;
    array->count = 0;
    array->capacity = capacity;
    // Unlike in RefArray, the slots are not zeroed; those at count and beyond hold no usable
    // value.
    array->items = static_cast<void**>(std::malloc(sizeof(void*) * static_cast<std::size_t>(capacity)));
    return array;
}

void PointerArray::destroy(PointerArray* array)
{
    if (array == nullptr)
        return;
    // The pointer is passed by value, so the caller's copy still holds the old address and must
    // not be used again.
    std::free(array->items);
    std::free(array);
}

void PointerArray::doubleCapacity()
{
    capacity *= 2;
    items = reallocateSlots(items, capacity);
}

void PointerArray::ensureExtraCapacity(std::int64_t extra)
{
    while (capacity < count + extra)
        doubleCapacity();
}

void PointerArray::shrink()
{
    if (count >= capacity || (capacity == 1 && count == 0))
        return;
    // This can leave the array exactly full, so the next append() needs room made first, as
    // appendWithResize() does.
    capacity = count > 1 ? count : 1;
    items = reallocateSlots(items, capacity);
}

std::int64_t PointerArray::indexOf(void* value) const
{
    for (std::int64_t i = 0; i < count; ++i) {
        if (items[i] == value)
            return i;
    }
    return -1;
}

void PointerArray::append(void* value)
{
    items[count] = value;
    ++count;
    // With capacity 7, the seventh store makes count 7 and doubles the capacity to 14, so the next
    // append finds a free slot.
    if (count >= capacity)
        doubleCapacity();
}

void PointerArray::appendWithResize(void* value)
{
    ensureExtraCapacity(1);
    append(value);
}

void PointerArray::appendArray(const PointerArray* other)
{
    const std::int64_t n = other->count;
    for (std::int64_t i = 0; i < n; ++i)
        append(other->items[i]);
}

void PointerArray::appendArrayWithResize(const PointerArray* other)
{
    ensureExtraCapacity(other->count);
    appendArray(other);
}

void PointerArray::insertAt(void* value, std::int64_t index)
{
    // Grows when the insert would fill the array: count 7 with capacity 8 gives 16. The
    // ensureExtraCapacity() call below handles an array that is already full, for example after
    // shrink().
    if (count + 1 == capacity) {
        capacity = 2 * (count + 1);
        items = reallocateSlots(items, capacity);
    }
    ensureExtraCapacity(1);
    std::memmove(items + index + 1, items + index, sizeof(void*) * static_cast<std::size_t>(count - index));
    items[index] = value;
    ++count;
}

void PointerArray::swap(std::int64_t index1, std::int64_t index2)
{
    void* held = items[index1];
    items[index1] = items[index2];
    items[index2] = held;
}

void PointerArray::removeAt(std::int64_t index)
{
    --count;
    std::memmove(items + index, items + index + 1, sizeof(void*) * static_cast<std::size_t>(count - index));
}

void PointerArray::fastRemoveAt(std::int64_t index)
{
    const std::int64_t last = --count;
    // Costs no shifting, but the last element takes the place of the removed one, so the order
    // changes.
    items[index] = items[last];
}

void PointerArray::remove(void* value)
{
    const std::int64_t index = indexOf(value);
    if (index != -1)
        removeAt(index);
}

void PointerArray::removeArray(const PointerArray* other)
{
    const std::int64_t n = other->count;
    for (std::int64_t i = 0; i < n; ++i)
        remove(other->items[i]);
}

void PointerArray::fullRemoveArray(const PointerArray* other)
{
    // The same compaction as in RefArray, but nothing is released, since these pointers are not
    // owned.
    std::int64_t removed = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        void* value = items[i];
        if (other->contains(value))
            ++removed;
        else
            items[i - removed] = value;
    }
    count -= removed;
}

} // namespace engine

// Data buffers and the growable pointer arrays.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCData.h"
#include "engine/core/CCRef.h"
#include "engine/core/CCRefArray.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using engine::Data;
using engine::PointerArray;
using engine::Ref;
using engine::RefArray;

// Checks the byte buffer Data and two growable arrays: RefArray, which holds a reference to its
// elements, and PointerArray, which stores bare addresses. Data is taken through copying, moving,
// giving up its block and adopting one. The RefArray fixture keeps one reference of its own to
// each object and counts the living ones, so a reference that an array fails to give back shows up
// in TearDown.
TEST(DataTest, CopyMoveTakeAndEmptiness)
{
    const unsigned char bytes[] = { 1, 2, 3 };
    Data a;
    EXPECT_TRUE(a.isNull());
    a.copy(bytes, 3);
    Data b(a);
    EXPECT_NE(b.getBytes(), a.getBytes());
    EXPECT_EQ(std::memcmp(b.getBytes(), bytes, 3), 0);
    // Self-assignment must keep the three bytes; freeing the old block before copying would lose
    // them.
    b = b;
    EXPECT_EQ(b.getSize(), 3);

    Data c(std::move(a));
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(c.getSize(), 3);

    // A negative size drops the old content and leaves a null pointer.
    c.copy(bytes, -1);
    EXPECT_TRUE(c.isNull());
    EXPECT_EQ(c.getBytes(), nullptr);

    // The caller now owns the block, which is why b is empty. A null size pointer is allowed.
    unsigned char* block = b.takeBuffer(nullptr);
    EXPECT_TRUE(b.isNull());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[2], 3);
    Data adopted;
    adopted.fastSet(block, 0);
    EXPECT_TRUE(adopted.isNull()); // a block of size 0 counts as empty
    std::int64_t size = -1;
    // The block is taken back out to be freed here. Size starts at -1, so the 0 shows that
    // takeBuffer wrote it.
    std::free(adopted.takeBuffer(&size));
    EXPECT_EQ(size, 0);
    EXPECT_TRUE(Data::Null.isNull());
}

// Reports its birth and death through the caller's int, which must outlive the object.
class Counted : public Ref {
public:
    explicit Counted(int* alive)
        : _alive(alive)
    {
        ++*_alive;
    }
    ~Counted() override { --*_alive; }

private:
    int* _alive;
};

class RefArrayTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The arrays go first and give back their references; the loop then drops the fixture's,
        // which should be the last.
        RefArray::destroy(array);
        RefArray::destroy(other);
        for (Counted* object : objects)
            object->release();
        EXPECT_EQ(alive, 0);
    }
    // The fixture owns the creation reference, so an object in one array has a count of 2, and 1
    // once it is removed.
    Counted* make()
    {
        objects.push_back(new Counted(&alive));
        return objects.back();
    }

    int alive = 0;
    std::vector<Counted*> objects;
    RefArray* array = RefArray::create(0);
    RefArray* other = RefArray::create(2);
};

TEST_F(RefArrayTest, GrowsByDoublingAndShrinks)
{
    // A requested capacity of 0 becomes 7, and the eighth append doubles it to 14. removeAll keeps
    // the room; shrinking an empty array stops at 1.
    EXPECT_EQ(array->capacity, 7);
    for (int i = 0; i < 8; ++i)
        array->appendWithResize(make());
    EXPECT_EQ(array->capacity, 14);
    EXPECT_EQ(objects[0]->getReferenceCount(), 2u);
    array->removeAll();
    EXPECT_EQ(array->capacity, 14);
    EXPECT_EQ(objects[0]->getReferenceCount(), 1u);
    array->shrink();
    EXPECT_EQ(array->capacity, 1);
    array->shrink();
    EXPECT_EQ(array->capacity, 1);
}

TEST_F(RefArrayTest, RemovalsKeepOrderOrFillFromTheEnd)
{
    Counted* a = make();
    Counted* b = make();
    Counted* c = make();
    Counted* d = make();
    for (Counted* o : { a, b, c, d })
        array->appendWithResize(o);
    array->removeAt(1, true); // a c d
    EXPECT_EQ(b->getReferenceCount(), 1u);
    EXPECT_EQ(array->items[1], c);
    // The last element fills the gap, so nothing is shifted but the order changes.
    array->fastRemoveAt(0); // d c
    EXPECT_EQ(array->items[0], d);
    EXPECT_EQ(array->count, 2);
    array->insertAt(a, 1); // d a c
    EXPECT_EQ(array->indexOf(a), 1);
    // Passing false takes c out without giving back the array's reference, so the count stays at 2
    // until the release below.
    array->remove(c, false);
    EXPECT_EQ(c->getReferenceCount(), 2u); // still owed by the caller who asked not to release
    c->release();
    array->swap(0, 1);
    EXPECT_EQ(array->items[0], a);
    EXPECT_FALSE(array->contains(b));
}

TEST_F(RefArrayTest, RemoveArrayTakesOneOccurrenceFullRemoveTakesAll)
{
    Counted* a = make();
    Counted* b = make();
    for (Counted* o : { a, b, a })
        array->appendWithResize(o);
    other->appendWithResize(a);
    // One reference from the fixture, two from array and one from other.
    EXPECT_EQ(a->getReferenceCount(), 4u);

    array->removeArray(other); // b a
    EXPECT_EQ(array->count, 2);
    EXPECT_EQ(array->items[0], b);

    array->appendWithResize(a); // b a a
    array->fullRemoveArray(other); // b
    EXPECT_EQ(array->count, 1);
    EXPECT_EQ(array->items[0], b);
    EXPECT_EQ(a->getReferenceCount(), 2u); // the fixture's and the other array's

    array->appendArrayWithResize(other);
    EXPECT_EQ(array->count, 2);
    EXPECT_EQ(array->items[1], a);
}

TEST(PointerArrayTest, AppendNeverLeavesTheArrayFull)
{
    PointerArray* array = PointerArray::create(0);
    int values[10] = {};
    for (int i = 0; i < 7; ++i)
        array->append(&values[i]);
    // Seven items already stand in a capacity of 14, so the array grows on becoming full and not
    // at the next append.
    EXPECT_EQ(array->capacity, 14);
    array->remove(&values[0]);
    EXPECT_EQ(array->items[0], &values[1]);
    array->insertAt(&values[9], 0);
    EXPECT_EQ(array->items[0], &values[9]);
    EXPECT_EQ(array->count, 7);

    PointerArray* drop = PointerArray::create(1);
    drop->appendWithResize(&values[9]);
    drop->appendWithResize(&values[3]);
    array->appendWithResize(&values[9]);
    array->fullRemoveArray(drop);
    // Eight entries lose both copies of value 9 and the single value 3, leaving 1, 2, 4, 5 and 6.
    EXPECT_EQ(array->count, 5);
    EXPECT_EQ(array->indexOf(&values[9]), -1);
    EXPECT_EQ(array->items[0], &values[1]);
    PointerArray::destroy(drop);
    PointerArray::destroy(array);
    PointerArray::destroy(nullptr);
}

} // namespace

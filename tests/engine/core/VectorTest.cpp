// The retaining pointer list: every way in retains, every way out releases.
#include "engine/core/CCVector.h"

#include <gtest/gtest.h>

namespace {

using engine::Ref;
using engine::Vector;

// Reports its destruction through the caller's counter, which must outlive it.
class Item : public Ref {
public:
    explicit Item(int* deaths) : _deaths(deaths) {}
    ~Item() override { ++*_deaths; }

private:
    int* _deaths;
};

class VectorTest : public ::testing::Test {
protected:
    // The new item has a count of one, owned by the test, which must release it.
    Item* make() { return new Item(&deaths); }
    int deaths = 0;
};

TEST_F(VectorTest, AddingRetainsAndRemovingReleases) {
    Item* a = make();
    Item* b = make();
    {
        Vector<Item*> v;
        v.pushBack(a);
        v.insert(0, b);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_EQ(v.at(0), b);
        EXPECT_EQ(v.getIndex(a), 1);

        v.eraseObject(b);
        EXPECT_EQ(b->getReferenceCount(), 1u);
        EXPECT_EQ(v.getIndex(b), -1);

        Vector<Item*> copy(v);
        // The test, v and copy hold one reference each; leaving the scope drops the last two.
        EXPECT_EQ(a->getReferenceCount(), 3u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(deaths, 0);
    a->release();
    b->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(VectorTest, ClearAndEraseCanDestroyTheLastOwnedElement) {
    Vector<Item*> v;
    for (int i = 0; i < 3; ++i) {
        Item* item = make();
        v.pushBack(item);
        // Gives up the test's reference, leaving the list as sole owner, so erase and clear below
        // really destroy items: one, then the other two.
        item->release();
    }
    v.erase(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(v.size(), 2);
    v.clear();
    EXPECT_EQ(deaths, 3);
    EXPECT_TRUE(v.empty());
}

TEST_F(VectorTest, ReplaceSwapsOwnershipAndAcceptsNull) {
    Item* a = make();
    Item* b = make();
    Vector<Item*> v;
    v.pushBack(a);
    v.replace(0, b);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 2u);
    // A null slot is allowed: b is released, nothing is retained, and the slot stays in the list.
    v.replace(0, nullptr);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    EXPECT_EQ(v.at(0), nullptr);
    a->release();
    b->release();
}

}  // namespace

// Reference counting and autorelease pools.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCRef.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::AutoreleasePool;
using engine::PoolManager;
using engine::Ref;

// Records its destruction in a shared log, and may run a step from its destructor.
class Tracked : public Ref {
public:
    // The log is borrowed and must outlive the object. The callback may be left empty, and the
    // destructor tests for that.
    Tracked(std::vector<int>* deaths, int id, std::function<void()> onDestroy = {})
        : _deaths(deaths)
        , _id(id)
        , _onDestroy(std::move(onDestroy))
    {
    }
    ~Tracked() override
    {
        // The id is logged before the callback runs, so anything the callback destroys comes later
        // in the log.
        _deaths->push_back(_id);
        if (_onDestroy)
            _onDestroy();
    }

private:
    std::vector<int>* _deaths;
    int _id;
    std::function<void()> _onDestroy;
};

// TearDown runs before the fixture's members are destroyed, so objects that die with the pool
// manager can still write to the log.
class RefTest : public ::testing::Test {
protected:
    void SetUp() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
    void TearDown() override { PoolManager::destroyInstance(); }

    // Looked up on each call, because the current pool changes with nested pools and after
    // destroyInstance().
    AutoreleasePool* pool() { return PoolManager::getInstance()->getCurrentPool(); }

    std::vector<int> deaths;
};

TEST_F(RefTest, ReleaseDestroysAtZero)
{
    auto* obj = new Tracked(&deaths, 1);
    EXPECT_EQ(obj->getReferenceCount(), 1u);
    obj->retain();
    EXPECT_EQ(obj->getReferenceCount(), 2u);
    obj->release();
    EXPECT_TRUE(deaths.empty());
    obj->release();
    EXPECT_EQ(deaths, std::vector<int>({ 1 }));
}

// The objects are autoreleased in the reverse order of their creation, so the log { 2, 1 } shows
// that the pool's own order decides.
TEST_F(RefTest, AutoreleaseKeepsCountUntilClearThenReleasesInOrder)
{
    auto* a = new Tracked(&deaths, 1);
    auto* b = new Tracked(&deaths, 2);
    EXPECT_EQ(b->autorelease(), b);
    EXPECT_EQ(a->autorelease(), a);
    // Autorelease leaves the count alone; the pool only takes over the release that is owed.
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_TRUE(pool()->contains(a));
    EXPECT_TRUE(PoolManager::getInstance()->isObjectInPools(b));
    pool()->clear();
    EXPECT_EQ(deaths, std::vector<int>({ 2, 1 }));
}

// The count goes from 1 to 2 by the retain and back to 1 by the clear, which also drops the pool's
// entry.
TEST_F(RefTest, RetainedObjectSurvivesClear)
{
    auto* obj = new Tracked(&deaths, 1);
    obj->autorelease();
    obj->retain();
    pool()->clear();
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(obj->getReferenceCount(), 1u);
    EXPECT_FALSE(pool()->contains(obj));
    EXPECT_FALSE(PoolManager::getInstance()->isObjectInPools(obj));
    obj->release();
    EXPECT_EQ(deaths.size(), 1u);
}

// The pool keeps one entry per autorelease, duplicates included. Two entries need two references,
// hence the retain; the clear takes the count from 2 to 0 and the object dies once.
TEST_F(RefTest, AutoreleasedTwiceIsReleasedTwice)
{
    auto* obj = new Tracked(&deaths, 1);
    obj->retain();
    obj->autorelease();
    obj->autorelease();
    EXPECT_EQ(pool()->getObjectCount(), 2u);
    pool()->clear();
    EXPECT_EQ(deaths, std::vector<int>({ 1 }));
}

TEST_F(RefTest, AutoreleaseFromDestructorDuringClearWaitsForNextClear)
{
    auto* late = new Tracked(&deaths, 2);
    // Destroying this object adds another to the pool while the pool is being cleared. The
    // newcomer must neither be lost nor released in the same pass.
    auto* first = new Tracked(&deaths, 1, [late] { late->autorelease(); });
    first->autorelease();
    pool()->clear();
    EXPECT_EQ(deaths, std::vector<int>({ 1 }));
    EXPECT_TRUE(pool()->contains(late));
    pool()->clear();
    EXPECT_EQ(deaths, std::vector<int>({ 1, 2 }));
}

TEST_F(RefTest, ClearingAnEmptyPoolDoesNothing)
{
    pool()->clear();
    EXPECT_EQ(pool()->getObjectCount(), 0u);
}

TEST_F(RefTest, DefaultPoolIsNamedAndNestedPoolsStack)
{
    AutoreleasePool* base = pool();
    EXPECT_EQ(base->getName(), "engine autorelease pool");
    auto* outer = new Tracked(&deaths, 1);
    {
        // Constructing a pool makes it the current one at once, without a call to the manager.
        AutoreleasePool inner("inner");
        EXPECT_EQ(pool(), &inner);
        auto* obj = new Tracked(&deaths, 2);
        obj->autorelease();
        // What counts is the pool that is current at the autorelease, not at the creation: this
        // object was made outside the block and still dies with the inner pool.
        outer->autorelease();
        EXPECT_TRUE(PoolManager::getInstance()->isObjectInPools(outer));
    } // the inner pool clears on destruction and pops itself
    EXPECT_EQ(deaths, std::vector<int>({ 2, 1 }));
    EXPECT_EQ(pool(), base);
}

// TearDown calls destroyInstance() again, this time on the manager made here by getInstance().
TEST_F(RefTest, DestroyInstanceReleasesPendingObjectsAndNextUseMakesANewManager)
{
    auto* obj = new Tracked(&deaths, 1);
    obj->autorelease();
    PoolManager::destroyInstance();
    EXPECT_EQ(deaths, std::vector<int>({ 1 }));
    AutoreleasePool* fresh = PoolManager::getInstance()->getCurrentPool();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getObjectCount(), 0u);
}

} // namespace

// The two containers of a table set: which record a key keeps, list order, key order, ownership.
#include "game/master/MastContainers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A record that counts how many of its kind are alive, to see what a container deletes.
struct Probe {
    explicit Probe(int32_t id_, int tag_ = 0, std::string name_ = {})
        : id(id_)
        , tag(tag_)
        , name(std::move(name_))
    {
        ++alive;
    }
    ~Probe() { --alive; }
    int32_t id;
    int tag;
    std::string name;
    int64_t seq = 0;
    static inline int alive = 0;
};

TEST(MastRecordMapTest, FirstRecordOfAKeyWinsAndLaterOnesAreDeleted)
{
    {
        MastRecordMap<Probe, &Probe::id> map;
        EXPECT_TRUE(map.add(new Probe(7, 1)));
        EXPECT_FALSE(map.add(new Probe(7, 2)));
        EXPECT_TRUE(map.add(new Probe(8, 3)));
        EXPECT_EQ(Probe::alive, 2);
        ASSERT_NE(map.find(7), nullptr);
        EXPECT_EQ(map.find(7)->tag, 1);
        EXPECT_EQ(map.find(9), nullptr);
        EXPECT_EQ(map.size(), 2u);
    }
    EXPECT_EQ(Probe::alive, 0);
}

TEST(MastListMapTest, KeepsEveryRecordInOrderAndNeverAnEmptyList)
{
    MastListMap<Probe, &Probe::id> map;
    map.add(new Probe(5, 1));
    map.add(new Probe(6, 2));
    map.add(new Probe(5, 3));
    map.add(new Probe(5, 4));
    const MastList<Probe>* five = map.find(5);
    ASSERT_NE(five, nullptr);
    ASSERT_EQ(five->size(), 3u);
    EXPECT_EQ((*five)[0]->tag, 1);
    EXPECT_EQ((*five)[1]->tag, 3);
    EXPECT_EQ((*five)[2]->tag, 4);
    ASSERT_NE(map.find(6), nullptr);
    EXPECT_EQ(map.find(6)->size(), 1u);
    EXPECT_EQ(map.find(7), nullptr);
    map.clear();
    EXPECT_EQ(map.find(5), nullptr);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(Probe::alive, 0);
}

TEST(MastRecordMapTest, StringKeysWalkInByteOrder)
{
    MastRecordMap<Probe, &Probe::name> map;
    for (const char* name : { "ev333", "ev011", "cp001", "Ev999" })
        map.add(new Probe(0, 0, name));
    std::vector<std::string> order;
    for (const auto& [key, record] : map)
        order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string> { "Ev999", "cp001", "ev011", "ev333" }));
}

TEST(MastRecordMapTest, Int64KeysAreFoundByTheirWholeValue)
{
    MastRecordMap<Probe, &Probe::seq> map;
    auto* probe = new Probe(1);
    probe->seq = 4294967296 + 5;
    map.add(probe);
    EXPECT_EQ(map.find(4294967296 + 5), probe);
    EXPECT_EQ(map.find(5), nullptr);
}

} // namespace

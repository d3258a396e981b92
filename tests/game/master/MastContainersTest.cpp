// The two containers of a table set: which record a key keeps, list order, key order, ownership.
#include "game/master/MastContainers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

// Keys in every arrival pattern (ascending runs, repeats of the last key, keys before it, mixed):
// each container holds what a plain map filled key by key would: the first record of a key in
// one, every record of a key in arrival order in the other, keys in byte order.
TEST(MastContainersTest, ArrivalOrderNeverChangesWhatIsKept)
{
    const std::vector<std::vector<std::string>> cases = {
        { "a", "a", "b", "b", "c" },
        { "c", "b", "a", "a", "c", "c" },
        { "b", "b", "a", "b", "c", "a" },
        { "ev2", "Ev9", "ev2", "ev10", "ev10", "Ev9" },
        { "x" },
    };
    for (const auto& keys : cases) {
        MastRecordMap<Probe, &Probe::name> records;
        MastListMap<Probe, &Probe::name> lists;
        std::map<std::string, int> firstTag;
        std::map<std::string, std::vector<int>> tags;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const int tag = static_cast<int>(i);
            EXPECT_EQ(records.add(new Probe(0, tag, keys[i])), firstTag.try_emplace(keys[i], tag).second);
            lists.add(new Probe(0, tag, keys[i]));
            tags[keys[i]].push_back(tag);
        }
        std::map<std::string, int> keptFirst;
        for (const auto& [key, record] : records)
            keptFirst.emplace(key, record->tag);
        std::map<std::string, std::vector<int>> keptLists;
        std::vector<std::string> listOrder;
        for (const auto& [key, list] : lists) {
            listOrder.push_back(key);
            for (const auto& record : list)
                keptLists[key].push_back(record->tag);
        }
        std::vector<std::string> expectedOrder;
        for (const auto& [key, list] : tags)
            expectedOrder.push_back(key);
        EXPECT_EQ(keptFirst, firstTag) << keys.size() << " keys from " << keys.front();
        EXPECT_EQ(keptLists, tags) << keys.size() << " keys from " << keys.front();
        EXPECT_EQ(listOrder, expectedOrder);
    }
    EXPECT_EQ(Probe::alive, 0);
}

} // namespace

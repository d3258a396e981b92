// The list orders (released first, then each order's keys, ties by display order), the
// background orders, and the book's swipe rule.
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/collection/QuroSortOrders.h"
#include "game/ui/UiRoles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace collection;

class Clock : public uirole::ServerClock {
public:
    Clock() { uirole::setServerClock(this); }
    ~Clock() override { uirole::setServerClock(nullptr); }
    bool hasServerTime() const override { return true; }
    long long getServerTime() const override { return now; }
    long long now = 1000;
};

class QuroSortOrdersTest : public testing::Test {
protected:
    // id, display order, group, release time, owned score (0: not owned, so 50)
    void add(int id, int dispOrder, int group, long long deliver, int score)
    {
        auto* row = new QuroMast();
        row->quroId = id;
        row->dispOrder = dispOrder;
        row->quroGroupId = group;
        row->deliverDate = deliver;
        row->baseScore = score;
        row->maxLv = 99;
        state.getQuroInfo()->quroMastMap.add(row);
        if (score > 0)
            state.getPlayerData()->setPlayerQuro(id, 1, 1, -1, false, 0, 0);
    }
    std::vector<int> sorted(int sortId)
    {
        std::vector<const QuroMast*> list;
        for (const auto& [id, row] : state.getQuroInfo()->quroMastMap)
            list.push_back(row.get());
        sortQuroList(list, sortId);
        std::vector<int> ids;
        for (const QuroMast* row : list)
            ids.push_back(row->quroId);
        return ids;
    }

    Clock clock;
    ClientState state;
    ScopedClientState registration { &state };
};

TEST_F(QuroSortOrdersTest, ReleasedComeFirstThenEachOrdersKeys)
{
    add(1, 5, 2, 0, 400);     // released, score 400
    add(2, 1, 1, 5000, 900);  // not released, highest score
    add(3, 3, 2, 0, 400);     // released, score 400, earlier display order than 1
    add(4, 7, 1, 0, 0);       // released, not owned: 50
    add(5, 9, 1, 0, 120);     // released, owned 120
    add(6, 2, 3, 1000, 0);    // released at the exact clock
    struct Case {
        int sortId;
        std::vector<int> order;
    };
    const Case cases[] = {
        { 0, { 6, 3, 1, 4, 5, 2 } },
        { 1, { 3, 1, 5, 6, 4, 2 } }, // 400, 400 by display order, 120, then 50s by display order
        { 2, { 6, 4, 5, 3, 1, 2 } },
        { 3, { 4, 5, 3, 1, 6, 2 } },
        { 7, { 1, 2, 3, 4, 5, 6 } }, // an unknown order leaves the list as built
    };
    for (const Case& c : cases)
        EXPECT_EQ(sorted(c.sortId), c.order) << "sort " << c.sortId;
}

TEST_F(QuroSortOrdersTest, KeysAreTakenOncePerSort)
{
    add(1, 2, 0, 1500, 0);
    add(2, 1, 0, 0, 0);
    const std::vector<QuroSortKey> keys = makeQuroSortKeys({ state.getQuroInfo()->getQuroMast(1),
        state.getQuroInfo()->getQuroMast(2) });
    // The clock passing the release afterwards does not change the keys a sort compares.
    clock.now = 2000;
    EXPECT_FALSE(keys[0].released);
    EXPECT_TRUE(quroComesBefore(0, keys[1], keys[0]));
    EXPECT_FALSE(quroComesBefore(0, keys[0], keys[1]));
    EXPECT_FALSE(quroComesBefore(0, keys[0], keys[0])) << "irreflexive";
}

TEST_F(QuroSortOrdersTest, BackgroundsPutTheCharacterlessRoomFirstOrTheNewestFirst)
{
    add(1, 5, 0, 0, 0);
    add(2, 1, 0, 9000, 0);
    add(3, 3, 0, 0, 0);
    std::vector<BackgroundSortKey> list = { makeBackgroundSortKey(1, 30), makeBackgroundSortKey(2, 10),
        makeBackgroundSortKey(0, 20), makeBackgroundSortKey(9, 1), makeBackgroundSortKey(3, 40),
        makeBackgroundSortKey(8, 5) };
    auto ids = [&list] {
        std::vector<int> out;
        for (const BackgroundSortKey& key : list)
            out.push_back(key.quroId);
        return out;
    };
    sortBackgroundList(list, 0);
    // Released by display order, then not released; rooms without a record stand last, by id.
    EXPECT_EQ(ids(), (std::vector<int> { 0, 3, 1, 2, 8, 9 }));
    sortBackgroundList(list, 1);
    EXPECT_EQ(ids(), (std::vector<int> { 3, 1, 0, 2, 8, 9 }));
}

TEST(BookSwipeTest, MoreThanAHundredPointsTurnsWithinTheBook)
{
    struct Case {
        float startX;
        float currentX;
        int page;
        int pages;
        int turn;
    };
    const Case cases[] = {
        { 300, 200, 0, 3, 0 },     // exactly 100 to the left
        { 300, 199.5f, 0, 3, 1 },  // 100.5 to the left
        { 300, 100, 2, 3, 0 },     // last page: no fall-through to the previous page
        { 100, 300, 0, 3, 0 },     // first page
        { 100, 300, 1, 3, -1 },
        { 300, 0, 0, 1, 0 },       // one page never turns
        { 300, 0, 0, 0, 0 },       // an empty book
    };
    for (const Case& c : cases)
        EXPECT_EQ(decideBookSwipe(c.startX, c.currentX, c.page, c.pages), c.turn)
            << c.startX << "->" << c.currentX << " page " << c.page << "/" << c.pages;
}

} // namespace

// The craft state's queries: play status and aggregation around the end date, level-up, the
// craftable count with its cap, crafts needed per level, target gimmicks, items added, and the
// ranking rows a player listed twice leaves.
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"

#include <gtest/gtest.h>

namespace {

// The fixed present, in milliseconds, handed to the queries that take a time. End dates are
// written as offsets from it, so no result depends on the clock of the machine running the test.
constexpr int64_t kCraftNow = 1'800'000'000'000;

// Makes its own ClientState the current instance while a test runs, so code that asks for the
// instance and code that uses the member see the same data. GoogleTest builds a new fixture for
// each test, so master rows and lists added in one test do not reach the next.
class CraftStateTest : public testing::Test {
protected:
    // The body runs after the default member initialisers, so the pointer stored here is not
    // overwritten by the nullptr given to the member below.
    CraftStateTest() { previous = ClientState::setInstance(&state); }
    // A destructor body runs before the members are destroyed, so the earlier instance is back in
    // place before this state goes away.
    ~CraftStateTest() override { ClientState::setInstance(previous); }

    CraftInfo& craft() { return *state.getCraftInfo(); }
    void condition(const char* eventId, int level, int item, int gimmick, int amount)
    {
        auto* row = new EventCraftConditionMast();
        row->setData(eventId, level, item, gimmick, amount);
        craft().eventCraftConditionMastMap.add(row);
    }
    void deliverables(const char* eventId, int level, const char* name, int count)
    {
        auto* row = new EventCraftDeliverablesMast();
        row->setData(eventId, level, name, count);
        craft().eventCraftDeliverablesMastMap.add(row);
    }

    ClientState state;
    ClientState* previous = nullptr;
};

TEST_F(CraftStateTest, PlayStatusAndAggregationAroundTheEndDate)
{
    // With no event held, the queries still answer: an end date of 0 and a default window of 30
    // minutes, which the cases below rely on.
    EXPECT_EQ(craft().getCraftPlayStatus(kCraftNow), CraftInfo::kNotHeld);
    EXPECT_EQ(craft().getCraftEndDate(), 0);
    EXPECT_EQ(craft().getAggregateMinutes(), 30);
    EXPECT_FALSE(craft().isAggregating(kCraftNow));
    struct Case {
        const char* name;
        int64_t endFromNow;
        int32_t teamId;
        CraftInfo::CraftPlayStatus status;
        bool aggregating;
    };
    // Each pair of rows sits on both sides of a limit. Less than one full second left already
    // counts as ended, and the aggregation window still includes its last moment, exactly 30
    // minutes after the end.
    const Case cases[] = {
        { "1000 ms ahead, no team", 1000, 0, CraftInfo::kNotJoined, false },
        { "1000 ms ahead, in a team", 1000, 7, CraftInfo::kPlaying, false },
        { "999 ms ahead: ended", 999, 7, CraftInfo::kEnded, true },
        { "ended 30 minutes ago", -30 * 60'000, 7, CraftInfo::kEnded, true },
        { "ended 30 minutes and a second ago", -30 * 60'000 - 1000, 7, CraftInfo::kEnded, false },
    };
    for (const Case& c : cases) {
        // The last field is the event's own aggregation time in minutes. A 0 keeps the default 30,
        // which is why the window closes between the last two cases; the 45 further down replaces
        // it.
        craft().heldCraftEventOverride = CraftInfo::HeldCraftEvent { "cr1", kCraftNow + c.endFromNow, 0 };
        craft().teamId = c.teamId;
        EXPECT_EQ(craft().getCraftPlayStatus(kCraftNow), c.status) << c.name;
        EXPECT_EQ(craft().isAggregating(kCraftNow), c.aggregating) << c.name;
    }
    craft().heldCraftEventOverride = CraftInfo::HeldCraftEvent { "cr1", kCraftNow, 45 };
    EXPECT_EQ(craft().getAggregateMinutes(), 45);
}

TEST_F(CraftStateTest, LevelUpBoostAndSelectedItem)
{
    // Pairs of previous and current level. A previous level of 0 means there is nothing to compare
    // with, so going from 0 to 3 is not a level-up, while 3 to 4 is.
    const std::pair<int, int> levels[] = { { 0, 3 }, { 3, 3 }, { 3, 4 } };
    const bool ups[] = { false, false, true };
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        craft().preDeliverablesLevel = levels[i].first;
        craft().deliverablesLevel = levels[i].second;
        EXPECT_EQ(craft().isDeliverablesLevelUp(), ups[i]) << i;
    }
    // The steps lie at 50, 100, 150, 180 and 200, so they are not evenly spaced and cannot be had
    // from one division. Each is checked at its own value and one below.
    const std::pair<int, int> boosts[] = { { 49, 0 }, { 50, 1 }, { 99, 1 }, { 100, 2 }, { 149, 2 }, { 150, 3 },
        { 179, 3 }, { 180, 4 }, { 199, 4 }, { 200, 5 } };
    for (const auto& [value, level] : boosts) {
        craft().helpBoostValue = value;
        EXPECT_EQ(craft().getHelpBoostLevel(), level) << value;
    }
    // Indexes 0 to 2 give item ids 1 to 3; an index outside that range falls back to item 1.
    const std::pair<int, int> items[] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 1 }, { -1, 1 } };
    for (const auto& [index, item] : items) {
        craft().selectedCraftIndex = index;
        EXPECT_EQ(craft().getSelectedCraftItemId(), item) << index;
    }
}

TEST_F(CraftStateTest, CraftableCountsCraftsNeededAndTargetGimmicks)
{
    condition("cr1", 1, 1, 501, 3);
    condition("cr1", 1, 2, 502, 5);
    condition("cr1", 1, 3, 503, 2);
    condition("cr1", 2, 1, 511, 1);
    condition("cr1", 2, 2, 512, 1);
    condition("cr1", 2, 3, 513, -4); // a need below 1 counts as no row
    condition("ev000", 1, 1, 900, 1);
    craft().playerCraftItemList = { { 1, 10 }, { 2, 10 }, { 3, 10 } };
    // The scarcest item decides: 10/3 is 3, 10/5 is 2 and 10/2 is 5, so two crafts are possible.
    EXPECT_EQ(craft().getCraftableCount("cr1", 1), 2);
    EXPECT_EQ(craft().getCraftableCount("cr1", 2), 0);
    EXPECT_EQ(craft().getCraftableCount("cr1", 3), 0);
    condition("cr1", 4, 1, 0, 1);
    condition("cr1", 4, 2, 0, 1);
    condition("cr1", 4, 3, 0, 1);
    // One of each item is needed, so 1000 of each would allow 1000 crafts; the result stops at 99.
    craft().playerCraftItemList = { { 1, 1000 }, { 2, 1000 }, { 3, 1000 } };
    EXPECT_EQ(craft().getCraftableCount("cr1", 4), 99);

    craft().deliverablesLevel = 1;
    EXPECT_EQ(craft().getTargetGimmickIdByIndex(0), 900) << "no craft event held: the rows of ev000";
    craft().heldCraftEventOverride = CraftInfo::HeldCraftEvent { "cr1", kCraftNow + 86'400'000, 0 };
    craft().selectedCraftIndex = 2;
    EXPECT_EQ(craft().getTargetGimmickId(), 503);
    // Item 3 stays selected, but its level 2 row is the one with the negative need, so no gimmick
    // is found.
    craft().deliverablesLevel = 2;
    EXPECT_EQ(craft().getTargetGimmickId(), -1);

    deliverables("cr1", 1, "Cake", 10);
    deliverables("cr1", 2, "Big cake", 20);
    // Pairs of level and count. A count above 0 wins over the master, as 25 does over 20 for level
    // 2. Level 3 has a 0 here and no master row, so it ends at 0.
    craft().craftDeliverablesList = { { 1, 0 }, { 2, 25 }, { 3, 0 } };
    EXPECT_EQ(craft().getDeliverablesCraftCount("cr1", 1), 10) << "an answer's 0 leaves the master's count";
    EXPECT_EQ(craft().getDeliverablesCraftCount("cr1", 2), 25);
    EXPECT_EQ(craft().getDeliverablesCraftCount("cr1", 3), 0);
    EXPECT_EQ(craft().getDeliverablesCraftCount("cr1", 6), 0);
    EXPECT_EQ(craft().getDeliverablesCraftCount("other", 1), 0);
    EXPECT_EQ(craft().getDeliverablesName("cr1", 2), "Big cake");
    EXPECT_EQ(craft().getDeliverablesName("cr1", 5), "");
}

TEST_F(CraftStateTest, ItemsAddedRewardsByTypeAndRankingRowsMerged)
{
    // The second amount is 647 below the largest 32-bit value, so adding 1000 would overflow; the
    // sum has to stop at the maximum.
    craft().playerCraftItemList = { { 1, 4 }, { 2, 2'147'483'000 } };
    EXPECT_EQ(craft().addPlayerCraftItemAmount(1, 3), 7);
    EXPECT_EQ(craft().addPlayerCraftItemAmount(3, 3), 0) << "an item not held";
    // The refused add must not leave a new entry behind.
    EXPECT_EQ(craft().getPlayerCraftItemAmount(3), 0);
    EXPECT_EQ(craft().addPlayerCraftItemAmount(2, 1000), 2'147'483'647) << "kept in range";

    craft().craftGetRewardList = { { 1, 101, 0, 5 }, { 2, 511, 0, 100 }, { 2, 502, 0, 3 } };
    const auto ranking = craft().getCraftRewardList(2);
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_EQ(ranking[1]->commodityId, 502);

    EXPECT_EQ(craft().getCraftData(1), nullptr);
    CraftData& item1 = craft().getOrAddCraftData(1);
    item1.addCraftRankingData("a", 1, 90);
    item1.addCraftRankingData("b", 2, 80);
    // The second row for "a" overwrites the rank and amount of the first and keeps its place at
    // index 0; the list does not grow.
    item1.addCraftRankingData("a", 3, 70);
    ASSERT_EQ(craft().getCraftData(1)->craftRankingDataList.size(), 2u);
    EXPECT_EQ(item1.craftRankingDataList[0].playerId, "a");
    EXPECT_EQ(item1.craftRankingDataList[0].rank, 3);
    EXPECT_EQ(item1.craftRankingDataList[0].amount, 70);
    EXPECT_EQ(&craft().getOrAddCraftData(1), &item1);
}

} // namespace

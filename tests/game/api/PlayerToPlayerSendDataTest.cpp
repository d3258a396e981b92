// Send records per other player: the order kept, the daily removal of one clover request and
// one clover present, and the friend state's record per player id.
#include "game/api/PlayerToPlayerSendData.h"
#include "game/api/FriendInfo.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Send = PlayerToPlayerSendData;
using Records = std::vector<std::pair<int, int32_t>>;

// Reduces the records to pairs of type number and map id, which compare by value where the records
// themselves are held through pointers. The order is kept, since the tests check which of two
// equal records was removed.
Records recordsOf(const Send& data)
{
    Records out;
    for (const auto& record : data.getSendDataList())
        out.emplace_back(static_cast<int>(record->sendType), record->mapId);
    return out;
}

TEST(PlayerToPlayerSendDataTest, DailyRemovalTakesOneCloverRequestAndOneCloverPresent)
{
    struct Case {
        const char* name;
        Records added;
        int removals;
        Records left;
    };
    // Type 2 is a clover request, 4 a clover present and 5 a map unlock request. One removal takes
    // the earliest 2 and the earliest 4. In the third row { 2, 0 }, { 5, 3 }, { 2, 0 } becomes {
    // 5, 3 }, { 2, 0 }, and a second day takes the remaining 2 as well.
    const Case cases[] = {
        { "empty", {}, 1, {} },
        { "clover records go, map unlock stays", { { 4, 0 }, { 2, 0 }, { 5, 12 } }, 1, { { 5, 12 } } },
        { "only the first request per day", { { 2, 0 }, { 5, 3 }, { 2, 0 } }, 1, { { 5, 3 }, { 2, 0 } } },
        { "the second request the next day", { { 2, 0 }, { 5, 3 }, { 2, 0 } }, 2, { { 5, 3 } } },
        { "a present without a request", { { 7, 1 }, { 4, 0 }, { 4, 0 } }, 1, { { 7, 1 }, { 4, 0 } } },
        { "map unlock survives every day", { { 5, 1 }, { 7, 2 }, { 5, 1 } }, 5, { { 5, 1 }, { 7, 2 }, { 5, 1 } } },
    };
    for (const Case& c : cases) {
        Send data;
        for (const auto& [type, map] : c.added)
            data.addSendData("p1", static_cast<Send::ESendType>(type), map);
        for (int day = 0; day < c.removals; ++day)
            data.removeDailyRecords();
        EXPECT_EQ(recordsOf(data), c.left) << c.name;
        // The id comes with the first record added and survives the removals; without a record it
        // stays empty.
        EXPECT_EQ(data.getPlayerId(), c.added.empty() ? "" : "p1") << c.name;
    }
}

TEST(PlayerToPlayerSendDataTest, QueriesIdAndClear)
{
    Send data;
    EXPECT_TRUE(data.getPlayerId().empty());
    EXPECT_FALSE(data.isRequestedClover() || data.isPresentedClover() || data.isRequestedMapUnlock(0));
    data.addSendData("a", Send::SEND_TYPE_REQUEST_MAP_UNLOCK, 12);
    data.addSendData("b", Send::SEND_TYPE_REPLY_GIFT_MAP_UNLOCK, 3);
    data.addSendData("b", Send::SEND_TYPE_REQUEST_CLOVER, 0);
    EXPECT_EQ(data.getPlayerId(), "b") << "the last id is kept, the records stay";
    EXPECT_EQ(data.getSendDataList().size(), 3u);
    EXPECT_TRUE(data.isRequestedMapUnlock(12));
    // Both the type and the map have to match: the record for map 3 is a reply gift and not a
    // request, and the one for map 12 the other way round.
    EXPECT_FALSE(data.isRequestedMapUnlock(3));
    EXPECT_TRUE(data.hasReplyGiftMapUnlock(3));
    EXPECT_FALSE(data.hasReplyGiftMapUnlock(12));
    EXPECT_TRUE(data.isRequestedClover());
    EXPECT_FALSE(data.isPresentedClover());

    data.clear();
    EXPECT_TRUE(data.getPlayerId().empty());
    EXPECT_TRUE(data.getSendDataList().empty());
    // The object can be filled again after clear().
    data.addSendData("c", Send::SEND_TYPE_PRESENT_CLOVER, 0);
    EXPECT_TRUE(data.isPresentedClover());
}

TEST(PlayerToPlayerSendDataTest, FriendStateKeepsOneRecordPerPlayer)
{
    FriendInfo friends;
    EXPECT_EQ(friends.findPlayerToPlayerSend("x"), nullptr);
    // The first send creates the record of "x" and the second joins it, which makes one record
    // with two entries.
    friends.addPlayerToPlayerSend("x", Send::SEND_TYPE_REQUEST_CLOVER, 0);
    friends.addPlayerToPlayerSend("x", Send::SEND_TYPE_PRESENT_CLOVER, 0);
    friends.addPlayerToPlayerSend("y", Send::SEND_TYPE_REQUEST_MAP_UNLOCK, 4);
    ASSERT_NE(friends.findPlayerToPlayerSend("x"), nullptr);
    EXPECT_EQ(friends.findPlayerToPlayerSend("x")->getSendDataList().size(), 2u);
    friends.removeDailyPlayerToPlayerSend();
    // The daily removal empties the entries of "x", but its record can still be found, so a found
    // record may hold no entries. The null at the end comes from clearing the whole state.
    EXPECT_TRUE(friends.findPlayerToPlayerSend("x")->getSendDataList().empty());
    EXPECT_TRUE(friends.findPlayerToPlayerSend("y")->isRequestedMapUnlock(4));
    friends.clearPlayerToPlayerSend();
    EXPECT_EQ(friends.findPlayerToPlayerSend("y"), nullptr);
}

} // namespace

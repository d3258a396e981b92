// Friend, ranking and notice-list protocols: bodies, the friend and summary readers, the notice
// lists of stage results and the item-use ranking order.
#include "tests/game/api/ApiClientFixture.h"
#include "tests/game/api/ApiTestSupport.h"

#include "game/api/ConfigInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/api/WorldRecordPlayerData.h"

#include <ostream>

namespace {

using apiclient::ApiClientTest;
using apiclient::readTestData;

// One request and what it should put in the queue. A protocol of 0 means that nothing may be
// queued.
struct FriendBodyCase {
    const char* name;
    std::function<void(HttpInfo&, const HttpInfo::Callback&)> call;
    int32_t protocol;
    // The body's text between the opening brace and commSeq. Unless empty it must end in a comma,
    // because the test joins it directly to the commSeq member.
    const char* members;
    // How often the callback is called with null before the call returns, which is how a request
    // refused on the spot reports back.
    int nullCalls;
};

void PrintTo(const FriendBodyCase& c, std::ostream* out)
{
    *out << c.name;
}

class FriendRankingBodyTest : public ApiClientTest, public testing::WithParamInterface<FriendBodyCase> { };

TEST_P(FriendRankingBodyTest, WritesItsMembersInOrder)
{
    const FriendBodyCase& c = GetParam();
    int nullCalls = 0;
    c.call(*http, [&nullCalls](HttpData* data) { nullCalls += data ? 0 : 1; });
    // Checked before any answer can arrive, so it counts just the calls made from inside the
    // request method.
    EXPECT_EQ(nullCalls, c.nullCalls);
    if (c.protocol == 0) {
        EXPECT_EQ(http->getQueuedCount(), 0u);
        return;
    }
    ASSERT_NE(http->getFrontRequest(), nullptr);
    EXPECT_EQ(http->getFrontRequest()->getProtocol(), c.protocol);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // For BragToNobody the body must begin with
    // {\"stageId\":12,\"targetFriendList\":[],\"commSeq\":1, and whatever follows is left open.
    // The number is 1 because this is the first request of a new fixture.
    EXPECT_EQ(frontBody().rfind(std::string("{") + c.members + "\"commSeq\":1,", 0), 0u) << frontBody();
}

using FriendCb = const HttpInfo::Callback&;
// ReplyGift passes the largest unsigned 64-bit number, which a signed or floating conversion on
// the way to the body would change. The event ranking outside its mode queues nothing and calls
// back with null once.
INSTANTIATE_TEST_SUITE_P(Requests, FriendRankingBodyTest,
    testing::Values(FriendBodyCase { "FriendList", [](HttpInfo& h, FriendCb cb) { h.reqFriendList(cb); }, 24, "", 0 },
        FriendBodyCase { "ReplyOffer", [](HttpInfo& h, FriendCb cb) { h.reqReplyFriendOffer(cb, "PL_X", 2); }, 26,
            R"("targetPlayerId":"PL_X","replyType":2,)", 0 },
        FriendBodyCase { "Search", [](HttpInfo& h, FriendCb cb) { h.reqSearchFriend(cb, "ABC123"); }, 30,
            R"("friendCode":"ABC123",)", 0 },
        FriendBodyCase { "PresentClover", [](HttpInfo& h, FriendCb cb) { h.reqPresentClover(cb, "PL_X", false); }, 32,
            R"("targetPlayerId":"PL_X",)", 0 },
        FriendBodyCase { "RequestMapUnlock", [](HttpInfo& h, FriendCb cb) { h.reqRequestMapUnlock(cb, "PL_X", 4); }, 33,
            R"("targetPlayerId":"PL_X","mapId":4,)", 0 },
        FriendBodyCase { "ReplyGift",
            [](HttpInfo& h, FriendCb cb) { h.reqReplyGift(cb, "PL_X", 18446744073709551615ULL, 2, 4); }, 34,
            R"("targetPlayerId":"PL_X","giftboxSeq":18446744073709551615,"sendType":2,"mapId":4,)", 0 },
        FriendBodyCase { "BragToNobody", [](HttpInfo& h, FriendCb cb) { h.reqStageOverTakeBrag(cb, 12, {}); }, 35,
            R"("stageId":12,"targetFriendList":[],)", 0 },
        FriendBodyCase { "BragInOrder",
            [](HttpInfo& h, FriendCb cb) {
                // B stands before A in the call and in the expected body, so the list must be
                // written in the caller's order and not sorted.
                h.reqStageOverTakeBrag(cb, 12, { "B", "A" });
            },
            35, R"("stageId":12,"targetFriendList":["B","A"],)", 0 },
        FriendBodyCase { "StageRanking", [](HttpInfo& h, FriendCb cb) { h.reqStageScoreRanking(cb, 12); }, 72,
            R"("stageId":12,)", 0 },
        FriendBodyCase { "EventRankingOutOfMode",
            [](HttpInfo& h, FriendCb cb) { h.reqEventStageScoreRanking(cb, 1005); }, 0, "", 1 },
        FriendBodyCase { "ItemUseRanking", [](HttpInfo& h, FriendCb cb) { h.reqEventItemUseRanking(cb, "EV"); }, 107,
            R"("eventId":"EV",)", 0 }),
    [](const testing::TestParamInfo<FriendBodyCase>& param) { return std::string(param.param.name); });

// --- Friend readers ------------------------------------------------------------------------------

class FriendReaderTest : public ApiClientTest { };

// The second argument of receiveFriendList picks how much is replaced: false takes friends and
// event friends, true the event friends alone. The three answers run one after another on the same
// state, so each step also checks what the one before left behind.
TEST_F(FriendReaderTest, TheFriendListReplacesFriendsAndDefaultsOptionalMembers)
{
    const auto answer = apitest::parseJson(readTestData("friendList.json"));
    ASSERT_TRUE(HttpInfo::receiveFriendList(*answer, false));
    const FriendInfo& info = *state.getFriendInfo();
    ASSERT_EQ(info.friends().size(), 2u);
    const FriendData* bare = info.findFriend("PL_B");
    ASSERT_NE(bare, nullptr);
    // An absent status reads -1 while the other absent members below read 0, so 0 remains free to
    // be a real status.
    EXPECT_EQ(bare->getFriendStatus(), -1);
    EXPECT_EQ(bare->getPictureIdFlg(), 0);
    EXPECT_EQ(bare->getMyBackgroundQuroId(), 0);
    EXPECT_EQ(bare->getTotalDinnerStageClearCount(), 0);
    EXPECT_EQ(bare->getDeleteAccountFlag(), 0);
    const FriendData* full = info.findFriend("PL_A");
    ASSERT_NE(full, nullptr);
    // Elements that are no object or lack the id are skipped.
    EXPECT_EQ(full->getMyQuroIdList(), std::vector<int32_t> { 5 });
    EXPECT_EQ(full->getFriendStatus(), 2);
    EXPECT_EQ(full->getLastActiveDate(), 1699990000000);
    // Asserted because the next line goes through the pointer. The lookup gives null for an event
    // without friends, as the second answer shows.
    ASSERT_NE(info.findEventFriends("EV1"), nullptr);
    EXPECT_EQ(info.findEventFriends("EV1")->at(0).eventStageGreatFlagCount, 0);

    // The event-info call replaces only the event friends.
    const auto eventOnly = apitest::parseJson(R"({"eventFriendList":[]})");
    ASSERT_TRUE(HttpInfo::receiveFriendList(*eventOnly, true));
    // The two friends of the first answer must still be there although this one has no friend
    // list, which with false would empty them.
    EXPECT_EQ(info.friends().size(), 2u);
    EXPECT_EQ(info.findEventFriends("EV1"), nullptr);

    // An answer without the lists empties both.
    const auto empty = apitest::parseJson("{}");
    ASSERT_TRUE(HttpInfo::receiveFriendList(*empty, false));
    EXPECT_TRUE(info.friends().empty());
}

TEST_F(FriendReaderTest, AMalformedRecordChangesNoFriend)
{
    // An empty record is enough, since only the key's survival is checked.
    state.getFriendInfo()->friends()["KEEP"] = std::make_unique<FriendData>();
    // "rank" of another type.
    const auto answer = apitest::parseJson(R"({"friendList":[{"playerId":"A","userName":"a","pictureId":1,"titleId":1,)"
                                           R"("totalLoginDays":1,"stageId":1,"onBridgeFlag":0,"stageFlagCount":1,)"
                                           R"("stageGreatFlagCount":1,"stageRainbowFlagCount":1,"rank":"1",)"
                                           R"("friendDate":1,"lastActiveDate":1}]})");
    // The rank is given as text, so the answer is refused. KEEP is still there afterwards, which
    // holds only if the records are read in full before the old friends are replaced.
    EXPECT_FALSE(HttpInfo::receiveFriendList(*answer, false));
    EXPECT_EQ(state.getFriendInfo()->friends().count("KEEP"), 1u);
}

TEST_F(FriendReaderTest, OfferListsFillTheirMapsAndAMissingOneEmptiesIts)
{
    // Put into the one map whose list the answer lacks. It must be gone afterwards, so a missing
    // list counts as an empty one and does not mean unchanged.
    state.getFriendInfo()->offered()["OLD"] = std::make_unique<SimplePlayerData>();
    const auto answer = apitest::parseJson(readTestData("friendOfferList.json"));
    ASSERT_TRUE(HttpInfo::receiveFriendOfferList(*answer));
    const FriendInfo& info = *state.getFriendInfo();
    EXPECT_TRUE(info.offered().empty());
    ASSERT_EQ(info.offers().size(), 1u);
    EXPECT_EQ(info.offers().at("PL_O")->getOfferDate(), 1698000000000);
    ASSERT_EQ(info.recommends().size(), 1u);
    // A recommended player has made no offer, so the date reads 0, while the offering player above
    // has one.
    EXPECT_EQ(info.recommends().at("PL_R")->getOfferDate(), 0);
}

TEST_F(FriendReaderTest, TheShareBonusStoresTheNextShareTime)
{
    const auto answer = apitest::parseJson(R"({"nextShareEnableTime":1700000000000,"beginnerMissionProgress":[]})");
    ASSERT_TRUE(HttpInfo::receiveShareBonus(*answer));
    EXPECT_EQ(state.getPlayerData()->getNextShareEnableTime(), 1700000000000);
    // This number is 2 to the power of 64 less 1, above the signed 64-bit maximum of
    // 9223372036854775807. Stored anyway it would wrap to -1, so the reader refuses it and the
    // earlier time stays.
    const auto tooLarge = apitest::parseJson(R"({"nextShareEnableTime":18446744073709551615})");
    EXPECT_FALSE(HttpInfo::receiveShareBonus(*tooLarge));
    EXPECT_EQ(state.getPlayerData()->getNextShareEnableTime(), 1700000000000);
}

// The picture id goes back to 1 and not to 0. A maintainer who resets every number to 0 would
// break this.
TEST(SimplePlayerDataTest, AClearedSummaryHasPictureOneAndNoCharacters)
{
    SimplePlayerData data;
    data.setPictureId(9);
    data.addQuroId(4);
    data.setOfferDate(12);
    data.clear();
    EXPECT_EQ(data.getPictureId(), 1);
    EXPECT_TRUE(data.getMyQuroIdList().empty());
    EXPECT_EQ(data.getOfferDate(), 0);
}

// --- Notice lists --------------------------------------------------------------------------------

TEST_F(ApiClientTest, NoticeListsKeepTheLastScoreOvertakeAndSumEqualRewards)
{
    // Each list repeats something to show its own rule. Of three overtakes the last, C, is kept.
    // The two rewards of commodity 101 become one of 100 + 50 = 150 at the first one's place. Shop
    // type 1 comes twice, and the later open condition, 5, wins.
    const auto answer = apitest::parseJson(
        R"({"scoreOverTakeList":[{"rank":3,"playerId":"A","score":1,"rewardCoin":1},)"
        R"({"rank":2,"playerId":"B","score":2,"rewardCoin":2},)"
        R"({"rank":1,"playerId":"C","score":3,"rewardCoin":3}],)"
        R"("eventRewardList":[{"commodityId":101,"paramId":0,"amount":100},)"
        R"({"commodityId":301,"paramId":0,"amount":1},{"commodityId":101,"paramId":0,"amount":50}],)"
        R"("greatDoduzudaShopList":[{"shopType":1,"openCondition":2},{"shopType":1,"openCondition":5}]})");
    ASSERT_TRUE(HttpInfo::receiveScoreOverTake(*answer));
    ASSERT_TRUE(HttpInfo::receivetClearCpEventRewardList(*answer));
    ASSERT_TRUE(HttpInfo::receiveGreatDoduzudaShopList(*answer));
    NoticeInfo& notices = *state.getNoticeInfo();
    ASSERT_NE(notices.getScoreOvertake(), nullptr);
    EXPECT_EQ(notices.getScoreOvertake()->playerId, "C");
    const std::vector<RewardData>& rewards = state.getEventInfo()->clearCampaignRewards;
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].commodityId, 101);
    EXPECT_EQ(rewards[0].amount, 150);
    EXPECT_EQ(rewards[1].commodityId, 301);
    ASSERT_EQ(notices.getDoduzudaShops().size(), 1u);
    // The shops are keyed by their type, which is why two rows of type 1 leave a single entry.
    EXPECT_EQ(notices.getDoduzudaShops().at(1).openCondition, 5);

    // A missing list keeps the score overtake but empties the shops and rewards.
    const auto empty = apitest::parseJson("{}");
    ASSERT_TRUE(HttpInfo::receiveScoreOverTake(*empty));
    ASSERT_TRUE(HttpInfo::receivetClearCpEventRewardList(*empty));
    ASSERT_TRUE(HttpInfo::receiveGreatDoduzudaShopList(*empty));
    EXPECT_NE(notices.getScoreOvertake(), nullptr);
    EXPECT_TRUE(state.getEventInfo()->clearCampaignRewards.empty());
    EXPECT_TRUE(notices.getDoduzudaShops().empty());
}

// --- Rankings ------------------------------------------------------------------------------------

TEST_F(ApiClientTest, TheStageRankingReadsHoldersAndIgnoresMonthlyBestWhenOff)
{
    givePlayer();
    answerWith("/ranking/stageScoreRanking", readTestData("stageScoreRanking.json"));
    // This goes through the queue and the embedded server, where the reader tests above call the
    // reader directly. A refused answer would therefore show up as an open dialog, which is
    // checked after settling.
    http->reqStageScoreRanking([](HttpData*) {}, 12);
    settle();
    EXPECT_EQ(presenter.openCount(), 0u);
    StageInfo& stages = *state.getStageInfo();
    EXPECT_EQ(stages.getWorldRank(), 42);
    ASSERT_EQ(stages.getFriendRanking().size(), 2u);
    EXPECT_EQ(stages.getFriendRanking()[1]->getPlayerId(), "PL_B");
    ASSERT_NE(stages.worldRecordPlayer, nullptr);
    // Of two holders the last is kept; absent optional members read 0.
    EXPECT_EQ(stages.worldRecordPlayer->getPlayerId(), "PL_W2");
    EXPECT_EQ(stages.worldRecordPlayer->getScore(), 99000);
    EXPECT_EQ(stages.worldRecordPlayer->getPictureIdFlg(), 0);
    EXPECT_EQ(stages.worldRecordPlayer->getTotalDinnerStageChallengeStarCount(), 0);
    // The answer does name a monthly best player, as the second request with the same data shows,
    // but it is passed over until the setting is ON.
    EXPECT_EQ(stages.monthlyBestPlayer, nullptr);

    // The configuration is one shared instance that outlives this test. It must stay set until the
    // answer has been read, and it is cleared straight after settling, before an ASSERT could
    // return early and leave it on for later tests.
    ConfigInfo::getInstance()->set("MONTHLY_BEST", "ON");
    http->reqStageScoreRanking([](HttpData*) {}, 12);
    settle();
    ConfigInfo::getInstance()->clear();
    ASSERT_NE(stages.monthlyBestPlayer, nullptr);
    EXPECT_EQ(stages.monthlyBestPlayer->getPlayerId(), "PL_M");
    EXPECT_EQ(stages.monthlyBestPlayer->getScore(), 70000);
    EXPECT_EQ(stages.monthlyBestPlayer->getTotalDinnerStageChallengeStarCount(), 2);

    // A later answer naming no holder takes the earlier records away.
    answerWith("/ranking/stageScoreRanking",
        R"({"commResult":0,"systemResultCode":0,"worldRank":1,"friendRanking":[],"worldRecordPlayer":[]})");
    http->reqStageScoreRanking([](HttpData*) {}, 12);
    settle();
    EXPECT_EQ(stages.worldRecordPlayer, nullptr);
    // The setting is off again and the answer names no monthly holder. The old record must go and
    // not linger beside a ranking it does not belong to.
    EXPECT_EQ(stages.monthlyBestPlayer, nullptr);
}

TEST(WorldRecordPlayerDataTest, TheValueFormSetsTheHolderFieldsAndClearingResetsTheScore)
{
    // Most arguments are plain integers in a row, so two swapped ones would still compile. The
    // checks below pick out several by value, such as 12345 for the score and 4 for the title.
    WorldRecordPlayerData record("PL", "name", 3, 1, 4, 12345, 9, 20, 18, 5, 2, 7, 1, 2, { 11, 12 });
    EXPECT_EQ(record.getScore(), 12345);
    EXPECT_EQ(record.getTitleId(), 4);
    EXPECT_EQ(record.getStageRainbowFlagCount(), 2);
    EXPECT_EQ(record.getMyBackgroundQuroId(), 7);
    EXPECT_EQ(record.getMyQuroIdList(), (std::vector<int32_t> { 11, 12 }));
    // No argument is 0, so this value is the default: the constructor does not take the bridge
    // flag.
    EXPECT_EQ(record.getOnBridgeFlag(), 0);
    WorldRecordPlayerData copy;
    copy.copyFrom(record);
    // The score belongs to the record and the player id to the summary part, so both are checked
    // to see that the copy covers the two.
    EXPECT_EQ(copy.getScore(), 12345);
    EXPECT_EQ(copy.getPlayerId(), "PL");
    copy.clear();
    EXPECT_EQ(copy.getScore(), 0);
    // The same default as a cleared summary, so clearing the record has to reset the summary's
    // fields along with the score.
    EXPECT_EQ(copy.getPictureId(), 1);
    EXPECT_TRUE(copy.getPlayerId().empty());
}

struct RankOrderCase {
    const char* name;
    // Written in the order the server would send them, which differs from the expected order so
    // that an unsorted list fails.
    std::vector<std::pair<std::string, int32_t>> rows; // player id, rank
    std::vector<std::string> expected;
};

void PrintTo(const RankOrderCase& c, std::ostream* out)
{
    *out << c.name;
}

class ItemUseRankingOrderTest : public ApiClientTest, public testing::WithParamInterface<RankOrderCase> { };

// Rows are sorted by rising rank. On equal ranks the own player goes first, and the others follow
// by comparing their ids byte by byte.
TEST_P(ItemUseRankingOrderTest, OrdersByRankThenOwnPlayerThenId)
{
    // Needed before the answer is read, because the reader sorts while it stores and takes the own
    // id from the login state.
    state.getLoginState()->playerId = "ME";
    std::string rows;
    // Builds one object per row, such as {\"playerId\":\"A\",\"rank\":2,\"useItemCnt\":1}, with a
    // comma before each but the first. The use count is the same in all rows, so it cannot affect
    // the order.
    for (const auto& [id, rank] : GetParam().rows)
        rows += (rows.empty() ? "" : ",") + std::string(R"({"playerId":")") + id + R"(","rank":)" + std::to_string(rank)
            + R"(,"useItemCnt":1})";
    const auto answer = apitest::parseJson(R"({"useItemCntRankingList":[)" + rows + "]}");
    ASSERT_TRUE(HttpInfo::receiveEventItemUseRanking(*answer));
    std::vector<std::string> order;
    for (const ItemUseRankData& row : state.getEventInfo()->itemUseRanking)
        order.push_back(row.playerId);
    EXPECT_EQ(order, GetParam().expected);
}

// In the first case Z leads with rank 1, and ME passes A on the shared rank 2 although A sorts
// first as text. The second has no own row, so ids alone decide: abc is a prefix of abcd and comes
// before it, and b is last.
INSTANTIATE_TEST_SUITE_P(Orders, ItemUseRankingOrderTest,
    testing::Values(
        RankOrderCase { "OwnPlayerFirstOnEqualRank", { { "A", 2 }, { "ME", 2 }, { "Z", 1 } }, { "Z", "ME", "A" } },
        RankOrderCase { "PrefixFirstThenBytes", { { "b", 1 }, { "abcd", 1 }, { "abc", 1 } }, { "abc", "abcd", "b" } }),
    [](const testing::TestParamInfo<RankOrderCase>& param) { return std::string(param.param.name); });

// The answer has no ranking list, which must empty the ranking without keeping the rewards and the
// team from being read.
TEST_F(ApiClientTest, TheItemUseRankingKeepsRewardsAndTeamMembers)
{
    const auto answer
        = apitest::parseJson(R"({"useItemGetRewardList":[{"commodityId":101,"paramId":0,"amount":3}],)"
                             R"("useItemTeamPlayerList":[{"playerId":"T","userName":"t","pictureId":2,"titleId":1,)"
                             R"("totalLoginDays":1,"stageId":3,"stageFlagCount":1,"stageGreatFlagCount":0,)"
                             R"("stageRainbowFlagCount":0,"friendStatus":1}]})");
    ASSERT_TRUE(HttpInfo::receiveEventItemUseRanking(*answer));
    EventInfo& events = *state.getEventInfo();
    EXPECT_TRUE(events.itemUseRanking.empty());
    ASSERT_EQ(events.itemUseRewards.size(), 1u);
    // Asserted first because at() throws on a missing key, which would hide the real failure.
    ASSERT_EQ(events.itemUseTeam.count("T"), 1u);
    EXPECT_EQ(events.itemUseTeam.at("T")->getFriendStatus(), 1);
}

} // namespace

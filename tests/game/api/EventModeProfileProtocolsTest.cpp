// Fest, dojo, craft, gogo, garden, tutorial-log, profile and account-link protocols: bodies and
// answers.
#include "tests/game/api/ApiClientFixture.h"
#include "tests/game/api/ApiTestSupport.h"

#include "game/api/CraftInfo.h"
#include "game/api/DojoInfo.h"
#include "game/api/EventGetRewardData.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/FriendInviteInfo.h"
#include "game/api/GameData.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"

#include <ostream>

namespace {

using apiclient::ApiClientTest;
using apiclient::readTestData;

using ProfileCb = const HttpInfo::Callback&;

// One request and the body it must write. A protocol of 0 marks a request that must not be queued
// at all. The members string is the JSON text between the opening brace and commSeq, so it ends
// with a comma unless it is empty.
struct ProfileBodyCase {
    // Also becomes the test's name suffix, so it must be unique in the list and hold just letters,
    // digits and underscores, as googletest demands.
    const char* name;
    std::function<void(HttpInfo&, ProfileCb)> call;
    // When true, tutorial 401 is marked as cleared before the request is made.
    bool gardenTutorialCleared;
    int32_t protocol;
    // How often the callback must run with null data during the call itself. Nothing is settled in
    // this test, so an answer that arrives later is not counted.
    int nullCalls;
    const char* members;
};

// googletest finds this overload by the argument's type and uses it in failure messages. Without
// it the case would be printed as raw bytes.
void PrintTo(const ProfileBodyCase& c, std::ostream* out)
{
    *out << c.name;
}

class EventModeBodyTest : public ApiClientTest, public testing::WithParamInterface<ProfileBodyCase> { };

// The request is looked at while it still waits in the queue, so the test does not call settle().
TEST_P(EventModeBodyTest, WritesItsMembersInOrder)
{
    const ProfileBodyCase& c = GetParam();
    // Must come before the call, because the garden body depends on it: the same arguments write
    // tutorialId 401 while the tutorial is open and 0 once it is cleared.
    if (c.gardenTutorialCleared)
        state.getTutorialInfo()->addCleared(401);
    int nullCalls = 0;
    c.call(*http, [&nullCalls](HttpData* data) { nullCalls += data ? 0 : 1; });
    EXPECT_EQ(nullCalls, c.nullCalls);
    // With no event to log for, the request reports null once and queues nothing. The test ends
    // here because there is no front request whose body could be read.
    if (c.protocol == 0) {
        EXPECT_EQ(http->getQueuedCount(), 0u);
        return;
    }
    // An ASSERT rather than an EXPECT, as the next lines dereference the pointer.
    ASSERT_NE(http->getFrontRequest(), nullptr);
    EXPECT_EQ(http->getFrontRequest()->getProtocol(), c.protocol);
    // rfind with position 0 yields 0 just when the body starts with the given text, so the order
    // of the members counts while whatever follows commSeq is ignored. For DojoInfo the body must
    // start with {"eventId":"DJ","commSeq":1, and for an empty members string with {"commSeq":1,
    // instead.
    EXPECT_EQ(frontBody().rfind(std::string("{") + c.members + "\"commSeq\":1,", 0), 0u) << frontBody();
}

// Some cases work as pairs. CraftInfoShowing and CraftInfoCounting both pass a count of 5, yet
// craftCnt is written for display status 2 and left out for 1. The two link cases run without a
// linked provider and still send both provider members, as NONE and an empty token.
INSTANTIATE_TEST_SUITE_P(Requests, EventModeBodyTest,
    testing::Values(
        ProfileBodyCase { "GogoInfo", [](HttpInfo& h, ProfileCb cb) { h.reqGetGogoQuroInfo(cb); }, false, 42, 0, "" },
        ProfileBodyCase { "FestRankingKeepsAnEmptyEventId", [](HttpInfo& h, ProfileCb cb) { h.reqFestRanking(cb, ""); },
            false, 114, 0, R"("eventId":"",)" },
        ProfileBodyCase { "PointRewardNoClaims", [](HttpInfo& h, ProfileCb cb) { h.reqGetPointReward(cb, "FE", {}); },
            false, 116, 0, R"("eventId":"FE","targetList":[],)" },
        ProfileBodyCase { "DojoInfo", [](HttpInfo& h, ProfileCb cb) { h.reqGetDojoInfo(cb, "DJ"); }, false, 117, 0,
            R"("eventId":"DJ",)" },
        ProfileBodyCase { "CraftInfoShowing", [](HttpInfo& h, ProfileCb cb) { h.reqGetCraftInfo(cb, "CR", 1, 5); },
            false, 124, 0, R"("eventId":"CR","dispStatus":1,)" },
        ProfileBodyCase { "CraftInfoCounting", [](HttpInfo& h, ProfileCb cb) { h.reqGetCraftInfo(cb, "CR", 2, 5); },
            false, 124, 0, R"("eventId":"CR","dispStatus":2,"craftCnt":5,)" },
        ProfileBodyCase { "CraftExchange", [](HttpInfo& h, ProfileCb cb) { h.reqGetCraftItemExchange(cb, "CR", 3); },
            false, 126, 0, R"("eventId":"CR","index":3,)" },
        ProfileBodyCase { "CraftHelp", [](HttpInfo& h, ProfileCb cb) { h.reqSendCraftHelp(cb, "CR", "PL_T"); }, false,
            133, 0, R"("eventId":"CR","targetPlayerId":"PL_T",)" },
        ProfileBodyCase { "AllCraftHelp", [](HttpInfo& h, ProfileCb cb) { h.reqAllSendCraftHelp(cb, 1, "CR"); }, false,
            135, 0, R"("movieStatus":1,"eventId":"CR",)" },
        ProfileBodyCase { "CraftCountReward",
            [](HttpInfo& h, ProfileCb cb) { h.reqGetCraftCountReward(cb, "CR", { EventGetRewardData(1, 2, 0) }); },
            false, 136, 0, R"("eventId":"CR","targetList":[{"eventSubId":1,"rewardBoxId":2,"index":0}],)" },
        ProfileBodyCase { "GardenBeforeTutorial", [](HttpInfo& h, ProfileCb cb) { h.reqGardeningResult(cb, 4, 1, 2); },
            false, 66, 0, R"("quroId":4,"lineNo":1,"stepNo":2,"tutorialId":401,)" },
        ProfileBodyCase { "GardenAfterTutorial", [](HttpInfo& h, ProfileCb cb) { h.reqGardeningResult(cb, 4, 1, 2); },
            true, 66, 0, R"("quroId":4,"lineNo":1,"stepNo":2,"tutorialId":0,)" },
        ProfileBodyCase { "TutorialLog", [](HttpInfo& h, ProfileCb cb) { h.reqSetTutorialLog(cb, 101, 2); }, false, 67,
            0, R"("tutorialId":101,"recordType":2,)" },
        ProfileBodyCase { "EventTutorialLogWithoutEvent",
            [](HttpInfo& h, ProfileCb cb) { h.reqSetEventTutorialLog(cb, 5, 1); }, false, 0, 1, "" },
        ProfileBodyCase { "UserName", [](HttpInfo& h, ProfileCb cb) { h.reqSetUserName(cb, "Mio"); }, false, 84, 0,
            R"("userName":"Mio",)" },
        ProfileBodyCase { "Picture", [](HttpInfo& h, ProfileCb cb) { h.reqSetPictureId(cb, 7, 1); }, false, 85, 0,
            R"("pictureId":7,"pictureIdFlg":1,)" },
        ProfileBodyCase { "LinkUnlinked", [](HttpInfo& h, ProfileCb cb) { h.reqLinkProvider(cb); }, false, 87, 0,
            R"("providerId":"NONE","providerToken":"",)" },
        ProfileBodyCase { "LinkForce", [](HttpInfo& h, ProfileCb cb) { h.reqLinkProviderForce("KEY", cb); }, false, 88,
            0, R"("userKey":"KEY","providerId":"NONE","providerToken":"",)" },
        ProfileBodyCase { "Unlink", [](HttpInfo& h, ProfileCb cb) { h.reqUnlinkProvider(cb); }, false, 89, 0, "" }),
    [](const testing::TestParamInfo<ProfileBodyCase>& param) { return std::string(param.param.name); });

// --- Answers -------------------------------------------------------------------------------------

TEST_F(ApiClientTest, TheGogoInformationListsItsClearKeepers)
{
    // Three entries are put in first, so the single entry expected below shows that the answer
    // replaces the list. Appending would give four.
    state.getGogoQuroInfo()->clearKeepingPlayers.resize(3);
    const auto answer = apitest::parseJson(
        R"({"serialClearCount":4,"playerNum":30,"failedPlayerNum":2,"clearKeepingPlayerList":[{"playerId":"K",)"
        R"("userName":"k","pictureId":2,"pictureIdFlg":0,"titleId":1,"totalLoginDays":3,"stageId":9,)"
        R"("stageFlagCount":1,"stageGreatFlagCount":0,"stageRainbowFlagCount":0,"myBackgroundQuroId":0,)"
        R"("myQuroIdList":[{"quroId":2}],"serialClearCount":6}]})");
    ASSERT_TRUE(HttpInfo::receiveGetGogoQuroInfo(*answer));
    const GogoQuroInfo& gogo = *state.getGogoQuroInfo();
    // serialClearCount occurs twice in the answer, 4 at the top and 6 in the player row. Expecting
    // 4 makes sure the row's value does not end up in the summary.
    EXPECT_EQ(gogo.serialClearCount, 4);
    EXPECT_EQ(gogo.failedPlayerNum, 2);
    ASSERT_EQ(gogo.clearKeepingPlayers.size(), 1u);
    // The answer lists the ids as objects with a quroId member, and the reader flattens them into
    // plain numbers.
    EXPECT_EQ(gogo.clearKeepingPlayers[0].getMyQuroIdList(), std::vector<int32_t> { 2 });
}

TEST_F(ApiClientTest, TheDojoInformationDefaultsAndAResultWithoutRewardShowsNoOldReward)
{
    DojoInfo& dojo = *state.getDojoInfo();
    // Leaves a reward behind, so that the zero checked after the answer cannot be a mere start
    // value.
    dojo.setSeasonReward(101, 5, 0);
    const auto bare = apitest::parseJson("{}");
    // An empty object is a valid answer. Missing levels read -1, which keeps them apart from a
    // real level, and a missing isOutOfTerm reads 1, so the dojo counts as out of term until an
    // answer says otherwise.
    ASSERT_TRUE(HttpInfo::receiveGetDojoInfo(*bare));
    EXPECT_EQ(dojo.dojoLevel, -1);
    EXPECT_EQ(dojo.preDojoLevel, -1);
    EXPECT_EQ(dojo.isOutOfTerm, 1);
    EXPECT_FALSE(dojo.getSeasonResult().hasResult);
    EXPECT_EQ(dojo.getSeasonResult().commodityId, 0) << "every answer clears the reward with the result";

    // Set once more because the bare answer has just cleared it. This time the answer does carry a
    // season result, but one with an empty reward list.
    dojo.setSeasonReward(101, 5, 0);
    const auto answer
        = apitest::parseJson(R"({"dojoLevel":12,"isOutOfTerm":0,"dojoLevelResultList":[)"
                             R"({"eventId":"DJ","dojoLevel":11,"userName":"u","pictureId":2,"titleId":1,"rank":3,)"
                             R"("dojoLevelRankingRewardList":[]}]})");
    ASSERT_TRUE(HttpInfo::receiveGetDojoInfo(*answer));
    // The result row has a dojoLevel of its own, 11, which must not overwrite the 12 of the answer
    // itself.
    EXPECT_EQ(dojo.dojoLevel, 12);
    const DojoSeasonResult result = dojo.getSeasonResult();
    EXPECT_TRUE(result.hasResult);
    // The row carries no pictureIdFlg, so 0 is its default here.
    EXPECT_EQ(result.pictureIdFlg, 0);
    EXPECT_EQ(result.rank, 3);
    EXPECT_EQ(result.commodityId, 0) << "a season without reward does not show the last one's";
    EXPECT_EQ(result.amount, 0);
}

TEST_F(ApiClientTest, CraftInformationAndHelpDefaultToZero)
{
    CraftInfo& craft = *state.getCraftInfo();
    // Values other than zero, so that the zeros expected below prove a missing member resets its
    // field instead of leaving the old value.
    craft.teamId = 9;
    craft.helpBoostValue = 30;
    const auto answer = apitest::parseJson(R"({"dispStatus":2,"deliverablesLevel":4})");
    // One answer goes through both readers. It has neither teamId nor helpBoostValue, and both
    // calls still succeed, so these members are optional.
    ASSERT_TRUE(HttpInfo::receiveGetCraftInfo(*answer));
    ASSERT_TRUE(HttpInfo::receiveGetCraftHelpInfo(*answer));
    EXPECT_EQ(craft.dispStatus, 2);
    EXPECT_EQ(craft.teamId, 0);
    EXPECT_EQ(craft.deliverablesLevel, 4);
    EXPECT_EQ(craft.helpBoostValue, 0);
}

TEST_F(ApiClientTest, CraftInformationFillsTheTeamItemsAndRankings)
{
    // The figures expected below mirror getCraftInfo.json. Whoever edits that data must adjust
    // them together.
    const auto answer = apitest::parseJson(readTestData("getCraftInfo.json"));
    ASSERT_TRUE(HttpInfo::receiveGetCraftInfo(*answer));
    CraftInfo& craft = *state.getCraftInfo();
    EXPECT_EQ(craft.teamId, 12);
    ASSERT_EQ(craft.craftTeamPlayerMap.size(), 2u);
    // Team players are looked up by player id, and the result is a pointer that has to be checked
    // before use.
    const CraftTeamPlayerData* mate = craft.getCraftTeamPlayer("PL_M");
    ASSERT_NE(mate, nullptr);
    EXPECT_EQ(mate->getFriendStatus(), -1);
    EXPECT_EQ(mate->getMyQuroIdList(), (std::vector<int32_t> { 4, 9 }));
    // This time in milliseconds is far above the 32-bit limit of about 2.1 billion, so it has to
    // pass through the reader as a 64-bit number.
    EXPECT_EQ(mate->getNextHelpRecoveryTime(), 1700000000000);
    // Two rows of one craft item share its ranking.
    ASSERT_EQ(craft.craftDataList.size(), 2u);
    EXPECT_EQ(craft.craftDataList[0].craftRankingDataList.size(), 2u);
    EXPECT_EQ(craft.craftMessagePlayerList, std::vector<std::string> { "PL_M" });
    ASSERT_EQ(craft.playerCraftItemList.size(), 1u);

    // A craft result adds its count to the held item.
    const auto result = apitest::parseJson(R"({"coin":1,"clover":1,"targetCraftItemId":2,"targetCraftItemCount":3})");
    // The item is chosen by targetCraftItemId. Its amount ends at 8, the 5 it held from the data
    // plus the 3 of this result.
    ASSERT_TRUE(HttpInfo::receiveCraftStageResult(*result));
    EXPECT_EQ(craft.playerCraftItemList[0].amount, 8);

    // A malformed team changes nothing.
    const auto broken = apitest::parseJson(R"({"teamId":3,"craftTeamPlayerList":[{"playerId":"X"}]})");
    EXPECT_FALSE(HttpInfo::receiveGetCraftInfo(*broken));
    EXPECT_EQ(craft.teamId, 12);
    EXPECT_EQ(craft.craftTeamPlayerMap.size(), 2u);
}

TEST_F(ApiClientTest, ANameChangeReachesEveryRecordOfThePlayerAndReplacesInvitations)
{
    // The login's player id marks which records are the player's own, so it is set before the
    // answer is read.
    state.getLoginState()->playerId = "ME";
    FriendData mine;
    mine.setPlayerId("ME");
    state.getFriendInfo()->setFriendData(mine);
    state.getEventInfo()->festPlayers["ME"] = std::make_unique<FriendData>();
    // A second fest player under another id shows that the new name goes to the own record alone.
    state.getEventInfo()->festPlayers["OTHER"] = std::make_unique<FriendData>();
    // One entry goes into each invitation list, because the answer treats them differently: the
    // inviter zz must vanish while the invited player remains.
    InvitePlayerData invited;
    invited.inviteCount = 1;
    state.getFriendInviteInfo()->setInvitePlayerData(invited);
    InvitedMeData stale;
    stale.playerId = "zz";
    state.getFriendInviteInfo()->setInvitedMeData(stale);
    const auto answer = apitest::parseJson(readTestData("setUserName.json"));
    ASSERT_TRUE(HttpInfo::receiveSetUserName(*answer));
    EXPECT_EQ(state.getFriendInfo()->getMyPlayerData()->getUserName(), "Mio");
    EXPECT_EQ(state.getEventInfo()->getFestPlayer("ME")->getUserName(), "Mio");
    EXPECT_EQ(state.getEventInfo()->getFestPlayer("OTHER")->getUserName(), "");
    // Only the inviters are replaced: the invited players of the player data stay.
    EXPECT_EQ(state.getFriendInviteInfo()->getInvitePlayerList().size(), 1u);
    const auto& invites = state.getFriendInviteInfo()->getInvitedMeMap();
    // Both inviters come from the answer. With the old entry kept, the map would hold three.
    ASSERT_EQ(invites.size(), 2u);
    EXPECT_EQ(invites.count("zz"), 0u);
    const InvitedMeData* first = state.getFriendInviteInfo()->getInvitedMeData("");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pictureIdFlg, 0);

    // An answer without inviters still replaces the list, so the two from before are dropped
    // rather than kept.
    const auto noInvites = apitest::parseJson(R"({"userName":"Mia"})");
    ASSERT_TRUE(HttpInfo::receiveSetUserName(*noInvites));
    EXPECT_TRUE(state.getFriendInviteInfo()->getInvitedMeMap().empty());
}

// What the server answers as linkResult, and how many dialogs and callbacks must have followed
// once the exchange has settled.
struct LinkCase {
    int linkResult;
    std::size_t dialogs;
    int callbacks;
};

void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << "link result " << c.linkResult;
}

class LinkResultTest : public ApiClientTest, public testing::WithParamInterface<LinkCase> { };

TEST_P(LinkResultTest, AnUnexpectedLinkResultEndsInTheLinkErrorDialog)
{
    // Set beforehand, so that the false at the end must come from the exchange itself.
    state.getLoginState()->accountLinking = true;
    // Both general result codes are 0, which leaves linkResult as the one thing that differs
    // between the cases.
    answerWith("/login/linkProvider",
        R"({"commResult":0,"systemResultCode":0,"token":"T2","linkResult":)" + std::to_string(GetParam().linkResult)
            + "}");
    // The callback holds a reference to this counter, so it has to live until settle() has
    // returned.
    int calls = 0;
    http->reqLinkProvider([&calls](HttpData*) { ++calls; });
    settle();
    EXPECT_EQ(presenter.dialogs.size(), GetParam().dialogs);
    EXPECT_EQ(calls, GetParam().callbacks);
    // The token and the linking flag are checked for each case, including those that end in the
    // dialog: the new token is kept whatever the link result was.
    EXPECT_EQ(state.getLoginState()->token, "T2");
    EXPECT_FALSE(state.getLoginState()->accountLinking);
}

// Results 1 and 2 reach the callback without a dialog. 0 and 3, just outside that range, open one
// dialog and do not call back, so a caller cannot count on its callback after an error.
INSTANTIATE_TEST_SUITE_P(Results, LinkResultTest,
    testing::Values(LinkCase { 1, 0, 1 }, LinkCase { 2, 0, 1 }, LinkCase { 0, 1, 0 }, LinkCase { 3, 1, 0 }));

TEST_F(ApiClientTest, AnUnlinkDropsFriendsLinkedThroughTheProviderAndKeepsTheOwnEntry)
{
    FriendInfo& friends = *state.getFriendInfo();
    state.getLoginState()->playerId = "ME";
    // Stores a record in the friends map under its id and hands over its ownership. A set flag
    // also gives the record a picture address, so that the test can see both being cleared.
    const auto add = [&friends](const char* id, int32_t flag, int32_t rank) {
        auto record = std::make_unique<FriendData>();
        record->setPlayerId(id);
        record->setFacebookFlg(flag);
        record->setPictureUrl(flag ? "https://example.invalid/p.png" : "");
        record->setRank(rank);
        friends.friends()[id] = std::move(record);
    };
    // The own entry and A are linked through the provider, B is not. Removing A at rank 2 must
    // lift B from 3 to 2.
    add("ME", 1, 1);
    add("A", 1, 2);
    add("B", 0, 3);
    const auto answer = apitest::parseJson(R"({"token":"T3"})");
    ASSERT_TRUE(HttpInfo::receiveUnlinkProvider(*answer));
    ASSERT_NE(friends.getMyPlayerData(), nullptr);
    // The own entry carries the same flag as A but survives. It loses just the flag and the
    // picture address.
    EXPECT_EQ(friends.getMyPlayerData()->getFacebookFlg(), 0);
    EXPECT_EQ(friends.getMyPlayerData()->getPictureUrl(), "");
    EXPECT_EQ(friends.friends().count("A"), 0u);
    // Checked first because at() throws for a missing key.
    ASSERT_EQ(friends.friends().count("B"), 1u);
    EXPECT_EQ(friends.friends().at("B")->getRank(), 2) << "the friends below a removed one move up";
    EXPECT_EQ(state.getLoginState()->token, "T3");
}

} // namespace

namespace {

TEST_F(ApiClientTest, TheFestRankingSortsTermsAndPointRanksAndMergesEqualRows)
{
    state.getEventInfo()->festPlayers["OLD"] = std::make_unique<FriendData>();
    // Unlike the tests that call a reader directly, this one registers an answer for the path and
    // sends the request, so queueing and dispatch are covered as well.
    answerWith("/eventFes/fesRanking", readTestData("fesRanking.json"));
    http->reqFestRanking([](HttpData*) {}, "FE");
    settle();
    EXPECT_EQ(presenter.openCount(), 0u);
    EventInfo& events = *state.getEventInfo();
    // The sizes are asserted before the lists are indexed. They count the rows left after merging,
    // so they can be smaller than the number of rows in the data file.
    ASSERT_EQ(events.festDataList.size(), 2u);
    EXPECT_EQ(events.festDataList[0].fesTermId, 1);
    EXPECT_EQ(events.festDataList[0].getRewardList.size(), 2u);
    ASSERT_EQ(events.festDataList[1].rankingList.size(), 1u);
    EXPECT_EQ(events.festDataList[1].rankingList[0].score, 800);
    ASSERT_EQ(events.festPointRankingList.size(), 2u);
    // The first entry has to be the best point rank, whatever order the answer lists the rows in.
    EXPECT_EQ(events.festPointRankingList[0].playerId, "C");
    EXPECT_EQ(events.festPointRankingGetRewardList.size(), 1u);
    EXPECT_EQ(events.scoreBonusPoint, 30);
    // The ranking answer starts the fest players afresh.
    EXPECT_EQ(events.getFestPlayer("OLD"), nullptr);
    ASSERT_NE(events.getFestPlayer("A"), nullptr);
    EXPECT_EQ(events.getFestPlayer("A")->getFriendStatus(), -1);

    // A fest stage result: the ranks, and the first term when the answer names none.
    const auto result
        = apitest::parseJson(R"({"preRank":9,"nowRank":4,"fesRankingList":[{"playerId":"Z","rank":4,"score":7}]})");
    ASSERT_TRUE(HttpInfo::receiveFestResult(*result));
    // preRank goes to the fest as a whole, while nowRank 4 becomes the own rank of the term below.
    EXPECT_EQ(events.festPreRank, 9);
    EXPECT_EQ(events.festDataList[0].myRank, 4);
    ASSERT_EQ(events.festDataList[0].rankingList.size(), 1u);
    // The result has no bonus member, so the 30 from the ranking answer falls back to 0.
    EXPECT_EQ(events.scoreBonusPoint, 0);
}

} // namespace

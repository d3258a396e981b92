// Reward, mission, rolling, movie-bonus, ads-reward, handshake and activity protocols: bodies,
// and their answers read into the client state.
#include "tests/game/api/ApiClientFixture.h"
#include "tests/game/api/ApiTestSupport.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"

#include "game/api/DinnerInfo.h"
#include "game/api/EventGetRewardData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/MissionInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/QurokatuInfo.h"
#include "game/master/AreaMissionMast.h"

#include <ostream>

namespace {

using apiclient::ApiClientTest;
using apiclient::readTestData;

using MissionCb = const HttpInfo::Callback&;

// One request method per row: how it is called, under which play mode, and the protocol number,
// overlay and body it must produce.
struct MissionBodyCase {
    const char* name;
    // Takes the client and callback as arguments, because the table is built before a fixture, and
    // so a client, exists.
    std::function<void(HttpInfo&, MissionCb)> call;
    int32_t mode;
    // Zero means that the call must queue nothing; the test then stops before looking at a body.
    int32_t protocol;
    bool loading;
    // The part of the body before commSeq. It ends with its own comma, and an empty string means
    // that commSeq is the first member.
    const char* members;
};

void PrintTo(const MissionBodyCase& c, std::ostream* out)
{
    *out << c.name;
}

class MissionBodyTest : public ApiClientTest, public testing::WithParamInterface<MissionBodyCase> { };

// Compares the start of the body, from the opening brace up to commSeq, so an extra, missing or
// reordered member makes the row fail.
TEST_P(MissionBodyTest, WritesItsMembersInOrder)
{
    const MissionBodyCase& c = GetParam();
    state.getGameData()->setPlayMode(c.mode);
    // The activity rows pass no activity id, so the 8 in their bodies can only come from here. It
    // must be set before the call because the body is built during it.
    state.getPlayerData()->setQuroActivityId(8);
    c.call(*http, [](HttpData*) {});
    if (c.protocol == 0) {
        EXPECT_EQ(http->getQueuedCount(), 0u);
        return;
    }
    ASSERT_NE(http->getFrontRequest(), nullptr);
    EXPECT_EQ(http->getFrontRequest()->getProtocol(), c.protocol);
    // A rfind result of 0 means the body starts with this text. For MovieBonus that is
    // {"movieStatus":2,"commSeq":1, and whatever follows is left to the envelope tests.
    EXPECT_EQ(frontBody().rfind(std::string("{") + c.members + "\"commSeq\":1,", 0), 0u) << frontBody();
    EXPECT_EQ(presenter.loadingShown, c.loading ? 1 : 0);
}

using namespace apitest::modes;

// The two MapMovieBonus rows make the same call and differ only in play mode, which turns protocol
// 91 into 148. ItemMovieBonus takes the status first but writes commodityId first.
// EventRewardNoClaims shows that an empty claim list is still written, as [].
INSTANTIATE_TEST_SUITE_P(Requests, MissionBodyTest,
    testing::Values(
        MissionBodyCase { "Rolling", [](HttpInfo& h, MissionCb cb) { h.reqDrawLotsRolling(cb); }, N, 68, true, "" },
        MissionBodyCase { "AreaReward",
            [](HttpInfo& h, MissionCb cb) {
                // Given in descending order on purpose: the body must have [2,1], so the ids
                // aren't sorted on the way.
                h.reqGetReward(cb, { 2, 1 });
            },
            N, 69, true, R"("areaMissionIdList":[2,1],)" },
        MissionBodyCase { "PowerDailyHasNoMembers",
            [](HttpInfo& h, MissionCb cb) { h.reqGetPowerDailyMissionIdList(cb); }, N, 71, true, "" },
        MissionBodyCase { "EventAreaReward",
            [](HttpInfo& h, MissionCb cb) { h.reqGetEventAreaMissionReward(cb, { 5 }, "EV"); }, N, 81, true,
            R"("eventAreaMissionIdList":[5],"eventId":"EV",)" },
        MissionBodyCase { "CheckBadge", [](HttpInfo& h, MissionCb) { h.reqCheckBadge(); }, N, 83, false, "" },
        MissionBodyCase { "MovieBonus", [](HttpInfo& h, MissionCb cb) { h.reqTapjoyMovieBonus(2, cb); }, N, 90, true,
            R"("movieStatus":2,)" },
        MissionBodyCase { "MapMovieBonus", [](HttpInfo& h, MissionCb cb) { h.reqMapMovieBonus(2, cb); }, N, 91, true,
            R"("movieStatus":2,)" },
        MissionBodyCase { "MapMovieBonusInDinner", [](HttpInfo& h, MissionCb cb) { h.reqMapMovieBonus(2, cb); }, D, 148,
            true, R"("movieStatus":2,)" },
        MissionBodyCase { "ItemMovieBonus", [](HttpInfo& h, MissionCb cb) { h.reqItemMovieBonus(2, 302, cb); }, N, 92,
            true, R"("commodityId":302,"movieStatus":2,)" },
        MissionBodyCase { "UnlockKeyMovieBonus",
            [](HttpInfo& h, MissionCb cb) { h.reqMapUnlockKeyMovieBonus(2, cb, 6); }, N, 95, true,
            R"("mapId":6,"movieStatus":2,)" },
        MissionBodyCase { "HandshakeQuiet", [](HttpInfo& h, MissionCb cb) { h.reqHandshake(cb, true, false); }, N, 97,
            false, R"("ignoreMaintenance":1,)" },
        MissionBodyCase { "EventRewardNoClaims", [](HttpInfo& h, MissionCb cb) { h.reqEventGetReward(cb, "EV", {}); },
            N, 98, true, R"("eventId":"EV","targetList":[],)" },
        MissionBodyCase { "EventRewardClaims",
            [](HttpInfo& h, MissionCb cb) {
                // Each claim's three numbers become eventSubId, rewardBoxId and index in that
                // order, so 1, 2, 3 must not change places.
                h.reqEventGetReward(cb, "EV", { EventGetRewardData(1, 2, 3), EventGetRewardData(4, 5, 6) });
            },
            N, 98, true,
            R"("eventId":"EV","targetList":[{"eventSubId":1,"rewardBoxId":2,"index":3},)"
            R"({"eventSubId":4,"rewardBoxId":5,"index":6}],)" },
        MissionBodyCase { "AllAreaReward",
            [](HttpInfo& h, MissionCb cb) { h.reqGetAllAreaMissionReward(cb, { 7 }, "EV"); }, N, 99, true,
            R"("eventAllAreaMissionIdList":[7],"eventId":"EV",)" },
        MissionBodyCase { "BeginnerReward", [](HttpInfo& h, MissionCb cb) { h.reqGetBeginnerMissionReward(cb, { 3 }); },
            N, 100, true, R"("missionIdList":[3],)" },
        MissionBodyCase {
            "ShareNameCardSendsNothing", [](HttpInfo& h, MissionCb) { h.reqShareNameCard(); }, N, 0, false, "" },
        MissionBodyCase { "ActivityInfo", [](HttpInfo& h, MissionCb cb) { h.reqGetQuroActivityInfo(cb); }, N, 102, true,
            R"("quroActivityId":8,)" },
        MissionBodyCase { "ActivityTicketSendsTheHeldActivity",
            [](HttpInfo& h, MissionCb cb) { h.reqUseQuroActivityTicket(cb, 801, 12, 2); }, N, 103, true,
            R"("quroActivityId":8,"commodityId":801,"paramId":12,"getCount":2,)" },
        MissionBodyCase {
            "PouchInfoQuiet", [](HttpInfo& h, MissionCb cb) { h.reqMapPouchStageInfo(cb); }, N, 105, false, "" }),
    [](const testing::TestParamInfo<MissionBodyCase>& param) { return std::string(param.param.name); });

// --- Answers -------------------------------------------------------------------------------------

TEST_F(ApiClientTest, TheRollingAnswerReplacesResultsAndDefaultsTheParamId)
{
    // An old result to be replaced. If the answer were appended instead, the list would hold three
    // entries, not two.
    state.getPlayerInfo()->addRollingResult(1, 1, 1, 1);
    const auto answer = apitest::parseJson(R"({"RollingResultList":[{"quroId":3,"commodityId":801,"countOrId":3},)"
                                           R"({"paramId":4,"quroId":0,"commodityId":101,"countOrId":5}],"SkillLane":2,)"
                                           R"("NextRollingRecoveryTime":1700000000000,"ScoreUpQuroId":9})");
    ASSERT_TRUE(HttpInfo::receiveDrawLotsRolling(*answer));
    const std::vector<RollingResult> results = state.getPlayerInfo()->getRollingResults();
    ASSERT_EQ(results.size(), 2u);
    // The first element has no paramId and gets 0 instead of failing the whole answer; the second
    // keeps its 4.
    EXPECT_EQ(results[0].paramId, 0);
    EXPECT_EQ(results[1].paramId, 4);
    EXPECT_EQ(state.getPlayerInfo()->getSkillLane(), 2);
    EXPECT_EQ(state.getPlayerData()->getNextRollingRecoveryTime(), 1700000000000);
    EXPECT_EQ(state.getPlayerData()->getScoreUpQuroId(), 9);

    // A lower-case member name is not the answer's.
    const auto lower = apitest::parseJson(R"({"skillLane":2,"NextRollingRecoveryTime":1,"ScoreUpQuroId":9})");
    // The member is read as SkillLane, with a capital, so skillLane counts as missing and the
    // answer is refused. The two results from before must still be there.
    EXPECT_FALSE(HttpInfo::receiveDrawLotsRolling(*lower));
    EXPECT_EQ(state.getPlayerInfo()->getRollingResults().size(), 2u);
}

TEST_F(ApiClientTest, PowerDailyListsAreBothEmptiedFirst)
{
    MissionInfo& missions = *state.getMissionInfo();
    // Left over from an earlier answer. The new answer doesn't mention next-day missions, so the
    // list is empty afterwards only if it is cleared before reading. The received ids keep the
    // answer's order, 4 before 2.
    missions.nextDayPowerDailyMissionIds = { 9 };
    const auto answer = apitest::parseJson(R"({"missionIdList":[{"missionId":4},{"missionId":2}]})");
    ASSERT_TRUE(HttpInfo::receiveGetPowerDailyMissionIdList(*answer));
    EXPECT_EQ(missions.powerDailyMissionIds, (std::vector<int32_t> { 4, 2 }));
    EXPECT_TRUE(missions.nextDayPowerDailyMissionIds.empty());
}

struct MovieCase {
    const char* answer;
    int32_t clover;
    // The expected recovery time after the answer. The value 77 is the starting one and means that
    // the answer left it alone.
    int64_t nextRecovery;
    // How often the clover event must be posted: once or not at all.
    int cloverPosts;
};

void PrintTo(const MovieCase& c, std::ostream* out)
{
    *out << c.answer;
}

class MovieCloverTest : public ApiClientTest, public testing::WithParamInterface<MovieCase> { };

// Applies one movie-bonus answer to a player with 4 clovers and checks both the stored values and
// the event sent to listeners.
TEST_P(MovieCloverTest, MovieCloversComeOnlyAboveZero)
{
    const MovieCase& c = GetParam();
    state.getPlayerData()->setCloverDirect(4);
    state.getPlayerData()->setNextCloverRecoveryTime(77);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The dispatcher belongs to the director and is shared with other tests, so its state is kept
    // and put back. It is switched on here because a disabled dispatcher delivers no events, and
    // the count would stay at zero whatever the code did.
    const bool wasEnabled = dispatcher->isEnabled();
    dispatcher->setEnabled(true);
    int posts = 0;
    auto* listener
        = dispatcher->addCustomEventListener("event_AddCloverByTapjoy", [&posts](engine::EventCustom*) { ++posts; });
    const auto answer = apitest::parseJson(c.answer);
    EXPECT_TRUE(HttpInfo::receiveTapjoyMovieBonus(*answer));
    // The listener refers to the local counter, so it has to be removed before the test returns; a
    // later event would otherwise write to a variable that no longer exists.
    dispatcher->removeEventListener(listener);
    dispatcher->setEnabled(wasEnabled);
    EXPECT_EQ(state.getPlayerData()->getClover(), c.clover);
    EXPECT_EQ(state.getPlayerData()->getNextCloverRecoveryTime(), c.nextRecovery);
    EXPECT_EQ(posts, c.cloverPosts);
}

// With clover 0 the old 4 and 77 stay and nothing is posted. With 9 both values are taken over,
// but the event is posted only when giftBoxFlag is 0; with 1 the count changes silently.
INSTANTIATE_TEST_SUITE_P(Clovers, MovieCloverTest,
    testing::Values(MovieCase { R"({"clover":0})", 4, 77, 0 },
        MovieCase { R"({"clover":9,"nextCloverRecoveryTime":1700000000000,"giftBoxFlag":0})", 9, 1700000000000, 1 },
        MovieCase { R"({"clover":9,"nextCloverRecoveryTime":1700000000000,"giftBoxFlag":1})", 9, 1700000000000, 0 }));

// The filter looks for zero, not for positive numbers: 101 with amount 0 is dropped, while 502
// with -3 is kept. The earlier pair { 1, 1 } must be gone, so the list is replaced and not
// extended.
TEST_F(ApiClientTest, RewardListsDropZeroAmountsAndKeepNegativeOnes)
{
    state.getNoticeInfo()->offerwallRewards = { { 1, 1 } };
    const auto answer
        = apitest::parseJson(R"({"rewardList":[{"commodityId":101,"amount":0},{"commodityId":502,"amount":-3},)"
                             R"({"commodityId":511,"amount":40}]})");
    ASSERT_TRUE(HttpInfo::receiveGetGreeAdsRewardList(*answer));
    EXPECT_EQ(state.getNoticeInfo()->offerwallRewards,
        (std::vector<std::pair<int32_t, int32_t>> { { 502, -3 }, { 511, 40 } }));
}

TEST_F(ApiClientTest, TheActivityAnswerReplacesTheLineUpInAnswerOrder)
{
    // An old line-up entry that the answer has to remove; the size of 2 below would otherwise be
    // 3.
    state.getQurokatuInfo()->addLineUpData(1, 1, 1, 1, 1, 1);
    answerWith("/activity/getQuroActivityInfo", readTestData("getQuroActivityInfo.json"));
    http->reqGetQuroActivityInfo([](HttpData*) {});
    settle();
    // No dialog is open, so the values checked next come from an answer that was accepted.
    EXPECT_EQ(presenter.openCount(), 0u);
    const auto& lineUp = state.getQurokatuInfo()->getLineUp();
    ASSERT_EQ(lineUp.size(), 2u);
    EXPECT_EQ(lineUp[0]->commodityId, 801);
    EXPECT_EQ(lineUp[0]->dispOrder, 2);
    EXPECT_EQ(lineUp[1]->ticketCost, 5);
    EXPECT_EQ(state.getPlayerData()->getQuroActivityExpireDate(), 1700000000000);
    EXPECT_EQ(state.getPlayerData()->getQuroActivityTicketCount(), 12);

    // An empty list is a valid answer and clears the line-up. The expiry date isn't in it, and so
    // keeps the value from the first answer.
    answerWith("/activity/getQuroActivityInfo", R"({"commResult":0,"systemResultCode":0,"quroActivityLineUp":[]})");
    http->reqGetQuroActivityInfo([](HttpData*) {});
    settle();
    EXPECT_TRUE(state.getQurokatuInfo()->getLineUp().empty());
    EXPECT_EQ(state.getPlayerData()->getQuroActivityExpireDate(), 1700000000000);
}

TEST_F(ApiClientTest, PouchAndRainbowStageInformation)
{
    // Stage 5 occurs twice, and the first of these and stage 6 lack the event number and rewards.
    // This covers repeated stages and absent members in one answer.
    const auto pouch = apitest::parseJson(R"({"settingFlag":1,"mapPouchStageList":[)"
                                          R"({"stageId":5,"limitDate":10,"receivedFlag":0},)"
                                          R"({"mapPouchEventSeq":3,"stageId":5,"limitDate":20,"receivedFlag":1,)"
                                          R"("rewardList":[{"commodityId":301,"paramId":0,"rewardCount":2}]},)"
                                          R"({"stageId":6,"limitDate":30,"receivedFlag":0}]})");
    ASSERT_TRUE(HttpInfo::receiveMapPouchStageInfo(*pouch));
    EventInfo& events = *state.getEventInfo();
    EXPECT_TRUE(events.getSettingFlag());
    // Stages are held by id, so three elements give two entries. The later one wins for stage 5:
    // the limit is 20, not 10, and it counts as received.
    ASSERT_EQ(events.mapPouchStages.size(), 2u);
    EXPECT_EQ(events.mapPouchStages.at(5).limitDate, 20);
    EXPECT_TRUE(events.mapPouchStages.at(5).received);
    // A stage without these members is still accepted, with event number 0 and no rewards.
    EXPECT_EQ(events.mapPouchStages.at(6).mapPouchEventSeq, 0);
    EXPECT_TRUE(events.mapPouchStages.at(6).rewards.empty());

    const auto rainbow = apitest::parseJson(R"({"lotteryFlag":1,"rainbowFlagStageList":[{"stageId":3,"clearFlag":1},)"
                                            R"({"stageId":4,"clearFlag":0}]})");
    ASSERT_TRUE(HttpInfo::receiveRainbowChallengeStageInfo(*rainbow));
    EXPECT_TRUE(events.getLotteryFlag());
    // Only stages not yet cleared count as challenge stages: 4 has clearFlag 0 and is one, 3 has
    // clearFlag 1 and isn't.
    EXPECT_TRUE(events.isRainbowChallengeStage(4));
    EXPECT_FALSE(events.isRainbowChallengeStage(3));

    // The answer this edition's server gives: result 0 and empty lists.
    const auto bare = apitest::parseJson(R"({"mapPouchDinnerStageList":[]})");
    EXPECT_TRUE(HttpInfo::receiveDinnerMapPouchStageInfo(*bare));
    EXPECT_TRUE(HttpInfo::receiveRainbowChallengeStageInfo(*bare));
    // The bare answer has no rainbow list at all. That is accepted and leaves the known stages
    // alone, so stage 4 is still set.
    EXPECT_TRUE(events.isRainbowChallengeStage(4));
}

} // namespace

namespace {

// An announcement needs the isJustAchieved flag, and its text is taken from the master row with
// the same mission id.
TEST_F(ApiClientTest, AJustAchievedAreaMissionIsAnnouncedByName)
{
    auto* row = new AreaMissionMast();
    row->areaMissionId = 5;
    row->missionText = "Clear map 2";
    state.getMissionInfo()->areaMissionMastMap.add(row);
    // Mission 6 has neither a master row nor the flag. It must not be announced, yet its progress
    // is stored like that of mission 5.
    const auto answer
        = apitest::parseJson(R"({"areaMissionProgress":[{"areaMissionId":5,"currentCount":3,"isReceivedReward":0,)"
                             R"("isJustAchieved":1},{"areaMissionId":6,"currentCount":1,"isReceivedReward":0}]})");
    ASSERT_TRUE(HttpInfo::receiveMissionProgress(*answer));
    EXPECT_EQ(state.getNoticeInfo()->getAnnouncements(), std::vector<std::string> { "Clear map 2" });
    ASSERT_NE(state.getPlayerData()->findAreaMissionProgress(6), nullptr);
}

} // namespace

namespace {

// Every mission-reward answer carries the player's activity tickets (a mission may pay some), and
// each one sets the count the map footer shows; without the members the count stays.
struct TicketAnswerCase {
    const char* name;
    // Must be the path that the row's call is sent to, because the answer is registered for this
    // path only.
    const char* path;
    std::function<void(HttpInfo&, MissionCb)> call;
};

void PrintTo(const TicketAnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

// Runs the complete way through queue, server and answer, so it also covers that each protocol
// leads to a reader which handles the tickets.
class MissionTicketAnswerTest : public ApiClientTest, public testing::WithParamInterface<TicketAnswerCase> { };

TEST_P(MissionTicketAnswerTest, TheAnswerSetsTheHeldTickets)
{
    // Starts at a number other than the answer's 13, so the first check can't pass unless the
    // answer was applied.
    state.getPlayerData()->setQuroActivityTicketCount(3);
    answerWith(GetParam().path, R"({"commResult":0,"systemResultCode":0,"unlimitedCloverEndTime":0,)"
                                R"("quroActivityId":999999,"ticketCount":13})");
    GetParam().call(*http, [](HttpData*) {});
    settle();
    EXPECT_EQ(state.getPlayerData()->getQuroActivityTicketCount(), 13);

    // The same call again, now without the ticket members. The count must stay 13; falling back to
    // 0 would mean that an absent member was read as zero.
    answerWith(GetParam().path, R"({"commResult":0,"systemResultCode":0,"unlimitedCloverEndTime":0})");
    GetParam().call(*http, [](HttpData*) {});
    settle();
    EXPECT_EQ(state.getPlayerData()->getQuroActivityTicketCount(), 13);
}

// Three different request methods and paths share the one expectation. The mission id 4 and event
// "ev1" only fill the request, since the answer is the same whatever is asked for.
INSTANTIATE_TEST_SUITE_P(Rewards, MissionTicketAnswerTest,
    testing::Values(TicketAnswerCase { "AreaMission", "/mission/area/getReward",
                        [](HttpInfo& h, MissionCb cb) { h.reqGetReward(cb, { 4 }); } },
        TicketAnswerCase { "EventAreaMission", "/eventArea/eventAreaMissionGetReward",
            [](HttpInfo& h, MissionCb cb) { h.reqGetEventAreaMissionReward(cb, { 4 }, "ev1"); } },
        TicketAnswerCase { "AllAreaMissions", "/event/allAreaMissionGetReward",
            [](HttpInfo& h, MissionCb cb) { h.reqGetAllAreaMissionReward(cb, { 4 }, "ev1"); } }),
    [](const testing::TestParamInfo<TicketAnswerCase>& param) { return std::string(param.param.name); });

} // namespace

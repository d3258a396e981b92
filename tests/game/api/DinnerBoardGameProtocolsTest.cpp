// Dinner and board-game protocols: bodies per play mode and guard, and their answers read into
// the client state.
#include "tests/game/api/ApiClientFixture.h"
#include "tests/game/api/ApiTestSupport.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"

#include "game/api/ConfigInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/DinnerMissionInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/master/DinnerAreaMissionMast.h"
#include "game/master/DinnerStageMast.h"

#include <ostream>

namespace {

using apiclient::ApiClientTest;
using apiclient::readTestData;

// Says which request a table row issues. The switch in the test below turns each value into one
// call, so a new value needs a branch there as well as a row.
enum class DinnerCall {
    DinnerUnlock,
    DinnerInfo,
    DinnerPlay,
    DinnerSkill,
    DinnerDrop,
    DinnerResult,
    DinnerBuy,
    DinnerUse,
    DinnerAreaReward,
    DinnerRanking,
    DinnerMovie,
    BoardPlay,
    BoardResult,
    BoardSkill,
    BoardDrop,
    BoardInfo,
    BoardRanking,
    BoardBuy,
    BoardUse,
    BoardMovie,
};

// call, play mode, event id, held board-game event, play sequence, commodity, rate id, expected
// protocol (0: nothing queued), null callbacks, body members before the envelope
struct ModeCase {
    const char* name;
    DinnerCall call;
    int32_t mode;
    const char* eventId;
    // When true, an event named HELD that is open at the server's present time is registered. Its
    // id differs from the EV in the game data, so a body shows which of the two it was built from.
    bool heldBoardGame;
    // The play sequence put in the game data; -1 stands for no play in progress.
    int64_t seq;
    int32_t commodityId;
    int32_t rateId;
    int32_t protocol;
    // How often the callback must run with null. The two skill requests take no callback, so their
    // rows have 0 even where the request is refused.
    int nullCalls;
    // The start of the body after its opening brace. It may stop before the end of the body, but
    // what it lists must match in order as well as in value.
    const char* members;
};

// GoogleTest finds this overload through the namespace of the argument, so it has to stay in the
// same namespace as ModeCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModeBodyTest : public ApiClientTest, public testing::WithParamInterface<ModeCase> { };

// Fills the client state from the row, issues one request and looks at the queue without letting
// it run, so the body can be read before any answer changes the state. A row with protocol 0 must
// leave the queue empty; any other row must have its request at the front with the expected
// protocol and leading members.
TEST_P(ModeBodyTest, WritesTheModesBodyOrRefuses)
{
    host.online = true; // held events count on the server clock only
    const ModeCase& c = GetParam();
    GameData& game = *state.getGameData();
    game.setPlayMode(c.mode);
    game.setStageId(5);
    game.setStagePlaySeq(c.seq);
    game.setEventId(c.eventId);
    // The event points and the drop material start away from 0, so the resets checked at the end
    // can be seen.
    game.setEventPoint(9);
    game.setDropMaterialId(3);
    // The sequence here is 66 while the game data usually holds 77. The skill bodies carry both,
    // as eventStagePlaySeq and stagePlaySeq, and the different numbers show which source fills
    // which member.
    state.getStageInfo()->setStagePlaySeq(66);
    // Board bodies that carry isStopStage must therefore show 1.
    state.getSugorokuInfo()->setStopStage(true);
    // The held event's dates are built around the server time, because that is the clock the check
    // for held events uses.
    const int64_t now = host.getServerTime();
    if (c.heldBoardGame)
        state.getEventInfo()->addEventData(std::make_unique<EventData>("HELD", 1, 25, now - 1000, now + 100000));
    int nullCalls = 0;
    // Only a call with null adds to the count, so a callback given real data could not pass for a
    // refusal.
    const HttpInfo::Callback done = [&nullCalls](HttpData* data) { nullCalls += data ? 0 : 1; };
    // Just the first of the three lists is filled, so the LISTS text shows that the lists are not
    // swapped in the body.
    const std::vector<int32_t> use { 301 };
    const std::vector<int32_t> none;
    switch (c.call) {
    case DinnerCall::DinnerUnlock:
        http->reqDinnerMapUnlock(done, PlayerMapUnlockLogData { 4, 2 });
        break;
    case DinnerCall::DinnerInfo:
        http->reqGetDinnerInfo(done);
        break;
    case DinnerCall::DinnerPlay:
        // The two flags become discountFlg and forcePlayFlg: true, false here gives 1, 0. The
        // board play passes them the other way round and must give 0, 1, so a swap would show in
        // one of the two.
        http->reqDinnerStagePlay(5, use, none, none, true, false, done);
        break;
    case DinnerCall::DinnerSkill:
        // No callback is passed, so a refusal of this request could only be seen from the empty
        // queue.
        http->reqDinnerUseSkill(11);
        break;
    case DinnerCall::DinnerDrop:
        http->reqDinnerGetDropGardeningMaterial(done);
        break;
    case DinnerCall::DinnerResult:
        http->reqDinnerStageResult(done, 1);
        break;
    case DinnerCall::DinnerBuy:
        http->reqDinnerBuyCommodity(done, c.commodityId, false);
        break;
    case DinnerCall::DinnerUse:
        http->reqDinnerUseCommodity(done, c.commodityId, true);
        break;
    case DinnerCall::DinnerAreaReward:
        http->reqDinnerAreaGetReward(done, { 3, 4 });
        break;
    case DinnerCall::DinnerRanking:
        http->reqDinnerStageScoreRanking(done, 5);
        break;
    case DinnerCall::DinnerMovie:
        http->reqDinnerMapUnlockKeyMovieBonus(1, done, 2);
        break;
    case DinnerCall::BoardPlay:
        http->reqSugorokuStagePlay(5, use, none, none, false, true, done);
        break;
    case DinnerCall::BoardResult:
        http->reqSugorokuStageResult(done, 1);
        break;
    case DinnerCall::BoardSkill:
        http->reqSugorokuUseSkill(11);
        break;
    case DinnerCall::BoardDrop:
        http->reqSugorokuGetDropGardeningMaterial(done);
        break;
    case DinnerCall::BoardInfo:
        http->reqGetSugorokuInfo(done, 2, c.commodityId);
        break;
    case DinnerCall::BoardRanking:
        http->reqGetSugorokuPointRanking(done);
        break;
    case DinnerCall::BoardBuy:
        // The rate id comes last. A 0 is sent as -1, while a real one such as 3 also changes the
        // order of the members, as the two rate rows of the table show.
        http->reqSugorokuBuyCommodity(done, c.commodityId, true, c.rateId);
        break;
    case DinnerCall::BoardUse:
        http->reqSugorokuUseCommodity(done, c.commodityId, false);
        break;
    case DinnerCall::BoardMovie:
        http->reqSugorokuMovieDiceBonus(1, done);
        break;
    }
    // Checked before the branch on the protocol, so a request that was queued must also not have
    // called back with null.
    EXPECT_EQ(nullCalls, c.nullCalls);
    // A refused request must leave no trace: nothing is queued, and the drop material set above is
    // still 3, so the player does not lose it to a call that was never sent.
    if (c.protocol == 0) {
        EXPECT_EQ(http->getQueuedCount(), 0u);
        EXPECT_EQ(game.getDropMaterialId(), 3);
        return;
    }
    // An ASSERT, because the next lines read through this pointer and would crash on an empty
    // queue.
    ASSERT_NE(http->getFrontRequest(), nullptr);
    EXPECT_EQ(http->getFrontRequest()->getProtocol(), c.protocol);
    const std::string body = frontBody();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix. The members after it are left unchecked here.
    EXPECT_EQ(body.rfind(std::string("{") + c.members, 0), 0u) << body;
    // The material is cleared as soon as the request is queued, not when its answer arrives;
    // nothing has been answered at this point.
    if (c.call == DinnerCall::DinnerDrop || c.call == DinnerCall::BoardDrop) {
        EXPECT_EQ(game.getDropMaterialId(), 0);
    }
    if (c.call == DinnerCall::BoardResult) {
        // The board game's points are reset before the body is written.
        EXPECT_NE(
            body.find(R"("eventPoint":0,"scoreBonusPoint":0,"balloonBonusCount":0,"matchString":)"), std::string::npos)
            << body;
        EXPECT_EQ(game.getEventPoint(), 0);
    }
    // The game data was given 9 event points, but a dinner result must send 0.
    if (c.call == DinnerCall::DinnerResult) {
        EXPECT_NE(body.find(R"("eventPoint":0,"matchString":)"), std::string::npos) << body;
    }
}

using namespace apitest::modes;
// A macro and not a constant, because adjacent string literals are joined only when they are
// literals at compile time. The text ends with a comma so that the next member can follow
// directly.
#define LISTS R"("useCommodityIdList":[301],"movieCommodityIdList":[],"freeUseCommodityIdList":[],)"

// Rows with protocol 0 are the refusals: a result without a play sequence, a board request outside
// its mode or without an event id, a board skill without a held event. Some requests are sent all
// the same: a dinner purchase with sequence -1 goes out with stageId -1, although the stage is set
// to 5, and the board information needs an event id but not the mode. The row names become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, ModeBodyTest,
    testing::Values(ModeCase { "DinnerUnlock", DinnerCall::DinnerUnlock, D, "", false, 77, 0, 0, 137, 0,
                        R"("mapId":4,"unlockType":2,"commSeq":1,)" },
        ModeCase {
            "DinnerInfoHasNoMembers", DinnerCall::DinnerInfo, N, "", false, 77, 0, 0, 138, 0, R"("commSeq":1,)" },
        // The dinner builders test no mode.
        ModeCase { "DinnerPlay", DinnerCall::DinnerPlay, N, "", false, 77, 0, 0, 139, 0,
            R"("stageId":5,)" LISTS R"("discountFlg":1,"langId":2,"forcePlayFlg":0,"commSeq":1,)" },
        ModeCase { "DinnerSkillSendsAnEmptyEventId", DinnerCall::DinnerSkill, D, "EV", false, 77, 0, 0, 140, 0,
            R"("eventStagePlaySeq":66,"eventId":"","stagePlaySeq":77,"quroId":11,"commSeq":1,)" },
        ModeCase { "DinnerDrop", DinnerCall::DinnerDrop, D, "", false, 77, 0, 0, 141, 0,
            R"("dinnerStagePlaySeq":77,"commSeq":1,)" },
        ModeCase { "DinnerResult", DinnerCall::DinnerResult, D, "", false, 77, 0, 0, 142, 0,
            R"("dinnerStagePlaySeq":77,"mnpInfo":0,"stageId":5,"score":0,"star":0,"playResultType":1,)" },
        ModeCase { "DinnerResultWithoutPlay", DinnerCall::DinnerResult, D, "", false, -1, 0, 0, 0, 1, "" },
        ModeCase { "DinnerBuyContinue", DinnerCall::DinnerBuy, D, "", false, 77, 212, 0, 143, 0,
            R"("dinnerStagePlaySeq":77,"stageId":5,"continueEventFlg":1,"commodityId":212,"rateId":-1,"discountFlg":0,)" },
        ModeCase { "DinnerBuyWithoutPlay", DinnerCall::DinnerBuy, D, "", false, -1, 215, 0, 143, 0,
            R"("dinnerStagePlaySeq":-1,"stageId":-1,"continueEventFlg":0,"commodityId":215,)" },
        ModeCase { "DinnerUse", DinnerCall::DinnerUse, D, "", false, 77, 302, 0, 144, 0,
            R"("dinnerStagePlaySeq":77,"commodityId":302,"freeItemFlg":1,"commSeq":1,)" },
        ModeCase { "DinnerAreaReward", DinnerCall::DinnerAreaReward, D, "", false, 77, 0, 0, 146, 0,
            R"("dinnerAreaMissionIdList":[3,4],"commSeq":1,)" },
        ModeCase {
            "DinnerRanking", DinnerCall::DinnerRanking, D, "", false, 77, 0, 0, 147, 0, R"("stageId":5,"commSeq":1,)" },
        ModeCase { "DinnerMovie", DinnerCall::DinnerMovie, D, "", false, 77, 0, 0, 149, 0,
            R"("mapId":2,"movieStatus":1,"commSeq":1,)" },
        ModeCase { "BoardPlay", DinnerCall::BoardPlay, B, "EV", false, 77, 0, 0, 150, 0,
            R"("eventStageId":5,"eventId":"EV",)" LISTS
            R"("discountFlg":0,"langId":2,"forcePlayFlg":1,"isStopStage":1,"commSeq":1,)" },
        ModeCase { "BoardPlayOutOfMode", DinnerCall::BoardPlay, N, "EV", false, 77, 0, 0, 0, 1, "" },
        ModeCase { "BoardPlayWithoutEventId", DinnerCall::BoardPlay, B, "", false, 77, 0, 0, 0, 1, "" },
        ModeCase { "BoardResult", DinnerCall::BoardResult, B, "EV", false, 77, 0, 0, 151, 0,
            R"("eventStagePlaySeq":77,"eventStageId":5,"eventId":"EV","isStopStage":1,"score":0,"mnpInfo":0,"star":1,)" },
        ModeCase { "BoardResultWithoutPlay", DinnerCall::BoardResult, B, "EV", false, -1, 0, 0, 0, 1, "" },
        ModeCase { "BoardSkillOfTheHeldEvent", DinnerCall::BoardSkill, B, "EV", true, 77, 0, 0, 152, 0,
            R"("eventStagePlaySeq":66,"eventId":"HELD","stagePlaySeq":77,"quroId":11,"commSeq":1,)" },
        ModeCase { "BoardSkillWithoutHeldEvent", DinnerCall::BoardSkill, B, "EV", false, 77, 0, 0, 0, 0, "" },
        ModeCase { "BoardSkillOutOfMode", DinnerCall::BoardSkill, N, "EV", true, 77, 0, 0, 0, 0, "" },
        ModeCase { "BoardDrop", DinnerCall::BoardDrop, B, "EV", false, 77, 0, 0, 153, 0,
            R"("eventStagePlaySeq":77,"eventId":"EV","commSeq":1,)" },
        ModeCase { "BoardInfoInAnyMode", DinnerCall::BoardInfo, N, "EV", false, 77, 7000, 0, 154, 0,
            R"("eventId":"EV","dispStatus":2,"commodityId":7000,"commSeq":1,)" },
        ModeCase { "BoardInfoWithoutEventId", DinnerCall::BoardInfo, B, "", false, 77, 7000, 0, 0, 1, "" },
        ModeCase { "BoardRanking", DinnerCall::BoardRanking, B, "EV", false, 77, 0, 0, 155, 0,
            R"("eventId":"EV","commSeq":1,)" },
        ModeCase { "BoardBuyWithoutRate", DinnerCall::BoardBuy, B, "EV", false, 77, 7000, 0, 156, 0,
            R"("eventStagePlaySeq":77,"eventStageId":5,"eventId":"EV","continueEventFlg":0,"commodityId":7000,)"
            R"("rateId":-1,"discountFlg":1,"isStopStage":1,"commSeq":1,)" },
        ModeCase { "BoardBuyWithRateMovesItLast", DinnerCall::BoardBuy, B, "EV", false, 77, 7000, 3, 156, 0,
            R"("eventStagePlaySeq":77,"eventStageId":5,"eventId":"EV","continueEventFlg":0,"commodityId":7000,)"
            R"("isStopStage":1,"discountFlg":1,"rateId":3,"commSeq":1,)" },
        ModeCase { "BoardBuyOutOfMode", DinnerCall::BoardBuy, N, "EV", false, 77, 7000, 3, 0, 1, "" },
        ModeCase { "BoardUse", DinnerCall::BoardUse, B, "EV", false, 77, 7001, 0, 157, 0,
            R"("eventId":"EV","eventStagePlaySeq":77,"isStopStage":1,"commodityId":7001,"freeItemFlg":0,"commSeq":1,)" },
        ModeCase { "BoardUseOutOfModeCallsBack", DinnerCall::BoardUse, N, "EV", false, 77, 7001, 0, 0, 1, "" },
        ModeCase { "BoardMovie", DinnerCall::BoardMovie, B, "EV", false, 77, 0, 0, 158, 0,
            R"("movieStatus":1,"eventId":"EV","commSeq":1,)" },
        ModeCase { "BoardMovieOutOfModeCallsBack", DinnerCall::BoardMovie, N, "EV", false, 77, 0, 0, 0, 1, "" }),
    [](const testing::TestParamInfo<ModeCase>& param) { return std::string(param.param.name); });

// --- Dinner answers ------------------------------------------------------------------------------

struct TicketCase {
    // Whether tutorial 811 is marked as cleared before the request is made.
    bool tutorialCleared;
    // A piece of JSON set into the middle of the answer. It is either empty or ends with its own
    // comma; otherwise the answer would not parse.
    const char* ticketMember;
    int32_t expected;
};

// Shows the inputs of a failing row in words; the suite gives no names of its own, so a failure
// would otherwise be known by its index.
void PrintTo(const TicketCase& c, std::ostream* out)
{
    *out << (c.tutorialCleared ? "tutorial cleared" : "tutorial not cleared") << ", answer '" << c.ticketMember << "'";
}

class DinnerTicketTest : public ApiClientTest, public testing::WithParamInterface<TicketCase> { };

// Answers a stage play with a ticket count and checks the count the client keeps. With the
// tutorial cleared the answer's number is stored as it is; before that, one ticket is taken off
// it, but never below 0.
TEST_P(DinnerTicketTest, TheStagePlayTakesTheTicketBeforeTheTutorial)
{
    const TicketCase& c = GetParam();
    if (c.tutorialCleared)
        state.getTutorialInfo()->addCleared(811);
    // The answer has no recovery time. Starting from 99 shows that a missing member sets the time
    // to 0 and does not leave the old value.
    state.getPlayerData()->setNextDinnerTicketRecoveryTime(99);
    answerWith("/dinner/dinnerStagePlay",
        std::string(R"({"commResult":0,"systemResultCode":0,)") + c.ticketMember
            + R"("itemData":{"item":[{"commodityId":302,"number":6}]},"dinnerStagePlaySeq":8001,"lottedList":[4]})");
    http->reqDinnerStagePlay(5, {}, {}, {}, false, false, [](HttpData*) {});
    // The answer is handled in here, so the expectations on the state have to come after it.
    settle();
    EXPECT_EQ(state.getPlayerData()->getDinnerTicketCount(), c.expected);
    EXPECT_EQ(state.getPlayerData()->getNextDinnerTicketRecoveryTime(), 0);
    EXPECT_EQ(state.getPlayerData()->getItemCount(302), 6);
    // The dinner answer's own sequence member ends up in the stage information.
    EXPECT_EQ(state.getStageInfo()->getStagePlaySeq(), 8001);
    EXPECT_EQ(presenter.openCount(), 0u);
}

// An answer of 5 gives 5 with the tutorial cleared and 4 without. The answers 1 and 0 both give 0
// without it, and the second shows the floor. A missing member counts as 0 tickets.
INSTANTIATE_TEST_SUITE_P(Tickets, DinnerTicketTest,
    testing::Values(TicketCase { true, "", 0 }, TicketCase { true, R"("dinnerTicketCnt":5,)", 5 },
        TicketCase { false, R"("dinnerTicketCnt":5,)", 4 }, TicketCase { false, R"("dinnerTicketCnt":1,)", 0 },
        TicketCase { false, R"("dinnerTicketCnt":0,)", 0 }));

// Sets up what a dinner result needs: the mode, a play sequence, the master rows the answer refers
// to, and a canned answer. The answer is registered in the constructor, so a test can register
// another for the same path before it plays.
class DinnerResultTest : public ApiClientTest {
protected:
    DinnerResultTest()
    {
        GameData& game = *state.getGameData();
        game.setPlayMode(GameData::kDinnerMode);
        // Without a sequence the result request is refused, as the table above shows for -1, and
        // no answer would be read.
        game.setStagePlaySeq(8001);
        // Ties stage 5 to map 2. The unlock materials are kept by map, so the result needs this
        // row to know where to store them.
        auto* stage = new DinnerStageMast();
        stage->stageId = 5;
        stage->mapId = 2;
        state.getDinnerInfo()->dinnerStageMastMap.add(stage);
        // The answer reports progress by mission id; the text that is announced comes from this
        // row.
        auto* mission = new DinnerAreaMissionMast();
        mission->areaMissionId = 31;
        mission->missionText = "Clear three dinner stages";
        state.getDinnerMissionInfo()->dinnerAreaMissionMastMap.add(mission);
        state.getPlayerData()->setClover(12);
        answerWith("/dinner/dinnerStageResult", readTestData("dinnerStageResult.json"));
    }
    // The stage goes in through the game data because the request takes no stage argument. The
    // second argument of the request is sent as the play result type.
    void play(int32_t stageId)
    {
        state.getGameData()->setStageId(stageId);
        http->reqDinnerStageResult([](HttpData*) {}, 1);
        settle();
    }
};

// One answer is followed into each holder it feeds: tickets and rubies in the player data,
// materials, missions, challenges and pouches in the dinner state, and overtakes, records and
// announcements in the notices.
TEST_F(DinnerResultTest, AResultFillsTheDinnerStateAndNotices)
{
    // The monthly best is reported only with this flag on. The configuration is shared by the
    // whole process, so it is cleared straight after the play and before the first ASSERT, which
    // could leave the test early and let the flag reach the next one.
    ConfigInfo::getInstance()->set("MONTHLY_BEST", "ON");
    play(5);
    ConfigInfo::getInstance()->clear();
    EXPECT_EQ(presenter.openCount(), 0u);
    const DinnerInfo& dinner = *state.getDinnerInfo();
    PlayerData& player = *state.getPlayerData();
    EXPECT_EQ(player.getDinnerTicketCount(), 3);
    EXPECT_EQ(player.getNextDinnerTicketRecoveryTime(), 1700000000000);
    EXPECT_EQ(dinner.getUnlockMaterialCount(2), 6);
    // The count is asserted first because at() throws for a missing key.
    ASSERT_EQ(dinner.getAreaMissionProgress().count(31), 1u);
    EXPECT_EQ(dinner.getAreaMissionProgress().at(31).currentCount, 3);
    ASSERT_EQ(state.getNoticeInfo()->getAnnouncements().size(), 1u);
    EXPECT_EQ(state.getNoticeInfo()->getAnnouncements()[0], "Clear three dinner stages");
    EXPECT_EQ(state.getStageInfo()->getStageResultRewards().at(6000), 2);
    const NoticeInfo& notices = *state.getNoticeInfo();
    EXPECT_EQ(notices.getStageOvertakeBrags().size(), 1u);
    ASSERT_NE(notices.getScoreOvertake(), nullptr);
    EXPECT_EQ(notices.getScoreOvertake()->playerId, "PL_C");
    EXPECT_TRUE(notices.hiScoreUpdated);
    EXPECT_FALSE(notices.worldRecordUpdated);
    EXPECT_TRUE(notices.monthlyBestUpdated);
    EXPECT_EQ(state.getFriendInfo()->friends().size(), 1u);
    // The coins wait for the result screen; the clover count stays.
    EXPECT_TRUE(player.hasPendingCoinClover());
    // Rubies are applied at once, unlike the coins.
    EXPECT_EQ(player.getRuby(), 30);
    ASSERT_EQ(dinner.getChallengeResults().size(), 2u);
    EXPECT_EQ(dinner.getChallengeResultStageId(), 5);
    EXPECT_TRUE(dinner.getChallengeResults()[1].isJustAchieved);
    ASSERT_EQ(dinner.mapPouchRecords.count(5), 1u);
    EXPECT_EQ(dinner.mapPouchRecords.at(5).rewards.at(0).amount, 2);
    EXPECT_EQ(notices.getDoduzudaShops().at(2).openCondition, 7);
}

// Plays the same answer for a stage that has no master row. The map is then unknown, so map 2 gets
// no materials, but the parts that do not depend on the stage, such as the tickets, are still
// stored.
TEST_F(DinnerResultTest, AnUnknownStageStoresNoMaterialAndMonthlyBestNeedsTheFlag)
{
    play(99);
    EXPECT_EQ(presenter.openCount(), 0u);
    EXPECT_EQ(state.getDinnerInfo()->getUnlockMaterialCount(2), 0);
    EXPECT_EQ(state.getPlayerData()->getDinnerTicketCount(), 3);
    EXPECT_FALSE(state.getNoticeInfo()->monthlyBestUpdated);

    // Without the challenge block the results are emptied.
    answerWith("/dinner/dinnerStageResult", R"({"commResult":0,"systemResultCode":0,"coin":1,"ruby":0,"freeRuby":0})");
    // The second answer has no ticket member either, so the 3 tickets from the first play drop to
    // 0.
    play(5);
    EXPECT_TRUE(state.getDinnerInfo()->getChallengeResults().empty());
    EXPECT_EQ(state.getPlayerData()->getDinnerTicketCount(), 0);
}

// Plays the same answer twice. While the tutorial is pending the ticket count stays as it was;
// once the flag is off, the same answer sets it to 3. The earlier count is read and not assumed,
// so the test does not depend on the default.
TEST_F(DinnerResultTest, TheDinnerTutorialBeforeTheResultHoldsTheTicketCount)
{
    PlayerData& player = *state.getPlayerData();
    const int32_t before = player.getDinnerTicketCount();
    state.getTutorialInfo()->setDinnerTutorialPending(true);
    play(5);
    EXPECT_EQ(player.getDinnerTicketCount(), before);
    state.getTutorialInfo()->setDinnerTutorialPending(false);
    play(5);
    EXPECT_EQ(player.getDinnerTicketCount(), 3);
}

// Buys twice, with answers that move the coins from 100 up to 150 and then down to 80. Only the
// fall may post the event, so one update is expected in all.
TEST_F(ApiClientTest, ADinnerPurchaseThatRaisesCoinsPostsNoCoinUpdate)
{
    int coinUpdates = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The dispatcher is shared beyond this test, so its enabled state is kept here and put back at
    // the end.
    const bool wasEnabled = dispatcher->isEnabled();
    dispatcher->setEnabled(true);
    // The listener holds a reference to a local counter, so it has to be removed before the
    // function returns.
    auto* listener = dispatcher->addCustomEventListener(
        "event_UpdateCoin", [&coinUpdates](engine::EventCustom*) { ++coinUpdates; });
    state.getPlayerData()->setCoin(100);
    for (int32_t coin : { 150, 80 }) {
        answerWith("/dinner/dinnerBuyCommodity",
            R"({"commResult":0,"systemResultCode":0,"dinnerTicketCnt":4,"ruby":10,"freeRuby":5,"coin":)"
                + std::to_string(coin) + R"(,"itemData":{"item":[{"commodityId":6010,"number":1}]}})");
        http->reqDinnerBuyCommodity([](HttpData*) {}, 6010, false);
        settle();
    }
    dispatcher->removeEventListener(listener);
    dispatcher->setEnabled(wasEnabled);
    EXPECT_EQ(coinUpdates, 1);
    EXPECT_EQ(state.getPlayerData()->getCoin(), 80);
    EXPECT_EQ(state.getPlayerData()->getDinnerTicketCount(), 4);
    // Both answers report one of item 6010 and the count is still 1: the number in an answer
    // replaces the held count and is not added to it.
    EXPECT_EQ(state.getPlayerData()->getItemCount(6010), 1);
}

// --- Board-game answers --------------------------------------------------------------------------

class BoardGameAnswerTest : public ApiClientTest {
protected:
    // The board requests refuse to run without the mode or the event id, and the stage result also
    // needs a play sequence. All three are set here so that the tests reach their answers.
    BoardGameAnswerTest()
    {
        GameData& game = *state.getGameData();
        game.setPlayMode(GameData::kSugorokuMode);
        game.setEventId("EV");
        game.setStagePlaySeq(9001);
    }
};

TEST_F(BoardGameAnswerTest, TheInformationAnswerResetsTheBoardAndDefaultsItsOptionalMembers)
{
    // A reference taken before the request and read after it, so the answer has to fill this
    // object in place.
    SugorokuData& data = state.getSugorokuInfo()->getData();
    // Values other than the defaults, so the reset can be seen: after the answer the dice result
    // is -1 and the random block 0. The two do not share one value for "none".
    data.diceResult = 5;
    data.randomBlockId = 8;
    answerWith("/eventSugoroku/getSugorokuInfo", readTestData("getSugorokuInfo.json"));
    http->reqGetSugorokuInfo([](HttpData*) {}, 1, 0);
    settle();
    EXPECT_EQ(presenter.openCount(), 0u);
    EXPECT_EQ(data.boardMapId, 3);
    EXPECT_EQ(data.sugorokuLap, 2);
    EXPECT_EQ(data.diceResult, -1);
    EXPECT_EQ(data.isPassingGoal, -1);
    EXPECT_EQ(data.randomBlockId, 0);
    EXPECT_EQ(data.stopStageStatus, 1);
    // Two rows of one commodity give one total.
    ASSERT_EQ(data.items.size(), 2u);
    EXPECT_EQ(data.getItemTotal(7000), 5);
    ASSERT_EQ(data.boardRewards.size(), 1u);
    EXPECT_EQ(data.boardRewards[0].rewardType, 6);
    ASSERT_EQ(data.friends.size(), 1u);
    EXPECT_EQ(data.friends[0].currentBlockId, 14);
    EXPECT_EQ(state.getFriendInfo()->friends().size(), 1u);
}

// The stage result has a reward list of its own. A board reward is put in first and must still be
// there afterwards, which would fail if the answer wrote to or cleared the board's list.
TEST_F(BoardGameAnswerTest, TheStageResultFillsItsRewardListAndKeepsTheBoards)
{
    state.getSugorokuInfo()->getData().boardRewards.push_back({ 101, 0, 5, 1 });
    answerWith("/eventSugoroku/sugorokuStageResult", readTestData("sugorokuStageResult.json"));
    http->reqSugorokuStageResult([](HttpData*) {}, 1);
    settle();
    EXPECT_EQ(presenter.openCount(), 0u);
    const SugorokuData& data = state.getSugorokuInfo()->getData();
    ASSERT_EQ(data.stageResultRewards.size(), 2u);
    EXPECT_EQ(data.stageResultRewards[1].commodityId, 7001);
    EXPECT_EQ(data.boardRewards.size(), 1u);
    EXPECT_EQ(data.sugorokuStageId, 12);
    EXPECT_EQ(data.stageClearStreak, 0);
    EXPECT_EQ(state.getPlayerData()->getActiveSkillPoint(), 40);
    // Rewards are also recorded in the stage information, where they are looked up by commodity
    // id.
    EXPECT_EQ(state.getStageInfo()->getStageResultRewards().at(501), 30);
    EXPECT_EQ(state.getNoticeInfo()->packNotices, std::vector<std::string> { "PACK1" });
}

TEST_F(BoardGameAnswerTest, PurchaseAndRankingAnswers)
{
    answerWith("/eventSugoroku/sugorokuBuyCommodity",
        R"({"commResult":0,"systemResultCode":0,"clover":3,"ruby":4,"freeRuby":1,"coin":9,"stopStageStatus":2,)"
        R"("sugorokuItemList":[{"commodityId":7100,"amount":2}]})");
    // Both requests are queued before the single settle below, so the two answers are handled in
    // one run, each found by its own path.
    http->reqSugorokuBuyCommodity([](HttpData*) {}, 7100, false, 0);
    answerWith("/eventSugoroku/getSugorokuLapRanking",
        R"({"commResult":0,"systemResultCode":0,"sugorokuPointRankingList":[{"playerId":"A","sugorokuLap":4,"rank":1},)"
        R"({"playerId":"B","sugorokuLap":2,"rank":2}]})");
    http->reqGetSugorokuPointRanking([](HttpData*) {});
    settle();
    EXPECT_EQ(presenter.openCount(), 0u);
    EXPECT_EQ(state.getSugorokuInfo()->getStopStageStatus(), 2);
    EXPECT_EQ(state.getSugorokuInfo()->getData().getItemTotal(7100), 2);
    EXPECT_EQ(state.getPlayerData()->getRuby(), 4);
    ASSERT_EQ(state.getSugorokuInfo()->getPointRanking().size(), 2u);
    EXPECT_EQ(state.getSugorokuInfo()->getPointRanking()[1].playerId, "B");
}

// The item's commodity id is text where a number is needed. The map id 3 earlier in the same
// answer is well formed, yet the old 7 must stay, so nothing may be stored until the whole answer
// has been read.
TEST_F(BoardGameAnswerTest, AMalformedInformationAnswerChangesNothing)
{
    SugorokuData& data = state.getSugorokuInfo()->getData();
    data.boardMapId = 7;
    answerWith("/eventSugoroku/getSugorokuInfo",
        R"({"commResult":0,"systemResultCode":0,"sugorokuExcecuteFlag":1,"boardMapId":3,"blockId":1,)"
        R"("sugorokuLap":1,"sugorokuItemList":[{"commodityId":"x","amount":1}]})");
    http->reqGetSugorokuInfo([](HttpData*) {}, 1, 0);
    settle();
    EXPECT_EQ(data.boardMapId, 7);
    EXPECT_TRUE(data.items.empty());
}

} // namespace

// Kept to this file: in a batched build the files after it would see it too.
#undef LISTS

namespace {

// After a board stage-play answer the clover use is told only for the bonus stage; a stop
// stage takes no clover. Other plays keep telling it.
TEST_F(BoardGameAnswerTest, TheCloverUseFollowsABoardStagePlayOnlyOffTheStopSquare)
{
    int told = 0;
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    const bool wasEnabled = events->isEnabled();
    events->setEnabled(true);
    auto* listener = events->addCustomEventListener("event_UseClover", [&told](engine::EventCustom*) { ++told; });
    // Each row gives the stop-stage flag and how many times the event must be posted.
    const struct {
        bool stopStage;
        int told;
    } cases[] = { { false, 1 }, { true, 0 } };
    for (const auto& c : cases) {
        // The counter is shared by the cases, so without this reset the second would still hold
        // the first one's event.
        told = 0;
        // Set before the request, since the answer given below is the same in both cases and only
        // this flag tells them apart.
        state.getSugorokuInfo()->setStopStage(c.stopStage);
        answerWith("/eventSugoroku/sugorokuStagePlay",
            R"({"commResult":0,"systemResultCode":0,"clover":4,"eventStageId":5,"eventStagePlaySeq":8001,"lottedList":[]})");
        http->reqSugorokuStagePlay(5, {}, {}, {}, false, true, [](HttpData*) {});
        settle();
        EXPECT_EQ(told, c.told) << "stop stage " << c.stopStage;
    }
    events->removeEventListener(listener);
    events->setEnabled(wasEnabled);
    state.getSugorokuInfo()->setStopStage(false);
}

// Gifts of the board's dice and points go to its item list, summed; other commodities do not.
TEST_F(BoardGameAnswerTest, GiftsOfDiceAndPointsAddToTheBoardItems)
{
    SugorokuData& data = state.getSugorokuInfo()->getData();
    data.items.clear();
    // Starts with one die already held, so a sum can be told from a replacement: 1 held and 2
    // given must make 3.
    data.addItemData(7000, 1);
    answerWith("/giftbox/getGift",
        R"({"commResult":0,"systemResultCode":0,"giftList":[{"giftboxSeq":1,"commodityId":7000,"number":2},)"
        R"({"giftboxSeq":2,"commodityId":7006,"number":1},{"giftboxSeq":3,"commodityId":7010,"number":30},)"
        R"({"giftboxSeq":4,"commodityId":7101,"number":1}],"giftErrorList":[]})");
    // The four numbers are the gift sequences that the answer lists.
    http->reqGetGift([](HttpData*) {}, { 1, 2, 3, 4 }, 0);
    settle();
    EXPECT_EQ(state.getSugorokuInfo()->getNormalDiceCount(), 3);
    EXPECT_EQ(data.getItemTotal(7006), 1);
    EXPECT_EQ(data.getItemTotal(7010), 30);
    // Commodity 7101 is in the same answer, but it is not one of the board's dice or points, so
    // its total here stays 0.
    EXPECT_EQ(data.getItemTotal(7101), 0);
}

} // namespace

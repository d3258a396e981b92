// Stage-play, skill, drop, ticket and map-unlock protocols: bodies per play mode and guard, and
// the stage-play and drop answers read into the play state.
#include "tests/game/api/ApiClientFixture.h"
#include "tests/game/api/ApiTestSupport.h"

#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"

#include <ostream>

namespace {

using apiclient::ApiClientTest;
using apiclient::readTestData;

// Runs a table of requests, one PlayCase at a time: the test body puts the client into the row's
// play mode, trial flag and held events, sends the request that Call selects, and compares the
// front of the queue with the expected protocol and body. Refusals go through the same path and
// must leave the queue empty. Two later tests go the other way: they register a canned answer,
// send the request, settle, and read the client state. Registering must come before sending, and
// reading after settle().
enum class Call {
    Play,
    EventPlay,
    FestPlay,
    DojoPlay,
    CraftPlay,
    Skill,
    EventSkill,
    DojoSkill,
    Drop,
    EventDrop,
    CraftDrop,
    Skip,
    Clear,
    EventClear,
    Unlock
};

// call, play mode, trial, held event type, campaign count (or none), expected protocol (0: nothing
// queued), null callbacks expected, body members before the envelope
struct PlayCase {
    // Also becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    Call call;
    int32_t mode;
    bool trial;
    // 0 adds no event. The dojo row holds type 16 and the craft row type 18, and their bodies
    // carry that event's id.
    int32_t heldType;
    // No value adds no campaign event at all, which is different from a campaign with a count of
    // zero or less: the body then says -1, not 0.
    std::optional<int32_t> campaign;
    int32_t protocol;
    int nullCalls;
    // Written without the opening brace but with the trailing comma, because the test puts "{"
    // before it and the first envelope member after it.
    const char* members;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlayCase; without it a failure would print the struct's raw bytes.
void PrintTo(const PlayCase& c, std::ostream* out)
{
    *out << c.name;
}

class StagePlayBodyTest : public ApiClientTest, public testing::WithParamInterface<PlayCase> { };

TEST_P(StagePlayBodyTest, WritesTheModesBodyOrRefuses)
{
    host.online = true; // held events count on the server clock only
    const PlayCase& c = GetParam();
    GameData& game = *state.getGameData();
    game.setPlayMode(c.mode);
    game.setTrialStage(c.trial);
    // Differs from the 66 given to StageInfo below, so a body shows which of the two a member was
    // read from: the event skill sends 66 as eventStagePlaySeq and 77 as stagePlaySeq, while the
    // event drop sends 77 as eventStagePlaySeq.
    game.setStagePlaySeq(77);
    // The dojo and craft rows also get "EV" here yet expect "HELD", which proves that they take
    // the id from the held event and not from GameData.
    game.setEventId(c.mode == GameData::kNormalMode ? "" : "EV");
    game.setCraftItemGimmickId(9);
    // Start values other than 0, so that a cleared material (0) can be told from an untouched one
    // (3).
    game.setDropMaterialId(3);
    game.setDropMaterialCount(4);
    state.getStageInfo()->setStagePlaySeq(66);
    const int64_t now = host.getServerTime();
    if (c.heldType != 0)
        state.getEventInfo()->addEventData(
            std::make_unique<EventData>("HELD", 1, c.heldType, now - 1000, now + 100000));
    // The count reaches the body as serialClearCount: 3 stays 3, -2 is raised to 0. The trial row
    // holds a campaign of 3 too, but its body has no such member.
    if (c.campaign) {
        auto campaign = std::make_unique<EventData>("CP", 1, 21, now - 1000, now + 100000);
        campaign->setPoint(*c.campaign);
        state.getEventInfo()->addEventData(std::move(campaign));
    }
    int nullCalls = 0;
    // Counts null calls alone; a call with data would add 0 and go unnoticed here.
    const HttpInfo::Callback done = [&nullCalls](HttpData* data) { nullCalls += data ? 0 : 1; };
    std::vector<int32_t> use { 301 };
    const std::vector<int32_t> none;
    // Nothing below settles, so an accepted request is still at the front of the queue when it is
    // inspected.
    switch (c.call) {
    case Call::Play:
        http->reqStagePlay(5, use, none, none, false, true, done);
        break;
    case Call::EventPlay:
        http->reqEventStagePlay(5, use, none, none, false, true, done);
        break;
    case Call::FestPlay:
        http->reqFestStagePlay(5, use, none, none, false, true, done);
        break;
    case Call::DojoPlay:
        // The two flags are the reverse of those in the Play call: true, false gives discountFlg 1
        // and forcePlayFlg 0, so swapped arguments would show. No stage id is passed, and the body
        // sends eventStageId 0.
        http->reqDojoStagePlay(use, none, none, true, false, done);
        break;
    case Call::CraftPlay:
        http->reqCraftStagePlay(8, use, none, none, false, false, done);
        break;
    case Call::Skill:
        // The skill requests take no callback, so their refused rows expect no null call, where
        // the other refused rows expect one.
        http->reqUseSkill(11);
        break;
    case Call::EventSkill:
        http->reqEventUseSkill(11);
        break;
    case Call::DojoSkill:
        http->reqDojoUseSkill(11);
        break;
    case Call::Drop:
        http->reqGetDropGardeningMaterial(done);
        break;
    case Call::EventDrop:
        http->reqEventGetDropGardeningMaterial(done);
        break;
    case Call::CraftDrop:
        http->reqCraftGetDropGardeningMaterial(done);
        break;
    case Call::Skip:
        http->reqUseSkipTicket(done, 5);
        break;
    case Call::Clear:
        http->reqUseClearTicket(done, 5);
        break;
    case Call::EventClear:
        http->reqEventUseClearTicket(done, 1005, "EV");
        break;
    case Call::Unlock:
        http->reqMapUnlock(done, PlayerMapUnlockLogData { 2, 3 });
        break;
    }
    // Emptied before the body is read: the expected 301 must still be there, so a request may not
    // keep a reference to the caller's list.
    use.clear();
    EXPECT_EQ(nullCalls, c.nullCalls);
    if (c.protocol == 0) {
        EXPECT_EQ(http->getQueuedCount(), 0u);
        // A refused drop leaves the dropped material as it was.
        EXPECT_EQ(game.getDropMaterialId(), 3);
        return;
    }
    // Has to be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(http->getFrontRequest(), nullptr);
    EXPECT_EQ(http->getFrontRequest()->getProtocol(), c.protocol);
    // rfind with position 0 tries the start alone, so this is a prefix test. For the Skip row the
    // body must begin {"stageId":5,"commSeq":1, and the rest of the envelope is not compared.
    EXPECT_EQ(frontBody().rfind(std::string("{") + c.members + "\"commSeq\":1,", 0), 0u) << frontBody();
    // No answer has arrived yet, so it is the sending of a drop request that clears the old
    // material.
    if (c.call == Call::Drop || c.call == Call::EventDrop || c.call == Call::CraftDrop) {
        EXPECT_EQ(game.getDropMaterialId(), 0);
        EXPECT_EQ(game.getDropMaterialCount(), 0);
    }
}

using namespace apitest::modes;
// A macro and not a constant, because adjacent string literals are joined at compile time. It
// matches the lists passed above: 301 in use, the other two empty.
#define LISTS R"("useCommodityIdList":[301],"movieCommodityIdList":[],"freeUseCommodityIdList":[],)"

INSTANTIATE_TEST_SUITE_P(Modes, StagePlayBodyTest,
    testing::Values(
        PlayCase { "Play", Call::Play, N, false, 0, std::nullopt, 44, 0,
            R"("stageId":5,"serialClearCount":-1,)" LISTS R"("discountFlg":0,"langId":2,"forcePlayFlg":1,)" },
        PlayCase { "PlayCampaignZero", Call::Play, N, false, 0, -2, 44, 0,
            R"("stageId":5,"serialClearCount":0,)" LISTS R"("discountFlg":0,"langId":2,"forcePlayFlg":1,)" },
        PlayCase { "PlayCampaignThree", Call::Play, N, false, 0, 3, 44, 0,
            R"("stageId":5,"serialClearCount":3,)" LISTS R"("discountFlg":0,"langId":2,"forcePlayFlg":1,)" },
        PlayCase { "Trial", Call::Play, N, true, 0, 3, 45, 0,
            R"("stageId":5,)" LISTS R"("discountFlg":0,"langId":2,"forcePlayFlg":1,)" },
        PlayCase { "Event", Call::EventPlay, E, false, 0, std::nullopt, 74, 0,
            R"("eventStageId":5,"eventId":"EV",)" LISTS R"("discountFlg":0,"langId":2,"forcePlayFlg":1,)" },
        PlayCase { "EventOutOfMode", Call::EventPlay, N, false, 0, std::nullopt, 0, 1, "" },
        PlayCase { "FestWithoutEventId", Call::FestPlay, N, false, 0, std::nullopt, 0, 1, "" },
        PlayCase { "Dojo", Call::DojoPlay, GameData::kDojoMode, false, 16, std::nullopt, 118, 0,
            R"("eventStageId":0,"eventId":"HELD",)" LISTS R"("discountFlg":1,"langId":2,"forcePlayFlg":0,)" },
        PlayCase { "DojoNoEvent", Call::DojoPlay, GameData::kDojoMode, false, 0, std::nullopt, 0, 1, "" },
        PlayCase { "Craft", Call::CraftPlay, GameData::kCraftMode, false, 18, std::nullopt, 127, 0,
            R"("eventStageId":0,"eventId":"HELD",)" LISTS
            R"("discountFlg":0,"langId":2,"forcePlayFlg":0,"craftItemId":8,"gimmickId":9,)" },
        PlayCase { "Skill", Call::Skill, N, false, 0, std::nullopt, 46, 0, R"("stagePlaySeq":77,"quroId":11,)" },
        PlayCase { "TrialSkill", Call::Skill, N, true, 0, std::nullopt, 47, 0, R"("stagePlaySeq":77,"quroId":11,)" },
        PlayCase { "EventSkill", Call::EventSkill, E, false, 0, std::nullopt, 75, 0,
            R"("eventStagePlaySeq":66,"eventId":"EV","stagePlaySeq":77,"quroId":11,)" },
        PlayCase { "EventSkillOutOfMode", Call::EventSkill, N, false, 0, std::nullopt, 0, 0, "" },
        PlayCase { "DojoSkillNoEvent", Call::DojoSkill, GameData::kDojoMode, false, 0, std::nullopt, 0, 0, "" },
        PlayCase { "Drop", Call::Drop, N, false, 0, std::nullopt, 48, 0, R"("stagePlaySeq":77,)" },
        PlayCase { "TrialDrop", Call::Drop, N, true, 0, std::nullopt, 49, 0, R"("stagePlaySeq":77,)" },
        PlayCase { "EventDrop", Call::EventDrop, E, false, 0, std::nullopt, 76, 0,
            R"("eventStagePlaySeq":77,"eventId":"EV",)" },
        PlayCase { "EventDropOutOfMode", Call::EventDrop, N, false, 0, std::nullopt, 0, 1, "" },
        PlayCase { "CraftDropNoEvent", Call::CraftDrop, GameData::kCraftMode, false, 0, std::nullopt, 0, 1, "" },
        PlayCase { "Skip", Call::Skip, N, false, 0, std::nullopt, 39, 0, R"("stageId":5,)" },
        PlayCase { "Clear", Call::Clear, N, false, 0, std::nullopt, 40, 0, R"("stageId":5,)" },
        PlayCase { "EventClear", Call::EventClear, N, false, 0, std::nullopt, 41, 0,
            R"("eventStageId":1005,"eventId":"EV",)" },
        PlayCase { "Unlock", Call::Unlock, N, false, 0, std::nullopt, 43, 0, R"("mapId":2,"unlockType":3,)" }),
    [](const testing::TestParamInfo<PlayCase>& param) { return std::string(param.param.name); });

// Three answers to the same request are read into one client state, and each step checks against
// what the one before left, so their order matters.
TEST_F(ApiClientTest, AStagePlayAnswerFillsThePlayStateAndOptionalMembersDefault)
{
    answerWith("/stagePlay/stagePlay", readTestData("stagePlay.json"));
    http->reqStagePlay(5, {}, {}, {}, false, false, [](HttpData*) {});
    settle();
    GameData& game = *state.getGameData();
    EXPECT_EQ(state.getPlayerData()->getClover(), 41);
    EXPECT_EQ(state.getPlayerData()->getItemCount(302), 4);
    EXPECT_EQ(state.getStageInfo()->getStagePlaySeq(), 5001);
    EXPECT_EQ(game.getKeepData(), "ABCDEFGHIJKLMNOPQRSTUV");
    EXPECT_EQ(game.getNextContinueMove(), 5);
    EXPECT_EQ(game.getGardeningMaterialDropTapCount(), 8);
    EXPECT_EQ(state.getEventInfo()->scoreBonusPoint, 3);

    // Leaves out the keep data, the continue moves, the tap count and the score bonus. They must
    // fall back to empty or 0; keeping the 5, 8 and 3 of the first answer would carry one play's
    // values into the next.
    answerWith("/stagePlay/stagePlay", R"({"commResult":0,"systemResultCode":0,"clover":40,"stagePlaySeq":5002})");
    http->reqStagePlay(5, {}, {}, {}, false, false, [](HttpData*) {});
    settle();
    EXPECT_EQ(state.getStageInfo()->getStagePlaySeq(), 5002);
    EXPECT_EQ(game.getKeepData(), "");
    EXPECT_EQ(game.getNextContinueMove(), 0);
    EXPECT_EQ(game.getGardeningMaterialDropTapCount(), 0);
    EXPECT_EQ(state.getEventInfo()->scoreBonusPoint, 0);

    // A stage under maintenance: only the score bonus is taken.
    answerWith("/stagePlay/stagePlay",
        R"({"commResult":0,"systemResultCode":0,"stageMaintenanceStatus":1,"scoreBonusPoint":9})");
    http->reqStagePlay(5, {}, {}, {}, false, false, [](HttpData*) {});
    settle();
    EXPECT_EQ(state.getEventInfo()->scoreBonusPoint, 9);
    // The maintenance answer has neither a sequence number nor clovers, so 5002 and 40 are the
    // second answer's values and must not be reset to a default.
    EXPECT_EQ(state.getStageInfo()->getStagePlaySeq(), 5002);
    EXPECT_EQ(state.getPlayerData()->getClover(), 40);
}

// Sending the request has already cleared both values, so the 4 and 2 read at the end can come
// from the answer alone.
TEST_F(ApiClientTest, ADropAnswerSetsTheDroppedMaterial)
{
    answerWith("/stagePlay/getDropGardeningMaterial",
        R"({"commResult":0,"systemResultCode":0,"dropGardeningMaterialId":4,"dropGardeningMaterialCount":2})");
    http->reqGetDropGardeningMaterial([](HttpData*) {});
    settle();
    EXPECT_EQ(state.getGameData()->getDropMaterialId(), 4);
    EXPECT_EQ(state.getGameData()->getDropMaterialCount(), 2);
}

} // namespace

// Kept to this file: in a batched build the files after it would see it too.
#undef LISTS

// The player-data answer, the character and deck protocols and the gift box: request bodies,
// answers read into the client state from fixtures written from the handlers' answer formats,
// and malformed answers that change nothing.
#include "tests/game/api/ApiClientFixture.h"

#include "game/api/BeginnerMissionInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/DojoInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/EventTutorialInfo.h"
#include "game/api/FriendInfo.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/GameData.h"
#include "game/api/GardeningInfo.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/MissionInfo.h"
#include "game/api/MissionProgress.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/QuroInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/master/QuroMast.h"

#include <ostream>

namespace {

using apiclient::ApiClientTest;
using apiclient::readTestData;

// Builds a master row by hand and hands it to the quro master map, so that score rules can be
// tested without loading master data. The pointer passes to the map with add() and is not used
// here again.
void addQuroMast(ClientState& state, int32_t quroId, int32_t baseScore, int32_t growthScore, int32_t maxLv)
{
    auto* row = new QuroMast();
    row->quroId = quroId;
    row->baseScore = baseScore;
    row->growthScore = growthScore;
    row->maxLv = maxLv;
    row->maxSkillLv = 5;
    state.getQuroInfo()->quroMastMap.add(row);
}

// Adds two shortcuts to ApiClientTest: direct access to the player record and a full round trip of
// the player-data request.
class PlayerProtocolsTest : public ApiClientTest {
protected:
    PlayerData& player() { return *state.getPlayerData(); }

    // Registers the answer, queues the request and runs the client until it settles. The callback
    // stores the system result code, or -2 when it gets no data, so an empty list means that the
    // callback never ran. Codes add up over repeated calls in one test.
    void loadPlayer(const std::string& text)
    {
        answerWith("/player/getPlayerAllData", text);
        http->reqGetPlayerAllData(
            [this](HttpData* data) { callbacks.push_back(data ? data->getSystemResultCode() : -2); });
        settle();
    }
};

TEST_F(PlayerProtocolsTest, ThePlayerDataAnswerRebuildsThePlayerRecord)
{
    // Gives 11 and 12 their master rows before the answer is read. No row is added here for 13,
    // yet its player record is expected further down.
    addQuroMast(state, 11, 100, 10, 30);
    addQuroMast(state, 12, 200, 20, 30);
    // Leaves old values that the answer must replace, not add to: the coin has to end at 4500, not
    // 4501, and title 99 must be missing from the final list.
    player().setCoin(1);
    player().addTitle(99);
    loadPlayer(readTestData("getPlayerAllData.json"));

    ASSERT_EQ(callbacks, std::vector<int>({ 0 }));
    EXPECT_EQ(player().getPlayerId(), "PL_ALL");
    EXPECT_EQ(state.getLoginState()->playerId, "PL_ALL");
    // The ruby count is the total of both kinds: 20 free and 100 paid make 120.
    EXPECT_EQ(player().getRuby(), 120);
    EXPECT_EQ(player().getFreeRuby(), 20);
    EXPECT_EQ(player().getPaidRuby(), 100);
    EXPECT_EQ(player().getCoin(), 4500);
    EXPECT_EQ(player().getClover(), 7);
    EXPECT_EQ(player().getFriendCode(), "FC123");
    EXPECT_EQ(player().getScoreUpQuroId(), 12);
    // This time is far above the largest 32-bit value, 2147483647, so the whole path from the
    // answer to the getter has to keep 64 bits.
    EXPECT_EQ(player().getNextShareEnableTime(), 1700000200000);
    // A commodity named twice keeps its first count.
    EXPECT_EQ(player().getItemCount(301), 3);
    EXPECT_EQ(player().getItemCount(302), 9);
    ASSERT_EQ(player().getMapUnlockKeys().size(), 1u);
    EXPECT_EQ(player().getMapUnlockKeys()[0].fromGiftboxSeq, 77u);
    EXPECT_EQ(player().getStages().size(), 2u);
    EXPECT_EQ(player().getTitleIdList(), std::vector<int32_t>({ 4, 9 }));
    EXPECT_EQ(player().getGachaCount(5), 2);
    EXPECT_TRUE(state.getTutorialInfo()->isCleared(70301));

    // Slots 0 and 2 are filled, so only slot 0 is listed.
    EXPECT_EQ(player().getMyQuroIdList(), std::vector<int32_t>({ 11 }));
    ASSERT_NE(player().getPlayerQuro(11), nullptr);
    EXPECT_TRUE(player().getPlayerQuro(11)->boostTargetFlag);
    EXPECT_EQ(player().getPlayerQuro(13)->addLimitLevel, 2);
    // Deck 2 names slot 1 only; deck 1 has no characters and stays empty.
    ASSERT_NE(player().getQuroDeck(2), nullptr);
    // A deck always has three positions. Position 1 holds 12 and the positions that the answer
    // does not name stay 0.
    EXPECT_EQ(player().getQuroDeck(2)->quroIdList, (std::array<int32_t, 3> { 0, 12, 0 }));
    EXPECT_EQ(player().getQuroDeck(2)->getBackgroundQuroId(), 11);
    EXPECT_EQ(player().getQuroDeck(1), nullptr);
    // Tutorial 70301 is cleared, so no selection repair is sent.
    EXPECT_EQ(http->getQueuedCount(), 0u);
}

// Covers the parts of the same answer that end up outside the basic player record, in the notice,
// event, dojo, dinner and beginner mission holders.
TEST_F(PlayerProtocolsTest, ThePlayerDataAnswerFillsTheSharedLists)
{
    loadPlayer(readTestData("getPlayerAllData.json"));
    ASSERT_EQ(callbacks, std::vector<int>({ 0 }));
    // Two trial maps: the previous id is the first's, the stages of both sorted by number.
    EXPECT_EQ(player().getPrevTrialMapId(), 101);
    EXPECT_EQ(player().getTrialMapId(), 102);
    EXPECT_EQ(player().getSkipTicketFlag(), 1);
    ASSERT_EQ(player().getTrialStages().size(), 2u);
    EXPECT_EQ(player().getTrialStages()[0].stageId, 1001);
    // Last cleared stage 2: overtakes are ignored and no coin is held back.
    EXPECT_TRUE(state.getNoticeInfo()->getStageOvertakes().empty());
    // The full amount shows at once. With stages 3 and 4 added to the same answer, 300 of it is
    // held back until it is released.
    EXPECT_EQ(player().getCoin(), 4500);
    EXPECT_EQ(state.getEventInfo()->getAllAreaMissionProgress().at(8).currentCount, 2);
    EXPECT_EQ(state.getDojoInfo()->getResultNoticeFlag(), 1);
    EXPECT_EQ(player().getDinnerTicketCount(), 4);
    EXPECT_EQ(player().getDinnerSubTicketCount(), 1);
    DinnerInfo& dinner = *state.getDinnerInfo();
    EXPECT_EQ(dinner.getLastUnlockedMapId(), 3);
    EXPECT_EQ(dinner.getStageRecords().size(), 1u);
    // No dinner row follows the cleared stage 601, so the level stays on it.
    EXPECT_EQ(dinner.getClearedStageId(), 601);
    EXPECT_EQ(dinner.getCurrentStageId(), 601);
    // The challenge listed twice is stored once: 3 minus 2 open ones.
    EXPECT_EQ(dinner.getClearedStarCount(601), 1);
    EXPECT_EQ(dinner.getUnlockMaterialCount(3), 7);
    EXPECT_EQ(state.getBeginnerMissionInfo()->getProgress().at(1).isJustAchieved, 1);
    EXPECT_EQ(player().getQuroActivityId(), 2);
    EXPECT_EQ(player().getQuroActivityTicketCount(), 6);
    EXPECT_EQ(state.getGameData()->getPlayMode(), GameData::kNormalMode);
}

// The list in the answer is the whole truth about sends: nothing recorded locally is merged into
// it, neither for players it leaves out nor for players it names.
TEST_F(PlayerProtocolsTest, TheSendRecordsOfTheAnswerReplaceEveryEarlierOne)
{
    FriendInfo& friends = *state.getFriendInfo();
    // PL_OLD is expected to vanish as a whole, while PL_F also occurs in the answer and shows
    // whether its old entry is merged or replaced.
    friends.addPlayerToPlayerSend("PL_OLD", PlayerToPlayerSendData::SEND_TYPE_PRESENT_CLOVER, 0);
    friends.addPlayerToPlayerSend("PL_F", PlayerToPlayerSendData::SEND_TYPE_REQUEST_MAP_UNLOCK, 4);
    loadPlayer(readTestData("getPlayerAllData.json"));
    ASSERT_EQ(callbacks, std::vector<int>({ 0 }));

    EXPECT_EQ(friends.findPlayerToPlayerSend("PL_OLD"), nullptr) << "a record kept locally goes with the answer";
    const PlayerToPlayerSendData* f = friends.findPlayerToPlayerSend("PL_F");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getPlayerId(), "PL_F");
    EXPECT_TRUE(f->isPresentedClover());
    EXPECT_TRUE(f->isRequestedClover());
    // The request for map 4 was only recorded locally, so finding it here would mean that old and
    // new entries of PL_F had been mixed.
    EXPECT_FALSE(f->isRequestedMapUnlock(4));
    EXPECT_EQ(f->getSendDataList().size(), 2u);
    // Equal entries stay two records; an unknown kind is kept as the answer gives it.
    const PlayerToPlayerSendData* g = friends.findPlayerToPlayerSend("PL_G");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->getSendDataList().size(), 3u);
    EXPECT_TRUE(g->isRequestedMapUnlock(12));
    EXPECT_FALSE(g->isRequestedClover());
    // Compared as a plain number, because the value comes through without being mapped to a known
    // send type.
    EXPECT_EQ(static_cast<int32_t>(g->getSendDataList()[2]->sendType), 9);
    EXPECT_EQ(g->getSendDataList()[2]->mapId, -3);

    // An answer without the list leaves no record.
    rapidjson::Document answer;
    answer.Parse(readTestData("getPlayerAllData.json").c_str());
    // Removes the member itself instead of emptying the list. A missing list is accepted and
    // counts as empty, unlike an entry with a missing field, which spoils the whole answer.
    answer.RemoveMember("playerToPlayerSend");
    loadPlayer(apiclient::compact(answer));
    EXPECT_EQ(friends.findPlayerToPlayerSend("PL_F"), nullptr);
}

TEST_F(PlayerProtocolsTest, OvertakeCoinsAreHeldBackFromStageFourOn)
{
    // Edits the parsed fixture instead of using a second one, so this test differs from the plain
    // answer only in the two added stages.
    rapidjson::Document answer;
    answer.Parse(readTestData("getPlayerAllData.json").c_str());
    auto& stages = answer["stageList"];
    for (int id = 3; id <= 4; ++id) {
        // PushBack moves the value out and leaves it null, so a new object is needed for each
        // stage. Its members take memory from the allocator of the document that will own them.
        rapidjson::Value stage(rapidjson::kObjectType);
        stage.AddMember("stageId", id, answer.GetAllocator());
        stage.AddMember("score", 100, answer.GetAllocator());
        stage.AddMember("star", 1, answer.GetAllocator());
        stage.AddMember("continueCount", 0, answer.GetAllocator());
        stages.PushBack(stage, answer.GetAllocator());
    }
    loadPlayer(apiclient::compact(answer));
    ASSERT_EQ(state.getNoticeInfo()->getStageOvertakes().size(), 1u);
    // One overtake is now kept and its 300 coins are hidden from the count: 4500 - 300 = 4200.
    EXPECT_EQ(player().getCoin(), 4200);
    // Releasing gives the held coins back to the visible count, which then matches the amount in
    // the answer.
    player().releaseHeldCoin();
    EXPECT_EQ(player().getCoin(), 4500);
}

// After loading, the client may send a selection request by itself. This test sets up that case,
// and the first player-data test covers the one where nothing is sent.
TEST_F(PlayerProtocolsTest, ASelectionNeverRaisedIsSentAgainWithAnEmptyList)
{
    rapidjson::Document answer;
    answer.Parse(readTestData("getPlayerAllData.json").c_str());
    // Takes away the cleared mark of tutorial 70301, which would otherwise stop the repair.
    // Together with the level of 1 set next, this makes the selection count as never raised.
    answer["playerData"]["tutorialLog"].Clear();
    answer["playerQuro"][0]["level"] = 1;
    // Must be registered before the load, because the load itself triggers this second request and
    // the client may reach it while settling.
    answerWith("/quro/setMyQuro", R"({"commResult":0,"systemResultCode":0,"playerQuro":[]})");
    loadPlayer(apiclient::compact(answer));
    ASSERT_EQ(callbacks, std::vector<int>({ 0 }));
    settle();
    // Exactly two requests went out: the player data and then the selection, which the test never
    // asked for itself.
    ASSERT_EQ(answeredUrls.size(), 2u);
    EXPECT_TRUE(InsideServer::isPath(answeredUrls[1], "/quro/setMyQuro")) << answeredUrls[1];
    // The records are dropped until the selection answer refills them.
    EXPECT_TRUE(player().getPlayerQuroMap().empty());
}

// Step 90302 is put in the log without 90301. The client then marks 90301 as cleared too and
// reports it to the server with one request.
TEST_F(PlayerProtocolsTest, TutorialLogsMarkBothHoldersAndALateFirstStepIsLoggedOnce)
{
    rapidjson::Document answer;
    answer.Parse(readTestData("getPlayerAllData.json").c_str());
    auto& allocator = answer.GetAllocator();
    rapidjson::Value second(rapidjson::kObjectType);
    second.AddMember("tutorialId", 90302, allocator);
    answer["playerData"]["tutorialLog"].PushBack(second, allocator);
    rapidjson::Value events(rapidjson::kArrayType);
    // Builds one entry of the event log by hand: event EV1 with the finished tutorials 5 and 6.
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("eventId", "EV1", allocator);
    rapidjson::Value ids(rapidjson::kArrayType);
    ids.PushBack(5, allocator).PushBack(6, allocator);
    entry.AddMember("eventTutorialIdList", ids, allocator);
    events.PushBack(entry, allocator);
    // AddMember does not replace a member of the same name but adds a second one, so the old log
    // has to go first.
    answer["playerData"].RemoveMember("eventTutorialLog");
    answer["playerData"].AddMember("eventTutorialLog", events, allocator);
    answerWith("/tutorial/setTutorialLog", R"({"commResult":0,"systemResultCode":0})");
    loadPlayer(apiclient::compact(answer));
    ASSERT_EQ(callbacks, std::vector<int>({ 0 }));
    // The log in the answer was only extended by 90302, so this mark comes from the client filling
    // in the earlier step.
    EXPECT_TRUE(state.getTutorialInfo()->isCleared(90301));
    EXPECT_TRUE(state.getEventTutorialInfo()->isFinished("EV1", 6));
    // Finished steps are kept per event: number 6 is done for EV1 and still open for EV2.
    EXPECT_FALSE(state.getEventTutorialInfo()->isFinished("EV2", 6));
    ASSERT_EQ(answeredUrls.size(), 2u);
    EXPECT_TRUE(InsideServer::isPath(answeredUrls[1], "/tutorial/setTutorialLog")) << answeredUrls[1];

    // Once both are cleared nothing more is sent.
    answer["playerData"]["tutorialLog"].PushBack(rapidjson::Value(rapidjson::kObjectType), allocator);
    // The object pushed just before is still empty. It is reached as the last element, at Size() -
    // 1, to receive its id.
    answer["playerData"]["tutorialLog"][answer["playerData"]["tutorialLog"].Size() - 1].AddMember(
        "tutorialId", 90301, allocator);
    loadPlayer(apiclient::compact(answer));
    // The first load made two requests, the data and the log. The second adds only its own data
    // request, 2 + 1 = 3; a repeated log request would give 4.
    EXPECT_EQ(answeredUrls.size(), 3u);
}

// a change to the fixture that makes it malformed
struct MalformedCase {
    // Also used as the suffix of the test name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    void (*spoil)(rapidjson::Document&);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const MalformedCase& c, std::ostream* out)
{
    *out << c.name;
}

// Joins the player fixture with the parameter, so the parameterized test can use loadPlayer and
// player() like the plain ones.
class MalformedPlayerDataTest : public PlayerProtocolsTest, public testing::WithParamInterface<MalformedCase> { };

// Reading is all or nothing: a single bad member anywhere leaves the old state in place, the
// callback is not run, and the player gets a dialog that leads back to the title.
TEST_P(MalformedPlayerDataTest, ChangesNothingAndTakesTheUndefinedRow)
{
    rapidjson::Document answer;
    answer.Parse(readTestData("getPlayerAllData.json").c_str());
    GetParam().spoil(answer);
    // Sets an id, a coin count and a selected character to recognisable old values, so that even a
    // partly applied answer would show.
    state.setPlayerId("PL_OLD");
    player().setCoin(11);
    player().setPlayerQuro(40, 2, 1, 0, false, 0, 0);
    loadPlayer(apiclient::compact(answer));

    // The request's own callback stays silent on a malformed answer; the outcome is reported
    // through the dialog instead.
    EXPECT_TRUE(callbacks.empty());
    EXPECT_EQ(player().getPlayerId(), "PL_OLD");
    EXPECT_EQ(player().getCoin(), 11);
    EXPECT_EQ(player().getMyQuroIdList(), std::vector<int32_t>({ 40 }));
    // Holders outside the player record must stay untouched as well, so tutorial marks may not be
    // set before the whole answer has been read.
    EXPECT_FALSE(state.getTutorialInfo()->isCleared(10301));
    ASSERT_EQ(presenter.dialogs.size(), 1u);
    EXPECT_EQ(presenter.dialogs[0].dialog.titleKey, "LS_TEXT_ACQUIRE_LATEST_DATA");
    // The return to the title waits for the dialog to be closed: the count is 0 while it is open
    // and 1 afterwards.
    EXPECT_EQ(host.titles, 0);
    presenter.closeLast();
    EXPECT_EQ(host.titles, 1);
    // The failed request is neither sent again nor left waiting, so later requests are not blocked
    // by it.
    EXPECT_EQ(http->getQueuedCount(), 0u);
    EXPECT_FALSE(http->isInFlight());
}

// Each case breaks one member by removing it or giving it the wrong type. Some sit deep in the
// answer, such as the level of the second character, where valid data comes before the bad part
// and would already be applied if reading and storing were mixed.
INSTANTIATE_TEST_SUITE_P(Answers, MalformedPlayerDataTest,
    testing::Values(MalformedCase { "NoPlayerData", [](rapidjson::Document& d) { d.RemoveMember("playerData"); } },
        MalformedCase { "NoCoin", [](rapidjson::Document& d) { d["playerData"].RemoveMember("coin"); } },
        MalformedCase { "TextRuby", [](rapidjson::Document& d) { d["playerData"]["ruby"] = "120"; } },
        MalformedCase { "NumericFriendCode", [](rapidjson::Document& d) { d["friendCode"] = 5; } },
        MalformedCase {
            "CharacterWithoutLevel", [](rapidjson::Document& d) { d["playerQuro"][1].RemoveMember("level"); } },
        MalformedCase { "DeckWithoutId", [](rapidjson::Document& d) { d["quroDeckList"][0].RemoveMember("deckId"); } },
        MalformedCase { "StageListNoArray", [](rapidjson::Document& d) { d["stageList"] = 1; } },
        MalformedCase { "TrialStageWithoutStar",
            [](rapidjson::Document& d) { d["trialStageInfoList"][1]["stageList"][0].RemoveMember("star"); } },
        MalformedCase { "TextChallengeId",
            [](rapidjson::Document& d) {
                // Only the second id of the list is text, so checking the first element alone
                // would not catch it.
                d["dinnerStageStarChallengeMissionProgress"][0]["starChallengeIdList"][1] = "x";
            } },
        MalformedCase { "BeginnerWithoutFlag",
            [](rapidjson::Document& d) { d["beginnerMissionProgress"][0].RemoveMember("isJustAchieved"); } },
        MalformedCase { "TextTicketCount", [](rapidjson::Document& d) { d["ticketCount"] = "6"; } },
        MalformedCase { "SendRecordWithoutMap",
            [](rapidjson::Document& d) { d["playerToPlayerSend"][2].RemoveMember("mapId"); } },
        MalformedCase {
            "NumericSendPlayerId", [](rapidjson::Document& d) { d["playerToPlayerSend"][0]["playerId"] = 7; } }),
    [](const testing::TestParamInfo<MalformedCase>& param) { return std::string(param.param.name); });

// The score is base + (level - 1) * growth plus a flat extra, doubled when the character is the
// score-up one or is on a boost list that counts in the current mode.
TEST_F(PlayerProtocolsTest, CharacterScoresWithTheScoreUpCharacterAndTheEventBoosts)
{
    addQuroMast(state, 11, 100, 10, 30);
    addQuroMast(state, 12, 200, 20, 30);
    // Level 3 with an extra of 4 gives 100 + 2 * 10 + 4 = 124.
    player().setPlayerQuro(11, 3, 1, 0, false, 0, 4);
    // Level 2 without an extra gives 200 + 1 * 20 = 220.
    player().setPlayerQuro(12, 2, 1, 1, false, 0, 0);
    GameData& game = *state.getGameData();
    // quro id, score-up id, fest list, board-game list, play mode, in stage, expected
    struct Case {
        int32_t quroId;
        int32_t scoreUp;
        bool fest;
        bool boardGame;
        int32_t mode;
        bool inStage;
        int32_t expected;
    };
    // The base value of 11 is 124 and a boost makes it 248; 99 is not owned and gives the fixed
    // 50. In sugoroku mode the fest list counts only outside a stage, while the board-game list
    // counts inside one; in fest mode the board-game list has no effect in a stage.
    const Case cases[] = {
        { 11, 0, false, false, GameData::kNormalMode, true, 124 },
        { 99, 0, false, false, GameData::kNormalMode, true, 50 },
        { 11, 11, false, false, GameData::kNormalMode, false, 248 },
        { 11, 0, true, false, GameData::kFestMode, true, 248 },
        { 11, 0, true, false, GameData::kSugorokuMode, true, 124 },
        { 11, 0, true, false, GameData::kSugorokuMode, false, 248 },
        { 11, 0, false, true, GameData::kFestMode, true, 124 },
        { 11, 0, false, true, GameData::kSugorokuMode, true, 248 },
    };
    // Each pass sets all four inputs again, with an empty list where a boost is off, so no case
    // depends on the one before it.
    for (const Case& c : cases) {
        player().setScoreUpQuroId(c.scoreUp);
        player().setFestBoostQuroList(c.fest ? std::vector<int32_t> { c.quroId } : std::vector<int32_t> {});
        player().setBoardGameBoostQuroList(c.boardGame ? std::vector<int32_t> { c.quroId } : std::vector<int32_t> {});
        game.setPlayMode(c.mode);
        EXPECT_EQ(player().getQuroScoreInStage(c.quroId, c.inStage), c.expected)
            << c.quroId << " mode " << c.mode << " fest " << c.fest << " board " << c.boardGame;
    }
    // The last case leaves sugoroku mode on with 11 on the board-game list, which would double its
    // score in the sums below. Everything is put back to unboosted first.
    game.setPlayMode(GameData::kNormalMode);
    player().setScoreUpQuroId(0);
    player().setFestBoostQuroList({});
    player().setBoardGameBoostQuroList({});
    // Only the two selected characters count: 344 in total, 172 on average.
    EXPECT_EQ(player().getAverageMyQuroScore(), (124 + 220) / 2);
    EXPECT_EQ(player().getTotalMyQuroScoreInStage(), 124 + 220);
    // The neighbouring levels are shown without the extra of 4: level 4 gives 100 + 3 * 10 = 130
    // and level 2 gives 100 + 10 = 110.
    EXPECT_EQ(player().getNextLevelScore(11), 130);
    EXPECT_EQ(player().getPrevLevelScore(11), 110);
}

// Values that do not fit are dropped quietly instead of raising an error, so callers have to check
// the result for null or for a shorter list.
TEST_F(PlayerProtocolsTest, SlotsAndDecksIgnoreWhatTheyCannotHold)
{
    // Slot numbers run from 0 to 2. With -1 or 5 the character is still owned, as the selection
    // further down shows, but it fills no slot.
    player().setPlayerQuro(11, 1, 1, -1, false, 0, 0);
    player().setPlayerQuro(12, 1, 1, 5, false, 0, 0);
    EXPECT_TRUE(player().getMyQuroIdList().empty());
    EXPECT_EQ(player().getMyQuroByIndex(0), nullptr);
    // 77 is not owned and is skipped without leaving a gap: 11 moves up from the third place to
    // slot 1, and slot 2 stays empty.
    player().setMyQuroIdList({ 12, 77, 11 });
    EXPECT_EQ(player().getMyQuroIdList(), std::vector<int32_t>({ 12, 11 }));
    EXPECT_EQ(player().getPlayerQuro(11)->myQuroIndex, 1);
    EXPECT_EQ(player().getMyQuroByIndex(2), nullptr);
    // Deck 4 names a character and is still not stored, while deck 3 is not stored because it has
    // no content.
    player().setQuroDeck(4, 0, 11, 0, 0);
    player().setQuroDeck(3, 0, 0, 0, 0);
    EXPECT_EQ(player().getQuroDeck(3), nullptr);
    EXPECT_EQ(player().getQuroDeck(4), nullptr);
    player().setQuroDeck(3, 12, 0, 0, 11);
    ASSERT_NE(player().getQuroDeck(3), nullptr);
    // Only the last argument differs from the call before. With it at 0 the stored deck is
    // removed, so the 12 in second place is not enough to keep a deck.
    player().setQuroDeck(3, 12, 0, 0, 0);
    EXPECT_EQ(player().getQuroDeck(3), nullptr);
    // An id that is not owned costs 0 instead of failing, and a player record without characters
    // has no lowest one, so null comes back.
    EXPECT_EQ(player().getLevelUpCost(55), 0);
    EXPECT_EQ(PlayerData().getLowestOwnedQuro(), nullptr);
}

// protocol, the body's members before the envelope
struct PlayerBodyCase {
    HttpInfo::PROTOCOL protocol;
    const char* members;
};

void PrintTo(const PlayerBodyCase& c, std::ostream* out)
{
    *out << HttpInfo::getProtocolPath(c.protocol);
}

class PlayerBuilderTest : public PlayerProtocolsTest, public testing::WithParamInterface<PlayerBodyCase> { };

// Queues one request per protocol and compares the start of its body as text, which fixes the
// names, the order and the number format of the members at once.
TEST_P(PlayerBuilderTest, WritesItsMembersInOrder)
{
    const auto none = [](HttpData*) {};
    std::vector<int32_t> ids { 11, 12 };
    // The second number is above the signed 32-bit limit of 2147483647, so it must be written as a
    // large positive number and not wrap to a negative one.
    std::vector<uint64_t> seqs { 5, 4000000000ULL };
    switch (GetParam().protocol) {
    // An empty selection is still written, as an empty array, and is not left out of the body.
    case HttpInfo::QURO_SET_MY_QURO:
        http->reqSetMyQuro(none, {}, 3, false);
        break;
    case HttpInfo::QURO_QURO_DECK_SAVE:
        http->reqQuroDeckSave(none, 2, ids, 11);
        break;
    case HttpInfo::QURO_LEVEL_UP_QURO:
        // The bool argument appears in the body as the number 1, not as true.
        http->reqLevelUpQuro(none, 11, true);
        break;
    case HttpInfo::GIFTBOX_GET_GIFT_BOX_LIST:
        // Takes no value from the caller, so the language id in the expected body is filled in by
        // the client.
        http->reqGetGiftBoxList(none);
        break;
    case HttpInfo::GIFTBOX_GET_GIFT:
        http->reqGetGift(none, seqs, 7);
        break;
    default:
        // A case added to the table without a branch here stops the test at once instead of
        // comparing the body of some other request.
        FAIL();
    }
    // The filler copied its arguments when the request was queued.
    ids.clear();
    seqs.clear();
    ASSERT_NE(http->getFrontRequest(), nullptr);
    EXPECT_EQ(http->getFrontRequest()->getProtocol(), GetParam().protocol);
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    // The commSeq of 1 belongs to the first request of the client, and whatever follows it is left
    // open.
    EXPECT_EQ(frontBody().rfind(std::string("{") + GetParam().members + "\"commSeq\":1,", 0), 0u) << frontBody();
}

INSTANTIATE_TEST_SUITE_P(Bodies, PlayerBuilderTest,
    testing::Values(PlayerBodyCase { HttpInfo::QURO_SET_MY_QURO, R"("myQuroIdList":[],"backgroundId":3,)" },
        PlayerBodyCase { HttpInfo::QURO_QURO_DECK_SAVE, R"("deckId":2,"quroIdList":[11,12],"backgroundId":11,)" },
        PlayerBodyCase { HttpInfo::QURO_LEVEL_UP_QURO, R"("quroId":11,"halfPriceSaleFlg":1,)" },
        PlayerBodyCase { HttpInfo::GIFTBOX_GET_GIFT_BOX_LIST, R"("langId":2,)" },
        PlayerBodyCase { HttpInfo::GIFTBOX_GET_GIFT, R"("giftSeqList":[5,4000000000],"paramId":7,)" }));

// Pins the order of the exchange: the old characters go when the request is made, the answer fills
// in the new ones, and only then does the callback run.
TEST_F(PlayerProtocolsTest, TheSelectionAnswerRefillsTheCharactersBeforeTheCallback)
{
    player().setPlayerQuro(11, 4, 1, 0, false, 0, 0);
    answerWith("/quro/setMyQuro",
        R"({"commResult":0,"systemResultCode":0,"playerQuro":[{"quroId":12,"level":2,"skillLevel":1,"myQuroIndex":0}],)"
        R"("quroDeckList":[{"deckId":1,"quroIdList":[{"quroIndex":0,"quroId":12}]}]})");
    // Filled inside the callback, so it shows what a caller can already read at that moment and
    // not just the state after settling.
    std::vector<int32_t> seen;
    player().setMyQuroDataToServer(
        { 12 }, 0, [&](HttpData*) { seen = state.getPlayerData()->getMyQuroIdList(); }, true);
    // Checked before settling: from the request until the answer, lookups of an owned character
    // give null.
    EXPECT_EQ(player().getPlayerQuro(11), nullptr);
    settle();
    EXPECT_EQ(seen, std::vector<int32_t>({ 12 }));
    ASSERT_NE(player().getQuroDeck(1), nullptr);
    EXPECT_EQ(player().getQuroDeck(1)->quroIdList[0], 12);
}

// Loads the box first and then receives from it, since a receipt is matched by its seq to the
// entries of the box.
TEST_F(PlayerProtocolsTest, GiftListAndReceiptsApplyByCommodity)
{
    player().setCloverDirect(30);
    // Starts with 10 rubies in total, of which 4 are free.
    player().setRuby(10, 4);
    // Map 4 already has keys 1 and 2, so the key received below has to be numbered 3.
    player().addMapUnlockKey(4, 1, "A", 1);
    player().addMapUnlockKey(4, 2, "B", 2);
    state.getPlayerInfo()->addGiftFailData(3, 24, 0);
    answerWith("/giftbox/getGiftBoxList", readTestData("getGiftBoxList.json"));
    answerWith("/giftbox/getGift", readTestData("getGift.json"));

    state.getPlayerInfo()->reqGetGiftBoxList([](HttpData*) {});
    settle();
    // No recovery time: the clover count stays; the dinner tickets are taken.
    EXPECT_EQ(player().getClover(), 30);
    EXPECT_EQ(player().getDinnerTicketCount(), 2);
    ASSERT_NE(state.getPlayerInfo()->getGiftData(6), nullptr);
    EXPECT_EQ(state.getPlayerInfo()->getGiftData(6)->giftboxMessage, "hi");
    EXPECT_EQ(state.getPlayerInfo()->getGiftData(5)->limitDate, 9000000000000);

    // Seqs 5 to 8 are asked for together with 99, which stands for a gift that is no longer in the
    // box.
    http->reqGetGift([](HttpData*) {}, { 5, 6, 7, 8, 99 }, 0);
    settle();
    // The type-13 clover is not credited; the key is the map's third; the free ruby adds to both.
    EXPECT_EQ(player().getClover(), 35);
    ASSERT_EQ(player().getMapUnlockKeys().size(), 3u);
    EXPECT_EQ(player().getMapUnlockKeys()[2].order, 3);
    EXPECT_EQ(player().getMapUnlockKeys()[2].fromPlayerId, "PL_F");
    EXPECT_EQ(player().getMapUnlockKeys()[2].fromGiftboxSeq, 7u);
    // The 30 free rubies raise the total from 10 to 40 and the free part from 4 to 34, which
    // leaves the paid part at 6.
    EXPECT_EQ(player().getRuby(), 40);
    EXPECT_EQ(player().getFreeRuby(), 34);
    // A seq no longer in the box is credited but not listed as received.
    EXPECT_EQ(player().getCoin(), 100);
    EXPECT_EQ(state.getPlayerInfo()->getReceivedGiftList().size(), 4u);
    ASSERT_NE(state.getPlayerInfo()->getGiftFailData(9), nullptr);
    EXPECT_EQ(state.getPlayerInfo()->getGiftFailData(9)->errorCode, 26);
}

// Receiving one gift boils the answer down to a single code: the error code when the answer lists
// failures, and 22 when it lists none.
TEST_F(PlayerProtocolsTest, ASingleReceiptReportsTheFirstFailureOr22)
{
    answerWith("/giftbox/getGift", R"({"commResult":0,"systemResultCode":0,"giftList":[],"giftErrorList":[]})");
    std::vector<EGiftResultCode> codes;
    state.getPlayerInfo()->reqGetGift([&](EGiftResultCode code) { codes.push_back(code); }, 5);
    settle();
    answerWith("/giftbox/getGift",
        R"({"commResult":0,"systemResultCode":0,"giftErrorList":[{"giftboxSeq":8,"errorCode":27},{"giftboxSeq":4,"errorCode":24}]})");
    state.getPlayerInfo()->reqGetGift([&](EGiftResultCode code) { codes.push_back(code); }, 5);
    settle();
    // Code 24 wins although 27 stands first in the answer: it belongs to seq 4, the other to seq
    // 8, so the position in the list does not decide. Neither seq is the requested 5.
    EXPECT_EQ(codes, std::vector<EGiftResultCode>({ 22, 24 }));
}

} // namespace

namespace {

using apiclient::ApiClientTest;

// These mission blocks may come with any of the answers, so a protocol without a reader is enough
// to show that they are still picked up.
TEST_F(ApiClientTest, MissionProgressIsReadFromAnswersOfProtocolsWithoutAReaderOfTheirOwn)
{
    const std::string first
        = R"({"commResult":0,"systemResultCode":0,)"
          R"("dailyMissionProgress":{"isJustAchieved":1,"dailyMissionLotSeq":40,"dailyMissionId":3,)"
          R"("targetId":0,"count":5,"currentCount":5,"regDt":100},)"
          R"("powerDailyMissionOpen":1,"powerDailyMissionProgress":[{"missionId":2,"currentCount":1,"isJustAchieved":0}],)"
          R"("areaMissionProgress":[{"areaMissionId":9,"currentCount":4,"isReceivedReward":0}]})";
    answerWith("/player/checkBadge", first);
    queue(HttpInfo::PLAYER_CHECK_BADGE);
    settle();
    // The same draw achieved again with other values: the queued entry stays as it was.
    answerWith("/player/checkBadge",
        R"({"commResult":0,"systemResultCode":0,"dailyMissionProgress":{"isJustAchieved":1,"dailyMissionLotSeq":40,)"
        R"("dailyMissionId":3,"targetId":0,"count":5,"currentCount":6,"regDt":200}})");
    queue(HttpInfo::PLAYER_CHECK_BADGE);
    settle();

    ASSERT_EQ(callbacks, std::vector<int>({ 0, 0 }));
    const PlayerData& player = *state.getPlayerData();
    ASSERT_NE(player.getDailyMission(), nullptr);
    // The player's daily mission always takes the newest answer, here a count of 6, while the
    // queue of achieved missions keeps the 5 from when lot 40 was first achieved.
    EXPECT_EQ(player.getDailyMission()->currentCount, 6);
    const auto& achieved = state.getMissionInfo()->getJustAchievedDailyMissions();
    ASSERT_EQ(achieved.size(), 1u);
    EXPECT_EQ(achieved.at(40).currentCount, 5);
    // The second answer has no power-daily flag, so the table stays.
    EXPECT_TRUE(state.getMissionInfo()->isPowerDailyMissionOpen());
    EXPECT_EQ(state.getMissionInfo()->getPowerDailyProgress().size(), 1u);
    ASSERT_NE(player.findAreaMissionProgress(9), nullptr);
    EXPECT_EQ(player.findAreaMissionProgress(9)->currentCount, 4);
}

// Calls the block readers directly on a parsed document, without sending a request. They are given
// no state and write to the shared client state themselves.
TEST_F(ApiClientTest, GogoAndCompanionBlocksKeepTheirPreviousValuesAsTold)
{
    GogoQuroInfo& gogo = *state.getGogoQuroInfo();
    // Old values that the reader has to move to the previous fields before it stores the new ones.
    gogo.serialClearCount = 4;
    gogo.targetStageIds = { 7 };
    rapidjson::Document answer;
    answer.Parse(
        R"({"gogoQuroInfo":{"gogoQuroType":2,"targetStageIdList":[{"stageId":30},{"stageId":12},{"stageId":20}]},)"
        R"("otomoQuroMissionId":5,"currentCount":3,"justAchievedOtomoQuroMissionList":[{"otomoQuroMissionId":4}]})");
    ASSERT_TRUE(HttpInfo::receiveGogoQuroMission(answer));
    EXPECT_EQ(gogo.prevSerialClearCount, 4);
    // The answer has neither this count nor the attendance number. Both become -1 for unknown and
    // do not keep the old value.
    EXPECT_EQ(gogo.serialClearCount, -1);
    EXPECT_EQ(gogo.attendNum, -1);
    // The stages come as 30, 12, 20 and are stored in ascending order.
    EXPECT_EQ(gogo.targetStageIds, std::vector<int32_t>({ 12, 20, 30 }));
    EXPECT_EQ(gogo.prevTargetStageIds, std::vector<int32_t>({ 7 }));

    QuroInfo& quros = *state.getQuroInfo();
    quros.prevOtomoQuroMissionId = 1;
    HttpData data;
    data.setProtocol(HttpInfo::STAGE_PLAY_SET_PLAY_STAGE_RESULT);
    // keepPrevious true leaves the previous mission; false moves the new one there too.
    for (bool keepPrevious : { true, false }) {
        // Data without an answer counts as read successfully, so a caller cannot take true to mean
        // that a mission was present.
        ASSERT_TRUE(HttpInfo::receiveOtomoQuroMission(&data, keepPrevious)); // no answer: nothing read
        HttpData withAnswer;
        withAnswer.setResponse(answer);
        ASSERT_TRUE(HttpInfo::receiveOtomoQuroMission(&withAnswer, keepPrevious));
        EXPECT_EQ(quros.getOtomoQuroMissionId(), 5);
        EXPECT_EQ(quros.prevOtomoQuroMissionId, keepPrevious ? 1 : 5);
        EXPECT_EQ(quros.justAchievedOtomoQuroMissionIds, std::vector<int32_t>({ 4 }));
    }
}

} // namespace


// One answer and its expected result; the map lists all backgrounds left afterwards, not just the
// changed ones.
struct BackgroundListCase {
    // Raw JSON that is pasted into the answer as the value of the background list.
    const char* list;
    std::map<int32_t, bool> flags; // id to deck flag, after the answer
    int32_t deckBackground;
};

void PrintTo(const BackgroundListCase& c, std::ostream* out)
{
    *out << "list " << c.list;
}

class BackgroundListTest : public PlayerProtocolsTest, public testing::WithParamInterface<BackgroundListCase> { };

// A valid list replaces the stored backgrounds completely, adds room 0 and posts one update event;
// a malformed one changes nothing and posts nothing.
TEST_P(BackgroundListTest, TheSetDeckAnswerReplacesTheBackgroundsAndAddsTheDefaultRoom)
{
    GardeningInfo& garden = *state.getGardeningInfo();
    // An old background that serves as a marker: it must be gone after a valid list and still be
    // there after a malformed one.
    garden.setQuroBackgroundData(99, true, 1);
    int posted = 0;
    // The dispatcher is enabled once a view is set; here there is none.
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The director is shared by the whole process, so the previous setting is kept and put back
    // for the tests that follow.
    const bool wasEnabled = dispatcher->isEnabled();
    dispatcher->setEnabled(true);
    // The listener holds a reference to a local counter, so it has to be removed before this test
    // returns.
    auto* listener = dispatcher->addCustomEventListener(
        "event_UpdateBackgroundData", [&posted](engine::EventCustom*) { ++posted; });
    answerWith("/quro/setMyQuro",
        std::string(R"({"commResult":0,"systemResultCode":0,"playerQuro":[],"quroBackgroundList":)") + GetParam().list
            + "}");
    player().setMyQuroDataToServer({}, 0, [](HttpData*) {}, false);
    settle();
    dispatcher->removeEventListener(listener);
    dispatcher->setEnabled(wasEnabled);
    std::map<int32_t, bool> flags;
    // Copies only the ids and flags out of the records, so the complete content can be compared in
    // one step.
    for (const auto& [id, record] : garden.getQuroBackgroundMap())
        flags[id] = record->getDeckSetFlag();
    EXPECT_EQ(flags, GetParam().flags);
    EXPECT_EQ(garden.getDeckSetBackgroundId(), GetParam().deckBackground);
    // If 99 is expected to survive, the list was malformed and no event may be posted; otherwise
    // there must be exactly one.
    EXPECT_EQ(posted, GetParam().flags.count(99) != 0 ? 0 : 1);
}

// Room 0 carries the deck flag only when no element sets it. In the case with 7 listed twice
// neither room ends up flagged: the stored 7 keeps its first flag of 0, and the second element's 1
// still takes the flag from room 0.
INSTANTIATE_TEST_SUITE_P(Lists, BackgroundListTest,
    testing::Values(BackgroundListCase { "[]", { { 0, true } }, 0 },
        BackgroundListCase { R"([{"quroId":7,"deckSetFlag":1,"getDate":5}])", { { 0, false }, { 7, true } }, 7 },
        // The first element of an id wins; the default room counts the flags of every element.
        BackgroundListCase { R"([{"quroId":7,"deckSetFlag":0,"getDate":5},{"quroId":7,"deckSetFlag":1,"getDate":6}])",
            { { 0, false }, { 7, false } }, 0 },
        // A malformed element leaves the backgrounds as they were.
        BackgroundListCase { R"([{"quroId":7,"deckSetFlag":1}])", { { 99, true } }, 99 }));

TEST_F(PlayerProtocolsTest, TheDeckBackgroundIsTheFirstSetOneAndSettingItMovesTheFlag)
{
    GardeningInfo& garden = *state.getGardeningInfo();
    // With no backgrounds stored the answer is 0, the same id as the default room.
    EXPECT_EQ(garden.getDeckSetBackgroundId(), 0);
    garden.setQuroBackgroundData(0, true, 0);
    garden.setQuroBackgroundData(4, false, 10);
    garden.setQuroBackgroundData(4, true, 20); // an existing one only changes its flag
    // Rooms 0 and 4 are both flagged at this point, and the lower id is reported.
    EXPECT_EQ(garden.getDeckSetBackgroundId(), 0);
    EXPECT_EQ(garden.findQuroBackgroundData(4)->getGetDate(), 10);
    // Moves the flag instead of adding one: 4 is set and 0 is cleared, otherwise 0 would still be
    // reported as the first.
    garden.setDeckSetBackgroundId(4);
    EXPECT_EQ(garden.getDeckSetBackgroundId(), 4);
    EXPECT_FALSE(garden.findQuroBackgroundData(0)->getDeckSetFlag());
    EXPECT_EQ(garden.findQuroBackgroundData(5), nullptr);
}

// Stage-result protocols: the digest, the result bodies per mode and guard, and the result
// answers read into the client state.
#include "tests/game/api/ApiClientFixture.h"

#include "game/api/CraftInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/TurnResultLog.h"
#include "game/api/TutorialInfo.h"
#include "game/master/TutorialMast.h"
#include "game/ui/CommonUtil.h"

namespace {

using apiclient::ApiClientTest;

// Sends stage results from a fixed play state and checks the queued bodies, then feeds one canned
// answer back and checks what it changes in the client. The constructor prepares a play that the
// guards accept, and each test alters just what it needs. Requests in one test share that state
// and can change it, as with the tutorial id and the fest points, so the order of sends matters.
// The body tests don't settle; they clear the queue between sends so that the front is the latest
// request.
class StageResultTest : public ApiClientTest {
protected:
    StageResultTest()
    {
        GameData& game = *state.getGameData();
        game.setStagePlaySeq(5001);
        game.setStageId(12);
        game.setScore(1500);
        game.setKeepData("ABCDEFGHIJKLMNOPQRSTUV");
        game.setEventPoint(100);
    }
    GameData& game() { return *state.getGameData(); }
    // Uses EXPECT because a googletest ASSERT can't be used in a function that returns a value.
    // With an empty queue it returns an empty string, so the caller's comparison fails instead of
    // a null pointer being read.
    std::string body(const HttpInfo::PROTOCOL protocol)
    {
        const HttpData* front = http->getFrontRequest();
        EXPECT_NE(front, nullptr);
        if (!front)
            return {};
        EXPECT_EQ(front->getProtocol(), protocol);
        return frontBody();
    }
};

TEST_F(StageResultTest, TheNormalResultWritesItsMembersAndDigestInOrder)
{
    // The stage's tutorial is the one its puzzle screen starts (trigger 2), whatever its first
    // step does; a board step of the stage inside another chain (type 2, no trigger) is not it.
    auto* boardStep = new TutorialMast();
    boardStep->tutorialId = 70100;
    boardStep->type = 2;
    boardStep->stage = 12;
    state.getTutorialInfo()->tutorialMastMap.add(boardStep);
    auto* tutorial = new TutorialMast();
    tutorial->tutorialId = 70101;
    tutorial->type = 201;
    tutorial->trigger = 2;
    tutorial->stage = 12;
    state.getTutorialInfo()->tutorialMastMap.add(tutorial);
    // A cleared play below the first star threshold sends star 1, in the body and the digest.
    const std::string digest = CommonUtil::md5Hex("1500"
                                                  "0"
                                                  "0"
                                                  "100"
                                                  "1"
                                                  "1"
                                                  "0"
                                                  "ABCDEFGHIJKLMNOPQRSTUV");
    // The digest input above is joined without separators: 150000100110 followed by the keep data.
    // The fourth part is the held event points, 100, although the normal body itself sends
    // eventPoint 0.
    http->reqSetPlayStageResult([](HttpData*) {}, 1);
    EXPECT_EQ(
        body(HttpInfo::STAGE_PLAY_SET_PLAY_STAGE_RESULT)
            .rfind(R"({"stagePlaySeq":5001,"mnpInfo":0,"stageId":12,"score":1500,"star":1,"playResultType":1,)"
                   R"("residualMove":0,"tutorialId":70101,"continueCount":0,"skillCoin":0,"gimmickCoin":0,)"
                   R"("activeSkillPoint":0,"eventPoint":0,"matchString":")"
                    + digest + R"(","eachTurnResultList":[],"playGimmickList":[],"useCommodityList":[],"commSeq":1,)",
                0),
        0u)
        << frontBody();
    // Without this the first request would stay at the front and the next check would read the old
    // body.
    http->clearRequests();
    // The tutorial goes only with the first clear; a failed play sends star 0.
    http->reqSetPlayStageResult([](HttpData*) {}, 0);
    EXPECT_NE(frontBody().find(R"("star":0,"playResultType":0,"residualMove":0,"tutorialId":0,)"), std::string::npos)
        << frontBody();
    http->clearRequests();
    // The same cleared result as the first send now has tutorialId 0. No answer was read in
    // between, so sending alone uses the tutorial up.
    http->reqSetPlayStageResult([](HttpData*) {}, 1);
    EXPECT_NE(frontBody().find(R"("tutorialId":0,)"), std::string::npos);
}

TEST_F(StageResultTest, TheResultListsComeFromThePlayLog)
{
    TurnResultLog& log = *state.getTurnResultLog();
    // The body merges this list with the uses counted in the log and sorts by id: 302 twice and
    // 301 once here, plus 401 once from the log, give 301:1, 302:2, 401:1.
    state.getStageInfo()->setUseCommodityIdList({ 302, 301, 302 });
    log.reset();
    log.countCommodityUse(401);
    // The values are, in order, index, mnpInfo, residualMove, coin, totalCoin, score and
    // totalScore.
    log.addEachTurnResult({ 1, 0, 19, 5, 5, 300, 300 });
    // Counts are kept per pair of gimmick and quro id, so the two calls with 7 and 11 become one
    // entry with count 2. That entry stays ahead of gimmick 2: the list is not sorted by id.
    log.countDeletedGimmick(7, 11);
    log.countDeletedGimmick(2, -1);
    log.countDeletedGimmick(7, 11);
    // The same request method then goes out under the trial protocol.
    game().setTrialStage(true);
    http->reqSetPlayStageResult([](HttpData*) {}, 2);
    EXPECT_NE(
        body(HttpInfo::STAGE_PLAY_TRIAL_STAGE_PLAY_RESULT)
            .find(R"("eachTurnResultList":[{"index":1,"mnpInfo":0,"residualMove":19,"coin":5,"totalCoin":5,)"
                  R"("score":300,"totalScore":300}],"playGimmickList":[{"gimmickId":7,"quroId":11,"count":2},)"
                  R"({"gimmickId":2,"quroId":-1,"count":1}],"useCommodityList":[{"commodityId":301,"useCount":1},)"
                  R"({"commodityId":302,"useCount":2},{"commodityId":401,"useCount":1}])"),
        std::string::npos)
        << frontBody();
}

TEST_F(StageResultTest, EventModeResultsTakeTheirPointsAndGuards)
{
    host.online = true; // held events count on the server clock only
    const int64_t now = host.getServerTime();
    state.getEventInfo()->addEventData(std::make_unique<EventData>("CRAFT", 1, 18, now - 1000, now + 1000));
    // A percentage, rounded to the nearest point: (100 * 15 + 50) / 100 is 15 in integer division,
    // so 100 points become 115, and a clear doubles them to 230.
    state.getCraftInfo()->helpBoostValue = 15;
    game().setPlayMode(GameData::kCraftMode);
    // cleared: (100 + (100 * 15 + 50) / 100) * 2
    http->reqCraftStageResult([](HttpData*) {}, 1);
    EXPECT_NE(body(HttpInfo::EVENT_CRAFT_CRAFT_STAGE_RESULT).find(R"("eventPoint":230,"scoreBonusPoint":0,)"),
        std::string::npos)
        << frontBody();
    http->clearRequests();
    // A failure gives 115 without the doubling. It starts from 100 again, so the cleared send
    // before it did not write its 230 back to GameData.
    http->reqCraftStageResult([](HttpData*) {}, 0);
    EXPECT_NE(frontBody().find(R"("eventPoint":115,)"), std::string::npos) << frontBody();
    // The digest is taken over the boosted 115 and not the held 100, so the points must be worked
    // out before it.
    EXPECT_NE(frontBody().find(CommonUtil::md5Hex("1500"
                                                  "0"
                                                  "0"
                                                  "115"
                                                  "0"
                                                  "0"
                                                  "0"
                                                  "ABCDEFGHIJKLMNOPQRSTUV")),
        std::string::npos);
    http->clearRequests();

    // A fest failure with two boosted characters selected: 1 x (1 + 2) points added, kept.
    game().setPlayMode(GameData::kFestMode);
    game().setEventId("FES");
    game().setStageId(12);
    PlayerData& player = *state.getPlayerData();
    player.setPlayerQuro(11, 1, 1, 0, false, 0, 0);
    player.setPlayerQuro(12, 1, 1, 1, false, 0, 0);
    player.setPlayerQuro(13, 1, 1, 2, false, 0, 0);
    player.setFestBoostQuroList({ 11, 12, 13 });
    http->reqFestStageResult([](HttpData*) {}, 0);
    EXPECT_EQ(body(HttpInfo::EVENT_FES_FES_STAGE_RESULT)
                  .rfind(R"({"eventStagePlaySeq":5001,"eventStageId":12,"eventId":"FES",)", 0),
        0u);
    EXPECT_NE(frontBody().find(R"("eventPoint":103,)"), std::string::npos) << frontBody();
    // Unlike the craft result, the fest result stores its total: the 100 held so far plus 3.
    EXPECT_EQ(game().getEventPoint(), 103);
    http->clearRequests();

    // Failed guards call back with null and queue nothing.
    std::vector<bool> nulls;
    const HttpInfo::Callback done = [&nulls](HttpData* data) { nulls.push_back(data == nullptr); };
    http->reqSetPlayEventStageResult(done, 1); // not in event mode
    http->reqDojoStageResult(done, 1); // no held dojo event
    // Set after the two sends above, so that a missing play can have no part in their refusals.
    game().setStagePlaySeq(-1);
    http->reqSetPlayStageResult(done, 1); // no play under way
    // Nothing has settled, so the null calls were made during the requests themselves.
    EXPECT_EQ(nulls, std::vector<bool>({ true, true, true }));
    EXPECT_EQ(http->getQueuedCount(), 0u);
}

TEST_F(StageResultTest, TheResultAnswerSetsRewardsPendingCoinsAndKeys)
{
    PlayerData& player = *state.getPlayerData();
    // Start values that differ from the answer's, so that kept, replaced and delayed members can
    // be told apart below.
    player.setRuby(50, 20);
    player.setCoin(10);
    player.addMapUnlockKey(9, 1, "OLD", 1);
    answerWith("/stagePlay/setPlayStageResult",
        R"({"commResult":0,"systemResultCode":0,"rewardList":[{"commodityId":501,"amount":20},{"commodityId":501,"amount":5}],)"
        R"("hiScoreUpdateFlg":1,"coin":300,"clover":44,"freeRuby":3,)"
        R"("mapUnlockKey":[{"mapId":3,"order":1,"fromPlayerId":"PL_F","fromGiftboxSeq":8}],)"
        R"("packNoticeList":[{"packSaleId":"P1"}],"otomoQuroMissionId":4})");
    http->reqSetPlayStageResult([](HttpData*) {}, 1);
    settle();
    // The answer lists 501 twice, 20 and 5; the amounts are added up per commodity, and the later
    // entry does not replace the earlier.
    EXPECT_EQ(state.getStageInfo()->getStageResultRewards().at(501), 25);
    EXPECT_TRUE(state.getNoticeInfo()->hiScoreUpdated);
    // The answer has no member for this flag, which then reads as false.
    EXPECT_FALSE(state.getNoticeInfo()->worldRecordUpdated);
    EXPECT_EQ(state.getNoticeInfo()->packNotices, std::vector<std::string>({ "P1" }));
    // Without "ruby" the ruby counts stay.
    EXPECT_EQ(player.getRuby(), 50);
    // The answer does carry freeRuby 3, but it is ignored without its partner, so the pair can't
    // end up half updated.
    EXPECT_EQ(player.getFreeRuby(), 20);
    // The old key for map 9 is gone: the answer's list replaces the held keys and is not added to
    // them. ASSERT also protects the [0] on the next line.
    ASSERT_EQ(player.getMapUnlockKeys().size(), 1u);
    EXPECT_EQ(player.getMapUnlockKeys()[0].mapId, 3);
    EXPECT_TRUE(player.hasPendingCoinClover());
    // The 300 coins and 44 clovers wait in the player data until this call moves them into the
    // counts.
    player.applyPendingCoinClover();
    EXPECT_EQ(player.getCoin(), 300);
    EXPECT_EQ(player.getClover(), 44);
    EXPECT_EQ(state.getQuroInfo()->getOtomoQuroMissionId(), 4);
}

} // namespace

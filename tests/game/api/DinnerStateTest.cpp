// The dinner holders: the current stage, stars, area missions, the last result's challenges,
// the map pouches and the dinner area-mission list.
#include "ApiClientFixture.h"

#include "game/api/DinnerInfo.h"
#include "game/api/DinnerMissionInfo.h"
#include "game/api/NoticeInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using apiclient::ApiClientTest;

namespace {

constexpr int64_t kDinnerStateHour = 3'600'000;

// Gives short access to the dinner holders and builds master rows from just the fields a test
// needs. Fields that a helper does not set keep their defaults.
class DinnerStateTest : public ApiClientTest {
protected:
    DinnerInfo& dinner() { return *state.getDinnerInfo(); }
    DinnerMissionInfo& missions() { return *state.getDinnerMissionInfo(); }
    // Reads the clock anew on each call, so two calls can differ by some milliseconds. The tests
    // therefore place dates an hour away, or use a limit of exactly now, which has passed on any
    // later reading.
    int64_t now() const { return engine::Clock::getInstance()->systemMilliseconds(); }

    void stage(int32_t stageId, int32_t mapId)
    {
        auto* row = new DinnerStageMast();
        row->stageId = stageId;
        row->mapId = mapId;
        dinner().dinnerStageMastMap.add(row);
    }
    // The text is built from the id, so a lookup can be checked by the row it returns.
    void challenge(int32_t stageId, int32_t challengeId)
    {
        auto* row = new DinnerStageStarChallengeMast();
        row->stageId = stageId;
        row->challengeId = challengeId;
        row->challengeText = "goal " + std::to_string(challengeId);
        dinner().dinnerStageStarChallengeMastMap.add(row);
    }
    // The two target values have defaults because only the score missions in these tests use them.
    void mission(int32_t id, int32_t type, int32_t mapId, int32_t count, int32_t targetId = 0, int32_t targetScore = 0)
    {
        auto* row = new DinnerAreaMissionMast();
        row->areaMissionId = id;
        row->missionType = type;
        row->areaMapId = mapId;
        row->count = count;
        row->targetId = targetId;
        row->targetScore = targetScore;
        row->missionText = "mission " + std::to_string(id);
        missions().dinnerAreaMissionMastMap.add(row);
    }
    // Reduces the display list to its ids and keeps the order, so both the choice and the order of
    // the rows are compared.
    std::vector<int32_t> displayed(int32_t mapId)
    {
        std::vector<int32_t> ids;
        for (const DinnerAreaMissionMast* row : missions().getAreaMissionDisplayList(mapId))
            ids.push_back(row->areaMissionId);
        return ids;
    }
    // Counts how often the pouch path was answered; each comparison adds 1 for a match and 0
    // otherwise. It shows whether a request went out or was skipped.
    int pouchRequests() const
    {
        int count = 0;
        for (const std::string& url : answeredUrls)
            count += url.find("/event/dinnerMapPouchStageInfo") != std::string::npos;
        return count;
    }
};

// The current stage is the one after the highest clear if that stage's map is open, and otherwise
// the highest clear itself. With stages 1 to 4 cleared, stage 5 lies on map 3: if map 2 is the
// last open one the current stage stays 4, and with map 3 open it becomes 5.
TEST_F(DinnerStateTest, TheCurrentStageFollowsTheHighestClearAndTheUnlockedMaps)
{
    EXPECT_EQ(dinner().getLastUnlockedMapId(), 100001) << "the first map is open before any answer";
    struct Case {
        const char* name;
        int32_t firstStage;
        std::vector<int32_t> cleared;
        int32_t lastUnlocked;
        int32_t highest;
        int32_t current;
    };
    // Stages 1..4 on map 1 and 2, stage 5 on map 3.
    const Case cases[] = {
        { "no stage 1: the table's first row", 2, {}, 3, 0, 2 },
        { "no progress, first map open", 1, {}, 1, 0, 1 },
        { "no progress, first map shut", 1, {}, 0, 0, 0 },
        { "the next stage's map is shut", 1, { 1, 2, 3, 4 }, 2, 4, 4 },
        { "the next stage's map is open", 1, { 1, 2, 3, 4 }, 3, 4, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows and records are emptied for each case, because a row left from the case before
        // would bring back the stage 1 that the first case must not have.
        dinner().clearMasterData();
        for (int32_t id = c.firstStage; id <= 5; ++id)
            stage(id, id <= 2 ? 1 : id <= 4 ? 2 : 3);
        dinner().clearStageRecords();
        for (int32_t id : c.cleared)
            dinner().addStageProgress(id, 100, 1, 0);
        dinner().addStageProgress(5, 0, 0, 0); // played, not cleared
        dinner().setLastUnlockedMapId(c.lastUnlocked);
        // Called after the rows, the records and the last open map are all in place, since the
        // current stage is worked out from the three together.
        dinner().updateCurrentStage();
        EXPECT_EQ(dinner().getHighestClearedStageId(), c.highest);
        EXPECT_EQ(dinner().getCurrentStageId(), c.current);
        EXPECT_EQ(dinner().getClearedStageCount(), static_cast<int32_t>(c.cleared.size()));
    }
    // From here on the checks use what the last case left: five stages, clears of 1 to 4, and map
    // 3 as the last open one.
    EXPECT_TRUE(dinner().isLastStageOfMap(4));
    EXPECT_FALSE(dinner().isLastStageOfMap(3));
    // Stage 5 has no stage after it, and the end of the table also counts as the end of a map.
    EXPECT_TRUE(dinner().isLastStageOfMap(5));
    EXPECT_TRUE(dinner().isStageCleared(4));
    EXPECT_FALSE(dinner().isStageCleared(5));
    // Stage 5 has a record with no clear. The plain lookup finds it; the lookup for cleared stages
    // does not.
    EXPECT_NE(dinner().findStageProgress(5), nullptr);
    EXPECT_EQ(dinner().findClearedStageProgress(5), nullptr);
    EXPECT_TRUE(dinner().isMapUnlocked(3));
    EXPECT_FALSE(dinner().isMapUnlocked(4));
}

// A played stage has 3 stars less the challenges still on its remaining list: stage 1 has one left
// and gets 2, stage 2 has three left and gets 0, stage 3 has no list and gets 3. Map 7 therefore
// has 2 + 0 + 3 = 5 stars over three stages.
TEST_F(DinnerStateTest, StarsCountTheChallengesNoLongerRemaining)
{
    for (int32_t id = 1; id <= 4; ++id)
        stage(id, id <= 3 ? 7 : 8);
    // Only stage 1 gets challenge rows. Stage 3 still counts 3 stars below, so this star count
    // does not depend on the rows, unlike the profile's count in the next test.
    challenge(1, 1);
    challenge(1, 2);
    challenge(1, 3);
    dinner().addStageProgress(1, 0, 1, 0);
    dinner().addStageProgress(2, 0, 1, 0);
    dinner().addStageProgress(3, 0, 1, 0);
    dinner().addRemainingChallenge(1, 2);
    dinner().addRemainingChallenge(1, 2);
    dinner().addRemainingChallenge(2, 1);
    dinner().addRemainingChallenge(2, 2);
    dinner().addRemainingChallenge(2, 3);
    ASSERT_NE(dinner().getRemainingChallenges(1), nullptr);
    EXPECT_EQ(*dinner().getRemainingChallenges(1), (std::vector<int32_t> { 2 })) << "an id listed once";
    EXPECT_EQ(dinner().getStarCount(1), 2);
    EXPECT_EQ(dinner().getStarCount(2), 0);
    EXPECT_EQ(dinner().getStarCount(3), 3) << "a played stage without a list has every star";
    EXPECT_EQ(dinner().getStarCount(4), 0) << "a stage never played has none";
    int32_t stages = 0;
    // The number of stages on the map comes back through the pointer.
    EXPECT_EQ(dinner().getMapStarCount(7, &stages), 5);
    EXPECT_EQ(stages, 3);
    EXPECT_EQ(dinner().getTotalStarCount(), 5);
    EXPECT_FALSE(dinner().isAreaAllStarCleared(7));
    EXPECT_FALSE(dinner().isAreaAllStarCleared(8));
    EXPECT_TRUE(dinner().isAreaAllStarCleared(9)) << "a map without stages";
    ASSERT_NE(dinner().findStarChallengeMast(1, 3), nullptr);
    EXPECT_EQ(dinner().findStarChallengeMast(1, 3)->challengeText, "goal 3");
    EXPECT_EQ(dinner().findStarChallengeMast(1, 4), nullptr);
}

// The profile's dinner counters: cleared records, and per played stage of the table the stars
// its challenge list leaves (3 before a list arrives, none for a stage without challenges); a
// stage never played adds none, whatever its list would say.
TEST_F(DinnerStateTest, TheProfileCountsClearedRecordsAndTheStarsEachStageLeaves)
{
    EXPECT_EQ(dinner().countClearedStages(), 0);
    EXPECT_EQ(dinner().sumStarCount(), 0) << "no stages";
    for (int32_t id = 1; id <= 4; ++id)
        stage(id, 7);
    // Stage 4 is left without challenges on purpose: it is cleared, yet it must add no stars.
    for (int32_t challengeId = 1; challengeId <= 3; ++challengeId) {
        challenge(1, challengeId);
        challenge(2, challengeId);
        challenge(3, challengeId);
    }
    dinner().addStageProgress(1, 0, 1, 0);
    // This record has no clear, so only stages 1 and 4 make up the count of 2.
    dinner().addStageProgress(2, 0, 0, 0);
    dinner().addStageProgress(4, 0, 1, 0);
    dinner().addRemainingChallenge(1, 2);
    for (int32_t challengeId = 1; challengeId <= 3; ++challengeId)
        dinner().addRemainingChallenge(2, challengeId);
    EXPECT_EQ(dinner().countClearedStages(), 2) << "a record with no clear counts nothing";
    const struct {
        int32_t stageId;
        int32_t stars;
    } cases[] = { { 1, 2 }, { 2, 0 }, { 3, 3 }, { 4, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(dinner().getRemainingStarCount(c.stageId), c.stars) << "stage " << c.stageId;
    // Stage 1 gives 2, and stages 2 and 4 give 0. The 3 that stage 3 would have are left out until
    // it has a record, after which the sum is 2 + 3 = 5.
    EXPECT_EQ(dinner().sumStarCount(), 2) << "stage 3 was never played";
    dinner().addStageProgress(3, 0, 1, 0);
    EXPECT_EQ(dinner().sumStarCount(), 5) << "once played, a stage without a list has every star";
}

// Only one stage's challenges are held at a time: the first row for stage 12 drops the row of
// stage 11, and the second joins it. Of the two left, one is marked as just achieved.
TEST_F(DinnerStateTest, TheLastResultHoldsOneStageAndCountsItsNewChallenges)
{
    dinner().addLastResultChallenge(11, { 1, true, true, 511, 100 });
    dinner().addLastResultChallenge(12, { 2, true, true, 502, 5 });
    dinner().addLastResultChallenge(12, { 3, true, false, 511, 50 });
    EXPECT_EQ(dinner().getChallengeResultStageId(), 12);
    ASSERT_EQ(dinner().getChallengeResults().size(), 2u);
    EXPECT_EQ(dinner().getChallengeResults()[0].challengeId, 2);
    EXPECT_EQ(dinner().getJustAchievedChallengeCount(), 1);
    dinner().clearLastResultChallenges();
    EXPECT_EQ(dinner().getJustAchievedChallengeCount(), 0);
}

// Follows missions on two maps through progress, reward counting and receipt. Type 9100 is the one
// that counts received rewards, so adding to a map's reward count must touch no mission of another
// type.
TEST_F(DinnerStateTest, AreaMissionsCountRewardsAndAnnounceWhatWasJustAchieved)
{
    mission(1, 100, 5, 10);
    mission(2, 9100, 5, 2);
    mission(3, 9100, 5, 4);
    mission(4, 100, 6, 3);
    NoticeInfo& notices = *state.getNoticeInfo();
    notices.clearAnnounceQueue();
    EXPECT_FALSE(dinner().hasReceivableAreaMission(5));
    // The numbers are the mission id, its count, whether the reward was received, and whether it
    // was just achieved. The last one causes the announcement; a reached count with the reward not
    // yet received makes the mission receivable.
    dinner().setAreaMissionProgress({ 1, 10, 0, 1 });
    dinner().setAreaMissionProgress({ 9, 1, 0, 1 }); // no master row: nothing to announce
    ASSERT_EQ(notices.getAnnounceQueue().size(), 1u);
    EXPECT_EQ(notices.getAnnounceQueue().front().text, "mission 1");
    EXPECT_EQ(notices.getAnnounceQueue().front().type, 0);
    EXPECT_TRUE(dinner().hasReceivableAreaMission(5));
    EXPECT_FALSE(dinner().isAreaMissionAllCleared(5));

    // Map 5 has two missions of this type. The 2 goes to mission 2 alone, and mission 3 gets no
    // record.
    dinner().addAreaMissionRewardCount(5, 2);
    ASSERT_NE(dinner().findAreaMissionProgress(2), nullptr) << "the first reward-count mission gets a record";
    EXPECT_EQ(dinner().findAreaMissionProgress(2)->currentCount, 2);
    EXPECT_EQ(dinner().findAreaMissionProgress(3), nullptr);
    dinner().addAreaMissionRewardCount(6, 2);
    EXPECT_EQ(dinner().findAreaMissionProgress(4), nullptr) << "a map without a reward-count mission";

    // The rewards are now marked as received and nothing as just achieved, so the missions count
    // as cleared and the announcement queue must not grow.
    for (int32_t id : { 1, 2, 3 })
        dinner().setAreaMissionProgress({ id, 10, 1, 0 });
    EXPECT_FALSE(dinner().hasReceivableAreaMission(5));
    EXPECT_TRUE(dinner().isAreaMissionAllCleared(5));
    EXPECT_TRUE(dinner().isAreaMissionAllCleared(99)) << "a map without missions";
    EXPECT_EQ(notices.getAnnounceQueue().size(), 1u);

    // The materials are complete at 3; 2 are not enough.
    dinner().setMapUnlockMaterialCount(5, 2);
    EXPECT_FALSE(dinner().isMapUnlockMaterialComplete(5));
    dinner().setMapUnlockMaterialCount(5, 3);
    EXPECT_TRUE(dinner().isMapUnlockMaterialComplete(5));
    EXPECT_EQ(dinner().getMapUnlockMaterialCount(6), 0);
}

// Missions of one type form a series, and the list shows the step with the smallest count that is
// still open, together with a step already received. Score missions are also split by target, so
// two targets give two entries. In the last case mission 3 needs 10 and replaces mission 1, which
// needs 30; it takes its own later place, so the order is 2, 3.
TEST_F(DinnerStateTest, TheAreaMissionListShowsEachSeriesNextStep)
{
    struct Case {
        const char* name;
        std::vector<std::vector<int32_t>> rows; // id, type, count, targetId, targetScore
        std::vector<int32_t> received;
        std::vector<int32_t> shown;
    };
    const Case cases[] = {
        { "none received: the smallest count", { { 1, 100, 10 }, { 2, 100, 20 }, { 3, 100, 30 } }, {}, { 1 } },
        { "the first received: it and the next", { { 1, 100, 10 }, { 2, 100, 20 }, { 3, 100, 30 } }, { 1 }, { 1, 2 } },
        { "score missions of two targets", { { 1, 1300, 0, 7, 500 }, { 2, 1300, 0, 8, 900 } }, {}, { 1, 2 } },
        { "a smaller count later replaces the earlier", { { 1, 100, 30 }, { 2, 200, 5 }, { 3, 100, 10 } }, {},
            { 2, 3 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        missions().clearMasters();
        // Progress is kept apart from the master rows. Without this, the reward received in the
        // second case would still count in the cases after it.
        dinner().clearAreaMissionProgress();
        // Rows may stop after three numbers; the missing target values become 0.
        for (const std::vector<int32_t>& r : c.rows)
            mission(r[0], r[1], 4, r[2], r.size() > 3 ? r[3] : 0, r.size() > 4 ? r[4] : 0);
        for (int32_t id : c.received)
            dinner().setAreaMissionProgress({ id, 99, 1, 0 });
        EXPECT_EQ(displayed(4), c.shown);
    }
    // The list by map is not narrowed to the next steps, so the last case's three missions are all
    // in it, including the one the display leaves out.
    EXPECT_EQ(missions().getAreaMissionListByMap(4).size(), 3u);
    EXPECT_NE(missions().getDinnerAreaMissionMast(2), nullptr);
    EXPECT_EQ(missions().getDinnerDailyMissionMast(2), nullptr);
}

// The words "name" and "count" in a text are places to fill, in either order, and only the first
// "name" is filled. The name "Discount" itself contains "count"; it must come out whole, so the
// count may not be looked for in a text that already holds the name.
TEST_F(DinnerStateTest, MissionTextsTakeTheNameAndCountWhereTheOriginalHadThem)
{
    struct Case {
        const char* text;
        const char* name;
        int32_t count;
        const char* expected;
    };
    const Case cases[] = {
        { "Play name count times", "Quro", 3, "Play Quro 3 times" },
        { "count times with name", "Quro", 12, "12 times with Quro" },
        { "Play name count times", "Discount", 3, "Play Discount 3 times" },
        { "Play name name", "A", 3, "Play A name" },
        { "No marks", "A", 3, "No marks" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DinnerMissionInfo::formatMissionText(c.text, c.name, c.count), c.expected) << c.text;
}

// Goes through three requests: with no open event, with a newly opened one, and again with the
// same one. The callback runs in each case, but only the second sends anything.
TEST_F(DinnerStateTest, PouchStagesBelongToTheOpenEventAndAreAskedForOnce)
{
    host.online = true;
    givePlayer();
    // Registered before the first request, so if that one were sent by mistake it would be
    // answered and show up in the count. Stage 3's limit is an hour ahead; stage 4's is the
    // present moment.
    answerWith("/event/dinnerMapPouchStageInfo",
        R"({"commResult":0,"systemResultCode":0,"settingFlag":1,"mapPouchDinnerStageList":[)"
        R"({"mapPouchEventSeq":2,"stageId":3,"limitDate":)"
            + std::to_string(now() + kDinnerStateHour) + R"(,"receivedFlag":0,"rewardList":[]},)"
            + R"({"mapPouchEventSeq":2,"stageId":4,"limitDate":)" + std::to_string(now())
            + R"(,"receivedFlag":1,"rewardList":[]}]})");
    int ran = 0;
    const auto count = [&ran] { ++ran; };

    // An event whose end passed is not open, though its limit is later.
    dinner().setMapPouchEvent(
        { 1, 1, now() - 2 * kDinnerStateHour, now() - kDinnerStateHour, now() + kDinnerStateHour });
    // A pouch of event 1, which is closed. The next request has to remove it even though it sends
    // nothing.
    dinner().setMapPouchStageData({ 1, 9, now() + kDinnerStateHour, false, {} });
    EXPECT_EQ(dinner().getOpenMapPouchEvent(), nullptr);
    dinner().reqMapPouchStageInfo(count);
    EXPECT_EQ(ran, 1) << "no open event: at once";
    EXPECT_EQ(pouchRequests(), 0);
    EXPECT_FALSE(dinner().hasMapPouchStageData(9)) << "another event's pouches are dropped";

    // The final 0 is the limit that lay ahead for event 1. This event counts as open all the same,
    // so it is the start and end that decide.
    dinner().setMapPouchEvent({ 2, 1, now() - kDinnerStateHour, now() + kDinnerStateHour, 0 });
    dinner().reqMapPouchStageInfo(count);
    // The request now really goes out, so the callback runs only once the answer has been handled.
    settle();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(pouchRequests(), 1);
    EXPECT_TRUE(dinner().getSettingFlag()) << "the answer's flag is the one read";
    ASSERT_NE(dinner().findMapPouchStageData(4), nullptr);
    EXPECT_TRUE(dinner().findMapPouchStageData(4)->received);
    // The plain lookup still returns this pouch; only the lookup for valid ones leaves it out.
    EXPECT_EQ(dinner().findValidMapPouchStageData(4), nullptr) << "a limit equal to now has passed";
    EXPECT_NE(dinner().findValidMapPouchStageData(3), nullptr);

    // Event 2 has been asked for already, so the callback runs without a settle and the request
    // count stays at 1.
    dinner().reqMapPouchStageInfo(count);
    EXPECT_EQ(ran, 3) << "the same event: at once";
    EXPECT_EQ(pouchRequests(), 1);
    EXPECT_EQ(dinner().findMapPouchEvent(2)->seq, 2);
    EXPECT_EQ(dinner().findMapPouchEvent(5), nullptr);
}

} // namespace

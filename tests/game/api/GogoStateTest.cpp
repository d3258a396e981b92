// The gogo holder: its queries on the game clock, the target lists that move only with the gogo
// object, and the run list with each member's count.
#include "ApiClientFixture.h"

#include "game/api/GogoQuroInfo.h"

#include <gtest/gtest.h>

using apiclient::ApiClientTest;

namespace {

// One hour in milliseconds, the unit of the clock and of endTime; it keeps the running cases from
// ending while the test runs.
constexpr int64_t kGogoStateHour = 3'600'000;

TEST_F(ApiClientTest, GogoQueriesFollowTheClockTheCountAndTheTargets)
{
    GogoQuroInfo& gogo = *state.getGogoQuroInfo();
    // Read once for all cases. The "ended" case uses this very value as its end, so an end equal
    // to the current time already counts as over.
    const int64_t now = engine::Clock::getInstance()->systemMilliseconds();
    struct Case {
        const char* name;
        int64_t endDate;
        int32_t count;
        std::vector<int32_t> targets;
        bool before, open, complete, started, first;
    };
    // A mission is open before its end if it has a target or the series is complete. Counts 6 and
    // 7 mark the edge of completion, and -1 means that the series has not started. The first-clear
    // result is true for count 1 while the mission is open.
    const Case cases[] = {
        { "no end date", 0, 3, { 5 }, false, false, false, true, false },
        { "running with a target", now + kGogoStateHour, 1, { 5 }, true, true, false, true, true },
        { "running without a target", now + kGogoStateHour, 6, {}, true, false, false, true, false },
        { "series complete, no target", now + kGogoStateHour, 7, {}, true, true, true, true, false },
        { "ended", now, 7, { 5 }, false, false, true, true, false },
        { "no count", now + kGogoStateHour, -1, { 5 }, true, true, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gogo.endTime = c.endDate;
        gogo.serialClearCount = c.count;
        gogo.targetStageIds = c.targets;
        EXPECT_EQ(gogo.isBeforeEnd(), c.before);
        EXPECT_EQ(gogo.isMissionOpen(), c.open);
        EXPECT_EQ(gogo.isSeriesComplete(), c.complete);
        EXPECT_EQ(gogo.hasSeriesStarted(), c.started);
        EXPECT_EQ(gogo.isFirstClear(), c.first);
    }
    EXPECT_EQ(gogo.getRewardMast(1), nullptr);
    auto* row = new GogoQuroRewardMast();
    row->gogoQuroType = 1;
    row->amount = 3;
    gogo.gogoQuroRewardMastMap.add(row);
    ASSERT_NE(gogo.getRewardMast(1), nullptr);
    EXPECT_EQ(gogo.getRewardMast(1)->amount, 3);
}

TEST_F(ApiClientTest, GogoTargetsMoveOnlyWithTheGogoObject)
{
    GogoQuroInfo& gogo = *state.getGogoQuroInfo();
    gogo.targetStageIds = { 7 };
    rapidjson::Document answer;
    answer.Parse(R"({"gogoQuroEndDate":99,"targetStageIdList":[{"stageId":30}]})");
    // The answer succeeds without a gogoQuroInfo object and still updates the end date, so the
    // date and the targets are read independently.
    ASSERT_TRUE(HttpInfo::receiveGogoQuroMission(answer));
    EXPECT_EQ(gogo.endTime, 99);
    EXPECT_EQ(gogo.targetStageIds, std::vector<int32_t>({ 7 })) << "a list outside the gogo object is not read";
    EXPECT_TRUE(gogo.prevTargetStageIds.empty());
    answer.Parse(R"({"gogoQuroInfo":{"gogoQuroType":1,"targetStageIdList":[{"stageId":9},{"stageId":3}]}})");
    ASSERT_TRUE(HttpInfo::receiveGogoQuroMission(answer));
    // The answer lists 9 before 3, but the ids are stored in ascending order. The old target 7
    // moves to the previous list, where wasTargetStage finds it.
    EXPECT_EQ(gogo.targetStageIds, std::vector<int32_t>({ 3, 9 }));
    EXPECT_TRUE(gogo.wasTargetStage(7));
    EXPECT_FALSE(gogo.wasTargetStage(9));
    EXPECT_TRUE(gogo.isTargetStage(9));
    answer.Parse(R"({"gogoQuroInfo":{"gogoQuroType":1,"targetStageIdList":[{"stage":9}]}})");
    // The entry has "stage" in place of "stageId". The whole answer is refused and the targets of
    // the last good one stay.
    EXPECT_FALSE(HttpInfo::receiveGogoQuroMission(answer)) << "a target without its stage id";
    EXPECT_EQ(gogo.targetStageIds, std::vector<int32_t>({ 3, 9 }));
}

TEST_F(ApiClientTest, TheGogoMemberAnswerReplacesTheRunWithEachMembersCount)
{
    GogoQuroInfo& gogo = *state.getGogoQuroInfo();
    // Four entries are put in beforehand, so a final size of 1 proves that the list was replaced
    // and not appended to.
    gogo.clearKeepingPlayers.resize(4);
    rapidjson::Document answer;
    // serialClearCount occurs twice with different values, 3 for the run and 5 for the member, so
    // reading the wrong level shows up.
    answer.Parse(R"({"serialClearCount":3,"playerNum":40,"failedPlayerNum":12,"clearKeepingPlayerList":[)"
                 R"({"playerId":"a","userName":"A","pictureId":1,"pictureIdFlg":0,"titleId":0,"serialClearCount":5,)"
                 R"("totalLoginDays":1,"stageId":1,"stageFlagCount":0,"stageGreatFlagCount":0,)"
                 R"("stageRainbowFlagCount":0,"myBackgroundQuroId":0,"totalDinnerStageClearCount":0,)"
                 R"("totalDinnerStageChallengeStarCount":0,"myQuroIdList":[]}]})");
    ASSERT_TRUE(HttpInfo::receiveGetGogoQuroInfo(answer));
    EXPECT_EQ(gogo.serialClearCount, 3);
    EXPECT_EQ(gogo.failedPlayerNum, 12);
    ASSERT_EQ(gogo.clearKeepingPlayers.size(), 1u);
    EXPECT_EQ(gogo.clearKeepingPlayers[0].getSerialClearCount(), 5) << "each member keeps its own count";
    // The member's own count must survive copying, and clearKeeping() then sets it to 0 on the
    // copy.
    GogoQuroClearKeepingPlayerData copy = gogo.clearKeepingPlayers[0];
    EXPECT_EQ(copy.getSerialClearCount(), 5);
    copy.clearKeeping();
    EXPECT_EQ(copy.getSerialClearCount(), 0);
}

} // namespace

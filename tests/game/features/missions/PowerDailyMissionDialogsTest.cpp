// The power-daily lists: today's rows in their order with the all-achieved row, the reward
// totals of each day and their cell sizes, the remaining time, the achievement list clearing the
// flags when it goes, and the three lists on the shipped layouts.
#include "game/features/missions/PowerDailyMissionDialogs.h"
#include "game/master/PowerDailyMissionMast.h"
#include "game/master/PowerDailyMissionRewardMast.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "game/ui/UiRoles.h"
#include "tests/game/features/missions/MissionsFixture.h"

namespace {

void addPowerMission(MissionInfo& info, int id, int target)
{
    auto* row = new PowerDailyMissionMast();
    row->missionId = id;
    row->missionText = "Power mission " + std::to_string(id);
    row->targetCount = target;
    info.powerDailyMissionMastMap.replace(row);
}

// Rows are added, not replaced, because one mission may carry several rewards: the totals test
// gives mission 1 both 511 and 801.
void addReward(MissionInfo& info, int id, int commodityId, int amount, int paramId = 0)
{
    auto* row = new PowerDailyMissionRewardMast();
    row->missionId = id;
    row->commodityId = commodityId;
    row->amount = amount;
    row->paramId = paramId;
    info.powerDailyMissionRewardMastMap.add(row);
}

// Keeps the order of the rows, so one comparison checks both which missions are listed and where
// they stand.
std::vector<int> ids(const std::vector<MissionProgress>& rows)
{
    std::vector<int> out;
    for (const MissionProgress& row : rows)
        out.push_back(row.missionId);
    return out;
}

TEST(PowerDailyRows, UnachievedFirstAndTheAllAchievedRowOnTop)
{
    MissionInfo info;
    for (int id : { 1, 2, 3, 4 })
        addPowerMission(info, id, 5);
    // The second value is the count reached, measured against the target of 5: missions 1 (5) and
    // 3 (9, past the target) are achieved, 2 (1) and 4 (0) are not.
    info.setPowerDailyProgress({ 1, 5, 0, 0 });
    info.setPowerDailyProgress({ 2, 1, 0, 0 });
    info.setPowerDailyProgress({ 3, 9, 0, 0 });
    info.setPowerDailyProgress({ 4, 0, 0, 0 });
    // The unachieved 2 and 4 come first, then the achieved 1 and 3, each group by rising id. No -1
    // row appears while a mission is still open.
    EXPECT_EQ(ids(powerdaily::makeMissionRows(info)), (std::vector<int> { 2, 4, 1, 3 }));
    // Raising 2 and 4 to their target leaves nothing open, which brings in the all-achieved row,
    // id -1, above the four missions.
    info.setPowerDailyProgress({ 2, 5, 0, 0 });
    info.setPowerDailyProgress({ 4, 5, 0, 0 });
    EXPECT_EQ(ids(powerdaily::makeMissionRows(info)), (std::vector<int> { -1, 1, 2, 3, 4 }));
}

TEST(PowerDailyTotals, MergedByCommodityAndParamWithTheirCellSizes)
{
    MissionInfo info;
    addReward(info, 1, 511, 100);
    addReward(info, 1, 801, 1, 12);
    addReward(info, 2, 801, 1, 3);
    addReward(info, 2, 511, 50);
    addReward(info, 2, 401, 2);
    // Mission 9 has no reward rows and adds nothing to the totals.
    const std::vector<RewardValue> totals = powerdaily::rewardTotals(info, { 1, 2, 9 });
    // The two 511 rewards merge to 100 + 50 = 150, while 801 stays split because its params 3 and
    // 12 differ. 512 is listed with amount 0 though no mission gives it, and the result is sorted
    // by commodity, then param.
    EXPECT_EQ(totals, (std::vector<RewardValue> { { 401, 0, 2 }, { 511, 0, 150 }, { 512, 0, 0 }, { 801, 3, 1 },
                          { 801, 12, 1 } }));

    // Columns: coin-and-ruby sum, other totals -> suffix, height.
    struct Case {
        int coins;
        int others;
        const char* suffix;
        float height;
    };
    // The cell grows between 5 and 6 other totals, and a zero coin-and-ruby sum picks the shorter
    // variant of each size: 389 becomes 315, and 495 becomes 420.
    for (const Case& c : { Case { 10, 5, "", 389 }, Case { 10, 6, "_l", 495 }, Case { 0, 5, "_s", 315 },
             Case { 0, 6, "_m", 420 } }) {
        std::vector<RewardValue> list { { 511, 0, c.coins }, { 512, 0, 0 } };
        // A different param for each entry keeps them separate totals, as the merged list would
        // have them.
        for (int i = 0; i < c.others; ++i)
            list.push_back({ 401, i, 1 });
        const powerdaily::TotalsCell cell = powerdaily::totalsCell(list);
        EXPECT_STREQ(cell.suffix, c.suffix) << c.coins << " " << c.others;
        EXPECT_EQ(cell.height, c.height);
    }
}

class PowerDailyMissionDialogsTest : public missionstest::MissionsOverTitleTest {
protected:
    void prepare() override
    {
        addPowerMission(missions(), 1, 3);
        addPowerMission(missions(), 2, 3);
        addReward(missions(), 1, 511, 100);
        addReward(missions(), 2, 512, 5);
        // Earlier progress is dropped first, so the rows depend only on the two entries set below.
        missions().clearPowerDailyProgress();
        missions().setPowerDailyProgress({ 1, 3, 0, 1 });
        missions().setPowerDailyProgress({ 2, 1, 0, 0 });
        // Must follow the progress entries: it records mission 1, at 3 of 3, as just achieved,
        // which the achievement list then shows.
        missions().keepPowerDailyMissionJustAchieved();
    }
};

TEST_F(PowerDailyMissionDialogsTest, TheListsStandOnTheirLayoutsAndTheAchievementsClearWhenShown)
{
    auto* list = dynamic_cast<EventPowerDailyMissionDialog*>(createFeatureDialog("EventPowerDailyMissionDialog"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(openAndSettle(list));
    EXPECT_NE(list->tableView, nullptr);
    EXPECT_EQ(ids(list->getRows()), (std::vector<int> { 2, 1 }));
    ASSERT_NE(list->getCellPlayer(0), nullptr);

    auto* achieved = dynamic_cast<EventPowerDailyMissionAchievementDialog*>(
        createFeatureDialog("EventPowerDailyMissionAchievementDialog"));
    ASSERT_NE(achieved, nullptr);
    // The rows are already there before the dialog is opened.
    EXPECT_EQ(ids(achieved->getRows()), (std::vector<int> { 1 }));
    ASSERT_TRUE(openAndSettle(achieved));
    EXPECT_TRUE(missions().hasPowerDailyMissionJustAchieved()) << "while it shows";
    achieved->close(RESULT_CANCEL);
    // Closing takes several frames, and the flags are checked only once the dialog has left the
    // window.
    ASSERT_TRUE(runUntil([this] { return findIn<EventPowerDailyMissionAchievementDialog>(window) == nullptr; }, 300));
    settle(4);
    EXPECT_FALSE(missions().hasPowerDailyMissionJustAchieved()) << "shown once";

    // The totals of the day after the id-list answer; their request makes the list wait.
    missions().powerDailyMissionIds = { 1, 2 };
    auto* totals = EventPowerDailyMissionDetailRewardDialog::create();
    ASSERT_NE(totals, nullptr);
    EXPECT_FALSE(totals->isActive());
    // Called directly in place of the answer's arrival, with the day's ids already set; both
    // missions' rewards fall into the single row 0.
    totals->makeRewardList();
    EXPECT_EQ(totals->getRowKinds(), (std::vector<int> { 0 }));
    EXPECT_EQ(totals->totalsOf(0), (std::vector<RewardValue> { { 511, 0, 100 }, { 512, 0, 5 } }));
}

TEST(PowerDailyRemain, TheFinishedTextHasNoPrefix)
{
    // The end is 1000 in both calls: at 400 there are 600 left, at 1400 it is 400 past.
    const std::string running = powerdaily::remainText(1000, 400);
    const std::string finished = powerdaily::remainText(1000, 1400);
    EXPECT_NE(running, finished);
    EXPECT_EQ(finished.find(uirole::textSource().getText("LS_TEXT_FORMAT_REMAIN_TIME_TEXT")), std::string::npos);
}

} // namespace

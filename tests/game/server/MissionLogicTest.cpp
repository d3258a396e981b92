// Mission rules: the daily draw, the result conditions, play-time and result counting, beginner
// missions and the otomo runs.
#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "tests/game/server/LogicFixtures.h"

using serverfixtures::kWednesdayNoon;

namespace {

// Drives the mission logic directly, mostly without requests: each test loads just the tables it
// needs, makes a player, then feeds draws, results or counts to the logic and reads the progress
// rows it leaves in the database. Tables are loaded before the calls that use them, and a later
// load replaces them within a test.
class MissionLogicTest : public serverfixtures::ServerLogicTest {
protected:
    PlayerMissionLogic& logic() { return server->getPlayerMissionLogic(); }

    // A slot of -1 gives a character the player owns but has in no slot; 0 puts it in the first
    // slot.
    void addQuro(std::int32_t quroId, std::int32_t slot)
    {
        auto quro = std::make_unique<ServerPlayerQuroEntity>();
        quro->quroId = quroId;
        quro->myQuroIndex = slot;
        db().playerQuroList.push_back(std::move(quro));
    }

    // One star on stage 8 is enough to make the beginner missions count.
    void activateBeginnerMissions()
    {
        auto stage = std::make_unique<ServerPlayerStageEntity>();
        stage->stageId = 8;
        stage->star = 1;
        db().playerStageList.push_back(std::move(stage));
    }

    std::int32_t areaCount(std::int32_t missionId)
    {
        // Returns -1 when the mission has no row, which shows that a mission was not counted at
        // all, unlike a row at 0.
        for (const auto& row : db().playerAreaMissionProgressList)
            if (row->areaMissionId == missionId)
                return row->currentCount;
        return -1;
    }
};

TEST_F(MissionLogicTest, DailyDrawPicksByWeightAndDrawsCountAndTarget)
{
    makePlayer();
    // Columns: mission rows (id:weight), the ids that may be drawn.
    const std::pair<const char*, std::vector<std::int32_t>> cases[] = {
        { R"({"dailyMissionId":1,"weight":3})", { 1 } },
        { R"({"dailyMissionId":1,"weight":0},{"dailyMissionId":2,"weight":0},{"dailyMissionId":3,"weight":5})", { 3 } },
        { R"({"dailyMissionId":1,"weight":0},{"dailyMissionId":2,"weight":-4})", {} },
        { R"({"dailyMissionId":1,"weight":-9},{"dailyMissionId":2,"weight":2})", { 2 } },
        { R"({"dailyMissionId":1,"weight":2,"starMin":1,"starMax":3})", {} },
    };
    // Rows with weight 0 or below can't be drawn, and a negative weight doesn't reduce the total:
    // with -9 and 2, mission 2 still comes out. The last row has a good weight but starMin 1 and
    // starMax 3, which shut it out of a draw with 0.
    for (const auto& [rows, allowed] : cases) {
        loadTables(R"("MastDailyMission":[)" + std::string(rows) + "]");
        // The draw is random, so each table is drawn repeatedly to give a wrong row a chance to
        // appear.
        for (int draw = 0; draw < 20; ++draw) {
            auto row = logic().lotDailyMissions(0);
            if (allowed.empty()) {
                // With nothing to draw the result is a null pointer, which callers must check.
                EXPECT_EQ(row, nullptr) << rows;
                continue;
            }
            ASSERT_NE(row, nullptr) << rows;
            EXPECT_TRUE(std::count(allowed.begin(), allowed.end(), row->dailyMissionId)) << rows;
        }
    }

    // Columns: min, max, step, the counts that may come out.
    const std::tuple<int, int, int, std::vector<int>> counts[] = {
        { 5, 20, 5, { 5, 10, 15, 20 } },
        { 3, 3, 0, { 3 } },
        { 1, 10, 4, { 1, 5, 9 } },
        { 10, 1, 4, { 10 } },
    };
    // The count is the minimum plus a whole number of steps, up to the maximum: 1 to 10 by 4 gives
    // 1, 5 and 9, since 13 is too far. A step of 0 and a maximum below the minimum both give the
    // minimum.
    for (const auto& [low, high, step, allowed] : counts) {
        loadTables(R"("MastDailyMission":[{"dailyMissionId":1,"missionType":810,"weight":1,"countMin":)"
            + std::to_string(low) + R"(,"countMax":)" + std::to_string(high) + R"(,"countStep":)" + std::to_string(step)
            + "}]");
        std::set<int> seen;
        // Sixty draws have to show every possible count. If the four counts of the first row are
        // equally likely, one of them is missed about once in eight million runs.
        for (int draw = 0; draw < 60; ++draw) {
            auto row = logic().lotDailyMissions(0);
            ASSERT_NE(row, nullptr);
            seen.insert(row->count);
            const std::set<int> items { 301, 302, 303, 304, 401, 402, 403 };
            // Missions of type 810 take their target from these item ids.
            EXPECT_TRUE(items.count(row->targetId)) << row->targetId;
            EXPECT_EQ(row->currentCount, 0);
        }
        // Comparing sets checks both ways: no count outside the list, and none of the list left
        // out.
        EXPECT_EQ(seen, std::set<int>(allowed.begin(), allowed.end())) << low << ".." << high << "/" << step;
    }

    // Type 310 draws one of the player's characters.
    addQuro(12, -1);
    addQuro(15, -1);
    loadTables(R"("MastDailyMission":[{"dailyMissionId":1,"missionType":310,"weight":1}])");
    std::set<int> targets;
    for (int draw = 0; draw < 30; ++draw)
        targets.insert(logic().lotDailyMissions(0)->targetId);
    EXPECT_EQ(targets, (std::set<int> { 12, 15 }));
    loadTables(R"("MastDailyMission":[{"dailyMissionId":1,"missionType":100,"weight":1}])");
    // A type that needs no target is given -1.
    EXPECT_EQ(logic().lotDailyMissions(0)->targetId, -1);
}

TEST_F(MissionLogicTest, EveryResultConditionAdvancesByItsRule)
{
    loadTables(R"("MastMap":[{"mapId":10,"mapType":0},{"mapId":20,"mapType":3}],
        "MastStage":[{"stageId":100,"mapId":10},{"stageId":102,"mapId":10}],
        "MastDinnerStage":[{"stageId":200,"mapId":20},{"stageId":201,"mapId":20}],
        "MastEventAreaMission":[{"eventAreaMissionId":40,"addInfo":"7,x,9"},{"eventAreaMissionId":41}],
        "MastEventAllAreaMission":[{"eventAllAreaMissionId":42,"addInfo":"5"}])");
    makePlayer();
    // Character 5 is in a slot and character 7 isn't owned, yet pieces of both appear in the
    // result below.
    addQuro(5, 0);
    const std::string result = R"({"stageId":102,"star":3,"score":5000,"playResultType":1,"stagePlaySeq":7,
        "playGimmickList":[{"gimmickId":1,"quroId":5,"count":10},{"gimmickId":11,"quroId":7,"count":4},
        {"gimmickId":30001,"count":5},{"gimmickId":201,"count":6},{"gimmickId":10001,"count":2},
        {"gimmickId":2805,"count":3},{"gimmickId":20000,"count":1},{"gimmickId":1,"quroId":5,"count":99},
        {"gimmickId":777,"count":50}]})";
    rapidjson::Document request;
    request.Parse(result.c_str());
    // The third argument is the play whose count is doubled. It equals stagePlaySeq 7 here, so
    // this log counts double; -1 in the next one matches no play.
    const StageResultLog doubled = logic().writeStageResultLog(request, 0, 7);
    const StageResultLog single = logic().writeStageResultLog(request, 0, -1);
    // The temporary document lives until the end of this statement, long enough for the call that
    // reads it. The log takes its stage from eventStageId and gets play number 0 because the
    // result has none.
    const StageResultLog lost = logic().writeStageResultLog(
        rapidjson::Document().Parse(R"({"eventStageId":3005,"star":2,"playResultType":0})"), 0, -1);
    EXPECT_EQ(lost.stageId, 3005);
    EXPECT_EQ(lost.playSeq, 0);

    // Columns: condition, mission id, target id, target score, play kind, result kind, amount doubled,
    // amount single, amount of a lost play.
    const struct {
        std::int32_t type, missionId, targetId, targetScore, playKind, resultKind;
        std::int64_t doubled, single, lost;
    } cases[] = {
        { 100, 1, 0, 0, 0, 0, 1, 1, 1 },
        { 101, 1, 0, 0, 0, 0, 1, 1, 0 },
        { 200, 1, 0, 0, 0, 0, 1, 1, 0 },
        { 300, 1, 0, 0, 0, 0, 222, 113, 0 },
        { 310, 1, 7, 0, 0, 0, 4, 4, 0 },
        { 320, 1, 0, 0, 0, 0, 20, 10, 0 },
        { 400, 40, 0, 0, 1, 0, 4, 4, 0 },
        { 400, 41, 0, 0, 1, 0, 0, 0, 0 },
        { 401, 42, 0, 0, 0, 0, 218, 109, 0 },
        { 502, 1, 0, 0, 0, 0, 6, 6, 0 },
        { 529, 1, 0, 0, 0, 0, 3, 3, 0 },
        { 529, 1, 0, 0, 3, 0, 0, 0, 0 },
        { 1502, 1, 0, 0, 3, 0, 6, 6, 0 },
        { 902, 1, 0, 0, 0, 0, 2, 2, 0 },
        { 903, 1, 0, 0, 0, 0, 1, 1, 0 },
        { 904, 1, 0, 0, 0, 0, 5, 5, 0 },
        { 700, 1, 0, 0, 0, 0, 1, 1, 1 },
        { 700, 1, 0, 0, 0, 10, 0, 0, 0 },
        { 900, 1, 0, 0, 0, 0, 3, 3, 0 },
        { 1300, 1, 102, 5000, 0, 0, 1, 1, 0 },
        { 1300, 1, 102, 5001, 0, 0, 0, 0, 0 },
        { 1300, 1, 102, 5000, 1, 0, 0, 0, 0 },
        { 2009, 1, 0, 0, 0, 0, 0, 0, 0 },
        { 9000, 1, 0, 0, 0, 0, 1, 1, 0 },
        { 509, 1, 0, 0, 0, 0, 0, 0, 0 },
        { 600, 1, 0, 0, 0, 0, 0, 0, 0 },
        { 800, 1, 0, 0, 0, 0, 0, 0, 0 },
        { 1000, 1, 0, 0, 0, 0, 0, 0, 0 },
        { 9100, 1, 0, 0, 0, 0, 0, 0, 0 },
    };
    // Puts each condition to all three logs. Type 300 adds the pieces 10, 4 and 99 to 113 and
    // ignores gimmick 777; doubling applies to the two gimmick 1 entries only, 2 * 109 + 4 = 222.
    // Type 320 takes just the first of those entries, 10 or 20. A lost play counts only for types
    // 100 and 700.
    for (const auto& c : cases) {
        MissionEntry entry;
        entry.missionType = c.type;
        entry.missionId = c.missionId;
        // For type 310 this is the character whose pieces count: 7 has 4, from gimmick 11, which
        // doubling doesn't touch.
        entry.targetId = c.targetId;
        entry.targetScore = c.targetScore;
        entry.playKind = c.playKind;
        // Used by type 9000: stage 102 is the last of map 10, so a win there completes the map,
        // while the lost play was on stage 3005.
        entry.mapId = 10;
        EXPECT_EQ(logic().evaluateCondition(doubled, entry, c.resultKind), c.doubled) << c.type << "/" << c.missionId;
        EXPECT_EQ(logic().evaluateCondition(single, entry, c.resultKind), c.single) << c.type << "/" << c.missionId;
        EXPECT_EQ(logic().evaluateCondition(lost, entry, c.resultKind), c.lost) << c.type << "/" << c.missionId;
    }

    // Map completion: the last stage of a normal map; every stage of a dinner map.
    MissionEntry complete;
    complete.missionType = 9000;
    complete.mapId = 10;
    // Stage 100 has no cleared row and the map still counts as complete, since a normal map looks
    // at its last stage only.
    EXPECT_EQ(logic().evaluateCondition(doubled, complete, 0), 1);
    StageResultLog dinner = doubled;
    dinner.stageId = 201;
    complete.playKind = 3;
    complete.mapId = 20;
    // Stage 200 of the dinner map isn't cleared yet, so winning 201 is not enough.
    EXPECT_EQ(logic().evaluateCondition(dinner, complete, 0), 0);
    auto cleared = std::make_unique<ServerPlayerDinnerStageEntity>();
    cleared->stageId = 200;
    cleared->isClear = 1;
    db().playerDinnerStageList.push_back(std::move(cleared));
    // Stage 201 still has no row of its own; the result being judged stands for it.
    EXPECT_EQ(logic().evaluateCondition(dinner, complete, 0), 1);

    // A made-up ticket clear.
    const StageResultLog ticket = PlayerMissionLogic::makeTicketResultLog("PL_1", 102, 10);
    for (const auto& [type, amount] : std::vector<std::pair<int, int>> {
             { 100, 1 }, { 101, 1 }, { 700, 1 }, { 200, 0 }, { 300, 0 }, { 900, 0 }, { 502, 0 } }) {
        MissionEntry entry;
        entry.missionType = type;
        EXPECT_EQ(logic().evaluateCondition(ticket, entry, 0), amount) << type;
    }
}

TEST_F(MissionLogicTest, ResultAndPlayTimeCountingFillTheProgressRows)
{
    loadTables(R"("MastMap":[{"mapId":10,"mapType":0},{"mapId":11,"mapType":999}],
        "MastStage":[{"stageId":100,"mapId":10},{"stageId":110,"mapId":11}],
        "MastAreaMission":[{"areaMissionId":1,"missionType":100,"areaMapId":10,"count":10},
            {"areaMissionId":2,"missionType":101,"areaMapId":10,"count":1},
            {"areaMissionId":3,"missionType":600,"areaMapId":10,"count":3},
            {"areaMissionId":4,"missionType":100,"areaMapId":11,"count":5}],
        "MastEventAllAreaMission":[{"eventAllAreaMissionId":30,"missionGroupId":4,"missionType":600,"count":9},
            {"eventAllAreaMissionId":31,"missionGroupId":4,"missionType":100,"count":1}])");
    makePlayer();
    rapidjson::Document request;
    request.Parse(R"({"stageId":100,"playResultType":1,"star":1})");
    MissionIdList areaJust;
    MissionIdList allJust;
    // A win on map 10 gives missions 1 and 2 one count each. Mission 2 needs just one and is
    // reported as finished; mission 1 needs ten. Mission 3 has type 600, which is not counted from
    // a result, so it gets no row.
    logic().countStageResultMissions({ 3, 4 }, 10, request, 10, areaJust, allJust);
    EXPECT_EQ(areaCount(1), 1);
    EXPECT_EQ(areaCount(2), 1);
    EXPECT_EQ(areaCount(3), -1);
    EXPECT_EQ(areaJust, (MissionIdList { 2 }));
    // The result-time walk goes past group 3, which has no missions.
    EXPECT_EQ(allJust, (MissionIdList { 31 }));

    // Play-time counting stops at the first open group without missions.
    logic().countStagePlayMissions({ 3, 4 }, 100, 2, 600);
    EXPECT_EQ(areaCount(3), 2);
    EXPECT_EQ(db().playerEventAllAreaMissionProgressList.size(), 1u);
    // The count may pass the target: 2 is below 3, so all 5 are added, giving 7. Without group 3
    // in the list, mission 30 is counted too and gets its row with 5.
    logic().countStagePlayMissions({ 4 }, 100, 5, 600);
    EXPECT_EQ(areaCount(3), 7);
    EXPECT_EQ(db().playerEventAllAreaMissionProgressList.size(), 2u);
    // Mission 3 is past its target and takes nothing more, while mission 30, at 5 of 9, goes to 6.
    logic().countStagePlayMissions({ 4 }, 100, 1, 600);
    EXPECT_EQ(areaCount(3), 7);
    // Amounts of 0 or below change nothing.
    logic().countStagePlayMissions({ 4 }, 100, -3, 100);
    logic().countStagePlayMissions({ 4 }, 100, 0, 100);
    EXPECT_EQ(areaCount(1), 1);
    // Sums stop at the int32 maximum instead of wrapping.
    logic().countStagePlayMissions({}, 100, 2147483647, 100);
    EXPECT_EQ(areaCount(1), 2147483647);

    // Answers: unreceived rows of the map, none for a map of type 999.
    auto hidden = std::make_unique<ServerPlayerAreaMissionProgressEntity>();
    hidden->areaMissionId = 4;
    hidden->currentCount = 2;
    db().playerAreaMissionProgressList.push_back(std::move(hidden));
    // Rows are in the order they were created, so index 1 is mission 2. Once its reward is
    // received it drops out of the answer below.
    db().playerAreaMissionProgressList[1]->isReceivedReward = 1;
    EXPECT_EQ(logic().updateAreaMissions(10), (MissionProgressList { { 1, 2147483647 }, { 3, 7 } }));
    EXPECT_TRUE(logic().updateAreaMissions(11).empty());
    // Map 12 is not in the tables and gives an empty list instead of an error.
    EXPECT_TRUE(logic().updateAreaMissions(12).empty());
    EXPECT_EQ(logic().updateEventAllAreaMissions({ 4 }), (MissionProgressList { { 30, 6 }, { 31, 1 } }));
}

TEST_F(MissionLogicTest, BeginnerMissionsCountOnceActiveAndLoginsOncePerDay)
{
    loadTables(R"("MastBeginnerMission":[{"beginnerMissionId":1,"missionType":9400,"count":3},
        {"beginnerMissionId":2,"missionType":1202,"count":10},{"beginnerMissionId":3,"missionType":100,"count":1}])");
    makePlayer();
    MissionIdList just;
    // The player has cleared no stage yet, so this count is ignored and no row is made.
    logic().countBeginnerMissions(1202, 10, just);
    EXPECT_TRUE(db().playerBeginnerMissionProgressList.empty());
    // Type 9400 counts even before the missions are active, but only once a day, so the second
    // call adds nothing. Moving the clock on by 86400 seconds lets it count again.
    logic().countBeginnerMissions(9400, 1, just);
    logic().countBeginnerMissions(9400, 1, just);
    ASSERT_EQ(db().playerBeginnerMissionProgressList.size(), 1u);
    EXPECT_EQ(db().playerBeginnerMissionProgressList[0]->currentCount, 1);
    setNow(kWednesdayNoon + 86400);
    logic().countBeginnerMissions(9400, 1, just);
    EXPECT_EQ(db().playerBeginnerMissionProgressList[0]->currentCount, 2);

    activateBeginnerMissions();
    // The first call gives 5 of 10, the second 15, which passes the target and reports mission 2.
    // The count is not cut to the target, but a finished mission takes no more, so the later call
    // for 1 leaves it at 15.
    logic().countBeginnerMissions(1202, 5, just);
    logic().countBeginnerMissions(1202, 10, just);
    EXPECT_EQ(just, (MissionIdList { 2 }));
    logic().countBeginnerMissions(1202, 1, just);
    EXPECT_EQ(db().playerBeginnerMissionProgressList[1]->currentCount, 15);
    // A type that no mission has makes no row.
    logic().countBeginnerMissions(9999, 1, just);
    EXPECT_EQ(db().playerBeginnerMissionProgressList.size(), 2u);

    // Counts a play, which finishes mission 3. Finished ids are added to the list given, so 2 from
    // the earlier calls is still there.
    logic().updateStageMissions(0, 0, {}, 20, just);
    EXPECT_EQ(just, (MissionIdList { 2, 3 }));
    std::vector<BeginnerMissionEntry> list = logic().updateBeginnerMissions();
    ASSERT_EQ(list.size(), 3u);
    // The list holds every mission while one is unreceived, and none once all are.
    ASSERT_EQ(db().playerBeginnerMissionProgressList.size(), 3u);
    // Mission 1 is left unreceived, which is enough to keep all three in the list.
    db().playerBeginnerMissionProgressList[1]->isReceivedReward = 1;
    db().playerBeginnerMissionProgressList[2]->isReceivedReward = 1;
    EXPECT_EQ(logic().updateBeginnerMissions().size(), 3u);
    db().playerBeginnerMissionProgressList[0]->isReceivedReward = 1;
    EXPECT_TRUE(logic().updateBeginnerMissions().empty());
}

TEST_F(MissionLogicTest, OtomoRunStartsCarriesOverAndDoublesTheCount)
{
    loadTables(R"("MastMap":[{"mapId":12,"mapType":0},{"mapId":13,"mapType":0}],
        "MastOtomoQuroMission":[{"otomoQuroMissionId":3,"targetMapIdMin":10,"targetMapIdMax":20,"targetCount":50,"rewardCommodityId":30130},
            {"otomoQuroMissionId":5,"targetMapIdMin":10,"targetMapIdMax":15,"targetCount":30,"rewardCommodityId":8000}])");
    makePlayer();
    addQuro(9, 0);
    // Map 12 lies within the range of both missions, and map 13 after it means that the player is
    // not on the last map.
    player().lastUnlockedNormalMapId = 12;
    const std::optional<OtomoMissionPeriod> period = logic().getOtomoMissionPeriod(false);
    ASSERT_TRUE(period);
    // The period runs from Monday 00:00 to the last second of Thursday, in milliseconds: Wednesday
    // noon less two and a half days, and Wednesday noon plus one and a half days less a second.
    EXPECT_EQ(period->startDate, (kWednesdayNoon - 2 * 86400 - 12 * 3600) * 1000);
    EXPECT_EQ(period->endDate, (kWednesdayNoon + 86400 + 12 * 3600 - 1) * 1000);
    EXPECT_EQ(period->seq, 124 * 1000 + 63);

    rapidjson::Document start(rapidjson::kObjectType);
    // Starts the run as well as writing it: the first mission whose map range fits is chosen, here
    // 3.
    logic().writeOtomoQuroMission(start);
    EXPECT_EQ(serverfixtures::memberNames(start),
        (std::vector<std::string> {
            "otomoQuroMissionId", "currentCount", "otomoQuroMissionNormalMapValid", "otomoQuroMissionEndDate" }));
    EXPECT_EQ(start["otomoQuroMissionId"].GetInt(), 3);

    StageResultLog log;
    // Both entries are for the same gimmick and character, and only the first is counted: 60, not
    // 560.
    log.playedGimmicks = { { 1, 9, 60 }, { 1, 9, 500 } };
    log.playSeq = 4;
    log.doubleCountSeq = -1;
    MissionIdList just;
    rapidjson::Document answer(rapidjson::kObjectType);
    // Play 4 is not the doubled one, so 60 pieces count. Mission 3 takes its 50 and is finished;
    // the other 10 start mission 5.
    logic().countOtomoQuroDelete(period->seq, just, answer, log);
    EXPECT_EQ(answer["otomoQuroDelCount"].GetInt(), 60);
    EXPECT_EQ(just, (MissionIdList { 3 }));
    // A reference to the live list, so the checks after the next count see the new values.
    const auto& rows = db().playerOtomoQuroMissionProgressList;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->currentCount, 50);
    EXPECT_EQ(rows[1]->currentCount, 10);

    // Doubled: 120 pieces finish mission 5; what is left over is dropped.
    log.doubleCountSeq = 4;
    just.clear();
    rapidjson::Document second(rapidjson::kObjectType);
    logic().countOtomoQuroDelete(period->seq, just, second, log);
    EXPECT_EQ(second["otomoQuroDelCount"].GetInt(), 120);
    EXPECT_EQ(just, (MissionIdList { 5 }));
    EXPECT_EQ(rows[1]->currentCount, 30);

    // No otomo pieces: the count is answered as 0.
    log.playedGimmicks = { { 11, 9, 8 } };
    rapidjson::Document none(rapidjson::kObjectType);
    logic().countOtomoQuroDelete(period->seq, just, none, log);
    EXPECT_EQ(none["otomoQuroDelCount"].GetInt(), 0);

    // Rewards: free item 301 for 30 minutes; the double count for 30 minutes makes the next play's cache.
    logic().grantOtomoMissionReward(30130);
    logic().grantOtomoMissionReward(8000);
    ASSERT_EQ(db().playerSpecialStatusInfoList.size(), 2u);
    EXPECT_EQ(db().playerSpecialStatusInfoList[0]->extraId, 301);
    EXPECT_EQ(
        static_cast<std::int64_t>(db().playerSpecialStatusInfoList[0]->expireDate), kWednesdayNoon * 1000 + 1800000);
    // The double count is still running, so play 11 is stored as the one to double.
    logic().setOtomoQuroDelDoublePlaySeq(11);
    EXPECT_EQ(db().playerOtomoQuroDelDoublePlaySeqCache, 11);
    // Exactly 30 minutes later the status has ended, so the moment of expiry no longer counts and
    // play 12 is not stored.
    setNow(kWednesdayNoon + 1800);
    logic().setOtomoQuroDelDoubleEventPlaySeq(12);
    EXPECT_EQ(db().playerOtomoQuroDelDoubleEventPlaySeqCache, -1);

    // On Saturday the runs are deleted.
    setNow(kWednesdayNoon + 3 * 86400);
    EXPECT_FALSE(logic().getOtomoMissionPeriod(true));
    rapidjson::Document weekend(rapidjson::kObjectType);
    // Writing the answer outside the period also removes the progress and start rows, so a new run
    // can't continue an old one.
    logic().writeOtomoQuroMission(weekend);
    EXPECT_TRUE(weekend.ObjectEmpty());
    EXPECT_TRUE(db().playerOtomoQuroMissionProgressList.empty());
    EXPECT_TRUE(db().playerOtomoQuroMissionStartAreaList.empty());
}

TEST_F(MissionLogicTest, NoRunOnTheLastMapWithEveryEventStageCleared)
{
    loadTables(R"("MastMap":[{"mapId":12,"mapType":0}],
        "MastOtomoQuroMission":[{"otomoQuroMissionId":3,"targetMapIdMin":10,"targetMapIdMax":20,"targetCount":50}])");
    makePlayer();
    // Map 12 is the last map in these tables and fits the mission's range. The tables have no
    // event stages either, so none is left to clear and no run starts.
    player().lastUnlockedNormalMapId = 12;
    rapidjson::Document answer(rapidjson::kObjectType);
    logic().writeOtomoQuroMission(answer);
    EXPECT_TRUE(answer.ObjectEmpty());
    EXPECT_TRUE(db().playerOtomoQuroMissionStartAreaList.empty());
}

} // namespace

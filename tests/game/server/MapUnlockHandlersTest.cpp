// Map unlock (slot growth at maps 3 and 5, the progress step, every refusal), the player's
// character slots and the debug operations (caps, stage clearing at a level, tutorial reset).
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

#include <filesystem>

using serverfixtures::memberNames;

namespace {

class MapUnlockHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    void SetUp() override
    {
        // Maps 1 to 6 normal, 7 of another kind; two stages per map, stage 4 a boss.
        std::string maps;
        std::string stages;
        for (int map = 1; map <= 7; ++map) {
            maps += (map > 1 ? "," : "") + std::string(R"({"mapId":)") + std::to_string(map) + R"(,"mapType":)"
                + (map == 7 ? "1" : "0") + "}";
            for (int i = 0; i < 2; ++i) {
                const int stage = (map - 1) * 2 + i + 1;
                stages += (stages.empty() ? "" : ",") + std::string(R"({"stageId":)") + std::to_string(stage)
                    + R"(,"mapId":)" + std::to_string(map) + R"(,"starScore1":100,"starScore2":200,)"
                    + R"("starScore3":300,"starScore4":400})";
            }
        }
        loadTables(R"("MastMap":[)" + maps + R"(],"MastStage":[)" + stages + R"(],)"
            + R"("MastTutorial":[{"tutorialId":1,"trigger":11,"stage":2},{"tutorialId":2,"trigger":1,"stage":3},)"
            + R"({"tutorialId":3,"trigger":999,"stage":0},{"tutorialId":4,"trigger":1,"stage":50}])");
        makePlayer();
        server->savePlayerData(_now);
    }

    rapidjson::Document unlock(int mapId, int type = 1)
    {
        return ask("/mapUnlock/mapUnlock",
            R"(,"mapId":)" + std::to_string(mapId) + R"(,"unlockType":)" + std::to_string(type));
    }

    std::int32_t tutorialStatus(std::int32_t id)
    {
        for (const auto& row : db().playerTutorialProgressList)
            if (row->tutorialId == id)
                return row->status;
        return -1;
    }
};

TEST_F(MapUnlockHandlersTest, SlotsGrowAtMapsThreeAndFive)
{
    // Columns: last unlocked map, slots before, slots after unlocking the next map.
    const std::tuple<int, int, int> cases[]
        = { { 2, 1, 2 }, { 2, 2, 2 }, { 4, 2, 3 }, { 4, 1, 1 }, { 1, 1, 1 }, { 5, 2, 2 } };
    for (const auto& [last, before, after] : cases) {
        player().lastUnlockedNormalMapId = last;
        player().myQuroCount = before;
        const rapidjson::Document answer = unlock(last + 1);
        ASSERT_EQ(answer["systemResultCode"].GetInt(), 0) << last;
        EXPECT_EQ(player().myQuroCount, after) << last << "/" << before;
        EXPECT_EQ(player().lastUnlockedNormalMapId, last + 1);
    }
}

TEST_F(MapUnlockHandlersTest, ProgressStepsOnlyWhenTheStageInProgressIsCleared)
{
    player().lastUnlockedNormalMapId = 1;
    player().clearedStageId = 2;
    player().progressStageId = 2;
    rapidjson::Document answer = unlock(2);
    EXPECT_EQ(player().progressStageId, 3);
    const std::vector<std::string> names = memberNames(answer);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
        (std::vector<std::string> { "friendList", "stageOverTakeBragList", "eventFriendList", "trialStageInfoList",
            "beginnerMissionProgress" }));
    EXPECT_EQ(answer["friendList"].Size(), 1u);
    player().clearedStageId = 2;
    unlock(3);
    EXPECT_EQ(player().progressStageId, 3);
}

TEST_F(MapUnlockHandlersTest, RefusalsChangeNothing)
{
    player().lastUnlockedNormalMapId = 2;
    server->savePlayerData(_now);
    const std::string saved = saveFileBytes();
    // Columns: request members.
    const char* cases[]
        = { R"(,"mapId":4,"unlockType":1)", R"(,"mapId":3,"unlockType":0)", R"(,"mapId":3,"unlockType":5)",
              R"(,"mapId":3)", R"(,"unlockType":1)", R"(,"mapId":"3","unlockType":1)", R"(,"mapId":2,"unlockType":1)" };
    for (const char* members : cases) {
        EXPECT_EQ(ask("/mapUnlock/mapUnlock", members)["systemResultCode"].GetInt(), 10009) << members;
        EXPECT_EQ(player().lastUnlockedNormalMapId, 2);
        EXPECT_EQ(saveFileBytes(), saved);
    }
    // Past the last normal map, and onto a map of another kind.
    player().lastUnlockedNormalMapId = 6;
    EXPECT_EQ(unlock(7)["systemResultCode"].GetInt(), 10009);
    player().lastUnlockedNormalMapId = 7;
    EXPECT_EQ(unlock(8)["systemResultCode"].GetInt(), 10009);
}

TEST_F(MapUnlockHandlersTest, RaiseMyQuroCountStepsOneAtATime)
{
    // Columns: unlock id, slots before, changed, slots after.
    const std::tuple<int, int, bool, int> cases[] = { { 601, 0, true, 1 }, { 602, 1, true, 2 }, { 603, 2, true, 3 },
        { 603, 1, false, 1 }, { 602, 2, false, 2 }, { 604, 3, false, 3 }, { 600, 0, false, 0 } };
    for (const auto& [id, before, changed, after] : cases) {
        player().myQuroCount = before;
        EXPECT_EQ(server->raiseMyQuroCount(id), changed) << id;
        EXPECT_EQ(player().myQuroCount, after) << id;
    }
}

TEST_F(MapUnlockHandlersTest, DebugCapsAndStageClearing)
{
    EXPECT_TRUE(server->debugSetCoin(123456789));
    EXPECT_EQ(player().coin, 99999999);
    server->debugSetFreeRuby(10000);
    EXPECT_EQ(player().freeRuby, 9999);
    server->debugSetGachaPoint(5);
    EXPECT_EQ(player().gachaPoint, 5);

    const std::string before = saveFileBytes();
    EXPECT_FALSE(server->debugClearStages(3, 5));
    EXPECT_FALSE(server->debugClearStages(-1, 2));
    EXPECT_EQ(saveFileBytes(), before);

    player().myQuroCount = 1;
    player().lastUnlockedNormalMapId = 1;
    ASSERT_TRUE(server->debugClearStages(6, 3));
    EXPECT_EQ(db().playerStageList.size(), 6u);
    EXPECT_EQ(db().playerStageList.back()->score, 300);
    EXPECT_EQ(player().clearedStageId, 6);
    EXPECT_EQ(player().progressStageId, 7);
    EXPECT_EQ(player().lastUnlockedNormalMapId, 3);
    EXPECT_EQ(player().myQuroCount, 2);
    EXPECT_EQ(player().totalStageFlagCount, 6);
    EXPECT_EQ(player().totalStageGreatFlagCount, 0);
    EXPECT_EQ(tutorialStatus(1), 2) << "map trigger within the unlocked maps";
    EXPECT_EQ(tutorialStatus(2), 2) << "stage trigger within the cleared stages";
    EXPECT_EQ(tutorialStatus(4), -1);
    // A stage with a star keeps its score.
    ASSERT_TRUE(server->debugClearStages(0, 4));
    EXPECT_EQ(db().playerStageList.front()->score, 300);
    EXPECT_EQ(db().playerStageList.back()->score, 400);
    EXPECT_EQ(player().lastUnlockedNormalMapId, 7);
    EXPECT_EQ(player().myQuroCount, 3);
}

TEST_F(MapUnlockHandlersTest, TutorialResetKeepsStatusTwo)
{
    auto record = std::make_unique<ServerPlayerTutorialProgressEntity>();
    record->playerId = "PL_1";
    record->tutorialId = 2;
    record->status = 2;
    db().playerTutorialProgressList.push_back(std::move(record));
    record = std::make_unique<ServerPlayerTutorialProgressEntity>();
    record->tutorialId = 3;
    record->status = 1;
    db().playerTutorialProgressList.push_back(std::move(record));
    EXPECT_EQ(ask("/zq2Debug/clearAllTutorial")["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(tutorialStatus(1), 9);
    EXPECT_EQ(tutorialStatus(2), 2);
    EXPECT_EQ(tutorialStatus(3), 9);
    EXPECT_EQ(tutorialStatus(4), 9);
}

} // namespace

// Map unlock (slot growth at maps 3 and 5, the progress step, every refusal), the player's
// character slots and the debug operations (caps, stage clearing at a level, tutorial reset).
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using serverfixtures::memberNames;

namespace {

// Runs the map unlock request, the slot step and the debug operations against seven small maps
// loaded before each test. A case sets the player's fields directly, sends a request or calls the
// server, then reads the same player record, or the save file's bytes where a refusal must not
// write. The fields carry over between the rounds of a loop, so each round sets the ones its
// expectation depends on.
class MapUnlockHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    void SetUp() override
    {
        // Maps 1 to 6 normal, 7 of another kind; two stages per map, stage 4 a boss.
        std::string maps;
        std::string stages;
        for (int map = 1; map <= 7; ++map) {
            // Only map 7 gets mapType 1, so maps 1 to 6 can be opened in turn and the step from 6
            // to 7 tests the kind of map.
            maps += (map > 1 ? "," : "") + std::string(R"({"mapId":)") + std::to_string(map) + R"(,"mapType":)"
                + (map == 7 ? "1" : "0") + "}";
            for (int i = 0; i < 2; ++i) {
                // Numbers the stages without gaps: map 3 with i = 1 gives (3 - 1) * 2 + 1 + 1 = 6,
                // so map 3 holds stages 5 and 6 and map 7 ends with stage 14. The expected
                // progress stages and map ids below rest on this.
                const int stage = (map - 1) * 2 + i + 1;
                stages += (stages.empty() ? "" : ",") + std::string(R"({"stageId":)") + std::to_string(stage)
                    + R"(,"mapId":)" + std::to_string(map) + R"(,"starScore1":100,"starScore2":200,)"
                    + R"("starScore3":300,"starScore4":400})";
            }
        }
        // The tutorial rows differ in trigger and stage so that clearing six stages reaches rows 1
        // and 2 but not row 4, whose stage 50 is beyond every stage. Commodity 2000 is the price
        // of a ruby unlock, 20 here.
        loadTables(R"("MastMap":[)" + maps + R"(],"MastStage":[)" + stages + R"(],)"
            + R"("MastTutorial":[{"tutorialId":1,"trigger":11,"stage":2},{"tutorialId":2,"trigger":1,"stage":3},)"
            + R"({"tutorialId":3,"trigger":999,"stage":0},{"tutorialId":4,"trigger":1,"stage":50}],)"
            + R"("MastCommodity":[{"commodityId":2000,"type":0,"priceType":0,"price":20}])");
        makePlayer();
        // Puts the new player on disk, so a test that compares save bytes has a file to start
        // from.
        server->savePlayerData(_now);
    }

    // The members start with a comma because they are added to a request that already has some.
    // Tests of missing or wrongly typed members call ask themselves, since this helper writes both
    // as numbers.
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
        // Tells a tutorial without a row apart from the statuses 1, 2 and 9 that the tests use.
        return -1;
    }
};

TEST_F(MapUnlockHandlersTest, SlotsGrowAtMapsThreeAndFive)
{
    // Columns: last unlocked map, slots before, slots after unlocking the next map.
    const std::tuple<int, int, int> cases[]
        = { { 2, 1, 2 }, { 2, 2, 2 }, { 4, 2, 3 }, { 4, 1, 1 }, { 1, 1, 1 }, { 5, 2, 2 } };
    // A slot is added only when the count is exactly one short: opening map 3 with 1 slot gives 2,
    // but opening map 5 with 1 slot leaves 1, because the step there is from 2 to 3. Maps 2 and 6
    // add none.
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
    // The cleared stage equals the stage in progress, 2, which is the last of map 1. Opening map 2
    // therefore moves progress to 3, its first stage.
    player().clearedStageId = 2;
    player().progressStageId = 2;
    rapidjson::Document answer = unlock(2);
    EXPECT_EQ(player().progressStageId, 3);
    const std::vector<std::string> names = memberNames(answer);
    // Only the first five members and their order are compared; what follows them in the answer is
    // left open.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
        (std::vector<std::string> { "friendList", "stageOverTakeBragList", "eventFriendList", "trialStageInfoList",
            "beginnerMissionProgress" }));
    EXPECT_EQ(answer["friendList"].Size(), 1u);
    // Progress is now 3 while the cleared stage is still 2, so opening map 3 must leave progress
    // alone. The map opens, but the player still has stage 3 to clear.
    player().clearedStageId = 2;
    unlock(3);
    EXPECT_EQ(player().progressStageId, 3);
}

TEST_F(MapUnlockHandlersTest, RefusalsChangeNothing)
{
    player().lastUnlockedNormalMapId = 2;
    server->savePlayerData(_now);
    // Comparing the whole file shows that a refusal writes nothing, which checking the player's
    // fields alone would not.
    const std::string saved = saveFileBytes();
    // Columns: request members.
    const char* cases[]
        = { R"(,"mapId":4,"unlockType":1)", R"(,"mapId":3,"unlockType":0)", R"(,"mapId":3,"unlockType":5)",
              R"(,"mapId":3)", R"(,"unlockType":1)", R"(,"mapId":"3","unlockType":1)", R"(,"mapId":2,"unlockType":1)" };
    // With map 2 the last one open, the rows skip a map, use types 0 and 5, leave out either
    // member, send the map id as text and ask for a map already open. All give the same code.
    for (const char* members : cases) {
        EXPECT_EQ(ask("/mapUnlock/mapUnlock", members)["systemResultCode"].GetInt(), 10009) << members;
        EXPECT_EQ(player().lastUnlockedNormalMapId, 2);
        EXPECT_EQ(saveFileBytes(), saved);
    }
    // Past the last normal map, and onto a map of another kind.
    player().lastUnlockedNormalMapId = 6;
    // Map 7 has a row but mapType 1, so being next in number is not enough.
    EXPECT_EQ(unlock(7)["systemResultCode"].GetInt(), 10009);
    player().lastUnlockedNormalMapId = 7;
    // Map 8 has no row at all.
    EXPECT_EQ(unlock(8)["systemResultCode"].GetInt(), 10009);
}

TEST_F(MapUnlockHandlersTest, RubyUnlockChargesThePriceOrOpensNothing)
{
    // Columns: free rubies, paid rubies, unlock type, opened, free and paid rubies after.
    const std::tuple<int, int, int, bool, int, int> cases[] = { { 30, 0, 2, true, 10, 0 }, { 5, 40, 2, true, 0, 25 },
        { 20, 0, 2, true, 0, 0 }, { 10, 9, 2, false, 10, 9 }, { 0, 0, 1, true, 0, 0 }, { 30, 0, 3, true, 30, 0 } };
    // Free rubies go first: with 5 free and 40 paid, the price of 20 takes all 5 and then 15 paid,
    // leaving 25. With 10 and 9 the sum is 19, one short, and neither balance is touched. Types 1
    // and 3 open the map without a charge.
    for (const auto& [freeRuby, paidRuby, type, opened, freeAfter, paidAfter] : cases) {
        player().lastUnlockedNormalMapId = 1;
        player().freeRuby = freeRuby;
        player().iosRuby = paidRuby;
        // Keeps file and memory equal, so the balances expected after a refusal are the same in
        // both.
        server->savePlayerData(_now);
        const rapidjson::Document answer = unlock(2, type);
        EXPECT_EQ(answer["systemResultCode"].GetInt(), opened ? 0 : 10009) << freeRuby << "/" << paidRuby;
        EXPECT_EQ(player().lastUnlockedNormalMapId, opened ? 2 : 1) << freeRuby << "/" << paidRuby;
        EXPECT_EQ(player().freeRuby, freeAfter) << freeRuby << "/" << paidRuby;
        EXPECT_EQ(player().iosRuby, paidAfter) << freeRuby << "/" << paidRuby;
    }
}

TEST_F(MapUnlockHandlersTest, RubyUnlockWithoutItsPriceIsRefused)
{
    // These tables have no MastCommodity, so the price row is gone. The 50 rubies would cover the
    // usual 20, which leaves the missing price as the only reason to refuse; it must not count as
    // a price of 0.
    loadTables(R"("MastMap":[{"mapId":1,"mapType":0},{"mapId":2,"mapType":0}])");
    player().lastUnlockedNormalMapId = 1;
    player().freeRuby = 50;
    EXPECT_EQ(unlock(2, 2)["systemResultCode"].GetInt(), 10009);
    EXPECT_EQ(player().lastUnlockedNormalMapId, 1);
    EXPECT_EQ(player().freeRuby, 50);
}

// A new player who has cleared the first map of the sample data opens the second with the rubies
// the game gave it, since no friends can send keys in this edition.
class MapUnlockSampleTest : public serverfixtures::ServerLogicTest { };

TEST_F(MapUnlockSampleTest, NewPlayerPaysTheSampleRubyPriceForTheSecondMap)
{
    // Starts at 0 so that a language file without row 2000 fails the comparisons below.
    int prices[3] = {};
    const char* files[] = { "JP", "EN", "ZHTW" };
    for (int i = 0; i < 3; ++i) {
        std::ifstream file(std::string(ZQ2_CONTENT_DIR) + "/masterData/quroquroMaster" + files[i] + ".json");
        std::stringstream text;
        text << file.rdbuf();
        rapidjson::Document master;
        master.Parse(text.str().c_str());
        // A file that can't be read gives empty text, which doesn't parse and leaves the document
        // null. Stopping here avoids indexing into it.
        ASSERT_TRUE(master.IsObject()) << files[i];
        for (const auto& row : master["masterData"]["MastCommodity"].GetArray())
            if (row["commodityId"].GetInt() == 2000)
                prices[i] = row["price"].GetInt();
    }
    EXPECT_GT(prices[0], 0);
    EXPECT_EQ(prices[1], prices[0]);
    EXPECT_EQ(prices[2], prices[0]);

    ASSERT_TRUE(server->loadMasterDataFromString(serverfixtures::readSampleMasterData()));
    makePlayer();
    player().lastUnlockedNormalMapId = 1;
    // Cleared and progress stage are equal, which is what lets the unlock move progress on to 13.
    player().clearedStageId = 12;
    player().progressStageId = 12;
    // The rubies the game gives a new player wait in the gift box until received.
    ASSERT_EQ(player().freeRuby, 0);
    // Joins the sequence numbers of the gifts with commodity 512 into the request's list, with a
    // comma before each but the first.
    std::string seqs;
    for (const auto& gift : db().playerGiftboxList)
        if (gift->commodityId == 512)
            seqs += (seqs.empty() ? "" : ",") + std::to_string(gift->giftboxSeq);
    ASSERT_EQ(ask("/giftbox/getGift", R"(,"giftSeqList":[)" + seqs + "]")["systemResultCode"].GetInt(), 0);
    const std::int32_t rubies = player().freeRuby;
    // Stops here if the gifts don't cover the price, since the unlock and the exact balance below
    // depend on it.
    ASSERT_GE(rubies, prices[0]) << "a new player's rubies";
    const rapidjson::Document answer
        = ask("/mapUnlock/mapUnlock", R"(,"mapId":2,"unlockType":2)");
    EXPECT_EQ(answer["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(player().lastUnlockedNormalMapId, 2);
    EXPECT_EQ(player().progressStageId, 13);
    EXPECT_EQ(player().freeRuby, rubies - prices[0]);
}

// Id 600 + n sets the count to n only from n - 1: 603 with 2 slots gives 3, but with 1 slot it
// changes nothing, so steps can't be skipped or repeated. Ids 600 and 604 are outside the range
// whatever the count.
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
    // A value over the cap is cut to it and still reported as done: 123456789 becomes 99999999.
    EXPECT_TRUE(server->debugSetCoin(123456789));
    EXPECT_EQ(player().coin, 99999999);
    server->debugSetFreeRuby(10000);
    EXPECT_EQ(player().freeRuby, 9999);
    server->debugSetGachaPoint(5);
    EXPECT_EQ(player().gachaPoint, 5);

    const std::string before = saveFileBytes();
    // Level 5 is above the four star scores of a stage, and a negative stage is refused too.
    // Neither call may write the save.
    EXPECT_FALSE(server->debugClearStages(3, 5));
    EXPECT_FALSE(server->debugClearStages(-1, 2));
    EXPECT_EQ(saveFileBytes(), before);

    player().myQuroCount = 1;
    player().lastUnlockedNormalMapId = 1;
    // Clears stages 1 to 6 with the score of starScore3, 300. Stage 6 is the last of map 3, so
    // maps are open up to 3, and passing map 3 turns 1 slot into 2.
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
    // The pointer is empty after the move above, so it can take a new record.
    record = std::make_unique<ServerPlayerTutorialProgressEntity>();
    record->tutorialId = 3;
    record->status = 1;
    db().playerTutorialProgressList.push_back(std::move(record));
    // Rows 1 and 4 don't exist before the request, so the reset has to create them; row 3 changes
    // from 1 to 9.
    EXPECT_EQ(ask("/zq2Debug/clearAllTutorial")["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(tutorialStatus(1), 9);
    EXPECT_EQ(tutorialStatus(2), 2);
    EXPECT_EQ(tutorialStatus(3), 9);
    EXPECT_EQ(tutorialStatus(4), 9);
}

} // namespace

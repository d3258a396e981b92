// The daily rolling draw over small tables: the tutorial lane, the skill or 600 coins, one
// score-up a draw, gifts and the next draw at local midnight.
#include "tests/game/server/LogicFixtures.h"

using serverfixtures::kWednesdayNoon;

namespace {

// Draws lots through the request path and checks the lanes, the gift and the time of the next
// draw. SetUp puts three characters on the my-character list, of which only the first has a map
// skill, and gives each table roll one possible outcome where the checks need a fixed result. The
// clock then moves by setNow, because whether a draw is open depends on the stored recovery time.
class RollingHandlersTest : public serverfixtures::ServerLogicTest {
protected:
    void SetUp() override
    {
        // The skill's effect of 35.9 has a fraction on purpose: the answer and the gift both carry
        // 35, so it is cut off, not rounded.
        loadTables(R"("MastQuro":[{"quroId":1,"mapSkillId":10,"mapSkillGrowthId":10},{"quroId":2},{"quroId":3}],
            "MastQuroSkill":[{"skillId":10,"commodityId":911}],
            "MastQuroSkillGrowth":[{"skillGrowthId":10,"level":1,"effectVal":35.9,"probability":1}],
            "MastRollingRate":[{"rollingResultId":2,"rollingTypeId":1,"weight":10},
                {"rollingResultId":4,"rollingTypeId":2,"weight":10}],
            "MastQurogamiLetterText":[{"qurogamiLetterId":7,"weight":1}])");
        makePlayer();
        for (std::int32_t id = 1; id <= 3; ++id) {
            auto quro = std::make_unique<ServerPlayerQuroEntity>();
            quro->playerId = "PL_1";
            quro->quroId = id;
            quro->skillLevel = 1;
            // Index id - 1 makes character 1 lane 0, the one the tutorial draw is expected to name
            // as skill lane.
            quro->myQuroIndex = id - 1;
            db().playerQuroList.push_back(std::move(quro));
        }
        // A recovery time of 0 lies in the past, so the first draw is open at once.
        player().nextRollingRecoveryTime = 0;
        server->savePlayerData(_now);
    }

    // The fixture's body carries "isOnline" 1; these requests need their own.
    std::int32_t drawWith(const std::string& isOnline)
    {
        rapidjson::Document answer;
        answer.Parse(server
                         ->answerRequest("/rolling/drawLotsRolling",
                             R"({"clientDate":)" + std::to_string(_now * 1000) + isOnline + "}")
                         .c_str());
        return answer["systemResultCode"].GetInt();
    }
};

TEST_F(RollingHandlersTest, TutorialDrawWinsTheLaneSkillAndOneScoreUp)
{
    auto tutorial = std::make_unique<ServerPlayerTutorialProgressEntity>();
    tutorial->tutorialId = 90301;
    db().playerTutorialProgressList.push_back(std::move(tutorial));
    db().tutotrialRollingFinishTime = _now;
    // A refused request must not use up the draw: the well-formed one that follows still succeeds.
    EXPECT_EQ(drawWith(R"(,"isOnline":0)"), 10009);
    EXPECT_EQ(drawWith(""), 10009);

    rapidjson::Document answer = ask("/rolling/drawLotsRolling");
    ASSERT_EQ(answer["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(answer["SkillLane"].GetInt(), 0);
    const auto& list = answer["RollingResultList"];
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list[0]["commodityId"].GetInt(), 911);
    EXPECT_EQ(list[0]["countOrId"].GetInt(), 35);
    // Only the first table roll may win the score-up; the next falls back to a letter.
    EXPECT_EQ(list[1]["commodityId"].GetInt(), 1001);
    EXPECT_EQ(list[2]["commodityId"].GetInt(), 901);
    // The score-up lane gives the winning character in countOrId, and the answer repeats that id
    // at the top level.
    EXPECT_EQ(answer["ScoreUpQuroId"].GetInt(), list[1]["countOrId"].GetInt());
    ASSERT_EQ(db().playerGiftboxList.size(), 1u);
    EXPECT_EQ(db().playerGiftboxList[0]->commodityId, 512);
    EXPECT_EQ(db().playerGiftboxList[0]->number, 35);
    // Next draw at the coming local midnight (JST): 12 hours on.
    EXPECT_EQ(answer["NextRollingRecoveryTime"].GetInt64(), (kWednesdayNoon + 12 * 3600) * 1000);
    EXPECT_EQ(ask("/rolling/drawLotsRolling")["systemResultCode"].GetInt(), 10009);

    // The limit is exact: one minute before midnight the draw is refused, at midnight itself it is
    // open. The next one is then a full day later, 12 + 24 = 36 hours after the starting noon.
    setNow(kWednesdayNoon + 12 * 3600 - 60);
    EXPECT_EQ(ask("/rolling/drawLotsRolling")["systemResultCode"].GetInt(), 10009);
    setNow(kWednesdayNoon + 12 * 3600);
    rapidjson::Document next = ask("/rolling/drawLotsRolling");
    ASSERT_EQ(next["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(next["NextRollingRecoveryTime"].GetInt64(), (kWednesdayNoon + 36 * 3600) * 1000);
}

TEST_F(RollingHandlersTest, PlayerWithoutMyCharactersGetsAnEmptyList)
{
    // With each index at -1 there is no lane to fill. The draw is still answered with code 0, and
    // -1 stands for no score-up character.
    for (auto& quro : db().playerQuroList)
        quro->myQuroIndex = -1;
    EXPECT_EQ(drawWith(R"(,"isOnline":"1")"), 10009);
    rapidjson::Document answer = ask("/rolling/drawLotsRolling");
    ASSERT_EQ(answer["systemResultCode"].GetInt(), 0);
    EXPECT_EQ(answer["RollingResultList"].Size(), 0u);
    EXPECT_EQ(answer["ScoreUpQuroId"].GetInt(), -1);
}

} // namespace

// The new player's road played from a recorded transcript: from the server address and the first
// login to the player data, the day's bonus, the gift box, a name and the second login.
#include "tests/game/server/LogicFixtures.h"
#include "tests/support/TranscriptPlayer.h"

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(TranscriptTest, NewPlayerRoad)
{
    testsupport::TranscriptPlayer player(serverfixtures::kWednesdayNoon, "JST-9", 20240306);
    ASSERT_TRUE(player.server().loadMasterDataFromString(serverfixtures::readSampleMasterData()));
    ASSERT_TRUE(player.play(readFile(std::string(ZQ2_CONTENT_DIR) + "/../tests/data/server/newPlayerRoad.json")));
    ASSERT_EQ(player.size(), 9u);
    for (std::size_t i = 0; i < player.size(); ++i)
        EXPECT_EQ(player.answer(i)["systemResultCode"].GetInt(), 0) << player.step(i).path;

    const std::string id = player.answer(1)["playerId"].GetString();
    EXPECT_EQ(id, "ZQ2AC20240306120000");
    EXPECT_EQ(player.answer(1)["newPlayerFlg"].GetInt(), 1);
    const rapidjson::Value& all = player.answer(3);
    EXPECT_EQ(all["playerData"]["playerId"].GetString(), id);
    EXPECT_EQ(all["friendList"].Size(), 1u);
    EXPECT_TRUE(all.HasMember("nextShareEnableTime"));
    EXPECT_GT(player.answer(5)["giftList"].Size(), 0u) << "the starting gifts wait in the box";
    EXPECT_STREQ(player.answer(6)["userName"].GetString(), "Mochi");
    EXPECT_EQ(player.answer(7)["playerId"].GetString(), id);
    EXPECT_EQ(player.answer(7)["newPlayerFlg"].GetInt(), 0);
    EXPECT_EQ(player.answer(8)["playerId"].GetString(), id);
    EXPECT_EQ(player.answer(8)["otomoQuroMissionId"].GetInt(), 0);
}

} // namespace

// The new player's road played from recorded transcripts: from the server address and the first
// login to the player data, the day's bonus, the gift box, a name and the second login; and the
// whole game of a new player, from the first login to every stage of the first map, missions,
// gachas, characters, the rolling draw and the gift box again.
#include "game/server/records/PlayerDataFile.h"
#include "tests/game/server/LogicFixtures.h"
#include "tests/support/TranscriptPlayer.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

// Reads the whole file as text. A file that can't be opened gives an empty string, not an error.
std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(TranscriptTest, NewPlayerRoad)
{
    // The clock, the time zone (UTC+9 in POSIX notation) and the last number are the same in every
    // test here, so results that depend on them can be compared with fixed values.
    testsupport::TranscriptPlayer player(serverfixtures::kWednesdayNoon, "JST-9", 20240306);
    ASSERT_TRUE(player.server().loadMasterDataFromString(serverfixtures::readSampleMasterData()));
    ASSERT_TRUE(player.play(readFile(std::string(ZQ2_CONTENT_DIR) + "/../tests/data/server/newPlayerRoad.json")));
    // The checks below pick answers by position, 0 to 8, so a step added to or taken from the
    // transcript means renumbering them.
    ASSERT_EQ(player.size(), 9u);
    for (std::size_t i = 0; i < player.size(); ++i)
        EXPECT_EQ(player.answer(i)["systemResultCode"].GetInt(), 0) << player.step(i).path;

    const std::string id = player.answer(1)["playerId"].GetString();
    // The digits are the clock at the first login: 2024-03-06, 12:00:00.
    EXPECT_EQ(id, "ZQ2AC20240306120000");
    EXPECT_EQ(player.answer(1)["newPlayerFlg"].GetInt(), 1);
    const rapidjson::Value& all = player.answer(3);
    EXPECT_EQ(all["playerData"]["playerId"].GetString(), id);
    EXPECT_EQ(all["friendList"].Size(), 1u);
    EXPECT_TRUE(all.HasMember("nextShareEnableTime"));
    EXPECT_GT(player.answer(5)["giftList"].Size(), 0u) << "the starting gifts wait in the box";
    EXPECT_STREQ(player.answer(6)["userName"].GetString(), "Mochi");
    // The second login must find the same player again, so the id is unchanged and the new player
    // flag drops from 1 to 0.
    EXPECT_EQ(player.answer(7)["playerId"].GetString(), id);
    EXPECT_EQ(player.answer(7)["newPlayerFlg"].GetInt(), 0);
    EXPECT_EQ(player.answer(8)["playerId"].GetString(), id);
    EXPECT_EQ(player.answer(8)["otomoQuroMissionId"].GetInt(), 0);
}

} // namespace

namespace {

// Appended directly to the content folder's path, hence the leading slash.
const char* const kWholeGame = "/../tests/data/server/newPlayerWholeGame.json";

// The members each answer's parser reads without testing them, by path; routed paths also carry
// the common lists.
const std::map<std::string, std::vector<const char*>> kRequiredMembers = {
    { "/login/getServerUrl", { "serverUrl", "resourceUrl" } },
    { "/master/getMasterVersion", { "masterVersion" } },
    { "/master/getAllMasterData", { "masterVersion", "masterData" } },
    { "/login/login", { "playerId", "token", "newPlayerFlg" } },
    { "/player/makePlayerData", {} },
    { "/player/getPlayerAllData", { "playerData", "friendList" } },
    { "/player/loginBonus", { "loginBonusGetFlag", "loginBonus", "beginnerMissionProgress" } },
    { "/giftbox/getGiftBoxList", { "giftList" } },
    { "/giftbox/getGift", { "giftList", "giftErrorList", "beginnerMissionProgress" } },
    { "/stagePlay/stagePlay", { "stagePlaySeq", "itemData", "lottedList", "clover", "keepData" } },
    { "/stagePlay/useSkill", {} },
    { "/commodity/useCommodity", { "itemData" } },
    { "/commodity/buyCommodity", { "itemData", "continueAddMove" } },
    { "/stagePlay/setPlayStageResult",
        { "clover", "coin", "rewardList", "areaMissionProgress", "beginnerMissionProgress", "friendList" } },
    { "/mission/area/getReward", { "unlimitedCloverEndTime", "beginnerMissionProgress" } },
    { "/mission/beginner/getReward", { "unlimitedCloverEndTime", "beginnerMissionProgress" } },
    { "/commodity/getGachaLineup", { "lineupList" } },
    { "/commodity/buyGacha", { "quroId", "freeRuby", "ruby", "beginnerMissionProgress" } },
    { "/commodity/buySerialGacha", { "gachaResultList" } },
    { "/quro/levelUpQuro", { "beginnerMissionProgress" } },
    { "/quro/setMyQuro", { "playerQuro", "quroDeckList" } },
    { "/rolling/drawLotsRolling", { "RollingResultList", "NextRollingRecoveryTime" } },
};

// Joins a folder's files into one text, so that two save folders can be compared with a single
// test. Each file's name goes in before its content, so a renamed file also counts as a
// difference.
std::string readFolder(const std::string& folder)
{
    std::string text;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    // The directory iterator gives no fixed order; without the sort, equal folders could produce
    // different texts.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        text += file.filename().string() + ":" + readFile(file.string()) + "\n";
    return text;
}

// Loads the master data first and plays the transcript only if that worked. It returns a bool
// because the fatal ASSERT macros work only in functions returning void; the tests assert on the
// result.
bool playWholeGame(testsupport::TranscriptPlayer& player)
{
    return player.server().loadMasterDataFromString(serverfixtures::readSampleMasterData())
        && player.play(readFile(std::string(ZQ2_CONTENT_DIR) + kWholeGame));
}

TEST(TranscriptTest, WholeGameOfANewPlayer)
{
    testsupport::TranscriptPlayer player(serverfixtures::kWednesdayNoon, "JST-9", 20240306);
    ASSERT_TRUE(playWholeGame(player));
    // Both start at zero, so the first request must already carry a positive commSeq.
    std::int64_t lastDate = 0;
    std::int64_t lastSeq = 0;
    std::size_t characterRefusals = 0;
    std::size_t charactersReceived = 0;
    for (std::size_t i = 0; i < player.size(); ++i) {
        const auto& step = player.step(i);
        rapidjson::Document body;
        body.Parse(step.body.c_str());
        // The envelope as the client writes it.
        EXPECT_GT(body["commSeq"].GetInt64(), lastSeq) << i;
        // Dates are in milliseconds: each request comes at least one second after the one before.
        EXPECT_GE(body["clientDate"].GetInt64(), lastDate + 1000) << i;
        EXPECT_EQ(body["isOnline"].GetInt(), 1) << i;
        lastSeq = body["commSeq"].GetInt64();
        lastDate = body["clientDate"].GetInt64();

        const rapidjson::Document& answer = player.answer(i);
        // Stops here if the answer is no object, because the member lookups below need one.
        ASSERT_TRUE(answer.IsObject()) << i;
        EXPECT_EQ(answer["systemResultCode"].GetInt(), 0) << i << " " << step.path;
        const auto required = kRequiredMembers.find(step.path);
        // A path missing from the table ends the test, so a new kind of request in the transcript
        // needs an entry, even an empty one.
        ASSERT_NE(required, kRequiredMembers.end()) << step.path;
        for (const char* member : required->second)
            EXPECT_TRUE(answer.HasMember(member)) << i << " " << step.path << " " << member;
        if (step.path == "/giftbox/getGift") {
            // Refusals and received characters are added up over all the getGift steps and checked
            // after the loop, since the same gifts are asked for at different points of the road.
            for (const auto& error : answer["giftErrorList"].GetArray())
                characterRefusals += error["errorCode"].GetInt() == 27 ? 1 : 0;
            for (const auto& gift : answer["giftList"].GetArray())
                charactersReceived += gift.HasMember("quro") ? 1 : 0;
        }
        // rfind with position 0 can match only at the start, so it tests for a prefix:
        // "/login/login" passes and "/player/loginBonus" does not. The paths found here are
        // excused from the common lists.
        const bool open = step.path.rfind("/login/", 0) == 0 || step.path.rfind("/master/", 0) == 0
            || step.path == "/player/makePlayerData";
        if (!open) {
            EXPECT_TRUE(answer.HasMember("eventList") && answer.HasMember("badgeCountList")) << i << " " << step.path;
        }
    }
    EXPECT_EQ(characterRefusals, 1u) << "a character before the progress stage reaches 8";
    EXPECT_EQ(charactersReceived, 3u) << "the three starting characters after it";

    // The transcript has to end with a request that answers the player data, or this lookup has
    // nothing to read.
    const rapidjson::Value& last = player.answer(player.size() - 1)["playerData"];
    EXPECT_EQ(last["lastUnlockedNormalMapId"].GetInt(), 1);
    EXPECT_GE(last["totalStageFlagCount"].GetInt(), 10);
    const ServerPlayerDatabase& live = player.server().getPlayerDatabase();
    EXPECT_EQ(live.player->clearedStageId, 12);
    EXPECT_GE(live.playerQuroList.size(), 3u);
    // Every area mission of the map and every beginner mission was claimed on the road.
    EXPECT_EQ(live.playerAreaMissionProgressList.size(), 4u);
    for (const auto& progress : live.playerAreaMissionProgressList)
        EXPECT_EQ(progress->isReceivedReward, 1) << progress->areaMissionId;
    EXPECT_EQ(live.playerBeginnerMissionProgressList.size(), 4u);
    for (const auto& progress : live.playerBeginnerMissionProgressList)
        EXPECT_EQ(progress->isReceivedReward, 1) << progress->beginnerMissionId;

    // The save file holds the live database.
    const std::string liveText = encodePlayerData(live, 0);
    ASSERT_TRUE(player.server().loadPlayerData());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts.
    EXPECT_TRUE(encodePlayerData(player.server().getPlayerDatabase(), 0) == liveText);
}

// Plays the same transcript on two separate servers and compares the raw answer texts and the save
// folders. Any value taken from the real clock or from an unseeded draw would show up here as a
// difference.
TEST(TranscriptTest, WholeGameRepeatsByteForByte)
{
    std::vector<std::string> answers[2];
    std::string saves[2];
    for (int run = 0; run < 2; ++run) {
        // Built anew for each run, so nothing in memory carries over from the first to the second.
        // Its answers and save folder are read before it goes out of scope at the end of the loop
        // body.
        testsupport::TranscriptPlayer player(serverfixtures::kWednesdayNoon, "JST-9", 20240306);
        ASSERT_TRUE(playWholeGame(player));
        for (std::size_t i = 0; i < player.size(); ++i)
            answers[run].push_back(player.step(i).answerText);
        saves[run] = readFolder(player.server().getSaveFolder());
    }
    // Equal sizes are needed before the loop, which indexes both lists by the first one's size.
    ASSERT_EQ(answers[0].size(), answers[1].size());
    for (std::size_t i = 0; i < answers[0].size(); ++i)
        EXPECT_TRUE(answers[0][i] == answers[1][i]) << "answer " << i;
    // Two empty folders would compare equal, so the saves must hold something for the next check
    // to mean anything.
    EXPECT_FALSE(saves[0].empty());
    EXPECT_TRUE(saves[0] == saves[1]);
}

} // namespace

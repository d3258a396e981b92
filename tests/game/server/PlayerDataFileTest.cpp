// The save file: its text, scrambling, round trip, loading of missing, plain, damaged and odd files,
// saving through interruptions, undoing a failed request and importing.
#include "game/server/InsideServer.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCClock.h"
#include "game/server/records/PlayerDataFile.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "tests/game/server/DatabaseFill.h"
#include "tests/game/server/ServerFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>

using serverfixtures::fillDatabase;
using serverfixtures::memberNames;

namespace {

namespace fs = std::filesystem;

// 2024-03-05 07:08:09 in UTC+9, in seconds.
constexpr std::int64_t kSaveTime = 1'709'590'089;

// Starts real servers on a temporary folder and compares what they hold with the bytes on disk. A
// second startServer on the same folder stands for the next launch, because creating a server
// loads the save. The clock and the time zone are set for the whole test, which makes the dates in
// the text and the names of files set aside predictable.
class PlayerDataFileTest : public ::testing::Test {
protected:
    // The clock takes microseconds, hence the factor of a million on the seconds.
    PlayerDataFileTest()
        : _clock(kSaveTime * 1'000'000)
        , _useClock(&_clock)
        , _zone("Asia/Tokyo")
    {
    }
    // The hook is shared by all atomic writes, so it is cleared here too, even when a failed
    // assertion leaves a test early.
    ~PlayerDataFileTest() override { engine::AtomicFile::setFaultHook({}); }

    // Each call makes an independent server with its own database; only the files in the folder
    // connect it to an earlier one.
    std::unique_ptr<InsideServer> startServer(const std::string& key = InsideServer::kDefaultSaveKey)
    {
        InsideServer::Settings settings;
        settings.saveFolder = folder();
        settings.saveKey = key;
        settings.scheduleUpdate = false;
        return InsideServer::create(settings);
    }

    // Ends with a slash, as the folder given in the settings does.
    std::string folder() const { return _home.str() + "zqd/"; }
    fs::path savePath() const { return fs::path(folder()) / "playerData.sDat"; }
    fs::path plainPath() const { return fs::path(folder()) / "playerData.Dat"; }
    void writeScrambled(const std::string& text) const
    {
        testsupport::writeFile(savePath(), PlayerDataFile::scramble(text, InsideServer::kDefaultSaveKey));
    }
    // Scrambling is its own inverse, so the call that writes the text also reads it back. Works
    // only for a save made with the default key.
    std::string readText() const
    {
        return PlayerDataFile::scramble(testsupport::readFile(savePath()), InsideServer::kDefaultSaveKey);
    }
    std::vector<fs::path> setAsideFiles() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder())) {
            const std::string name = entry.path().filename().string();
            // rfind from position 0 tests for a prefix. The 2 is the first digit of the year in a
            // set-aside name, which keeps the save itself and leftover .tmp files out.
            if (name.rfind("playerData.sDat.2", 0) == 0 || name.rfind("playerData.Dat.2", 0) == 0)
                found.push_back(entry.path());
        }
        return found;
    }
    // Encodes with a constant date, so two servers give equal text when their tables and caches
    // are equal, whenever each was saved.
    std::string snapshot(const InsideServer& server) const
    {
        return encodePlayerData(server.getPlayerDatabase(), kSaveTime);
    }

    testsupport::TempDir _home;
    // Declared before _useClock, which holds its address: members are built in this order and
    // destroyed in reverse, so the clock outlives its use.
    engine::ManualClock _clock;
    engine::ScopedClock _useClock;
    serverfixtures::ScopedTimeZone _zone;
};

TEST(PlayerDataScramble, KeyRepeatsAndScramblingTwiceGivesTheTextBack)
{
    const std::string text = "0123456789ABCDEF";
    const std::string key = "AbCdEfG";
    std::string scrambled = PlayerDataFile::scramble(text, key);
    ASSERT_EQ(scrambled.size(), text.size());
    // Byte 7 starts the key again: '7' (0x37) with 'A' (0x41) gives 0x76, 'v'. The cast is needed
    // because ^ on two chars gives an int.
    for (std::size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(scrambled[i], static_cast<char>(text[i] ^ key[i % 7])) << i;
    EXPECT_EQ(PlayerDataFile::scramble(scrambled, key), text);
}

TEST_F(PlayerDataFileTest, EveryTableAndCacheSurvivesASaveAndALoad)
{
    auto server = startServer();
    fillDatabase(server->getPlayerDatabase(), 3);
    // This set is for the running game only and is not part of the save, as the check after the
    // reload shows.
    server->getPlayerDatabase().newlyAcquiredTitleIds = { 4 };
    // The earlier of the two saves sets both dates; the ordinary save after it moves only
    // saveDate, so iCloudSaveDate stays an hour behind.
    ASSERT_TRUE(server->savePlayerDataForICloud(kSaveTime - 3600));
    ASSERT_TRUE(server->savePlayerData(kSaveTime));
    EXPECT_EQ(server->getSaveDate(), kSaveTime * 1000);
    EXPECT_EQ(server->getICloudSaveDate(), (kSaveTime - 3600) * 1000);

    auto reloaded = startServer();
    // Compares every table and cache at once through their encoded text.
    EXPECT_EQ(snapshot(*reloaded), snapshot(*server));
    EXPECT_EQ(reloaded->getSaveDate(), kSaveTime * 1000);
    EXPECT_EQ(reloaded->getICloudSaveDate(), (kSaveTime - 3600) * 1000);
    EXPECT_TRUE(reloaded->getPlayerDatabase().newlyAcquiredTitleIds.empty());

    rapidjson::Document saved;
    saved.Parse(readText().c_str());
    // The text holds local time in UTC+9, while the getters answer in milliseconds.
    EXPECT_STREQ(saved["saveDate"].GetString(), "2024/03/05 07:08:09");
    EXPECT_STREQ(saved["iCloudSaveDate"].GetString(), "2024/03/05 06:08:09");
}

TEST_F(PlayerDataFileTest, TextListsTablesInSaveOrderAndOnlyCachesThatHoldSomething)
{
    auto server = startServer();
    ASSERT_TRUE(server->savePlayerData(kSaveTime));
    rapidjson::Document saved;
    saved.Parse(readText().c_str());
    std::vector<std::string> names = memberNames(saved);
    // A new database gives 59 members: the tables are written even when empty, and no cache is.
    ASSERT_EQ(names.size(), 59u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
        (std::vector<std::string> { "revisionNo", "saveDate", "iCloudSaveDate", "commonPlayerAuth", "player" }));
    EXPECT_EQ(names[9], "playerAreaMissionProgressList");
    EXPECT_EQ(names.back(), "playerTutorialProgressList");
    EXPECT_EQ(saved["revisionNo"].GetInt(), 1205);
    EXPECT_TRUE(saved["playerStageList"].IsArray() && saved["playerStageList"].Empty());
    // iCloudSaveDate 0 is the local text of the epoch.
    EXPECT_STREQ(saved["iCloudSaveDate"].GetString(), "1970/01/01 09:00:00");

    ServerPlayerDatabase& database = server->getPlayerDatabase();
    // A cache at 0 counts as empty and doesn't appear in the list of names below.
    database.playerPuzzleItemlessPlaySeqCache = 0;
    database.playerOtomoQuroMissionPlaySeqCache = 4;
    database.tutotrialRollingFinishTime = 5;
    // The keys are strings, so the map orders them as text and "1001" comes before "301".
    database.playerFreeItemPlaySeqCache = { { "301", "1" }, { "1001", "2" } };
    database.playerGiftBadgeInfo = std::make_unique<GiftBadgeInfo>(GiftBadgeInfo { 2, 3 });
    ASSERT_TRUE(server->savePlayerData(kSaveTime));
    saved.Parse(readText().c_str());
    names = memberNames(saved);
    // The caches follow the 59 members that were there before, in an order that isn't the one they
    // were set in above.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 59, names.end()),
        (std::vector<std::string> { "playerGiftBadgeInfo", "playerOtomoQuroMissionPlaySeqCache",
            "tutotrialRollingFinishTime", "playerFreeItemPlaySeqCache" }));
    // Each entry of the map becomes an object of its own in an array, so the first holds just one
    // key.
    EXPECT_EQ(memberNames(saved["playerFreeItemPlaySeqCache"][0]), (std::vector<std::string> { "1001" }));
    EXPECT_EQ(memberNames(saved["playerGiftBadgeInfo"]), (std::vector<std::string> { "count", "checkDate" }));
}

// The save text is what RapidJSON's compact writer writes for the same document: escapes of
// control characters, quotes and backslashes, text above 0x7F as it is, every integer width.
TEST(PlayerDataText, IsTheWritersTextOfTheSameDocument)
{
    ServerPlayerDatabase database;
    fillDatabase(database, 3);
    const std::string awkward("a\"b\\c/\x01\x1f\x7f\n\t\r\b\f\xc3\xa9\xe6\xbc\xa2 end");
    database.playerGiftboxList.front()->sendPlayerId = awkward;
    database.playerFreeItemPlaySeqCache[awkward] = awkward;
    // The outermost value of each width, where changing the sign before writing the digits would
    // overflow.
    database.playerGiftboxList.front()->giftboxSeq = INT64_MIN;
    database.player->nextCloverRecoveryTime = UINT64_MAX;
    database.playerMyQuroIdList = { INT32_MIN, -1, 0, INT32_MAX };
    database.playerOtomoQuroMissionPlaySeqCache = INT64_MAX;
    // Every byte at every place of an eight-byte run, among bytes above 0x7F, and a short tail.
    std::string everyByte;
    // 256 values at 8 places in runs of 8 bytes give 16384 bytes. A writer that examines eight
    // bytes at a time has to find a special byte at any place in the group. The runs are mostly
    // not valid UTF-8, which RapidJSON passes through unless told to validate.
    for (int byte = 0; byte < 256; ++byte)
        for (int place = 0; place < 8; ++place) {
            std::string run(8, '\xe9');
            run[place] = static_cast<char>(byte);
            everyByte += run;
        }
    // Adds four bytes after the last full run, three of which need an escape.
    database.player->userName = everyByte + "\x1f\"\\\x80";
    // Numbers of every length, either side of each power of ten, with zeros inside.
    for (std::uint64_t power = 1;; power *= 10) {
        // For 10 this gives 9, 10, 11 and 95. At the largest power, 10^19, the multiplication
        // wraps, which is defined for unsigned numbers and just gives another long value.
        for (std::uint64_t value : { power - 1, power, power + 1, power * 9 + power / 2 }) {
            auto gift = std::make_unique<ServerPlayerGiftboxEntity>();
            gift->receiveDate = value;
            // Negative numbers of the same lengths. Values above INT64_MAX have no negative
            // counterpart in this type, so the maximum is used for them.
            gift->giftboxSeq = value <= INT64_MAX ? -static_cast<std::int64_t>(value) : INT64_MAX;
            gift->number = static_cast<std::int32_t>(value % 2147483648ULL);
            database.playerGiftboxList.push_back(std::move(gift));
        }
        // Checked before the loop multiplies again, since 10^20 doesn't fit in 64 bits.
        if (power > UINT64_MAX / 10)
            break;
    }
    // The second round encodes the database after a reset, so empty lists and default rows are
    // compared as well.
    for (int empty = 0; empty < 2; ++empty) {
        if (empty)
            database.reset(true);
        const std::string text = encodePlayerData(database, 1709590089);
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        ASSERT_FALSE(document.HasParseError()) << empty;
        rapidjson::StringBuffer rewritten;
        rapidjson::Writer<rapidjson::StringBuffer> writer(rewritten);
        // Parsing and writing again gives RapidJSON's own form of the same content; equal bytes
        // mean that escapes, spacing and number text all agree.
        document.Accept(writer);
        EXPECT_EQ(std::string(rewritten.GetString(), rewritten.GetSize()), text) << empty;
    }
}

// A save larger than the writer's buffer, with a string larger than it too: the file is the
// whole text scrambled from its first byte, whatever the key's length.
TEST_F(PlayerDataFileTest, ALargeSaveIsTheWholeTextScrambled)
{
    // Key lengths of 1, 7 and 33 don't divide the usual buffer sizes alike, so a key position that
    // starts again with each buffer would show in the comparison with some of them.
    for (const std::string key :
        { "K", "AbCdEfG", InsideServer::kDefaultSaveKey, "a key of thirty-three bytes long!" }) {
        // The last round's save was written with another key, so it must be gone before the new
        // server starts.
        fs::remove_all(folder());
        auto server = startServer(key);
        ServerPlayerDatabase& database = server->getPlayerDatabase();
        fillDatabase(database, 200);
        std::string huge;
        while (huge.size() < 400'000)
            huge += "name \"\xe5\x90\x8d\"\n";
        database.player->userName = huge;
        ASSERT_TRUE(server->savePlayerData(kSaveTime)) << key;
        const std::string text = encodePlayerData(database, kSaveTime);
        ASSERT_GT(text.size(), 1'000'000u);
        // Compared inside EXPECT_TRUE so that a failure doesn't print two strings of over a
        // million bytes.
        EXPECT_TRUE(testsupport::readFile(savePath()) == PlayerDataFile::scramble(text, key)) << key;
        EXPECT_EQ(startServer(key)->getPlayerDatabase().player->userName, huge) << key;
    }
}

// Lists far longer than the writer's buffer: every buffer boundary joins with one comma, rows in
// order, in the text and in the scrambled file alike.
TEST_F(PlayerDataFileTest, LongListsAreWrittenWholeAndInOrder)
{
    // Row counts just below, at and above powers of two and their sums, plus a longer list, put
    // the ends of the list at different places relative to a buffer.
    for (const std::size_t rows : { 8191u, 8192u, 12289u, 20000u }) {
        fs::remove_all(folder());
        auto server = startServer();
        ServerPlayerDatabase& database = server->getPlayerDatabase();
        fillDatabase(database, 2);
        database.playerGiftboxList.clear();
        for (std::size_t row = 0; row < rows; ++row) {
            auto gift = std::make_unique<ServerPlayerGiftboxEntity>();
            // The number gives the row's position, so a lost, repeated or swapped row shows up in
            // the loop below.
            gift->giftboxSeq = static_cast<std::int64_t>(row) + 1;
            // Every third row, starting with the first, has quotes to escape, which makes the rows
            // differ in length.
            gift->giftboxMessageId = row % 3 ? "gift" : "a \"quoted\" gift";
            database.playerGiftboxList.push_back(std::move(gift));
        }
        const std::string text = encodePlayerData(database, kSaveTime);
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        ASSERT_FALSE(document.HasParseError()) << rows;
        rapidjson::StringBuffer rewritten;
        rapidjson::Writer<rapidjson::StringBuffer> writer(rewritten);
        document.Accept(writer);
        // The parser alone would not notice different spacing or escapes, so the bytes are
        // compared too.
        EXPECT_TRUE(std::string(rewritten.GetString(), rewritten.GetSize()) == text) << rows;
        const rapidjson::Value& gifts = document["playerGiftboxList"];
        ASSERT_EQ(gifts.Size(), rows);
        for (rapidjson::SizeType row = 0; row < gifts.Size(); ++row)
            ASSERT_EQ(gifts[row]["giftboxSeq"].GetInt64(), static_cast<std::int64_t>(row) + 1) << rows;

        ASSERT_TRUE(server->savePlayerData(kSaveTime)) << rows;
        EXPECT_TRUE(readText() == text) << rows;
        EXPECT_EQ(startServer()->getPlayerDatabase().playerGiftboxList.size(), rows);
    }
}

TEST_F(PlayerDataFileTest, LoadingFilesOfEveryKind)
{
    using namespace std::string_literals;
    // Columns: scrambled text, plain text (absent: no such file), load result, player name after.
    struct Case {
        // No value means that the file doesn't exist; an empty string means that it exists with no
        // bytes. Both load as a new player.
        std::optional<std::string> scrambled;
        std::optional<std::string> plain;
        bool loads;
        const char* userName;
    };
    // The scrambled save wins over the plain one when both exist. Text after a zero byte is
    // ignored, as are unknown members and tables, and fields of the wrong type don't stop the rest
    // of the player from loading.
    const Case cases[] = {
        { std::nullopt, std::nullopt, true, "" },
        { ""s, std::nullopt, true, "" },
        { "{}"s, std::nullopt, true, "" },
        { R"({"player":{"userName":"A"}})"s, R"({"player":{"userName":"B"}})"s, true, "A" },
        { std::nullopt, R"({"player":{"userName":"B"}})"s, true, "B" },
        { "{\"player\":{\"userName\":\"Z\"}}\0tail"s, std::nullopt, true, "Z" },
        { R"({"player":{"userName":"C","unknown":[1]},"unknownTable":{}})"s, std::nullopt, true, "C" },
        { R"({"player":{"userName":"D","clover":"many","coin":1.5}})"s, std::nullopt, true, "D" },
    };
    for (const Case& c : cases) {
        fs::remove_all(folder());
        fs::create_directories(folder());
        if (c.scrambled)
            writeScrambled(*c.scrambled);
        if (c.plain)
            testsupport::writeFile(plainPath(), *c.plain);
        auto server = startServer();
        // Creating the server has already loaded the file once, so this also shows that a second
        // load gives the same result.
        EXPECT_EQ(server->loadPlayerData(), c.loads) << c.scrambled.value_or("-");
        EXPECT_EQ(server->getPlayerDatabase().player->userName, c.userName);
        EXPECT_TRUE(setAsideFiles().empty());
    }
}

TEST_F(PlayerDataFileTest, DeeplyNestedSaveLoadsOrIsSetAsideWithoutExhaustingTheStack)
{
    // A reader that calls itself for each level would need a million nested calls for this text.
    const std::string open(1'000'000, '['), close(1'000'000, ']');
    writeScrambled(R"({"player":{"userName":"N"},"unknownTable":)" + open + close + "}");
    auto server = startServer();
    EXPECT_EQ(server->getPlayerDatabase().player->userName, "N");

    // The same depth without the closing brackets: the parser has to give up at the end of the
    // text, and the file is kept aside.
    writeScrambled(R"({"player":{"userName":"M"},"unknownTable":)" + open);
    // Takes in the report that the failed load prints.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(server->loadPlayerData());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(setAsideFiles().size(), 1u);
}

TEST_F(PlayerDataFileTest, DatesReadWithOrWithoutLeadingZeroes)
{
    writeScrambled(R"({"saveDate":"2024/3/5 7:8:9","iCloudSaveDate":"2024/03/05 07:08:09"})");
    auto server = startServer();
    EXPECT_EQ(server->getSaveDate(), kSaveTime * 1000);
    EXPECT_EQ(server->getICloudSaveDate(), kSaveTime * 1000);

    // A number or a word in place of a date is read as 0, and the load still succeeds: a bad date
    // is not a reason to reject a save.
    writeScrambled(R"({"saveDate":17,"iCloudSaveDate":"yesterday"})");
    EXPECT_TRUE(server->loadPlayerData());
    EXPECT_EQ(server->getSaveDate(), 0);
    EXPECT_EQ(server->getICloudSaveDate(), 0);

    // Fields no calendar holds are no date either, however far they reach.
    writeScrambled(R"({"saveDate":"35865583971660800/1/1 0:0:0","iCloudSaveDate":"2024/13/05 07:08:09"})");
    // The year is too large to be turned into a time, and month 13 is not carried over into the
    // next January; both dates become 0.
    EXPECT_TRUE(server->loadPlayerData());
    EXPECT_EQ(server->getSaveDate(), 0);
    EXPECT_EQ(server->getICloudSaveDate(), 0);
}

TEST_F(PlayerDataFileTest, UnusableSaveIsSetAsideAndReported)
{
    // Columns: text in the save, a text the player would recognise in the kept file.
    const char* damaged[] = {
        R"({"player":{"userName":"Kept"})",
        R"(["player",{"userName":"Kept"}])",
        R"({"player":["Kept"]})",
        R"({"player":{"userName":"Kept"},"playerStageList":{"stageId":1}})",
        R"({"player":{"userName":"Kept"},"playerStageList":[7]})",
        R"({"player":{"userName":"Kept"},"playerGiftBadgeInfo":{"count":1}})",
        R"({"player":{"userName":"Kept"},"playerMyQuroIdList":3})",
    };
    // The texts in turn lack a closing brace, have an array at the top or for the player, an
    // object for a table, a number for a row, a badge without its checkDate and a number for the
    // id list. Unlike a wrong field, wrong structure makes the whole save unusable.
    for (const char* text : damaged) {
        // Removes the file kept in the round before, so that exactly one is expected.
        fs::remove_all(folder());
        fs::create_directories(folder());
        writeScrambled(text);
        // The report is printed while the server starts, so capturing has to begin before that.
        testing::internal::CaptureStdout();
        auto server = startServer();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(server->getPlayerDatabase().player->userName, "") << text;
        // The file is moved, not copied, so the next save can't overwrite the player's data.
        EXPECT_FALSE(fs::exists(savePath())) << text;
        std::vector<fs::path> kept = setAsideFiles();
        ASSERT_EQ(kept.size(), 1u) << text;
        EXPECT_EQ(kept[0].string(), server->getSetAsidePath());
        // The suffix is the clock's time in the local zone, to the second.
        EXPECT_EQ(kept[0].filename().string(), "playerData.sDat.20240305-070809");
        // The kept file still holds the original text, scrambled with the same key.
        EXPECT_EQ(PlayerDataFile::scramble(testsupport::readFile(kept[0]), InsideServer::kDefaultSaveKey), text);
        EXPECT_NE(printed.find("unusable"), std::string::npos) << printed;

        // The next save writes a new file and leaves the kept one alone.
        ASSERT_TRUE(server->savePlayerData(kSaveTime));
        EXPECT_TRUE(fs::exists(kept[0]));
    }
}

TEST_F(PlayerDataFileTest, TextThatIsNotJsonPrintsTheParserErrorAndLoadsNothing)
{
    // This text lacks its last brace, so it is set aside at the start and the name X is not
    // loaded.
    writeScrambled(R"({"player":{"userName":"X"})");
    auto server = startServer();
    testing::internal::CaptureStdout();
    // The text is 10 bytes long and ends where a value should begin, which gives the offset of 10
    // expected below.
    EXPECT_FALSE(server->importPlayerData("{\"player\":"));
    // The same text in the save file goes through the load instead of the import and is refused in
    // the same way.
    writeScrambled("{\"player\":");
    EXPECT_FALSE(server->loadPlayerData());
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("error offset:10\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("error parse:"), std::string::npos) << printed;
    EXPECT_EQ(server->getPlayerDatabase().player->userName, "");
}

TEST_F(PlayerDataFileTest, SaveKeyComesFromTheSettings)
{
    // Another key of the caller's choice; the server must use it for both writing and reading.
    auto server = startServer("OtherKy");
    server->getPlayerDatabase().player->userName = "K";
    ASSERT_TRUE(server->savePlayerData(kSaveTime));
    EXPECT_EQ(startServer("OtherKy")->getPlayerDatabase().player->userName, "K");
    // Read with the project's key the text does not parse: kept aside, not lost.
    auto wrongKey = startServer();
    EXPECT_EQ(wrongKey->getPlayerDatabase().player->userName, "");
    EXPECT_EQ(setAsideFiles().size(), 1u);
}

TEST_F(PlayerDataFileTest, InterruptedSaveLeavesTheLastSaveLoadable)
{
    using Stage = engine::AtomicFile::Stage;
    auto server = startServer();
    server->getPlayerDatabase().player->userName = "first";
    ASSERT_TRUE(server->savePlayerDataForICloud(kSaveTime));

    // Stops the write at each stage in turn, from opening the temporary file to the rename that
    // would replace the save.
    for (Stage failing : { Stage::Open, Stage::Write, Stage::Flush, Stage::Check, Stage::Rename }) {
        // The hook returns false at the chosen stage only, so the stages before it run as usual.
        engine::AtomicFile::setFaultHook([failing](Stage stage, const std::string&) { return stage != failing; });
        server->getPlayerDatabase().player->userName = "second";
        EXPECT_FALSE(server->savePlayerDataForICloud(kSaveTime + 60));
        // Both dates go back to those of the last good save, so the server doesn't report a save
        // that isn't on disk.
        EXPECT_EQ(server->getSaveDate(), kSaveTime * 1000);
        EXPECT_EQ(server->getICloudSaveDate(), kSaveTime * 1000);
        // Cleared before the reload so that the fault affects the save alone.
        engine::AtomicFile::setFaultHook({});
        auto reloaded = startServer();
        EXPECT_EQ(reloaded->getPlayerDatabase().player->userName, "first") << static_cast<int>(failing);
    }

    // A temporary file left by a crash is never read.
    testsupport::writeFile(fs::path(folder()) / "playerData.sDat.tmp-ABCDEF", "{\"broken");
    testsupport::writeFile(fs::path(folder()) / "playerData.sDat.tmp", "{\"broken");
    EXPECT_EQ(startServer()->getPlayerDatabase().player->userName, "first");

    // Once the rename has happened the new save is the one that loads.
    ASSERT_TRUE(server->savePlayerData(kSaveTime + 120));
    EXPECT_EQ(startServer()->getPlayerDatabase().player->userName, "second");
}

TEST_F(PlayerDataFileTest, UndoingAFailedRequestNeverEmptiesTheLiveDatabase)
{
    auto server = startServer();
    ServerPlayerDatabase& database = server->getPlayerDatabase();

    // No save yet: the database in memory is all there is.
    database.player->userName = "only in memory";
    // Without a save there is nothing to go back to, so the call reports failure and must not load
    // an empty player instead.
    EXPECT_FALSE(server->rollbackPlayerData());
    EXPECT_EQ(database.player->userName, "only in memory");

    // With a save, the changes since are dropped.
    ASSERT_TRUE(server->savePlayerData(kSaveTime));
    database.player->userName = "changed";
    database.playerStageList.push_back(std::make_unique<ServerPlayerStageEntity>());
    // Not part of the save, so the rollback can't restore it and has to carry it over.
    database.newlyAcquiredTitleIds = { 9 };
    EXPECT_TRUE(server->rollbackPlayerData());
    // Asks the server for the database again, so the check doesn't depend on the earlier reference
    // still being the live one.
    EXPECT_EQ(server->getPlayerDatabase().player->userName, "only in memory");
    EXPECT_TRUE(server->getPlayerDatabase().playerStageList.empty());
    EXPECT_EQ(server->getPlayerDatabase().newlyAcquiredTitleIds, std::set<std::int32_t> { 9 });

    // A damaged save is kept aside and the database in memory stays.
    server->getPlayerDatabase().player->userName = "changed again";
    // The load has to succeed in full before the live database is replaced; a file that doesn't
    // parse leaves the unsaved change in place.
    writeScrambled("{\"player\"");
    EXPECT_FALSE(server->rollbackPlayerData());
    EXPECT_EQ(server->getPlayerDatabase().player->userName, "changed again");
    EXPECT_EQ(setAsideFiles().size(), 1u);
}

TEST_F(PlayerDataFileTest, ImportReplacesTheSaveOnlyWithALoadableText)
{
    auto server = startServer();
    server->getPlayerDatabase().player->userName = "old";
    ASSERT_TRUE(server->savePlayerData(kSaveTime));
    const std::string before = testsupport::readFile(savePath());

    EXPECT_FALSE(server->importPlayerData("not json"));
    // This text is valid JSON but has a number where a table belongs, so it is refused before the
    // save is touched.
    EXPECT_FALSE(server->importPlayerData(R"({"playerStageList":5})"));
    EXPECT_EQ(testsupport::readFile(savePath()), before);
    EXPECT_EQ(server->getPlayerDatabase().player->userName, "old");

    EXPECT_TRUE(server->importPlayerData(R"({"player":{"userName":"new"}})"));
    EXPECT_EQ(server->getPlayerDatabase().player->userName, "new");
    // A fresh server shows that the import also wrote the new save, not just the memory.
    EXPECT_EQ(startServer()->getPlayerDatabase().player->userName, "new");
}

TEST_F(PlayerDataFileTest, CachesLoadAsWrittenAndEmptyOnesStayEmpty)
{
    // Key 301 appears in both objects of the list; the later value, "3", wins, and 302 from the
    // first is kept.
    writeScrambled(R"({"playerPuzzleItemlessPlaySeqCache":0,"tutotrialRollingFinishTime":12,)"
                   R"("playerFreeItemPlaySeqCache":[{"301":"1","302":"2"},{"301":"3"}],)"
                   R"("playerMapPouchPlayStartCache":{"mapPouchEventSeq":5,"startDate":6,"stageId":7},)"
                   R"("playerMyQuroIdList":[4,2]})");
    auto server = startServer();
    const ServerPlayerDatabase& database = server->getPlayerDatabase();
    // A 0 in the file is loaded as 0, while a cache missing from the file gets its empty value,
    // -1.
    EXPECT_EQ(database.playerPuzzleItemlessPlaySeqCache, 0);
    EXPECT_EQ(database.playerOtomoQuroMissionPlaySeqCache, -1);
    EXPECT_EQ(database.tutotrialRollingFinishTime, 12);
    EXPECT_EQ(
        database.playerFreeItemPlaySeqCache, (std::map<std::string, std::string> { { "301", "3" }, { "302", "2" } }));
    ASSERT_TRUE(database.playerMapPouchPlayStartCache);
    EXPECT_EQ(database.playerMapPouchPlayStartCache->stageId, 7);
    // A cache object that is not in the file stays a null pointer.
    EXPECT_FALSE(database.playerDinnerMapPouchPlayStartCache);
    // The list keeps the order of the file; it isn't sorted.
    EXPECT_EQ(database.playerMyQuroIdList, (std::vector<std::int32_t> { 4, 2 }));

    // A cache at 0 is not written, and loads back as -1.
    server->getPlayerDatabase().playerPuzzleItemlessPlaySeqCache = 0;
    ASSERT_TRUE(server->savePlayerData(kSaveTime));
    EXPECT_EQ(startServer()->getPlayerDatabase().playerPuzzleItemlessPlaySeqCache, -1);
}

TEST_F(PlayerDataFileTest, ResetKeepsOrReplacesTheAccountAndKeepsTheUnsavedSets)
{
    auto server = startServer();
    ServerPlayerDatabase& database = server->getPlayerDatabase();
    fillDatabase(database, 2);
    database.newlyAcquiredProfilePictureIds = { 3 };
    database.saveDate = 77;
    const std::string account = database.commonPlayerAuth->toJsonString();

    // Only the account is kept; the player becomes equal to a new record, the lists are empty and
    // each cache has its empty value.
    server->resetPlayerData(false);
    EXPECT_EQ(database.commonPlayerAuth->toJsonString(), account);
    EXPECT_EQ(database.player->toJsonString(), ServerPlayerEntity {}.toJsonString());
    EXPECT_TRUE(database.playerGiftboxList.empty());
    EXPECT_EQ(database.playerOtomoQuroMissionEventPlaySeqCache, -1);
    EXPECT_EQ(database.tutotrialRollingFinishTime, 0);
    EXPECT_FALSE(database.playerGiftBadgeInfo);
    EXPECT_TRUE(database.playerMyQuroIdList.empty());
    EXPECT_EQ(database.newlyAcquiredProfilePictureIds, std::set<std::int32_t> { 3 });
    // The reset changes memory alone, so the date of the last save still stands.
    EXPECT_EQ(server->getSaveDate(), 77);
    EXPECT_EQ(server->getClearedStageId(), 0);

    // With true the account is replaced by a new default one.
    server->resetPlayerData(true);
    EXPECT_EQ(database.commonPlayerAuth->toJsonString(), ServerCommonPlayerAuthEntity {}.toJsonString());
    // Clearing goes further than a reset: the account object is gone, so the pointer is null, yet
    // the cleared stage can still be asked for and is 0.
    server->clearPlayerData(true);
    EXPECT_FALSE(database.commonPlayerAuth);
    EXPECT_EQ(server->getClearedStageId(), 0);
}

} // namespace

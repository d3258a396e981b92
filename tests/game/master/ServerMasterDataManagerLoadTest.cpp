// Loading the server's master table set from the scrambled archive: every load state, damaged
// archives and documents, language switches that fail, and the packing tool's round trip.
#include "game/master/MasterArchive.h"
#include "game/master/ServerMasterDataManager.h"
#include "tests/support/TempDir.h"
#include "tools/masterpack/MasterPack.h"

#include "engine/core/CCFileUtils.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace {

// The two documents differ where the tests look: version jp-7 against en-7, 20 moves against 30
// for stage 1, and a stage 2 that only this one has. Finding stage 2 therefore proves that the
// Japanese tables are in place.
const std::string kJapanese = R"({"masterVersion": "jp-7", "masterData": {
    "MastStage": [{"stageId": 1, "moveCount": 20}, {"stageId": 2, "moveCount": 22}],
    "MastTitle": [{"titleId": 1, "titleName": "Beginner"}]}})";
// Stage 2 is left out on purpose of the comparison: after a switch to this document its lookup
// must give null.
const std::string kEnglish = R"({"masterVersion": "en-7", "masterData": {
    "MastStage": [{"stageId": 1, "moveCount": 30}],
    "MastTitle": [{"titleId": 1, "titleName": "Beginner"}]}})";

// Points the file utilities' resource root at a temporary folder for the test's life.
class ScopedResources {
public:
    // The variable is set before the shared instance is destroyed, so the next getInstance builds
    // a new one with the temporary root in force. Only the folder is made here; until a test
    // writes an archive there is none, which the missing-archive test relies on.
    ScopedResources()
    {
        // The text is copied because a later setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("ZQ2_RESOURCES"))
            _old = old;
        setenv("ZQ2_RESOURCES", _dir.str().c_str(), 1);
        engine::FileUtils::destroyInstance();
        std::filesystem::create_directories(_dir.path() / "masterData");
    }
    // Puts the variable back first and then drops the instance, so later tests do not go on with
    // one made for the temporary folder. A variable that was unset is removed again instead of
    // being left as empty text.
    ~ScopedResources()
    {
        if (_old)
            setenv("ZQ2_RESOURCES", _old->c_str(), 1);
        else
            unsetenv("ZQ2_RESOURCES");
        engine::FileUtils::destroyInstance();
    }
    // A copy would restore the environment a second time, at the end of its own life.
    ScopedResources(const ScopedResources&) = delete;
    ScopedResources& operator=(const ScopedResources&) = delete;

    std::filesystem::path archivePath() const { return _dir.path() / MasterArchive::kPath; }

    // Each change of the file on disk is followed by a purge, here and in removeArchive, so that
    // nothing cached about the earlier file answers a later load.
    void writeArchiveBytes(const std::string& bytes)
    {
        testsupport::writeFile(archivePath(), bytes);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    // A failed ASSERT returns from this helper only: the test is marked as failed but its next
    // lines still run, with the previous archive or none on disk.
    void writeArchive(const masterpack::Entries& entries, const std::string& key = MasterArchive::defaultKey())
    {
        std::string archive;
        std::string error;
        ASSERT_TRUE(masterpack::pack(entries, key, archive, error)) << error;
        writeArchiveBytes(archive);
    }

    // Packs without checking the documents, to store damaged ones.
    void writeUncheckedArchive(const masterpack::Entries& entries)
    {
        std::string archive;
        std::string error;
        // The final false switches off the document check. With it on, pack refuses entries such
        // as a lone "{", as RefusesDocumentsThatDoNotLoad shows, and the damaged cases could not
        // be stored.
        ASSERT_TRUE(masterpack::pack(entries, MasterArchive::defaultKey(), archive, error, false)) << error;
        writeArchiveBytes(archive);
    }

    void removeArchive()
    {
        std::filesystem::remove(archivePath());
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

private:
    testsupport::TempDir _dir;
    // Empty when the variable was not set at all, which is different from set to empty text.
    std::optional<std::string> _old;
};

// Has no entry for language 3, which gives the tests a language that is in range but cannot be
// loaded.
masterpack::Entries bothLanguages()
{
    return { { "quroquroMasterJP.json", kJapanese }, { "quroquroMasterEN.json", kEnglish } };
}

class ServerMasterDataManagerLoadTest : public testing::Test {
protected:
    // Declared before the manager, so the temporary root is in place when the manager is built and
    // outlasts it.
    ScopedResources resources;
    ServerMasterDataManager manager;
};

TEST_F(ServerMasterDataManagerLoadTest, LoadsTheLanguageAndDoesNotRereadIt)
{
    resources.writeArchive(bothLanguages());
    ASSERT_TRUE(manager.load(1));
    EXPECT_EQ(manager.getLanguage(), 1);
    EXPECT_EQ(manager.getMasterVersion(), "jp-7");
    // Kept as a pointer so that the last line can compare addresses: the same address after the
    // second load shows that the tables were not rebuilt.
    const StageMast* stage = manager.getStageMast(2);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->moveCount, 22);
    EXPECT_EQ((*manager.getMasterDocument())["masterVersion"].GetString(), std::string("jp-7"));

    // The same language again reads nothing: it works with the archive gone.
    resources.removeArchive();
    EXPECT_TRUE(manager.load(1));
    EXPECT_EQ(manager.getStageMast(2), stage);
}

TEST_F(ServerMasterDataManagerLoadTest, ChangingLanguageReplacesEveryTable)
{
    resources.writeArchive(bothLanguages());
    ASSERT_TRUE(manager.load(1));
    ASSERT_TRUE(manager.load(2));
    EXPECT_EQ(manager.getLanguage(), 2);
    EXPECT_EQ(manager.getMasterVersion(), "en-7");
    ASSERT_NE(manager.getStageMast(1), nullptr);
    EXPECT_EQ(manager.getStageMast(1)->moveCount, 30);
    // The Japanese stage 2 must be gone; tables that were merged instead of replaced would still
    // have it.
    EXPECT_EQ(manager.getStageMast(2), nullptr);
}

TEST_F(ServerMasterDataManagerLoadTest, LanguageOutOfRangeKeepsWhatIsLoaded)
{
    resources.writeArchive(bothLanguages());
    ASSERT_TRUE(manager.load(1));
    // The values 0 and 4 sit just outside the valid 1 to 3, and 0 comes again after 4 to show that
    // one refusal does not change the next.
    for (int language : { 0, 4, 0 })
        EXPECT_FALSE(manager.load(language));
    EXPECT_EQ(manager.getLanguage(), 1);
    EXPECT_EQ(manager.getMasterVersion(), "jp-7");
    EXPECT_NE(manager.getStageMast(2), nullptr);
    EXPECT_TRUE(manager.load(1));
}

TEST_F(ServerMasterDataManagerLoadTest, MissingArchiveFailsAndIsTriedAgainNextTime)
{
    // The failure must leave the language at 0 and must not be remembered: the second call fails
    // only because the archive is still absent, and the third succeeds once it is written.
    EXPECT_FALSE(manager.load(1));
    EXPECT_EQ(manager.getLanguage(), 0);
    EXPECT_TRUE(manager.getTables().stageMasts.empty());
    EXPECT_FALSE(manager.load(1));

    resources.writeArchive(bothLanguages());
    EXPECT_TRUE(manager.load(1));
    EXPECT_EQ(manager.getMasterVersion(), "jp-7");
}

TEST_F(ServerMasterDataManagerLoadTest, FailedLanguageSwitchKeepsTheLoadedTables)
{
    resources.writeArchive(bothLanguages()); // no entry for language 3
    ASSERT_TRUE(manager.load(1));
    const StageMast* stage = manager.getStageMast(2);

    // The archive itself is good here and only the entry is missing. The old tables must survive
    // as the same objects, hence the address comparison below, and the kept document must still be
    // the Japanese one.
    EXPECT_FALSE(manager.load(3));
    EXPECT_EQ(manager.getLanguage(), 1);
    EXPECT_EQ(manager.getMasterVersion(), "jp-7");
    EXPECT_EQ(manager.getStageMast(2), stage);
    EXPECT_EQ((*manager.getMasterDocument())["masterVersion"].GetString(), std::string("jp-7"));

    // A retry of the failed language reads the archive again.
    resources.writeArchive({ { "quroquroMasterZHTW.json", kEnglish } });
    // The new archive holds the English text under the name for language 3, so en-7 is the version
    // expected here.
    EXPECT_TRUE(manager.load(3));
    EXPECT_EQ(manager.getMasterVersion(), "en-7");
}

// Columns: label, the English entry's text.
struct EntryCase {
    const char* label;
    // A std::string and not a char pointer, because the nul_first case starts with a nul byte and
    // needs its explicit length of 3.
    std::string text;
};

void PrintTo(const EntryCase& c, std::ostream* out)
{
    *out << c.label;
}

// The no_master_version case carries a stage 9 that no other document has. The test looks it up
// afterwards, so tables filled before the document was refused would be noticed.
const EntryCase kEntryCases[] = {
    { "empty", "" },
    { "not_json", "{\"masterVersion\": " },
    { "no_master_version", R"({"masterData": {"MastStage": [{"stageId": 9}]}})" },
    { "no_master_data", R"({"masterVersion": "en-8"})" },
    { "nul_first", std::string("\0{}", 3) },
};

class ServerMasterDataManagerEntryTest : public testing::TestWithParam<EntryCase> { };

TEST_P(ServerMasterDataManagerEntryTest, DamagedDocumentFailsAndKeepsTheLoadedLanguage)
{
    ScopedResources resources;
    ServerMasterDataManager manager;
    // Both entries sit in one archive, so the successful load of language 1 shows that archive and
    // key are fine and that the failure of language 2 comes from its entry alone.
    resources.writeUncheckedArchive(
        { { "quroquroMasterJP.json", kJapanese }, { "quroquroMasterEN.json", GetParam().text } });
    ASSERT_TRUE(manager.load(1));
    EXPECT_FALSE(manager.load(2));
    EXPECT_EQ(manager.getLanguage(), 1);
    EXPECT_EQ(manager.getMasterVersion(), "jp-7");
    EXPECT_NE(manager.getStageMast(2), nullptr);
    EXPECT_EQ(manager.getStageMast(9), nullptr);
    EXPECT_EQ((*manager.getMasterDocument())["masterVersion"].GetString(), std::string("jp-7"));
}

INSTANTIATE_TEST_SUITE_P(Entries, ServerMasterDataManagerEntryTest, testing::ValuesIn(kEntryCases),
    [](const testing::TestParamInfo<EntryCase>& p) { return std::string(p.param.label); });

// Columns: label, archive file bytes (built from the valid archive), load result.
struct DamageCase {
    const char* label;
    // A plain function pointer, so the lambdas in the table cannot capture. It gets its own copy
    // of the valid archive and returns the bytes to store.
    std::string (*damage)(std::string archive);
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.label;
}

// Runs from no usable bytes at all to a file whose beginning is intact. In the last case, 51 is
// the 30 bytes of a zip local header plus the 21 characters of a name like quroquroMasterJP.json;
// bytes 60 to 119 are changed, fewer if the archive ends sooner.
const DamageCase kDamageCases[] = {
    { "empty_file", [](std::string) { return std::string(); } },
    { "not_a_zip", [](std::string) { return std::string(4096, 'x'); } },
    { "unscrambled",
        [](std::string a) {
            // Scrambling is its own inverse, so a second pass with the same key leaves a plain
            // zip. The loader must refuse even that, since it expects scrambled bytes.
            MasterArchive::scramble(reinterpret_cast<unsigned char*>(a.data()), a.size(), MasterArchive::defaultKey());
            return a;
        } },
    { "other_key",
        [](std::string a) {
            // The first pass takes the default key off and the second puts another valid key on,
            // so only the key is wrong.
            MasterArchive::scramble(reinterpret_cast<unsigned char*>(a.data()), a.size(), MasterArchive::defaultKey());
            MasterArchive::scramble(reinterpret_cast<unsigned char*>(a.data()), a.size(), "A1b2C3d4E5f6G7h8I9j0");
            return a;
        } },
    { "truncated", [](std::string a) { return a.substr(0, a.size() / 2); } },
    { "entry_data_flipped",
        [](std::string a) {
            // The local header and name take the first 51 bytes; flip what follows.
            for (std::size_t i = 60; i < 120 && i < a.size(); ++i)
                a[i] = static_cast<char>(a[i] ^ 0x5a);
            return a;
        } },
};

class ServerMasterDataManagerDamageTest : public testing::TestWithParam<DamageCase> { };

TEST_P(ServerMasterDataManagerDamageTest, DamagedArchiveFailsAndKeepsTheLoadedLanguage)
{
    ScopedResources resources;
    ServerMasterDataManager manager;
    std::string archive;
    std::string error;
    ASSERT_TRUE(masterpack::pack(bothLanguages(), MasterArchive::defaultKey(), archive, error)) << error;
    resources.writeArchiveBytes(archive);
    // Loading from the intact archive first gives the manager something to keep.
    ASSERT_TRUE(manager.load(1));

    resources.writeArchiveBytes(GetParam().damage(archive));
    // Asks for language 2 because a load of language 1, already in place, would return true
    // without reading the damaged file.
    EXPECT_FALSE(manager.load(2));
    EXPECT_EQ(manager.getLanguage(), 1);
    EXPECT_EQ(manager.getMasterVersion(), "jp-7");
    EXPECT_NE(manager.getStageMast(2), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Archives, ServerMasterDataManagerDamageTest, testing::ValuesIn(kDamageCases),
    [](const testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.label); });

TEST(MasterArchiveTest, ScrambleRepeatsTheKeyEvery20Bytes)
{
    const std::string key = "ABCDEFGHIJKLMNOPQRST";
    // Zero bytes combined with the key by exclusive or give the key itself, so the pattern is
    // visible: 25 bytes come out as A to T followed by A to E. The second pass returns them to
    // zero.
    std::string bytes(25, '\0');
    MasterArchive::scramble(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), key);
    EXPECT_EQ(bytes, key + key.substr(0, 5));
    MasterArchive::scramble(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), key);
    EXPECT_EQ(bytes, std::string(25, '\0'));
}

TEST(MasterArchiveTest, KeysAre20LettersAndDigits)
{
    EXPECT_TRUE(MasterArchive::isValidKey(MasterArchive::defaultKey()));
    EXPECT_TRUE(MasterArchive::isValidKey("A1b2C3d4E5f6G7h8I9j0"));
    // The refused keys each break one rule: 19 characters, then 21, then 20 with a hyphen among
    // them.
    EXPECT_FALSE(MasterArchive::isValidKey("A1b2C3d4E5f6G7h8I9j"));
    EXPECT_FALSE(MasterArchive::isValidKey("A1b2C3d4E5f6G7h8I9j0k"));
    EXPECT_FALSE(MasterArchive::isValidKey("A1b2C3d4E5f6G7h8I9j-"));
    EXPECT_EQ(MasterArchive::entryName(1), std::string("quroquroMasterJP.json"));
    EXPECT_EQ(MasterArchive::entryName(2), std::string("quroquroMasterEN.json"));
    EXPECT_EQ(MasterArchive::entryName(3), std::string("quroquroMasterZHTW.json"));
    // A language outside the range gives null, so callers must check before using the name.
    EXPECT_EQ(MasterArchive::entryName(0), nullptr);
}

TEST(MasterPackTest, RoundTripGivesTheDocumentsBack)
{
    std::string archive;
    std::string error;
    const masterpack::Entries entries = bothLanguages();
    ASSERT_TRUE(masterpack::pack(entries, MasterArchive::defaultKey(), archive, error)) << error;
    // Scrambled: the zip signature is not visible.
    EXPECT_NE(archive.substr(0, 2), "PK");
    masterpack::Entries unpacked;
    ASSERT_TRUE(masterpack::unpack(archive, MasterArchive::defaultKey(), unpacked, error)) << error;
    // Compares names and texts of all entries, not only that unpacking succeeded.
    EXPECT_EQ(unpacked, entries);
    // The other key is well formed, so the refusal comes from what the bytes turn into and not
    // from the key check.
    EXPECT_FALSE(masterpack::unpack(archive, "A1b2C3d4E5f6G7h8I9j0", unpacked, error));
}

TEST(MasterPackTest, RefusesDocumentsThatDoNotLoad)
{
    std::string archive;
    std::string error;
    // Valid JSON without masterVersion is refused as well as broken syntax, and the error must
    // name the entry at fault.
    EXPECT_FALSE(masterpack::pack(
        { { "quroquroMasterJP.json", R"({"masterData": {}})" } }, MasterArchive::defaultKey(), archive, error));
    EXPECT_NE(error.find("quroquroMasterJP.json"), std::string::npos);
    EXPECT_FALSE(masterpack::pack({ { "quroquroMasterJP.json", "{" } }, MasterArchive::defaultKey(), archive, error));
    // The documents are good here; the five-character key alone makes pack fail.
    EXPECT_FALSE(masterpack::pack(bothLanguages(), "short", archive, error));
}

} // namespace

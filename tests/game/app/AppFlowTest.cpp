// The app shell's rules without a screen: texts, settings, language choice, the URL scheme, the
// game clock, forced-login codes, stage-clear codes, the resource version list, the splash table,
// the data reset and the user key.
#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/GameInfo.h"
#include "game/api/LoginState.h"
#include "game/api/PlayerData.h"
#include "game/app/AppDelegate.h"
#include "game/app/ConfigData.h"
#include "game/app/GameManager.h"
#include "game/app/LocalizedManager.h"
#include "game/app/SplashScenes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// Each test runs in its own home directory on a clock that moves only when the test moves it. The
// game's singletons outlive a single test, so the constructor and destructor bring them back to a
// known state; without that, a value set in one test would decide the outcome of the next.
class AppFlowTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the scoped home and the manual clock are in
    // place by the time a singleton is asked for.
    AppFlowTest()
        : clock(1'700'000'000'000'000)
        , install(&clock)
    {
        // Points the temporary directory inside the scoped home, so tests that create, clear or
        // link temporary folders stay within it and find it empty at the start.
        setenv("TMPDIR", (home.dir().path() / "tmp").c_str(), 1);
        fs::create_directories(home.dir().path() / "tmp");
        engine::UserDefault::destroyInstance();
        // ConfigData is reset rather than destroyed: the same instance serves the tests one after
        // another, so values held in memory have to be put back by hand.
        ConfigData::getInstance()->setDefaults();
        GameManager::destroyInstance();
    }
    ~AppFlowTest() override
    {
        // Runs while the home and the clock still exist, because members are destroyed only after
        // this body. Destroying the singletons later would leave them working without either.
        GameManager::destroyInstance();
        engine::UserDefault::destroyInstance();
        // The hook is shared by the whole process. Clearing it here covers a test that ends early,
        // so later saves do not meet a fault they did not ask for.
        engine::AtomicFile::setFaultHook(nullptr);
        unsetenv("TMPDIR");
    }
    std::string writable() const { return engine::FileUtils::getInstance()->getWritablePath(); }

    // The order of these three matters: install holds the address of clock, so clock must be built
    // before it and destroyed after it.
    testsupport::ScopedHome home;
    engine::ManualClock clock;
    engine::ScopedClock install;
};

// --- Localized texts ---------------------------------------------------------------------------

TEST(LocalizedTexts, LineFormsReadTheSame)
{
    // columns: line, key, text
    const std::tuple<const char*, const char*, const char*> cases[] = {
        { "\"LS_TEXT_MAINTENANCE\" = \"Under maintenance\";", "LS_TEXT_MAINTENANCE", "Under maintenance" },
        { "LS_TEXT_MAINTENANCE=Under maintenance", "LS_TEXT_MAINTENANCE", "Under maintenance" },
        { "LS_A = a=b=c", "LS_A", "a=b=c" },
        { "LS_B = \"x;\"y\";;;", "LS_B", "x;\"y" },
        { "LS_E = \"a\"b\"\"", "LS_E", "a\"b" },
        { "LS_C\t=\tline one\\nline two\r", "LS_C", "line one\nline two" },
        { "LS_D =", "LS_D", "" },
    };
    // Each form goes through its own manager first, so a line that yields no entry or two is
    // caught by itself. For LS_B the trailing semicolons and the outer quotes go while the inner
    // ones stay: "x;"y";;; becomes x;"y. LS_A splits at its first equals sign only, leaving a=b=c.
    for (const auto& [line, key, text] : cases) {
        LocalizedManager manager;
        manager.parse(line);
        ASSERT_EQ(manager.size(), 1u) << line;
    }
    // getText is static and answers from the shared instance, so the texts are checked there and
    // not on the local managers above.
    LocalizedManager* shared = LocalizedManager::getInstance();
    std::string all;
    for (const auto& [line, key, text] : cases)
        all += std::string(line) + "\n";
    // Two lines that must change nothing: one without an equals sign, and a second LS_A. The loop
    // below still expects a=b=c for LS_A, so on a duplicate key the first line wins.
    all += "no equals sign here\nLS_A = second\n";
    shared->parse(all);
    for (const auto& [line, key, text] : cases)
        EXPECT_STREQ(LocalizedManager::getText(key), text) << line;
    // A missing key gives an empty string and not a null pointer; the string comparison used here
    // tells the two apart.
    EXPECT_STREQ(LocalizedManager::getText("LS_MISSING"), "");
    shared->parse("");
}

TEST(LocalizedTexts, LanguagesMapToSuffixesAndApiIds)
{
    // columns: settings language id, language code, suffix, API id
    const std::tuple<int, int, const char*, int> cases[] = {
        { 1, 11, "jp", 1 },
        { 2, 0, "en", 2 },
        { 3, 1, "zhtw", 3 },
        { 7, 0, "en", 2 },
    };
    // Three numberings are in play. Settings id 1 becomes language code 11, suffix jp and API id
    // 1. An id outside the known ones, such as 7, falls back to English, so its API id comes out
    // as 2 and the 7 is not carried through.
    for (const auto& [langId, language, suffix, apiId] : cases) {
        EXPECT_EQ(LocalizedManager::languageFromLangId(langId), language);
        EXPECT_STREQ(LocalizedManager::suffixOf(language), suffix);
        LocalizedManager manager;
        manager.setLanguage(language);
        EXPECT_EQ(manager.getLangId(), apiId);
        EXPECT_EQ(manager.getLanguageDirectory(), std::string("localized/") + suffix);
    }
}

// --- Settings ----------------------------------------------------------------------------------

TEST_F(AppFlowTest, SettingsFileKeysDefaultsAndPartialFiles)
{
    ConfigData* config = ConfigData::getInstance();
    // The home is fresh, so there is no file yet; load reports that by returning false.
    EXPECT_FALSE(config->exists());
    EXPECT_FALSE(config->load());
    // This version must not reach the file. Only the running version is written, which is why the
    // load further down gives 1.1.1 and not 0.9.
    config->setAppVersion("0.9");
    config->setVolumeBgm(0.25f);
    ASSERT_TRUE(config->save());
    std::string text = testsupport::readFile(ConfigData::path());
    EXPECT_NE(text.find("<string>1.1.1</string>"), std::string::npos) << "saves the running version";
    EXPECT_EQ(text.find("KEY_LANG_ID"), std::string::npos) << "no language id while it is 0";
    config->setLangId(3);
    ASSERT_TRUE(config->save());
    // Wipes the values in memory, so the language 3 and the volume 0.25 checked below can only
    // have come from the file.
    config->setDefaults();
    ASSERT_TRUE(config->load());
    EXPECT_EQ(config->getLangId(), 3);
    EXPECT_FLOAT_EQ(config->getVolumeBgm(), 0.25f);
    EXPECT_EQ(config->getAppVersion(), "1.1.1");

    // A partial file: only its keys change (and the two always-read keys).
    std::ofstream(ConfigData::path()) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                         "<key>KEY_VOLUME_SE</key><real>7.5</real>"
                                         "<key>KEY_VOLUME_BGM</key><string>loud</string>"
                                         "<key>KEY_LOCAL_MANNER</key><false/></dict></plist>";
    // Without this reset the language 3 from the earlier load would still be in memory, and a key
    // absent from the file could not be told from one that was read.
    config->setDefaults();
    ASSERT_TRUE(config->load());
    EXPECT_EQ(config->getAppVersion(), "") << "a missing version reads empty, so the launch cleans up";
    // This key is absent as well. It and the version are the two that are read even when missing,
    // so they end up as 0 and empty.
    EXPECT_EQ(config->getConfigFileVersion(), 0);
    EXPECT_FLOAT_EQ(config->getVolumeSe(), 1.0f) << "clamped into 0..1";
    EXPECT_FLOAT_EQ(config->getVolumeBgm(), 1.0f) << "not a number: the default";
    EXPECT_FALSE(config->getLocalManner());
    // This key is absent and keeps its default of true, while the manner key above is present as
    // false and is taken. A stored false must not be treated as a missing key.
    EXPECT_TRUE(config->getLocalPush());
    EXPECT_EQ(config->getLangId(), 0);
}

TEST_F(AppFlowTest, UnreadableSettingsAreMovedAsideNotReplaced)
{
    // The file exists but cannot be parsed, which differs from the missing file of the previous
    // test: load returns false here too, but has to keep the bytes.
    std::ofstream(ConfigData::path()) << "garbage, not a dictionary";
    EXPECT_FALSE(ConfigData::getInstance()->load());
    EXPECT_FALSE(fs::exists(ConfigData::path()));
    int aside = 0;
    // A match at position 0 means the name starts with "config.dat.". Finding exactly one such
    // file shows that the unreadable settings were renamed, not deleted, and that they were set
    // aside once.
    for (const auto& entry : fs::directory_iterator(writable()))
        if (entry.path().filename().string().rfind("config.dat.", 0) == 0)
            ++aside;
    EXPECT_EQ(aside, 1);
}

TEST_F(AppFlowTest, AnInterruptedSaveLeavesAReadableFile)
{
    using Stage = engine::AtomicFile::Stage;
    ConfigData* config = ConfigData::getInstance();
    config->setLangId(1);
    // This good file with language 1 is what every failed save below has to leave in place.
    ASSERT_TRUE(config->save());
    for (Stage failing : { Stage::Open, Stage::Write, Stage::Flush, Stage::Check, Stage::Rename }) {
        // The hook is asked at each stage of the write and answers true to let it go on. Returning
        // false for one stage breaks the save there, so the loop covers a failure from opening the
        // file to the final rename.
        engine::AtomicFile::setFaultHook([failing](Stage stage, const std::string&) { return stage != failing; });
        config->setLangId(3);
        EXPECT_FALSE(config->save()) << static_cast<int>(failing);
        engine::AtomicFile::setFaultHook(nullptr);
        // Sets the language in memory back to 0. After the load, 1 proves that the old file
        // survived, while 3 would mean the failed save had got through.
        config->setDefaults();
        ASSERT_TRUE(config->load()) << static_cast<int>(failing);
        EXPECT_EQ(config->getLangId(), 1);
    }
}

// --- Launch: version clean-up and language ---------------------------------------------------------

TEST_F(AppFlowTest, LanguageBySettingsOrDevice)
{
    AppDelegate app;
    // columns: settings id, device LANG, language code
    const std::tuple<int, const char*, int> cases[] = {
        { 2, "ja_JP.UTF-8", 0 },
        { 0, "fr_FR.UTF-8", 0 },
        { 0, "ja_JP.UTF-8", 11 },
        { 3, "en_US.UTF-8", 1 },
        { 0, "zh_TW.UTF-8", 1 },
        { 0, "zh_CN.UTF-8", 0 },
        { 1, "fr_FR.UTF-8", 11 },
    };
    const char* oldAll = std::getenv("LC_ALL");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string saved = oldAll ? oldAll : "";
    // A language id in the settings wins over the device: id 2 gives English on a Japanese device.
    // With id 0 the device decides, and only ja and zh_TW have a language of their own here; zh_CN
    // and fr both end in English, code 0.
    for (const auto& [langId, lang, language] : cases) {
        setenv("LC_ALL", lang, 1);
        ConfigData::getInstance()->setLangId(langId);
        AppDelegate::applyLanguageAndSearchPaths();
        EXPECT_EQ(LocalizedManager::getInstance()->getLanguage(), language) << langId << " " << lang;
        const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
        // The paths are applied anew on each pass, so a count that stays at four also shows that
        // they are replaced and do not pile up. The check must stop the test on failure, since
        // index 2 is read next.
        ASSERT_EQ(paths.size(), 4u);
        EXPECT_NE(paths[2].find(LocalizedManager::suffixOf(language)), std::string::npos);
    }
    // The old pointer is only compared with null, not read. An unset variable is removed again
    // rather than set to an empty value.
    if (oldAll)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(AppFlowTest, UrlSchemeStoresTheEventCode)
{
    AppDelegate app;
    // columns: URL, event code stored afterwards
    const std::tuple<const char*, const char*> cases[] = {
        { "tevlin.quroquro://open/path?af_event_code=ABC&other=1", "ABC" },
        { "tevlin.quroquro://x?af_event_code=XYZ", "XYZ" },
        { "tevlin.quroquro://open/path?other=1", "" },
        { "https://example.invalid/?af_event_code=ABC", "" },
        { "tevlin.quroq", "" },
        { "", "" },
    };
    // The code is emptied before each URL, so a row that expects nothing cannot fail because of
    // the row above it. In the first row the value ends at the ampersand: "ABC&other=1" stores
    // ABC. The https row carries the same parameter but has another scheme, so it stores nothing.
    for (const auto& [url, code] : cases) {
        GameManager::getInstance()->setEventCode("");
        app.applicationOpenURL(url);
        EXPECT_EQ(GameManager::getInstance()->getEventCode(), code) << url;
    }
}

// --- Game clock ------------------------------------------------------------------------------------

TEST_F(AppFlowTest, ClockFollowsTheLastSync)
{
    GameManager* manager = GameManager::getInstance();
    const int64_t device = GameManager::getLocalTimeMillis();
    // Before the first sync the device clock stands in for the server's, and hasServerTime already
    // answers true.
    EXPECT_EQ(manager->getServerTime(), device);
    EXPECT_TRUE(manager->hasServerTime());

    std::vector<bool> results;
    // The source calls back at once, inside the sync call, so the results can be checked without
    // waiting.
    manager->setNetworkTimeSource([](auto, auto onFailure) { onFailure(-1); });
    manager->syncServerTimeFromNTP([&](bool ok) { results.push_back(ok); });
    // A failed sync withdraws the flag, yet getServerTime still gives a usable time that follows
    // the device clock.
    EXPECT_FALSE(manager->hasServerTime());
    clock.advanceSeconds(5);
    EXPECT_EQ(manager->getServerTime(), GameManager::getLocalTimeMillis());

    // The server time is built from the reading taken before the five seconds passed. Time counts
    // on from the moment of this sync, so two seconds later the answer is device + 3,602,000 ms;
    // counting from the start of the test would give 3,607,000.
    manager->setNetworkTimeSource([device](auto onSuccess, auto) { onSuccess(device + 3'600'000); });
    manager->syncServerTimeFromNTP([&](bool ok) { results.push_back(ok); });
    clock.advanceSeconds(2);
    EXPECT_TRUE(manager->hasServerTime());
    EXPECT_EQ(manager->getServerTime(), device + 3'600'000 + 2000);
    // One result for each sync, in the order they were started.
    EXPECT_EQ(results, (std::vector<bool> { false, true }));
}

// --- Player identity and user key -----------------------------------------------------------------

TEST_F(AppFlowTest, PlayerIdentity)
{
    GameManager* manager = GameManager::getInstance();
    // A new player's own id is empty too, as the next line shows, so a plain comparison of the two
    // would wrongly match here.
    EXPECT_FALSE(manager->isMyPlayerId(""));
    EXPECT_EQ(manager->getPlayerData()->getPlayerId(), "");
    manager->setPlayerId("P9");
    EXPECT_TRUE(manager->isMyPlayerId("P9"));
    // The whole id has to match; a leading part of it is not enough.
    EXPECT_FALSE(manager->isMyPlayerId("P"));
    // Released data is made anew on the next request, and the id P9 goes with the old data.
    manager->releasePlayerData();
    manager->getPlayerData();
    EXPECT_FALSE(manager->isMyPlayerId("P9"));
}

TEST_F(AppFlowTest, UserKeyStoreAndRepair)
{
    GameManager* manager = GameManager::getInstance();
    // With no key stored yet the verified read answers with an empty string; it throws only when
    // the check fails.
    EXPECT_EQ(manager->loadVerifiedUserKey(), "");
    manager->storeUserKey("KEY-1");
    EXPECT_EQ(manager->loadVerifiedUserKey(), "KEY-1");
    EXPECT_EQ(manager->loadUserKeySafe(), "KEY-1");
    // The stamp comes from the file system, not from the manual clock. If it is unchanged after
    // the second store, the usr file was not written again.
    const auto stamp = fs::last_write_time(writable() + "usr");
    manager->storeUserKey("KEY-1");
    EXPECT_EQ(fs::last_write_time(writable() + "usr"), stamp) << "the same key writes nothing";

    // A verification file that does not match: the check throws, the safe read still answers,
    // and storing a key repairs both files instead of throwing.
    std::ofstream(writable() + "vrf") << "0000";
    // Three reads meet the same mismatch and differ in how they report it: this one throws,
    // loadUserKey gives no value, and loadUserKeySafe returns the key from the usr file without
    // insisting on the check.
    EXPECT_THROW(manager->loadVerifiedUserKey(), LoadUserKeyError);
    EXPECT_EQ(manager->loadUserKey(), std::nullopt);
    EXPECT_EQ(manager->loadUserKeySafe(), "KEY-1");
    EXPECT_NO_THROW(manager->storeUserKey("KEY-2"));
    EXPECT_EQ(manager->loadVerifiedUserKey(), "KEY-2");
    // Only the usr file is removed. The vrf file stays behind, and the safe read must then answer
    // empty and not fail on the file without its partner.
    EXPECT_TRUE(manager->removeUserKeyFile());
    EXPECT_TRUE(fs::exists(writable() + "vrf"));
    EXPECT_EQ(manager->loadUserKeySafe(), "");
}

// --- Forced login -------------------------------------------------------------------------------

TEST_F(AppFlowTest, ForcedLoginCodes)
{
    GameManager* manager = GameManager::getInstance();
    // columns: result code, relink in progress, forced login
    const std::tuple<int, bool, bool> cases[] = {
        { 80001, false, true },
        { 80002, false, true },
        { 80003, false, true },
        { 80004, false, true },
        { 80011, false, true },
        { 80020, false, true },
        { 80005, false, false },
        { 80010, false, false },
        { 0, false, false },
        { 80001, true, false },
    };
    // The codes are single values, not a range: 80005 and 80010 lie among the forcing ones and do
    // not force a login. A relink in progress suppresses even 80001. Both inputs are set on every
    // row because the manager is kept between rows.
    for (const auto& [code, relink, forced] : cases) {
        manager->setLastResultCode(code);
        manager->setRelinkInProgress(relink);
        EXPECT_EQ(manager->isLoginForceResult(), forced) << code << " " << relink;
    }
}

// --- Stage clear ------------------------------------------------------------------------------------

TEST_F(AppFlowTest, StageClearCodes)
{
    struct Case {
        const char* name;
        int mode;
        bool trial;
        bool hasRecord;
        int oldStars;
        int expected;
    };
    // Fest, craft and board game give 101 although the record has no stars, as does a normal stage
    // that already has two. Dojo and trial have codes of their own, and a stage without a record
    // gives 0.
    const Case cases[] = {
        { "fest", 2, false, true, 0, 101 },
        { "craft", 6, false, true, 0, 101 },
        { "board game", 4, false, true, 0, 101 },
        { "dojo", 5, false, true, 0, 110 },
        { "trial", 0, true, true, 0, 106 },
        { "no record", 0, false, false, 0, 0 },
        { "cleared before", 0, false, true, 2, 101 },
    };
    for (const Case& c : cases) {
        // A new manager for each row; otherwise the play mode, the trial flag and the stage record
        // of one row would carry over into the next.
        GameManager::destroyInstance();
        GameManager* manager = GameManager::getInstance();
        GameData* game = manager->getGameData();
        game->setPlayMode(c.mode);
        game->setTrialStage(c.trial);
        // The values after the stage id are the score, the stars and the continue count. The "no
        // record" row skips this, so the stage is not found.
        if (c.hasRecord)
            manager->getPlayerData()->addStage(game->getStageId(), 100, c.oldStars, 3);
        EXPECT_EQ(manager->updateStageClearRecord(), c.expected) << c.name;
    }
    // A first clear without stars still records one star and resets the counter.
    GameManager::destroyInstance();
    GameManager* manager = GameManager::getInstance();
    const int stage = manager->getGameData()->getStageId();
    manager->getPlayerData()->addStage(stage, 500, 0, 4);
    const int code = manager->updateStageClearRecord();
    // Three codes are accepted for a first clear; what the test pins down is the record below.
    EXPECT_TRUE(code == 102 || code == 104 || code == 105) << code;
    const PlayerStageData* record = manager->getPlayerData()->findStage(stage);
    ASSERT_NE(record, nullptr);
    // The record went in as score 500, no stars and 4 continues, and comes out as score 500, one
    // star and 0 continues.
    EXPECT_EQ(record->star, 1);
    EXPECT_EQ(record->score, 500);
    EXPECT_EQ(record->continueCount, 0);
}

// --- Resource version list -------------------------------------------------------------------------

TEST_F(AppFlowTest, VersionListRoundTripAndFilter)
{
    GameManager* manager = GameManager::getInstance();
    ResourceMast kept;
    kept.setData(3, 1, 1, "r/a.zq2", 100, 0);
    ResourceMast dropped;
    dropped.setData(1, 1, 1, "r/b.zq2", 200, 0);
    // The text line holds the same six values as kept.setData above, which is why the list
    // recognises kept. The other resource is not added and so remains unknown to it.
    manager->getGameInfo()->addResourceMastFromList({ "3,1,1,r/a.zq2,100,0" });
    ASSERT_TRUE(manager->getGameInfo()->containsResource(kept));

    std::vector<std::unique_ptr<ResourceMast>> list;
    // The unknown entry goes first, so the filter has to pass over it and go on; stopping there
    // would lose the known one as well.
    list.push_back(std::make_unique<ResourceMast>(dropped));
    list.push_back(std::make_unique<ResourceMast>(kept));
    ASSERT_TRUE(manager->saveResourceVersionList(list));
    const std::string bytes = testsupport::readFile(GameInfo::getResourceDirectory() + "vv");
    EXPECT_EQ(bytes.find("versionList"), std::string::npos) << "the file is scrambled";

    std::vector<std::unique_ptr<ResourceMast>> loaded;
    EXPECT_TRUE(manager->loadResourceVersionList(loaded));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->filePath, "r/a.zq2");
    EXPECT_EQ(loaded[0]->fileSize, 100);

    // An interrupted write keeps the previous list.
    engine::AtomicFile::setFaultHook(
        [](engine::AtomicFile::Stage stage, const std::string&) { return stage != engine::AtomicFile::Stage::Rename; });
    // The rename is what puts the new file in place of the old one. With it refused, the empty
    // list passed here must not replace the stored one.
    EXPECT_FALSE(manager->saveResourceVersionList({}));
    engine::AtomicFile::setFaultHook(nullptr);
    // Emptied first, so the count of 1 comes from the file and not from the earlier load.
    loaded.clear();
    manager->loadResourceVersionList(loaded);
    EXPECT_EQ(loaded.size(), 1u);

    // Unreadable lists are taken as empty; optional members default.
    std::vector<std::unique_ptr<ResourceMast>> out;
    EXPECT_FALSE(GameManager::decodeResourceVersionList("not json", out));
    std::string plain = R"({"versionList":[{"version":2,"clientRev":7}]})";
    // XOR with the same key undoes itself, so the test can scramble a plain text with the
    // operation that also reads it back. The cast to unsigned char keeps bytes above 127 from
    // being widened as negative numbers.
    for (char& ch : plain)
        ch = static_cast<char>(static_cast<unsigned char>(ch) ^ GameManager::kScrambleKey);
    ASSERT_TRUE(GameManager::decodeResourceVersionList(plain, out));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->version, 2);
    EXPECT_EQ(out[0]->clientRev, 7);
    EXPECT_EQ(out[0]->filePath, "");
}

// --- Splash table -------------------------------------------------------------------------------------

TEST(SplashMovie, FileByScreenShape)
{
    // columns: visible width, height, file
    const std::tuple<float, float, const char*> cases[] = {
        { 750, 1334, "splash_video/16x9/1920_1366_1334_1136/16x9_Portrait_1920.mp4" },
        { 1200, 2160, "splash_video/16x9/2560_2208/16x9_Portrait_2560.mp4" },
        { 2160, 3840, "splash_video/16x9/4096_3840/16x9_Portrait_4096.mp4" },
        { 3000, 5333, "splash_video/16x9/5120_and_higher/16x9_Portrait_5120.mp4" },
        { 900, 1200, "splash_video/4x3/4x3_Portrait.mp4" },
        { 900, 1290, "splash_video/4.3x3/4.3x3_Portrait.mp4" },
        { 1000, 1524, "splash_video/16x10.5/16x10.5_Portrait.mp4" },
        { 800, 1296, "splash_video/16x10/1440_1280/16x10_Portrait_1440.mp4" },
        { 1800, 2880, "splash_video/16x10/2880_2560_2304/16x10_Portrait_2880.mp4" },
        { 1000, 1660, "splash_video/19.5x9/19.5x9_Portrait.mp4" },
        { 750, 1625, "splash_video/19.5x9/19.5x9_Portrait.mp4" },
    };
    // The ratio of height to width picks the folder and the screen size picks the file within it:
    // 750x1334 is about 1.78, so 16x9 in its smallest size. The choice is not simply the nearest
    // ratio: 1000x1660 is 1.66, closer to 16x10, but takes the 19.5x9 file, as 750x1625 does.
    for (const auto& [w, h, file] : cases)
        EXPECT_EQ(SplashMovieScene::selectMovieFile(w, h), file) << w << "x" << h;
}

// --- Data reset --------------------------------------------------------------------------------------

TEST_F(AppFlowTest, ClearAllDataRemovesItsFoldersAndKeepsTheSave)
{
    GameManager* manager = GameManager::getInstance();
    const std::string resources = GameInfo::getResourceDirectory();
    // A nested folder with a file in it, so removing the resources has to work through subfolders.
    fs::create_directories(resources + "sub");
    std::ofstream(resources + "sub/file") << "x";
    const std::string temporary = GameManager::getTemporaryDirectory();
    ASSERT_FALSE(temporary.empty());
    std::ofstream(temporary + "downloadtmp.zq2") << "x";
    // A link inside the resources must not take its target with it.
    const fs::path outside = home.dir().path() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep") << "x";
    fs::create_directory_symlink(outside, resources + "link");
    // The save lies under the writable path but outside the resource and temporary folders. It has
    // to survive, so the reset may not clear the writable path as a whole.
    fs::create_directories(writable() + "Library/zqd");
    std::ofstream(writable() + "Library/zqd/save.dat") << "save";
    // Two unrelated keys, so the checks at the end show that the stored defaults go as a whole and
    // not by a chosen list.
    engine::UserDefault::getInstance()->setStringForKey("TutorialSkipAll", "1");
    engine::UserDefault::getInstance()->setStringForKey("Other", "1");

    manager->clearAllData();
    // The folder itself has to be gone, not just its contents.
    EXPECT_FALSE(fs::exists(resources));
    EXPECT_FALSE(fs::exists(temporary + "downloadtmp.zq2"));
    EXPECT_TRUE(fs::exists(outside / "keep"));
    EXPECT_TRUE(fs::exists(writable() + "Library/zqd/save.dat"));
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("TutorialSkipAll"), "");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("Other"), "");
}

TEST_F(AppFlowTest, TemporaryFolderThatIsALinkIsNotUsed)
{
    const fs::path base = home.dir().path() / "tmp";
    const fs::path target = home.dir().path() / "elsewhere";
    fs::create_directories(target);
    std::ofstream(target / "precious") << "x";
    // Takes the name of the game's own temporary folder before the game can create it, and makes
    // it a link to a folder elsewhere.
    fs::create_directory_symlink(target, base / "zq2");
    // The link is refused with an empty path. Callers must check for that before appending a file
    // name, as the data reset test does with its ASSERT.
    EXPECT_EQ(GameManager::getTemporaryDirectory(), "");
    // Clearing may not follow the link either, so the file in the target folder must still be
    // there.
    GameManager::clearTemporaryDirectory();
    EXPECT_TRUE(fs::exists(target / "precious"));
}

} // namespace

// Digests (RFC 1321 suite, padding boundaries, SHA-256), the user-key store (round trips, edits,
// missing files, failed writes, a crash at each step of a save) and the local flags.
#include "game/ui/AdsRewardSettings.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/MD5.h"
#include "game/ui/UserKeyErrors.h"

#include "UiDoubles.h"
#include "tests/support/TempDir.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// MD5 is checked through the one-call helper and through the incremental class, so a slip in the
// buffering of partial input shows up as well as one in the padding.
TEST(Digest, Md5TestSuiteAndPaddingBoundaries)
{
    struct Case {
        std::string text;
        const char* hex;
    };
    // MD5 appends one marker byte and an 8-byte length, then pads to a multiple of 64. For 55
    // bytes, 55 + 1 + 8 = 64 fits one block. For 56 the sum is 65 and a second block is needed. 64
    // bytes fill a block, so all the padding goes into another one.
    const Case cases[] = {
        // RFC 1321, A.5
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a" },
        // 55, 56 and 64 bytes: the length field fits, just does not fit, and a whole block.
        { std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65" },
        { std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218" },
        { std::string(64, 'a'), "014842d480b571495a4a0363793f7367" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonUtil::md5Hex(c.text), c.hex) << c.text.size() << " bytes";

    // The 4 + 10 bytes must hash like the 14-byte "message digest" in the table: update has to
    // carry the unfinished block from one call to the next.
    MD5 pieces;
    EXPECT_EQ(pieces.toHexString(), ""); // not finalized
    pieces.update(reinterpret_cast<const unsigned char*>("mess"), 4);
    pieces.update(reinterpret_cast<const unsigned char*>("age digest"), 10);
    EXPECT_EQ(pieces.finalize().toHexString(), "f96b697d7cb7938d525a2f31aaf161d0");
    // Finalizing again must return the same digest. Padding the already padded state a second time
    // would change it.
    EXPECT_EQ(pieces.finalize().toHexString(), "f96b697d7cb7938d525a2f31aaf161d0");

    EXPECT_EQ(CommonUtil::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(CommonUtil::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Digest, AdsRewardAddressCarriesTheDigestNotTheKey)
{
    // The player is never passed to makeAdsRewardUrl, yet its id comes out as identifier=P1, so
    // set it up before the address is built.
    uitest::Player player;
    player.id = "P1";
    EXPECT_EQ(CommonUtil::makeAdsRewardUrl(false), ""); // no settings: no address
    AdsRewardSettings settings;
    settings.liveBase = "https://ads.example";
    // The two live sites differ in every field so that the address shows which one was used: the
    // argument true selects index 1, hence media_id=m6. The digest covers the id, the media id and
    // the key joined by semicolons, and the first field, "78", is absent from the address.
    settings.liveSites[0] = { "77", "m5", "0123456789abcdef0123456789abcdef" };
    settings.liveSites[1] = { "78", "m6", "fedcba9876543210fedcba9876543210" };
    adsreward::setSettings(settings);
    const std::string url = CommonUtil::makeAdsRewardUrl(true);
    EXPECT_EQ(url,
        "https://ads.example/3.0.78i?identifier=P1&media_id=m6&digest="
            + CommonUtil::sha256Hex("P1;m6;fedcba9876543210fedcba9876543210"));
    // The first eleven characters of the key are enough to notice it in the address, even if it
    // were cut short.
    EXPECT_EQ(url.find("fedcba98765"), std::string::npos);
    // The settings outlive the test, and the first check above depends on finding none, so they go
    // back to empty here.
    adsreward::setSettings({});
}

// Fixture for the store's pair of files: "usr" holds the scrambled value, "vrf" the scrambled MD5
// of the settings' prefix plus the value. A load accepts a value only when the two agree.
class UserKeyStore : public ::testing::Test {
protected:
    // The store is given bare names and puts its files under the writable path, so this has to
    // point at the temporary home before anything is saved; path() then finds the same files.
    void SetUp() override { engine::FileUtils::getInstance()->setWritablePath(home.dir().str()); }
    // The hook is global. Clearing it here keeps a test that stops halfway from making later
    // tests' writes fail.
    void TearDown() override { engine::AtomicFile::setFaultHook({}); }

    fs::path path(const std::string& name) const { return home.dir().path() / name; }
    std::string load() { return CommonUtil::loadXorString("usr", "vrf"); }
    // Turns the outcome of a load into text that can be compared. Only LoadUserKeyError is caught;
    // another exception type would escape and fail the test.
    std::string loadError()
    {
        try {
            load();
        } catch (const LoadUserKeyError& error) {
            return error.message();
        }
        return "no error";
    }

    testsupport::ScopedHome home;
    uitest::Reports reports;
};

TEST_F(UserKeyStore, ValuesRoundTrip)
{
    std::string longValue;
    // 300 bytes run past 256, where a position kept in a single byte would start over.
    for (int i = 0; i < 300; ++i)
        longValue += static_cast<char>('a' + i % 26);
    // The values cover the empty string, plain ASCII, a long text, embedded zero bytes and UTF-8
    // bytes above 0x7F. The explicit length 4 matters: without it the string would end at the
    // first zero and hold just "a".
    const std::string values[]
        = { "", "ab12-cd34", longValue, std::string("a\0b\0", 4), "\xE3\x83\xA6\xE3\x83\xBC\xE3\x82\xB6" };
    // Each save replaces the pair before it. The 4-byte value follows the 300-byte one, so the
    // size check also shows that no tail of the longer file is left behind.
    for (const std::string& value : values) {
        CommonUtil::saveXorString("usr", "vrf", value);
        EXPECT_EQ(fs::file_size(path("usr")), value.size());
        // An MD5 in hex is 32 characters whatever the value's length, and scrambling adds none.
        EXPECT_EQ(fs::file_size(path("vrf")), 32u);
        EXPECT_EQ(load(), value);
        EXPECT_EQ(
            CommonUtil::readXorFile(path("vrf").string()), CommonUtil::md5Hex(xorstore::settings().prefix + value));
        EXPECT_TRUE(CommonUtil::isValidXorString(value, testsupport::readFile(path("vrf"))));
    }
    // The scramble is position-keyed: the same byte scrambles differently along the file.
    const std::string raw = testsupport::readFile(path("usr"));
    // The last save of the loop wrote values[4], so that is the plain text to compare the raw
    // bytes with.
    EXPECT_NE(raw, values[4]);
    EXPECT_TRUE(reports.sent.empty());
}

TEST_F(UserKeyStore, MissingFilesAndEdits)
{
    EXPECT_EQ(load(), ""); // no data file: quietly empty
    // The lower-level read is stricter than load: a missing file is an error here, where load
    // gives an empty string.
    EXPECT_THROW(CommonUtil::readXorFile(path("usr").string()), LoadUserKeyError);

    CommonUtil::saveXorString("usr", "vrf", "secret-key");
    std::string raw = testsupport::readFile(path("usr"));
    // Flipping one bit keeps the file's length, so only the digest comparison can notice the edit.
    raw[3] = static_cast<char>(raw[3] ^ 1);
    testsupport::writeFile(path("usr"), raw);
    EXPECT_EQ(loadError(), "verify failed");
    // ASSERT rather than EXPECT, because the next lines index sent[0] and must not run on an empty
    // list.
    ASSERT_EQ(reports.sent.size(), 1u);
    EXPECT_EQ(reports.sent[0].rfind("[loadXorString]", 0), 0u);
    EXPECT_EQ(reports.sent[0].find("secret"), std::string::npos); // the value never goes out

    // Saving again restores a matching pair, so the next error comes from the removed verify file
    // alone and not from the edit above.
    CommonUtil::saveXorString("usr", "vrf", "secret-key");
    fs::remove(path("vrf"));
    EXPECT_EQ(loadError(), "verify file is not found");
    ASSERT_EQ(reports.sent.size(), 2u);
    EXPECT_EQ(reports.sent[1].find("secret"), std::string::npos);
    EXPECT_TRUE(fs::exists(path("usr"))); // both files left as they were
}

// Runs 4 stages times 2 files, eight failed saves in all, against one old pair that is never saved
// again. Damage done by any round would therefore show in the load of that round or a later one.
TEST_F(UserKeyStore, AFailedWriteKeepsTheOldPair)
{
    CommonUtil::saveXorString("usr", "vrf", "old-key");
    for (engine::AtomicFile::Stage failing : { engine::AtomicFile::Stage::Open, engine::AtomicFile::Stage::Write,
             engine::AtomicFile::Stage::Check, engine::AtomicFile::Stage::Rename }) {
        for (const char* file : { "usr.new", "vrf.new" }) {
            // Returning false makes the step fail and true lets it go on. The match on the file
            // name confines the failure to one temporary file, so the other is written normally.
            engine::AtomicFile::setFaultHook([&](engine::AtomicFile::Stage stage, const std::string& fullPath) {
                return !(stage == failing && fullPath.ends_with(file));
            });
            EXPECT_THROW(CommonUtil::saveXorString("usr", "vrf", "new-key"), SaveXorStringError);
            // The hook goes before the load, so that the check of what is on disk runs without the
            // fault.
            engine::AtomicFile::setFaultHook({});
            EXPECT_EQ(load(), "old-key");
            EXPECT_FALSE(fs::exists(path("usr.new")));
            EXPECT_FALSE(fs::exists(path("vrf.new")));
        }
    }
    EXPECT_TRUE(reports.sent.empty());
}

TEST_F(UserKeyStore, ACrashAtEachStepLeavesALoadablePair)
{
    // The files a save leaves when the process dies after each of its steps.
    struct Step {
        const char* name;
        bool dataNew, verifyNew, dataRenamed, verifyRenamed;
        const char* expected;
    };
    // Each row is the state on disk after one more step. In "data renamed", usr already holds
    // new-key while vrf still has the digest of old-key; load must verify usr against vrf.new to
    // return "new-key". With only usr.new written there is no digest to prove it, so the old pair
    // wins.
    const Step steps[] = {
        { "before anything", false, false, false, false, "old-key" },
        { "data.new written", true, false, false, false, "old-key" },
        { "both new files written", true, true, false, false, "new-key" },
        { "data renamed", false, true, true, false, "new-key" },
        { "verify renamed", false, false, true, true, "new-key" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The directory is wiped because leftovers of the previous row would mix with the state
        // being built.
        fs::remove_all(home.dir().path());
        fs::create_directories(home.dir().path());
        CommonUtil::saveXorString("usr", "vrf", "old-key");
        // A renamed file is written straight under its final name, over the old one, which leaves
        // the same contents as writing the temporary file and renaming it.
        if (step.dataNew || step.dataRenamed)
            CommonUtil::writeXorFile(path(step.dataRenamed ? "usr" : "usr.new").string(), "new-key");
        if (step.verifyNew || step.verifyRenamed)
            CommonUtil::writeXorFile(path(step.verifyRenamed ? "vrf" : "vrf.new").string(),
                CommonUtil::md5Hex(xorstore::settings().prefix + "new-key"));
        EXPECT_EQ(load(), step.expected);
        EXPECT_FALSE(fs::exists(path("usr.new")));
        EXPECT_FALSE(fs::exists(path("vrf.new")));
        // The first load settles the pair and removes the temporary files, so the second has to
        // get the same value from usr and vrf alone.
        EXPECT_EQ(load(), step.expected);
    }
    // A half-written new pair (the verify file does not match) is dropped.
    CommonUtil::saveXorString("usr", "vrf", "old-key");
    // Both temporary files exist this time, but "0123" is not the digest of the new value. Being
    // present is not enough; the new pair has to verify before it replaces the old one.
    CommonUtil::writeXorFile(path("usr.new").string(), "new-key");
    CommonUtil::writeXorFile(path("vrf.new").string(), "0123");
    EXPECT_EQ(load(), "old-key");
    EXPECT_TRUE(reports.sent.empty());
}

TEST_F(UserKeyStore, SettingsChangeTheScrambleAndThePrefix)
{
    // A copy, taken before the change, since the settings are shared by the whole process and are
    // put back at the end.
    const XorStoreSettings saved = xorstore::settings();
    CommonUtil::saveXorString("usr", "vrf", "key");
    const std::string before = testsupport::readFile(path("usr"));
    xorstore::setSettings({ saved.addend + 1, "other__" });
    CommonUtil::saveXorString("usr", "vrf", "key");
    // The prefix enters only the digest in vrf, so a different usr for the same key comes from the
    // changed addend.
    EXPECT_NE(testsupport::readFile(path("usr")), before);
    EXPECT_EQ(load(), "key");
    xorstore::setSettings(saved);
}

class LocalFlags : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::getInstance()->setWritablePath(home.dir().str());
        // The singleton is dropped after the path is set, so the next getInstance() starts from
        // this test's empty home and not from values an earlier test left in memory.
        engine::UserDefault::destroyInstance();
    }
    void TearDown() override { engine::UserDefault::destroyInstance(); }

    testsupport::ScopedHome home;
    uitest::FixedClock clock { 1704120000000LL }; // 2024-01-01 14:40:00 UTC
    uitest::Player player;
};

// Midnight at UTC+9 is 15:00 UTC. The clock counts milliseconds while the strings are in seconds:
// at 1704121199 the day began at 1704034800, and one second later tomorrow's start, 1704121200,
// has become today's.
TEST_F(LocalFlags, DayStartsAtMidnightUtcPlusNine)
{
    clock.now = 1704121199000LL; // 14:59:59 UTC = 23:59:59 JST
    EXPECT_EQ(getTomorrowStartTimeString(), "1704121200");
    EXPECT_EQ(getDayStartTimeString(0), "1704034800");
    EXPECT_EQ(getDayStartTimeString(-1), "1703948400");
    clock.now = 1704121200000LL; // one second later
    EXPECT_EQ(getTomorrowStartTimeString(), "1704207600");
    EXPECT_EQ(getDayStartTimeString(0), "1704121200");
}

TEST_F(LocalFlags, PerIdFlagsAndClearing)
{
    // Ids of 0 and below count as seen without a stored flag, and setting one writes nothing, as
    // the direct read of "NewBg_0" shows.
    EXPECT_TRUE(isNewBgSeen(0));
    EXPECT_TRUE(isNewBgSeen(-1));
    setNewBgSeen(0);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("NewBg_0", false));
    EXPECT_FALSE(isNewBgSeen(5));
    setNewBgSeen(5);
    EXPECT_TRUE(isNewBgSeen(5));

    EXPECT_FALSE(isNewlyQuroDisplayed(12));
    setNewlyQuroDisplayed(12);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("NewlyQuroDisplay_12", false));
    // The gacha flag has its own key, so setting the plain flag for id 12 must not set it.
    EXPECT_FALSE(isNewlyGachaQuroDisplayed(12));

    setTutorialSkipAll();
    EXPECT_TRUE(isTutorialSkipAll());
    engine::UserDefault::getInstance()->setStringForKey(localflag::UpdateAskDialog, "123");
    engine::UserDefault::getInstance()->setStringForKey(localflag::ArcadeSplashMovieDisp, "1");
    // Clearing is selective: the skip-all flag and the update dialog's value go, while the per-id
    // flag of 12 and the splash movie's value survive.
    clearLocalFlags();
    EXPECT_FALSE(isTutorialSkipAll());
    EXPECT_EQ(localflag::readInt64(localflag::UpdateAskDialog), 0);
    EXPECT_TRUE(isNewlyQuroDisplayed(12));
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(localflag::ArcadeSplashMovieDisp, ""), "1");
}

TEST_F(LocalFlags, BoxGachaAndCheckedNumbers)
{
    const int known = 7, unknown = 8;
    // Box times are in seconds, the clock in milliseconds. This box ends 60 seconds from now, and
    // the 61000 added below moves the clock just past it, so the flag stops counting as displayed.
    player.boxTimes[known] = clock.now / 1000 + 60;
    setNewlyBoxGachaDisplayed(known);
    // An id without a box time is stored as "0", which lies before any current time, so it reads
    // back as not displayed.
    setNewlyBoxGachaDisplayed(unknown);
    EXPECT_TRUE(isNewlyBoxGachaDisplayed(known));
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("NewlyBoxGachaDisplay_8", ""), "0");
    EXPECT_FALSE(isNewlyBoxGachaDisplayed(unknown));
    clock.now += 61000;
    EXPECT_FALSE(isNewlyBoxGachaDisplayed(known));

    // The whole text has to be a number that fits 64 bits, otherwise the caller's fallback, here
    // -1, comes back. "12x" is not read as 12, and the twenty nines exceed the largest value,
    // about 9.2e18.
    const std::pair<const char*, long long> texts[] = { { "", -1 }, { "12", 12 }, { "-5", -5 }, { "12x", -1 },
        { "x", -1 }, { "99999999999999999999", -1 }, { "1767225600000", 1767225600000LL } };
    for (const auto& [text, value] : texts) {
        engine::UserDefault::getInstance()->setStringForKey(localflag::DoduzudaEventDisplay, text);
        EXPECT_EQ(localflag::readInt64(localflag::DoduzudaEventDisplay, -1), value) << text;
    }
}

} // namespace

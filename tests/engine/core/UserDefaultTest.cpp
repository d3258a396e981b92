// The settings store: typed values, surviving a restart, conversions between kinds, the old XML
// file migrated key by key, and a damaged store file kept aside.
#include "engine/core/CCClock.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>

namespace {

using engine::Data;
using engine::FileUtils;
using engine::UserDefault;
using testsupport::readFile;
using testsupport::writeFile;

// Both singletons are thrown away and rebuilt around the tests, so a value read in one test cannot
// come from an instance that another test left behind.
class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils::destroyInstance();
        UserDefault::destroyInstance();
        // A failure here is fatal, so GoogleTest skips the test body.
        ASSERT_NE(FileUtils::getInstance(), nullptr);
    }
    void TearDown() override
    {
        // The home member is destroyed only after TearDown, so both singletons go away while it
        // still exists.
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
    }
    // Imitates a restart of the program: the new instance has nothing in memory and must load from
    // disk. Pointers taken before the call are dead, so use the returned one.
    UserDefault* restart()
    {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::filesystem::path oldXml() const { return home.dir().path() / "Library" / "Caches" / "UserDefault.xml"; }
    // Callers pass only the inner elements; an empty body gives a root without children.
    void writeOldXml(const std::string& body)
    {
        writeFile(oldXml(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<userDefaultRoot>" + body + "</userDefaultRoot>");
    }

    testsupport::ScopedHome home;
};

TEST_F(Settings, ValuesSurviveRestart)
{
    UserDefault* ud = UserDefault::getInstance();
    ud->setBoolForKey("tutorial_done", true);
    ud->setIntegerForKey("count", -42);
    ud->setFloatForKey("volume", 0.25f);
    // 0.1 has no exact binary form, so the exact comparison below holds only if enough digits are
    // stored.
    ud->setDoubleForKey("ratio", 0.1);
    // Outer blanks, markup characters and a non-ASCII letter would come back changed if the text
    // were trimmed or written unescaped.
    ud->setStringForKey("name", "  <Zoë & co>  ");
    // Zero bytes inside and at the end show that the length is kept, not found from a terminator.
    const unsigned char raw[] = { 0, 1, 2, 255, 0 };
    Data bytes;
    bytes.copy(raw, sizeof(raw));
    ud->setDataForKey("blob", bytes);
    ASSERT_TRUE(ud->flush());

    ud = restart();
    EXPECT_TRUE(ud->getBoolForKey("tutorial_done"));
    EXPECT_EQ(ud->getIntegerForKey("count"), -42);
    EXPECT_EQ(ud->getFloatForKey("volume"), 0.25f);
    EXPECT_EQ(ud->getDoubleForKey("ratio"), 0.1);
    EXPECT_EQ(ud->getStringForKey("name"), "  <Zoë & co>  ");
    Data back = ud->getDataForKey("blob");
    ASSERT_EQ(back.getSize(), 5);
    EXPECT_EQ(std::memcmp(back.getBytes(), raw, 5), 0);
}

TEST_F(Settings, NothingIsWrittenUntilFlushAndMissingKeysGiveDefaults)
{
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("missing", 7), 7);
    EXPECT_EQ(ud->getStringForKey("missing", "d"), "d");
    EXPECT_TRUE(ud->getDataForKey("missing").isNull());
    EXPECT_FALSE(std::filesystem::exists(ud->getStoreFilePath())) << "reading creates nothing";
    ud->setStringForKey("k", "v");
    EXPECT_FALSE(std::filesystem::exists(ud->getStoreFilePath()));
    ASSERT_TRUE(ud->flush());
    EXPECT_TRUE(std::filesystem::exists(ud->getStoreFilePath()));
}

TEST_F(Settings, DeleteAndRemoveAll)
{
    UserDefault* ud = UserDefault::getInstance();
    ud->setStringForKey("k", "v");
    // Not flushed by the test: it reaches the disk through the delete below.
    ud->setIntegerForKey("n", 3);
    ud->deleteValueForKey("k");
    EXPECT_EQ(ud->getStringForKey("k", "d"), "d");
    ud = restart();
    EXPECT_EQ(ud->getStringForKey("k", "d"), "d");
    EXPECT_EQ(ud->getIntegerForKey("n"), 3) << "deleting flushes the rest too";

    // The old file appears while the instance is live. If it outlived removeAllValues, a later
    // read could migrate its values back in.
    writeOldXml("<old>1</old>");
    ud->removeAllValues();
    EXPECT_FALSE(std::filesystem::exists(oldXml()));
    EXPECT_EQ(ud->getIntegerForKey("n", -1), -1);
    // No flush was called, so removeAllValues must itself have updated the store that held n.
    EXPECT_EQ(restart()->getIntegerForKey("n", -1), -1);
}

TEST_F(Settings, KindsConvertLikeThePlatformStore)
{
    UserDefault* ud = UserDefault::getInstance();
    ud->setStringForKey("s12", "12");
    ud->setStringForKey("yes", "  YES");
    // Read as a flag, this is true: the sign and the zeroes are passed over and the 7 decides.
    ud->setStringForKey("zeroes", "-007");
    ud->setStringForKey("word", "false");
    ud->setIntegerForKey("i", 5);
    ud->setDoubleForKey("big", 1e300);
    ud->setBoolForKey("b", true);
    Data d;
    d.copy(reinterpret_cast<const unsigned char*>("x"), 1);
    ud->setDataForKey("data", d);

    EXPECT_EQ(ud->getIntegerForKey("s12"), 12);
    EXPECT_EQ(ud->getDoubleForKey("s12"), 12.0);
    EXPECT_TRUE(ud->getBoolForKey("yes"));
    EXPECT_TRUE(ud->getBoolForKey("zeroes"));
    EXPECT_FALSE(ud->getBoolForKey("word"));
    EXPECT_EQ(ud->getStringForKey("i"), "5");
    EXPECT_EQ(ud->getIntegerForKey("big"), INT_MAX) << "clamped, not undefined";
    EXPECT_EQ(ud->getIntegerForKey("b"), 1);
    EXPECT_EQ(ud->getIntegerForKey("data", 9), 9) << "bytes are not a number";
    EXPECT_TRUE(ud->getDataForKey("i").isNull());
}

TEST_F(Settings, OldXmlIsMigratedKeyByKey)
{
    writeOldXml("<k>5</k><flag>TRUE</flag><name>hello</name><empty/><bytes>AAEC</bytes><bad>x</bad>");
    UserDefault* ud = UserDefault::getInstance();

    EXPECT_EQ(ud->getIntegerForKey("k", 0), 5);
    // The read alone rewrote the XML: k has moved to the store, while the elements not yet asked
    // for stay.
    std::string xml = readFile(oldXml());
    EXPECT_EQ(xml.find("<k>"), std::string::npos) << "migrated element removed";
    EXPECT_NE(xml.find("<name>"), std::string::npos);
    // With k gone from the XML, the 5 can now come only from the store.
    EXPECT_EQ(restart()->getIntegerForKey("k", 0), 5) << "migration flushes the store";
    ud = UserDefault::getInstance();

    // The default is true, so false proves that the element was found and its upper-case text
    // rejected.
    EXPECT_FALSE(ud->getBoolForKey("flag", true)) << "only the text true is true";
    EXPECT_EQ(ud->getStringForKey("name"), "hello");
    EXPECT_EQ(ud->getStringForKey("empty", "d"), "d");
    EXPECT_EQ(readFile(oldXml()).find("<empty"), std::string::npos) << "an empty element is dropped";
    Data b = ud->getDataForKey("bytes");
    ASSERT_EQ(b.getSize(), 3);
    EXPECT_EQ(b.getBytes()[2], 2);

    ud->setStringForKey("bad", "set");
    EXPECT_EQ(readFile(oldXml()).find("<bad>"), std::string::npos) << "a setter removes the old element";
    EXPECT_EQ(ud->getStringForKey("bad"), "set");
}

TEST_F(Settings, OldXmlWithEmptyRootIsDeleted)
{
    writeOldXml("");
    UserDefault* ud = UserDefault::getInstance();
    // Must be checked before the first lookup, because that lookup deletes the file.
    EXPECT_TRUE(ud->isXMLFileExist());
    EXPECT_EQ(ud->getIntegerForKey("k", 3), 3);
    EXPECT_FALSE(std::filesystem::exists(oldXml()));
}

TEST_F(Settings, DamagedStoreIsKeptAsideNotOverwritten)
{
    // The clock counts microseconds: 1,700,000,000 seconds is the UTC moment spelled by the suffix
    // 20231114-221320 expected below.
    engine::ManualClock clock(1'700'000'000'000'000);
    engine::Clock* previous = engine::Clock::setInstance(&clock);
    UserDefault* ud = UserDefault::getInstance();
    const std::string store = ud->getStoreFilePath();
    // The first instance served only to learn the path. It goes before the file is damaged, so
    // that the next one loads the damaged text.
    UserDefault::destroyInstance();
    writeFile(store, "<defaults><int key=\"a\">1</int>"); // cut short

    ud = UserDefault::getInstance();
    // Nothing is salvaged, although the element for a is complete.
    EXPECT_EQ(ud->getIntegerForKey("a", -1), -1);
    EXPECT_EQ(readFile(store + ".20231114-221320"), "<defaults><int key=\"a\">1</int>");
    ud->setIntegerForKey("b", 2);
    EXPECT_TRUE(ud->flush());
    EXPECT_EQ(restart()->getIntegerForKey("b"), 2);
    // The clock is a local object, so the previous one must be back in place before this scope
    // ends.
    engine::Clock::setInstance(previous);
}

} // namespace

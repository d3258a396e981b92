// Property lists through FileUtils: type-keeping round trips, hand-written documents, compaction
// before writing, refused values, and the filename lookup file.
#include "engine/core/CCFileUtilsLinux.h"
#include "engine/core/CCPlistXml.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using engine::FileUtilsLinux;
using engine::PlistXml;
using engine::Value;
using engine::ValueMap;
using engine::ValueMapIntKey;
using engine::ValueVector;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;
using Type = Value::Type;

// Checks property lists written and read back through FileUtils, the XML writer by itself, and the
// file that maps alias names to real ones. One temporary directory serves as resource root and
// output folder: path() gives the absolute name for writing, while reads take the bare name
// through the normal lookup. A failed read shows as an empty container and a failed write as
// false.
class Plist : public ::testing::Test {
protected:
    void SetUp() override
    {
        utils.setResourceDirectory(dir.str());
        utils.setSearchPaths({});
        utils.setSearchResolutionsOrder({});
    }
    std::string path(const std::string& name) const { return dir.str() + name; }

    TempDir dir;
    FileUtilsLinux utils;
};

TEST_F(Plist, RoundTripKeepsEveryKind)
{
    ValueVector list { Value(1), Value("two"), Value(ValueVector { Value(false) }) };
    ValueMap inner { { "deep", Value(std::int64_t(-7)) } };
    ValueMap map {
        { "int", Value(5) },
        { "int64", Value(std::int64_t(1) << 40) },
        { "negative", Value(-123456) },
        { "unsigned", Value(4000000000u) },
        { "byte", Value(static_cast<unsigned char>(200)) },
        { "real", Value(0.1) },
        { "float", Value(0.5f) },
        { "yes", Value(true) },
        { "no", Value(false) },
        { "text", Value("  spaced <&> \"quoted\" 日本 ") },
        { "empty", Value("") },
        { "blank", Value(" \t ") },
        { "  ", Value("blank key") },
        { "list", Value(list) },
        { "dict", Value(inner) },
    };
    ASSERT_TRUE(utils.writeToFile(map, path("a.plist")));
    ValueMap back = utils.getValueMapFromFile("a.plist");

    struct Expect {
        const char* key;
        Type type;
    };
    // Integers come back as 64-bit integers and reals as doubles, whatever they were written as.
    const Expect kinds[] = { { "int", Type::INT64 }, { "int64", Type::INT64 }, { "negative", Type::INT64 },
        { "unsigned", Type::INT64 }, { "byte", Type::INT64 }, { "real", Type::DOUBLE }, { "float", Type::DOUBLE },
        { "yes", Type::BOOLEAN }, { "no", Type::BOOLEAN }, { "text", Type::STRING }, { "empty", Type::STRING },
        { "list", Type::VECTOR }, { "dict", Type::MAP } };
    // Compared before the lookups below, because operator[] adds a missing key and would change
    // the size.
    ASSERT_EQ(back.size(), map.size());
    for (const auto& k : kinds)
        EXPECT_EQ(back[k.key].getType(), k.type) << k.key;

    EXPECT_EQ(back["int"].asInt(), 5);
    EXPECT_EQ(back["int64"].asInt64(), std::int64_t(1) << 40);
    EXPECT_EQ(back["negative"].asInt(), -123456);
    // Four billion exceeds the largest signed 32-bit integer, 2147483647, so it has to be read as
    // 64 bits.
    EXPECT_EQ(back["unsigned"].asInt64(), 4000000000LL);
    EXPECT_EQ(back["byte"].asInt(), 200);
    // An exact comparison: the writer must put out enough digits for the same double to come back.
    EXPECT_EQ(back["real"].asDouble(), 0.1);
    EXPECT_EQ(back["float"].asDouble(), 0.5);
    EXPECT_TRUE(back["yes"].asBool());
    EXPECT_FALSE(back["no"].asBool());
    EXPECT_EQ(back["text"].asString(), "  spaced <&> \"quoted\" 日本 ");
    EXPECT_EQ(back["empty"].asString(), "");
    // Text of nothing but whitespace survives the XML reader, which drops such text nodes.
    EXPECT_EQ(back["blank"].asString(), " \t ");
    // A key made of spaces alone has to survive the reader as well.
    EXPECT_EQ(back["  "].asString(), "blank key");
    const ValueVector& l = back["list"].asValueVector();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].asInt(), 1);
    EXPECT_EQ(l[1].asString(), "two");
    ASSERT_EQ(l[2].asValueVector().size(), 1u);
    EXPECT_FALSE(l[2].asValueVector()[0].asBool());
    EXPECT_EQ(back["dict"].asValueMap().at("deep").asInt64(), -7);

    ValueVector vector { Value(1.5), Value("x") };
    ASSERT_TRUE(utils.writeValueVectorToFile(vector, path("v.plist")));
    ValueVector vback = utils.getValueVectorFromFile("v.plist");
    ASSERT_EQ(vback.size(), 2u);
    EXPECT_EQ(vback[0].asDouble(), 1.5);
    EXPECT_EQ(vback[1].asString(), "x");
}

TEST_F(Plist, ReadsHandWrittenDocument)
{
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>a.png</key>
        <dict><key>frame</key><string>{{0,0},{32,16}}</string><key>rotated</key><true/></dict>
    </dict>
    <key>n</key><integer>42</integer>
    <key>n</key><integer>43</integer>
    <key>r</key><real>2.5</real>
    <key>blob</key><data>AAEC</data>
    <key>when</key><date>2020-01-01T00:00:00Z</date>
    <key>amp</key><string>a &amp; b</string>
</dict>
</plist>)";
    ValueMap m = utils.getValueMapFromData(text.data(), static_cast<int>(text.size()));
    // The document has seven entries, but "n" appears twice and counts once.
    ASSERT_EQ(m.size(), 6u);
    const ValueMap& frame = m["frames"].asValueMap().at("a.png").asValueMap();
    EXPECT_EQ(frame.at("frame").asString(), "{{0,0},{32,16}}");
    EXPECT_TRUE(frame.at("rotated").asBool());
    EXPECT_EQ(m["n"].asInt(), 43) << "a later key replaces an earlier one";
    EXPECT_EQ(m["r"].asDouble(), 2.5);
    // The data and date kinds are not converted, yet their keys stay in the map with an empty
    // value.
    EXPECT_EQ(m["blob"].getType(), Type::NONE);
    EXPECT_EQ(m["when"].getType(), Type::NONE);
    EXPECT_EQ(m["amp"].asString(), "a & b");
}

TEST_F(Plist, UnreadableInputGivesEmptyContainers)
{
    // Covers empty text, text that is not XML, a document cut short and a wrong root. The last two
    // strain the reader with a long run of opening brackets and with deep nesting; it has to
    // return and not exhaust the stack.
    const std::string cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key>",
        "<plist><array><string>x</string></array></plist>", // not a dictionary
        std::string(100000, '<'),
        "<plist>" + std::string(3000, 'x').replace(0, 3000, [] {
            // Builds 1000 arrays nested in one another and closed properly, which replace all 3000
            // filler characters. The input is well formed, so it tries depth and not syntax.
            std::string s;
            for (int i = 0; i < 1000; ++i)
                s += "<array>";
            for (int i = 0; i < 1000; ++i)
                s += "</array>";
            return s;
        }()) + "</plist>",
    };
    for (const auto& text : cases)
        EXPECT_TRUE(utils.getValueMapFromData(text.data(), static_cast<int>(text.size())).empty()) << text.substr(0, 40);
    EXPECT_TRUE(utils.getValueMapFromFile("missing.plist").empty());
    EXPECT_TRUE(utils.getValueVectorFromFile("missing.plist").empty());
    // Valid XML of the wrong kind gives the same empty result as a missing file.
    writeFile(dir.path() / "dict.plist", "<plist><dict/></plist>");
    EXPECT_TRUE(utils.getValueVectorFromFile("dict.plist").empty()) << "a dictionary is not an array";
}

// The map is passed by reference and compacted in place before writing, nested maps and lists
// included. The list 1, none, 3 shrinks to two elements, so the 3 moves from index 2 to index 1 in
// the caller's own data.
TEST_F(Plist, WritingMapDropsNoneEntriesInCallersMap)
{
    ValueMap map {
        { "keep", Value(1) },
        { "gone", Value() },
        { "nested", Value(ValueMap { { "x", Value() }, { "y", Value(2) } }) },
        { "list", Value(ValueVector { Value(1), Value(), Value(3) }) },
    };
    ASSERT_TRUE(utils.writeValueMapToFile(map, path("c.plist")));
    EXPECT_EQ(map.count("gone"), 0u);
    EXPECT_EQ(map["nested"].asValueMap().count("x"), 0u);
    ASSERT_EQ(map["list"].asValueVector().size(), 2u);
    EXPECT_EQ(map["list"].asValueVector()[1].asInt(), 3);
    ValueMap back = utils.getValueMapFromFile("c.plist");
    EXPECT_EQ(back.size(), 3u);
}

TEST_F(Plist, UnwritableValuesFailAndKeepOldFile)
{
    writeFile(dir.path() / "old.plist", "old");
    // A vector passed directly is not compacted as a map is, so the empty element makes the write
    // fail.
    ValueVector withNone { Value(1), Value() };
    EXPECT_FALSE(utils.writeValueVectorToFile(withNone, path("old.plist")));
    // A map with integer keys is refused even when it is nested.
    ValueMap withIntKeys { { "k", Value(ValueMapIntKey { { 1, Value(2) } }) } };
    EXPECT_FALSE(utils.writeValueMapToFile(withIntKeys, path("old.plist")));
    // Both refusals must come before the existing file is touched, or its text would be gone.
    EXPECT_EQ(readFile(dir.path() / "old.plist"), "old");
}

// The file counts only if its version is 1 and "filenames" is a dictionary. The refused files must
// be tried first: once v1.plist is loaded the alias resolves, and the checks for an empty answer
// could no longer pass. The early misses do no harm, since failed lookups are not cached.
TEST_F(Plist, FilenameLookupFile)
{
    writeFile(dir.path() / "real.png", "png");
    auto writeLookup = [&](const std::string& name, const std::string& version, const std::string& extra) {
        writeFile(dir.path() / name,
            "<plist><dict><key>metadata</key><dict><key>version</key>" + version + "</dict>" + extra + "</dict></plist>");
    };
    const std::string filenames = "<key>filenames</key><dict><key>alias.png</key><string>real.png</string></dict>";

    writeLookup("v2.plist", "<integer>2</integer>", filenames);
    utils.loadFilenameLookupDictionaryFromFile("v2.plist");
    EXPECT_EQ(utils.fullPathForFilename("alias.png"), "") << "version 2 is ignored";

    writeLookup("nofiles.plist", "<integer>1</integer>", "<key>filenames</key><string>x</string>");
    utils.loadFilenameLookupDictionaryFromFile("nofiles.plist");
    EXPECT_EQ(utils.fullPathForFilename("alias.png"), "");

    writeLookup("v1.plist", "<integer>1</integer>", filenames);
    utils.loadFilenameLookupDictionaryFromFile("v1.plist");
    EXPECT_EQ(utils.fullPathForFilename("alias.png"), path("real.png"));
    // The alias is replaced here too, but the result is joined to the folder of the sheet without
    // a check that the file exists.
    EXPECT_EQ(utils.fullPathFromRelativeFile("alias.png", "/x/sheet.plist"), "/x/real.png");
}

// Keys are written in sorted order although "b" is listed first, so equal maps give identical
// text.
TEST(PlistXmlWriter, OutputIsStableAndSorted)
{
    ValueMap map { { "b", Value(1) }, { "a", Value(2) } };
    std::string first, second;
    ASSERT_TRUE(PlistXml::write(Value(map), &first));
    ASSERT_TRUE(PlistXml::write(Value(map), &second));
    EXPECT_EQ(first, second);
    EXPECT_LT(first.find("<key>a</key>"), first.find("<key>b</key>"));
    EXPECT_NE(first.find("<plist version=\"1.0\">"), std::string::npos);
}

} // namespace

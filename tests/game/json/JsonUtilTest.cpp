// JsonUtil: absent members give defaults, lists keep their order, and a member of another type
// reads as absent instead of reaching an unchecked accessor.
#include "game/json/JsonUtil.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Parses small JSON texts and runs JsonUtil's list helpers and value readers over them. The
// helpers' return value tells whether the member was usable, the callbacks record what was
// visited, and the readers are checked by the default they give back.
rapidjson::Document parseUtilJson(const char* text)
{
    rapidjson::Document doc;
    doc.Parse(text);
    return doc;
}

TEST(JsonUtil, ListsAndMembers)
{
    const rapidjson::Document doc
        = parseUtilJson(R"({"empty":[],"ids":[3,1,3,2],"n":null,"o":{"k":1},"mixed":[1,"x",2.5,4]})");

    int calls = 0;
    // True means that the list exists, not that the callback ran: an empty list gives true with no
    // call, a missing one gives false.
    EXPECT_TRUE(JsonUtil::ForEach(doc, "empty", [&](const rapidjson::Value&) { ++calls; }));
    EXPECT_FALSE(JsonUtil::ForEach(doc, "missing", [&](const rapidjson::Value&) { ++calls; }));
    EXPECT_EQ(calls, 0);

    std::vector<int> seen;
    EXPECT_TRUE(JsonUtil::ForEach(doc, "ids", [&](const rapidjson::Value& v) { seen.push_back(v.GetInt()); }));
    EXPECT_EQ(seen, (std::vector<int> { 3, 1, 3, 2 }));
    EXPECT_EQ(JsonUtil::ExtractIntList(doc, "ids"), (std::vector<int> { 3, 1, 3, 2 }));
    EXPECT_TRUE(JsonUtil::ExtractIntList(doc, "missing").empty());
    // Elements that are no int are dropped and the rest keep their order: from 1, "x", 2.5, 4
    // remain 1 and 4.
    EXPECT_EQ(JsonUtil::ExtractIntList(doc, "mixed"), (std::vector<int> { 1, 4 }));

    bool sawNull = false;
    // A null member counts as present, so the callback runs and sees the null; only a missing one
    // gives false.
    EXPECT_TRUE(JsonUtil::WithMember(doc, "n", [&](const rapidjson::Value& v) { sawNull = v.IsNull(); }));
    EXPECT_TRUE(sawNull);
    EXPECT_FALSE(JsonUtil::WithMember(doc, "missing", [&](const rapidjson::Value&) { sawNull = false; }));
    EXPECT_TRUE(sawNull);

    // Of another type: read as absent.
    EXPECT_FALSE(JsonUtil::ForEach(doc, "o", [&](const rapidjson::Value&) { ++calls; }));
    // The counter is shared by all three lookups that must not call back, so it has to be 0 still.
    EXPECT_EQ(calls, 0);
}

TEST(JsonUtil, ValueReadersAndTheirDefaults)
{
    const rapidjson::Document doc = parseUtilJson(
        R"({"i":7,"big":5000000000,"neg":-5,"u":18446744073709551615,"f":1.5,"s":"abc","z":"a\u0000b","n":null})");

    EXPECT_EQ(JsonUtil::GetInt(doc, "i", 0), 7);
    EXPECT_EQ(JsonUtil::GetInt(doc, "missing", 0), 0);
    EXPECT_EQ(JsonUtil::GetInt(doc, "big", -1), -1); // does not fit 32 bits
    EXPECT_EQ(JsonUtil::GetInt(doc, "f", -1), -1); // a double fits no integer reader
    EXPECT_EQ(JsonUtil::GetInt(doc, "s", -1), -1);

    EXPECT_EQ(JsonUtil::GetInt64(doc, "big", 0), 5000000000LL);
    EXPECT_EQ(JsonUtil::GetInt64(doc, "missing", -3), -3);
    // The value is 2^64 - 1, above the int64 limit, so the default is returned instead of a
    // wrapped -1; here both are -1.
    EXPECT_EQ(JsonUtil::GetInt64(doc, "u", -1), -1);

    EXPECT_EQ(JsonUtil::GetUint64(doc, "u", 0), std::numeric_limits<std::uint64_t>::max());
    // The default -1 becomes the largest uint64 when it is passed as an unsigned value.
    EXPECT_EQ(JsonUtil::GetUint64(doc, "missing", -1), std::numeric_limits<std::uint64_t>::max());
    // A negative number does not wrap into a huge unsigned one; the default 2 is returned.
    EXPECT_EQ(JsonUtil::GetUint64(doc, "neg", 2), 2u);

    const std::string fallback = "fb";
    std::string got = JsonUtil::GetString(doc, "missing", fallback);
    EXPECT_EQ(got, "fb");
    got[0] = 'X';
    EXPECT_EQ(fallback, "fb"); // an independent copy
    EXPECT_EQ(JsonUtil::GetString(doc, "s", ""), "abc");
    EXPECT_EQ(JsonUtil::GetString(doc, "z", ""), "a"); // cut at the zero character
    EXPECT_EQ(JsonUtil::GetString(doc, "n", "fb"), "fb");
    EXPECT_EQ(JsonUtil::GetString(doc, "i", "fb"), "fb");
}

TEST(JsonUtil, AValueThatIsNoObjectReadsAsEmpty)
{
    // The root is an array, so it has no members at all, and lookups must give the defaults rather
    // than assert.
    const rapidjson::Document doc = parseUtilJson(R"([1,2,3])");
    EXPECT_FALSE(JsonUtil::ForEach(doc, "a", [](const rapidjson::Value&) {}));
    EXPECT_EQ(JsonUtil::GetInt(doc, "a", 9), 9);
    EXPECT_EQ(JsonUtil::GetString(doc, "a", "d"), "d");
}

} // namespace

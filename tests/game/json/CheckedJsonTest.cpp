// A member of the wrong JSON type must read as the fallback, never as a converted value.
#include "game/json/CheckedJson.h"

#include <gtest/gtest.h>

namespace {

// Feeds small JSON texts to the checkedjson readers and compares what they return with the
// fallback passed in, which is chosen to differ from the stored value, so that a converted value
// cannot pass for it.
rapidjson::Document parse(const char* text)
{
    rapidjson::Document doc;
    doc.Parse(text);
    return doc;
}

TEST(CheckedJsonTest, MistypedOrAbsentMembersGiveTheFallback)
{
    const rapidjson::Document doc = parse(
        R"({"i":7,"big":5000000000,"f":1.5,"s":"x","b":true,"a":[1],"o":{},"n":null,"i":8})");

    // the first of a doubled member counts
    EXPECT_EQ(checkedjson::getInt(doc, "i", -1), 7);
    // out of int32 range: no truncation
    EXPECT_EQ(checkedjson::getInt(doc, "big", -1), -1);
    EXPECT_FALSE(checkedjson::hasInt(doc, "big"));
    // The same member is readable at 64 bits: 5000000000 is above the int32 limit of 2147483647
    // but well inside int64.
    EXPECT_EQ(checkedjson::getInt64(doc, "big", -1), 5000000000LL);
    EXPECT_EQ(checkedjson::getInt(doc, "f", -1), -1);
    EXPECT_EQ(checkedjson::getInt(doc, "s", -1), -1);
    EXPECT_EQ(checkedjson::getInt(doc, "missing", -1), -1);
    EXPECT_EQ(checkedjson::getString(doc, "i", "fb"), "fb");
    EXPECT_EQ(checkedjson::getString(doc, "n", "fb"), "fb");
    EXPECT_EQ(checkedjson::getString(doc, "s"), "x");
    // A number is not taken for a bool: 7 would convert to true, yet the fallback false comes
    // back.
    EXPECT_FALSE(checkedjson::getBool(doc, "i", false));
    EXPECT_TRUE(checkedjson::getBool(doc, "b"));
    EXPECT_DOUBLE_EQ(checkedjson::getDouble(doc, "f"), 1.5);
    EXPECT_DOUBLE_EQ(checkedjson::getDouble(doc, "s", 2.0), 2.0);
    EXPECT_NE(checkedjson::findArray(doc, "a"), nullptr);
    EXPECT_EQ(checkedjson::findArray(doc, "o"), nullptr);
    EXPECT_NE(checkedjson::findObject(doc, "o"), nullptr);
    EXPECT_EQ(checkedjson::findObject(doc, "a"), nullptr);
}

TEST(CheckedJsonTest, NonObjectsHaveNoMembers)
{
    // An array, a number, a string and null. rapidjson's own member lookup asserts on these, so
    // the readers must check for an object first.
    for (const char* text : {"[1,2]", "3", "\"i\"", "null"}) {
        const rapidjson::Document doc = parse(text);
        EXPECT_EQ(checkedjson::findMember(doc, "i"), nullptr) << text;
        EXPECT_EQ(checkedjson::getInt(doc, "i", -5), -5) << text;
    }
}

} // namespace

// How one member of a row is read for each field type, including members outside the format.
#include "MastTestSupport.h"
#include "game/master/MastReader.h"

#include <cstdint>
#include <limits>
#include <ostream>
#include <variant>

namespace {

using Value = std::variant<int32_t, int64_t, float, std::string>;

// One member read through MastRow: the alternative held by expected decides the type passed to
// read. The text 5 with int64_t { 5 } is read as a 64-bit field, so the type written in the
// expected column is part of the case and not mere spelling.
struct FieldCase {
    const char* label;
    // Differs from the text "null", which keeps the member in the row with a JSON null as its
    // value.
    const char* json; // the member's JSON text; null leaves the member out
    Value expected; // its alternative is the field type read
    // Stays false for absent members: a missing member gives zero or empty text but counts as no
    // mismatch.
    bool outsideFormat = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* out)
{
    *out << c.label;
}

// Columns: label, member text, expected value (its type is the field's type), outside the format.
const FieldCase kFieldCases[] = {
    { "int32_integer", "7", int32_t { 7 } },
    { "int32_negative", "-12", int32_t { -12 } },
    { "int32_max", "2147483647", int32_t { 2147483647 } },
    { "int32_min", "-2147483648", std::numeric_limits<int32_t>::min() },
    { "int32_above_range", "2147483648", int32_t { 0 }, true },
    { "int32_fraction", "1.5", int32_t { 0 }, true },
    { "int32_exponent", "1e2", int32_t { 0 }, true },
    { "int32_string", "\"7\"", int32_t { 0 }, true },
    { "int32_null", "null", int32_t { 0 }, true },
    { "int32_bool", "true", int32_t { 0 }, true },
    { "int32_absent", nullptr, int32_t { 0 } },
    { "int64_small", "5", int64_t { 5 } },
    { "int64_date", "1735689600000", int64_t { 1735689600000 } },
    { "int64_max", "9223372036854775807", std::numeric_limits<int64_t>::max() },
    { "int64_above_range", "9223372036854775808", int64_t { 0 }, true },
    { "int64_fraction", "2.5", int64_t { 0 }, true },
    { "int64_string", "\"5\"", int64_t { 0 }, true },
    { "int64_absent", nullptr, int64_t { 0 } },
    { "float_integer", "3", 3.0f },
    { "float_fraction", "0.1", static_cast<float>(0.1) },
    { "float_quarter", "1.25", 1.25f },
    { "float_beyond_float_range", "1e300", 0.0f, true },
    { "float_string", "\"1\"", 0.0f, true },
    { "float_absent", nullptr, 0.0f },
    { "string_text", "\"abc\"", std::string("abc") },
    { "string_utf8", "\"\\u00e9t\\u00e9\"", std::string("\xc3\xa9t\xc3\xa9") },
    { "string_empty", "\"\"", std::string() },
    { "string_cut_at_nul", "\"ab\\u0000cd\"", std::string("ab") },
    { "string_number", "12", std::string(), true },
    { "string_array", "[\"a\"]", std::string(), true },
    { "string_absent", nullptr, std::string() },
};

class MastRowFieldTest : public testing::TestWithParam<FieldCase> { };

TEST_P(MastRowFieldTest, ReadsByFieldType)
{
    const FieldCase& c = GetParam();
    // The member text is spliced in unquoted, so 7 gives {"v":7} and a string case must bring its
    // own quotes. The absent case still has a member, which shows that another key is not picked
    // up.
    const std::string rowJson = c.json ? std::string("{\"v\":") + c.json + "}" : std::string("{\"other\":1}");
    auto document = masttest::parseJson(rowJson);
    MastRow row(*document);

    // Copying expected only selects the alternative; the next line resets the value, so a read
    // that does nothing cannot pass a case such as int32_integer. Where zero is expected, a field
    // left alone and one written as zero look the same.
    Value field = c.expected;
    std::visit([](auto& v) { v = {}; }, field);
    std::visit([&](auto& v) { row.read("v", v); }, field);

    // Variants are equal only when alternative and value both match. Floats are compared exactly,
    // which is why 0.1 is expected as a double narrowed to float.
    EXPECT_EQ(field, c.expected);
    EXPECT_EQ(row.mismatches() > 0, c.outsideFormat);
}

INSTANTIATE_TEST_SUITE_P(Types, MastRowFieldTest, testing::ValuesIn(kFieldCases), masttest::caseLabel<FieldCase>);

TEST(MastRowTest, FirstOccurrenceOfARepeatedKeyCounts)
{
    // RapidJSON keeps both members of a repeated key, so the row has to choose; 1 and "first" must
    // win for numbers and texts alike.
    auto document = masttest::parseJson(R"({"v": 1, "v": 2, "s": "first", "s": "second"})");
    MastRow row(*document);
    int32_t v = 0;
    std::string s;
    row.read("v", v);
    row.read("s", s);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(s, "first");
}

TEST(MastRowTest, KeysAreCaseSensitive)
{
    auto document = masttest::parseJson(R"({"StageId": 4})");
    MastRow row(*document);
    int32_t stageId = 0;
    row.read("stageId", stageId);
    EXPECT_EQ(stageId, 0);
    // has follows the same spelling rule as read, so the zero above comes from a missing key and
    // not from a bad value.
    EXPECT_FALSE(row.has("stageId"));
    EXPECT_TRUE(row.has("StageId"));
}

} // namespace

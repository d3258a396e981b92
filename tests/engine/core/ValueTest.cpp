// Value: conversions, equality, ownership and the description dump.
#include "engine/core/CCValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Columns: the value, asByte, asInt, asUnsignedInt, asInt64.
struct IntegerCase {
    // Becomes the last part of the test name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* label;
    Value value;
    unsigned char asByte;
    int asInt;
    unsigned int asUnsigned;
    std::int64_t asInt64;
};

// GoogleTest finds this by argument lookup and shows the label in its messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const IntegerCase& c, std::ostream* out)
{
    *out << c.label;
}

class ValueIntegerConversion : public ::testing::TestWithParam<IntegerCase> { };

TEST_P(ValueIntegerConversion, Converts)
{
    const IntegerCase& c = GetParam();
    EXPECT_EQ(c.value.asByte(), c.asByte);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_EQ(c.value.asUnsignedInt(), c.asUnsigned);
    EXPECT_EQ(c.value.asInt64(), c.asInt64);
}

// Narrowing keeps the low bits: -2 as a byte is 254, 4000000000 is a multiple of 256 and gives 0,
// and 4294967297, which is 2^32 + 1, gives 1 as an int. Reals first drop their fraction toward
// zero, so -3.9 becomes -3 and then byte 253, and 300.7 becomes 300 and then 44. Text is read up
// to the first character that is not part of the number. For 5000000000 the unsigned column is
// 705032704, while the 64-bit column keeps the whole number. An empty value and a container give
// 0.
INSTANTIATE_TEST_SUITE_P(Table, ValueIntegerConversion,
    ::testing::Values(IntegerCase { "byte", Value(static_cast<unsigned char>(200)), 200, 200, 200u, 200 },
        IntegerCase { "boolTrue", Value(true), 1, 1, 1u, 1 },
        IntegerCase { "negativeInt", Value(-2), 254, -2, 4294967294u, -2 },
        IntegerCase { "bigUnsigned", Value(4000000000u), 0, -294967296, 4000000000u, 4000000000 },
        IntegerCase { "int64LowBits", Value(std::int64_t { 4294967297 }), 1, 1, 1u, 4294967297 },
        IntegerCase { "floatTruncates", Value(-3.9f), 253, -3, 4294967293u, -3 },
        IntegerCase { "doubleTruncates", Value(300.7), 44, 300, 300u, 300 },
        IntegerCase { "stringNumber", Value("  42abc"), 42, 42, 42u, 42 },
        IntegerCase { "stringNotNumber", Value("abc"), 0, 0, 0u, 0 },
        IntegerCase { "stringBig", Value("5000000000"), static_cast<unsigned char>(std::atoi("5000000000")),
            std::atoi("5000000000"), static_cast<unsigned int>(5000000000ul), 5000000000 },
        IntegerCase { "none", Value(), 0, 0, 0u, 0 },
        IntegerCase { "vector", Value(ValueVector { Value(1) }), 0, 0, 0u, 0 }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

// Columns: the value, asBool, asString.
struct TextCase {
    const char* label;
    Value value;
    bool asBool;
    const char* asString;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.label;
}

class ValueTextConversion : public ::testing::TestWithParam<TextCase> { };

TEST_P(ValueTextConversion, Converts)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asString(), c.asString);
}

// For text, just the exact strings "false" and "0" are false, so "FALSE", "00" and even "" count
// as true. A null char pointer behaves like "", which sets it apart from a Value of no kind: that
// one is false. Containers are false with empty text, whatever they hold. Floats print seven
// decimals and doubles sixteen, with trailing zeroes kept, and a byte prints as the character with
// that code.
INSTANTIATE_TEST_SUITE_P(Table, ValueTextConversion,
    ::testing::Values(TextCase { "stringFalse", Value("false"), false, "false" },
        TextCase { "stringZero", Value("0"), false, "0" }, TextCase { "stringUpperFalse", Value("FALSE"), true, "FALSE" },
        TextCase { "stringDoubleZero", Value("00"), true, "00" }, TextCase { "stringNo", Value("no"), true, "no" },
        TextCase { "stringEmpty", Value(""), true, "" }, TextCase { "nullPointer", Value(static_cast<const char*>(nullptr)), true, "" },
        TextCase { "byteIsOneLetter", Value(static_cast<unsigned char>(65)), true, "A" },
        TextCase { "floatSevenDigits", Value(0.1f), true, "0.1000000" },
        TextCase { "floatHalf", Value(1.5f), true, "1.5000000" },
        TextCase { "doubleSixteenDigits", Value(0.5), true, "0.5000000000000000" },
        TextCase { "negativeInt", Value(-12), true, "-12" }, TextCase { "unsigned", Value(4000000000u), true, "4000000000" },
        TextCase { "int64", Value(std::int64_t { -9000000000 }), true, "-9000000000" },
        TextCase { "boolFalse", Value(false), false, "false" }, TextCase { "none", Value(), false, "" },
        TextCase { "vector", Value(ValueVector { Value(1) }), false, "" },
        TextCase { "map", Value(ValueMap { { "a", Value(1) } }), false, "" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

// The decimals are cut, not rounded: 3.14159265... gives 3.1415926, and 3.1415927 would fail the
// comparison. For the 300 sevens, the full number is about 7.8e299 and its first 255 digits alone
// about 7.8e254, so the bound accepts a shortened read too.
TEST(ValueTest, StringNumbersReadAtMostSevenDecimals)
{
    EXPECT_DOUBLE_EQ(Value("3.14159265358979").asDouble(), 3.1415926);
    EXPECT_FLOAT_EQ(Value(" 2.5xyz").asFloat(), 2.5f);
    // A text longer than the reader's buffer is still read safely.
    EXPECT_GT(Value(std::string(300, '7')).asDouble(), 7e254);
    EXPECT_DOUBLE_EQ(Value(true).asDouble(), 1.0);
    // Going through a signed int would give -294967296 here.
    EXPECT_FLOAT_EQ(Value(4000000000u).asFloat(), 4e9f);
}

// Columns: left, right, whether equal.
struct EqualityCase {
    const char* label;
    Value left;
    Value right;
    bool equal;
};

void PrintTo(const EqualityCase& c, std::ostream* out)
{
    *out << c.label;
}

class ValueEquality : public ::testing::TestWithParam<EqualityCase> { };

// Both operators are checked, so a change to one that is not matched in the other shows up.
TEST_P(ValueEquality, Compares)
{
    const EqualityCase& c = GetParam();
    EXPECT_EQ(c.left == c.right, c.equal);
    EXPECT_EQ(c.left != c.right, !c.equal);
}

// The kind is compared first: an int 1 and a 64-bit 1 differ. Floats have a tolerance that covers
// 1.0000001f, the next float above 1, while doubles 1e-7 apart are already different. Vectors must
// agree in length and elements. Maps are compared from the left side: its keys must be found on
// the right with equal values, and extra keys on the right are ignored. So {a} equals {a, b}, but
// {a, b} does not equal {a}, and swapping the operands can change the answer.
INSTANTIATE_TEST_SUITE_P(Table, ValueEquality,
    ::testing::Values(EqualityCase { "kindsDiffer", Value(1), Value(std::int64_t { 1 }), false },
        EqualityCase { "noneNone", Value(), Value(), true },
        EqualityCase { "floatWithinEpsilon", Value(1.0f), Value(1.0000001f), true },
        EqualityCase { "floatApart", Value(1.0f), Value(1.001f), false },
        EqualityCase { "doubleApart", Value(1.0), Value(1.0000001), false },
        EqualityCase { "strings", Value("abc"), Value(std::string("abc")), true },
        EqualityCase { "stringsDiffer", Value("abc"), Value("abd"), false },
        EqualityCase { "vectorPrefix", Value(ValueVector { Value(1) }), Value(ValueVector { Value(1), Value(2) }), false },
        EqualityCase { "vectorElementDiffers", Value(ValueVector { Value(1), Value(2) }), Value(ValueVector { Value(1), Value(3) }), false },
        EqualityCase { "mapSubsetOnLeft", Value(ValueMap { { "a", Value(1) } }),
            Value(ValueMap { { "a", Value(1) }, { "b", Value(2) } }), true },
        EqualityCase { "mapSupersetOnLeft", Value(ValueMap { { "a", Value(1) }, { "b", Value(2) } }),
            Value(ValueMap { { "a", Value(1) } }), false },
        EqualityCase { "mapValueDiffers", Value(ValueMap { { "a", Value(1) } }), Value(ValueMap { { "a", Value(2) } }), false },
        EqualityCase { "intKeyMap", Value(engine::ValueMapIntKey { { 3, Value("x") } }),
            Value(engine::ValueMapIntKey { { 3, Value("x") } }), true }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

TEST(ValueTest, CopiesAreDeepAndMovesLeaveSourceNone)
{
    Value original(ValueMap { { "list", Value(ValueVector { Value(1), Value("two") }) } });
    Value copy(original);
    // The change is made two levels down, so a copy that shared the inner vector would also grow
    // the list in original from 2 to 3.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3u);

    Value& self = copy;
    // An assignment that freed its own storage before copying would lose the three elements.
    copy = self;
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3u);

    Value moved(std::move(original));
    // Reading the source after the move is intended: Value promises that it then has no kind.
    EXPECT_TRUE(original.isNull());
    EXPECT_EQ(moved.getType(), Value::Type::MAP);
    EXPECT_EQ(moved.asValueMap().at("list").asValueVector()[1].asString(), "two");

    ValueVector source { Value(1) };
    Value fromMovedVector(std::move(source));
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(fromMovedVector.asValueVector().size(), 1u);
}

TEST(ValueTest, AssignmentChangesKindAndReusesSameKind)
{
    Value v("text");
    v = 5;
    EXPECT_EQ(v.getType(), Value::Type::INTEGER);
    EXPECT_EQ(v.asInt(), 5);
    v = ValueVector { Value(1) };
    // Assigning a value of the same kind fills the existing container, so its address, and
    // references to it, stay good.
    const ValueVector* storage = &v.asValueVector();
    v = ValueVector { Value(2), Value(3) };
    EXPECT_EQ(&v.asValueVector(), storage);
    EXPECT_EQ(v.asValueVector().size(), 2u);
    v = std::move(v.asValueVector()); // moving its own container into itself keeps it
    EXPECT_EQ(v.asValueVector().size(), 2u);
    v.reset(Value::Type::MAP);
    EXPECT_TRUE(v.asValueMap().empty());
    // 1.0 is the standard default for hashed containers, so reset must have made a properly
    // constructed map, not just changed the kind.
    EXPECT_FLOAT_EQ(v.asValueMap().max_load_factor(), 1.0f);
    v.clear();
    EXPECT_TRUE(v.isNull());
}

TEST(ValueTest, ContainerAccessOnOtherKindIsHarmless)
{
    const Value number(3);
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asValueMap().empty());
    Value text("x");
    // The write lands outside the Value: the next access sees an empty map again, and the text is
    // neither converted nor lost.
    text.asValueMap()["lost"] = Value(1);
    EXPECT_TRUE(text.asValueMap().empty());
    EXPECT_EQ(text.asString(), "x");
}

TEST(ValueTest, DescriptionNestsContainersByTabs)
{
    // One key keeps the expected text independent of the order in which a hashed map is walked.
    // Vector elements are labelled by index, and a nested container opens on its own line, one tab
    // deeper.
    Value v(ValueMap { { "k", Value(ValueVector { Value(1), Value("s") }) } });
    EXPECT_EQ(v.getDescription(), "\n{\n\tk: \n\t[\n\t\t0: 1\n\t\t1: s\n\t]\n}\n");
    EXPECT_EQ(Value(7).getDescription(), "\n7\n");
    Value keyed(engine::ValueMapIntKey { { 4, Value(true) } });
    EXPECT_EQ(keyed.getDescription(), "\n{\n\t4: true\n}\n");
}

} // namespace

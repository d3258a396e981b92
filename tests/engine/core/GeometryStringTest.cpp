// Brace-notation geometry strings and the object factory.
#include "engine/core/CCGeometryString.h"
#include "engine/core/CCObjectFactory.h"
#include "engine/core/CCRef.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace engine;

// Checks the parsing of brace notation into points, sizes and rectangles, and the making of
// objects by registered name. The parsers answer refused text with zeros, so a row of zeros in the
// tables stands for a rejected string. Points and sizes share one table and must accept the same
// text.
struct PairCase {
    const char* text;
    float x, y;
};

void PrintTo(const PairCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class BracedPair : public ::testing::TestWithParam<PairCase> { };

TEST_P(BracedPair, PointAndSize)
{
    const auto& c = GetParam();
    EXPECT_EQ(PointFromString(c.text), Vec2(c.x, c.y)) << c.text;
    const Size s = SizeFromString(c.text);
    EXPECT_EQ(s.width, c.x) << c.text;
    EXPECT_EQ(s.height, c.y) << c.text;
}

// Text after the closing brace is ignored and a number ends at its first foreign character, so "{
// 7x, 8}" gives 7 and 8. Digits past the seventh decimal are cut, not rounded: 0.00000019 becomes
// 0.0000001.
INSTANTIATE_TEST_SUITE_P(Cases, BracedPair,
    ::testing::Values(PairCase { "{3.5, -2}", 3.5f, -2 }, PairCase { "{1,2,3}", 0, 0 }, PairCase { "{1,}", 0, 0 },
        PairCase { "(1,2)", 0, 0 }, PairCase { "{a,b}", 0, 0 }, PairCase { "{1,2} trailing", 1, 2 },
        PairCase { "}{1,2}", 0, 0 }, PairCase { "{{1,2}}", 0, 0 }, PairCase { "", 0, 0 }, PairCase { "{}", 0, 0 },
        PairCase { "{ 7x,  8}", 7, 8 }, PairCase { "{0.00000019, 2.12345678}", 0.0000001f, 2.1234567f }));

// A rectangle needs both pairs, the comma between them and the outer closing brace. If one is
// lacking the size is zero too, even where "{64,32}" could be read by itself.
TEST(RectString, ReadsNestedPairsOrZero)
{
    const std::pair<const char*, Rect> cases[] = {
        { "{{0,0},{64,32}}", Rect(0, 0, 64, 32) },
        { "{{1.5,2},{3,4}}", Rect(1.5f, 2, 3, 4) },
        { "{{0,0},{64,32}", Rect(0, 0, 0, 0) },
        { "{{0,0}{64,32}}", Rect(0, 0, 0, 0) },
        { "{{0,0},{64}}", Rect(0, 0, 0, 0) },
        { "", Rect(0, 0, 0, 0) },
        { "}}}{", Rect(0, 0, 0, 0) },
    };
    for (const auto& [text, rect] : cases) {
        Rect r = RectFromString(text);
        EXPECT_EQ(r.origin, rect.origin) << text;
        EXPECT_EQ(r.size.width, rect.size.width) << text;
        EXPECT_EQ(r.size.height, rect.size.height) << text;
    }
}

class Made : public Ref {
public:
    explicit Made(int madeId)
        : id(madeId)
    {
    }
    // Tells which of the two functions below made the object.
    int id;
};

Ref* makeFirst() { return new Made(1); }
Ref* makeSecond() { return new Made(2); }

TEST(ObjectFactoryRegistry, FirstRegistrationWinsAndUnknownIsNull)
{
    ObjectFactory::TypeEntry first("TestThing", makeFirst);
    // The name is already taken, so this entry must have no effect; createObject still gives id 1.
    ObjectFactory::TypeEntry second("TestThing", makeSecond);
    ObjectFactory::TypeEntry byCallable("TestCallable", ObjectFactory::InstanceFunc([] { return makeSecond(); }));
    ObjectFactory* factory = ObjectFactory::getInstance();
    Ref* a = factory->createObject("TestThing");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(static_cast<Made*>(a)->id, 1);
    // The caller owns what createObject returns and has to release it.
    a->release();
    Ref* b = factory->createObject("TestCallable");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(static_cast<Made*>(b)->id, 2);
    b->release();
    EXPECT_EQ(factory->createObject("Nope"), nullptr);
    // Asked twice, in case the first miss left an entry behind.
    EXPECT_EQ(factory->createObject("Nope"), nullptr);
}

} // namespace

// The shared random engine and the seed source.
#include "engine/core/CCRandom.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomTest, OneSharedEngineWhoseSeedingFollowsTheStandardRule)
{
    std::mt19937& first = engine::getRandomEngine();
    EXPECT_EQ(&first, &engine::getRandomEngine());

    engine::setRandomSeed(5489);
    std::mt19937::result_type value = 0;
    for (int i = 0; i < 10000; ++i)
        value = engine::getRandomEngine()();
    EXPECT_EQ(value, 4123659995u);
}

TEST(RandomTest, OneSeedMakesEveryDrawAndEverySeedRepeatable)
{
    engine::setRandomSeed(42);
    const auto draw = engine::getRandomEngine()();
    const auto seedA = engine::makeRandomSeed();
    const auto seedB = engine::makeRandomSeed();
    EXPECT_NE(seedA, seedB);

    engine::setRandomSeed(42);
    EXPECT_EQ(engine::getRandomEngine()(), draw);
    EXPECT_EQ(engine::makeRandomSeed(), seedA);
    EXPECT_EQ(engine::makeRandomSeed(), seedB);
}

} // namespace

// The shared random engine and the seed source.
#include "engine/core/CCRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The standard fixes the 10000th output of a std::mt19937 seeded with 5489, its default seed, so
// one number checks both the engine type and that the seed goes in unaltered.
TEST(RandomTest, OneSharedEngineWhoseSeedingFollowsTheStandardRule)
{
    std::mt19937& first = engine::getRandomEngine();
    EXPECT_EQ(&first, &engine::getRandomEngine());

    engine::setRandomSeed(5489);
    std::mt19937::result_type value = 0;
    // Keeps only the last draw. One extra draw after the seeding would shift the count and give
    // another number.
    for (int i = 0; i < 10000; ++i)
        value = engine::getRandomEngine()();
    EXPECT_EQ(value, 4123659995u);
}

// The second pass must make its calls in the order of the first, a draw and then two seeds,
// because each result is compared by its place after the seeding.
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

// The play's stream is the shared engine until it gets a seed of its own; then the shared engine's
// draws do not move it, and a restart by a key repeats the key's plays in order, apart from other keys.
TEST(RandomTest, ThePlayStreamFollowsTheSharedEngineUntilSeededThenRestartsByKey)
{
    // The streams are process-wide, so a play seed left by an earlier test is dropped first.
    engine::setPlayRandomSeed(std::nullopt);
    EXPECT_EQ(&engine::getPlayRandomEngine(), &engine::getRandomEngine());
    engine::restartPlayRandom(6);
    engine::setRandomSeed(42);
    const auto shared = engine::getRandomEngine()();
    // Rewinds the shared engine, so that the play's first draw can be compared with the shared
    // one.
    engine::setRandomSeed(42);
    EXPECT_EQ(engine::getPlayRandomEngine()(), shared) << "a restart without a seed moved the shared engine";

    // Braced initializers are evaluated left to right, so the raw draw comes before the seed.
    auto firstDraws = [](std::uint32_t key) {
        engine::restartPlayRandom(key);
        return std::vector<std::uint32_t> { static_cast<std::uint32_t>(engine::getPlayRandomEngine()()),
            engine::makePlayRandomSeed() };
    };
    engine::setPlayRandomSeed(95);
    EXPECT_NE(&engine::getPlayRandomEngine(), &engine::getRandomEngine());
    const auto stage6 = firstDraws(6);
    engine::getRandomEngine().discard(1000);
    const auto stage6Again = firstDraws(6);
    const auto stage7 = firstDraws(7);
    EXPECT_NE(stage6Again, stage6) << "a stage's second play is dealt as its first";
    EXPECT_NE(stage7, stage6);

    // Setting the same seed again also forgets how often each key was played: key 6 deals its
    // first play again, then its second.
    engine::setPlayRandomSeed(95);
    firstDraws(7);
    EXPECT_EQ(firstDraws(6), stage6) << "another stage's plays moved this stage's deal";
    EXPECT_EQ(firstDraws(6), stage6Again);
    engine::setPlayRandomSeed(std::nullopt);
}

TEST(RandomTest, TheLotsDrawFromTheirOwnStreamOnceThePlayIsSeeded)
{
    engine::setPlayRandomSeed(std::nullopt);
    EXPECT_EQ(&engine::getLotRandomEngine(), &engine::getRandomEngine());

    // Each run reseeds with 95, so the two runs differ only in what the other streams draw between
    // lots.
    auto lots = [](bool framesDrawBetween) {
        engine::setPlayRandomSeed(95);
        std::vector<std::uint32_t> drawn;
        for (int i = 0; i < 4; ++i) {
            // What a frame-timed effect or a deal draws must not move the lots.
            if (framesDrawBetween) {
                engine::getRandomEngine().discard(37);
                engine::restartPlayRandom(8);
                engine::getPlayRandomEngine().discard(5);
            }
            drawn.push_back(static_cast<std::uint32_t>(engine::getLotRandomEngine()()));
        }
        return drawn;
    };
    const auto quiet = lots(false);
    EXPECT_EQ(lots(true), quiet);
    engine::setPlayRandomSeed(95);
    engine::restartPlayRandom(1);
    EXPECT_NE(static_cast<std::uint32_t>(engine::getPlayRandomEngine()()), quiet.front())
        << "the lots repeat the deal's draws";
    engine::setPlayRandomSeed(96);
    EXPECT_NE(static_cast<std::uint32_t>(engine::getLotRandomEngine()()), quiet.front());
    // Returns the play to the shared engine for the tests that follow.
    engine::setPlayRandomSeed(std::nullopt);
}

} // namespace

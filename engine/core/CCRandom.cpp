// The shared random engine and the seed source.
#include "engine/core/CCRandom.h"

#include <map>
#include <mutex>
#include <optional>

namespace engine {

namespace {

std::mutex s_seedMutex;
std::optional<std::mt19937> s_fixedSeeds; // set once a seed has been chosen
std::optional<std::uint32_t> s_playSeed;
std::map<std::uint32_t, std::uint32_t> s_playsByKey;

std::mt19937& playEngine()
{
    static std::mt19937 play;
    return play;
}

std::mt19937& lotEngine()
{
    static std::mt19937 lot;
    return lot;
}

std::random_device& randomDevice()
{
    static std::random_device device;
    return device;
}

} // namespace

std::uint32_t makeRandomSeed()
{
    {
        std::lock_guard<std::mutex> lock(s_seedMutex);
        if (s_fixedSeeds)
            return static_cast<std::uint32_t>((*s_fixedSeeds)());
    }
    return static_cast<std::uint32_t>(randomDevice()());
}

std::mt19937& getRandomEngine()
{
    // A device failure throws out of the initialiser, so the next call tries again.
    static std::mt19937 engine(makeRandomSeed());
    return engine;
}

void setRandomSeed(std::uint32_t seed)
{
    // Made first, so that its own seeding does not draw from the fixed sequence.
    std::mt19937& shared = getRandomEngine();
    {
        std::lock_guard<std::mutex> lock(s_seedMutex);
        // The seed sequence must differ from the shared engine's own draws.
        s_fixedSeeds.emplace(seed ^ 0x9E3779B9u);
    }
    shared.seed(seed);
}

std::mt19937& getPlayRandomEngine()
{
    return s_playSeed ? playEngine() : getRandomEngine();
}

std::uint32_t makePlayRandomSeed()
{
    return s_playSeed ? static_cast<std::uint32_t>(playEngine()()) : makeRandomSeed();
}

void setPlayRandomSeed(std::optional<std::uint32_t> seed)
{
    s_playSeed = seed;
    s_playsByKey.clear();
    if (seed) {
        playEngine().seed(*seed);
        // Salted, so the lots do not repeat the deal's first draws.
        std::seed_seq sequence{ *seed, 0x4C6F7473u };
        lotEngine().seed(sequence);
    }
}

bool hasPlayRandomSeed()
{
    return s_playSeed.has_value();
}

std::mt19937& getLotRandomEngine()
{
    return s_playSeed ? lotEngine() : getRandomEngine();
}

void restartPlayRandom(std::uint32_t key)
{
    if (!s_playSeed)
        return;
    std::seed_seq sequence{ *s_playSeed, key, s_playsByKey[key]++ };
    playEngine().seed(sequence);
}

} // namespace engine

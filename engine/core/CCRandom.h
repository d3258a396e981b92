// The shared random engine and the one place every random seed comes from.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace engine {

// One MT19937 engine for the whole process, seeded on first use from makeRandomSeed().
// Thread note: creation is safe anywhere; drawing belongs to the main thread.
std::mt19937& getRandomEngine();

// Reseeds the shared engine and makes every later makeRandomSeed() answer a fixed sequence
// derived from this seed, so that one call makes the whole process repeatable.
void setRandomSeed(std::uint32_t seed);

// A seed for an engine that would otherwise seed itself from the device or the time: from the
// platform's random device, or from the sequence fixed by setRandomSeed(). Callable from any thread.
std::uint32_t makeRandomSeed();

// The stream a play draws from: its deal, its refills, its gimmicks' and skills' choices and the
// lot of its pieces. Until setPlayRandomSeed() it is the shared engine itself, so a process seeded
// by setRandomSeed() plays as it always did; once seeded it is an engine of its own, which nothing
// timed by frames (a hint, an effect, a shader) draws from, so the same touches deal the same boards.
std::mt19937& getPlayRandomEngine();

// A seed for an engine a play makes for itself: from the play stream once it is seeded, else
// makeRandomSeed().
std::uint32_t makePlayRandomSeed();

// Gives the play stream a seed of its own, from which every restartPlayRandom() starts again;
// none gives the play the shared engine back.
void setPlayRandomSeed(std::optional<std::uint32_t> seed);
bool hasPlayRandomSeed();

// Starts the play stream again from its seed, the key (a stage) and how often the key was played,
// so a stage's deal does not depend on what earlier plays drew. Nothing without a play seed.
void restartPlayRandom(std::uint32_t key);

// The stream the game's lots draw from (a draw's character, a dinner's visitor): the shared engine
// until setPlayRandomSeed() gives the play a seed, then an engine of its own seeded from it, so that
// the same touches draw the same lots whatever the frames drew meanwhile.
std::mt19937& getLotRandomEngine();

} // namespace engine

// The shared random engine and the one place every random seed comes from.
#pragma once

#include <cstdint>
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

} // namespace engine

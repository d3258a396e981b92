// The board's random orders, written out so that one seed gives the same board with every
// standard library: a draw below n is the engine's 32-bit output with its lowest bit dropped
// (uniform in [0, 2147483647]) taken modulo n, and a shuffle is Fisher-Yates from the back
// with such draws.
#pragma once

#include <cstddef>
#include <random>
#include <utility>
#include <vector>

namespace stageshuffle {

// n must not be 0.
inline std::size_t drawBelow(std::mt19937& generator, std::size_t n)
{
    const auto r = static_cast<std::size_t>(generator() >> 1);
    return r % n;
}

template <class T> void shuffle(std::vector<T>& items, std::mt19937& generator)
{
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[drawBelow(generator, i)]);
}

} // namespace stageshuffle

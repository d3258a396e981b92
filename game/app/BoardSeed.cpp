// The seed of the play's random stream for tests that replay a play by its touches.
#include "game/app/BoardSeed.h"

#include "engine/core/CCRandom.h"

#include <cstdlib>
#include <string_view>

namespace boardseed {

std::optional<std::uint32_t> parse(const char* text)
{
    if (text == nullptr)
        return std::nullopt;
    const std::string_view digits(text);
    // Ten digits are enough for 4294967295 and keep value at 9999999999 or less, far from
    // overflowing 64 bits. Leading zeros count towards the ten.
    if (digits.empty() || digits.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // 4294967296 has ten digits and gets through the loop; without this check the cast would wrap
    // it to 0.
    if (value > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

bool applyFromEnvironment()
{
    const char* text = std::getenv(kVariable);
    if (text == nullptr)
        return true;
    const std::optional<std::uint32_t> seed = parse(text);
    // A variable set to empty text also ends here, since parse refuses it.
    if (!seed)
        return false;
    engine::setPlayRandomSeed(*seed);
    return true;
}

} // namespace boardseed

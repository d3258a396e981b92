// Fuzz target: a skill animation's user-data text of arbitrary bytes. Parsing never crashes and
// a loop value that is no number reads 1.
#include "game/puzzle/screen/AnimUserDataSkill.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AnimUserDataSkill skill;
    const bool named = skill.parse(std::string(reinterpret_cast<const char*>(data), size));
    if (named == skill.animeName.empty())
        std::abort();
    // One "loop" line whose value ends in a letter is no number.
    std::string value(reinterpret_cast<const char*>(data), size);
    if (value.find('\n') == std::string::npos && value.find("animeName") == std::string::npos
        && value.find("pos") == std::string::npos) {
        AnimUserDataSkill loopOnly;
        (void)loopOnly.parse("loop:" + value + "x");
        if (loopOnly.loop != 1)
            std::abort();
    }
    return 0;
}

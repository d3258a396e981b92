// Fuzz target: skill notes and effect values of any bit pattern through the skill text and the
// value formatter; the recorded value positions must name the values in the final text.
#include "game/api/QuroInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first 12 bytes are the two float bit patterns and the probability; the rest the note.
    if (size < 12)
        return 0;
    float effect = 0;
    float effect2 = 0;
    int32_t probability = 0;
    std::memcpy(&effect, data, 4);
    std::memcpy(&effect2, data + 4, 4);
    std::memcpy(&probability, data + 8, 4);
    QuroSkillMast skill;
    skill.note.assign(reinterpret_cast<const char*>(data + 12), size - 12);
    QuroSkillGrowthMast step;
    step.setData(1, 1, 1, effect, probability, effect2);
    SkillTextPositions positions;
    const std::string text = QuroInfo::makeSkillText(&skill, &step, &positions);
    const std::string values[] = { std::to_string(probability), QuroInfo::formatSkillValue(effect2),
        QuroInfo::formatSkillValue(effect) };
    const char* const names[] = { "probability", "effect_val2", "effect_val" };
    for (int i = 0; i < 3; ++i) {
        const auto found = positions.find(names[i]);
        if (found == positions.end())
            continue;
        if (found->second.start + found->second.length > text.size())
            std::abort();
        if (text.compare(found->second.start, found->second.length, values[i]) != 0)
            std::abort();
    }
    return 0;
}

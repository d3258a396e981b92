#include "game/api/QuroInfo.h"

#include "game/api/ClientState.h"

#include <cstdio>

QuroInfo* QuroInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getQuroInfo() : nullptr;
}

void QuroInfo::fillInheritedTexts()
{
    for (const auto& [quroId, owned] : quroMastMap) {
        QuroMast* record = owned.get();
        if (record->originalQuroId == 0)
            continue;
        const QuroMast* original = quroMastMap.find(record->originalQuroId);
        if (!original)
            continue;
        if (record->productionName.empty())
            record->productionName = original->productionName;
        if (record->originalProfile.empty())
            record->originalProfile = original->originalProfile;
    }
}

int32_t QuroInfo::getSkillType(int32_t skillId) const
{
    const QuroSkillMast* skill = quroSkillMastMap.find(skillId);
    return skill ? skill->type : 0;
}

bool QuroInfo::isTargetSkillType(int32_t type)
{
    switch (type) {
    case 2:
    case 3:
    case 101:
    case 102:
    case 111:
    case 112:
    case 114:
    case 202:
    case 211:
    case 301:
    case 302:
    case 304:
    case 401:
    case 402:
    case 451:
        return true;
    default:
        return false;
    }
}

const QuroSkillGrowthMast* QuroInfo::getSkillGrowthMast(int32_t skillGrowthId, int32_t level) const
{
    const auto* rows = quroSkillGrowthMastMap.find(skillGrowthId);
    if (rows == nullptr)
        return nullptr;
    const QuroSkillGrowthMast* best = nullptr;
    for (const auto& row : *rows)
        if (row->requiredLevel <= level && (best == nullptr || row->requiredLevel > best->requiredLevel))
            best = row.get();
    return best;
}

namespace {

// 1.0 reads "1", 1.5 "1.5"; the tenths are taken in single precision, truncated.
std::string formatSkillValue(float value)
{
    const auto tenths = static_cast<int>(value * 10.0f);
    char text[32];
    if (tenths % 10 < 1)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(value));
    return text;
}

void replaceFirst(std::string& text, const std::string& placeholder, const std::string& value)
{
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, placeholder.size(), value);
}

} // namespace

std::string QuroInfo::makeSkillText(const QuroSkillMast* skill, const QuroSkillGrowthMast* step)
{
    if (skill == nullptr)
        return {};
    std::string text = skill->note;
    if (step == nullptr)
        return text;
    replaceFirst(text, "probability", std::to_string(step->probability));
    replaceFirst(text, "effect_val2", formatSkillValue(step->effectVal2));
    replaceFirst(text, "effect_val", formatSkillValue(step->effectVal));
    return text;
}

std::string QuroInfo::getSkillDescription(int32_t skillId, int32_t skillGrowthId, int32_t level) const
{
    return makeSkillText(quroSkillMastMap.find(skillId), getSkillGrowthMast(skillGrowthId, level));
}

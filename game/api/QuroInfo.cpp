#include "game/api/QuroInfo.h"

#include "game/api/ClientState.h"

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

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

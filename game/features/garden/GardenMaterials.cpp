/*
 * Works out what the garden's screens count as held: the stored count plus, until the garden
 * tutorial is cleared, what it grants. Both public functions take the grant from one lookup, so
 * shown numbers and affordability agree.
 */
#include "game/features/garden/GardenMaterials.h"

#include "game/api/GardeningInfo.h"
#include "game/api/TutorialInfo.h"

namespace garden {

namespace {

int tutorialGrant(int32_t materialId)
{
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    if (tutorials == nullptr || tutorials->isCleared(kGardenTutorial))
        return 0;
    const auto* grant = tutorials->tutorialSendGardeningMaterialMastMap.find(materialId);
    return grant != nullptr ? grant->sendCount : 0;
}

} // namespace

int shownMaterialCount(int32_t materialId)
{
    const GardeningInfo* garden = GardeningInfo::getInstance();
    return (garden != nullptr ? garden->getMaterialCount(materialId) : 0) + tutorialGrant(materialId);
}

std::map<int32_t, int32_t> tutorialGrants(const GardeningMaterialGroupMast& group)
{
    std::map<int32_t, int32_t> grants;
    // Ids of 0 or less are empty slots; a material named in two slots gets one entry, since the
    // map is keyed by id.
    for (int32_t materialId :
        { group.useMaterialId1, group.useMaterialId2, group.useMaterialId3, group.useMaterialId4 })
        if (materialId > 0)
            if (const int grant = tutorialGrant(materialId); grant > 0)
                grants[materialId] = grant;
    return grants;
}

} // namespace garden

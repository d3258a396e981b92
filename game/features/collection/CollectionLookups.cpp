/*
 * Answers which room background the deck uses and loads a room's picture by its number.
 */
#include "game/features/collection/CollectionLookups.h"

#include "engine/director/CCDirector.h"
#include "engine/renderer/CCTextureCache.h"
#include "game/api/GardeningInfo.h"

#include <cstdio>

namespace collection {

int deckBackgroundId()
{
    const GardeningInfo* garden = GardeningInfo::getInstance();
    return garden != nullptr ? garden->getDeckSetBackgroundId() : 0;
}

engine::Texture2D* roomTexture(int bgId)
{
    char name[32];
    // The number is padded to four digits: room 7 loads room/ro_0007.png. Longer numbers still fit
    // the 32 characters.
    std::snprintf(name, sizeof name, "room/ro_%04d.png", bgId);
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    return cache != nullptr ? cache->addImage(name) : nullptr;
}

} // namespace collection

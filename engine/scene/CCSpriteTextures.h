// Internal: the running director's texture cache, which the sprite code asks for at every image
// it loads.
#pragma once

#include "engine/director/CCDirector.h"

namespace engine::spritetextures {

inline TextureCache* textureCache() { return Director::getInstance()->getTextureCache(); }

} // namespace engine::spritetextures
